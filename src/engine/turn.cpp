#include "engine/turn.h"

#include <string>
#include <utility>

#include "cards/casino.h"
#include "cards/jail.h"
#include "economy/bankruptcy.h"
#include "economy/disposal.h"
#include "economy/manage.h"
#include "economy/transactions.h"
#include "engine/card_turn.h"
#include "engine/commands.h"
#include "engine/master_look_ahead.h"
#include "engine/movement.h"
#include "robot/robot.h"
#include "state/new_game.h"
#include "state/ui_calls.h"

namespace quorbis {

namespace {

constexpr int kRobotPropertyMs = 2500;
constexpr int kNextTurnPauseMs = 200;
// How long a throw holds the turn when no sound plays for it.
constexpr int kSilentThrowMs = 1000;
// How often a step held by the game menu looks again.
constexpr int kHeldStepRetryMs = 25;

bool Over(const Game& g) {
  return g.GameOver() || g.ExitRequested;
}

Player& Current(Game& g) {
  return g.Players[g.CurPlayer];
}

// The next turn runs from the event loop, never nested in the click or the
// computer's turn that ended the last one, so that a long run of turns keeps
// the stack flat; the short pause between turns is the front end's to keep.
// Work posted for a game that has since been replaced is dropped; the game
// menu (or a hidden game) holds the turn by posting it again a little later.
void PostNextTurn(Game& g, int delay_ms) {
  // A plain call of the game and its epoch: posted once a turn.
  PostGameCall(
      g,
      [](Game& game, uint64_t epoch) {
        if (game.GameEpoch != epoch) return;
        if (game.Paused && !Over(game)) {
          PostNextTurn(game, kHeldStepRetryMs);
          return;
        }
        TellTurnStep(game);
        TurnScope scope(game, true);
        MainLoop(game);
      },
      g.GameEpoch, delay_ms);
}

void OpenPropertyDialog(Game& g) {
  g.PropertyPlayer = g.CurPlayer;
  g.PropertySquare = g.CurSquare;
  OpenWindow(g, GameWindow::Property, WindowMode::Modeless);
}

// The throw's total on the board and its sound; once the sound has ended (a
// second without sound), `then` moves the token and settles the landing. The
// wait is a posted step where somebody watches; where nobody does, the turn
// runs straight through.
[[gnu::always_inline]] inline void ShowThrowThen(Game& g, void (*then)(Game&)) {
  const int total = g.LastDice;
  if (g.ScreenShown) g.ui->DrawDice(total);
  Emit(g, {EventType::Throw, g.CurPlayer, -1, -1, total, 0});
  if (Over(g)) return;
  if (!g.ScreenShown) {
    then(g);  // nobody watches or listens: the turn runs straight through
    return;
  }
  PostTurnStepAfterSound(g, Sound::Throw, kSilentThrowMs, then);
}

// The dice roll a moment before their total shows, a posted step where
// somebody watches.
[[gnu::always_inline]] inline void ThrowThen(Game& g, void (*then)(Game&)) {
  g.LastDice = RollDice(g);
  if (!g.ScreenShown) {
    ShowThrowThen(g, then);
    return;
  }
  PostTurnStep(g, kDiceRollMs, [then](Game& g) { ShowThrowThen(g, then); });
}

// After the throw's move: `arrives` settles the landing once the arrival's
// sound has ended, in a posted step where somebody hears it.
void AfterThrowMove(Game& g, bool arrived, void (*arrives)(Game&)) {
  // A player who went bankrupt at the bank on the way has no token left to
  // arrive: his turn passes at once, as nobody bankrupt keeps the seat.
  if (!arrived || Current(g).Bankrupt || !g.ScreenShown) {
    arrives(g);
    return;
  }
  // Money may have changed on the way (salary, the bank): the figures are in
  // step before the step ends.
  UpdateRanking(g);
  PostTurnStepAfterSound(g, Sound::Arrive, 0, arrives);
}

// The token's move by the throw. Where somebody watches the token walk, the
// front end paces the walk and the move goes on from the steps that end its
// stretches.
void MoveByThrowThen(Game& g, void (*arrives)(Game&)) {
  if (g.ScreenShown && g.ui->Animates()) {
    WalkPlayerThen(g, g.CurPlayer, g.LastDice, false,
                   [arrives](Game& g, bool arrived) { AfterThrowMove(g, arrived, arrives); });
    return;
  }
  AfterThrowMove(g, WalkPlayer(g, g.CurPlayer, g.LastDice, false, false), arrives);
}

[[gnu::always_inline]] inline void LogArrival(Game& g) {
  // Money may have changed on the way (salary, the bank): worth and ranking
  // follow before a landing that may wait for a click.
  UpdateRanking(g);
  // The arrival line, where somebody reads the history (tested here, inline,
  // for a turn's one arrival).
  if (WantsText(g)) AddHistory(g, "");
  Emit(g, {EventType::Land, g.CurPlayer, -1, g.CurSquare, 0, 0});
  HoldWhilePaused(g);
}

enum class Landing { Settled, WindowWaits };

// What a person's landing does. A property of someone else and (after a
// throw) a card leave a window open whose button carries the turn on.
Landing DispatchPersonLanding(Game& g, bool after_card) {
  const Square& s = g.Squares[g.CurSquare];
  switch (s.Kind) {
    case SquareKind::Property:
      if (s.Owner == g.CurPlayer) {
        DoAssetAction(g, kRefreshOnly);
        return Landing::Settled;
      }
      OpenPropertyDialog(g);
      return Landing::WindowWaits;
    case SquareKind::Tax:
      DoAssetAction(g, kPayTax);
      return Landing::Settled;
    case SquareKind::Casino:
      if (Current(g).Cash > 9) OpenCasinoWindow(g);
      DoAssetAction(g, kRefreshOnly);
      return Landing::Settled;
    case SquareKind::Luck:
    case SquareKind::Chance:
      g.CardDeck = s.Kind == SquareKind::Luck ? 0 : 1;
      OpenCardWindow(g);
      return after_card ? Landing::Settled : Landing::WindowWaits;
    case SquareKind::GoIntoJail:
      GoToJail(g);
      DoAssetAction(g, kRefreshOnly);
      return Landing::Settled;
    default:  // the bank (settled on the way), GO, Free Park, visiting the jail
      DoAssetAction(g, kRefreshOnly);
      return Landing::Settled;
  }
}

// A computer player's choice on the property he stands on, once its card
// has been on show.
void DecideOnProperty(Game& g) {
  CloseGameWindow(g, GameWindow::Property);
  if (Over(g)) return;
  HoldWhilePaused(g);
  AutoAction(g);
}

// The same in a step that his card has been on show before: what his
// decision tells (tips, sounds) is shown in the steps after it, and `then`
// goes on once the last has ended.
void DecideOnPropertyThen(Game& g, const TurnStep& then) {
  SettleThen(g, &DecideOnProperty, then);
}

// After a computer player's jail window has closed: true when his turn
// goes on to the throw; otherwise the turn has passed (or the game stopped).
bool AfterJailWindow(Game& g) {
  if (Over(g)) return false;
  if (g.JailTurnOver || (Current(g).IsRobot && Current(g).Bankrupt)) {
    HandTurnOn(g, 0);
    return false;
  }
  return true;
}

// The end of a computer player's turn after the throw's landing: his
// business with his squares, then the next player.
void FinishRobotTurn(Game& g) {
  if (Over(g)) return;
  HoldWhilePaused(g);
  if (g.ScreenShown) {
    // What his business tells is shown in steps before the next player's.
    SettleThen(
        g,
        [](Game& g) {
          if (!Current(g).Bankrupt) RobotManageAssets(g);
        },
        [](Game& g) {
          if (Over(g)) return;
          HoldWhilePaused(g);
          HandTurnOn(g);
        });
    return;
  }
  if (!Current(g).Bankrupt) RobotManageAssets(g);
  if (Over(g)) return;
  HoldWhilePaused(g);
  HandTurnOn(g);
}

// What a computer player's landing does; it never waits for a click.
// Inline where it is called: in the quiet turn that saves a call every turn
// (its address still serves the watched turn's steps).
[[gnu::always_inline]] inline void DispatchRobotLanding(Game& g) {
  const Square& s = g.Squares[g.CurSquare];
  switch (s.Kind) {
    case SquareKind::Property:
      // Where somebody watches, his card is on show a while first, in a step
      // of its own (RobotArrives, ArrivesByCardThen).
      OpenPropertyDialog(g);
      DecideOnProperty(g);
      return;
    case SquareKind::Tax:
      if (Current(g).Cash < s.Price) SaleAssets(g, s.Price);
      DoAssetAction(g, kPayTax);
      return;
    case SquareKind::Casino:
      if (Current(g).Cash > 99) RobotBet(g);
      DoAssetAction(g, kRefreshOnly);
      return;
    case SquareKind::Luck:
    case SquareKind::Chance:
      g.CardDeck = s.Kind == SquareKind::Luck ? 0 : 1;
      OpenCardWindow(g);
      return;
    case SquareKind::GoIntoJail:
      GoToJail(g);
      DoAssetAction(g, kRefreshOnly);
      return;
    default:  // the bank (settled on the way), GO, Free Park, visiting the jail
      // Nothing here changes money. Where the screen is hidden the refresh
      // would only hold the balances and the ranking the arrival just held.
      if (g.ScreenShown) DoAssetAction(g, kRefreshOnly);
      return;
  }
}

// A computer player's landing and then his business with his squares, at
// once; false when the game stopped on the way.
[[gnu::always_inline]] inline bool SettleRobotLandingAndBusiness(Game& g) {
  DispatchRobotLanding(g);
  if (Over(g)) return false;
  HoldWhilePaused(g);
  if (!Current(g).Bankrupt) RobotManageAssets(g);
  if (Over(g)) return false;
  HoldWhilePaused(g);
  return true;
}

// The end of a person's landing, once the short pause after it has passed.
void EndPersonLanding(Game& g, int handover_ms, bool hold) {
  g.SetRolling(false);
  if (hold) HoldWhilePaused(g);
  if (Over(g)) return;
  if (!Current(g).Bankrupt) {
    if (g.DebtPending) {
      UpdateActionMenu(g);
      return;
    }
    ShowDiceWindow(g, DiceWindowMode::EndTurn);
    return;
  }
  HandTurnOn(g, handover_ms);
}

// A shortfall the player was left with by a card payment during someone
// else's turn is settled before his own throw. Returns true when the turn
// goes on to the jail window or the dice.
bool SettleShortfallAtTurnStart(Game& g) {
  const int me = g.CurPlayer;
  if (!g.ShortfallAtTurnStart[me]) return true;
  g.ShortfallAtTurnStart[me] = false;
  Player& p = g.Players[me];
  if (p.Bankrupt || p.Cash >= 0) return true;
  DrawOnDeposit(g);
  DoAssetAction(g, kRefreshOnly);
  if (Over(g)) return false;
  if (p.Cash >= 0) return true;
  if (p.IsRobot) {
    SaleAssets(g, -p.Cash);
    if (p.Cash < 0) DeclareBankrupt(g, -1, DebtCause::Payment);
  } else if (p.Cash + GetDisposeValue(g) < 0) {
    DeclareBankrupt(g, -1, DebtCause::Payment);
  } else {
    // The payee was paid in full when the card was played: what is left
    // is owed to the bank.
    OpenPersonDebt(g, -1, DebtCause::Payment);
    g.ResumeAfterManage = ResumePoint::TurnStart;  // "&Done" starts this turn again
    UpdateActionMenu(g);
    return false;
  }
  if (Over(g)) return false;
  if (p.Bankrupt) {
    HandTurnOn(g, 0);
    return false;
  }
  return true;
}

}  // namespace

void GoToJailThen(Game& g, TurnStep then) {
  auto arrive = [then = std::move(then)](Game& g) {
    SettleThen(
        g,
        [](Game& g) {
          ShowInJail(g);
          DoAssetAction(g, kRefreshOnly);
        },
        then);
  };
  if (g.Mute || g.SoundOff) {
    PostTurnStep(g, kSilentJailMs, [arrive](Game& g) {
      TakeToJail(g);
      arrive(g);
    });
    return;
  }
  TakeToJail(g);
  PostTurnStepAfterWave(g, Sound::Jail, arrive);
}

[[gnu::flatten]] void HandTurnOn(Game& g, int pause_ms) {
  PlayerTurn(g);
  if (Over(g)) return;
  PostNextTurn(g, pause_ms);
}

void FinishPersonLanding(Game& g, int handover_ms, bool hold_while_paused) {
  if (Current(g).Bankrupt) {
    // Nobody bankrupt keeps the seat, not even for the pause: the next
    // player's turn starts as late as it always did.
    EndPersonLanding(g, kNextTurnPauseMs + handover_ms, hold_while_paused);
    return;
  }
  // The short pause is the front end's to keep: the rest of the landing is
  // posted, so a click in the meantime never runs inside it. A turn that
  // has moved on by then (the person gave up his debt) is not touched.
  PostTurnStep(g, kNextTurnPauseMs, [handover_ms, hold_while_paused](Game& g) {
    EndPersonLanding(g, handover_ms, hold_while_paused);
  });
}

std::function<void()> TurnStepTask(Game& g, TurnStep step) {
  Game* game = &g;
  const uint64_t epoch = g.GameEpoch;
  const int player = g.CurPlayer;
  return [game, epoch, player, step = std::move(step)]() mutable {
    Game& g = *game;
    if (g.GameEpoch != epoch || g.CurPlayer != player) return;
    // The game menu (or a hidden game) holds the turn, as it holds a pause.
    if (g.Paused && !Over(g)) {
      PostTurnStep(g, kHeldStepRetryMs, std::move(step));
      return;
    }
    g.ui->OnTurnStep();
    TurnScope scope(g, true);
    step(g);
  };
}

void PostTurnStep(Game& g, int delay_ms, TurnStep step) {
  g.ui->Post(TurnStepTask(g, std::move(step)), delay_ms);
}

void PostTurnStepAfterWave(Game& g, Sound sound, TurnStep step) {
  g.ui->PostAfterWave(sound, TurnStepTask(g, std::move(step)));
}

void PostTurnStepAfterSound(Game& g, Sound sound, int silent_ms, TurnStep step) {
  if (g.Mute || g.SoundOff)
    PostTurnStep(g, silent_ms, std::move(step));
  else
    PostTurnStepAfterWave(g, sound, std::move(step));
}

void TipThen(Game& g, std::string_view text, int seconds, TurnStep then) {
  if (!WantsText(g)) {
    then(g);
    return;
  }
  g.ui->AddHistory(text);
  g.ui->ShowTipThen(text, seconds, TurnStepTask(g, std::move(then)));
}

void ShowOwedThen(Game& g, TurnStep then) {
  // A game that has ended meanwhile (quit while a tip was up) shows nothing
  // more of it; a rent's tip still owed keeps its payer's shortfall to itself.
  if (Over(g)) {
    g.Owed.clear();
    then(g);
    return;
  }
  // Sounds not waited for go with whatever comes before them.
  while (!g.Owed.empty() && (g.Owed.front().kind == OwedShowing::Kind::Sound ||
                             g.Owed.front().kind == OwedShowing::Kind::SoundLooped)) {
    const OwedShowing& sound = g.Owed.front();
    PlayWave(g, sound.sound,
             sound.kind == OwedShowing::Kind::Sound ? WaveMode::Async : WaveMode::Loop);
    g.Owed.erase(g.Owed.begin());
  }
  if (g.Owed.empty()) {
    then(g);
    return;
  }
  const OwedShowing next = std::move(g.Owed.front());
  g.Owed.erase(g.Owed.begin());
  auto rest = [then = std::move(then)](Game& g) { ShowOwedThen(g, then); };
  switch (next.kind) {
    case OwedShowing::Kind::Sound:  // played above
    case OwedShowing::Kind::SoundLooped:
    case OwedShowing::Kind::SoundWaited:
      PostTurnStepAfterWave(g, next.sound, std::move(rest));
      return;
    case OwedShowing::Kind::Tip:
      g.ui->ShowTipThen(next.text, next.seconds, TurnStepTask(g, std::move(rest)));
      return;
    case OwedShowing::Kind::RentTip:
      // The rent's tip stays owed while it shows: the payer's shortfall is
      // not yet a debt or a bankruptcy (the invariants allow for it).
      g.ui->ShowTipThen(g.RentTip.text, 1, TurnStepTask(g, [rest = std::move(rest)](Game& g) {
                          const OwedRentTip tip = std::exchange(g.RentTip, {});
                          if (tip.owed) SettleRentAfterTip(g, tip);
                          if (Over(g)) return;
                          rest(g);
                        }));
      return;
  }
}

// --- Whose turn -----------------------------------------------------------

void PlayerTurn(Game& g) {
  // Windows of the turn that ends do not outlive it: the asset dialog is
  // bound to its player, and a property or card window left over would act
  // for the next one.
  CloseGameWindow(g, GameWindow::Manage);
  CloseGameWindow(g, GameWindow::Property);
  CloseGameWindow(g, GameWindow::Card);
  // Nor does its throw (the next player must be able to throw), or what its
  // steps still had to show.
  g.SetRolling(false);
  if (!g.Owed.empty()) g.Owed.clear();
  g.RentTip.Clear();
  // The turn markers and the token pictures are drawn only where somebody
  // sees the board.
  const bool shown = g.ScreenShown;
  if (shown) g.ui->SetTurnMarker(g.CurPlayer, false);
  for (int tries = 0; tries < g.PlayerCount; ++tries) {
    g.CurPlayer += 1;
    if (g.CurPlayer >= g.PlayerCount) g.CurPlayer = 0;
    if (!g.Players[g.CurPlayer].Bankrupt) break;
  }
  if (shown) {
    g.ui->ExchangePic(g.CurPlayer);
    g.ui->SetTurnMarker(g.CurPlayer, true);
  }
  CurrentPlayer(g, -1);
  // The action bar belongs to the new player from now on: a pause before his
  // turn starts must not leave the last player's buttons to click.
  UpdateActionMenu(g);
}

namespace {
// A computer player's move of the turn (defined with the moves below),
// inlined into the turn's start, which runs it for every computer player's
// turn nobody waits on.
void RobotArrives(Game& g, bool by_card);
template <void (*Arrives)(Game&, bool by_card)>
[[gnu::always_inline]] inline void MoveOfTheTurn(Game& g, CardSteps card);

// A computer player's throw and the rest of his turn where nobody sees the
// board (a simulation): the throw, the move, the landing, his business and
// the hand-over run straight through, in the order the watched turn's steps
// take them, with the tests of who watches made once. It does what
// MoveOfTheTurn<&RobotArrives>, MoveByThrowThen, AfterThrowMove,
// RobotArrives and FinishRobotTurn do for a throw where the screen is not
// shown; a change there must be made here too (the simulator's signatures
// and the quiet-turn test compare the two). Out of line: inlined into the
// turn's start, it left the ranking update and his business out of line
// instead, which cost more than this one call.
[[gnu::noinline]] void QuietRobotTurn(Game& g) {
  if (g.Rolling()) return;
  g.SetRolling(true);
  g.LastDice = RollDice(g);
  Emit(g, {EventType::Throw, g.CurPlayer, -1, -1, g.LastDice, 0});
  if (Over(g)) return;
  WalkPlayer(g, g.CurPlayer, g.LastDice, false, false);
  if (Over(g)) return;
  // A player who went bankrupt at the bank on the way has no landing.
  if (!Current(g).Bankrupt) {
    LogArrival(g);
    if (!SettleRobotLandingAndBusiness(g)) return;
  }
  HandTurnOn(g);
}
}  // namespace

void MainLoop(Game& g) {
  TurnScope scope(g);
  if (Over(g)) return;
  TellTurnStart(g);
  UpdateActionMenu(g);
  if (!SettleShortfallAtTurnStart(g)) return;
  if (Current(g).Bankrupt) {
    // Nobody bankrupt keeps the seat: pass it on rather than stall.
    HandTurnOn(g, 0);
    return;
  }
  if (Current(g).InJail) {
    if (Current(g).IsRobot && g.ScreenShown) {
      // His window is on show for a while; his decision and the rest of his
      // turn are posted, not waited for.
      ShowJailWindow(g);
      PostTurnStep(g, kJailRobotPauseMs, [](Game& g) {
        SettleThen(g, &DecideInJail, [](Game& g) {
          if (AfterJailWindow(g)) RobotLoop(g);
        });
      });
      return;
    }
    // Where nobody watches, a computer player's jail turn is settled while
    // the window opens.
    OpenJailWindow(g);
    if (!AfterJailWindow(g)) return;
    if (!Current(g).IsRobot) return;  // the jail window's buttons go on
  }
  if (!Current(g).IsRobot)
    ShowDiceWindow(g, DiceWindowMode::Throw);
  else if (!g.ScreenShown)
    QuietRobotTurn(g);
  else
    MoveOfTheTurn<&RobotArrives>(g, CardSteps{});  // RobotLoop(g), inline
}

void ShowDiceWindow(Game& g, DiceWindowMode mode) {
  g.DiceMode = mode;
  OpenWindow(g, GameWindow::Dice, WindowMode::Modeless);
  UpdateActionMenu(g);
}

namespace {

// What follows a person's landing that left no window waiting.
void EndPersonArrival(Game& g, bool by_card) {
  if (by_card) {
    // The card window's OK carries the turn on.
    HoldWhilePaused(g);
    return;
  }
  FinishPersonLanding(g, kNextTurnPauseMs, true);
}

// A person's token has arrived, by a throw or by a card's move.
void PersonArrives(Game& g, bool by_card) {
  if (Over(g)) return;
  if (!Current(g).Bankrupt) {
    LogArrival(g);
    if (!by_card && g.ScreenShown && g.Squares[g.CurSquare].Kind == SquareKind::GoIntoJail) {
      GoToJailThen(g, [](Game& g) { FinishPersonLanding(g, kNextTurnPauseMs, true); });
      return;
    }
    // What the landing tells (the tax, the casino's and the bankruptcy's
    // tips) is shown in steps before the rest of the landing.
    Landing landing = Landing::Settled;
    {
      const ShowingLeftToNextStep later(g);
      landing = DispatchPersonLanding(g, by_card);
    }
    ShowOwedThen(g, [landing, by_card](Game& g) {
      if (landing != Landing::WindowWaits) EndPersonArrival(g, by_card);
    });
    return;
  }
  EndPersonArrival(g, by_card);
}

// A computer player's token has arrived, by a throw or by a card's move.
void RobotArrives(Game& g, bool by_card) {
  if (Over(g)) return;
  // A player who went bankrupt at the bank on the way has no landing.
  if (Current(g).Bankrupt) {
    if (by_card) {
      HoldWhilePaused(g);
      return;
    }
    HandTurnOn(g);
    return;
  }
  LogArrival(g);
  if (!by_card && g.ScreenShown && g.Squares[g.CurSquare].Kind == SquareKind::Property) {
    // His property card stays on show for a while so that the people can
    // follow; the rest of the turn is posted, not waited for. Where nobody
    // watches (a simulation) the turn runs through.
    OpenPropertyDialog(g);
    PostTurnStep(g, kRobotPropertyMs, [](Game& g) { DecideOnPropertyThen(g, &FinishRobotTurn); });
    return;
  }
  const SquareKind kind = g.Squares[g.CurSquare].Kind;
  if (!by_card && g.ScreenShown && kind == SquareKind::GoIntoJail) {
    GoToJailThen(g, &FinishRobotTurn);
    return;
  }
  if (!by_card && g.ScreenShown && (kind == SquareKind::Luck || kind == SquareKind::Chance)) {
    // His card plays itself and its window closes itself, a posted step
    // each, while the people read it.
    g.CardDeck = kind == SquareKind::Luck ? 0 : 1;
    OpenRobotCardWindow(g, &FinishRobotTurn);
    return;
  }
  if (!by_card) {
    if (g.ScreenShown) {
      // What the landing tells is shown in steps before his business.
      SettleThen(g, &DispatchRobotLanding, &FinishRobotTurn);
      return;
    }
    DispatchRobotLanding(g);
    FinishRobotTurn(g);
    return;
  }
  // The card's own steps go on once the move is settled.
  SettleRobotLandingAndBusiness(g);
}

// A computer player's landing reached by a card has been settled: his
// business with his squares, then the card's own steps go on.
void RobotCardLandingSettled(Game& g, const TurnStep& then) {
  SettleThen(
      g,
      [](Game& g) {
        if (!Over(g) && !Current(g).Bankrupt) RobotManageAssets(g);
      },
      then);
}

// A token moved by a card has arrived where somebody watches: the landing is
// settled as RobotArrives and PersonArrives settle it, except that what is on
// show a while waits in a step of its own, and `then` carries the card on.
void ArrivesByCardThen(Game& g, TurnStep then) {
  if (Over(g)) {
    then(g);
    return;
  }
  const SquareKind kind = g.Squares[g.CurSquare].Kind;
  if (!Current(g).IsRobot) {
    if (!Current(g).Bankrupt && kind == SquareKind::GoIntoJail) {
      LogArrival(g);
      GoToJailThen(g, std::move(then));
      return;
    }
    if (Current(g).Bankrupt) {
      then(g);
      return;
    }
    LogArrival(g);
    // The card goes on once what the landing tells has been shown.
    SettleThen(
        g, [](Game& g) { DispatchPersonLanding(g, true); },
        [then = std::move(then)](Game& g) {
          HoldWhilePaused(g);
          then(g);
        });
    return;
  }
  // A player who went bankrupt at the bank on the way has no landing.
  if (Current(g).Bankrupt) {
    then(g);
    return;
  }
  LogArrival(g);
  auto settled = [then = std::move(then)](Game& g) { RobotCardLandingSettled(g, then); };
  switch (kind) {
    case SquareKind::Property:
      OpenPropertyDialog(g);
      PostTurnStep(g, kRobotPropertyMs, [settled](Game& g) { DecideOnPropertyThen(g, settled); });
      return;
    case SquareKind::GoIntoJail:
      GoToJailThen(g, settled);
      return;
    case SquareKind::Luck:
    case SquareKind::Chance:
      // His next card plays itself and closes itself, a step each.
      g.CardDeck = kind == SquareKind::Luck ? 0 : 1;
      OpenRobotCardWindow(g, settled);
      return;
    default:
      SettleThen(g, &DispatchRobotLanding, std::move(settled));
      return;
  }
}

// A move of the turn, a person's or a computer player's by `Arrives`: the
// card's move at once, or the throw and its move in steps.
template <void (*Arrives)(Game&, bool by_card)>
[[gnu::always_inline]] inline void MoveOfTheTurn(Game& g, CardSteps card) {
  TurnScope scope(g);
  if (g.Rolling()) return;
  g.SetRolling(true);
  if (card.steps >= 0) {
    PlayerMove(g, g.CurPlayer, card.steps, false, card.backwards);
    Arrives(g, true);
    return;
  }
  ThrowThen(g, [](Game& g) { MoveByThrowThen(g, [](Game& g) { Arrives(g, false); }); });
}

}  // namespace

void UserDice(Game& g, CardSteps card) {
  MoveOfTheTurn<&PersonArrives>(g, card);
}

void RobotLoop(Game& g, CardSteps card) {
  MoveOfTheTurn<&RobotArrives>(g, card);
}

void CardMoveThen(Game& g, CardSteps card, TurnStep then) {
  TurnScope scope(g);
  g.SetRolling(true);
  auto moved = [then = std::move(then)](Game& g, bool arrived) {
    // A game that stopped on the way, or a token that left the board at the
    // bank, has no arrival to hear.
    if (!arrived || Current(g).Bankrupt) {
      ArrivesByCardThen(g, then);
      return;
    }
    UpdateRanking(g);
    PostTurnStepAfterSound(g, Sound::Arrive, 0, [then](Game& g) { ArrivesByCardThen(g, then); });
  };
  if (g.ui->Animates()) {
    WalkPlayerThen(g, g.CurPlayer, card.steps, card.backwards, std::move(moved));
    return;
  }
  moved(g, WalkPlayer(g, g.CurPlayer, card.steps, false, card.backwards));
}

void LuckLoop(Game& g) {
  TurnScope scope(g);
  if (Current(g).IsRobot) {
    HandTurnOn(g);
    return;
  }
  FinishPersonLanding(g, 0, false);
}

// --- Window buttons -------------------------------------------------------

void DiceClick(Game& g) {
  TurnScope scope(g, true);
  if (!g.DiceDialogOpen || Over(g)) return;
  if (g.DiceMode == DiceWindowMode::EndTurn) {
    // The turn cannot pass while a debt is open (the asset dialog's "&Done"
    // or the bankrupt picture carries it on), nor behind the back of a card
    // window whose OK does.
    if (g.DebtPending || g.CardDialogOpen) return;
    CloseGameWindow(g, GameWindow::Dice);
    HandTurnOn(g);
    return;
  }
  CloseGameWindow(g, GameWindow::Dice);
  UserDice(g);
}

void BankruptClick(Game& g) {
  TurnScope scope(g, true);
  if (Over(g)) return;
  const Player& p = Current(g);
  if (p.IsRobot || p.Bankrupt || !g.DebtPending) return;
  // A settlement under way below this click (the bank waiting in its modal
  // asset dialog, a payment showing its message) carries the turn on itself
  // once its window has closed.
  const bool chain_waits = g.TurnDepth > 1;
  DeclareBankruptForOpenDebt(g);
  g.ResumeAfterManage = ResumePoint::None;
  g.DebtPending = false;
  CloseGameWindow(g, GameWindow::Manage);
  if (chain_waits) return;
  // Nothing of this turn is left to settle: without clearing the throw in
  // progress and the turn's windows the next player could never throw.
  g.SetRolling(false);
  CloseGameWindow(g, GameWindow::Card);
  CloseGameWindow(g, GameWindow::Property);
  CloseGameWindow(g, GameWindow::Dice);
  if (Over(g)) return;
  HandTurnOn(g, 0);
}

void JailClick(Game& g, int button) {
  // A click on a window left over from another turn acts for nobody.
  if (!g.JailDialogOpen || g.JailPlayer != g.CurPlayer || button < 0 ||
      button >= kJailButtonCount) {
    return;
  }
  const JailButtonView state = JailWindowFor(g).buttons[button];
  if (!state.visible || !state.enabled) return;
  TurnScope scope(g, true);

  CloseGameWindow(g, GameWindow::Jail);
  // What his choice tells is shown in steps before his turn goes on.
  SettleThen(
      g,
      [button](Game& g) {
        switch (button) {
          case kPostBail:
            PostBail(g);
            break;
          case kStayInJail:
            StayInJail(g);
            break;
          case kUseCard:
            UseJailCard(g, true);
            CurrentPlayer(g, -1);
            break;
        }
      },
      [button](Game& g) {
        if (Over(g)) return;
        // Staying, or bankrupt by the bail: the next player's turn.
        if (button == kStayInJail || Current(g).Bankrupt) {
          HandTurnOn(g, 0);
          return;
        }
        // Out of jail: his turn goes on to the throw, unless the bail left
        // him owing (the asset dialog's "&Done" starts it again).
        if (!g.DebtPending) MainLoop(g);
      });
}

void CasinoPlayClick(Game& g) {
  if (!g.ScreenShown) {
    CasinoPlay(g);
    return;
  }
  if (!StartCasinoThrow(g)) return;
  // The dice roll a moment, their total shows, and once the throw's sound
  // has ended (a second without sound) the bet is settled: posted steps,
  // run by the casino window's own event loop. A window closed meanwhile
  // (the game quit) settles nothing.
  const int player = g.CurPlayer;
  const int total = RollDice(g);
  PostTurnStep(g, kDiceRollMs, [player, total](Game& g) {
    if (!g.BetDialogOpen) return;
    g.BetTotal = total;
    PostTurnStepAfterSound(g, Sound::Throw, kSilentThrowMs, [player, total](Game& g) {
      if (g.BetDialogOpen) SettleCasinoThrow(g, player, total);
    });
  });
}

void ManageDone(Game& g) {
  TurnScope scope(g, true);
  if (!FinishManageDialog(g)) return;
  switch (g.ResumeAfterManage) {
    case ResumePoint::BankSettlement:
      // The bank settlement that opened the dialog goes on when it returns.
      return;
    case ResumePoint::AfterCard:
      g.ResumeAfterManage = ResumePoint::None;
      LuckLoop(g);
      return;
    case ResumePoint::TurnStart:
      g.ResumeAfterManage = ResumePoint::None;
      MainLoop(g);
      return;
    default:
      g.ResumeAfterManage = ResumePoint::None;
      g.DiceMode = DiceWindowMode::EndTurn;
      OpenWindow(g, GameWindow::Dice, WindowMode::Modeless);
      return;
  }
}

void EndTurnOfBankruptPerson(Game& g) {
  g.SetRolling(false);
  CloseGameWindow(g, GameWindow::Card);
  CloseGameWindow(g, GameWindow::Property);
  CloseGameWindow(g, GameWindow::Dice);
  if (Over(g)) return;
  HandTurnOn(g, 0);
}

void QuitGame(Game& g, bool exit_program) {
  TurnScope scope(g);
  if (g.EndedEpoch == g.GameEpoch) {
    // The game has already gone back to the title screen.
    if (exit_program) g.ui->CloseMainWindow();
    return;
  }
  if (exit_program) g.ExitRequested = true;
  if (!g.GameOver()) g.QuitEpoch = g.GameEpoch;
  g.EndPlay();
  StopWave(g);
  CloseAllGameWindows(g);
}

// --- A new game -----------------------------------------------------------

void ShowGameForTurn(Game& g) {
  // Whatever the last game left open must not act in this one.
  CloseAllGameWindows(g);
  g.ui->ShowBankruptButton(false);
  g.ui->ShowGameScreen();
  for (int i = 0; i < g.PlayerCount; ++i) g.ui->SetTurnMarker(i, false);
  g.ui->SetTurnMarker(g.CurPlayer, true);
  g.ui->DrawMap();
  RefreshGame(g);
  for (int i = 0; i < g.PlayerCount; ++i)
    if (g.Players[i].Bankrupt) g.ui->MarkBankrupt(i);
  CurrentPlayer(g, -1);
  g.ui->ExchangePic(g.CurPlayer);
  g.ui->PlayMusic(Music::Back);
}

void StartNewGame(Game& g) {
  TurnScope scope(g);
  // A Master seat looks ahead by playing copies of the table through here.
  InstallMasterLookAhead();
  InstallCommandPath();
  ResetForNewGame(g);
  g.PropertyPlayer = -1;
  g.PropertySquare = -1;
  ShowGameForTurn(g);
  Emit(g, {EventType::GameStarted, -1, -1, -1, g.PlayerCount, 0});
  // The greetings are read before the first turn starts; nothing of the
  // game waits inside them.
  TipThen(g, "Welcome to New York!", 1, [](Game& g) {
    if (Over(g)) return;
    TipThen(g, NameOf(g, g.CurPlayer) + " starts first.", 1, [](Game& g) { MainLoop(g); });
  });
}

}  // namespace quorbis
