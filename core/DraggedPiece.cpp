/*
 * Places a held piece directly and moves a released one by an action sequence, remembering nothing
 * between calls.
 */
#include "core/DraggedPiece.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Node.h"

namespace dragged_piece {

bool follow(engine::Node* piece, engine::Vec2 finger, float line) {
  piece->setPosition(finger);
  // Strictly above: a finger exactly on the line has not arrived.
  return finger.y > line;
}

void slideBack(engine::Node* piece, engine::Vec2 home, float seconds,
               const std::function<void()>& arrived) {
  piece->runAction(engine::Sequence::create(engine::MoveTo::create(seconds, home),
                                            engine::CallFunc::create(arrived)));
}

}  // namespace dragged_piece
