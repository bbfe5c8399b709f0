// Saved games: a game as it stood at the start of a turn, written as
// versioned JSON and read back only when the whole file is sound. Only this
// file knows the layout of the state on disk, so a change of the state's
// shape is met here alone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/game_figures.h"
#include "state/game_state.h"

namespace quorbis {

// What marks a file as ours, and the newest layout this build reads.
inline constexpr char kSaveFormat[] = "quorbis-of-new-york saved game";
inline constexpr int kSaveVersion = 1;
// Amounts beyond this are not from a game played by its rules: balances are
// held at the money ceiling, and a worth adds up cash, deposit and the
// squares' value.
inline constexpr Dollars kMoneyLimit = 4 * kMoneyCeiling;

// Everything a saved game holds beside the rules' state.
struct SaveExtras {
  std::vector<std::string> history;  // the history log, oldest first
  GameStory story;
  std::string saved_at;  // "2026-12-12 23:41 UTC" (informative only)
};

// The state of `g` (taken at the start of a turn) and the extras as JSON.
std::string SaveGameText(const Game& g, const SaveExtras& extras);

// Reads a saved game into `g` and `extras`. Returns an empty text on
// success; otherwise what is wrong, and `g` and `extras` are untouched.
// `g` keeps what is not part of a saved game (options, folders, its front
// end); the board's fixed data comes from the board itself.
std::string LoadGameText(std::string_view text, Game& g, SaveExtras& extras);

// What makes a loaded state unplayable, as readable lines (empty: sound).
std::vector<std::string> CheckLoadedGame(const Game& g);

// Writes `data` to `path` so that `path` always holds either the old or the
// new whole file: a temporary file beside it, flushed to the disk, renamed
// over it. Creates the folder when missing. False with `error` on failure.
bool WriteFileAtomically(const std::string& path, std::string_view data, std::string* error);
bool ReadWholeFile(const std::string& path, std::string* data, std::string* error);

// "2026-12-12 23:41 UTC", now.
std::string SaveTimestamp();

// Plays on a game read by LoadGameText from its turn's start: shows the game
// screen, brings board and panels up to date and starts the turn.
void ResumeGame(Game& g);

}  // namespace quorbis
