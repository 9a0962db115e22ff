/*
 * Keeps a map of placements that advanceFrame moves from loading to available; showing an
 * interstitial takes it out of stock until it closes. Calls are recorded before any check, so
 * ignored ones appear in the log too. Events are queued as lambdas that look up the listener when
 * they run, so the one installed at that moment hears them.
 */
#include "ads/SimulatedAdMob.h"

#include "ads/AdRuntime.h"
#include "ads/SimulationTiming.h"

namespace ads {

void SimulatedAdMob::init(std::map<std::string, AdMobUnit> units, const AudienceFlags& flags) {
  context_.record(Network::AdMob, AdOp::Init, "", flags);
  units_ = std::move(units);
  initialized_ = true;
}

void SimulatedAdMob::cache(const std::string& name, const AudienceFlags& flags) {
  context_.record(Network::AdMob, AdOp::Load, name, flags);
  // A placement already in the map is left alone in any state: repeated loads neither restart the
  // countdown nor replace the flags of the first.
  if (!initialized_ || placements_.count(name)) return;
  Placement p;
  auto unit = units_.find(name);
  // A name with no unit counts as an interstitial for now and fails in finishLoading, after its
  // loading frames.
  p.banner = unit != units_.end() && unit->second.banner;
  p.framesLeft = p.banner ? kBannerLoadFrames : kInterstitialLoadFrames;
  p.flags = flags;
  placements_[name] = p;
}

void SimulatedAdMob::show(const std::string& name, const AudienceFlags& flags) {
  context_.record(Network::AdMob, AdOp::Show, name, flags);
  auto it = placements_.find(name);
  // A show that comes too early is dropped, not remembered.
  if (!initialized_ || it == placements_.end() || it->second.state != State::Available) return;
  Placement& p = it->second;
  if (p.banner) {
    // A banner stays Available while visible, which keeps it refreshing, and it never takes the
    // full-screen slot.
    p.visible = true;
    return;
  }
  if (context_.slot.busy()) return;
  p.state = State::Showing;
  context_.slot.present(p.ad, [this, name] {
    // Erased before the events are queued, so a dismiss handler that caches the same name starts a
    // new load.
    placements_.erase(name);
    context_.events.push([name](AdRuntime& rt) {
      if (auto l = rt.listeners().admob) l->adViewWillDismissScreen(name);
    });
    context_.events.push([name](AdRuntime& rt) {
      if (auto l = rt.listeners().admob) l->adViewDidDismissScreen(name);
    });
  });
  context_.events.push([name](AdRuntime& rt) {
    if (auto l = rt.listeners().admob) l->adViewWillPresentScreen(name);
  });
}

void SimulatedAdMob::hide(const std::string& name, const AudienceFlags& flags) {
  context_.record(Network::AdMob, AdOp::Hide, name, flags);
  auto it = placements_.find(name);
  // The banner stays loaded and keeps refreshing while hidden, so a later show needs no new load.
  if (it != placements_.end() && it->second.banner) it->second.visible = false;
}

bool SimulatedAdMob::isAvailable(const std::string& name) const {
  auto it = placements_.find(name);
  return it != placements_.end() && it->second.state == State::Available;
}

void SimulatedAdMob::advanceFrame() {
  for (auto it = placements_.begin(); it != placements_.end();) {
    // Stepping on first keeps the loop valid when the current entry is erased below.
    auto current = it++;
    Placement& p = current->second;
    bool waiting = p.state == State::Loading || (p.state == State::Available && p.banner);
    // Only waiting placements count down: a framesLeft of 2 drops to 1 and waits, then reaches 0
    // on the next frame and acts.
    if (!waiting || --p.framesLeft > 0) continue;
    if (p.state == State::Loading) {
      finishLoading(current->first, p);
      // Still Loading means finishLoading failed; dropping the entry lets a later cache try again.
      if (p.state == State::Loading) placements_.erase(current);
    } else {
      // A refresh uses the flags from the cache call, not those of a later show.
      p.ad = context_.inventory.serve(Network::AdMob, current->first, p.flags);
      p.framesLeft = kBannerRefreshFrames;
      raiseReceived(current->first);
    }
  }
}

void SimulatedAdMob::finishLoading(const std::string& name, Placement& p) {
  if (!units_.count(name)) {
    std::string message = "no ad unit is set up for " + name;
    context_.events.push([name, message](AdRuntime& rt) {
      if (auto l = rt.listeners().admob) l->adViewDidFailToReceiveAdWithError(name, message);
    });
    return;
  }
  p.state = State::Available;
  p.ad = context_.inventory.serve(Network::AdMob, name, p.flags);
  p.framesLeft = kBannerRefreshFrames;
  raiseReceived(name);
}

void SimulatedAdMob::raiseReceived(const std::string& name) {
  context_.events.push([name](AdRuntime& rt) {
    if (auto l = rt.listeners().admob) l->adViewDidReceiveAd(name);
  });
}

std::vector<ShownAd> SimulatedAdMob::visibleBanners() const {
  std::vector<ShownAd> out;
  for (const auto& [name, p] : placements_)
    if (p.banner && p.visible && p.state == State::Available) out.push_back(p.ad);
  return out;
}

void SimulatedAdMob::reset() {
  initialized_ = false;
  units_.clear();
  placements_.clear();
}

}  // namespace ads
