// The Master level: it looks ahead on copies of the table without touching
// the game's generator or its front end, its games replay from their seed,
// and games with Master seats keep every invariant.
#include "robot/master.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "cards/casino.h"
#include "cards/jail.h"
#include "economy/disposal.h"
#include "economy/groups.h"
#include "engine/autoplay.h"
#include "engine/commands.h"
#include "engine/master_look_ahead.h"
#include "engine/save_game.h"
#include "engine/turn.h"
#include "robot/robot.h"
#include "state/new_game.h"
#include "state/robot_choice.h"
#include "support/fuzz_driver.h"
#include "support/game_fixture.h"
#include "support/invariants.h"

namespace quorbis {
namespace {

using testing::CheckInvariants;
using testing::FuzzDriver;
using testing::GameFixture;
using testing::SeatSpec;

// A small look-ahead keeps these games quick; the code paths are the same.
class MasterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallMasterLookAhead();
    SetMasterBudget({.turns = 1200, .horizon = 40});
  }
  void TearDown() override { SetMasterBudget({}); }
};

std::string Describe(const std::vector<std::string>& lines) {
  std::ostringstream out;
  for (const std::string& l : lines) out << "\n  " << l;
  return out.str();
}

// A building of the first colour group on the fresh board.
constexpr int kGroupA = 2;

struct DecisionCase {
  const char* name;
  int owner;  // of the square landed on: -1 nobody, 1 the rival
  Dollars cash;
};

// At every kind of landing decision the Master plays its copies on its own
// front end and generator: the game's throws that follow are the ones it
// would have had without the look-ahead, and the table's front end sees only
// what the decision itself did.
TEST_F(MasterTest, LooksAheadWithoutTouchingTheGamesGeneratorOrWindows) {
  const DecisionCase cases[] = {
      {"free square, rich", -1, 1500},
      {"free square, short of cash but holding squares", -1, 40},
      {"rival's square, rich enough to take it over", 1, 3000},
      {"rival's square, poor", 1, 300},
  };
  for (const DecisionCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture fx(
        {{"Max", true, RobotLevel::Master, c.cash}, {"Hal", true, RobotLevel::Hard, 1500}}, 99);
    fx.Own(30, 0);
    fx.Own(34, 0);
    if (c.owner >= 0) fx.Own(kGroupA, c.owner);
    for (int s : {30, 34, kGroupA}) ApplyAssetChange(fx.g, s, fx.g.Squares[s].Owner);
    fx.Seat(0, kGroupA);
    int events = 0;
    int throws = 0;
    fx.ui.on_event = [&](const GameEvent& e) {
      ++events;
      throws += e.type == EventType::Throw;
    };
    Rng before = fx.g.rng;
    const int64_t weighed = MasterStatsSoFar().decisions;

    AutoAction(fx.g);

    EXPECT_EQ(MasterStatsSoFar().decisions, weighed + 1) << "it had a real choice";
    EXPECT_EQ(throws, 0);
    EXPECT_LE(events, 12) << "only the decision's own transactions reach the table";
    EXPECT_EQ(fx.ui.stuck_modals, 0);
    for (int i = 0; i < 8; ++i) ASSERT_EQ(fx.g.rng.NextU64(), before.NextU64());
    EXPECT_GE(fx.P(0).Cash, 0);
    EXPECT_FALSE(fx.P(0).Bankrupt);
  }
}

// At the casino it bets, if at all, on the field won most often, never more
// than it holds; the game's generator gives the bet's one throw (two draws)
// and nothing else.
TEST_F(MasterTest, BetsOnMoreThanSixWithTheGamesOwnThrowOnly) {
  int placed = 0;
  for (Dollars cash : {Dollars{150}, Dollars{1000}, Dollars{6000}}) {
    SCOPED_TRACE(cash);
    GameFixture fx({{"Max", true, RobotLevel::Master, cash}, {"Hal", true, RobotLevel::Hard, 1500}},
                   3);
    const int casino = 29;
    ASSERT_EQ(fx.S(casino).Kind, SquareKind::Casino);
    fx.Seat(0, casino);
    std::vector<GameEvent> bets;
    fx.ui.on_event = [&](const GameEvent& e) {
      if (e.type == EventType::Bet) bets.push_back(e);
    };
    Rng skip_bet = fx.g.rng;
    Rng skip_throw = fx.g.rng;
    skip_throw.NextU64();
    skip_throw.NextU64();

    RobotBet(fx.g);

    ASSERT_LE(bets.size(), 1u);
    Rng& expected = bets.empty() ? skip_bet : skip_throw;
    for (int i = 0; i < 4; ++i) ASSERT_EQ(fx.g.rng.NextU64(), expected.NextU64());
    if (bets.empty()) continue;
    ++placed;
    EXPECT_EQ(bets[0].b, kBetK);
    EXPECT_GE(bets[0].a, kMinimumBet);
    EXPECT_LE(bets[0].a, cash);
  }
  // Even money on a field won 59 times in 100: a Master with cash to spare bets.
  EXPECT_GT(placed, 0);
}

// A square in a trust its owner holds whole cannot be taken over: the Master
// is not even offered the takeover, whatever its cash.
TEST_F(MasterTest, PaysRentOnAWholeTrust) {
  GameFixture fx({{"Max", true, RobotLevel::Master, 20000}, {"Hal", true, RobotLevel::Hard, 1500}},
                 5);
  const int member = 7;
  ASSERT_EQ(fx.S(member).TrustType, TrustKind::Trust);
  for (int k = 0; k < 4; ++k) fx.Own((member + 12 * k) % kSquareCount, 1);
  for (int k = 0; k < 4; ++k) ApplyAssetChange(fx.g, (member + 12 * k) % kSquareCount, 1);
  ASSERT_TRUE(fx.S(member).TrustComplete);
  fx.Seat(0, member);
  const Dollars hal = fx.P(1).Cash;
  AutoAction(fx.g);
  EXPECT_EQ(fx.S(member).Owner, 1);
  EXPECT_GT(fx.P(1).Cash, hal);
}

// Short of cash, the Master raises the whole debt where it can: here Hard's
// mortgages cannot cover it but selling can, and the Master sells. Its
// look-ahead leaves the game's generator alone.
TEST_F(MasterTest, ShortOfCashSellsWhereMortgagesFallShort) {
  auto short_player = [](RobotLevel level, GameFixture& fx) {
    for (int s : {30, 34}) {
      fx.Own(s, 0);
      ApplyAssetChange(fx.g, s, 0);
    }
    const Dollars mortgages = MortgageValue(fx.S(30)) + MortgageValue(fx.S(34));
    const Dollars sales = SaleValue(fx.S(30)) + SaleValue(fx.S(34));
    EXPECT_LT(mortgages + 1, sales);
    const Dollars debt = (mortgages + sales) / 2;
    fx.Seat(0, 30);
    fx.g.SetRolling(true);
    fx.P(0).Level = level;
    fx.P(0).Cash = -debt;
    SaleAssets(fx.g, debt);
  };
  GameFixture hard({{"Hal", true, RobotLevel::Hard}, {"Bob", true, RobotLevel::Hard}}, 8);
  short_player(RobotLevel::Hard, hard);
  EXPECT_LT(hard.P(0).Cash, 0) << "the fixture no longer shows the difference";

  GameFixture fx({{"Max", true, RobotLevel::Master}, {"Bob", true, RobotLevel::Hard}}, 8);
  Rng before = fx.g.rng;
  short_player(RobotLevel::Master, fx);
  EXPECT_GE(fx.P(0).Cash, 0);
  EXPECT_EQ(fx.ui.stuck_modals, 0);
  for (int i = 0; i < 8; ++i) ASSERT_EQ(fx.g.rng.NextU64(), before.NextU64());
}

// In jail it picks only what the window would allow it: no third stay, no
// card it has not got, no bail it cannot pay.
TEST_F(MasterTest, JailChoicesStayWithinTheRules) {
  struct JailCase {
    int stays;
    int cards;
    Dollars cash;
    std::vector<JailDecision> allowed;
  };
  using D = JailDecision;
  const JailCase cases[] = {
      {0, 0, 1500, {D::Stay, D::PostBail}},
      {kMaxJailStays, 1, 1500, {D::UseCard, D::PostBail}},
      {1, 1, 20, {D::Stay, D::UseCard}},
      {0, 0, 20, {D::Stay}},
  };
  for (const JailCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.stays << " stays, " << c.cards << " cards, $" << c.cash);
    GameFixture fx({{"Max", true, RobotLevel::Master, c.cash}, {"Hal", true, RobotLevel::Hard}},
                   12);
    for (int s : {30, 34, 2}) {
      fx.Own(s, s == 2 ? 1 : 0);
      ApplyAssetChange(fx.g, s, fx.g.Squares[s].Owner);
    }
    fx.Seat(0, kJailCorner);
    Player& me = fx.P(0);
    me.InJail = true;
    me.JailTurns = c.stays;
    me.JailCards = c.cards;
    Rng before = fx.g.rng;
    const D chosen = MasterJailDecision(fx.g);
    EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), chosen), c.allowed.end());
    EXPECT_TRUE(me.InJail) << "deciding does not act";
    for (int i = 0; i < 8; ++i) ASSERT_EQ(fx.g.rng.NextU64(), before.NextU64());
  }
}

// Records every event of a run of games into one text.
class Recorder final : public GameEventListener {
 public:
  std::ostringstream log;
  void OnGameEvent(const Game&, const GameEvent& e) override {
    log << static_cast<int>(e.type) << ' ' << e.player << ' ' << e.other << ' ' << e.square << ' '
        << e.a << ' ' << e.b << '\n';
  }
};

std::string PlaySeeded(uint64_t seed, const std::vector<RobotLevel>& levels, AutoplayResult* last) {
  Autoplay autoplay(seed);
  Recorder rec;
  autoplay.set_listener(&rec);
  for (int game = 0; game < 2; ++game) *last = autoplay.Play(levels, 1500, 600);
  return rec.log.str();
}

TEST_F(MasterTest, SeededGamesReplayIdentically) {
  for (const std::vector<RobotLevel>& levels :
       {std::vector<RobotLevel>{RobotLevel::Master, RobotLevel::Hard},
        std::vector<RobotLevel>{RobotLevel::Easy, RobotLevel::Master, RobotLevel::Normal,
                                RobotLevel::Master}}) {
    AutoplayResult a, b;
    const std::string first = PlaySeeded(21, levels, &a);
    const std::string second = PlaySeeded(21, levels, &b);
    EXPECT_GT(first.size(), 1000u);
    EXPECT_TRUE(first == second)
        << "the two runs part after "
        << std::mismatch(first.begin(), first.end(), second.begin(), second.end()).first -
               first.begin()
        << " characters";
    EXPECT_EQ(a.turns, b.turns);
    EXPECT_EQ(a.winner, b.winner);
  }
}

// Another seed gives another game: the replay above is not a game that
// ignores its seed.
TEST_F(MasterTest, AnotherSeedPlaysAnotherGame) {
  AutoplayResult a, b;
  EXPECT_NE(PlaySeeded(21, {RobotLevel::Master, RobotLevel::Hard}, &a),
            PlaySeeded(22, {RobotLevel::Master, RobotLevel::Hard}, &b));
}

struct SeatMix {
  const char* name;
  std::initializer_list<SeatSpec> seats;
  bool people;  // people answer their windows at random
};

// The invariants hold after every posted step of games with Master seats,
// against every level and against people clicking at random (whom its
// look-ahead plays as Hard).
TEST_F(MasterTest, GamesWithMasterSeatsKeepEveryInvariant) {
  const SeatMix mixes[] = {
      {"master against hard",
       {{"Max", true, RobotLevel::Master}, {"Hal", true, RobotLevel::Hard}},
       false},
      {"two masters, normal and easy",
       {{"Max", true, RobotLevel::Master},
        {"Ned", true, RobotLevel::Normal},
        {"Mia", true, RobotLevel::Master},
        {"Eve", true, RobotLevel::Easy}},
       false},
      {"little cash",
       {{"Max", true, RobotLevel::Master, 300}, {"Hal", true, RobotLevel::Hard, 300}},
       false},
      {"a person against a master", {{"Ann"}, {"Max", true, RobotLevel::Master}}, true},
  };
  for (const SeatMix& mix : mixes) {
    for (uint64_t seed = 1; seed <= 2; ++seed) {
      SCOPED_TRACE(std::string(mix.name) + ", seed " + std::to_string(seed));
      GameFixture fx(mix.seats, seed * 31);
      fx.ui.wants_text = false;
      int throws = 0;
      fx.ui.on_event = [&](const GameEvent& e) { throws += e.type == EventType::Throw; };
      std::string broken;
      auto check = [&](const std::string& step) {
        if (!broken.empty()) return;
        const std::vector<std::string> bad = CheckInvariants(fx.g);
        if (!bad.empty())
          broken = "after " + step + " (throw " + std::to_string(throws) + "):" + Describe(bad);
      };
      if (mix.people) {
        FuzzDriver driver(fx.g, fx.ui, seed);
        driver.after_step = check;
        StartNewGame(fx.g);
        const testing::FuzzResult r = driver.Play(250);
        EXPECT_TRUE(r.stuck.empty()) << r.stuck;
      } else {
        MainLoop(fx.g);
        while (fx.g.EndedEpoch != fx.g.GameEpoch && throws < 400 && broken.empty()) {
          check("a posted step");
          ASSERT_GT(fx.ui.RunUntilIdle(1), 0) << "the game stopped by itself";
        }
      }
      EXPECT_TRUE(broken.empty()) << broken;
      EXPECT_EQ(fx.ui.stuck_modals, 0);
    }
  }
}

// The budget is counted in look-ahead turns and cut at the ceiling.
TEST_F(MasterTest, BudgetIsCutAtTheCeiling) {
  SetMasterBudget({.turns = 100 * kMaxMasterTurns, .horizon = 10});
  EXPECT_EQ(CurrentMasterBudget().turns, kMaxMasterTurns);
  SetMasterBudget({});
  EXPECT_EQ(CurrentMasterBudget().turns, DefaultMasterBudget().turns);
  EXPECT_LE(DefaultMasterBudget().turns, kMaxMasterTurns);
}

// The set-up dialog's level list is Easy, Normal, Hard, Master by index.
TEST(MasterLevel, ComesAfterHardInTheSetUp) {
  EXPECT_STREQ(LevelName(RobotLevel::Master), "Master");
  Game g;
  GameSetup setup(g);
  setup.SetLevel(1, RobotLevel::Master);
  EXPECT_EQ(setup.column(1).level, RobotLevel::Master);
  setup.SetLevel(1, static_cast<RobotLevel>(4));  // no such level: the choice stands
  EXPECT_EQ(setup.column(1).level, RobotLevel::Master);
}

// A saved game may be the first this program plays: resuming it sets up the
// Master's look-ahead and the computer players' command path itself.
TEST(MasterResume, ASavedGameResumedFirstPlaysItsMasterAsMaster) {
  SetMasterBudget({.turns = 1200, .horizon = 40});
  auto events_after_resume = [](RobotLevel first, bool installed) {
    GameFixture start({{"Max", true, first, 1500}, {"Hal", true, RobotLevel::Hard, 1500}}, 31);
    const std::string saved = SaveGameText(start.g, {});
    if (installed) {
      InstallMasterLookAhead();
      InstallCommandPath();
    } else {
      // What a program that has played no game yet has installed.
      SetMasterPlayOn(nullptr);
      SetRobotBetChooser(nullptr);
      SetRobotSaleChooser(nullptr);
      SetRobotJailChooser(nullptr);
      InstallCommandApplier(nullptr);
    }
    GameFixture fx({{"Zed"}, {"Yan", true}}, 5);
    SaveExtras extras;
    EXPECT_EQ(LoadGameText(saved, fx.g, extras), "");
    std::vector<std::string> seen;
    fx.ui.on_event = [&](const GameEvent& e) {
      seen.push_back(std::to_string(static_cast<int>(e.type)) + " " + std::to_string(e.player) +
                     " " + std::to_string(e.square) + " " + std::to_string(e.a));
    };
    ResumeGame(fx.g);
    fx.ui.RunUntilIdle(3000);
    return seen;
  };
  const std::vector<std::string> as_master = events_after_resume(RobotLevel::Master, true);
  EXPECT_EQ(events_after_resume(RobotLevel::Master, false), as_master);
  // The Master's own judgement shows within these turns.
  EXPECT_NE(events_after_resume(RobotLevel::Hard, true), as_master);
  SetMasterBudget({});
}

}  // namespace
}  // namespace quorbis
