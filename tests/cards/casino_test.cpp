// The casino: which totals win on each field, the casino window's refusals
// and settlement, and the computer players' stakes and choices.
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "cards/card_test_support.h"
#include "cards/casino.h"
#include "state/ui_calls.h"
#include "support/clicks.h"
#include "support/game_fixture.h"

namespace quorbis::testing {
namespace {

// The fields that win for each total, as letters.
TEST(Casino, EachTotalWinsOnItsFields) {
  // Each total maps to the captions of the fields it wins on, e.g. a 7 wins on L and K, and only a
  // 12 wins on C.
  const std::map<int, std::string> winners = {
      {2, "UY"}, {3, "LY"}, {4, "UY"},  {5, "LY"},  {6, "UY"},  {7, "LK"},
      {8, "UK"}, {9, "LK"}, {10, "UK"}, {11, "LK"}, {12, "KC"},
  };
  // Per-field chance of winning, built by adding the dice chance of every total that field wins
  // on.
  std::array<double, kBetFieldCount> chance{};
  for (const auto& [total, letters] : winners) {
    for (int field = 0; field < kBetFieldCount; ++field) {
      // A field counts as winning a total when BetOutcomeFor returns that same field index.
      const bool wins = BetOutcomeFor(field, total) == field;
      EXPECT_EQ(wins, letters.find(BetCaption(field)) != std::string::npos)
          << BetCaption(field) << " on " << total;
      // Summed with the game's uneven dice: U takes 2, 4, 6, 8 and 10, so 0.01 + 0.08 + 0.16 +
      // 0.16 + 0.08 = 0.49, the first expected figure.
      if (wins) chance[field] += DiceChance(total);
    }
  }
  // With the game's dice that makes these chances of winning.
  const double expected[kBetFieldCount] = {0.49, 0.50, 0.59, 0.41, 0.01};
  // A tolerance of 1e-9 absorbs rounding in the summed doubles, while any wrong total would miss
  // by at least 0.01.
  for (int field = 0; field < kBetFieldCount; ++field) {
    EXPECT_NEAR(chance[field], expected[field], 1e-9) << BetCaption(field);
  }
  // A win on C pays twice the stake, and a win on K pays the stake, so 15 becomes 30 and 15.
  EXPECT_EQ(BetPayout(kBetC, 15), 30);
  EXPECT_EQ(BetPayout(kBetK, 15), 15);
}

// One attempt to play from the casino window, with the message box text expected if the play is
// refused.
struct RefusalCase {
  const char* name;
  const char* typed;  // what reaches the stake box, typed or pasted
  int choice;
  const char* message;  // empty: the bet is played
};

TEST(Casino, PlayRefusesBadStakesAndAMissingChoice) {
  // The sums are fixed so that 500 is allowed and 501 is refused.
  constexpr Dollars kCash = 500;
  const RefusalCase cases[] = {
      {"9 is below the minimum", "9", kBetK, "The minimum bet amount is 10. Please rebet."},
      {"an empty box is 0", "", kBetK, "The minimum bet amount is 10. Please rebet."},
      {"letters are dropped, leaving nothing", "ten", kBetK,
       "The minimum bet amount is 10. Please rebet."},
      {"cash + 1 is too much", "501", kBetK,
       "The bet amount is more than your cash. Please rebet."},
      {"a pasted sign is dropped: -600 is 600", "-600", kBetK,
       "The bet amount is more than your cash. Please rebet."},
      {"a number too long for any cash", "99999999999999999999999999", kBetK,
       "The bet amount is more than your cash. Please rebet."},
      {"no field chosen", "10", -1, "Please do a choice. What you wanna bet."},
      {"exactly 10 is played", "10", kBetK, ""},
      {"exactly the cash is played", "500", kBetK, ""},
      {"leading zeros are harmless", "0000000000000000000000000010", kBetK, ""},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture f({{"Ann", false, RobotLevel::Easy, kCash}, {"Bob", true}});
    // The fixture calls this while the casino window is modal, so the choice, the stake and the
    // play all happen inside OpenCasinoWindow.
    f.ui.on_modal = [&](GameWindow w) {
      ASSERT_EQ(w, GameWindow::Casino);
      // A negative choice leaves every field unchosen, which causes the "do a choice" refusal.
      if (c.choice >= 0) CasinoChoose(f.g, c.choice);
      CasinoSetAmountText(f.g, c.typed);
      const bool played = CasinoPlay(f.g);
      EXPECT_EQ(played, std::string(c.message).empty());
      if (!played) {
        // Refused: the window stays open and nothing changes.
        EXPECT_TRUE(f.ui.IsOpen(GameWindow::Casino));
        EXPECT_EQ(f.P(0).Cash, kCash);
        // A refused play leaves the window open, so it must be cancelled for OpenCasinoWindow to
        // return.
        CasinoCancel(f.g);
      }
    };
    OpenCasinoWindow(f.g);
    // No modal is left hanging, either after a play or after the cancel.
    EXPECT_EQ(f.ui.stuck_modals, 0);
    EXPECT_FALSE(f.g.BetDialogOpen);
    if (std::string(c.message).empty()) {
      EXPECT_TRUE(f.ui.message_boxes.empty());
      // A played bet always changes the cash, since a loss costs the stake and a win pays at least
      // the stake.
      EXPECT_NE(f.P(0).Cash, kCash);
    } else {
      // Exactly one box per refusal, with the "Bet: " prefix before the message.
      EXPECT_EQ(f.ui.message_boxes, std::vector<std::string>{std::string("Bet: ") + c.message});
    }
  }
}

TEST(Casino, TheStakeBoxKeepsOnlyWhatAKeyPressWouldKeep) {
  GameFixture f;
  // Only digits are kept, so "1a2.5 x" becomes "125", matching what single key presses would let
  // through.
  CasinoSetAmountText(f.g, "1a2.5 x");
  EXPECT_EQ(f.g.BetAmountText, "125");
  EXPECT_TRUE(CasinoKeyAccepted('7'));
  // Code 8, which is backspace in ASCII, passes so that the box can still be edited.
  EXPECT_TRUE(CasinoKeyAccepted(8));
  EXPECT_FALSE(CasinoKeyAccepted('-'));
  EXPECT_FALSE(CasinoKeyAccepted('.'));
}

struct SettleCase {
  const char* name;
  int choice;
  int total;
  Dollars change;
  const char* tip;
};

TEST(Casino, APlayedBetIsSettledByTheThrow) {
  const SettleCase cases[] = {
      {"C on 12 pays twice", kBetC, 12, +40, "Congratulations Ann! You won $40 in Atlantic City"},
      {"U on 12 loses", kBetU, 12, -20, "Sorry Ann! You lost $20 in Atlantic City"},
      {"L on 7 wins", kBetL, 7, +20, "Congratulations Ann! You won $20 in Atlantic City"},
      {"Y on 7 loses", kBetY, 7, -20, "Sorry Ann! You lost $20 in Atlantic City"},
  };
  for (const SettleCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture f;
    // K is chosen first and then replaced, so the settlement must use the later choice.
    f.ui.on_modal = [&](GameWindow) {
      CasinoChoose(f.g, kBetK);
      CasinoChoose(f.g, c.choice);  // the last choice counts
      CasinoSetAmountText(f.g, "20");
      // The generator is seeded here, after the choice, so the throw at play time gives exactly
      // c.total.
      ASSERT_TRUE(NextThrowWillBe(f.g, c.total));
      // Opening sounds are dropped, so only the throw's sound and the result's sound are checked.
      f.ui.sounds.clear();
      EXPECT_TRUE(Click(f.g, CommandKind::BetPlay));
    };
    // The window shows the total by the time the bet is settled.
    std::string dice_shown;
    // The dice text is read at the moment of the Bet event, not afterwards, to prove the total is
    // shown before settlement.
    f.ui.on_event = [&](const GameEvent& e) {
      if (e.type == EventType::Bet) dice_shown = CasinoWindowFor(f.g).dice;
    };
    OpenCasinoWindow(f.g);
    EXPECT_EQ(f.P(0).Cash, 1500 + c.change);
    EXPECT_EQ(f.ui.tips, std::vector<std::string>{c.tip});
    EXPECT_EQ(f.ui.sounds,
              (std::vector<Sound>{Sound::Throw, c.change > 0 ? Sound::Win : Sound::Lost}));
    EXPECT_EQ(dice_shown, std::to_string(c.total));
    EXPECT_FALSE(f.g.BetDialogOpen);
  }
}

TEST(Casino, WithSoundOffTheResultComesASecondAfterTheThrow) {
  GameFixture f;
  f.g.SoundOff = true;
  int64_t before = 0;
  f.ui.on_modal = [&](GameWindow) {
    CasinoChoose(f.g, kBetK);
    // The stake is left at its default text of "10". The clock is read just before the play, so
    // the gap measures only the wait for the result.
    before = f.ui.clock_ms;
    Click(f.g, CommandKind::BetPlay);
  };
  OpenCasinoWindow(f.g);
  ASSERT_EQ(f.ui.tips.size(), 1u);
  EXPECT_GE(f.ui.clock_ms - before, 1000);
  EXPECT_TRUE(f.ui.sounds.empty());
}

TEST(Casino, CancelLeavesWithoutABet) {
  GameFixture f;
  f.ui.on_modal = [&](GameWindow) {
    CasinoChoose(f.g, kBetC);
    CasinoCancel(f.g);
  };
  OpenCasinoWindow(f.g);
  EXPECT_EQ(f.P(0).Cash, 1500);
  EXPECT_FALSE(f.g.BetDialogOpen);
  EXPECT_TRUE(f.ui.tips.empty());
  // The next visit starts afresh.
  f.ui.on_modal = [&](GameWindow) {
    // Both the choice and the stake text return to their defaults after a cancel.
    EXPECT_EQ(f.g.BetChoice, -1);
    EXPECT_EQ(f.g.BetAmountText, "10");
    CasinoCancel(f.g);
  };
  OpenCasinoWindow(f.g);
}

// Records the computer players' bets.
struct BetLog {
  std::vector<GameEvent> bets;
  // Replaces any earlier on_event handler and captures this, so the log must stay alive for as
  // long as the fixture raises events.
  explicit BetLog(GameFixture& f) {
    f.ui.on_event = [this](const GameEvent& e) {
      if (e.type == EventType::Bet) bets.push_back(e);
    };
  }
};

TEST(Casino, ComputerPlayersStakeByLevel) {
  struct Case {
    const char* name;
    RobotLevel level;
    Dollars cash;
    Dollars stake;  // 0: no bet
  };
  // The rows fix the thresholds: Easy and Normal bet only above 100, and Hard only above 200.
  // Normal stakes a tenth of the cash, rounded half to even.
  const Case cases[] = {
      {"Easy with 100 does not bet", RobotLevel::Easy, 100, 0},
      {"Easy with 101 bets 10", RobotLevel::Easy, 101, 10},
      {"Easy stakes 10 however rich", RobotLevel::Easy, 5000, 10},
      {"Normal with 100 does not bet", RobotLevel::Normal, 100, 0},
      {"Normal with 105 bets 10 (10.5 to even)", RobotLevel::Normal, 105, 10},
      {"Normal with 115 bets 12 (11.5 to even)", RobotLevel::Normal, 115, 12},
      {"Hard with 200 does not bet", RobotLevel::Hard, 200, 0},
      {"Hard with 300 bets 40", RobotLevel::Hard, 300, 40},
      {"Hard with 201 bets 27", RobotLevel::Hard, 201, 27},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture f({{"Ann"}, {"Bob", true, c.level, c.cash}});
    BetLog log(f);
    // RobotBet acts for the current player, so Bob is made current.
    f.g.CurPlayer = 1;
    RobotBet(f.g);
    if (c.stake == 0) {
      EXPECT_TRUE(log.bets.empty());
      EXPECT_EQ(f.P(1).Cash, c.cash);
      continue;
    }
    ASSERT_EQ(log.bets.size(), 1u);
    const GameEvent& bet = log.bets[0];
    EXPECT_EQ(bet.a, c.stake);
    // In a Bet event, a is the stake, b is the field and other is 1 on a win, so a win adds
    // BetPayout and a loss takes the stake away.
    const Dollars change = bet.other == 1 ? BetPayout(static_cast<int>(bet.b), c.stake) : -c.stake;
    EXPECT_EQ(f.P(1).Cash, c.cash + change);
    EXPECT_GE(f.P(1).Cash, 0);
  }
}

// Over many bets the fields chosen follow the stated chances: Easy and
// Normal U 0.1, L, K, Y, C 0.2 each and a losing non-choice 0.1; Hard U 0.1,
// L 0.2, K 0.7 and never Y or C.
TEST(Casino, ComputerPlayersChooseFieldsWithTheStatedChances) {
  struct Case {
    RobotLevel level;
    std::array<double, 6> chance;
  };
  const Case cases[] = {
      {RobotLevel::Easy, {0.1, 0.2, 0.2, 0.2, 0.2, 0.1}},
      {RobotLevel::Normal, {0.1, 0.2, 0.2, 0.2, 0.2, 0.1}},
      {RobotLevel::Hard, {0.1, 0.2, 0.7, 0, 0, 0}},
  };
  constexpr int kBets = 20000;
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(static_cast<int>(c.level)));
    GameFixture f({{"Ann"}, {"Bob", true, c.level}}, 77);
    f.ui.wants_text = false;
    BetLog log(f);
    f.g.CurPlayer = 1;
    for (int n = 0; n < kBets; ++n) {
      // Cash is reset before each bet, so the stake never depends on earlier wins or losses and
      // every call bets.
      f.P(1).Cash = 1000;
      RobotBet(f.g);
    }
    // Every one of the 20000 calls places exactly one bet.
    ASSERT_EQ(log.bets.size(), static_cast<size_t>(kBets));
    std::array<int, 6> hits{};
    for (const GameEvent& bet : log.bets) {
      ASSERT_GE(bet.b, 0);
      ASSERT_LE(bet.b, 5);
      // Index 5 is the losing non-choice, outside the five real fields.
      ++hits[bet.b];
      // The non-choice never wins, and a 12 never wins on U or L.
      if (bet.b == 5) {
        EXPECT_EQ(bet.other, 0);
      }
      // Here the event's square holds the thrown total.
      if (bet.square == 12 && bet.b <= kBetL) {
        EXPECT_EQ(bet.other, 0);
      }
    }
    for (int k = 0; k < 6; ++k) {
      if (c.chance[k] == 0) {
        EXPECT_EQ(hits[k], 0) << "field " << k;
      } else {
        // Within five standard deviations: for 0.2 of 20000 that is 4000 ± 5·√3200, about 4000 ±
        // 283.
        EXPECT_TRUE(MatchesChance(hits[k], kBets, c.chance[k])) << "field " << k;
      }
    }
  }
}

}  // namespace
}  // namespace quorbis::testing
