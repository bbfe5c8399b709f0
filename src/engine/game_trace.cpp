#include "engine/game_trace.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/commands.h"
#include "engine/save_game.h"
#include "engine/turn.h"
#include "state/new_game.h"

namespace quorbis {

namespace {

using nlohmann::json;

// Never throws: a name cut in the middle of a character is written with the
// replacement character rather than stopping the game.
std::string Dump(const json& j) {
  return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

json Options(const Game& g) {
  return {{"mute", g.Mute}, {"sound_off", g.SoundOff}};
}

}  // namespace

// --- Writing -----------------------------------------------------------------

TraceRecorder::TraceRecorder(std::string path) : path_(std::move(path)) {}

TraceRecorder::~TraceRecorder() {
  Close();
}

void TraceRecorder::OnEvent(const Game& g, const GameEvent& e) {
  if (e.type != EventType::GameStarted) return;
  json players = json::array();
  for (int i = 0; i < g.PlayerCount; ++i) {
    const Player& p = g.Players[i];
    players.push_back({{"name", std::string(p.Name.raw())},
                       {"robot", p.IsRobot},
                       {"level", static_cast<int>(p.Level)},
                       {"cash", p.Cash},
                       {"icon", p.Icon},
                       {"color", p.ColorIndex}});
  }
  const Rng::State rng = g.rng.GetState();
  json start = {{"start", "new"},
                {"seed", run_seed_},
                {"rng", {rng[0], rng[1], rng[2], rng[3]}},
                {"options", Options(g)},
                {"players", players}};
  Begin(g, Dump(start));
}

void TraceRecorder::OnTurnStart(const Game& g) {
  if (tracing_ && g.GameEpoch == epoch_) return;
  // A game that did not start here (a saved one, resumed) starts its trace
  // from the very state its turn starts from.
  json start = {{"start", "saved"}, {"options", Options(g)}, {"game", SaveGameText(g, {})}};
  Begin(g, Dump(start));
}

void TraceRecorder::OnCommand(const Command& c) {
  if (!tracing_) return;
  WriteChangedOptions();
  Write(Dump({{"step", steps_}, {"command", FormatCommand(c)}}));
}

void TraceRecorder::OnTurnStep() {
  if (tracing_) WriteChangedOptions();
  ++steps_;
}

void TraceRecorder::WriteChangedOptions() {
  if (!game_ || (game_->Mute == mute_ && game_->SoundOff == sound_off_)) return;
  mute_ = game_->Mute;
  sound_off_ = game_->SoundOff;
  Write(Dump({{"step", steps_}, {"options", Options(*game_)}}));
}

void TraceRecorder::OnModalEnd() {
  if (!tracing_) return;
  Write(Dump({{"step", steps_}, {"end_of_modal", true}}));
}

void TraceRecorder::Begin(const Game& g, const std::string& start_line) {
  Close();
  text_.clear();
  steps_ = 0;
  epoch_ = g.GameEpoch;
  game_ = &g;
  mute_ = g.Mute;
  sound_off_ = g.SoundOff;
  tracing_ = true;
  failed_ = false;
  if (!path_.empty()) {
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    // A trace that cannot be kept is simply replaced.
    if (!previous_.empty() && std::filesystem::exists(path_, ec))
      std::filesystem::rename(path_, previous_, ec);
    file_ = std::fopen(path_.c_str(), "wb");
    if (!file_) Fail(std::strerror(errno));
  }
  Write(Dump({{"trace", kTraceFormat}, {"version", kTraceVersion}}));
  Write(start_line);
}

void TraceRecorder::Write(const std::string& line) {
  text_ += line;
  text_ += '\n';
  if (!file_) return;
  // Flushed line by line: what a crash leaves behind is the game up to here.
  errno = 0;
  if (std::fputs(line.c_str(), file_) < 0 || std::fputc('\n', file_) == EOF ||
      std::fflush(file_) != 0)
    Fail(errno != 0 ? std::strerror(errno) : "write error");
}

void TraceRecorder::Fail(const std::string& why) {
  failed_ = true;
  Close();
  if (reported_) return;
  reported_ = true;
  if (on_error) on_error("the game's trace could not be written to " + path_ + ": " + why);
}

void TraceRecorder::Close() {
  if (!file_) return;
  std::fclose(file_);
  file_ = nullptr;
}

// --- Reading -----------------------------------------------------------------

namespace {

struct TraceEntry {
  size_t line = 0;
  uint64_t step = 0;
  bool modal_end = false;
  // A change of the sound options, to `mute` and `sound_off`.
  bool options = false;
  bool mute = false;
  bool sound_off = false;
  Command command;
};

struct TraceStart {
  bool saved = false;
  std::string game;  // the saved game's text
  std::vector<Player> players;
  Rng::State rng{};
  bool mute = false;
  bool sound_off = false;
};

struct ParsedTrace {
  TraceStart start;
  std::vector<TraceEntry> entries;
};

// Why line `line` cannot be read, or nothing.
struct ParseError {
  size_t line = 0;
  std::string why;
};

std::optional<TraceStart> ReadStart(const json& j, std::string* why) {
  TraceStart s;
  const std::string kind = j.at("start").get<std::string>();
  const json& options = j.at("options");
  s.mute = options.at("mute").get<bool>();
  s.sound_off = options.at("sound_off").get<bool>();
  if (kind == "saved") {
    s.saved = true;
    s.game = j.at("game").get<std::string>();
    return s;
  }
  if (kind != "new") {
    *why = "the game starts neither new nor from a saved game";
    return std::nullopt;
  }
  const json& rng = j.at("rng");
  if (!rng.is_array() || rng.size() != 4) {
    *why = "the generator's state is not four numbers";
    return std::nullopt;
  }
  for (int i = 0; i < 4; ++i) s.rng[i] = rng.at(i).get<uint64_t>();
  if ((s.rng[0] | s.rng[1] | s.rng[2] | s.rng[3]) == 0) {
    *why = "the generator's state is all zeros";
    return std::nullopt;
  }
  const json& players = j.at("players");
  if (!players.is_array() || players.size() < 2 || players.size() > kMaxPlayers) {
    *why = "a game takes two to " + std::to_string(kMaxPlayers) + " players";
    return std::nullopt;
  }
  for (const json& pj : players) {
    Player p;
    p.Name = pj.at("name").get<std::string>();
    p.IsRobot = pj.at("robot").get<bool>();
    const int level = pj.at("level").get<int>();
    const int color = pj.at("color").get<int>();
    p.Icon = pj.at("icon").get<int>();
    p.Cash = pj.at("cash").get<Dollars>();
    if (level < 0 || level > static_cast<int>(RobotLevel::Master) || color < 0 ||
        color >= static_cast<int>(kPlayerColors.size()) || p.Icon < 0 || p.Icon >= kPortraitCount ||
        p.Cash <= 0 || p.Cash > kMoneyCeiling) {
      *why = "a player's level, colour, portrait or cash is out of range";
      return std::nullopt;
    }
    // As the set-up dialog seats a player.
    p.Level = static_cast<RobotLevel>(level);
    p.ColorIndex = color;
    p.Color = kPlayerColors[color];
    p.Worth = p.Cash;
    p.Ranking = 1;
    p.PassedGo = true;
    s.players.push_back(p);
  }
  return s;
}

std::optional<ParsedTrace> ParseTrace(std::string_view text, ParseError* error) {
  ParsedTrace t;
  size_t number = 0;
  size_t pos = 0;
  uint64_t last_step = 0;
  auto fail = [&](std::string why) {
    *error = {number, std::move(why)};
    return std::nullopt;
  };
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++number;
    const json j = json::parse(line, nullptr, false);
    // A game that crashed may have left its last line half written: the
    // trace is read up to it.
    if (j.is_discarded() && end == text.size() && number > 2) break;
    if (j.is_discarded() || !j.is_object()) return fail("not a line of JSON");
    try {
      if (number == 1) {
        if (j.value("trace", std::string()) != kTraceFormat)
          return fail("not a game trace of this game");
        const int version = j.value("version", 0);
        if (version < kOldestTraceVersion || version > kTraceVersion)
          return fail("a trace of another version (this game reads versions " +
                      std::to_string(kOldestTraceVersion) + " to " + std::to_string(kTraceVersion) +
                      ")");
        continue;
      }
      if (number == 2) {
        std::string why;
        std::optional<TraceStart> start = ReadStart(j, &why);
        if (!start) return fail(why);
        t.start = std::move(*start);
        continue;
      }
      TraceEntry e;
      e.line = number;
      e.step = j.at("step").get<uint64_t>();
      if (e.step < last_step) return fail("the steps go backwards");
      last_step = e.step;
      if (j.contains("end_of_modal")) {
        e.modal_end = true;
      } else if (j.contains("options")) {
        e.options = true;
        e.mute = j.at("options").at("mute").get<bool>();
        e.sound_off = j.at("options").at("sound_off").get<bool>();
      } else {
        const std::optional<Command> c = ParseCommand(j.at("command").get<std::string>());
        if (!c) return fail("not a command of this game");
        e.command = *c;
      }
      t.entries.push_back(std::move(e));
    } catch (const json::exception&) {
      return fail("a field is missing or of the wrong kind");
    }
  }
  if (number < 2) return fail("the trace ends before the game's start");
  return t;
}

// --- Replaying ---------------------------------------------------------------

class Replay {
 public:
  Replay(const ParsedTrace& trace, Game& g, HeadlessFrontEnd& ui)
      : entries_(trace.entries), start_(trace.start), g_(g), ui_(ui) {}

  ReplayOutcome Run() {
    Listen();
    g_.ui = &ui_;
    SetOptionDefaults(g_);
    g_.Mute = start_.mute;
    g_.SoundOff = start_.sound_off;
    // The game on screen walks its tokens in steps of their own; so must
    // its replay, or the steps would not count the same.
    ui_.animate = true;
    ui_.wants_text = true;
    if (start_.saved) {
      SaveExtras extras;
      const std::string why = LoadGameText(start_.game, g_, extras);
      if (!why.empty()) {
        Part(2, "the saved game does not load: " + why);
        return Outcome();
      }
      ResumeGame(g_);
    } else {
      for (Player& p : g_.Players) p = Player{};
      for (size_t i = 0; i < start_.players.size(); ++i) g_.Players[i] = start_.players[i];
      g_.PlayerCount = static_cast<int>(start_.players.size());
      g_.rng.SetState(start_.rng);
      StartNewGame(g_);
    }
    Drive(false);
    if (!parted_ && !past_end_) {
      past_end_ = true;
      ui_.RunUntilIdle();
    }
    return Outcome();
  }

 private:
  void Listen() {
    ui_.on_turn_step = [this] {
      ++steps_;
      ui_.frames.clear();  // nobody looks at them; a long game would pile them up
    };
    ui_.on_modal = [this](GameWindow) {
      if (!parted_ && !past_end_) Drive(true);
    };
    ui_.on_command = [this](const Command& c) { Check(c); };
  }

  ReplayOutcome Outcome() {
    ReplayOutcome o;
    o.complete = !parted_;
    o.line = parted_ ? part_line_ : 0;
    o.why = why_;
    o.final_game = SaveGameText(g_, {});
    o.steps = steps_;
    o.clicks_between_steps = clicks_between_steps_;
    return o;
  }

  void Part(size_t line, std::string why) {
    if (parted_) return;
    parted_ = true;
    part_line_ = line;
    why_ = std::move(why);
  }

  size_t LineAfterLast() const { return entries_.empty() ? 3 : entries_.back().line + 1; }

  // Every command the game applies: a person's is the one being replayed; a
  // computer player's must be the trace's next line, taken at its step.
  void Check(const Command& c) {
    if (!IsRobotCommand(c.kind)) {
      reached_ = true;
      return;
    }
    if (parted_ || past_end_) return;
    // Options the game changed before this step's choice are set first.
    while (next_ < entries_.size() && entries_[next_].options && entries_[next_].step <= steps_) {
      g_.Mute = entries_[next_].mute;
      g_.SoundOff = entries_[next_].sound_off;
      ++next_;
    }
    if (next_ >= entries_.size()) {
      Part(LineAfterLast(),
           "a computer player chose '" + FormatCommand(c) + "' where the trace has ended");
      return;
    }
    const TraceEntry& e = entries_[next_];
    if (e.modal_end || !(e.command == c) || e.step != steps_) {
      Part(e.line, "a computer player chose '" + FormatCommand(c) + "' at step " +
                       std::to_string(steps_) + " where the trace has " + Describe(e));
      return;
    }
    ++next_;
  }

  static std::string Describe(const TraceEntry& e) {
    std::string what = "'" + FormatCommand(e.command) + "'";
    if (e.modal_end) what = "the end of a modal window";
    if (e.options) what = "a change of the sound options";
    return what + " at step " + std::to_string(e.step);
  }

  // Plays the trace on from its next line: posted steps until the count of
  // the next command's, then the command. Inside a modal window (`modal`)
  // it returns at the end of the window's answers.
  void Drive(bool modal) {
    while (!parted_ && next_ < entries_.size()) {
      const TraceEntry& e = entries_[next_];
      if (e.step > steps_) {
        if (!ui_.HasPending()) {
          Part(e.line, "the game waits for a click at step " + std::to_string(steps_) +
                           " where the trace has " + Describe(e));
          return;
        }
        ui_.RunUntilIdle(1);
        continue;
      }
      if (e.step < steps_) {
        Part(e.line, "the game ran on to step " + std::to_string(steps_) + " before the trace's " +
                         Describe(e));
        return;
      }
      if (e.options) {
        // Set between the same two steps as in the game.
        g_.Mute = e.mute;
        g_.SoundOff = e.sound_off;
        ++next_;
        continue;
      }
      if (e.modal_end) {
        if (!modal) {
          Part(e.line, "the end of a modal window where none is open");
          return;
        }
        ++next_;
        return;
      }
      if (IsRobotCommand(e.command.kind)) {
        // His choice belongs to a step that has run: only work still waiting
        // that is not a step of its own (none counts) may bring it.
        if (!ui_.HasPending()) {
          Part(e.line, "the computer player did not make the trace's " + Describe(e));
          return;
        }
        ui_.RunUntilIdle(1);
        continue;
      }
      ++next_;
      reached_ = false;
      if (ui_.HasPending()) ++clicks_between_steps_;
      const CommandResult r = ApplyCommand(g_, e.command);
      if (!reached_) {
        Part(e.line, "the game refused the trace's " + Describe(e) + ": " + std::string(r.refusal));
        return;
      }
    }
    // A trace that ends inside a modal window (the game closed with it up)
    // has been played to its end; what the window does unanswered is not
    // the trace's.
    if (modal && !parted_) past_end_ = true;
  }

  const std::vector<TraceEntry>& entries_;
  const TraceStart& start_;
  Game& g_;
  HeadlessFrontEnd& ui_;
  size_t next_ = 0;
  uint64_t steps_ = 0;
  int clicks_between_steps_ = 0;
  bool reached_ = false;
  bool parted_ = false;
  bool past_end_ = false;
  size_t part_line_ = 0;
  std::string why_;
};

}  // namespace

ReplayOutcome ReplayTrace(std::string_view trace, Game& g, HeadlessFrontEnd& ui) {
  ParseError error;
  const std::optional<ParsedTrace> parsed = ParseTrace(trace, &error);
  if (!parsed) {
    ReplayOutcome o;
    o.line = error.line;
    o.why = error.why;
    return o;
  }
  Replay replay(*parsed, g, ui);
  return replay.Run();
}

ReplayOutcome ReplayTrace(std::string_view trace) {
  // The game is large: it lives on the heap.
  auto g = std::make_unique<Game>();
  HeadlessFrontEnd ui;
  return ReplayTrace(trace, *g, ui);
}

}  // namespace quorbis
