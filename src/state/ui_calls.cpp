#include "state/ui_calls.h"

#include <iterator>

#include "state/board.h"
#include "state/ranking.h"

namespace quorbis {

const char* SoundFile(Sound s) {
  switch (s) {
    case Sound::Move:
      return "move.wav";
    case Sound::Arrive:
      return "arrive.wav";
    case Sound::Jail:
      return "jail.wav";
    case Sound::Throw:
      return "throw.wav";
    case Sound::Laugh:
      return "laugh.wav";
    case Sound::Upgrade:
      return "upgrade.wav";
    case Sound::Trust:
      return "trust.wav";
    case Sound::Win:
      return "win.wav";
    case Sound::Lost:
      return "lost.wav";
    case Sound::Bet:
      return "bet.wav";
    case Sound::Bankrupt:
      return "bankrupt.wav";
    case Sound::Winner:
      return "winner.wav";
  }
  return "";
}

void ShowTip(Game& g, std::string_view text, int seconds) {
  if (!WantsText(g)) return;
  g.ui->AddHistory(text);
  if (g.ShowingLeftToStep) {
    g.Owed.push_back({OwedShowing::Kind::Tip, Sound{}, seconds, std::string(text)});
    return;
  }
  g.ui->ShowTip(text, seconds);
}

void ShowTipWithoutWaiting(Game& g, std::string_view text, int seconds) {
  if (!WantsText(g)) return;
  // Within a rule that leaves its showing to later steps, it is one of them.
  if (g.ShowingLeftToStep) {
    ShowTip(g, text, seconds);
    return;
  }
  g.ui->AddHistory(text);
  g.ui->ShowTipThen(text, seconds, [] {});
}

void AddHistory(Game& g, std::string_view text) {
  if (!WantsText(g)) return;
  if (!text.empty()) {
    g.ui->AddHistory(text);
    return;
  }
  // The arrival line of the current player.
  const int sq = g.CurSquare;
  if (sq == 36 || sq < 0 || sq >= kSquareCount) return;
  const std::string name = NameOf(g, g.CurPlayer);
  const std::string place(SquareShortName(sq));
  g.ui->AddHistory(sq == 12 ? name + " is " + place : name + " moved to " + place);
}

void HandOnEvent(Game& g, EventType type, int player, int other, int square, int64_t a, int64_t b,
                 int64_t c, int64_t d) {
  const GameEvent e{type, player, other, square, a, b, c, d};
  // Counted already where the quiet front end is the game's.
  if (QuietFrontEnd* quiet = QuietUi(g)) {
    quiet->listener->OnGameEvent(*quiet->game, e);
    return;
  }
  g.ui->OnEvent(e);
}

void PlayWave(Game& g, Sound s, WaveMode mode) {
  if (g.Mute || g.SoundOff) return;
  if (g.ShowingLeftToStep) {
    const OwedShowing::Kind kind = mode == WaveMode::Wait   ? OwedShowing::Kind::SoundWaited
                                   : mode == WaveMode::Loop ? OwedShowing::Kind::SoundLooped
                                                            : OwedShowing::Kind::Sound;
    g.Owed.push_back({kind, s, 0, {}});
    return;
  }
  g.ui->PlayWave(s, mode);
}

void ShowOwedNow(Game& g) {
  if (!g.ShowingLeftToStep) return;
  g.ShowingLeftToStep = false;
  // Taken out first: a tip shown here runs the front end's events.
  std::vector<OwedShowing> owed = std::exchange(g.Owed, {});
  auto item = owed.begin();
  for (; item != owed.end() && item->kind != OwedShowing::Kind::RentTip; ++item) {
    switch (item->kind) {
      case OwedShowing::Kind::Tip:
        g.ui->ShowTip(item->text, item->seconds);
        break;
      case OwedShowing::Kind::Sound:
        PlayWave(g, item->sound, WaveMode::Async);
        break;
      case OwedShowing::Kind::SoundWaited:
        PlayWave(g, item->sound, WaveMode::Wait);
        break;
      case OwedShowing::Kind::SoundLooped:
        PlayWave(g, item->sound, WaveMode::Loop);
        break;
      case OwedShowing::Kind::RentTip:
        break;
    }
  }
  // A rent's tip is followed by its settlement, which only a step runs: it
  // and what came after it stay owed.
  g.Owed.insert(g.Owed.begin(), std::make_move_iterator(item), std::make_move_iterator(owed.end()));
}

void StopWave(Game& g) {
  g.ui->StopWave();
}
void Pause(Game& g, int ms) {
  g.ui->Pause(ms);
}
void ProcessEvents(Game& g) {
  g.ui->ProcessEvents();
}

void CloseAllGameWindows(Game& g) {
  for (int i = 0; i < kGameWindowCount; ++i) CloseGameWindow(g, static_cast<GameWindow>(i));
  // Closing the windows of a stopped game is where no button can carry the
  // turn on any more: the return to the title screen follows (once) when
  // whatever runs now has unwound.
  if ((g.GameOver() || g.ExitRequested) && g.EndedEpoch != g.GameEpoch) {
    Game* game = &g;
    const uint64_t epoch = g.GameEpoch;
    g.ui->Post([game, epoch] {
      if (game->GameEpoch == epoch) EndGameIfOver(*game);
    });
  }
}

void RefreshGame(Game& g) {
  UpdateRanking(g);
  if (!g.ScreenShown) return;
  g.ui->RefreshGame();
  UpdateActionMenu(g);
}

ActionMenuState ActionMenuFor(const Game& g, int player) {
  ActionMenuState m;
  if (player < 0 || player >= g.PlayerCount) return m;
  if (g.Players[player].IsRobot) return m;
  for (int s = 0; s < kSquareCount; ++s) {
    const Square& sq = g.Squares[s];
    if (sq.Owner != player) continue;
    if (sq.CanUpgrade) m.upgrade = true;
    if (sq.Mortgaged)
      m.unmortgage = true;
    else
      m.sell = m.mortgage = true;
  }
  return m;
}

void UpdateActionMenu(Game& g) {
  // A card's payment between players makes each payer current for his own
  // payment only; the bar stays with the turn's player until it is over.
  if (g.CurSquare == kScratchSquare || !g.ScreenShown) return;
  g.ui->UpdateActionMenu(ActionMenuFor(g, g.CurPlayer));
}

void CurrentPlayer(Game& g, int player) {
  if (!g.ScreenShown) return;
  g.ui->CurrentPlayer(player < 0 ? g.CurPlayer : player);
}

void EndGameIfOver(Game& g) {
  if (g.TurnDepth > 0) return;
  if (!g.GameOver() && !g.ExitRequested) return;
  if (g.EndedEpoch == g.GameEpoch) return;
  g.EndedEpoch = g.GameEpoch;
  g.EndPlay();
  g.Moving = false;
  g.DebtPending = false;
  StopWave(g);
  CloseAllGameWindows(g);
  g.ui->ShowBankruptButton(false);
  Emit(g, {EventType::GameEnded, -1, -1, -1, g.QuitEpoch == g.GameEpoch ? 1 : 0, 0});
  if (g.ExitRequested)
    g.ui->CloseMainWindow();
  else
    g.ui->ReturnToTitle();
}

void FrontEnd::WalkTokenThen(const Game& g, const TokenStretch& stretch,
                             std::function<void()> done) {
  WalkToken(g, stretch, [&g] { return !g.GameOver(); });
  Post(std::move(done), 0);
}

void PlayMoveSound(Game& g) {
  StopWave(g);
  do {
    Pause(g, 100);
    ProcessEvents(g);
  } while (g.Paused && !g.GameOver());
  if (g.Moving && !g.GameOver()) PlayWave(g, Sound::Move, WaveMode::Loop);
}

}  // namespace quorbis
