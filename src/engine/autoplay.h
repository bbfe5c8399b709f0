// Games of computer players only, with no windows and no waiting, through the
// engine's real turn loop: the simulator, the benchmarks and the long-run
// tests all play through this.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "state/front_end.h"
#include "state/game_state.h"
#include "state/quiet_front_end.h"

namespace quorbis {

// A front end for games nobody watches: no text, no sound, no animation,
// pauses that take no time, and posted work run in order from a queue that
// does not allocate once it has warmed up. Its counts and its listener are
// those of QuietFrontEnd, which the engine calls without dispatch.
class AutoplayFrontEnd final : public QuietFrontEnd {
 public:
  // Runs the earliest posted task. False when nothing is queued.
  bool RunNext();
  void DropAll();
  bool HasPending() const { return head_ != tail_; }

  void Pause(int ms) override { clock_ms_ += ms; }
  void Post(std::function<void()> task, int delay_ms) override;
  void PostCall(PostedCall call, Game& g, uint64_t arg, int delay_ms) override;

 private:
  // A queued task: a plain call, or (call null) the std::function kept at
  // `arg` in functions_. Plain values, so that posting and running the next
  // turn copies a few words and calls no manager of a std::function.
  struct Task {
    int64_t due;
    PostedCall call;
    Game* game;
    uint64_t arg;
  };
  void Queue(const Task& task);
  // The rare task due before the last one queued, put in its place, and the
  // queue's growth: kept out of Queue so that the usual append stays short.
  [[gnu::noinline]] void InsertInOrder(const Task& task);
  [[gnu::noinline]] void Grow();
  [[gnu::noinline]] void RunStored(uint64_t index);

  // queue_[head_, tail_) are the tasks to run, sorted by due time; tasks due
  // at the same time keep the order they were posted in. The vector only
  // grows (its slots are reused from the front once all have run), so that
  // an append is a store and an increment.
  std::vector<Task> queue_;
  size_t head_ = 0;
  size_t tail_ = 0;
  // The std::function tasks, by the order they were posted; emptied with the
  // queue once every task has run.
  std::vector<std::function<void()>> functions_;
  int64_t clock_ms_ = 0;
};

struct AutoplayResult {
  // Ended by a bankruptcy, as a game of computer players does.
  bool finished = false;
  // Stopped at the turn cap.
  bool capped = false;
  // Neither: the engine stopped posting work (a window waiting for a person).
  bool stalled = false;
  int winner = -1;           // player index (turn order), -1 when none
  int bankrupt_player = -1;  // who went bankrupt first
  DebtCause bankrupt_cause = DebtCause::Rent;
  int64_t turns = 0;
};

class Autoplay {
 public:
  // One generator for the whole run, seeded once: a run of games replays
  // exactly from its seed.
  explicit Autoplay(uint64_t seed);
  Autoplay(const Autoplay&) = delete;
  Autoplay& operator=(const Autoplay&) = delete;

  // Plays one game of computer players with the given levels in turn order,
  // each starting with `cash`, until the first bankruptcy or `turn_cap`
  // player-turns.
  AutoplayResult Play(std::span<const RobotLevel> levels, Dollars cash, int64_t turn_cap);

  void set_listener(GameEventListener* listener) { ui_.listener = listener; }
  Game& game() { return g_; }
  const AutoplayFrontEnd& front_end() const { return ui_; }
  // The player-turns of the game being played so far.
  int64_t turns() const { return ui_.turns; }

 private:
  void SeatPlayers(std::span<const RobotLevel> levels, Dollars cash);

  Game g_;
  AutoplayFrontEnd ui_;
};

// "Easy", "Normal", "Hard", "Master".
const char* LevelName(RobotLevel level);

}  // namespace quorbis
