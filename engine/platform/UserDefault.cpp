/*
 * Keeps the settings in a map and mirrors the whole map to a text file: a header line, one typed
 * line per key, and a closing line with a checksum of everything before it. reload() takes a file
 * only when every part checks out. Both setters go through set(), which updates the map, rewrites
 * the file and then tells the observers. Call setFilePath() before storing anything: without a
 * path no write succeeds, and setting one replaces what is in memory.
 */
#include "engine/platform/UserDefault.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr const char* kHeader = "lollylab-settings 1";

// FNV-1a over the body, so a torn or scribbled file is told apart from a valid one.
uint32_t checksum(const std::string& text) {
  uint32_t h = 2166136261u;
  for (unsigned char c : text) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

// Spaces and line breaks separate the fields of the file, so a key holding one could not be read
// back. Bytes above 0x7f pass, which lets UTF-8 keys through.
bool validKey(const std::string& key) {
  if (key.empty()) return false;
  for (unsigned char c : key)
    if (c <= ' ' || c == 0x7f) return false;
  return true;
}

bool writeAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    // One call may take only part of the data; the loop goes on from the first byte not yet
    // written.
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Makes the rename itself durable, since that is a change to the folder. A failure here is not
// reported: the new file is already in place.
void syncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

UserDefault& UserDefault::getInstance() {
  static UserDefault instance;
  return instance;
}

void UserDefault::setFilePath(const std::string& path) {
  path_ = path;
  reload();
}

void UserDefault::reload() {
  values_.clear();
  std::ifstream in(path_, std::ios::binary);
  if (!in) return;
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string text = buffer.str();
  auto damaged = [&](const char* why) {
    values_.clear();
    warn("settings file %s is damaged (%s); starting with empty settings", path_.c_str(), why);
  };
  // The store never writes an empty file: one is what a torn copy or a full disk leaves.
  if (text.empty()) return damaged("empty");
  // Searches from the back, because an entry such as "b weekend 1" also contains "end ".
  size_t endPos = text.rfind("end ");
  if (text.rfind(kHeader, 0) != 0) return damaged("bad header");
  if (endPos == std::string::npos || text.back() != '\n') return damaged("incomplete");
  std::string body = text.substr(0, endPos);
  unsigned long stored = std::strtoul(text.c_str() + endPos + 4, nullptr, 16);
  if (stored != checksum(body)) return damaged("checksum mismatch");

  std::istringstream lines(body);
  std::string line;
  // Skips the header, which was checked above.
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string type, key;
    long long number = 0;
    if (!(fields >> type >> key >> number) || !validKey(key)) return damaged("bad entry");
    if (type == "b" && (number == 0 || number == 1))
      values_[key] = number == 1;
    else if (type == "i" && number >= INT32_MIN && number <= INT32_MAX)
      values_[key] = static_cast<int>(number);
    else
      return damaged("bad entry");
  }
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* b = std::get_if<bool>(&it->second)) return *b;
  // A value keeps the type it was last set with, so each getter converts from the other one: 5
  // reads as true, and true reads as 1.
  return std::get<int>(it->second) != 0;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* i = std::get_if<int>(&it->second)) return *i;
  return std::get<bool>(it->second) ? 1 : 0;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { set(key, value); }
void UserDefault::setIntegerForKey(const std::string& key, int value) { set(key, value); }

void UserDefault::set(const std::string& key, Value value) {
  if (!validKey(key)) {
    warn("settings: refused key with spaces or control characters");
    return;
  }
  // The map changes even if the write then fails, so the value still holds for this run and the
  // observers still hear of it.
  values_[key] = value;
  lastWriteOk_ = write();
  if (!lastWriteOk_) warn("settings: could not write %s", path_.c_str());
  auto copy = observers_;
  for (auto& [id, observer] : copy) observer(key, value);
}

bool UserDefault::write() const {
  if (path_.empty()) return false;
  std::ostringstream body;
  body << kHeader << '\n';
  for (const auto& [key, value] : values_) {
    if (auto* b = std::get_if<bool>(&value))
      body << "b " << key << ' ' << (*b ? 1 : 0) << '\n';
    else
      body << "i " << key << ' ' << std::get<int>(value) << '\n';
  }
  std::string text = body.str();
  char sum[16];
  std::snprintf(sum, sizeof sum, "%08x", checksum(text));
  text += "end ";
  text += sum;
  text += '\n';

  std::filesystem::path target(path_);
  std::error_code ec;
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  // Sits beside the target, so the rename stays within one file system and replaces the old file
  // in a single step.
  std::string temp = path_ + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  // The data must be on disk before the rename; otherwise a crash could leave the final name on an
  // incomplete file.
  bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
  // close() stands first so that it runs even after a failed write.
  ok = (::close(fd) == 0) && ok;
  if (!ok || std::rename(temp.c_str(), path_.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  syncFolder(target.parent_path());
  return true;
}

int UserDefault::addObserver(std::function<void(const std::string&, const Value&)> observer) {
  int id = nextObserverId_++;
  observers_[id] = std::move(observer);
  return id;
}

void UserDefault::removeObserver(int id) { observers_.erase(id); }

}  // namespace engine
