// Long randomized games: the state stays sound after every step, people
// clicking at random are never left without a way forward, and a long run of
// computer turns keeps the stack flat.
#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "engine/turn.h"
#include "support/fuzz_driver.h"
#include "support/game_fixture.h"
#include "support/invariants.h"

namespace quorbis {
namespace {

using testing::CheckInvariants;
using testing::FuzzDriver;
using testing::FuzzResult;
using testing::GameFixture;
using testing::SeatSpec;

// Joins the lines, each after a newline and two spaces, so a message that ends in a colon shows
// each entry indented on its own line. An empty list gives an empty string.
std::string Describe(const std::vector<std::string>& lines) {
  std::ostringstream out;
  for (const std::string& l : lines) out << "\n  " << l;
  return out.str();
}

// Runs `body` on a thread with a stack of `bytes`.
void RunOnSmallStack(size_t bytes, void (*body)(void*), void* arg) {
  // Packs the body and its argument into the single pointer that pthread_create hands to the start
  // routine. It stays valid because the thread is joined before this frame ends.
  struct Call {
    void (*body)(void*);
    void* arg;
  } call{body, arg};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  // A failed ASSERT returns from this void function at once, so no thread is started.
  ASSERT_EQ(pthread_attr_setstacksize(&attr, bytes), 0);
  pthread_t thread;
  // A lambda with no captures converts to a plain function pointer, so it can serve as the pthread
  // start routine.
  auto start = [](void* p) -> void* {
    auto* c = static_cast<Call*>(p);
    c->body(c->arg);
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attr, start, &call), 0);
  // The join makes the caller's reads of the body's results happen only after the body has
  // finished.
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
}

// Filled in by PlayComputerMarathon on the small-stack thread, and read by the test after the
// join.
struct ComputerMarathon {
  int turns = 0;
  int games = 0;
  bool stuck = false;
  uintptr_t deepest = 0;  // bytes of stack below the driver's frame
};

// Plays four-computer games with seeds 1, 2, 3, and so on, until 10000 throws have been counted. A
// game can be cut off partway through.
void PlayComputerMarathon(void* arg) {
  auto* run = static_cast<ComputerMarathon*>(arg);
  // The address of this local marks the top of the driver's frame. The measurement treats lower
  // addresses as deeper in the stack.
  char base = 0;
  const auto top = reinterpret_cast<uintptr_t>(&base);
  uintptr_t lowest = top;
  for (uint64_t seed = 1; run->turns < 10000; ++seed) {
    // The fixture is allocated on the heap, so its size does not count against the 256 KiB thread
    // stack being measured.
    auto fx = std::make_unique<GameFixture>(
        std::initializer_list<SeatSpec>{{"Ann", true, RobotLevel::Easy},
                                        {"Bob", true, RobotLevel::Normal},
                                        {"Cat", true, RobotLevel::Hard},
                                        {"Dan", true, RobotLevel::Easy}},
        seed);
    fx->ui.wants_text = false;
    // On each throw, the address of a fresh local shows how far down the stack the throw's
    // handling runs. Keeping the minimum records the deepest point reached.
    fx->ui.on_event = [&](const GameEvent& e) {
      if (e.type != EventType::Throw) return;
      ++run->turns;
      char probe = 0;
      lowest = std::min(lowest, reinterpret_cast<uintptr_t>(&probe));
    };
    ++run->games;
    MainLoop(fx->g);
    // Differing epochs mean the current game has not ended. The turn limit also stops the marathon
    // in the middle of a game.
    while (fx->g.EndedEpoch != fx->g.GameEpoch && run->turns < 10000) {
      // A step that ran nothing leaves the game without a way forward. In that case deepest is
      // left at 0.
      if (fx->ui.RunUntilIdle(1) == 0) {
        run->stuck = true;
        return;
      }
    }
  }
  // For example, with base at 0x70000000 and the lowest probe at 0x6FFF8000, deepest is 0x8000,
  // which is 32768 bytes.
  run->deepest = top - lowest;
}

// On a 256 KiB stack, 10000 throws must stay within 96 KiB of the driver's frame. This can only
// hold if turns do not pile up nested calls as they go.
TEST(ComputerTurns, TenThousandInARowRunOnASmallStack) {
  ComputerMarathon run;
  RunOnSmallStack(256 * 1024, PlayComputerMarathon, &run);
  EXPECT_FALSE(run.stuck);
  EXPECT_GE(run.turns, 10000);
  // However many turns ran, a throw is never far from where the turns began.
  EXPECT_LT(run.deepest, 96u * 1024) << "over " << run.games << " games";
}

// Plays computer games from several seeds for `throws` throws each, checking
// every invariant after every posted step.
TEST(RandomGames, ComputerGamesKeepEveryInvariant) {
  // Each seed plays games until 3000 throws, or stops at the first broken invariant or stall.
  for (uint64_t seed : {11u, 12u, 13u, 14u}) {
    SCOPED_TRACE(seed);
    int throws = 0;
    int games = 0;
    bool broken = false;
    while (throws < 3000 && !broken) {
      // Each game gets its own seed: seed 12's third game, with games equal to 2, uses 12002.
      GameFixture fx({{"Ann", true, RobotLevel::Hard},
                      {"Bob", true, RobotLevel::Normal},
                      {"Cat", true, RobotLevel::Easy},
                      {"Dan", true, RobotLevel::Hard}},
                     seed * 1000 + static_cast<uint64_t>(games));
      ++games;
      // The bool adds 1 for each Throw event and 0 for any other event.
      fx.ui.on_event = [&](const GameEvent& e) { throws += e.type == EventType::Throw; };
      MainLoop(fx.g);
      while (fx.g.EndedEpoch != fx.g.GameEpoch && throws < 3000) {
        // Checked before each step, so the state just after MainLoop started the game is checked
        // too.
        const std::vector<std::string> bad = CheckInvariants(fx.g);
        if (!bad.empty()) {
          ADD_FAILURE() << "game " << games << ", after throw " << throws << ":" << Describe(bad);
          broken = true;
          break;
        }
        if (fx.ui.RunUntilIdle(1) == 0) {
          ADD_FAILURE() << "a game of computer players stopped by itself";
          broken = true;
          break;
        }
      }
    }
  }
}

struct FuzzCase {
  const char* name;
  std::initializer_list<SeatSpec> seats;
};

// Every person answers whatever window is open with a random enabled button
// (the action bar and the bankrupt picture included).
TEST(RandomGames, PeopleClickingAtRandomAreNeverStuck) {
  const FuzzCase cases[] = {
      {"four people", {{"Ann"}, {"Bob"}, {"Cat"}, {"Dan"}}},
      {"two people and two computers",
       {{"Ann"}, {"Bob", true, RobotLevel::Hard}, {"Cat"}, {"Dan", true, RobotLevel::Normal}}},
      {"one person against a computer, little cash",
       {{"Ann", false, RobotLevel::Easy, 300}, {"Bob", true, RobotLevel::Easy, 300}}},
  };
  for (const FuzzCase& c : cases) {
    for (uint64_t seed = 1; seed <= 4; ++seed) {
      SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
      int games = 0;
      int throws = 0;
      while (throws < 1500) {
        // The game seed is seed*100+games and the driver seed is seed*7919+games, so the clicks do
        // not follow the dealing seed step for step.
        GameFixture fx(c.seats, seed * 100 + static_cast<uint64_t>(games));
        ++games;
        FuzzDriver driver(fx.g, fx.ui, seed * 7919 + static_cast<uint64_t>(games));
        std::string broken;
        // Only the first broken state is recorded. Later steps return early, so the message
        // describes the earliest failure.
        driver.after_step = [&](const std::string& step) {
          if (!broken.empty()) return;
          const std::vector<std::string> bad = CheckInvariants(fx.g);
          if (bad.empty()) return;
          // The end of the history tells what led there.
          const std::vector<std::string>& h = fx.ui.history;
          // Takes the last eight history entries, or all of them if there are fewer. The min keeps
          // the start iterator from going before begin().
          const std::vector<std::string> tail(h.end() - std::min<size_t>(h.size(), 8), h.end());
          broken = "after " + step + ":" + Describe(bad) + "\n history:" + Describe(tail);
        };
        StartNewGame(fx.g);
        // Each game is given only what is left of the 1500-throw budget.
        const FuzzResult r = driver.Play(1500 - throws);
        // Counting at least one throw per game lets the loop end even if games keep ending without
        // a throw.
        throws += std::max(r.throws, 1);
        ASSERT_TRUE(broken.empty()) << "game " << games << " " << broken;
        ASSERT_TRUE(r.stuck.empty())
            << "game " << games << " after " << r.throws << " throws: " << r.stuck;
        EXPECT_EQ(fx.ui.stuck_modals, 0);
        EXPECT_EQ(r.stale_bar, "") << "game " << games;
        // A game that did not end has used up the budget. Only an ended game is expected to return
        // to the title exactly once.
        if (!r.ended) break;
        EXPECT_EQ(fx.ui.returned_to_title, 1);
      }
    }
  }
}

}  // namespace
}  // namespace quorbis
