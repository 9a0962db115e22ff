// Plays a parsed script against the director: before each frame it carries out every command whose
// time has come (touches go in between frames, as a real device's do).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runner/Script.h"

namespace runner {

class ScriptPlayer {
 public:
  struct Hooks {
    std::function<bool(const std::string& file)> screenshot;  // false: could not be taken
    std::function<bool(const std::string& file)> dump;        // false: could not be written
    std::function<void()> background;
    std::function<void()> foreground;
    std::function<void()> quit;
    std::function<void(const std::string& text)> error;
  };

  ScriptPlayer(Script script, Hooks hooks);
  // Runs what is due at simulated time `now` (seconds since launch).
  void beforeFrame(double now);
  bool finished() const;
  // Time of the last command, drags included.
  double endTime() const;

 private:
  struct ActiveDrag {
    ScriptCommand command;
    double startedAt = 0;
  };
  void run(const ScriptCommand& c, double now);
  void tapPicture(const ScriptCommand& c);

  Script script_;
  Hooks hooks_;
  size_t next_ = 0;
  std::vector<ActiveDrag> drags_;
  struct PendingUp {
    int id;
    float x, y;
  };
  std::vector<PendingUp> pendingUps_;  // a tap lifts its finger one frame later
};

}  // namespace runner
