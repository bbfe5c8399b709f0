#include "state/holdings.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "state/board.h"

namespace quorbis {
namespace {

// The whole groups of every player, worked out from the owners on the board.
std::array<SquareSet, kPlayerRecords> WholeGroupsOnTheBoard(const Game& g) {
  std::array<SquareSet, kPlayerRecords> whole{};
  for (int group = 1; group <= kGroupCount; ++group) {
    for (int p = 0; p < kPlayerRecords; ++p) {
      bool all = true;
      for (const int s : GroupSquares(group)) all = all && g.Squares[s].Owner == p;
      if (!all) continue;
      for (const int s : GroupSquares(group)) whole[p] |= SquareBit(s);
    }
  }
  return whole;
}

// Group 2 is squares 8, 10, 14 and 16; group 1 is 2, 4 and 6.
TEST(WholeGroupSquares, FollowEachChangeOfOwner) {
  struct Step {
    const char* name;
    int square;
    int owner;
  } steps[] = {
      {"three of four squares are no whole group", 8, 0},
      {"", 10, 0},
      {"", 14, 0},
      {"the last square completes it", 16, 0},
      {"the same owner again keeps it", 16, 0},
      {"a square sold to the bank breaks it", 10, -1},
      {"bought back, whole again", 10, 0},
      {"a square taken over breaks it for the loser", 14, 1},
      {"the loser's other group is untouched", 2, 0},
      {"", 4, 0},
      {"", 6, 0},
      {"a square that is no building changes no group", 12, 0},
      {"a trust member changes no group", 1, 0},
      {"every square of a group with the taker", 8, 1},
      {"", 10, 1},
      {"the taker's group is whole", 16, 1},
  };
  Game g;
  InitBoard(g);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    SCOPED_TRACE(step.square);
    SetOwner(g, step.square, step.owner);
    EXPECT_EQ(g.WholeGroupSquares, WholeGroupsOnTheBoard(g));
  }
  EXPECT_EQ(g.WholeGroupSquares[0], SquareBit(2) | SquareBit(4) | SquareBit(6));
  EXPECT_EQ(g.WholeGroupSquares[1], SquareBit(8) | SquareBit(10) | SquareBit(14) | SquareBit(16));
}

// A long run of random changes of owner among every seat and the bank, and a
// board written directly then rebuilt: the sets always say what the owners
// on the board say.
TEST(WholeGroupSquares, AgreeWithTheBoardAfterAnyChangesAndARebuild) {
  Game g;
  InitBoard(g);
  uint64_t state = 12345;
  const auto next = [&state](int range) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<int>((state >> 33) % static_cast<uint64_t>(range));
  };
  for (int i = 0; i < 20000; ++i) {
    // Any square but GO, to a seat, the first working record or the bank:
    // with few owners to choose from, groups fill and break all the time.
    const int s = 1 + next(kSquareCount - 1);
    const int owner = next(kMaxPlayers + 2) - 1;
    SetOwner(g, s, owner);
    ASSERT_EQ(g.WholeGroupSquares, WholeGroupsOnTheBoard(g)) << "step " << i;
  }
  // A board written directly, as a saved game is read, with two groups whole
  // whatever the run left.
  for (const int s : GroupSquares(1)) SetOwner(g, s, 0);
  for (const int s : GroupSquares(6)) SetOwner(g, s, 3);
  ASSERT_NE(g.WholeGroupSquares[0], 0u);
  ASSERT_NE(g.WholeGroupSquares[3], 0u);
  Game direct;
  InitBoard(direct);
  for (int s = 0; s < kSquareCount; ++s) direct.Squares[s].Owner = g.Squares[s].Owner;
  direct.WholeGroupSquares.fill(~SquareSet{0});
  RebuildHoldings(direct);
  EXPECT_EQ(direct.WholeGroupSquares, WholeGroupsOnTheBoard(direct));
  EXPECT_EQ(direct.WholeGroupSquares, g.WholeGroupSquares);
}

}  // namespace
}  // namespace quorbis
