#include "state/rng.h"

#include <chrono>

namespace quorbis {

namespace {

constexpr uint64_t kGolden = 0x9E3779B97F4A7C15ull;

// The splitmix64 finaliser: every bit of the input moves every bit of the
// output.
uint64_t Mix(uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

void Rng::Seed(uint64_t seed) {
  // splitmix64 spreads any seed (0 included) over the whole state.
  uint64_t x = seed;
  for (uint64_t& word : s_) {
    x += kGolden;
    word = Mix(x);
  }
}

uint64_t Rng::GameSeed(uint64_t run_seed, uint64_t game) {
  // Two rounds, so that neighbouring games of one run, and the same game of
  // neighbouring runs, start far apart.
  return Mix(Mix(run_seed + kGolden) ^ (game * 0xD1B54A32D192ED03ull + 1));
}

uint64_t Rng::ClockSeed() {
  return static_cast<uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

}  // namespace quorbis
