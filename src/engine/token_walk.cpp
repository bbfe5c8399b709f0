#include "engine/token_walk.h"

#include <cstdlib>

namespace quorbis {

namespace {

constexpr int kStepPixels = 4;

// The four sides of the board, named by the corner they start from, and how
// a token travels along each on the board picture.
enum class Side { FromGo, FromJail, FromPark, FromGoIntoJail };

Side SideLeadingTo(int square) {
  if (square >= 1 && square <= 12) return Side::FromGo;
  if (square >= 13 && square <= 24) return Side::FromJail;
  if (square >= 25 && square <= 36) return Side::FromPark;
  return Side::FromGoIntoJail;  // 37..47 and GO
}

// Along 0..12 the token moves left, along 12..24 up, along 24..36 right and
// along 36..0 down.
bool MovesAlongX(Side side) {
  return side == Side::FromGo || side == Side::FromPark;
}
int ForwardDirection(Side side) {
  return (side == Side::FromGo || side == Side::FromJail) ? -1 : 1;
}

}  // namespace

bool WalkFrames(const Game& g, const TokenStretch& s, const std::function<void(int, int)>& draw,
                const std::function<bool()>& between_frames) {
  if (s.player < 0 || s.player >= kMaxPlayers) return true;
  const auto& lane = g.TokenPos[s.player];
  const auto at = [&](int square) {
    return lane[square < 0 || square >= kSquareCount ? 0 : square];
  };
  const Side side = SideLeadingTo(s.backwards ? s.from : s.to);
  const bool along_x = MovesAlongX(side);
  const int direction = ForwardDirection(side) * (s.backwards ? -1 : 1);
  const Point start = at(s.leg_from), end = at(s.leg_to), to = at(s.to);
  const int a = along_x ? start.X : start.Y;
  const int b = along_x ? end.X : end.Y;
  const int c = along_x ? to.Y : to.X;
  const int steps = std::abs(b - a) / kStepPixels + 1;
  int pos = a;
  for (int i = 0; i < steps; ++i) {
    pos += direction * kStepPixels;
    if (along_x)
      draw(pos, c);
    else
      draw(c, pos);
    if (!between_frames()) return false;
  }
  if (along_x)
    draw(b, c);
  else
    draw(c, b);
  return true;
}

void DrawStandingToken(const Game& g, int player, int square,
                       const std::function<void(int, int)>& draw) {
  if (player < 0 || player >= kMaxPlayers || square < 0 || square >= kSquareCount) return;
  const Point at = g.TokenPos[player][square];
  draw(at.X, at.Y);
}

}  // namespace quorbis
