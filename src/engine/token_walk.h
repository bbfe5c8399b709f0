// The frames of a token's walk on the board picture, worked out by the front
// ends from the board's layout: the rules ask for a walk in squares.
#pragma once

#include <functional>

#include "state/front_end.h"
#include "state/game_state.h"

namespace quorbis {

// Draws the frames of one stretch through `draw(x, y)`, 4 pixels apart along
// the stretch's axis, then the token exactly on the leg's end; runs
// `between_frames` after each frame but the last and stops when it returns
// false. Returns false when stopped.
bool WalkFrames(const Game& g, const TokenStretch& stretch,
                const std::function<void(int, int)>& draw,
                const std::function<bool()>& between_frames);

// Draws through `draw(x, y)` the one frame of a token standing on a square
// (nothing for a player or square off the board).
void DrawStandingToken(const Game& g, int player, int square,
                       const std::function<void(int, int)>& draw);

}  // namespace quorbis
