/*
 * Checks the start of a game: the turn phase moves, the starting cash table and its rounding, and
 * the GameSetup dialog model. Its columns choose who plays, as person or computer, with which
 * name, colour, portrait and level. CreatePlayers turns the columns taking part into players in a
 * rotated seating order and keeps the names in the Game for the next dialog. ResetForNewGame then
 * clears what a previous game left. The dialog calls run in order against one Game, so whether a
 * step is accepted depends on the steps before it.
 */
#include "state/new_game.h"

#include <gtest/gtest.h>

#include <array>

#include "state/board.h"
#include "state/holdings.h"

namespace quorbis {
namespace {

// Where the game stands is one value: a throw that starts or ends in a game
// that has ended (or has not started) leaves it as it was, and a running
// game's turn moves only between waiting and a throw under way.
TEST(TurnPhase, OnlyARunningGamesTurnMovesBetweenWaitingAndAThrow) {
  const struct {
    TurnPhase from;
    bool rolling;
    TurnPhase to;
  } cases[] = {
      {TurnPhase::AwaitingAction, true, TurnPhase::ThrowUnderWay},
      {TurnPhase::ThrowUnderWay, false, TurnPhase::AwaitingAction},
      {TurnPhase::ThrowUnderWay, true, TurnPhase::ThrowUnderWay},
      {TurnPhase::GameOver, true, TurnPhase::GameOver},
      {TurnPhase::GameOver, false, TurnPhase::GameOver},
      {TurnPhase::NoGame, true, TurnPhase::NoGame},
  };
  for (const auto& c : cases) {
    // The trace joins phase and flag into one number, the phase's value times ten plus the flag.
    SCOPED_TRACE(static_cast<int>(c.from) * 10 + c.rolling);
    GameState s;
    s.Phase = c.from;
    // SetRolling moves only a running game between waiting and a throw; GameOver and NoGame ignore
    // it.
    s.SetRolling(c.rolling);
    EXPECT_EQ(s.Phase, c.to);
    EXPECT_EQ(s.Rolling(), c.to == TurnPhase::ThrowUnderWay);
    EXPECT_EQ(s.GameRunning(),
              c.to == TurnPhase::AwaitingAction || c.to == TurnPhase::ThrowUnderWay);
    // Running and over must never both hold, whatever the phase.
    EXPECT_FALSE(s.GameRunning() && s.GameOver());
  }
}

TEST(StartingCash, FiveLevelsOnTheNewYorkBoard) {
  // Levels step by 300 for the board total of 7205 that InitBoard gives.
  const int64_t expected[kCashLevels] = {1200, 1500, 1800, 2100, 2400};
  for (int level = 0; level < kCashLevels; ++level)
    EXPECT_EQ(StartingCash(7205, level), expected[level]) << level;
}

TEST(RoundCash, KeepsTheThreeLeadingDigits) {
  struct Case {
    int64_t in, out;
  } cases[] = {{1201, 1200}, {2402, 2400},     {1501, 1500}, {999, 999}, {12, 12},
               {1999, 1990}, {123456, 123000}, {1000, 1000}, {0, 0}};
  for (const Case& c : cases) EXPECT_EQ(RoundCash(c.in), c.out) << c.in;
}

TEST(GameSetup, DefaultsToOnePersonAndOneComputerWith1500) {
  Game g;
  GameSetup setup(g);
  EXPECT_TRUE(setup.column(0).takes_part);
  EXPECT_TRUE(setup.column(1).takes_part);
  EXPECT_FALSE(setup.column(2).takes_part);
  EXPECT_FALSE(setup.column(0).is_robot);
  EXPECT_TRUE(setup.column(1).is_robot);
  EXPECT_EQ(setup.column(0).name, "Player1");
  EXPECT_EQ(setup.column(3).name, "Player4");
  const int icons[] = {0, 6, 2, 8};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(setup.column(i).icon, icons[i]);
  // 1500 is the second level of the starting cash table, and building the setup has already filled
  // in the board total checked next.
  EXPECT_EQ(setup.starting_cash(), 1500);
  EXPECT_EQ(g.TotalPrice, 7205);
}

TEST(GameSetup, TakePartAndKindRulesKeepAPersonAndTwoPlayers) {
  struct Step {
    const char* what;
    int column;
    bool toggle;  // true: the take-part switch; false: the kind list
    bool robot;
    bool accepted;
  };
  // From the default columns: person 0, computer 1.
  const Step steps[] = {
      {"untick the only computer while one person plays", 1, true, false, false},
      {"untick the only person", 0, true, false, false},
      {"the last person becomes a computer", 0, false, true, false},
      {"tick column 2 (a computer)", 2, true, false, true},
      {"now the first computer may leave", 1, true, false, true},
      {"column 2 becomes a person", 2, false, false, true},
      {"two people: one of them may become a computer", 0, false, true, true},
      {"...but not the last one", 2, false, true, false},
      {"two people without a computer may play", 0, false, false, true},
      {"untick a person while another plays: allowed only with a computer", 2, true, false, false},
  };
  Game g;
  GameSetup setup(g);
  // The rules need at least one person and at least two players. Unticking column 1 or 0 would
  // leave one player, and turning 0 into a computer would leave no person, so the first three
  // steps are refused until column 2 joins. The last step is refused because unticking 2 would
  // leave column 0 alone.
  for (const Step& s : steps) {
    const bool ok = s.toggle ? setup.ToggleTakePart(s.column) : setup.SetRobot(s.column, s.robot);
    EXPECT_EQ(ok, s.accepted) << s.what;
  }
  EXPECT_FALSE(setup.column(2).is_robot);
  EXPECT_TRUE(setup.ColumnEnabled(2));
  // Column 1 left at the fifth step, so ColumnEnabled follows taking part.
  EXPECT_FALSE(setup.ColumnEnabled(1));
  // The level choice applies only to computers that take part, and column 0 is a person.
  EXPECT_FALSE(setup.LevelEnabled(0));
  setup.SetRobot(3, true);
  EXPECT_FALSE(setup.LevelEnabled(3)) << "a column that does not take part";
  // Accepted, since three columns then take part.
  setup.ToggleTakePart(3);
  EXPECT_TRUE(setup.LevelEnabled(3));
}

TEST(GameSetup, PortraitsWrapAround) {
  Game g;
  GameSetup setup(g);
  // Portraits run from 0 to 11 and wrap at both ends.
  setup.StepIcon(0, -1);
  EXPECT_EQ(setup.column(0).icon, 11);
  setup.StepIcon(0, +1);
  EXPECT_EQ(setup.column(0).icon, 0);
  setup.SetIcon(1, 11);
  setup.StepIcon(1, +1);
  EXPECT_EQ(setup.column(1).icon, 0);
}

TEST(CreatePlayers, MapsTakingPartColumnsToPlayersAndRemembersNames) {
  Game g;
  g.rng.Seed(7);
  GameSetup setup(g);
  setup.ToggleTakePart(1);  // refused: the only computer
  ASSERT_TRUE(setup.ToggleTakePart(2));
  ASSERT_TRUE(setup.ToggleTakePart(1));  // now columns 0 and 2
  setup.SetName(2, "Carla");
  setup.SetColor(2, 5);
  setup.SetIcon(2, 9);
  setup.SetLevel(2, RobotLevel::Hard);
  // Level 4 is the top of the cash table, 2400.
  setup.SetCashLevel(4);
  setup.CreatePlayers();
  ASSERT_EQ(g.PlayerCount, 2);
  // Whatever the rotation, the player built from column 2 keeps its column's choices.
  const int carla = g.Players[0].Name.Trimmed() == "Carla" ? 0 : 1;
  const Player& p = g.Players[carla];
  EXPECT_TRUE(p.IsRobot);
  EXPECT_EQ(p.Level, RobotLevel::Hard);
  EXPECT_EQ(p.ColorIndex, 5);
  EXPECT_EQ(p.Color, RGB(255, 0, 255));
  EXPECT_EQ(p.Icon, 9);
  EXPECT_EQ(p.Cash, 2400);
  // With no squares yet, worth equals cash, the player is ranked 1 and counts as having passed GO.
  EXPECT_EQ(p.Worth, 2400);
  EXPECT_EQ(p.Ranking, 1);
  EXPECT_TRUE(p.PassedGo);
  EXPECT_EQ(g.Players[1 - carla].Name.Trimmed(), "Player1");
  // The next dialog shows the names again in their columns.
  GameSetup next(g);
  EXPECT_EQ(next.column(2).name, "Carla");
  EXPECT_EQ(next.column(0).name, "Player1");
}

TEST(CreatePlayers, NamesAreCutToEightCharactersInTheDialog) {
  Game g;
  GameSetup setup(g);
  setup.SetName(0, "Maximilian");
  // Names are cut to eight characters as soon as they are set, before any player is made.
  EXPECT_EQ(setup.column(0).name, "Maximili");
}

TEST(SeatingRotation, FollowsTheRoundedDrawsNonUniformDistribution) {
  // A fixed seed makes the counts repeatable; with 120000 draws, a 0.01 tolerance leaves room for
  // chance.
  Rng rng(12345);
  constexpr int kDraws = 120000;
  std::array<int, 4> four{};
  std::array<int, 2> two{};
  for (int i = 0; i < kDraws; ++i) ++four[SeatingRotation(rng, 4)];
  for (int i = 0; i < kDraws; ++i) ++two[SeatingRotation(rng, 2)];
  // With four seats the two end rotations each get half the share of the two middle ones; with two
  // seats both rotations are equally likely.
  const double expected_four[] = {1.0 / 6, 1.0 / 3, 1.0 / 3, 1.0 / 6};
  for (int r = 0; r < 4; ++r)
    EXPECT_NEAR(four[r] / static_cast<double>(kDraws), expected_four[r], 0.01) << r;
  EXPECT_NEAR(two[0] / static_cast<double>(kDraws), 0.5, 0.01);
}

TEST(CreatePlayers, RotationKeepsTheOrderAroundTheTable) {
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    Game g;
    g.rng.Seed(seed);
    GameSetup setup(g);
    setup.ToggleTakePart(2);
    setup.ToggleTakePart(3);
    setup.CreatePlayers();
    ASSERT_EQ(g.PlayerCount, 4);
    // Player k of the game is column (k - r - 1) mod 4: consecutive columns.
    const std::string first = g.Players[0].Name.Trimmed();
    // Names are Player1 to Player4, so the last digit minus '1' is the column of the first player.
    const int start = first.back() - '1';
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(g.Players[k].Name.Trimmed(), "Player" + std::to_string((start + k) % 4 + 1));
  }
}

TEST(NewGame, InheritsNothingFromTheLastGame) {
  Game g;
  GameSetup setup(g);
  setup.CreatePlayers();
  ResetForNewGame(g);
  // The last game: debts, jail, cards, bank, ownership and flags.
  for (Player& p : g.Players) {
    p.Cash = -40;
    p.Deposit = 500;
    p.Loan = 300;
    p.InJail = true;
    p.JailCards = 2;
    p.JailTurns = 1;
    p.Bankrupt = true;
    p.TAV = 900;
    p.Position = 17;
  }
  SetOwner(g, 2, 0);
  g.Squares[2].CanUpgrade = true;
  g.LuckCards[3].Used = true;
  g.ChanceCards[15].Used = true;
  // Ending the game means the reset must also leave the game-over phase.
  g.EndPlay();
  g.DebtPending = true;
  g.ResumeAfterManage = ResumePoint::TurnStart;
  g.CurPlayer = 1;
  g.CurSquare = 33;

  // A second setup over the same Game, as when a new game follows the last.
  GameSetup again(g);
  again.CreatePlayers();
  ResetForNewGame(g);
  for (int i = 0; i < g.PlayerCount; ++i) {
    const Player& p = g.Players[i];
    EXPECT_EQ(p.Cash, 1500);
    EXPECT_EQ(p.Deposit, 0);
    EXPECT_EQ(p.Loan, 0);
    EXPECT_FALSE(p.InJail);
    EXPECT_EQ(p.JailCards, 0);
    EXPECT_EQ(p.JailTurns, 0);
    EXPECT_FALSE(p.Bankrupt);
    // The square owned in the last game must be gone from the player's holdings.
    EXPECT_EQ(AssetCount(g, i), 0);
    EXPECT_EQ(p.TAV, 0);
    EXPECT_EQ(p.Position, 0);
  }
  // Records past the seated players are cleared to zero cash, not given starting cash.
  for (int i = g.PlayerCount; i < kPlayerRecords; ++i) EXPECT_EQ(g.Players[i].Cash, 0);
  EXPECT_EQ(g.Squares[2].Owner, -1);
  EXPECT_FALSE(g.Squares[2].CanUpgrade);
  EXPECT_FALSE(g.LuckCards[3].Used);
  EXPECT_FALSE(g.ChanceCards[15].Used);
  EXPECT_FALSE(g.GameOver());
  EXPECT_FALSE(g.Rolling());
  EXPECT_FALSE(g.DebtPending);
  EXPECT_EQ(g.ResumeAfterManage, ResumePoint::None);
  EXPECT_EQ(g.CurPlayer, 0);
  EXPECT_EQ(g.CurSquare, 0);
  // After the reset the game is running and, not rolling, waits for a turn.
  EXPECT_TRUE(g.GameRunning());
}

}  // namespace
}  // namespace quorbis
