// Every hand-over of the game goes through its row of the route table: the row's target exists,
// and leaving the row's screen that way replaces it by that target with that transition.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "app/Screens.h"
#include "core/HandOver.h"
#include "core/ScreenRegistry.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "tests/mixing/MixingTest.h"

// gtest names a failing case by its route rather than by its bytes.
void PrintTo(const RouteRow& row, std::ostream* out) { *out << row.from << " -> " << row.to; }

namespace {

// Searches a local copy of the names, so begin and end belong to the same container.
bool registered(const std::string& name) {
  std::vector<std::string> names = screenNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(RouteTable, EveryRouteJoinsTwoScreensTheGameHas) {
  registerScreens();
  // An empty table would let the loop below pass without checking a single row.
  ASSERT_FALSE(routeTable().empty());
  for (const RouteRow& row : routeTable()) {
    EXPECT_TRUE(registered(row.from)) << row.from;
    EXPECT_TRUE(registered(row.to)) << row.from << " -> " << row.to;
    EXPECT_STRNE(row.from, row.to);
    // Compares addresses, not contents: if two rows carried the same route, the lookup would give
    // back one of them and the other would fail here.
    EXPECT_EQ(&routeRow(row.route), &row) << "one row a route";
  }
}

TEST(RouteTable, EveryScreenButTheTitleIsReachedAndLeft) {
  registerScreens();
  for (const std::string& name : screenNames()) {
    // Both flags gather over the whole table, since the row that reaches a screen and the row that
    // leaves it are usually different ones.
    bool reached = false, left = false;
    for (const RouteRow& row : routeTable()) {
      reached = reached || name == row.to;
      left = left || name == row.from;
    }
    EXPECT_TRUE(reached) << name;
    EXPECT_TRUE(left) << name;
  }
}

class RouteHandOver : public mixingtest::MixingTest,
                      public ::testing::WithParamInterface<RouteRow> {};

TEST_P(RouteHandOver, ReplacesTheRowsScreenByItsTargetWithItsTransition) {
  const RouteRow& row = GetParam();
  launch([&] { return createScreenByName(row.from); });
  driver.advance(0.5);
  // Stops here if the starting screen is not running, as a hand-over from some other screen would
  // prove nothing about this row.
  ASSERT_EQ(driver.findByClass(row.from).size(), 1u) << row.from << " runs";
  // Requests made by the launch are already in the record, so the hand-over is judged by what it
  // adds.
  size_t before = replaceRequests().size();

  handOver(row.route);

  std::vector<engine::SceneEvent> replaced = replaceRequests();
  // Exactly one more request, and a fatal check, because back() below needs a list that is not
  // empty.
  ASSERT_EQ(replaced.size(), before + 1);
  EXPECT_EQ(replaced.back().name, row.to);
  EXPECT_EQ(replaced.back().transition, engine::TransitionScene::kindName(row.transition.kind));
  EXPECT_FLOAT_EQ(replaced.back().duration, row.transition.duration);
  // A tenth of a second beyond the row's duration carries the transition past its end, when the
  // old screen should have gone.
  driver.advance(row.transition.duration + 0.1);
  EXPECT_FALSE(engine::Director::getInstance().isInTransition());
  EXPECT_EQ(driver.findByClass(row.from).size(), 0u) << "the old screen is gone";
  EXPECT_EQ(driver.findByClass(row.to).size(), 1u) << row.to << " runs";
}

INSTANTIATE_TEST_SUITE_P(AllRoutes, RouteHandOver, ::testing::ValuesIn(routeTable().begin(),
                                                                        routeTable().end()),
                         [](const ::testing::TestParamInfo<RouteRow>& p) {
                           // gtest refuses duplicate names, so two rows joining the same pair of
                           // screens in the same direction could not both be instantiated.
                           return std::string(p.param.from) + "To" + p.param.to;
                         });

}  // namespace
