// The game played from the keyboard alone: every key goes to the widget that
// holds the focus, as a real keyboard's would, and the test never clicks.
// Also: the game leaves the keyboard alone while the person works in another
// program.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include "cards/casino.h"
#include "cards/jail.h"
#include "economy/bank.h"
#include "economy/manage.h"
#include "engine/turn.h"
#include "person_bot.h"
#include "state/holdings.h"
#include "ui/dice_window.h"
#include "ui/manage_window.h"
#include "ui/plain_windows.h"
#include "ui/setup_dialog.h"
#include "window_test_support.h"

using namespace quorbis;
using namespace quorbis::ui;
using namespace quorbis::ui::testing;

namespace {

// Where a keyboard's keys land now.
QWidget* KeyTarget() {
  if (QWidget* w = QApplication::focusWidget()) return w;
  return QApplication::activeWindow();
}

// One key, to whatever holds the focus. False when nothing does (the keys
// would be lost).
bool Press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QWidget* target = KeyTarget();
  if (!target) return false;
  QTest::keyClick(target, static_cast<Qt::Key>(key), mods);
  return true;
}

bool Type(const QString& text) {
  QWidget* target = KeyTarget();
  if (!target) return false;
  QTest::keyClicks(target, text);
  return true;
}

// The game window that holds the keyboard, or null.
QWidget* FocusedWindow() {
  QWidget* w = KeyTarget();
  return w ? w->window() : nullptr;
}

bool KeysIn(QWidget* window) {
  return window && FocusedWindow() == window;
}

void ActivateGame(GameOnScreen& s) {
  s.window().activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&s.window()));
}

// Answers, by Enter alone, whatever the game asks the person until `done`:
// its default buttons are the ordinary answers (buy, OK, post bail).
bool AnswerByEnterUntil(GameOnScreen& s, const std::function<bool()>& done) {
  return WaitUntil(
      [&] {
        if (done()) return true;
        QWidget* w = FocusedWindow();
        if (!w || w == &s.window()) return false;
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
          Press(Qt::Key_Return);
          (void)box;
          return false;
        }
        if (w == s.fe().Window(GameWindow::Property) || w == s.fe().Window(GameWindow::Card) ||
            w == s.fe().Window(GameWindow::Jail))
          Press(Qt::Key_Return);
        return false;
      },
      20000);
}

}  // namespace

class KeyboardTest : public QObject {
  Q_OBJECT
 private slots:
  void titleScreenAndSetUpByKeys();
  void aPersonsTurnByKeysAlone();
  void bankCasinoAndJailByKeys();
  void boardCardsReadByArrowKeys();
  void computerTurnsLeaveAnotherProgramsKeyboardAlone();
  void nearestPlaceFollowsTheArrow_data();
  void nearestPlaceFollowsTheArrow();
};

void KeyboardTest::titleScreenAndSetUpByKeys() {
  GameOnScreen s;
  ActivateGame(s);
  MainWindow& main = s.window();
  QCOMPARE(KeyTarget(), main.titleButton(0));
  Press(Qt::Key_Right);
  QCOMPARE(KeyTarget(), main.titleButton(1));
  Press(Qt::Key_Left);
  Press(Qt::Key_Left);
  QCOMPARE(KeyTarget(), main.titleButton(3));
  bool played = false;
  QStringList reached;
  QTimer::singleShot(0, [&] {
    QVERIFY(WaitUntil([&] { return qobject_cast<SetupDialog*>(FocusedWindow()) != nullptr; }));
    // Tab walks every control of the dialog, the switches of the seats
    // included, and comes round again.
    for (int i = 0; i < 80; ++i) {
      reached << KeyTarget()->objectName();
      Press(Qt::Key_Tab);
    }
    // Enter in a name field is the dialog's Play.
    for (int i = 0; i < 80 && !qobject_cast<QLineEdit*>(KeyTarget()); ++i) Press(Qt::Key_Tab);
    QVERIFY(qobject_cast<QLineEdit*>(KeyTarget()));
    played = Press(Qt::Key_Return);
  });
  // N, the caption's letter, is NEW GAME.
  Press(Qt::Key_N);
  QVERIFY(played);
  for (const char* name : {"takePart1", "name1", "portrait1", "color1", "kind1", "play", "cancel"})
    QVERIFY2(reached.contains(QString::fromLatin1(name)), name);
  QVERIFY(WaitUntil([&] { return s.g().GameRunning(); }));
}

void KeyboardTest::aPersonsTurnByKeysAlone() {
  GameOnScreen s;
  ActivateGame(s);
  Game& g = s.g();
  s.StartGame({{"Ann"}, {"Bob"}});
  QVERIFY(WaitUntil([&] { return s.IsOpen(GameWindow::Dice); }));
  const int ann = g.CurPlayer;
  const int bob = 1 - ann;
  // Ann holds a square from an earlier turn, for an asset action.
  SetOwner(g, 1, ann);
  auto* dice = s.Open<DiceWindow>(GameWindow::Dice);
  QVERIFY(WaitUntil([&] { return KeysIn(dice); }));
  QCOMPARE(dice->mode(), 0);
  // Throw.
  QVERIFY(Press(Qt::Key_Return));
  // Whatever the throw brings is answered by Enter until the dice window
  // offers the end of the turn, with the keyboard back on it.
  QVERIFY(AnswerByEnterUntil(s, [&] {
    auto* d = s.Open<DiceWindow>(GameWindow::Dice);
    return d && d->mode() == 1 && g.CurPlayer == ann && KeysIn(d);
  }));
  // The asset action: Ctrl+M opens the mortgage window, the arrows reach
  // square 1's card, Enter mortgages it, D (Done) closes the window.
  QVERIFY(s.window().board()->actionBar()->State().mortgage);
  const Dollars cash = g.Players[ann].Cash;
  QVERIFY(Press(Qt::Key_M, Qt::ControlModifier));
  QVERIFY(WaitUntil([&] { return KeysIn(s.fe().Window(GameWindow::Manage)); }));
  auto* manage = s.Open<ManageWindow>(GameWindow::Manage);
  QVERIFY(manage);
  // Towards square 1's card, the arrow nearest its direction each time.
  const QString wanted = QString::fromStdString(ManageHoverFor(g, 1, DisposeKind::Mortgage).name);
  for (int i = 0; i < 40 && manage->hovered() != 1; ++i) {
    if (manage->hovered() < 0) {
      Press(Qt::Key_Right);
      continue;
    }
    const QPoint d = manage->CardRect(1).center() - manage->CardRect(manage->hovered()).center();
    if (std::abs(d.y()) > std::abs(d.x()))
      Press(d.y() > 0 ? Qt::Key_Down : Qt::Key_Up);
    else
      Press(d.x() > 0 ? Qt::Key_Right : Qt::Key_Left);
  }
  QCOMPARE(manage->nameText(), wanted);
  QVERIFY(Press(Qt::Key_Return));
  QVERIFY(WaitUntil([&] { return g.Squares[1].Mortgaged; }));
  QVERIFY(g.Players[ann].Cash > cash);
  QVERIFY(Press(Qt::Key_D));
  QVERIFY(WaitUntil([&] { return !s.fe().Window(GameWindow::Manage); }));
  // The keys are back on the dice window: Enter ends the turn, and the next
  // person's dice window has them.
  auto* finish = s.Open<DiceWindow>(GameWindow::Dice);
  QVERIFY(WaitUntil([&] { return KeysIn(finish); }));
  QVERIFY(Press(Qt::Key_Return));
  QVERIFY(WaitUntil([&] {
    auto* d = s.Open<DiceWindow>(GameWindow::Dice);
    return g.CurPlayer == bob && d && d->mode() == 0 && KeysIn(d);
  }));
  // The game menu by F10, walked by the arrows, closed by F10 again; the
  // keys then go back to the throw.
  QVERIFY(Press(Qt::Key_F10));
  QVERIFY(WaitUntil([&] { return s.window().popMenu() && KeysIn(s.window().popMenu()); }));
  QCOMPARE(s.window().popMenu()->item(), 0);
  Press(Qt::Key_Down);
  QCOMPARE(s.window().popMenu()->item(), 1);
  QVERIFY(Press(Qt::Key_F10));
  QVERIFY(WaitUntil([&] { return !s.window().popMenu(); }));
  QVERIFY(WaitUntil([&] { return KeysIn(s.fe().Window(GameWindow::Dice)); }));
}

void KeyboardTest::bankCasinoAndJailByKeys() {
  GameOnScreen s;
  ActivateGame(s);
  StartIdlePeopleGame(s, 2);
  Game& g = s.g();
  Player& p = g.Players[g.CurPlayer];
  p.Cash = 1000;
  // The bank: D chooses a deposit, the amount is typed over the suggested
  // one, Enter pays it in; B goes back, Alt+C leaves.
  WhileModal(
      s, GameWindow::Bank, [&] { OpenBankDialog(g); },
      [&] {
        auto* bank = s.Open<BankWindow>(GameWindow::Bank);
        QVERIFY(WaitUntil([&] { return KeysIn(bank); }));
        Press(Qt::Key_D);
        QCOMPARE(KeyTarget(), bank->amount());
        Type(QStringLiteral("300"));
        Press(Qt::Key_Return);
        QVERIFY(WaitUntil([&] { return p.Deposit == 300; }));
        QCOMPARE(p.Cash, Dollars{700});
        QVERIFY(KeysIn(bank));
        Press(Qt::Key_B, Qt::AltModifier);
        QVERIFY(bank->cancelButton()->isVisible());
        Press(Qt::Key_C, Qt::AltModifier);
        QVERIFY(WaitUntil([&] { return !s.fe().Window(GameWindow::Bank); }));
      });
  QVERIFY(!QTest::currentTestFailed());
  QVERIFY(!g.BankDialogOpen);
  // The casino: the table's letters choose a field, Enter plays the stake.
  const Dollars before = p.Cash;
  WhileModal(
      s, GameWindow::Casino, [&] { OpenCasinoWindow(g); },
      [&] {
        auto* casino = s.Open<CasinoWindow>(GameWindow::Casino);
        QVERIFY(WaitUntil([&] { return KeysIn(casino); }));
        Press(Qt::Key_K);
        QCOMPARE(CasinoWindowFor(g).choice, int{kBetK});
        Press(Qt::Key_Left);
        QCOMPARE(CasinoWindowFor(g).choice, CasinoWindow::FieldOfZone(2));
        Press(Qt::Key_Right);
        QCOMPARE(CasinoWindowFor(g).choice, int{kBetK});
        // Enter in the window plays the suggested stake of $10 on K.
        Press(Qt::Key_Return);
        QVERIFY(WaitUntil([&] { return !s.fe().Window(GameWindow::Casino); }));
      });
  QVERIFY(!QTest::currentTestFailed());
  QVERIFY(p.Cash == before + 10 || p.Cash == before - 10);
  // Jail: S stays.
  p.InJail = true;
  p.Position = 12;
  OpenJailWindow(g);
  auto* jail = s.Open<JailWindow>(GameWindow::Jail);
  QVERIFY(WaitUntil([&] { return KeysIn(jail); }));
  Press(Qt::Key_S);
  QVERIFY(WaitUntil([&] { return !g.JailDialogOpen; }));
  QCOMPARE(int{p.JailTurns}, 1);
  QVERIFY(p.InJail);
}

void KeyboardTest::boardCardsReadByArrowKeys() {
  GameOnScreen s;
  ActivateGame(s);
  StartIdlePeopleGame(s, 2);
  // With the dice window closed, the keys come back to the main window.
  QVERIFY2(WaitUntil([&] { return QApplication::activeWindow() == &s.window(); }),
           QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className()
                                        : "no active window");
  BoardView* board = s.window().board();
  board->setFocus(Qt::TabFocusReason);
  QCOMPARE(KeyTarget(), board);
  QSet<int> read;
  for (int i = 0; i < 60; ++i) {
    Press(i < 30 ? Qt::Key_Right : Qt::Key_Up);
    QVERIFY(board->KeySquare() >= 0);
    QCOMPARE(s.g().HoverSquare, board->KeySquare());
    QVERIFY(s.window().hoverCard() && s.window().hoverCard()->isVisible());
    read.insert(board->KeySquare());
  }
  // The arrows go round the board, not back and forth over two squares.
  QVERIFY2(read.size() >= 10, qPrintable(QString::number(read.size())));
  // Leaving the board by Tab puts the card away.
  Press(Qt::Key_Tab);
  QVERIFY(WaitUntil([&] { return !s.window().hoverCard(); }));
}

void KeyboardTest::computerTurnsLeaveAnotherProgramsKeyboardAlone() {
  // Which window holds the keyboard is the window manager's to say: the
  // offscreen platform activates every window it shows.
  const QString other = qEnvironmentVariable("QUORBIS_OTHER_WINDOW");
  if (QGuiApplication::platformName() != QStringLiteral("xcb") || other.isEmpty())
    QSKIP("needs a window manager and another program: run by focus_test.sh under Xvfb");
  GameOnScreen s(11, 10);
  Game& g = s.g();
  s.StartGame({{"Cpu1", true}, {"Cpu2", true}, {"Cpu3", true}, {"Ann"}});
  // Ann, seated last, goes to the other program at once and leaves the
  // computer players to it.
  QCOMPARE(QProcess::execute(QStringLiteral("xdotool"),
                             {QStringLiteral("windowactivate"), QStringLiteral("--sync"), other}),
           0);
  QVERIFY(WaitUntil([&] { return QApplication::activeWindow() == nullptr; }));
  int robot_turns = 0;
  int last = g.CurPlayer;
  Sampler turns([&] {
    if (g.CurPlayer != last) {
      last = g.CurPlayer;
      if (g.Players[last].IsRobot) ++robot_turns;
    }
  });
  // The window manager's word on who has the keyboard, asked every 100 ms.
  QStringList holders;
  QTimer ask;
  QObject::connect(&ask, &QTimer::timeout, [&] {
    QProcess active;
    active.start(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")});
    if (!active.waitForFinished(2000)) return;
    const QString id = QString::fromLatin1(active.readAllStandardOutput()).trimmed();
    if (id != other && !holders.contains(id)) holders << id;
  });
  ask.start(100);
  // Their turns, then Ann's dice window comes up behind the other program.
  QVERIFY2(WaitUntil(
               [&] {
                 return (robot_turns >= 2 && g.CurPlayer == 3 && s.IsOpen(GameWindow::Dice)) ||
                        g.GameOver();
               },
               90000),
           qPrintable(QStringLiteral("player %1 after %2 computer turns, on screen: %3")
                          .arg(g.CurPlayer)
                          .arg(robot_turns)
                          .arg(WindowsOnScreen().join(QStringLiteral(", ")))));
  QTest::qWait(500);
  ask.stop();
  QVERIFY2(holders.isEmpty(), qPrintable(holders.join(QStringLiteral(", "))));
  // And the window manager agrees: the other program still has it.
  QProcess active;
  active.start(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")});
  QVERIFY(active.waitForFinished(5000));
  QCOMPARE(QString::fromLatin1(active.readAllStandardOutput()).trimmed(), other);
}

void KeyboardTest::nearestPlaceFollowsTheArrow_data() {
  QTest::addColumn<int>("from");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("to");
  // A row of three over a row of two, the lower row shifted right:
  //   0 1 2
  //    3 4
  QTest::newRow("right along the row") << 0 << int{Qt::Key_Right} << 1;
  QTest::newRow("left at the row's end stays") << 0 << int{Qt::Key_Left} << 0;
  QTest::newRow("down to the nearer below") << 2 << int{Qt::Key_Down} << 4;
  QTest::newRow("up prefers straight over sideways") << 3 << int{Qt::Key_Up} << 0;
  QTest::newRow("nothing above the top row") << 1 << int{Qt::Key_Up} << 1;
  QTest::newRow("no place yet starts at the first") << -1 << int{Qt::Key_Down} << 0;
}

void KeyboardTest::nearestPlaceFollowsTheArrow() {
  QFETCH(int, from);
  QFETCH(int, key);
  QFETCH(int, to);
  const std::vector<QRect> places = {QRect(0, 0, 20, 20), QRect(30, 0, 20, 20),
                                     QRect(60, 0, 20, 20), QRect(12, 30, 20, 20),
                                     QRect(52, 30, 20, 20)};
  QCOMPARE(NearestInDirection(places, from, key), to);
}

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
