#include "engine/autoplay.h"

#include <algorithm>
#include <string_view>

#include "engine/turn.h"
#include "state/board.h"
#include "state/new_game.h"

namespace quorbis {

const char* LevelName(RobotLevel level) {
  switch (level) {
    case RobotLevel::Easy:
      return "Easy";
    case RobotLevel::Normal:
      return "Normal";
    case RobotLevel::Hard:
      return "Hard";
    case RobotLevel::Master:
      return "Master";
    default:
      return "?";
  }
}

// --- AutoplayFrontEnd ---------------------------------------------------------

void AutoplayFrontEnd::Post(std::function<void()> task, int delay_ms) {
  // Emptied here, before the append, as the queue is in Queue: nothing is
  // pending, so nothing refers to a slot.
  if (head_ == tail_) functions_.clear();
  const uint64_t index = functions_.size();
  functions_.push_back(std::move(task));
  Queue({clock_ms_ + std::max(delay_ms, 0), nullptr, nullptr, index});
}

void AutoplayFrontEnd::PostCall(PostedCall call, Game& g, uint64_t arg, int delay_ms) {
  Queue({clock_ms_ + std::max(delay_ms, 0), call, &g, arg});
}

void AutoplayFrontEnd::Queue(const Task& task) {
  if (head_ == tail_) {
    // Every slot has run: the queue starts again from the front.
    head_ = 0;
    tail_ = 0;
  } else if (queue_[tail_ - 1].due > task.due) {
    InsertInOrder(task);
    return;
  }
  // Work is nearly always posted no earlier than everything already queued
  // (the next turn, after the turn that posts it): it goes at the end.
  if (tail_ == queue_.size()) Grow();
  queue_[tail_++] = task;
}

void AutoplayFrontEnd::Grow() {
  queue_.resize(std::max<size_t>(16, 2 * queue_.size()));
}

void AutoplayFrontEnd::InsertInOrder(const Task& task) {
  if (tail_ == queue_.size()) Grow();
  const auto head = queue_.begin() + static_cast<std::ptrdiff_t>(head_);
  const auto tail = queue_.begin() + static_cast<std::ptrdiff_t>(tail_);
  // After every task due no later: those posted before it at the same time
  // run first.
  const auto pos = std::upper_bound(head, tail, task,
                                    [](const Task& a, const Task& b) { return a.due < b.due; });
  std::copy_backward(pos, tail, tail + 1);
  *pos = task;
  ++tail_;
}

bool AutoplayFrontEnd::RunNext() {
  if (head_ == tail_) return false;
  // Copied out first: the task may post more, which can reallocate the queue.
  const Task next = queue_[head_++];
  clock_ms_ = std::max(clock_ms_, next.due);
  if (next.call != nullptr) {
    next.call(*next.game, next.arg);
  } else {
    RunStored(next.arg);
  }
  return true;
}

void AutoplayFrontEnd::RunStored(uint64_t index) {
  // Moved out first: it may post more, which can reallocate functions_.
  const std::function<void()> run = std::move(functions_[index]);
  run();
}

void AutoplayFrontEnd::DropAll() {
  functions_.clear();
  head_ = 0;
  tail_ = 0;
}

// --- Autoplay -----------------------------------------------------------------

Autoplay::Autoplay(uint64_t seed) {
  g_.ui = &ui_;
  g_.Quiet = &ui_;
  g_.rng.Seed(seed);
  ui_.game = &g_;
  SetOptionDefaults(g_);
  // Nobody listens: the engine then skips the waits that stand in for sounds.
  g_.Mute = true;
  g_.SoundOff = true;
  g_.MusicOff = true;
  // Nor does anybody look at the board or the panels.
  g_.RankingShown = false;
  g_.ScreenShown = false;
  InitBoard(g_);
}

void Autoplay::SeatPlayers(std::span<const RobotLevel> levels, Dollars cash) {
  const int count = static_cast<int>(std::min<size_t>(levels.size(), kMaxPlayers));
  for (int i = 0; i < kPlayerRecords; ++i) g_.Players[i] = Player{};
  for (int i = 0; i < count; ++i) {
    Player& p = g_.Players[i];
    // "Hard 1": the level and the seat (one digit), put together in place for
    // every game rather than built as a string.
    static_assert(kMaxPlayers <= 9);
    char text[16];
    const size_t length = std::string_view(LevelName(levels[i])).copy(text, sizeof text - 2);
    text[length] = ' ';
    text[length + 1] = static_cast<char>('1' + i);
    const std::string_view name(text, length + 2);
    p.Name = name;
    g_.PlayerNames[i] = name;
    p.IsRobot = true;
    p.Level = levels[i];
    p.Color = kPlayerColors[i % kPlayerColors.size()];
    p.ColorIndex = i;
    p.Icon = i;
    p.Cash = cash;
    p.Worth = cash;
    p.Ranking = 1;
    p.PassedGo = true;
  }
  g_.PlayerCount = count;
}

AutoplayResult Autoplay::Play(std::span<const RobotLevel> levels, Dollars cash, int64_t turn_cap) {
  ui_.DropAll();
  ui_.StartGame();
  SeatPlayers(levels, cash);
  StartNewGame(g_);
  while (!g_.GameOver() && ui_.turns < turn_cap && ui_.RunNext()) {
  }

  AutoplayResult r;
  r.turns = ui_.turns;
  r.bankrupt_player = ui_.bankrupt_player;
  r.bankrupt_cause = ui_.bankrupt_cause;
  if (g_.GameOver()) {
    r.finished = true;
    r.winner = ui_.winner;
    // Let the engine finish its end of game (it unwinds through posted work).
    for (int i = 0; i < 64 && ui_.RunNext(); ++i) {
    }
  } else {
    r.capped = ui_.turns >= turn_cap;
    r.stalled = !r.capped;
    QuitGame(g_, false);
    for (int i = 0; i < 64 && ui_.RunNext(); ++i) {
    }
  }
  ui_.DropAll();
  return r;
}

}  // namespace quorbis
