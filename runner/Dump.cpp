/*
 * Walks the node tree depth first and builds the JSON text on the way back up. The world transform
 * and the visibility of the ancestors are handed down as arguments, so a node's place is worked
 * out from its parent's result.
 */
#include "runner/Dump.h"

#include "engine/scene/Node.h"
#include "runner/Json.h"

namespace runner {
namespace {

std::string dumpNode(const engine::Node* node, const engine::AffineTransform& parentToWorld,
                     bool parentVisible) {
  engine::AffineTransform world = parentToWorld.concat(node->getNodeToParentTransform());
  engine::Size size = node->getContentSize();
  // A Rect has no angle, so a turned node is reported by its upright bounds: 100 x 50 turned by 90
  // degrees gives w 50 and h 100.
  engine::Rect box = world.apply(engine::Rect{0, 0, size.width, size.height});
  bool visible = parentVisible && node->isVisible();

  JsonObject o;
  o.add("type", node->getDescription());
  o.add("name", node->getName());
  o.add("tag", node->getTag());
  std::string picture = node->getPictureFile();
  if (picture.empty())
    o.addNull("picture");
  else
    o.add("picture", picture);
  o.add("x", static_cast<double>(box.getMidX()));
  o.add("y", static_cast<double>(box.getMidY()));
  o.add("w", static_cast<double>(box.size.width));
  o.add("h", static_cast<double>(box.size.height));
  o.add("visible", visible);
  // Scale and rotation are the node's own values, unlike the world box above; the scale is the
  // horizontal one.
  o.add("scale", static_cast<double>(node->getScaleX()));
  o.add("rotation", static_cast<double>(node->getRotation()));
  o.add("flipX", node->isFlippedX());
  o.add("flipY", node->isFlippedY());
  o.add("opacity", static_cast<int>(node->getOpacity()));
  o.add("z", node->getLocalZOrder());
  // Null means the node has no enabled state, which differs from false.
  if (auto enabled = node->getEnabledState())
    o.add("enabled", *enabled);
  else
    o.addNull("enabled");
  std::string children = "[";
  bool first = true;
  for (const engine::Node* child : node->getChildren()) {
    if (!first) children += ',';
    first = false;
    children += dumpNode(child, world, visible);
  }
  children += ']';
  // The array is already JSON text and goes in raw; adding it as a string would quote it.
  o.addRaw("children", children);
  return o.str();
}

}  // namespace

std::string dumpNodeTree(const engine::Node* root) {
  if (!root) return "null";
  return dumpNode(root, engine::AffineTransform::identity(), true);
}

}  // namespace runner
