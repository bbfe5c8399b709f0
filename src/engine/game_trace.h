// The trace of a game as it was played: where it started (the seats and the
// generator, or a saved game) and every command in order, each with the
// number of posted steps that had run when it was taken. A person may click
// while the steps of a turn are still waiting to run (the short pauses
// between them); the count puts his click back between the same two steps
// when the game is replayed without windows. The format is described in
// game_trace.md beside this file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/headless_front_end.h"
#include "state/command.h"
#include "state/front_end.h"
#include "state/game_state.h"

namespace quorbis {

inline constexpr char kTraceFormat[] = "quorbis-game-trace";
// Version 2 adds the lines of sound options changed during the game; a
// version 1 trace has none and replays as before.
inline constexpr int kTraceVersion = 2;
inline constexpr int kOldestTraceVersion = 1;

// Writes the trace of the game in play, fed by the front end's audit calls.
// Each game (new or resumed) starts the file afresh, so it always holds the
// game in play or the last one played. Every line reaches the disk as it is
// written, so a game that crashes leaves its trace up to the last click. A
// failure to write never touches the game: it is reported once through
// `on_error`, and the trace of that game stops there.
class TraceRecorder {
 public:
  // `path` empty: the trace is kept in memory only (`text`).
  explicit TraceRecorder(std::string path);
  ~TraceRecorder();
  TraceRecorder(const TraceRecorder&) = delete;
  TraceRecorder& operator=(const TraceRecorder&) = delete;

  // Each new trace first moves the one in the file to `previous`, so that
  // the game before is still there to report after the program was started
  // again (and the game left unfinished continued). Empty: replaced.
  void KeepPreviousAt(std::string previous) { previous_ = std::move(previous); }
  // The seed the program's generator was given, written for whoever reads
  // the trace (the replay starts from the generator's state itself).
  void SetRunSeed(uint64_t seed) { run_seed_ = seed; }
  // Told once, with the reason, the first time a trace cannot be written.
  std::function<void(const std::string& error)> on_error;

  // --- The front end's audit calls -----------------------------------------
  // GameStarted opens the trace of a new game.
  void OnEvent(const Game& g, const GameEvent& e);
  // A turn of a game without a trace yet (one resumed from a save) opens
  // its trace from the game as it stands: the moment it was saved at.
  void OnTurnStart(const Game& g);
  // Sound options changed since the last line (muted with F7, the options
  // dialog, the boss key) are written before the command, or before the
  // step: they decide how the turn's steps wait for their sounds.
  void OnCommand(const Command& c);
  // A modal window's own loop has ended (its answers are behind it).
  void OnModalEnd();
  void OnTurnStep();

  const std::string& path() const { return path_; }
  // The trace of the game in play, as written.
  const std::string& text() const { return text_; }
  uint64_t steps() const { return steps_; }
  bool failed() const { return failed_; }

 private:
  void Begin(const Game& g, const std::string& start_line);
  void WriteChangedOptions();
  void Write(const std::string& line);
  void Fail(const std::string& why);
  void Close();

  std::string path_;
  std::string previous_;
  std::FILE* file_ = nullptr;
  std::string text_;
  uint64_t run_seed_ = 0;
  uint64_t epoch_ = 0;
  // The game traced, for its sound options, and those last written.
  const Game* game_ = nullptr;
  bool mute_ = false;
  bool sound_off_ = false;
  bool tracing_ = false;
  bool failed_ = false;
  bool reported_ = false;
  uint64_t steps_ = 0;
};

// How a replay went.
struct ReplayOutcome {
  // Every line was replayed: the people's commands applied at their steps,
  // the computer players choosing what the trace says, where it says.
  bool complete = false;
  // Where the replay parted from the trace (its line, from 1), and why.
  size_t line = 0;
  std::string why;
  // The game where the replay stopped, as a saved game's text.
  std::string final_game;
  uint64_t steps = 0;
  // The people's commands applied while posted steps still waited: those a
  // replay that let the game settle before each click would misplace.
  int clicks_between_steps = 0;
};

// Plays a trace again without windows into `g` (whose front end becomes
// `ui`): the game is rebuilt from the trace's start, the people's commands
// are applied through ApplyCommand once as many posted steps have run as
// when they were taken, and the computer players' commands are checked, not
// applied: they choose again and must choose the same. After the last line
// the posted work runs until none is left.
ReplayOutcome ReplayTrace(std::string_view trace, Game& g, HeadlessFrontEnd& ui);
ReplayOutcome ReplayTrace(std::string_view trace);

}  // namespace quorbis
