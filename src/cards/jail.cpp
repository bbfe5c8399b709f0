#include "cards/jail.h"

#include <atomic>

#include "economy/disposal.h"
#include "economy/transactions.h"
#include "state/robot_choice.h"
#include "state/ui_calls.h"

namespace quorbis {

namespace {

// Once this many squares have owners, a Normal or Hard computer player
// prefers the safety of jail to walking the board.
constexpr int kCrowdedBoard = 30;
constexpr Dollars kRobotBailCash = 100;

bool ValidPlayer(const Game& g, int p) {
  return p >= 0 && p < g.PlayerCount;
}

std::atomic<RobotJailChooser> jail_chooser{nullptr};

void RobotJailTurn(Game& g) {
  const RobotJailChooser chooser = jail_chooser.load();
  if (g.Players[g.CurPlayer].Level == RobotLevel::Master && chooser != nullptr) {
    ApplyRobotJailDecision(g, chooser(g));
    return;
  }
  ApplyRobotJailDecision(g, RobotJailDecision(g, g.CurPlayer));
}

}  // namespace

void SetRobotJailChooser(RobotJailChooser chooser) {
  jail_chooser.store(chooser);
}

void ApplyRobotJailDecision(Game& g, JailDecision decision) {
  ApplyRobotChoice(g, RobotCommand(CommandKind::RobotJail, static_cast<int32_t>(decision)));
}

void CarryOutJailDecision(Game& g, JailDecision decision) {
  const Player& p = g.Players[g.CurPlayer];
  // An Easy player leaves with a card without a word; on the last turn, and
  // for the other levels, the card is announced.
  const bool silent_card = p.Level == RobotLevel::Easy && p.JailTurns < kMaxJailStays;
  switch (decision) {
    case JailDecision::UseCard:
      UseJailCard(g, !silent_card);
      break;
    case JailDecision::PostBail:
      PostBail(g);
      break;
    case JailDecision::Stay:
      StayInJail(g);
      g.JailTurnOver = true;
      break;
  }
}

void UseJailCard(Game& g, bool announce) {
  const int player = g.CurPlayer;
  Player& p = g.Players[player];
  p.JailCards -= 1;
  p.InJail = false;
  p.JailTurns = 0;
  Emit(g, {.type = EventType::JailCard, .player = player});
  if (announce) {
    Tip(g, 1, [&] { return NameOf(g, player) + " used a card to leave Jail for free"; });
  }
}

void StayInJail(Game& g) {
  const int player = g.CurPlayer;
  g.Players[player].JailTurns += 1;
  Emit(g, {.type = EventType::JailStay, .player = player});
  Tip(g, 1, [&] { return NameOf(g, player) + " stays in Jail for another turn"; });
}

void TakeToJail(Game& g) {
  Player& p = g.Players[g.CurPlayer];
  g.ui->EraseToken(g.CurPlayer);
  p.Position = kJailCorner;
  p.InJail = true;
}

void ShowInJail(Game& g) {
  if (g.ui->Animates()) g.ui->PlaceToken(g, g.CurPlayer, kJailCorner);
  Emit(g, {EventType::GoToJail, g.CurPlayer, -1, kJailCorner, 0, 0});
  Tip(g, 1, [&] { return NameOf(g, g.CurPlayer) + " is in the jail now."; });
}

void GoToJail(Game& g) {
  // All at once, waiting for nothing: where somebody watches, the turn
  // engine waits for the jail's sound in a step of its own instead.
  TakeToJail(g);
  if (g.ScreenShown) PlayWave(g, Sound::Jail, WaveMode::Async);
  ShowInJail(g);
}

JailDecision RobotJailDecision(const Game& g, int player) {
  const Player& p = g.Players[player];
  const JailDecision leave = p.JailCards >= 1 ? JailDecision::UseCard : JailDecision::PostBail;
  if (p.JailTurns >= kMaxJailStays) return leave;
  if (p.Level != RobotLevel::Easy) {
    return !ChkTakeOver(g, kCrowdedBoard) && p.Cash >= kRobotBailCash ? leave : JailDecision::Stay;
  }
  if (p.JailCards >= 1) return JailDecision::UseCard;
  return p.Cash >= kRobotBailCash ? JailDecision::PostBail : JailDecision::Stay;
}

void ShowJailWindow(Game& g) {
  g.JailTurnOver = false;
  g.JailPlayer = g.CurPlayer;
  OpenWindow(g, GameWindow::Jail, WindowMode::Modeless);
}

void DecideInJail(Game& g) {
  // Quitting the game while the window was up leaves nothing to decide.
  if (!g.JailDialogOpen || g.GameOver()) return;
  RobotJailTurn(g);
  CloseGameWindow(g, GameWindow::Jail);
}

void OpenJailWindow(Game& g) {
  ShowJailWindow(g);
  if (!g.Players[g.CurPlayer].IsRobot) return;  // the buttons carry the turn on
  // Where somebody watches, the turn engine keeps his window on show a while
  // and posts his decision (ShowJailWindow, DecideInJail) rather than
  // waiting here.
  DecideInJail(g);
}

void PostBail(Game& g) {
  const int player = g.CurPlayer;
  Player& p = g.Players[player];
  // A person who cannot pay from cash and deposit raises the rest in the
  // asset dialog, whose "Done" then starts this turn's throw.
  if (!p.IsRobot && p.Cash + p.Deposit < kBail) g.ResumeAfterManage = ResumePoint::TurnStart;
  Emit(g, {.type = EventType::JailBail, .player = player});
  PayDebt(g, kBail, DebtCause::Bail);
  p.InJail = false;
  p.JailTurns = 0;
  if (p.IsRobot && p.Bankrupt) {
    g.JailTurnOver = true;
    return;
  }
  RefreshGame(g);
  CurrentPlayer(g, -1);
  if (!p.Bankrupt) Tip(g, 1, [&] { return NameOf(g, player) + " Posted bail of $50"; });
}

JailWindowView JailWindowFor(const Game& g) {
  JailWindowView v;
  const int player = g.JailDialogOpen ? g.JailPlayer : g.CurPlayer;
  if (!ValidPlayer(g, player)) return v;
  const Player& p = g.Players[player];
  v.name = NameOf(g, player);
  if (p.IsRobot) return v;  // a computer player's window shows no buttons
  // Bail is always offered, even without the cash: the shortfall is handled
  // like any other debt.
  v.buttons[kPostBail] = {true, true};
  v.buttons[kStayInJail] = {true, p.JailTurns < kMaxJailStays};
  v.buttons[kUseCard] = {p.JailCards >= 1, p.JailCards >= 1};
  return v;
}

}  // namespace quorbis
