#include "economy/transactions.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "economy/bank.h"
#include "economy/bankruptcy.h"
#include "economy/disposal.h"
#include "economy/groups.h"
#include "state/board.h"
#include "state/holdings.h"
#include "state/ranking.h"
#include "state/ui_calls.h"

namespace quorbis {

namespace {

bool OwnableSquare(int s) {
  return s > 0 && s < kSquareCount;
}

void Buy(Game& g) {
  const int p = g.CurPlayer;
  const int s = g.CurSquare;
  if (!OwnableSquare(s)) return;
  Square& sq = g.Squares[s];
  if (sq.Kind != SquareKind::Property || sq.Owner != -1) return;
  Player& buyer = g.Players[p];
  SetOwner(g, s, p);
  buyer.Cash -= sq.Price;
  buyer.TAV += sq.Price;
  Emit(g, {EventType::Purchase, p, -1, s, sq.Price, 0});
  ApplyAssetChange(g, s, p);
  if (buyer.IsRobot) {
    Tip(g, 1, [&] { return NameOf(g, p) + " bought " + std::string(SquareShortName(s)); });
  } else {
    History(g, [&] { return NameOf(g, p) + " bought " + std::string(SquareShortName(s)); });
  }
  ShowQuorbisTip(g, s);
  if (sq.TrustType == TrustKind::Building) PlayWave(g, Sound::Upgrade, WaveMode::Async);
}

void Takeover(Game& g) {
  const int t = g.CurPlayer;
  const int s = g.CurSquare;
  if (!OwnableSquare(s)) return;
  Square& sq = g.Squares[s];
  const int v = sq.Owner;
  if (sq.Kind != SquareKind::Property || v < 0 || v == t) return;
  Player& taker = g.Players[t];
  Player& loser = g.Players[v];
  const Dollars cost = 3 * sq.Price;
  taker.Cash -= cost;
  // A mortgaged square was already left out of the loser's TAV, and he gets
  // one price less for it; the bank keeps the rest of the three prices.
  const Dollars compensation = sq.Mortgaged ? sq.Price : 2 * sq.Price;
  loser.Cash += compensation;
  if (!sq.Mortgaged) loser.TAV -= sq.Price;
  // The price grows by half on every takeover, up to the money ceiling.
  sq.Price = std::min(Share(sq.Price, 3, 2).ToDollars(), kMoneyCeiling);
  SetOwner(g, s, t);
  // TAV counts unmortgaged squares only: a mortgaged square enters it when
  // its new owner pays the mortgage off.
  if (!sq.Mortgaged) taker.TAV += sq.Price;
  Emit(g, {EventType::Takeover, t, v, s, cost, compensation, sq.Price});
  ApplyAssetChange(g, s, v);
  ApplyAssetChange(g, s, t);
  Tip(g, 1, [&] {
    return NameOf(g, t) + " has successfully acquired " + std::string(SquareShortName(s));
  });
  ShowQuorbisTip(g, s);
}

void PayTax(Game& g) {
  const int p = g.CurPlayer;
  const Square& sq = g.Squares[g.CurSquare];
  const Dollars tax = sq.Rent.ToDollars();
  PayDebt(g, tax, DebtCause::Tax);
  if (g.GameOver()) return;
  PlayWave(g, Sound::Lost, WaveMode::Async);
  if (!g.Players[p].Bankrupt) {
    Tip(g, 1, [&] {
      return NameOf(g, p) + " paid $" + PlainNumber(sq.Rent) + " in " +
             std::string(SquareShortName(g.CurSquare));
    });
  }
}

// The refresh of a screen somebody sees, kept out of the way of the refresh
// that runs several times a turn where nobody does.
[[gnu::noinline]] void RefreshShown(Game& g, int code) {
  if (g.Players[g.CurPlayer].Cash >= 0) g.ui->ShowBankruptButton(false);
  if (code == kBuy || code == kRefreshUpgrade) g.ui->DrawMap();
  RefreshGame(g);
  CurrentPlayer(g, -1);
}

inline void Refresh(Game& g, int code) {
  if (g.GameOver()) return;
  if (!g.ScreenShown) {
    // Nobody sees the screen: of the refresh only what the rules need.
    UpdateRanking(g);
    return;
  }
  RefreshShown(g, code);
}

// The rent payment of PayRent; true when it ended with every balance held at
// the money ceiling since the last change of money (see below).
bool SettleRent(Game& g);
bool PaidAfterTip(Game& g, int p, int creditor, DebtCause cause);

}  // namespace

void DoAssetAction(Game& g, int code) {
  switch (code) {
    case kBuy:
      Buy(g);
      break;
    case kTakeover:
      Takeover(g);
      break;
    case kPayRentAction:
      // A payment settled from cash and deposit has already held every
      // balance since its last change of money. Where nobody sees the screen
      // or the rankings, the refresh would only hold them once more.
      if (SettleRent(g) && !g.ScreenShown && !g.RankingShown) return;
      break;
    case kBankDialog:
      OpenBankDialog(g);
      break;
    case kPayTax:
      PayTax(g);
      break;
    default:
      break;
  }
  Refresh(g, code);
}

void PayRent(Game& g) {
  SettleRent(g);
}

void SettleRentAfterTip(Game& g, const OwedRentTip& tip) {
  // The payer is the current player, as he was when he paid.
  if (tip.payer != g.CurPlayer || g.Players[tip.payer].Bankrupt) return;
  PaidAfterTip(g, tip.payer, tip.creditor, tip.cause);
}

namespace {

bool SettleRent(Game& g) {
  g.DebtPending = false;
  const int p = g.CurPlayer;
  const int s = g.CurSquare;
  Player& payer = g.Players[p];
  if (payer.Bankrupt) return false;
  Square& sq = g.Squares[s];
  if (sq.Mortgaged) {
    // Nothing to pay but a laugh. Where a step follows, that step waits for
    // it; the rule never does.
    PlayWave(g, Sound::Laugh, g.ShowingLeftToStep ? WaveMode::Wait : WaveMode::Async);
    return false;
  }
  if (sq.TrustType == TrustKind::Utility) sq.Rent = sq.BaseRent * g.LastDice;
  const int c = sq.Owner;
  // The owner of a property is owed the rent; square 48 carries a payment
  // between players. Nobody (or the payer himself) means the bank.
  const bool to_player = c >= 0 && c < g.PlayerCount && c != p && !g.Players[c].Bankrupt;
  const int creditor = to_player ? c : -1;
  const DebtCause cause = s == kScratchSquare ? DebtCause::Payment : DebtCause::Rent;
  const Currency rent = sq.Rent;
  const Dollars paid = rent.ToDollars();

  DeductCash(g, paid);
  Emit(g, {EventType::Payment, p, creditor, s, paid, static_cast<int64_t>(cause)});
  // Unless the game is over, the refresh holds every balance at the money
  // ceiling; where nobody sees the screen, that is all it does.
  DoAssetAction(g, kRefreshOnly);
  const bool held = !g.GameOver() && !g.ScreenShown;
  if (payer.Cash < 0) {
    DrawOnDeposit(g);
    // The draw moves money from the payer's deposit to a cash that stays at
    // or below zero: no balance grows and no worth changes, so a refresh is
    // for the screen alone.
    if (g.ScreenShown) DoAssetAction(g, kRefreshOnly);
  }
  // Paid from cash and deposit: since the hold above only the creditor's
  // cash changes, and nothing that runs may change more.
  const bool settled = held && payer.Cash >= 0;
  if (payer.Cash < 0) {
    if (payer.IsRobot) {
      SaleAssets(g, -payer.Cash);
    } else {
      OpenPersonDebt(g, creditor, cause);
    }
  }
  // The creditor receives the whole rent, whether or not the payer could pay
  // it: his cash plus the exact rent, rounded half to even. A fractional rent
  // can so give him a dollar more or less than the payer lost.
  if (to_player) {
    Player& owner = g.Players[c];
    const Dollars before = owner.Cash;
    owner.Cash = (Currency::FromDollars(before) + rent).ToDollars();
    const Dollars gained = owner.Cash - before;
    if (gained != paid)
      Emit(g, {EventType::Credit, c, p, s, gained - paid, static_cast<int64_t>(cause)});
    // Held at the money ceiling at once: the payment has already been told,
    // and a hold in the next payment (a card's collection runs several) would
    // tell a forfeit of money the books have not seen arrive yet. After a
    // settled payment his cash is the one balance that can be over.
    if (!settled || owner.Cash > kMoneyCeiling) HoldBalancesUnderCeiling(g);
  }
  const bool told = WantsText(g);
  if (told) {
    const std::string payee = to_player ? NameOf(g, c) : std::string("Bank");
    std::string text = NameOf(g, p) + " paid " + FormatMoney(rent) +
                       (s == kScratchSquare ? " to " : " rent to ") + payee;
    if (g.ShowingLeftToStep) {
      // The turn waits for the tip in a step of its own, not inside the rule.
      AddHistory(g, text);
      g.RentTip = {true, p, creditor, cause, std::move(text)};
      g.Owed.push_back({OwedShowing::Kind::RentTip, Sound{}, 1, {}});
      return false;
    }
    ShowTip(g, text, 1);
  }
  // A tip may run the front end's events: only a payment nobody is told of
  // is sure to have changed no money since.
  return PaidAfterTip(g, p, creditor, cause) && settled && !told;
}

// What follows the rent's tip; true when the payer paid in full.
bool PaidAfterTip(Game& g, int p, int creditor, DebtCause cause) {
  const Player& payer = g.Players[p];
  if (g.DebtPending && payer.Cash + GetDisposeValue(g) >= 0) {
    UpdateActionMenu(g);
    return false;
  }
  if (payer.Cash >= 0) return true;
  DeclareBankrupt(g, creditor, cause);
  return false;
}

}  // namespace

void DeductCash(Game& g, Dollars amount) {
  g.Players[g.CurPlayer].Cash -= amount;
}

void DrawOnDeposit(Game& g) {
  Player& p = g.Players[g.CurPlayer];
  if (p.Deposit == 0 || p.Cash >= 0) return;
  const Dollars shortfall = -p.Cash;
  const Dollars taken = p.Deposit < shortfall ? p.Deposit : shortfall;
  p.Deposit -= taken;
  p.Cash += taken;
  Emit(g, {EventType::Withdrawal, g.CurPlayer, -1, -1, taken, 0});
}

bool ChkTakeOver(const Game& g, int ChkNo) {
  // Every owner of a square is a player, whose set holds it: the squares
  // anybody owns are the union of the sets.
  SquareSet owned = 0;
  for (const SquareSet set : g.OwnedSquares) owned |= set;
  return CountFewSquares(owned) >= ChkNo;
}

bool CheckPE(const Game& g, int PERate) {
  const Square& s = g.Squares[g.CurSquare];
  const int64_t rate =
      s.Price == 0 ? 0 : HalfEven(s.Rent.ToDouble() / static_cast<double>(s.Price) * 100.0);
  return rate >= PERate;
}

bool ChkProfitRate(const Game& g, int ProRate) {
  Dollars prices = 0;
  Dollars rents = 0;
  for (int i = 1; i < kSquareCount; ++i) {
    const Square& s = g.Squares[i];
    if (s.Owner != g.CurPlayer) continue;
    prices += s.Price;
    rents = HalfEven(static_cast<double>(rents) + s.Rent.ToDouble());
  }
  const int64_t rate =
      prices == 0 ? 0 : HalfEven(static_cast<double>(rents) / static_cast<double>(prices) * 100.0);
  return rate >= ProRate;
}

}  // namespace quorbis
