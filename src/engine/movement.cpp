#include "engine/movement.h"

#include "economy/bank.h"
#include "economy/bankruptcy.h"
#include "robot/robot.h"
#include "state/ui_calls.h"

namespace quorbis {

namespace {

constexpr int kBankSquare = 21;

bool Stopped(const Game& g) {
  return g.GameOver;
}

// Waits out the game menu or the hidden game between two frames.
void HoldWhilePaused(Game& g) {
  if (g.Paused) PlayMoveSound(g);
}

// One leg of a stretch of the walk, frame by frame, for a front end that
// animates. Returns false when the game stopped on the way. The stretch is
// put together here, so that a move nobody watches builds none.
bool Walk(Game& g, int player, int from, int to, bool backwards, int leg_from, int leg_to) {
  const TokenStretch stretch{player, from, to, backwards, leg_from, leg_to};
  return g.ui->WalkToken(g, stretch, [&g] {
    HoldWhilePaused(g);
    return !Stopped(g);
  });
}

// The bank settles with the mover when his token reaches square 21.
void StopAtBank(Game& g) {
  Player& p = g.Players[g.CurPlayer];
  if (p.IsRobot)
    Tip(g, 1, [&] { return NameOf(g, g.CurPlayer) + " is processing the bank business."; });
  p.Position = kBankSquare;
  if (SettleBankAccount(g)) RobotBank(g);
}

}  // namespace

int GetPoint(int LocNo, bool IsTo) {
  if (IsTo) {
    if (LocNo == 0) return 36;
    if (LocNo <= 12) return 0;
    if (LocNo <= 24) return 12;
    if (LocNo <= 36) return 24;
    return 36;
  }
  if (LocNo <= 11) return 0;
  if (LocNo <= 23) return 12;
  if (LocNo <= 35) return 24;
  return 36;
}

void PlayerMove(Game& g, int PlayerID, int DiceNo, bool StepOrLoc, bool IsBack) {
  if (WalkPlayer(g, PlayerID, DiceNo, StepOrLoc, IsBack))
    PlayWave(g, Sound::Arrive, WaveMode::Wait);
}

bool WalkPlayer(Game& g, int PlayerID, int DiceNo, bool StepOrLoc, bool IsBack) {
  Player& p = g.Players[PlayerID];
  const int from = p.Position;
  int to = StepOrLoc ? DiceNo : from + DiceNo;
  if (to >= kSquareCount) to -= kSquareCount;
  g.CurSquare = to;
  if (!IsBack && to < from) p.PassedGo = true;
  Emit(g, {EventType::Move, PlayerID, -1, to, DiceNo, IsBack ? 1 : 0});

  // The way splits into straight runs that end at the corners.
  int ends[6];
  int run_count = 0;
  const int dest_corner = GetPoint(to, true);
  const int origin_corner = GetPoint(from, false);
  if (IsBack || (dest_corner == origin_corner && !(to < from && to != 0))) {
    ends[run_count++] = to;
  } else {
    int corner = origin_corner;
    for (int i = 0; i < 4; ++i) {
      corner = (corner + 12) % kSquareCount;
      ends[run_count++] = corner;
      if (corner == dest_corner) break;
    }
    ends[run_count++] = to;
  }

  g.Moving = true;
  PlayWave(g, Sound::Move, WaveMode::Loop);
  int start = from;
  for (int i = 0; i < run_count; ++i) {
    // A move of no squares walks nowhere and collects nothing.
    if (ends[i] != start) MoveAction(g, PlayerID, start, ends[i], IsBack);
    start = ends[i];
    if (Stopped(g)) {
      g.Moving = false;
      StopWave(g);
      return false;
    }
  }
  g.Moving = false;
  p.Position = to;
  return true;
}

void MoveAction(Game& g, int PlayerID, int FromNo, int ToNo, bool IsBack) {
  Player& p = g.Players[PlayerID];
  const bool animate = g.ui->Animates();
  // Passing the bank, up the side from the jail: the token stops on 21 for
  // the settlement, then walks on.
  const bool passes_bank = !IsBack && ToNo > kBankSquare && ToNo <= 24 && FromNo < kBankSquare;

  if (passes_bank) {
    if (animate && !Walk(g, PlayerID, FromNo, ToNo, IsBack, FromNo, kBankSquare)) return;
    StopWave(g);
    if (Stopped(g)) return;
    if (!p.Bankrupt) StopAtBank(g);
    // A player who went bankrupt at the bank ends his run there; his token
    // is no longer drawn.
    if (Stopped(g) || p.Bankrupt) return;
    PlayWave(g, Sound::Move, WaveMode::Loop);
    if (animate && !Walk(g, PlayerID, FromNo, ToNo, IsBack, kBankSquare, ToNo)) return;
    ProcessEvents(g);
    return;
  }

  if (animate && !Walk(g, PlayerID, FromNo, ToNo, IsBack, FromNo, ToNo)) return;

  if (!IsBack && ToNo == kBankSquare) {
    StopWave(g);
    if (Stopped(g)) return;
    if (!p.Bankrupt) StopAtBank(g);
  } else if (!IsBack && ToNo == 0) {
    StopWave(g);
    if (Stopped(g)) return;
    // Salary goes to players still in the game only: one who went bankrupt
    // at the bank earlier in this move walks on without collecting.
    if (!p.Bankrupt) {
      p.Cash += g.Salary;
      // The salary is told before the refresh, which may hold the cash at
      // the money ceiling and tell the forfeit: the books read them in order.
      Emit(g, {EventType::Salary, PlayerID, -1, 0, g.Salary, 0});
      // Worth and ranking follow the cash at once: the landing that comes next
      // may wait for a click before anything refreshes them.
      UpdateRanking(g);
      CurrentPlayer(g, -1);
      Tip(g, 1, [&] {
        return NameOf(g, PlayerID) + " collected salary $" + PlainNumber(g.Salary) +
               " for passing go.";
      });
      PlayWave(g, Sound::Move, WaveMode::Loop);
    }
  }
  ProcessEvents(g);
}

}  // namespace quorbis
