/*
 * Counts the outcomes of many simulated games and renders them as a text summary or as JSON. A
 * front end calls Add once per finished run of a game, plus AddLandings and AddStuckModals for the
 * counts it keeps itself. Merge sums per-thread or per-shard tallies, and every field is a plain
 * sum, so merge order does not change the result. ToJson and FromJson carry a tally through a
 * summary file, with FromJson checking that the counts agree. ShardRange splits a run's games into
 * contiguous slices, and the seat-order helpers map the enum to its file key.
 */
#include "report.h"

#include <algorithm>
#include <numeric>

#include <nlohmann/json.hpp>

#include "state/board.h"
#include "trace.h"

namespace quorbis::sim {

namespace {

double Share(int64_t part, int64_t whole) {
  return whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0;
}

// Human-readable wording for Print; SeatOrderKey below gives the spelling stored in summary files.
// An out-of-range enum value falls through to the empty string.
const char* OrderName(SeatOrder o) {
  switch (o) {
    case SeatOrder::Given:
      return "as given";
    case SeatOrder::Alternate:
      return "alternating";
    case SeatOrder::Random:
      return "random rotation";
  }
  return "";
}

}  // namespace

const char* SeatOrderKey(SeatOrder o) {
  switch (o) {
    case SeatOrder::Given:
      return "given";
    case SeatOrder::Alternate:
      return "alternate";
    case SeatOrder::Random:
      return "random";
  }
  return "";
}

// Tries each enum value's key in turn, and `*o` is written only on a match, so on false it keeps
// whatever it held.
bool SeatOrderFromKey(std::string_view key, SeatOrder* o) {
  for (SeatOrder each : {SeatOrder::Given, SeatOrder::Alternate, SeatOrder::Random}) {
    if (key == SeatOrderKey(each)) {
      *o = each;
      return true;
    }
  }
  return false;
}

// `shard` is 1-based and slice k starts at floor(games * k / shards), so the slices tile [0,
// games). For example, games 10 and shards 3 give {0,3}, {3,3} and {6,4}.
GameRange ShardRange(int64_t games, int shard, int shards) {
  // Slices differ by at most one game; 128 bits so that no product overflows.
  auto start = [&](int k) {
    return static_cast<int64_t>(static_cast<__int128>(games) * k / shards);
  };
  return {start(shard - 1), start(shard) - start(shard - 1)};
}

// The three per-seat vectors start at seat_count zeros, and FromJson requires exactly that length
// for them.
Tally::Tally(int seat_count)
    : seat_count_(seat_count),
      wins_by_seat_(seat_count),
      bankrupt_by_seat_(seat_count),
      wins_by_position_(seat_count) {}

// Capped and stalled games are counted before the early return, so they reach games_ and
// total_turns_ only; wins, bankruptcies and the length histogram take finished games alone.
void Tally::Add(const AutoplayResult& r, std::span<const int> seat_of) {
  ++games_;
  total_turns_ += r.turns;
  if (r.capped) ++capped_;
  if (r.stalled) ++stalled_;
  if (!r.finished) return;
  ++finished_;
  // A negative turn count is clamped to bucket 0, and the histogram grows to fit the longest game
  // seen.
  const auto t = static_cast<size_t>(std::max<int64_t>(r.turns, 0));
  if (t >= finished_turns_.size()) finished_turns_.resize(t + 1);
  ++finished_turns_[t];
  // Maps a turn-order index to its seat, giving -1 for any index outside seat_of (such as a winner
  // of -1), so that player is not counted.
  auto seat = [&](int player) {
    return player >= 0 && player < static_cast<int>(seat_of.size()) ? seat_of[player] : -1;
  };
  // Wins are counted twice: by the seat as given and by the position in turn order that `r.winner`
  // indexes.
  if (const int s = seat(r.winner); s >= 0) {
    ++wins_by_seat_[s];
    ++wins_by_position_[r.winner];
  }
  if (const int s = seat(r.bankrupt_player); s >= 0) {
    ++bankrupt_by_seat_[s];
    const int cause = static_cast<int>(r.bankrupt_cause);
    // A cause outside the known range still counts the seat's bankruptcy but adds to no cause.
    if (cause >= 0 && cause < kCauseCount) ++causes_[cause];
  }
}

void Tally::AddLandings(std::span<const int64_t> landings) {
  // Only the overlap is added: entries past kSquareCount are dropped, and a shorter span adds only
  // its prefix.
  for (size_t s = 0; s < landings.size() && s < landings_.size(); ++s) landings_[s] += landings[s];
}

void Tally::Merge(const Tally& o) {
  games_ += o.games_;
  finished_ += o.finished_;
  capped_ += o.capped_;
  stalled_ += o.stalled_;
  total_turns_ += o.total_turns_;
  stuck_modals_ += o.stuck_modals_;
  // Grows the target to the longer of the two vectors so that a histogram holding longer games is
  // not cut short.
  auto add = [](std::vector<int64_t>& to, const std::vector<int64_t>& from) {
    if (to.size() < from.size()) to.resize(from.size());
    for (size_t i = 0; i < from.size(); ++i) to[i] += from[i];
  };
  add(wins_by_seat_, o.wins_by_seat_);
  add(bankrupt_by_seat_, o.bankrupt_by_seat_);
  add(wins_by_position_, o.wins_by_position_);
  add(finished_turns_, o.finished_turns_);
  for (int c = 0; c < kCauseCount; ++c) causes_[c] += o.causes_[c];
  for (int s = 0; s < kSquareCount; ++s) landings_[s] += o.landings_[s];
  for (int l = 0; l < kLevelCount; ++l) figures_[l].Merge(o.figures_[l]);
}

// Win percentages are taken over finished games, not all games, since capped and stalled games
// have no winner.
void Tally::Print(std::FILE* out, const SimOptions& o) const {
  std::fprintf(out, "Games: %lld (seed %llu, seat order %s, turn cap %lld, cash $%lld)\n",
               static_cast<long long>(games_), static_cast<unsigned long long>(o.seed),
               OrderName(o.order), static_cast<long long>(o.turn_cap),
               static_cast<long long>(o.cash));
  std::fprintf(out, "Finished: %lld   stopped at the turn cap: %lld   stalled: %lld\n\n",
               static_cast<long long>(finished_), static_cast<long long>(capped_),
               static_cast<long long>(stalled_));

  std::fprintf(out, "Seat  Level    Wins   Win %%  Bankrupt\n");
  for (int s = 0; s < seat_count_; ++s) {
    std::fprintf(out, "%4d  %-6s %6lld  %6.2f  %8lld\n", s + 1, LevelName(o.seats[s]),
                 static_cast<long long>(wins_by_seat_[s]), Share(wins_by_seat_[s], finished_),
                 static_cast<long long>(bankrupt_by_seat_[s]));
  }
  // With the given order, turn position k is always seat k, so this line would only repeat the
  // seat rows.
  if (o.order != SeatOrder::Given) {
    std::fprintf(out, "Wins by turn order:");
    for (int k = 0; k < seat_count_; ++k) {
      // Ordinal suffixes for positions 1 to 3; every later position uses "th".
      std::fprintf(out, "  %d%s %lld", k + 1,
                   k == 0   ? "st"
                   : k == 1 ? "nd"
                   : k == 2 ? "rd"
                            : "th",
                   static_cast<long long>(wins_by_position_[k]));
    }
    std::fprintf(out, "\n");
  }

  std::fprintf(out, "\nTurns per finished game: ");
  if (finished_ == 0) {
    std::fprintf(out, "none\n");
  } else {
    // `sum` is the total of turns times games, and `longest` ends as the largest bucket with a
    // nonzero count.
    int64_t sum = 0, longest = 0;
    for (size_t t = 0; t < finished_turns_.size(); ++t) {
      sum += static_cast<int64_t>(t) * finished_turns_[t];
      if (finished_turns_[t] > 0) longest = static_cast<int64_t>(t);
    }
    // The k-th shortest game (from 0), read off the histogram.
    auto kth = [&](int64_t k) {
      // Skips whole buckets by subtracting their counts. With two 3-turn games and one 5-turn
      // game, k = 2 passes bucket 3 (k becomes 0) and returns 5.
      for (size_t t = 0; t < finished_turns_.size(); ++t) {
        if (k < finished_turns_[t]) return static_cast<double>(t);
        k -= finished_turns_[t];
      }
      return static_cast<double>(longest);
    };
    const int64_t n = finished_;
    const double mean = static_cast<double>(sum) / static_cast<double>(n);
    // For an even count, the median is the mean of the two middle games: turns 3, 3, 5 and 7 give
    // (3 + 5) / 2 = 4.0.
    const double median = n % 2 ? kth(n / 2) : (kth(n / 2 - 1) + kth(n / 2)) / 2.0;
    std::fprintf(out, "mean %.1f, median %.1f, max %lld\n", mean, median,
                 static_cast<long long>(longest));
  }

  std::fprintf(out, "Bankruptcies by cause:");
  for (int c = 0; c < kCauseCount; ++c) {
    std::fprintf(out, " %s %lld%s", CauseName(static_cast<DebtCause>(c)),
                 static_cast<long long>(causes_[c]), c + 1 < kCauseCount ? "," : "\n");
  }

  // Each square's share is of all landings summed here, not of games or turns.
  const std::span<const int64_t> landings = landings_;
  const int64_t all = std::accumulate(landings.begin(), landings.end(), int64_t{0});
  std::fprintf(out, "\nLandings (%lld in all)\nSquare  Name                   Landings      %%\n",
               static_cast<long long>(all));
  for (size_t s = 0; s < landings.size(); ++s) {
    std::fprintf(out, "%6zu  %-20s %10lld  %5.2f\n", s,
                 std::string(SquareShortName(static_cast<int>(s))).c_str(),
                 static_cast<long long>(landings[s]), Share(landings[s], all));
  }
  // Printed only when some window waited, so ordinary runs do not show the line.
  if (stuck_modals_ > 0) {
    std::fprintf(out, "\nWindows that waited for a person: %lld\n",
                 static_cast<long long>(stuck_modals_));
  }
}

// The JSON keys differ from the field names, and FromJson reads exactly these keys back.
void Tally::ToJson(nlohmann::json& j) const {
  j["games"] = games_;
  j["finished"] = finished_;
  j["capped"] = capped_;
  j["stalled"] = stalled_;
  j["player_turns"] = total_turns_;
  j["windows_waited"] = stuck_modals_;
  j["wins_by_seat"] = wins_by_seat_;
  j["bankrupt_by_seat"] = bankrupt_by_seat_;
  j["wins_by_turn_order"] = wins_by_position_;
  j["bankruptcies_by_cause"] = causes_;
  // Only the lengths that occurred, as [turns, games] pairs.
  nlohmann::json turns = nlohmann::json::array();
  for (size_t t = 0; t < finished_turns_.size(); ++t) {
    if (finished_turns_[t] > 0) turns.push_back({t, finished_turns_[t]});
  }
  j["finished_game_turns"] = std::move(turns);
  j["landings"] = landings_;
  // The levels that played, each with its figures.
  nlohmann::json levels = nlohmann::json::object();
  for (int l = 0; l < kLevelCount; ++l) {
    // Only levels with at least one player-game are written; FromJson leaves any absent level at
    // its default figures.
    if (figures_[l].player_games > 0)
      figures_[l].ToJson(levels[LevelKey(static_cast<RobotLevel>(l))]);
  }
  j["figures_by_level"] = std::move(levels);
}

bool Tally::FromJson(const nlohmann::json& j, std::string* error) {
  // Parses into a fresh tally with this one's seat count and assigns it only at the end, so a
  // failure leaves `*this` untouched.
  Tally t(seat_count_);
  try {
    // Needs the exact length for each array, which also guarantees that the copy into `into` fits.
    auto counts = [&](const char* key, auto& into, size_t size) {
      const auto v = j.at(key).get<std::vector<int64_t>>();
      if (v.size() != size) throw std::runtime_error(std::string(key) + " has the wrong length");
      for (int64_t x : v) {
        if (x < 0) throw std::runtime_error(std::string(key) + " holds a negative count");
      }
      std::copy(v.begin(), v.end(), into.begin());
    };
    auto count = [&](const char* key) {
      const auto v = j.at(key).get<int64_t>();
      if (v < 0) throw std::runtime_error(std::string(key) + " is negative");
      return v;
    };
    t.games_ = count("games");
    t.finished_ = count("finished");
    t.capped_ = count("capped");
    t.stalled_ = count("stalled");
    t.total_turns_ = count("player_turns");
    t.stuck_modals_ = count("windows_waited");
    const auto seats = static_cast<size_t>(seat_count_);
    counts("wins_by_seat", t.wins_by_seat_, seats);
    counts("bankrupt_by_seat", t.bankrupt_by_seat_, seats);
    counts("wins_by_turn_order", t.wins_by_position_, seats);
    // The cause and landing arrays are checked against their fixed sizes, and the seat vectors
    // against seat_count_.
    counts("bankruptcies_by_cause", t.causes_, t.causes_.size());
    counts("landings", t.landings_, t.landings_.size());
    int64_t finished = 0;
    for (const auto& pair : j.at("finished_game_turns")) {
      const auto turns = pair.at(0).get<int64_t>();
      const auto games = pair.at(1).get<int64_t>();
      // A single game cannot take more turns than all games together, so this bound limits how far
      // the histogram may be resized.
      if (turns < 0 || turns > t.total_turns_ || games <= 0)
        throw std::runtime_error("finished_game_turns holds a bad pair");
      const auto at = static_cast<size_t>(turns);
      if (at >= t.finished_turns_.size()) t.finished_turns_.resize(at + 1);
      t.finished_turns_[at] += games;
      finished += games;
    }
    // The histogram must hold exactly the finished games, and finished, capped and stalled must
    // together make every game.
    if (finished != t.finished_ || t.finished_ + t.capped_ + t.stalled_ != t.games_)
      throw std::runtime_error("the game counts do not add up");
    // Each level key is matched by a linear scan, and any unknown key rejects the whole tally.
    for (const auto& [key, value] : j.at("figures_by_level").items()) {
      int level = 0;
      while (level < kLevelCount && LevelKey(static_cast<RobotLevel>(level)) != key) ++level;
      if (level == kLevelCount)
        throw std::runtime_error("figures of an unknown level '" + key + "'");
      std::string why;
      if (!t.figures_[level].FromJson(value, &why))
        throw std::runtime_error("the " + key + " figures: " + why);
    }
  } catch (const std::exception& e) {
    *error = e.what();
    return false;
  }
  *this = std::move(t);
  return true;
}

void PrintTiming(std::FILE* out, int64_t games, int64_t turns, double cpu_seconds,
                 double wall_seconds, int threads) {
  // Processor time is floored at a nanosecond so that a near-instant run does not divide by zero;
  // ns per turn prints 0 when there were no turns.
  const double s = std::max(cpu_seconds, 1e-9);
  std::fprintf(out, "\nTime: %.3f s of processor time (%.3f s elapsed, %d thread%s)\n", cpu_seconds,
               wall_seconds, threads, threads == 1 ? "" : "s");
  std::fprintf(out, "Speed: %.1f games/s, %.0f player-turns/s, %.0f ns per player-turn\n",
               static_cast<double>(games) / s, static_cast<double>(turns) / s,
               turns > 0 ? s * 1e9 / static_cast<double>(turns) : 0.0);
  // The elapsed-time rates are left out when no wall time was measured.
  if (wall_seconds > 0) {
    std::fprintf(out, "Elapsed: %.1f games/s, %.0f player-turns/s\n",
                 static_cast<double>(games) / wall_seconds,
                 static_cast<double>(turns) / wall_seconds);
  }
}

}  // namespace quorbis::sim
