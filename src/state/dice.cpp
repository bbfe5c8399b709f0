#include "state/dice.h"

namespace quorbis {

int RollDice(Game& g) {
  // Each die is 5 x r + 1 rounded half to even: 1 and 6 are half as likely
  // as 2..5. The second die is added to the first before its rounding.
  const int64_t die = g.rng.NextRounded(5, 1);
  const int64_t total = g.rng.NextRounded(5, 1 + die);
  return total > 12 ? 12 : static_cast<int>(total);
}

}  // namespace quorbis
