/*
 * Builds one small tree of marked nodes and checks that four things agree on its order: the
 * draw-order walk, drawing, touch delivery and the driver's finders. The nodes append their names
 * to two lists owned by the fixture, one when drawn and one when offered a touch. The expected
 * orders are written out by hand once, for all nodes and for the visible ones, and the other
 * expectations are derived from those.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "backends/headless/HeadlessDriver.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/render/Renderer.h"
#include "engine/scene/DrawOrder.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

using Names = std::vector<std::string>;

// Draws nothing; the nodes note that they were drawn.
class QuietRenderer : public Renderer {
 public:
  void beginFrame() override {}
  void endFrame() override {}
  void drawQuads(Texture2D*, const Quad*, size_t, BlendFunc) override {}
  void drawTriangles(Texture2D*, const Vertex*, size_t, const uint16_t*, size_t,
                     BlendFunc) override {}
  void pushClip(bool, float) override {}
  void beginClipContent() override {}
  void popClip() override {}
  void beginOffscreen(Texture2D*, const Rect&, const Color4F*) override {}
  void endOffscreen() override {}
  bool readPixels(Texture2D*, std::vector<uint8_t>&) override { return false; }
  Size getFramePixelSize() const override { return {}; }
  unsigned getDrawCalls() const override { return 0; }
};

// A node that notes when it is drawn and when it is offered a touch (which it never claims).
class Marked : public Node {
 public:
  Marked(std::string name, Names& drawn, Names& offered) : drawn_(drawn) {
    setName(std::move(name));
    auto* listener = EventListenerTouchOneByOne::create();
    // The captured reference stands for the fixture's list and not for the constructor's
    // parameter, so it stays good after the constructor returns.
    listener->onTouchBegan = [this, &offered](Touch*, Event*) {
      offered.push_back(getName());
      // Declining leaves the touch to the next node in line, so a single touch records the whole
      // order of delivery.
      return false;
    };
    eventDispatcher_->addEventListenerWithSceneGraphPriority(listener, this);
  }
  std::string getDescription() const override { return "Marked"; }
  void draw(Renderer&, const AffineTransform&) override { drawn_.push_back(getName()); }

 private:
  Names& drawn_;
};

Names namesOf(const std::vector<Node*>& nodes) {
  Names out;
  for (const Node* n : nodes) out.push_back(n->getName());
  return out;
}

// Negative z before the parent, ties in order of arrival, a re-ordered node behind its new peers,
// and a hidden branch.
class DrawOrderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene = Scene::create();
    // The scene is no marked node. The name lets it show up in the walk, while it never appears
    // among the drawn or offered names.
    scene->setName("scene");
    add(scene, "a", 0);
    Node* b = add(scene, "b", -1);
    add(b, "b1", 1);
    add(b, "b2", -2);
    Node* c = add(scene, "c", 0);
    add(c, "c1", 0);
    // Hides c1 along with c, although c1 itself stays visible.
    c->setVisible(false);
    Node* d = add(scene, "d", 2);
    add(d, "d1", 0);
    add(d, "d2", 0);
    add(d, "d0", -1);
    add(scene, "e", -1);
    // Arrives with z 5 and is then moved to 0, where it must come after a and c, which were there
    // already.
    add(scene, "f", 5)->setLocalZOrder(0);
    driver.runScene(scene);
  }

  Node* add(Node* parent, const std::string& name, int z) {
    auto* node = new Marked(name, drawn, offered);
    // The parent takes over the node when it is added; autorelease gives up the hold that came
    // with new.
    node->autorelease();
    parent->addChild(node, z);
    return node;
  }

  Names walk(DrawOrderScope scope) const {
    Names out;
    forEachInDrawOrder(scene, scope, [&](Node* n) { out.push_back(n->getName()); });
    return out;
  }

  HeadlessDriver driver;
  Scene* scene = nullptr;
  Names drawn;
  Names offered;
  // b and e have negative z and so come before the scene, b with its own children around it: b2 at
  // -2 before, b1 after. Then follow a, c with c1, and f at z 0, and last d at z 2, with d0 in
  // front of it.
  const Names all = {"b2", "b", "b1", "e", "scene", "a", "c", "c1", "f", "d0", "d", "d1", "d2"};
  // The same order without the hidden c and its child.
  const Names visible = {"b2", "b", "b1", "e", "scene", "a", "f", "d0", "d", "d1", "d2"};
};

TEST_F(DrawOrderTest, TheWalkPutsNegativeZFirstAndKeepsArrivalOrderForTies) {
  EXPECT_EQ(walk(DrawOrderScope::All), all);
  EXPECT_EQ(walk(DrawOrderScope::Visible), visible);
  Names none;
  // Without a root the walk must end at once and never call back.
  forEachInDrawOrder(nullptr, DrawOrderScope::All, [&](Node* n) { none.push_back(n->getName()); });
  EXPECT_TRUE(none.empty());
}

// Drawing, touches and the finders all go by the one walk.
TEST_F(DrawOrderTest, DrawingTouchesAndFindersAgreeWithTheWalk) {
  Names marked = visible;
  // The walk counts the scene itself, but it has no way to note that it was drawn.
  marked.erase(std::find(marked.begin(), marked.end(), "scene"));

  QuietRenderer renderer;
  // Visits the tree directly with the quiet renderer, so the list holds exactly one pass of
  // drawing.
  scene->visit(renderer, AffineTransform::identity());
  EXPECT_EQ(drawn, marked);

  driver.touchDown(10, 10);
  // What is drawn last lies on top, so touches follow the drawing order backwards, from d2 down to
  // b2.
  Names topmostFirst(marked.rbegin(), marked.rend());
  EXPECT_EQ(offered, topmostFirst) << "touches go topmost first, hidden nodes hear nothing";

  Names everyMarked = all;
  everyMarked.erase(std::find(everyMarked.begin(), everyMarked.end(), "scene"));
  // The class is matched against the node's description, which leaves the scene out of this list.
  EXPECT_EQ(namesOf(driver.findByClass("Marked")), everyMarked) << "finders list hidden nodes too";
  EXPECT_EQ(namesOf(driver.findByName("d1")), Names{"d1"});
}

}  // namespace
