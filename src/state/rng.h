// The game's one random generator. Seeded once (from the clock in play, from a
// fixed seed in tests and simulations) and never re-seeded during a game, so
// that consecutive throws are independent and runs can be replayed.
#pragma once

#include <cstdint>

namespace quorbis {

class Rng {
 public:
  explicit Rng(uint64_t seed = 0x5EED) { Seed(seed); }

  void Seed(uint64_t seed);
  static uint64_t ClockSeed();
  // The seed of game `game` of a run seeded with `run_seed`: every game of a
  // run has a stream of its own, so a run can be split over threads, shards
  // and machines in any way and each game still plays the same.
  static uint64_t GameSeed(uint64_t run_seed, uint64_t game);

  uint64_t NextU64() {
    // xoshiro256**: fast, small state, good statistical quality.
    const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
  }

  // A single-precision number in [0, 1) with 24 random bits: the draw every
  // dice, card and choice formula of the rules is written for.
  float NextSingle() { return static_cast<float>(NextDraw24()) * (1.0f / 16777216.0f); }

  // The same draw as a whole number k, the number being k / 2^24.
  uint32_t NextDraw24() { return static_cast<uint32_t>(NextU64() >> 40); }

  // `scale` x r + `offset` rounded half to even, for the next draw r: what
  // HalfEven(scale * NextSingle() + offset) gives, worked out in integers.
  int64_t NextRounded(int64_t scale, int64_t offset) {
    return RoundedDraw(NextDraw24(), scale, offset);
  }
  // The same for the draw k / 2^24; `scale` from 0 to 2^39. The product
  // scale x k is a whole number of 2^-24ths, so the rounding is decided by
  // exact thresholds on the remainder: past one half rounds up, exactly one
  // half rounds to the even neighbour.
  static int64_t RoundedDraw(uint32_t k, int64_t scale, int64_t offset) {
    constexpr uint64_t kHalf = uint64_t{1} << 23;
    const uint64_t n = static_cast<uint64_t>(scale) * k;
    const uint64_t fraction = n & ((uint64_t{1} << 24) - 1);
    int64_t q = static_cast<int64_t>(n >> 24) + offset;
    if (fraction > kHalf || (fraction == kHalf && (q & 1) != 0)) ++q;
    return q;
  }

 private:
  static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  uint64_t s_[4] = {};
};

}  // namespace quorbis
