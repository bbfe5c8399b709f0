// Worth and ranking: kept in step with every change of money.
#pragma once

#include <array>
#include <cstdint>

#include "state/game_state.h"

namespace quorbis {

// The same, whether or not any panel shows them.
void RankPlayers(Game& g);
// The exact look of HoldBalancesUnderCeiling, player by player.
void HoldEachPlayer(Game& g, int n);

// True when a balance of the four seats' records may be over the ceiling;
// false only when none is. A balance is almost never over it, and this runs
// several times a turn: every balance ORed into one word settles it in a
// dozen instructions without a branch. The OR lies in [0, 2^39) exactly when
// every balance does, and 2^39 is under the ceiling. A debt (a negative cash)
// or a balance of 2^39 or more only sends the caller on to the exact look, as
// may a record of an empty seat.
inline bool SeatsMayPassCeiling(const std::array<Player, kPlayerRecords>& r) {
  static_assert(kMaxPlayers == 4);
  constexpr int kQuickBits = 39;
  static_assert((Dollars{1} << kQuickBits) <= kMoneyCeiling);
  uint64_t any = 0;
  for (int i = 0; i < kMaxPlayers; ++i) {
    any |= static_cast<uint64_t>(r[i].Cash) | static_cast<uint64_t>(r[i].Deposit) |
           static_cast<uint64_t>(r[i].Loan);
  }
  return (any >> kQuickBits) != 0;
}

// Holds every player's cash, deposit and loan at kMoneyCeiling: the excess
// is forfeited, with a Ceiling event and a line in the history. Runs with
// every ranking update, that is after every change of money, several times
// a turn: hence inline.
inline void HoldBalancesUnderCeiling(Game& g) {
  const int n = g.PlayerCount < kPlayerRecords ? g.PlayerCount : kPlayerRecords;
  if (n <= kMaxPlayers && !SeatsMayPassCeiling(g.Players)) return;
  HoldEachPlayer(g, n);
}

// Recomputes every player's Worth and Ranking (1 the richest; equal worths
// share the better place) where a panel shows them (`RankingShown`).
inline void UpdateRanking(Game& g) {
  // Balances are held under the money ceiling whether or not anybody is
  // shown the rankings.
  HoldBalancesUnderCeiling(g);
  if (g.RankingShown) RankPlayers(g);
}
// The history's line for a balance (0 cash, 1 deposit, 2 loan) held at the
// ceiling.
void CeilingHistory(Game& g, int p, int balance);

}  // namespace quorbis
