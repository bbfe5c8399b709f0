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
#include "state/quiet_front_end.h"

namespace quorbis {

// The game's front end where it is a quiet one, else null: the engine then
// makes its most frequent calls (events, commands, windows, the questions
// of text and animation) straight to it, without dispatch.
inline QuietFrontEnd* QuietUi(const Game& g) {
  return g.Quiet != nullptr && g.ui == g.Quiet ? g.Quiet : nullptr;
}
// Whether anybody reads messages; the engine builds no text where not.
inline bool WantsText(const Game& g) {
  return QuietUi(g) == nullptr && g.ui->WantsText();
}
// Whether anybody watches the tokens walk.
inline bool Animates(const Game& g) {
  return QuietUi(g) == nullptr && g.ui->Animates();
}

// Logs the text and shows it in the modal tip window.
void ShowTip(Game& g, std::string_view text, int seconds = 1);
// Builds the text only when somebody reads it (simulations read nothing).
template <typename MakeText>
void Tip(Game& g, int seconds, MakeText&& make_text) {
  if (WantsText(g)) ShowTip(g, std::forward<MakeText>(make_text)(), seconds);
}

// The answer to a person's click that nothing of the rule follows (a
// refusal): logged and shown like any tip, but the click returns while it is
// up, with no loop waiting for it to close.
void ShowTipWithoutWaiting(Game& g, std::string_view text, int seconds = 1);

// A history entry; an empty text logs where the current player has arrived.
void AddHistory(Game& g, std::string_view text);
template <typename MakeText>
void History(Game& g, MakeText&& make_text) {
  if (WantsText(g)) AddHistory(g, std::forward<MakeText>(make_text)());
}

// Plays an effect unless Mute or SoundOff is set.
void PlayWave(Game& g, Sound s, WaveMode mode);

// While one lives, where somebody watches, the tips a rule shows and the
// sounds it plays are left in `g.Owed`, in order, for the steps after it to
// show and play (ShowOwedThen); their history lines are written at once. The
// rule runs to its end without waiting for any of them.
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
// Where a rule cannot leave what it shows to the steps after it (it opens a
// modal window, or ends the game), shows and plays now, in order, what it has
// left so far, and the rest of the rule shows its own at once. A rent's tip
// and what came after it stay owed: only a step settles what follows it.
void ShowOwedNow(Game& g);
void StopWave(Game& g);
void Pause(Game& g, int ms);
void ProcessEvents(Game& g);

// The open flag of a game window. Looked up several times a turn, nearly
// always for a window named where it is called: inline, so that the lookup
// comes down to the flag itself.
inline bool& WindowOpenFlag(Game& g, GameWindow w) {
  switch (w) {
    case GameWindow::Dice:
      return g.DiceDialogOpen;
    case GameWindow::Property:
      return g.DetailDialogOpen;
    case GameWindow::Card:
      return g.CardDialogOpen;
    case GameWindow::Jail:
      return g.JailDialogOpen;
    case GameWindow::Bank:
      return g.BankDialogOpen;
    case GameWindow::Casino:
      return g.BetDialogOpen;
    case GameWindow::Manage:
      return g.ManageDialogOpen;
  }
  return g.DiceDialogOpen;  // no such window: the first one's
}

// Opens a game window and sets its open flag; closes it and clears the flag.
// Inline wherever they are called (several times a turn, for a window named
// there), so that each comes down to its flag and the quiet front end's.
[[gnu::always_inline]] inline void OpenWindow(Game& g, GameWindow w, WindowMode mode) {
  // A modal window is answered before the rule goes on: what the rule left
  // to show comes first.
  if (mode == WindowMode::Modal && g.ShowingLeftToStep) ShowOwedNow(g);
  WindowOpenFlag(g, w) = true;
  if (QuietFrontEnd* quiet = QuietUi(g)) {
    quiet->Show(w, mode);
    return;
  }
  g.ui->ShowWindow(w, mode);
}
[[gnu::always_inline]] inline void CloseGameWindow(Game& g, GameWindow w) {
  bool& open = WindowOpenFlag(g, w);
  if (!open) return;
  open = false;
  if (QuietFrontEnd* quiet = QuietUi(g)) {
    quiet->Close(w);
    return;
  }
  g.ui->CloseWindow(w);
}
// Closes every open game window without re-showing any (end of a game, quit,
// exit, new game). When the game has stopped, the return to the title screen
// follows once the running turn has unwound (EndGameIfOver).
void CloseAllGameWindows(Game& g);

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

// An event, field by field, for a listener of the quiet front end or for
// any other front end.
void HandOnEvent(Game& g, EventType type, int player, int other, int square, int64_t a, int64_t b,
                 int64_t c, int64_t d);
// Inline wherever an event is emitted, so that the quiet front end's count of
// it comes down to the one case of its type. The event is handed on field by
// field, out of line, so that where nobody listens it is never put together
// in memory at all.
[[gnu::always_inline]] inline void Emit(Game& g, GameEvent e) {
  if (QuietFrontEnd* quiet = QuietUi(g)) {
    quiet->Count(e);
    if (quiet->listener == nullptr) return;
  }
  HandOnEvent(g, e.type, e.player, e.other, e.square, e.a, e.b, e.c, e.d);
}
// A command, as it is about to be applied.
inline void HearCommand(Game& g, const Command& c) {
  if (QuietFrontEnd* quiet = QuietUi(g)) {
    quiet->Hear(c);
    return;
  }
  g.ui->OnCommand(c);
}

// Posts a plain call of the game and one number (FrontEnd::PostCall); on the
// quiet front end, straight onto its queue.
[[gnu::always_inline]] inline void PostGameCall(Game& g, FrontEnd::PostedCall call, uint64_t arg,
                                                int delay_ms) {
  if (QuietFrontEnd* quiet = QuietUi(g)) {
    quiet->PostPlain(call, g, arg, delay_ms);
    return;
  }
  g.ui->PostCall(call, g, arg, delay_ms);
}
// A turn begins; a posted step is about to run (FrontEnd::OnTurnStart and
// OnTurnStep). Nothing to tell a quiet front end, which keeps no trace.
inline void TellTurnStart(Game& g) {
  if (QuietUi(g) == nullptr) g.ui->OnTurnStart();
}
inline void TellTurnStep(Game& g) {
  if (QuietUi(g) == nullptr) g.ui->OnTurnStep();
}

// The trimmed name of a player, for messages.
inline std::string NameOf(const Game& g, int player) {
  return g.Players[player].Name.Trimmed();
}

}  // namespace quorbis
