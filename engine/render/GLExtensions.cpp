/*
 * Looks for a whole name in GL's space-separated extension list; no list means false.
 */
#include "engine/render/GLExtensions.h"

#include <GLES2/gl2.h>

#include <cstring>
#include <string_view>

namespace engine {

bool glHasExtension(const char* name) {
  const auto* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  if (!list) return false;
  std::string_view all(list);
  size_t length = std::strlen(name);
  for (size_t at = all.find(name); at != std::string_view::npos; at = all.find(name, at + 1)) {
    // Both ends count: GL_EXT_a inside GL_EXT_a_b is no match, and the search goes on one
    // character later.
    bool starts = at == 0 || all[at - 1] == ' ';
    bool ends = at + length == all.size() || all[at + length] == ' ';
    if (starts && ends) return true;
  }
  return false;
}

}  // namespace engine
