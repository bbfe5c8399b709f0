// The simulator's tally of many games and the summary it prints. Everything
// here depends only on the games played, and every count is a sum over games,
// so the same seed prints the same summary however the games were spread over
// threads, shards or machines; the timing lines are printed apart, last.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/autoplay.h"
#include "figures.h"

namespace quorbis::sim {

enum class SeatOrder {
  Given,      // the seats play in the order given, every game
  Alternate,  // game i starts with seat i mod n, the others following in order
  Random,     // the random rotation of the set-up dialog
};

// "given", "alternate", "random": the spelling in summary files.
const char* SeatOrderKey(SeatOrder o);
bool SeatOrderFromKey(std::string_view key, SeatOrder* o);

struct SimOptions {
  std::vector<RobotLevel> seats;  // levels, as given on the command line
  int64_t games = 100;
  uint64_t seed = 1;
  int64_t turn_cap = 5000;
  Dollars cash = 1500;
  SeatOrder order = SeatOrder::Given;
  std::string trace_path;
  bool check = false;      // balance every game's books from its events
  std::string check_file;  // check a trace written before, play nothing
  bool timing = true;
  // Threads playing games; 0 for one per processor.
  int jobs = 0;
  // Plays the shard-th (1-based) of `shards` slices of the games.
  int shard = 1;
  int shards = 1;
  std::string summary_json_path;
  // Counts each level's figures (set with a summary file, which holds them).
  bool figures = false;
};

// The games [first, first + count) of the run that `shard` of `shards` plays.
struct GameRange {
  int64_t first = 0;
  int64_t count = 0;
};
GameRange ShardRange(int64_t games, int shard, int shards);

constexpr int kCauseCount = 6;

class Tally {
 public:
  explicit Tally(int seat_count = 0);

  // One game. `seat_of[k]` is the seat (as given) of the player who moved k-th.
  void Add(const AutoplayResult& r, std::span<const int> seat_of);
  // The landings and the windows left waiting, counted by a front end over
  // the games it played.
  void AddLandings(std::span<const int64_t> landings);
  void AddStuckModals(int64_t n) { stuck_modals_ += n; }
  // The figures of one game, counted only for a summary file: `levels[k]` is
  // the level of the player who moved k-th.
  void AddFigures(std::span<const PlayerFigures> figures, std::span<const RobotLevel> levels) {
    AddGameFigures(figures_, figures, levels);
  }
  const FiguresByLevel& figures() const { return figures_; }
  // Adds another tally of the same seats: the result is the tally of both
  // sets of games, whatever order they were played in.
  void Merge(const Tally& other);

  void Print(std::FILE* out, const SimOptions& options) const;

  int seat_count() const { return seat_count_; }
  int64_t games() const { return games_; }
  int64_t total_turns() const { return total_turns_; }
  bool operator==(const Tally&) const = default;

  // The tally in a summary file, and back. FromJson returns false, with the
  // reason in `error`, for a tally that is not whole or not of these seats.
  void ToJson(nlohmann::json& j) const;
  bool FromJson(const nlohmann::json& j, std::string* error);

 private:
  int seat_count_;
  int64_t games_ = 0, finished_ = 0, capped_ = 0, stalled_ = 0;
  int64_t total_turns_ = 0;
  int64_t stuck_modals_ = 0;
  std::vector<int64_t> wins_by_seat_, bankrupt_by_seat_, wins_by_position_;
  // finished_turns_[t]: the finished games that took t player-turns. Its size
  // is bounded by the longest game, never by the number of games.
  std::vector<int64_t> finished_turns_;
  std::array<int64_t, kCauseCount> causes_{};
  std::array<int64_t, kSquareCount> landings_{};
  FiguresByLevel figures_{};
};

// The timing lines: games and player-turns per second of processor time (the
// measure that other programs on the machine disturb least), and the wall
// time taken with the threads that played.
void PrintTiming(std::FILE* out, int64_t games, int64_t turns, double cpu_seconds,
                 double wall_seconds, int threads);

}  // namespace quorbis::sim
