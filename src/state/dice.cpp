#include "state/dice.h"

#include "state/dice_rounding.h"

namespace quorbis {

int RollDice(Game& g) {
  // Each die is 5 x r + 1 rounded half to even: 1 and 6 are half as likely
  // as 2..5. The second die is added to the first before its rounding. Drawn
  // in that order, then rounded without a branch.
  const uint32_t first = g.rng.NextDraw24();
  const uint32_t second = g.rng.NextDraw24();
  const int64_t die = RoundedDrawWithoutBranch(first, 5, 1);
  const int64_t total = RoundedDrawWithoutBranch(second, 5, 1 + die);
  return total > 12 ? 12 : static_cast<int>(total);
}

}  // namespace quorbis
