// Jail: the jail window that opens instead of the dice at the start of a
// jailed player's turn. A person posts bail, uses a kept card or stays (at
// most twice); a computer player decides at once by its level and the
// window closes itself. The Qt window shows `JailWindowFor(g)` and calls the
// turn engine's `JailClick`.
#pragma once

#include <string>

#include "state/command.h"
#include "state/game_state.h"

namespace quorbis {

// Jail window buttons.
enum JailButton { kPostBail = 0, kStayInJail = 1, kUseCard = 2 };
constexpr int kJailButtonCount = 3;
constexpr Dollars kBail = 50;
// A person may stay this many turns; the next turn he must leave.
constexpr int kMaxJailStays = 2;
// How long a computer player's jail window stays up before it decides.
constexpr int kJailRobotPauseMs = 500;

// The jail's corner of the board.
constexpr int kJailCorner = 12;

// A second of quiet stands in for the jail's sound where there is none.
constexpr int kSilentJailMs = 1000;

// Sends the current player straight to jail: his token leaves the board for
// the jail's corner, without passing GO. Waits for nothing: where somebody
// watches, the turn engine waits for the jail's sound (GoToJailThen).
void GoToJail(Game& g);
// The two halves of `GoToJail` on either side of the jail's sound, for a
// turn that waits for the sound in a step of its own: the token leaves the
// board and the player is in jail; then the token shows in the jail's corner
// and the arrival is told.
void TakeToJail(Game& g);
void ShowInJail(Game& g);

// Opens the jail window for the current player. A computer player's turn in
// jail is decided, and its window closed, when this returns (at once: where
// somebody watches, the turn engine shows his window a while instead);
// `JailTurnOver` then tells whether the turn passes.
void OpenJailWindow(Game& g);
// The two halves of a computer player's jail window, for a turn that is not
// waited for: the window opened, then, `kJailRobotPauseMs` later, his
// decision and the window closed (nothing when the game was quit meanwhile).
void ShowJailWindow(Game& g);
void DecideInJail(Game& g);
// Pays the bail for the current player and releases him; a shortfall is
// handled like any debt (for a person the asset dialog, after which the turn
// resumes with a throw). A person it leaves bankrupt is still current: the
// turn engine passes the turn on.
void PostBail(Game& g);
// Releases the current player with his kept card; `announce` tells everyone.
void UseJailCard(Game& g, bool announce);
// He stays in jail for this turn.
void StayInJail(Game& g);

// A computer player's decision on a turn in jail (state/command.h).
JailDecision RobotJailDecision(const Game& g, int player);
// A computer player's decision for the current player, sent as his command.
void ApplyRobotJailDecision(Game& g, JailDecision decision);
// What his command does, as his jail window would: a stay ends his turn
// (`JailTurnOver`).
void CarryOutJailDecision(Game& g, JailDecision decision);
// A level that weighs its own jail turns (the Master, installed by the
// engine) answers here; without one it decides as Hard does.
using RobotJailChooser = JailDecision (*)(Game& g);
void SetRobotJailChooser(RobotJailChooser chooser);

// What the jail window shows.
struct JailButtonView {
  bool visible = false;
  bool enabled = false;
};
struct JailWindowView {
  std::string name;
  JailButtonView buttons[kJailButtonCount];  // by JailButton
};
JailWindowView JailWindowFor(const Game& g);

}  // namespace quorbis
