// Landings settled by the rules (casino, tax, rent), the bank stopping a
// move, and debts carried into a turn, played through whole turns.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cards/casino.h"
#include "economy/disposal.h"
#include "economy/manage.h"
#include "engine/property_dialog.h"
#include "engine/turn.h"
#include "state/ui_calls.h"
#include "support/clicks.h"
#include "support/event_log.h"
#include "support/game_fixture.h"

namespace quorbis {
namespace {

using testing::Click;

using testing::EventLog;
using testing::GameFixture;
using testing::SeatSpec;

// Lands the current player on the casino (23 + 6) with `cash`.
TEST(CasinoLanding, APersonNeedsTenDollarsAComputerAHundred) {
  struct Case {
    const char* name;
    bool robot;
    Dollars cash;
    bool plays;
  } cases[] = {
      {"a person with $9 walks past", false, 9, false},
      {"a person with $10 gets the casino", false, 10, true},
      {"a computer with $99 does not bet", true, 99, false},
      {"a computer with $101 bets", true, 101, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture fx({{"Ann", c.robot, RobotLevel::Normal, c.cash}, {"Bob"}});
    EventLog events(fx.ui);
    int casino_windows = 0;
    fx.ui.on_modal = [&](GameWindow w) {
      if (w != GameWindow::Casino) return;
      ++casino_windows;
      CasinoCancel(fx.g);
    };
    fx.Seat(0, 23);
    fx.NextThrows({6});
    fx.Begin();
    if (!c.robot) Click(fx.g, CommandKind::Throw);
    fx.Step();
    EXPECT_EQ(fx.g.CurSquare, 29);
    if (c.robot)
      EXPECT_EQ(events.Count(EventType::Bet), c.plays ? 1 : 0);
    else
      EXPECT_EQ(casino_windows, c.plays ? 1 : 0);
  }
}

// A person's "&Play" in the casino: the dice roll a moment and the throw's
// sound (a second of quiet when muted) is heard before the bet is settled,
// in posted steps that the window's own loop runs, not in pauses inside the
// click; then the window closes and the landing ends as before.
TEST(CasinoLanding, APersonsThrowIsShownAndHeardBeforeTheBetIsSettled) {
  for (const bool muted : {false, true}) {
    SCOPED_TRACE(muted ? "muted" : "with sound");
    GameFixture fx({{"Ann", false, RobotLevel::Normal, 500}, {"Bob"}});
    fx.g.Mute = muted;
    int bets = 0;
    int64_t clicked_at = 0;
    fx.ui.on_modal = [&](GameWindow w) {
      if (w != GameWindow::Casino) return;
      Click(fx.g, CommandKind::BetField, kBetK);
      ApplyCommand(fx.g, Command{CommandKind::BetAmount, 0, "100"});
      fx.NextThrows({9});
      clicked_at = fx.ui.clock_ms;
      Click(fx.g, CommandKind::BetPlay);
      // Rolling: nothing settled, the window open, a second click no bet.
      EXPECT_EQ(fx.g.BetTotal, -1);
      EXPECT_TRUE(fx.ui.IsOpen(GameWindow::Casino));
      EXPECT_EQ(bets, 0);
      Click(fx.g, CommandKind::BetPlay);
    };
    int64_t settled_at = 0;
    std::string dice_shown;
    fx.ui.on_event = [&](const GameEvent& e) {
      if (e.type != EventType::Bet) return;
      ++bets;
      settled_at = fx.ui.clock_ms;
      dice_shown = CasinoWindowFor(fx.g).dice;
    };
    fx.Seat(0, 23);
    fx.NextThrows({6});
    fx.Begin();
    Click(fx.g, CommandKind::Throw);
    fx.Run();
    EXPECT_EQ(bets, 1);
    EXPECT_EQ(dice_shown, "9");
    EXPECT_GE(settled_at - clicked_at, muted ? 1050 : 50);
    EXPECT_EQ(fx.P(0).Cash, 600);  // K: a total over 6 wins the stake
    EXPECT_FALSE(fx.ui.IsOpen(GameWindow::Casino));
    EXPECT_EQ(fx.ui.stuck_modals, 0);
    EXPECT_TRUE(fx.ui.IsOpen(GameWindow::Dice));
    EXPECT_EQ(fx.g.DiceMode, DiceWindowMode::EndTurn);
  }
}

TEST(TaxLanding, AComputerSellsFirstAPersonRaisesTheMoneyHimself) {
  // 100 in cash against the income tax of 200; Freedom Tower sells for 280.
  {
    SCOPED_TRACE("computer");
    GameFixture fx({{"Ann", true, RobotLevel::Easy, 100}, {"Bob"}});
    fx.Own(26, 0);
    fx.Seat(0, 0);
    fx.NextThrows({5});
    MainLoop(fx.g);
    fx.Step();
    EXPECT_EQ(fx.S(26).Owner, -1);
    EXPECT_EQ(fx.P(0).Cash, 180);
    EXPECT_FALSE(fx.P(0).Bankrupt);
    EXPECT_FALSE(fx.g.DebtPending);
  }
  {
    SCOPED_TRACE("person");
    GameFixture fx({{"Ann", false, RobotLevel::Easy, 100}, {"Bob", true}});
    fx.Own(26, 0);
    fx.Seat(0, 0);
    fx.NextThrows({5});
    fx.Begin();
    Click(fx.g, CommandKind::Throw);
    fx.Step();
    EXPECT_EQ(fx.P(0).Cash, -100);
    EXPECT_TRUE(fx.g.DebtPending);
    EXPECT_TRUE(fx.ui.bankrupt_button);
    EXPECT_FALSE(fx.ui.IsOpen(GameWindow::Dice));
    EXPECT_TRUE(fx.ui.action_menu.sell);
    // He sells from the action bar, and "&Done" brings the end of his turn.
    Click(fx.g, CommandKind::OpenAssets, static_cast<int32_t>(DisposeKind::Sell));
    Click(fx.g, CommandKind::AssetCard, 26);
    Click(fx.g, CommandKind::AssetsDone);
    EXPECT_EQ(fx.P(0).Cash, 180);
    EXPECT_TRUE(fx.ui.IsOpen(GameWindow::Dice));
    EXPECT_EQ(fx.g.DiceMode, DiceWindowMode::EndTurn);
  }
}

TEST(RentLanding, ADebtHoldsTheTurnUntilTheMoneyIsRaised) {
  // Ann has 50 and lands on Bob's Empire State (rent 70); she owns square 2.
  GameFixture fx({{"Ann", false, RobotLevel::Easy, 50}, {"Bob", true}});
  fx.Own(28, 1);
  fx.Own(2, 0);
  fx.Seat(0, 23);
  fx.NextThrows({5});
  fx.Begin();
  fx.ui.UpdateActionMenu({});  // as the bar would look after another turn
  Click(fx.g, CommandKind::Throw);
  fx.Step();
  ASSERT_TRUE(fx.ui.IsOpen(GameWindow::Property));
  Click(fx.g, CommandKind::Property, kActPayRent);
  fx.Run();
  EXPECT_EQ(fx.P(0).Cash, -20);
  EXPECT_TRUE(fx.g.DebtPending);
  EXPECT_FALSE(fx.g.Rolling());
  EXPECT_FALSE(fx.ui.IsOpen(GameWindow::Dice));
  // The bar offers the way to raise it.
  EXPECT_TRUE(fx.ui.action_menu.mortgage);
  // The end-of-turn click cannot skip the debt.
  ShowDiceWindow(fx.g, DiceWindowMode::EndTurn);
  Click(fx.g, CommandKind::Throw);
  EXPECT_EQ(fx.g.CurPlayer, 0);
  Click(fx.g, CommandKind::OpenAssets, static_cast<int32_t>(DisposeKind::Mortgage));
  Click(fx.g, CommandKind::AssetCard, 2);
  Click(fx.g, CommandKind::AssetsDone);
  EXPECT_EQ(fx.P(0).Cash, 20);
  EXPECT_FALSE(fx.g.DebtPending);
  Click(fx.g, CommandKind::Throw);
  fx.Run();
  EXPECT_EQ(fx.g.CurPlayer, 0);  // Bob has played and handed back
  EXPECT_EQ(fx.g.DiceMode, DiceWindowMode::Throw);
}

// A landing's rent is told in a tip, and a visitor on a mortgaged square pays
// nothing and is laughed at. Where somebody watches, the turn waits for the
// tip or the laugh in a step of its own after the person's click or the
// computer player's decision, and only then settles what follows (his
// bankruptcy when he cannot pay) and goes on with his turn.
TEST(RentLanding, ItsTipOrLaughIsWaitedForInAStepOfItsOwn) {
  const struct {
    const char* name;
    bool mortgaged;
    Dollars cash;
    bool muted;
  } cases[] = {
      {"a laugh", true, 1500, false},
      {"a laugh, muted", true, 1500, true},
      {"rent paid", false, 1500, false},
      {"rent he cannot pay", false, 0, false},
  };
  for (const auto& c : cases) {
    for (const bool robot : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (robot ? ", a computer player" : ", a person"));
      // Ann (or the computer player Cy) lands on Bob's Empire State, rent 70.
      const std::string name = robot ? "Cy" : "Ann";
      GameFixture fx({{name, robot, RobotLevel::Hard, c.cash}, {"Bob", true}});
      EventLog log(fx.ui);
      fx.g.Mute = c.muted;
      fx.Own(28, 1);
      if (c.mortgaged) {
        fx.g.CurPlayer = 1;
        DisposeAsset(fx.g, 28, DisposeKind::Mortgage);
      }
      fx.Seat(0, 23);
      fx.NextThrows({5});
      fx.ui.ClearRecords();
      if (robot) {
        MainLoop(fx.g);
        fx.Step();
        ASSERT_TRUE(fx.ui.IsOpen(GameWindow::Property));
        fx.ui.RunUntilIdle(1);  // his card has been on show: he decides
      } else {
        fx.Begin();
        Click(fx.g, CommandKind::Throw);
        fx.Step();
        ASSERT_TRUE(fx.ui.IsOpen(GameWindow::Property));
        Click(fx.g, CommandKind::Property, kActPayRent);
      }
      EXPECT_FALSE(fx.ui.IsOpen(GameWindow::Property));
      EXPECT_EQ(log.Count(EventType::Payment), c.mortgaged ? 0 : 1);
      const bool laughed = c.mortgaged && !c.muted;
      EXPECT_EQ(std::count(fx.ui.sounds.begin(), fx.ui.sounds.end(), Sound::Laugh), laughed);
      EXPECT_EQ(fx.ui.tips, c.mortgaged ? std::vector<std::string>{}
                                        : std::vector<std::string>{name + " paid $70 rent to Bob"});
      // Muted, there is no laugh to wait for: the turn goes straight on.
      if (!(c.mortgaged && c.muted)) {
        // Nothing of what follows has happened yet.
        EXPECT_EQ(log.Count(EventType::Bankruptcy), 0);
        EXPECT_EQ(fx.g.CurPlayer, 0);
        EXPECT_FALSE(fx.ui.IsOpen(GameWindow::Dice));
        fx.ui.RunUntilIdle(1);  // the tip has closed, or the laugh ended
      }
      EXPECT_EQ(log.Count(EventType::Bankruptcy), c.cash == 0 ? 1 : 0);
      if (c.cash == 0) {
        EXPECT_TRUE(fx.g.GameOver());  // Bob is the last one left
        EXPECT_EQ(fx.ui.winner, 1);
      } else if (robot) {
        EXPECT_EQ(fx.g.CurPlayer, 1);  // his turn is over
      } else {
        EXPECT_FALSE(fx.ui.IsOpen(GameWindow::Dice));
        fx.ui.RunUntilIdle(1);  // the short pause after a landing
        EXPECT_TRUE(fx.ui.IsOpen(GameWindow::Dice));
        EXPECT_EQ(fx.g.DiceMode, DiceWindowMode::EndTurn);
      }
      EXPECT_EQ(std::count(fx.ui.sounds.begin(), fx.ui.sounds.end(), Sound::Laugh), laughed);
      EXPECT_TRUE(fx.g.Owed.empty());
      EXPECT_FALSE(fx.g.RentTip.owed);
    }
  }
}

// A computer player's purchase is told in a tip, the sound of the group it
// completes played before it, and his turn goes on once it has closed.
TEST(PropertyLanding, AComputerPlayersPurchaseIsToldBeforeHisTurnGoesOn) {
  GameFixture fx({{"Cy", true, RobotLevel::Hard}, {"Bob", true}});
  EventLog log(fx.ui);
  fx.Own(26, 0);  // the other two of Empire State's group
  fx.Own(30, 0);
  fx.Seat(0, 23);
  fx.NextThrows({5});
  fx.ui.ClearRecords();
  MainLoop(fx.g);
  fx.Step();
  ASSERT_TRUE(fx.ui.IsOpen(GameWindow::Property));
  fx.ui.RunUntilIdle(1);  // his card has been on show: he buys
  ASSERT_EQ(log.Count(EventType::Purchase), 1);
  ASSERT_FALSE(fx.ui.tips.empty());
  EXPECT_EQ(fx.ui.tips[0], "Cy bought Empire State Bldg");
  EXPECT_EQ(fx.ui.tips.size(), 1u);
  EXPECT_EQ(std::count(fx.ui.sounds.begin(), fx.ui.sounds.end(), Sound::Trust), 0);
  EXPECT_EQ(fx.g.CurPlayer, 0);
  fx.ui.RunUntilIdle(1);  // the tip has closed: the group's sound and tip
  EXPECT_EQ(std::count(fx.ui.sounds.begin(), fx.ui.sounds.end(), Sound::Trust), 1);
  EXPECT_EQ(fx.ui.tips.size(), 2u);
  EXPECT_EQ(fx.g.CurPlayer, 0);
  // That one has closed too: his business with his new group. Each upgrade
  // is told in a tip of its own, and his turn passes once the last has closed.
  size_t shown = fx.ui.tips.size();
  for (int steps = 0; fx.g.CurPlayer == 0 && steps < 20; ++steps) {
    fx.ui.RunUntilIdle(1);
    if (fx.g.CurPlayer != 0) break;
    ASSERT_EQ(fx.ui.tips.size(), shown + 1);
    EXPECT_EQ(fx.ui.tips.back().rfind("Cy upgraded ", 0), 0u) << fx.ui.tips.back();
    ++shown;
  }
  EXPECT_GT(shown, 2u);
  EXPECT_EQ(fx.ui.tips.size(), shown);
  EXPECT_EQ(fx.g.CurPlayer, 1);
  EXPECT_TRUE(fx.g.Owed.empty());
}

// Bob owes a loan he cannot repay when the bank settles with him on the way:
// he goes bankrupt there and the game goes on between Ann and Cat.
struct BankruptAtTheBank : GameFixture {
  BankruptAtTheBank() : GameFixture({{"Ann"}, {"Bob", true, RobotLevel::Easy, 0}, {"Cat", true}}) {
    P(1).Loan = 1000;
    P(1).PassedGo = true;
  }
  EventLog events{ui};
};

TEST(BankAtTheWay, ABankruptcyThereEndsTheMoveWithoutALanding) {
  BankruptAtTheBank fx;
  fx.Seat(1, 10);
  fx.NextThrows({12});  // 10 -> 12 -> 21 (bank) -> 22, an unowned square
  MainLoop(fx.g);
  fx.Step();
  EXPECT_TRUE(fx.P(1).Bankrupt);
  EXPECT_EQ(fx.P(1).Position, 22);
  EXPECT_EQ(fx.events.Count(EventType::Land, 1), 0);
  for (const HeadlessFrontEnd::Opened& o : fx.ui.opened)
    EXPECT_NE(o.window, GameWindow::Property) << "a landing was dispatched";
  fx.Run();
  EXPECT_FALSE(fx.g.GameOver());
  EXPECT_EQ(fx.events.Count(EventType::Throw, 2), 1);  // Cat played next
  EXPECT_EQ(fx.g.CurPlayer, 0);
  EXPECT_TRUE(fx.ui.IsOpen(GameWindow::Dice));
}

TEST(BankAtTheWay, ABankruptcyThereForfeitsTheSalaryFurtherOn) {
  BankruptAtTheBank fx;
  fx.Seat(1, 17);
  // A card's move from 17 to GO passes the bank, then GO.
  RobotLoop(fx.g, CardSteps{31, false});
  EXPECT_TRUE(fx.P(1).Bankrupt);
  EXPECT_EQ(fx.P(1).Position, 0);
  EXPECT_EQ(fx.P(1).Cash, 0);
  EXPECT_EQ(fx.events.Count(EventType::Salary), 0);
  EXPECT_EQ(fx.events.Count(EventType::Land, 1), 0);
}

TEST(TurnStart, AShortfallFromAnotherTurnIsSettledBeforeTheThrow) {
  struct Case {
    const char* name;
    bool robot;
    bool owns_a_square;  // square 26: sells for 280, mortgages for 200
    bool waits_for_the_person;
    bool bankrupt;
  } cases[] = {
      {"a person who can raise it", false, true, true, false},
      {"a person who cannot", false, false, false, true},
      {"a computer who can", true, true, false, false},
      {"a computer who cannot", true, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture fx({{"Ann", c.robot, RobotLevel::Easy, -30}, {"Bob"}, {"Cat", true}});
    EventLog events(fx.ui);
    if (c.owns_a_square) fx.Own(26, 0);
    fx.g.ShortfallAtTurnStart[0] = true;
    fx.Begin();
    EXPECT_FALSE(fx.g.ShortfallAtTurnStart[0]);
    EXPECT_EQ(fx.P(0).Bankrupt, c.bankrupt);
    EXPECT_EQ(fx.g.DebtPending, c.waits_for_the_person);
    if (c.waits_for_the_person) {
      EXPECT_TRUE(fx.ui.bankrupt_button);
      EXPECT_TRUE(fx.ui.action_menu.mortgage);
      EXPECT_FALSE(fx.ui.IsOpen(GameWindow::Dice));
      EXPECT_EQ(events.Count(EventType::Throw), 0);
      // Raising it starts the turn he was owed.
      Click(fx.g, CommandKind::OpenAssets, static_cast<int32_t>(DisposeKind::Mortgage));
      Click(fx.g, CommandKind::AssetCard, 26);
      Click(fx.g, CommandKind::AssetsDone);
      EXPECT_EQ(fx.P(0).Cash, 170);
      EXPECT_EQ(fx.g.CurPlayer, 0);
      EXPECT_TRUE(fx.ui.IsOpen(GameWindow::Dice));
      EXPECT_EQ(fx.g.DiceMode, DiceWindowMode::Throw);
    } else if (c.bankrupt) {
      // The turn passes on to Bob, a person, who can throw.
      EXPECT_EQ(fx.g.CurPlayer, 1);
      EXPECT_TRUE(fx.ui.IsOpen(GameWindow::Dice));
    } else {
      EXPECT_GE(fx.P(0).Cash, 0);
      EXPECT_EQ(events.Count(EventType::Throw, 0), 1);
    }
  }
}

}  // namespace
}  // namespace quorbis
