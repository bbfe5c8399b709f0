// The one way a player's choice reaches the game. The windows, the tests and
// the fuzzing driver build a person's Command and apply it here; a computer
// player's choices arrive here too (state/robot_choice.h). Whatever is not
// on offer at that moment is refused with the reason and changes nothing, so
// a stale window, a double click or a replayed trace can never act for the
// wrong player.
#pragma once

#include <string_view>

#include "state/command.h"
#include "state/game_state.h"

namespace quorbis {

// Why `c` would be refused now, empty when it would be applied.
std::string_view CommandRefusal(const Game& g, const Command& c);

// Applies a command through the operation its button or choice stands for.
// A command not on offer (its window closed, a hidden or disabled button,
// another player's turn, a computer player's turn) is refused before anything
// runs. A command the rules refuse (a bad amount, too little cash) shows the
// game's own message or tip, as the window always did, and changes nothing
// else. Every command that reaches its operation goes to the front end's
// OnCommand first, so a trace of them replays the game. A computer player's
// command is refused on a person's turn, a person's on a computer player's.
CommandResult ApplyCommand(Game& g, const Command& c);
// Makes ApplyCommand the entry point of the computer players' choices; the
// engine does so when a game starts or resumes.
void InstallCommandPath();
// The same for a command without typed text.
inline CommandResult ApplyCommand(Game& g, CommandKind kind, int32_t arg = 0) {
  return ApplyCommand(g, Command{kind, arg, {}});
}

}  // namespace quorbis
