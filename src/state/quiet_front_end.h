// The front end of games nobody watches and the engine plays many of a
// second (the simulator, the long-run tests, a Master's look-ahead): silent,
// it counts what a run of games is summed up by and hands every event and
// command to a listener. The engine reaches it without a virtual call where a
// game names it as its own (Game::Quiet, see QuietUi in state/ui_calls.h):
// it is called a few times every player-turn, and an indirect call a time
// was a good part of a turn's cost. Every front end, this one included, is
// still driven by the one engine; only the call is bound at compile time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "state/command.h"
#include "state/front_end.h"
#include "state/game_state.h"
#include "state/silent_front_end.h"

namespace quorbis {

// Receives every event of every game a quiet front end hears, and every
// command its computer players choose, just before it is carried out.
class GameEventListener {
 public:
  virtual ~GameEventListener() = default;
  virtual void OnGameEvent(const Game& g, const GameEvent& e) = 0;
  virtual void OnGameCommand(const Game& /*g*/, const Command& /*c*/) {}
};

// Posted work runs in order from a queue that does not allocate once it has
// warmed up, run by whoever plays the games (RunNext); pauses take no time.
class QuietFrontEnd : public SilentFrontEnd {
 public:
  QuietFrontEnd() = default;
  // Not copied: its queue's slots are its own.
  QuietFrontEnd(const QuietFrontEnd&) = delete;
  QuietFrontEnd& operator=(const QuietFrontEnd&) = delete;
  GameEventListener* listener = nullptr;
  const Game* game = nullptr;
  // Counted from the events: turns started, landings by square, the first
  // bankruptcy and the winner of the current game.
  int64_t turns = 0;
  std::array<int64_t, kSquareCount> landings{};
  int bankrupt_player = -1;
  DebtCause bankrupt_cause = DebtCause::Rent;
  int winner = -1;
  int stuck_modals = 0;

  // Clears the per-game counts (not the landings, which add up over games).
  void StartGame() {
    turns = 0;
    bankrupt_player = -1;
    bankrupt_cause = DebtCause::Rent;
    winner = -1;
    turn_started_in_jail_ = false;
  }

  // What the overrides below do, for the engine's direct calls: inline, so
  // that an event of a type known where it is emitted costs only its count.
  [[gnu::always_inline]] void Take(const GameEvent& e) {
    Count(e);
    if (listener != nullptr) listener->OnGameEvent(*game, e);
  }
  // An event's count alone.
  [[gnu::always_inline]] void Count(const GameEvent& e) {
    switch (e.type) {
      case EventType::Throw:
        // A throw starts a turn, unless the jail decision just started it.
        if (!turn_started_in_jail_) ++turns;
        turn_started_in_jail_ = false;
        break;
      case EventType::JailStay:
        ++turns;
        turn_started_in_jail_ = false;
        break;
      case EventType::JailBail:
      case EventType::JailCard:
        ++turns;
        turn_started_in_jail_ = true;
        break;
      case EventType::Land:
        if (e.square >= 0 && e.square < kSquareCount) ++landings[e.square];
        break;
      case EventType::Bankruptcy:
        if (bankrupt_player < 0) {
          bankrupt_player = e.player;
          bankrupt_cause = static_cast<DebtCause>(e.b);
        }
        break;
      case EventType::Winner:
        winner = e.player;
        break;
      default:
        break;
    }
  }
  [[gnu::always_inline]] void Hear(const Command& c) {
    if (listener != nullptr) listener->OnGameCommand(*game, c);
  }
  [[gnu::always_inline]] void Show(GameWindow w, WindowMode mode) {
    // Computer players' windows are closed by the engine itself. A modal
    // window would wait for a person who is not there: it closes at once,
    // counted.
    if (mode == WindowMode::Modal) {
      ++stuck_modals;
      return;
    }
    open_[static_cast<int>(w)] = true;
  }
  [[gnu::always_inline]] void Close(GameWindow w) { open_[static_cast<int>(w)] = false; }

  // Runs the earliest posted task. False when nothing is queued.
  bool RunNext();
  void DropAll();
  bool HasPending() const { return head_ != tail_; }

  // PostCall, for the engine's direct call: the next turn is posted once a
  // turn, and the usual append is a few stores.
  [[gnu::always_inline]] void PostPlain(PostedCall call, Game& g, uint64_t arg, int delay_ms) {
    Queue(clock_ms_ + (delay_ms > 0 ? delay_ms : 0), call, &g, arg);
  }

  // Final: the engine's direct calls answer for these, so no front end
  // derived from this one may answer otherwise.
  void Pause(int ms) final { clock_ms_ += ms; }
  void Post(std::function<void()> task, int delay_ms) final;
  void PostCall(PostedCall call, Game& g, uint64_t arg, int delay_ms) final {
    PostPlain(call, g, arg, delay_ms);
  }
  void OnTurnStart() final {}
  void OnTurnStep() final {}
  void ShowWindow(GameWindow w, WindowMode mode) final { Show(w, mode); }
  void CloseWindow(GameWindow w) final { Close(w); }
  bool WantsText() const final { return false; }
  bool Animates() const final { return false; }
  void OnEvent(const GameEvent& e) final { Take(e); }
  void OnCommand(const Command& c) final { Hear(c); }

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
  // Field by field, so that the usual append stores them straight into
  // their slot, and builds no task on the stack for the rare insertion.
  [[gnu::always_inline]] void Queue(int64_t due, PostedCall call, Game* game, uint64_t arg) {
    if (head_ == tail_) {
      // Every slot has run: the queue starts again from the front.
      head_ = 0;
      tail_ = 0;
    } else if (slots_[tail_ - 1].due > due) {
      InsertInOrder(due, call, game, arg);
      return;
    }
    // Work is nearly always posted no earlier than everything already queued
    // (the next turn, after the turn that posts it): it goes at the end.
    if (tail_ == capacity_) Grow();
    Task& slot = slots_[tail_++];
    slot.due = due;
    slot.call = call;
    slot.game = game;
    slot.arg = arg;
  }
  // The rare task due before the last one queued, put in its place, and the
  // queue's growth: kept out of Queue so that the usual append stays short.
  [[gnu::noinline]] void InsertInOrder(int64_t due, PostedCall call, Game* game, uint64_t arg);
  [[gnu::noinline]] void Grow();
  [[gnu::noinline]] void RunStored(uint64_t index);

  // queue_[head_, tail_) are the tasks to run, sorted by due time; tasks due
  // at the same time keep the order they were posted in. The vector only
  // grows (its slots are reused from the front once all have run), so that
  // an append is a store and an increment.
  std::vector<Task> queue_;
  // queue_'s slots and their count, kept beside it by Grow: an append then
  // reads no vector bounds.
  Task* slots_ = nullptr;
  size_t capacity_ = 0;
  size_t head_ = 0;
  size_t tail_ = 0;
  // The std::function tasks, by the order they were posted; emptied with the
  // queue once every task has run.
  std::vector<std::function<void()>> functions_;
  int64_t clock_ms_ = 0;

  std::array<bool, kGameWindowCount> open_{};
  // A jail decision starts a turn; the throw that may follow belongs to it.
  bool turn_started_in_jail_ = false;
};

}  // namespace quorbis
