// The monkey: a child's thumb on the game. It plays N pseudo-random events drawn from a seed
// (the same seed plays the same events): presses of the visible buttons, drags of the game's
// pieces toward their targets, taps, long presses, drags and flings anywhere, cancelled touches,
// a second finger, trips to the background. It watches every frame for a game that stops going
// on (no scene, a transition that never ends, nothing drawn, the frame loop stopped) and for
// log lines that tell of a fault, and counts the screens it reached.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/events/Touch.h"
#include "runner/MonkeyRandom.h"
#include "runner/MonkeyReport.h"
#include "runner/MonkeyScan.h"
#include "runner/Options.h"

namespace engine {
class Renderer;
}

namespace runner {

class Trace;

class Monkey {
 public:
  struct Host {
    std::function<void()> frame;           // one frame of the game on the run's clock
    std::function<void()> background;      // the app leaves the screen
    std::function<void()> foreground;      // and comes back
    std::function<void()> tidy;            // forgets what the run recorded, so long runs stay small
    engine::Renderer* renderer = nullptr;  // draws every few frames; null: nothing is drawn
    engine::Size screen;                   // the design area
    std::vector<MonkeyMove> playbook;
    std::string backPicture;           // the picture of the buttons that lead back
    std::vector<std::string> screens;  // every screen of the game, in the order of a round
    Trace* trace = nullptr;            // gets one "monkey" line per event
  };

  Monkey(const MonkeyOptions& options, Host host);
  ~Monkey();
  Monkey(const Monkey&) = delete;
  Monkey& operator=(const Monkey&) = delete;

  // Plays the events, stopping early when the game has stopped going on.
  const MonkeyResult& run();
  const MonkeyResult& result() const { return result_; }

 private:
  enum class Op { Press, Tap, Hold, Drag, Piece, Scroll, Cancel, TwoFingers, Background, Wait };

  void playOne(long long event);
  Op choose(const MonkeyScene& scene, bool busy);
  void press(const MonkeyScene& scene, long long event);
  void tap(const MonkeyScene& scene, long long event);
  void hold(const MonkeyScene& scene, long long event);
  void drag(long long event);
  void piece(const MonkeyScene& scene, long long event);
  void scroll(const MonkeyScene& scene, long long event);
  void cancel(const MonkeyScene& scene, long long event);
  void twoFingers(const MonkeyScene& scene, long long event);
  void background(const MonkeyScene& scene, long long event);
  void wait(bool busy, long long event);

  double buttonWeight(const std::string& screen, const MonkeySpot& button) const;
  // Fills in the weight of each button; returns their sum.
  double buttonWeights(const MonkeyScene& scene, std::vector<double>& weights) const;
  double dragWeights(const MonkeyScene& scene, std::vector<double>& weights) const;
  engine::Vec2 anywhere();
  // A button's centre half the time (if there is one), else anywhere.
  engine::Vec2 somewhere(const MonkeyScene& scene);
  engine::Vec2 near(engine::Vec2 p, float reach);
  void touch(engine::TouchPhase phase, int finger, engine::Vec2 p);
  // A finger down at `from`, moved every frame to `to` over `frames` frames (not lifted).
  void slide(int finger, engine::Vec2 from, engine::Vec2 to, int frames);
  void frames(int count);
  void settle();
  void frame();
  void watch(bool drew);
  void checkFingersLifted();
  void stop(const std::string& why);
  void heard(const std::string& line);
  void arrived(const std::string& screen);
  void note(long long event, const char* op, engine::Vec2 a, engine::Vec2 b, double seconds,
            const std::string& picture, bool twoPoints);
  void note(long long event, const char* op, double seconds);

  Host host_;
  MonkeyRandom random_;
  MonkeyResult result_;
  int logSink_ = 0;
  int sceneObserver_ = 0;
  bool inBackground_ = false;
  bool stopped_ = false;
  int framesWithoutScene_ = 0;
  int framesInTransition_ = 0;
  int framesNotAnimating_ = 0;
  int framesNotDrawn_ = 0;
  std::string screen_;
  std::string lastOp_;
  // "screen\npicture" of the buttons seen to lead to another screen.
  std::set<std::string> leaving_;
  bool replaced_ = false;
  long long eventsOnScreen_ = 0;
};

}  // namespace runner
