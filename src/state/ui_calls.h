// The engine's side of the front-end interface: every rule reaches windows,
// messages and sounds through these calls, which apply the game's own
// switches (Mute, SoundOff, the window-open flags) before the front end acts.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "state/front_end.h"
#include "state/game_state.h"
#include "state/invariants.h"

namespace quorbis {

// Logs the text and shows it in the modal tip window.
void ShowTip(Game& g, std::string_view text, int seconds = 1);
// Builds the text only when somebody reads it (simulations read nothing).
template <typename MakeText>
void Tip(Game& g, int seconds, MakeText&& make_text) {
  if (g.ui->WantsText()) ShowTip(g, std::forward<MakeText>(make_text)(), seconds);
}

// A history entry; an empty text logs where the current player has arrived.
void AddHistory(Game& g, std::string_view text);
template <typename MakeText>
void History(Game& g, MakeText&& make_text) {
  if (g.ui->WantsText()) AddHistory(g, std::forward<MakeText>(make_text)());
}

// Plays an effect unless Mute or SoundOff is set.
void PlayWave(Game& g, Sound s, WaveMode mode);

// While one lives, where somebody watches, the tips a rule shows and the
// sounds it plays (but a loop) are left in `g.Owed`, in order, for the steps
// after it to show and play (ShowOwedThen); their history lines are written
// at once. The rule runs to its end without waiting for any of them.
class ShowingLeftToNextStep {
 public:
  explicit ShowingLeftToNextStep(Game& g, bool left = true) : g_(g) {
    g_.ShowingLeftToStep = left && g.ScreenShown;
  }
  ~ShowingLeftToNextStep() { g_.ShowingLeftToStep = false; }
  ShowingLeftToNextStep(const ShowingLeftToNextStep&) = delete;
  ShowingLeftToNextStep& operator=(const ShowingLeftToNextStep&) = delete;

 private:
  Game& g_;
};
void StopWave(Game& g);
void Pause(Game& g, int ms);
void ProcessEvents(Game& g);

// Opens a game window and sets its open flag; closes it and clears the flag.
void OpenWindow(Game& g, GameWindow w, WindowMode mode);
void CloseGameWindow(Game& g, GameWindow w);
// Closes every open game window without re-showing any (end of a game, quit,
// exit, new game). When the game has stopped, the return to the title screen
// follows once the running turn has unwound (EndGameIfOver).
void CloseAllGameWindows(Game& g);
bool& WindowOpenFlag(Game& g, GameWindow w);

// Recomputes worth and ranking, then redraws board, tokens and panels, the
// action bar included.
void RefreshGame(Game& g);
// What the action bar offers `player`: nothing to a computer player, else
// the operations his squares allow.
ActionMenuState ActionMenuFor(const Game& g, int player);
// Shows the action bar of the current player.
void UpdateActionMenu(Game& g);
// Fills the enlarged panel for a player (-1: the current player).
void CurrentPlayer(Game& g, int player);

// Waits while the game is paused (the game menu is open or the game is
// hidden), then takes up the moving token's sound again.
void PlayMoveSound(Game& g);
// Waits out the game menu (or a hidden game) inside a step that has let
// window events through, the move's sound resuming after it.
inline void HoldWhilePaused(Game& g) {
  if (g.Paused) PlayMoveSound(g);
}

// --- The end of a game ----------------------------------------------------
// Runs the end of a stopped game (over, or ExitRequested set) once no
// engine entry point is left on the stack: closes every game window and goes
// back to the title screen, or closes the main window when the player chose
// to leave the program. Runs at most once per game; harmless to call again.
void EndGameIfOver(Game& g);

// Marks an engine entry point on the stack. Every window button that calls
// into the rules holds one for its whole run, so that a game stopped in the
// middle (a winner, QUIT, EXIT) ends only after the chain has unwound, and
// exactly once.
class TurnScope {
 public:
  // `step`: the scope of a whole step (a click, a posted turn) rather than of
  // a routine inside one; where the build asks for it, the game's invariants
  // are checked as it ends.
  explicit TurnScope(Game& g, bool step = false) : g_(g), step_(step) { ++g_.TurnDepth; }
  ~TurnScope() {
    if (--g_.TurnDepth != 0) return;
    EndGameIfOver(g_);
    if (step_) VerifyInvariantsAfterStep(g_);
  }
  TurnScope(const TurnScope&) = delete;
  TurnScope& operator=(const TurnScope&) = delete;

 private:
  Game& g_;
  bool step_;
};

inline void Emit(Game& g, const GameEvent& e) {
  g.ui->OnEvent(e);
}

// The trimmed name of a player, for messages.
inline std::string NameOf(const Game& g, int player) {
  return g.Players[player].Name.Trimmed();
}

}  // namespace quorbis
