/*
 * Replaces a file by filling a temporary one, flushing and closing it, renaming it over the target
 * and then flushing the folder. The order matters: a rename made before the data is on disk could
 * leave a partial file under the final name after a crash. Once the temporary exists, the first
 * failing step sets the error, skips the steps towards the rename and has the temporary deleted.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace engine {
namespace {

std::string reason(const std::string& what) { return what + ": " + std::strerror(errno); }

// One write may take fewer bytes than asked: if 4096 of 10000 go through, the next call starts at
// 4096 and asks for 5904. A call interrupted by a signal is simply repeated.
bool writeAll(int fd, const unsigned char* data, size_t size, std::string& error) {
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = reason("write");
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// Best effort: the new file is already in place, so a failure here is not reported. A bare file
// name has an empty parent, which stands for the current folder.
void syncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool writeFileAtomically(const std::string& path, const void* data, size_t size,
                         std::string& error) {
  // In the same folder because a rename cannot cross file systems.
  std::string temp = path + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = reason("cannot create " + std::filesystem::path(temp).filename().string());
    return false;
  }
  bool ok = writeAll(fd, static_cast<const unsigned char*>(data), size, error);
  if (ok && ::fsync(fd) != 0) {
    error = reason("fsync");
    ok = false;
  }
  // Closed even after a failure, so the descriptor does not leak; an earlier error message is
  // kept.
  if (::close(fd) != 0 && ok) {
    error = reason("close");
    ok = false;
  }
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
    error = reason("rename");
    ok = false;
  }
  if (!ok) {
    std::remove(temp.c_str());
    return false;
  }
  syncFolder(std::filesystem::path(path).parent_path());
  return true;
}

}  // namespace engine
