// Writes what the engine's services report into the trace: log lines, sounds, music, settings
// writes, scene changes, message boxes and saved files. The game adds its own (ads, rating).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/AudioEngine.h"
#include "runner/Trace.h"

namespace runner {

class TraceRecorder {
 public:
  explicit TraceRecorder(Trace& trace);
  ~TraceRecorder();
  TraceRecorder(const TraceRecorder&) = delete;
  TraceRecorder& operator=(const TraceRecorder&) = delete;

  // Hears the director's scene changes; again after the director was reset, which forgets them.
  void followScenes();
  // Puts a tracing engine in front of `audio` and installs it as the process's audio.
  void installAudio(std::unique_ptr<engine::AudioEngine> audio);
  void fileSaved(const std::string& path);
  void error(const std::string& text);
  // Every error line written so far.
  const std::vector<std::string>& errors() const { return errors_; }
  Trace& trace() { return trace_; }

 private:
  Trace& trace_;
  int logSink_ = 0;
  int settingsObserver_ = 0;
  int sceneObserver_ = 0;
  int messageBoxObserver_ = 0;
  std::vector<std::string> errors_;
};

}  // namespace runner
