// The bank, card, casino and jail windows driven by clicks, for people and
// for computer players: what each shows, what each click does to the game,
// and which messages and history lines follow.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <memory>
#include <set>

#include "cards/cards.h"
#include "cards/casino.h"
#include "cards/jail.h"
#include "economy/bank.h"
#include "economy/groups.h"
#include "economy/manage.h"
#include "engine/card_turn.h"
#include "engine/turn.h"
#include "state/board.h"
#include "state/holdings.h"
#include "state/ui_calls.h"
#include "ui/plain_windows.h"
#include "ui/pump.h"
#include "ui/send_command.h"
#include "ui/side_panel.h"
#include "window_test_support.h"

using namespace quorbis;
using namespace quorbis::ui;
using namespace quorbis::ui::testing;

namespace {

// A casino bet as the table on the wall reads, written out apart from the
// game's own rules: U even up to 10, L odd, K above 6, Y below 7, C only 12
// (paid twice).
bool BetWins(int field, int total) {
  // Each total is checked against every field by hand, so the test does not lean on the game's own
  // bet code. For example, a total of 11 wins on L (odd) and K (above 6), and loses on U (odd), Y
  // (not below 7) and C (not 12). Any value that is not one of the five fields counts as a loss.
  switch (field) {
    case kBetU:
      return total % 2 == 0 && total <= 10;
    case kBetL:
      return total % 2 == 1;
    case kBetK:
      return total > 6;
    case kBetY:
      return total < 7;
    case kBetC:
      return total == 12;
    default:
      return false;
  }
}

// Searches the window's five zones for the one whose field is `field`. It returns -1 when no zone
// maps to that field, so callers pass only real fields; the refusal test skips the click when its
// field is -1.
int ZoneOfField(int field) {
  for (int zone = 0; zone < 5; ++zone)
    if (CasinoWindow::FieldOfZone(zone) == field) return zone;
  return -1;
}

// Clicks the centre of the zone's rectangle, as a mouse would. The window's own hit test then
// picks the field, rather than the test setting the choice directly.
void ClickField(CasinoWindow* w, int field) {
  QTest::mouseClick(w, Qt::LeftButton, {}, CasinoWindow::ZoneRect(ZoneOfField(field)).center());
}

// Select-all plus Backspace clears whatever the box holds, such as the default "10", before the
// new text is typed key by key. Typing through key events puts the text through the box's own
// input handling, which is how "1x00" ends up as "100".
void TypeStake(CasinoWindow* w, const QString& text) {
  w->stake()->selectAll();
  QTest::keyClick(w->stake(), Qt::Key_Backspace);
  QTest::keyClicks(w->stake(), text);
}

// Every card of the deck used but `keep`, so that the next draw is `keep`.
void OnlyCardLeft(Game& g, int deck, int keep) {
  // Deck 0 is the luck deck and any other value is the chance deck. Only indexes 0 to 15 are
  // touched, so every card in that range except `keep` is marked used. For example, with keep 9,
  // cards 0 to 8 and 10 to 15 are used and only card 9 is left to draw.
  auto& cards = deck == 0 ? g.LuckCards : g.ChanceCards;
  for (int i = 0; i < 16; ++i) cards[i].Used = i != keep;
}

}  // namespace

// Every slot builds its own GameOnScreen, so no window, flag or amount carries from one test into
// the next. Checks made inside a WhileModal body return only from that lambda, so each slot checks
// QTest::currentTestFailed() once the window has closed.
class GameWindowsTest : public QObject {
  Q_OBJECT
 private slots:
  void bankFrontPageOffersWhatTheAccountAllows();
  void bankBusinessMovesMoneyAndReturnsToTheFrontPage();
  void bankRefusalsAreWarningBoxesTitledBank();
  void computerPlayerBanksWithoutTheWindow();
  void casinoRefusalsAreWarningBoxesTitledBet();
  void casinoPaysAtItsOdds();
  void postedWorkWaitsForTheOutermostLoopUnlessTheWindowPostedIt();
  void casinoFrameFlashesAndCoinFollowsTheLastChoice();
  void computerPlayerBetsWithoutTheWindow();
  void personCardWaitsForOk();
  void computerCardPlaysAndClosesItself();
  void jailButtonsFollowCardsAndStays();
  void jailClicksReleaseOrKeepThePerson_data();
  void jailClicksReleaseOrKeepThePerson();
  void computerPlayerDecidesInItsJailWindow();
  void aClickInsideAStepWaitsForTheStepToEnd();
  void aRefusedAssetClickReturnsWithItsTipUp();
};

// --- Bank ------------------------------------------------------------------

void GameWindowsTest::bankFrontPageOffersWhatTheAccountAllows() {
  GameOnScreen s;
  StartIdlePeopleGame(s, 2);
  Game& g = s.g();
  Player& p = g.Players[g.CurPlayer];
  // The deposit button must be enabled in every row, even with $5 in cash. Withdrawal is expected
  // only where a deposit exists, and the loan only where the row allows it.
  const struct {
    const char* name;
    Dollars cash, deposit;
    bool withdrawal, loan;
  } cases[] = {
      {"cash only", 1000, 0, false, true},
      {"a deposit", 50, 200, true, true},
      {"five dollars and nothing else", 5, 0, false, false},
  };
  for (const auto& c : cases) {
    p.Cash = c.cash;
    p.Deposit = c.deposit;
    // The window is opened afresh for each row after the cash and deposit are set, so the front
    // page reflects that row's account.
    WhileModal(
        s, GameWindow::Bank, [&] { OpenBankDialog(g); },
        [&] {
          auto* bank = s.Open<BankWindow>(GameWindow::Bank);
          QVERIFY2(bank && bank->isVisible(), c.name);
          QCOMPARE(bank->choice(kBankDeposit)->text(), QStringLiteral("&Deposit"));
          QCOMPARE(bank->choice(kBankWithdrawal)->text(), QStringLiteral("&Withdrawal"));
          QCOMPARE(bank->choice(kBankLoan)->text(), QStringLiteral("&Loan"));
          QCOMPARE(bank->cancelButton()->text(), QStringLiteral("&Cancel"));
          QVERIFY2(bank->choice(kBankDeposit)->isEnabled(), c.name);
          QCOMPARE(bank->choice(kBankWithdrawal)->isEnabled(), c.withdrawal);
          QCOMPARE(bank->choice(kBankLoan)->isEnabled(), c.loan);
          QVERIFY(bank->cancelButton()->isVisible());
          // On the front page only Cancel shows; OK appears once a business page is chosen, as the
          // next test checks.
          QVERIFY(!bank->okButton()->isVisible());
          QTest::mouseClick(bank->cancelButton(), Qt::LeftButton);
          QVERIFY(WaitUntil([&] { return !s.fe().Window(GameWindow::Bank); }));
        });
    // A failed check inside the modal body only left the lambda, so the failure is caught here
    // before the next row runs.
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(!g.BankDialogOpen);
    QVERIFY(!g.GameOver());
  }
}

void GameWindowsTest::bankBusinessMovesMoneyAndReturnsToTheFrontPage() {
  GameOnScreen s;
  StartIdlePeopleGame(s, 2);
  Game& g = s.g();
  Player& p = g.Players[g.CurPlayer];
  p.Cash = 1000;
  const QString before = HistoryText(s);
  WhileModal(
      s, GameWindow::Bank, [&] { OpenBankDialog(g); },
      [&] {
        auto* bank = s.Open<BankWindow>(GameWindow::Bank);
        QVERIFY(bank);
        // Choosing a business hides the front-page choice and shows OK and Back. The amount is set
        // directly rather than typed. The wait for the choice to reappear is what shows the window
        // went back to the front page after the business.
        const auto business = [&](int kind, const char* amount) {
          QTest::mouseClick(bank->choice(kind), Qt::LeftButton);
          QVERIFY(bank->okButton()->isVisible());
          QVERIFY(bank->backButton()->isVisible());
          QVERIFY(!bank->choice(kind)->isVisible());
          bank->amount()->setText(QString::fromLatin1(amount));
          QTest::mouseClick(bank->okButton(), Qt::LeftButton);
          // A completed business goes back to the front page.
          QVERIFY(WaitUntil([&] { return bank->choice(kind)->isVisible(); }));
        };
        business(kBankDeposit, "400");
        // 1000 in cash less the 400 deposited leaves 600, and the deposit is 400.
        QCOMPARE(p.Cash, Dollars{600});
        QCOMPARE(p.Deposit, Dollars{400});
        QVERIFY(bank->choice(kBankWithdrawal)->isEnabled());
        business(kBankWithdrawal, "150.5");  // half to even: 150
        // Cash is 600 + 150 = 750 and the deposit is 400 - 150 = 250.
        QCOMPARE(p.Cash, Dollars{750});
        QCOMPARE(p.Deposit, Dollars{250});
        business(kBankLoan, "300");
        // Cash is 750 + 300 = 1050, and the loan is the full 300.
        QCOMPARE(p.Cash, Dollars{1050});
        QCOMPARE(p.Loan, Dollars{300});
        // Back leaves the page without doing business.
        QTest::mouseClick(bank->choice(kBankDeposit), Qt::LeftButton);
        QTest::mouseClick(bank->backButton(), Qt::LeftButton);
        QVERIFY(bank->choice(kBankDeposit)->isVisible());
        // Back did no business, so cash is still 1050.
        QCOMPARE(p.Cash, Dollars{1050});
        QTest::mouseClick(bank->cancelButton(), Qt::LeftButton);
        QVERIFY(WaitUntil([&] { return !s.fe().Window(GameWindow::Bank); }));
      });
  QVERIFY(!QTest::currentTestFailed());
  QVERIFY(!g.GameOver());
  QVERIFY(!g.BankDialogOpen);
  // A person's business is in the history as a computer player's is, the
  // newest first; Back and Cancel add nothing.
  const QString name = QString::fromStdString(p.Name.Trimmed());
  QStringList lines;
  for (const QString& line : AddedSince(s, before).split(QStringLiteral("\r\n")))
    if (line.startsWith(name)) lines << line;
  QCOMPARE(lines, QStringList({name + " borrowed $300", name + " withdrew $150",
                               name + " deposited $400"}));
}

void GameWindowsTest::bankRefusalsAreWarningBoxesTitledBank() {
  GameOnScreen s;
  StartIdlePeopleGame(s, 2);
  Game& g = s.g();
  Player& p = g.Players[g.CurPlayer];
  p.Cash = 1000;
  p.Deposit = 300;  // no squares: the loan limit is 1000 + 300 = 1300
  const struct {
    const char* name;
    int business;
    const char* amount;
    const char* message;
  } cases[] = {
      {"deposit below 100", kBankDeposit, "99",
       "The minimum amount of the deposit is $100. Please reset."},
      {"deposit of no number", kBankDeposit, "plenty",
       "The minimum amount of the deposit is $100. Please reset."},
      {"deposit above the cash", kBankDeposit, "1001",
       "The amount of the deposit is more than your cash in hand. Please reset."},
      {"withdrawal above the deposit", kBankWithdrawal, "301",
       "The withdrawal amount is more than your deposits. Please reset."},
      {"loan above the limit", kBankLoan, "1301",
       "The amount of the loan is more than your maximum loan. Please reset."},
      {"loan below 100", kBankLoan, "99", "The minimum amount of the loan is $100. Please reset."},
  };
  WhileModal(
      s, GameWindow::Bank, [&] { OpenBankDialog(g); },
      [&] {
        auto* bank = s.Open<BankWindow>(GameWindow::Bank);
        QVERIFY(bank);
        // All refusals share one open window. Each row picks its page, sets the amount and arms
        // the box catcher before the OK click that raises the box.
        for (const auto& c : cases) {
          QTest::mouseClick(bank->choice(c.business), Qt::LeftButton);
          bank->amount()->setText(QString::fromLatin1(c.amount));
          SeenBox box;
          CatchNextBox(&box);
          QTest::mouseClick(bank->okButton(), Qt::LeftButton);
          QVERIFY2(WaitUntil([&] { return box.seen; }), c.name);
          QCOMPARE(box.title, QStringLiteral("Bank"));
          QCOMPARE(box.icon, QMessageBox::Warning);
          QCOMPARE(box.text, QString::fromLatin1(c.message));
          // Nothing changed and the page stays open for another try.
          QTest::qWait(5);
          QCOMPARE(p.Cash, Dollars{1000});
          QCOMPARE(p.Deposit, Dollars{300});
          QCOMPARE(p.Loan, Dollars{0});
          QVERIFY2(bank->okButton()->isVisible(), c.name);
          // Back returns to the front page, so the next row can pick its own business.
          QTest::mouseClick(bank->backButton(), Qt::LeftButton);
        }
        QTest::mouseClick(bank->cancelButton(), Qt::LeftButton);
        QVERIFY(WaitUntil([&] { return !s.fe().Window(GameWindow::Bank); }));
      });
  QVERIFY(!QTest::currentTestFailed());
  QVERIFY(!g.GameOver());
}

void GameWindowsTest::computerPlayerBanksWithoutTheWindow() {
  GameOnScreen s;
  StartIdlePeopleGame(s, 2);
  Game& g = s.g();
  Player& p = g.Players[g.CurPlayer];
  p.IsRobot = true;
  p.Level = RobotLevel::Easy;
  p.PassedGo = true;
  p.Cash = 2000;
  p.Loan = 1000;
  bool bank_seen = false;
  // The sampler keeps polling while the settlement runs. A single moment with the bank window up
  // would set the flag.
  Sampler sampler([&] { bank_seen |= s.fe().Window(GameWindow::Bank) != nullptr; });
  // RunLater calls the settlement from a later event and raises `returned` once it comes back.
  // This lets the test keep sampling and waiting while the game's code runs.
  auto returned = RunLater([&] { SettleBankAccount(g); });
  QVERIFY(WaitUntil([&] { return *returned; }));
  QVERIFY(!bank_seen);
  QCOMPARE(p.Loan, Dollars{0});
  QVERIFY(HistoryText(s).contains(QStringLiteral("Ann repaid the loan of $1,150")));
}

// --- Casino ----------------------------------------------------------------

void GameWindowsTest::casinoRefusalsAreWarningBoxesTitledBet() {
  GameOnScreen s;
  StartIdlePeopleGame(s, 2);
  Game& g = s.g();
  Player& p = g.Players[g.CurPlayer];
  p.Cash = 200;
  const struct {
    const char* name;
    const char* stake;
    int field;
    const char* message;
  } cases[] = {
      {"stake of 9", "9", kBetU, "The minimum bet amount is 10. Please rebet."},
      {"no stake", "", kBetU, "The minimum bet amount is 10. Please rebet."},
      {"a dollar over the cash", "201", kBetK,
       "The bet amount is more than your cash. Please rebet."},
      {"no field chosen", "10", -1, "Please do a choice. What you wanna bet."},
  };
  for (const auto& c : cases) {
    WhileModal(
        s, GameWindow::Casino, [&] { OpenCasinoWindow(g); },
        [&] {
          auto* casino = s.Open<CasinoWindow>(GameWindow::Casino);
          QVERIFY(casino);
          // The stake box opens holding 10, which is the minimum the messages name.
          QCOMPARE(casino->stake()->text(), QStringLiteral("10"));
          QCOMPARE(casino->playButton()->text(), QStringLiteral("&Play"));
          QCOMPARE(casino->playButton()->toolTip(), QStringLiteral("Click to play"));
          QCOMPARE(casino->cancelButton()->text(), QStringLiteral("&Cancel"));
          if (c.field >= 0) ClickField(casino, c.field);
          TypeStake(casino, QString::fromLatin1(c.stake));
          SeenBox box;
          CatchNextBox(&box);
          QTest::mouseClick(casino->playButton(), Qt::LeftButton);
          QVERIFY2(WaitUntil([&] { return box.seen; }), c.name);
          QCOMPARE(box.title, QStringLiteral("Bet"));
          QCOMPARE(box.icon, QMessageBox::Warning);
          QCOMPARE(box.text, QString::fromLatin1(c.message));
          QTest::qWait(5);
          QCOMPARE(p.Cash, Dollars{200});
          // A refusal keeps the bet window open with its flag set, so the player can bet again;
          // Cancel then closes it.
          QVERIFY2(g.BetDialogOpen && casino->isVisible(), c.name);
          QTest::mouseClick(casino->cancelButton(), Qt::LeftButton);
          QVERIFY(WaitUntil([&] { return !s.fe().Window(GameWindow::Casino); }));
        });
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(!g.GameOver());
    QCOMPARE(p.Cash, Dollars{200});
  }
}

void GameWindowsTest::casinoPaysAtItsOdds() {
  GameOnScreen s(11);
  StartIdlePeopleGame(s, 2);
  Game& g = s.g();
  Player& p = g.Players[g.CurPlayer];
  // The total is only on the table while the result is shown.
  int total = 0;
  // The sampler catches the total while it is on the table, since it is only there while the
  // result is shown. `total` is reset before each round, so a round whose total was never seen
  // fails the 2-to-12 check.
  Sampler sampler([&] {
    if (g.BetTotal > 0) total = g.BetTotal;
  });
  int wins = 0, losses = 0;
  for (int round = 0; round < 30; ++round) {
    // Thirty rounds cycle through every field in turn, and each starts from $1000 with a stake of
    // 100.
    const int field = round % kBetFieldCount;
    p.Cash = 1000;
    total = 0;
    const QString before = HistoryText(s);
    WhileModal(
        s, GameWindow::Casino, [&] { OpenCasinoWindow(g); },
        [&] {
          auto* casino = s.Open<CasinoWindow>(GameWindow::Casino);
          QVERIFY(casino);
          ClickField(casino, field);
          TypeStake(casino, QStringLiteral("1x00"));  // letters are dropped as typed
          QCOMPARE(casino->stake()->text(), QStringLiteral("100"));
          QTest::mouseClick(casino->playButton(), Qt::LeftButton);
          QVERIFY(WaitUntil([&] { return !s.fe().Window(GameWindow::Casino); }));
        });
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(!g.GameOver());
    QVERIFY2(total >= 2 && total <= 12, "the total was shown");
    const bool won = BetWins(field, total);
    // C pays twice the stake. A win on C gives 1000 + 200 = 1200; a win on any other field gives
    // 1100; any loss gives 900.
    const Dollars paid = field == kBetC ? 200 : 100;
    const QString line =
        won ? QStringLiteral("Congratulations Ann! You won $%1 in Atlantic City").arg(paid)
            : QStringLiteral("Sorry Ann! You lost $100 in Atlantic City");
    QCOMPARE(p.Cash, won ? 1000 + paid : Dollars{900});
    QVERIFY2(AddedSince(s, before).contains(line), qPrintable(line));
    (won ? wins : losses) += 1;
  }
  // The seeded dice must give at least one win and one loss across the thirty rounds, so both the
  // payout line and the loss line are exercised.
  QVERIFY(wins > 0 && losses > 0);
}

// The casino's throw is paced by work its own click posts: that work runs in
// the window's loop while it is up; anything else posted waits for the
// outermost loop, so that it never runs nested in the turn that opened the
// window.
void GameWindowsTest::postedWorkWaitsForTheOutermostLoopUnlessTheWindowPostedIt() {
  GameOnScreen s;
  StartIdlePeopleGame(s, 2);
  Game& g = s.g();
  bool outer_ran = false;
  bool window_ran = false;
  // This is posted before the window opens, so it belongs to the outer loop and must wait until
  // the window has closed.
  s.fe().Post([&] { outer_ran = true; }, 0);
  WhileModal(
      s, GameWindow::Casino, [&] { OpenCasinoWindow(g); },
      [&] {
        // This is posted while the window is up, so it runs inside the window's loop.
        s.fe().Post([&] { window_ran = true; }, 0);
        QVERIFY(WaitUntil([&] { return window_ran; }));
        // The extra 50 ms gives the outer work time to run if it wrongly could.
        QTest::qWait(50);
        QVERIFY(!outer_ran);
        // Cancelling here closes the window from inside its own loop and lets WhileModal return.
        CasinoCancel(g);
      });
  QVERIFY(!QTest::currentTestFailed());
  // Once the window has closed, the outer loop runs the earlier post.
  QVERIFY(WaitUntil([&] { return outer_ran; }));
}

void GameWindowsTest::casinoFrameFlashesAndCoinFollowsTheLastChoice() {
  GameOnScreen s;
  StartIdlePeopleGame(s, 2);
  Game& g = s.g();
  const Dollars cash = g.Players[g.CurPlayer].Cash;
  WhileModal(
      s, GameWindow::Casino, [&] { OpenCasinoWindow(g); },
      [&] {
        auto* casino = s.Open<CasinoWindow>(GameWindow::Casino);
        QVERIFY(casino);
        // Before any throw, the dice area of the window shows the word CASINO.
        QCOMPARE(CasinoWindowFor(g).dice, std::string("CASINO"));
        // The frame runs through its five colours while the window waits.
        std::set<Rgb> frames;
        // Frame colours are gathered while the window waits. Five different ones must be seen,
        // among them red and black.
        Sampler sampler([&] { frames.insert(CasinoWindowFor(g).frame); });
        QVERIFY(WaitUntil([&] { return frames.size() == 5; }));
        QVERIFY(frames.count(RGB(255, 0, 0)) && frames.count(RGB(0, 0, 0)));
        // No field is chosen when the window opens. A second click replaces the first choice
        // instead of adding to it.
        QCOMPARE(CasinoWindowFor(g).choice, -1);
        ClickField(casino, kBetC);
        QCOMPARE(CasinoWindowFor(g).choice, int{kBetC});
        ClickField(casino, kBetL);
        QCOMPARE(CasinoWindowFor(g).choice, int{kBetL});
        QTest::mouseClick(casino->cancelButton(), Qt::LeftButton);
        QVERIFY(WaitUntil([&] { return !s.fe().Window(GameWindow::Casino); }));
      });
  QVERIFY(!QTest::currentTestFailed());
  QVERIFY(!g.GameOver());
  QVERIFY(!g.BetDialogOpen);
  QCOMPARE(g.Players[g.CurPlayer].Cash, cash);  // cancelled: no bet
}

void GameWindowsTest::computerPlayerBetsWithoutTheWindow() {
  GameOnScreen s;
  StartIdlePeopleGame(s, 2);
  Game& g = s.g();
  Player& p = g.Players[g.CurPlayer];
  p.IsRobot = true;
  p.Level = RobotLevel::Easy;
  p.Cash = 101;  // an Easy player bets $10 from $101 on
  bool casino_seen = false;
  Sampler sampler([&] { casino_seen |= s.fe().Window(GameWindow::Casino) != nullptr; });
  auto returned = RunLater([&] { RobotBet(g); });
  QVERIFY(WaitUntil([&] { return *returned; }));
  QVERIFY(!casino_seen);
  // The Easy bet is $10, so from $101 the cash ends at 111 on a win or 91 on a loss. The matching
  // history line is checked for whichever outcome the dice gave.
  if (p.Cash == 111) {
    QVERIFY(HistoryText(s).contains(QStringLiteral("Congratulations Ann! You won $10")));
  } else {
    QCOMPARE(p.Cash, Dollars{91});
    QVERIFY(HistoryText(s).contains(QStringLiteral("Sorry Ann! You lost $10")));
  }
}

// --- Cards -----------------------------------------------------------------

void GameWindowsTest::personCardWaitsForOk() {
  GameOnScreen s;
  StartIdlePeopleGame(s, 2);
  Game& g = s.g();
  Player& p = g.Players[g.CurPlayer];
  const Dollars cash = p.Cash;
  OnlyCardLeft(g, 0, 9);  // bank error in your favour: +200
  g.CardDeck = 0;
  // The current square and the token are set together, so the card's effect reads one position.
  g.CurSquare = p.Position = 3;
  OpenCardWindow(g);  // a person's window returns at once
  QVERIFY(s.IsOpen(GameWindow::Card));
  auto* card = s.Open<CardWindow>(GameWindow::Card);
  // OK is hidden while the card is first shown and appears a moment later. The text is checked
  // against the card's own text in capitals.
  QVERIFY(!card->okButton()->isVisible());
  QCOMPARE(card->text(), QString::fromStdString(std::string(CardText(0, 9))).toUpper());
  QVERIFY(WaitUntil([&] { return card->okButton()->isVisible(); }));
  QCOMPARE(card->okButton()->text(), QStringLiteral("&OK"));
  // The $200 is already paid before OK is clicked: the card acts first, then the window waits for
  // the person.
  QCOMPARE(p.Cash, cash + 200);
  QVERIFY(HistoryText(s).contains(QStringLiteral("Ann, ") +
                                  QString::fromStdString(std::string(CardText(0, 9)))));
  // The window waits for the person, then the turn goes on.
  QTest::qWait(20);
  QVERIFY(s.IsOpen(GameWindow::Card));
  QTest::mouseClick(card->okButton(), Qt::LeftButton);
  QVERIFY(WaitUntil([&] { return !g.CardDialogOpen && !s.fe().Window(GameWindow::Card); }));
  // After OK, the turn goes on to the dice window.
  QVERIFY(WaitUntil([&] { return s.IsOpen(GameWindow::Dice); }));
}

void GameWindowsTest::computerCardPlaysAndClosesItself() {
  GameOnScreen s;
  StartIdlePeopleGame(s, 2);
  Game& g = s.g();
  Player& p = g.Players[g.CurPlayer];
  p.IsRobot = true;
  const Dollars cash = p.Cash;
  OnlyCardLeft(g, 1, 11);  // bank dividend: +50
  g.CardDeck = 1;
  g.CurSquare = p.Position = 9;
  bool card_seen = false, ok_seen = false;
  // The sampler notes whether the card window was ever up and whether its OK button ever showed. A
  // computer player's card must show without OK.
  Sampler sampler([&] {
    if (auto* w = qobject_cast<CardWindow*>(s.fe().Window(GameWindow::Card))) {
      card_seen = true;
      ok_seen |= w->okButton()->isVisible();
    }
  });
  auto returned = RunLater([&] { OpenCardWindow(g); });
  // The card plays and the window closes in steps of their own.
  QVERIFY(WaitUntil([&] { return *returned && !g.CardDialogOpen; }));
  QVERIFY(card_seen);
  QVERIFY(!ok_seen);
  QVERIFY(!g.CardDialogOpen && !s.fe().Window(GameWindow::Card));
  QCOMPARE(p.Cash, cash + 50);
  // The drawn card is marked used in the chance deck.
  QVERIFY(g.ChanceCards[11].Used);
  QVERIFY(HistoryText(s).contains(QStringLiteral("Ann, ") +
                                  QString::fromStdString(std::string(CardText(1, 11)))));
}

// --- Jail ------------------------------------------------------------------

void GameWindowsTest::jailButtonsFollowCardsAndStays() {
  GameOnScreen s;
  StartIdlePeopleGame(s, 2);
  Game& g = s.g();
  Player& p = g.Players[g.CurPlayer];
  const struct {
    int cards, stays;
    bool use_card, stay;
  } cases[] = {{0, 0, false, true}, {1, 1, true, true}, {2, 2, true, false}};
  for (const auto& c : cases) {
    p.InJail = true;
    p.Position = 12;
    p.JailCards = static_cast<int16_t>(c.cards);
    p.JailTurns = static_cast<int16_t>(c.stays);
    OpenJailWindow(g);
    auto* jail = s.Open<JailWindow>(GameWindow::Jail);
    QVERIFY(jail);
    QCOMPARE(jail->button(kPostBail)->text(), QStringLiteral("&Post Bail $50"));
    QCOMPARE(jail->button(kStayInJail)->text(), QStringLiteral("&Stay in Jail"));
    QCOMPARE(jail->button(kUseCard)->text(), QStringLiteral("&Use Card"));
    QVERIFY(jail->button(kPostBail)->isVisible() && jail->button(kPostBail)->isEnabled());
    QCOMPARE(jail->button(kUseCard)->isVisible(), c.use_card);
    QVERIFY(jail->button(kStayInJail)->isVisible());
    QCOMPARE(jail->button(kStayInJail)->isEnabled(), c.stay);
    // Closing the window between rows makes each OpenJailWindow build its buttons afresh from that
    // row's counts.
    CloseGameWindow(g, GameWindow::Jail);
  }
}

void GameWindowsTest::jailClicksReleaseOrKeepThePerson_data() {
  QTest::addColumn<int>("button");
  QTest::addColumn<int>("cash");
  QTest::addColumn<bool>("released");
  QTest::addColumn<QString>("line");
  // Bail costs $50, so cash goes from 1500 to 1450. Using a card keeps the 1500 but spends the
  // card, and staying keeps both.
  QTest::newRow("bail") << int{kPostBail} << 1450 << true
                        << QStringLiteral("Ann Posted bail of $50");
  QTest::newRow("card") << int{kUseCard} << 1500 << true
                        << QStringLiteral("Ann used a card to leave Jail for free");
  QTest::newRow("stay") << int{kStayInJail} << 1500 << false
                        << QStringLiteral("Ann stays in Jail for another turn");
}

void GameWindowsTest::jailClicksReleaseOrKeepThePerson() {
  QFETCH(int, button);
  QFETCH(int, cash);
  QFETCH(bool, released);
  QFETCH(QString, line);
  GameOnScreen s;
  StartIdlePeopleGame(s, 2);
  Game& g = s.g();
  const int ann = g.CurPlayer;
  Player& p = g.Players[ann];
  p.Cash = 1500;
  p.InJail = true;
  p.Position = 12;
  p.JailCards = 1;
  OpenJailWindow(g);
  auto* jail = s.Open<JailWindow>(GameWindow::Jail);
  QTest::mouseClick(jail->button(button), Qt::LeftButton);
  // The jail flag clears first; then the turn goes on to a dice window for whoever throws next.
  QVERIFY(WaitUntil([&] { return !g.JailDialogOpen; }));
  QVERIFY(WaitUntil([&] { return s.IsOpen(GameWindow::Dice); }));
  QCOMPARE(p.InJail, !released);
  QCOMPARE(p.Cash, Dollars{cash});
  // Only the card button spends the single card.
  QCOMPARE(int{p.JailCards}, button == kUseCard ? 0 : 1);
  // The stay count is 1 after staying and 0 after a release.
  QCOMPARE(int{p.JailTurns}, released ? 0 : 1);
  QVERIFY(HistoryText(s).contains(line));
  // Released, the person throws next; staying, the other player does.
  QCOMPARE(g.CurPlayer == ann, released);
}

void GameWindowsTest::computerPlayerDecidesInItsJailWindow() {
  const struct {
    const char* name;
    RobotLevel level;
    Dollars cash;
    int cards;
    bool released;
    // The two Normal rows sit on either side of the cash at which a Normal player bails instead of
    // staying: $99 stays and $100 bails.
    const char* line;  // null: no message at all
  } cases[] = {
      {"easy with a card leaves quietly", RobotLevel::Easy, 500, 1, true, nullptr},
      {"normal with $99 stays", RobotLevel::Normal, 99, 0, false,
       "Ann stays in Jail for another turn"},
      {"normal with $100 bails", RobotLevel::Normal, 100, 0, true, "Ann Posted bail of $50"},
  };
  for (const auto& c : cases) {
    GameOnScreen s;
    StartIdlePeopleGame(s, 2);
    Game& g = s.g();
    Player& p = g.Players[g.CurPlayer];
    p.IsRobot = true;
    p.Level = c.level;
    p.Cash = c.cash;
    p.InJail = true;
    p.Position = 12;
    p.JailCards = static_cast<int16_t>(c.cards);
    bool jail_seen = false;
    // The sampler must see the jail window at least once, since a computer player's window is
    // still shown while it decides.
    Sampler sampler([&] { jail_seen |= s.fe().Window(GameWindow::Jail) != nullptr; });
    const QString before = HistoryText(s);
    // His turn in jail, as the turn engine plays it: the window on show a
    // while, then his decision in a step of its own.
    auto returned = RunLater([&] { MainLoop(g); });
    QVERIFY2(WaitUntil([&] { return *returned && jail_seen && !g.JailDialogOpen; }), c.name);
    QVERIFY2(!s.fe().Window(GameWindow::Jail), c.name);
    QCOMPARE(p.InJail, !c.released);
    // JailTurnOver is expected to be set exactly when the player stays.
    QCOMPARE(g.JailTurnOver, !c.released);
    const QString added = AddedSince(s, before);
    if (c.line) {
      QVERIFY2(added.contains(QString::fromLatin1(c.line)), c.name);
    } else {
      // With no message expected, no added history line may mention Jail at all.
      QVERIFY2(!added.contains(QStringLiteral("Jail")), c.name);
    }
  }
}

// --- Clicks ----------------------------------------------------------------

void GameWindowsTest::aClickInsideAStepWaitsForTheStepToEnd() {
  GameOnScreen s;
  StartIdlePeopleGame(s, 2);
  Game& g = s.g();
  const int ann = g.CurPlayer;
  // Owning square 8 and refreshing the game makes the action menu offer Sell, which the command
  // below relies on.
  SetOwner(g, 8, ann);
  RefreshGame(g);
  QVERIFY(ActionMenuFor(g, ann).sell);
  // A step of the game is under way, waiting in one of its pauses, when the
  // bar's Sell is clicked: the asset window waits for the step to end
  // instead of opening inside it. The answers to a window the step waits on
  // act at once.
  bool opened_inside = true;
  int business_inside = -1;
  // TurnScope marks a game step as under way, and Pause holds that step in one of its waits. The
  // single-shot timer fires during the pause, so its commands arrive as clicks inside the step.
  auto step_done = RunLater([&] {
    TurnScope step(g);
    QTimer::singleShot(5, qApp, [&] {
      // The command for the asset window is held back while the step runs. This is why
      // ManageDialogOpen is still false when the pause ends.
      SendCommand(g, CommandKind::OpenAssets, static_cast<int32_t>(DisposeKind::Sell));
      // Setting the bank flag makes the deposit an answer to a window the step waits on, so it
      // takes effect at once. The value is read and then both fields are reset, which leaves no
      // bank state behind.
      g.BankDialogOpen = true;
      SendCommand(g, CommandKind::BankBusiness, kBankDeposit);
      business_inside = g.BankBusiness;
      g.BankBusiness = -1;
      g.BankDialogOpen = false;
    });
    s.fe().Pause(20000);
    opened_inside = g.ManageDialogOpen;
  });
  QVERIFY(WaitUntil([&] { return *step_done; }));
  QVERIFY(!opened_inside);
  QCOMPARE(business_inside, kBankDeposit);
  // Once the step has ended, the held command opens the asset window for Ann in Sell mode.
  QVERIFY(WaitUntil([&] { return g.ManageDialogOpen; }));
  QCOMPARE(g.ManagePlayer, ann);
  QCOMPARE(g.ManageMode, DisposeKind::Sell);
}

// A refusal is the whole answer to a click in the asset window: the click
// returns with its tip up (shown as modal as any tip, where the game has the
// keyboard), and no loop waits inside the click for it to close.
void GameWindowsTest::aRefusedAssetClickReturnsWithItsTipUp() {
  GameOnScreen s;
  StartIdlePeopleGame(s, 2);
  Game& g = s.g();
  const int ann = g.CurPlayer;
  // Ann gets three squares, each passed through the asset-change step. With no cash, an upgrade
  // click on square 26 is refused.
  for (const int sq : {26, 28, 30}) {
    SetOwner(g, sq, ann);
    ApplyAssetChange(g, sq, ann);
  }
  g.Players[ann].Cash = 0;
  OpenManageDialog(g, DisposeKind::Upgrade, false);
  QVERIFY(g.ManageDialogOpen);
  // SendCommand comes back with the refusal tip still up and no nested loop running. The history
  // already holds the message, the tip then closes by itself, the asset window stays open, and
  // square 26 keeps class 0.
  SendCommand(g, CommandKind::AssetCard, 26);
  QVERIFY(s.fe().Tip() != nullptr);
  QCOMPARE(NestingDepth(), 0);
  QVERIFY(HistoryText(s).contains(QStringLiteral("You have no enough cash to upgrade.")));
  QVERIFY(WaitUntil([&] { return s.fe().Tip() == nullptr; }));
  QVERIFY(g.ManageDialogOpen);
  QCOMPARE(g.Squares[26].StarClass, 0);
}

QTEST_MAIN(GameWindowsTest)
#include "game_windows_test.moc"
