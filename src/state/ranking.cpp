#include "state/ranking.h"

#include <algorithm>
#include <array>
#include <limits>

#include "state/ui_calls.h"

namespace quorbis {

void CeilingHistory(Game& g, int p, int balance) {
  History(g, [&] {
    static constexpr const char* kNames[] = {"cash", "deposit", "loan"};
    return NameOf(g, p) + "'s " + kNames[balance] + " reached the limit of " +
           FormatMoney(kMoneyCeiling) + "; the excess is forfeited";
  });
}

namespace {

// Forfeits whatever of player i's balances lies over the ceiling. Kept out of
// line: it almost never runs, and the test before it runs all the time.
[[gnu::cold]] [[gnu::noinline]] void ForfeitOverCeiling(Game& g, int i) {
  Player& p = g.Players[i];
  Dollars* balances[] = {&p.Cash, &p.Deposit, &p.Loan};
  for (int k = 0; k < 3; ++k) {
    Dollars& b = *balances[k];
    if (b <= kMoneyCeiling) continue;
    const Dollars forfeited = b - kMoneyCeiling;
    b = kMoneyCeiling;
    Emit(g, {EventType::Ceiling, i, -1, -1, forfeited, k});
    CeilingHistory(g, i, k);
  }
}

}  // namespace

void HoldEachPlayer(Game& g, int n) {
  for (int i = 0; i < n; ++i) {
    const Player& p = g.Players[i];
    if (std::max({p.Cash, p.Deposit, p.Loan}) > kMoneyCeiling) ForfeitOverCeiling(g, i);
  }
}

void RankPlayers(Game& g) {
  const int n = g.PlayerCount < kPlayerRecords ? g.PlayerCount : kPlayerRecords;
  bool moved = g.RankedCount != n;
  for (int i = 0; i < n; ++i) {
    Player& p = g.Players[i];
    if (!p.Bankrupt) p.Worth = p.Cash + p.TAV + p.Deposit - p.Loan;
    moved |= p.Worth != g.RankedWorth[i];
  }
  // This runs after every change of money, several times a turn, and most
  // of the time no worth moved: the rankings then stand.
  if (!moved) return;
  for (int i = 0; i < n; ++i) g.RankedWorth[i] = g.Players[i].Worth;
  g.RankedCount = n;
  // A player's ranking is one more than the number of players worth strictly
  // more than he is; equal worths share a place. The worths go into a small
  // array of fixed length (empty seats worth less than anybody), which the
  // compiler turns into plain comparisons.
  if (n <= kMaxPlayers) {
    std::array<Dollars, kMaxPlayers> worth;
    worth.fill(std::numeric_limits<Dollars>::min());
    for (int i = 0; i < n; ++i) worth[i] = g.RankedWorth[i];
    for (int a = 0; a < n; ++a) {
      int above = 0;
      for (int e = 0; e < kMaxPlayers; ++e) above += worth[e] > worth[a] ? 1 : 0;
      g.Players[a].Ranking = 1 + above;
    }
    return;
  }
  for (int a = 0; a < n; ++a) {
    int above = 0;
    for (int e = 0; e < n; ++e) above += g.Players[e].Worth > g.Players[a].Worth ? 1 : 0;
    g.Players[a].Ranking = 1 + above;
  }
}

}  // namespace quorbis
