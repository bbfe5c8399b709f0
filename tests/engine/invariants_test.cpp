// The invariant check that guards the long randomized games must see each
// kind of broken state, or those games prove nothing.
#include "support/invariants.h"

#include <gtest/gtest.h>

#include <functional>

#include "economy/bankruptcy.h"
#include "state/holdings.h"
#include "support/game_fixture.h"

namespace quorbis {
namespace {

using testing::CheckInvariants;
using testing::GameFixture;

// Bob's mortgage is followed by taking the square's price off his TAV and redoing the rankings,
// and with both done the check must report nothing.
TEST(CheckInvariants, ASoundGameHasNoViolation) {
  GameFixture fx({{"Ann"}, {"Bob"}, {"Cat"}});
  fx.Own(2, 0);
  fx.Own(7, 1);
  SetMortgaged(fx.g, 7, true);
  fx.P(1).TAV -= fx.S(7).Price;
  UpdateRanking(fx.g);
  EXPECT_TRUE(CheckInvariants(fx.g).empty());
}

// Each case starts from the same three-player game, in which Ann owns square 4 and the rankings
// are current. The case spoils one thing, and any non-empty result passes.
TEST(CheckInvariants, FindsEachKindOfBrokenState) {
  struct Case {
    const char* name;
    std::function<void(GameFixture&)> spoil;
  } cases[] = {
      {"a token off the board", [](GameFixture& f) { f.P(1).Position = 48; }},
      {"a tax square with an owner", [](GameFixture& f) { f.S(5).Owner = 0; }},
      {"a bankrupt player who still owns a square",
       [](GameFixture& f) {
         // Square 2 goes to Bob first, so the bankrupt player really does own something.
         f.Own(2, 1);
         f.P(1).Bankrupt = true;
       }},
      {"an owned square the bank still keeps",
       [](GameFixture& f) { f.g.BankHeldSquares |= SquareBit(4); }},
      {"a worth that missed a payment", [](GameFixture& f) { f.P(0).Cash -= 10; }},
      {"negative cash with no debt open",
       [](GameFixture& f) {
         // The rankings are redone after the cash change, so the state differs from a sound one in
         // its cash and not in a stale ranking.
         f.P(2).Cash = -5;
         UpdateRanking(f.g);
       }},
      {"the scratch square left borrowed", [](GameFixture& f) { f.S(kScratchSquare).Owner = 1; }},
      {"a throw button shown during a throw",
       [](GameFixture& f) {
         // These three fields together make an open dice window in Throw mode while the dice are
         // rolling.
         f.g.DiceDialogOpen = true;
         f.g.DiceMode = DiceWindowMode::Throw;
         f.g.SetRolling(true);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture fx({{"Ann"}, {"Bob"}, {"Cat"}});
    fx.Own(4, 0);
    UpdateRanking(fx.g);
    // This guards the starting game: without it, a case could pass only because the game was
    // already broken before the spoil.
    ASSERT_TRUE(CheckInvariants(fx.g).empty());
    c.spoil(fx);
    EXPECT_FALSE(CheckInvariants(fx.g).empty());
  }
}

// The sets of squares and the ranked worths are kept beside the board for
// speed; a copy that went stale must show up even when the board itself is
// sound.
TEST(CheckInvariants, FindsStaleCopiesOfTheBoardAndTheWorths) {
  // Unlike the test above, each case here must give exactly one message, and that message must
  // contain `expected`.
  struct Case {
    const char* name;
    std::function<void(Game&)> spoil;
    const char* expected;
  } cases[] = {
      {"a square missing from its owner's set", [](Game& g) { g.OwnedSquares[0] &= ~SquareBit(4); },
       "OwnedSquares"},
      {"a square in a second player's set", [](Game& g) { g.OwnedSquares[1] |= SquareBit(4); },
       "OwnedSquares"},
      {"a whole group its owner does not hold",
       [](Game& g) { g.WholeGroupSquares[0] |= BuildingGroupSet(4); }, "WholeGroupSquares"},
      {"a mortgage the board does not have", [](Game& g) { g.MortgagedSquares[0] |= SquareBit(4); },
       "MortgagedSquares"},
      {"rankings worked out from old worths", [](Game& g) { g.RankedWorth[1] += 1; },
       "was ranked at worth"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture fx({{"Ann"}, {"Bob"}, {"Cat"}});
    fx.Own(4, 0);
    UpdateRanking(fx.g);
    ASSERT_TRUE(CheckInvariants(fx.g).empty());
    c.spoil(fx.g);
    const std::vector<std::string> found = CheckInvariants(fx.g);
    // Exactly one message: a stale copy must not also show up as a broken board.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].find(c.expected), std::string::npos) << found[0];
  }
}

}  // namespace
}  // namespace quorbis
