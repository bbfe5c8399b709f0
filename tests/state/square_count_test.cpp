// The count of squares in a set, whichever way the processor gives it (one
// instruction where it has one, shifts and masks where not), must be the
// number of squares in the set.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "state/holdings.h"

namespace quorbis {
namespace {

// The same sequence the count falls back on, worked out by the compiler.
static_assert(CountFewSquares(0) == 0);
static_assert(CountFewSquares(SquareBit(0) | SquareBit(12) | SquareBit(24) | SquareBit(36)) == 4);
static_assert(CountFewSquares(~SquareSet{0}) == 64);

TEST(SquareCount, CountsEverySetLikeTheStandardBitCount) {
  const SquareSet edges[] = {0,
                             1,
                             SquareBit(48),
                             SquareBit(63),
                             (SquareBit(49) - 1),
                             ~SquareSet{0},
                             0x5555555555555555ull,
                             0xAAAAAAAAAAAAAAAAull};
  for (SquareSet set : edges) EXPECT_EQ(CountFewSquares(set), std::popcount(set)) << set;
  // Sets of every size, by a fixed walk: a count that dropped or doubled a
  // bit anywhere in the word shows.
  uint64_t x = 7;
  for (int i = 0; i < 200'000; ++i) {
    x = x * 6364136223846793005ull + 1442695040888963407ull;
    const SquareSet set = x & (x >> (i % 64)) & ((i & 1) != 0 ? ~SquareSet{0} : SquareBit(49) - 1);
    ASSERT_EQ(CountFewSquares(set), std::popcount(set)) << set;
  }
}

}  // namespace
}  // namespace quorbis
