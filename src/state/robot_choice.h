// A computer player's choice reaches the game through the same entry point as
// a person's click, so that it is checked, traced and replayed the same way.
// That entry point belongs to the turn engine, above the rules that ask a
// computer player what he does; the engine installs it when a game starts,
// and the rules hand the choice up through here without knowing the engine.
#pragma once

#include "state/command.h"
#include "state/game_state.h"

namespace quorbis {

using CommandApplier = CommandResult (*)(Game&, const Command&);
void InstallCommandApplier(CommandApplier apply);

// Applies a computer player's choice (a Robot* command) for the current
// player.
CommandResult ApplyRobotChoice(Game& g, const Command& c);

}  // namespace quorbis
