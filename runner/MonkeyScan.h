// What the monkey can reach on the screen in front of it: the visible, enabled buttons (menu items
// and touchable widgets), the list views a finger can scroll, and the gestures of the game's own
// pieces that its playbook names (a piece dragged onto its target, a picture held or tapped).
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Scene;
}

namespace runner {

// One gesture that no button shows. Pictures are matched by the start of their file name; a
// name given ending in '#' must go on with a digit there ("DS_alfa#" is "DS_alfa12.png", not
// "DS_alfa_btn.png").
struct MonkeyMove {
  enum class Kind { Drag, Hold, Tap };
  std::string screen;  // the screen class it is played on
  Kind kind = Kind::Tap;
  std::string piece;   // the picture dragged, held or tapped
  std::string target;  // Drag: the picture it goes to
  // Drag: where on the target's box it goes, as fractions of the box (may lie outside it).
  engine::Vec2 at{0.5f, 0.5f};
  // Drag: how far from there it may land either way, as a fraction of the box.
  float spread = 0;
  // Drag: a piece that lies on its target is done with (a lid on its jug); else it goes on being
  // moved about there (a decoration on the candy).
  bool settles = true;
};

struct MonkeySpot {
  engine::Vec2 point;   // design units
  std::string picture;  // what shows there ("" when nothing does)
  bool back = false;    // a button that leads one screen back
};

struct MonkeyDrag {
  engine::Vec2 from;
  engine::Vec2 to;
  engine::Size spread;  // to may be this far off either way
  std::string picture;
  bool onTarget = false;  // the piece already lies on its target
};

struct MonkeyScroll {
  engine::Rect area;
  bool vertical = true;
};

struct MonkeyScene {
  std::string screen;  // "" when nothing runs
  std::vector<MonkeySpot> buttons;
  std::vector<MonkeyScroll> scrolls;
  std::vector<MonkeyDrag> drags;
  std::vector<MonkeySpot> holds;
  std::vector<MonkeySpot> taps;
  bool hasMoves() const {
    return !buttons.empty() || !drags.empty() || !holds.empty() || !taps.empty();
  }
};

// Looks at `scene` in draw order, keeping only what lies inside the design area `screen`.
// Buttons showing `backPicture` are marked as leading back.
MonkeyScene scanScene(engine::Scene* scene, engine::Size screen,
                      const std::vector<MonkeyMove>& playbook, const std::string& backPicture);

}  // namespace runner
