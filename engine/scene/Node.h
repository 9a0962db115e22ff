// The base of everything in the scene graph: a transform (position, anchor, content size, scale,
// rotation, flips), visibility and opacity, z-order with stable ties, tag and name, children, and a
// lifecycle of enter / exit / clean-up. A node's timers and actions run only while it is on stage.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class Renderer;
class Scheduler;

class Node : public Ref {
 public:
  static constexpr int INVALID_TAG = -1;

  static Node* create();
  // The node type's own set-up; subclasses chain to their base and report success.
  virtual bool init();

  // Class name for finders and dumps ("Node", "Sprite", ... or a game class's own name).
  virtual std::string getDescription() const { return "Node"; }
  // The picture file this node shows itself ("" for none); its children report their own.
  virtual std::string getPictureFile() const { return {}; }
  // Menu items and widgets say whether they take touches; other nodes have no such state.
  virtual std::optional<bool> getEnabledState() const { return std::nullopt; }

  // --- transform -------------------------------------------------------------------------
  virtual void setPosition(Vec2 position);
  void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
  Vec2 getPosition() const { return position_; }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
  void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }
  // Normalised: (0,0) bottom-left of the content, (1,1) top-right.
  virtual void setAnchorPoint(Vec2 anchor);
  Vec2 getAnchorPoint() const { return anchor_; }
  Vec2 getAnchorPointInPoints() const {
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
  }
  virtual void setContentSize(Size size);
  Size getContentSize() const { return contentSize_; }
  void setScale(float s) { setScaleX(s), setScaleY(s); }
  void setScale(float sx, float sy) { setScaleX(sx), setScaleY(sy); }
  virtual void setScaleX(float s);
  virtual void setScaleY(float s);
  // The x scale (the common one when both are equal).
  float getScale() const { return scaleX_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  // Degrees, clockwise positive.
  virtual void setRotation(float degrees);
  float getRotation() const { return rotation_; }
  virtual void setFlippedX(bool flipped) { flippedX_ = flipped; }
  virtual void setFlippedY(bool flipped) { flippedY_ = flipped; }
  bool isFlippedX() const { return flippedX_; }
  bool isFlippedY() const { return flippedY_; }

  // Parent space from this node's own space.
  AffineTransform getNodeToParentTransform() const;
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const;
  Vec2 convertToNodeSpace(Vec2 worldPoint) const;
  Vec2 convertToWorldSpace(Vec2 nodePoint) const;
  // The content rectangle in the parent's space.
  Rect getBoundingBox() const;

  // --- appearance ------------------------------------------------------------------------
  virtual void setVisible(bool visible) { visible_ = visible; }
  bool isVisible() const { return visible_; }
  // True when this node and every ancestor are visible.
  bool isVisibleInTree() const;
  virtual void setOpacity(uint8_t opacity);
  uint8_t getOpacity() const { return opacity_; }
  // The opacity used for drawing: own opacity times the parent's, when cascading is on.
  uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
  void setCascadeOpacityEnabled(bool enabled);
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  virtual void setColor(Color3B color) { color_ = color; }
  Color3B getColor() const { return color_; }

  // --- tree ------------------------------------------------------------------------------
  // A null child, one that has a parent, the node itself or one of its ancestors is refused
  // (engine/base/Misuse.h), as is removing a node that is not a child of this one.
  void addChild(Node* child);
  void addChild(Node* child, int localZOrder);
  void addChild(Node* child, int localZOrder, int tag);
  void addChild(Node* child, int localZOrder, const std::string& name);
  // Removing with clean-up stops the child's actions and timers and its touch listeners.
  void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(const std::string& name, bool cleanup = true);
  void removeAllChildren() { removeAllChildrenWithCleanup(true); }
  void removeAllChildrenWithCleanup(bool cleanup);
  void removeFromParent() { removeFromParentAndCleanup(true); }
  void removeFromParentAndCleanup(bool cleanup);
  Node* getParent() const { return parent_; }
  // Children in draw order (z-order, ties in order of arrival).
  const std::vector<Node*>& getChildren() const;
  size_t getChildrenCount() const { return children_.size(); }
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  virtual void setLocalZOrder(int z);
  int getLocalZOrder() const { return localZOrder_; }
  uint64_t getOrderOfArrival() const { return orderOfArrival_; }
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  void setName(const std::string& name) { name_ = name; }
  const std::string& getName() const { return name_; }

  // --- lifecycle -------------------------------------------------------------------------
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  virtual void onExit();
  // Stops actions, timers and touch listeners of this node and all its descendants.
  virtual void cleanup();
  bool isRunning() const { return running_; }

  // --- actions ---------------------------------------------------------------------------
  // Refused (engine/base/Misuse.h) while the node is being destroyed.
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  size_t getNumberOfRunningActions() const;

  // --- timers (keyed by name; see Scheduler for the exact timing) -------------------------
  void scheduleOnce(const std::function<void(float)>& callback, float delay,
                    const std::string& key);
  void schedule(const std::function<void(float)>& callback, float interval, unsigned repeat,
                float delay, const std::string& key);
  void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
  // The node's update(dt) every frame.
  void scheduleUpdate();
  void unscheduleUpdate();
  virtual void update(float dt);
  void unschedule(const std::string& key);
  void unscheduleAllCallbacks();
  bool isScheduled(const std::string& key) const;
  void pause();
  void resume();

  // --- drawing ---------------------------------------------------------------------------
  // Draws children with negative z, the node itself, then the other children.
  virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
  virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

 public:
  Node();

 protected:
  ~Node() override;

  void sortAllChildren() const;
  // False (with a misuse report) when `child` may not be added here.
  bool canAdopt(const Node* child) const;
  void adopt(Node* child, int localZOrder);
  void updateDisplayedOpacity(uint8_t parentOpacity);

  Scheduler* scheduler_ = nullptr;
  ActionManager* actionManager_ = nullptr;
  EventDispatcher* eventDispatcher_ = nullptr;

  Node* parent_ = nullptr;
  mutable std::vector<Node*> children_;
  mutable bool reorderDirty_ = false;

  Vec2 position_;
  Vec2 anchor_;
  Size contentSize_;
  float scaleX_ = 1;
  float scaleY_ = 1;
  float rotation_ = 0;
  bool flippedX_ = false;
  bool flippedY_ = false;
  bool visible_ = true;
  uint8_t opacity_ = 255;
  uint8_t displayedOpacity_ = 255;
  bool cascadeOpacity_ = false;
  Color3B color_;

  int localZOrder_ = 0;
  uint64_t orderOfArrival_ = 0;
  int tag_ = INVALID_TAG;
  std::string name_;
  bool running_ = false;
  bool transitionFinished_ = false;
};

// Creates a T with its init(), hands it to the autorelease pool, or returns null when init fails.
template <class T, class... Args>
T* createNode(Args&&... args) {
  T* node = new T(std::forward<Args>(args)...);
  if (!node->init()) {
    node->release();
    return nullptr;
  }
  node->autorelease();
  return node;
}

}  // namespace engine
