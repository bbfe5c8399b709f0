// Telling the players apart without relying on colour alone: the palette for
// colour-blind players, how a colour looks under the three kinds of colour
// blindness, distances between colours as the eye judges them, and text
// colours kept readable on their background.
#pragma once

#include <array>
#include <cstdint>

namespace quorbis {

struct Srgb {
  uint8_t r = 0, g = 0, b = 0;
};

enum class ColourVision { Normal, Protanopia, Deuteranopia, Tritanopia };
inline constexpr std::array<ColourVision, 4> kColourVisions = {
    ColourVision::Normal, ColourVision::Protanopia, ColourVision::Deuteranopia,
    ColourVision::Tritanopia};

// The players' colours by colour index when the colour-blind-safe palette is
// chosen, in the order of the ordinary ones (red, green, blue, orange, black,
// magenta): brown, teal, sky blue, orange, black, purple. Every two stay at
// least 20 apart in CIE Lab under each kind of colour blindness.
inline constexpr std::array<Srgb, 6> kSafePlayerColours = {{
    {120, 60, 0},
    {0, 110, 110},
    {86, 180, 233},
    {230, 159, 0},
    {0, 0, 0},
    {110, 50, 150},
}};

struct Lab {
  double l = 0, a = 0, b = 0;
};

// The colour as a person with full dichromacy of that kind sees it (the
// physiological model of Machado, Oliveira and Fernandes, severity 1).
Srgb SimulateVision(Srgb c, ColourVision vision);
// CIE L*a*b* under D65.
Lab ToLab(Srgb c);
// Euclidean distance in CIE Lab (CIE76).
double LabDistance(Srgb a, Srgb b);
// The contrast ratio of two colours (1 to 21), by relative luminance.
double ContrastRatio(Srgb a, Srgb b);
// `text` darkened (on a light background) or lightened (on a dark one) in
// small steps, keeping its hue, until it reaches `ratio` against
// `background`.
Srgb ReadableOn(Srgb text, Srgb background, double ratio = 3.0);

}  // namespace quorbis
