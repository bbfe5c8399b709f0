// libFuzzer target: any text typed or pasted into the casino's stake box.
// Only digits are kept, the stake read from them is never negative, and a
// bet made with it moves the player's cash by exactly the stake (twice the
// stake on a winning 12), or not at all when it is refused.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "cards/casino.h"
#include "engine/headless_front_end.h"
#include "state/board.h"

using namespace quorbis;

namespace {

void Require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static HeadlessFrontEnd ui;
  static Game g = [] {
    Game game;
    game.ui = &ui;
    SetOptionDefaults(game);
    InitBoard(game);
    game.PlayerCount = 2;
    game.Mute = true;
    return game;
  }();
  ui.wants_text = false;
  const int field = data[0] % (kBetFieldCount + 1) - 1;  // -1: no field chosen
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  g.rng.Seed(data[0]);
  Player& p = g.Players[0];
  p.Cash = 1000;
  g.CurPlayer = 0;
  OpenCasinoWindow(g);
  g.BetDialogOpen = true;
  if (field >= 0) CasinoChoose(g, field);
  CasinoSetAmountText(g, text);
  for (char c : g.BetAmountText) Require(c >= '0' && c <= '9');
  const Dollars stake = StakeFromText(g.BetAmountText);
  Require(stake >= 0 && stake <= kStakeTooLarge);
  const bool played = CasinoPlay(g);
  const Dollars change = p.Cash - 1000;
  if (!played) {
    Require(change == 0);
  } else {
    Require(stake >= kMinimumBet && stake <= 1000);
    Require(change == -stake || change == stake || (field == kBetC && change == 2 * stake));
  }
  if (g.BetDialogOpen) CasinoCancel(g);
  ui.ClearRecords();
  return 0;
}
