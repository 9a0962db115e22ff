// A piece the finger carries across a screen (a cube out of its bowl, the lolly into the fridge):
// held, it sits under the finger; lifted above a line, wherever across the screen, it has
// arrived; let go short of it, it can slide back to where it came from. Each screen keeps its
// own flags for who holds what; these only move the piece.
#pragma once

#include <functional>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

namespace dragged_piece {

// Puts the piece under the finger (a point in the piece's parent's space) and says whether the
// finger is above `line`, a height in that space; how far across does not count.
bool follow(engine::Node* piece, engine::Vec2 finger, float line);

// Slides the piece to `home` over `seconds`, then calls `arrived`; neither happens once the piece
// has been removed with clean-up.
void slideBack(engine::Node* piece, engine::Vec2 home, float seconds,
               const std::function<void()>& arrived);

}  // namespace dragged_piece
