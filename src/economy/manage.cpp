/*
 * Applies the asset dialog's rules on top of the disposal functions. Shared state in Game
 * (ManageDialogOpen, ManagePlayer, ManageMode, ManageModal and ManageHidProperty) ties the calls
 * together. OpenManageDialog records who the dialog serves and how, and the card and hover queries
 * read that to decide what the window shows. ManageCardClick acts through ApplyDisposal, and
 * FinishManageDialog or ManageGiveUp end the dialog. Every action first checks
 * ManageDialogStillHis, so a dialog left open after the turn has moved on acts for nobody.
 * CloseManageDialog resets the modal and hidden-property flags and brings back the property window
 * it hid.
 */
#include "economy/manage.h"

#include "economy/bankruptcy.h"
#include "economy/disposal.h"
#include "economy/groups.h"
#include "economy/transactions.h"
#include "state/board.h"
#include "state/ui_calls.h"

namespace quorbis {

namespace {

bool ValidMode(DisposeKind mode) {
  // Any value outside the Sell-to-Upgrade span of the enum's order, such as one cast from a bad
  // integer, is rejected.
  return mode >= DisposeKind::Sell && mode <= DisposeKind::Upgrade;
}

// The player whose squares the dialog shows: the one it was opened for.
int DialogPlayer(const Game& g) {
  // When no dialog is open, or ManagePlayer is below 0, the queries answer for the current player.
  return g.ManageDialogOpen && g.ManagePlayer >= 0 ? g.ManagePlayer : g.CurPlayer;
}

std::string ClickReport(const Game& g, int p, int k, DisposeKind mode) {
  const std::string name = NameOf(g, p);
  const Square& sq = g.Squares[k];
  const std::string square(SquareShortName(k));
  switch (mode) {
    case DisposeKind::Sell:
      return name + " sold " + square;
    case DisposeKind::Mortgage:
      return name + " mortgaged " + square;
    case DisposeKind::Unmortgage:
      return name + " unmortgaged " + square;
    default:
      return name + " upgraded " + square + " to " + std::to_string(sq.StarClass) + " Stars Class";
  }
}

}  // namespace

// The dialog belongs to one player's turn; once the turn has passed (or he is
// out of the game) it has nothing left to do.
bool ManageDialogStillHis(const Game& g) {
  const int p = g.ManagePlayer;
  // p >= 0 is tested before it indexes Players.
  return g.ManageDialogOpen && p >= 0 && p == g.CurPlayer && !g.Players[p].Bankrupt &&
         !g.GameOver();
}

void OpenManageDialog(Game& g, DisposeKind mode, bool modal) {
  if (!ValidMode(mode)) return;
  const int p = g.CurPlayer;
  // The dialog spends its player's money: only a person still in the game,
  // on his own turn (not while a card makes him pay someone else's).
  const Player& player = g.Players[p];
  if (player.Bankrupt || player.IsRobot || g.GameOver() || g.CurSquare == kScratchSquare) return;
  if (g.ManageDialogOpen) {
    if (!modal && !g.ManageModal && g.ManagePlayer == p) {
      // Another command of the action bar: the open dialog reloads in its mode.
      g.ManageMode = mode;
      OpenWindow(g, GameWindow::Manage, WindowMode::Modeless);
      return;
    }
    // Left open for someone else, or a modeless one under the modal loan
    // dialog: it starts afresh.
    g.ManageHidProperty = false;
    CloseManageDialog(g);
  }
  // ManageDialogStillHis and DialogPlayer read these fields, so they are set before OpenWindow.
  g.ManageMode = mode;
  g.ManagePlayer = p;
  g.ManageModal = modal;
  g.ManageHidProperty = false;
  if (g.DetailDialogOpen) {
    CloseGameWindow(g, GameWindow::Property);
    // Remembered so that CloseManageDialog can bring the property window back.
    g.ManageHidProperty = true;
  }
  OpenWindow(g, GameWindow::Manage, modal ? WindowMode::Modal : WindowMode::Modeless);
  // A modal window that came back still marked open was closed by the front
  // end itself.
  if (modal && g.ManageDialogOpen) CloseManageDialog(g);
}

bool ManageCardEnabled(const Game& g, int k, DisposeKind mode) {
  return DisposalAllowed(g, DialogPlayer(g), k, mode);
}

CardLook ManageCardLook(const Game& g, int k, DisposeKind mode) {
  CardLook look;
  if (k <= 0 || k >= kSquareCount) return look;
  const Square& sq = g.Squares[k];
  const int p = DialogPlayer(g);
  // A 5-star building keeps its look in upgrade mode, though it cannot climb.
  const bool top_class = mode == DisposeKind::Upgrade && sq.Kind == SquareKind::Property &&
                         sq.Owner == p && !sq.Mortgaged && sq.TrustType == TrustKind::Building &&
                         sq.CanUpgrade && sq.StarClass >= 5;
  if (!DisposalAllowed(g, p, k, mode) && !top_class) return look;
  if (sq.TrustType == TrustKind::Building) {
    // Indexed by BuildingGroup(k), so the order of this table must match the group numbering.
    static constexpr CardPictures kGroupSets[] = {
        CardPictures::Own,    CardPictures::Green, CardPictures::Red,  CardPictures::Blue,
        CardPictures::Yellow, CardPictures::Pink,  CardPictures::Brown};
    look.set = kGroupSets[BuildingGroup(k)];
    // In unmortgage mode every building shows picture 1 of its set; otherwise its star class picks
    // the picture, 0 for an unstarred one.
    look.index = mode == DisposeKind::Unmortgage ? 1 : sq.StarClass;
  } else if (mode == DisposeKind::Unmortgage) {
    look.set = CardPictures::Trust;
    look.index = 1;
  } else {
    look.set = CardPictures::Own;
    look.index = k;
  }
  return look;
}

std::string_view ManageCardRefusal(const Game& g, int k) {
  if (!ManageDialogStillHis(g)) return {};
  const int p = g.ManagePlayer;
  const DisposeKind mode = g.ManageMode;
  // Only a card the click would otherwise accept can be refused, so a disallowed card gives no
  // tip.
  if (!DisposalAllowed(g, p, k, mode)) return {};
  const Dollars cost = DisposalCost(g.Squares[k], mode);
  // For example, unmortgaging a square priced 200 needs 130 in cash.
  if (cost > 0 && g.Players[p].Cash < cost)
    return mode == DisposeKind::Unmortgage ? "You have no enough cash to unmortgage."
                                           : "You have no enough cash to upgrade.";
  return {};
}

std::string_view ManageDoneRefusal(const Game& g) {
  if (!g.ManageDialogOpen) return {};
  const int p = g.ManagePlayer >= 0 ? g.ManagePlayer : g.CurPlayer;
  // Done is blocked only while the turn is to resume at the bank settlement, the player's cash is
  // below 0 and the dialog is still his.
  if (g.ResumeAfterManage == ResumePoint::BankSettlement && g.Players[p].Cash < 0 &&
      ManageDialogStillHis(g))
    return "You still have loans to repay ";
  return {};
}

void ManageCardClick(Game& g, int k) {
  if (!g.ManageDialogOpen) return;
  if (!ManageDialogStillHis(g)) {
    // A stale dialog closes on the first click instead of acting.
    CloseManageDialog(g);
    return;
  }
  const int p = g.ManagePlayer;
  const DisposeKind mode = g.ManageMode;
  // Checked again at click time, because ManageSwitchMode or an earlier click may have changed
  // what the card allows.
  if (!DisposalAllowed(g, p, k, mode)) return;
  if (const std::string_view refusal = ManageCardRefusal(g, k); !refusal.empty()) {
    ShowTipWithoutWaiting(g, refusal);
    return;
  }
  // With reset_trust_rent true, a sold trust member or utility goes back to its base rent before
  // the group update.
  ApplyDisposal(g, p, k, mode, true);
  // An upgrade changes no ownership, so it skips the group update; the history line is built after
  // the change, so it names the new star class.
  if (mode == DisposeKind::Upgrade) {
    PlayWave(g, Sound::Upgrade, WaveMode::Async);
    History(g, [&] { return ClickReport(g, p, k, mode); });
    DoAssetAction(g, kRefreshUpgrade);
  } else {
    History(g, [&] { return ClickReport(g, p, k, mode); });
    // Recomputes group rents for the seller: selling one member of a complete group strips
    // CanUpgrade and the doubled rent from the rest.
    ApplyAssetChange(g, k, p);
    DoAssetAction(g, kRefreshOnly);
  }
}

bool FinishManageDialog(Game& g) {
  if (!g.ManageDialogOpen) return false;
  const int p = g.ManagePlayer >= 0 ? g.ManagePlayer : g.CurPlayer;
  if (const std::string_view refusal = ManageDoneRefusal(g); !refusal.empty()) {
    ShowTipWithoutWaiting(g, refusal);
    return false;
  }
  // Read before the dialog is closed; the answer decides below whether the debt counts as settled.
  const bool his = ManageDialogStillHis(g);
  CloseManageDialog(g);
  UpdateActionMenu(g);
  // The debt is settled only for the dialog's own player with a debt pending and cash at 0 or
  // more. Cash still at -20 leaves DebtPending set and returns false.
  if (!his || !g.DebtPending || g.Players[p].Cash < 0) return false;
  g.DebtPending = false;
  // With the creditor cleared, a later DeclareBankruptForOpenDebt falls back to the bank.
  g.DebtCreditor[p] = -1;
  // A debt left by a card: the card window is still up and its OK hands the
  // turn on, so nothing is resumed twice.
  return !g.CardDialogOpen;
}

bool ManageGiveUpOffered(const Game& g) {
  return ManageDialogStillHis(g) && g.ManageModal && g.DebtPending &&
         g.Players[g.ManagePlayer].Cash < 0;
}

void ManageGiveUp(Game& g) {
  if (!ManageGiveUpOffered(g)) return;
  // Dropped first so that closing does not bring the property window back for a player who is
  // about to go bankrupt.
  g.ManageHidProperty = false;
  CloseManageDialog(g);
  DeclareBankruptForOpenDebt(g);
}

bool ManageModeSwitchOffered(const Game& g) {
  return ManageDialogStillHis(g) && g.ManageModal;
}

void ManageSwitchMode(Game& g, DisposeKind mode) {
  if (!ValidMode(mode) || !ManageDialogStillHis(g)) return;
  // The loan repayment's dialog raises money; it does not spend it.
  if (g.ManageModal && mode != DisposeKind::Sell && mode != DisposeKind::Mortgage) return;
  g.ManageMode = mode;
}

void CloseManageDialog(Game& g) {
  // Decided before the window closes: the property window returns only if this dialog hid it and
  // the turn is still its player's.
  const bool reshow = g.ManageHidProperty && ManageDialogStillHis(g);
  CloseGameWindow(g, GameWindow::Manage);
  g.ManageModal = false;
  g.ManageHidProperty = false;
  if (reshow) OpenWindow(g, GameWindow::Property, WindowMode::Modeless);
}

std::string_view ManageTitle(DisposeKind mode) {
  switch (mode) {
    case DisposeKind::Sell:
      return "Sell";
    case DisposeKind::Mortgage:
      return "Mortgage";
    case DisposeKind::Unmortgage:
      return "Unmortgage";
    case DisposeKind::Upgrade:
      return "Upgrade";
    default:
      return "";
  }
}

std::string_view ManageHint(DisposeKind mode) {
  switch (mode) {
    case DisposeKind::Sell:
      return "Mouse over the card to see details. And click the card to sell";
    case DisposeKind::Mortgage:
      return "Mouse over the card to see details. And click the card to mortgage";
    case DisposeKind::Unmortgage:
      return "Mouse over the card to see details. And click the card to unmortgage";
    case DisposeKind::Upgrade:
      return "Mouse over the card to see details. And click the card to upgrade";
    default:
      return "";
  }
}

ManageHover ManageHoverFor(const Game& g, int k, DisposeKind mode) {
  ManageHover hover;
  if (k <= 0 || k >= kSquareCount) return hover;
  const Square& sq = g.Squares[k];
  hover.name = SquareShortName(k);
  // Inserted rather than "$" + text: GCC 12 at -O3 warns falsely on that form.
  hover.price = PlainNumber(sq.Price);
  hover.price.insert(hover.price.begin(), '$');
  std::string value;
  switch (mode) {
    case DisposeKind::Sell:
      value = "Sell Value: " + PlainNumber(SaleValue(sq));
      break;
    case DisposeKind::Mortgage:
      value = "Mortgage Value: " + PlainNumber(MortgageValue(sq));
      break;
    case DisposeKind::Unmortgage:
      value = "Unmortgage Value: " + PlainNumber(UnmortgageCost(sq));
      break;
    case DisposeKind::Upgrade:
      // The upgrade value shows the Currency UpgradeCost directly, while the other modes show the
      // dollar values of the pricing functions.
      value = "Upgrade Value: " + PlainNumber(sq.UpgradeCost);
      break;
    default:
      break;
  }
  hover.detail = std::string(SquareFullName(k)) + "\n" + value;
  hover.picture = k;
  return hover;
}

std::array<ManageGridCell, kManageCardCount> ManageGrid() {
  // Zeros pad the rows and are skipped; the left and right tables hold 17 squares each, filling
  // all 34 cells.
  static constexpr int kLeftRows[5][4] = {
      {2, 4, 6, 0}, {8, 10, 14, 16}, {18, 20, 22, 0}, {26, 28, 30, 0}, {32, 34, 38, 40}};
  static constexpr int kRightRows[5][4] = {
      {42, 44, 46, 0}, {1, 13, 25, 37}, {15, 39, 0, 0}, {7, 19, 31, 43}, {11, 23, 35, 47}};
  std::array<ManageGridCell, kManageCardCount> grid{};
  int n = 0;
  for (int row = 0; row < 5; ++row) {
    // Rows are 420 twips apart from 840, and columns 390 apart from 2790 on the left and 4560 on
    // the right. Row 1, column 2 on the left is at (3570, 1260).
    const int top = 840 + row * 420;
    for (int col = 0; col < 4; ++col)
      if (kLeftRows[row][col] != 0) grid[n++] = {kLeftRows[row][col], 2790 + col * 390, top};
    for (int col = 0; col < 4; ++col)
      if (kRightRows[row][col] != 0) grid[n++] = {kRightRows[row][col], 4560 + col * 390, top};
  }
  return grid;
}

}  // namespace quorbis
