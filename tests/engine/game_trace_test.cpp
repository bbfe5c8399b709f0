// The trace a game writes as it is played, and its replay without windows:
// a person who clicks while the steps of a turn are still waiting is
// replayed between the same two steps, a resumed game replays from its save,
// a trace that parts from the game says where, and a trace that cannot be
// written never stops the game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/commands.h"
#include "engine/game_trace.h"
#include "engine/save_game.h"
#include "engine/turn.h"
#include "support/fuzz_driver.h"
#include "support/game_fixture.h"

namespace quorbis {
namespace {

namespace fs = std::filesystem;
using testing::FuzzDriver;
using testing::GameFixture;
using testing::SeatSpec;

// Feeds `rec` from a headless front end the way the game on screen feeds it:
// the events, turn starts, commands and steps, and the end of every modal
// window's wait.
void Record(Game& g, HeadlessFrontEnd& ui, TraceRecorder& rec) {
  ui.on_event = [&g, &rec, before = ui.on_event](const GameEvent& e) {
    rec.OnEvent(g, e);
    if (before) before(e);
  };
  ui.on_turn_start = [&g, &rec, before = ui.on_turn_start] {
    rec.OnTurnStart(g);
    if (before) before();
  };
  ui.on_command = [&rec](const Command& c) { rec.OnCommand(c); };
  ui.on_turn_step = [&rec] { rec.OnTurnStep(); };
  ui.on_modal_end = [&rec](GameWindow) { rec.OnModalEnd(); };
}

struct Played {
  std::string trace;
  std::string end;
  std::vector<std::string> history;
  // People's commands taken while posted steps were waiting.
  int clicks_between_steps = 0;
};

struct SeatsAndSeed {
  std::vector<SeatSpec> seats;
  uint64_t seed;
};

// A game played by a person who often clicks before the game has settled.
Played PlayRecorded(const SeatsAndSeed& s, int throws, const std::string& path = {},
                    std::vector<std::string>* errors = nullptr) {
  GameFixture fx(s.seats, s.seed);
  fx.ui.animate = true;  // as on screen: the token's walk is a step of its own
  FuzzDriver driver(fx.g, fx.ui, s.seed * 31);
  driver.clicks_between_steps = 40;
  TraceRecorder rec(path);
  if (errors) rec.on_error = [errors](const std::string& e) { errors->push_back(e); };
  Record(fx.g, fx.ui, rec);
  Played out;
  fx.ui.on_command = [&](const Command& c) {
    rec.OnCommand(c);
    if (!IsRobotCommand(c.kind) && fx.ui.HasPending()) ++out.clicks_between_steps;
  };
  StartNewGame(fx.g);
  const testing::FuzzResult r = driver.Play(throws);
  EXPECT_TRUE(r.stuck.empty()) << r.stuck;
  fx.ui.RunUntilIdle();
  out.trace = rec.text();
  out.end = SaveGameText(fx.g, {});
  out.history = fx.ui.history;
  return out;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The replay a trace without step counts would allow: every person's
// command once the game has settled. Returns the end, or "" where the game
// refused a command the trace holds.
std::string ReplayOnceSettled(const SeatsAndSeed& s, const std::string& trace) {
  GameFixture fx(s.seats, s.seed);
  fx.ui.animate = true;
  std::vector<nlohmann::json> entries;
  for (const std::string& line : Lines(trace)) entries.push_back(nlohmann::json::parse(line));
  size_t next = 2;
  bool ok = true;
  // Whether the last person's command reached its operation. The listener
  // stays installed for the whole replay, so what it writes lives as long.
  bool reached = false;
  fx.ui.on_command = [&](const Command& seen) { reached |= !IsRobotCommand(seen.kind); };
  auto apply_next = [&] {
    const nlohmann::json& e = entries[next++];
    if (e.contains("end_of_modal")) {
      ok = false;
      return;
    }
    const std::optional<Command> c = ParseCommand(e["command"].get<std::string>());
    if (!c || IsRobotCommand(c->kind)) return;  // his choices come by themselves
    reached = false;
    ApplyCommand(fx.g, *c);
    if (!reached) ok = false;
  };
  fx.ui.on_modal = [&](GameWindow) {
    while (ok && next < entries.size() && !entries[next].contains("end_of_modal")) apply_next();
    if (next < entries.size()) ++next;
  };
  StartNewGame(fx.g);
  while (ok && next < entries.size()) {
    if (fx.ui.HasPending()) {
      fx.ui.RunUntilIdle(1);
      continue;
    }
    apply_next();
  }
  fx.ui.RunUntilIdle();
  return ok ? SaveGameText(fx.g, {}) : std::string();
}

const std::vector<SeatsAndSeed>& Setups() {
  static const std::vector<SeatsAndSeed> setups = {
      {{{"Ann"}, {"Bob", true, RobotLevel::Normal}}, 21},
      {{{"Ann"}, {"Bob"}, {"Cy", true, RobotLevel::Hard}}, 22},
      {{{"Ann", false, RobotLevel::Easy, 400}, {"Bob", true, RobotLevel::Easy, 400}}, 23},
      {{{"Ann"}, {"Bob", true, RobotLevel::Easy}, {"Cy"}, {"Di", true, RobotLevel::Master}}, 24},
  };
  return setups;
}

TEST(GameTrace, ClicksBetweenPendingStepsReplayAtTheirStep) {
  int clicks_between_steps = 0;
  int settled_replays_that_part = 0;
  for (const SeatsAndSeed& s : Setups()) {
    SCOPED_TRACE(s.seed);
    const Played first = PlayRecorded(s, 120);
    clicks_between_steps += first.clicks_between_steps;

    auto g = std::make_unique<Game>();
    HeadlessFrontEnd ui;
    const ReplayOutcome r = ReplayTrace(first.trace, *g, ui);
    ASSERT_TRUE(r.complete) << "line " << r.line << ": " << r.why;
    EXPECT_EQ(r.final_game, first.end);
    EXPECT_EQ(ui.history, first.history);
    EXPECT_EQ(r.clicks_between_steps, first.clicks_between_steps);

    // Without the counts the same clicks land after steps they came before.
    if (ReplayOnceSettled(s, first.trace) != first.end) ++settled_replays_that_part;
  }
  EXPECT_GT(clicks_between_steps, 100);
  EXPECT_GT(settled_replays_that_part, 0)
      << "no game needed the step counts: the test no longer shows what they are for";
}

// A person mutes and unmutes the game while it runs (F7): whether a step
// waits for a sound or for a moment of quiet follows the options of the
// moment, so the replay must change them between the same two steps.
TEST(GameTrace, SoundOptionsChangedDuringTheGameReplayBetweenTheSameSteps) {
  const SeatsAndSeed s = Setups()[1];
  GameFixture fx(s.seats, s.seed);
  fx.ui.animate = true;
  FuzzDriver driver(fx.g, fx.ui, 77);
  driver.clicks_between_steps = 40;
  TraceRecorder rec("");
  Record(fx.g, fx.ui, rec);
  int steps = 0;
  fx.ui.on_turn_step = [&] {
    // Every ninth step the game is muted or unmuted, now and then with all
    // sound off as well, just before the step runs.
    if (++steps % 9 == 0) fx.g.Mute = !fx.g.Mute;
    if (steps % 31 == 0) fx.g.SoundOff = !fx.g.SoundOff;
    rec.OnTurnStep();
  };
  // The options each event of the game happened under.
  std::vector<std::pair<bool, bool>> heard;
  fx.ui.on_event = [&, recorded = fx.ui.on_event](const GameEvent& e) {
    heard.emplace_back(fx.g.Mute, fx.g.SoundOff);
    recorded(e);
  };
  StartNewGame(fx.g);
  driver.Play(80);
  fx.ui.RunUntilIdle();
  ASSERT_GT(steps, 40);
  EXPECT_NE(rec.text().find("\"options\":{\"mute\":true"), std::string::npos);

  auto g = std::make_unique<Game>();
  HeadlessFrontEnd ui;
  std::vector<std::pair<bool, bool>> replayed;
  ui.on_event = [&](const GameEvent&) { replayed.emplace_back(g->Mute, g->SoundOff); };
  const ReplayOutcome r = ReplayTrace(rec.text(), *g, ui);
  ASSERT_TRUE(r.complete) << "line " << r.line << ": " << r.why;
  EXPECT_EQ(r.final_game, SaveGameText(fx.g, {}));
  EXPECT_EQ(replayed, heard);
}

TEST(GameTrace, AResumedGameReplaysFromItsSave) {
  const SeatsAndSeed s = Setups()[3];
  // A game played for a while, saved at the start of a turn as the game does.
  std::string saved;
  {
    GameFixture fx(s.seats, s.seed);
    fx.ui.animate = true;
    FuzzDriver driver(fx.g, fx.ui, 5);
    fx.ui.on_turn_start = [&] { saved = SaveGameText(fx.g, {}); };
    StartNewGame(fx.g);
    driver.Play(40);
  }
  ASSERT_FALSE(saved.empty());

  // Resumed in a new game, and played on with clicks between the steps.
  auto g = std::make_unique<Game>();
  HeadlessFrontEnd ui;
  ui.animate = true;
  g->ui = &ui;
  SetOptionDefaults(*g);
  SaveExtras extras;
  ASSERT_EQ(LoadGameText(saved, *g, extras), "");
  FuzzDriver driver(*g, ui, 6);
  driver.clicks_between_steps = 40;
  TraceRecorder rec("");
  Record(*g, ui, rec);
  ResumeGame(*g);
  driver.Play(60);
  ui.RunUntilIdle();
  const std::string end = SaveGameText(*g, {});

  const std::vector<std::string> lines = Lines(rec.text());
  ASSERT_GT(lines.size(), 2u);
  const nlohmann::json start = nlohmann::json::parse(lines[1]);
  EXPECT_EQ(start["start"], "saved");
  const ReplayOutcome r = ReplayTrace(rec.text());
  ASSERT_TRUE(r.complete) << "line " << r.line << ": " << r.why;
  EXPECT_EQ(r.final_game, end);
}

// A trace changed in one place: the replay stops at that line.
struct Damage {
  const char* name;
  // Changes the lines; returns the line (from 1) the replay must stop at.
  std::function<size_t(std::vector<std::string>&)> apply;
};

size_t FindLine(const std::vector<std::string>& lines, const std::string& part, size_t from = 2) {
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i].find(part) != std::string::npos) return i;
  return lines.size();
}

TEST(GameTrace, AReplayStopsWhereTheTracePartsFromTheGame) {
  const Played first = PlayRecorded(Setups()[1], 60);
  const std::vector<std::string> original = Lines(first.trace);
  auto set_json = [](std::string& line, const char* key, nlohmann::json value) {
    nlohmann::json j = nlohmann::json::parse(line);
    j[key] = std::move(value);
    line = j.dump();
  };
  const std::vector<Damage> damages = {
      {"another program's file",
       [](std::vector<std::string>& l) {
         l[0] = R"({"trace":"quorbis-sim","version":3})";
         return size_t{1};
       }},
      {"a newer version",
       [&](std::vector<std::string>& l) {
         set_json(l[0], "version", kTraceVersion + 1);
         return size_t{1};
       }},
      {"one player",
       [&](std::vector<std::string>& l) {
         nlohmann::json j = nlohmann::json::parse(l[1]);
         j["players"].erase(1);
         j["players"].erase(1);
         l[1] = j.dump();
         return size_t{2};
       }},
      {"a command the game does not know",
       [&](std::vector<std::string>& l) {
         const size_t i = FindLine(l, "\"command\"");
         set_json(l[i], "command", "jump 3");
         return i + 1;
       }},
      {"steps going backwards",
       [&](std::vector<std::string>& l) {
         const size_t i = FindLine(l, "\"command\"", FindLine(l, "\"step\":1") + 1);
         set_json(l[i], "step", 0);
         return i + 1;
       }},
      {"the clicks shifted a step late",
       [&](std::vector<std::string>& l) {
         // The first throw, with nothing posted yet: a step later is a step
         // the game never posts while it waits for the click.
         const size_t i = FindLine(l, "\"command\"");
         for (size_t k = i; k < l.size(); ++k) {
           nlohmann::json j = nlohmann::json::parse(l[k]);
           j["step"] = j["step"].get<uint64_t>() + 1;
           l[k] = j.dump();
         }
         return i + 1;
       }},
      {"a computer player's other choice",
       [&](std::vector<std::string>& l) {
         const size_t i = FindLine(l, "robot_landing");
         nlohmann::json j = nlohmann::json::parse(l[i]);
         const std::string c = j["command"].get<std::string>();
         j["command"] = c == "robot_landing 0" ? "robot_landing 1" : "robot_landing 0";
         l[i] = j.dump();
         return i + 1;
       }},
      {"a person's click dropped",
       [&](std::vector<std::string>& l) {
         const size_t i = FindLine(l, "\"throw\"");
         l.erase(l.begin() + static_cast<std::ptrdiff_t>(i));
         // Whatever comes next now finds the game still waiting for the throw.
         return i + 1;
       }},
  };
  // A game that crashed while writing its last line: the trace replays up
  // to it (and its computer players choose as before), where an unfinished
  // line anywhere else is damage.
  {
    std::string cut = first.trace;
    cut.resize(cut.size() - 6);
    const ReplayOutcome r = ReplayTrace(cut);
    EXPECT_TRUE(r.complete) << "line " << r.line << ": " << r.why;
    const size_t middle = cut.find('\n', cut.size() / 2);
    cut.erase(middle - 3, 3);
    EXPECT_FALSE(ReplayTrace(cut).complete);
  }
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    std::vector<std::string> lines = original;
    const size_t expected = d.apply(lines);
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    const ReplayOutcome r = ReplayTrace(text);
    EXPECT_FALSE(r.complete);
    EXPECT_EQ(r.line, expected) << r.why;
    EXPECT_FALSE(r.why.empty());
  }
}

TEST(GameTrace, ATraceThatCannotBeWrittenNeverStopsTheGame) {
  const fs::path dir =
      fs::temp_directory_path() / ("quorbis_trace_test_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  { std::ofstream(dir / "a file") << "not a folder"; }
  const SeatsAndSeed s = Setups()[0];
  const Played quiet = PlayRecorded(s, 60);

  struct PathCase {
    const char* name;
    std::string path;
    bool writable;
  };
  const std::vector<PathCase> cases = {
      {"a fresh folder", (dir / "new folder" / "trace.jsonl").string(), true},
      {"a folder that is a file", (dir / "a file" / "trace.jsonl").string(), false},
      {"a full disk", "/dev/full", false},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> errors;
    const Played played = PlayRecorded(s, 60, c.path, &errors);
    // The game went on exactly as without a file, its trace whole in memory.
    EXPECT_EQ(played.end, quiet.end);
    EXPECT_EQ(played.trace, quiet.trace);
    if (c.writable) {
      EXPECT_TRUE(errors.empty());
      std::ifstream in(c.path);
      std::stringstream written;
      written << in.rdbuf();
      EXPECT_EQ(written.str(), played.trace);
    } else {
      // Told once, with the file, however many lines could not be written.
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].find(c.path), std::string::npos) << errors[0];
    }
  }
  fs::remove_all(dir);
}

TEST(GameTrace, EachGameStartsTheFileAfreshKeepingTheOneBefore) {
  const fs::path dir =
      fs::temp_directory_path() / ("quorbis_trace_keep_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const fs::path last = dir / "last.jsonl";
  const fs::path previous = dir / "previous.jsonl";
  auto read = [](const fs::path& p) {
    std::ifstream in(p);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  const SeatsAndSeed s = Setups()[0];
  GameFixture fx(s.seats, s.seed);
  fx.ui.animate = true;
  TraceRecorder rec(last.string());
  rec.KeepPreviousAt(previous.string());
  FuzzDriver driver(fx.g, fx.ui, 3);
  Record(fx.g, fx.ui, rec);

  std::vector<std::string> games;
  for (int game = 0; game < 3; ++game) {
    // The same people sit down again, as the set-up dialog seats them.
    for (int i = 0; i < fx.g.PlayerCount; ++i) {
      const Player was = fx.P(i);
      Player& p = fx.P(i);
      p = Player{};
      p.Name = was.Name;
      p.IsRobot = was.IsRobot;
      p.Level = was.Level;
      p.ColorIndex = was.ColorIndex;
      p.Color = was.Color;
      p.Cash = p.Worth = 1500;
      p.Ranking = 1;
      p.PassedGo = true;
    }
    StartNewGame(fx.g);
    driver.Play(10 * (game + 1));
    games.push_back(rec.text());
    EXPECT_EQ(read(last), games.back());
    // Every game replays from its own file, the second of a session too.
    const ReplayOutcome r = ReplayTrace(read(last));
    EXPECT_TRUE(r.complete) << "game " << game << " line " << r.line << ": " << r.why;
    if (game > 0) {
      EXPECT_EQ(read(previous), games[game - 1]);
    }
  }
  EXPECT_NE(games[1], games[2]);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace quorbis
