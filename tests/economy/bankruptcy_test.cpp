/*
 * Tests DeclareBankrupt and the ranking and winner logic that bankruptcy drives. A bankrupt's
 * squares pass as they stand to a creditor who is a player still in the game. For any other
 * creditor they go back to the bank, free and unmortgaged. The open debt and its continuation are
 * cleared, and the game ends once only one player or no person is left. Each test sets CurPlayer
 * to the player who goes bankrupt, then reads back squares, players and the fixture's ui records
 * of tips, sounds and the winner.
 */
#include "economy/bankruptcy.h"

#include <gtest/gtest.h>

#include <vector>

#include "economy/disposal.h"
#include "economy/economy_fixture.h"
#include "economy/transactions.h"
#include "state/ui_calls.h"

namespace quorbis {
namespace {

using testing::Buy;
using testing::Contains;
using testing::Count;
using testing::GameFixture;
using testing::Stand;

// Ann holds Green 2 and a mortgaged 4; three people play, so one bankruptcy
// does not end the game.
struct Bankruptcy : ::testing::Test {
  // With three players, Ann leaving still leaves Bob and Cid, so GameOver stays false in the first
  // test.
  GameFixture f{{{"Ann"}, {"Bob"}, {"Cid"}}};
  void SetUp() override {
    Buy(f, 0, 2);
    Buy(f, 0, 4);
    Stand(f, 0, 4);
    // Square 4 is mortgaged here so that each test can check whether the mortgage survives the
    // handover.
    DisposeAsset(f.g, 4, DisposeKind::Mortgage);
    Buy(f, 1, 6);
    // Records are cleared after setup, so purchase and mortgage tips do not count in the tip and
    // sound checks.
    f.ui.ClearRecords();
    f.g.CurPlayer = 0;
  }
};

TEST_F(Bankruptcy, ToACreditorHandsOverTheSquaresAsTheyStand) {
  // Bob's TAV is read before the handover so that only the inherited part is measured.
  const Dollars bob_tav = f.P(1).TAV;
  DeclareBankrupt(f.g, 1, DebtCause::Rent);
  for (int s : {2, 4}) {
    EXPECT_EQ(f.S(s).Owner, 1) << s;
    EXPECT_EQ(SquareColor(f.g, s), f.P(1).Color) << s;
    EXPECT_EQ(OwnerName(f.g, s), "Bob") << s;
  }
  // The creditor inherits the mortgage along with the square.
  EXPECT_TRUE(f.S(4).Mortgaged);
  // Bob's own square 6 plus Ann's 2 and 4.
  EXPECT_EQ(AssetCount(f.g, 1), 3);
  // Only the unmortgaged square enters the heir's TAV.
  EXPECT_EQ(f.P(1).TAV, bob_tav + 80);
  // Every balance of the bankrupt is zeroed, not only the squares.
  EXPECT_TRUE(f.P(0).Bankrupt);
  EXPECT_EQ(f.P(0).TAV, 0);
  EXPECT_EQ(AssetCount(f.g, 0), 0);
  EXPECT_EQ(f.P(0).Cash, 0);
  EXPECT_EQ(f.P(0).Worth, 0);
  EXPECT_TRUE(Contains(
      f.ui.tips, "Ann went Bankrupt and left the game. Bob received all of Ann's properties."));
  EXPECT_TRUE(Contains(f.ui.tips, "Sorry Ann, You are bankrupted!"));
  // The bankrupt sound plays once per bankruptcy.
  EXPECT_EQ(Count(f.ui.sounds, Sound::Bankrupt), 1);
  EXPECT_FALSE(f.g.GameOver());
}

TEST_F(Bankruptcy, ToTheBankFreesTheSquaresUnmortgaged) {
  // -1, the bankrupt himself, a player already out and an index out of range
  // all mean the bank.
  for (int creditor : {-1, 0, 2, 7}) {
    // This fixture has four players, so 7 is past the end of the table and 2 (Cid) can be marked
    // as already out.
    GameFixture g2{{{"Ann"}, {"Bob"}, {"Cid"}, {"Dan"}}};
    Buy(g2, 0, 2);
    Buy(g2, 0, 4);
    Stand(g2, 0, 4);
    DisposeAsset(g2.g, 4, DisposeKind::Mortgage);
    g2.P(2).Bankrupt = true;
    g2.ui.ClearRecords();
    g2.g.CurPlayer = 0;
    // Passing Ann's own index 0 also sends everything to the bank.
    DeclareBankrupt(g2.g, creditor, DebtCause::Tax);
    for (int s : {2, 4}) {
      EXPECT_EQ(g2.S(s).Owner, -1) << creditor;
      EXPECT_EQ(SquareColor(g2.g, s), kUnownedColor) << creditor;
      EXPECT_EQ(OwnerName(g2.g, s), "Bank") << creditor;
      // Squares returned to the bank lose their mortgage, unlike squares handed to a player
      // creditor.
      EXPECT_FALSE(g2.S(s).Mortgaged) << creditor;
    }
    EXPECT_EQ(g2.S(2).Price, 80) << "the price stays";
    EXPECT_EQ(AssetCount(g2.g, 0), 0) << creditor;
    // Bank bankruptcies add no handover tip, only the "bankrupted" one.
    EXPECT_EQ(g2.ui.tips.size(), 1u) << "only the bankrupted tip: " << creditor;
  }
}

TEST_F(Bankruptcy, ClearsTheDebtAndAnyContinuationLeftFromIt) {
  f.g.DebtPending = true;
  f.g.ResumeAfterManage = ResumePoint::TurnStart;
  f.ui.bankrupt_button = true;
  // Each of the three pieces of pending-debt state must be reset, or the turn would resume into a
  // debt that no longer exists.
  DeclareBankrupt(f.g, -1, DebtCause::Bail);
  EXPECT_FALSE(f.g.DebtPending);
  EXPECT_EQ(f.g.ResumeAfterManage, ResumePoint::None);
  EXPECT_FALSE(f.ui.bankrupt_button);
}

TEST_F(Bankruptcy, GivingUpPaysTheCreditorOfTheDebtWhereverHeStandsNow) {
  // Cid owns 11, and Ann, with only 10 in cash, cannot pay the rent there, so the debt stays open
  // with Cid as its creditor.
  Buy(f, 2, 11);
  Stand(f, 0, 11);
  f.P(0).Cash = 10;
  PayRent(f.g);
  ASSERT_TRUE(f.g.DebtPending);
  // By the time he gives up, the square under him is someone else's.
  Stand(f, 0, 6);
  // The creditor comes from the debt recorded at PayRent, not from the owner of square 6 (Bob),
  // which is under Ann now.
  DeclareBankruptForOpenDebt(f.g);
  // Cid (index 2) receives the squares.
  EXPECT_EQ(f.S(2).Owner, 2);
  EXPECT_EQ(f.S(4).Owner, 2);
}

TEST_F(Bankruptcy, WithNoSquaresOnlyTheBankruptTipIsShown) {
  GameFixture g2{{{"Ann"}, {"Bob"}, {"Cid"}}};
  g2.g.CurPlayer = 0;
  DeclareBankrupt(g2.g, 1, DebtCause::Rent);
  // With nothing to hand over, the "received all of Ann's properties" tip is left out.
  EXPECT_EQ(g2.ui.tips, std::vector<std::string>{"Sorry Ann, You are bankrupted!"});
}

TEST(Ranking, EqualWorthsShareTheBetterPlace) {
  struct Case {
    std::vector<Dollars> worths;  // as cash; a negative entry below -1e6 marks a bankrupt
    std::vector<int> ranks;
  } cases[] = {
      {{500, 500, 300}, {1, 1, 3}},
      {{100, 200, 300, 400}, {4, 3, 2, 1}},
      {{700, 700, 700, 700}, {1, 1, 1, 1}},
      {{-50, -2000000, 10}, {3, 2, 1}},  // the bankrupt counts with worth 0
  };
  for (const Case& c : cases) {
    GameFixture f({{"A"}, {"B"}, {"C"}, {"D"}});
    // PlayerCount is cut to the size of the case, so the fourth fixture player drops out of the
    // three-player cases.
    f.g.PlayerCount = static_cast<int>(c.worths.size());
    for (size_t i = 0; i < c.worths.size(); ++i) {
      // Bankrupts get Worth 0 directly; the others get their worth as cash, and UpdateRanking
      // derives Worth from it.
      if (c.worths[i] < -1000000) {
        f.P(i).Bankrupt = true;
        f.P(i).Worth = 0;
      } else {
        f.P(i).Cash = c.worths[i];
      }
    }
    // Ties share the better place and the next place is skipped: 500, 500, 300 gives 1, 1, 3. In
    // the last case the bankrupt's 0 beats -50, so the bankrupt ranks 2.
    UpdateRanking(f.g);
    for (size_t i = 0; i < c.ranks.size(); ++i)
      EXPECT_EQ(f.P(i).Ranking, c.ranks[i]) << "player " << i;
  }
}

TEST(Ranking, WorthIsCashAssetsAndDepositLessLoan) {
  GameFixture f;
  Buy(f, 0, 6);
  f.P(0).Deposit = 300;
  f.P(0).Loan = 120;
  UpdateRanking(f.g);
  // 1400 is the cash left after paying 100 for Carnegie Hall, 100 is that square counted as an
  // asset, then the 300 deposit is added and the 120 loan taken off: 1680.
  EXPECT_EQ(f.P(0).Worth, 1400 + 100 + 300 - 120);
}

TEST(Winner, IsRankedFirstOrElseTheRichestRemaining) {
  struct Case {
    const char* name;
    std::vector<Dollars> cash;
    std::vector<bool> bankrupt;
    int winner;
  } cases[] = {
      {"the richest", {900, 300, 500}, {false, false, false}, 0},
      {"shared first place goes to the highest index", {500, 500, 300}, {false, false, false}, 1},
      {"the bankrupt are passed over", {100, 900, 50}, {false, true, false}, 0},
      // Every remaining worth below the bankrupts' 0: nobody holds rank 1.
      {"all remaining in debt", {-300, 0, -100}, {false, true, false}, 2},
      {"all in debt alike, highest index", {-100, 0, -100}, {false, true, false}, 2},
  };
  for (const Case& c : cases) {
    GameFixture f({{"A"}, {"B"}, {"C"}});
    for (int i = 0; i < 3; ++i) {
      f.P(i).Cash = c.cash[i];
      f.P(i).Bankrupt = c.bankrupt[i];
      // The bankrupt's worth is fixed at 0, so in the debt cases the bankrupt takes rank 1 and
      // ChooseWinner must fall back to the richest remaining player.
      if (c.bankrupt[i]) f.P(i).Worth = 0;
    }
    UpdateRanking(f.g);
    // In the last case, players 0 and 2 both stand at -100, and the tie goes to the higher index,
    // 2.
    EXPECT_EQ(ChooseWinner(f.g), c.winner) << c.name;
  }
}

TEST(EndOfGame, TheLastPlayerLeftWinsAndEverythingStops) {
  GameFixture f({{"Ann"}, {"Bob"}});
  // Both windows are opened so the test can check that game over closes them.
  OpenWindow(f.g, GameWindow::Manage, WindowMode::Modeless);
  OpenWindow(f.g, GameWindow::Card, WindowMode::Modeless);
  f.g.StartPlay();
  f.g.CurPlayer = 0;
  // Ann's bankruptcy leaves Bob alone, so he wins outright.
  DeclareBankrupt(f.g, 1, DebtCause::Rent);
  EXPECT_TRUE(f.g.GameOver());
  EXPECT_FALSE(f.g.GameRunning());
  EXPECT_EQ(f.ui.winner, 1);
  EXPECT_TRUE(Contains(f.ui.tips, "Congratulations Bob! You are the Quorbis of New York."));
  EXPECT_EQ(Count(f.ui.sounds, Sound::Winner), 1);
  // Ending the game clears both dialog flags and closes the card window.
  EXPECT_FALSE(f.g.ManageDialogOpen);
  EXPECT_FALSE(f.g.CardDialogOpen);
  EXPECT_FALSE(f.ui.IsOpen(GameWindow::Card));
}

TEST(EndOfGame, ComesWhenNoPersonIsLeft) {
  struct Case {
    const char* name;
    bool robots[3];
    bool ends;
  } cases[] = {
      {"the only person leaves two computer players", {false, true, true}, true},
      {"another person is still playing", {false, false, true}, false},
      {"computer players only end at the first bankruptcy", {true, true, true}, true},
  };
  for (const Case& c : cases) {
    // The second field of each player entry marks a computer player.
    GameFixture f({{"Ann", c.robots[0]}, {"Bob", c.robots[1]}, {"Cid", c.robots[2]}});
    // Cid, with 900, is the richest, so he is the expected winner whenever the game ends.
    f.P(1).Cash = 800;
    f.P(2).Cash = 900;
    f.g.CurPlayer = 0;
    DeclareBankrupt(f.g, -1, DebtCause::Tax);
    EXPECT_EQ(f.g.GameOver(), c.ends) << c.name;
    // The ui winner stays -1 while play goes on.
    EXPECT_EQ(f.ui.winner, c.ends ? 2 : -1) << c.name;
  }
}

}  // namespace
}  // namespace quorbis
