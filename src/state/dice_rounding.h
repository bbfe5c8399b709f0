// The dice's rounding, worked out without a branch. Which way a draw rounds
// is as random as the dice themselves, so a branch on it is mispredicted
// about every other time, twice a throw; the comparisons are turned into
// numbers instead. The games are the same: the result equals
// Rng::RoundedDraw for every draw.
#pragma once

#include <cstdint>

namespace quorbis {

// Rng::RoundedDraw(k, scale, offset): `scale` x k / 2^24 + `offset` rounded
// half to even, for a draw k below 2^24 and `scale` from 0 to 2^39.
inline int64_t RoundedDrawWithoutBranch(uint32_t k, int64_t scale, int64_t offset) {
  constexpr uint64_t kHalf = uint64_t{1} << 23;
  const uint64_t n = static_cast<uint64_t>(scale) * k;
  // Adding just under one half carries into the whole part exactly when the
  // fraction is past one half; at exactly one half, the result's low bit
  // (offset included, in two's complement for a negative one too) adds the
  // one that carries from an odd number to the even one.
  const uint64_t odd = ((n >> 24) + static_cast<uint64_t>(offset)) & 1;
  return static_cast<int64_t>((n + (kHalf - 1) + odd) >> 24) + offset;
}

}  // namespace quorbis
