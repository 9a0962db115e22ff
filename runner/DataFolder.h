// Where a run keeps its settings, photos, screenshots and dumps: the player's own folder for
// window play, and for a headless run without --data a fresh temporary one, so that replays never
// count as the player's launches or change the player's settings.
#pragma once

#include <string>
#include <vector>

namespace runner {

// $XDG_DATA_HOME/lollylab, else ~/.local/share/lollylab.
std::string userDataFolder();

// A new empty folder under the system's temporary folder, removed with the object unless kept.
class TemporaryDataFolder {
 public:
  TemporaryDataFolder() = default;
  ~TemporaryDataFolder();
  TemporaryDataFolder(const TemporaryDataFolder&) = delete;
  TemporaryDataFolder& operator=(const TemporaryDataFolder&) = delete;

  // False, with `error` set, when no folder could be made.
  bool create(std::string& error);
  const std::string& path() const { return path_; }
  void keep() { keep_ = true; }
  // The files in it that the run saved (not its settings stores), by name inside it.
  std::vector<std::string> savedFiles() const;

 private:
  std::string path_;
  bool keep_ = false;
};

}  // namespace runner
