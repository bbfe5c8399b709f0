// What helps a person at the table: the bankruptcy question and the debt
// prompt, a grey card OK that says why, the computer players' pace, the How
// to play page, the palette, and windows that follow the main window and
// keep their texts inside at every size.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <functional>

#include "cards/cards.h"
#include "cards/casino.h"
#include "economy/bank.h"
#include "economy/disposal.h"
#include "engine/card_turn.h"
#include "engine/turn.h"
#include "render/colour_vision.h"
#include "state/holdings.h"
#include "ui/debt_prompt.h"
#include "ui/how_to_play.h"
#include "ui/look.h"
#include "ui/manage_window.h"
#include "ui/menus.h"
#include "ui/plain_windows.h"
#include "ui/preferences.h"
#include "ui/setup_dialog.h"
#include "ui/tip_window.h"
#include "window_test_support.h"

using namespace quorbis;
using namespace quorbis::ui;
using namespace quorbis::ui::testing;

namespace {

// Ann, the current player, owes Bob `owed` for rent and holds squares 1
// and 3.
void OpenDebt(GameOnScreen& s, Dollars owed) {
  // Sets up a two-player debt. The owing player holds squares 1 and 3, so a sale can raise money.
  Game& g = s.g();
  const int ann = g.CurPlayer;
  SetOwner(g, 1, ann);
  SetOwner(g, 3, ann);
  // The debt is stored as negative cash: owing 77 leaves Cash at -77.
  g.Players[ann].Cash = -owed;
  // 1 - ann is the other seat only in a two-player game with seats 0 and 1. Every caller here
  // starts two players.
  OpenPersonDebt(g, 1 - ann, DebtCause::Rent);
}

// Every caption and label of `root` that is on screen lies inside its widget
// with its font; returns the first that does not ("" when all fit).
QString FirstTextOutside(QWidget* root) {
  // findChildren is recursive, so labels inside nested layouts and panels are checked as well.
  for (QWidget* w : root->findChildren<QWidget*>()) {
    // Widgets hidden under root are skipped. Their text is not on screen, so it need not fit.
    if (!w->isVisibleTo(root)) continue;
    QString text;
    // Text is measured centred by default. Word wrap is added only for labels that wrap, so a
    // one-line label must fit on one line.
    int flags = Qt::AlignCenter;
    if (auto* label = qobject_cast<QLabel*>(w)) {
      text = label->text();
      if (label->wordWrap()) flags |= Qt::TextWordWrap;
    } else if (auto* button = qobject_cast<LabelButton*>(w)) {
      text = button->text();
      // '&' marks a keyboard mnemonic and is not drawn. It is removed before measuring.
      text.remove(QLatin1Char('&'));
    }
    // The text is measured with the widget's own font against its own rectangle. The result is
    // "objectName: text", so a failure shows which widget overflowed.
    if (!text.isEmpty() && !TextFits(w->font(), w->rect(), flags, text))
      return w->objectName() + QStringLiteral(": ") + text;
  }
  return {};
}

}  // namespace

// Each private slot is one Qt Test case. QTEST_MAIN at the end runs them in declaration order.
class PlayerAidsTest : public QObject {
  Q_OBJECT
 private slots:
  void bankruptcyAsksFirstWithTheFigures();
  void debtPromptStandsBesideThePictureWhileTheDebtIsOpen();
  void greyCardOkSaysWhyItWaits();
  void computerPaceShortensOnlyTheirPauses();
  void howToPlayOpensFromHelp();
  void safePaletteRecoloursPlayersAndTheirSquares();
  void gameWindowsFollowTheMainWindow();
  void boardAndPanelsFitEveryWindowSize_data();
  void boardAndPanelsFitEveryWindowSize();
  void longHintsShrinkToFit();
  void panelsAndWindowsGrowWithTheBoard();
  void boardDrawnAtTheScreensPixels();
  void gameWindowsAtALargeWindow();
  void readmeScreenshots();
};

void PlayerAidsTest::bankruptcyAsksFirstWithTheFigures() {
  GameOnScreen s;
  StartIdlePeopleGame(s, 2);
  Game& g = s.g();
  const int ann = g.CurPlayer;
  OpenDebt(s, 77);
  // What selling could raise must be above 0, so the question has a real figure to show.
  const Dollars raise = GetDisposeValue(g);
  QVERIFY(raise > 0);
  // No (the default) leaves the game as it was.
  QString asked;
  // The box is answered No, and its text is captured into asked. The click below then opens it.
  AnswerNextMessageBox(QMessageBox::No, &asked);
  QTest::mouseClick(s.window().board()->bankruptButton(), Qt::LeftButton);
  QVERIFY(WaitUntil([&] { return !asked.isEmpty(); }));
  QVERIFY2(asked.contains(QStringLiteral("You owe $77 to Bob")), qPrintable(asked));
  QVERIFY2(asked.contains(QString::fromStdString(FormatMoney(raise))), qPrintable(asked));
  // A short wait gives a wrongly taken Yes time to show, before the player and the debt are
  // checked to be unchanged.
  QTest::qWait(20);
  QVERIFY(!g.Players[ann].Bankrupt);
  QVERIFY(g.DebtPending);
  // Yes ends his game.
  AnswerNextMessageBox(QMessageBox::Yes);
  QTest::mouseClick(s.window().board()->bankruptButton(), Qt::LeftButton);
  QVERIFY(WaitUntil([&] { return g.Players[ann].Bankrupt; }));
}

void PlayerAidsTest::debtPromptStandsBesideThePictureWhileTheDebtIsOpen() {
  GameOnScreen s;
  StartIdlePeopleGame(s, 2);
  Game& g = s.g();
  DebtPrompt* prompt = s.window().board()->debtPrompt();
  QVERIFY(!prompt->isVisible());
  OpenDebt(s, 77);
  // The wait is for the creditor's name, not just visibility. The prompt can show before its text
  // is filled in.
  QVERIFY(WaitUntil([&] { return prompt->isVisible() && prompt->text().contains("Bob"); }));
  const QString text = prompt->text();
  for (const char* part : {"You owe $77 to Bob", "SELL", "MORTGAGE", "DECLARE BANKRUPTCY"})
    QVERIFY2(text.contains(QString::fromLatin1(part)), qPrintable(text));
  // Beside the picture, not over it, and on the board.
  const QRect picture = s.window().board()->bankruptButton()->geometry();
  // The prompt must not cover the bankruptcy picture. It must lie wholly on the board, with the
  // centres less than 250 pixels apart in Manhattan distance.
  QVERIFY(!prompt->geometry().intersects(picture));
  QVERIFY(s.window().board()->rect().contains(prompt->geometry()));
  const QPoint gap = prompt->geometry().center() - picture.center();
  QVERIFY2(gap.manhattanLength() < 250, qPrintable(QString::number(gap.manhattanLength())));
  // The figures follow a sale, and the prompt goes with the debt.
  g.Players[g.CurPlayer].Cash = -20;
  QVERIFY(WaitUntil([&] { return prompt->text().contains(QStringLiteral("You owe $20")); }));
  // Hiding the bankruptcy button is enough to hide the prompt as well.
  s.fe().ShowBankruptButton(false);
  QVERIFY(!prompt->isVisible());
}

void PlayerAidsTest::greyCardOkSaysWhyItWaits() {
  GameOnScreen s;
  StartIdlePeopleGame(s, 2);
  Game& g = s.g();
  Player& p = g.Players[g.CurPlayer];
  // Every luck card but card 9 is marked used, and the deck index is reset to 0. Card 9 is the
  // only one that can be drawn.
  for (auto& c : g.LuckCards) c.Used = true;
  g.LuckCards[9].Used = false;  // +200
  g.CardDeck = 0;
  g.CurSquare = p.Position = 3;
  OpenCardWindow(g);
  auto* card = s.Open<CardWindow>(GameWindow::Card);
  QVERIFY(card);
  QVERIFY(WaitUntil([&] { return card->okButton()->isVisible(); }));
  QVERIFY(card->okButton()->isEnabled());
  QVERIFY(card->waitReason().isEmpty());
  // Setting the debt flag alone must grey the OK button. The reason must mention the debt and also
  // appear as the button's tooltip.
  g.DebtPending = true;
  QVERIFY(WaitUntil([&] { return !card->okButton()->isEnabled(); }));
  QVERIFY2(card->waitReason().contains(QStringLiteral("debt")), qPrintable(card->waitReason()));
  QCOMPARE(card->okButton()->toolTip(), card->waitReason());
  g.DebtPending = false;
  // Clearing the flag re-enables OK and empties the reason.
  QVERIFY(WaitUntil([&] { return card->okButton()->isEnabled(); }));
  QVERIFY(card->waitReason().isEmpty());
}

void PlayerAidsTest::computerPaceShortensOnlyTheirPauses() {
  GameOnScreen s(7, 1.0);
  StartIdlePeopleGame(s, 2);
  Game& g = s.g();
  // Times a requested 400 ms pause on the real clock.
  const auto paused_ms = [&] {
    QElapsedTimer clock;
    clock.start();
    s.fe().Pause(400);
    return clock.elapsed();
  };
  Prefs().speed = GameSpeed::VeryFast;
  // At VeryFast a person's pause keeps its full length, allowing 20 ms of slack below 400.
  const qint64 person = paused_ms();
  g.Players[g.CurPlayer].IsRobot = true;
  // The same setting with the current seat made a computer player cuts the pause below 250 ms.
  const qint64 computer = paused_ms();
  Prefs().speed = GameSpeed::Normal;
  // Back at Normal, the computer's pause is full length again. So only the VeryFast setting
  // shortens it.
  const qint64 computer_at_normal = paused_ms();
  // The seat is made a person again. Prefs().speed is left at Normal.
  g.Players[g.CurPlayer].IsRobot = false;
  QVERIFY2(person >= 380, qPrintable(QString::number(person)));
  QVERIFY2(computer < 250, qPrintable(QString::number(computer)));
  QVERIFY2(computer_at_normal >= 380, qPrintable(QString::number(computer_at_normal)));
}

void PlayerAidsTest::howToPlayOpensFromHelp() {
  GameOnScreen s;
  QString page;
  // The title button's click does not return while the help window is open. This timer therefore
  // fires inside the help window's modal wait.
  QTimer::singleShot(20, [&] {
    auto* help = s.window().findChild<HelpWindow*>();
    QVERIFY(help);
    // Scheduled before the How to play click, because that click in turn does not return until the
    // rules window closes. This inner timer reads the page and accepts the window, which lets the
    // outer click return.
    QTimer::singleShot(20, [&] {
      auto* rules = qobject_cast<HowToPlayWindow*>(QApplication::activeModalWidget());
      QVERIFY(rules);
      page = rules->page()->toPlainText();
      rules->accept();
    });
    help->findChild<QAbstractButton*>(QStringLiteral("howToPlay"))->click();
    // Closing help lets the title button's click return, so the checks below see the filled page.
    help->findChild<QAbstractButton*>(QStringLiteral("ok"))->click();
  });
  QTest::mouseClick(s.window().titleButton(2), Qt::LeftButton);
  // The page must mention each topic listed.
  for (const char* part : {"TAV", "Worth", "Star badges", "more than 6", "twice the stake", "F10",
                           "Ctrl+M", "Esc", "Why is a button grey?"})
    QVERIFY2(page.contains(QString::fromLatin1(part)), part);
}

void PlayerAidsTest::safePaletteRecoloursPlayersAndTheirSquares() {
  GameOnScreen s;
  StartIdlePeopleGame(s, 2);
  Game& g = s.g();
  SetOwner(g, 1, 0);
  const Rgb ordinary = g.Players[0].Color;
  // The safe palette takes the entry at the player's ColorIndex. The owned square 1 must follow
  // the player's new colour.
  ApplyPalette(g, true);
  const Srgb safe = kSafePlayerColours[static_cast<size_t>(g.Players[0].ColorIndex)];
  QCOMPARE(g.Players[0].Color, RGB(safe.r, safe.g, safe.b));
  QCOMPARE(SquareColor(g, 1), g.Players[0].Color);
  // Turning the palette off restores the exact original colour on both the player and the square.
  ApplyPalette(g, false);
  QCOMPARE(g.Players[0].Color, ordinary);
  QCOMPARE(SquareColor(g, 1), ordinary);
}

void PlayerAidsTest::gameWindowsFollowTheMainWindow() {
  GameOnScreen s;
  s.StartGame({{"Ann"}, {"Bob"}});
  QVERIFY(WaitUntil([&] { return s.IsOpen(GameWindow::Dice); }));
  QWidget* dice = s.fe().Window(GameWindow::Dice);
  MainWindow& main = s.window();
  const QPoint before = dice->pos();
  main.move(main.pos() + QPoint(40, 25));
  // The dice window moves by the same offset as the main window.
  QVERIFY(WaitUntil([&] { return dice->pos() == before + QPoint(40, 25); }));
  // A smaller main window keeps the window over it.
  main.resize(1024, 720);
  main.resize(800, 600);
  const QRect area(main.mapToGlobal(QPoint(0, 0)), main.size());
  QVERIFY(WaitUntil([&] { return area.contains(dice->geometry()); }));
}

void PlayerAidsTest::boardAndPanelsFitEveryWindowSize_data() {
  QTest::addColumn<QSize>("size");
  // Each size becomes a data row named "WxH".
  for (const QSize size : {QSize(1024, 720), QSize(1024, 768), QSize(1280, 768), QSize(1280, 800),
                           QSize(1280, 1024), QSize(1366, 768), QSize(1920, 1080)})
    QTest::newRow(qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()))) << size;
}

void PlayerAidsTest::boardAndPanelsFitEveryWindowSize() {
  QFETCH(QSize, size);
  GameOnScreen s;
  StartIdlePeopleGame(s, 2);
  OpenDebt(s, 77);
  MainWindow& main = s.window();
  main.resize(size);
  // A short wait lets the layout apply the new size before any geometry is read.
  QTest::qWait(5);
  const QRect inside = main.rect();
  BoardView* board = main.board();
  const auto in_main = [&](QWidget* w) {
    return inside.contains(QRect(w->mapTo(&main, QPoint(0, 0)), w->size()));
  };
  // The square board itself (its widget also spans the strip under it).
  QVERIFY(inside.contains(
      QRect(board->mapTo(&main, QPoint(0, 0)), QSize(board->width(), board->width()))));
  QVERIFY(in_main(main.side()));
  QVERIFY(in_main(main.side()->history()));
  QVERIFY(in_main(board->actionBar()));
  QVERIFY(in_main(board->bankruptButton()));
  QVERIFY(in_main(board->debtPrompt()));
  // The board and the panels do not overlap.
  QVERIFY(!QRect(board->mapTo(&main, QPoint(0, 0)), board->size())
               .intersects(QRect(main.side()->mapTo(&main, QPoint(0, 0)), main.side()->size())));
  // The prompt's text is all inside it.
  DebtPrompt* prompt = board->debtPrompt();
  // The prompt's text must fit within its contents, 8 pixels in from every edge, wrapped and
  // left-aligned.
  QVERIFY(TextFits(prompt->font(), prompt->contentsRect().adjusted(8, 8, -8, -8),
                   Qt::AlignLeft | Qt::TextWordWrap, prompt->text()));
  // Every caption of the panels, the history and the open windows fits its
  // place at this size (they all grow with the board).
  QCOMPARE(FirstTextOutside(main.side()), QString());
  // Every other visible top-level window, such as the dice window, is checked as well.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != &main && w->isVisible()) QCOMPARE(FirstTextOutside(w), QString());
}

void PlayerAidsTest::panelsAndWindowsGrowWithTheBoard() {
  GameOnScreen s;
  MainWindow& main = s.window();
  main.resize(1024, 768);
  s.StartGame({{"Ann"}, {"Bob"}});
  QVERIFY(WaitUntil([&] { return s.IsOpen(GameWindow::Dice); }));
  QWidget* dice = s.fe().Window(GameWindow::Dice);
  SidePanel* side = main.side();
  QPlainTextEdit* log = side->history()->findChild<QPlainTextEdit*>(QStringLiteral("history"));
  QVERIFY(log);
  struct Figures {
    QSize dice, dice_button, side, history, bar, bankrupt;
    int log_font = 0, board = 0;
    double board_pixels = 0;
  };
  const auto measure = [&] {
    Figures f;
    f.dice = dice->size();
    f.dice_button = dice->findChild<QWidget*>(QStringLiteral("diceButton"))->size();
    f.side = side->size();
    f.history = side->history()->size();
    f.bar = main.board()->actionBar()->size();
    f.bankrupt = main.board()->bankruptButton()->size();
    f.log_font = QFontInfo(log->font()).pixelSize();
    f.board = main.board()->width();
    f.board_pixels = main.board()->renderer().Map().devicePixelRatio();
    return f;
  };
  const Figures small = measure();
  // The same layout at 1024 x 768 as ever.
  QCOMPARE(small.dice, QSize(242, 98));
  QCOMPARE(small.side.width(), 270);
  QCOMPARE(small.board_pixels, main.board()->devicePixelRatioF());

  main.resize(1920, 1080);
  QTest::qWait(20);
  // Worked: 1920/1024 is 1.875 and 1080/768 is 1.40625. The smaller one, 1.40625, is the scale.
  const double scale = 1080 / 768.0;  // the height limits: min(1920/1024, 1080/768)
  QCOMPARE(LayoutScale(), scale);
  const Figures large = measure();
  // Sizes grow by the scale, to a pixel of rounding.
  const auto grew = [scale](QSize before, QSize after) {
    // A size passes when both width and height are within 1.5 pixels of the old size times the
    // scale. This allows for rounding.
    return std::abs(after.width() - before.width() * scale) <= 1.5 &&
           std::abs(after.height() - before.height() * scale) <= 1.5;
  };
  QVERIFY2(grew(small.dice, large.dice), "dice window");
  QVERIFY2(grew(small.dice_button, large.dice_button), "dice button");
  QVERIFY(std::abs(large.side.width() - small.side.width() * scale) <= 1.5);
  QVERIFY(std::abs(large.history.width() - small.history.width() * scale) <= 1.5);
  // The bar spans the board, which may take a little more of a wide window.
  QVERIFY(std::abs(large.bar.height() - small.bar.height() * scale) <= 1.5);
  // The bar follows the board's width, not the scaled width. A wide window can give the board more
  // than the scale alone.
  QVERIFY(std::abs(large.bar.width() - large.board) <= 1);
  QVERIFY2(grew(small.bankrupt, large.bankrupt), "bankruptcy picture");
  // The log font may round down, but it must not fall below the floor of the scaled size.
  QVERIFY(large.log_font >= qFloor(small.log_font * scale));
  QVERIFY(large.board >= small.board * scale - 2);
  // The board's pictures hold the pixels they cover: board texts grow sharp.
  QCOMPARE(large.board_pixels, scale * main.board()->devicePixelRatioF());
  // A window opened at this size is as large as one that grew.
  CloseGameWindow(s.g(), GameWindow::Dice);
  QVERIFY(WaitUntil([&] { return !s.IsOpen(GameWindow::Dice); }));
  OpenWindow(s.g(), GameWindow::Dice, WindowMode::Modeless);
  QVERIFY(WaitUntil([&] { return s.IsOpen(GameWindow::Dice); }));
  QVERIFY(grew(small.dice, s.fe().Window(GameWindow::Dice)->size()));
}

void PlayerAidsTest::gameWindowsAtALargeWindow() {
  // The bank and the casino opened on a 1920 x 1080 window: their size, their
  // controls and every caption scaled together, all inside the window.
  GameOnScreen s;
  s.window().resize(1920, 1080);
  StartIdlePeopleGame(s, 2);
  Game& g = s.g();
  const double scale = LayoutScale();
  // At 1920x1080 the scale is 1.40625, above 1.4.
  QVERIFY(scale > 1.4);
  const QString shots = qEnvironmentVariable("QUORBIS_SHOT_DIR");
  const struct {
    GameWindow kind;
    const char* name;
    // base is each window's size at scale 1. The opened window must be that size times the scale,
    // to one pixel.
    QSize base;
    std::function<void()> open;
  } windows[] = {
      {GameWindow::Bank, "bank", {480, 356}, [&] { OpenBankDialog(g); }},
      {GameWindow::Casino, "casino", {489, 381}, [&] { OpenCasinoWindow(g); }},
  };
  for (const auto& w : windows) {
    // The second lambda inspects the open window and must close it through cancel, so the call
    // that opened it can return.
    WhileModal(s, w.kind, w.open, [&] {
      QWidget* win = s.fe().Window(w.kind);
      QVERIFY2(std::abs(win->width() - w.base.width() * scale) <= 1 &&
                   std::abs(win->height() - w.base.height() * scale) <= 1,
               w.name);
      for (QWidget* child : win->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow() && child->isVisibleTo(win))
          QVERIFY2(win->rect().contains(child->geometry()), qPrintable(child->objectName()));
      QCOMPARE(FirstTextOutside(win), QString());
      if (!shots.isEmpty())
        win->grab().save(QDir(shots).filePath(QStringLiteral("%1.png").arg(w.name)));
      QTest::mouseClick(win->findChild<QAbstractButton*>(QStringLiteral("cancel")), Qt::LeftButton);
      QVERIFY(WaitUntil([&] { return !s.fe().Window(w.kind); }));
    });
    // A QVERIFY inside the lambda only leaves the lambda. A failure there is caught here.
    QVERIFY(!QTest::currentTestFailed());
  }
  // The other windows, opened as they are made: controls inside, captions
  // fitting.
  MainWindow* main = &s.window();
  const struct {
    const char* name;
    std::function<QWidget*()> make;
  } others[] = {
      {"tip", [&] { return new TipWindow(g, main, QStringLiteral("Ann starts first."), 60); }},
      {"jail", [&] { return new JailWindow(g, main); }},
      {"manage", [&] { return new ManageWindow(g, main); }},
      {"setup", [&] { return new SetupDialog(g, main); }},
      {"help", [&] { return new HelpWindow(g, main); }},
      {"credits", [&] { return new CreditsWindow(g, main); }},
  };
  for (const auto& o : others) {
    // Each window is deleted at the end of its pass, so only one is open at a time.
    std::unique_ptr<QWidget> win(o.make());
    win->show();
    QTest::qWait(5);
    // Wider than 300 pixels shows each window was built at the large scale.
    QVERIFY2(win->width() > 300, o.name);
    for (QWidget* child : win->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (!child->isWindow() && child->isVisibleTo(win.get()))
        QVERIFY2(win->rect().contains(child->geometry()),
                 qPrintable(QStringLiteral("%1: %2").arg(QString::fromLatin1(o.name),
                                                         child->objectName())));
    QCOMPARE(FirstTextOutside(win.get()), QString());
    if (!shots.isEmpty())
      win->grab().save(QDir(shots).filePath(QStringLiteral("%1.png").arg(o.name)));
    win->hide();
  }
}

void PlayerAidsTest::boardDrawnAtTheScreensPixels() {
  // Run at QT_SCALE_FACTOR=2 too (ctest ui_hidpi_board): the board picture
  // has a device pixel for every screen pixel and is shown without resampling.
  GameOnScreen s;
  StartIdlePeopleGame(s, 2);
  MainWindow& main = s.window();
  main.resize(1024, 768);
  QTest::qWait(20);
  BoardView* board = main.board();
  const double dpr = board->devicePixelRatioF();
  const QImage& map = board->renderer().Map();
  // The board image and the widget share one pixel ratio, and the image is the board's width times
  // that ratio, to one pixel.
  QCOMPARE(map.devicePixelRatio(), dpr);
  QVERIFY(std::abs(map.width() - board->width() * dpr) <= 1);
  // The grab is converted to RGB32, so the pixels can be compared one for one with the map.
  const QImage shown = board->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QCOMPARE(shown.devicePixelRatio(), dpr);
  // The GO square's salary text, pixel for pixel as drawn.
  const BoardGeometry& geo = board->renderer().geometry();
  // The band runs from F to BoardMax across and from F+3 to F+27 down. Each bound is times the
  // pixel ratio and rounded.
  const QRect go(QPoint(qRound(geo.F * dpr), qRound((geo.F + 3) * dpr)),
                 QPoint(qRound(geo.BoardMax * dpr) - 1, qRound((geo.F + 27) * dpr)));
  int differ = 0;
  for (int y = go.top(); y <= go.bottom(); ++y)
    for (int x = go.left(); x <= go.right(); ++x)
      if (shown.pixel(x, y) != map.pixel(x, y)) ++differ;
  // Not one pixel may differ. Any resampling between the image and the screen would change some of
  // them.
  QCOMPARE(differ, 0);
}

void PlayerAidsTest::longHintsShrinkToFit() {
  // A band 440 wide and 40 high, with centred, wrapping text.
  const QRect band(20, 250, 440, 40);
  const int flags = Qt::AlignCenter | Qt::TextWordWrap;
  const struct {
    const char* name;
    const char* text;
  } cases[] = {
      {"short", "Deposit at least $100."},
      {"a long loan hint",
       "Your maximum loan is $12,345,678. The minimum loan is $100; a loan falls due, "
       "with 15 % a lap, at your next visit to the bank square."},
  };
  for (const auto& c : cases) {
    const QString text = QString::fromLatin1(c.text);
    const QFont fitted = FittingFont(Arial(10.5), band, flags, text);
    QVERIFY2(TextFits(fitted, band, flags, text), c.name);
    // When the text already fits at 10.5, FittingFont must return that font unchanged, not a
    // smaller one.
    if (TextFits(Arial(10.5), band, flags, text)) QCOMPARE(fitted, Arial(10.5));
  }
}

void PlayerAidsTest::readmeScreenshots() {
  // Pictures for the README, taken when asked (QUORBIS_SHOT_DIR).
  const QString dir = qEnvironmentVariable("QUORBIS_SHOT_DIR");
  if (dir.isEmpty()) QSKIP("set QUORBIS_SHOT_DIR to take the README's pictures");
  // Run again with QT_SCALE_FACTOR=2 for the picture of a dense screen.
  const bool dense = qApp->devicePixelRatio() > 1.0;
  GameOnScreen s(5);
  s.window().resize(dense ? QSize(1024, 768) : QSize(1920, 1080));
  s.StartGame({{"Ann"}, {"Bob", true}, {"Cid", true}, {"Dee", true}});
  QVERIFY(WaitUntil([&] { return s.IsOpen(GameWindow::Dice); }));
  Game& g = s.g();
  // Squares and positions are set directly, so the picture shows owned sets and tokens spread over
  // the board.
  for (int sq : {1, 3, 6, 8}) SetOwner(g, sq, 0);
  for (int sq : {13, 14, 16}) SetOwner(g, sq, 1);
  for (int sq : {26, 27}) SetOwner(g, sq, 2);
  for (int sq : {37, 39}) SetOwner(g, sq, 3);
  g.Players[1].Position = 14;
  g.Players[2].Position = 27;
  g.Players[3].Position = 38;
  // The front end redraws after the state is set directly.
  s.fe().RefreshGame();
  QTest::qWait(50);
  // A dense run saves one picture and stops.
  if (dense) {
    QVERIFY(s.window().grab().save(QDir(dir).filePath(QStringLiteral("game_hidpi_2x.png"))));
    return;
  }
  QVERIFY(s.window().grab().save(QDir(dir).filePath(QStringLiteral("game_1920x1080.png"))));
  s.window().resize(1024, 768);
  OpenDebt(s, 77);
  s.fe().RefreshGame();
  // The 300 ms wait gives the prompt time to appear with its figures before the picture is taken.
  QTest::qWait(300);
  QVERIFY(s.window().grab().save(QDir(dir).filePath(QStringLiteral("debt_prompt.png"))));
}

QTEST_MAIN(PlayerAidsTest)
#include "player_aids_test.moc"
