/*
 * Checks the money of traced games. ParseLine reads one flat JSON trace line, and
 * TraceChecker::OnTraceLine turns it into a GameEvent using the layout of its type.
 * LedgerBook::Apply then moves the dollars that event names between the players' cash, deposit and
 * loan and the bank's cash, and refuses any event the books cannot account for. A seats line opens
 * a game and resets the books; throws and the game's end carry the game's own balances, which
 * Compare sets against the books. Fail keeps only the first failure of each game and of the run,
 * and ReportCheck and CheckTraceFile turn the summary into printed figures and an exit code.
 */
#include "ledger_check.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <vector>

#include "cards/casino.h"

namespace quorbis::sim {

namespace {

std::string Num(int64_t v) {
  return std::to_string(v);
}

// Builds the usual mismatch message: Says("a deposit of", 500, 300) gives "a deposit of 500 where
// the books say 300".
std::string Says(const char* what, int64_t event, int64_t books) {
  return std::string(what) + " " + Num(event) + " where the books say " + Num(books);
}

// A balance grown by interest as the bank works it out: whole dollars,
// halves to even, held at the money ceiling.
Dollars Grown(Dollars balance, int64_t percent) {
  // ScaleHalfEven gets 100 + percent over 100, so a deposit of 1000 at 10 percent grows to 1100.
  // The cap keeps a grown balance from passing kMoneyCeiling, so a balance already at the ceiling
  // earns 0.
  const int64_t grown = ScaleHalfEven(balance, 100 + percent, 100);
  return grown > kMoneyCeiling ? kMoneyCeiling : grown;
}

// One line of a trace: a flat JSON object of numbers, strings and lists of
// numbers, as TraceWriter writes it.
struct Line {
  // One key and its value. is_text and is_list tell whether text or list holds the value, and a
  // plain number leaves both false. The views point into the parsed string, so a Line must not
  // outlive the text it was read from.
  struct Value {
    std::string_view key;
    bool is_text = false;
    std::string_view text;
    int64_t number = 0;
    std::vector<int64_t> list;
    bool is_list = false;
  };
  std::vector<Value> values;

  // A linear search that returns the first value with the key, or nullptr; a repeated key is
  // stored twice and only its first value is found.
  const Value* Find(std::string_view key) const {
    for (const Value& v : values)
      if (v.key == key) return &v;
    return nullptr;
  }
};

bool ParseLine(std::string_view s, Line* line) {
  size_t i = 0;
  auto skip = [&] {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r')) ++i;
  };
  auto expect = [&](char c) {
    skip();
    if (i >= s.size() || s[i] != c) return false;
    ++i;
    return true;
  };
  // A text as written, its escapes kept (a command's typed amount may hold
  // an escaped quote).
  auto text = [&](std::string_view* out) {
    if (!expect('"')) return false;
    size_t end = i;
    while (end < s.size() && s[end] != '"') end += s[end] == '\\' ? 2 : 1;
    if (end >= s.size()) return false;
    *out = s.substr(i, end - i);
    i = end + 1;
    return true;
  };
  auto number = [&](int64_t* out) {
    skip();
    auto [end, ec] = std::from_chars(s.data() + i, s.data() + s.size(), *out);
    if (ec != std::errc()) return false;
    i = static_cast<size_t>(end - s.data());
    return true;
  };
  // Values from an earlier line are dropped, so a reused Line holds only this one.
  line->values.clear();
  if (!expect('{')) return false;
  skip();
  // An empty object {} is a valid line with no values.
  if (i < s.size() && s[i] == '}') return true;
  while (true) {
    Line::Value v;
    if (!text(&v.key) || !expect(':')) return false;
    skip();
    if (i < s.size() && s[i] == '"') {
      v.is_text = true;
      if (!text(&v.text)) return false;
    } else if (i < s.size() && s[i] == '[') {
      ++i;
      v.is_list = true;
      skip();
      if (i < s.size() && s[i] == ']') {
        ++i;
      } else {
        while (true) {
          skip();
          if (i < s.size() && s[i] == '"') {
            // A text in a list (the levels of the seats line) is not money.
            std::string_view ignored;
            if (!text(&ignored)) return false;
          } else {
            int64_t n = 0;
            if (!number(&n)) return false;
            v.list.push_back(n);
          }
          // Each list item must be followed by ] or a comma. A comma just before ] fails, since
          // the next item must then be a text or a number.
          if (expect(']')) break;
          if (!expect(',')) return false;
        }
      }
    } else if (!number(&v.number)) {
      return false;
    }
    line->values.push_back(std::move(v));
    if (expect('}')) break;
    if (!expect(',')) return false;
  }
  skip();
  // Trailing whitespace is allowed; any other character after the object fails the line.
  return i == s.size();
}

}  // namespace

void LedgerBook::Begin(int players, Dollars cash) {
  // The count is clamped to the records there are. A seats list longer than kPlayerRecords books
  // only that many players, and an event naming a later seat is refused by ValidPlayer.
  players_ = players < 0 ? 0 : players > kPlayerRecords ? kPlayerRecords : players;
  books_.fill({});
  bankrupt_.fill(false);
  jail_cards_.fill(0);
  for (int i = 0; i < players_; ++i) books_[i].cash = cash;
  // The bank starts each game at 0; its payouts to players make it negative.
  bank_cash_ = 0;
}

void LedgerBook::Begin(const Game& g) {
  // Starts with zero cash, then copies each player's cash, deposit, loan, jail cards and
  // bankruptcy from the game, so a game can be checked from part way through.
  Begin(g.PlayerCount, 0);
  for (int i = 0; i < players_; ++i) {
    const Player& p = g.Players[i];
    books_[i] = {p.Cash, p.Deposit, p.Loan};
    jail_cards_[i] = p.JailCards;
    bankrupt_[i] = p.Bankrupt;
  }
}

bool LedgerBook::Add(Dollars& balance, Dollars amount, std::string* error) const {
  Dollars sum = 0;
  // The sum is checked for signed overflow, so a huge balance is reported rather than wrapped; on
  // failure `balance` keeps its old value.
  if (__builtin_add_overflow(balance, amount, &sum)) {
    *error = "a balance of " + Num(balance) + " plus " + Num(amount) + " overflows";
    return false;
  }
  balance = sum;
  return true;
}

std::string LedgerBook::Compare(int player, const Balances& held) const {
  if (!ValidPlayer(player)) return "no player " + Num(player);
  const Balances& b = books_[player];
  // An empty string means the books and the game agree on all three balances.
  if (b == held) return "";
  return "player " + Num(player) + " holds cash " + Num(held.cash) + ", deposit " +
         Num(held.deposit) + ", loan " + Num(held.loan) + "; the events explain cash " +
         Num(b.cash) + ", deposit " + Num(b.deposit) + ", loan " + Num(b.loan);
}

std::string LedgerBook::Apply(const GameEvent& e) {
  std::string error;
  const int p = e.player;
  // Events without money, or not about one player.
  switch (e.type) {
    // These types move no dollars, so they are accepted before the player is checked, even when
    // they name no valid player.
    case EventType::GameStarted:
    case EventType::GameEnded:
    case EventType::Throw:
    case EventType::Move:
    case EventType::Land:
    case EventType::CardDrawn:
    case EventType::JailStay:
    case EventType::JailBail:
    case EventType::GoToJail:
    case EventType::Winner:
      return "";
    default:
      break;
  }
  // Every other event must name a player of the game who is still in; money after a bankruptcy is
  // refused.
  if (!ValidPlayer(p)) return "the event names no player of the game";
  if (bankrupt_[p]) return "player " + Num(p) + " has gone bankrupt and has no books left";
  Balances& b = books_[p];
  // Moves cash between the player and the bank (positive: to the player).
  auto from_bank = [&](Dollars amount) {
    if (!Add(b.cash, amount, &error)) return false;
    return Add(bank_cash_, -amount, &error);
  };
  auto non_negative = [&](const char* what, Dollars amount) {
    if (amount >= 0) return true;
    error = std::string("a negative ") + what + " of " + Num(amount);
    return false;
  };
  switch (e.type) {
    case EventType::Salary:
    case EventType::Sale:
    case EventType::Mortgage:
      // Salary, sales and mortgages are paid to the player by the bank and may not be negative,
      // unlike a Credit, which may take either sign.
      if (non_negative("amount", e.a)) from_bank(e.a);
      break;
    case EventType::Credit:
      // Cards and the half-dollar a fractional rent gives or takes.
      from_bank(e.a);
      break;
    case EventType::Purchase:
    case EventType::Unmortgage:
    case EventType::Upgrade:
      if (non_negative("amount", e.a)) from_bank(-e.a);
      break;
    case EventType::Payment:
      // The payer's cash drops with no check that it covers the payment, and a later bankruptcy
      // writes off what is owed. The amount then goes to the named player, or to the bank when
      // other is negative.
      if (!non_negative("payment", e.a) || !Add(b.cash, -e.a, &error)) break;
      if (e.other >= 0) {
        if (!ValidPlayer(e.other) || bankrupt_[e.other] || e.other == p) {
          error = "a payment to player " + Num(e.other) + ", who cannot receive it";
          break;
        }
        Add(books_[e.other].cash, e.a, &error);
      } else {
        Add(bank_cash_, e.a, &error);
      }
      break;
    case EventType::Takeover:
      // a is the buyer's cost, b the previous owner's share of it and c the new price. With a 300
      // and b 200, 300 leaves the buyer's cash, 200 goes to the owner and the 100 left goes to the
      // bank.
      if (!ValidPlayer(e.other) || bankrupt_[e.other] || e.other == p) {
        error = "a takeover from player " + Num(e.other) + ", who cannot own the square";
        break;
      }
      if (e.b < 0 || e.b > e.a) {
        error = "the previous owner receives " + Num(e.b) + " of a cost of " + Num(e.a);
        break;
      }
      if (e.c <= 0 || e.c > kMoneyCeiling) {
        error = "a new price of " + Num(e.c);
        break;
      }
      if (Add(b.cash, -e.a, &error) && Add(books_[e.other].cash, e.b, &error))
        Add(bank_cash_, e.a - e.b, &error);
      break;
    case EventType::Deposit:
      // Deposits and withdrawals stay inside the player's own books and never touch the bank; each
      // must be positive and covered by the balance it draws on.
      if (e.a <= 0 || e.a > b.cash) {
        error = Says("a deposit of", e.a, b.cash) + " in cash";
        break;
      }
      b.cash -= e.a;
      Add(b.deposit, e.a, &error);
      break;
    case EventType::Withdrawal:
      if (e.a <= 0 || e.a > b.deposit) {
        error = Says("a withdrawal of", e.a, b.deposit) + " in deposit";
        break;
      }
      b.deposit -= e.a;
      Add(b.cash, e.a, &error);
      break;
    case EventType::Loan:
      if (e.a <= 0) {
        error = "a loan of " + Num(e.a);
        break;
      }
      if (Add(b.loan, e.a, &error)) from_bank(e.a);
      break;
    case EventType::LoanRepaid:
    case EventType::LoanDue:
      // A repayment and a loan falling due must both settle the whole loan at once. Only a
      // repayment the player chose must be covered by cash; a loan due may take cash below zero.
      if (e.a != b.loan || e.a <= 0) {
        error = Says("the whole loan repaid is", e.a, b.loan);
        break;
      }
      if (e.type == EventType::LoanRepaid && e.a > b.cash) {
        error = Says("a repayment of", e.a, b.cash) + " in cash";
        break;
      }
      b.loan = 0;
      from_bank(-e.a);
      break;
    case EventType::Interest: {
      // Interest goes straight to deposit and loan, not through cash or the bank. A deposit of
      // 1000 earns 100 at 10 percent and a loan of 1000 costs 150 at 15 percent, and a and b must
      // carry exactly those amounts.
      const Dollars deposit_interest = Grown(b.deposit, 10) - b.deposit;
      const Dollars loan_interest = Grown(b.loan, 15) - b.loan;
      if (e.a != deposit_interest) {
        error = Says("deposit interest of", e.a, deposit_interest);
        break;
      }
      if (e.b != loan_interest) {
        error = Says("loan interest of", e.b, loan_interest);
        break;
      }
      b.deposit += e.a;
      b.loan += e.b;
      break;
    }
    case EventType::Bet: {
      const int field = static_cast<int>(e.b);
      // Field 5 is a computer player's bet on no field, which always loses.
      if (e.a < kMinimumBet || e.a > b.cash || field < 0 || field > kBetFieldCount ||
          (field == kBetFieldCount && e.other == 1)) {
        error = Says("a stake of", e.a, b.cash) + " in cash, on field " + Num(field);
        break;
      }
      // other is 1 for a won bet, which the bank pays by BetPayout for the field and stake; a lost
      // stake, at least kMinimumBet and covered by cash, goes to the bank.
      from_bank(e.other == 1 ? BetPayout(field, e.a) : -e.a);
      break;
    }
    case EventType::JailCardGained:
      // The count is raised first and a must equal the new count, so a trace that leaves out a
      // gained card is caught at the next one.
      jail_cards_[p] += 1;
      if (e.a != jail_cards_[p]) error = Says("jail cards held", e.a, jail_cards_[p]);
      break;
    case EventType::JailCard:
      if (jail_cards_[p] <= 0) {
        error = "a jail card used that was never gained";
        break;
      }
      jail_cards_[p] -= 1;
      break;
    case EventType::Bankruptcy:
      // a, c and d are the cash, deposit and loan written off, and they must equal the books
      // exactly.
      if (e.a != b.cash || e.c != b.deposit || e.d != b.loan) {
        error = "cash " + Num(e.a) + ", deposit " + Num(e.c) + " and loan " + Num(e.d) +
                " written off where the books say " + Num(b.cash) + ", " + Num(b.deposit) +
                " and " + Num(b.loan);
        break;
      }
      // The bank takes what cash he had, or loses what he owed.
      Add(bank_cash_, b.cash, &error);
      // The player's books are cleared, and later events naming them are refused.
      b = {};
      bankrupt_[p] = true;
      jail_cards_[p] = 0;
      break;
    case EventType::Ceiling: {
      // b picks the balance (0 cash, 1 deposit, 2 loan) and a is what was forfeited. Cash of the
      // ceiling plus 30, with a of 30, is set to the ceiling and the 30 goes to the bank. A
      // forfeited deposit or loan amount goes nowhere.
      Dollars* balance = e.b == 0 ? &b.cash : e.b == 1 ? &b.deposit : e.b == 2 ? &b.loan : nullptr;
      if (!balance || e.a <= 0 || *balance - e.a != kMoneyCeiling) {
        error = "a balance held at the ceiling by forfeiting " + Num(e.a) +
                (balance ? " of " + Num(*balance) : std::string(" of no balance"));
        break;
      }
      *balance = kMoneyCeiling;
      // Forfeited cash stays with the bank.
      if (e.b == 0) Add(bank_cash_, e.a, &error);
      break;
    }
    default:
      error = "an event type the books do not know";
      break;
  }
  return error;
}

// --- Reading traces ----------------------------------------------------------

void TraceChecker::Fail(const std::string& what) {
  // Only the first failure of a game counts toward failures, and first_failure keeps the first of
  // the whole run; a seats line clears game_failed_ for the next game.
  if (game_failed_) return;
  game_failed_ = true;
  ++summary_.failures;
  if (summary_.first_failure.empty())
    summary_.first_failure =
        "game " + Num(game_) + ", event " + Num(event_) + " (" + type_ + "): " + what;
}

void TraceChecker::OnTraceLine(std::string_view text) {
  Line line;
  // An unreadable line still counts as an event of the current game, so the message gives its
  // position and up to 80 of its characters.
  if (!ParseLine(text, &line)) {
    ++event_;
    type_ = "?";
    Fail("not a trace line: " + std::string(text.substr(0, 80)));
    return;
  }
  // A line with a trace key is the version line; it belongs to no game and is never booked.
  if (const Line::Value* trace = line.Find("trace")) {
    const Line::Value* version = line.Find("version");
    version_seen_ = true;
    if (!trace->is_text || !version || version->number != kTraceVersion) {
      type_ = "trace";
      Fail("a trace of another version than " + Num(kTraceVersion));
    }
    return;
  }
  const Line::Value* game = line.Find("game");
  const Line::Value* type = line.Find("type");
  if (!game || !type || !type->is_text) {
    ++event_;
    type_ = "?";
    Fail("a line without a game and a type");
    return;
  }
  // A seats line opens the next game. The books start over with one player per entry of the seats
  // list, each holding cash, and the event count returns to 0. A game with no version line before
  // it fails.
  if (type->text == "seats") {
    game_ = game->number;
    event_ = 0;
    type_ = "seats";
    game_failed_ = false;
    ++summary_.games;
    const Line::Value* levels = line.Find("levels");
    const Line::Value* cash = line.Find("cash");
    // The levels are written as texts in a list; count them from the seats.
    const Line::Value* seats = line.Find("seats");
    (void)levels;
    if (!seats || !seats->is_list || !cash) {
      Fail("a game opened without its seats and cash");
      return;
    }
    book_.Begin(static_cast<int>(seats->list.size()), cash->number);
    if (!version_seen_) Fail("a trace without its version line");
    return;
  }
  // A player's choice: the events it causes follow it and carry the money.
  if (type->text == "command") {
    if (game->number != game_) {
      type_ = "command";
      Fail("a command of game " + Num(game->number) + " inside game " + Num(game_));
    }
    return;
  }
  // From here every line is an event. It is counted even after its game has failed, so
  // summary_.events counts every event line read.
  ++event_;
  ++summary_.events;
  type_ = std::string(type->text);
  if (game->number != game_) {
    Fail("an event of game " + Num(game->number) + " inside game " + Num(game_));
    return;
  }
  GameEvent e{EventType::GameStarted};
  if (!EventTypeFromName(type->text, &e.type)) {
    Fail("an unknown event type");
    return;
  }
  const EventLayout l = LayoutOf(e.type);
  // A null name in the layout means the type has no such field, which keeps its starting value; a
  // text value is read as a cause name.
  auto read = [&](const char* name, int64_t* out) {
    if (!name) return true;
    const Line::Value* v = line.Find(name);
    if (!v) return false;
    if (v->is_text) return CauseFromName(v->text, out);
    *out = v->number;
    return true;
  };
  int64_t player = -1, other = -1, square = -1;
  if (!read(l.player, &player) || !read(l.other, &other) || !read(l.square, &square) ||
      !read(l.a, &e.a) || !read(l.b, &e.b) || !read(l.c, &e.c) || !read(l.d, &e.d)) {
    Fail("a field of the event is missing or unreadable");
    return;
  }
  if (e.type == EventType::Ceiling) ++summary_.ceilings;
  e.player = static_cast<int>(player);
  e.other = static_cast<int>(other);
  e.square = static_cast<int>(square);
  // After a game's first failure its books are no longer trusted, so its later events are read and
  // counted but not applied.
  if (game_failed_) return;
  const std::string error = book_.Apply(e);
  if (!error.empty()) {
    Fail(error);
    return;
  }
  // Balances the game reports, compared with the books.
  if (e.type == EventType::Throw) {
    const Line::Value* cash = line.Find("cash");
    const Line::Value* deposit = line.Find("deposit");
    const Line::Value* loan = line.Find("loan");
    if (!cash || !deposit || !loan) {
      Fail("a throw without the thrower's balances");
      return;
    }
    ++summary_.comparisons;
    const std::string diff = book_.Compare(e.player, {cash->number, deposit->number, loan->number});
    if (!diff.empty()) Fail(diff);
  } else if (e.type == EventType::GameEnded) {
    const Line::Value* cash = line.Find("cash");
    const Line::Value* deposit = line.Find("deposit");
    const Line::Value* loan = line.Find("loan");
    const size_t n = static_cast<size_t>(book_.players());
    if (!cash || !deposit || !loan || cash->list.size() != n || deposit->list.size() != n ||
        loan->list.size() != n) {
      Fail("the end of a game without every player's balances");
      return;
    }
    for (size_t i = 0; i < n; ++i) {
      ++summary_.comparisons;
      const std::string diff =
          book_.Compare(static_cast<int>(i), {cash->list[i], deposit->list[i], loan->list[i]});
      if (!diff.empty()) {
        Fail(diff);
        return;
      }
    }
  }
}

bool ReportCheck(const LedgerSummary& s) {
  std::printf(
      "\nLedger check: %lld games, %lld events, %lld balances compared, %lld balances held at "
      "the ceiling, %lld games unbalanced\n",
      static_cast<long long>(s.games), static_cast<long long>(s.events),
      static_cast<long long>(s.comparisons), static_cast<long long>(s.ceilings),
      static_cast<long long>(s.failures));
  // A trace with no games counts as a failure even though nothing disagreed.
  if (s.failures == 0 && s.games > 0) return true;
  // stdout is flushed first, so the figures appear before the failure when both streams go to one
  // terminal.
  std::fflush(stdout);
  std::fprintf(stderr, "quorbis-sim: ledger check failed: %s\n",
               s.games == 0 ? "no games in the trace" : s.first_failure.c_str());
  return false;
}

int CheckTraceFile(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "r");
  if (!f) {
    std::fprintf(stderr, "quorbis-sim: cannot read %s: %s\n", path.c_str(), std::strerror(errno));
    return 1;
  }
  TraceChecker checker;
  std::string line;
  char buf[4096];
  // fgets reads at most 4095 characters at a time, so a longer line arrives in pieces that are
  // joined until its newline. A last line without a newline is checked after the loop.
  while (std::fgets(buf, sizeof buf, f)) {
    line += buf;
    if (line.empty() || line.back() != '\n') continue;
    line.pop_back();
    checker.OnTraceLine(line);
    line.clear();
  }
  if (!line.empty()) checker.OnTraceLine(line);
  // A read error fails the check whatever the games said.
  const bool read_error = std::ferror(f) != 0;
  std::fclose(f);
  if (read_error) {
    std::fprintf(stderr, "quorbis-sim: reading %s failed\n", path.c_str());
    return 1;
  }
  return ReportCheck(checker.summary()) ? 0 : 1;
}

}  // namespace quorbis::sim
