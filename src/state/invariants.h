// The invariants of a game's state that must hold whenever no rule is
// running (after every click, every posted turn). Debug and sanitizer builds
// (and any build with QUORBIS_CHECK_INVARIANTS) check them after every step
// of the turn engine; the long randomized games check them after every step
// in every build.
#pragma once

#include <string>
#include <vector>

#include "state/game_state.h"

namespace quorbis {

struct InvariantOptions {
  // The money invariants (TAV, Worth, Ranking, negative cash only with an
  // open debt) need the economy's rules in the build.
  bool money = true;
};

// Every violation found, as readable lines; empty when the state is sound.
std::vector<std::string> CheckInvariants(const Game& g, const InvariantOptions& options = {});

#if !defined(NDEBUG) || defined(QUORBIS_CHECK_INVARIANTS)
inline constexpr bool kCheckInvariantsAfterSteps = true;
#else
inline constexpr bool kCheckInvariantsAfterSteps = false;
#endif

// Checks a running game after a step of the turn engine, where the build
// asks for it: a violation is a fault in the rules, reported on stderr with
// every line found, and the program stops there as an assert would.
void VerifyInvariantsAfterStep(const Game& g);

}  // namespace quorbis
