/*
 * Turns a running game into a JSON text and back, and moves that text to and from a file. Writing
 * gathers the players, setup names, squares, deck usage, turn state, the random generator's four
 * words and the extras (history, events, worth samples) into one object. Reading first looks for a
 * leading '{', then parses and checks the format and version. It then reads every field through
 * checked helpers that throw BadValue with a dotted path, filling a copy of the game. Only when
 * that copy also passes CheckLoadedGame are the caller's game and extras replaced, and ResumeGame
 * then clears the fields the file does not hold before play goes on.
 */
#include "engine/save_game.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/commands.h"
#include "engine/master_look_ahead.h"
#include "engine/turn.h"
#include "engine/ui_calls.h"
#include "state/board.h"
#include "state/holdings.h"

namespace quorbis {

using nlohmann::json;

namespace {

// A value of the file that cannot be used, with where it is.
struct BadValue {
  // The message names the place it comes from, such as "turn.card_deck is 3, outside 0..1", and
  // LoadGameText puts it after "the file holds an impossible value: ".
  std::string what;
};

// --- Writing ------------------------------------------------------------------

json PlayerJson(const GameState& g, int i) {
  // The keys match the ones ReadPlayer reads, except asset_count, which is worked out by
  // AssetCount when saving and never read back.
  const Player& p = g.Players[i];
  return {
      {"name", p.Name.Trimmed()},    {"icon", p.Icon},
      {"color_index", p.ColorIndex}, {"color", p.Color},
      {"computer", p.IsRobot},       {"level", static_cast<int32_t>(p.Level)},
      {"position", p.Position},      {"cash", p.Cash},
      {"deposit", p.Deposit},        {"loan", p.Loan},
      {"assets_value", p.TAV},       {"worth", p.Worth},
      {"ranking", p.Ranking},        {"asset_count", AssetCount(g, i)},
      {"bankrupt", p.Bankrupt},      {"passed_go", p.PassedGo},
      {"in_jail", p.InJail},         {"jail_turns", p.JailTurns},
      {"jail_cards", p.JailCards},
  };
}

// The owner's name and colour are worked out from the owner; they are written
// for whoever reads the file, and of them only the bank's name is read back.
json SquareJson(const GameState& g, int k) {
  const Square& s = g.Squares[k];
  // Currency fields are written as raw scaled integers and come back through RawCurrency and
  // FromRaw; price is written in plain dollars and read by Money.
  return {
      {"owner", s.Owner},
      {"owner_name", OwnerName(g, k)},
      {"color", SquareColor(g, k)},
      {"price", s.Price},
      {"upgrade_cost", s.UpgradeCost.raw()},
      {"base_rent", s.BaseRent.raw()},
      {"rent", s.Rent.raw()},
      {"star_class", s.StarClass},
      {"can_upgrade", s.CanUpgrade},
      {"trust_complete", s.TrustComplete},
      {"mortgaged", s.Mortgaged},
  };
}

json EventJson(const GameEvent& e) {
  // A fixed six-number row in the order type, player, other, square, a, b; ReadStory accepts only
  // rows of exactly six whole numbers in that order.
  return json::array({static_cast<int>(e.type), e.player, e.other, e.square, e.a, e.b});
}

// --- Reading ------------------------------------------------------------------

const json& Field(const json& j, const char* key, const std::string& where) {
  // Every reader goes through here, so an absent key fails the whole load instead of falling back
  // to a default.
  if (!j.is_object()) throw BadValue{where + " is not a record"};
  auto it = j.find(key);
  if (it == j.end()) throw BadValue{where + " has no \"" + key + "\""};
  return *it;
}

// Both bounds are inclusive: with lo 0 and hi 1, a value of 2 gives "turn.card_deck is 2, outside
// 0..1".
int64_t Integer(const json& j, const char* key, const std::string& where, int64_t lo, int64_t hi) {
  const json& v = Field(j, key, where);
  if (!v.is_number_integer()) throw BadValue{where + "." + key + " is not a whole number"};
  // A number beyond 64 bits arrives unsigned; it is out of range as well.
  if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))
    throw BadValue{where + "." + key + " is out of range"};
  // Reached only for a value that fits in int64_t, so the conversion keeps the number.
  const int64_t n = v.get<int64_t>();
  if (n < lo || n > hi)
    throw BadValue{where + "." + key + " is " + std::to_string(n) + ", outside " +
                   std::to_string(lo) + ".." + std::to_string(hi)};
  return n;
}

// Narrows to 32 bits after the range check, so whether the value fits depends on the bounds the
// caller passes.
int32_t Int(const json& j, const char* key, const std::string& where, int64_t lo, int64_t hi) {
  return static_cast<int32_t>(Integer(j, key, where, lo, hi));
}

// The upper bound is always kMoneyLimit; callers pass lo 0 for amounts that cannot go below zero,
// such as deposit, loan and price.
Dollars Money(const json& j, const char* key, const std::string& where, Dollars lo = -kMoneyLimit) {
  return Integer(j, key, where, lo, kMoneyLimit);
}

// The bounds are in raw units, kMoneyLimit times kScale, so a currency value has the same dollar
// limit as Money.
Currency RawCurrency(const json& j, const char* key, const std::string& where) {
  return Currency::FromRaw(
      Integer(j, key, where, -kMoneyLimit * Currency::kScale, kMoneyLimit * Currency::kScale));
}

// Only JSON true or false is accepted; 0 and 1 are rejected.
bool Bool(const json& j, const char* key, const std::string& where) {
  const json& v = Field(j, key, where);
  if (!v.is_boolean()) throw BadValue{where + "." + key + " is not true or false"};
  return v.get<bool>();
}

std::string Text(const json& j, const char* key, const std::string& where, size_t max_chars) {
  const json& v = Field(j, key, where);
  if (!v.is_string()) throw BadValue{where + "." + key + " is not a text"};
  std::string s = v.get<std::string>();
  // The limit counts characters through CharacterCount, not bytes, so a name with multi-byte
  // characters is not cut short by its byte length.
  if (CharacterCount(s) > max_chars)
    throw BadValue{where + "." + key + " is longer than " + std::to_string(max_chars) +
                   " characters"};
  return s;
}

const json& Array(const json& j, const char* key, const std::string& where, size_t min_size,
                  size_t max_size) {
  const json& v = Field(j, key, where);
  if (!v.is_array()) throw BadValue{where + "." + key + " is not a list"};
  // Both size bounds are inclusive; when they are equal the message gives a single count, as for
  // squares, which must hold exactly kSquareCount entries.
  if (v.size() < min_size || v.size() > max_size) {
    throw BadValue{where + "." + key + " holds " + std::to_string(v.size()) + " entries, not " +
                   (min_size == max_size
                        ? std::to_string(min_size)
                        : std::to_string(min_size) + ".." + std::to_string(max_size))};
  }
  return v;
}

// A list of numbers, each in lo..hi.
template <typename T, size_t N>
void Numbers(const json& j, const char* key, const std::string& where, std::array<T, N>& out,
             size_t count, int64_t lo, int64_t hi) {
  // The list must hold exactly count entries, and every one of them is written to out.
  const json& list = Array(j, key, where, count, count);
  for (size_t i = 0; i < count; ++i) {
    const json& v = list[i];
    const std::string at = where + "." + key + "[" + std::to_string(i) + "]";
    if (!v.is_number_integer()) throw BadValue{at + " is not a whole number"};
    const int64_t n = v.get<int64_t>();
    if (n < lo || n > hi) throw BadValue{at + " is " + std::to_string(n) + ", out of range"};
    // The cast to T comes after the range check, so lo and hi must fit in T.
    out[i] = static_cast<T>(n);
  }
}

// Fills every player field that PlayerJson writes, apart from asset_count.
void ReadPlayer(const json& j, const std::string& where, Player& p) {
  p.Name = Text(j, "name", where, FixedText<12>::kLength);
  p.Icon = Int(j, "icon", where, 0, 11);
  p.ColorIndex = Int(j, "color_index", where, 0, 5);
  // The colour is taken as a 24-bit value, 0 to 0xFFFFFF.
  p.Color = static_cast<Rgb>(Integer(j, "color", where, 0, 0xFFFFFF));
  p.IsRobot = Bool(j, "computer", where);
  p.Level = static_cast<RobotLevel>(Int(j, "level", where, static_cast<int>(RobotLevel::Easy),
                                        static_cast<int>(RobotLevel::Master)));
  // Any square of the board is allowed.
  p.Position = Int(j, "position", where, 0, kSquareCount - 1);
  p.Cash = Money(j, "cash", where);
  p.Deposit = Money(j, "deposit", where, 0);
  p.Loan = Money(j, "loan", where, 0);
  p.TAV = Money(j, "assets_value", where, 0);
  p.Worth = Money(j, "worth", where);
  p.Ranking = Int(j, "ranking", where, 1, kMaxPlayers);
  p.Bankrupt = Bool(j, "bankrupt", where);
  p.PassedGo = Bool(j, "passed_go", where);
  p.InJail = Bool(j, "in_jail", where);
  p.JailTurns = static_cast<int16_t>(Int(j, "jail_turns", where, 0, 16));
  p.JailCards = static_cast<int16_t>(Int(j, "jail_cards", where, 0, int64_t{2} * kDeckSize));
}

void ReadSquare(const json& j, const std::string& where, GameState& g, int k) {
  Square& s = g.Squares[k];
  s.Owner = Int(j, "owner", where, -1, kMaxPlayers - 1);
  // Because of the short circuit, owner_name is read only for unowned squares; an unowned square
  // named "Bank" sets its bit in BankHeldSquares, which is the only way a bank holding survives
  // the save.
  if (s.Owner == -1 && Text(j, "owner_name", where, FixedText<12>::kLength) == "Bank")
    g.BankHeldSquares |= SquareSet{1} << k;
  s.Price = Money(j, "price", where, 0);
  s.UpgradeCost = RawCurrency(j, "upgrade_cost", where);
  s.BaseRent = RawCurrency(j, "base_rent", where);
  s.Rent = RawCurrency(j, "rent", where);
  s.StarClass = Int(j, "star_class", where, 0, 5);
  s.CanUpgrade = Bool(j, "can_upgrade", where);
  s.TrustComplete = Bool(j, "trust_complete", where);
  s.Mortgaged = Bool(j, "mortgaged", where);
}

void ReadDeck(const json& j, const char* key, std::array<Card, kDeckSize>& deck) {
  // Only the Used flag of each card comes from the file; the other fields of each Card keep the
  // values they already have in the game being filled.
  const json& used = Array(j, key, "decks", kDeckSize, kDeckSize);
  for (int i = 0; i < kDeckSize; ++i) {
    if (!used[i].is_boolean())
      throw BadValue{std::string("decks.") + key + "[" + std::to_string(i) +
                     "] is not true or false"};
    deck[i].Used = used[i].get<bool>();
  }
}

// Appends to x; LoadGameText passes in a fresh SaveExtras, so nothing from an earlier game is
// mixed in.
void ReadStory(const json& root, SaveExtras& x) {
  const json& history = Array(root, "history", "file", 0, 1'000'000);
  for (const json& line : history) {
    if (!line.is_string()) throw BadValue{"a line of the history is not a text"};
    x.history.push_back(line.get<std::string>());
  }
  const json& events = Array(root, "events", "file", 0, 10'000'000);
  x.story.events.reserve(events.size());
  for (size_t i = 0; i < events.size(); ++i) {
    const json& e = events[i];
    const std::string at = "events[" + std::to_string(i) + "]";
    if (!e.is_array() || e.size() != 6) throw BadValue{at + " is not an event"};
    for (const json& v : e)
      if (!v.is_number_integer()) throw BadValue{at + " holds something not a whole number"};
    const int type = e[0].get<int>();
    // The kind must lie between 0 and EventType::GameEnded, the last kind this reader knows.
    if (type < 0 || type > static_cast<int>(EventType::GameEnded))
      throw BadValue{at + " has an unknown kind " + std::to_string(type)};
    x.story.events.push_back({static_cast<EventType>(type), e[1].get<int>(), e[2].get<int>(),
                              e[3].get<int>(), e[4].get<int64_t>(), e[5].get<int64_t>()});
  }
  const json& worth = Array(root, "worth", "file", 0, 10'000'000);
  x.story.worth.reserve(worth.size());
  for (size_t i = 0; i < worth.size(); ++i) {
    const std::string at = "worth[" + std::to_string(i) + "]";
    GameStory::WorthSample s;
    // Each sample names one player and holds exactly kMaxPlayers worth values, each within plus or
    // minus kMoneyLimit.
    s.player = Int(worth[i], "player", at, 0, kMaxPlayers - 1);
    Numbers(worth[i], "worth", at, s.worth, kMaxPlayers, -kMoneyLimit, kMoneyLimit);
    x.story.worth.push_back(s);
  }
}

// Reads the whole state into `t`, a copy of the game that keeps its options,
// folders and front end.
void ReadGame(const json& root, Game& t, SaveExtras& x) {
  // These four are fetched before anything is written to t, so a file that lacks any of them fails
  // before reading starts.
  const json& players = Array(root, "players", "file", 2, kMaxPlayers);
  const json& turn = Field(root, "turn", "file");
  const json& squares = Array(root, "squares", "file", kSquareCount, kSquareCount);
  const json& decks = Field(root, "decks", "file");

  // The board is reset first, so square fields the file does not hold, such as Kind and TrustType,
  // keep the values InitBoard gives them.
  InitBoard(t);
  t.PlayerCount = static_cast<int32_t>(players.size());
  // Every record is cleared, so slots past PlayerCount do not keep players from the game t was
  // copied from.
  for (int i = 0; i < kPlayerRecords; ++i) t.Players[i] = Player{};
  for (int i = 0; i < t.PlayerCount; ++i)
    ReadPlayer(players[i], "players[" + std::to_string(i) + "]", t.Players[i]);
  for (int s = 0; s < kSquareCount; ++s)
    ReadSquare(squares[s], "squares[" + std::to_string(s) + "]", t, s);
  // Called only after all squares are read, since the holdings are rebuilt from the square owners.
  RebuildHoldings(t);
  ReadDeck(decks, "luck_used", t.LuckCards);
  ReadDeck(decks, "chance_used", t.ChanceCards);

  // Exactly kMaxPlayers names, whatever the number of players in play; their length is not limited
  // here.
  const json& names = Array(root, "setup_names", "file", kMaxPlayers, kMaxPlayers);
  for (int i = 0; i < kMaxPlayers; ++i) {
    if (!names[i].is_string())
      throw BadValue{"setup_names[" + std::to_string(i) + "] is not a text"};
    t.PlayerNames[i] = names[i].get<std::string>();
  }

  const std::string w = "turn";
  // The turn fields are read after PlayerCount is set, because the current player, the creditors
  // and the kept utility owner are bounded by it.
  const int last = t.PlayerCount - 1;
  t.CurPlayer = Int(turn, "player", w, 0, last);
  t.CurSquare = Int(turn, "square", w, 0, kSquareCount - 1);
  t.CardDeck = static_cast<int16_t>(Int(turn, "card_deck", w, 0, 1));
  t.CardIndex = Int(turn, "card_index", w, 0, kDeckSize - 1);
  t.LastDice = Int(turn, "last_dice", w, 0, 12);
  t.Salary = Money(turn, "salary", w, 0);
  t.LoanLimit = Money(turn, "loan_limit", w);
  t.RobotBase = Money(turn, "computer_reserve", w, 0);
  t.DebtPending = Bool(turn, "debt_pending", w);
  const int resume = Int(turn, "resume_after_manage", w, -1, 8);
  // Values between -1 and 8 other than these four are refused; these are the only ResumePoint
  // values a turn can resume at.
  if (resume != -1 && resume != 1 && resume != 4 && resume != 8) {
    throw BadValue{w + ".resume_after_manage is " + std::to_string(resume) +
                   ", not a place where a turn resumes"};
  }
  t.ResumeAfterManage = static_cast<ResumePoint>(resume);
  t.JailTurnOver = Bool(turn, "jail_turn_over", w);
  std::array<int32_t, kMaxPlayers> flags{};
  // Written as 0 or 1, so they are read as numbers in 0..1 and then turned into bools.
  Numbers(turn, "shortfall_at_turn_start", w, flags, kMaxPlayers, 0, 1);
  t.ShortfallAtTurnStart.fill(false);
  for (int i = 0; i < kMaxPlayers; ++i) t.ShortfallAtTurnStart[i] = flags[i] != 0;
  t.DebtCreditor.fill(-1);
  t.DebtReason.fill(0);
  Numbers(turn, "debt_creditor", w, t.DebtCreditor, kMaxPlayers, -1, last);
  Numbers(turn, "debt_reason", w, t.DebtReason, kMaxPlayers, 0,
          static_cast<int>(DebtCause::Payment));
  t.RankedWorth.fill(0);
  Numbers(turn, "ranked_worth", w, t.RankedWorth, kMaxPlayers, -kMoneyLimit, kMoneyLimit);
  // Ranges from -1 up to PlayerCount.
  t.RankedCount = Int(turn, "ranked_count", w, -1, t.PlayerCount);
  t.KeptUtilitySquare = Int(turn, "kept_utility_square", w, -1, kSquareCount - 1);
  t.KeptUtilityOwner = Int(turn, "kept_utility_owner", w, -1, last);
  t.KeptUtilityRent = RawCurrency(turn, "kept_utility_rent", w);

  std::array<uint64_t, 4> rng{};
  const json& state = Array(root, "random", "file", 4, 4);
  for (int i = 0; i < 4; ++i) {
    // Each word must be a non-negative JSON integer; a negative or fractional number fails here.
    if (!state[i].is_number_unsigned())
      throw BadValue{"random[" + std::to_string(i) + "] is not a generator word"};
    rng[i] = state[i].get<uint64_t>();
  }
  // If SetState refuses the words, the load fails with a BadValue.
  if (!t.rng.SetState(rng)) throw BadValue{"the random generator's state is all zero"};

  ReadStory(root, x);
  // Optional: when it is missing or not a text, x.saved_at stays as it was.
  if (root.contains("saved_at") && root["saved_at"].is_string())
    x.saved_at = root["saved_at"].get<std::string>();
}

std::string Errno(const std::string& what, const std::string& path) {
  // Reads errno at the moment of the call, so callers build the message right after the failing
  // system call, before close or unlink can change errno.
  return what + " " + path + ": " + std::strerror(errno);
}

}  // namespace

// Writes kSaveFormat and kSaveVersion, which LoadGameText checks before reading anything else;
// only the first PlayerCount players are saved, but all setup names are.
std::string SaveGameText(const Game& g, const SaveExtras& extras) {
  json root;
  root["format"] = kSaveFormat;
  root["version"] = kSaveVersion;
  root["saved_at"] = extras.saved_at;
  json players = json::array();
  for (int i = 0; i < g.PlayerCount; ++i) players.push_back(PlayerJson(g, i));
  root["players"] = players;
  json names = json::array();
  for (const auto& n : g.PlayerNames) names.push_back(n.Trimmed());
  root["setup_names"] = names;
  json squares = json::array();
  for (int s = 0; s < kSquareCount; ++s) squares.push_back(SquareJson(g, s));
  root["squares"] = squares;
  json luck = json::array(), chance = json::array();
  for (int i = 0; i < kDeckSize; ++i) {
    luck.push_back(g.LuckCards[i].Used);
    chance.push_back(g.ChanceCards[i].Used);
  }
  root["decks"] = {{"luck_used", luck}, {"chance_used", chance}};
  json shortfall = json::array(), creditor = json::array(), reason = json::array(),
       ranked = json::array();
  // The four per-player lists cover all kMaxPlayers slots, because the reader requires exactly
  // that many entries in each.
  for (int i = 0; i < kMaxPlayers; ++i) {
    shortfall.push_back(g.ShortfallAtTurnStart[i] ? 1 : 0);
    creditor.push_back(g.DebtCreditor[i]);
    reason.push_back(g.DebtReason[i]);
    ranked.push_back(g.RankedWorth[i]);
  }
  root["turn"] = {
      {"player", g.CurPlayer},
      {"square", g.CurSquare},
      {"card_deck", g.CardDeck},
      {"card_index", g.CardIndex},
      {"last_dice", g.LastDice},
      {"salary", g.Salary},
      {"loan_limit", g.LoanLimit},
      {"computer_reserve", g.RobotBase},
      {"debt_pending", g.DebtPending},
      {"resume_after_manage", static_cast<int32_t>(g.ResumeAfterManage)},
      {"jail_turn_over", g.JailTurnOver},
      {"shortfall_at_turn_start", shortfall},
      {"debt_creditor", creditor},
      {"debt_reason", reason},
      {"ranked_worth", ranked},
      {"ranked_count", g.RankedCount},
      {"kept_utility_square", g.KeptUtilitySquare},
      {"kept_utility_owner", g.KeptUtilityOwner},
      {"kept_utility_rent", g.KeptUtilityRent.raw()},
  };
  // Restoring these four words on load makes the loaded game go on with the same random sequence
  // from the point of the save.
  const Rng::State rng = g.rng.GetState();
  root["random"] = json::array({rng[0], rng[1], rng[2], rng[3]});
  root["history"] = extras.history;
  json events = json::array();
  for (const GameEvent& e : extras.story.events) events.push_back(EventJson(e));
  root["events"] = std::move(events);
  json worth = json::array();
  for (const GameStory::WorthSample& s : extras.story.worth)
    worth.push_back({{"player", s.player}, {"worth", s.worth}});
  root["worth"] = std::move(worth);
  // Invalid UTF-8 in a name is replaced rather than making the save fail.
  return root.dump(1, ' ', false, json::error_handler_t::replace) + "\n";
}

// Returns an empty string on success and a message otherwise; g and extras change only when every
// check passes.
std::string LoadGameText(std::string_view text, Game& g, SaveExtras& extras) {
  if (text.empty()) return "the file is empty";
  // A file whose first non-blank character is not '{' gets the "not a saved game" message instead
  // of a parse error at some byte.
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos || text[first] != '{')
    return "the file is not a saved game of Quorbis of New York";
  json root;
  try {
    root = json::parse(text.begin(), text.end());
  } catch (const json::parse_error& e) {
    // An error offset at or past the end of the text means the parser ran out of input, so the
    // file is reported as cut short.
    if (e.byte >= text.size()) return "the file ends too early: it was cut short";
    return "the file is damaged (unreadable at byte " + std::to_string(e.byte) + ")";
  }
  if (!root.is_object() || !root.contains("format") || root["format"] != kSaveFormat)
    return "the file is not a saved game of Quorbis of New York";
  if (!root.contains("version") || !root["version"].is_number_integer())
    return "the file does not say which version wrote it";
  const int64_t version = root["version"].get<int64_t>();
  // A newer version is refused; any version from 1 up to kSaveVersion is read by the same
  // ReadGame.
  if (version > kSaveVersion) {
    return "the file was saved by a newer version of the game (format " + std::to_string(version) +
           "; this version reads up to " + std::to_string(kSaveVersion) + ")";
  }
  if (version < 1) return "the file has an unknown format version " + std::to_string(version);
  // ReadGame fills a copy, so a throw partway through leaves the running game untouched.
  Game t = g;
  SaveExtras x;
  try {
    ReadGame(root, t, x);
  } catch (const BadValue& bad) {
    return "the file holds an impossible value: " + bad.what;
  } catch (const json::exception& e) {
    return std::string("the file holds a value of the wrong kind (") + e.what() + ")";
  }
  // Only the first problem is shown, followed by the count of the rest, for example "... (and 2
  // more)".
  const std::vector<std::string> problems = CheckLoadedGame(t);
  if (!problems.empty()) {
    std::string all = "the game in the file is not a possible game: " + problems.front();
    if (problems.size() > 1) all += " (and " + std::to_string(problems.size() - 1) + " more)";
    return all;
  }
  g = std::move(t);
  extras = std::move(x);
  return {};
}

// Checks how fields that each passed their own range fit together, and returns every problem
// found; an empty list means the game is accepted. It stops early only on a bad PlayerCount,
// because the later loops index players by it.
std::vector<std::string> CheckLoadedGame(const Game& g) {
  std::vector<std::string> r;
  const auto add = [&](const std::string& s) { r.push_back(s); };
  const int n = g.PlayerCount;
  if (n < 2 || n > kMaxPlayers) {
    add("there are " + std::to_string(n) + " players");
    return r;
  }
  int standing = 0;
  for (int p = 0; p < n; ++p) standing += g.Players[p].Bankrupt ? 0 : 1;
  if (standing < 2) add("fewer than two players are still in the game");
  if (g.CurPlayer < 0 || g.CurPlayer >= n || g.Players[g.CurPlayer].Bankrupt)
    add("the player whose turn it is (" + std::to_string(g.CurPlayer) + ") cannot play");

  // The sum of the prices of each owner's unmortgaged squares, later compared with TAV: squares
  // priced 200 and 300 plus one mortgaged square give 500.
  std::array<Dollars, kMaxPlayers> unmortgaged{};
  for (int k = 0; k < kSquareCount; ++k) {
    const Square& s = g.Squares[k];
    const std::string sq =
        "square " + std::to_string(k) + " (" + std::string(SquareShortName(k)) + ")";
    if (s.Kind != SquareKind::Property) {
      if (s.Owner != -1)
        add(sq + " cannot be owned but belongs to player " + std::to_string(s.Owner));
      if (s.Mortgaged) add(sq + " cannot be mortgaged");
      continue;
    }
    // Only star classes 0, 3, 4 and 5 are accepted.
    if (s.StarClass != 0 && s.StarClass != 3 && s.StarClass != 4 && s.StarClass != 5)
      add(sq + " has star class " + std::to_string(s.StarClass));
    if (s.StarClass != 0 && s.TrustType != TrustKind::Building)
      add(sq + " is not a building but has stars");
    if (s.Owner == -1) {
      if (s.Mortgaged) add(sq + " is mortgaged without an owner");
      continue;
    }
    // The reader allows any owner below kMaxPlayers, but a game with fewer players can still name
    // one who is not in it.
    if (s.Owner < 0 || s.Owner >= n) {
      add(sq + " belongs to player " + std::to_string(s.Owner) + ", who does not exist");
      continue;
    }
    const Player& o = g.Players[s.Owner];
    if (o.Bankrupt) add(sq + " belongs to a bankrupt player");
    if (!s.Mortgaged) unmortgaged[s.Owner] += s.Price;
  }
  for (int p = 0; p < n; ++p) {
    const Player& pl = g.Players[p];
    const std::string who = "player " + std::to_string(p) + " (" + pl.Name.Trimmed() + ")";
    if (pl.Name.Empty()) add(who + " has no name");
    // A bankrupt player's money is not checked.
    if (pl.Bankrupt) continue;
    if (pl.TAV != unmortgaged[p]) add(who + " has assets valued wrongly");
    // Worth must equal cash plus TAV plus deposit minus loan: cash 100, TAV 500, deposit 50 and
    // loan 200 give 450.
    if (pl.Worth != pl.Cash + pl.TAV + pl.Deposit - pl.Loan) add(who + " has a wrong worth");
    // Negative cash is allowed only with a shortfall flagged at the start of the turn, or for the
    // current player while a debt is pending.
    if (pl.Cash < 0 && !g.ShortfallAtTurnStart[p] && !(p == g.CurPlayer && g.DebtPending))
      add(who + " has cash " + std::to_string(pl.Cash) + " with no debt open");
    if (!pl.InJail && pl.JailTurns != 0) add(who + " counts turns in jail outside it");
  }
  if (g.DebtPending && g.Players[g.CurPlayer].IsRobot) add("a debt is open for a computer player");
  // The reader has already kept KeptUtilitySquare within -1..kSquareCount-1, so this index stays
  // on the board.
  if (g.KeptUtilitySquare != -1 && g.Squares[g.KeptUtilitySquare].TrustType != TrustKind::Utility)
    add("a kept rent points at a square that is not a utility");
  return r;
}

// Writes a temporary file next to the target, named path plus ".tmp" plus the process id, and
// renames it over the target, so a reader sees either the old file or the whole new one.
bool WriteFileAtomically(const std::string& path, std::string_view data, std::string* error) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  std::error_code ec;
  // A failure to create folders is not reported here; the open below then fails and reports it.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  const std::string temp = path + ".tmp" + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (error) *error = Errno("cannot create", temp);
    return false;
  }
  size_t done = 0;
  // Loops because write may store fewer bytes than asked, and retries when a signal interrupts it.
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (error) *error = Errno("cannot write", temp);
      ::close(fd);
      ::unlink(temp.c_str());
      return false;
    }
    done += static_cast<size_t>(n);
  }
  // The data must be on the disk before the name points at it, or a power
  // cut could leave the new name on an empty file.
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    if (error) *error = Errno("cannot flush", temp);
    ::unlink(temp.c_str());
    return false;
  }
  // rename replaces an existing file in one step; the temporary file is in the same folder, so
  // both names are on the same file system.
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    if (error) *error = Errno("cannot rename over", path);
    ::unlink(temp.c_str());
    return false;
  }
  // And the rename itself, which lives in the folder.
  const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder that cannot be opened or synced is passed over, since the new file is already in
  // place.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

// Binary mode keeps the bytes as they are; *data is set only on success.
bool ReadWholeFile(const std::string& path, std::string* data, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = Errno("cannot open", path);
    return false;
  }
  std::ostringstream all;
  all << in.rdbuf();
  // Only bad() counts as a failure, so an empty file reads as an empty string, which LoadGameText
  // reports as "the file is empty".
  if (in.bad()) {
    if (error) *error = Errno("cannot read", path);
    return false;
  }
  *data = all.str();
  return true;
}

std::string SaveTimestamp() {
  // Time to the minute in UTC, formatted by strftime; the 32-byte buffer holds the 20 characters
  // this format gives.
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &utc);
  return text;
}

// Starts play from a loaded game: the fields cleared here are not in the file, so the game starts
// with no window tied to a player or square, no move under way and the dice window set to throw.
void ResumeGame(Game& g) {
  TurnScope scope(g);
  // A saved game may be the first this program plays.
  InstallMasterLookAhead();
  InstallCommandPath();
  g.GameEpoch += 1;
  g.StartPlay();
  g.ExitRequested = false;
  g.Moving = false;
  g.Paused = false;
  g.DiceMode = DiceWindowMode::Throw;
  g.HoverSquare = -1;
  g.PropertyPlayer = -1;
  g.PropertySquare = -1;
  g.ManagePlayer = -1;
  g.CardPlayer = -1;
  g.JailPlayer = -1;
  g.BankBusiness = -1;
  // Called after every reset, so the screen shows the loaded turn before MainLoop begins.
  ShowGameForTurn(g);
  MainLoop(g);
}

}  // namespace quorbis
