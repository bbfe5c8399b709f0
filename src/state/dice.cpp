#include "state/dice.h"

#include "state/ui_calls.h"

namespace quorbis {

namespace {

// Each die is 5 x r + 1 rounded half to even: 1 and 6 are half as likely as
// 2..5. The second die is added to the first before its rounding.
int64_t FirstDie(Game& g) {
  return g.rng.NextRounded(5, 1);
}
int WithSecondDie(Game& g, int64_t first) {
  const int64_t total = g.rng.NextRounded(5, 1 + first);
  return total > 12 ? 12 : static_cast<int>(total);
}

}  // namespace

int RollDice(Game& g) {
  return WithSecondDie(g, FirstDie(g));
}

}  // namespace quorbis
