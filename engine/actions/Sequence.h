// Runs actions one after the other. Each part starts exactly where the one before ends, and an
// instant part happens at its point in time: a call at the end of a sequence runs on the frame
// the sequence ends, after the part before it has shown its end state. Time only moves forward
// through the parts: under an ease that turns back, a finished part stays finished.
#pragma once

#include <concepts>
#include <cstddef>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Ref.h"

namespace engine {

class Sequence : public ActionInterval {
 public:
  // Null when the list is empty or holds a null.
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  template <class... Actions>
  requires(std::convertible_to<Actions*, FiniteTimeAction*>&&...) static Sequence* create(
      Actions*... actions) {
    return create(std::vector<FiniteTimeAction*>{actions...});
  }

  Sequence* clone() const override;
  // The reversed parts in reverse order; null when a part has no reverse.
  Sequence* reverse() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  void updateAtTime(double elapsed) override;

 private:
  Sequence() = default;

  std::vector<RefPtr<FiniteTimeAction>> actions_;
  std::vector<double> starts_;
  size_t next_ = 0;       // the part running or to start next
  bool running_ = false;  // whether actions_[next_] has been started
};

}  // namespace engine
