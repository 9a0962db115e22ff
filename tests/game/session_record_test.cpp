/*
 * Tests the shared session record: its starting values, what its first use triggers in the ad
 * layer, and how its arrays hold objects. getSharedInstance() creates the record on first use and
 * asks for the rating prompt then, so the tests call initPlugins() first where they look at that
 * request. Destroying the record and resetting the ad layer stands for a new launch.
 */
#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "tests/game/GameTest.h"

namespace {

using gametest::GameTest;

class SessionRecord : public GameTest {};

TEST_F(SessionRecord, StartsWithTheChoicesAScreenExpectsBeforeAnyChoice) {
  initPlugins();
  SessionManager* s = SessionManager::getSharedInstance();
  // The flavour starts at 6, while the other numbered choices start at 1.
  EXPECT_EQ(s->flavour, 6);
  EXPECT_EQ(s->shape, 1);
  EXPECT_EQ(s->stick, 1);
  EXPECT_EQ(s->letterItem, 1);
  EXPECT_EQ(s->funnyItem, 1);
  EXPECT_EQ(s->sweetItem, 1);
  EXPECT_EQ(s->theme, 1);
  EXPECT_EQ(s->spareNumber, 1);
  EXPECT_EQ(s->adCounter, 0);
  for (bool flag : {s->spareBarActive, s->sweetBarActive, s->letterBarActive, s->funnyBarActive,
                    s->eatingMode, s->itemPicked, s->itemBarShown})
    EXPECT_FALSE(flag);
  EXPECT_EQ(s->selectedItem, nullptr);

  engine::RefArray<engine::Ref>* arrays[] = {s->placedSweets, s->placedFunnies, s->placedLetters,
                                             s->placedItems};
  for (size_t i = 0; i < 4; ++i) {
    ASSERT_NE(arrays[i], nullptr);
    EXPECT_TRUE(arrays[i]->empty());
    // Compares each array with those before it, six pairs in all, so that two fields sharing one
    // array would be noticed.
    for (size_t j = 0; j < i; ++j) EXPECT_NE(arrays[i], arrays[j]);
  }
}

TEST_F(SessionRecord, FirstUseAsksForTheRatingPromptOnceAndLaterUsesDoNot) {
  initPlugins();
  ASSERT_EQ(calls.reviews.size(), 1u);  // the plug-in's init
  SessionManager* first = SessionManager::getSharedInstance();
  // Gives delayed work two frames to run, so a late extra request would show in the counts below.
  driver.advanceFrames(2);
  EXPECT_EQ(SessionManager::getSharedInstance(), first);
  EXPECT_EQ(SessionManager::getSharedInstance(), first);

  // Entry 0 is the init and entry 1 the request from the first use. The two later uses must add
  // nothing.
  ASSERT_EQ(calls.reviews.size(), 2u);
  EXPECT_EQ(calls.reviews[1].op, ads::ReviewOp::Show);
  EXPECT_FALSE(calls.reviews[1].forced);
  // A first launch is too early for the prompt to ask by itself.
  EXPECT_FALSE(calls.reviews[1].displayed);
  // Creating the record makes no ad request; the three entries come from initPlugins().
  EXPECT_EQ(gametest::describe(calls.ads),
            (std::vector<std::string>{"unityads init", "chartboost init", "admob init"}));
}

TEST_F(SessionRecord, OnTheThirdLaunchTheFirstUseBringsThePromptUpToTheGamesListener) {
  for (int launch = 1; launch <= 3; ++launch) {
    // The driver stays the same for all three rounds, while the record and the ad layer start
    // anew. Whatever counts the launches has to outlast both.
    SessionManager::destroyInstanceForTests();
    ads::AdPlugins::resetForTests();
    initPlugins();
    SessionManager::getSharedInstance();
    driver.advanceFrames(1);
    ASSERT_FALSE(calls.reviews.empty());
    EXPECT_EQ(calls.reviews.back().displayed, launch == 3) << "launch " << launch;
  }
  // The log runs across all three launches, so a count of 1 also rules out an alert in the first
  // two.
  EXPECT_EQ(driver.countLogLines("Entered in onDisplayAlert"), 1u);
  EXPECT_TRUE(ads::AdPlugins::presentation().reviewPromptShowing);
}

TEST_F(SessionRecord, ArraysKeepTheirObjectsAliveAfterThePoolIsDrained) {
  SessionManager* s = SessionManager::getSharedInstance();
  engine::Sprite* item = engine::Sprite::create();
  s->placedItems->pushBack(item);
  driver.advanceFrames(1);
  // After the frame has drained the pool, the one reference left is the array's own.
  EXPECT_EQ(item->getReferenceCount(), 1u);
  EXPECT_EQ(SessionManager::getSharedInstance()->placedItems->at(0), item);
  // This gives up the last reference, so item must not be used afterwards.
  s->placedItems->clear();
}

}  // namespace
