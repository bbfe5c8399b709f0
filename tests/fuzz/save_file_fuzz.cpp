// libFuzzer target: any bytes given as a saved game. The loader either
// refuses them with a reason and leaves the game as it was, or takes a game
// that passes the whole-state check and saves back to a file that loads to
// the same text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/save_game.h"
#include "state/board.h"

using namespace quorbis;

namespace {

void Require(bool ok) {
  if (!ok) std::abort();
}

Game FreshGame() {
  Game g;
  SetOptionDefaults(g);
  InitBoard(g);
  return g;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  static const Game fresh = FreshGame();
  Game g = fresh;
  SaveExtras extras;
  const std::string reason = LoadGameText(text, g, extras);
  if (!reason.empty()) {
    Require(g.PlayerCount == fresh.PlayerCount && g.CurPlayer == fresh.CurPlayer);
    return 0;
  }
  Require(CheckLoadedGame(g).empty());
  const std::string saved = SaveGameText(g, extras);
  Game again = fresh;
  SaveExtras extras_again;
  Require(LoadGameText(saved, again, extras_again).empty());
  Require(SaveGameText(again, extras_again) == saved);
  return 0;
}
