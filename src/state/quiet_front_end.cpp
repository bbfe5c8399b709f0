#include "state/quiet_front_end.h"

#include <algorithm>
#include <utility>

namespace quorbis {

void QuietFrontEnd::Post(std::function<void()> task, int delay_ms) {
  // Emptied here, before the append, as the queue is in Queue: nothing is
  // pending, so nothing refers to a slot.
  if (head_ == tail_) functions_.clear();
  const uint64_t index = functions_.size();
  functions_.push_back(std::move(task));
  Queue(clock_ms_ + std::max(delay_ms, 0), nullptr, nullptr, index);
}

void QuietFrontEnd::Grow() {
  queue_.resize(std::max<size_t>(16, 2 * queue_.size()));
  slots_ = queue_.data();
  capacity_ = queue_.size();
}

void QuietFrontEnd::InsertInOrder(int64_t due, PostedCall call, Game* game, uint64_t arg) {
  const Task task{due, call, game, arg};
  if (tail_ == capacity_) Grow();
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

bool QuietFrontEnd::RunNext() {
  if (head_ == tail_) return false;
  // Copied out first: the task may post more, which can reallocate the queue.
  const Task next = slots_[head_++];
  clock_ms_ = std::max(clock_ms_, next.due);
  if (next.call != nullptr) {
    next.call(*next.game, next.arg);
  } else {
    RunStored(next.arg);
  }
  return true;
}

void QuietFrontEnd::RunStored(uint64_t index) {
  // Moved out first: it may post more, which can reallocate functions_.
  const std::function<void()> run = std::move(functions_[index]);
  run();
}

void QuietFrontEnd::DropAll() {
  functions_.clear();
  head_ = 0;
  tail_ = 0;
}

}  // namespace quorbis
