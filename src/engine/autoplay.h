// Games of computer players only, with no windows and no waiting, through the
// engine's real turn loop: the simulator, the benchmarks and the long-run
// tests all play through this.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "state/front_end.h"
#include "state/game_state.h"
#include "state/quiet_front_end.h"

namespace quorbis {

// The front end of the games Autoplay plays: the quiet one, whose queue of
// posted work Autoplay runs and whose counts sum each game up.
class AutoplayFrontEnd final : public QuietFrontEnd {};

struct AutoplayResult {
  // Ended by a bankruptcy, as a game of computer players does.
  bool finished = false;
  // Stopped at the turn cap.
  bool capped = false;
  // Neither: the engine stopped posting work (a window waiting for a person).
  bool stalled = false;
  int winner = -1;           // player index (turn order), -1 when none
  int bankrupt_player = -1;  // who went bankrupt first
  DebtCause bankrupt_cause = DebtCause::Rent;
  int64_t turns = 0;
};

class Autoplay {
 public:
  // One generator for the whole run, seeded once: a run of games replays
  // exactly from its seed.
  explicit Autoplay(uint64_t seed);
  Autoplay(const Autoplay&) = delete;
  Autoplay& operator=(const Autoplay&) = delete;

  // Plays one game of computer players with the given levels in turn order,
  // each starting with `cash`, until the first bankruptcy or `turn_cap`
  // player-turns.
  AutoplayResult Play(std::span<const RobotLevel> levels, Dollars cash, int64_t turn_cap);

  void set_listener(GameEventListener* listener) { ui_.listener = listener; }
  Game& game() { return g_; }
  const AutoplayFrontEnd& front_end() const { return ui_; }
  // The player-turns of the game being played so far.
  int64_t turns() const { return ui_.turns; }

 private:
  void SeatPlayers(std::span<const RobotLevel> levels, Dollars cash);

  Game g_;
  AutoplayFrontEnd ui_;
};

// "Easy", "Normal", "Hard", "Master".
const char* LevelName(RobotLevel level);

}  // namespace quorbis
