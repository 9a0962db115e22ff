/*
 * Checks the scene tree's basic rules: child order, lookup and removal, coordinate conversion,
 * lifecycle calls, opacity, reference counting and how sprites find their pictures. Each test
 * creates its own HeadlessDriver, and advancing a frame through it lets autoreleased objects go.
 * JournalNode writes its lifecycle calls and its destruction into a vector owned by the test, so
 * that vector must outlive the nodes. Where objects are followed to their end, the journal or the
 * reference count is the evidence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/HeadlessDriver.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefArray.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/TestPictures.h"

using namespace engine;

namespace {

// Records its lifecycle calls into a shared journal.
class JournalNode : public Node {
 public:
  JournalNode(std::string tagName, std::vector<std::string>& journal)
      : tagName_(std::move(tagName)), journal_(journal) {}
  void onEnter() override {
    // The entry is written before the base call, which passes the event on to the children. That
    // puts a parent's line ahead of its children's lines, and the other overrides do the same.
    journal_.push_back(tagName_ + ":enter");
    Node::onEnter();
  }
  void onEnterTransitionDidFinish() override {
    journal_.push_back(tagName_ + ":entered");
    Node::onEnterTransitionDidFinish();
  }
  void onExit() override {
    journal_.push_back(tagName_ + ":exit");
    Node::onExit();
  }
  void cleanup() override {
    journal_.push_back(tagName_ + ":cleanup");
    Node::cleanup();
  }
  ~JournalNode() override { journal_.push_back(tagName_ + ":destroyed"); }

 private:
  std::string tagName_;
  // Held by reference and used even in the destructor.
  std::vector<std::string>& journal_;
};

void expectNear(Vec2 a, Vec2 b) {
  // Rotation goes through floating-point sines and cosines, so results are compared with a small
  // tolerance instead of exactly.
  EXPECT_NEAR(a.x, b.x, 1e-3);
  EXPECT_NEAR(a.y, b.y, 1e-3);
}

TEST(NodeTree, ChildrenSortByZOrderWithStableTies) {
  HeadlessDriver driver;
  auto* parent = Node::create();
  std::vector<Node*> made;
  // The node with z -1 comes first, then the two with 0 and the three with 2, each group in the
  // order of adding. By index that is 3, 1, 4, 0, 2, 5.
  for (int z : {2, 0, 2, -1, 0, 2}) {
    auto* child = Node::create();
    parent->addChild(child, z);
    made.push_back(child);
  }
  std::vector<Node*> expected = {made[3], made[1], made[4], made[0], made[2], made[5]};
  EXPECT_EQ(parent->getChildren(), expected);

  made[1]->setLocalZOrder(2);
  expected = {made[3], made[4], made[0], made[2], made[5], made[1]};
  EXPECT_EQ(parent->getChildren(), expected) << "a re-ordered node goes behind its new peers";
}

TEST(NodeTree, TagsNamesAndRemoval) {
  HeadlessDriver driver;
  auto* parent = Node::create();
  auto* a = Node::create();
  auto* b = Node::create();
  parent->addChild(a, 0, 7);
  parent->addChild(b, 0, std::string("bee"));
  EXPECT_EQ(parent->getChildByTag(7), a);
  EXPECT_EQ(parent->getChildByName("bee"), b);
  EXPECT_EQ(parent->getChildByTag(99), nullptr);
  parent->removeChildByTag(7);
  EXPECT_EQ(parent->getChildrenCount(), 1u);
  // The count of 1 shows that removal gave back the parent's reference. The pool's own stays until
  // the frame ends, so the pointer can still be used here.
  EXPECT_EQ(a->getReferenceCount(), 1u) << "only the autorelease pool holds it now";
  b->removeFromParent();
  EXPECT_EQ(parent->getChildrenCount(), 0u);
  EXPECT_EQ(b->getParent(), nullptr);
}

TEST(NodeTree, AChildCannotHaveTwoParents) {
  HeadlessDriver driver;
  auto* p1 = Node::create();
  auto* p2 = Node::create();
  auto* child = Node::create();
  p1->addChild(child);
  p2->addChild(child);
  EXPECT_EQ(child->getParent(), p1);
  EXPECT_EQ(p2->getChildrenCount(), 0u);
}

TEST(NodeTransform, BoundingBoxAndPointConversion) {
  HeadlessDriver driver;
  auto* parent = Node::create();
  parent->setPosition(100, 50);
  auto* node = Node::create();
  node->setContentSize({40, 20});
  node->setAnchorPoint({0.5f, 0.5f});
  node->setPosition(10, 10);
  parent->addChild(node);

  // The box is given in the parent's space, so the parent's (100, 50) plays no part. Half of 40 x
  // 20 taken from (10, 10) gives the corner (-10, 0).
  EXPECT_EQ(node->getBoundingBox(), Rect(-10, 0, 40, 20));
  node->setScale(2);
  // Scaling works about the anchor point: the size doubles to 80 x 40 and the corner moves to (10
  // - 40, 10 - 20).
  EXPECT_EQ(node->getBoundingBox(), Rect(-30, -10, 80, 40));
  node->setScale(1);
  // The bottom-left corner lies at (-20, -10) from the centre. A clockwise quarter turn takes (x,
  // y) to (y, -x), which gives (-10, 20), the offset added in the world position expected below.
  node->setRotation(90);  // clockwise: the wide box stands up
  Rect box = node->getBoundingBox();
  EXPECT_NEAR(box.size.width, 20, 1e-3);
  EXPECT_NEAR(box.size.height, 40, 1e-3);

  // The node's own bottom-left corner, rotated a quarter turn clockwise about its centre.
  expectNear(node->convertToWorldSpace({0, 0}), {100 + 10 - 10, 50 + 10 + 20});
  expectNear(node->convertToNodeSpace(node->convertToWorldSpace({3, 4})), {3, 4});
  node->setRotation(0);
  // World (110, 60) is where the anchor sits, so in the node's own space it is the middle of the
  // 40 x 20 box.
  expectNear(node->convertToNodeSpace({110, 60}), {20, 10});
}

TEST(NodeLifecycle, EnterExitCleanupOrderAndDestruction) {
  // Declared outside the block so that it is still there when the driver and any remaining nodes
  // are torn down.
  std::vector<std::string> journal;
  {
    HeadlessDriver driver;
    auto* scene = Scene::create();
    auto* parent = new JournalNode("parent", journal);
    parent->autorelease();
    auto* child = new JournalNode("child", journal);
    child->autorelease();
    parent->addChild(child);
    scene->addChild(parent);
    driver.runScene(scene);
    EXPECT_TRUE(child->isRunning());
    // Entering takes two passes over the tree: every node gets its enter call before the first one
    // is told that the transition has finished.
    EXPECT_EQ(journal, (std::vector<std::string>{"parent:enter", "child:enter", "parent:entered",
                                                 "child:entered"}));
    journal.clear();

    auto* late = new JournalNode("late", journal);
    late->autorelease();
    parent->addChild(late);
    EXPECT_EQ(journal, (std::vector<std::string>{"late:enter", "late:entered"}))
        << "a child added to a running node enters at once";
    journal.clear();

    scene->removeChild(parent, true);
    // The pool may still hold the nodes after the removal, so a frame has to end before the
    // destroyed entries can be expected. The parent's entry comes first because its destructor
    // body runs before the base class lets go of the children.
    driver.advanceFrames(1);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"parent:exit", "child:exit", "late:exit", "parent:cleanup",
                                        "child:cleanup", "late:cleanup", "parent:destroyed",
                                        "child:destroyed", "late:destroyed"}));
  }
}

TEST(NodeOpacity, CascadesOnlyWhenAsked) {
  HeadlessDriver driver;
  auto* parent = Node::create();
  auto* child = Node::create();
  parent->addChild(child);
  parent->setOpacity(128);
  EXPECT_EQ(child->getDisplayedOpacity(), 255);
  // Switching the cascade on applies at once to the opacity set earlier, without another
  // setOpacity call.
  parent->setCascadeOpacityEnabled(true);
  EXPECT_EQ(child->getDisplayedOpacity(), 128);
  child->setOpacity(128);
  // The two opacities multiply: 128 * 128 / 255 is about 64.
  EXPECT_EQ(child->getDisplayedOpacity(), 64);
}

TEST(Memory, AutoreleasedObjectsLiveUntilTheFrameEndsUnlessRetained) {
  HeadlessDriver driver;
  std::vector<std::string> journal;
  auto* kept = new JournalNode("kept", journal);
  kept->autorelease();
  auto* dropped = new JournalNode("dropped", journal);
  dropped->autorelease();
  RefArray<Node> list;
  // The list takes its own reference, so this node outlives the pool's release at the end of the
  // frame while the other one does not.
  list.pushBack(kept);
  driver.advanceFrames(1);
  EXPECT_EQ(journal, std::vector<std::string>{"dropped:destroyed"});
  EXPECT_EQ(kept->getReferenceCount(), 1u);
  // Copying the list retains its elements again. Clearing the first list brings the count back to
  // 1, and erasing from the copy brings it to 0, which destroys the node without waiting for a
  // frame.
  RefArray<Node> copy = list;
  EXPECT_EQ(kept->getReferenceCount(), 2u);
  list.clear();
  copy.eraseObject(kept);
  EXPECT_EQ(journal.back(), "kept:destroyed");
}

TEST(SpriteFiles, SizeFromThePictureHeaderAndTheFileIsRemembered) {
  HeadlessDriver driver;
  testsupport::TempFolder folder;
  ASSERT_TRUE(testsupport::writePng(folder.file("Gfx/Hand.png"), 64, 32));
  FileUtils::getInstance().setDataRoot(folder.path());
  // With this search path the bare name "Hand.png" is found as Gfx/Hand.png, while getFileName
  // still gives the name as it was asked for.
  FileUtils::getInstance().setSearchPaths({"Gfx"});

  auto* hand = Sprite::create("Hand.png");
  EXPECT_EQ(hand->getContentSize(), Size(64, 32));
  EXPECT_EQ(hand->getFileName(), "Hand.png");
  EXPECT_EQ(hand->getAnchorPoint(), Vec2(0.5f, 0.5f));
  hand->setTextureRect({0, 0, 16, 8});
  EXPECT_EQ(hand->getContentSize(), Size(16, 8));
  EXPECT_EQ(hand->getFileName(), "Hand.png") << "a part of a picture still reports its file";

  auto* missing = Sprite::create("Nope.png");
  EXPECT_EQ(missing->getContentSize(), Size(0, 0));
  EXPECT_EQ(driver.countLogLines("missing file: Nope.png"), 1u);
  // The second request for the same missing name must not add another line.
  Sprite::create("Nope.png");
  EXPECT_EQ(driver.countLogLines("missing file: Nope.png"), 1u) << "reported once";
}

TEST(SpriteFiles, SearchListComesBeforeTheDataRoot) {
  HeadlessDriver driver;
  testsupport::TempFolder folder;
  ASSERT_TRUE(testsupport::writePng(folder.file("Gfx/pic.png"), 10, 10));
  ASSERT_TRUE(testsupport::writePng(folder.file("pic.png"), 20, 20));
  ASSERT_TRUE(testsupport::writePng(folder.file("Sounds/x.png"), 30, 30));
  FileUtils& files = FileUtils::getInstance();
  files.setDataRoot(folder.path());
  files.setSearchPaths({"Gfx"});
  // Both folders hold a pic.png, and the 10 x 10 size shows that the one from the search list was
  // taken.
  EXPECT_EQ(Sprite::create("pic.png")->getContentSize(), Size(10, 10));
  EXPECT_TRUE(files.fullPathForFilename("x.png").empty()) << "sounds' folder is not searched";
  // The same file is found once its folder is part of the name, since the name is then resolved
  // from the data root.
  EXPECT_FALSE(files.fullPathForFilename("Sounds/x.png").empty());
}

}  // namespace
