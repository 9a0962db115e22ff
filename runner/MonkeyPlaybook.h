// Where the game's pieces go, for the monkey: what a player drags, holds and taps on each screen
// beyond its buttons. Without it the monkey would almost never fill the jug or load the fridge.
#pragma once

#include <vector>

#include "runner/MonkeyScan.h"

namespace runner {

std::vector<MonkeyMove> gamePlaybook();
// The picture of every button that leads one screen back.
inline constexpr const char* kBackButtonPicture = "BackBtn.png";

}  // namespace runner
