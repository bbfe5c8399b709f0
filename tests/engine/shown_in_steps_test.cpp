// What a rule tells (its tips and sounds) is shown in the steps after it,
// where somebody watches: the rule runs to its end without waiting, and the
// turn goes on once the last tip has closed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// A landing on the income tax (square 5, $200), by a person or a computer
// player; one who cannot pay goes bankrupt, and nobody bankrupt keeps the
// seat for a step, so his tips are shown as the rule runs.
TEST(ShownInSteps, ALandingsTipComesBeforeTheTurnGoesOn) {
  const struct {
    const char* name;
    bool robot;
    Dollars cash;
    const char* tip;
    bool bankrupt;
  } cases[] = {
      {"a person pays", false, 1500, "Ann paid $200 in INCOME TAX", false},
      {"a computer player pays", true, 1500, "Ann paid $200 in INCOME TAX", false},
      {"a computer player cannot pay", true, 0, "Sorry Ann, You are bankrupted!", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture fx({{"Ann", c.robot, RobotLevel::Hard, c.cash}, {"Bob"}, {"Cat", true}});
    EventLog log(fx.ui);
    fx.Seat(0, 0);
    fx.NextThrows({5});
    fx.ui.ClearRecords();
    if (c.robot) {
      MainLoop(fx.g);
    } else {
      fx.Begin();
      Click(fx.g, CommandKind::Throw);
    }
    fx.Step();  // the dice, the move, the landing
    ASSERT_EQ(fx.g.CurSquare, 5);
    ASSERT_FALSE(fx.ui.tips.empty());
    EXPECT_EQ(fx.ui.tips.back(), c.tip);
    if (c.bankrupt) {
      EXPECT_EQ(log.Count(EventType::Bankruptcy), 1);
      EXPECT_EQ(fx.g.CurPlayer, 1);  // the seat has passed already
      EXPECT_TRUE(fx.g.Owed.empty());
      continue;
    }
    // The tip is up: the turn has not gone on.
    EXPECT_EQ(fx.P(0).Cash, 1300);
    EXPECT_EQ(fx.g.CurPlayer, 0);
    EXPECT_FALSE(fx.ui.IsOpen(GameWindow::Dice));
    fx.ui.RunUntilIdle(1);  // the tip has closed
    if (c.robot) {
      EXPECT_EQ(fx.g.CurPlayer, 1);
    } else {
      fx.ui.RunUntilIdle(1);  // the short pause after a landing
      EXPECT_TRUE(fx.ui.IsOpen(GameWindow::Dice));
      EXPECT_EQ(fx.g.DiceMode, DiceWindowMode::EndTurn);
    }
    EXPECT_EQ(fx.ui.tips.size(), 1u);
  }
}

// A modal window waits for a person before the rule goes on: what the rule
// left to show until then comes before it, in order, and the rest of the rule
// shows its own at once. A modeless window waits for nothing.
TEST(ShownInSteps, AModalWindowShowsWhatWasLeftBeforeIt) {
  for (const WindowMode mode : {WindowMode::Modal, WindowMode::Modeless}) {
    const bool modal = mode == WindowMode::Modal;
    SCOPED_TRACE(modal ? "modal" : "modeless");
    GameFixture fx;
    std::vector<std::string> tips_at_window;
    std::vector<Sound> sounds_at_window;
    fx.ui.on_modal = [&](GameWindow w) {
      tips_at_window = fx.ui.tips;
      sounds_at_window = fx.ui.sounds;
      CloseGameWindow(fx.g, w);
    };
    fx.ui.ClearRecords();
    {
      const ShowingLeftToNextStep later(fx.g);
      ShowTip(fx.g, "first", 1);
      PlayWave(fx.g, Sound::Win, WaveMode::Async);
      PlayWave(fx.g, Sound::Move, WaveMode::Loop);
      EXPECT_TRUE(fx.ui.tips.empty());
      EXPECT_TRUE(fx.ui.sounds.empty());
      OpenWindow(fx.g, GameWindow::Bank, mode);
      ShowTip(fx.g, "second", 1);
    }
    if (modal) {
      EXPECT_EQ(tips_at_window, std::vector<std::string>{"first"});
      EXPECT_EQ(sounds_at_window, (std::vector<Sound>{Sound::Win, Sound::Move}));
      EXPECT_EQ(fx.ui.tips, (std::vector<std::string>{"first", "second"}));
      EXPECT_TRUE(fx.g.Owed.empty());
    } else {
      EXPECT_TRUE(fx.ui.tips.empty());
      EXPECT_EQ(fx.g.Owed.size(), 4u);
    }
    // The history reads in the rule's order either way.
    EXPECT_EQ(fx.ui.history, (std::vector<std::string>{"first", "second"}));
  }
}

// A rent's tip is followed by its settlement, which only a step runs: a modal
// window leaves it, and what came after it, owed.
TEST(ShownInSteps, ARentsTipStaysOwedPastAModalWindow) {
  GameFixture fx;
  fx.ui.on_modal = [&](GameWindow w) { CloseGameWindow(fx.g, w); };
  fx.ui.ClearRecords();
  {
    const ShowingLeftToNextStep later(fx.g);
    ShowTip(fx.g, "before", 1);
    fx.g.Owed.push_back({OwedShowing::Kind::RentTip, Sound{}, 1, {}});
    ShowTip(fx.g, "after", 1);
    OpenWindow(fx.g, GameWindow::Bank, WindowMode::Modal);
  }
  EXPECT_EQ(fx.ui.tips, std::vector<std::string>{"before"});
  ASSERT_EQ(fx.g.Owed.size(), 2u);
  EXPECT_EQ(fx.g.Owed[0].kind, OwedShowing::Kind::RentTip);
  EXPECT_EQ(fx.g.Owed[1].text, "after");
}

// The token waits at GO while the salary's tip is up: the next stretch of
// its walk starts in a step after the tip, not behind it in the same step.
TEST(ShownInSteps, TheWalkWaitsAtGoWhileTheSalaryIsTold) {
  for (const bool robot : {false, true}) {
    SCOPED_TRACE(robot ? "a computer player" : "a person");
    GameFixture fx({{"Ann", robot, RobotLevel::Hard}, {"Bob", true}});
    EventLog log(fx.ui);
    fx.ui.animate = true;
    fx.Seat(0, 45);
    fx.NextThrows({7});  // 45 -> GO (a corner) -> 4
    fx.ui.ClearRecords();
    std::vector<size_t> frames_at_step;
    size_t frames_at_tip = 0;
    size_t step_of_tip = 0;
    bool told = false;
    fx.ui.on_turn_step = [&] { frames_at_step.push_back(fx.ui.frames.size()); };
    fx.ui.on_tip = [&](std::string_view text) {
      if (text != "Ann collected salary $200 for passing go.") return;
      told = true;
      frames_at_tip = fx.ui.frames.size();
      step_of_tip = frames_at_step.size();
    };
    if (robot) {
      MainLoop(fx.g);
    } else {
      fx.Begin();
      Click(fx.g, CommandKind::Throw);
    }
    for (int i = 0; i < 40 && log.Count(EventType::Land) == 0; ++i) fx.ui.RunUntilIdle(1);
    ASSERT_TRUE(told);
    EXPECT_EQ(fx.P(0).Position, 4);
    ASSERT_GT(frames_at_step.size(), step_of_tip);
    EXPECT_EQ(frames_at_step[step_of_tip], frames_at_tip) << "walked on behind the tip";
    EXPECT_GT(fx.ui.frames.size(), frames_at_tip);
  }
}

// Quitting while a tip is up ends the game there: nothing more of what the
// rule left is shown, and nothing of the turn goes on.
TEST(ShownInSteps, NothingMoreIsShownOnceTheGameHasEnded) {
  GameFixture fx({{"Cy", true, RobotLevel::Hard}, {"Bob"}});
  fx.Own(26, 0);  // he completes Empire State's group: more tips follow
  fx.Own(30, 0);
  fx.Seat(0, 23);
  fx.NextThrows({5});
  fx.ui.ClearRecords();
  MainLoop(fx.g);
  fx.Step();
  fx.ui.RunUntilIdle(1);  // his card has been on show: he buys
  ASSERT_EQ(fx.ui.tips, std::vector<std::string>{"Cy bought Empire State Bldg"});
  ASSERT_FALSE(fx.g.Owed.empty());
  QuitGame(fx.g, false);
  fx.ui.RunUntilIdle();
  EXPECT_EQ(fx.ui.tips.size(), 1u);
  EXPECT_TRUE(fx.g.Owed.empty());
  EXPECT_EQ(fx.ui.returned_to_title, 1);
  EXPECT_EQ(fx.g.CurPlayer, 0);
}

}  // namespace
}  // namespace quorbis
