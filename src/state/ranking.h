// Worth and ranking: kept in step with every change of money.
#pragma once

#include <array>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "state/game_state.h"

namespace quorbis {

// The same, whether or not any panel shows them.
void RankPlayers(Game& g);
// The exact look of HoldBalancesUnderCeiling, player by player.
void HoldEachPlayer(Game& g, int n);

// True when a balance of the four seats' records may be over the ceiling;
// false only when none is. A balance is almost never over it, and this runs
// several times a turn: a fixed number of loads without a branch settles it.
// A record of an empty seat may only send the caller on to the exact look.
inline bool SeatsMayPassCeiling(const std::array<Player, kPlayerRecords>& r) {
  static_assert(kMaxPlayers == 4);
#if defined(__SSE2__)
  // Deposit and loan lie side by side and are looked at in one register,
  // the cash alone beside nothing. b - (ceiling + 1) is negative exactly when
  // b is within the ceiling (for any b above -2^63 + ceiling), so the sign
  // bits of all of them, ANDed, stay set only when every balance is within.
  static_assert(offsetof(Player, Loan) == offsetof(Player, Deposit) + sizeof(Dollars));
  const __m128i past = _mm_set1_epi64x(-(kMoneyCeiling + 1));
  __m128i within = _mm_set1_epi64x(-1);
  for (int i = 0; i < kMaxPlayers; ++i) {
    const __m128i cash = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&r[i].Cash));
    const __m128i saved = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&r[i].Deposit));
    within = _mm_and_si128(within, _mm_add_epi64(cash, past));
    within = _mm_and_si128(within, _mm_add_epi64(saved, past));
  }
  return _mm_movemask_pd(_mm_castsi128_pd(within)) != 3;
#else
  const auto largest = [](const Player& p) {
    const Dollars a = p.Cash > p.Deposit ? p.Cash : p.Deposit;
    return a > p.Loan ? a : p.Loan;
  };
  const Dollars top01 = largest(r[0]) > largest(r[1]) ? largest(r[0]) : largest(r[1]);
  const Dollars top23 = largest(r[2]) > largest(r[3]) ? largest(r[2]) : largest(r[3]);
  return top01 > kMoneyCeiling || top23 > kMoneyCeiling;
#endif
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
