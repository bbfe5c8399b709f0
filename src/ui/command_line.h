// What the game is told when it starts: its options and the environment
// variables it reads. Every value is checked before a window opens, so a
// mistyped replay seed or speed ends with one clear line instead of a game
// that silently does something else.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

namespace quorbis::ui {

struct LaunchOptions {
  // End the program after this many milliseconds (smoke tests); -1: never.
  int quit_after_ms = -1;
  // End as soon as the title screen is drawn (start-up measurements).
  bool exit_on_title = false;
  // --continue: straight back into the game left unfinished, when there is one.
  bool continue_game = false;
  // --trace FILE: where the trace of the game in play is written; empty, the
  // last game's trace goes to the user's data folder.
  QString trace_path;
  // QUORBIS_SEED: the dice and cards of a replay; unset, a seed from the clock.
  std::optional<std::uint64_t> seed;
  // QUORBIS_SPEED: how much faster than real time the pauses run.
  double speed = 1.0;
};

struct CommandLine {
  enum class Action {
    Run,     // start the game with `options`
    Print,   // print `text` on the standard output and exit 0 (--help, --version)
    Refuse,  // print `text` on the standard error and exit 2
  };
  Action action = Action::Run;
  LaunchOptions options;
  QString text;
};

// `args` as main() got them (the program's name first); `env` reads an
// environment variable (empty when unset).
CommandLine ParseCommandLine(const QStringList& args,
                             const std::function<QString(const char*)>& env);

// The usage text of --help.
QString UsageText();

}  // namespace quorbis::ui
