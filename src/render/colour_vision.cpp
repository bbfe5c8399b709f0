/*
 * Converts 8-bit sRGB channels to linear light and back, and builds on that a 3x3 simulation of
 * each kind of colour blindness, CIE Lab conversion and distance, luminance contrast ratios and a
 * stepwise search for readable text colours. Each public function decodes channels with Linear
 * first; only SimulateVision re-encodes, through Encoded.
 */
#include "render/colour_vision.h"

#include <algorithm>
#include <cmath>

namespace quorbis {
namespace {

// The sRGB decoding curve: 0 gives 0.0 and 255 gives 1.0, straight below the 0.04045 threshold and
// a 2.4 power above it.
double Linear(uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

uint8_t Encoded(double linear) {
  // The simulation matrices have negative entries, so results can leave 0..1; clamping keeps the
  // rounded value within 0..255.
  const double c = std::clamp(linear, 0.0, 1.0);
  const double e = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
  return static_cast<uint8_t>(std::lround(e * 255));
}

using Matrix = std::array<std::array<double, 3>, 3>;

const Matrix& VisionMatrix(ColourVision v) {
  static const Matrix kNormal = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  static const Matrix kProtan = {{{0.152286, 1.052583, -0.204868},
                                  {0.114503, 0.786281, 0.099216},
                                  {-0.003882, -0.048116, 1.051998}}};
  static const Matrix kDeutan = {{{0.367322, 0.860646, -0.227968},
                                  {0.280085, 0.672501, 0.047413},
                                  {-0.011820, 0.042940, 0.968881}}};
  static const Matrix kTritan = {{{1.255528, -0.076749, -0.178779},
                                  {-0.078411, 0.930809, 0.147602},
                                  {0.004733, 0.691367, 0.303900}}};
  switch (v) {
    case ColourVision::Protanopia:
      return kProtan;
    case ColourVision::Deuteranopia:
      return kDeutan;
    case ColourVision::Tritanopia:
      return kTritan;
    case ColourVision::Normal:
      break;
  }
  // Normal and any value outside the enum get the identity matrix.
  return kNormal;
}

double Luminance(Srgb c) {
  return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

}  // namespace

Srgb SimulateVision(Srgb c, ColourVision vision) {
  const Matrix& m = VisionMatrix(vision);
  const double in[3] = {Linear(c.r), Linear(c.g), Linear(c.b)};
  double out[3];
  for (int i = 0; i < 3; ++i) out[i] = m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2];
  return {Encoded(out[0]), Encoded(out[1]), Encoded(out[2])};
}

Lab ToLab(Srgb c) {
  const double r = Linear(c.r), g = Linear(c.g), b = Linear(c.b);
  const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
  const auto f = [](double t) {
    return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
  };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double LabDistance(Srgb a, Srgb b) {
  const Lab p = ToLab(a), q = ToLab(b);
  return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) +
                   (p.b - q.b) * (p.b - q.b));
}

double ContrastRatio(Srgb a, Srgb b) {
  const double la = Luminance(a), lb = Luminance(b);
  // Black on white gives (1 + 0.05) / (0 + 0.05) = 21; two equal colours give 1.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Srgb ReadableOn(Srgb text, Srgb background, double ratio) {
  const bool darken = Luminance(background) > 0.18;
  Srgb c = text;
  // Capped at 64 steps, so the returned colour may still fall short of `ratio`.
  for (int step = 0; step < 64 && ContrastRatio(c, background) < ratio; ++step) {
    const auto move = [darken](uint8_t v) {
      // Darkening scales by 15/16 (255 becomes 239); lightening adds a sixteenth of the gap to
      // 255, rounded up (0 becomes 16), and never passes 255.
      return static_cast<uint8_t>(darken ? v * 15 / 16 : v + (255 - v + 15) / 16);
    };
    c = {move(c.r), move(c.g), move(c.b)};
  }
  return c;
}

}  // namespace quorbis
