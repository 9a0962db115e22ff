// The privacy policy's ways to reach the publisher as links: its mail address and its web page,
// underlined where they stand in the text. A tap on one (not a drag that scrolls the policy)
// leaves the game for it, behind the grown-up gate.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine::ui {
class ListView;
class Text;
}  // namespace engine::ui

struct PolicyLink {
  std::string url;    // "mailto:..." or "https://..."
  engine::Rect area;  // where its words stand, in the text's own space
};

// The links as the text is laid out now; a link broken over two lines is not one.
std::vector<PolicyLink> findPolicyLinks(const engine::ui::Text* text);
// Underlines the links and opens the one tapped while the list shows it.
void addPolicyLinks(engine::ui::Text* text, engine::ui::ListView* list);
