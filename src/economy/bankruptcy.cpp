#include "economy/bankruptcy.h"

#include "state/holdings.h"
#include "state/ui_calls.h"

namespace quorbis {

namespace {

void EndGame(Game& g) {
  // The ranking chooses the winner, whether or not any panel showed it.
  RankPlayers(g);
  const int w = ChooseWinner(g);
  if (w >= 0) {
    CurrentPlayer(g, w);
    g.ui->ShowWinner(w);
    PlayWave(g, Sound::Winner, WaveMode::Async);
    Tip(g, 10,
        [&] { return "Congratulations " + NameOf(g, w) + "! You are the Quorbis of New York."; });
    Emit(g, {EventType::Winner, w});
  }
  g.EndPlay();
  g.ui->HideGameScreen();
  CloseAllGameWindows(g);
}

}  // namespace

void DeclareBankrupt(Game& g, int creditor, DebtCause cause) {
  const int p = g.CurPlayer;
  Player& loser = g.Players[p];
  if (loser.Bankrupt) return;
  // Nobody bankrupt keeps the seat for a step: what the rule had left to show
  // is shown now, with the bankruptcy's own tips, before the turn passes.
  ShowOwedNow(g);
  const bool to_player =
      creditor >= 0 && creditor < g.PlayerCount && creditor != p && !g.Players[creditor].Bankrupt;
  if (!to_player) creditor = -1;
  // Whatever he has with the bank goes with him: the cash (a debt when
  // negative), the deposit and the loan are written off together.
  const Dollars written_off = loser.Cash;
  const Dollars deposit = loser.Deposit;
  const Dollars loan = loser.Loan;

  loser.Bankrupt = true;
  loser.Worth = 0;
  loser.Cash = 0;
  loser.Deposit = 0;
  loser.Loan = 0;
  g.DebtPending = false;
  // A continuation left from his debt (bail, card) must not run for whoever
  // plays next.
  g.ResumeAfterManage = ResumePoint::None;
  g.DebtCreditor[p] = -1;
  Emit(g, {EventType::Bankruptcy, p, creditor, -1, written_off, static_cast<int64_t>(cause),
           deposit, loan});
  g.ui->MarkBankrupt(p);
  // His asset dialog has nothing left to act on.
  if (g.ManagePlayer == p) CloseGameWindow(g, GameWindow::Manage);

  int moved = 0;
  for (int s = 1; s < kSquareCount; ++s) {
    Square& sq = g.Squares[s];
    if (sq.Owner != p) continue;
    ++moved;
    if (to_player) {
      // The heir takes the squares as they stand, mortgages included; those
      // free of a mortgage count in his TAV as any square he holds.
      Player& heir = g.Players[creditor];
      SetOwner(g, s, creditor);
      if (!sq.Mortgaged) heir.TAV += sq.Price;
    } else {
      SetOwner(g, s, -1);
      g.BankHeldSquares |= SquareBit(s);
      SetMortgaged(g, s, false);
    }
  }
  loser.TAV = 0;
  if (to_player && moved > 0) {
    Tip(g, 3, [&] {
      const std::string name = NameOf(g, p);
      return name + " went Bankrupt and left the game. " + NameOf(g, creditor) +
             " received all of " + name + "'s properties.";
    });
  }

  RefreshGame(g);
  g.ui->ShowBankruptButton(false);
  PlayWave(g, Sound::Bankrupt, WaveMode::Async);
  Tip(g, 3, [&] { return "Sorry " + NameOf(g, p) + ", You are bankrupted!"; });

  int remaining = 0;
  bool person_left = false;
  for (int i = 0; i < g.PlayerCount; ++i) {
    if (g.Players[i].Bankrupt) continue;
    ++remaining;
    if (!g.Players[i].IsRobot) person_left = true;
  }
  if (remaining <= 1 || !person_left) EndGame(g);
}

void DeclareBankruptForOpenDebt(Game& g) {
  const int p = g.CurPlayer;
  const auto cause = static_cast<DebtCause>(g.DebtReason[p]);
  DeclareBankrupt(g, g.DebtCreditor[p], cause);
}

int ChooseWinner(const Game& g) {
  int ranked_first = -1;
  int richest = -1;
  for (int i = 0; i < g.PlayerCount; ++i) {
    const Player& p = g.Players[i];
    if (p.Bankrupt) continue;
    if (p.Ranking == 1) ranked_first = i;
    if (richest < 0 || p.Worth >= g.Players[richest].Worth) richest = i;
  }
  return ranked_first >= 0 ? ranked_first : richest;
}

}  // namespace quorbis
