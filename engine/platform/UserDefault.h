// The persistent settings store: booleans and integers by key. Every write goes to disk at once,
// atomically (temporary file, fsync, rename, fsync of the folder), so a crash mid-write leaves the
// previous settings. A damaged file reads as empty, with a log line; the next write replaces it.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>

namespace engine {

class UserDefault {
 public:
  using Value = std::variant<bool, int>;

  static UserDefault& getInstance();

  // Where the settings live; reads them from there.
  void setFilePath(const std::string& path);
  const std::string& getFilePath() const { return path_; }
  // Reads the file again (missing: empty; damaged: empty with a log line).
  void reload();

  bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
  int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
  void setBoolForKey(const std::string& key, bool value);
  void setIntegerForKey(const std::string& key, int value);
  bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
  const std::map<std::string, Value>& values() const { return values_; }
  // Whether the last write reached the disk.
  bool lastWriteSucceeded() const { return lastWriteOk_; }

  // Hears every write, after it is stored.
  int addObserver(std::function<void(const std::string& key, const Value& value)> observer);
  void removeObserver(int id);

 private:
  void set(const std::string& key, Value value);
  bool write() const;

  std::string path_;
  std::map<std::string, Value> values_;
  std::map<int, std::function<void(const std::string&, const Value&)>> observers_;
  int nextObserverId_ = 1;
  bool lastWriteOk_ = true;
};

}  // namespace engine
