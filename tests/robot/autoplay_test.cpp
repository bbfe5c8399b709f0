// Whole games of computer players through the real turn loop: they must end,
// keep the books straight at every turn, and never grow the stack.
#include "engine/autoplay.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <string>
#include <vector>

namespace quorbis {
namespace {

// Checks the state at the start of every turn (each throw or jail decision).
class TurnStartAudit final : public GameEventListener {
 public:
  std::vector<std::string> faults;
  int64_t checks = 0;

  void OnGameEvent(const Game& g, const GameEvent& e) override {
    if (e.type != EventType::Throw && e.type != EventType::JailStay &&
        e.type != EventType::JailBail && e.type != EventType::JailCard)
      return;
    // A jail decision is reported once settled, after a bail that ended the game.
    if (g.GameOver()) return;
    ++checks;
    if (faults.size() > 20) return;
    const auto fault = [&](const std::string& what) {
      faults.push_back("turn " + std::to_string(checks) + ": " + what);
    };
    for (int p = 0; p < g.PlayerCount; ++p) {
      const Player& pl = g.Players[p];
      if (pl.Bankrupt) continue;
      // A computer player settles every debt at once: sells, or goes bankrupt.
      if (pl.Cash < 0) fault(pl.Name.Trimmed() + " starts a turn with negative cash");
      if (pl.Deposit < 0 || pl.Loan < 0) fault(pl.Name.Trimmed() + " has a negative account");
    }
    if (g.Players[e.player].Bankrupt) fault("a bankrupt player takes a turn");
    for (int s = 1; s < kSquareCount; ++s) {
      const Square& sq = g.Squares[s];
      if (sq.Owner >= 0 && (sq.Owner >= g.PlayerCount || g.Players[sq.Owner].Bankrupt))
        fault("square " + std::to_string(s) + " held by a player who left");
      if (sq.Owner < 0 && sq.Mortgaged)
        fault("square " + std::to_string(s) + " mortgaged to nobody");
      if (sq.StarClass != 0 && sq.StarClass != 3 && sq.StarClass != 4 && sq.StarClass != 5)
        fault("square " + std::to_string(s) + " has star class " + std::to_string(sq.StarClass));
      if (sq.StarClass != 0 && sq.TrustType != TrustKind::Building)
        fault("square " + std::to_string(s) + " is not a building but has stars");
    }
  }
};

TEST(Autoplay, GamesOfEveryMixEndAndKeepTheBooksAtEveryTurn) {
  const std::vector<std::vector<RobotLevel>> mixes = {
      {RobotLevel::Hard, RobotLevel::Normal, RobotLevel::Easy, RobotLevel::Easy},
      {RobotLevel::Hard, RobotLevel::Easy},
      {RobotLevel::Easy, RobotLevel::Hard},
      {RobotLevel::Normal, RobotLevel::Normal, RobotLevel::Normal}};
  for (const auto& levels : mixes) {
    Autoplay autoplay(7);
    TurnStartAudit audit;
    autoplay.set_listener(&audit);
    int finished = 0;
    for (int game = 0; game < 30; ++game) {
      const AutoplayResult r = autoplay.Play(levels, 1500, 20000);
      EXPECT_FALSE(r.stalled) << "game " << game << " stopped with nobody to wait for";
      if (!r.finished) continue;
      ++finished;
      EXPECT_GE(r.bankrupt_player, 0);
      EXPECT_GE(r.winner, 0);
      EXPECT_NE(r.winner, r.bankrupt_player);
    }
    EXPECT_GT(finished, 0);
    EXPECT_GT(audit.checks, 0);
    EXPECT_TRUE(audit.faults.empty()) << ::testing::PrintToString(audit.faults);
    EXPECT_EQ(autoplay.front_end().stuck_modals, 0);
  }
}

TEST(Autoplay, SameSeedPlaysTheSameGames) {
  const std::vector<RobotLevel> levels = {RobotLevel::Hard, RobotLevel::Normal, RobotLevel::Easy};
  std::vector<int64_t> runs[2];
  for (auto& run : runs) {
    Autoplay autoplay(42);
    for (int game = 0; game < 20; ++game) {
      const AutoplayResult r = autoplay.Play(levels, 1500, 5000);
      run.insert(run.end(), {r.turns, r.winner, r.bankrupt_player, int64_t(r.bankrupt_cause)});
    }
  }
  EXPECT_EQ(runs[0], runs[1]);
}

// Ten thousand turns of computer players in a row on a 256 KiB stack: the next
// turn is posted, never called from inside the last one.
void* PlayTenThousandTurns(void* arg) {
  auto* turns = static_cast<int64_t*>(arg);
  Autoplay autoplay(3);
  const std::vector<RobotLevel> levels = {RobotLevel::Hard, RobotLevel::Hard, RobotLevel::Normal,
                                          RobotLevel::Easy};
  for (int game = 0; game < 10000 && *turns < 10000; ++game)
    *turns += autoplay.Play(levels, 1500, 10000 - *turns).turns;
  return nullptr;
}

TEST(Autoplay, TenThousandTurnsFitASmallStack) {
  pthread_attr_t attr;
  ASSERT_EQ(pthread_attr_init(&attr), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attr, 256 * 1024), 0);
  int64_t turns = 0;
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, &attr, PlayTenThousandTurns, &turns), 0);
  ASSERT_EQ(pthread_join(thread, nullptr), 0);
  pthread_attr_destroy(&attr);
  EXPECT_GE(turns, 10000);
}

// The simulator's queue of posted work: a plain call and a std::function task
// run in one order, by due time, then in the order they were posted.
std::vector<int64_t>* ran_calls = nullptr;
void RecordCall(Game& /*g*/, uint64_t label) {
  ran_calls->push_back(static_cast<int64_t>(label));
}

TEST(AutoplayQueue, PlainCallsAndTasksRunByDueTimeThenPostingOrder) {
  struct Posting {
    int64_t label;
    int delay_ms;
    bool plain;
  };
  struct Case {
    const char* name;
    std::vector<Posting> postings;
    std::vector<int64_t> order;
  };
  const Case cases[] = {
      {"mixed kinds, ties keep posting order",
       {{1, 200, true},
        {2, 0, false},
        {3, 200, false},
        {4, 25, true},
        {5, 0, true},
        {6, -5, false},
        {7, 1000, true},
        {8, 25, false}},
       {2, 5, 6, 4, 8, 1, 3, 7}},
      {"each due before the last", {{1, 30, false}, {2, 20, true}, {3, 10, false}}, {3, 2, 1}},
      {"only plain calls", {{1, 0, true}, {2, 0, true}, {3, 0, true}}, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game g;
    AutoplayFrontEnd ui;
    std::vector<int64_t> order;
    ran_calls = &order;
    for (const Posting& p : c.postings) {
      if (p.plain) {
        ui.PostCall(&RecordCall, g, static_cast<uint64_t>(p.label), p.delay_ms);
      } else {
        ui.Post([&order, label = p.label] { order.push_back(label); }, p.delay_ms);
      }
    }
    while (ui.RunNext()) {
    }
    EXPECT_EQ(order, c.order);
    EXPECT_FALSE(ui.HasPending());
  }
}

TEST(AutoplayQueue, WorkPostedWhileRunningKeepsTheClockAndOrder) {
  Game g;
  AutoplayFrontEnd ui;
  std::vector<int64_t> order;
  ran_calls = &order;
  // At 100 ms a task posts 200 more (the queue and the tasks' store grow
  // under it) and one due at once, which runs after what is due at 100 ms
  // and before what is due later.
  ui.Post(
      [&] {
        order.push_back(1);
        for (int i = 0; i < 100; ++i) {
          ui.PostCall(&RecordCall, g, 1000 + static_cast<uint64_t>(i), 50);
          ui.Post([&order, i] { order.push_back(2000 + i); }, 50);
        }
        ui.PostCall(&RecordCall, g, 3, 0);
      },
      100);
  ui.PostCall(&RecordCall, g, 2, 100);
  ui.Post([&order] { order.push_back(4); }, 120);
  while (ui.RunNext()) {
  }
  std::vector<int64_t> expected = {1, 2, 3, 4};
  for (int i = 0; i < 100; ++i) {
    expected.push_back(1000 + i);
    expected.push_back(2000 + i);
  }
  EXPECT_EQ(order, expected);
}

}  // namespace
}  // namespace quorbis
