// A tool held down when the app leaves the screen stops there, however late the system tells of
// the finger, and the same finger works again once the app is back.
#include "tests/decorating/DecorationTest.h"

using decoratingtest::kSecond;
using engine::Vec2;

namespace {

enum class Told { Nothing, LiftWhileAway, CancelWhileAway, LiftAfterComingBack };

class BackgroundHold : public decoratingtest::DecorationTest,
                       public ::testing::WithParamInterface<Told> {};

TEST_P(BackgroundHold, AHeldToolStopsWhenTheAppLeaves) {
  start();
  choose(Decoration::kSweets, 2);
  MakerItem* item = attachAt(candyPoint(4));
  settle();

  Vec2 p = worldCentre(d->rotateLeftButton);
  driver.touchDown(p.x, p.y);
  driver.advanceFrames(kSecond / 5);
  float turned = item->itemSprite->getRotation();
  ASSERT_EQ(turned, -10);
  driver.background();
  EXPECT_TRUE(d->rotateLeftButton->isVisible()) << "the tool lets go as the app leaves";
  EXPECT_FALSE(d->rotateLeftButtonPressed->isVisible());
  driver.advanceFrames(kSecond / 2);
  if (GetParam() == Told::LiftWhileAway) driver.touchUp(p.x, p.y);
  if (GetParam() == Told::CancelWhileAway) driver.touchCancel(p.x, p.y);
  driver.advanceFrames(kSecond / 2);
  driver.foreground();
  if (GetParam() == Told::LiftAfterComingBack) driver.touchUp(p.x, p.y);
  driver.advanceFrames(kSecond);
  EXPECT_EQ(item->itemSprite->getRotation(), turned) << "no turning on by itself";

  // The finger the system told of late is free for the next press.
  float scale = item->itemSprite->getScale();
  tapOn(d->plusButton);
  driver.advanceFrames(2);
  EXPECT_GT(item->itemSprite->getScale(), scale);
}

INSTANTIATE_TEST_SUITE_P(WhateverTheSystemTellsAfter, BackgroundHold,
                         ::testing::Values(Told::Nothing, Told::LiftWhileAway,
                                           Told::CancelWhileAway, Told::LiftAfterComingBack));

}  // namespace
