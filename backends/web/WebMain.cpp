// The game in a web page. The page's loader has put the asset pack into /assets and the stored
// settings and photo (IndexedDB) into /data before main runs; main launches the game on the
// page's canvas and hands the frame loop to the browser. The address's start, session and store
// parameters arrive as the runner's options.
#include <emscripten.h>

#include <string>
#include <variant>
#include <vector>

#include "ads/AdOverlay.h"
#include "ads/AdPlugins.h"
#include "app/AppDelegate.h"
#include "app/PlatformEntry.h"
#include "backends/web/WebLaunchOptions.h"
#include "backends/web/WebPage.h"
#include "backends/web/WebPlatform.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "runner/Dump.h"
#include "runner/Json.h"

namespace {

constexpr const char* kAssetRoot = "/assets";
constexpr const char* kWritableFolder = "/data";

// Both live as long as the page.
engine::WebPlatform* platform = nullptr;
ads::AdOverlay* overlay = nullptr;

void sendLogToConsole() {
  engine::setLogEcho(false);
  engine::addLogSink([](engine::LogLevel level, std::string_view tag, std::string_view text) {
    std::string line(tag);
    line += ": ";
    line += text;
    int severity = level == engine::LogLevel::Error ? 2 : level == engine::LogLevel::Info ? 1 : 0;
    lolly_web_log(severity, line.c_str());
  });
}

}  // namespace

// The running screen's node tree as JSON (the format of the runner's dump), for the page's tests.
extern "C" EMSCRIPTEN_KEEPALIVE const char* lolly_web_dump() {
  static std::string json;
  json = runner::dumpNodeTree(engine::Director::getInstance().getActiveScene());
  return json.c_str();
}

// The settings store as the game reads it, one JSON field a key, for the page's tests.
extern "C" EMSCRIPTEN_KEEPALIVE const char* lolly_web_settings() {
  static std::string json;
  runner::JsonObject object;
  for (const auto& [key, value] : engine::UserDefault::getInstance().values()) {
    if (const bool* flag = std::get_if<bool>(&value)) object.add(key, *flag);
    else object.add(key, std::get<int>(value));
  }
  json = object.str();
  return json.c_str();
}

// Whether a transition between two screens runs now (touches are not taken meanwhile).
extern "C" EMSCRIPTEN_KEEPALIVE int lolly_web_in_transition() {
  return engine::Director::getInstance().isInTransition() ? 1 : 0;
}

// The frames drawn so far in the runner's "stats: ..." format.
extern "C" EMSCRIPTEN_KEEPALIVE const char* lolly_web_stats() {
  static std::string line;
  line = platform ? platform->stats().summary() : std::string();
  return line.c_str();
}

int main(int argc, char** argv) {
  sendLogToConsole();
  engine::FileUtils& files = engine::FileUtils::getInstance();
  files.setDataRoot(kAssetRoot);
  files.setWritablePath(kWritableFolder);
  engine::UserDefault::getInstance().setFilePath(std::string(kWritableFolder) + "/settings.txt");

  platform = new engine::WebPlatform();
  engine::Director::getInstance().addSceneObserver([](const engine::SceneEvent& event) {
    if (event.kind == engine::SceneEvent::Kind::Running) lolly_web_report_scene(event.name.c_str());
  });
  std::string error;
  if (!applyLaunchOptions(std::vector<std::string>(argv + 1, argv + argc), error)) {
    std::string text = "This address asks for something the game does not have: " + error;
    lolly_web_fail(text.c_str());
    return 1;
  }
  lollyLabMain(nullptr);
  if (!platform->launch(*applicationHolder())) {
    lolly_web_fail("The game cannot start in this browser: it needs WebGL.");
    return 1;
  }
  // In a page, as in a window, the player closes the ads and answers the rating prompt.
  ads::AdPlugins::setFullScreenAutoClose(false);
  overlay = new ads::AdOverlay();
  platform->start([] { overlay->update(); });
  return 0;
}
