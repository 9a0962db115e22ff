/*
 * Feeds script commands to the director as touches, or to the hooks, one batch for each
 * beforeFrame call. A batch first lifts the fingers that earlier taps left down, then advances the
 * running drags, then starts the commands that have come due, so a tap or drag begun in one call
 * ends in a later one at the earliest. next_ marks the first command not yet run, while
 * pendingUps_ and drags_ carry unfinished touches from call to call.
 */
#include "runner/ScriptPlayer.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/scene/DrawOrder.h"
#include "engine/scene/Scene.h"

namespace runner {
namespace {

// Absorbs rounding in the frame times: a command set for 0.5 still runs when now comes out as
// 0.4999999.
constexpr double kTimeEpsilon = 1e-6;
// Script touches use their own ids so they never mix with a real finger.
constexpr int kScriptTouch = 1000;
constexpr int kDragTouchBase = 2000;

void touch(engine::TouchPhase phase, int id, float x, float y) {
  engine::Director::getInstance().handleTouch(phase, id, {x, y});
}

}  // namespace

ScriptPlayer::ScriptPlayer(Script script, Hooks hooks)
    : script_(std::move(script)), hooks_(std::move(hooks)) {}

// Running the last command is not enough: a tap may still owe its lift and a drag its remaining
// moves.
bool ScriptPlayer::finished() const {
  return next_ >= script_.commands.size() && drags_.empty() && pendingUps_.empty();
}

double ScriptPlayer::endTime() const {
  double end = 0;
  // Takes the maximum because a drag can outlast later commands: one at 1 s lasting 3 s gives 4,
  // even if the last command is at 2 s.
  for (const ScriptCommand& c : script_.commands)
    end = std::max(end, c.time + (c.kind == ScriptCommand::Kind::Drag ? c.seconds : 0.0));
  return end;
}

void ScriptPlayer::beforeFrame(double now) {
  std::vector<PendingUp> ups;
  // Emptying the member first means each lift is sent once, and taps started further down queue
  // theirs for the next call.
  ups.swap(pendingUps_);
  for (const PendingUp& up : ups) touch(engine::TouchPhase::Ended, up.id, up.x, up.y);

  for (auto it = drags_.begin(); it != drags_.end();) {
    const ScriptCommand& c = it->command;
    double span = c.seconds;
    // Share of the drag done; a span of zero or less counts as complete and avoids the division.
    // Begun at 1.0 for 2 s, at 1.5 it is 0.25, so x from 100 to 300 stands at 150.
    double f = span <= 0 ? 1.0 : std::clamp((now - it->startedAt) / span, 0.0, 1.0);
    float x = c.x1 + (c.x2 - c.x1) * static_cast<float>(f);
    float y = c.y1 + (c.y2 - c.y1) * static_cast<float>(f);
    int id = kDragTouchBase + c.line;
    touch(engine::TouchPhase::Moved, id, x, y);
    if (f >= 1.0 - kTimeEpsilon) {
      // Lifts at the exact target, since the interpolated point can differ from it by rounding.
      touch(engine::TouchPhase::Ended, id, c.x2, c.y2);
      it = drags_.erase(it);
    } else {
      ++it;
    }
  }

  // Stops at the first command not yet due, so the list has to be in time order: a later time
  // placed early holds back all that follow it.
  while (next_ < script_.commands.size() && script_.commands[next_].time <= now + kTimeEpsilon) {
    run(script_.commands[next_], now);
    ++next_;
  }
}

void ScriptPlayer::run(const ScriptCommand& c, double now) {
  using Kind = ScriptCommand::Kind;
  switch (c.kind) {
    case Kind::Down:
      touch(engine::TouchPhase::Began, kScriptTouch, c.x1, c.y1);
      break;
    case Kind::Move:
      touch(engine::TouchPhase::Moved, kScriptTouch, c.x1, c.y1);
      break;
    case Kind::Up:
      touch(engine::TouchPhase::Ended, kScriptTouch, c.x1, c.y1);
      break;
    case Kind::Cancel:
      touch(engine::TouchPhase::Cancelled, kScriptTouch, c.x1, c.y1);
      break;
    case Kind::Tap:
      touch(engine::TouchPhase::Began, kScriptTouch + 1, c.x1, c.y1);
      pendingUps_.push_back({kScriptTouch + 1, c.x1, c.y1});
      break;
    case Kind::Drag:
      touch(engine::TouchPhase::Began, kDragTouchBase + c.line, c.x1, c.y1);
      // Counts from now rather than c.time, so a drag started on a late frame still takes its full
      // span.
      drags_.push_back({c, now});
      break;
    case Kind::TapPicture:
      tapPicture(c);
      break;
    case Kind::Background:
      if (hooks_.background) hooks_.background();
      break;
    case Kind::Foreground:
      if (hooks_.foreground) hooks_.foreground();
      break;
    case Kind::Screenshot:
      // An unset hook is reported just like one that returns false.
      if (!hooks_.screenshot || !hooks_.screenshot(c.argument))
        if (hooks_.error)
          hooks_.error("line " + std::to_string(c.line) + ": cannot take screenshot " + c.argument);
      break;
    case Kind::Dump:
      if (!hooks_.dump || !hooks_.dump(c.argument))
        if (hooks_.error)
          hooks_.error("line " + std::to_string(c.line) + ": cannot write dump " + c.argument);
      break;
    case Kind::Quit:
      if (hooks_.quit) hooks_.quit();
      break;
  }
}

// Taps the centre of the matching picture numbered c.index in draw order. The number counts from
// 1, so 2 needs at least two matches and reads found[1]; too few matches give an error and no
// touch.
void ScriptPlayer::tapPicture(const ScriptCommand& c) {
  engine::Scene* scene = engine::Director::getInstance().getActiveScene();
  std::vector<engine::Node*> found;
  engine::forEachInDrawOrder(scene, engine::DrawOrderScope::Visible, [&](engine::Node* n) {
    if (n->getPictureFile() == c.argument) found.push_back(n);
  });
  if (static_cast<int>(found.size()) < c.index) {
    if (hooks_.error)
      hooks_.error("line " + std::to_string(c.line) + ": no visible picture " + c.argument +
                   (c.index > 1 ? " number " + std::to_string(c.index) : std::string()));
    return;
  }
  engine::Node* node = found[static_cast<size_t>(c.index - 1)];
  engine::Size size = node->getContentSize();
  // The transform takes the node's own rectangle to world coordinates, so the node's and its
  // parents' position and scale count in the midpoint.
  engine::Rect box =
      node->getNodeToWorldTransform().apply(engine::Rect{0, 0, size.width, size.height});
  touch(engine::TouchPhase::Began, kScriptTouch + 2, box.getMidX(), box.getMidY());
  pendingUps_.push_back({kScriptTouch + 2, box.getMidX(), box.getMidY()});
}

}  // namespace runner
