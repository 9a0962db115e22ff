// The running plug-in layer: the worker with the simulated networks, the listeners, the rating
// prompt, the settings and the observers. Every frame it lets the networks' time run one frame on
// the worker, waits until the worker has done everything asked of it so far, then hands the
// events raised meanwhile to the listeners on the main thread; so the main thread never races the
// worker and every run is the same.
#pragma once

#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "ads/AdConfig.h"
#include "ads/AdWorker.h"
#include "ads/EventQueue.h"
#include "ads/ListenerSet.h"
#include "ads/ParentalGate.h"
#include "ads/PluginObserver.h"
#include "ads/ReviewPrompt.h"
#include "ads/SimulatedNetworks.h"

namespace ads {

class AdRuntime {
 public:
  static AdRuntime& get();
  AdRuntime();
  AdRuntime(const AdRuntime&) = delete;
  AdRuntime& operator=(const AdRuntime&) = delete;

  // Hooks the layer into the director's frame loop (again after the director was reset).
  void attach();

  // From "ads.conf" on first use, unless an init call gave its own text.
  const AdConfig& config();
  void useConfigText(const std::string& text);

  ListenerSet& listeners() { return listeners_; }
  ReviewPrompt& review() { return review_; }
  ParentalGate& gate() { return gate_; }

  // Runs `job` on the worker, after everything posted before it.
  void onWorker(std::function<void(SimulatedNetworks&)> job);
  // Runs `job` on the worker and returns its result.
  template <class F>
  auto query(F job) {
    return worker_.call([this, job] { return job(networks_); });
  }
  // A call of the game into a network's plug-in: hooks the layer into the frame loop, tells the
  // observers, then runs `job(networks, flags)` on the worker with the audience flags the
  // network was set up with, which every request carries.
  template <class F>
  void request(Network network, AdOp op, const std::string& placement, F job) {
    attach();
    AudienceFlags flags = config().flagsFor(network);
    notify(AdCall{network, op, placement, flags});
    onWorker([job = std::move(job), flags](SimulatedNetworks& n) { job(n, flags); });
  }
  // A question of the game to a network's plug-in: hooks the layer in, then `job`'s answer.
  template <class F>
  auto ask(F job) {
    attach();
    return query(std::move(job));
  }
  // Raises `event` on the worker, as the networks raise theirs.
  void raise(MainThreadEvent event);

  void addObserver(PluginObserver* observer);
  void removeObserver(PluginObserver* observer);
  void notify(const AdCall& call);
  void notify(const ReviewCall& call);
  void notify(const GateCall& call);

  std::thread::id workerThreadId() const { return worker_.threadId(); }
  // One frame: the networks' time, then the events on the main thread.
  void frame();
  // Forgets every network's state, the listeners, pending events and settings.
  void reset();

 private:
  EventQueue events_;
  SimulatedNetworks networks_;
  ListenerSet listeners_;
  ReviewPrompt review_;
  ParentalGate gate_{[this](const GateCall& call) { notify(call); }};
  std::optional<AdConfig> config_;
  std::vector<PluginObserver*> observers_;
  // Last, so that the thread ends before what it works on goes.
  AdWorker worker_;
};

}  // namespace ads
