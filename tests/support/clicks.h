// A person's clicks in logic tests, sent the way the windows send them:
// through the game's one command path, which refuses what is not on offer.
#pragma once

#include <cstdint>

#include "engine/commands.h"

namespace quorbis::testing {

// True when the game took the click.
inline bool Click(Game& g, CommandKind kind, int32_t arg = 0) {
  return ApplyCommand(g, kind, arg).applied;
}

}  // namespace quorbis::testing
