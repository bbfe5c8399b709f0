#include "engine/turn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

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

TEST(RollDice, TotalsFollowTheTwoUnevenDice) {
  // Each die shows 1 and 6 half as often as 2..5, so the totals 2..12 come
  // with these chances.
  const double expected[13] = {0,    0,    0.01, 0.04, 0.08, 0.12, 0.16,
                               0.18, 0.16, 0.12, 0.08, 0.04, 0.01};
  GameFixture fx;
  std::array<int, 13> seen{};
  const int throws = 200000;
  for (int i = 0; i < throws; ++i) {
    const int t = RollDice(fx.g);
    ASSERT_GE(t, 2);
    ASSERT_LE(t, 12);
    seen[t] += 1;
  }
  for (int t = 2; t <= 12; ++t)
    EXPECT_NEAR(static_cast<double>(seen[t]) / throws, expected[t], 0.004) << "total " << t;
  // Drawing the dice waits for nothing: the moment they roll on screen is
  // the turn engine's posted step.
  EXPECT_EQ(fx.ui.clock_ms, 0);
}

TEST(PlayerTurn, PassesToTheNextPlayerStillInTheGame) {
  struct Case {
    const char* name;
    int players;
    std::vector<int> bankrupt;
    int from;
    int to;
  } cases[] = {
      {"next in order", 4, {}, 1, 2},
      {"wraps after the last", 4, {}, 3, 0},
      {"skips a bankrupt player 0 after wrapping", 4, {0}, 3, 1},
      {"skips two in a row", 4, {2, 3}, 1, 0},
      {"comes back to the only one left", 3, {1, 2}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture fx(c.players == 4 ? std::initializer_list<SeatSpec>{{"A"}, {"B"}, {"C"}, {"D"}}
                                  : std::initializer_list<SeatSpec>{{"A"}, {"B"}, {"C"}});
    for (int b : c.bankrupt) fx.P(b).Bankrupt = true;
    fx.g.CurPlayer = c.from;
    PlayerTurn(fx.g);
    EXPECT_EQ(fx.g.CurPlayer, c.to);
  }
}

TEST(PersonTurn, ThrowMoveEndOfTurnThenTheComputerPlaysAndHandsBack) {
  GameFixture fx;  // Ann (person), Bob (computer)
  EventLog log(fx.ui);
  fx.Seat(0, 40);
  fx.NextThrows({8});
  fx.Begin();
  ASSERT_TRUE(fx.ui.IsOpen(GameWindow::Dice));
  EXPECT_EQ(fx.g.DiceMode, DiceWindowMode::Throw);

  Click(fx.g, CommandKind::Throw);  // throw: 40 + 8 lands on GO
  fx.Run();                         // the end of the landing, after a pause
  EXPECT_EQ(fx.P(0).Position, 0);
  EXPECT_EQ(fx.P(0).Cash, 1700);
  EXPECT_FALSE(fx.g.Rolling());
  ASSERT_TRUE(fx.ui.IsOpen(GameWindow::Dice));
  EXPECT_EQ(fx.g.DiceMode, DiceWindowMode::EndTurn);
  EXPECT_EQ(fx.ui.dice_shown, 8);
  EXPECT_EQ(fx.ui.history.back(), "Ann moved to GO");

  Click(fx.g, CommandKind::Throw);  // end of turn: Bob's whole turn, then Ann's throw again
  fx.Run();
  EXPECT_EQ(log.Count(EventType::Throw, 1), 1);
  EXPECT_EQ(fx.g.CurPlayer, 0);
  ASSERT_TRUE(fx.ui.IsOpen(GameWindow::Dice));
  EXPECT_EQ(fx.g.DiceMode, DiceWindowMode::Throw);
  EXPECT_FALSE(fx.g.Rolling());
}

TEST(PersonTurn, ASecondClickDuringTheThrowDoesNothing) {
  GameFixture fx;
  EventLog log(fx.ui);
  fx.Seat(0, 0);
  fx.NextThrows({4});
  fx.Begin();
  Click(fx.g, CommandKind::Throw);
  // A click (or the throw's own entry point) between the throw's steps: the
  // dice rolling, their total shown, the token moved.
  for (int step = 0; step < 3; ++step) {
    SCOPED_TRACE(step);
    EXPECT_FALSE(Click(fx.g, CommandKind::Throw));
    UserDice(fx.g);
    EXPECT_EQ(fx.ui.RunUntilIdle(1), 1);
  }
  EXPECT_FALSE(fx.ui.HasPending());
  EXPECT_EQ(log.Count(EventType::Throw), 1);
  EXPECT_EQ(fx.P(0).Position, 4);
}

// The dice's roll, the throw's sound (a second of quiet when muted) and the
// arrival's sound are waited for by posted steps, not in pauses: the total
// shows a moment after the click, the token moves once the throw's sound has
// ended, and the landing is settled once the arrival's has.
TEST(PersonTurn, TheTokenMovesAndLandsOnceEachSoundHasEnded) {
  for (const bool muted : {false, true}) {
    SCOPED_TRACE(muted ? "muted" : "with sound");
    GameFixture fx;
    EventLog log(fx.ui);
    fx.g.Mute = muted;
    fx.Seat(0, 0);
    fx.NextThrows({4});
    fx.Begin();
    const int64_t start = fx.ui.clock_ms;
    Click(fx.g, CommandKind::Throw);
    EXPECT_EQ(log.Count(EventType::Throw), 0);
    EXPECT_EQ(fx.ui.RunUntilIdle(1), 1);
    EXPECT_EQ(log.Count(EventType::Throw), 1);
    EXPECT_GE(fx.ui.clock_ms - start, 50);
    EXPECT_EQ(fx.P(0).Position, 0);
    EXPECT_TRUE(fx.ui.HasPending());
    EXPECT_EQ(std::count(fx.ui.sounds.begin(), fx.ui.sounds.end(), Sound::Throw), muted ? 0 : 1);
    EXPECT_EQ(fx.ui.RunUntilIdle(1), 1);
    EXPECT_EQ(fx.P(0).Position, 4);
    EXPECT_GE(fx.ui.clock_ms - start, muted ? 1050 : 50);
    EXPECT_EQ(log.Count(EventType::Land), 0);
    EXPECT_EQ(std::count(fx.ui.sounds.begin(), fx.ui.sounds.end(), Sound::Arrive), muted ? 0 : 1);
    EXPECT_EQ(fx.ui.RunUntilIdle(1), 1);
    EXPECT_EQ(log.Count(EventType::Land), 1);
  }
}

TEST(PersonTurn, LandingOnOwnSquareOffersOnlyTheEndOfTurn) {
  GameFixture fx;
  fx.Own(2, 0);
  fx.Seat(0, 0);
  fx.NextThrows({2});
  fx.Begin();
  Click(fx.g, CommandKind::Throw);
  fx.Run();
  EXPECT_FALSE(fx.ui.IsOpen(GameWindow::Property));
  EXPECT_TRUE(fx.ui.IsOpen(GameWindow::Dice));
  EXPECT_EQ(fx.g.DiceMode, DiceWindowMode::EndTurn);
}

TEST(PersonTurn, LandingOnAnotherPropertyWaitsInTheDialog) {
  GameFixture fx;
  fx.Own(6, 1);
  fx.Seat(0, 0);
  fx.NextThrows({6});
  fx.Begin();
  Click(fx.g, CommandKind::Throw);
  fx.Step();
  EXPECT_TRUE(fx.ui.IsOpen(GameWindow::Property));
  EXPECT_FALSE(fx.ui.IsOpen(GameWindow::Dice));
  EXPECT_EQ(fx.ui.opened.back().mode, WindowMode::Modeless);
  // The throw stays under way until the dialog's choice settles it.
  EXPECT_TRUE(fx.g.Rolling());
  EXPECT_FALSE(fx.ui.HasPending());
}

TEST(PersonTurn, GoIntoJailSendsTheTokenToJail) {
  GameFixture fx;
  fx.Seat(0, 30);
  fx.NextThrows({6});
  fx.Begin();
  Click(fx.g, CommandKind::Throw);
  fx.Run();
  EXPECT_TRUE(fx.P(0).InJail);
  EXPECT_EQ(fx.P(0).Position, 12);
  EXPECT_EQ(fx.g.CurSquare, 36);
  EXPECT_TRUE(fx.ui.IsOpen(GameWindow::Dice));
  EXPECT_EQ(fx.g.DiceMode, DiceWindowMode::EndTurn);
}

// Where the token walks on screen, the front end paces each straight stretch
// of a throw's move and the move goes on from the step that ends it: nothing
// waits inside the move's step.
TEST(PersonTurn, EachStretchOfTheWalkEndsInAStepOfItsOwn) {
  GameFixture fx;
  EventLog log(fx.ui);
  fx.LayOutTokens();
  fx.ui.animate = true;
  fx.Seat(0, 10);
  fx.NextThrows({6});  // 10 to the corner at 12, then up to 16
  fx.Begin();
  Click(fx.g, CommandKind::Throw);
  EXPECT_EQ(fx.ui.RunUntilIdle(2), 2);  // the dice, then the move's start
  EXPECT_EQ(log.Count(EventType::Move), 1);
  EXPECT_TRUE(fx.g.Moving);
  const size_t first_stretch = fx.ui.frames.size();
  EXPECT_GT(first_stretch, 0u);
  EXPECT_EQ(fx.P(0).Position, 10);
  EXPECT_EQ(fx.ui.RunUntilIdle(1), 1);  // the corner reached, the next stretch walked
  EXPECT_GT(fx.ui.frames.size(), first_stretch);
  EXPECT_TRUE(fx.g.Moving);
  EXPECT_EQ(fx.ui.RunUntilIdle(1), 1);  // on the square
  EXPECT_FALSE(fx.g.Moving);
  EXPECT_EQ(fx.P(0).Position, 16);
  EXPECT_EQ(log.Count(EventType::Land), 0);
  fx.Run();
  EXPECT_EQ(log.Count(EventType::Land), 1);
  EXPECT_TRUE(fx.ui.IsOpen(GameWindow::Dice) || fx.ui.IsOpen(GameWindow::Property));
}

// Landing on "Go Into Jail": the jail's sound (a second of quiet when muted)
// is waited for by a posted step, not in a pause; the token shows in jail,
// and the turn goes on, once it has ended.
TEST(GoIntoJailLanding, TheTurnGoesOnOnceTheJailsSoundHasEnded) {
  for (const bool robot : {false, true}) {
    for (const bool muted : {false, true}) {
      SCOPED_TRACE(std::string(robot ? "computer" : "person") +
                   (muted ? ", muted" : ", with sound"));
      GameFixture fx({{"Ann", robot}, {"Bob"}});
      EventLog log(fx.ui);
      fx.g.Mute = muted;
      fx.Seat(0, 30);
      fx.NextThrows({6});
      if (robot) {
        MainLoop(fx.g);
      } else {
        fx.Begin();
        Click(fx.g, CommandKind::Throw);
      }
      fx.Step();  // the dice, then the move
      EXPECT_EQ(fx.g.CurSquare, 36);
      EXPECT_EQ(log.Count(EventType::GoToJail), 0);
      // With sound the token has left the board while the sound plays.
      EXPECT_EQ(fx.P(0).InJail, !muted);
      EXPECT_EQ(std::count(fx.ui.sounds.begin(), fx.ui.sounds.end(), Sound::Jail), muted ? 0 : 1);
      const int64_t before = fx.ui.clock_ms;
      EXPECT_EQ(fx.ui.RunUntilIdle(1), 1);
      EXPECT_EQ(log.Count(EventType::GoToJail), 1);
      EXPECT_TRUE(fx.P(0).InJail);
      EXPECT_EQ(fx.P(0).Position, 12);
      if (muted) {
        EXPECT_GE(fx.ui.clock_ms - before, 1000);
      }
      fx.Run();
      if (robot) {
        EXPECT_EQ(fx.g.CurPlayer, 1);
      } else {
        EXPECT_EQ(fx.g.CurPlayer, 0);
        EXPECT_TRUE(fx.ui.IsOpen(GameWindow::Dice));
        EXPECT_EQ(fx.g.DiceMode, DiceWindowMode::EndTurn);
      }
    }
  }
}

TEST(ComputerTurn, ShowsThePropertyCardForAWhileThenDecides) {
  GameFixture fx({{"Ann"}, {"Bob", true}});
  fx.Seat(1, 0);
  fx.NextThrows({6});
  const int64_t start = fx.ui.clock_ms;
  MainLoop(fx.g);
  fx.Step();
  // The card is on show and the decision waits in the queue, not in a pause.
  EXPECT_TRUE(fx.ui.IsOpen(GameWindow::Property));
  EXPECT_EQ(fx.ui.RunUntilIdle(1), 1);
  ASSERT_FALSE(fx.ui.opened.empty());
  EXPECT_EQ(fx.ui.opened.front().window, GameWindow::Property);
  EXPECT_EQ(fx.ui.opened.front().mode, WindowMode::Modeless);
  EXPECT_FALSE(fx.ui.IsOpen(GameWindow::Property));
  EXPECT_GE(fx.ui.clock_ms - start, 2500);
  // He bought it, and is told so in a tip; his turn ends once it has closed.
  ASSERT_EQ(fx.ui.tips.size(), 1u);
  EXPECT_EQ(fx.g.CurPlayer, 1);
  EXPECT_EQ(fx.ui.RunUntilIdle(1), 1);
  EXPECT_FALSE(fx.g.Rolling());
  EXPECT_EQ(fx.g.CurPlayer, 0);
}

// The game menu holds the game without a wait inside the rules: a step or
// a next turn that comes due meanwhile is posted again until it closes.
TEST(ComputerTurn, TheGameMenuHoldsTheTurnsPostedSteps) {
  GameFixture fx({{"Ann", true}, {"Bob"}});
  EventLog log(fx.ui);
  fx.Seat(1, 0);
  fx.Seat(0, 0);           // Ann's turn
  fx.NextThrows({4, 12});  // Bob only visits the jail
  MainLoop(fx.g);          // Ann's dice roll; her throw is posted
  fx.g.Paused = true;
  EXPECT_EQ(fx.ui.RunUntilIdle(40), 40);
  EXPECT_EQ(log.Count(EventType::Throw), 0);
  fx.g.Paused = false;
  fx.Run();
  ASSERT_EQ(fx.g.CurPlayer, 1);
  // Bob ends his turn; Ann's next one comes due while the menu is open.
  Click(fx.g, CommandKind::Throw);
  fx.Run();
  Click(fx.g, CommandKind::Throw);  // "END TURN"
  fx.g.Paused = true;
  EXPECT_EQ(fx.ui.RunUntilIdle(40), 40);
  EXPECT_EQ(log.Count(EventType::Throw, 0), 1);
  fx.g.Paused = false;
  fx.Run();
  EXPECT_EQ(log.Count(EventType::Throw, 0), 2);
}

TEST(ComputerTurn, TheNextTurnIsPostedNotNested) {
  GameFixture fx({{"Ann", true}, {"Bob", true}, {"Cat"}});
  EventLog log(fx.ui);
  fx.Seat(0, 0);
  MainLoop(fx.g);
  // Ann's turn ends (a card or a property card she lands on takes posted
  // steps of its own); Bob's then waits in the queue, not on the stack.
  while (fx.g.CurPlayer == 0 && fx.ui.RunUntilIdle(1) == 1) {
  }
  EXPECT_EQ(log.Count(EventType::Throw), 1);
  EXPECT_EQ(fx.g.CurPlayer, 1);
  EXPECT_TRUE(fx.ui.HasPending());
  EXPECT_EQ(log.Count(EventType::Throw, 1), 0);
  // His dice roll, then their total shows.
  EXPECT_EQ(fx.ui.RunUntilIdle(2), 2);
  EXPECT_EQ(log.Count(EventType::Throw, 1), 1);
  fx.Run();
  EXPECT_EQ(fx.g.CurPlayer, 2);
  EXPECT_TRUE(fx.ui.IsOpen(GameWindow::Dice));
}

TEST(PersonTurn, TheEndOfTurnClickWaitsForWhatTheTurnStillOwes) {
  struct Case {
    const char* name;
    bool debt_open;
    bool card_window_open;
  } cases[] = {
      {"a debt to raise", true, false},
      {"a card window whose OK carries the turn on", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture fx({{"Ann"}, {"Bob"}});
    fx.g.DebtPending = c.debt_open;
    if (c.card_window_open) OpenWindow(fx.g, GameWindow::Card, WindowMode::Modeless);
    ShowDiceWindow(fx.g, DiceWindowMode::EndTurn);
    Click(fx.g, CommandKind::Throw);
    EXPECT_EQ(fx.g.CurPlayer, 0);
    EXPECT_TRUE(fx.ui.IsOpen(GameWindow::Dice));
  }
}

TEST(MainLoop, ABankruptPlayerInTheSeatPassesItOn) {
  GameFixture fx({{"Ann"}, {"Bob"}, {"Cat"}});
  fx.P(0).Bankrupt = true;
  fx.Begin();
  EXPECT_EQ(fx.g.CurPlayer, 1);
  EXPECT_TRUE(fx.ui.IsOpen(GameWindow::Dice));
}

TEST(ActionMenu, ShowsWhatThePersonsSquaresAllow) {
  struct Case {
    const char* name;
    bool robot;
    std::vector<int> owned;
    std::vector<int> mortgaged;
    bool can_upgrade;
    ActionMenuState expected;
  } cases[] = {
      {"nothing owned", false, {}, {}, false, {}},
      {"one square", false, {2}, {}, false, {false, true, true, false}},
      {"only mortgaged", false, {2}, {2}, false, {false, false, false, true}},
      {"both states", false, {2, 4}, {4}, false, {false, true, true, true}},
      {"a whole group", false, {2, 4, 6}, {}, true, {true, true, true, false}},
      {"a computer player never", true, {2, 4, 6}, {4}, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture fx({{"Ann", c.robot}, {"Bob"}});
    for (int s : c.owned) fx.Own(s, 0);
    for (int s : c.mortgaged) SetMortgaged(fx.g, s, true);
    if (c.can_upgrade)
      for (int s : c.owned) fx.S(s).CanUpgrade = true;
    UpdateActionMenu(fx.g);
    EXPECT_EQ(fx.ui.action_menu, c.expected);
  }
}

TEST(StartNewGame, ShowsTheBoardGreetsAndStartsTheFirstTurn) {
  GameFixture fx({{"Ann"}, {"Bob", true}});
  fx.g.EndPlay();  // the last game ended
  OpenWindow(fx.g, GameWindow::Jail, WindowMode::Modeless);
  StartNewGame(fx.g);
  // Each greeting is read in a step of its own before the first turn.
  EXPECT_EQ(fx.ui.tips, (std::vector<std::string>{"Welcome to New York!"}));
  EXPECT_EQ(fx.ui.RunUntilIdle(1), 1);
  EXPECT_EQ(fx.ui.tips, (std::vector<std::string>{"Welcome to New York!", "Ann starts first."}));
  EXPECT_FALSE(fx.ui.IsOpen(GameWindow::Dice));
  EXPECT_EQ(fx.ui.RunUntilIdle(1), 1);
  EXPECT_EQ(fx.ui.game_screens_shown, 1);
  EXPECT_EQ(fx.ui.back_music_started, 1);
  EXPECT_FALSE(fx.ui.IsOpen(GameWindow::Jail));
  EXPECT_FALSE(fx.g.GameOver());
  EXPECT_TRUE(fx.g.GameRunning());
  EXPECT_TRUE(fx.ui.IsOpen(GameWindow::Dice));
  EXPECT_EQ(fx.g.DiceMode, DiceWindowMode::Throw);
  EXPECT_EQ(fx.ui.returned_to_title, 0);
}

}  // namespace
}  // namespace quorbis
