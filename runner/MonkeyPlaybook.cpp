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
  };
}

}  // namespace runner
