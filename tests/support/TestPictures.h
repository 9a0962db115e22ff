// Small picture files written on the fly for engine tests.
#pragma once

#include <cstdint>
#include <string>

namespace testsupport {

// Writes a w × h PNG filled with one RGBA colour; returns false on failure.
bool writePng(const std::string& path, int width, int height, uint32_t rgba = 0xff8040ffu);

// A fresh temporary folder, removed when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace testsupport
