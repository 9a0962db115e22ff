// Finds data files by name: first in each folder of the search list (relative to the data root),
// then in the data root itself. Also owns the writable folder (settings, saved photos).
#pragma once

#include <string>
#include <vector>

namespace engine {

class FileUtils {
 public:
  static FileUtils& getInstance();

  void setDataRoot(const std::string& root);
  const std::string& getDataRoot() const { return dataRoot_; }
  // Folders relative to the data root (or absolute), searched in order before the root.
  void setSearchPaths(const std::vector<std::string>& paths);
  const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
  void setWritablePath(const std::string& path);
  // Always ends with '/'; created on first use.
  std::string getWritablePath() const;

  // The full path of an existing file, or an empty string. Absolute names are taken as they are.
  std::string fullPathForFilename(const std::string& name) const;
  bool isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }
  // Reads a whole file found through the search list; false when it is missing or unreadable.
  bool getContents(const std::string& name, std::string& out) const;

 private:
  std::string dataRoot_ = ".";
  std::vector<std::string> searchPaths_;
  std::string writablePath_;
};

}  // namespace engine
