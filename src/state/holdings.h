// Keeps the owner and mortgage of a square together with the players' sets of
// squares (`Game::OwnedSquares`, `Game::MortgagedSquares`). Write a square's
// owner or mortgage only through these, so that the sets never go stale.
#pragma once

#include <cstdint>
#include <type_traits>

#include "state/board.h"
#include "state/game_state.h"

namespace quorbis {

using SquareSet = uint64_t;  // bit s for square s

constexpr SquareSet SquareBit(int s) {
  return SquareSet{1} << s;
}

#if defined(__x86_64__) && !defined(__POPCNT__)
// Whether the processor counts the bits of a word in one instruction, asked
// once at start-up. The build targets every x86-64 processor, the first of
// which had no such instruction, so the compiler may not use it by itself;
// nearly every processor it runs on has it.
inline const bool kProcessorCountsBits = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("popcnt") != 0;
}();
#endif

// How many squares a set holds: one instruction where the processor has a
// bit count, else a fixed sequence of shifts and masks (no branches, so no
// mispredicted loop exits on the hot group tests).
constexpr int CountFewSquares(SquareSet set) {
#if defined(__POPCNT__)
  return __builtin_popcountll(set);
#else
#if defined(__x86_64__)
  if (!std::is_constant_evaluated() && kProcessorCountsBits) {
    uint64_t count = 0;
    asm("popcnt %1, %0" : "=r"(count) : "rm"(set) : "cc");
    return static_cast<int>(count);
  }
#endif
  set = set - ((set >> 1) & 0x5555555555555555ull);
  set = (set & 0x3333333333333333ull) + ((set >> 2) & 0x3333333333333333ull);
  set = (set + (set >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  return static_cast<int>((set * 0x0101010101010101ull) >> 56);
#endif
}

// True when `player` can hold squares in the sets.
constexpr bool HoldingPlayer(int player) {
  return player >= 0 && player < kPlayerRecords;
}

// Puts `group` into the player's whole groups when his set holds all of it,
// else takes it out.
inline void HoldWholeGroup(GameState& g, int player, SquareSet group) {
  if ((g.OwnedSquares[player] & group) == group)
    g.WholeGroupSquares[player] |= group;
  else
    g.WholeGroupSquares[player] &= ~group;
}

inline void SetOwner(GameState& g, int s, int owner) {
  Square& sq = g.Squares[s];
  if (s >= 0 && s < kSquareCount) {
    const SquareSet bit = SquareBit(s);
    const int before = sq.Owner;
    // A new owner, or a sale back to the bank, ends the bank's keeping of a
    // bankrupt player's square.
    g.BankHeldSquares &= ~bit;
    if (HoldingPlayer(before)) {
      g.OwnedSquares[before] &= ~bit;
      g.MortgagedSquares[before] &= ~bit;
    }
    if (HoldingPlayer(owner)) {
      g.OwnedSquares[owner] |= bit;
      if (sq.Mortgaged) g.MortgagedSquares[owner] |= bit;
    }
    // Looked at once both sets are changed: the owner may be the same.
    if (const SquareSet group = BuildingGroupSet(s); group != 0) {
      if (HoldingPlayer(before)) HoldWholeGroup(g, before, group);
      if (HoldingPlayer(owner)) HoldWholeGroup(g, owner, group);
    }
  }
  sq.Owner = owner;
}

inline void SetMortgaged(GameState& g, int s, bool mortgaged) {
  Square& sq = g.Squares[s];
  sq.Mortgaged = mortgaged;
  if (s < 0 || s >= kSquareCount || !HoldingPlayer(sq.Owner)) return;
  if (mortgaged)
    g.MortgagedSquares[sq.Owner] |= SquareBit(s);
  else
    g.MortgagedSquares[sq.Owner] &= ~SquareBit(s);
}

// How many squares of the board a player owns.
inline int AssetCount(const GameState& g, int player) {
  return HoldingPlayer(player) ? CountFewSquares(g.OwnedSquares[player]) : 0;
}

// Builds the sets afresh from the squares, for a board that was written
// directly (a test's position, a game state read in whole).
inline void RebuildHoldings(GameState& g) {
  g.OwnedSquares.fill(0);
  g.MortgagedSquares.fill(0);
  g.WholeGroupSquares.fill(0);
  for (int s = 0; s < kSquareCount; ++s) {
    const Square& sq = g.Squares[s];
    if (!HoldingPlayer(sq.Owner)) continue;
    g.OwnedSquares[sq.Owner] |= SquareBit(s);
    if (sq.Mortgaged) g.MortgagedSquares[sq.Owner] |= SquareBit(s);
  }
  for (int group = 1; group <= kGroupCount; ++group) {
    const SquareSet set = BuildingGroupSet(GroupSquares(group).front());
    for (int p = 0; p < kPlayerRecords; ++p) HoldWholeGroup(g, p, set);
  }
}

}  // namespace quorbis
