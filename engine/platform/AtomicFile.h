// Writing a whole file so that whoever reads it sees either the old contents or the new, never a
// torn mix: a crash, a full disk or a write error part way leaves the old file as it was.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Writes `size` bytes to a temporary file beside `path`, flushes it to disk, renames it over
// `path` and syncs the folder. On failure the temporary file is removed, `path` is untouched and
// `error` says why.
bool writeFileAtomically(const std::string& path, const void* data, size_t size,
                         std::string& error);

}  // namespace engine
