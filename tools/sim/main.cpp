// quorbis-sim: plays games of computer players only, headless and as fast as
// the machine allows, and prints what happened in them.
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/autoplay.h"
#include "engine/game_trace.h"
#include "engine/save_game.h"
#include "figures.h"
#include "ledger_check.h"
#include "report.h"
#include "robot/master.h"
#include "state/board.h"
#include "state/new_game.h"
#include "state/rng.h"
#include "summary_file.h"
#include "trace.h"

namespace quorbis::sim {
namespace {

// Printed by --help or -h, which then exits 0.
constexpr const char* kUsage =
    "Usage: quorbis-sim [options]\n"
    "       quorbis-sim merge [--no-timing] [--summary-json FILE] SUMMARY.json...\n"
    "       quorbis-sim replay [--save FILE] TRACE\n"
    "Plays games of computer players only and prints a summary.\n\n"
    "  --players LIST   2 to 4 levels in seat order, e.g. master,hard,normal,easy\n"
    "                   (default hard,normal,easy,easy)\n"
    "  --games N        number of games (default 100)\n"
    "  --seed S         seed of the random generator (default 1); game i of a run\n"
    "                   plays the same whatever the threads or shards\n"
    "  --turn-cap T     stop a game after T player-turns (default 5000)\n"
    "  --cash C         starting cash of every player, 0 to 1000000000000 (default 1500)\n"
    "  --alternate      rotate the seat order by one seat each game\n"
    "  --rotate         seat the players by the set-up dialog's random rotation\n"
    "  --jobs N         threads playing games (default: one per processor)\n"
    "  --shard K/N      play only the K-th of N equal slices of the games (K from 1)\n"
    "  --summary-json FILE  also write the summary to FILE, for 'quorbis-sim merge',\n"
    "                   with each level's figures of the results window (rent,\n"
    "                   squares, upgrades, casino, bank interest, jail, cards, how\n"
    "                   the players went out): totals and means per player-game\n"
    "  --trace FILE     write every game event to FILE, one JSON object a line\n"
    "  --check          balance every game's books from its events; exit 1 at a\n"
    "                   dollar they cannot explain\n"
    "  --check-file F   check the trace F written before (plays no games)\n"
    "                   (the games then play in order on one thread)\n"
    "  --no-timing      leave out the timing lines (for comparing summaries)\n"
    "  --no-progress    no progress bar (it shows only when stderr is a terminal)\n"
    "  --version        the program's version\n"
    "  --help           this text\n\n"
    "'quorbis-sim merge' combines the summary files of the shards of one run into\n"
    "the summary that the whole run prints.\n"
    "'quorbis-sim replay' plays again the game of a trace the game wrote\n"
    "(last-game-trace.jsonl in its data folder, or quorbis --trace FILE) and says\n"
    "where it parts from the trace, if it does; --save writes the state of the\n"
    "game where the replay stopped to FILE, in the layout of a saved game.\n";

// The most starting cash a run accepts: with every balance under a trillion
// dollars, the sums, interest and Currency products of a game stay far inside
// 64 bits.
constexpr Dollars kMaxCash = 1'000'000'000'000;

// Case is ignored and each level's first letter is accepted, so "Master", "MASTER" and "m" all
// give Master.
bool ParseLevel(std::string_view word, RobotLevel* level) {
  std::string w(word);
  for (char& c : w) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (w == "easy" || w == "e") {
    *level = RobotLevel::Easy;
  } else if (w == "normal" || w == "n") {
    *level = RobotLevel::Normal;
  } else if (w == "hard" || w == "h") {
    *level = RobotLevel::Hard;
  } else if (w == "master" || w == "m") {
    *level = RobotLevel::Master;
  } else {
    return false;
  }
  return true;
}

// Splits at commas, so an empty entry as in "hard,,easy", or a trailing comma, fails in
// ParseLevel. The list must end with 2 to kMaxPlayers seats.
bool ParsePlayers(std::string_view list, std::vector<RobotLevel>* seats) {
  seats->clear();
  while (true) {
    const size_t comma = list.find(',');
    RobotLevel level = RobotLevel::Easy;
    if (!ParseLevel(list.substr(0, comma), &level)) return false;
    seats->push_back(level);
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return seats->size() >= 2 && seats->size() <= kMaxPlayers;
}

template <typename Int>
bool ParseNumber(std::string_view text, Int* value, Int min) {
  Int v{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < min) return false;
  *value = v;
  return true;
}

// "2/4" gives shard 2 of 4. "0/4" fails the lower bound, "5/4" fails the K <= N test, and text
// without a slash fails.
bool ParseShard(std::string_view text, int* shard, int* shards) {
  const size_t slash = text.find('/');
  if (slash == std::string_view::npos) return false;
  return ParseNumber<int>(text.substr(0, slash), shard, 1) &&
         ParseNumber<int>(text.substr(slash + 1), shards, 1) && *shard <= *shards;
}

// Counts the processors this process may run on, so a run pinned to some of them starts no more
// threads than that. If the mask cannot be read it falls back to the hardware count, and it never
// returns less than 1.
int ProcessorCount() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(CPU_COUNT(&set), 1);
  return static_cast<int>(std::max(std::thread::hardware_concurrency(), 1u));
}

// One command-line option: its name, what a good value looks like (nullptr
// for a switch without a value), and what it sets; `set` returns false for a
// bad value.
struct Option {
  std::string_view name;
  const char* expected;
  std::function<bool(std::string_view)> set;
};

// Returns 0 to go on, or the exit code (-1: done, exit 0).
int ParseOptions(int argc, char** argv, SimOptions* o, bool* progress) {
  // The default seats go in first, so --players replaces them; any option given twice keeps its
  // last value.
  ParsePlayers("hard,normal,easy,easy", &o->seats);
  *progress = isatty(STDERR_FILENO) != 0;
  // Makes the setter of a file-name option: it stores the value and rejects an empty name.
  auto file = [](std::string* path) {
    return [path](std::string_view v) { return *path = v, !v.empty(); };
  };
  // Makes the setter of a switch: it runs `action` and ignores the value it is handed.
  auto flag = [](auto action) { return [action](std::string_view) { return action(), true; }; };
  // clang-format off
  const Option options[] = {
      {"--players", "2 to 4 of easy, normal, hard", [&](auto v) { return ParsePlayers(v, &o->seats); }},
      {"--games", "a whole number from 1", [&](auto v) { return ParseNumber<int64_t>(v, &o->games, 1); }},
      {"--seed", "a whole number from 0", [&](auto v) { return ParseNumber<uint64_t>(v, &o->seed, 0); }},
      {"--turn-cap", "a whole number from 1", [&](auto v) { return ParseNumber<int64_t>(v, &o->turn_cap, 1); }},
      {"--cash", "whole dollars from 0 to 1000000000000", [&](auto v) { return ParseNumber<Dollars>(v, &o->cash, 0) && o->cash <= kMaxCash; }},
      {"--jobs", "1 to 1024 threads", [&](auto v) { return ParseNumber<int>(v, &o->jobs, 1) && o->jobs <= 1024; }},
      {"--shard", "K/N with 1 <= K <= N", [&](auto v) { return ParseShard(v, &o->shard, &o->shards); }},
      {"--summary-json", "a file name", file(&o->summary_json_path)},
      {"--trace", "a file name", file(&o->trace_path)},
      {"--check", nullptr, flag([&] { o->check = true; })},
      {"--check-file", "a file name", file(&o->check_file)},
      {"--alternate", nullptr, flag([&] { o->order = SeatOrder::Alternate; })},
      {"--rotate", nullptr, flag([&] { o->order = SeatOrder::Random; })},
      {"--no-timing", nullptr, flag([&] { o->timing = false; })},
      {"--no-progress", nullptr, flag([&] { *progress = false; })},
  };
  // clang-format on
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return -1;
    }
    if (arg == "--version") {
      std::printf("quorbis-sim %s\n", QUORBIS_VERSION);
      return -1;
    }
    // Options match by exact name only, so a --name=value form is an unknown option.
    const auto opt = std::find_if(std::begin(options), std::end(options),
                                  [&](const Option& each) { return each.name == arg; });
    if (opt == std::end(options)) {
      std::fprintf(stderr, "quorbis-sim: unknown option '%s' (see quorbis-sim --help)\n", argv[i]);
      return 2;
    }
    if (!opt->expected) {
      opt->set({});
      continue;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "quorbis-sim: %s needs a value (%s)\n", argv[i], opt->expected);
      return 2;
    }
    // The next argument is taken as the value whatever it looks like. A bad value is reported with
    // its option and what was expected.
    const std::string_view v = argv[++i];
    if (!opt->set(v)) {
      std::fprintf(stderr, "quorbis-sim: bad value '%s' for %s (%s)\n", argv[i], argv[i - 1],
                   opt->expected);
      return 2;
    }
  }
  // A jobs count of 0, which --jobs never gives since it takes 1 to 1024, is replaced by the
  // processor count.
  if (o->jobs == 0) o->jobs = ProcessorCount();
  // Figures are counted only for a summary file, so a plain run attaches no counting listener.
  o->figures = !o->summary_json_path.empty();
  return 0;
}

class ProgressBar {
 public:
  ProgressBar(bool enabled, int64_t total) : enabled_(enabled), total_(total) {}
  void Update(int64_t done) {
    if (!enabled_) return;
    // Redraws only when the tenth of a percent changes, or at the end. 37 of 200 games is 185
    // permille, shown as 18.5% with 7 of the 40 marks filled.
    const int permille = static_cast<int>(done * 1000 / total_);
    if (permille == last_ && done != total_) return;
    last_ = permille;
    constexpr int kWidth = 40;
    const int filled = static_cast<int>(done * kWidth / total_);
    char bar[kWidth + 1];
    std::memset(bar, '.', kWidth);
    // The bar starts as all dots, then its first `filled` places become #.
    std::memset(bar, '#', static_cast<size_t>(filled));
    bar[kWidth] = '\0';
    std::fprintf(stderr, "\r[%s] %5.1f%% %lld/%lld games", bar, permille / 10.0,
                 static_cast<long long>(done), static_cast<long long>(total_));
    std::fflush(stderr);
  }
  bool enabled() const { return enabled_; }
  void Finish() {
    // Returns to the start of the line and clears it, so the summary does not follow the bar on
    // the same line.
    if (enabled_) std::fprintf(stderr, "\r\033[K");
  }

 private:
  bool enabled_;
  int64_t total_;
  int last_ = -1;
};

// Plays game `game` of the run on `autoplay` and counts it. Everything the
// game does follows from the run's seed and the game's index alone.
// With `figures` (the listener of `autoplay`) it counts the game's figures too.
void PlayGame(Autoplay& autoplay, const SimOptions& o, int64_t game, Tally& tally,
              TraceWriter* trace, FiguresListener* figures) {
  const int n = static_cast<int>(o.seats.size());
  // The game's generator is seeded from the run seed and the game index alone, so the thread or
  // shard that plays a game does not change it.
  autoplay.game().rng.Seed(Rng::GameSeed(o.seed, static_cast<uint64_t>(game)));
  int first = 0;  // the seat that moves first
  // With 4 seats, game 5 starts at seat 1, so the seats move 1, 2, 3, 0.
  if (o.order == SeatOrder::Alternate) first = static_cast<int>(game % n);
  // The set-up dialog seats player k at (k + r + 1) mod n.
  if (o.order == SeatOrder::Random) first = (n - SeatingRotation(autoplay.game().rng, n) - 1) % n;
  std::array<RobotLevel, kMaxPlayers> levels{};
  std::array<int, kMaxPlayers> seat_of{};
  // levels[k] is the level of the k-th mover, and seat_of[k] is its seat in --players order, which
  // the tally uses to credit results to seats.
  for (int k = 0; k < n; ++k) {
    seat_of[k] = (first + k) % n;
    levels[k] = o.seats[seat_of[k]];
  }
  const auto played = std::span(levels).first(n);
  const auto seats = std::span(seat_of).first(n);
  // Traces number games from 1, while the game index counts from 0.
  if (trace) trace->BeginGame(game + 1, played, seats, o.cash);
  // The counter restarts before each game, so the figures added after it hold that game alone,
  // filed under the movers' levels.
  if (figures) figures->counter.Start(n);
  tally.Add(autoplay.Play(played, o.cash, o.turn_cap), seats);
  if (figures) tally.AddFigures(figures->counter.figures(), played);
}

// What one thread counted: its games, and what its front end saw.
void CountFrontEnd(const Autoplay& autoplay, Tally& tally) {
  tally.AddLandings(autoplay.front_end().landings);
  tally.AddStuckModals(autoplay.front_end().stuck_modals);
}

// Plays the games of `range` on `jobs` threads. Threads take small batches of
// games as they go, so a thread slowed by other programs does less of the
// work; since each game depends only on its index, who plays it does not
// matter.
Tally PlayInParallel(const SimOptions& o, GameRange range, int jobs, ProgressBar& bar) {
  // Batches of 8 mean the shared counter is touched seldom, while little work is left for the
  // slowest thread at the end.
  constexpr int64_t kBatch = 8;
  std::atomic<int64_t> next{0}, done{0};
  // Each thread fills its own Tally, so the games need no lock; the tallies are merged once every
  // thread is done.
  std::vector<Tally> tallies(static_cast<size_t>(jobs), Tally(static_cast<int>(o.seats.size())));
  auto work = [&](Tally& tally) {
    Autoplay autoplay(o.seed);
    FiguresListener figures;
    if (o.figures) autoplay.set_listener(&figures);
    while (true) {
      // Each fetch_add returns a different start, so no batch is played twice. With 20 games the
      // batches start at 0, 8 and 16, the last cut to 4 games, and a thread that draws 24 stops.
      const int64_t from = next.fetch_add(kBatch, std::memory_order_relaxed);
      if (from >= range.count) break;
      const int64_t to = std::min(from + kBatch, range.count);
      for (int64_t i = from; i < to; ++i)
        PlayGame(autoplay, o, range.first + i, tally, nullptr, o.figures ? &figures : nullptr);
      done.fetch_add(to - from, std::memory_order_relaxed);
    }
    // The listener is detached before `figures` goes out of scope at the end of the lambda.
    autoplay.set_listener(nullptr);
    CountFrontEnd(autoplay, tally);
  };
  std::vector<std::thread> threads;
  // Threads 1 to jobs - 1 start here; this thread plays as job 0 itself.
  for (int t = 1; t < jobs; ++t) threads.emplace_back(work, std::ref(tallies[t]));
  if (bar.enabled()) {
    // The first thread's share is played below; the bar is drawn between
    // batches of the others.
    std::thread watcher([&] {
      // Polls the done count every 100 ms and draws the bar, leaving the game threads to play.
      while (done.load() < range.count) {
        bar.Update(done.load());
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    });
    work(tallies[0]);
    for (std::thread& t : threads) t.join();
    watcher.join();
  } else {
    work(tallies[0]);
    for (std::thread& t : threads) t.join();
  }
  // A last update draws the bar at 100% however the polling ended.
  bar.Update(range.count);
  // All tallies are summed into the first, which is then moved out.
  for (size_t t = 1; t < tallies.size(); ++t) tallies[0].Merge(tallies[t]);
  return std::move(tallies[0]);
}

// The games in order on this thread, each written to the trace as it ends.
// Returns false, having said why, when the trace cannot be written.
bool PlayTraced(const SimOptions& o, GameRange range, std::FILE* file, ProgressBar& bar,
                Tally& tally, TraceChecker* checker) {
  Autoplay autoplay(o.seed);
  TraceWriter trace(file, checker);
  trace.set_autoplay(&autoplay);
  // With figures, the counting listener sits in front of the trace and passes each event on, so
  // the trace sees every event either way.
  FiguresListener figures(&trace);
  autoplay.set_listener(o.figures ? static_cast<GameEventListener*>(&figures) : &trace);
  bool ok = true;
  // The loop stops after the first game whose trace could not be written.
  for (int64_t i = 0; i < range.count && ok; ++i) {
    PlayGame(autoplay, o, range.first + i, tally, &trace, o.figures ? &figures : nullptr);
    // A full disk or a closed pipe stops the run at once, with the reason.
    if (file && (std::fflush(file) != 0 || std::ferror(file))) {
      std::fprintf(stderr, "quorbis-sim: cannot write %s: %s\n", o.trace_path.c_str(),
                   std::strerror(errno));
      ok = false;
    }
    bar.Update(i + 1);
  }
  autoplay.set_listener(nullptr);
  CountFrontEnd(autoplay, tally);
  // Close is tried only when every flush succeeded, so a write error is reported once.
  if (ok && !trace.Close()) {
    std::fprintf(stderr, "quorbis-sim: cannot write %s: %s\n", o.trace_path.c_str(),
                 std::strerror(errno));
    ok = false;
  }
  return ok;
}

// Flushes the summary to stdout; a full disk or a closed pipe is an error
// with its reason, never a silent exit.
int FinishOutput() {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "quorbis-sim: cannot write the summary: %s\n", std::strerror(errno));
    return 1;
  }
  return 0;
}

int Run(const SimOptions& o, bool progress) {
  // Only this shard's slice of the games is played, but each game keeps its index in the whole
  // run.
  const GameRange range = ShardRange(o.games, o.shard, o.shards);
  std::FILE* trace_file = nullptr;
  if (!o.trace_path.empty()) {
    trace_file = std::fopen(o.trace_path.c_str(), "w");
    if (!trace_file) {
      std::fprintf(stderr, "quorbis-sim: cannot write %s: %s\n", o.trace_path.c_str(),
                   std::strerror(errno));
      return 1;
    }
  }
  // The summary file is opened before the games, so that a bad path costs
  // nothing.
  SummaryFile summary{o, range, Tally(static_cast<int>(o.seats.size()))};
  // The summary file is closed on every return, including the early ones below.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> summary_file(nullptr, std::fclose);
  if (!o.summary_json_path.empty()) {
    summary_file.reset(std::fopen(o.summary_json_path.c_str(), "w"));
    if (!summary_file) {
      std::fprintf(stderr, "quorbis-sim: cannot write %s: %s\n", o.summary_json_path.c_str(),
                   std::strerror(errno));
      return 1;
    }
  }

  // A trace, or the ledger check that reads one, is written by one thread.
  const bool traced = trace_file || o.check;
  TraceChecker checker;
  // Never more threads than games. A trace or a check needs the games in order, so it uses one
  // thread.
  const int jobs = traced ? 1 : static_cast<int>(std::min<int64_t>(o.jobs, range.count));
  ProgressBar bar(progress, range.count);
  const auto start = std::chrono::steady_clock::now();
  const std::clock_t cpu_start = std::clock();
  if (traced) {
    if (!PlayTraced(o, range, trace_file, bar, summary.tally, o.check ? &checker : nullptr))
      return 1;
  } else {
    // With no games in this shard, jobs is 0 and is raised to 1.
    summary.tally = PlayInParallel(o, range, std::max(jobs, 1), bar);
  }
  // std::clock measures processor time for the whole process, so with several threads cpu_seconds
  // can exceed wall_seconds.
  summary.cpu_seconds = static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC;
  summary.wall_seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  summary.threads = std::max(jobs, 1);
  bar.Finish();

  // The summary file is written before anything is printed, and a failure there ends the run with
  // 1.
  if (summary_file && !WriteSummaryFile(summary, summary_file.get(), o.summary_json_path)) return 1;
  PrintSummary(stdout, summary);
  if (o.timing) PrintMasterStats(stdout);
  // Balance is reported only with --check; without it the run counts as balanced.
  const bool balanced = !o.check || ReportCheck(checker.summary());
  const int written = FinishOutput();
  // A failed write of the summary and an unbalanced game both give exit 1.
  return written != 0 ? written : balanced ? 0 : 1;
}

// quorbis-sim merge [--no-timing] [--summary-json FILE] FILE...
int Replay(int argc, char** argv) {
  std::string trace_path;
  std::string save_path;
  // Arguments start at 2, past the program and the word replay. One trace path is accepted, plus
  // an optional --save with a non-empty name.
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--save") {
      if (i + 1 >= argc || argv[i + 1][0] == '\0') {
        std::fprintf(stderr, "quorbis-sim: --save needs a file name\n");
        return 2;
      }
      save_path = argv[++i];
    } else if (arg.starts_with("--") || !trace_path.empty()) {
      std::fprintf(stderr, "quorbis-sim: replay takes one trace (see quorbis-sim --help)\n");
      return 2;
    } else {
      trace_path = std::string(arg);
    }
  }
  if (trace_path.empty()) {
    std::fprintf(stderr, "quorbis-sim: replay needs the trace of a game\n");
    return 2;
  }
  std::string text;
  std::string error;
  if (!ReadWholeFile(trace_path, &text, &error)) {
    std::fprintf(stderr, "quorbis-sim: %s\n", error.c_str());
    return 1;
  }
  const ReplayOutcome r = ReplayTrace(text);
  // The state where the replay stopped is saved even when the replay parts from the trace, before
  // that is reported.
  if (!save_path.empty() && !r.final_game.empty() &&
      !WriteFileAtomically(save_path, r.final_game, &error)) {
    std::fprintf(stderr, "quorbis-sim: %s\n", error.c_str());
    return 1;
  }
  if (!r.complete) {
    // r.line is where in the trace the replay parted, printed in file:line form.
    std::fprintf(stderr, "quorbis-sim: %s:%zu: the replay parts from the trace: %s\n",
                 trace_path.c_str(), r.line, r.why.c_str());
    return 1;
  }
  std::printf("replayed to the end of the trace: %llu steps, %d clicks between steps\n",
              static_cast<unsigned long long>(r.steps), r.clicks_between_steps);
  return 0;
}

int Merge(int argc, char** argv) {
  bool timing = true;
  std::string out_path;
  std::vector<SummaryFile> parts;
  // Options and files may come in any order. Each file is read into a new part at once, and the
  // first that cannot be read ends the merge with 1.
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--no-timing") {
      timing = false;
    } else if (arg == "--summary-json") {
      if (i + 1 >= argc || argv[i + 1][0] == '\0') {
        std::fprintf(stderr, "quorbis-sim: --summary-json needs a file name\n");
        return 2;
      }
      out_path = argv[++i];
    } else if (arg.starts_with("--")) {
      std::fprintf(stderr, "quorbis-sim: unknown option '%s' (see quorbis-sim --help)\n", argv[i]);
      return 2;
    } else {
      std::string error;
      if (!ReadSummaryFile(argv[i], &parts.emplace_back(), &error)) {
        std::fprintf(stderr, "quorbis-sim: %s\n", error.c_str());
        return 1;
      }
    }
  }
  if (parts.empty()) {
    std::fprintf(stderr, "quorbis-sim: merge needs the summary files of a run\n");
    return 2;
  }
  SummaryFile whole;
  std::string error;
  // MergeSummaries returns false with the reason in `error` when the parts cannot be combined.
  if (!MergeSummaries(parts, &whole, &error)) {
    std::fprintf(stderr, "quorbis-sim: cannot merge: %s\n", error.c_str());
    return 1;
  }
  // Timing changes only what is printed, not the merged figures.
  whole.options.timing = timing;
  if (!out_path.empty()) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(out_path.c_str(), "w"),
                                                      std::fclose);
    if (!f) {
      std::fprintf(stderr, "quorbis-sim: cannot write %s: %s\n", out_path.c_str(),
                   std::strerror(errno));
      return 1;
    }
    if (!WriteSummaryFile(whole, f.get(), out_path)) return 1;
  }
  PrintSummary(stdout, whole);
  return FinishOutput();
}

}  // namespace
}  // namespace quorbis::sim

int main(int argc, char** argv) {
  // Merge and replay are chosen by the first argument alone; anything else is a play run.
  if (argc > 1 && std::string_view(argv[1]) == "merge") return quorbis::sim::Merge(argc, argv);
  if (argc > 1 && std::string_view(argv[1]) == "replay") return quorbis::sim::Replay(argc, argv);
  quorbis::sim::SimOptions options;
  bool progress = false;
  const int rc = quorbis::sim::ParseOptions(argc, argv, &options, &progress);
  // -1 means help or the version was printed, which exits 0; other nonzero codes are usage errors.
  if (rc != 0) return rc < 0 ? 0 : rc;
  // --check-file checks a trace already written and plays no games, so the playing options are
  // parsed but not used.
  if (!options.check_file.empty()) return quorbis::sim::CheckTraceFile(options.check_file);
  return quorbis::sim::Run(options, progress);
}
