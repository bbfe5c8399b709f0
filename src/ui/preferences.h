// The player's choices that last for the run beside the other options: the
// pace of the computer players and the colour-blind-safe palette.
#pragma once

#include <array>

#include "state/game_state.h"

namespace quorbis::ui {

enum class GameSpeed { Normal, Fast, VeryFast };
inline constexpr std::array<const char*, 3> kGameSpeedCaptions = {"Normal", "Fast", "Very fast"};

struct Preferences {
  GameSpeed speed = GameSpeed::Normal;
  bool safe_colours = false;
};

Preferences& Prefs();

// How much faster than the ordinary pace a computer player's pauses, tips
// and moves run (1 at Normal). A person's own windows keep their pace.
double ComputerPace(GameSpeed speed);
// The pace for the player now moving.
double PaceFor(const Game& g);

// Colour index `k` in the palette chosen.
Rgb PaletteColour(int k);
// Gives every player the colour of his colour index in the palette chosen,
// and every owned square its owner's colour.
void ApplyPalette(Game& g, bool safe_colours);

}  // namespace quorbis::ui
