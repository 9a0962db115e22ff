/*
 * Makes forbidden calls on a small node tree and checks how the engine refuses them. Each case in
 * the table is a function run on a fresh Tree, paired with the message it should cause. With
 * NDEBUG defined, snapshots taken before and after must match and exactly one line may be logged;
 * otherwise the process must die at the call. Two further tests cover moves that are allowed and,
 * in release builds, a node that acts from its own destructor.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "backends/headless/HeadlessDriver.h"
#include "engine/actions/MoveBy.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// A running scene with a root, a child with a grandchild, another parent with its own child, and
// a node on no tree at all; the test holds each of them.
struct Tree {
  Scene* scene = Scene::create();
  Node* root = Node::create();
  Node* child = Node::create();
  Node* grandchild = Node::create();
  Node* other = Node::create();
  Node* otherChild = Node::create();
  Node* loose = Node::create();

  Tree() {
    child->setName("child");
    child->setTag(3);
    scene->addChild(root);
    root->addChild(child, 2);
    child->addChild(grandchild, -1);
    scene->addChild(other, 1);
    other->addChild(otherChild);
    // Created nodes belong to the autorelease pool, which lets go at the end of a frame. These
    // references keep the plain pointers above valid while tests advance frames, above all for the
    // loose node, which has no parent to hold it.
    for (Node* n : all()) held.emplace_back(n);
  }
  // The order is fixed, so two snapshots can be compared entry by entry.
  std::vector<Node*> all() const {
    return {scene, root, child, grandchild, other, otherChild, loose};
  }
  std::vector<RefPtr<Node>> held;
};

// Everything of a node that a tree operation may change.
struct NodeState {
  Node* parent;
  // Comparing the vectors also catches a change in the order of the children, not just in their
  // number.
  std::vector<Node*> children;
  // A refused call that had already retained or released a node would show up here even if the
  // tree looked the same.
  uint32_t references;
  int tag;
  std::string name;
  int z;
  uint64_t arrival;
  bool running;
  // The defaulted operator compares the members one by one, with nodes compared by address.
  bool operator==(const NodeState&) const = default;
};

// Only the tests built with NDEBUG call this, so the attribute avoids an unused-function warning
// in debug builds.
[[maybe_unused]] std::vector<NodeState> snapshot(const Tree& tree) {
  std::vector<NodeState> out;
  for (Node* n : tree.all())
    out.push_back({n->getParent(), n->getChildren(), n->getReferenceCount(), n->getTag(),
                   n->getName(), n->getLocalZOrder(), n->getOrderOfArrival(), n->isRunning()});
  return out;
}

struct MisuseCase {
  // This text also becomes the test's name with everything but letters and digits dropped, so two
  // cases must still differ after that.
  const char* what;
  std::function<void(Tree&)> misuse;
  // The message without its "engine misuse: " prefix, which the release test puts in front.
  const char* line;
};

// Some cases break two rules and so fix the order of the checks. The root already has a parent,
// yet adding it to itself must report that a node cannot be its own child. The variants with z,
// tag or name go through the other addChild overloads and must leave those values untouched too:
// the refused "renamed" may not replace "child".
const MisuseCase kCases[] = {
    {"null child", [](Tree& t) { t.root->addChild(nullptr); }, "addChild: the child is null"},
    {"null child with z and tag", [](Tree& t) { t.root->addChild(nullptr, 3, 7); },
     "addChild: the child is null"},
    {"null child with a name", [](Tree& t) { t.root->addChild(nullptr, 0, std::string("x")); },
     "addChild: the child is null"},
    {"child of another parent", [](Tree& t) { t.other->addChild(t.child); },
     "addChild: the child already has a parent"},
    {"child of another parent, with z and tag", [](Tree& t) { t.other->addChild(t.child, 5, 42); },
     "addChild: the child already has a parent"},
    {"child of another parent, with a name",
     [](Tree& t) { t.other->addChild(t.child, 5, std::string("renamed")); },
     "addChild: the child already has a parent"},
    {"child added twice to its own parent", [](Tree& t) { t.root->addChild(t.child, 9); },
     "addChild: the child already has a parent"},
    {"node added to itself", [](Tree& t) { t.root->addChild(t.root); },
     "addChild: a node cannot be its own child"},
    {"loose node added to itself", [](Tree& t) { t.loose->addChild(t.loose, 1, 1); },
     "addChild: a node cannot be its own child"},
    {"scene added under its grandchild", [](Tree& t) { t.grandchild->addChild(t.scene); },
     "addChild: the child is an ancestor of this node"},
    {"child of another parent removed", [](Tree& t) { t.root->removeChild(t.otherChild); },
     "removeChild: the node is not a child of this node"},
    {"grandchild removed from its grandparent", [](Tree& t) { t.root->removeChild(t.grandchild); },
     "removeChild: the node is not a child of this node"},
    {"loose node removed", [](Tree& t) { t.root->removeChild(t.loose, false); },
     "removeChild: the node is not a child of this node"},
    {"null removed", [](Tree& t) { t.root->removeChild(nullptr); },
     "removeChild: the child is null"},
};

class NodeMisuse : public ::testing::TestWithParam<MisuseCase> {
 protected:
  HeadlessDriver driver;
};

#ifdef NDEBUG
// A release build logs one line and leaves the tree exactly as it was; the game goes on.
TEST_P(NodeMisuse, LogsOneLineAndLeavesTheTreeUnchanged) {
  Tree tree;
  // The scene is started before the snapshot and the line count are taken, so that neither
  // includes changes made by starting it.
  driver.runScene(tree.scene);
  std::vector<NodeState> before = snapshot(tree);
  size_t lines = driver.logLines().size();

  GetParam().misuse(tree);

  // This has to be an ASSERT, because back() on the next line needs at least one line to exist.
  ASSERT_EQ(driver.logLines().size(), lines + 1);
  EXPECT_EQ(driver.logLines().back(), std::string("engine misuse: ") + GetParam().line);
  EXPECT_EQ(snapshot(tree), before);
  // Two more frames show that the refused call left no delayed work behind that would change the
  // tree or log again later.
  driver.advanceFrames(2);
  EXPECT_EQ(snapshot(tree), before);
  EXPECT_EQ(driver.logLines().size(), lines + 1);
}
#else
// A debug build stops at the faulty call.
TEST_P(NodeMisuse, StopsADebugBuild) {
  // In this style the test program is started afresh for the child process instead of going on
  // from a fork of the current one.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The tree is built inside the statement, so it exists only in the process that is expected to
  // die. The pattern is looked for in that process's error output.
  EXPECT_DEATH(
      {
        Tree tree;
        driver.runScene(tree.scene);
        GetParam().misuse(tree);
      },
      "engine misuse");
}
#endif

INSTANTIATE_TEST_SUITE_P(Cases, NodeMisuse, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MisuseCase>& param) {
                           std::string name;
                           // GoogleTest does not accept spaces or punctuation in these names.
                           // "null child with z and tag" becomes "nullchildwithzandtag". The cast
                           // is needed because isalnum is undefined for negative char values.
                           for (const char* c = param.param.what; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

// What the rules allow stays allowed: a node taken out may go elsewhere, or back.
TEST(NodeRules, ANodeTakenOutMayBeAddedAgainAnywhere) {
  HeadlessDriver driver;
  Tree tree;
  driver.runScene(tree.scene);
  size_t lines = driver.logLines().size();
  // The tree's own reference keeps the child alive while it has no parent. Cleanup is declined, as
  // the node is going to be used again.
  tree.child->removeFromParentAndCleanup(false);
  tree.other->addChild(tree.child, 4, 11);
  EXPECT_EQ(tree.child->getParent(), tree.other);
  EXPECT_EQ(tree.child->getTag(), 11);
  // The new parent is in the running scene, so the child runs again as soon as it is added.
  EXPECT_TRUE(tree.child->isRunning());
  tree.other->removeChild(tree.child, false);
  tree.root->addChild(tree.child);
  EXPECT_EQ(tree.child->getParent(), tree.root);
  tree.loose->addChild(Node::create());
  EXPECT_EQ(tree.loose->getChildrenCount(), 1u);
  EXPECT_EQ(driver.logLines().size(), lines) << "no misuse reported";
}

#ifdef NDEBUG
// A node whose destructor still tries to run an action, or to hang itself on another node: both
// are refused, so nothing is left pointing at the freed node.
class DyingNode : public Node {
 public:
  // Both pointers are kept without a reference, so the caller must keep the node and the action
  // alive until the destructor has run.
  DyingNode(Node* keeper, Action* action) : keeper_(keeper), action_(action) {}
  ~DyingNode() override {
    // The order of these two calls sets the order of the log lines the test expects.
    runAction(action_);
    keeper_->addChild(this);
  }

 private:
  Node* keeper_;
  Action* action_;
};

TEST(NodeRules, ADyingNodeRunsNoActionAndJoinsNoTree) {
  HeadlessDriver driver;
  Tree tree;
  driver.runScene(tree.scene);
  RefPtr<Action> move(MoveBy::create(1, {10, 0}));
  // The node is made with new and not autoreleased, so its only reference is the one dropped below
  // and release() runs the destructor at once.
  auto* dying = new DyingNode(tree.root, move.get());
  size_t lines = driver.logLines().size();
  std::vector<NodeState> before = snapshot(tree);
  uint32_t moveReferences = move->getReferenceCount();

  dying->release();

  // One line is expected for each refused call. ASSERT guards the two indexed reads that follow.
  ASSERT_EQ(driver.logLines().size(), lines + 2);
  EXPECT_EQ(driver.logLines()[lines], "engine misuse: runAction: the node is being destroyed");
  EXPECT_EQ(driver.logLines()[lines + 1], "engine misuse: addChild: the child is being destroyed");
  EXPECT_EQ(move->getTarget(), nullptr) << "the action never started";
  EXPECT_EQ(move->getReferenceCount(), moveReferences) << "nobody kept the action";
  EXPECT_EQ(snapshot(tree), before);
  driver.advanceFrames(2);
  EXPECT_EQ(snapshot(tree), before);
}
#endif

}  // namespace
