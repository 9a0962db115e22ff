/*
 * Plays the monkey inside the test process over small scenes made of generated pictures, then
 * checks its counts, its reason for stopping, its exit code and its summary line. Stage holds the
 * picture folder and the headless driver, builds screens and buttons, and makes the Host through
 * which the monkey advances frames and stops or restarts the animation. A test builds its scene,
 * hands it to the driver and only then starts the monkey, naming the screens whose visits are to
 * be counted. The report tests at the end need no scene: they fill in a result by hand and look at
 * the line made from it.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "backends/headless/HeadlessDriver.h"
#include "backends/headless/HeadlessGraphics.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLRenderer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "runner/Monkey.h"
#include "runner/MonkeyReport.h"
#include "runner/MonkeyScan.h"
#include "runner/Trace.h"
#include "tests/support/DesignArea.h"
#include "tests/support/TestPictures.h"

using namespace engine;

namespace {

constexpr Size kScreen = testsupport::kDesignSize;

// A screen of its own name, as the game's screens are named by their class.
class Named : public Scene {
 public:
  explicit Named(std::string name) : name_(std::move(name)) {}
  std::string getDescription() const override { return name_; }
  static Named* make(const std::string& name) {
    auto* scene = new Named(name);
    scene->init();
    scene->autorelease();
    return scene;
  }

 private:
  std::string name_;
};

// A headless run over pictures written on the fly, drawn as small as the monkey draws the game.
class Stage {
 public:
  // The data root is set before any picture is loaded, so scenes can name their files without a
  // folder.
  Stage() : driver_(testsupport::designedRun()) {
    FileUtils::getInstance().setDataRoot(pictures_.path());
    driver_.startDrawing({77, 138});
  }

  HeadlessDriver& driver() { return driver_; }

  // Writes the file first and returns its name, so the call can stand inside a create() that loads
  // it at once. Using a name again overwrites the earlier picture.
  std::string picture(const std::string& name, int width = 120, int height = 80) {
    EXPECT_TRUE(testsupport::writePng(pictures_.file(name), width, height));
    return name;
  }

  // A screen with a background, so that it draws something.
  Named* screen(const std::string& name) {
    Named* scene = Named::make(name);
    // A picture of 62 by 110 at scale 10 covers 620 by 1100 units, so a tiny file makes a full
    // background. It is added at -1 to lie behind the buttons at 1.
    Sprite* background = Sprite::create(picture("bg.png", 62, 110));
    background->setScale(10);
    background->setPosition(kScreen.width / 2, kScreen.height / 2);
    scene->addChild(background, -1);
    return scene;
  }

  // Each button gets a Menu of its own, so a test can disable one menu without touching the other
  // buttons. The menu sits at 0, 0, which makes the item's position the same as its place on the
  // screen. The item is returned so that the caller can scale, hide or disable it.
  MenuItemImage* button(Node* scene, const std::string& file, Vec2 at,
                        std::function<void()> pressed) {
    auto* item =
        MenuItemImage::create(picture(file), picture(file), [pressed](Ref*) { pressed(); });
    item->setPosition(at);
    Menu* menu = Menu::create(item);
    menu->setPosition(0, 0);
    scene->addChild(menu, 1);
    return item;
  }

  // The frame callback keeps a pointer to this Stage, so the Stage must outlive the monkey. A test
  // may replace the callbacks or add a trace before handing the Host on.
  runner::Monkey::Host host(std::vector<std::string> screens) {
    runner::Monkey::Host h;
    h.frame = [this] { driver_.advanceFrames(1); };
    h.background = [] { Director::getInstance().stopAnimation(); };
    h.foreground = [] { Director::getInstance().startAnimation(); };
    h.renderer = driver_.graphics() ? &driver_.graphics()->renderer() : nullptr;
    h.screen = kScreen;
    h.backPicture = "BackBtn.png";
    h.screens = std::move(screens);
    return h;
  }

  static runner::MonkeyResult play(long long events, uint64_t seed, runner::Monkey::Host h) {
    runner::MonkeyOptions options;
    options.events = events;
    options.seed = seed;
    runner::Monkey monkey(options, std::move(h));
    return monkey.run();
  }

 private:
  // Declared before driver_, so the folder is made first and destroyed last, after the driver is
  // gone.
  testsupport::TempFolder pictures_;
  HeadlessDriver driver_;
};

// Each test gets a fresh Stage as part of its fixture. A failed assertion in SetUp skips the test
// body, so the tests need not check for graphics themselves.
class MonkeyTest : public ::testing::Test, public Stage {
 protected:
  void SetUp() override { ASSERT_NE(driver().graphics(), nullptr) << "no headless GL context"; }
};

// Turns the spots into text, so that one comparison covers picture, order and back flag, and a
// mismatch prints readable names.
std::vector<std::string> picturesOf(const std::vector<runner::MonkeySpot>& spots) {
  std::vector<std::string> out;
  for (const runner::MonkeySpot& s : spots) out.push_back(s.picture + (s.back ? " (back)" : ""));
  return out;
}

// Only what a finger can really press counts as a button: enabled, visible, on the screen, not
// too small, in an enabled menu; a widget must take touches. Playbook pieces pair up with their
// targets.
TEST_F(MonkeyTest, ScanFindsWhatAFingerCanReach) {
  Named* scene = screen("Fixture");
  auto nothing = [] {};
  // From here each button but on.png and BackBtn.png breaks just one of the rules, so a wrong
  // entry in the list points at the rule that failed.
  button(scene, "on.png", {100, 100}, nothing);
  button(scene, "off.png", {100, 300}, nothing)->setEnabled(false);
  button(scene, "hidden.png", {100, 500}, nothing)->setVisible(false);
  button(scene, "away.png", {-200, 500}, nothing);
  // At this scale the 120 by 80 picture is only 1.2 by 0.8 units.
  button(scene, "tiny.png", {300, 100}, nothing)->setScale(0.01f);
  button(scene, "BackBtn.png", {60, 60}, nothing);
  button(scene, "dead-menu.png", {300, 300}, nothing);
  // Relies on button() having just added its menu as the scene's last child.
  static_cast<Menu*>(scene->getChildren().back())->setEnabled(false);
  ui::Button* widget = ui::Button::create(picture("widget.png"));
  widget->setPosition({400, 700});
  scene->addChild(widget, 1);
  ui::Button* untouchable = ui::Button::create(picture("untouchable.png"));
  untouchable->setPosition({400, 900});
  untouchable->setTouchEnabled(false);
  scene->addChild(untouchable, 1);
  // The playbook calls this "piece", so a move has to find its picture without the full file name.
  Sprite* piece = Sprite::create(picture("piece-red.png", 40, 40));
  piece->setPosition(500, 200);
  scene->addChild(piece, 2);
  Sprite* goal = Sprite::create(picture("goal.png", 100, 50));
  goal->setPosition(500, 800);
  scene->addChild(goal, 2);
  Sprite* held = Sprite::create(picture("hold.png", 40, 40));
  held->setPosition(200, 1000);
  scene->addChild(held, 2);
  driver().runScene(scene);

  // The pair in the drag is a point on the target, in fractions of its size from the lower left
  // corner. The tap names a picture that is present, so only its screen can keep it out.
  std::vector<runner::MonkeyMove> playbook = {
      {"Fixture", runner::MonkeyMove::Kind::Drag, "piece", "goal", {0.5f, 1.5f}},
      {"Fixture", runner::MonkeyMove::Kind::Hold, "hold", "", {}},
      {"Elsewhere", runner::MonkeyMove::Kind::Tap, "goal", "", {}},
  };
  runner::MonkeyScene found = runner::scanScene(scene, kScreen, playbook, "BackBtn.png");
  EXPECT_EQ(found.screen, "Fixture");
  EXPECT_EQ(picturesOf(found.buttons),
            (std::vector<std::string>{"on.png", "BackBtn.png (back)", "widget.png"}));
  ASSERT_EQ(found.drags.size(), 1u);
  EXPECT_FLOAT_EQ(found.drags[0].from.x, 500);
  EXPECT_FLOAT_EQ(found.drags[0].from.y, 200);
  EXPECT_FLOAT_EQ(found.drags[0].to.x, 500);
  // The goal is 100 by 50 around (500, 800), so its lower left corner is (450, 775). The fractions
  // 0.5 and 1.5 add 50 and 75, which gives (500, 850), 25 above the top edge.
  EXPECT_FLOAT_EQ(found.drags[0].to.y, 775 + 75);
  EXPECT_FALSE(found.drags[0].onTarget);
  EXPECT_EQ(picturesOf(found.holds), std::vector<std::string>{"hold.png"});
  EXPECT_TRUE(found.taps.empty()) << "a move of another screen";
}

// Two screens whose buttons lead to each other: the monkey goes back and forth by the buttons
// alone, and says how often it reached each; the same seed presses the same buttons at the same
// frames, another seed does not.
TEST(Monkey, TravelsByTheButtonsTheSameWayForTheSameSeed) {
  auto run = [](uint64_t seed) {
    // A new Stage for each run, because the presses are recorded with the director's frame number:
    // two runs can only match if both start counting from the same value.
    Stage stage;
    EXPECT_NE(stage.driver().graphics(), nullptr) << "no headless GL context";
    std::vector<std::string> presses;
    // A std::function, so that a button's callback can build the next screen by calling it again.
    // It is captured by reference and must live as long as the scenes do; the name is copied,
    // since the parameter is gone by the time of the press.
    std::function<Named*(const std::string&)> build = [&](const std::string& name) {
      Named* scene = stage.screen(name);
      stage.button(scene, name + "-go.png", {310, 550}, [&presses, &build, name] {
        presses.push_back(name + "@" + std::to_string(Director::getInstance().getTotalFrames()));
        Director::getInstance().replaceScene(TransitionScene::create(
            TransitionKind::CrossFade, 0.3f, build(name == "Left" ? "Right" : "Left")));
      });
      return scene;
    };
    stage.driver().runScene(build("Left"));
    runner::MonkeyResult r = Stage::play(250, seed, stage.host({"Left", "Right"}));
    EXPECT_EQ(r.events, 250);
    EXPECT_TRUE(r.stall.empty()) << r.stall;
    EXPECT_EQ(r.errorCount, 0);
    // The counts are read in the order of the Host's list. Starting on Left and strictly
    // alternating, Left, Right, Left gives 2 and 1, while one more press gives 2 and 2, so Left
    // can lead by one at most.
    long long left = r.screens.at(0).second, right = r.screens.at(1).second;
    EXPECT_GE(right, 3);
    EXPECT_TRUE(left == right || left == right + 1) << left << " and " << right;
    return presses;
  };
  std::vector<std::string> first = run(7);
  EXPECT_EQ(run(7), first);
  EXPECT_NE(run(8), first);
}

// Every gesture ends with its fingers lifted or cancelled, in the background too, and no event
// takes more than three seconds of game time.
TEST_F(MonkeyTest, EveryTouchEndsAndEveryEventIsShort) {
  Named* scene = screen("Fixture");
  button(scene, "a.png", {150, 300}, [] {});
  button(scene, "b.png", {450, 800}, [] {});
  int began = 0, ended = 0;
  auto* catcher = Node::create();
  scene->addChild(catcher, 0);
  auto* listener = EventListenerTouchOneByOne::create();
  // Returns true for every touch, which claims it, so that its end or its cancelling is reported
  // here too. Both add to the same counter, and equal totals mean that no touch was left open.
  listener->onTouchBegan = [&](Touch*, Event*) { return ++began > 0; };
  listener->onTouchEnded = [&](Touch*, Event*) { ++ended; };
  listener->onTouchCancelled = [&](Touch*, Event*) { ++ended; };
  Director::getInstance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                       catcher);
  driver().runScene(scene);

  testsupport::TempFolder out;
  uint64_t frames = 0;
  // The clock stands still at 0.0, since only the frame number of each line is used below.
  runner::Trace trace([] { return 0.0; }, [&] { return frames; });
  ASSERT_TRUE(trace.open(out.file("trace.jsonl")));
  runner::Monkey::Host h = host({"Fixture"});
  // Replaces the Stage's own frame callback to count frames. The counter goes up before the frame
  // runs, so lines written during it carry its number.
  h.frame = [&] {
    ++frames;
    driver().advanceFrames(1);
  };
  h.trace = &trace;
  runner::MonkeyResult r = play(800, 3, std::move(h));
  // The trace is still open when the file is read, so what it holds back has to be written out
  // first.
  trace.flush();
  EXPECT_TRUE(r.stall.empty()) << r.stall;
  EXPECT_GT(began, 200);
  EXPECT_EQ(ended, began);

  std::ifstream in(out.file("trace.jsonl"));
  std::string line;
  // With one line for each event, the distance between two lines is the length of an event. Lines
  // at frames 10 and 95 in a run that ends at 130 give 10, 85 and 35, so the longest is 85.
  long long lastFrame = 0, longest = 0, lines = 0;
  while (std::getline(in, line)) {
    size_t at = line.find("\"frame\":");
    ASSERT_NE(at, std::string::npos) << line;
    // The 8 steps over "frame": with its quotes and colon; std::stoll then stops at the first
    // character that is not a digit.
    long long frame = std::stoll(line.substr(at + 8));
    longest = std::max(longest, frame - lastFrame);
    lastFrame = frame;
    ++lines;
  }
  // The stretch after the last line has no later line to close it, so it is measured up to the end
  // of the run. The limit of 180 frames is three seconds at 60 frames a second.
  longest = std::max(longest, static_cast<long long>(frames) - lastFrame);
  EXPECT_EQ(lines, 800);
  EXPECT_LE(longest, 180);
}

// A game that stops going on ends the run at once, with the reason.
TEST_F(MonkeyTest, StopsOnAScreenThatDrawsNothing) {
  // Made with make() and not screen(), so it has no background and nothing to draw.
  driver().runScene(Named::make("Blank"));
  runner::MonkeyResult r = play(500, 1, host({"Blank"}));
  EXPECT_LT(r.events, 500);
  EXPECT_NE(r.stall.find("Blank stopped drawing"), std::string::npos) << r.stall;
  EXPECT_EQ(runner::monkeyExitCode(r, runner::LeakCheck::Unchecked), 1);
}

TEST_F(MonkeyTest, StopsOnAHandOverThatNeverEnds) {
  Named* scene = screen("Start");
  // The hand-over is to last 1000 seconds, far longer than the monkey waits. Scale 4 makes the
  // button 480 by 320 units, so that it is soon hit.
  button(scene, "go.png", {310, 550}, [this] {
    Director::getInstance().replaceScene(
        TransitionScene::create(TransitionKind::SlideInFromRight, 1000, screen("Stuck")));
  })->setScale(4);
  driver().runScene(scene);
  runner::MonkeyResult r = play(2000, 1, host({"Start", "Stuck"}));
  EXPECT_LT(r.events, 2000);
  EXPECT_NE(r.stall.find("the hand-over to Stuck never ends"), std::string::npos) << r.stall;
}

TEST_F(MonkeyTest, StopsWhenTheFrameLoopStops) {
  Named* scene = screen("Frozen");
  // Makes the same call as the Host's background callback, but from a press, so the monkey has to
  // notice a stop it did not ask for.
  button(scene, "freeze.png", {310, 550}, [] {
    Director::getInstance().stopAnimation();
  })->setScale(4);
  driver().runScene(scene);
  runner::MonkeyResult r = play(2000, 1, host({"Frozen"}));
  EXPECT_LT(r.events, 2000);
  EXPECT_NE(r.stall.find("the frame loop stopped on Frozen"), std::string::npos) << r.stall;
}

// Log lines that tell of a fault are counted with where they came from; others are not.
TEST_F(MonkeyTest, CountsTheLogLinesOfFaults) {
  Named* scene = screen("Noisy");
  int pressed = 0;
  // The harmless line is logged at every press and the fault only at the second, so the error
  // count must be exactly 1 however often the button is hit.
  button(scene, "noisy.png", {310, 550}, [&] {
    ++pressed;
    logLine("a harmless line");
    if (pressed == 2) logLine("missing file: nowhere.png");
  })->setScale(4);
  driver().runScene(scene);
  runner::MonkeyResult r = play(300, 1, host({"Noisy"}));
  EXPECT_GE(pressed, 2);
  EXPECT_EQ(r.errorCount, 1);
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_EQ(r.errors[0].rfind("missing file: nowhere.png (event ", 0), 0u) << r.errors[0];
  EXPECT_NE(r.errors[0].find(" on Noisy)"), std::string::npos) << r.errors[0];
  EXPECT_EQ(runner::monkeyExitCode(r, runner::LeakCheck::Unchecked), 1);
}

// Ctrl-C stops a long run after the event it came in, and the line still says how far it got.
TEST_F(MonkeyTest, AnInterruptEndsTheRunWithItsLine) {
  Named* scene = screen("Stopped");
  // Raised from inside a press, so the signal arrives in the middle of an event.
  button(scene, "stop.png", {310, 550}, [] { std::raise(SIGINT); })->setScale(4);
  driver().runScene(scene);
  runner::MonkeyOptions options;
  options.events = 5000;
  // Built here and not through play(), because the crash report needs the address of the result
  // while it is still being filled. It is disarmed before the monkey goes out of scope, so that no
  // pointer to a dead object stays behind.
  runner::Monkey monkey(options, host({"Stopped"}));
  runner::armMonkeyCrashReport(&monkey.result());
  runner::MonkeyResult r = monkey.run();
  runner::disarmMonkeyCrashReport();
  EXPECT_TRUE(r.interrupted);
  EXPECT_LT(r.events, 100);
  // 130 is 128 plus 2, the number of SIGINT, as shells report it.
  EXPECT_EQ(runner::monkeyExitCode(r, runner::LeakCheck::None), 130);
  std::string line = runner::monkeySummary(r, runner::LeakCheck::None);
  EXPECT_NE(line.find(" result=interrupted"), std::string::npos) << line;
}

TEST(MonkeyReport, TheLineNamesEveryScreenAndWhatWentWrong) {
  runner::MonkeyResult r;
  r.seed = 42;
  r.asked = 100;
  r.events = 100;
  r.frames = 1234;
  r.seconds = 20.56;
  r.screens = {{"MainMenu", 3}, {"Grinding", 0}, {"Eating", 1}, {"Decoration", 0}};
  r.longestStayScreen = "MainMenu";
  r.longestStay = 40;
  r.peakRssMb = 123.45;
  // The field is a count only in a build with a sanitizer, so the expected line depends on how the
  // test was built.
  std::string sanitizer = runner::monkeySanitized() ? "0" : "unchecked";
  // Seconds and memory are rounded to one decimal, 20.56 to 20.6 and 123.45 to 123.5. The screens
  // with a count of zero are listed again as unreached.
  EXPECT_EQ(
      runner::monkeySummary(r, runner::LeakCheck::None),
      "monkey: events=100/100 seed=42 frames=1234 seconds=20.6 "
      "screens=MainMenu:3,Grinding:0,Eating:1,Decoration:0 unreached=Grinding,Decoration "
      "longest_stay=MainMenu:40 peak_rss_mb=123.5 errors=0 stalls=0 crashes=0 sanitizer_reports=" +
          sanitizer + " leaks=0 result=ok");
  EXPECT_EQ(runner::monkeyExitCode(r, runner::LeakCheck::None), 0);
  EXPECT_EQ(runner::monkeyExitCode(r, runner::LeakCheck::Found), 1);
  EXPECT_NE(runner::monkeySummary(r, runner::LeakCheck::Found).find(" leaks=found result=leak"),
            std::string::npos);

  // Quotes and line breaks each become a space, which keeps the summary on one line and its quoted
  // field whole; this is where the double spaces below come from. Both errors are counted, but
  // only the first is quoted.
  r.addError("a \"quoted\"\nline");
  r.addError("second");
  std::string line = runner::monkeySummary(r, runner::LeakCheck::Unchecked);
  EXPECT_NE(line.find(" errors=2 "), std::string::npos) << line;
  EXPECT_NE(line.find(" leaks=unchecked result=error first_error=\"a  quoted  line\""),
            std::string::npos)
      << line;
}

// A run that dies still says how far it got: the line is written from the crash itself.
TEST(MonkeyReport, ACrashStillWritesTheLine) {
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Sends the child's standard output into the pipe, where the parent can read what is written
    // during the crash.
    dup2(out[1], STDOUT_FILENO);
    static runner::MonkeyResult live;
    live.seed = 5;
    live.asked = 10;
    live.events = 3;
    live.screens = {{"Grinding", 1}};
    runner::armMonkeyCrashReport(&live);
    std::raise(SIGSEGV);
    // Reached only if the signal does not end the child; the exit status of 0 then fails the check
    // in the parent. _exit leaves out the exit handlers copied from the test process.
    _exit(0);
  }
  // The parent has to close its own writing end, or read() would never report the end of the pipe
  // and the loop would hang.
  close(out[1]);
  std::string text;
  char buffer[512];
  // The text may arrive in several pieces. Reading to the end before waitpid() keeps the child
  // from blocking on a full pipe while the parent waits for it.
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // Accepts death by a signal as well as an exit with an error, since a sanitizer may turn the
  // crash into an ordinary exit.
  EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(text.rfind("monkey: events=3/10 seed=5 ", 0), 0u) << text;
  EXPECT_NE(text.find(runner::monkeySanitized() ? " result=sanitizer" : " crashes=1 "),
            std::string::npos)
      << text;
}

}  // namespace
