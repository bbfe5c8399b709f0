#include "engine/movement.h"

#include "economy/bank.h"
#include "economy/bankruptcy.h"
#include "engine/turn.h"
#include "robot/robot.h"
#include "state/ui_calls.h"

namespace quorbis {

namespace {

constexpr int kBankSquare = 21;

bool Stopped(const Game& g) {
  return g.GameOver();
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
    PlayWave(g, Sound::Arrive, WaveMode::Async);
}

namespace {

// A move split into straight runs that end at the corners.
struct MovePlan {
  int player = 0;
  int to = 0;
  bool backwards = false;
  int ends[6] = {};
  int run_count = 0;
  int next = 0;   // the run to walk next
  int start = 0;  // where it starts
};

// Plans the move, tells it and starts its sound.
MovePlan StartMove(Game& g, int PlayerID, int DiceNo, bool StepOrLoc, bool IsBack) {
  Player& p = g.Players[PlayerID];
  MovePlan m;
  m.player = PlayerID;
  m.backwards = IsBack;
  const int from = p.Position;
  m.start = from;
  int to = StepOrLoc ? DiceNo : from + DiceNo;
  if (to >= kSquareCount) to -= kSquareCount;
  m.to = to;
  g.CurSquare = to;
  if (!IsBack && to < from) p.PassedGo = true;
  Emit(g, {EventType::Move, PlayerID, -1, to, DiceNo, IsBack ? 1 : 0});
  g.Moving = true;
  PlayWave(g, Sound::Move, WaveMode::Loop);
  return m;
}

// Splits the move into its runs.
void PlanRuns(MovePlan& m) {
  const int from = m.start;
  const int to = m.to;
  const int dest_corner = GetPoint(to, true);
  const int origin_corner = GetPoint(from, false);
  int runs = 0;
  if (m.backwards || (dest_corner == origin_corner && !(to < from && to != 0))) {
    m.ends[runs++] = to;
  } else {
    int corner = origin_corner;
    for (int i = 0; i < 4; ++i) {
      corner += 12;
      if (corner >= kSquareCount) corner -= kSquareCount;
      m.ends[runs++] = corner;
      if (corner == dest_corner) break;
    }
    m.ends[runs++] = to;
  }
  m.run_count = runs;
}

// The end of a move: on its square, or stopped on the way with the game.
bool EndMove(Game& g, const MovePlan& m, bool arrived) {
  g.Moving = false;
  if (!arrived) {
    StopWave(g);
    return false;
  }
  g.Players[m.player].Position = m.to;
  return true;
}

// What the end of a run does: the bank's settlement on square 21, the salary
// on GO. False when the game stopped.
bool SettleRunEnd(Game& g, int PlayerID, int ToNo, bool IsBack) {
  Player& p = g.Players[PlayerID];
  if (!IsBack && ToNo == kBankSquare) {
    StopWave(g);
    if (Stopped(g)) return false;
    if (!p.Bankrupt) StopAtBank(g);
  } else if (!IsBack && ToNo == 0) {
    StopWave(g);
    if (Stopped(g)) return false;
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
  return true;
}

// Passing the bank, up the side from the jail: the token stops on 21 for the
// settlement, then walks on.
bool PassesBank(int FromNo, int ToNo, bool IsBack) {
  return !IsBack && ToNo > kBankSquare && ToNo <= 24 && FromNo < kBankSquare;
}

// The token has reached the bank on its way past: the settlement, then the
// move's sound again. False when the run ends there: the game stopped, or the
// player went bankrupt (his token is no longer drawn).
bool SettleBankOnTheWay(Game& g, int PlayerID) {
  StopWave(g);
  if (Stopped(g)) return false;
  const Player& p = g.Players[PlayerID];
  if (!p.Bankrupt) StopAtBank(g);
  if (Stopped(g) || p.Bankrupt) return false;
  PlayWave(g, Sound::Move, WaveMode::Loop);
  return true;
}

// --- A move whose walk the front end paces --------------------------------

using MoveDone = std::function<void(Game&, bool arrived)>;

void WalkNextRun(Game& g, MovePlan m, MoveDone done);

// Walks one leg of the current run, then goes on with `then` in a step of
// its own; a game that stopped on the way ends the move there.
void WalkLegThen(Game& g, const MovePlan& m, int leg_from, int leg_to, MoveDone done,
                 void (*then)(Game&, MovePlan, MoveDone)) {
  const TokenStretch stretch{m.player, m.start, m.ends[m.next], m.backwards, leg_from, leg_to};
  g.ui->WalkTokenThen(g, stretch, TurnStepTask(g, [m, done = std::move(done), then](Game& g) {
                        if (Stopped(g)) {
                          done(g, EndMove(g, m, false));
                          return;
                        }
                        then(g, m, done);
                      }));
}

// The current run has been walked and settled: on to the next one.
void RunWalked(Game& g, MovePlan m, MoveDone done) {
  m.start = m.ends[m.next];
  m.next += 1;
  if (Stopped(g)) {
    done(g, EndMove(g, m, false));
    return;
  }
  WalkNextRun(g, m, std::move(done));
}

void WalkNextRun(Game& g, MovePlan m, MoveDone done) {
  if (m.next == m.run_count) {
    done(g, EndMove(g, m, true));
    return;
  }
  const int from = m.start;
  const int to = m.ends[m.next];
  // A move of no squares walks nowhere and collects nothing.
  if (to == from) {
    RunWalked(g, m, std::move(done));
    return;
  }
  if (PassesBank(from, to, m.backwards)) {
    WalkLegThen(g, m, from, kBankSquare, std::move(done), [](Game& g, MovePlan m, MoveDone done) {
      // The token waits on the bank while what its business tells is shown.
      bool walks_on = false;
      {
        const ShowingLeftToNextStep later(g);
        walks_on = SettleBankOnTheWay(g, m.player);
      }
      ShowOwedThen(g, [m, done = std::move(done), walks_on](Game& g) {
        if (!walks_on) {
          RunWalked(g, m, done);
          return;
        }
        WalkLegThen(g, m, kBankSquare, m.ends[m.next], done,
                    [](Game& g, MovePlan m, MoveDone done) { RunWalked(g, m, std::move(done)); });
      });
    });
    return;
  }
  WalkLegThen(g, m, from, to, std::move(done), [](Game& g, MovePlan m, MoveDone done) {
    // At a corner the token waits while the salary's tip is shown.
    bool walks_on = false;
    {
      const ShowingLeftToNextStep later(g);
      walks_on = SettleRunEnd(g, m.player, m.ends[m.next], m.backwards);
    }
    ShowOwedThen(g, [m, done = std::move(done), walks_on](Game& g) {
      if (!walks_on) {
        done(g, EndMove(g, m, false));
        return;
      }
      RunWalked(g, m, done);
    });
  });
}

bool OnTheBoard(int square) {
  return square >= 0 && square < kSquareCount;
}

// Squares from `from` forward to `square`, 1 to kSquareCount (a whole lap
// to itself).
int SquaresForward(int from, int square) {
  const int d = square - from;
  return d > 0 ? d : d + kSquareCount;
}

// A forward move nobody watches, without its runs: a run settles only where
// it ends on or passes the bank (21) or ends on GO (0, a corner, where every
// run that passes it ends). So the move settles where its way (the squares
// after `from` up to `to`) holds them, in the order it reaches them, as the
// runs do: SettleRunEnd where the bank is the last square, else
// SettleBankOnTheWay; SettleRunEnd on GO. A move that ends where it started
// is a whole lap from a corner (its runs turn at every corner) and no move
// from elsewhere. False when the game stopped on the way, as WalkPlayer.
bool SettleUnwatchedMove(Game& g, const MovePlan& m) {
  int length = m.to - m.start;
  if (length < 0) length += kSquareCount;
  if (length == 0 && m.start % 12 == 0) length = kSquareCount;
  const int to_bank = SquaresForward(m.start, kBankSquare);
  const int to_go = SquaresForward(m.start, 0);
  const bool bank = to_bank <= length;
  const bool go = to_go <= length;
  const auto settle_bank = [&] {
    if (to_bank == length) {
      SettleRunEnd(g, m.player, kBankSquare, false);
    } else {
      SettleBankOnTheWay(g, m.player);
    }
  };
  if (bank && (!go || to_bank < to_go)) {
    settle_bank();
    if (Stopped(g)) return false;
    if (go) SettleRunEnd(g, m.player, 0, false);
  } else if (go) {
    SettleRunEnd(g, m.player, 0, false);
    if (Stopped(g)) return false;
    if (bank) settle_bank();
  }
  return !Stopped(g);
}

// WalkPlayer for any move, any front end.
[[gnu::noinline]] bool WalkPlayerAnyWay(Game& g, int PlayerID, int DiceNo, bool StepOrLoc,
                                        bool IsBack) {
  MovePlan m = StartMove(g, PlayerID, DiceNo, StepOrLoc, IsBack);
  // Where no token walks (asked once a move), a move is settled without its
  // runs: a move backwards settles nothing. A game already stopped, or a
  // square off the board, goes through the runs.
  if (!Animates(g) && !Stopped(g) && OnTheBoard(m.start) && OnTheBoard(m.to)) {
    const bool arrived = IsBack ? true : SettleUnwatchedMove(g, m);
    return EndMove(g, m, arrived);
  }
  PlanRuns(m);
  int start = m.start;
  for (int i = 0; i < m.run_count; ++i) {
    const int end = m.ends[i];
    if (end != start) MoveAction(g, PlayerID, start, end, IsBack);
    start = end;
    if (Stopped(g)) return EndMove(g, m, false);
  }
  return EndMove(g, m, true);
}

}  // namespace

bool WalkPlayer(Game& g, int PlayerID, int DiceNo, bool StepOrLoc, bool IsBack) {
  // The move of most turns of a game nobody watches: forward along one
  // stretch of the board that holds neither GO (it would wrap round to a
  // lower square) nor the bank, on a quiet front end, in a running game. It
  // settles nothing on the way, so it is what StartMove, the unwatched
  // settlement (nothing) and EndMove do for it, in their order, without
  // setting up the general way. The quiet front end can neither animate nor
  // stop the game from an event, so the tests the general way makes after
  // the move's event are made here before it.
  Player& p = g.Players[PlayerID];
  const int from = p.Position;
  int to = StepOrLoc ? DiceNo : from + DiceNo;
  if (to >= kSquareCount) to -= kSquareCount;
  if (!IsBack && from >= 0 && from < to && to < kSquareCount &&
      (from >= kBankSquare || to < kBankSquare) && QuietUi(g) != nullptr && !Stopped(g)) {
    g.CurSquare = to;
    Emit(g, {EventType::Move, PlayerID, -1, to, DiceNo, 0});
    g.Moving = true;
    PlayWave(g, Sound::Move, WaveMode::Loop);
    g.Moving = false;
    p.Position = to;
    return true;
  }
  return WalkPlayerAnyWay(g, PlayerID, DiceNo, StepOrLoc, IsBack);
}

void WalkPlayerThen(Game& g, int PlayerID, int DiceNo, bool IsBack,
                    std::function<void(Game&, bool)> done) {
  MovePlan m = StartMove(g, PlayerID, DiceNo, false, IsBack);
  PlanRuns(m);
  WalkNextRun(g, m, std::move(done));
}

void MoveAction(Game& g, int PlayerID, int FromNo, int ToNo, bool IsBack) {
  const bool animate = Animates(g);

  if (PassesBank(FromNo, ToNo, IsBack)) {
    if (animate && !Walk(g, PlayerID, FromNo, ToNo, IsBack, FromNo, kBankSquare)) return;
    if (!SettleBankOnTheWay(g, PlayerID)) return;
    if (animate) Walk(g, PlayerID, FromNo, ToNo, IsBack, kBankSquare, ToNo);
    return;
  }

  if (animate && !Walk(g, PlayerID, FromNo, ToNo, IsBack, FromNo, ToNo)) return;
  SettleRunEnd(g, PlayerID, ToNo, IsBack);
}

}  // namespace quorbis
