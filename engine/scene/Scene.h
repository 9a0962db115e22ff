// The root of what is on stage. Its content size is the visible size and its anchor the origin.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;
  std::string getDescription() const override { return "Scene"; }
  // The name of the screen this scene shows: its own class name, or for a plain scene holding a
  // screen layer, that layer's class name.
  std::string getScreenName() const;
};

}  // namespace engine
