#include "runner/MonkeyPlaybook.h"

namespace runner {

std::vector<MonkeyMove> gamePlaybook() {
  using K = MonkeyMove::Kind;
  return {
      // A cube lifted out of its bowl drops in once it is above the jug.
      {"Grinding", K::Drag, "G_ice_cubes_bowl.png", "G_jug.png", {0.5f, 1.3f}},
      {"Grinding", K::Drag, "G_sugar_bowl.png", "G_jug.png", {0.5f, 1.3f}},
      {"Grinding", K::Drag, "G_jug_cap.png", "G_jug_upper.png", {0.5f, 0.5f}},
      // Holding the push button pours.
      {"PouringScene", K::Hold, "PS_push", "", {}},
      // The lolly goes into the fridge, the door is tapped shut and, after the countdown, open.
      {"FreezingScreen", K::Drag, "SS_pour_shape", "FS_fridge.png", {0.5f, 0.6f}},
      {"FreezingScreen", K::Tap, "FS_fridge_door.png", "", {}},
      // The category buttons open the item bar (its items are buttons), a tap on the candy sticks
      // the chosen decoration on, the stuck decorations are dragged about on the candy and edited
      // with the tools (the scale and turn tools repeat while held), the theme button turns over
      // the backgrounds.
      {"Decoration", K::Tap, "DS_alfa_btn", "", {}},
      {"Decoration", K::Tap, "DS_funny_btn", "", {}},
      {"Decoration", K::Tap, "DS_sweet_btn", "", {}},
      {"Decoration", K::Tap, "DS_theme_btn", "", {}},
      {"Decoration", K::Tap, "SS_pour_shape", "", {}},
      {"Decoration", K::Drag, "DS_alfa#", "SS_pour_shape", {0.5f, 0.5f}, 0.4f, false},
      {"Decoration", K::Drag, "DS_funny#", "SS_pour_shape", {0.5f, 0.5f}, 0.4f, false},
      {"Decoration", K::Drag, "DS_sweet#", "SS_pour_shape", {0.5f, 0.5f}, 0.4f, false},
      {"Decoration", K::Hold, "DS_plus_btn", "", {}},
      {"Decoration", K::Hold, "DS_min_btn", "", {}},
      {"Decoration", K::Hold, "DS_rotate_left_btn", "", {}},
      {"Decoration", K::Hold, "DS_rotate_right_btn", "", {}},
      {"Decoration", K::Tap, "DS_flip_btn", "", {}},
      {"Decoration", K::Tap, "DS_delete_btn", "", {}},
      // Every touch on the candy takes a bite.
      {"Eating", K::Tap, "SS_pour_shape", "", {}},
  };
}

}  // namespace runner
