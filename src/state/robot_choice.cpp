#include "state/robot_choice.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace quorbis {

namespace {

// The same for every game and thread; stored at each game's start.
std::atomic<CommandApplier> applier{nullptr};

}  // namespace

void InstallCommandApplier(CommandApplier apply) {
  applier.store(apply, std::memory_order_relaxed);
}

CommandResult ApplyRobotChoice(Game& g, const Command& c) {
  const CommandApplier apply = applier.load(std::memory_order_relaxed);
  if (apply == nullptr) {
    // A computer player can only play in a game the engine started.
    std::fputs("quorbis: a computer player chose before the turn engine was installed\n", stderr);
    std::abort();
  }
  return apply(g, c);
}

}  // namespace quorbis
