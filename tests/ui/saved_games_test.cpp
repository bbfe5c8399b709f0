// Saved games through the real windows: a game saved at a turn's start and
// continued from the title screen by a fresh game and front end plays on
// exactly as the uninterrupted one; a broken automatic save is refused,
// moved aside and the title screen stays; the results window opens at the
// end of a game with the graph and table, and from STATS.
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QLineSeries>
#include <QPainter>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "engine/save_game.h"
#include "ui/look.h"
#include "ui/menus.h"
#include "ui/results_window.h"
#include "ui/saved_games.h"
#include "ui_harness.h"

namespace quorbis::ui {
namespace {

using testing::AnswerNextMessageBox;
using testing::GameOnScreen;
using testing::Seat;
using testing::WaitUntil;

const std::vector<Seat> kComputers = {{"Hana", true, RobotLevel::Hard},
                                      {"Ivo", true, RobotLevel::Normal},
                                      {"Juno", true, RobotLevel::Hard}};

bool SameEvent(const GameEvent& a, const GameEvent& b) {
  return a.type == b.type && a.player == b.player && a.other == b.other && a.square == b.square &&
         a.a == b.a && a.b == b.b;
}

// Where the README's pictures go when they are wanted (QUORBIS_SHOTS_DIR).
QString Shots() {
  return qEnvironmentVariable("QUORBIS_SHOTS_DIR");
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Closes the results window when it comes up and hands it to `look` first.
void AnswerResults(const std::function<void(ResultsWindow*)>& look) {
  auto* timer = new QTimer(qApp);
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, look] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* r = qobject_cast<ResultsWindow*>(w);
      if (!r || !r->isVisible()) continue;
      timer->stop();
      timer->deleteLater();
      look(r);
      r->accept();
      return;
    }
  });
  timer->start();
}

}  // namespace

class SavedGamesTest : public QObject {
  Q_OBJECT
 private slots:
  void continuedGamePlaysOnLikeTheUninterruptedOne();
  void brokenAutosaveIsMovedAsideAndTheTitleStays();
  void savesCutOffByACrashAreClearedAway();
  void resultsWindowAtTheEndAndFromTheMenu();
};

void SavedGamesTest::continuedGamePlaysOnLikeTheUninterruptedOne() {
  QTemporaryDir first_dir;
  QTemporaryDir second_dir;
  constexpr int kSaveAtTurn = 25;
  constexpr size_t kCompared = 400;
  QByteArray saved;
  std::vector<GameEvent> whole;
  {
    GameOnScreen s(31, 400);
    SavedGames saves(s.g(), s.fe(), first_dir.path());
    int turns = 0;
    auto keep_turn = s.fe().on_turn_start;
    s.fe().on_turn_start = [&] {
      keep_turn();
      if (++turns == kSaveAtTurn) saved = ReadAll(saves.AutosavePath());
    };
    auto keep_event = s.fe().on_event;
    bool ended = false;
    s.fe().on_event = [&](const GameEvent& e) {
      keep_event(e);
      if (!saved.isEmpty()) whole.push_back(e);
      ended |= e.type == EventType::GameEnded;
    };
    s.StartGame(kComputers, 1200);
    QVERIFY(WaitUntil([&] { return whole.size() >= kCompared || ended; }, 120000));
    QVERIFY2(whole.size() >= kCompared, "the game ended too soon to compare");
    s.fe().on_event = keep_event;
    s.fe().on_turn_start = keep_turn;
  }
  QVERIFY(!saved.isEmpty());

  // Another game, another seed, another front end: the saved game is offered
  // on the title screen and taken up from there.
  QFile out(second_dir.filePath(QStringLiteral("autosave.json")));
  QVERIFY(out.open(QIODevice::WriteOnly));
  out.write(saved);
  out.close();
  GameOnScreen s(999, 400);
  SavedGames saves(s.g(), s.fe(), second_dir.path());
  QVERIFY(s.window().continueButton()->isVisible());
  if (!Shots().isEmpty()) s.window().grab().save(Shots() + QStringLiteral("/title-continue.png"));
  std::vector<GameEvent> resumed;
  auto keep_event = s.fe().on_event;
  s.fe().on_event = [&](const GameEvent& e) {
    keep_event(e);
    resumed.push_back(e);
  };
  QTest::mouseClick(s.window().continueButton(), Qt::LeftButton);
  QVERIFY(WaitUntil([&] { return resumed.size() >= kCompared; }, 120000));
  QVERIFY(!s.window().OnTitleScreen());
  QCOMPARE(s.g().PlayerCount, 3);
  QCOMPARE(QString::fromStdString(s.g().Players[0].Name.Trimmed()), QStringLiteral("Hana"));
  QVERIFY(!s.window().side()->history()->Entries().isEmpty());
  for (size_t i = 0; i < kCompared; ++i) {
    if (!SameEvent(resumed[i], whole[i]))
      QFAIL(qPrintable(QStringLiteral("event %1 differs").arg(i)));
  }
  s.fe().on_event = keep_event;
}

void SavedGamesTest::brokenAutosaveIsMovedAsideAndTheTitleStays() {
  const struct {
    const char* name;
    QByteArray content;
    const char* problem;
  } cases[] = {
      {"cut short", QByteArray(R"({"format": "quorbis-of-new-york saved game", "vers)"),
       "cut short"},
      {"not ours", QByteArray("<html>a web page</html>"), "not a saved game"},
      {"corrupt", QByteArray(R"({"format": "quorbis-of-new-york saved game", ]]]})"), "damaged"},
      {"newer", QByteArray(R"({"format": "quorbis-of-new-york saved game", "version": 99})"),
       "newer version"},
  };
  for (const auto& c : cases) {
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("autosave.json")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(c.content);
    f.close();
    GameOnScreen s;
    SavedGames saves(s.g(), s.fe(), dir.path());
    QVERIFY(s.window().continueButton()->isVisible());
    QString shown;
    AnswerNextMessageBox(QMessageBox::Ok, &shown);
    QTest::mouseClick(s.window().continueButton(), Qt::LeftButton);
    QCOMPARE(shown, saves.last_message());
    QVERIFY2(saves.last_message().contains(QLatin1String(c.problem)),
             qPrintable(saves.last_message()));
    QVERIFY2(saves.last_message().contains(QDir::toNativeSeparators(saves.AutosavePath())), c.name);
    QVERIFY2(!QFile::exists(saves.AutosavePath()), c.name);
    QCOMPARE(ReadAll(saves.last_moved_aside()), c.content);
    QVERIFY(s.window().OnTitleScreen());
    QVERIFY(!s.window().continueButton()->isVisible());
    QVERIFY(!s.g().GameRunning());
  }
}

void SavedGamesTest::savesCutOffByACrashAreClearedAway() {
  // The temporary file of a save that a killed game left, and one that a
  // running process (this one) is writing.
  QTemporaryDir dir;
  const QString dead = dir.filePath(QStringLiteral("autosave.json.tmp999999999"));
  const QString live =
      dir.filePath(QStringLiteral("autosave.json.tmp%1").arg(QCoreApplication::applicationPid()));
  const QString whole = dir.filePath(QStringLiteral("autosave.json"));
  for (const QString& path : {dead, live, whole}) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("{}");
  }
  GameOnScreen s;
  SavedGames saves(s.g(), s.fe(), dir.path());
  QVERIFY(!QFile::exists(dead));
  QVERIFY(QFile::exists(live));
  QVERIFY(QFile::exists(whole));
}

void SavedGamesTest::resultsWindowAtTheEndAndFromTheMenu() {
  QTemporaryDir dir;
  GameOnScreen s(5, 1000);
  SavedGames saves(s.g(), s.fe(), dir.path());
  s.StartGame({{"Kai", true, RobotLevel::Hard}, {"Lea", true, RobotLevel::Hard}}, 300);
  QVERIFY(WaitUntil([&] { return saves.story().worth.size() >= 6; }, 60000));
  QVERIFY(QFile::exists(saves.AutosavePath()));

  // STATS mid-game: the graph so far, one line per player.
  int lines = 0;
  AnswerResults([&](ResultsWindow* r) { lines = r->chartView()->chart()->series().size(); });
  s.window().OpenGameMenu();
  if (!Shots().isEmpty()) {
    QPixmap shot = s.window().grab();
    QPainter paint(&shot);
    PopMenu* menu = s.window().popMenu();
    menu->SetItem(8);
    paint.drawPixmap(menu->pos() - s.window().mapToGlobal(QPoint(0, 0)), menu->grab());
    paint.end();
    shot.save(Shots() + QStringLiteral("/game-menu.png"));
  }
  emit s.window().popMenu()->chosen(8);
  QVERIFY(WaitUntil([&] { return lines != 0; }));
  QCOMPARE(lines, 2);

  // The end of the game brings the window up by itself.
  bool seen = false;
  AnswerResults([&](ResultsWindow* r) {
    seen = true;
    const auto series = r->chartView()->chart()->series();
    QCOMPARE(series.size(), 2);
    for (int p = 0; p < 2; ++p) {
      auto* line = qobject_cast<QLineSeries*>(series[p]);
      QVERIFY(line);
      QCOMPARE(line->pen().color(), ToColor(s.g().Players[p].Color));
      QCOMPARE(line->count(), static_cast<int>(saves.story().worth.size()));
    }
    QTableWidget* t = r->table();
    QCOMPARE(t->columnCount(), 2);
    const int last = t->rowCount() - 1;
    QStringList outcomes = {t->item(last, 0)->text(), t->item(last, 1)->text()};
    QVERIFY2(outcomes.filter(QStringLiteral("Winner")).size() == 1, qPrintable(outcomes.join('|')));
    QVERIFY2(outcomes.filter(QStringLiteral("Bankrupt")).size() == 1,
             qPrintable(outcomes.join('|')));
    if (!Shots().isEmpty()) {
      // As first shown on a 1024 x 768 screen, and on a 1920 x 1080 one.
      r->resize(980, 700);
      r->grab().save(Shots() + QStringLiteral("/results-1024x768.png"));
      r->resize(1600, 960);
      r->grab().save(Shots() + QStringLiteral("/results-1920x1080.png"));
    }
  });
  QVERIFY(WaitUntil([&] { return seen; }, 240000));
  // A finished game leaves nothing to continue.
  QVERIFY(WaitUntil([&] { return s.window().OnTitleScreen(); }));
  QVERIFY(!QFile::exists(saves.AutosavePath()));
  QVERIFY(!s.window().continueButton()->isVisible());
}

}  // namespace quorbis::ui

QTEST_MAIN(quorbis::ui::SavedGamesTest)
#include "saved_games_test.moc"
