// A linked GL ES 2 shader program with the renderer's fixed attribute slots.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class GLProgram {
 public:
  static constexpr uint32_t kPosition = 0;
  static constexpr uint32_t kUv = 1;
  static constexpr uint32_t kColor = 2;

  GLProgram() = default;
  ~GLProgram();
  GLProgram(const GLProgram&) = delete;
  GLProgram& operator=(const GLProgram&) = delete;

  // Compiles and links (replacing what was built before); logs the compiler's message and
  // returns false on failure.
  bool build(const char* vertexSource, const char* fragmentSource);
  uint32_t id() const { return program_; }
  int uniform(const char* name) const;

 private:
  uint32_t program_ = 0;
};

}  // namespace engine
