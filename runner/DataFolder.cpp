/*
 * Picks the lasting data folder from the environment and manages a throwaway one, which create()
 * makes and the destructor deletes with its contents unless keep() was called.
 */
#include "runner/DataFolder.h"

#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace runner {
namespace fs = std::filesystem;

std::string userDataFolder() {
  // A variable that is set but empty counts as unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return (fs::path(xdg) / "lollylab").string();
  if (const char* home = std::getenv("HOME"); home && *home)
    return (fs::path(home) / ".local/share/lollylab").string();
  return (fs::temp_directory_path() / "lollylab").string();
}

TemporaryDataFolder::~TemporaryDataFolder() {
  if (path_.empty() || keep_) return;
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

bool TemporaryDataFolder::create(std::string& error) {
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / "lollylab-data-XXXXXX").string();
  // mkdtemp() replaces the X characters in place, so pattern holds the real folder name
  // afterwards.
  if (!mkdtemp(pattern.data())) {
    error = "cannot make a temporary data folder in " + base.string() + ": " + std::strerror(errno);
    return false;
  }
  path_ = pattern;
  return true;
}

std::vector<std::string> TemporaryDataFolder::savedFiles() const {
  std::vector<std::string> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(path_, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    std::string name = fs::relative(it->path(), path_).string();
    if (name == "settings.txt" || name == "review_prompt.txt" ||
        name.find(".tmp") != std::string::npos)
      continue;
    files.push_back(name);
  }
  // Directory iteration has no fixed order; sorting makes the list repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace runner
