// Runs actions at the same time; it lasts as long as the longest of them.
#pragma once

#include <concepts>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Ref.h"

namespace engine {

class Spawn : public ActionInterval {
 public:
  // Null when the list is empty or holds a null.
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
  template <class... Actions>
  requires(std::convertible_to<Actions*, FiniteTimeAction*>&&...) static Spawn* create(
      Actions*... actions) {
    return create(std::vector<FiniteTimeAction*>{actions...});
  }

  Spawn* clone() const override;
  // Every part reversed, the shorter ones delayed so that all of them end together; null when a
  // part has no reverse.
  Spawn* reverse() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  void updateAtTime(double elapsed) override;

 private:
  Spawn() = default;

  std::vector<RefPtr<FiniteTimeAction>> actions_;
  std::vector<bool> finished_;
};

}  // namespace engine
