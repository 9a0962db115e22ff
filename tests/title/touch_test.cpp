/*
 * Checks whether a touch on the title screen goes to the star burst or to a button. Each test gets
 * a freshly launched menu, moves the clock, touches the screen and reads the burst's position,
 * which follows the touches it receives and stays put when a button takes one. The ad counter, log
 * and sound effects tell whether a button was pressed.
 */
#include <string>
#include <vector>

#include "engine/scene/ParticleSystem.h"
#include "tests/title/TitleTest.h"

using namespace engine;

namespace {

class TitleTouches : public titletest::TitleTest {
 protected:
  void SetUp() override {
    menu = launch();
    ASSERT_NE(menu, nullptr);
  }
  MainMenu* menu = nullptr;
};

TEST_F(TitleTouches, BeforeThePlayButtonTouchesOnlyMakeStars) {
  struct Touch {
    double seconds;
    Vec2 spot;
  };
  // Where the play, rate and sound buttons will be, and an empty spot.
  const std::vector<Touch> touches = {{0.3, {0.5f * 621, 0.17f * 1104}},
                                      {0.8, {0.7584f * 621, 0.21f * 1104}},
                                      {1.3, {0.892f * 621, 0.30f * 1104}},
                                      {1.8, {300, 900}},
                                      {2.4, {0.5f * 621, 0.17f * 1104}}};
  // Marked before the first touch, so the check for the click sound covers the effects of these
  // touches alone.
  size_t audio = audioMark();
  // The times must rise, as the clock is moved forward to each one.
  for (const Touch& touch : touches) {
    advanceTo(touch.seconds);
    driver->tap(touch.spot.x, touch.spot.y);
    EXPECT_TRUE(menu->starBurst->isActive()) << touch.seconds;
    EXPECT_EQ(menu->starBurst->getPosition(), touch.spot) << touch.seconds;
  }
  EXPECT_LT(driver->time(), 2.5);
  EXPECT_EQ(adCounter(), 0);
  EXPECT_FALSE(driver->hasLogLine("playBtnClicked"));
  for (const std::string& file : effectsSince(audio)) EXPECT_NE(file, "Sounds/click.mp3");
  EXPECT_FALSE(menu->balloonBurst->isActive());
  EXPECT_TRUE(driver->findByPicture("MM_play_btn.png").empty());
}

TEST_F(TitleTouches, ADragLeavesATrailOfStarsRestartedAtEveryMovement) {
  advanceTo(1.0);
  driver->touchDown(100, 800);
  EXPECT_EQ(menu->starBurst->getPosition(), Vec2(100, 800));
  driver->advanceFrames(1);
  // The count one frame after a fresh start is the yardstick; each move below also gets exactly
  // one frame.
  int fresh = menu->starBurst->getParticleCount();
  ASSERT_GT(fresh, 0);
  for (int i = 1; i <= 20; ++i) {
    // Runs from (120, 790) to (500, 600), so the finger lifts where the last move ended.
    Vec2 p{100.0f + 20 * i, 800.0f - 10 * i};
    driver->touchMove(p.x, p.y);
    EXPECT_EQ(menu->starBurst->getPosition(), p);
    EXPECT_TRUE(menu->starBurst->isActive());
    driver->advanceFrames(1);
    // A restart ends the particles of the earlier point: only the new emission's are alive.
    EXPECT_NEAR(menu->starBurst->getParticleCount(), fresh, 1);
  }
  driver->touchUp(500, 600);
  EXPECT_EQ(menu->starBurst->getPosition(), Vec2(500, 600)) << "lifting the finger adds none";
}

TEST_F(TitleTouches, ButtonsTakeTheirTouchesBeforeTheStarsDo) {
  advanceTo(6.0);
  // Puts the stars at a known empty spot first, so a button letting its touch through would move
  // them.
  driver->tap(300, 900);
  ASSERT_EQ(menu->starBurst->getPosition(), Vec2(300, 900));
  tap(menu->rateButton);
  EXPECT_EQ(menu->starBurst->getPosition(), Vec2(300, 900));
  tap(menu->removeAdsButton);
  EXPECT_EQ(menu->starBurst->getPosition(), Vec2(300, 900));
  // Touches that make stars leave the counter alone, so the 2 comes from the two buttons.
  EXPECT_EQ(adCounter(), 2);
}

}  // namespace
