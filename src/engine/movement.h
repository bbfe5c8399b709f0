// Moving a token: the split into straight runs along the board's sides, the
// salary on reaching GO, the bank settlement on reaching or passing square
// 21.
#pragma once

#include <functional>

#include "cards/jail.h"
#include "state/game_state.h"
#include "state/ui_calls.h"

namespace quorbis {

// Moves the token at once and plays the arrival's sound, waiting for nothing:
// where somebody watches, the turn engine paces its moves itself.
void PlayerMove(Game& g, int PlayerID, int DiceNo, bool StepOrLoc, bool IsBack);
// The same move up to its arrival, for a turn that waits for the arrival's
// sound in a step of its own. False when the game stopped on the way.
bool WalkPlayer(Game& g, int PlayerID, int DiceNo, bool StepOrLoc, bool IsBack);
// A move of `DiceNo` squares (backwards when `IsBack`) whose walk the front
// end paces: each stretch ends in a step of its own, and `done` runs, in the
// step that ends the move, with whether the token arrived (false: the game
// stopped).
void WalkPlayerThen(Game& g, int PlayerID, int DiceNo, bool IsBack,
                    std::function<void(Game&, bool)> done);
void MoveAction(Game& g, int PlayerID, int FromNo, int ToNo, bool IsBack);
// The corner at which the side leading to (IsTo) or away from a square begins.
int GetPoint(int LocNo, bool IsTo);

}  // namespace quorbis
