/*
 * Subscribes to the engine's services and turns their reports into trace events of different
 * kinds. The constructor registers the observers and the destructor takes those registrations
 * back, using the ids kept in between. Sound is handled differently: installAudio wraps the engine
 * it is given, and the wrapper's listener writes the events.
 */
#include "runner/TraceRecorder.h"

#include <variant>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/RenderTexture.h"
#include "runner/TraceAudioEngine.h"

namespace runner {

TraceRecorder::TraceRecorder(Trace& trace) : trace_(trace) {
  // The callbacks registered here capture this, so the object has to stay at one address, which is
  // why copying is disabled.
  logSink_ = engine::addLogSink([this](engine::LogLevel, std::string_view, std::string_view text) {
    trace_.write("log", JsonObject().add("text", text));
  });
  settingsObserver_ = engine::UserDefault::getInstance().addObserver(
      [this](const std::string& key, const engine::UserDefault::Value& value) {
        JsonObject o;
        o.add("key", key);
        // The value is taken to be a bool or else an int; std::get throws if the variant holds any
        // other type.
        if (auto* b = std::get_if<bool>(&value))
          o.add("value", *b);
        else
          o.add("value", std::get<int>(value));
        trace_.write("store", o);
      });
  followScenes();
  engine::RenderTexture::setSavedObserver([this](const std::string& file) { fileSaved(file); });
  messageBoxObserver_ =
      engine::addMessageBoxObserver([this](const std::string& text, const std::string& title) {
        trace_.write("messagebox", JsonObject().add("title", title).add("text", text));
      });
}

TraceRecorder::~TraceRecorder() {
  engine::removeLogSink(logSink_);
  engine::UserDefault::getInstance().removeObserver(settingsObserver_);
  engine::Director::getInstance().removeSceneObserver(sceneObserver_);
  engine::removeMessageBoxObserver(messageBoxObserver_);
  // This observer has no id, so it is cleared by setting an empty one.
  engine::RenderTexture::setSavedObserver(nullptr);
}

void TraceRecorder::followScenes() {
  engine::Director& director = engine::Director::getInstance();
  // Dropping the previous observer first keeps a repeated call from writing each scene change
  // twice.
  director.removeSceneObserver(sceneObserver_);
  sceneObserver_ = director.addSceneObserver([this](const engine::SceneEvent& e) {
    JsonObject o;
    if (e.kind == engine::SceneEvent::Kind::Replace) {
      o.add("op", "replace").add("to", e.name);
      // A replacement without a transition writes null, so the field is present in each "replace"
      // event.
      if (e.transition.empty())
        o.addNull("transition");
      else
        o.add("transition", e.transition);
      o.add("duration", static_cast<double>(e.duration));
    } else {
      o.add("op", "running").add("name", e.name);
    }
    trace_.write("scene", o);
  });
}

// Takes ownership of the engine and passes it to the wrapper, which then becomes the process's
// instance.
void TraceRecorder::installAudio(std::unique_ptr<engine::AudioEngine> audio) {
  TraceAudioEngine::Listener l;
  l.effectStarted = [this](const std::string& file) {
    trace_.write("effect", JsonObject().add("file", file));
  };
  // Stopping all effects is its own kind, "effects", apart from the "effect" written for each
  // start.
  l.effectsStopped = [this] { trace_.write("effects", JsonObject().add("op", "stop-all")); };
  l.musicStarted = [this](const std::string& file, bool loop) {
    trace_.write("music", JsonObject().add("op", "play").add("file", file).add("loop", loop));
  };
  l.musicStopped = [this] { trace_.write("music", JsonObject().add("op", "stop")); };
  engine::AudioEngine::setInstance(std::make_unique<TraceAudioEngine>(std::move(audio), l));
}

void TraceRecorder::fileSaved(const std::string& path) {
  trace_.write("file", JsonObject().add("op", "saved").add("path", path));
}

void TraceRecorder::error(const std::string& text) {
  // Also kept in memory, so errors() is complete even when no trace file is open.
  errors_.push_back(text);
  trace_.write("error", JsonObject().add("text", text));
}

}  // namespace runner
