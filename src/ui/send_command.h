// A person's clicks on their way to the game.
#pragma once

#include <cstdint>

#include "engine/commands.h"

namespace quorbis::ui {

// Sends a click to the game. A click that arrives while a step of the game
// is running (in one of its pauses, or while a tip shows) waits for that
// step to end: it is posted, and checked again when it runs, so no click
// ever acts in the middle of a rule. The answers to the modal window the
// step waits on (the bank, the casino, the asset dialog of a loan) and
// quitting act at once.
void SendCommand(Game& g, const Command& c);
void SendCommand(Game& g, CommandKind kind, int32_t arg = 0);

}  // namespace quorbis::ui
