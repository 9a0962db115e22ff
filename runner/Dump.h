// The running scene's node tree as JSON, for scripts and tests to look at.
#pragma once

#include <string>

namespace engine {
class Node;
}

namespace runner {

// One object per node: type, name, tag, picture, world centre x/y, world box w/h, visible (with
// every ancestor), scale, rotation, flipX, flipY, opacity, z, enabled (menu items and widgets) and
// children.
std::string dumpNodeTree(const engine::Node* root);

}  // namespace runner
