#include "state/dice.h"

#include "state/ui_calls.h"

namespace quorbis {

int RollDice(Game& g) {
  // Each die is 5 x r + 1 rounded half to even: 1 and 6 are half as likely
  // as 2..5. The second die is added before its rounding.
  const double first = static_cast<double>(g.rng.NextSingle());
  const int64_t die = HalfEven(first * 5.0 + 1.0);
  Pause(g, 50);
  ProcessEvents(g);
  const double second = static_cast<double>(g.rng.NextSingle());
  const int64_t total = HalfEven(second * 5.0 + 1.0 + static_cast<double>(die));
  return total > 12 ? 12 : static_cast<int>(total);
}

}  // namespace quorbis
