#include "runner/Monkey.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/FrameStats.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "runner/Json.h"
#include "runner/Trace.h"

namespace runner {
namespace {

using engine::TouchPhase;
using engine::Vec2;

constexpr double kFrame = 1.0 / 60;
// A frame in this many is drawn, three a second of game time: enough to draw every state a screen
// goes through and to catch one that draws nothing, few enough that a million events run in an
// evening.
constexpr uint64_t kDrawEvery = 20;
// Longer than any hand-over the game has.
constexpr int kTransitionFrames = 180;
// How long the game may go without a scene, without drawing or without running its frames.
constexpr int kStallFrames = 120;
// No event takes longer than this much simulated time, so that N events run in a bounded time.
constexpr int kMostFramesPerEvent = 180;

// How often the peak resident memory is read, so that a run cut short still tells it.
constexpr long long kEventsPerMemoryLook = 1000;

// Fingers as a phone numbers them: the first one down is 0, a second one 1.
constexpr int kFirstFinger = 0;
constexpr int kSecondFinger = 1;

// Log lines that tell of a fault: a file the game asked for and the pack lacks, a picture or a
// particle file that cannot be read, a photo or the settings not written, a broken engine rule.
constexpr const char* kFaultLines[] = {
    "missing file: ", "cannot decode picture: ",   "damaged particle file: ", "RenderTexture: ",
    "render target ", "settings: could not write", "settings: refused key"};

bool isFaultLine(engine::LogLevel level, std::string_view text) {
  if (level == engine::LogLevel::Error) return true;
  for (const char* start : kFaultLines)
    if (text.substr(0, std::char_traits<char>::length(start)) == start) return true;
  return false;
}

int framesOf(double seconds) {
  return std::max(1, static_cast<int>(std::lround(seconds / kFrame)));
}

}  // namespace

Monkey::Monkey(const MonkeyOptions& options, Host host)
    : host_(std::move(host)), random_(options.seed) {
  result_.seed = options.seed;
  result_.asked = options.events;
  for (const std::string& name : host_.screens) result_.screens.emplace_back(name, 0);
  logSink_ =
      engine::addLogSink([this](engine::LogLevel level, std::string_view, std::string_view text) {
        if (isFaultLine(level, text)) heard(std::string(text));
      });
  engine::Director& director = engine::Director::getInstance();
  sceneObserver_ = director.addSceneObserver([this](const engine::SceneEvent& e) {
    if (e.kind == engine::SceneEvent::Kind::Running) arrived(e.name);
    if (e.kind == engine::SceneEvent::Kind::Replace) replaced_ = true;
  });
  if (engine::Scene* running = director.getActiveScene()) arrived(running->getScreenName());
}

Monkey::~Monkey() {
  engine::removeLogSink(logSink_);
  engine::Director& director = engine::Director::getInstance();
  director.removeSceneObserver(sceneObserver_);
  director.setRenderer(host_.renderer);
}

const MonkeyResult& Monkey::run() {
  for (long long event = 1; event <= result_.asked && !stopped_; ++event) {
    if (monkeyInterruptAsked()) {
      result_.interrupted = true;
      break;
    }
    playOne(event);
    result_.events = event;
    checkFingersLifted();
    ++eventsOnScreen_;
    if (eventsOnScreen_ > result_.longestStay) {
      result_.longestStay = eventsOnScreen_;
      result_.longestStayScreen = screen_;
    }
    if (host_.tidy) host_.tidy();
    if (event % kEventsPerMemoryLook == 0) result_.peakRssMb = engine::FrameStats::peakRssMb();
  }
  result_.peakRssMb = engine::FrameStats::peakRssMb();
  engine::Director::getInstance().setRenderer(host_.renderer);
  return result_;
}

void Monkey::playOne(long long event) {
  engine::Director& director = engine::Director::getInstance();
  MonkeyScene scene =
      scanScene(director.getActiveScene(), host_.screen, host_.playbook, host_.backPicture);
  bool busy = scene.screen.empty() || director.isInTransition();
  switch (choose(scene, busy)) {
    case Op::Press:
      press(scene, event);
      break;
    case Op::Tap:
      tap(scene, event);
      break;
    case Op::Hold:
      hold(scene, event);
      break;
    case Op::Drag:
      drag(event);
      break;
    case Op::Piece:
      piece(scene, event);
      break;
    case Op::Scroll:
      scroll(scene, event);
      break;
    case Op::Cancel:
      cancel(scene, event);
      break;
    case Op::TwoFingers:
      twoFingers(scene, event);
      break;
    case Op::Background:
      background(scene, event);
      break;
    case Op::Wait:
      wait(busy, event);
      break;
  }
}

// Mostly what a player would do next: a button, a piece toward its target, the picture to hold
// or tap; now and then anything at all. With nothing to do, mostly waiting for the game.
Monkey::Op Monkey::choose(const MonkeyScene& scene, bool busy) {
  std::vector<double> weights;
  double buttons = buttonWeights(scene, weights);
  double pieces = dragWeights(scene, weights);
  const std::vector<std::pair<Op, double>> table = {
      {Op::Press, 30 * std::min(buttons, 1.0)},
      {Op::Piece, 24 * std::min(pieces, 1.0)},
      {Op::Hold, scene.holds.empty() ? 2 : 14},
      {Op::Tap, scene.taps.empty() ? 7 : 12},
      {Op::Drag, 6},
      {Op::Scroll, scene.scrolls.empty() ? 0 : 10},
      {Op::Cancel, 3},
      {Op::TwoFingers, 3},
      {Op::Background, 1.5},
      {Op::Wait, busy ? 60 : (scene.hasMoves() ? 10 : 30)},
  };
  weights.clear();
  for (const auto& [op, weight] : table) weights.push_back(weight);
  return table[random_.pick(weights)].first;
}

void Monkey::press(const MonkeyScene& scene, long long event) {
  std::vector<double> weights;
  buttonWeights(scene, weights);
  const MonkeySpot& button = scene.buttons[random_.pick(weights)];
  Vec2 p = near(button.point, 4);
  int held = random_.between(1, 6);
  note(event, "press", p, p, held * kFrame, button.picture, false);
  touch(TouchPhase::Began, kFirstFinger, p);
  frames(held);
  replaced_ = false;
  touch(TouchPhase::Ended, kFirstFinger, p);
  if (replaced_) leaving_.insert(scene.screen + '\n' + button.picture);
  settle();
}

void Monkey::tap(const MonkeyScene& scene, long long event) {
  std::string picture;
  Vec2 p = anywhere();
  if (!scene.taps.empty() && random_.chance(0.8)) {
    const MonkeySpot& spot = scene.taps[random_.below(static_cast<uint32_t>(scene.taps.size()))];
    p = near(spot.point, 12);
    picture = spot.picture;
  }
  int held = random_.between(1, 6);
  note(event, "tap", p, p, held * kFrame, picture, false);
  touch(TouchPhase::Began, kFirstFinger, p);
  frames(held);
  touch(TouchPhase::Ended, kFirstFinger, p);
  settle();
}

void Monkey::hold(const MonkeyScene& scene, long long event) {
  std::string picture;
  Vec2 p = somewhere(scene);
  if (!scene.holds.empty() && random_.chance(0.85)) {
    const MonkeySpot& spot = scene.holds[random_.below(static_cast<uint32_t>(scene.holds.size()))];
    p = near(spot.point, 8);
    picture = spot.picture;
  }
  int held = framesOf(random_.uniform(0.3, 2.0));
  bool wobble = random_.chance(0.3);
  note(event, "hold", p, p, held * kFrame, picture, false);
  touch(TouchPhase::Began, kFirstFinger, p);
  for (int i = 0; i < held && !stopped_; ++i) {
    if (wobble) touch(TouchPhase::Moved, kFirstFinger, near(p, 3));
    frame();
  }
  touch(TouchPhase::Ended, kFirstFinger, p);
  settle();
}

void Monkey::drag(long long event) {
  Vec2 from = anywhere();
  Vec2 to = anywhere();
  int length = framesOf(random_.uniform(0.1, 0.7));
  note(event, "drag", from, to, length * kFrame, "", true);
  slide(kFirstFinger, from, to, length);
  touch(TouchPhase::Ended, kFirstFinger, to);
  settle();
}

void Monkey::piece(const MonkeyScene& scene, long long event) {
  std::vector<double> weights;
  dragWeights(scene, weights);
  const MonkeyDrag& d = scene.drags[random_.pick(weights)];
  Vec2 from = near(d.from, 6);
  Vec2 to = near(d.to, 10);
  to.x += static_cast<float>(random_.uniform(-d.spread.width, d.spread.width));
  to.y += static_cast<float>(random_.uniform(-d.spread.height, d.spread.height));
  int length = framesOf(random_.uniform(0.15, 0.6));
  // Most pieces reach their target; some are let go on the way or taken away from the finger.
  double ending = random_.uniform(0, 1);
  Vec2 end =
      ending < 0.1 ? Vec2{from.x + (to.x - from.x) * 0.5f, from.y + (to.y - from.y) * 0.5f} : to;
  note(event, "piece", from, end, length * kFrame, d.picture, true);
  slide(kFirstFinger, from, end, length);
  touch(ending > 0.95 ? TouchPhase::Cancelled : TouchPhase::Ended, kFirstFinger, end);
  settle();
}

void Monkey::scroll(const MonkeyScene& scene, long long event) {
  const MonkeyScroll& s = scene.scrolls[random_.below(static_cast<uint32_t>(scene.scrolls.size()))];
  const engine::Rect& a = s.area;
  Vec2 from{static_cast<float>(random_.uniform(a.getMinX() + 0.2 * a.size.width,
                                               a.getMinX() + 0.8 * a.size.width)),
            static_cast<float>(random_.uniform(a.getMinY() + 0.2 * a.size.height,
                                               a.getMinY() + 0.8 * a.size.height))};
  float sign = random_.chance(0.5) ? 1.0f : -1.0f;
  auto reach = static_cast<float>(random_.uniform(0.3, 0.9));
  Vec2 to = s.vertical ? Vec2{from.x, from.y + sign * reach * a.size.height}
                       : Vec2{from.x + sign * reach * a.size.width, from.y};
  int length = framesOf(random_.uniform(0.08, 0.4));
  note(event, "scroll", from, to, length * kFrame, "", true);
  slide(kFirstFinger, from, to, length);
  touch(TouchPhase::Ended, kFirstFinger, to);
  // Time for the list to coast and settle.
  frames(random_.between(1, 40));
}

void Monkey::cancel(const MonkeyScene& scene, long long event) {
  Vec2 from = somewhere(scene);
  Vec2 to = near(from, 60);
  int length = random_.between(1, 10);
  note(event, "cancel", from, to, length * kFrame, "", true);
  slide(kFirstFinger, from, to, length);
  touch(TouchPhase::Cancelled, kFirstFinger, to);
  settle();
}

void Monkey::twoFingers(const MonkeyScene& scene, long long event) {
  Vec2 a = somewhere(scene);
  Vec2 b = somewhere(scene);
  Vec2 aTo = near(a, 120);
  Vec2 bTo = near(b, 120);
  int before = random_.between(1, 5);
  int together = random_.between(3, 20);
  note(event, "two-fingers", a, b, (before + together) * kFrame, "", true);
  touch(TouchPhase::Began, kFirstFinger, a);
  frames(before);
  touch(TouchPhase::Began, kSecondFinger, b);
  for (int i = 1; i <= together && !stopped_; ++i) {
    float f = static_cast<float>(i) / static_cast<float>(together);
    touch(TouchPhase::Moved, kFirstFinger, {a.x + (aTo.x - a.x) * f, a.y + (aTo.y - a.y) * f});
    touch(TouchPhase::Moved, kSecondFinger, {b.x + (bTo.x - b.x) * f, b.y + (bTo.y - b.y) * f});
    frame();
  }
  bool firstLiftsFirst = random_.chance(0.5);
  auto lift = [&](int finger, Vec2 at) {
    touch(random_.chance(0.15) ? TouchPhase::Cancelled : TouchPhase::Ended, finger, at);
  };
  lift(firstLiftsFirst ? kFirstFinger : kSecondFinger, firstLiftsFirst ? aTo : bTo);
  frames(random_.between(0, 5));
  lift(firstLiftsFirst ? kSecondFinger : kFirstFinger, firstLiftsFirst ? bTo : aTo);
  settle();
}

// Sometimes in the middle of a gesture. A phone takes the finger away (a cancel) as the app
// leaves the screen; a slower system tells of it, or of the lift, only once the app is away, and a
// lift after coming back belongs to no touch.
void Monkey::background(const MonkeyScene& scene, long long event) {
  bool midGesture = random_.chance(0.4);
  bool toldLate = random_.chance(0.5);
  int away = random_.between(1, 90);
  Vec2 p = somewhere(scene);
  if (!scene.drags.empty() && random_.chance(0.5)) p = scene.drags.front().from;
  note(event, midGesture ? "background-mid-gesture" : "background", away * kFrame);
  if (midGesture) {
    slide(kFirstFinger, p, near(p, 80), random_.between(1, 15));
    if (!toldLate) touch(TouchPhase::Cancelled, kFirstFinger, p);
  }
  if (host_.background) host_.background();
  inBackground_ = true;
  int before = random_.between(0, away);
  frames(before);
  if (midGesture && toldLate)
    touch(random_.chance(0.5) ? TouchPhase::Cancelled : TouchPhase::Ended, kFirstFinger, p);
  frames(away - before);
  if (host_.foreground) host_.foreground();
  inBackground_ = false;
  if (midGesture && random_.chance(0.5)) touch(TouchPhase::Ended, kFirstFinger, p);
  settle();
}

void Monkey::wait(bool busy, long long event) {
  int length = framesOf(busy ? random_.uniform(0.1, 0.5) : random_.uniform(0.1, 2.0));
  length = std::min(length, kMostFramesPerEvent);
  note(event, "wait", length * kFrame);
  frames(length);
}

// The way back is there to be tried, not taken at every turn: hardly at all on a screen just
// reached, more and more the longer the monkey has stayed on it without getting anywhere. A button
// seen to lead to another screen waits a little, so that a screen is played before it is left.
double Monkey::buttonWeight(const std::string& screen, const MonkeySpot& button) const {
  auto stay = static_cast<double>(eventsOnScreen_);
  if (button.back) return std::min(1.0, 0.005 + stay / 5000);
  if (leaving_.count(screen + '\n' + button.picture)) return std::min(1.0, 0.1 + stay / 100);
  return 1.0;
}

double Monkey::buttonWeights(const MonkeyScene& scene, std::vector<double>& weights) const {
  weights.clear();
  double total = 0;
  for (const MonkeySpot& b : scene.buttons) {
    weights.push_back(buttonWeight(scene.screen, b));
    total += weights.back();
  }
  return total;
}

// A piece already on its target is seldom worth dragging again.
double Monkey::dragWeights(const MonkeyScene& scene, std::vector<double>& weights) const {
  weights.clear();
  double total = 0;
  for (const MonkeyDrag& d : scene.drags) {
    weights.push_back(d.onTarget ? 0.05 : 1.0);
    total += weights.back();
  }
  return total;
}

Vec2 Monkey::anywhere() {
  return {static_cast<float>(random_.uniform(0, host_.screen.width)),
          static_cast<float>(random_.uniform(0, host_.screen.height))};
}

Vec2 Monkey::somewhere(const MonkeyScene& scene) {
  std::vector<double> weights;
  double buttons = buttonWeights(scene, weights);
  if (buttons > 0 && random_.chance(0.5 * std::min(buttons, 1.0)))
    return scene.buttons[random_.pick(weights)].point;
  return anywhere();
}

Vec2 Monkey::near(Vec2 p, float reach) {
  auto x = static_cast<float>(random_.uniform(-reach, reach));
  auto y = static_cast<float>(random_.uniform(-reach, reach));
  return {std::clamp(p.x + x, 0.0f, host_.screen.width),
          std::clamp(p.y + y, 0.0f, host_.screen.height)};
}

void Monkey::touch(TouchPhase phase, int finger, Vec2 p) {
  if (stopped_) return;
  engine::Director::getInstance().handleTouch(phase, finger, p);
}

void Monkey::slide(int finger, Vec2 from, Vec2 to, int count) {
  touch(TouchPhase::Began, finger, from);
  for (int i = 1; i <= count && !stopped_; ++i) {
    frame();
    float f = static_cast<float>(i) / static_cast<float>(count);
    touch(TouchPhase::Moved, finger, {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
  }
}

// A moment after a gesture before the next one.
void Monkey::settle() { frames(random_.between(0, 6)); }

void Monkey::frames(int count) {
  for (int i = 0; i < count && !stopped_; ++i) frame();
}

void Monkey::frame() {
  engine::Director& director = engine::Director::getInstance();
  bool draw = host_.renderer && result_.frames % kDrawEvery == 0;
  director.setRenderer(draw ? host_.renderer : nullptr);
  host_.frame();
  ++result_.frames;
  result_.seconds += kFrame;
  watch(draw);
}

void Monkey::watch(bool drew) {
  engine::Director& director = engine::Director::getInstance();
  engine::Scene* running = director.getRunningScene();
  framesWithoutScene_ = running ? 0 : framesWithoutScene_ + 1;
  if (framesWithoutScene_ > kStallFrames) return stop("no scene runs");

  bool animating = director.isAnimating();
  framesNotAnimating_ = animating || inBackground_ ? 0 : framesNotAnimating_ + 1;
  if (framesNotAnimating_ > kStallFrames)
    return stop("the frame loop stopped on " + screen_ + " with the app on the screen");

  framesInTransition_ = director.isInTransition() && animating ? framesInTransition_ + 1
                        : director.isInTransition()            ? framesInTransition_
                                                               : 0;
  if (framesInTransition_ > kTransitionFrames)
    return stop("the hand-over to " + screen_ + " never ends");

  if (drew && animating && running) {
    framesNotDrawn_ =
        host_.renderer->lastFrameHadDrawing() ? 0 : framesNotDrawn_ + static_cast<int>(kDrawEvery);
    if (framesNotDrawn_ > kStallFrames) return stop(screen_ + " stopped drawing");
  }
}

// Every gesture lifts its fingers before it ends; a finger still followed would swallow the next
// touch that uses its number. A lift between a hand-over's request and its start is ignored and
// the finger forgotten as the hand-over starts, one frame later.
void Monkey::checkFingersLifted() {
  engine::Director& director = engine::Director::getInstance();
  if (stopped_ || !director.getTouchCount()) return;
  frame();
  if (!stopped_ && director.getTouchCount())
    heard("a lifted finger is still held down after the " + lastOp_ + " on " + screen_);
}

void Monkey::stop(const std::string& why) {
  if (stopped_) return;
  stopped_ = true;
  result_.stall = why + " (event " + std::to_string(result_.events + 1) + ")";
}

void Monkey::heard(const std::string& line) {
  result_.addError(line + " (event " + std::to_string(result_.events + 1) + " on " + screen_ + ")");
}

void Monkey::arrived(const std::string& screen) {
  screen_ = screen;
  eventsOnScreen_ = 0;
  for (auto& [name, times] : result_.screens)
    if (name == screen) {
      ++times;
      return;
    }
  result_.screens.emplace_back(screen, 1);
}

void Monkey::note(long long event, const char* op, Vec2 a, Vec2 b, double seconds,
                  const std::string& picture, bool twoPoints) {
  lastOp_ = op;
  if (!host_.trace || !host_.trace->isOpen()) return;
  JsonObject o;
  o.add("event", event).add("op", op);
  auto tenth = [](float v) { return std::round(static_cast<double>(v) * 10) / 10; };
  o.add("x", tenth(a.x)).add("y", tenth(a.y));
  if (twoPoints) o.add("x2", tenth(b.x)).add("y2", tenth(b.y));
  o.addFixed("seconds", seconds, 3);
  if (picture.empty())
    o.addNull("picture");
  else
    o.add("picture", picture);
  host_.trace->write("monkey", o);
}

void Monkey::note(long long event, const char* op, double seconds) {
  lastOp_ = op;
  if (!host_.trace || !host_.trace->isOpen()) return;
  host_.trace->write(
      "monkey", JsonObject().add("event", event).add("op", op).addFixed("seconds", seconds, 3));
}

}  // namespace runner
