#include "robot/master.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "cards/casino.h"
#include "cards/jail.h"
#include "economy/bank.h"
#include "economy/disposal.h"
#include "economy/transactions.h"
#include "robot/robot.h"
#include "state/dice.h"
#include "state/front_end.h"
#include "state/silent_front_end.h"

namespace quorbis {

namespace {

// Some 40 ms of processor time on one core: look-ahead turns cost about
// 300 ns, and many look-ahead games end before the horizon, so a decision
// plays some 60 % of its budget.
constexpr int64_t kDefaultTurns = 220'000;
// Long enough for most purchases to pay back or ruin their buyer; a game that
// is still going by then is judged by worth.
constexpr int kDefaultHorizon = 160;
// How many standard errors an option must beat Hard's by to be preferred.
constexpr double kConfidence = 1.0;

enum class Stage {
  // The landing's own business is done; the management pass and the end of
  // the turn are still to come.
  Landing,
  // Only the end of the turn is still to come.
  Managed,
  // Stopped at the bank on the way: the rest of the move is still to come.
  Bank,
  // Before the throw: the whole turn is still to come.
  TurnStart,
  // In the jail window: a stay ends the turn, leaving it throws and moves.
  Jail,
};

enum Kind {
  kLandingKind = 0,
  kManageKind = 1,
  kBankKind = 2,
  kCasinoKind = 3,
  kSaleKind = 4,
  kJailKind = 5,
};

int64_t EnvNumber(const char* name, int64_t fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  char* end = nullptr;
  const long long v = std::strtoll(text, &end, 10);
  return (end != nullptr && *end == '\0' && v > 0) ? static_cast<int64_t>(v) : fallback;
}

thread_local MasterBudget tls_budget{};
// What every Master of the process has decided; the simulator plays games
// on several threads at once.
std::mutex stats_mutex;
MasterStats all_stats;

void CountDeparture(const std::string& way) {
  const std::lock_guard<std::mutex> lock(stats_mutex);
  ++all_stats.departures[way];
}

uint64_t Mix(uint64_t h, uint64_t v) {
  // splitmix64 over the running hash.
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  h += 0x9E3779B97F4A7C15ull;
  h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
  h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
  return h ^ (h >> 31);
}

// The seed of the Master's own generator for one decision, from what every
// player at the table can see (money, places, holdings, the cards already
// drawn) and which decision it is. Never from the game's generator: what it
// holds is the coming dice.
uint64_t TableSeed(const Game& g, Kind kind) {
  uint64_t h = Mix(0x4D41535445520000ull, static_cast<uint64_t>(kind));
  h = Mix(h, static_cast<uint64_t>(g.CurPlayer) * 64 + static_cast<uint64_t>(g.CurSquare));
  for (int i = 0; i < g.PlayerCount; ++i) {
    const Player& p = g.Players[i];
    h = Mix(h, static_cast<uint64_t>(p.Cash));
    h = Mix(h, static_cast<uint64_t>(p.Deposit) * 31 + static_cast<uint64_t>(p.Loan));
    h = Mix(h, static_cast<uint64_t>(p.Position) | (uint64_t{p.InJail} << 8) |
                   (static_cast<uint64_t>(p.JailTurns) << 16) |
                   (static_cast<uint64_t>(p.JailCards) << 24) | (uint64_t{p.Bankrupt} << 32));
    h = Mix(h, g.OwnedSquares[i]);
    h = Mix(h, g.MortgagedSquares[i]);
  }
  for (int s = 0; s < kSquareCount; ++s) {
    h = Mix(h, static_cast<uint64_t>(g.Squares[s].StarClass) * 1'000'003 +
                   static_cast<uint64_t>(g.Squares[s].Price));
  }
  uint64_t used = 0;
  for (int k = 0; k < kDeckSize; ++k) {
    used |= uint64_t{g.LuckCards[k].Used} << k;
    used |= uint64_t{g.ChanceCards[k].Used} << (k + kDeckSize);
  }
  return Mix(h, used);
}

// What a choice left behind, to tell two choices that come to the same apart
// from two that differ.
uint64_t Fingerprint(const Game& g) {
  const Player& p = g.Players[g.CurPlayer];
  uint64_t h = Mix(0, static_cast<uint64_t>(p.Cash));
  h = Mix(h, static_cast<uint64_t>(p.Deposit));
  h = Mix(h, static_cast<uint64_t>(p.Loan));
  h = Mix(h, uint64_t{p.Bankrupt});
  for (int i = 0; i < g.PlayerCount; ++i) {
    h = Mix(h, g.OwnedSquares[i]);
    h = Mix(h, g.MortgagedSquares[i]);
    h = Mix(h, static_cast<uint64_t>(g.Players[i].Cash));
  }
  for (int s = 0; s < kSquareCount; ++s) h = Mix(h, static_cast<uint64_t>(g.Squares[s].StarClass));
  return h;
}

using Choice = std::function<void(Game&)>;

// Set once by the engine, which alone can play turns.
std::atomic<MasterPlayOn> play_on{nullptr};

// A choice with a short name for the statistics.
struct Named {
  std::string name;
  Choice act;
};

// Processor time of this thread: on a shared machine the wall clock would
// count other people's work.
double ThreadMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// A table the look-ahead games are played on: a copy of the game with its
// own front end, where every seat plays by its level's fixed rules.
class LookAhead {
 public:
  LookAhead(const Game& g, Stage stage) : me_(g.CurPlayer), stage_(stage), base_(g) {
    after_.reserve(8);
    base_.ui = &ui_;
    // The game's generator holds the coming dice: the copies never read it.
    base_.rng.Seed(0);
    base_.Mute = base_.SoundOff = base_.MusicOff = true;
    base_.ScreenShown = false;
    base_.Paused = false;
    // Entry points run nested under this one: the copy's game never ends
    // through the title screen, which it has not got.
    base_.TurnDepth = 1;
    for (int i = 0; i < g.PlayerCount; ++i) {
      Player& p = base_.Players[i];
      // Nobody looks ahead inside a look-ahead; a person is played as Hard.
      if (!p.IsRobot || p.Level == RobotLevel::Master) p.Level = RobotLevel::Hard;
      p.IsRobot = true;
    }
  }

  const Game& base() const { return base_; }
  Game& MakeAfter(const Choice& choice) {
    after_.push_back(base_);
    Game& a = after_.back();
    choice(a);
    return a;
  }
  void DropLast() { after_.pop_back(); }
  int options() const { return static_cast<int>(after_.size()); }

  // Plays the game on after option `i` with dice and cards from `seed`, for
  // at most `horizon` player-turns; returns how it came out for the Master
  // (1 a win, 0 bankrupt, else its share of the worth left in the game) and
  // adds the turns played to `turns`.
  double Play(int i, uint64_t seed, int horizon, int64_t* turns) {
    return PlayFrom(after_[static_cast<size_t>(i)], nullptr, seed, horizon, turns);
  }
  // The same for a choice that throws dice itself: it is made on the copy
  // after its generator has been seeded.
  double PlayChance(const Choice& choice, uint64_t seed, int horizon, int64_t* turns) {
    return PlayFrom(base_, &choice, seed, horizon, turns);
  }

 private:
  double PlayFrom(const Game& from, const Choice* choice, uint64_t seed, int horizon,
                  int64_t* turns) {
    scratch_ = from;
    Game& c = scratch_;
    c.ui = &ui_;
    c.rng.Seed(seed);
    if (choice != nullptr) (*choice)(c);
    *turns += play_on.load()(c, static_cast<int>(stage_), horizon);
    return Outcome(c);
  }

  double Outcome(Game& c) const {
    const Player& p = c.Players[me_];
    if (p.Bankrupt) return 0.0;
    if (c.GameOver()) return 1.0;
    // Worked out here: the copies show no panel, so nothing keeps Worth up
    // to date in them.
    auto worth = [](const Player& o) {
      return static_cast<double>(std::max<Dollars>(o.Cash + o.TAV + o.Deposit - o.Loan, 0));
    };
    double total = 0;
    for (int i = 0; i < c.PlayerCount; ++i) {
      const Player& o = c.Players[i];
      if (!o.Bankrupt) total += worth(o);
    }
    if (total <= 0) return 0.0;
    return worth(p) / total;
  }

  int me_;
  Stage stage_;
  SilentFrontEnd ui_;
  Game base_;
  std::vector<Game> after_;
  Game scratch_;
};

// Plays `n` options on against each other, round by round with the same dice
// for all, and returns the best; `play(i, seed, turns)` plays option i once.
// Another option replaces the `baseline` only when it did better by more
// than the noise of the rounds, so that a thin look-ahead does no harm.
template <typename PlayOne>
int Weigh(const Game& g, Kind kind, int n, int baseline, PlayOne&& play) {
  const double start = ThreadMs();
  if (n < 2) {
    const std::lock_guard<std::mutex> lock(stats_mutex);
    ++all_stats.trivial;
    return baseline;
  }
  const MasterBudget budget = CurrentMasterBudget();
  const int64_t per_game = std::max(budget.horizon, 1);
  const int64_t rounds = std::max<int64_t>(2, budget.turns / (per_game * n));
  // The Master's own generator for this decision.
  Rng own(TableSeed(g, kind));
  std::vector<double> value(static_cast<size_t>(n));
  std::vector<double> sum(static_cast<size_t>(n), 0.0), sum_sq(static_cast<size_t>(n), 0.0);
  int64_t turns = 0;
  for (int64_t r = 0; r < rounds; ++r) {
    const uint64_t seed = own.NextU64();
    for (int i = 0; i < n; ++i)
      value[static_cast<size_t>(i)] = play(i, seed, budget.horizon, &turns);
    for (int i = 0; i < n; ++i) {
      const double d = value[static_cast<size_t>(i)] - value[static_cast<size_t>(baseline)];
      sum[static_cast<size_t>(i)] += d;
      sum_sq[static_cast<size_t>(i)] += d * d;
    }
  }
  const double count = static_cast<double>(rounds);
  int best = baseline;
  double best_gain = 0.0;
  for (int i = 0; i < n; ++i) {
    const double mean = sum[static_cast<size_t>(i)] / count;
    const double var = std::max(0.0, sum_sq[static_cast<size_t>(i)] / count - mean * mean);
    const double noise = std::sqrt(var / count);
    if (mean > best_gain && mean > kConfidence * noise) {
      best_gain = mean;
      best = i;
    }
  }
  const std::lock_guard<std::mutex> lock(stats_mutex);
  MasterStats& stats = all_stats;
  stats.lookahead_turns += turns;
  ++stats.decisions;
  ++stats.compared[kind];
  if (best != baseline) ++stats.differed[kind];
  stats.decision_ms.push_back(ThreadMs() - start);
  return best;
}

// Chooses among `choices` by playing on from each, and carries the chosen one
// out on the real game. `hard` is what Hard would do; the option it comes to
// is kept when the look-ahead cannot tell the options apart.
//
// `keep`, when given, drops the options whose outcome it refuses (it sees the
// game before and after the choice); when it refuses them all nothing is done
// and -1 returned. Without `act_on_game` the choice is only returned.
using Acceptable = std::function<bool(const Game& before, const Game& after)>;
int Decide(Game& g, Kind kind, Stage stage, const std::vector<Named>& choices, const Choice& hard,
           const std::string& context = "", const Acceptable& keep = nullptr,
           bool act_on_game = true) {
  if (play_on.load() == nullptr) {
    // No engine to play the look-ahead games with: Hard's choice.
    if (act_on_game) hard(g);
    return -1;
  }
  auto look_owner = std::make_unique<LookAhead>(g, stage);
  LookAhead& look = *look_owner;
  // One option per distinct outcome of the choices.
  std::vector<int> option_choice;
  std::vector<uint64_t> prints;
  for (int k = 0; k < static_cast<int>(choices.size()); ++k) {
    const Game& after = look.MakeAfter(choices[static_cast<size_t>(k)].act);
    const uint64_t fp = Fingerprint(after);
    if (std::find(prints.begin(), prints.end(), fp) != prints.end() ||
        (keep && !keep(look.base(), after))) {
      look.DropLast();
      continue;
    }
    prints.push_back(fp);
    option_choice.push_back(k);
  }
  if (option_choice.empty()) return -1;
  int hard_option = 0;
  {
    auto h = std::make_unique<Game>(look.base());
    hard(*h);
    const uint64_t fp = Fingerprint(*h);
    const auto it = std::find(prints.begin(), prints.end(), fp);
    if (it != prints.end()) hard_option = static_cast<int>(it - prints.begin());
  }
  const int best = Weigh(g, kind, look.options(), hard_option,
                         [&](int i, uint64_t seed, int horizon, int64_t* turns) {
                           return look.Play(i, seed, horizon, turns);
                         });
  const int chosen = option_choice[static_cast<size_t>(best)];
  if (best != hard_option) {
    const int by_hard = option_choice[static_cast<size_t>(hard_option)];
    CountDeparture(choices[static_cast<size_t>(by_hard)].name + " -> " +
                   choices[static_cast<size_t>(chosen)].name + context);
  }
  if (act_on_game) choices[static_cast<size_t>(chosen)].act(g);
  return chosen;
}

// Plays `act` as a player of `level` would, on a game whose current player
// may be a Master.
template <typename Act>
void AsLevel(Game& g, RobotLevel level, Act&& act) {
  Player& me = g.Players[g.CurPlayer];
  const RobotLevel own = me.Level;
  me.Level = level;
  act(g);
  me.Level = own;
}

// What mortgaging every unmortgaged square of the current player would raise.
Dollars MortgageRoom(const Game& g) {
  Dollars v = 0;
  for (int s = 1; s < kSquareCount; ++s) {
    const Square& sq = g.Squares[s];
    if (sq.Owner == g.CurPlayer && !sq.Mortgaged) v += MortgageValue(sq);
  }
  return v;
}

// Raises `needed` in hand by mortgaging in Hard's order, then makes the
// choice if the cash covers it, else `otherwise`. The estimate that led here
// may be a dollar off what the sales raise.
void RaiseThen(Game& g, Dollars needed, LandingChoice choice, LandingChoice otherwise) {
  Player& me = g.Players[g.CurPlayer];
  if (me.Cash < needed)
    AsLevel(g, RobotLevel::Hard,
            [&](Game& x) { SaleAssets(x, needed - x.Players[x.CurPlayer].Cash); });
  RobotLand(g, me.Cash >= needed ? choice : otherwise);
}

}  // namespace

MasterBudget DefaultMasterBudget() {
  static const MasterBudget budget{
      std::min(EnvNumber("QUORBIS_MASTER_TURNS", kDefaultTurns), kMaxMasterTurns),
      static_cast<int>(
          std::min<int64_t>(EnvNumber("QUORBIS_MASTER_HORIZON", kDefaultHorizon), 5000))};
  return budget;
}

MasterBudget CurrentMasterBudget() {
  if (tls_budget.turns <= 0) return DefaultMasterBudget();
  MasterBudget b = tls_budget;
  b.turns = std::min(b.turns, kMaxMasterTurns);
  if (b.horizon <= 0) b.horizon = DefaultMasterBudget().horizon;
  return b;
}

void SetMasterBudget(const MasterBudget& budget) {
  tls_budget = budget;
}

bool MasterLandingAction(Game& g) {
  const Player& me = g.Players[g.CurPlayer];
  const Square& sq = g.Squares[g.CurSquare];
  const Dollars room = MortgageRoom(g);
  std::vector<Named> choices;
  const bool foreign = sq.Owner >= 0;
  if (foreign) {
    const Dollars cost = 3 * sq.Price;
    choices.push_back({"pay rent", [](Game& x) { RobotLand(x, LandingChoice::PayRent); }});
    if (!sq.TrustComplete) {
      if (me.Cash >= cost) {
        choices.push_back({"take over", [](Game& x) { RobotLand(x, LandingChoice::TakeOver); }});
      } else if (me.Cash + room >= cost) {
        choices.push_back({"mortgage to take over", [cost](Game& x) {
                             RaiseThen(x, cost, LandingChoice::TakeOver, LandingChoice::PayRent);
                           }});
      }
    }
  } else {
    const Dollars price = sq.Price;
    choices.push_back({"pass", [](Game& x) { RobotLand(x, LandingChoice::Pass); }});
    if (me.Cash >= price) {
      choices.push_back({"buy", [](Game& x) { RobotLand(x, LandingChoice::Buy); }});
    } else if (me.Cash + room >= price) {
      choices.push_back({"mortgage to buy", [price](Game& x) {
                           RaiseThen(x, price, LandingChoice::Buy, LandingChoice::Pass);
                         }});
    }
  }
  const Choice hard = [](Game& x) { AsLevel(x, RobotLevel::Hard, [](Game& y) { AutoAction(y); }); };
  // For the statistics: what kind of square, and how much of the cash it costs.
  const char* kinds[] = {"building", "trust", "utility"};
  const Dollars at_stake = foreign ? 3 * sq.Price : sq.Price;
  const std::string context =
      std::string(" (") + kinds[std::clamp(static_cast<int>(sq.TrustType), 0, 2)] +
      (at_stake * 2 > me.Cash ? ", over half the cash)" : ", under half the cash)");
  Decide(g, kLandingKind, Stage::Landing, choices, hard, context);
  // Rent and takeovers are transactions; on a free square only a purchase is.
  return foreign || g.Squares[g.CurSquare].Owner == g.CurPlayer;
}

void MasterManageAssets(Game& g) {
  if (g.Players[g.CurPlayer].Bankrupt) return;
  std::vector<Named> choices;
  // Hard's whole pass first, then passes that keep more cash back, then none.
  for (Dollars keep : {0, 150, 400, 900}) {
    choices.push_back({keep == 0 ? std::string("spend all") : "keep $" + std::to_string(keep),
                       [keep](Game& x) { RobotManageAssetsAs(x, RobotLevel::Hard, keep); }});
  }
  choices.push_back({"no upgrade", [](Game&) {}});
  const Choice hard = [](Game& x) { RobotManageAssetsAs(x, RobotLevel::Hard, 0); };
  Decide(g, kManageKind, Stage::Managed, choices, hard);
}

void MasterBank(Game& g) {
  const Player& me = g.Players[g.CurPlayer];
  if (me.Bankrupt) return;
  std::vector<Named> choices;
  choices.push_back({"as Hard", [](Game& x) { RobotBankAs(x, RobotLevel::Hard); }});
  choices.push_back({"nothing", [](Game&) {}});
  const Dollars reserve = RobotReserve(g);
  // Cash in hand to aim at: the deposit earns interest, the hand buys.
  const char* target_names[] = {"hold $150", "hold half the reserve", "hold the reserve",
                                "hold twice the reserve"};
  int t = 0;
  for (Dollars target : {Dollars{150}, reserve / 2, reserve, 2 * reserve}) {
    choices.push_back({target_names[t++], [target](Game& x) {
                         const Player& p = x.Players[x.CurPlayer];
                         if (p.Cash > target + 10) {
                           RobotDeposit(x, p.Cash - target);
                         } else if (p.Cash < target) {
                           RobotWithdraw(x, std::min(target - p.Cash, p.Deposit));
                         }
                       }});
  }
  choices.push_back({"borrow", [](Game& x) { RobotBorrow(x, 1); }});
  const Choice hard = [](Game& x) { RobotBankAs(x, RobotLevel::Hard); };
  Decide(g, kBankKind, Stage::Bank, choices, hard);
}

namespace {

// Raises `needed` by `kind` (selling or mortgaging) the current player's
// unmortgaged squares, cheapest or dearest first.
void RaiseInOrder(Game& g, Dollars needed, DisposeKind kind, bool dearest_first) {
  std::vector<int> squares;
  for (int s = 1; s < kSquareCount; ++s) {
    const Square& sq = g.Squares[s];
    if (sq.Owner == g.CurPlayer && !sq.Mortgaged) squares.push_back(s);
  }
  std::stable_sort(squares.begin(), squares.end(), [&](int a, int b) {
    return dearest_first ? g.Squares[a].Price > g.Squares[b].Price
                         : g.Squares[a].Price < g.Squares[b].Price;
  });
  Dollars raised = 0;
  for (int s : squares) {
    if (raised >= needed) return;
    raised += RobotDispose(g, s, kind);
  }
}

}  // namespace

bool MasterSaleAssets(Game& g, Dollars needed) {
  // Weighed only where the look-ahead knows how the turn goes on: on the
  // Master's own landing or at the start of its turn. Paying every other
  // player on a card, stopping at the bank and posting bail are left to
  // Hard's order.
  if (g.JailDialogOpen || g.Moving || g.CurSquare == kScratchSquare) return false;
  const Stage stage = g.Rolling() ? Stage::Landing : Stage::TurnStart;
  std::vector<Named> choices;
  choices.push_back({"mortgage as Hard", [needed](Game& x) {
                       AsLevel(x, RobotLevel::Hard, [&](Game& y) { SaleAssets(y, needed); });
                     }});
  choices.push_back({"sell in board order", [needed](Game& x) {
                       AsLevel(x, RobotLevel::Easy, [&](Game& y) { SaleAssets(y, needed); });
                     }});
  choices.push_back({"mortgage the cheapest first",
                     [needed](Game& x) { RaiseInOrder(x, needed, DisposeKind::Mortgage, false); }});
  choices.push_back({"mortgage the dearest first",
                     [needed](Game& x) { RaiseInOrder(x, needed, DisposeKind::Mortgage, true); }});
  choices.push_back({"sell the cheapest first",
                     [needed](Game& x) { RaiseInOrder(x, needed, DisposeKind::Sell, false); }});
  choices.push_back({"sell the dearest first",
                     [needed](Game& x) { RaiseInOrder(x, needed, DisposeKind::Sell, true); }});
  const Choice hard = choices[0].act;
  // A way that leaves the debt unpaid ends in bankruptcy, which the
  // look-ahead would not see: only the ways that raise enough are weighed.
  const int me = g.CurPlayer;
  const Acceptable raises_enough = [me, needed](const Game& before, const Game& after) {
    return after.Players[me].Cash - before.Players[me].Cash >= needed;
  };
  return Decide(g, kSaleKind, stage, choices, hard, "", raises_enough) >= 0;
}

JailDecision MasterJailDecision(Game& g) {
  const Player& me = g.Players[g.CurPlayer];
  const JailDecision by_hard = RobotJailDecision(g, g.CurPlayer);
  std::vector<Named> choices;
  std::vector<JailDecision> decisions;
  auto offer = [&](JailDecision d, const char* name) {
    decisions.push_back(d);
    choices.push_back({name, [d](Game& x) { ApplyRobotJailDecision(x, d); }});
  };
  if (me.JailTurns < kMaxJailStays) offer(JailDecision::Stay, "stay");
  if (me.JailCards >= 1) offer(JailDecision::UseCard, "use the card");
  if (me.Cash >= kBail) offer(JailDecision::PostBail, "post bail");
  const auto hard_at = std::find(decisions.begin(), decisions.end(), by_hard);
  // Hard's choice is always among them; should it not be, it stands.
  if (hard_at == decisions.end()) return by_hard;
  const Choice hard = choices[static_cast<size_t>(hard_at - decisions.begin())].act;
  const int chosen = Decide(g, kJailKind, Stage::Jail, choices, hard, "", nullptr, false);
  return chosen < 0 ? by_hard : decisions[static_cast<size_t>(chosen)];
}

void SetMasterPlayOn(MasterPlayOn play) {
  play_on.store(play);
}

MasterBetChoice MasterChooseBet(Game& g) {
  const Player& me = g.Players[g.CurPlayer];
  // Of the fields, "more than 6" is won most often (the dice are symmetric
  // about 7 and 7 itself counts), at even money: the only question is the
  // stake.
  const Dollars cash = me.Cash;
  std::vector<Dollars> stakes = {cash > 200 ? HalfEven(static_cast<double>(cash) / 7.5) : 0, 0,
                                 HalfEven(static_cast<double>(cash) / 4.0),
                                 HalfEven(static_cast<double>(cash) / 2.0)};
  for (Dollars& s : stakes)
    if (s < kMinimumBet) s = 0;
  std::sort(stakes.begin() + 1, stakes.end());
  stakes.erase(std::unique(stakes.begin(), stakes.end()), stakes.end());
  if (play_on.load() == nullptr) return {.field = kBetK, .stake = stakes[0]};
  auto look_owner = std::make_unique<LookAhead>(g, Stage::Landing);
  LookAhead& look = *look_owner;
  std::vector<Choice> bets;
  bets.reserve(stakes.size());
  for (Dollars stake : stakes) {
    bets.push_back([stake](Game& x) {
      if (stake <= 0) return;
      Player& p = x.Players[x.CurPlayer];
      // The bet as the casino settles it, without its messages.
      p.Cash += RollDice(x) > 6 ? stake : -stake;
    });
  }
  const int best =
      Weigh(g, kCasinoKind, static_cast<int>(bets.size()), 0,
            [&](int i, uint64_t seed, int horizon, int64_t* turns) {
              return look.PlayChance(bets[static_cast<size_t>(i)], seed, horizon, turns);
            });
  if (best != 0) {
    const Dollars chosen = stakes[static_cast<size_t>(best)];
    CountDeparture(std::string("Hard's stake -> ") + (chosen == 0         ? "no bet"
                                                      : chosen * 3 < cash ? "a quarter of the cash"
                                                                          : "half the cash"));
  }
  return {.field = kBetK, .stake = stakes[static_cast<size_t>(best)]};
}

MasterStats MasterStatsSoFar() {
  const std::lock_guard<std::mutex> lock(stats_mutex);
  return all_stats;
}

void PrintMasterStats(std::FILE* out) {
  const MasterStats s = MasterStatsSoFar();
  if (s.decisions == 0 && s.trivial == 0) return;
  std::vector<double> ms = s.decision_ms;
  std::sort(ms.begin(), ms.end());
  auto at = [&](double q) {
    if (ms.empty()) return 0.0;
    const size_t i =
        std::min(ms.size() - 1, static_cast<size_t>(q * static_cast<double>(ms.size())));
    return ms[i];
  };
  const MasterBudget b = CurrentMasterBudget();
  std::fprintf(out,
               "\nMaster: %lld decisions weighed (%lld with one choice), budget %lld turns, "
               "horizon %d\n",
               static_cast<long long>(s.decisions), static_cast<long long>(s.trivial),
               static_cast<long long>(b.turns), b.horizon);
  std::fprintf(out,
               "Decision time: median %.2f ms, 90th percentile %.2f ms, max %.2f ms; "
               "%.0f look-ahead turns a decision\n",
               at(0.5), at(0.9), ms.empty() ? 0.0 : ms.back(),
               s.decisions
                   ? static_cast<double>(s.lookahead_turns) / static_cast<double>(s.decisions)
                   : 0.0);
  const char* names[] = {"landing", "management", "bank", "casino", "sale", "jail"};
  for (int k = 0; k < kMasterDecisionKinds; ++k) {
    if (s.compared[k] == 0) continue;
    std::fprintf(out, "  %-10s %8lld weighed, %6.2f %% chosen otherwise than Hard\n", names[k],
                 static_cast<long long>(s.compared[k]),
                 100.0 * static_cast<double>(s.differed[k]) / static_cast<double>(s.compared[k]));
  }
  std::vector<std::pair<int64_t, std::string>> ways;
  for (const auto& [way, n] : s.departures) ways.emplace_back(n, way);
  std::sort(ways.rbegin(), ways.rend());
  if (!ways.empty()) std::fprintf(out, "Where it parted from Hard (Hard -> Master):\n");
  for (size_t i = 0; i < ways.size() && i < 16; ++i)
    std::fprintf(out, "  %8lld  %s\n", static_cast<long long>(ways[i].first),
                 ways[i].second.c_str());
}

}  // namespace quorbis
