// The Master level: a computer player that looks ahead. At each of its
// decisions it plays the game on from copies of the table, once for every
// choice it is allowed, with every seat played by its own level's rules (its
// own seat and any person's by Hard's), and takes the choice that came out
// best: the most games won, then the largest share of all the players' worth.
//
// It sees only what a player at the table sees. The look-ahead games throw
// their dice and draw their cards from generators seeded by the Master's own
// generator, never from the game's, so the game's throws, and every replay of
// a seeded game, are the same as if it had not looked.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "cards/jail.h"
#include "state/game_state.h"

namespace quorbis {

// How much a Master player may look ahead per decision, in player-turns
// played in look-ahead games (summed over its choices). Counted in turns, not
// time, so that a seeded game replays the same on any machine.
struct MasterBudget {
  int64_t turns = 0;
  // How far each look-ahead game is played before it is judged by worth.
  int horizon = 0;
};

// The default budget: about 50 ms per decision on one core of an ordinary
// machine. The environment variables QUORBIS_MASTER_TURNS and
// QUORBIS_MASTER_HORIZON change it for a run (measurements and tests).
MasterBudget DefaultMasterBudget();
// The budget in force (set for this thread, else the default).
MasterBudget CurrentMasterBudget();
// Sets the budget of this thread's Master players; turns 0 restores the
// default.
void SetMasterBudget(const MasterBudget& budget);
// Budgets above this are cut to it: no decision may hold the game up for
// more than about 150 ms.
constexpr int64_t kMaxMasterTurns = 700'000;

// How a look-ahead copy is played on: the turn under way is finished from
// `stage` (0 after the landing's business, 1 after the management pass, 2 at
// the bank with the rest of the move to come), then the game is played on for
// at most `horizon` player-turns. Returns the player-turns played. Playing
// turns is the engine's business, so the engine installs this
// (InstallMasterLookAhead); until then a Master plays as Hard.
using MasterPlayOn = int64_t (*)(Game& copy, int stage, int horizon);
void SetMasterPlayOn(MasterPlayOn play);

// The decisions, each acting on the current player (a Master). Each returns
// as Hard's would, through the same economy operations.
// Landed on a property square: buy, take over, pay rent or pass. True when it
// bought or took over or paid (a transaction ran).
bool MasterLandingAction(Game& g);
// After a landing: unmortgage and upgrade, as far as it judges wise.
void MasterManageAssets(Game& g);
// At the bank, after the settlement: deposit, withdraw, borrow or nothing.
void MasterBank(Game& g);

// At the casino with more than $99: the field and the stake (a stake below
// the minimum means no bet).
struct MasterBetChoice {
  int field = 0;
  Dollars stake = 0;
};
MasterBetChoice MasterChooseBet(Game& g);
// Short of `needed` in hand: raises it by the way of selling and mortgaging
// that plays on best. False when it leaves the sales to Hard's order (where
// it does not weigh them, or when no way raises enough).
bool MasterSaleAssets(Game& g, Dollars needed);
// A turn in jail: stay, use a kept card or post bail.
JailDecision MasterJailDecision(Game& g);

// Kinds of decision in the statistics.
constexpr int kMasterDecisionKinds = 6;

// What the Master players of the process have decided so far: how long each
// decision that compared choices took, and how many look-ahead turns it
// played.
struct MasterStats {
  int64_t decisions = 0;  // decisions that compared at least two choices
  int64_t trivial = 0;    // decisions with one choice only
  int64_t lookahead_turns = 0;
  std::vector<double> decision_ms;
  // Decisions where it chose other than Hard would have, by kind.
  int64_t differed[kMasterDecisionKinds] = {};
  int64_t compared[kMasterDecisionKinds] = {};  // landing, management, bank, casino, sale, jail
  // "what Hard would do -> what it did instead", counted.
  std::map<std::string, int64_t> departures;
};
MasterStats MasterStatsSoFar();
// Prints the decision-time distribution (median, 90th percentile, maximum)
// and how often each kind of decision differed from Hard's; nothing when no
// Master has decided anything.
void PrintMasterStats(std::FILE* out);

}  // namespace quorbis
