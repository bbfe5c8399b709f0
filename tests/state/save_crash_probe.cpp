// Plays computer games at full speed, saving at the start of every turn the
// way the program does, so that a script can kill it at any moment and then
// check what is left on the disk.
//   save_crash_probe play FILE SEED   plays until killed; after every save
//                                     writes "saved N" to the standard error
//   save_crash_probe check FILE       loads FILE; prints N, or why it failed
//   save_crash_probe turn FILE        loads FILE (any saved game, the
//                                     program's own included); prints the
//                                     number of the turn it starts, or why it
//                                     failed
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/save_game.h"
#include "engine/turn.h"
#include "support/game_fixture.h"

namespace {

using quorbis::Game;
using quorbis::SaveExtras;

int Play(const std::string& path, uint64_t seed) {
  long serial = 0;
  for (;; ++seed) {
    quorbis::testing::GameFixture fx({{"Ada", true, quorbis::RobotLevel::Hard},
                                      {"Ben", true, quorbis::RobotLevel::Normal},
                                      {"Cy", true, quorbis::RobotLevel::Hard}},
                                     seed);
    SaveExtras extras;
    fx.ui.wants_text = false;
    fx.ui.on_event = [&](const quorbis::GameEvent& e) { extras.story.Record(e); };
    fx.ui.on_turn_start = [&] {
      ++serial;
      extras.saved_at = std::to_string(serial);
      std::string error;
      if (!quorbis::WriteFileAtomically(path, quorbis::SaveGameText(fx.g, extras), &error)) {
        std::fprintf(stderr, "cannot save: %s\n", error.c_str());
        std::exit(2);
      }
      std::fprintf(stderr, "saved %ld\n", serial);
      extras.story.SampleWorth(fx.g);
    };
    quorbis::StartNewGame(fx.g);
    fx.ui.RunUntilIdle(200000);
  }
}

// `turn`: prints the number of the turn the save starts instead of its
// serial number.
int Check(const std::string& path, bool turn) {
  std::string text;
  std::string error;
  if (!quorbis::ReadWholeFile(path, &text, &error)) {
    std::printf("unreadable: %s\n", error.c_str());
    return 1;
  }
  quorbis::testing::GameFixture fx;
  SaveExtras extras;
  const std::string reason = quorbis::LoadGameText(text, fx.g, extras);
  if (!reason.empty()) {
    std::printf("refused: %s\n", reason.c_str());
    return 1;
  }
  if (turn) {
    // One worth sample for every turn started before the saved one.
    std::printf("%zu\n", extras.story.worth.size() + 1);
  } else {
    std::printf("%s\n", extras.saved_at.c_str());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "play")
    return Play(argv[2], std::strtoull(argv[3], nullptr, 10));
  if (argc == 3 && std::string(argv[1]) == "check") return Check(argv[2], false);
  if (argc == 3 && std::string(argv[1]) == "turn") return Check(argv[2], true);
  std::fprintf(stderr, "usage: save_crash_probe play FILE SEED | check FILE | turn FILE\n");
  return 2;
}
