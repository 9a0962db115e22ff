/*
 * Drives the ad overlay with taps and checks that what it shows agrees with the ad plug-ins'
 * state, and that the game beneath gets no touch while something is up. The fixture puts a layer
 * that counts touches under the overlay, so a tap that leaks through shows up in gameTouches. A
 * step changes the plug-ins' state or taps, calls frame() so the overlay catches up, and then
 * looks at the overlay.
 */
#include <optional>
#include <string>
#include <vector>

#include "ads/AdOverlay.h"
#include "ads/SimulationTiming.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/game/GameTest.h"

namespace {

class AdOverlayTest : public gametest::GameTest {
 protected:
  // The plug-ins start before any test asks for an ad. Auto-close is turned off so that an ad
  // stays until a tap closes it; otherwise it could leave by itself and hide a broken button.
  AdOverlayTest() {
    initPlugins();
    ads::AdPlugins::setFullScreenAutoClose(false);
    auto* scene = engine::Scene::create();
    auto* game = engine::Layer::create();
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Counts where a touch begins, with no bounds check, so a touch anywhere on the screen that
    // reaches the game adds one.
    listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
      ++gameTouches;
      return true;
    };
    engine::Director::getInstance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, game);
    scene->addChild(game);
    driver.runScene(scene);
  }
  // The overlay reads the plug-ins' state first and the driver runs the frame after it, so one
  // call is enough for a change to appear.
  void frame() {
    overlay.update();
    driver.advanceFrames(1);
  }
  ads::AdOverlay overlay;
  int gameTouches = 0;
};

TEST_F(AdOverlayTest, AShownInterstitialCoversTheGameUntilClosed) {
  SessionManager* session = SessionManager::getSharedInstance();
  // The first call starts the load and has nothing to show yet; the same call at the second
  // attempt, once the load has finished, puts the ad up.
  session->loadAdmobInterstatial();
  driver.advanceFrames(ads::kInterstitialLoadFrames + 2);
  frame();
  EXPECT_FALSE(overlay.isShowing()) << "nothing loaded was shown yet";
  session->loadAdmobInterstatial();
  frame();
  ASSERT_TRUE(overlay.isShowing());
  EXPECT_EQ(overlay.buttonLabels(), (std::vector<std::string>{"Learn more", "Close", "X"}));
  EXPECT_NE(engine::Director::getInstance().getNotificationNode(), nullptr);

  // This point is clear of the ad's buttons. The same point is tapped again at the end, where it
  // must count, which proves that the overlay swallowed it here.
  driver.tap(100, 1000);
  frame();
  EXPECT_EQ(gameTouches, 0) << "the game under the ad hears nothing";
  EXPECT_TRUE(overlay.isShowing());

  // Lands on a control that closes the ad, unlike the tap before it.
  driver.tap(310, 290);
  frame();
  EXPECT_FALSE(overlay.isShowing());
  EXPECT_FALSE(ads::AdPlugins::presentation().fullScreen.has_value());
  EXPECT_EQ(engine::Director::getInstance().getNotificationNode(), nullptr);
  driver.advanceFrames(2);
  EXPECT_TRUE(driver.hasLogLine("Entered in adViewDidDismissScreen"));
  driver.tap(100, 1000);
  EXPECT_EQ(gameTouches, 1) << "touches reach the game again";
}

// One button of the prompt, found by its height at x = 310, and the line its answer logs. The
// buttons are 82 apart: 500, 418, 336.
struct AnswerCase {
  float y;
  const char* logLine;
};

TEST_F(AdOverlayTest, TheRatingPromptOffersThreeAnswers) {
  const AnswerCase answers[] = {{500, "Entered in onRate"},
                                {418, "Entered in onRemindLater"},
                                {336, "Entered in onDeclineToRate"}};
  SessionManager* session = SessionManager::getSharedInstance();
  for (const AnswerCase& a : answers) {
    session->loadReviewDialogueBoxForced();
    frame();
    ASSERT_TRUE(overlay.isShowing());
    EXPECT_EQ(overlay.buttonLabels(),
              (std::vector<std::string>{"Rate now", "Remind me later", "No, thanks"}));
    driver.touchDown(310, a.y);
    driver.touchUp(310, a.y);
    frame();
    bool rating = std::string(a.logLine) == "Entered in onRate";
    ASSERT_EQ(overlay.isShowingGate(), rating) << "only rating asks a grown-up first";
    if (rating) {
      ASSERT_TRUE(passGate());
    }
    // An answer reaches the game a frame later, so the driver runs on before the overlay is asked
    // to catch up with the closed prompt.
    driver.advanceFrames(2);
    frame();
    EXPECT_FALSE(overlay.isShowing());
    // The whole log is searched, which works because each answer has a line of its own that an
    // earlier round can't have left.
    EXPECT_TRUE(driver.hasLogLine(a.logLine)) << a.logLine;
  }
  EXPECT_EQ(gameTouches, 0);
}

// Following an ad leaves the game, so a grown-up must pass the gate first; only then does the
// network hear the click. The ad stays up either way until it is closed.
TEST_F(AdOverlayTest, FollowingAnAdAsksAGrownUpFirst) {
  SessionManager* session = SessionManager::getSharedInstance();
  for (bool pass : {false, true}) {
    SCOPED_TRACE(pass ? "passed" : "turned back");
    // A shown interstitial is used up, so each round has to load a new one before it can show it.
    session->loadAdmobInterstatial();
    driver.advanceFrames(ads::kInterstitialLoadFrames + 2);
    session->loadAdmobInterstatial();
    frame();
    ASSERT_TRUE(overlay.isShowing());
    std::optional<engine::Vec2> learnMore = overlay.buttonCentre("Learn more");
    ASSERT_TRUE(learnMore.has_value());
    driver.tap(learnMore->x, learnMore->y);
    frame();
    ASSERT_TRUE(overlay.isShowingGate());
    EXPECT_EQ(ads::AdPlugins::presentation().gate->gateFor, ads::GateFor::AdClick);
    if (pass) {
      ASSERT_TRUE(passGate());
    } else {
      driver.tap(overlay.buttonCentre("Back")->x, overlay.buttonCentre("Back")->y);
    }
    driver.advanceFrames(2);
    frame();
    // The log is not cleared between rounds. The count is 0 after the refused round and becomes 1
    // after the passed one, so a click reported for the refusal would make the second round see 2.
    EXPECT_EQ(driver.countLogLines("Entered in adViewWillLeaveApplication"), pass ? 1u : 0u);
    ASSERT_FALSE(calls.gates.empty());
    EXPECT_EQ(calls.gates.back().gateFor, ads::GateFor::AdClick);
    EXPECT_EQ(calls.gates.back().passed, pass);
    EXPECT_TRUE(ads::AdPlugins::presentation().fullScreen.has_value()) << "the ad stays up";
    driver.tap(overlay.buttonCentre("Close")->x, overlay.buttonCentre("Close")->y);
    frame();
    EXPECT_FALSE(overlay.isShowing());
  }
  EXPECT_EQ(calls.gates.size(), 2u);
  EXPECT_EQ(gameTouches, 0);
}

}  // namespace
