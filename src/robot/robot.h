// Computer players' decisions by level. Every decision acts on the current
// player and goes through the same economy operations a person's clicks use,
// so a computer player can do nothing a person could not.
#pragma once

#include "state/command.h"
#include "state/game_state.h"

namespace quorbis {

// Landed on a property square (after the property window has closed): buy,
// take over, pay rent, or pass.
void AutoAction(Game& g);
// After every landing: unmortgage and upgrade the player's own squares as far
// as the cash goes; the next landing resumes where this one stopped.
void RobotManageAssets(Game& g);
// Unmortgages and upgrades the colour group of `s` evenly (every member to
// class 3 before any goes to 4). True when it stopped for lack of cash.
bool RobotUpgradeGroup(Game& g, int s, Dollars keep = 0);
// Unmortgages the player's members of the group or trust of `s`. True when it
// stopped (too little cash, or a mortgaged member held by somebody else).
bool RobotUnmortgageGroup(Game& g, int s, Dollars keep = 0);
// At the bank, after the settlement: deposit, withdraw or borrow.
void RobotBank(Game& g);

// The management pass as `level` plays it, never spending the last `keep`
// dollars in hand (the Master weighs passes that keep more back).
void RobotManageAssetsAs(Game& g, RobotLevel level, Dollars keep);
// The bank business as `level` does it.
void RobotBankAs(Game& g, RobotLevel level);
// The current player's choices, each sent as his command: his landing, and
// his bank business (nothing is sent for an amount of zero or less). The
// loan is the smaller of the loan limit and RobotLoanCap, provided the limit
// is at least `least`; true when he borrowed.
void RobotLand(Game& g, LandingChoice choice);
void RobotWithdraw(Game& g, Dollars amount);
void RobotDeposit(Game& g, Dollars amount);
bool RobotBorrow(Game& g, Dollars least);
// What those bank commands do, each reporting the change.
void WithdrawForRobot(Game& g, Dollars amount);
void DepositForRobot(Game& g, Dollars amount);
bool BorrowForRobot(Game& g, Dollars least);

// The cash a Normal or Hard player wants to keep in hand at the bank, from how
// far the game has advanced (the number of owned squares).
Dollars RobotReserve(const Game& g);
// Three times the dearest building or company on the board at its current
// price: the scale of the largest single payment a player may face.
Dollars RobotRichLimit(const Game& g);
// The largest loan a Hard player takes in one visit.
Dollars RobotLoanCap(const Game& g);

}  // namespace quorbis
