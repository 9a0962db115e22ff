/*
 * Lists what a finger could do on the current screen. One walk over the visible nodes sorts each
 * into a scroll area, a button or a picture of the playbook, and pieces are paired with their drop
 * targets once the walk is over. Positions are world coordinates, compared directly with the
 * design area.
 */
#include "runner/MonkeyScan.h"

#include <cctype>

#include "engine/scene/DrawOrder.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace runner {
namespace {

// Smaller than this (design units) a finger cannot aim at it: a button still popping in.
constexpr float kSmallest = 8;

engine::Rect worldBox(const engine::Node* node) {
  engine::Size size = node->getContentSize();
  return node->getNodeToWorldTransform().apply(engine::Rect{0, 0, size.width, size.height});
}

bool startsWith(const std::string& text, const std::string& prefix) {
  // An empty name would otherwise match every picture.
  if (prefix.empty()) return false;
  if (prefix.back() != '#') return text.compare(0, prefix.size(), prefix) == 0;
  // For "DS_sweet#" the length is 8, so "DS_sweet3.png" passes on the '3' at index 8. A name that
  // ends right after the prefix fails the size test.
  size_t length = prefix.size() - 1;
  return text.size() > length && text.compare(0, length, prefix, 0, length) == 0 &&
         std::isdigit(static_cast<unsigned char>(text[length]));
}

// The picture a node shows: its own, else the first one drawn under it.
std::string shownPicture(engine::Node* node) {
  // Menu items and widgets often have no picture of their own, so the first one below them stands
  // for the button in the back-button test.
  std::string picture = node->getPictureFile();
  if (!picture.empty()) return picture;
  engine::forEachInDrawOrder(node, engine::DrawOrderScope::Visible, [&](engine::Node* n) {
    if (picture.empty()) picture = n->getPictureFile();
  });
  return picture;
}

// Only the centre has to be on the screen, edges included, since that is where the finger goes; a
// piece that hangs half outside still counts.
bool aimable(const engine::Rect& box, engine::Size screen) {
  engine::Vec2 centre{box.getMidX(), box.getMidY()};
  return box.size.width >= kSmallest && box.size.height >= kSmallest && centre.x >= 0 &&
         centre.y >= 0 && centre.x <= screen.width && centre.y <= screen.height;
}

bool isButton(engine::Node* node, engine::Vec2 centre) {
  // A menu item is off when its menu is off, whatever its own state. One without a Menu as parent
  // is judged alone.
  if (auto* item = dynamic_cast<engine::MenuItem*>(node)) {
    auto* menu = dynamic_cast<engine::Menu*>(item->getParent());
    return item->isEnabled() && (!menu || menu->isEnabled());
  }
  // The hit and clipping tests at the centre drop widgets that are enabled but out of reach, such
  // as a list entry scrolled out of its window.
  auto* widget = dynamic_cast<engine::ui::Widget*>(node);
  return widget && !dynamic_cast<engine::ui::ScrollView*>(node) && widget->isTouchEnabled() &&
         widget->isEnabled() && widget->hitTest(centre) &&
         widget->isClippingParentContainsPoint(centre);
}

// A button's own pictures are pressed with it, never dragged or held on their own.
bool insideButton(const engine::Node* node) {
  // The climb starts at the parent, so the node itself does not count.
  for (const engine::Node* n = node->getParent(); n; n = n->getParent())
    if (dynamic_cast<const engine::MenuItem*>(n) || dynamic_cast<const engine::ui::Widget*>(n))
      return true;
  return false;
}

}  // namespace

MonkeyScene scanScene(engine::Scene* scene, engine::Size screen,
                      const std::vector<MonkeyMove>& playbook, const std::string& backPicture) {
  MonkeyScene found;
  if (!scene) return found;
  found.screen = scene->getScreenName();

  // These point into the playbook, which outlives the call; the pointers later serve as the
  // identity of a move.
  std::vector<const MonkeyMove*> moves;
  for (const MonkeyMove& m : playbook)
    if (m.screen == found.screen) moves.push_back(&m);
  // Pieces and targets as they are found; a drag needs both.
  std::vector<std::pair<const MonkeyMove*, engine::Rect>> pieces, targets;

  engine::forEachInDrawOrder(scene, engine::DrawOrderScope::Visible, [&](engine::Node* node) {
    engine::Rect box = worldBox(node);
    if (!aimable(box, screen)) return;
    engine::Vec2 centre{box.getMidX(), box.getMidY()};
    if (auto* list = dynamic_cast<engine::ui::ScrollView*>(node)) {
      if (list->isTouchEnabled() && list->isEnabled())
        found.scrolls.push_back(
            {box, list->getDirection() == engine::ui::ScrollView::Direction::VERTICAL});
      // Ends the work for this node only; entries of the list come by as nodes of their own.
      return;
    }
    if (isButton(node, centre)) {
      std::string picture = shownPicture(node);
      found.buttons.push_back({centre, picture, picture == backPicture});
      return;
    }
    // The node's own picture only: a child's picture is met when the child is visited.
    std::string picture = node->getPictureFile();
    if (picture.empty() || insideButton(node)) return;
    // No early exit, as one picture can serve several moves: on the Decoration screen
    // SS_pour_shape is tapped and is also the target of three drags.
    for (const MonkeyMove* m : moves) {
      if (startsWith(picture, m->piece)) {
        if (m->kind == MonkeyMove::Kind::Hold) found.holds.push_back({centre, picture, false});
        if (m->kind == MonkeyMove::Kind::Tap) found.taps.push_back({centre, picture, false});
        if (m->kind == MonkeyMove::Kind::Drag) pieces.emplace_back(m, box);
      }
      if (m->kind == MonkeyMove::Kind::Drag && startsWith(picture, m->target))
        targets.emplace_back(m, box);
    }
  });

  // Every piece is paired with every target of its move, so two cubes and one jug give two drags,
  // and a missing target gives none. Comparing moves keeps apart those that share a target
  // picture.
  for (const auto& [move, from] : pieces)
    for (const auto& [targetMove, to] : targets) {
      if (targetMove != move) continue;
      // With at {0.5, 1.3} and a box 80 by 100 whose lowest corner is (100, 200), the point is
      // (140, 330), 30 beyond the box.
      engine::Vec2 point{to.getMinX() + move->at.x * to.size.width,
                         to.getMinY() + move->at.y * to.size.height};
      engine::Vec2 centre{from.getMidX(), from.getMidY()};
      engine::Size spread{move->spread * to.size.width, move->spread * to.size.height};
      // The last value is set only for moves that settle, so a decoration already on the candy is
      // not marked as done.
      found.drags.push_back(
          {centre, point, spread, move->piece, move->settles && to.containsPoint(centre)});
    }
  return found;
}

}  // namespace runner
