// Jail: a person's buttons and what each click leads to, bail with too
// little cash, and the computer players' decisions by level.
#include <gtest/gtest.h>

#include "cards/card_test_support.h"
#include "cards/jail.h"
#include "economy/manage.h"
#include "engine/turn.h"
#include "state/ui_calls.h"
#include "support/clicks.h"
#include "support/game_fixture.h"

namespace quorbis::testing {
namespace {

// Sets a player up as jailed on square 12 with the given counts of stays and cards, narrowed to
// int16_t, and makes him the current player, so the next OpenJailWindow call is for him.
void Jail(GameFixture& f, int player, int turns_stayed, int cards) {
  Player& p = f.P(player);
  p.InJail = true;
  p.Position = 12;
  p.JailTurns = static_cast<int16_t>(turns_stayed);
  p.JailCards = static_cast<int16_t>(cards);
  f.g.CurPlayer = player;
}

TEST(Jail, APersonsButtonsFollowTheStaysAndTheCards) {
  struct Case {
    int turns;
    int cards;
    bool stay_enabled;
    bool card_offered;
  };
  // Stay in Jail is enabled only below two stays, and the card button is visible only with a card
  // in hand; the {2, 2} row tells the two rules apart, keeping the card but losing the stay.
  const Case cases[] = {
      {0, 0, true, false},
      {1, 1, true, true},
      {2, 0, false, false},
      {2, 2, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.turns) + " stays, " + std::to_string(c.cards) + " cards");
    GameFixture f;
    Jail(f, 0, c.turns, c.cards);
    OpenJailWindow(f.g);
    ASSERT_TRUE(f.ui.IsOpen(GameWindow::Jail));
    const JailWindowView v = JailWindowFor(f.g);
    EXPECT_EQ(v.name, "Ann");
    // Bail is always offered, whatever the cash.
    EXPECT_TRUE(v.buttons[kPostBail].visible && v.buttons[kPostBail].enabled);
    EXPECT_TRUE(v.buttons[kStayInJail].visible);
    EXPECT_EQ(v.buttons[kStayInJail].enabled, c.stay_enabled);
    EXPECT_EQ(v.buttons[kUseCard].visible, c.card_offered);
  }
}

TEST(Jail, APersonCannotStayAThirdTime) {
  GameFixture f;
  Jail(f, 0, 2, 0);
  OpenJailWindow(f.g);
  // With two stays recorded, a Stay click is refused outright, so neither the count nor the turn
  // moves and the window waits for another choice.
  Click(f.g, CommandKind::Jail, kStayInJail);
  EXPECT_TRUE(f.g.JailDialogOpen);
  EXPECT_EQ(f.P(0).JailTurns, 2);
  EXPECT_EQ(f.g.CurPlayer, 0);
  // Nor use a card he does not hold.
  Click(f.g, CommandKind::Jail, kUseCard);
  EXPECT_TRUE(f.g.JailDialogOpen);
  EXPECT_TRUE(f.P(0).InJail);
}

TEST(Jail, StayingPassesTheTurn) {
  GameFixture f({{"Ann"}, {"Bob"}});
  Jail(f, 0, 1, 0);
  OpenJailWindow(f.g);
  Click(f.g, CommandKind::Jail, kStayInJail);
  EXPECT_FALSE(f.g.JailDialogOpen);
  EXPECT_TRUE(f.P(0).InJail);
  // A stay adds one to JailTurns, 1 becoming 2, and closes the window although he stays jailed.
  EXPECT_EQ(f.P(0).JailTurns, 2);
  EXPECT_TRUE(Contains(f.ui.tips, "Ann stays in Jail for another turn"));
  // The turn passes once the tip has closed.
  EXPECT_EQ(f.g.CurPlayer, 0);
  // The limited run closes the tip and hands the turn to Bob; his dice window needs the further,
  // unlimited run.
  f.ui.RunUntilIdle(1);
  // Bob's turn begins, from the event loop, with his throw.
  EXPECT_EQ(f.g.CurPlayer, 1);
  f.ui.RunUntilIdle();
  EXPECT_TRUE(f.g.DiceDialogOpen);
  EXPECT_EQ(f.g.DiceMode, DiceWindowMode::Throw);
}

TEST(Jail, ACardOrBailReleasesThePlayerForHisThrow) {
  struct Case {
    int button;
    int cards;
    Dollars cash_after;
    int cards_after;
    const char* tip;
  };
  // From the default $1,500, a card leaves the cash alone and drops 2 cards to 1, while bail takes
  // $50, giving 1450, and keeps the single card.
  const Case cases[] = {
      {kUseCard, 2, 1500, 1, "Ann used a card to leave Jail for free"},
      {kPostBail, 1, 1450, 1, "Ann Posted bail of $50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tip);
    GameFixture f({{"Ann"}, {"Bob"}});
    Jail(f, 0, 1, c.cards);
    OpenJailWindow(f.g);
    Click(f.g, CommandKind::Jail, c.button);
    const Player& ann = f.P(0);
    EXPECT_FALSE(ann.InJail);
    EXPECT_EQ(ann.JailTurns, 0);
    EXPECT_EQ(ann.JailCards, c.cards_after);
    EXPECT_EQ(ann.Cash, c.cash_after);
    EXPECT_TRUE(Contains(f.ui.tips, c.tip));
    // The same player throws once the tip has closed.
    EXPECT_FALSE(f.g.DiceDialogOpen);
    f.ui.RunUntilIdle(1);
    EXPECT_EQ(f.g.CurPlayer, 0);
    EXPECT_TRUE(f.g.DiceDialogOpen);
    EXPECT_EQ(f.g.DiceMode, DiceWindowMode::Throw);
  }
}

// Bail with $30 and no deposit: the asset dialog must raise the rest, and
// its "Done" then starts the released player's throw.
TEST(Jail, BailWithoutTheCashContinuesAfterTheAssetDialog) {
  // Ann is the person here, seeded with only $30; square 44 is what she can mortgage to meet the
  // debt.
  GameFixture f({{"Ann", false, RobotLevel::Easy, 30}, {"Bob"}});
  f.Own(44, 0);
  Jail(f, 0, 0, 0);
  OpenJailWindow(f.g);
  Click(f.g, CommandKind::Jail, kPostBail);

  EXPECT_TRUE(f.g.DebtPending);
  EXPECT_EQ(f.g.ResumeAfterManage, ResumePoint::TurnStart);
  // Bail is charged in full, 30 − 50 = −20, and she is released before the debt is raised;
  // ResumeAfterManage records that the turn start must follow the asset dialog.
  EXPECT_EQ(f.P(0).Cash, -20);
  EXPECT_FALSE(f.P(0).InJail);
  EXPECT_FALSE(f.g.DiceDialogOpen);  // the turn waits for the debt

  // Opening the assets in mortgage mode, mortgaging square 44 and pressing Done settles the −20
  // and resumes at the turn start with her throw.
  Click(f.g, CommandKind::OpenAssets, static_cast<int32_t>(DisposeKind::Mortgage));
  Click(f.g, CommandKind::AssetCard, 44);
  Click(f.g, CommandKind::AssetsDone);
  EXPECT_FALSE(f.g.DebtPending);
  EXPECT_EQ(f.g.CurPlayer, 0);
  EXPECT_TRUE(f.g.DiceDialogOpen);
  EXPECT_EQ(f.g.DiceMode, DiceWindowMode::Throw);
}

// One row of the computer-player table: level, starting cash, cards and stays, whether the board
// is crowded, the decision RobotJailDecision must return and whether the card tip appears.
struct RobotCase {
  const char* name;
  RobotLevel level;
  Dollars cash;
  int cards;
  int turns;
  bool crowded;  // 30 squares have owners
  JailDecision decision;
  bool card_announced;
};

// A computer player's turn in jail, decided as its window opens.
TEST(Jail, ComputerPlayersDecideByLevel) {
  using enum JailDecision;
  // Easy uses a card without a tip before its third turn, while a card used by Normal or Hard, or
  // by Easy on its third turn, is announced. Crowding makes Normal and Hard stay even with $1000,
  // though Hard on its third turn leaves.
  const RobotCase cases[] = {
      {"Easy with a card leaves silently", RobotLevel::Easy, 50, 1, 0, false, UseCard, false},
      {"Easy with 100 bails", RobotLevel::Easy, 100, 0, 0, false, PostBail, false},
      {"Easy with 99 stays", RobotLevel::Easy, 99, 0, 0, false, Stay, false},
      {"Easy leaves with a card even on a crowded board", RobotLevel::Easy, 50, 1, 1, true, UseCard,
       false},
      {"Normal with 100 bails", RobotLevel::Normal, 100, 0, 0, false, PostBail, false},
      {"Normal with 100 and a card uses it", RobotLevel::Normal, 100, 1, 0, false, UseCard, true},
      {"Normal stays once 30 squares are owned", RobotLevel::Normal, 1000, 1, 0, true, Stay, false},
      {"Hard stays once 30 squares are owned", RobotLevel::Hard, 1000, 0, 1, true, Stay, false},
      {"Hard with 99 stays", RobotLevel::Hard, 99, 1, 0, false, Stay, false},
      {"Normal with 99 must bail on the third turn", RobotLevel::Normal, 99, 0, 2, false, PostBail,
       false},
      {"Hard on the third turn uses a card", RobotLevel::Hard, 1000, 1, 2, true, UseCard, true},
      {"Easy on the third turn announces its card", RobotLevel::Easy, 10, 1, 2, false, UseCard,
       true},
  };
  for (const RobotCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Bob, at index 1, is the computer player under test with the row's level and cash; Cid is a
    // second computer player, who receives half the crowding squares.
    GameFixture f({{"Ann"}, {"Bob", true, c.level, c.cash}, {"Cid", true}});
    if (c.crowded) {
      int owned = 0;
      // Gives the first 30 property squares alternately to Ann and Cid, never to Bob, so the board
      // is crowded without touching Bob's own holdings.
      for (int s = 1; s < kSquareCount && owned < 30; ++s) {
        if (f.S(s).Kind != SquareKind::Property) continue;
        f.Own(s, owned % 2 == 0 ? 0 : 2);
        ++owned;
      }
    }
    Jail(f, 1, c.turns, c.cards);
    // The decision is checked on its own first; the window must then carry out that same decision
    // as it opens.
    EXPECT_EQ(RobotJailDecision(f.g, 1), c.decision);

    OpenJailWindow(f.g);

    const Player& bob = f.P(1);
    EXPECT_FALSE(f.g.JailDialogOpen);  // the window closed itself
    EXPECT_EQ(f.g.JailTurnOver, c.decision == Stay);
    EXPECT_EQ(bob.InJail, c.decision == Stay);
    // A stay adds one to the stays; leaving either way clears them to 0.
    EXPECT_EQ(bob.JailTurns, c.decision == Stay ? c.turns + 1 : 0);
    EXPECT_EQ(bob.JailCards, c.cards - (c.decision == UseCard ? 1 : 0));
    EXPECT_EQ(bob.Cash, c.cash - (c.decision == PostBail ? kBail : 0));
    EXPECT_EQ(Contains(f.ui.tips, "Bob used a card to leave Jail for free"), c.card_announced);
    EXPECT_EQ(Contains(f.ui.tips, "Bob Posted bail of $50"), c.decision == PostBail);
    EXPECT_EQ(Contains(f.ui.tips, "Bob stays in Jail for another turn"), c.decision == Stay);
  }
}

// Bob, a Normal player with $10 on his third turn and no card, must bail; the $50 bankrupts him,
// so no bail tip is shown and his jail turn ends.
TEST(Jail, AComputerPlayerBankruptByBailEndsItsTurn) {
  GameFixture f({{"Ann"}, {"Bob", true, RobotLevel::Normal, 10}, {"Cid", true}});
  Jail(f, 1, 2, 0);
  OpenJailWindow(f.g);
  EXPECT_TRUE(f.P(1).Bankrupt);
  EXPECT_TRUE(f.g.JailTurnOver);
  EXPECT_FALSE(f.g.JailDialogOpen);
  EXPECT_FALSE(Contains(f.ui.tips, "Bob Posted bail of $50"));
}

}  // namespace
}  // namespace quorbis::testing
