// The colour-blind-safe palette and the readable text colours.
#include "render/colour_vision.h"

#include <gtest/gtest.h>

#include "state/new_game.h"

namespace quorbis {
namespace {

Srgb FromRgb(Rgb c) {
  return {static_cast<uint8_t>(RedOf(c)), static_cast<uint8_t>(GreenOf(c)),
          static_cast<uint8_t>(BlueOf(c))};
}

// The smallest Lab distance between two colours of `palette` as `vision`
// sees them.
template <size_t N>
double ClosestPair(const std::array<Srgb, N>& palette, ColourVision vision) {
  double closest = 1e9;
  for (size_t i = 0; i < N; ++i)
    for (size_t j = i + 1; j < N; ++j)
      closest = std::min(closest, LabDistance(SimulateVision(palette[i], vision),
                                              SimulateVision(palette[j], vision)));
  return closest;
}

TEST(ColourVisionTest, SafePaletteStaysApartForEveryKindOfVision) {
  for (ColourVision v : kColourVisions)
    EXPECT_GE(ClosestPair(kSafePlayerColours, v), 20.0) << static_cast<int>(v);
}

TEST(ColourVisionTest, OrdinaryPaletteCollapsesForRedGreenBlindness) {
  // The reason for the safe palette: red and green all but meet.
  std::array<Srgb, 6> ordinary{};
  for (size_t i = 0; i < ordinary.size(); ++i) ordinary[i] = FromRgb(kPlayerColors[i]);
  EXPECT_GE(ClosestPair(ordinary, ColourVision::Normal), 20.0);
  EXPECT_LT(ClosestPair(ordinary, ColourVision::Deuteranopia), 10.0);
  EXPECT_LT(ClosestPair(ordinary, ColourVision::Protanopia), 20.0);
}

TEST(ColourVisionTest, SimulationKeepsGreysAndKnownContrasts) {
  const struct {
    const char* name;
    Srgb a, b;
    double ratio;
  } cases[] = {
      {"black on white", {0, 0, 0}, {255, 255, 255}, 21.0},
      {"same colour", {120, 60, 0}, {120, 60, 0}, 1.0},
      {"mid grey on white", {119, 119, 119}, {255, 255, 255}, 4.48},
  };
  for (const auto& c : cases) EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.02) << c.name;
  // A grey is a grey to every eye.
  for (ColourVision v : kColourVisions) {
    const Srgb grey = SimulateVision({128, 128, 128}, v);
    EXPECT_NEAR(grey.r, 128, 2);
    EXPECT_NEAR(grey.g, 128, 2);
    EXPECT_NEAR(grey.b, 128, 2);
  }
}

TEST(ColourVisionTest, ReadableTextReachesThreeToOneOnTheGameBackgrounds) {
  const Srgb backgrounds[] = {
      {209, 234, 219} /* board */, {124, 173, 203} /* panel */, {38, 58, 96} /* dialogs */};
  for (const Srgb bg : backgrounds) {
    for (size_t i = 0; i < 6; ++i) {
      for (const Srgb text : {FromRgb(kPlayerColors[i]), kSafePlayerColours[i]}) {
        const Srgb readable = ReadableOn(text, bg);
        EXPECT_GE(ContrastRatio(readable, bg), 3.0) << i;
        // Already readable colours are left as they are.
        if (ContrastRatio(text, bg) >= 3.0) {
          EXPECT_EQ(readable.r, text.r);
          EXPECT_EQ(readable.g, text.g);
          EXPECT_EQ(readable.b, text.b);
        }
      }
    }
  }
}

}  // namespace
}  // namespace quorbis
