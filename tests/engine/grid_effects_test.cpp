// The grid mesh and the grid effects that warp it: waves and a lens on a grid node, alone and in
// the title ribbon's endless sequence.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string>

#include "backends/headless/HeadlessDriver.h"
#include "engine/actions/Lens3D.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Waves3D.h"
#include "engine/scene/Grid3D.h"
#include "engine/scene/NodeGrid.h"
#include "engine/scene/Scene.h"
#include "tests/support/DesignArea.h"

using namespace engine;

namespace {

TEST(Grid3DMesh, CoversItsRectangleWithTextureAndTriangles) {
  HeadlessDriver driver;
  // Four cells by two need 5 × 3 = 15 vertices, 400 / 4 = 100 apart across and 100 / 2 = 50 apart
  // upwards. Vertex (1, 2) is therefore at (10 + 100, 20 + 100).
  Grid3D* grid = Grid3D::create({4, 2}, {10, 20, 400, 100});
  ASSERT_NE(grid, nullptr);
  EXPECT_FALSE(grid->isActive());
  EXPECT_EQ(grid->getVertexCount(), 15u);
  EXPECT_EQ(grid->getStep(), Vec2(100, 50));
  EXPECT_EQ(grid->getVertex(0, 0), (Vec3{10, 20, 0}));
  EXPECT_EQ(grid->getVertex(4, 2), (Vec3{410, 120, 0}));
  EXPECT_EQ(grid->getVertex(1, 2), (Vec3{110, 120, 0}));
  // Texture coordinates run downwards from the top while the mesh runs upwards, so the highest row
  // of vertices has 0.
  EXPECT_EQ(grid->getTexCoords()[grid->vertexIndex(0, 2)], Vec2(0, 0)) << "top-left";
  EXPECT_EQ(grid->getTexCoords()[grid->vertexIndex(4, 0)], Vec2(1, 1)) << "bottom-right";
  EXPECT_EQ(grid->getVertices(), grid->getOriginalVertices());

  const auto& indices = grid->getIndices();
  // Two triangles a cell with three indices each.
  ASSERT_EQ(indices.size(), 4u * 2 * 6);
  double area = 0;
  for (size_t i = 0; i < indices.size(); i += 3) {
    Vec3 a = grid->getVertices()[indices[i]];
    Vec3 b = grid->getVertices()[indices[i + 1]];
    Vec3 c = grid->getVertices()[indices[i + 2]];
    // Twice the signed area of the triangle, positive when its corners run counter-clockwise.
    double cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    EXPECT_GT(cross, 0) << "counter-clockwise";
    area += cross / 2;
  }
  // Since no triangle counts negative, a reversed one cannot make up for an overlap in this sum.
  EXPECT_DOUBLE_EQ(area, 400.0 * 100) << "the triangles tile the rectangle";
}

TEST(Grid3DMesh, RefusesSizesItCannotIndex) {
  HeadlessDriver driver;
  EXPECT_EQ(Grid3D::create({0, 5}, {0, 0, 10, 10}), nullptr);
  EXPECT_EQ(Grid3D::create({5, -1}, {0, 0, 10, 10}), nullptr);
  // 301 × 301 = 90601 vertices are more than 16-bit indices can reach, while 256 × 256 = 65536,
  // accepted below, just fits.
  EXPECT_EQ(Grid3D::create({300, 300}, {0, 0, 10, 10}), nullptr);
  // A rectangle without width is refused too, even though the cell counts are fine.
  EXPECT_EQ(Grid3D::create({5, 5}, {0, 0, 0, 10}), nullptr);
  EXPECT_NE(Grid3D::create({255, 255}, {0, 0, 10, 10}), nullptr);
}

TEST(Grid3DMesh, RaisedVerticesAreSeenFurtherFromTheCentre) {
  HeadlessDriver driver;
  Grid3D* grid = Grid3D::create({2, 2}, {0, 0, 621, 1104});
  ASSERT_NE(grid, nullptr);
  float eye = grid->getEyeDistance();
  // Half the height over the tangent of 30 degrees: 552 × √3, about 956.
  EXPECT_NEAR(eye, 552 * std::sqrt(3.0f), 1e-2) << "a 60 degree view over the height";
  Vec2 centre{310.5f, 552};
  // A vertex is seen at eye / (eye - z) times its distance from the centre. Halfway to the eye
  // that is twice as far; at -eye, further down, it is half.
  grid->setVertex(0, 0, {0, 0, eye / 2});
  EXPECT_NEAR(grid->getProjectedVertex(0, 0).x, centre.x - 2 * 310.5f, 1e-2);
  EXPECT_NEAR(grid->getProjectedVertex(0, 0).y, centre.y - 2 * 552.0f, 1e-2);
  grid->setVertex(2, 2, {621, 1104, -eye});
  EXPECT_NEAR(grid->getProjectedVertex(2, 2).x, centre.x + 310.5f / 2, 1e-2);
  EXPECT_NEAR(grid->getProjectedVertex(2, 2).y, centre.y + 552.0f / 2, 1e-2);
  grid->setVertex(1, 1, {centre.x, centre.y, 100});
  EXPECT_EQ(grid->getProjectedVertex(1, 1), centre) << "the centre stays put";
  // With the eye twice as far away, the same z is a quarter of the distance, so the factor falls
  // from 2 to 1 / (1 - 1/4) = 4/3.
  grid->setEyeDistance(eye * 2);
  EXPECT_NEAR(grid->getProjectedVertex(0, 0).x, centre.x - 310.5f * 4 / 3, 1e-2);
  grid->resetVertices();
  EXPECT_EQ(grid->getProjectedVertex(0, 0), Vec2(0, 0));
}

class GridEffects : public ::testing::Test {
 protected:
  void SetUp() override {
    scene_ = Scene::create();
    driver_.runScene(scene_);
    node_ = NodeGrid::create();
    scene_->addChild(node_, 5);
  }
  // Asks the node each time, because the grid is null until an effect has started and may be
  // another one after the next effect.
  Grid3D* grid() const { return node_->getGrid(); }

  // Starts the run with the design area of 621 × 1104 that the expected positions below are
  // written for.
  HeadlessDriver driver_{testsupport::designedRun()};
  Scene* scene_ = nullptr;
  NodeGrid* node_ = nullptr;
};

TEST_F(GridEffects, GridNodeCoversTheVisibleArea) {
  EXPECT_EQ(node_->getDescription(), "NodeGrid");
  EXPECT_EQ(node_->getGridRect(), Rect(0, 0, 621, 1104));
  // The node makes no grid by itself; the first effect brings it.
  EXPECT_EQ(node_->getGrid(), nullptr);
  NodeGrid* small = NodeGrid::create({5, 5, 50, 60});
  EXPECT_EQ(small->getGridRect(), Rect(5, 5, 50, 60));
}

TEST_F(GridEffects, WavesRunAcrossTheMeshAndLeaveItUnchangedAtTheEnd) {
  // Two seconds on 15 × 10 cells, four waves, 20 units high.
  node_->runAction(Waves3D::create(2.0f, {15, 10}, 4, 20.0f));
  driver_.advanceFrames(1);
  ASSERT_NE(grid(), nullptr);
  EXPECT_TRUE(grid()->isActive());
  EXPECT_EQ(grid()->getGridSize(), (GridSize{15, 10}));

  driver_.advance(0.5 - 1 / 60.0);  // a quarter of the way: one whole wave has passed
  // Taken from the driver's clock, so the expected phase belongs to the frame that was really
  // reached.
  double t = driver_.time() / 2.0;
  int raised = 0;
  for (int x = 0; x <= 15; ++x) {
    for (int y = 0; y <= 10; ++y) {
      Vec3 o = grid()->getOriginalVertex(x, y);
      Vec3 v = grid()->getVertex(x, y);
      EXPECT_EQ(v.x, o.x);
      EXPECT_EQ(v.y, o.y);
      // A quarter of the run makes the first term one full turn, 2π, so what remains is the phase
      // across the mesh. Where x + y is about 157 it is 1.57 and the wave stands at its full 20.
      double expected = std::sin(t * std::numbers::pi * 4 * 2 + (o.x + o.y) * 0.01) * 20;
      ASSERT_NEAR(v.z, expected, 1e-3) << x << "," << y;
      // Vertices close to the plane are left out, as their shift in view would be too small to
      // tell from rounding.
      if (v.z > 1) {
        ++raised;
        Vec2 seen = grid()->getProjectedVertex(x, y);
        Vec2 centre{310.5f, 552};
        EXPECT_GE(seen.distance(centre), Vec2(o.x, o.y).distance(centre) - 1e-3);
      }
    }
  }
  // Makes sure the check inside the loop really ran on a fair number of vertices.
  EXPECT_GT(raised, 10);

  driver_.advance(1.5);
  EXPECT_FALSE(grid()->isActive());
  // The end must put every vertex back exactly, or the node would stay warped after the effect.
  EXPECT_EQ(grid()->getVertices(), grid()->getOriginalVertices());
  EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(GridEffects, LensRaisesOnlyWhatIsUnderIt) {
  Vec2 centre{100, 180};
  node_->runAction(Lens3D::create(2.0f, {32, 24}, centre, 150));
  driver_.advance(1);
  ASSERT_NE(grid(), nullptr);
  ASSERT_TRUE(grid()->isActive());
  float highest = 0;
  for (int x = 0; x <= 32; ++x) {
    for (int y = 0; y <= 24; ++y) {
      Vec3 v = grid()->getVertex(x, y);
      // The lens moves vertices in z alone, so the distance can be taken from where they are now.
      float r = centre.distance({v.x, v.y});
      if (r >= 150) {
        ASSERT_EQ(v.z, 0) << x << "," << y;
        continue;
      }
      // At the centre this is 0.7 × 150 = 105; halfway out it is 105 × 0.5^0.7, about 65; at the
      // rim it reaches 0.
      float expected = 0.7f * 150 * std::pow((150 - r) / 150, 0.7f);
      ASSERT_NEAR(v.z, expected, 1e-3) << x << "," << y;
      highest = std::max(highest, v.z);
    }
  }
  // Vertex (5, 4) lies at about (97, 184), 5 units from the centre, and should stand near 102.
  EXPECT_GT(highest, 80) << "a vertex near the middle stands high";
  driver_.advance(1);
  EXPECT_FALSE(grid()->isActive());
}

TEST_F(GridEffects, ConcaveLensPushesDown) {
  // The lens centre is exactly vertex (5, 5): the cells are 62.1 by 110.4, so 5 × 62.1 = 310.5 and
  // 5 × 110.4 = 552.
  auto* lens = Lens3D::create(1.0f, {10, 10}, {310.5f, 552}, 200);
  lens->setConcave(true);
  node_->runAction(lens);
  driver_.advance(0.5);
  ASSERT_NE(grid(), nullptr);
  EXPECT_LT(grid()->getVertex(5, 5).z, -100);
  Vec2 seen = grid()->getProjectedVertex(4, 5);
  // Vertex (4, 5) starts one cell, 62.1, from the middle; pushed away from the eye it must appear
  // closer than that.
  EXPECT_LT(seen.distance({310.5f, 552}), 62.1f) << "seen nearer the centre";
}

// The title ribbon: waves for 20 s on 15 × 10, then a lens for 2 s on 32 × 24, for ever.
TEST_F(GridEffects, RibbonLoopSwitchesGridsOnTimeForEver) {
  node_->runAction(
      RepeatForever::create(Sequence::create(Waves3D::create(20.0f, {15, 10}, 20, 20.0f),
                                             Lens3D::create(2.0f, {32, 24}, {100, 180}, 150.0f))));
  for (int cycle = 0; cycle < 3; ++cycle) {
    // Steps to a time on the clock and not by a fixed amount, so rounding to frames cannot add up
    // over the cycles. Ten seconds into a cycle the waves are running.
    driver_.advance(cycle * 22.0 + 10 - driver_.time());
    ASSERT_NE(grid(), nullptr);
    EXPECT_TRUE(grid()->isActive());
    EXPECT_EQ(grid()->getGridSize(), (GridSize{15, 10})) << "cycle " << cycle;
    EXPECT_NE(grid()->getVertices(), grid()->getOriginalVertices());

    // The lens runs from second 20 to 22 of a cycle, so 21 is its middle.
    driver_.advance(cycle * 22.0 + 21 - driver_.time());
    ASSERT_NE(grid(), nullptr);
    EXPECT_TRUE(grid()->isActive());
    EXPECT_EQ(grid()->getGridSize(), (GridSize{32, 24})) << "cycle " << cycle;
    EXPECT_GT(grid()->getVertex(5, 4).z, 50) << "the vertex nearest the lens centre";
  }
  // Keeps the grid alive past its node, so its state can still be read after the removal.
  RefPtr<Grid3D> last(grid());
  node_->removeFromParentAndCleanup(true);
  EXPECT_FALSE(last->isActive()) << "stopped with its node";
}

TEST_F(GridEffects, SameGridIsReusedWhenTheSizeMatches) {
  node_->runAction(
      Sequence::create(Waves3D::create(0.5f, {8, 8}, 1, 10), Waves3D::create(0.5f, {8, 8}, 2, 10)));
  driver_.advance(0.25);
  Grid3D* first = grid();
  // At 0.75 s the second waves are running. Both effects ask for 8 × 8, so the node must still
  // have the very same grid, switched on.
  driver_.advance(0.5);
  EXPECT_EQ(grid(), first);
  EXPECT_TRUE(first->isActive());
}

TEST_F(GridEffects, OnAPlainNodeAGridEffectOnlyTakesItsTime) {
  auto* plain = Node::create();
  scene_->addChild(plain);
  auto* waves = Waves3D::create(0.5f, {4, 4}, 1, 10);
  // The node has no grid to warp, but the effect still has to last its half second, so that
  // whatever follows it in a sequence starts on time.
  plain->runAction(waves);
  driver_.advance(0.25);
  EXPECT_EQ(waves->getGrid(), nullptr);
  EXPECT_EQ(plain->getNumberOfRunningActions(), 1u);
  driver_.advance(0.25);
  // Asks only the node: the action has ended and may be gone, so its pointer is no longer used.
  EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}

TEST_F(GridEffects, GridNodeFreedMidEffectIsLeftAlone) {
  // Holds the action so that its reference count can be read after the run has ended.
  RefPtr<Action> waves(Waves3D::create(1.0f, {4, 4}, 1, 10));
  node_->runAction(waves.get());
  driver_.advance(0.5);
  RefPtr<Grid3D> kept(grid());
  // Removes the node without cleaning up its actions, in the middle of the effect. From here on
  // the test no longer uses the node's pointer.
  node_->removeFromParentAndCleanup(false);
  driver_.advance(0.5);
  EXPECT_FALSE(kept->isActive());
  // Only the test's own hold is left, so nothing in the engine still keeps the action of a node
  // that is gone.
  EXPECT_EQ(waves->getReferenceCount(), 1u);
}

}  // namespace
