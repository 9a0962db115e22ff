/*
 * Draws shapes into a draw node and checks which points they cover, the bounds they report and the
 * primitives that are kept. The parameterised part takes a drawing function with points just
 * inside and just outside, so each case pins down where an edge lies and whether the ends are
 * round or flat. The separate tests cover the stored list, clearing it and the alpha threshold.
 * Nothing is rendered: the answers come from the node's own record of its shapes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "backends/headless/HeadlessDriver.h"
#include "engine/scene/DrawNode.h"

using namespace engine;

namespace {

const Color4F kWhite{1, 1, 1, 1};

struct ShapeCase {
  // Also becomes the name of the test, so it must be unique and made of letters and digits alone.
  const char* name;
  std::function<void(DrawNode&)> draw;
  std::vector<Vec2> inside;
  std::vector<Vec2> outside;
  // Origin and size, not two corners.
  Rect bounds;
};

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {
 protected:
  // A member of the fixture, so the engine is up before the test body creates its node.
  HeadlessDriver driver;
};

TEST_P(ShapeTest, CoversWhatWasDrawnAndBoundsIt) {
  const ShapeCase& c = GetParam();
  DrawNode* node = DrawNode::create();
  c.draw(*node);
  for (Vec2 p : c.inside) EXPECT_TRUE(node->coversPoint(p)) << p.x << "," << p.y;
  for (Vec2 p : c.outside) EXPECT_FALSE(node->coversPoint(p)) << p.x << "," << p.y;
  Rect b = node->getDrawnBounds();
  EXPECT_NEAR(b.origin.x, c.bounds.origin.x, 1e-4);
  EXPECT_NEAR(b.origin.y, c.bounds.origin.y, 1e-4);
  EXPECT_NEAR(b.size.width, c.bounds.size.width, 1e-4);
  EXPECT_NEAR(b.size.height, c.bounds.size.height, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTest,
    ::testing::Values(ShapeCase{"Dot",
                                [](DrawNode& n) {
                                  // The rim itself is outside: (120, 100) is exactly 20 away. On
                                  // the diagonal (113, 113) is 18.4 from the centre and (115, 115)
                                  // is 21.2.
                                  n.drawDot({100, 100}, 20, kWhite);
                                },
                                {{100, 100}, {119, 100}, {100, 81}, {113, 113}},
                                {{120, 100}, {115, 115}, {0, 0}},
                                {80, 80, 40, 40}},
                      ShapeCase{"DotOfNoSize",
                                [](DrawNode& n) {
                                  // A dot without size covers nothing, not even its own centre,
                                  // and leaves the bounds empty.
                                  n.drawDot({0, 0}, 0, kWhite);
                                },
                                {},
                                {{0, 0}, {0.001f, 0}},
                                {0, 0, 0, 0}},
                      ShapeCase{"Segment",
                                [](DrawNode& n) {
                                  // Here 5 is the radius, and the ends are round: (103, 3) is 4.2
                                  // from the end point and covered, (104, 4) is 5.7 away and not.
                                  // The bounds grow by 5 on every side.
                                  n.drawSegment({0, 0}, {100, 0}, 5, kWhite);
                                },
                                {{50, 4.9f}, {-4.9f, 0}, {103, 3}},
                                {{50, 5.1f}, {-5.1f, 0}, {104, 4}},
                                {-5, -5, 110, 10}},
                      ShapeCase{"LineOfTheLineWidth",
                                [](DrawNode& n) {
                                  // The width has to be set before the line is drawn. A width of 4
                                  // gives 2 to each side, and the ends are flat, so half a unit
                                  // beyond either end is already outside.
                                  n.setLineWidth(4);
                                  n.drawLine({0, 0}, {0, 50}, kWhite);
                                },
                                {{1.9f, 25}, {-1.9f, 0.1f}},
                                {{2.1f, 25}, {0, -0.5f}, {0, 50.5f}},
                                {-2, 0, 4, 50}},
                      ShapeCase{"SlantedLine",
                                [](DrawNode& n) {
                                  // The line is 50 long with direction (0.6, 0.8), so its normal
                                  // is (-0.8, 0.6). From the middle (15, 20), 4.9 along the normal
                                  // is (11.08, 22.94), inside; 5.1 is (10.92, 23.06), outside. The
                                  // corners lie (4, 3) off the ends, which gives bounds of 30 + 8
                                  // by 40 + 6.
                                  n.setLineWidth(10);
                                  n.drawLine({0, 0}, {30, 40}, kWhite);
                                },
                                {{15, 20}, {11.08f, 22.94f}},
                                {{10.92f, 23.06f}, {30.6f, 40.8f}},
                                {-4, -3, 38, 46}},
                      ShapeCase{"SolidRect",
                                [](DrawNode& n) {
                                  // Points exactly on an edge do not count as covered, as with the
                                  // rim of a dot.
                                  n.drawSolidRect({10, 20}, {30, 60}, kWhite);
                                },
                                {{11, 21}, {29, 59}, {20, 40}},
                                {{10, 40}, {30, 40}, {20, 61}, {5, 5}},
                                {10, 20, 20, 40}},
                      ShapeCase{"SolidRectFromTheOtherCorner",
                                [](DrawNode& n) {
                                  // The two corners may come in either order; the bounds must
                                  // still have a positive size.
                                  n.drawSolidRect({30, 60}, {10, 20}, kWhite);
                                },
                                {{20, 40}},
                                {{31, 40}},
                                {10, 20, 20, 40}},
                      ShapeCase{"RectOutline",
                                [](DrawNode& n) {
                                  // The outline lies half inside and half outside the rectangle, 1
                                  // unit each way. So (50, 2) is already in the hollow, and the
                                  // bounds are 2 larger in both directions.
                                  n.setLineWidth(2);
                                  n.drawRect({0, 0}, {100, 50}, kWhite);
                                },
                                {{50, 0.5f}, {99.5f, 25}, {50, 49.5f}, {0.5f, 25}},
                                {{50, 25}, {50, 2}},
                                {-1, -1, 102, 52}},
                      ShapeCase{"SeveralShapes",
                                [](DrawNode& n) {
                                  // The bounds span both dots, from -10 to 205 and from -10 to
                                  // 305, yet the point halfway between them lies in the bounds
                                  // without being covered.
                                  n.drawDot({0, 0}, 10, kWhite);
                                  n.drawDot({200, 300}, 5, kWhite);
                                },
                                {{0, 0}, {200, 300}},
                                {{100, 150}},
                                {-10, -10, 215, 315}}),
    [](const ::testing::TestParamInfo<ShapeCase>& param) { return param.param.name; });

TEST(DrawNodeTest, KeepsItsPrimitivesInOrderUntilCleared) {
  HeadlessDriver driver;
  DrawNode* node = DrawNode::create();
  node->drawDot({5, 6}, 3, {1, 0, 0, 1});
  // Set after the dot: it must show in the line that follows and leave the dot's radius of 3 as it
  // was given.
  node->setLineWidth(6);
  node->drawLine({0, 0}, {10, 0}, {0, 1, 0, 1});
  node->drawSolidRect({1, 2}, {3, 4}, {0, 0, 1, 0.5f});
  // A reference to the node's own list, so its elements must not be read after the clear below.
  const auto& shapes = node->getPrimitives();
  ASSERT_EQ(shapes.size(), 3u);
  EXPECT_EQ(shapes[0].kind, DrawNode::Primitive::Kind::Dot);
  EXPECT_EQ(shapes[0].from, Vec2(5, 6));
  EXPECT_FLOAT_EQ(shapes[0].radius, 3);
  EXPECT_EQ(shapes[0].color, Color4F(1, 0, 0, 1));
  EXPECT_EQ(shapes[1].kind, DrawNode::Primitive::Kind::Line);
  EXPECT_FLOAT_EQ(shapes[1].radius, 3) << "half the line width";
  EXPECT_EQ(shapes[2].kind, DrawNode::Primitive::Kind::SolidRect);
  EXPECT_EQ(shapes[2].to, Vec2(3, 4));

  node->clear();
  EXPECT_TRUE(node->getPrimitives().empty());
  EXPECT_FALSE(node->coversPoint({5, 6}));
  // With nothing drawn the bounds are the default rectangle and keep nothing of the earlier
  // shapes.
  EXPECT_EQ(node->getDrawnBounds(), Rect());
  EXPECT_EQ(node->getDescription(), "DrawNode");
}

TEST(DrawNodeTest, AnAlphaThresholdLeavesOutFaintShapes) {
  HeadlessDriver driver;
  DrawNode* node = DrawNode::create();
  node->drawDot({0, 0}, 10, {1, 1, 1, 0.3f});
  node->drawDot({100, 0}, 10, {1, 1, 1, 0.8f});
  EXPECT_TRUE(node->coversPoint({0, 0})) << "without a threshold every drawn shape counts";
  EXPECT_FALSE(node->coversPoint({0, 0}, 0.5f));
  EXPECT_TRUE(node->coversPoint({100, 0}, 0.5f));
  // A shape counts only if its alpha is greater than the threshold, so 0.8 against 0.8 does not.
  EXPECT_FALSE(node->coversPoint({100, 0}, 0.8f)) << "at the threshold is out";
}

}  // namespace
