// The one way a person's choice reaches the game. The windows, the tests and
// the fuzzing driver build a Command and apply it here; whatever is not on
// offer at that moment is refused with the reason and changes nothing, so a
// stale window, a double click or a replayed trace can never act for the
// wrong player.
#pragma once

#include <string_view>

#include "state/command.h"
#include "state/game_state.h"

namespace quorbis {

struct CommandResult {
  bool applied = false;
  // Why it was refused: the message the game shows for a refused amount or
  // click, or why the button is not on offer now. Empty when applied.
  std::string_view refusal;
};

// Why `c` would be refused now, empty when it would be applied.
std::string_view CommandRefusal(const Game& g, const Command& c);

// Applies a person's command through the operation its button stands for.
// A command not on offer (its window closed, a hidden or disabled button,
// another player's turn, a computer player's turn) is refused before anything
// runs. A command the rules refuse (a bad amount, too little cash) shows the
// game's own message or tip, as the window always did, and changes nothing
// else. Every command that reaches its operation goes to the front end's
// OnCommand first, so a trace of them replays the game.
CommandResult ApplyCommand(Game& g, const Command& c);
// The same for a command without typed text.
inline CommandResult ApplyCommand(Game& g, CommandKind kind, int32_t arg = 0) {
  return ApplyCommand(g, Command{kind, arg, {}});
}

}  // namespace quorbis
