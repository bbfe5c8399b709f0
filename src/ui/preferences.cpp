/*
 * Keeps the run's preferences in one function-local static and derives from them the pace of
 * computer players and the player colours in either palette.
 */
#include "ui/preferences.h"

#include "render/colour_vision.h"
#include "state/new_game.h"

namespace quorbis::ui {

Preferences& Prefs() {
  static Preferences prefs;
  return prefs;
}

double ComputerPace(GameSpeed speed) {
  switch (speed) {
    case GameSpeed::Fast:
      return 2.0;
    case GameSpeed::VeryFast:
      return 4.0;
    case GameSpeed::Normal:
      break;
  }
  return 1.0;
}

double PaceFor(const Game& g) {
  // An out-of-range current player and any person get the ordinary pace of 1; only a robot's turn
  // uses the chosen speed, for example 4 at Very fast.
  if (g.CurPlayer < 0 || g.CurPlayer >= kPlayerRecords) return 1.0;
  return g.Players[g.CurPlayer].IsRobot ? ComputerPace(Prefs().speed) : 1.0;
}

Rgb PaletteColour(int k) {
  // An out-of-range index falls back to colour 0.
  if (k < 0 || k >= static_cast<int>(kPlayerColors.size())) k = 0;
  if (!Prefs().safe_colours) return kPlayerColors[static_cast<size_t>(k)];
  const Srgb safe = kSafePlayerColours[static_cast<size_t>(k)];
  return RGB(safe.r, safe.g, safe.b);
}

void ApplyPalette(Game& g, bool safe_colours) {
  for (int i = 0; i < g.PlayerCount && i < kPlayerRecords; ++i) {
    Player& p = g.Players[i];
    const int k = p.ColorIndex;
    // A player whose colour index is out of range keeps his present colour.
    if (k < 0 || k >= static_cast<int>(kPlayerColors.size())) continue;
    const Srgb safe = kSafePlayerColours[static_cast<size_t>(k)];
    p.Color = safe_colours ? RGB(safe.r, safe.g, safe.b) : kPlayerColors[static_cast<size_t>(k)];
  }
}

}  // namespace quorbis::ui
