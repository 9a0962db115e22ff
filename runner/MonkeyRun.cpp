/*
 * Connects the monkey to the real game: playMonkey fills in the host through which it reaches
 * frames, app events, renderer, playbook and trace, then runs it, and endMonkey closes the run.
 * The crash report stays armed between the two calls, so the caller must keep the result alive and
 * tear the game down in that gap.
 */
#include "runner/MonkeyRun.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/AppDelegate.h"
#include "app/PlatformEntry.h"
#include "backends/headless/HeadlessDriver.h"
#include "backends/headless/HeadlessGraphics.h"
#include "core/HandOver.h"
#include "core/ScreenRegistry.h"
#include "engine/render/GLRenderer.h"
#include "runner/Monkey.h"
#include "runner/MonkeyPlaybook.h"
#include "runner/TraceAudioEngine.h"

namespace runner {
namespace {

// The screens the game has, in the order a round meets them, then any others.
std::vector<std::string> screensInRoundOrder() {
  // Walks the routes and keeps each registered name at its first appearance: routes A to B and B
  // to C give A, B, C. Screens that no route mentions follow at the end.
  std::vector<std::string> registered = screenNames();
  std::vector<std::string> order;
  auto add = [&](const std::string& name) {
    bool known = std::find(registered.begin(), registered.end(), name) != registered.end();
    if (known && std::find(order.begin(), order.end(), name) == order.end()) order.push_back(name);
  };
  for (const RouteRow& row : routeTable()) {
    add(row.from);
    add(row.to);
  }
  for (const std::string& name : registered) add(name);
  return order;
}

// What the run records for tests and traces (log lines, sounds, settings writes) is dropped
// after every event; the trace file keeps it all.
void forgetRecords(engine::HeadlessDriver& driver, bool keepFrameStats) {
  driver.clearRecords();
  if (!keepFrameStats) driver.clearFrameStats();
  // The recording engine is looked for inside the tracing one; with any other arrangement there is
  // nothing to clear.
  if (auto* traced = dynamic_cast<TraceAudioEngine*>(&engine::AudioEngine::getInstance()))
    if (auto* recording = dynamic_cast<engine::RecordingAudioEngine*>(&traced->inner()))
      recording->clear();
}

}  // namespace

engine::Size monkeyFrameSize(engine::Size design) {
  // Rounded down to whole pixels: 1025 by 770 becomes 128 by 96.
  return {std::floor(design.width / 8), std::floor(design.height / 8)};
}

void playMonkey(const MonkeyOptions& options, engine::HeadlessDriver& driver, Trace& trace,
                bool keepFrameStats, const std::function<void()>& frame, MonkeyResult& result) {
  Monkey::Host host;
  host.frame = frame;
  host.background = [] {
    if (auto* app = applicationHolder()) app->applicationDidEnterBackground();
  };
  host.foreground = [] {
    if (auto* app = applicationHolder()) app->applicationWillEnterForeground();
  };
  host.tidy = [&driver, keepFrameStats] { forgetRecords(driver, keepFrameStats); };
  host.renderer = driver.graphics() ? &driver.graphics()->renderer() : nullptr;
  host.screen = designSize;
  host.playbook = gamePlaybook();
  host.backPicture = kBackButtonPicture;
  host.screens = screensInRoundOrder();
  host.trace = &trace;

  Monkey monkey(options, std::move(host));
  // While the monkey plays, the up-to-date numbers are in its own result, so a crash must report
  // from there.
  armMonkeyCrashReport(&monkey.result());
  result = monkey.run();
  // The monkey is destroyed when this function returns, so the report moves to the caller's copy
  // before that.
  armMonkeyCrashReport(&result);
}

int endMonkey(MonkeyResult& result, const std::vector<std::string>& errorLines) {
  for (const std::string& line : errorLines) result.addError(line);
  // Disarmed before the leak check and the printing, so a death from here on cannot add a second
  // summary line.
  disarmMonkeyCrashReport();
  LeakCheck leaks = checkMonkeyLeaks();
  std::printf("%s\n", monkeySummary(result, leaks).c_str());
  std::fflush(stdout);
  return monkeyExitCode(result, leaks);
}

}  // namespace runner
