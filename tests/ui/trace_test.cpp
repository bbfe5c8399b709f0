// The trace the game on screen writes: people clicking the real windows and
// computer players, with a fixed seed, replayed without windows to the very
// same game; and a trace that cannot be written, which the game shrugs off.
#include <QAbstractButton>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "engine/game_trace.h"
#include "engine/save_game.h"
#include "person_bot.h"
#include "ui/board_view.h"
#include "ui/dice_window.h"
#include "ui/pump.h"
#include "ui_harness.h"

using namespace quorbis;
using namespace quorbis::ui;
using namespace quorbis::ui::testing;

namespace {

// Plays through the real windows until `turns` turns have started and a
// person waits to throw with nothing of the game left to run, or the game
// has ended. Returns the game's saved-game text at that moment.
QString PlayUntilQuiet(GameOnScreen& s, int turns, std::string* end) {
  Game& g = s.g();
  int started = 0;
  s.fe().on_turn_start = [&] { ++started; };
  auto person_waits_to_throw = [&] {
    auto* d = s.Open<DiceWindow>(GameWindow::Dice);
    return d && d->isVisible() && d->mode() == 0 && !g.Players[g.CurPlayer].IsRobot;
  };
  PersonBot bot(s);
  ActionBar* bar = s.window().board()->actionBar();
  int asset_clicks_turn = -1;
  int asset_clicks = 0;
  bot.before = [&] {
    // Enough turns: the person no longer throws, and the game comes to rest.
    if (started >= turns && person_waits_to_throw()) return true;
    // A person who opens his asset window from the bar while the steps of
    // his turn still wait to run (his token walking, the pause after it),
    // once or twice a turn: his clicks come between the game's steps.
    if (asset_clicks_turn != started) {
      asset_clicks_turn = started;
      asset_clicks = 0;
    }
    if (g.Players[g.CurPlayer].IsRobot || s.fe().PendingPosts() == 0 || asset_clicks >= 2 ||
        s.IsOpen(GameWindow::Manage) || NestingDepth() > 0)
      return false;
    for (int i = 1; i <= 4; ++i) {
      QAbstractButton* b = bar->Button(i);
      if (b->isVisible() && b->isEnabled()) {
        ++asset_clicks;
        b->click();
        return true;
      }
    }
    return false;
  };
  s.StartGame({{"Ann"}, {"Bob", true, RobotLevel::Normal}, {"Cy"}, {"Di", true, RobotLevel::Hard}});
  bot.Start();
  const bool quiet = WaitUntil(
      [&] {
        if (!g.GameRunning() && started > 0) return s.fe().PendingPosts() == 0;
        return started >= turns && person_waits_to_throw() && s.fe().PendingPosts() == 0 &&
               NestingDepth() == 0;
      },
      240000);
  bot.Stop();
  s.fe().on_turn_start = nullptr;
  if (!quiet) return QStringLiteral("the game never came to rest (last: %1)").arg(bot.last_action);
  if (bot.clicks == 0) return QStringLiteral("nobody clicked");
  *end = SaveGameText(g, {});
  return {};
}

}  // namespace

class TraceTest : public QObject {
  Q_OBJECT
 private slots:
  void aGameOnScreenReplaysFromItsTrace();
  void aTraceThatCannotBeWrittenLeavesTheGameAlone();
};

void TraceTest::aGameOnScreenReplaysFromItsTrace() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("traces/game.jsonl"));
  // Made before the game and gone after it: the front end writes to it to
  // the last.
  TraceRecorder trace(QFile::encodeName(path).toStdString());
  std::vector<std::string> errors;
  trace.on_error = [&](const std::string& e) { errors.push_back(e); };
  GameOnScreen s(31, 100);
  s.fe().SetTrace(&trace);

  std::string end;
  const QString why = PlayUntilQuiet(s, 60, &end);
  QVERIFY2(why.isEmpty(), qPrintable(why));
  QVERIFY(errors.empty());

  // The file holds the whole trace, line by line as the game went.
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const std::string written = file.readAll().toStdString();
  QCOMPARE(written, trace.text());
  QVERIFY2(written.find("\"robot_") != std::string::npos, "no computer player chose anything");
  QVERIFY2(written.find("\"throw\"") != std::string::npos, "no person threw");

  const ReplayOutcome r = ReplayTrace(written);
  QVERIFY2(
      r.complete,
      qPrintable(QStringLiteral("line %1: %2").arg(r.line).arg(QString::fromStdString(r.why))));
  QCOMPARE(r.steps, trace.steps());
  QCOMPARE(r.final_game, end);
  // The person clicked in the short pauses between steps too, as on screen.
  QVERIFY2(r.clicks_between_steps > 0, "every click came with the game settled");
}

void TraceTest::aTraceThatCannotBeWrittenLeavesTheGameAlone() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  // A file where the trace's folder would have to be.
  const QString blocker = dir.filePath(QStringLiteral("saves"));
  {
    QFile f(blocker);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a folder");
  }
  for (const QString& path :
       {blocker + QStringLiteral("/game.jsonl"), QStringLiteral("/dev/full")}) {
    TraceRecorder trace(QFile::encodeName(path).toStdString());
    std::vector<std::string> errors;
    trace.on_error = [&](const std::string& e) { errors.push_back(e); };
    GameOnScreen s(32, 400);
    s.fe().SetTrace(&trace);
    std::string end;
    const QString why = PlayUntilQuiet(s, 20, &end);
    QVERIFY2(why.isEmpty(), qPrintable(path + QStringLiteral(": ") + why));
    QVERIFY(trace.failed());
    // Said once, naming the file, however many lines went unwritten.
    QCOMPARE(errors.size(), size_t{1});
    QVERIFY2(QString::fromStdString(errors[0]).contains(path), errors[0].c_str());
    // The trace kept in memory is whole all the same.
    const ReplayOutcome r = ReplayTrace(trace.text());
    QVERIFY2(r.complete, r.why.c_str());
    QCOMPARE(r.final_game, end);
  }
}

QTEST_MAIN(TraceTest)
#include "trace_test.moc"
