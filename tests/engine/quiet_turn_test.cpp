// A computer player's turn where nobody sees the board runs straight through
// in one call from the turn's start. It must play exactly as the move of the
// turn every other caller runs (RobotLoop): the same events and commands in
// the same order, the same draws and the same game after it.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "engine/turn.h"
#include "state/ui_calls.h"
#include "support/game_fixture.h"

namespace quorbis {
namespace {

using testing::GameFixture;
using testing::SeatSpec;

// Everything a turn leaves behind, one line per event, command and turn.
struct Record {
  std::vector<std::string> lines;
  void Add(std::string line) { lines.push_back(std::move(line)); }
};

std::string Describe(const Game& g) {
  std::ostringstream out;
  out << "turn: cur " << g.CurPlayer << " sq " << g.CurSquare << " dice " << g.LastDice
      << " rolling " << g.Rolling() << " over " << g.GameOver();
  for (int i = 0; i < g.PlayerCount; ++i) {
    const Player& p = g.Players[i];
    out << " | " << i << ": pos " << p.Position << " cash " << p.Cash << " dep " << p.Deposit
        << " loan " << p.Loan << " worth " << p.Worth << " bk " << p.Bankrupt << " jail "
        << p.InJail;
  }
  for (const Square& s : g.Squares)
    out << " " << s.Owner << "/" << s.StarClass << "/" << s.Price << s.Mortgaged;
  for (uint64_t word : g.rng.GetState()) out << " " << word;
  return out.str();
}

// Plays up to `turns` turns of four computer players nobody watches, and
// where `person` of a person too, who is rich and never throws (his turns are
// handed on at once): with somebody at the table the game goes on after a
// computer player's bankruptcy, at his landing or at the bank. Each
// turn starts from the game's turn start (MainLoop), or, where `general`
// and the turn goes straight to the throw, from RobotLoop under a scope of
// its own, as the turn's start runs it where the screen is shown. The next
// turn the hand-over posts is dropped (a new epoch), so that the test and
// not the queue starts every turn; both ways are driven alike.
Record Play(uint64_t seed, Dollars cash, int turns, bool person, bool general) {
  std::vector<SeatSpec> seats;
  for (const char* name : {"Ann", "Bob", "Cat", "Dan"})
    seats.push_back({name, true, RobotLevel::Hard, cash});
  if (person) seats.push_back({"Eve", false, RobotLevel::Easy, 1'000'000});
  GameFixture fx(seats, seed);
  fx.g.ScreenShown = false;
  Record r;
  fx.ui.on_event = [&r](const GameEvent& e) {
    std::ostringstream out;
    out << "event " << static_cast<int>(e.type) << " " << e.player << " " << e.other << " "
        << e.square << " " << e.a << " " << e.b << " " << e.c << " " << e.d;
    r.Add(out.str());
  };
  fx.ui.on_command = [&r](const Command& c) {
    std::ostringstream out;
    out << "command " << static_cast<int>(c.kind) << " " << c.arg << " " << c.value << " "
        << c.text;
    r.Add(out.str());
  };
  Game& g = fx.g;
  for (int t = 0; t < turns && !g.GameOver(); ++t) {
    const Player& p = g.Players[g.CurPlayer];
    if (!p.IsRobot) {
      HandTurnOn(g, 0);
      g.GameEpoch += 1;
      fx.Run();
      continue;
    }
    const bool straight_to_throw =
        !p.Bankrupt && !p.InJail && !g.ShortfallAtTurnStart[g.CurPlayer] && !g.Rolling();
    if (general && straight_to_throw) {
      TurnScope scope(g);
      RobotLoop(g);
    } else {
      MainLoop(g);
    }
    g.GameEpoch += 1;
    fx.Run();
    r.Add(Describe(g));
  }
  return r;
}

TEST(QuietRobotTurn, PlaysAsTheGeneralMoveOfTheTurn) {
  struct Case {
    const char* name;
    uint64_t seed;
    Dollars cash;
    int turns;
    bool person;
  };
  // Low cash for rents that cannot be paid, sales, bankruptcies at a
  // landing and at the bank, and games that end within the run; more cash
  // for purchases, houses and the casino.
  const Case cases[] = {
      {"poor players, games end", 11, 150, 600, false},
      {"a little money", 12, 400, 800, false},
      {"the usual start", 13, 1500, 800, false},
      {"rich players", 14, 20000, 400, false},
      {"bankruptcies the game goes on after", 15, 150, 800, true},
      {"a person at the table", 16, 1500, 800, true},
  };
  for (const Case& c : cases) {
    // The first bankruptcy ends a game: several games a case.
    for (uint64_t seed = c.seed * 100; seed < c.seed * 100 + 8; ++seed) {
      SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
      const Record quiet = Play(seed, c.cash, c.turns, c.person, false);
      const Record general = Play(seed, c.cash, c.turns, c.person, true);
      ASSERT_EQ(quiet.lines.size(), general.lines.size());
      for (size_t i = 0; i < quiet.lines.size(); ++i)
        ASSERT_EQ(quiet.lines[i], general.lines[i]) << "line " << i;
    }
  }
}

}  // namespace
}  // namespace quorbis
