// A full-screen node that screens derive from; its anchor is the origin.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node {
 public:
  static Layer* create();
  bool init() override;
  std::string getDescription() const override { return "Layer"; }
};

}  // namespace engine
