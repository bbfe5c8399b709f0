/*
 * Saves one run or slice, with its options, game range, tally and timing, as a JSON summary file,
 * and reads such files back with checks that reject any file whose parts disagree. MergeSummaries
 * sorts slices of one run by their first game, requires them to be contiguous and from identical
 * options, and sums them into one summary. PrintSummary prints a summary, read or merged, through
 * Tally::Print and PrintTiming.
 */
#include "summary_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "state/board.h"

namespace quorbis::sim {

namespace {

using nlohmann::json;

// The first key of every summary file, and its format's number: a reader
// refuses a file of a format it does not know rather than misread it.
constexpr const char* kKind = "quorbis-sim summary";
// Format 2 added each level's figures.
constexpr int kFormat = 2;

// Compares only the options that decide the games' outcomes; settings such as jobs, shard, tracing
// or timing may differ between slices.
bool SameRun(const SimOptions& a, const SimOptions& b) {
  return a.seats == b.seats && a.games == b.games && a.seed == b.seed && a.turn_cap == b.turn_cap &&
         a.cash == b.cash && a.order == b.order;
}

}  // namespace

// `path` is used only in the error message. The text is written and flushed but the file is left
// open, and a short write or failed flush reports errno.
bool WriteSummaryFile(const SummaryFile& s, std::FILE* file, const std::string& path) {
  const SimOptions& o = s.options;
  json j;
  j["kind"] = kKind;
  j["format"] = kFormat;
  j["program_version"] = QUORBIS_VERSION;
  std::vector<std::string> players;
  for (RobotLevel level : o.seats) players.push_back(LevelKey(level));
  j["players"] = players;
  j["seed"] = o.seed;
  j["games"] = o.games;
  j["turn_cap"] = o.turn_cap;
  j["cash"] = o.cash;
  j["seat_order"] = SeatOrderKey(o.order);
  j["first_game"] = s.range.first;
  j["game_count"] = s.range.count;
  json tally;
  s.tally.ToJson(tally);
  j["tally"] = std::move(tally);
  j["processor_seconds"] = s.cpu_seconds;
  j["elapsed_seconds"] = s.wall_seconds;
  j["threads"] = s.threads;
  const std::string text = j.dump(1) + "\n";
  if (std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fflush(file) != 0) {
    std::fprintf(stderr, "quorbis-sim: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
    return false;
  }
  return true;
}

// Fills a local summary and assigns `*s` only on success. Options that the file does not hold keep
// their SimOptions defaults, so timing stays on.
bool ReadSummaryFile(const std::string& path, SummaryFile* s, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = path + ": " + std::strerror(errno);
    return false;
  }
  SummaryFile r;
  try {
    const json j = json::parse(in);
    if (j.at("kind") != kKind) throw std::runtime_error("not a quorbis-sim summary");
    if (j.at("format") != kFormat)
      throw std::runtime_error("summary format " + j.at("format").dump() + ", this program reads " +
                               std::to_string(kFormat));
    SimOptions& o = r.options;
    o.seats.clear();
    // Each player name must match one of the four level keys.
    for (const auto& name : j.at("players")) {
      const std::string key = name.get<std::string>();
      bool known = false;
      for (RobotLevel l :
           {RobotLevel::Easy, RobotLevel::Normal, RobotLevel::Hard, RobotLevel::Master}) {
        if (key != LevelKey(l)) continue;
        o.seats.push_back(l);
        known = true;
      }
      if (!known) throw std::runtime_error("unknown level '" + key + "'");
    }
    if (o.seats.size() < 2 || o.seats.size() > kMaxPlayers)
      throw std::runtime_error("2 to 4 players expected");
    o.seed = j.at("seed").get<uint64_t>();
    o.games = j.at("games").get<int64_t>();
    o.turn_cap = j.at("turn_cap").get<int64_t>();
    o.cash = j.at("cash").get<Dollars>();
    if (!SeatOrderFromKey(j.at("seat_order").get<std::string>(), &o.order))
      throw std::runtime_error("unknown seat order");
    r.range.first = j.at("first_game").get<int64_t>();
    r.range.count = j.at("game_count").get<int64_t>();
    // Written as `count > games - first` so that adding first and count cannot overflow: with
    // games 10 and first 6, a count of 4 passes and 5 fails.
    if (o.games < 1 || r.range.first < 0 || r.range.count < 0 ||
        r.range.count > o.games - r.range.first)
      throw std::runtime_error("the games played lie outside the run");
    // The tally is sized to the file's player count, so FromJson rejects seat arrays of any other
    // length.
    r.tally = Tally(static_cast<int>(o.seats.size()));
    std::string why;
    if (!r.tally.FromJson(j.at("tally"), &why)) throw std::runtime_error(why);
    if (r.tally.games() != r.range.count)
      throw std::runtime_error("the tally counts another number of games");
    // Each level's figures must cover one player-game per seat per game, so two Hard seats over 50
    // games need 100, and a level with no seats needs 0.
    for (int l = 0; l < kLevelCount; ++l) {
      const auto level = static_cast<RobotLevel>(l);
      const auto seats = std::count(o.seats.begin(), o.seats.end(), level);
      if (r.tally.figures()[static_cast<size_t>(l)].player_games != r.range.count * seats)
        throw std::runtime_error("the figures of the " + LevelKey(level) +
                                 " players count another number of games");
    }
    r.cpu_seconds = j.at("processor_seconds").get<double>();
    r.wall_seconds = j.at("elapsed_seconds").get<double>();
    r.threads = j.at("threads").get<int>();
  } catch (const std::exception& e) {
    *error = path + ": " + e.what();
    return false;
  }
  *s = std::move(r);
  return true;
}

bool MergeSummaries(const std::vector<SummaryFile>& parts, SummaryFile* whole, std::string* error) {
  if (parts.empty()) {
    *error = "no summary to merge";
    return false;
  }
  std::vector<const SummaryFile*> order;
  for (const SummaryFile& p : parts) order.push_back(&p);
  // Stable, so slices with the same first game keep their input order; the second of them then
  // shows up as an overlap.
  std::stable_sort(order.begin(), order.end(), [](const SummaryFile* a, const SummaryFile* b) {
    return a->range.first < b->range.first;
  });
  SummaryFile m;
  m.options = order.front()->options;
  // The merged range starts where the earliest slice starts, so merged slices need not begin at
  // game 0.
  m.range = {order.front()->range.first, 0};
  m.tally = Tally(static_cast<int>(m.options.seats.size()));
  m.threads = 0;
  for (const SummaryFile* p : order) {
    if (!SameRun(p->options, m.options)) {
      *error =
          "the summaries come from different runs (players, games, seed, turn cap, cash or "
          "seat order differ)";
      return false;
    }
    const int64_t end = m.range.first + m.range.count;
    // Reports game numbers 1-based. If the merge so far ends at 10, a slice of 5 starting at 8
    // gives "games 9 to 10 are in two summaries", and one starting at 12 gives "games 11 to 12 are
    // in no summary".
    if (p->range.first != end) {
      *error = p->range.first < end
                   ? "games " + std::to_string(p->range.first + 1) + " to " +
                         std::to_string(std::min(end, p->range.first + p->range.count)) +
                         " are in two summaries"
                   : "games " + std::to_string(end + 1) + " to " + std::to_string(p->range.first) +
                         " are in no summary";
      return false;
    }
    m.range.count += p->range.count;
    m.tally.Merge(p->tally);
    // Processor time and threads are summed across slices, while elapsed time takes the longest
    // slice.
    m.cpu_seconds += p->cpu_seconds;
    m.wall_seconds = std::max(m.wall_seconds, p->wall_seconds);
    m.threads += p->threads;
  }
  *whole = std::move(m);
  return true;
}

void PrintSummary(std::FILE* out, const SummaryFile& s) {
  const SimOptions& o = s.options;
  std::fprintf(out, "quorbis-sim: players");
  for (size_t k = 0; k < o.seats.size(); ++k)
    std::fprintf(out, "%s%s", k ? "," : " ", LevelName(o.seats[k]));
  std::fprintf(out, "\n");
  // The slice line appears only when the range is not the whole run, with 1-based inclusive game
  // numbers.
  if (s.range.count != o.games) {
    std::fprintf(
        out, "Slice: games %lld to %lld of %lld\n", static_cast<long long>(s.range.first + 1),
        static_cast<long long>(s.range.first + s.range.count), static_cast<long long>(o.games));
  }
  s.tally.Print(out, o);
  if (o.timing)
    PrintTiming(out, s.tally.games(), s.tally.total_turns(), s.cpu_seconds, s.wall_seconds,
                s.threads);
}

}  // namespace quorbis::sim
