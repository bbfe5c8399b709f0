#include "robot/robot.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <utility>

#include "economy/bank.h"
#include "economy/disposal.h"
#include "economy/groups.h"
#include "economy/transactions.h"
#include "robot/master.h"
#include "state/board.h"
#include "state/holdings.h"
#include "state/robot_choice.h"
#include "state/ui_calls.h"

namespace quorbis {

namespace {

// A group or trust is "dominated" when the player holds more than half of a
// colour group, or at least half of a trust.
constexpr int kDominated = 50;
constexpr int kTopStarClass = 5;
// Below this the computer player feels short of cash at the bank.
constexpr Dollars kCashFloor = 100;

// Compared as real numbers, the way the price tag reads: a charge of 0.65 x
// 150 = 97.5 is not affordable with $97 in hand.
bool CanAffordUnmortgage(const Square& s, Dollars cash) {
  return static_cast<double>(s.Price) * 0.65 <= static_cast<double>(cash);
}

// `fortieths` / 40 of the board's price total, rounded half to even: the
// rules' HalfEven(total x fortieths / 40) worked out in whole numbers, as a
// bank visit asks for it. The exact quotient is a whole number of fortieths,
// so unless it is a half it lies at least 1/40 from one, far more than the
// double's rounding could move it below 2^46; a half the double holds
// exactly. Any board's total (at most 48 prices under the money ceiling)
// stays far below that, so both give the same dollars.
Dollars FortiethsOfTotal(const Game& g, int64_t fortieths) {
  const int64_t n = g.TotalPrice * fortieths;
  int64_t q = n / 40;
  int64_t r = n % 40;
  if (r < 0) {
    r += 40;
    q -= 1;
  }
  if (2 * r > 40 || (2 * r == 40 && (q & 1) != 0)) q += 1;
  return q;
}

bool CanAffordUpgrade(const Square& s, Dollars cash) {
  return s.UpgradeCost <= Currency::FromDollars(cash);
}

// What never changes on the board: the dearest square of a fresh board.
struct BoardTables {
  int dearest = 0;
};

BoardTables MakeBoardTables() {
  BoardTables t;
  Game fresh;
  InitBoard(fresh);
  for (int s : kPropertySquares) {
    if (fresh.Squares[s].Price > fresh.Squares[t.dearest].Price) t.dearest = s;
  }
  return t;
}

// Made once at start-up from the board's constant tables, so that the many
// reads during a game check no guard.
const BoardTables kBoardTables = MakeBoardTables();

const BoardTables& Board() {
  return kBoardTables;
}

// What the player holds, from one pass over the board. Unmortgaging and
// upgrading never change who owns what, so this stays true for a whole
// management pass, while what they do change (mortgages, star classes, cash)
// is read afresh each time.
struct Holdings {
  SquareSet owned = 0;
  SquareSet mortgaged = 0;     // at the time of the pass
  SquareSet whole_groups = 0;  // buildings of the colour groups held whole
};

Holdings HoldingsOf(const Game& g, int player) {
  Holdings h;
  h.owned = g.OwnedSquares[player];
  h.mortgaged = g.MortgagedSquares[player];
  h.whole_groups = g.WholeGroupSquares[player];
  return h;
}

// Calls `visit(s)` for each square of the set in board order, until it
// returns true; returns whether one did.
template <typename Visit>
bool ForEachSquare(SquareSet set, Visit&& visit) {
  while (set != 0) {
    if (visit(std::countr_zero(set))) return true;
    set &= set - 1;
  }
  return false;
}

// Raises `needed` in cash by mortgaging (and, failing that, selling) the
// player's squares, then tells whether the cash now covers it. The estimate
// that led here rounds its running sum, while each sale rounds on its own, so
// the sales can fall a dollar short of the estimate: the caller must not
// spend money it does not have.
bool RaiseCash(Game& g, Dollars needed) {
  Player& me = g.Players[g.CurPlayer];
  if (me.Cash < needed) SaleAssets(g, needed - me.Cash);
  return me.Cash >= needed;
}

// A foreign square: take it over or pay the rent.
void TakeOverOrPay(Game& g) {
  const Player& me = g.Players[g.CurPlayer];
  const Square& sq = g.Squares[g.CurSquare];
  const Dollars cost = 3 * sq.Price;
  bool take = false;
  if (!sq.TrustComplete) {
    switch (me.Level) {
      case RobotLevel::Normal:
        take = CheckQuorbis(g, g.CurSquare, kDominated) && me.Cash >= cost + g.RobotBase;
        break;
      case RobotLevel::Hard:
        if (CheckQuorbis(g, g.CurSquare, kDominated)) {
          if (me.Cash >= cost) {
            take = true;
          } else if (me.Cash + GetMortgageValue(g) >= cost) {
            take = RaiseCash(g, cost);
          }
        } else {
          // Any one square's price bounds the dearest from below: most of the
          // time that settles it without a look at the whole board.
          const Dollars lower = 3 * std::max(sq.Price, g.Squares[Board().dearest].Price);
          take = me.Cash >= 2 * lower && me.Cash >= 2 * RobotRichLimit(g);
        }
        break;
      default:  // Easy never takes a square by force
        break;
    }
  }
  RobotLand(g, take ? LandingChoice::TakeOver : LandingChoice::PayRent);
}

// A square nobody owns: buy it or let it pass. True when it bought.
bool BuyOrPass(Game& g) {
  const Player& me = g.Players[g.CurPlayer];
  const Dollars price = g.Squares[g.CurSquare].Price;
  bool buy = false;
  switch (me.Level) {
    case RobotLevel::Normal:
      buy = (me.Cash >= price && CheckQuorbis(g, g.CurSquare, kDominated)) ||
            me.Cash >= price + g.RobotBase;
      break;
    case RobotLevel::Hard:
      if (CheckQuorbis(g, g.CurSquare, kDominated)) {
        if (me.Cash >= price) {
          buy = true;
        } else if (me.Cash + GetMortgageValue(g) >= price) {
          buy = RaiseCash(g, price);
        }
      } else {
        buy = me.Cash >= price + g.RobotBase;
      }
      break;
    default:
      buy = me.Cash >= price;
      break;
  }
  RobotLand(g, buy ? LandingChoice::Buy : LandingChoice::Pass);
  return buy;
}

}  // namespace

Dollars RobotRichLimit(const Game& g) {
  // Asked at most bank visits late in the game: the look at every property
  // is laid out in full, a load and a compare each.
  Dollars top = 0;
  [&]<size_t... I>(std::index_sequence<I...>) {
    ((top = std::max(top, g.Squares[kPropertySquares[I]].Price)), ...);
  }
  (std::make_index_sequence<kPropertySquares.size()>{});
  return 3 * top;
}

Dollars RobotReserve(const Game& g) {
  // The squares anybody owns (only property squares ever are).
  SquareSet held = 0;
  for (SquareSet set : g.OwnedSquares) held |= set;
  const int owned = CountFewSquares(held);
  if (owned < 15) return FortiethsOfTotal(g, 6);
  if (owned < 20) return FortiethsOfTotal(g, 4);
  // Late in the game rents are high: keep enough for the dearest square.
  return std::max(FortiethsOfTotal(g, 8), RobotRichLimit(g));
}

Dollars RobotLoanCap(const Game& g) {
  return FortiethsOfTotal(g, 2);
}

void RobotLand(Game& g, LandingChoice choice) {
  ApplyRobotChoice(g, RobotCommand(CommandKind::RobotLanding, static_cast<int32_t>(choice)));
}

void RobotWithdraw(Game& g, Dollars amount) {
  if (amount <= 0) return;
  ApplyRobotChoice(g, RobotCommand(CommandKind::RobotWithdraw, 0, amount));
}

void RobotDeposit(Game& g, Dollars amount) {
  if (amount <= 0) return;
  ApplyRobotChoice(g, RobotCommand(CommandKind::RobotDeposit, 0, amount));
}

bool RobotBorrow(Game& g, Dollars least) {
  return ApplyRobotChoice(g, RobotCommand(CommandKind::RobotBorrow, 0, least)).value != 0;
}

void WithdrawForRobot(Game& g, Dollars amount) {
  Player& me = g.Players[g.CurPlayer];
  me.Deposit -= amount;
  me.Cash += amount;
  Emit(g, {.type = EventType::Withdrawal, .player = g.CurPlayer, .a = amount});
  History(g, [&] { return NameOf(g, g.CurPlayer) + " withdrew " + FormatMoney(amount); });
  CurrentPlayer(g, -1);
}

void DepositForRobot(Game& g, Dollars amount) {
  Player& me = g.Players[g.CurPlayer];
  me.Deposit += amount;
  me.Cash -= amount;
  Emit(g, {.type = EventType::Deposit, .player = g.CurPlayer, .a = amount});
  History(g, [&] { return NameOf(g, g.CurPlayer) + " deposited " + FormatMoney(amount); });
  CurrentPlayer(g, -1);
}

bool BorrowForRobot(Game& g, Dollars least) {
  Player& me = g.Players[g.CurPlayer];
  UpdateLoanLimit(g);
  if (g.LoanLimit < least) return false;
  const Dollars amount = std::min(g.LoanLimit, RobotLoanCap(g));
  g.LoanLimit = amount;
  me.Loan += amount;
  me.Cash += amount;
  Emit(g, {.type = EventType::Loan, .player = g.CurPlayer, .a = amount});
  History(g, [&] { return NameOf(g, g.CurPlayer) + " borrowed " + FormatMoney(amount); });
  CurrentPlayer(g, -1);
  return true;
}

void AutoAction(Game& g) {
  const int p = g.CurPlayer;
  const int s = g.CurSquare;
  if (s <= 0 || s >= kSquareCount || g.Squares[s].Kind != SquareKind::Property) return;
  const int owner = g.Squares[s].Owner;
  bool acted = false;
  // A player who went bankrupt on the way here has nothing left to decide.
  if (!g.Players[p].Bankrupt && owner != p) {
    if (g.Players[p].Level == RobotLevel::Master) {
      acted = MasterLandingAction(g);
    } else if (owner >= 0) {
      TakeOverOrPay(g);
      acted = true;
    } else {
      acted = BuyOrPass(g);
    }
  }
  // Every transaction ends with the common refresh; a landing that changed
  // nothing still refreshes the display once.
  if (!acted) DoAssetAction(g, kRefreshOnly);
}

void RobotManageAssets(Game& g) {
  const Player& me = g.Players[g.CurPlayer];
  if (me.Bankrupt) return;
  if (me.Level == RobotLevel::Master) {
    MasterManageAssets(g);
    return;
  }
  RobotManageAssetsAs(g, me.Level, 0);
}

namespace {

// The pass over what the player holds, for a pass that has something to do.
[[gnu::noinline]] void ManageHoldings(Game& g, RobotLevel level, Dollars keep,
                                      const Holdings& own) {
  if (level == RobotLevel::Normal || level == RobotLevel::Hard) {
    const bool stopped = ForEachSquare(own.whole_groups, [&](int s) {
      return g.Squares[s].StarClass < kTopStarClass && RobotUpgradeGroup(g, s, keep);
    });
    if (stopped) return;
    // Upgrading only lifts mortgages, so the squares mortgaged now were
    // mortgaged at the start of the pass.
    const bool stopped_unmortgaging = ForEachSquare(own.mortgaged, [&](int s) {
      return g.Squares[s].Mortgaged && CheckQuorbis(g, s, kDominated) &&
             RobotUnmortgageGroup(g, s, keep);
    });
    if (stopped_unmortgaging) return;
  }
  ForEachSquare(own.mortgaged,
                [&](int s) { return g.Squares[s].Mortgaged && RobotUnmortgageGroup(g, s, keep); });
}

}  // namespace

void RobotManageAssetsAs(Game& g, RobotLevel level, Dollars keep) {
  const int p = g.CurPlayer;
  if (g.Players[p].Bankrupt) return;
  const Holdings own = HoldingsOf(g, p);
  // A pass after every landing, most of them with no whole group and nothing
  // mortgaged: those end here, before the pass sets itself up.
  if ((own.whole_groups | own.mortgaged) == 0) return;
  ManageHoldings(g, level, keep, own);
}

bool RobotUpgradeGroup(Game& g, int s, Dollars keep) {
  if (s <= 0 || s >= kSquareCount || g.Squares[s].TrustType != TrustKind::Building) return false;
  const int p = g.CurPlayer;
  const Player& me = g.Players[p];
  const std::span<const int> group = GroupSquares(BuildingGroup(s));
  // Only a group the player holds whole can be upgraded; never spend his cash
  // on somebody else's building.
  for (int m : group) {
    if (g.Squares[m].Owner != p) return false;
  }
  for (int m : group) {
    if (!g.Squares[m].Mortgaged) continue;
    if (!CanAffordUnmortgage(g.Squares[m], me.Cash - keep)) return true;
    RobotDispose(g, m, DisposeKind::Unmortgage);
  }
  // Class by class, so the whole group climbs evenly.
  for (int star = 3; star <= kTopStarClass; ++star) {
    for (int m : group) {
      const Square& sq = g.Squares[m];
      if (sq.StarClass >= star) continue;
      if (!CanAffordUpgrade(sq, me.Cash - keep)) return true;
      RobotDispose(g, m, DisposeKind::Upgrade);
    }
  }
  return false;
}

bool RobotUnmortgageGroup(Game& g, int s, Dollars keep) {
  if (s <= 0 || s >= kSquareCount || g.Squares[s].Kind != SquareKind::Property) return false;
  const int p = g.CurPlayer;
  const Player& me = g.Players[p];
  const TrustKind trust_type = g.Squares[s].TrustType;
  if (trust_type == TrustKind::Trust || trust_type == TrustKind::Utility) {
    const TrustRing ring = TrustMembers(s, trust_type);
    for (int i = 0; i < ring.count; ++i) {
      const int m = ring.members[i];
      const Square& sq = g.Squares[m];
      if (sq.Owner != p || !sq.Mortgaged) continue;
      if (!CanAffordUnmortgage(sq, me.Cash - keep)) return true;
      RobotDispose(g, m, DisposeKind::Unmortgage);
    }
    return false;
  }
  for (int m : GroupSquares(BuildingGroup(s))) {
    const Square& sq = g.Squares[m];
    if (!sq.Mortgaged) continue;
    if (!CanAffordUnmortgage(sq, me.Cash - keep)) return true;
    // A mortgaged building of a rival blocks the group's bonus: wait.
    if (sq.Owner != p) return true;
    RobotDispose(g, m, DisposeKind::Unmortgage);
  }
  return false;
}

void RobotBank(Game& g) {
  const Player& me = g.Players[g.CurPlayer];
  if (me.Bankrupt) return;
  if (me.Level == RobotLevel::Master) {
    MasterBank(g);
    return;
  }
  RobotBankAs(g, me.Level);
}

void RobotBankAs(Game& g, RobotLevel level) {
  const Player& me = g.Players[g.CurPlayer];
  if (me.Bankrupt || (level != RobotLevel::Normal && level != RobotLevel::Hard)) return;
  const Dollars reserve = RobotReserve(g);
  if (me.Cash >= kCashFloor) {
    if (me.Cash < reserve) {
      RobotWithdraw(g, std::min(reserve - me.Cash, me.Deposit));
    } else if (me.Cash - reserve >= kCashFloor) {
      RobotDeposit(g, me.Cash - reserve);
    }
  } else if (me.Cash + me.Deposit >= kCashFloor) {
    RobotWithdraw(g, std::min(reserve - me.Cash, me.Deposit));
  } else if (level == RobotLevel::Hard) {
    RobotBorrow(g, kCashFloor - me.Cash);
  }
}

}  // namespace quorbis
