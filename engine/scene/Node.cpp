/*
 * Implements the scene tree: ownership of children, transforms, opacity, scene events and drawing.
 * addChild() checks the child with canAdopt() and links it with adopt(), which also enters it when
 * the parent is running; removeChild() takes it through exit and optional clean-up before
 * unlinking it. Actions, timers and listeners live in the director's services under the node as
 * target; onEnter() resumes the first two, onExit() pauses them, and cleanup() or the destructor
 * removes all three. Children are sorted lazily, when getChildren() or visit() needs the order.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Misuse.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/DrawOrder.h"

namespace engine {
namespace {
// One counter serves all nodes and grows with each adoption or change of z-order, so a larger
// value means a later arrival.
uint64_t nextOrderOfArrival = 1;
}

Node::Node() {
  Director& director = Director::getInstance();
  scheduler_ = director.getScheduler();
  actionManager_ = director.getActionManager();
  eventDispatcher_ = director.getEventDispatcher();
}

Node::~Node() {
  // A child may outlive this node through other references, so its parent pointer is cleared
  // before the release.
  for (Node* child : children_) {
    child->parent_ = nullptr;
    child->release();
  }
  // The services know the node by its address, so its entries must go before the object does.
  actionManager_->removeAllActionsFromTarget(this);
  scheduler_->unscheduleAllForTarget(this);
  eventDispatcher_->removeEventListenersForTarget(this);
}

Node* Node::create() { return createNode<Node>(); }

bool Node::init() { return true; }

void Node::setPosition(Vec2 position) { position_ = position; }
void Node::setAnchorPoint(Vec2 anchor) { anchor_ = anchor; }
void Node::setContentSize(Size size) { contentSize_ = size; }
void Node::setScaleX(float s) { scaleX_ = s; }
void Node::setScaleY(float s) { scaleY_ = s; }
void Node::setRotation(float degrees) { rotation_ = degrees; }

// Position, then rotation, then scale, then the anchor moved to the origin, multiplied out by
// hand: every node computes this every frame.
AffineTransform Node::getNodeToParentTransform() const {
  Vec2 anchor = getAnchorPointInPoints();
  AffineTransform t = AffineTransform::scaling(scaleX_, scaleY_);
  if (rotation_ != 0) t = AffineTransform::rotationClockwise(rotation_).concat(t);
  // The translation makes the anchor land on the position. With anchor (50, 20), scale 2, no
  // rotation and position (100, 100), tx = -100 + 100 = 0 and ty = -40 + 100 = 60, so the anchor
  // maps to (100, 100).
  t.tx = t.a * -anchor.x + t.c * -anchor.y + position_.x;
  t.ty = t.b * -anchor.x + t.d * -anchor.y + position_.y;
  return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  // Each ancestor's transform goes on the outside, applied after those below it. Nothing is
  // cached, so the cost grows with the depth of the node.
  for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().concat(t);
  return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
  return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
  return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
  return getNodeToWorldTransform().apply(nodePoint);
}

// The result is in the parent's coordinates, not the node's own or the world's.
Rect Node::getBoundingBox() const {
  return getNodeToParentTransform().apply(Rect{0, 0, contentSize_.width, contentSize_.height});
}

bool Node::isVisibleInTree() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->visible_) return false;
  return true;
}

void Node::setOpacity(uint8_t opacity) {
  opacity_ = opacity;
  // A node without a parent, or under one that does not cascade, is treated as if the parent were
  // fully opaque.
  uint8_t parentOpacity =
      (parent_ && parent_->cascadeOpacity_) ? parent_->displayedOpacity_ : uint8_t{255};
  updateDisplayedOpacity(parentOpacity);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
  cascadeOpacity_ = enabled;
  // Setting the same opacity again recomputes the subtree, which must now receive a different
  // value from this node.
  setOpacity(opacity_);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
  // The product is computed as int and the division rounds down: 128 under a parent at 128 gives
  // 16384 / 255 = 64.
  displayedOpacity_ = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
  uint8_t passOn = cascadeOpacity_ ? displayedOpacity_ : uint8_t{255};
  for (Node* child : children_) child->updateDisplayedOpacity(passOn);
}

// Each broken rule is reported on its own line; nothing of the tree is touched.
bool Node::canAdopt(const Node* child) const {
  if (!child) {
    reportMisuse("addChild: the child is null");
    return false;
  }
  if (child == this) {
    reportMisuse("addChild: a node cannot be its own child");
    return false;
  }
  if (child->parent_) {
    reportMisuse("addChild: the child already has a parent");
    return false;
  }
  // Adopting an ancestor would close a loop, and the recursive walks down the tree would never
  // end.
  for (const Node* p = parent_; p; p = p->parent_) {
    if (p == child) {
      reportMisuse("addChild: the child is an ancestor of this node");
      return false;
    }
  }
  if (child->getReferenceCount() == 0) {
    reportMisuse("addChild: the child is being destroyed");
    return false;
  }
  return true;
}

void Node::addChild(Node* child) {
  if (canAdopt(child)) adopt(child, child->localZOrder_);
}

void Node::addChild(Node* child, int localZOrder) {
  if (canAdopt(child)) adopt(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
  if (!canAdopt(child)) return;
  // Set only after the check, so a refused child keeps its old tag, and before adopt(), so its
  // onEnter() already sees the new one.
  child->tag_ = tag;
  adopt(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
  if (!canAdopt(child)) return;
  child->name_ = name;
  adopt(child, localZOrder);
}

void Node::adopt(Node* child, int localZOrder) {
  // The parent owns one reference to the child, given back in removeChild() or the destructor.
  // Links, order and opacity are all in place before onEnter() runs, so callbacks find the child
  // fully part of the tree.
  child->retain();
  child->parent_ = this;
  child->localZOrder_ = localZOrder;
  child->orderOfArrival_ = nextOrderOfArrival++;
  children_.push_back(child);
  reorderDirty_ = true;
  child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : uint8_t{255});
  if (running_) {
    child->onEnter();
    // A child added after the transition has ended would miss the parent's announcement, so it
    // gets its own; one added earlier receives it along with its siblings.
    if (transitionFinished_) child->onEnterTransitionDidFinish();
  }
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child) {
    reportMisuse("removeChild: the child is null");
    return;
  }
  if (child->parent_ != this) {
    reportMisuse("removeChild: the node is not a child of this node");
    return;
  }
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  // Keep the child alive through its exit callbacks even if they drop other references.
  RefPtr<Node> keep(child);
  // The exit calls and the clean-up run while the child is still linked, so they can reach its
  // parent.
  if (running_) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  if (cleanup) child->cleanup();
  // The callbacks may have added, removed or sorted children, which invalidates the earlier
  // iterator, so the child is looked up again.
  it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) children_.erase(it);
  child->parent_ = nullptr;
  child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
  if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

// The list is read afresh on each round because exit callbacks may change it; taking the last
// child avoids shifting the rest.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
  while (!children_.empty()) removeChild(children_.back(), cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

const std::vector<Node*>& Node::getChildren() const {
  sortAllChildren();
  return children_;
}

// Sorts by z-order, then arrival: z 0 (arrival 7), z -1 (arrival 9), z 0 (arrival 5) becomes
// arrivals 9, 5, 7. Removal keeps the order intact, so only additions and z changes set the flag.
void Node::sortAllChildren() const {
  if (!reorderDirty_) return;
  std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
    if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
    return a->orderOfArrival_ < b->orderOfArrival_;
  });
  reorderDirty_ = false;
}

// When several children share the tag, the first in the list as it currently stands is returned;
// the list is not sorted here.
Node* Node::getChildByTag(int tag) const {
  for (Node* child : children_)
    if (child->tag_ == tag) return child;
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (Node* child : children_)
    if (child->name_ == name) return child;
  return nullptr;
}

void Node::setLocalZOrder(int z) {
  // Setting the same z-order leaves the node's place among its equals unchanged.
  if (localZOrder_ == z) return;
  localZOrder_ = z;
  // A re-ordered node goes behind the others of its new z-order, like a fresh arrival.
  orderOfArrival_ = nextOrderOfArrival++;
  if (parent_) parent_->reorderDirty_ = true;
}

namespace {
// Walks a copy that holds references, so a callback may change the real list or drop a child
// without upsetting the loop. Callers compare parent_ to pass over children that were removed on
// the way.
template <class F>
void forEachChildSafely(const std::vector<Node*>& children, F f) {
  std::vector<RefPtr<Node>> copy(children.begin(), children.end());
  for (auto& child : copy) f(child.get());
}
}  // namespace

void Node::onEnter() {
  transitionFinished_ = false;
  // Set before the children are entered: a child added by one of their callbacks is not in the
  // copied list, and adopt() enters it because the node already counts as running.
  running_ = true;
  resume();
  forEachChildSafely(children_, [this](Node* c) {
    if (c->parent_ == this) c->onEnter();
  });
}

void Node::onEnterTransitionDidFinish() {
  transitionFinished_ = true;
  forEachChildSafely(children_, [this](Node* c) {
    if (c->parent_ == this) c->onEnterTransitionDidFinish();
  });
}

void Node::onExitTransitionDidStart() {
  forEachChildSafely(children_, [this](Node* c) {
    if (c->parent_ == this) c->onExitTransitionDidStart();
  });
}

void Node::onExit() {
  pause();
  // Cleared before the children exit, so a child added by their callbacks is not entered.
  running_ = false;
  forEachChildSafely(children_, [this](Node* c) {
    if (c->parent_ == this) c->onExit();
  });
}

// Strips actions, timers and listeners from the whole subtree but leaves the children attached.
void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  eventDispatcher_->removeEventListenersForTarget(this);
  forEachChildSafely(children_, [](Node* c) { c->cleanup(); });
}

Action* Node::runAction(Action* action) {
  if (getReferenceCount() == 0) {
    reportMisuse("runAction: the node is being destroyed");
    return action;
  }
  // An action given to a node that is not running starts paused and waits for resume() in
  // onEnter(). The scheduling methods below pass the same flag.
  actionManager_->addAction(action, this, !running_);
  return action;
}

void Node::stopAllActions() { actionManager_->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actionManager_->removeAction(action); }
void Node::stopActionByTag(int tag) { actionManager_->removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actionManager_->getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const {
  return actionManager_->getNumberOfRunningActionsInTarget(this);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay,
                        const std::string& key) {
  scheduler_->scheduleOnce(callback, this, delay, !running_, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned repeat,
                    float delay, const std::string& key) {
  scheduler_->schedule(callback, this, interval, repeat, delay, !running_, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval,
                    const std::string& key) {
  scheduler_->schedule(callback, this, interval, REPEAT_FOREVER, 0, !running_, key);
}

// The lambda holds a bare pointer to the node, so the entry must be unscheduled before the node is
// gone; the destructor sees to that.
void Node::scheduleUpdate() {
  scheduler_->scheduleUpdate([this](float dt) { update(dt); }, this, 0, !running_);
}

void Node::unscheduleUpdate() { scheduler_->unscheduleUpdate(this); }
void Node::update(float) {}
void Node::unschedule(const std::string& key) { scheduler_->unschedule(key, this); }
void Node::unscheduleAllCallbacks() { scheduler_->unscheduleAllForTarget(this); }
bool Node::isScheduled(const std::string& key) const { return scheduler_->isScheduled(key, this); }

void Node::pause() {
  scheduler_->pauseTarget(this);
  actionManager_->pauseTarget(this);
}

void Node::resume() {
  scheduler_->resumeTarget(this);
  actionManager_->resumeTarget(this);
}

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
  // Returning here skips the children as well, so hiding a node hides everything under it.
  if (!visible_) return;
  // The world transform is handed down the recursion, which spares each node the walk up its
  // ancestors.
  AffineTransform world = parentToWorld.concat(getNodeToParentTransform());
  // visitInDrawOrder() splits the list at the first z that is not negative, so it needs sorted
  // children: with z -1, 0 and 2, this node is drawn after the first.
  sortAllChildren();
  visitInDrawOrder(
      children_, [&](Node* child) { child->visit(renderer, world); },
      [&] { draw(renderer, world); });
}

// A plain node draws nothing itself and serves only to group and place its children.
void Node::draw(Renderer&, const AffineTransform&) {}

}  // namespace engine
