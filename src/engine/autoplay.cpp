#include "engine/autoplay.h"

#include <algorithm>
#include <string_view>

#include "engine/turn.h"
#include "state/board.h"
#include "state/new_game.h"

namespace quorbis {

const char* LevelName(RobotLevel level) {
  switch (level) {
    case RobotLevel::Easy:
      return "Easy";
    case RobotLevel::Normal:
      return "Normal";
    case RobotLevel::Hard:
      return "Hard";
    case RobotLevel::Master:
      return "Master";
    default:
      return "?";
  }
}

// --- Autoplay -----------------------------------------------------------------

Autoplay::Autoplay(uint64_t seed) {
  g_.ui = &ui_;
  g_.Quiet = &ui_;
  g_.rng.Seed(seed);
  ui_.game = &g_;
  SetOptionDefaults(g_);
  // Nobody listens: the engine then skips the waits that stand in for sounds.
  g_.Mute = true;
  g_.SoundOff = true;
  g_.MusicOff = true;
  // Nor does anybody look at the board or the panels.
  g_.RankingShown = false;
  g_.ScreenShown = false;
  InitBoard(g_);
}

void Autoplay::SeatPlayers(std::span<const RobotLevel> levels, Dollars cash) {
  const int count = static_cast<int>(std::min<size_t>(levels.size(), kMaxPlayers));
  for (int i = 0; i < kPlayerRecords; ++i) g_.Players[i] = Player{};
  for (int i = 0; i < count; ++i) {
    Player& p = g_.Players[i];
    // "Hard 1": the level and the seat (one digit), put together in place for
    // every game rather than built as a string.
    static_assert(kMaxPlayers <= 9);
    char text[16];
    const size_t length = std::string_view(LevelName(levels[i])).copy(text, sizeof text - 2);
    text[length] = ' ';
    text[length + 1] = static_cast<char>('1' + i);
    const std::string_view name(text, length + 2);
    p.Name = name;
    g_.PlayerNames[i] = name;
    p.IsRobot = true;
    p.Level = levels[i];
    p.Color = kPlayerColors[i % kPlayerColors.size()];
    p.ColorIndex = i;
    p.Icon = i;
    p.Cash = cash;
    p.Worth = cash;
    p.Ranking = 1;
    p.PassedGo = true;
  }
  g_.PlayerCount = count;
}

AutoplayResult Autoplay::Play(std::span<const RobotLevel> levels, Dollars cash, int64_t turn_cap) {
  ui_.DropAll();
  ui_.StartGame();
  SeatPlayers(levels, cash);
  StartNewGame(g_);
  while (!g_.GameOver() && ui_.turns < turn_cap && ui_.RunNext()) {
  }

  AutoplayResult r;
  r.turns = ui_.turns;
  r.bankrupt_player = ui_.bankrupt_player;
  r.bankrupt_cause = ui_.bankrupt_cause;
  if (g_.GameOver()) {
    r.finished = true;
    r.winner = ui_.winner;
    // Let the engine finish its end of game (it unwinds through posted work).
    for (int i = 0; i < 64 && ui_.RunNext(); ++i) {
    }
  } else {
    r.capped = ui_.turns >= turn_cap;
    r.stalled = !r.capped;
    QuitGame(g_, false);
    for (int i = 0; i < 64 && ui_.RunNext(); ++i) {
    }
  }
  ui_.DropAll();
  return r;
}

}  // namespace quorbis
