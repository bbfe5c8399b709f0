/*
 * Turns game events into JSON Lines trace output, one object per line. TraceWriter listens to a
 * game and builds each line in its one buffer, line_, using FormatEvent and the small append
 * helpers. WriteLine then passes the line without its newline to the sink, writes it with the
 * newline to the file if there is one, and clears the buffer. The constructor writes the version
 * line before anything else. BeginGame sets the game number stamped on every later line, and
 * set_autoplay supplies the turn count, which is 0 without it. LayoutOf, EventName and CauseName
 * decide the key names and text values, and the FromName functions look them up in reverse.
 */
#include "trace.h"

#include <algorithm>
#include <charconv>

namespace quorbis::sim {

namespace {

// Writes v in plain decimal with no locale; 24 bytes hold the longest int64_t,
// -9223372036854775808, which is 20 characters.
void Append(std::string& out, int64_t v) {
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, end);
}

// Always starts with a comma, so it may only follow a first key such as "game" that is already in
// the object.
void Field(std::string& out, const char* name, int64_t v) {
  out += ",\"";
  out += name;
  out += "\":";
  Append(out, v);
}

// v is copied without JSON escaping, so it must contain no quote or backslash; every name passed
// here is a fixed word.
void TextField(std::string& out, const char* name, const char* v) {
  out += ",\"";
  out += name;
  out += "\":\"";
  out += v;
  out += '"';
}

}  // namespace

// The braces fill EventLayout by position (player, other, square, a, b, b_is_cause, c, d), and
// members left out stay nullptr or false. For example, Takeover writes a as "cost", b as
// "owner_received" and c as "new_price", and writes no d.
EventLayout LayoutOf(EventType t) {
  switch (t) {
    case EventType::GameStarted:
      return {nullptr, nullptr, nullptr, "players", nullptr};
    case EventType::Throw:
      return {"player", nullptr, nullptr, "total", nullptr};
    case EventType::Move:
      return {"player", nullptr, "to", "steps", "back"};
    case EventType::Land:
      return {"player", nullptr, "square", nullptr, nullptr};
    case EventType::Salary:
      return {"player", nullptr, nullptr, "amount", nullptr};
    case EventType::CardDrawn:
      return {"player", nullptr, nullptr, "deck", "card"};
    case EventType::Payment:
      // Here b_is_cause is true, so b is written as a cause's name rather than a number; Credit
      // and Bankruptcy do the same.
      return {"player", "payee", "square", "amount", "cause", true};
    case EventType::Credit:
      return {"player", nullptr, nullptr, "amount", "reason", true};
    case EventType::Purchase:
      return {"player", nullptr, "square", "price", nullptr};
    case EventType::Takeover:
      return {"player", "from", "square", "cost", "owner_received", false, "new_price"};
    case EventType::Sale:
    case EventType::Mortgage:
      return {"player", nullptr, "square", "raised", nullptr};
    case EventType::Unmortgage:
      return {"player", nullptr, "square", "cost", nullptr};
    case EventType::Upgrade:
      return {"player", nullptr, "square", "cost", "stars"};
    case EventType::Deposit:
    case EventType::Withdrawal:
    case EventType::Loan:
    case EventType::LoanRepaid:
    case EventType::LoanDue:
      return {"player", nullptr, nullptr, "amount", nullptr};
    case EventType::Interest:
      return {"player", nullptr, nullptr, "deposit_interest", "loan_interest"};
    case EventType::Bet:
      return {"player", "won", "thrown", "stake", "field"};
    case EventType::JailStay:
    case EventType::JailBail:
    case EventType::JailCard:
    case EventType::GoToJail:
    case EventType::Winner:
      return {"player", nullptr, nullptr, nullptr, nullptr};
    case EventType::Bankruptcy:
      // The only layout that uses d: c and d carry the player's deposit and loan.
      return {"player", "creditor", nullptr, "cash", "cause", true, "deposit", "loan"};
    case EventType::JailCardGained:
      return {"player", nullptr, nullptr, "held", nullptr};
    case EventType::Ceiling:
      return {"player", nullptr, nullptr, "forfeited", "balance"};
    case EventType::GameEnded:
      return {nullptr, nullptr, nullptr, "quit", nullptr};
  }
  // A type added later: every field under its own name.
  return {"player", "other", "square", "a", "b"};
}

// Scans every value from 0 up to GameEnded, so it can only find types whose value lies in that
// range. On no match, *type is left untouched.
bool EventTypeFromName(std::string_view name, EventType* type) {
  for (int t = 0; t <= static_cast<int>(EventType::GameEnded); ++t) {
    if (name == EventName(static_cast<EventType>(t))) {
      *type = static_cast<EventType>(t);
      return true;
    }
  }
  return false;
}

// Scans the six values 0 to 5 and stores the matching number, which is the form GameEvent::b holds
// for a cause.
bool CauseFromName(std::string_view name, int64_t* cause) {
  for (int c = 0; c < 6; ++c) {
    if (name == CauseName(static_cast<DebtCause>(c))) {
      *cause = c;
      return true;
    }
  }
  return false;
}

// The type's names are not always the enum's own; CardDrawn is written as "card". "event" covers a
// value outside the switch.
const char* EventName(EventType t) {
  switch (t) {
    case EventType::GameStarted:
      return "game_started";
    case EventType::Throw:
      return "throw";
    case EventType::Move:
      return "move";
    case EventType::Land:
      return "land";
    case EventType::Salary:
      return "salary";
    case EventType::CardDrawn:
      return "card";
    case EventType::Payment:
      return "payment";
    case EventType::Credit:
      return "credit";
    case EventType::Purchase:
      return "purchase";
    case EventType::Takeover:
      return "takeover";
    case EventType::Sale:
      return "sale";
    case EventType::Mortgage:
      return "mortgage";
    case EventType::Unmortgage:
      return "unmortgage";
    case EventType::Upgrade:
      return "upgrade";
    case EventType::Deposit:
      return "deposit";
    case EventType::Withdrawal:
      return "withdrawal";
    case EventType::Loan:
      return "loan";
    case EventType::LoanRepaid:
      return "loan_repaid";
    case EventType::LoanDue:
      return "loan_due";
    case EventType::JailCardGained:
      return "jail_card_gained";
    case EventType::Ceiling:
      return "ceiling";
    case EventType::Interest:
      return "interest";
    case EventType::Bet:
      return "bet";
    case EventType::JailStay:
      return "jail_stay";
    case EventType::JailBail:
      return "jail_bail";
    case EventType::JailCard:
      return "jail_card";
    case EventType::GoToJail:
      return "go_to_jail";
    case EventType::Bankruptcy:
      return "bankruptcy";
    case EventType::Winner:
      return "winner";
    case EventType::GameEnded:
      return "game_ended";
  }
  return "event";
}

const char* CauseName(DebtCause c) {
  switch (c) {
    case DebtCause::Rent:
      return "rent";
    case DebtCause::Tax:
      return "tax";
    case DebtCause::Card:
      return "card";
    case DebtCause::Bail:
      return "bail";
    case DebtCause::Loan:
      return "loan";
    case DebtCause::Payment:
      return "payment";
  }
  return "other";
}

// Produces {"game":G,"turn":T,"type":"name",...}, then the fields in the fixed order player,
// other, square, a, b, c, d, each only when the layout names it. For example, Move with player 1,
// square 5, a 4 and b 0 gives ..."player":1,"to":5,"steps":4,"back":0}. The closing brace is
// always the last character, which OnGameEvent relies on.
void FormatEvent(std::string& out, int64_t game, int64_t turn, const GameEvent& e) {
  out += "{\"game\":";
  Append(out, game);
  Field(out, "turn", turn);
  TextField(out, "type", EventName(e.type));
  const EventLayout l = LayoutOf(e.type);
  if (l.player) Field(out, l.player, e.player);
  if (l.other) Field(out, l.other, e.other);
  if (l.square) Field(out, l.square, e.square);
  if (l.a) Field(out, l.a, e.a);
  if (l.b) {
    if (l.b_is_cause) {
      // A b outside DebtCause's named values is written as "other".
      TextField(out, l.b, CauseName(static_cast<DebtCause>(e.b)));
    } else {
      Field(out, l.b, e.b);
    }
  }
  if (l.c) Field(out, l.c, e.c);
  if (l.d) Field(out, l.d, e.d);
  out += '}';
}

// Full buffering with 1 MiB cuts the number of writes. setvbuf has to come before any other I/O on
// the stream, which is why it runs before the version line.
TraceWriter::TraceWriter(std::FILE* file, TraceLineSink* sink) : file_(file), sink_(sink) {
  static constexpr size_t kBuffer = 1 << 20;
  if (file_) std::setvbuf(file_, nullptr, _IOFBF, kBuffer);
  line_.reserve(256);
  line_ += "{\"trace\":\"quorbis-sim\"";
  Field(line_, "version", kTraceVersion);
  line_ += '}';
  WriteLine();
}

// Close's result is dropped here; call Close first to learn whether the writes succeeded.
TraceWriter::~TraceWriter() {
  Close();
}

// fclose flushes the buffer, so a failed buffered write may only show up here. Setting file_ to
// nullptr makes a second call just return ok_.
bool TraceWriter::Close() {
  if (file_ && std::fclose(file_) != 0) ok_ = false;
  file_ = nullptr;
  return ok_;
}

// The sink's view points into line_, which is cleared right after, so the sink must copy anything
// it keeps.
void TraceWriter::WriteLine() {
  line_ += '\n';
  if (sink_) sink_->OnTraceLine(std::string_view(line_).substr(0, line_.size() - 1));
  if (!file_) {
    line_.clear();
    return;
  }
  // A short write only clears ok_; later lines are still attempted.
  if (std::fwrite(line_.data(), 1, line_.size(), file_) != line_.size()) ok_ = false;
  line_.clear();
}

// Seats are written 1-based, so seats {2,0,1} give "seats":[3,1,2]. The levels and seats lists are
// written separately, each at its own length.
void TraceWriter::BeginGame(int64_t game, std::span<const RobotLevel> levels,
                            std::span<const int> seats, Dollars cash) {
  game_ = game;
  line_ += "{\"game\":";
  Append(line_, game);
  TextField(line_, "type", "seats");
  line_ += ",\"levels\":[";
  for (size_t i = 0; i < levels.size(); ++i) {
    if (i) line_ += ',';
    line_ += '"';
    line_ += LevelName(levels[i]);
    line_ += '"';
  }
  line_ += "],\"seats\":[";
  for (size_t i = 0; i < seats.size(); ++i) {
    if (i) line_ += ',';
    Append(line_, seats[i] + 1);
  }
  line_ += ']';
  Field(line_, "cash", cash);
  line_ += '}';
  WriteLine();
}

void TraceWriter::OnGameEvent(const Game& g, const GameEvent& e) {
  FormatEvent(line_, game_, autoplay_ ? autoplay_->turns() : 0, e);
  // Balances as the game holds them, for a reader to check its own books
  // against: the thrower's at every throw, everybody's when the game ends.
  if (e.type == EventType::Throw && e.player >= 0 && e.player < kPlayerRecords) {
    // Drops FormatEvent's closing brace so the balances join the same object, then puts it back.
    // The range check keeps e.player a valid index into Players.
    line_.pop_back();
    const Player& p = g.Players[e.player];
    Field(line_, "cash", p.Cash);
    Field(line_, "deposit", p.Deposit);
    Field(line_, "loan", p.Loan);
    line_ += '}';
  } else if (e.type == EventType::GameEnded) {
    line_.pop_back();
    // The clamp keeps the loop inside Players even if PlayerCount is negative or too large; each
    // list has one entry per seat index.
    const int n = std::clamp(g.PlayerCount, 0, kPlayerRecords);
    // A pointer to a member lets one loop write the cash, deposit and loan arrays.
    auto list = [&](const char* name, Dollars Player::*field) {
      line_ += ",\"";
      line_ += name;
      line_ += "\":[";
      for (int i = 0; i < n; ++i) {
        if (i) line_ += ',';
        Append(line_, g.Players[i].*field);
      }
      line_ += ']';
    };
    list("cash", &Player::Cash);
    list("deposit", &Player::Deposit);
    list("loan", &Player::Loan);
    line_ += '}';
  }
  WriteLine();
}

void TraceWriter::OnGameCommand(const Game& g, const Command& c) {
  line_ += "{\"game\":";
  Append(line_, game_);
  Field(line_, "turn", autoplay_ ? autoplay_->turns() : 0);
  TextField(line_, "type", "command");
  // The player recorded is whoever g.CurPlayer is when the command arrives.
  Field(line_, "player", g.CurPlayer);
  // The command's own text form, which quotes typed amounts and escapes
  // every byte that is not printable; JSON needs its quotes and backslashes
  // escaped once more.
  line_ += ",\"command\":\"";
  for (const char ch : FormatCommand(c)) {
    if (ch == '"' || ch == '\\') line_ += '\\';
    line_ += ch;
  }
  line_ += "\"}";
  WriteLine();
}

}  // namespace quorbis::sim
