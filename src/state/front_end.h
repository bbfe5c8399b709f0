// The one narrow interface through which the game logic reaches the outside:
// windows, messages, sounds, pauses, event pumping and the board's drawing.
// The Qt front end implements it with real windows; the headless one at full
// speed for tests, fuzzing and simulation.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "state/command.h"

namespace quorbis {

// The game windows the turn engine opens.
enum class GameWindow {
  Dice,      // throw / end of turn
  Property,  // the property action dialog
  Card,      // Luck and Chance
  Jail,
  Bank,
  Casino,
  Manage,  // the asset dialog
};
constexpr int kGameWindowCount = 7;

// Modal: the call returns when the window has closed. Modeless: the call
// returns at once and the window's buttons later call an engine entry point.
enum class WindowMode { Modeless, Modal };

enum class Sound {
  Move,
  Arrive,
  Jail,
  Throw,
  Laugh,
  Upgrade,
  Trust,
  Win,
  Lost,
  Bet,
  Bankrupt,
  Winner,
};
constexpr int kSoundCount = 12;
// The file of each effect in the "appdata/" folder ("move.wav" ...).
const char* SoundFile(Sound s);

// 0 looped in the background, 1 once in the background, 2 once and wait.
enum class WaveMode { Loop = 0, Async = 1, Wait = 2 };

enum class Music { Begin, Back };

// Which action-bar buttons (upgrade, sell, mortgage, unmortgage) are shown.
struct ActionMenuState {
  bool upgrade = false;
  bool sell = false;
  bool mortgage = false;
  bool unmortgage = false;
  bool operator==(const ActionMenuState&) const = default;
};

// Why a player owes money: the creditor is implied (the bank, except for
// rent and card payments between players) and the cause is reported.
enum class DebtCause { Rent, Tax, Card, Bail, Loan, Payment };

// A record of one thing that happened in a game, for traces and audits.
// Cheap to build: no strings.
enum class EventType {
  GameStarted,     // a = player count
  Throw,           // player, a = total
  Move,            // player, square = destination, a = squares moved, b = 1 when backwards
  Land,            // player, square
  Salary,          // player, a = amount
  CardDrawn,       // player, a = deck (0 Luck, 1 Chance), b = card index
  Payment,         // player = payer, other = payee (-1 bank), a = amount paid, b = DebtCause
  Credit,          // player receives a from the bank, b = DebtCause-like reason (card, casino)
  Purchase,        // player, square, a = price
  Takeover,        // player, other = previous owner, square, a = cost paid,
                   // b = paid to the previous owner, c = the square's new price
  Sale,            // player, square, a = cash raised
  Mortgage,        // player, square, a = cash raised
  Unmortgage,      // player, square, a = cost
  Upgrade,         // player, square, a = cost, b = new star class
  Deposit,         // player, a
  Withdrawal,      // player, a
  Loan,            // player, a
  LoanRepaid,      // player, a (from his cash; the loan is then 0)
  LoanDue,         // player, a: a loan he could not repay at once is charged to
                   // his cash, which goes negative (a debt to the bank); loan 0
  Interest,        // player, a = deposit interest, b = loan interest
  Bet,             // player, a = stake, b = field, square = total thrown, other = 1 on a win
  JailStay,        // player
  JailBail,        // player
  JailCard,        // player (a jail card used)
  JailCardGained,  // player, a = jail cards he holds now
  GoToJail,        // player
  Bankruptcy,      // player, other = creditor (-1 bank), a = cash written off,
                   // b = DebtCause, c = deposit and d = loan written off
  Ceiling,         // player, a = dollars forfeited as a balance was held at
                   // kMoneyCeiling, b = which balance (0 cash, 1 deposit, 2 loan)
  Winner,          // player
  GameEnded,       // a = 1 when the player quit
};

struct GameEvent {
  EventType type;
  int player = -1;
  int other = -1;
  int square = -1;
  int64_t a = 0;
  int64_t b = 0;
  int64_t c = 0;
  int64_t d = 0;
};

struct Game;

// One straight stretch of a token's walk, in squares: from `from` to `to`
// along one side of the board (`backwards` for a move back), drawn from where
// `leg_from` lies on it to where `leg_to` lies. A walk that stops at the bank
// on the way is drawn in two legs.
struct TokenStretch {
  int player = 0;
  int from = 0;
  int to = 0;
  bool backwards = false;
  int leg_from = 0;
  int leg_to = 0;
};

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  // --- Windows -------------------------------------------------------------
  virtual void ShowWindow(GameWindow w, WindowMode mode) = 0;
  // Closes a window without running any continuation or re-showing anything.
  virtual void CloseWindow(GameWindow w) = 0;
  // A warning message box with a title ("Bank", "Bet"); returns when closed.
  virtual void MessageBox(std::string_view title, std::string_view text) = 0;

  // --- Messages ------------------------------------------------------------
  // False when nobody reads messages (a fast simulation): the engine then
  // builds no text at all.
  virtual bool WantsText() const = 0;
  // The modal tip window, closing itself after `seconds` + 1 ticks.
  virtual void ShowTip(std::string_view text, int seconds) = 0;
  // The same tip without waiting for it: the call returns at once and `done`
  // runs from the event loop once the tip has closed. By default the tip is
  // shown as ShowTip shows it and `done` is then posted.
  virtual void ShowTipThen(std::string_view text, int seconds, std::function<void()> done) {
    ShowTip(text, seconds);
    Post(std::move(done), 0);
  }
  // One entry of the history log (the engine formats the text).
  virtual void AddHistory(std::string_view text) = 0;

  // --- Sound (the engine has already checked Mute and SoundOff) -------------
  virtual void PlayWave(Sound s, WaveMode mode) = 0;
  virtual void StopWave() = 0;
  virtual void PlayMusic(Music m) = 0;

  // --- Time and events -----------------------------------------------------
  // Waits `ms` milliseconds while window events keep running.
  virtual void Pause(int ms) = 0;
  virtual void ProcessEvents() = 0;
  // Runs `task` later from the event loop, never nested inside the caller.
  virtual void Post(std::function<void()> task, int delay_ms = 0) = 0;
  // The same for a plain function of the game and one number (the next
  // turn, posted once a turn): run as `call(g, arg)`, in turn with the tasks
  // of Post. A front end that plays many games a second keeps it without
  // building a std::function; by default it is posted as one.
  using PostedCall = void (*)(Game& g, uint64_t arg);
  virtual void PostCall(PostedCall call, Game& g, uint64_t arg, int delay_ms) {
    Post([call, game = &g, arg] { call(*game, arg); }, delay_ms);
  }
  // Plays `s` once and runs `task` from the event loop when it has ended:
  // after as long as PlayWave with WaveMode::Wait would have waited. Where
  // no sound takes time, the task is simply posted.
  virtual void PostAfterWave(Sound s, std::function<void()> task) {
    PlayWave(s, WaveMode::Async);
    Post(std::move(task), 0);
  }

  // --- Board and panels ----------------------------------------------------
  // False: nobody watches the tokens walk (the engine then asks for no walk).
  virtual bool Animates() const = 0;
  // Walks a token over one straight stretch of the board, a frame every
  // 20 ms, and stops it exactly on the leg's end. After every frame but the
  // last `between_frames` runs; when it returns false (the game stopped) the
  // walk ends at once and the call returns false.
  virtual bool WalkToken(const Game& g, const TokenStretch& stretch,
                         const std::function<bool()>& between_frames) = 0;
  // The same walk at the front end's own pace, without waiting: `done` runs
  // from the event loop once the walk has ended (early, when the game has
  // stopped). The game menu holds the walk meanwhile. By default the frames
  // are drawn at once.
  virtual void WalkTokenThen(const Game& g, const TokenStretch& stretch,
                             std::function<void()> done);
  // Draws a token standing on a square, one frame (the arrival in jail).
  virtual void PlaceToken(const Game& g, int player, int square) = 0;
  // Takes a player's token and name off the board (the jump to jail).
  virtual void EraseToken(int player) = 0;
  virtual void DrawDice(int total) = 0;
  virtual void DrawMap() = 0;
  // Redraws board, tokens and every panel (the ranking is already updated).
  virtual void RefreshGame() = 0;
  virtual void CurrentPlayer(int player) = 0;
  virtual void ExchangePic(int hide_player) = 0;
  virtual void SetTurnMarker(int player, bool visible) = 0;
  virtual void ShowBankruptButton(bool visible) = 0;
  virtual void UpdateActionMenu(const ActionMenuState& state) = 0;
  // The panels of a player who has just gone bankrupt.
  virtual void MarkBankrupt(int player) = 0;
  // The end of a game: the winner in the current-player panel marked WINNER.
  virtual void ShowWinner(int player) = 0;
  // Shows the game screen for a new game (panels, board, empty history).
  virtual void ShowGameScreen() = 0;
  // Hides board, backdrop and panels (the game has ended).
  virtual void HideGameScreen() = 0;
  // Back to the title screen once the game has stopped.
  virtual void ReturnToTitle() = 0;
  // The player chose to leave the program.
  virtual void CloseMainWindow() = 0;

  // --- Audit ---------------------------------------------------------------
  virtual void OnEvent(const GameEvent& /*event*/) {}
  // A person's command, as it is about to be applied.
  virtual void OnCommand(const Command& /*command*/) {}
  // A turn is about to begin: the state is whole and no rule is half-way, the
  // one moment a game can be saved and later resumed from.
  virtual void OnTurnStart() {}
  // A posted step of the game (a step of a turn, the next turn, a person's
  // card playing itself) is about to run. Counting them tells where between
  // the steps a person's click came, which a trace needs to replay it there.
  virtual void OnTurnStep() {}
};

}  // namespace quorbis
