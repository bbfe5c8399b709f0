// Worth and ranking: kept in step with every change of money.
#pragma once

#include "state/game_state.h"

namespace quorbis {

// The same, whether or not any panel shows them.
void RankPlayers(Game& g);
// The exact look of HoldBalancesUnderCeiling, player by player.
void HoldEachPlayer(Game& g, int n);

// Holds every player's cash, deposit and loan at kMoneyCeiling: the excess
// is forfeited, with a Ceiling event and a line in the history. Runs with
// every ranking update, that is after every change of money, several times
// a turn: hence inline.
inline void HoldBalancesUnderCeiling(Game& g) {
  const int n = g.PlayerCount < kPlayerRecords ? g.PlayerCount : kPlayerRecords;
  if (n <= kMaxPlayers) {
    // A balance is almost never over the ceiling: the largest balance of the
    // four seats' records, a fixed number of loads without a branch, settles
    // that. A record of an empty seat may only send it on to the exact look.
    static_assert(kMaxPlayers == 4);
    const auto largest = [](const Player& p) {
      const Dollars a = p.Cash > p.Deposit ? p.Cash : p.Deposit;
      return a > p.Loan ? a : p.Loan;
    };
    const auto& r = g.Players;
    const Dollars top01 = largest(r[0]) > largest(r[1]) ? largest(r[0]) : largest(r[1]);
    const Dollars top23 = largest(r[2]) > largest(r[3]) ? largest(r[2]) : largest(r[3]);
    if (top01 <= kMoneyCeiling && top23 <= kMoneyCeiling) return;
  }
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
