// The tests read the game's invariants under the test helpers' names.
#pragma once

#include "state/invariants.h"

namespace quorbis::testing {

using quorbis::CheckInvariants;
using quorbis::InvariantOptions;

}  // namespace quorbis::testing
