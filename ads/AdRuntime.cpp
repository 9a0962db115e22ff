/*
 * Keeps the main thread and the network worker in step: calls become jobs posted to the worker,
 * and raised events wait in events_ until frame() hands them out on the main thread.
 */
#include "ads/AdRuntime.h"

#include <algorithm>
#include <limits>

#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"

namespace ads {

AdRuntime& AdRuntime::get() {
  static AdRuntime runtime;
  return runtime;
}

AdRuntime::AdRuntime() : networks_(events_) {}

void AdRuntime::attach() {
  // Before every other update, so that the game's timers of a frame see its ad events handled.
  engine::Director::getInstance().getScheduler()->scheduleUpdate(
      [this](float) { frame(); }, this, std::numeric_limits<int>::min(), false);
}

const AdConfig& AdRuntime::config() {
  if (!config_) config_ = AdConfig::load();
  return *config_;
}

void AdRuntime::useConfigText(const std::string& text) {
  config_ = AdConfig::fromText(text, "ad plug-in configuration");
}

void AdRuntime::onWorker(std::function<void(SimulatedNetworks&)> job) {
  worker_.post([this, job = std::move(job)] { job(networks_); });
}

void AdRuntime::raise(MainThreadEvent event) {
  // Going through the worker puts the event behind the jobs posted earlier, instead of ahead of
  // what they may raise.
  worker_.post([this, event = std::move(event)] { events_.push(event); });
}

void AdRuntime::addObserver(PluginObserver* observer) { observers_.push_back(observer); }

void AdRuntime::removeObserver(PluginObserver* observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void AdRuntime::notify(const AdCall& call) {
  // Iterating over a copy lets an observer add or remove observers from its callback; one removed
  // that way still receives this call.
  auto copy = observers_;
  for (PluginObserver* o : copy) o->adCalled(call);
}

void AdRuntime::notify(const ReviewCall& call) {
  auto copy = observers_;
  for (PluginObserver* o : copy) o->reviewCalled(call);
}

void AdRuntime::notify(const GateCall& call) {
  auto copy = observers_;
  for (PluginObserver* o : copy) o->gateAnswered(call);
}

void AdRuntime::frame() {
  onWorker([](SimulatedNetworks& networks) { networks.advanceFrame(); });
  worker_.waitIdle();
  // The batch is fixed before the first handler runs, so an event raised by a handler waits for
  // the next frame.
  for (MainThreadEvent& event : events_.takeAll()) event(*this);
}

void AdRuntime::reset() {
  onWorker([](SimulatedNetworks& networks) { networks.reset(); });
  // Waiting first lets the jobs already posted finish, so that any events they raised are in the
  // queue when it is emptied.
  worker_.waitIdle();
  events_.takeAll();
  listeners_ = {};
  review_.reset();
  gate_.reset();
  config_.reset();
}

}  // namespace ads
