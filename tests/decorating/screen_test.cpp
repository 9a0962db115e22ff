// The decorating screen as it builds up: the candy drawn from the player's choices, the theme
// picture, the header with its buttons popping in one frame after another, eat and reset, and
// the theme button stepping round the 25 themes.
#include <string>
#include <vector>

#include "engine/scene/Menu.h"
#include "engine/scene/ParticleSystem.h"
#include "tests/decorating/DecorationTest.h"

using decoratingtest::kSecond;
using decoratingtest::kTouchesFrom;
using engine::Vec2;

namespace {

class DecorationScreen : public decoratingtest::DecorationTest {};

// Each number goes straight into the picture names: {6, 1, 1} asks for SST_stick1.png and
// SS_pour_shape1-6.png, with the shape before the flavour.
struct Choices {
  int flavour;
  int shape;
  int stick;
};

class CandyPicture : public DecorationScreen, public ::testing::WithParamInterface<Choices> {};

TEST_P(CandyPicture, IsBuiltFromTheChoicesWithTheBodyOverTheStick) {
  Choices c = GetParam();
  // The candy is checked right after launch(), with no frames run by the test, so it must be built
  // with the screen and not with the later header. The choices have to be in the session before
  // then, hence the callback.
  launch([c](SessionManager& s) {
    s.flavour = c.flavour;
    s.shape = c.shape;
    s.stick = c.stick;
  });
  const std::string stick = "SST_stick" + std::to_string(c.stick) + ".png";
  const std::string body =
      "SS_pour_shape" + std::to_string(c.shape) + "-" + std::to_string(c.flavour) + ".png";
  EXPECT_EQ(d->stickSprite->getPictureFile(), stick);
  EXPECT_EQ(d->stickSprite->getRotation(), 180);
  // Positions are fractions of a 621 by 1104 screen. The product, here 0.35 * 1104 = 386.4, is
  // taken in double and then narrowed, because the comparison is exact and a float product could
  // differ in the last bit.
  EXPECT_EQ(d->stickSprite->getPosition(), Vec2(310.5f, static_cast<float>(0.35 * 1104)));
  EXPECT_EQ(d->stickSprite->getLocalZOrder(), 2);
  EXPECT_EQ(d->shapeFill->getPictureFile(), body);
  EXPECT_EQ(d->shapeFill->getPosition(), Vec2(310.5f, static_cast<float>(0.6 * 1104)));
  EXPECT_EQ(d->shapeFill->getLocalZOrder(), 2);
  // Both sit at z-order 2, where the order of arrival breaks the tie, so the stick has to be added
  // first.
  EXPECT_GT(d->shapeFill->getOrderOfArrival(), d->stickSprite->getOrderOfArrival())
      << "the body is drawn over the stick";

  engine::Size size = d->shapeFill->getContentSize();
  // The mould and the ice are children of the body, so their place is measured from the body's own
  // corner and they follow it if it moves.
  Vec2 middle{0.5f * size.width, 0.5f * size.height};
  EXPECT_EQ(d->mould->getPictureFile(), "PS_mold" + std::to_string(c.shape) + ".png");
  EXPECT_EQ(d->mould->getParent(), d->shapeFill);
  EXPECT_EQ(d->mould->getPosition(), middle);
  EXPECT_EQ(d->mould->getLocalZOrder(), 4);
  EXPECT_EQ(d->iceEffect->getPictureFile(), "DS_ice_effect" + std::to_string(c.shape) + ".png");
  EXPECT_EQ(d->iceEffect->getParent(), d->shapeFill);
  EXPECT_EQ(d->iceEffect->getPosition(), middle);
  EXPECT_EQ(d->iceEffect->getLocalZOrder(), 5);
  // With an empty size the middle would be (0, 0) and the position checks above would prove
  // little.
  EXPECT_GT(size.width, 0) << "the pack has the body picture";
  EXPECT_FALSE(driver.hasLogLine("missing file: " + body));
  EXPECT_FALSE(driver.hasLogLine("missing file: " + stick));
}

INSTANTIATE_TEST_SUITE_P(Choices, CandyPicture,
                         ::testing::Values(Choices{6, 1, 1}, Choices{3, 4, 5}, Choices{16, 15, 28},
                                           Choices{1, 9, 14}));

TEST_F(DecorationScreen, OpensOnTheThemeOfTheSessionAndEmptiesTheListOfAnEarlierPlay) {
  engine::Sprite* stale = engine::Sprite::create("DS_sweet1.png");
  // The callback fills the session as an earlier play could leave it, before the screen is built.
  // The selected sprite belongs to no listed item, so emptying the list alone would not clear the
  // selection.
  launch([stale](SessionManager& s) {
    s.theme = 7;
    s.placedItems->pushBack(MakerItem::create());
    s.selectedItem = stale;
  });
  EXPECT_TRUE(session().placedItems->empty());
  EXPECT_EQ(session().selectedItem, nullptr);
  ASSERT_NE(d->background, nullptr);
  EXPECT_EQ(d->background->getPictureFile(), "DS_theme_bg7.jpg");
  EXPECT_EQ(d->background->getTag(), Decoration::kBackgroundTag);
  EXPECT_EQ(d->background->getLocalZOrder(), 0);
  EXPECT_EQ(d->background->getPosition(), Vec2(310.5f, 552));
  EXPECT_EQ(d->starBurst->getLocalZOrder(), 5);
  EXPECT_FALSE(d->starBurst->isActive());
}

TEST_F(DecorationScreen, ThemeZeroOpensWithoutABackgroundAndTheThemeButtonBringsThemeOne) {
  start([](SessionManager& s) { s.theme = 0; });
  EXPECT_EQ(d->background, nullptr);
  EXPECT_EQ(d->getChildByTag(Decoration::kBackgroundTag), nullptr);
  // The change starts from a null background, so the code that replaces the old picture must
  // manage without one.
  tapOn(d->themeButton);
  EXPECT_EQ(session().theme, 1);
  ASSERT_NE(d->background, nullptr);
  EXPECT_EQ(d->background->getPictureFile(), "DS_theme_bg1.jpg");
}

TEST_F(DecorationScreen, TheHeaderSlidesDownAndItsButtonsPopInOneFrameAfterAnother) {
  launch();
  // Each long wait stops one frame short, checks that nothing has come yet, then runs the last
  // frame. With 60 frames to a second the header comes at frame 30, the letters at 60, then funny,
  // sweet and theme at 61, 62 and 63.
  driver.advanceFrames(kSecond / 2 - 1);
  EXPECT_EQ(d->headerTray, nullptr);
  EXPECT_EQ(timesPlayed("Sounds/decoScreenGreeting.wav"), 0u);
  driver.advanceFrames(1);
  ASSERT_NE(d->headerTray, nullptr);
  EXPECT_EQ(timesPlayed("Sounds/decoScreenGreeting.wav"), 1u);
  EXPECT_EQ(d->headerTray->getPictureFile(), "DS_buttons_tray.png");
  EXPECT_EQ(d->headerTray->getLocalZOrder(), 2);
  // 1.1 * 1104 = 1214.4 lies above the top edge at 1104; the tray slides from there down to
  // 1037.76.
  EXPECT_NEAR(d->headerTray->getPositionY(), 1.1 * 1104, 1e-3);
  driver.advanceFrames(kSecond / 2 - 1);
  EXPECT_EQ(d->letterButton, nullptr);
  EXPECT_GT(d->headerTray->getPositionY(), 0.94 * 1104);

  driver.advanceFrames(1);
  EXPECT_NEAR(d->headerTray->getPositionY(), 0.94 * 1104, 1e-3) << "slid in in 0.5 s";
  ASSERT_NE(d->letterButton, nullptr);
  EXPECT_EQ(timesPlayed("Sounds/itemPopOut.wav"), 1u);
  EXPECT_EQ(d->funnyButton, nullptr);
  driver.advanceFrames(1);
  ASSERT_NE(d->funnyButton, nullptr);
  EXPECT_EQ(d->sweetButton, nullptr);
  driver.advanceFrames(1);
  ASSERT_NE(d->sweetButton, nullptr);
  EXPECT_EQ(d->themeButton, nullptr);
  driver.advanceFrames(1);
  ASSERT_NE(d->themeButton, nullptr);
  ASSERT_NE(d->eatItem, nullptr) << "eat and reset come in the theme button's frame";
  ASSERT_NE(d->resetItem, nullptr);
  // The letter frame gave one sound and the three frames after it give two more in all, so the
  // count does not follow the number of buttons.
  EXPECT_EQ(timesPlayed("Sounds/itemPopOut.wav"), 3u);

  struct Expected {
    engine::Node* node;
    const char* picture;
    double x;
  };
  const Expected header[] = {{d->letterButton, "DS_alfa_btn.png", 0.15},
                             {d->funnyButton, "DS_funny_btn.png", 0.387},
                             {d->sweetButton, "DS_sweet_btn.png", 0.61},
                             {d->themeButton, "DS_theme_btn.png", 0.85}};
  for (const Expected& e : header) {
    EXPECT_EQ(e.node->getPictureFile(), e.picture);
    EXPECT_EQ(e.node->getPosition(),
              Vec2(static_cast<float>(e.x * 621), static_cast<float>(0.94 * 1104)))
        << e.picture;
    EXPECT_EQ(e.node->getLocalZOrder(), 3);
  }
  const Expected menus[] = {{d->eatItem, "DS_eat_btn.png", 0.85},
                            {d->resetItem, "DS_reset_btn.png", 0.15}};
  for (const Expected& e : menus) {
    auto* item = static_cast<engine::MenuItemImage*>(e.node);
    EXPECT_EQ(item->getNormalImage()->getPictureFile(), e.picture);
    EXPECT_EQ(item->getPosition(),
              Vec2(static_cast<float>(e.x * 621), static_cast<float>(0.16 * 1104)));
    ASSERT_NE(dynamic_cast<engine::Menu*>(item->getParent()), nullptr);
    // With the menu at the origin, the item's position is also its place on the screen.
    EXPECT_EQ(item->getParent()->getPosition(), Vec2(0, 0));
    EXPECT_EQ(item->getParent()->getLocalZOrder(), 2);
    EXPECT_EQ(item->getParent()->getChildrenCount(), 1u) << "each alone in its own menu";
  }
  EXPECT_EQ(d->eatItem->getSelectedImage()->getPictureFile(), "DS_eat_btn_pressed.png");
  EXPECT_EQ(d->resetItem->getSelectedImage()->getPictureFile(), "DS_reset_btn_pressed.png");

  // Everything popped in from nothing reaches full size 0.8 s later.
  EXPECT_LT(d->themeButton->getScale(), 0.5f);
  // 48 frames are 0.8 s at 60 to a second.
  driver.advanceFrames(48);
  for (engine::Node* node :
       {static_cast<engine::Node*>(d->themeButton), static_cast<engine::Node*>(d->eatItem),
        static_cast<engine::Node*>(d->resetItem)})
    EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
}

TEST_F(DecorationScreen, TakesTouchesOnlyFromTheFrameAfterTheLastHeaderButton) {
  launch();
  // One frame too early. The first tap is ignored but lets time run on, so the same tap repeated
  // with no wait in between is taken.
  driver.advanceFrames(kTouchesFrom - 1);
  Vec2 letters = worldCentre(d->letterButton);
  driver.tap(letters.x, letters.y);
  EXPECT_FALSE(driver.hasLogLine("Entering TouchBegan AlfaBtn"));
  EXPECT_EQ(bar(), nullptr);
  driver.tap(letters.x, letters.y);
  EXPECT_TRUE(driver.hasLogLine("Entering TouchBegan AlfaBtn"));
  EXPECT_NE(bar(), nullptr);
}

TEST_F(DecorationScreen, EveryTouchLogsHowManyDecorationsAreListed) {
  start();
  tapAt({300, 300});
  EXPECT_TRUE(driver.hasLogLine("ItemsArray Size: 0"));
  touchCategory(Decoration::kSweets);
  pick(2);
  attachAt(candyPoint(0));
  attachAt(candyPoint(1));
  // The line gives the count from before the touch adds anything: the two attaching touches log 0
  // and 1, and this tap is the first to log 2.
  tapAt({300, 300});
  EXPECT_EQ(driver.countLogLines("ItemsArray Size: 2"), 1u);
}

TEST_F(DecorationScreen, TheThemeButtonStepsRoundAllTwentyFiveThemes) {
  start([](SessionManager& s) { s.theme = 3; });
  std::vector<int> seen;
  for (int touch = 0; touch < 25; ++touch) {
    tapOn(d->themeButton);
    seen.push_back(session().theme);
    EXPECT_EQ(d->background->getPictureFile(),
              "DS_theme_bg" + std::to_string(session().theme) + ".jpg");
  }
  // From 3 the first touch gives 4, so seen[21] is 25, seen[22] wraps to 1 and seen[24] is 3
  // again.
  EXPECT_EQ(session().theme, 3) << "25 touches come back to the start";
  EXPECT_EQ(seen[21], 25);
  EXPECT_EQ(seen[22], 1) << "after 25 comes 1";
  size_t backgrounds = 0;
  // rfind from position 0 tests for the prefix, and each match adds 1. A background left behind by
  // an earlier step would still be a child and push the count past one.
  for (engine::Node* child : d->getChildren())
    backgrounds += child->getPictureFile().rfind("DS_theme_bg", 0) == 0;
  EXPECT_EQ(backgrounds, 1u) << "each change replaces the picture";
}

TEST_F(DecorationScreen, ChangingTheThemeStopsTheEffectsPlaysItsSoundAndBurstsStarsInTheMiddle) {
  start();
  touchCategory(Decoration::kLetters);
  size_t clicks = timesPlayed("Sounds/click.mp3");
  size_t stops = 0;
  tapOn(d->themeButton);
  const auto& calls = driver.audio().calls();
  ASSERT_GE(calls.size(), 2u);
  // The order matters: stopping the effects after starting the new sound would cut that sound off
  // as well.
  EXPECT_EQ(calls[calls.size() - 2].op, engine::RecordingAudioEngine::Call::Op::StopAllEffects);
  EXPECT_EQ(calls.back().file, "Sounds/bgChange.mp3");
  for (const auto& call : calls)
    stops += call.op == engine::RecordingAudioEngine::Call::Op::StopAllEffects;
  // Counted over the whole recording, so opening the screen and touching a category must not stop
  // the effects either.
  EXPECT_EQ(stops, 1u);
  EXPECT_EQ(timesPlayed("Sounds/click.mp3"), clicks) << "no click for the theme button";
  EXPECT_EQ(d->starBurst->getPosition(), Vec2(310.5f, 552));
  EXPECT_TRUE(d->starBurst->isActive());
  EXPECT_EQ(d->background->getLocalZOrder(), 0);
  EXPECT_EQ(session().theme, 2);
}

}  // namespace
