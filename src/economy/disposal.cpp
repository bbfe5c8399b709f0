/*
 * Prices the four asset operations, carries them out for the current player and covers his cash
 * shortfalls. DisposeAsset checks a request with DisposalAllowed and DisposalCost. ApplyDisposal
 * then changes the square, the player's TAV and his cash and emits the event, and DisposeAsset
 * follows with the group update and a refresh. A computer player's shortfall goes through
 * SaleAssets, which sends each sale or mortgage as his own command through RobotDispose. A
 * person's shortfall opens a debt for the asset dialog. PayDebt runs these in order: deduct, draw
 * on the deposit, raise or open the debt, and bankruptcy to the bank when nothing can cover it.
 */
#include "economy/disposal.h"

#include <atomic>

#include "economy/bankruptcy.h"
#include "economy/groups.h"
#include "economy/transactions.h"
#include "state/board.h"
#include "state/holdings.h"
#include "state/robot_choice.h"
#include "state/ui_calls.h"

namespace quorbis {

namespace {
// Set through SetRobotSaleChooser and read only by SaleAssets for a Master player; null makes
// Master sell as Hard does. Being atomic, a store and a load on different threads do not race.
std::atomic<RobotSaleChooser> sale_chooser{nullptr};
}  // namespace

// num is multiplied by Currency::kScale before the division, so the quotient already comes out in
// raw Currency units.
Currency Share(Dollars amount, int64_t num, int64_t den) {
  // Exact on the 128-bit product; rounded once, to four decimals.
  return Currency::FromRaw(ScaleHalfEven(amount, num * Currency::kScale, den));
}

Dollars SaleValue(const Square& s) {
  return Share(s.Price, 7, 10).ToDollars();
}
Dollars MortgageValue(const Square& s) {
  // Half the price: a square priced 200 raises 100.
  return Share(s.Price, 1, 2).ToDollars();
}
Dollars UnmortgageCost(const Square& s) {
  // 65 percent of the price: a square priced 200 that raised 100 when mortgaged costs 130 to free.
  return Share(s.Price, 13, 20).ToDollars();
}
Dollars UpgradeCostDollars(const Square& s) {
  return s.UpgradeCost.ToDollars();
}

bool DisposalAllowed(const Game& g, int player, int s, DisposeKind kind) {
  if (s <= 0 || s >= kSquareCount) return false;
  const Square& sq = g.Squares[s];
  // player < 0 rejects the bank, whose Owner value -1 would otherwise match every square the bank
  // holds.
  if (sq.Kind != SquareKind::Property || sq.Owner != player || player < 0) return false;
  switch (kind) {
    case DisposeKind::Sell:
    case DisposeKind::Mortgage:
      return !sq.Mortgaged;
    case DisposeKind::Unmortgage:
      return sq.Mortgaged;
    case DisposeKind::Upgrade:
      // CanUpgrade is set by the group update only while the owner holds the whole colour group
      // unmortgaged.
      return !sq.Mortgaged && sq.TrustType == TrustKind::Building && sq.CanUpgrade &&
             sq.StarClass < 5;
    default:
      return false;
  }
}

Dollars DisposalCost(const Square& s, DisposeKind kind) {
  switch (kind) {
    case DisposeKind::Unmortgage:
      return UnmortgageCost(s);
    case DisposeKind::Upgrade:
      return UpgradeCostDollars(s);
    default:
      return 0;
  }
}

// TAV follows the price of the squares still counted. A sale or mortgage removes the price and an
// unmortgage adds it back. An upgrade adds only its cost, because the price itself grows by that
// cost.
Dollars ApplyDisposal(Game& g, int player, int s, DisposeKind kind, bool reset_trust_rent) {
  Square& sq = g.Squares[s];
  Player& p = g.Players[player];
  Dollars change = 0;
  switch (kind) {
    case DisposeKind::Sell:
      change = SaleValue(sq);
      SetOwner(g, s, -1);
      // Only the asset dialog's click passes true here; DisposeAsset passes false.
      if (reset_trust_rent && sq.TrustType != TrustKind::Building) sq.Rent = sq.BaseRent;
      p.TAV -= sq.Price;
      Emit(g, {EventType::Sale, player, -1, s, change, 0});
      break;
    case DisposeKind::Mortgage:
      change = MortgageValue(sq);
      SetMortgaged(g, s, true);
      p.TAV -= sq.Price;
      Emit(g, {EventType::Mortgage, player, -1, s, change, 0});
      break;
    case DisposeKind::Unmortgage:
      change = -UnmortgageCost(sq);
      SetMortgaged(g, s, false);
      p.TAV += sq.Price;
      // The event carries the cost as a positive amount, so the negated change is turned back.
      Emit(g, {EventType::Unmortgage, player, -1, s, -change, 0});
      break;
    case DisposeKind::Upgrade: {
      const Dollars cost = UpgradeCostDollars(sq);
      // 0 -> 3 -> 4 -> 5 stars, at four, eight and sixteen times the base rent.
      if (sq.StarClass == 0) {
        sq.StarClass = 3;
        sq.Rent = sq.BaseRent * 4;
      } else if (sq.StarClass == 3) {
        sq.StarClass = 4;
        sq.Rent = sq.BaseRent * 8;
      } else {
        sq.StarClass = 5;
        sq.Rent = sq.BaseRent * 16;
      }
      change = -cost;
      // Later values are taken on the raised price: a square priced 200 upgraded at cost 100 then
      // sells for 210.
      sq.Price += cost;
      p.TAV += cost;
      Emit(g, {EventType::Upgrade, player, -1, s, cost, sq.StarClass});
      break;
    }
    default:
      return 0;
  }
  // Cash moves once, after the square is updated, by the same amount that is returned.
  p.Cash += change;
  return change;
}

Dollars DisposeAsset(Game& g, int AssetID, DisposeKind DisposeType) {
  const int p = g.CurPlayer;
  if (!DisposalAllowed(g, p, AssetID, DisposeType)) return 0;
  const Square& sq = g.Squares[AssetID];
  const Dollars cost = DisposalCost(sq, DisposeType);
  // Only an unmortgage or an upgrade has a cost, so a sale or mortgage is never refused for a low
  // balance.
  if (cost > 0 && g.Players[p].Cash < cost) return 0;
  const Dollars change = ApplyDisposal(g, p, AssetID, DisposeType, false);
  // An upgrade changes neither ownership nor the mortgage state, so it skips ApplyAssetChange. The
  // other three change what the player holds and need group and trust rents recomputed.
  if (DisposeType == DisposeKind::Upgrade) {
    DoAssetAction(g, kRefreshUpgrade);
    PlayWave(g, Sound::Upgrade, WaveMode::Async);
  } else {
    ApplyAssetChange(g, AssetID, p);
    DoAssetAction(g, kRefreshOnly);
  }
  // The text reads StarClass after ApplyDisposal, so an upgrade reports the new class.
  Tip(g, 1, [&] {
    const std::string name = NameOf(g, p);
    const std::string square(SquareShortName(AssetID));
    switch (DisposeType) {
      case DisposeKind::Sell:
        return name + " sold " + square;
      case DisposeKind::Mortgage:
        return name + " mortgaged " + square;
      case DisposeKind::Unmortgage:
        return name + " unmortgaged " + square;
      default:
        return name + " upgraded " + square + " to " + std::to_string(sq.StarClass) +
               " Stars Class";
    }
  });
  return change;
}

Dollars RobotDispose(Game& g, int square, DisposeKind kind) {
  // The kind travels as the command's integer argument, and the cash change comes back in the
  // result's value.
  return ApplyRobotChoice(g,
                          RobotCommand(CommandKind::RobotAsset, square, static_cast<int64_t>(kind)))
      .value;
}

void SetRobotSaleChooser(RobotSaleChooser chooser) {
  sale_chooser.store(chooser);
}

void SaleAssets(Game& g, Dollars ReqValue) {
  // Nothing is sold for a debt that is already covered.
  if (ReqValue <= 0) return;
  // A chooser that returns true has dealt with the shortfall itself; false, or no chooser, falls
  // through to the Hard order below.
  if (g.Players[g.CurPlayer].Level == RobotLevel::Master) {
    const RobotSaleChooser chooser = sale_chooser.load();
    if (chooser != nullptr && chooser(g, ReqValue)) return;
  }
  const int p = g.CurPlayer;
  Dollars raised = 0;
  // One pass over the board in order; true once the amount is reached.
  auto pass = [&](DisposeKind kind, auto&& wanted) {
    for (int s = 1; s < kSquareCount; ++s) {
      const Square& sq = g.Squares[s];
      if (sq.Owner != p || !wanted(sq, s)) continue;
      // A refused disposal returns 0 and adds nothing, so the pass just moves on to the next
      // square.
      raised += RobotDispose(g, s, kind);
      if (raised >= ReqValue) return true;
    }
    return false;
  };
  auto every = [](const Square&, int) { return true; };
  auto unmortgaged = [](const Square& sq, int) { return !sq.Mortgaged; };
  switch (g.Players[p].Level) {
    case RobotLevel::Easy:
      // Mortgaged squares cannot be sold and add nothing.
      pass(DisposeKind::Sell, every);
      break;
    case RobotLevel::Normal:
      pass(DisposeKind::Mortgage, unmortgaged);
      break;
    case RobotLevel::Hard:
    case RobotLevel::Master:
      // Hard and Master first mortgage squares where the player holds at most half a colour group,
      // or under half of a trust or pair. Remaining buildings come next, and trust members and
      // utilities last.
      if (pass(DisposeKind::Mortgage,
               [&](const Square& sq, int s) { return !sq.Mortgaged && !CheckQuorbis(g, s, 50); }))
        return;
      if (pass(DisposeKind::Mortgage, [](const Square& sq, int) {
            return !sq.Mortgaged && sq.TrustType == TrustKind::Building;
          }))
        return;
      pass(DisposeKind::Mortgage, [](const Square& sq, int) {
        return !sq.Mortgaged && sq.TrustType != TrustKind::Building;
      });
      break;
    default:
      break;
  }
}

Dollars GetDisposeValue(const Game& g) {
  Dollars v = 0;
  for (int s = 1; s < kSquareCount; ++s) {
    const Square& sq = g.Squares[s];
    if (sq.Owner != g.CurPlayer || sq.Mortgaged) continue;
    // Each step rounds the running total to dollars: two squares priced 75 give 52.5, rounded to
    // 52, then 104.5, rounded to 104.
    v = (Currency::FromDollars(v) + Share(sq.Price, 7, 10)).ToDollars();
  }
  return v;
}

Dollars GetMortgageValue(const Game& g) {
  Dollars v = 0;
  for (int s = 1; s < kSquareCount; ++s) {
    const Square& sq = g.Squares[s];
    // For example, 2 of 3 buildings (67) are left out and 2 of 4 buildings (50) are counted, while
    // 2 of 4 trust members (50) are left out.
    if (sq.Owner != g.CurPlayer || sq.Mortgaged || CheckQuorbis(g, s, 50)) continue;
    v = (Currency::FromDollars(v) + Share(sq.Price, 1, 2)).ToDollars();
  }
  return v;
}

void OpenPersonDebt(Game& g, int creditor, DebtCause cause) {
  const int p = g.CurPlayer;
  g.ui->ShowBankruptButton(true);
  g.DebtPending = true;
  // DeclareBankruptForOpenDebt later reads this to name the creditor; FinishManageDialog resets it
  // to -1 once the debt is settled.
  g.DebtCreditor[p] = creditor;
  g.DebtReason[p] = static_cast<int32_t>(cause);
  History(g, [&] { return NameOf(g, p) + " ran out of cash"; });
}

void PayDebt(Game& g, Dollars DebtValue, DebtCause cause) {
  // Cleared first, and set again only through OpenPersonDebt when this payment leaves a person
  // short.
  g.DebtPending = false;
  const int p = g.CurPlayer;
  Player& payer = g.Players[p];
  // A bankrupt player pays nothing and no event is emitted.
  if (payer.Bankrupt) return;
  DeductCash(g, DebtValue);
  Emit(g, {EventType::Payment, p, -1, g.CurSquare, DebtValue, static_cast<int64_t>(cause)});
  DoAssetAction(g, kRefreshOnly);
  if (payer.Cash >= 0) return;
  // The deposit is tried before any asset, and only while cash is below 0.
  DrawOnDeposit(g);
  DoAssetAction(g, kRefreshOnly);
  if (payer.Cash >= 0) return;
  if (payer.IsRobot) {
    // SaleAssets may stop short of the full amount; any balance still below 0 makes him bankrupt
    // to the bank (-1).
    SaleAssets(g, -payer.Cash);
    if (payer.Cash < 0) DeclareBankrupt(g, -1, cause);
    return;
  }
  OpenPersonDebt(g, -1, cause);
  // When even selling every unmortgaged square cannot bring cash to 0, he is bankrupt at once:
  // cash -300 against a sale value of 250 ends him.
  if (payer.Cash + GetDisposeValue(g) < 0) {
    DeclareBankrupt(g, -1, cause);
    return;
  }
  // Otherwise he stays in with the debt open and the menu refreshed, so he can raise the rest.
  UpdateActionMenu(g);
}

}  // namespace quorbis
