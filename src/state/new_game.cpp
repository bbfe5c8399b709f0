/*
 * Turns the set-up dialog's choices into a new game. GameSetup keeps one column per seat, edited
 * through setters that ignore out-of-range values or undo a change that breaks the player-count
 * rules. Its constructor clears the players, restores the remembered names, rebuilds the board and
 * derives the starting cash from the board's price total. CreatePlayers copies the taking-part
 * columns into Players and rotates the seating, and ResetForNewGame then clears the game-wide
 * state.
 */
#include "state/new_game.h"

#include <string>

#include "state/board.h"

namespace quorbis {

// Truncates rather than rounds: 12399 keeps "123" and is multiplied by 10 twice, giving 12300.
// Amounts of three digits or fewer, and amounts of zero or less, come back unchanged.
int64_t RoundCash(int64_t amount) {
  if (amount <= 0) return amount;
  const std::string digits = std::to_string(amount);
  if (digits.size() <= 3) return amount;
  int64_t lead = std::stoll(digits.substr(0, 3));
  for (size_t i = 3; i < digits.size(); ++i) lead *= 10;
  return lead;
}

int64_t StartingCash(int64_t total_price, int level) {
  const double t = static_cast<double>(total_price);
  // With a total of 7200, base is 1200. Level 1 adds 7200 / 24 = 300, so the amount is 1500, and
  // each further level adds another 300.
  const int64_t base = HalfEven(t / 6.0);
  const int64_t amount = HalfEven(level * t / 24.0 + static_cast<double>(base));
  return RoundCash(amount);
}

GameSetup::GameSetup(Game& g) : g_(g) {
  g_.SetupDialogOpen = true;
  g_.ExitRequested = false;
  for (Player& p : g_.Players) p = Player{};
  for (int i = 0; i < kMaxPlayers; ++i) {
    SetupColumn& c = columns_[i];
    c.takes_part = i < 2;
    c.is_robot = i != 0;
    c.level = RobotLevel::Easy;
    // Even columns take their own index and odd columns take index + 5, so column 1 starts on
    // portrait 6 and column 3 on portrait 8.
    c.icon = (i % 2 == 0) ? i : i + 5;
    c.color_index = i;
    c.name = "Player" + std::to_string(i + 1);
    const std::string remembered = g_.PlayerNames[i].Trimmed();
    if (!remembered.empty()) c.name = remembered;
  }
  // Must come before SetCashLevel, which reads the TotalPrice of the fresh board.
  InitBoard(g_);
  SetCashLevel(1);
}

bool GameSetup::ValidCounts() const {
  int people = 0;
  int robots = 0;
  for (const SetupColumn& c : columns_) {
    if (!c.takes_part) continue;
    (c.is_robot ? robots : people) += 1;
  }
  // Valid with two or more people, or with one person and at least one robot.
  return !(people < 2 && (people == 0 || robots == 0));
}

bool GameSetup::ToggleTakePart(int i) {
  columns_[i].takes_part = !columns_[i].takes_part;
  // A refused toggle is flipped back, so the columns stay as they were.
  if (!ValidCounts()) {
    columns_[i].takes_part = !columns_[i].takes_part;
    return false;
  }
  return true;
}

bool GameSetup::SetRobot(int i, bool is_robot) {
  columns_[i].is_robot = is_robot;
  bool any_person = false;
  // Only columns taking part count, so a column that sits out may still be made a robot.
  for (const SetupColumn& c : columns_) any_person |= c.takes_part && !c.is_robot;
  if (!any_person) {
    columns_[i].is_robot = false;
    return false;
  }
  return true;
}

void GameSetup::SetLevel(int i, RobotLevel level) {
  if (level >= RobotLevel::Easy && level <= RobotLevel::Master) columns_[i].level = level;
}

void GameSetup::SetName(int i, const std::string& name) {
  columns_[i].name = FirstCharacters(name, 8);
}

void GameSetup::StepIcon(int i, int delta) {
  int icon = columns_[i].icon + delta;
  // Wraps by one step only: a delta of -1 from portrait 0 gives the last portrait.
  if (icon < 0) icon = kPortraitCount - 1;
  if (icon >= kPortraitCount) icon = 0;
  columns_[i].icon = icon;
}

void GameSetup::SetIcon(int i, int icon) {
  if (icon >= 0 && icon < kPortraitCount) columns_[i].icon = icon;
}

void GameSetup::SetColor(int i, int color_index) {
  if (color_index >= 0 && color_index < static_cast<int>(kPlayerColors.size()))
    columns_[i].color_index = color_index;
}

void GameSetup::SetCashLevel(int level) {
  if (level < 0) level = 0;
  if (level >= kCashLevels) level = kCashLevels - 1;
  cash_level_ = level;
  starting_cash_ = StartingCash(g_.TotalPrice, level);
}

int SeatingRotation(Rng& rng, int player_count) {
  // With a single player the scale is 0, so the rotation is 0, yet a draw is still consumed.
  return static_cast<int>(rng.NextRounded(player_count > 1 ? player_count - 1 : 0, 0));
}

void GameSetup::CreatePlayers() {
  g_.PlayerCount = 0;
  int j = 0;
  for (int i = 0; i < kMaxPlayers; ++i) {
    const SetupColumn& c = columns_[i];
    if (!c.takes_part) continue;
    // j packs the taking-part columns together, while the names stay remembered per column i.
    Player& p = g_.Players[j];
    p = Player{};
    g_.PlayerCount += 1;
    p.Name = c.name;
    g_.PlayerNames[i] = c.name;
    p.Color = kPlayerColors[c.color_index];
    p.Icon = c.icon;
    p.ColorIndex = c.color_index;
    p.Cash = starting_cash_;
    p.Worth = p.Cash;
    p.Ranking = 1;
    p.Position = 0;
    p.PassedGo = true;
    if (c.is_robot) {
      p.IsRobot = true;
      p.Level = c.level;
    }
    ++j;
  }
  const int count = g_.PlayerCount;
  const int r = SeatingRotation(g_.rng, count);
  std::array<Player, kMaxPlayers> seated;
  // With three players and r = 1, built players 0, 1 and 2 sit at seats 2, 0 and 1.
  for (int k = 0; k < count; ++k) seated[(k + r + 1) % count] = g_.Players[k];
  for (int k = 0; k < count; ++k) g_.Players[k] = seated[k];
  g_.SetupDialogOpen = false;
}

void ResetForNewGame(Game& g) {
  InitBoard(g);
  // Nobody holds a square of the fresh board, whoever sits down again.
  for (Player& p : g.Players) p.TAV = 0;
  g.StartPlay();
  g.Moving = false;
  g.ShowingLeftToStep = false;
  g.Owed.clear();
  g.RentTip = {};
  g.ExitRequested = false;
  g.CurSquare = 0;
  g.CurPlayer = 0;
  g.DebtPending = false;
  g.ResumeAfterManage = ResumePoint::None;
  g.JailTurnOver = false;
  g.DiceMode = DiceWindowMode::Throw;
  g.LastDice = 0;
  g.HoverSquare = -1;
  g.ShortfallAtTurnStart.fill(false);
  // The players were seated afresh: rank them afresh at the first refresh.
  g.RankedCount = -1;
  // A task posted for the old game checks the epoch it captured against this one, so it does
  // nothing after the reset.
  g.GameEpoch += 1;
  for (Card& c : g.LuckCards) c.Used = false;
  for (Card& c : g.ChanceCards) c.Used = false;
}

}  // namespace quorbis
