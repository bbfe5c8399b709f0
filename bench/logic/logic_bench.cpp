// Whole games of Hard computer players through the engine's real turn loop,
// with nobody watching: games per second and player-turns per second.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/autoplay.h"
#include "robot/robot.h"
#include "state/rng.h"

namespace quorbis {
namespace {

constexpr Dollars kStartingCash = 1500;
constexpr int64_t kTurnCap = 5000;

// Whole games of the given seats, seeded as the simulator seeds game i of a
// run with seed 1, so that every run measures the same games in the same
// order. Reported per player-turn, the simulator's unit.
void Games(benchmark::State& state, std::vector<RobotLevel> levels) {
  Autoplay autoplay(1);
  int64_t games = 0;
  int64_t turns = 0;
  for (auto _ : state) {
    autoplay.game().rng.Seed(Rng::GameSeed(1, static_cast<uint64_t>(games)));
    const AutoplayResult r = autoplay.Play(levels, kStartingCash, kTurnCap);
    benchmark::DoNotOptimize(r.winner);
    ++games;
    turns += r.turns;
  }
  using benchmark::Counter;
  state.counters["games/s"] = Counter(static_cast<double>(games), Counter::kIsRate);
  state.counters["turns/s"] = Counter(static_cast<double>(turns), Counter::kIsRate);
  // Seconds per player-turn, shown with its unit prefix (n for ns).
  state.counters["time/turn"] =
      Counter(static_cast<double>(turns), Counter::kIsRate | Counter::kInvert);
  state.counters["turns/game"] = Counter(static_cast<double>(turns) / static_cast<double>(games));
}
BENCHMARK_CAPTURE(Games, 2_hard, std::vector<RobotLevel>{RobotLevel::Hard, RobotLevel::Hard})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Games, 4_hard,
                  std::vector<RobotLevel>{RobotLevel::Hard, RobotLevel::Hard, RobotLevel::Hard,
                                          RobotLevel::Hard})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Games, hard_normal_easy_easy,
                  std::vector<RobotLevel>{RobotLevel::Hard, RobotLevel::Normal, RobotLevel::Easy,
                                          RobotLevel::Easy})
    ->Unit(benchmark::kMicrosecond);

// Positions taken from the middle of real games, every player to move once.
class MidGamePositions final : public GameEventListener {
 public:
  std::vector<Game> positions;
  void OnGameEvent(const Game& g, const GameEvent& e) override {
    if (e.type == EventType::Throw && ++throws_ % 97 == 0) positions.push_back(g);
  }

 private:
  int64_t throws_ = 0;
};

std::vector<Game>& Positions() {
  static Autoplay autoplay(11);
  static std::vector<Game> positions = [] {
    MidGamePositions taker;
    autoplay.set_listener(&taker);
    const std::vector<RobotLevel> levels = {RobotLevel::Hard, RobotLevel::Hard, RobotLevel::Normal,
                                            RobotLevel::Normal};
    while (taker.positions.size() < 16) autoplay.Play(levels, kStartingCash, kTurnCap);
    autoplay.set_listener(nullptr);
    // Let each player do what his cash allows, so that what is measured below
    // is the common case: a landing after which there is nothing to manage.
    for (Game& g : taker.positions) {
      for (int p = 0; p < g.PlayerCount; ++p) {
        g.CurPlayer = p;
        RobotManageAssets(g);
      }
    }
    return std::move(taker.positions);
  }();
  return positions;
}

// The housekeeping every computer player runs after each landing.
void ManageAssetsAfterLanding(benchmark::State& state) {
  std::vector<Game>& positions = Positions();
  size_t i = 0;
  for (auto _ : state) {
    Game& g = positions[i++ % positions.size()];
    g.CurPlayer = static_cast<int>(i % static_cast<size_t>(g.PlayerCount));
    RobotManageAssets(g);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(ManageAssetsAfterLanding);

// The banking reserve: how far the game has advanced, and the dearest square.
void ReserveAtTheBank(benchmark::State& state) {
  std::vector<Game>& positions = Positions();
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(RobotReserve(positions[i++ % positions.size()]));
}
BENCHMARK(ReserveAtTheBank);

}  // namespace
}  // namespace quorbis

BENCHMARK_MAIN();
