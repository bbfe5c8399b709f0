// Balances the books of a game from its events alone: every player's cash,
// deposit, loan and jail cards, and the bank's side of every dollar. The
// books are compared with the balances a trace reports (at every throw and
// at the end of the game) and every event is checked against what the books
// allow (a withdrawal within the deposit, a repayment of the whole loan,
// interest at the bank's rates, a bankruptcy writing off exactly what the
// player had). The first dollar that cannot be explained is reported.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/front_end.h"
#include "state/game_state.h"
#include "trace.h"

namespace quorbis::sim {

struct Balances {
  Dollars cash = 0;
  Dollars deposit = 0;
  Dollars loan = 0;
  bool operator==(const Balances&) const = default;
};

// The books of one game, kept from its events.
class LedgerBook {
 public:
  // A new game of `players` players, each starting with `cash`.
  void Begin(int players, Dollars cash);
  // A new game whose players hold what the game's records say now (their
  // cash, deposit, loan and jail cards).
  void Begin(const Game& g);
  // Applies one event. Returns what the books cannot explain, or "".
  std::string Apply(const GameEvent& e);
  // Compares a player's books with the balances the game holds.
  std::string Compare(int player, const Balances& held) const;

  const Balances& of(int player) const { return books_[player]; }
  int players() const { return players_; }
  // Dollars the bank has received less those it has paid out, counting a
  // written-off debt as a loss. Cash in the players' hands plus this is the
  // starting cash, always.
  Dollars bank_cash() const { return bank_cash_; }

 private:
  bool ValidPlayer(int p) const { return p >= 0 && p < players_; }
  // Adds `amount` to `balance`, or names the overflow.
  bool Add(Dollars& balance, Dollars amount, std::string* error) const;

  int players_ = 0;
  std::array<Balances, kPlayerRecords> books_{};
  std::array<bool, kPlayerRecords> bankrupt_{};
  std::array<int64_t, kPlayerRecords> jail_cards_{};
  Dollars bank_cash_ = 0;
};

// The figures of a whole check.
struct LedgerSummary {
  int64_t games = 0;
  int64_t events = 0;
  int64_t comparisons = 0;  // balances compared with the game's own
  int64_t failures = 0;
  int64_t ceilings = 0;       // balances held at the money ceiling
  std::string first_failure;  // "game G, event E (type): what", empty when none
};

// Reads trace lines one by one (the format of TRACE.md) and keeps a
// LedgerBook per game. A fault is reported once per game, the first one.
class TraceChecker final : public TraceLineSink {
 public:
  void OnTraceLine(std::string_view line) override;
  const LedgerSummary& summary() const { return summary_; }

 private:
  void Fail(const std::string& what);

  LedgerSummary summary_;
  LedgerBook book_;
  int64_t game_ = 0;
  int64_t event_ = 0;  // index of the event within its game, from 1
  std::string type_;
  bool game_failed_ = false;
  bool version_seen_ = false;
};

// Prints the check's figures to stdout and the first failure to stderr;
// true when every game balanced.
bool ReportCheck(const LedgerSummary& summary);
// Checks a trace file: 0 when every game balances, 1 otherwise (or when the
// file cannot be read).
int CheckTraceFile(const std::string& path);

}  // namespace quorbis::sim
