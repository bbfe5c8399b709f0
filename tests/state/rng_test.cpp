// The generator's draws: the integer rounding that replaced the dice, card
// and seating formulas must give what the floating-point formulas gave for
// every one of the 2^24 possible draws, or seeded games would change.
#include "state/rng.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

#include "state/dice.h"
#include "state/dice_rounding.h"
#include "state/money.h"

namespace quorbis {
namespace {

// The draw k as NextSingle returns it.
float Single(uint32_t k) {
  return static_cast<float>(k) * (1.0f / 16777216.0f);
}

struct FormulaCase {
  const char* name;
  int64_t scale;
  int64_t offset;
  // The formula as the rules wrote it, on the float draw.
  int64_t (*formula)(float r);
};

// Written out one by one, in the exact shape of the old code, so that the
// double arithmetic (and its order) is what the games used to run.
const FormulaCase kFormulas[] = {
    {"first die", 5, 1, [](float r) { return HalfEven(static_cast<double>(r) * 5.0 + 1.0); }},
    {"total after a 1", 5, 2,
     [](float r) { return HalfEven(static_cast<double>(r) * 5.0 + 1.0 + 1.0); }},
    {"total after a 2", 5, 3,
     [](float r) { return HalfEven(static_cast<double>(r) * 5.0 + 1.0 + 2.0); }},
    {"total after a 3", 5, 4,
     [](float r) { return HalfEven(static_cast<double>(r) * 5.0 + 1.0 + 3.0); }},
    {"total after a 4", 5, 5,
     [](float r) { return HalfEven(static_cast<double>(r) * 5.0 + 1.0 + 4.0); }},
    {"total after a 5", 5, 6,
     [](float r) { return HalfEven(static_cast<double>(r) * 5.0 + 1.0 + 5.0); }},
    {"total after a 6", 5, 7,
     [](float r) { return HalfEven(static_cast<double>(r) * 5.0 + 1.0 + 6.0); }},
    {"casino field", 5, 0, [](float r) { return HalfEven(5.0 * static_cast<double>(r)); }},
    {"seating of 2", 1, 0, [](float r) { return HalfEven(static_cast<double>(r) * 1); }},
    {"seating of 3", 2, 0, [](float r) { return HalfEven(static_cast<double>(r) * 2); }},
    {"seating of 4", 3, 0, [](float r) { return HalfEven(static_cast<double>(r) * 3); }},
};

TEST(RngDraws, IntegerRoundingMatchesTheFloatFormulaForEveryDraw) {
  for (const FormulaCase& c : kFormulas) {
    int64_t mismatches = 0;
    uint32_t first_mismatch = 0;
    for (uint32_t k = 0; k < (uint32_t{1} << 24); ++k) {
      if (Rng::RoundedDraw(k, c.scale, c.offset) != c.formula(Single(k))) {
        if (mismatches++ == 0) first_mismatch = k;
      }
    }
    EXPECT_EQ(mismatches, 0) << c.name << ": first at draw " << first_mismatch;
  }
}

// The dice round their draws without a branch: the same result for every
// draw, at the dice's scale and offsets and at the edges of the range.
TEST(RngDraws, RoundingWithoutBranchMatchesRoundedDrawForEveryDraw) {
  struct Case {
    int64_t scale;
    int64_t offset;
  };
  const Case cases[] = {
      {5, 1}, {5, 2},  {5, 3}, {5, 4}, {5, 5},  {5, 6},       {5, 7},
      {5, 0}, {5, -3}, {0, 1}, {1, 0}, {37, 0}, {1000, -501}, {int64_t{1} << 39, 0}};
  for (const Case& c : cases) {
    int64_t mismatches = 0;
    uint32_t first_mismatch = 0;
    for (uint32_t k = 0; k < (uint32_t{1} << 24); ++k) {
      if (RoundedDrawWithoutBranch(k, c.scale, c.offset) !=
          Rng::RoundedDraw(k, c.scale, c.offset)) {
        if (mismatches++ == 0) first_mismatch = k;
      }
    }
    EXPECT_EQ(mismatches, 0) << c.scale << " x r + " << c.offset << ": first at draw "
                             << first_mismatch;
  }
}

// A throw is two rounded draws, the second die added to the first before
// its rounding, as it always was. (Swapping the two draws would change a
// throw only at an exact half, one draw in 2^24, which this sample does not
// meet.)
TEST(RngDraws, ThrowsAreTheTwoRoundedDraws) {
  Game g;
  g.rng.Seed(2024);
  Rng reference(0);
  reference.SetState(g.rng.GetState());
  for (int i = 0; i < 100000; ++i) {
    const int64_t die = reference.NextRounded(5, 1);
    const int64_t total = std::min<int64_t>(reference.NextRounded(5, 1 + die), 12);
    ASSERT_EQ(RollDice(g), total) << "throw " << i;
  }
}

TEST(RngDraws, HalvesRoundToTheEvenNeighbour) {
  // 5 x 2^23 / 2^24 = 2.5: a die of 1 + 2.5 = 3.5 rounds to 4, a casino
  // field of 2.5 to 2; the draw after each rounds up.
  constexpr uint32_t kHalf = uint32_t{1} << 23;
  EXPECT_EQ(Rng::RoundedDraw(kHalf, 5, 1), 4);
  EXPECT_EQ(Rng::RoundedDraw(kHalf, 5, 0), 2);
  EXPECT_EQ(Rng::RoundedDraw(kHalf + 1, 5, 0), 3);
  EXPECT_EQ(Rng::RoundedDraw(kHalf, 1, 0), 0);
  EXPECT_EQ(Rng::RoundedDraw((uint32_t{1} << 24) - 1, 5, 1), 6);
}

TEST(RngDraws, NextRoundedDrawsLikeNextSingle) {
  Rng a(99), b(99);
  for (int i = 0; i < 1000; ++i) {
    EXPECT_EQ(a.NextRounded(5, 1), HalfEven(static_cast<double>(b.NextSingle()) * 5.0 + 1.0));
  }
}

TEST(RngDraws, EveryGameOfEveryRunHasItsOwnStream) {
  // Neighbouring games and neighbouring seeds are where a weak mix would
  // repeat a stream: the first draws of 4 x 1000 of them are all different.
  std::set<uint64_t> firsts;
  for (uint64_t seed = 0; seed < 4; ++seed) {
    for (uint64_t game = 0; game < 1000; ++game) {
      Rng rng(Rng::GameSeed(seed, game));
      firsts.insert(rng.NextU64());
    }
  }
  EXPECT_EQ(firsts.size(), 4000u);
}

}  // namespace
}  // namespace quorbis
