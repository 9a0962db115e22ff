// Whether the current GL context offers an extension, by its full name.
#pragma once

namespace engine {

bool glHasExtension(const char* name);

}  // namespace engine
