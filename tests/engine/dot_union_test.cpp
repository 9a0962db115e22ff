// The union of discs as spans along rows: what it covers, and that discs piled on one another
// cost no more spans than the area they cover.
#include "engine/scene/DotUnion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <tuple>
#include <vector>

using engine::DotUnion;
using engine::Vec2;

namespace {

struct Disc {
  Vec2 centre;
  float radius;
};

// Every span as (bottom, from, to), in order.
std::vector<std::tuple<float, float, float>> spansOf(const DotUnion& u) {
  // Keeps the order in which the union hands out its spans, so comparing two results also compares
  // that order. The row's top is dropped.
  std::vector<std::tuple<float, float, float>> out;
  u.forEachSpan(
      [&](float bottom, float, float from, float to) { out.emplace_back(bottom, from, to); });
  return out;
}

double areaOf(const DotUnion& u) {
  double area = 0;
  u.forEachSpan([&](float bottom, float top, float from, float to) {
    area += static_cast<double>(top - bottom) * (to - from);
  });
  return area;
}

// Rows are half open in y, so a point on the line between two rows belongs to the upper one only.
// Both ends in x count as covered.
bool covers(const DotUnion& u, Vec2 p) {
  bool hit = false;
  u.forEachSpan([&](float bottom, float top, float from, float to) {
    hit = hit || (p.y >= bottom && p.y < top && p.x >= from && p.x <= to);
  });
  return hit;
}

// The row height is set by the reset, so that has to come before the first disc is added.
DotUnion unionOf(const std::vector<Disc>& discs, float rowHeight = 1) {
  DotUnion u;
  u.reset(rowHeight);
  for (const Disc& d : discs) u.add(d.centre, d.radius);
  return u;
}

TEST(DotUnionTest, ADiscCoversItsAreaRowByRowAtEachRowsMiddle) {
  DotUnion u = unionOf({{{300, 500}, 31.05f}});
  EXPECT_NEAR(areaOf(u), std::numbers::pi * 31.05 * 31.05, 40);
  // The disc reaches from 468.95 to 531.05. Rows count by their middle, and the middles from 469.5
  // to 530.5 lie within the radius, which makes 62.
  EXPECT_EQ(u.spanCount(), 62u) << "one span a row it crosses";
  EXPECT_TRUE(covers(u, {300, 500}));
  EXPECT_TRUE(covers(u, {330, 500.5f}));
  EXPECT_FALSE(covers(u, {332, 500.5f}));
  // At the row's middle, 30.5 above the centre, the disc is still about 5.8 wide to each side; one
  // row higher the distance is 31.5, more than the radius.
  EXPECT_TRUE(covers(u, {300.5f, 530.5f}));
  EXPECT_FALSE(covers(u, {300.5f, 531.5f}));
}

TEST(DotUnionTest, OverlappingDiscsMergeAndSeparateOnesStayApart) {
  struct Case {
    const char* name;
    std::vector<Disc> discs;
    size_t spans;
    double area;  // to within a few units per row
  };
  const double disc = std::numbers::pi * 100;
  // A disc of radius 10 crosses 20 rows. Discs on top of each other share their spans, discs apart
  // need their own. The touching pair meets at x = 50 only around y = 50, so at most the two
  // middle rows join: 20 + 18.
  const std::vector<Case> cases = {
      {"the same disc twice", {{{50, 50}, 10}, {{50, 50}, 10}}, 20, disc},
      {"a disc inside a bigger one", {{{50, 50}, 20}, {{55, 52}, 5}}, 40, disc * 4},
      {"two apart on the same rows", {{{20, 50}, 10}, {{80, 50}, 10}}, 40, disc * 2},
      {"two touching side by side", {{{40, 50}, 10}, {{60, 50}, 10}}, 20 + 18, disc * 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DotUnion u = unionOf(c.discs);
    // The slack of 2 lets the touching pair come out joined or just apart on its middle rows.
    EXPECT_NEAR(static_cast<double>(u.spanCount()), static_cast<double>(c.spans), 2);
    EXPECT_NEAR(areaOf(u), c.area, 0.05 * c.area);
  }
}

TEST(DotUnionTest, TheOrderOfTheDiscsDoesNotMatter) {
  // A fixed seed, so a failing run can be repeated.
  std::mt19937 random(5);
  std::uniform_real_distribution<float> x(0, 400), y(0, 600), r(5, 40);
  std::vector<Disc> discs(300);
  for (Disc& d : discs) d = {{x(random), y(random)}, r(random)};
  DotUnion forward = unionOf(discs);
  std::shuffle(discs.begin(), discs.end(), random);
  DotUnion shuffled = unionOf(discs);
  // Compared without tolerance: merging may not let the span ends drift with the order of arrival.
  EXPECT_EQ(spansOf(forward), spansOf(shuffled));
}

TEST(DotUnionTest, AThousandBitesOnOnePlaceCostNoMoreSpansThanOne) {
  DotUnion one = unionOf({{{310, 600}, 31.05f}});
  std::vector<Disc> pile(1000, Disc{{310, 600}, 31.05f});
  DotUnion thousand = unionOf(pile);
  EXPECT_EQ(spansOf(thousand), spansOf(one));

  // Spread over the candy, they cost what the area they cover costs: at most a few spans a row.
  std::mt19937 random(9);
  std::uniform_real_distribution<float> x(120, 500), y(420, 800);
  std::vector<Disc> spread(1000);
  for (Disc& d : spread) d = {{x(random), y(random)}, 31.05f};
  DotUnion u = unionOf(spread);
  // The centres cover 380 rows and the radius adds about 31 on each side, hence 64 more: 3 × 444 =
  // 1332 spans, where 1000 separate discs would take about 62000.
  EXPECT_LE(u.spanCount(), 3u * (800 - 420 + 64));
}

TEST(DotUnionTest, DiscsOfNoSizeOrOutOfReachChangeNothing) {
  // No radius, a negative one, a centre that is not a number and an endless radius: each must be
  // passed over without leaving a span.
  DotUnion u = unionOf({{{0, 0}, 0}, {{10, 10}, -3}, {{0, NAN}, 5}, {{0, 0}, INFINITY}});
  EXPECT_TRUE(u.empty());
  EXPECT_TRUE(u.fits({0, 0}, 0));
  // With rows of height 1 this disc would cross four times the row limit.
  EXPECT_FALSE(u.fits({0, 0}, 2.0f * DotUnion::kRowLimit));
  EXPECT_FALSE(u.fits({0, NAN}, 5));
  // Rows may lie below zero; what counts is how many there are, not where they start.
  EXPECT_TRUE(u.fits({0, -1000}, 5));

  DotUnion fine = unionOf({{{10, 10}, 4}}, 0.5f);
  EXPECT_EQ(fine.spanCount(), 16u) << "rows of half a unit";
}

}  // namespace
