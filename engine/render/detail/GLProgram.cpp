/*
 * Compiles a vertex and a fragment shader and links them into one program, logging what fails. The
 * program name is 0 until a build succeeds.
 */
#include "GLProgram.h"

#include <GLES2/gl2.h>

#include <vector>

#include "engine/base/Log.h"

namespace engine {
namespace {

GLuint compile(GLenum type, const char* source) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // At least one zeroed byte, so the message is a valid string even when the driver has no log.
  std::vector<char> message(static_cast<size_t>(length > 0 ? length : 1));
  glGetShaderInfoLog(shader, static_cast<GLsizei>(message.size()), nullptr, message.data());
  logTagged(LogLevel::Error, "render", std::string("shader: ") + message.data());
  glDeleteShader(shader);
  return 0;
}

}  // namespace

GLProgram::~GLProgram() {
  if (program_) glDeleteProgram(program_);
}

bool GLProgram::build(const char* vertexSource, const char* fragmentSource) {
  // The old program goes first, so a failed build leaves none rather than the earlier one.
  if (program_) glDeleteProgram(program_);
  program_ = 0;
  GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  // Attribute locations take effect only at linking, so they are bound before it.
  glBindAttribLocation(program_, kPosition, "a_position");
  glBindAttribLocation(program_, kUv, "a_uv");
  glBindAttribLocation(program_, kColor, "a_color");
  glLinkProgram(program_);
  // Attached shaders are only marked for deletion and go with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return true;
  logTagged(LogLevel::Error, "render", "shader program did not link");
  glDeleteProgram(program_);
  program_ = 0;
  return false;
}

// Gives -1 for a name that is not an active uniform; GL ignores values set there.
int GLProgram::uniform(const char* name) const { return glGetUniformLocation(program_, name); }

}  // namespace engine
