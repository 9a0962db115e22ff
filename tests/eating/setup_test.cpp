// What the eating screen builds when the eat button brings it in: the first finished play is
// remembered, the candy stands on its theme with every decoration carried over, and the header
// slides in.
#include <algorithm>
#include <string>
#include <vector>

#include "core/CandyPictures.h"
#include "core/SettingsKeys.h"
#include "engine/actions/Action.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ParticleSystem.h"
#include "tests/eating/EatingTest.h"

using eatingtest::Choices;
using eatingtest::Decoration;
using eatingtest::kHeight;
using eatingtest::kSecond;
using eatingtest::kWidth;
using engine::Vec2;

namespace {

// Adds nothing to the shared fixture; it only gives these tests their own suite name. They call
// start() first and then read the finished screen through eating, the engine through driver and
// the recorded outside calls through calls.
class EatingSetUp : public eatingtest::EatingTest {};

// Both checks are non-fatal and compare within a few units of float rounding, so positions worked
// out in double and narrowed still match. The picture file in the message tells which node is off,
// as many nodes go through this one helper.
void expectAt(const engine::Node* node, float x, float y) {
  EXPECT_FLOAT_EQ(node->getPositionX(), x) << node->getPictureFile();
  EXPECT_FLOAT_EQ(node->getPositionY(), y) << node->getPictureFile();
}

TEST_F(EatingSetUp, TheFirstFinishedPlayIsRememberedAndTheRatingPromptAskedForTwice) {
  start();
  EXPECT_TRUE(driver->settings().getBoolForKey(settings_keys::kIsSecondTimePlay));
  EXPECT_TRUE(SessionManager::getSharedInstance()->eatingMode);
  // The record's creation asks once at launch; the eating screen twice more, never forced.
  size_t shows = 0;
  // Adding the comparison counts only the Show calls, while the forced flag is checked on calls of
  // whatever kind.
  for (const ads::ReviewCall& call : calls.reviews) {
    shows += call.op == ads::ReviewOp::Show;
    EXPECT_FALSE(call.forced);
  }
  EXPECT_EQ(shows, 3u);
  EXPECT_EQ(timesPlayed("Sounds/ahaa.wav"), 1u);
  // These texts are matched whole, so they must be spelled exactly as the program logs them, odd
  // spelling included.
  const std::vector<std::string> steps = {"Theme Loaded Succesfully", "candy loaded succesfully",
                                          "Header Loaded Succesfully"};
  std::vector<std::string> logged;
  // Keeps the matching lines in log order and drops the rest. Comparing the result with steps
  // therefore checks the order as well, and a step logged twice would give a fourth entry and
  // fail.
  for (const std::string& line : driver->logLines())
    for (const std::string& step : steps)
      if (line == step) logged.push_back(line);
  EXPECT_EQ(logged, steps);
}

// Walks the tree from the top: the screen holds the candy layer, which holds the background at 1,
// the stick at 2 and the bite clip at 500. The clip holds the edible layer, and only what lies in
// there can be bitten away.
TEST_F(EatingSetUp, TheCandyStandsOnItsThemeWithTheBodyMouldAndFrostInTheEdibleLayer) {
  start();
  Eating& e = *eating;
  EXPECT_EQ(e.candyLayer->getParent(), &e);
  EXPECT_EQ(e.candyLayer->getLocalZOrder(), 1);
  expectAt(e.candyLayer, 0, 0);

  EXPECT_EQ(e.background->getPictureFile(), "DS_theme_bg4.jpg");
  EXPECT_EQ(e.background->getParent(), e.candyLayer);
  EXPECT_EQ(e.background->getLocalZOrder(), 1);
  expectAt(e.background, 0.5f * kWidth, 0.5f * kHeight);

  std::vector<engine::Node*> sticks = driver->findByPicture("SST_stick5.png");
  // Stops the test here if the count is wrong, since sticks[0] is read next.
  ASSERT_EQ(sticks.size(), 1u);
  EXPECT_EQ(sticks[0]->getParent(), e.candyLayer) << "the stick is not in the bitten layer";
  EXPECT_EQ(sticks[0]->getLocalZOrder(), 2);
  EXPECT_EQ(sticks[0]->getRotation(), 180);
  expectAt(sticks[0], 0.5f * kWidth, static_cast<float>(0.35 * kHeight));

  EXPECT_EQ(e.biteClip->getParent(), e.candyLayer);
  EXPECT_EQ(e.biteClip->getLocalZOrder(), 500);
  // An inverted clip hides what the stencil covers and shows the rest. The stencil's single shape
  // has radius 0 at this point, so the whole candy is visible.
  EXPECT_TRUE(e.biteClip->isInverted());
  EXPECT_EQ(e.biteClip->getStencil(), e.biteStencil);
  // With the anchor and position at the origin, as for the layers above and below it, a point in
  // the edible layer has the same coordinates as on the screen.
  EXPECT_EQ(e.biteClip->getAnchorPoint(), Vec2(0, 0));
  expectAt(e.biteClip, 0, 0);
  ASSERT_EQ(e.biteStencil->getPrimitives().size(), 1u);
  EXPECT_EQ(e.biteStencil->getPrimitives()[0].radius, 0) << "nothing bitten yet";
  EXPECT_EQ(e.biteStencil->getLineWidth(), 2);
  EXPECT_EQ(e.edibleLayer->getParent(), e.biteClip);
  expectAt(e.edibleLayer, 0, 0);

  const float candyY = static_cast<float>(0.56 * kHeight);
  struct Part {
    engine::Sprite* sprite;
    std::string picture;
    int z;
  };
  // Body, mould and frost share one centre and differ only in z, so 2, 4 and 5 alone decide that
  // the frost covers the mould and the mould covers the body.
  for (const Part& part :
       {Part{e.shapeFill, "SS_pour_shape2-3.png", 2}, Part{e.mould, "PS_mold2.png", 4},
        Part{e.iceEffect, "DS_ice_effect2.png", 5}}) {
    EXPECT_EQ(part.sprite->getPictureFile(), part.picture);
    EXPECT_EQ(part.sprite->getParent(), e.edibleLayer);
    EXPECT_EQ(part.sprite->getLocalZOrder(), part.z);
    expectAt(part.sprite, 0.5f * kWidth, candyY);
  }
  EXPECT_EQ(e.edibleLayer->getChildren().size(), 3u) << "no decorations: the candy is bare";
  // The burst hangs on the screen itself, not in the candy layer, so its 5 is ranked against the
  // candy layer's 1 and it is drawn over the candy without being clipped by bites.
  EXPECT_EQ(e.balloonBurst->getParent(), &e);
  EXPECT_EQ(e.balloonBurst->getLocalZOrder(), 5);
  EXPECT_FALSE(e.balloonBurst->isActive());
}

TEST_F(EatingSetUp, EveryChoiceNamesItsOwnPictures) {
  // Runs the whole start again for each set of choices, so eating must be read afresh after
  // start(). The trace names the set in a failure, because the checks in the loop look alike.
  for (Choices c : {Choices{1, 1, 1, 1}, Choices{16, 15, 28, 25}, Choices{6, 9, 14, 12}}) {
    SCOPED_TRACE("flavour " + std::to_string(c.flavour) + " shape " + std::to_string(c.shape));
    start({}, c);
    EXPECT_EQ(eating->background->getPictureFile(),
              "DS_theme_bg" + std::to_string(c.theme) + ".jpg");
    EXPECT_EQ(eating->shapeFill->getPictureFile(), candy::bodyPicture(c.shape, c.flavour));
    EXPECT_EQ(eating->mould->getPictureFile(), candy::mouldPicture(c.shape));
    EXPECT_EQ(eating->iceEffect->getPictureFile(), candy::frostPicture(c.shape));
    EXPECT_EQ(driver->findByPicture(candy::stickPicture(c.stick)).size(), 1u);
    // The name checks would pass even if a picture did not exist; the log shows whether the engine
    // failed to find one.
    for (const std::string& line : driver->logLines())
      EXPECT_EQ(line.find("missing file"), std::string::npos) << line;
  }
}

TEST_F(EatingSetUp, TheDecorationsComeOverWithTheirPlacesAndAreDrawnAboveTheFrost) {
  // The third decoration is given scale 0, which is how a deleted one is kept: it still counts in
  // the list and is carried over like the others.
  const std::vector<Decoration> placed = {{"DS_alfa3.png", {250, 700}},
                                          {"DS_funny7.png", {360, 620}},
                                          {"DS_sweet2.png", {300, 540}, 0}};
  start(placed);
  SessionManager* session = SessionManager::getSharedInstance();
  // Must hold before the loop below, which uses the same index for placedItems and placed.
  ASSERT_EQ(session->placedItems->size(), placed.size());
  std::vector<engine::Node*> children = eating->edibleLayer->getChildren();
  EXPECT_EQ(children.size(), 3u + placed.size());
  for (size_t i = 0; i < placed.size(); ++i) {
    auto* item = static_cast<engine::Node*>(session->placedItems->at(i));
    SCOPED_TRACE(placed[i].picture);
    EXPECT_EQ(item->getParent(), eating->edibleLayer);
    // All decorations share 501, above the frost's 5, so among themselves only the order in which
    // they were added decides which is on top.
    EXPECT_EQ(item->getLocalZOrder(), 501);
    EXPECT_EQ(item->getPosition(), placed[i].at) << "decorations keep their screen places";
    EXPECT_EQ(item->getScale(), placed[i].scale) << "a deleted one stays invisible";
    EXPECT_TRUE(item->isRunning());
  }
  // Drawn in list order, after the frost.
  std::vector<engine::Node*> drawn = driver->findByClass("Sprite");
  // A node's place in the list of sprites; one that is not in the list gets drawn.size(), past the
  // last real place.
  auto order = [&](const engine::Node* node) {
    return std::find(drawn.begin(), drawn.end(), node) - drawn.begin();
  };
  EXPECT_LT(order(eating->iceEffect),
            order(static_cast<engine::Node*>(session->placedItems->at(0))));
  EXPECT_LT(order(static_cast<engine::Node*>(session->placedItems->at(0))),
            order(static_cast<engine::Node*>(session->placedItems->at(1))));
  // The decorating screen is gone, its decorations live on in the record and the candy.
  EXPECT_EQ(driver->findByClass("Layer").size(), 2u) << "the candy and edible layers";
}

TEST_F(EatingSetUp, TheHeaderTraySlidesDownInHalfASecond) {
  start();
  std::vector<engine::Node*> trays = driver->findByPicture("DS_buttons_tray.png");
  ASSERT_EQ(trays.size(), 1u);
  EXPECT_EQ(trays[0], eating->headerTray);
  EXPECT_EQ(eating->headerTray->getParent(), eating);
  EXPECT_EQ(eating->headerTray->getLocalZOrder(), 2);
  expectAt(eating->headerTray, 0.5f * kWidth, static_cast<float>(0.94 * kHeight));

  // Seen from its start: the screen starts running with the move-in.
  start({}, {}, false, false);
  driver->advanceFrames(1);
  // The pointer from the first start belongs to the earlier screen, so it is fetched again once a
  // frame has brought the new one in.
  eating = screen();
  ASSERT_NE(eating, nullptr);
  EXPECT_LT(eating->headerTray->getPositionY(), static_cast<float>(1.1 * kHeight));
  EXPECT_GT(eating->headerTray->getPositionY(), static_cast<float>(1.0 * kHeight));
  // A quarter of a second on, the tray must have come below 1.05 of the height but still be above
  // 0.95, short of its resting place at 0.94. A tray that jumps or starts late fails one of the
  // bounds.
  driver->advanceFrames(kSecond / 4);
  EXPECT_GT(eating->headerTray->getPositionY(), static_cast<float>(0.95 * kHeight));
  EXPECT_LT(eating->headerTray->getPositionY(), static_cast<float>(1.05 * kHeight));
}

TEST_F(EatingSetUp, TheScreenComesInFromTheRightOverTheDecoratingScreen) {
  start();
  std::vector<engine::SceneEvent> replaced = replaceRequests();
  // Exactly one replacement is expected; a second request would mean the screen was brought in
  // twice.
  ASSERT_EQ(replaced.size(), 1u);
  EXPECT_EQ(replaced[0].name, "Eating");
  EXPECT_EQ(replaced[0].transition, "move-right");
  EXPECT_FLOAT_EQ(replaced[0].duration, 0.5f);
}

}  // namespace
