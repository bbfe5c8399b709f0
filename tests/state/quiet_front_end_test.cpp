// The quiet front end is called by the engine in two ways: straight, where
// the game names it as its own, and through the FrontEnd interface anywhere
// else. Both must count alike, and a game that has been given another front
// end (a copy played on elsewhere) must never count into it.
#include "state/quiet_front_end.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/ui_calls.h"

namespace quorbis {
namespace {

// Every field of an event, and the game it came from.
std::string Describe(const GameEvent& e, int game_square) {
  return "event " + std::to_string(static_cast<int>(e.type)) + " " + std::to_string(e.player) +
         " " + std::to_string(e.other) + " " + std::to_string(e.square) + " " +
         std::to_string(e.a) + " " + std::to_string(e.b) + " " + std::to_string(e.c) + " " +
         std::to_string(e.d) + " game " + std::to_string(game_square);
}

class Recorder final : public GameEventListener {
 public:
  std::vector<std::string> heard;
  void OnGameEvent(const Game& g, const GameEvent& e) override {
    heard.push_back(Describe(e, g.CurSquare));
  }
  void OnGameCommand(const Game& /*g*/, const Command& c) override {
    heard.push_back("command " + std::to_string(static_cast<int>(c.kind)));
  }
};

// A front end that only records the events it is called with.
class EventLog final : public SilentFrontEnd {
 public:
  std::vector<EventType> events;
  void OnEvent(const GameEvent& e) override { events.push_back(e.type); }
};

struct Counts {
  int64_t turns;
  std::vector<int64_t> landings;
  int bankrupt_player;
  DebtCause bankrupt_cause;
  int winner;
  int stuck_modals;
  std::vector<std::string> heard;
  bool operator==(const Counts&) const = default;
};

Counts CountsOf(const QuietFrontEnd& ui, const Recorder& r) {
  return {ui.turns,
          {ui.landings.begin(), ui.landings.end()},
          ui.bankrupt_player,
          ui.bankrupt_cause,
          ui.winner,
          ui.stuck_modals,
          r.heard};
}

// Plays `events`, a command and the windows on a game whose front end is
// `ui`, bound for direct calls or not.
Counts Play(const std::vector<GameEvent>& events, bool bound) {
  QuietFrontEnd ui;
  Recorder recorder;
  Game g;
  g.CurSquare = 7;
  ui.game = &g;
  ui.listener = &recorder;
  g.ui = &ui;
  g.Quiet = bound ? &ui : nullptr;
  EXPECT_EQ(QuietUi(g), bound ? &ui : nullptr);
  for (const GameEvent& e : events) Emit(g, e);
  Command c;
  c.kind = CommandKind::RobotLanding;
  HearCommand(g, c);
  OpenWindow(g, GameWindow::Bank, WindowMode::Modal);
  OpenWindow(g, GameWindow::Dice, WindowMode::Modeless);
  CloseGameWindow(g, GameWindow::Dice);
  EXPECT_FALSE(WantsText(g));
  EXPECT_FALSE(Animates(g));
  return CountsOf(ui, recorder);
}

TEST(QuietFrontEnd, DirectCallsCountAsTheInterfaceDoes) {
  const GameEvent throw_ = {EventType::Throw, 0, -1, -1, 7};
  const std::vector<std::vector<GameEvent>> cases = {
      {},
      {throw_, throw_},
      // A bail or a card starts the turn; the throw after it is the same turn.
      {{EventType::JailBail, 1}, throw_, throw_},
      {{EventType::JailCard, 1}, throw_},
      {{EventType::JailStay, 2}, throw_},
      // Landings off the board are not counted.
      {{EventType::Land, 0, -1, 5},
       {EventType::Land, 0, -1, 47},
       {EventType::Land, 0, -1, 48},
       {EventType::Land, 0, -1, -1},
       {EventType::Land, 1, -1, 5}},
      // The first bankruptcy is the one kept.
      {{EventType::Bankruptcy, 2, -1, -1, 0, static_cast<int64_t>(DebtCause::Tax), 30, 40},
       {EventType::Bankruptcy, 1, 0, -1, 0, static_cast<int64_t>(DebtCause::Rent)},
       {EventType::Winner, 3}},
      {{EventType::Payment, 0, 1, -1, 50},
       {EventType::Salary, 0, -1, -1, 200},
       {EventType::Takeover, 1, 2, 30, -5, 6, 7, 8}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    const Counts direct = Play(cases[i], true);
    const Counts dispatched = Play(cases[i], false);
    EXPECT_EQ(direct, dispatched);
    EXPECT_EQ(direct.stuck_modals, 1);
    // Every event reached the listener whole, in order, then the command.
    ASSERT_EQ(direct.heard.size(), cases[i].size() + 1);
    for (size_t k = 0; k < cases[i].size(); ++k)
      EXPECT_EQ(direct.heard[k], Describe(cases[i][k], 7));
  }
  const Counts jail = Play(cases[2], true);
  EXPECT_EQ(jail.turns, 2);
  const Counts lands = Play(cases[5], true);
  EXPECT_EQ(lands.landings[5], 2);
  EXPECT_EQ(lands.landings[47], 1);
  const Counts out = Play(cases[6], true);
  EXPECT_EQ(out.bankrupt_player, 2);
  EXPECT_EQ(out.bankrupt_cause, DebtCause::Tax);
  EXPECT_EQ(out.winner, 3);
}

// Out of line, as the engine's calls are: inlined here, the compiler would
// follow the front ends' addresses into a branch no run can take and warn.
[[gnu::noinline]] void EmitOn(Game& g, const GameEvent& e) {
  Emit(g, e);
}

TEST(QuietFrontEnd, ACopyGivenItsOwnFrontEndNeverCountsIntoTheOriginal) {
  QuietFrontEnd original;
  Game g;
  original.game = &g;
  g.ui = &original;
  g.Quiet = &original;

  // A look-ahead's copy keeps the original's Quiet but plays to its own
  // front end: a quiet one, then one of another kind.
  Game copy = g;
  QuietFrontEnd own;
  own.game = &copy;
  copy.ui = &own;
  EmitOn(copy, {EventType::Land, 0, -1, 9});
  EmitOn(copy, {EventType::Throw, 0, -1, -1, 6});
  OpenWindow(copy, GameWindow::Casino, WindowMode::Modal);
  EXPECT_EQ(own.landings[9], 1);
  EXPECT_EQ(own.turns, 1);
  EXPECT_EQ(own.stuck_modals, 1);

  EventLog log;
  copy.ui = &log;
  EmitOn(copy, {EventType::Land, 0, -1, 9});
  EXPECT_EQ(log.events, std::vector<EventType>{EventType::Land});

  EXPECT_EQ(original.landings[9], 0);
  EXPECT_EQ(original.turns, 0);
  EXPECT_EQ(original.stuck_modals, 0);
  // The original still counts its own.
  EmitOn(g, {EventType::Land, 0, -1, 9});
  EXPECT_EQ(original.landings[9], 1);
}

}  // namespace
}  // namespace quorbis
