/*
 * Turns file names into full paths and reads whole files. A relative name is tried in each search
 * folder in order and then directly under the data root, and the first regular file wins. Nothing
 * is cached, so a changed root or search path counts from the next lookup.
 */
#include "engine/platform/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace fs = std::filesystem;

FileUtils& FileUtils::getInstance() {
  static FileUtils instance;
  return instance;
}

void FileUtils::setDataRoot(const std::string& root) { dataRoot_ = root; }

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) { searchPaths_ = paths; }

void FileUtils::setWritablePath(const std::string& path) { writablePath_ = path; }

std::string FileUtils::getWritablePath() const {
  std::string path =
      writablePath_.empty() ? (fs::temp_directory_path() / "lollylab").string() : writablePath_;
  // The path cannot be empty here, as an empty setting has been replaced by the temporary folder,
  // so back() is valid.
  if (path.back() != '/') path += '/';
  std::error_code ec;
  // Repeated on each call, with failure ignored: a returned path does not prove that the folder
  // exists.
  fs::create_directories(path, ec);
  return path;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
  if (name.empty()) return {};
  // With an error code, a candidate that cannot be examined counts as not found instead of
  // throwing.
  std::error_code ec;
  fs::path asGiven(name);
  if (asGiven.is_absolute()) return fs::is_regular_file(asGiven, ec) ? name : std::string();
  for (const std::string& folder : searchPaths_) {
    // With root "/data" and folder "img", "a.png" is tried as "/data/img/a.png" and, after all
    // folders, as "/data/a.png". An absolute folder ignores the root.
    fs::path base =
        fs::path(folder).is_absolute() ? fs::path(folder) : fs::path(dataRoot_) / folder;
    fs::path candidate = base / name;
    if (fs::is_regular_file(candidate, ec)) return candidate.string();
  }
  fs::path candidate = fs::path(dataRoot_) / name;
  if (fs::is_regular_file(candidate, ec)) return candidate.string();
  return {};
}

bool FileUtils::getContents(const std::string& name, std::string& out) const {
  std::string path = fullPathForFilename(name);
  if (path.empty()) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  // An empty file succeeds with an empty string; on the failures above, the caller's string is
  // left untouched.
  out = buffer.str();
  return true;
}

}  // namespace engine
