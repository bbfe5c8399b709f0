/*
 * Checks the bank's money rules: the settlement made after a lap past Go (10% on deposits, 15% on
 * loans, repayment from cash, deposit, mortgages or sales, else bankruptcy), both loan limits, the
 * reading of typed amounts, the bank dialog's pages, refusals and results, and the ceiling that
 * clips balances and takeover prices. The Settlement fixture answers windows through the fixture's
 * on_modal hook: each bank dialog is counted and cancelled at once, and a Manage window runs the
 * test's in_manage callback. Table tests call SetUp again and reset the record for every row,
 * since one fixture serves all rows.
 */
#include "economy/bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "economy/disposal.h"
#include "economy/economy_fixture.h"
#include "economy/manage.h"
#include "economy/transactions.h"
#include "engine/turn.h"
#include "state/ranking.h"
#include "support/event_log.h"

namespace quorbis {
namespace {

using testing::Buy;
using testing::Contains;
using testing::GameFixture;
using testing::Stand;

// A person at the bank; the bank dialog that follows the settlement is
// cancelled at once unless a test answers it.
struct Settlement : ::testing::Test {
  GameFixture f;
  int bank_dialogs = 0;
  // Replaced by tests that must act inside the Manage window; the default does nothing.
  std::function<void()> in_manage = [] {};
  void SetUp() override {
    // Cancelling the bank dialog from inside the hook lets the call that opened it return; the
    // counter lets tests check that the dialog followed exactly once.
    f.ui.on_modal = [this](GameWindow w) {
      if (w == GameWindow::Bank) {
        ++bank_dialogs;
        BankCancel(f.g);
      }
      if (w == GameWindow::Manage) in_manage();
    };
    f.g.CurPlayer = 0;
  }
  Player& ann() { return f.P(0); }
};

TEST_F(Settlement, InterestAndRepaymentFromCashAndDeposit) {
  struct Case {
    const char* name;
    bool passed_go;
    Dollars cash, deposit, loan;
    Dollars cash_after, deposit_after;
    const char* tip;
  } cases[] = {
      {"a deposit earns 10%", true, 0, 1000, 0, 0, 1100, nullptr},
      {"cash and deposit repay together", true, 800, 500, 1000, 0, 200,
       "Ann repaid the loan of $1,150"},
      {"cash alone repays", true, 2000, 0, 1000, 850, 0, "Ann repaid the loan of $1,150"},
      {"no lap, no settlement", false, 300, 1000, 1000, 300, 1000, nullptr},
      {"halves of the interest go to even", true, 0, 15, 0, 0, 16, nullptr},
  };
  // Worked rows: a 1000 deposit grows to 1100; with 800 cash, 500 deposit and a 1000 loan, the
  // deposit becomes 550 and the 1150 due takes all 800 cash and 350 of it, leaving 200; 2000 cash
  // less 1150 leaves 850; a 15 deposit becomes 16.5, rounded to the even 16.
  for (const Case& c : cases) {
    // SetUp runs again so the hooks are fresh and CurPlayer is 0 for each row; the records and the
    // counter are cleared by hand.
    SetUp();
    f.ui.ClearRecords();
    bank_dialogs = 0;
    // A fresh record drops what the previous row left; only the name is restored, since the tips
    // are matched by it.
    ann() = Player{};
    ann().Name = "Ann";
    ann().PassedGo = c.passed_go;
    ann().Cash = c.cash;
    ann().Deposit = c.deposit;
    ann().Loan = c.loan;
    SettleBankAccount(f.g);
    EXPECT_EQ(ann().Cash, c.cash_after) << c.name;
    EXPECT_EQ(ann().Deposit, c.deposit_after) << c.name;
    // After a lap the loan is settled to 0 in every row, and PassedGo is cleared whether or not a
    // lap was made.
    EXPECT_EQ(ann().Loan, c.passed_go ? 0 : c.loan) << c.name;
    EXPECT_FALSE(ann().PassedGo) << c.name;
    if (c.tip) {
      EXPECT_TRUE(Contains(f.ui.tips, c.tip)) << c.name;
    }
    // The bank dialog opens after every settlement, even in the row with no lap.
    EXPECT_EQ(bank_dialogs, 1) << "the bank dialog follows: " << c.name;
  }
}

TEST(RobotSettlement, ShortfallIsSoldOffOrEndsInBankruptcy) {
  GameFixture f({{"Ann"}, {"Bob", true, RobotLevel::Easy}});
  Buy(f, 1, 26);  // sale value 280
  Buy(f, 1, 28);  // sale value 245
  Player& bob = f.P(1);
  bob.PassedGo = true;
  bob.Cash = 300;
  bob.Deposit = 400;
  bob.Loan = 1000;
  Dollars cash_when_selling = 0;
  Dollars loan_when_selling = 0;
  std::vector<EventType> order;
  // Records the order of events and, at the first Sale, Bob's cash and loan as they stood before
  // that sale.
  f.ui.on_event = [&](const GameEvent& e) {
    order.push_back(e.type);
    if (e.type == EventType::Sale && cash_when_selling == 0) {
      cash_when_selling = bob.Cash;  // before the sale's cash is added
      loan_when_selling = bob.Loan;
    }
  };
  f.g.CurPlayer = 1;
  SettleBankAccount(f.g);
  // Deposit 440 goes to the cash; the loan of 1150 stays on his record until
  // the sales have raised the shortfall of 410, and is repaid after them.
  EXPECT_EQ(cash_when_selling, 300 + 440);
  EXPECT_EQ(loan_when_selling, 1150);
  EXPECT_EQ(bob.Deposit, 0);
  // 740 less the 1150 repaid is −410, plus the two sales of 280 and 245, leaving 115.
  EXPECT_EQ(bob.Cash, -410 + 280 + 245);
  EXPECT_EQ(bob.Loan, 0);
  EXPECT_FALSE(bob.Bankrupt);
  const auto sale = std::find(order.begin(), order.end(), EventType::Sale);
  const auto repaid = std::find(order.begin(), order.end(), EventType::LoanRepaid);
  // The first Sale must come before the LoanRepaid event, which must be present.
  EXPECT_TRUE(sale < repaid && repaid != order.end());

  // A second game: $100 cash, no deposit and nothing to sell cannot meet the 1150 due, so Bob goes
  // bankrupt.
  GameFixture poor({{"Ann"}, {"Bob", true, RobotLevel::Easy}});
  poor.P(1).PassedGo = true;
  poor.P(1).Loan = 1000;
  poor.P(1).Cash = 100;
  poor.g.CurPlayer = 1;
  testing::EventLog poor_log(poor.ui);
  SettleBankAccount(poor.g);
  EXPECT_TRUE(poor.P(1).Bankrupt);
  // Never repaid: the bankruptcy writes the loan (1150) and the cash off.
  EXPECT_EQ(poor_log.Count(EventType::LoanRepaid), 0);
  EXPECT_EQ(poor.P(1).Loan, 0);
  ASSERT_EQ(poor_log.Count(EventType::Bankruptcy), 1);
  for (const GameEvent& e : poor_log.events)
    if (e.type == EventType::Bankruptcy) {
      // The Bankruptcy event reports the cash, 100, in a and the loan written off, 1150, in d.
      EXPECT_EQ(e.a, 100);
      EXPECT_EQ(e.d, 1150);
    }
}

TEST_F(Settlement, PersonRaisesTheRepaymentInTheModalMortgageDialog) {
  Buy(f, 0, 26);  // mortgage value 200
  Buy(f, 0, 28);  // mortgage value 175
  ann().PassedGo = true;
  ann().Cash = 0;
  ann().Loan = 200;  // 230 due
  // Inside the mortgage window Done is refused while the account is short: 0 − 230 cannot pay, nor
  // −230 + 200 = −30; with 175 more it reaches 145 and Done succeeds.
  in_manage = [&] {
    EXPECT_TRUE(f.g.ManageModal);
    EXPECT_EQ(f.g.ManageMode, DisposeKind::Mortgage);
    EXPECT_EQ(f.g.ResumeAfterManage, ResumePoint::BankSettlement);
    EXPECT_TRUE(ManageGiveUpOffered(f.g));
    ManageDone(f.g);  // still short: refused
    EXPECT_TRUE(f.g.ManageDialogOpen);
    ManageCardClick(f.g, 26);
    ManageDone(f.g);  // -30: still refused
    EXPECT_TRUE(f.g.ManageDialogOpen);
    ManageCardClick(f.g, 28);
    ManageDone(f.g);
  };
  SettleBankAccount(f.g);
  EXPECT_TRUE(Contains(f.ui.tips,
                       "You have no enough money to repay loan. You have to dispose "
                       "your assets to complete repaying"));
  EXPECT_TRUE(Contains(f.ui.tips, "You still have loans to repay "));
  EXPECT_TRUE(Contains(f.ui.tips, "Ann repaid the loan of $230"));
  EXPECT_EQ(ann().Cash, -230 + 200 + 175);
  EXPECT_EQ(ann().Loan, 0);
  EXPECT_FALSE(f.g.DebtPending);
  EXPECT_EQ(f.g.ResumeAfterManage, ResumePoint::None);
  EXPECT_FALSE(f.g.ManageDialogOpen);
  // After the debt is settled the bank dialog still opens once, and no window is left stuck at the
  // end.
  EXPECT_EQ(bank_dialogs, 1);
  EXPECT_EQ(f.ui.stuck_modals, 0);
}

TEST_F(Settlement, ThePersonMaySellInTheLoanDialogWhenMortgagesFallShort) {
  Buy(f, 0, 26);  // mortgage 200, sale 280
  ann().PassedGo = true;
  ann().Cash = 0;
  ann().Loan = 200;  // 230 due: more than the mortgage, less than the sale
  in_manage = [&] {
    ASSERT_TRUE(ManageModeSwitchOffered(f.g));
    // The switch to Upgrade is refused and the mode stays Mortgage, while Sell is allowed; selling
    // square 26 for 280 against 230 due leaves 50 and returns the square to the bank.
    ManageSwitchMode(f.g, DisposeKind::Upgrade);
    EXPECT_EQ(f.g.ManageMode, DisposeKind::Mortgage) << "the loan dialog does not spend";
    ManageSwitchMode(f.g, DisposeKind::Sell);
    ManageCardClick(f.g, 26);
    ManageDone(f.g);
  };
  SettleBankAccount(f.g);
  EXPECT_EQ(ann().Cash, 50);
  EXPECT_EQ(ann().Loan, 0);
  EXPECT_EQ(f.S(26).Owner, -1);
}

TEST_F(Settlement, ThePersonCanGiveUpInTheLoanDialog) {
  Buy(f, 0, 26);
  ann().PassedGo = true;
  ann().Cash = 0;
  ann().Loan = 200;
  GameFixture* fx = &f;
  in_manage = [fx] {
    ASSERT_TRUE(ManageGiveUpOffered(fx->g));
    ManageGiveUp(fx->g);
  };
  // Bob is made a person and owns square 2, so another player holds property, yet Ann's square 26
  // still goes to the bank.
  f.P(1).IsRobot = false;
  Buy(f, 1, 2);
  f.g.CurPlayer = 0;
  SettleBankAccount(f.g);
  EXPECT_TRUE(ann().Bankrupt);
  EXPECT_EQ(f.S(26).Owner, -1) << "a loan is owed to the bank";
  // A bankrupt player gets no bank dialog after the settlement.
  EXPECT_EQ(bank_dialogs, 0);
  EXPECT_EQ(f.ui.stuck_modals, 0);
}

TEST_F(Settlement, PersonWhoCannotRaiseTheRepaymentGoesBankruptAtOnce) {
  // Half the prices of his squares would cover the loan, but they are all
  // mortgaged already: nothing can be raised, so no dialog is opened.
  GameFixture three{{{"Ann"}, {"Bob"}, {"Cid"}}};
  Buy(three, 0, 26);
  Stand(three, 0, 26);
  DisposeAsset(three.g, 26, DisposeKind::Mortgage);
  Player& p = three.P(0);
  p.PassedGo = true;
  p.Cash = 0;
  p.Loan = 150;
  int dialogs = 0;
  three.ui.on_modal = [&](GameWindow) { ++dialogs; };
  three.g.CurPlayer = 0;
  SetLoanLimitToHalfAssets(three.g);
  // The half-assets limit of 200 would cover the 150 loan with its interest, yet the settlement
  // goes by what can still be raised, which is nothing.
  EXPECT_EQ(three.g.LoanLimit, 200);
  SettleBankAccount(three.g);
  EXPECT_TRUE(p.Bankrupt);
  // No window opens at all, neither the manage window nor the bank dialog.
  EXPECT_EQ(dialogs, 0);
}

TEST(LoanLimit, IsAThirdOfTheUnmortgagedSquaresPlusLiquidMoney) {
  GameFixture f;
  Buy(f, 0, 2);
  Buy(f, 0, 6);
  f.P(0).Cash = 500;
  f.g.CurPlayer = 0;
  UpdateLoanLimit(f.g);
  EXPECT_EQ(f.g.LoanLimit, 560);  // 27, then 60.33 -> 60
  f.P(0).Deposit = 100;
  f.P(0).Loan = 300;
  SetMortgaged(f.g, 6, true);
  UpdateLoanLimit(f.g);
  // With square 6 mortgaged only square 2's 27 remains; the deposit is added and the loan
  // subtracted: 27 + 500 + 100 − 300 = 327.
  EXPECT_EQ(f.g.LoanLimit, 27 + 500 + 100 - 300);
  SetLoanLimitToHalfAssets(f.g);
  // The half-assets limit comes from the squares alone: 40 + 50 leaves out the cash, the deposit
  // and the loan.
  EXPECT_EQ(f.g.LoanLimit, 40 + 50);
}

TEST(BankAmount, ReadsTheDecimalNumberAtTheStart) {
  struct Case {
    const char* text;
    Dollars value;
    bool too_large;
  } cases[] = {
      {"100", 100, false},
      {"  250", 250, false},
      {"12abc", 12, false},
      {"", 0, false},
      {"abc", 0, false},
      {"-50", -50, false},
      {"+70", 70, false},
      {"100.5", 100, false},
      {"101.5", 102, false},
      {"100.51", 101, false},
      {"1e5", 1, false},
      {".5", 0, false},
      {"0x10", 0, false},
      {"2147483647", 2147483647, false},
      {"2147483647.5", 0, true},
      {"2147483648", 0, true},
      {"99999999999999999999999999", 0, true},
  };
  for (const Case& c : cases) {
    // Leading spaces and a sign are read, digits stop at the first other character ("1e5" gives 1,
    // "0x10" gives 0), and a fraction rounds half to even: 100.5 gives 100, 101.5 gives 102.
    // Anything rounding past 2147483647, such as 2147483647.5, is flagged too large with value 0.
    const BankAmount a = ParseBankAmount(c.text);
    EXPECT_EQ(a.value, c.value) << '"' << c.text << '"';
    EXPECT_EQ(a.too_large, c.too_large) << '"' << c.text << '"';
  }
}

// The bank dialog open for Ann: cash 1500, deposit 500, no squares.
struct BankDialog : ::testing::Test {
  GameFixture f;
  void SetUp() override {
    f.g.CurPlayer = 0;
    f.P(0).Deposit = 500;
    // BankDialogLoad works out LoanLimit from the account: with 1500 cash and 500 deposit it is
    // 2000, the maximum the loan page quotes.
    BankDialogLoad(f.g);
    f.g.BankDialogOpen = true;
  }
};

TEST_F(BankDialog, ChoicesAreEnabledByTheAccount) {
  EXPECT_TRUE(BankChoiceEnabled(f.g, kBankDeposit));
  EXPECT_TRUE(BankChoiceEnabled(f.g, kBankWithdrawal));
  EXPECT_TRUE(BankChoiceEnabled(f.g, kBankLoan));
  f.P(0).Deposit = 0;
  f.P(0).Cash = 5;
  BankDialogLoad(f.g);
  // With $5 cash and nothing else the limit is 5; deposit stays on, withdrawal is off with no
  // deposit, and loan is off.
  EXPECT_EQ(f.g.LoanLimit, 5);
  EXPECT_TRUE(BankChoiceEnabled(f.g, kBankDeposit));
  EXPECT_FALSE(BankChoiceEnabled(f.g, kBankWithdrawal));
  EXPECT_FALSE(BankChoiceEnabled(f.g, kBankLoan));
  // Choosing a disabled business is refused and the dialog stays on its front page, marked by −1.
  EXPECT_FALSE(BankChoose(f.g, kBankLoan));
  EXPECT_EQ(f.g.BankBusiness, -1);
}

TEST_F(BankDialog, HintsAndPages) {
  EXPECT_EQ(BankHint(kBankDeposit),
            "Deposit the surplus cash into the bank, You will receive a 10% interest per round.");
  EXPECT_EQ(BankHint(kBankWithdrawal), "Withdrawal money and interest from the bank");
  EXPECT_EQ(BankHint(kBankLoan), "Apply for a bank loan, The interest rate is 15% per round.");
  EXPECT_EQ(BankHint(-1), "Do a choice for the business you want.");

  ASSERT_TRUE(BankChoose(f.g, kBankLoan));
  const BankPage loan = BankPageFor(f.g);
  EXPECT_EQ(loan.title, "LOAN");
  EXPECT_EQ(loan.player, "A/C Name: Ann");
  EXPECT_EQ(loan.cash, "Cash in hand: $1,500");
  EXPECT_EQ(loan.balance, "Loan: $0");
  EXPECT_EQ(loan.amount_label, "Loan Amount: ");
  EXPECT_EQ(loan.hint, "Please set the loan amount. The maximum amount of loan is $2,000");
  // BankBack returns to the front page, BankBusiness −1.
  BankBack(f.g);
  EXPECT_EQ(f.g.BankBusiness, -1);
  ASSERT_TRUE(BankChoose(f.g, kBankDeposit));
  EXPECT_EQ(BankPageFor(f.g).balance, "Deposit: $500");
  EXPECT_EQ(BankPageFor(f.g).hint,
            "Please set the deposit amount. The minimum amount of deposit is $100.00");
  ASSERT_TRUE(BankChoose(f.g, kBankWithdrawal));
  EXPECT_EQ(BankPageFor(f.g).title, "WITHDRAWAL");
  EXPECT_EQ(BankPageFor(f.g).amount_label, "Withdrawal Amount: ");
}

TEST_F(BankDialog, OkRefusesWithAMessageAndChangesNothing) {
  struct Case {
    int business;
    const char* text;
    const char* message;
  } cases[] = {
      {kBankDeposit, "50", "The minimum amount of the deposit is $100. Please reset."},
      {kBankDeposit, "abc", "The minimum amount of the deposit is $100. Please reset."},
      {kBankDeposit, "-500", "The minimum amount of the deposit is $100. Please reset."},
      {kBankDeposit, "1501",
       "The amount of the deposit is more than your cash in hand. Please reset."},
      {kBankDeposit, "99999999999999999999", "The amount is too large. Please reset."},
      {kBankWithdrawal, "0", "The withdrawal amount must be more than $0. Please reset."},
      {kBankWithdrawal, "xyz", "The withdrawal amount must be more than $0. Please reset."},
      {kBankWithdrawal, "-20", "The withdrawal amount must be more than $0. Please reset."},
      {kBankWithdrawal, "501", "The withdrawal amount is more than your deposits. Please reset."},
      {kBankLoan, "2001", "The amount of the loan is more than your maximum loan. Please reset."},
      {kBankLoan, "99", "The minimum amount of the loan is $100. Please reset."},
      {kBankLoan, "-1000", "The minimum amount of the loan is $100. Please reset."},
      {kBankLoan, "3000000000", "The amount is too large. Please reset."},
  };
  // Each refusal shows exactly one message box prefixed "Bank: " and leaves every balance and the
  // open page as they were. Text read as 0, like "abc", or as negative gets the minimum message;
  // 1501 is over the 1500 cash, 501 over the 500 deposit, 2001 over the 2000 limit, and 3000000000
  // is past 2147483647.
  for (const Case& c : cases) {
    f.ui.message_boxes.clear();
    ASSERT_TRUE(BankChoose(f.g, c.business));
    EXPECT_FALSE(BankOk(f.g, c.text)) << c.text;
    EXPECT_EQ(f.ui.message_boxes, std::vector<std::string>{std::string("Bank: ") + c.message})
        << c.text;
    EXPECT_EQ(f.P(0).Cash, 1500) << c.text;
    EXPECT_EQ(f.P(0).Deposit, 500) << c.text;
    EXPECT_EQ(f.P(0).Loan, 0) << c.text;
    EXPECT_EQ(f.g.BankBusiness, c.business) << "the page stays open: " << c.text;
  }
}

TEST_F(BankDialog, CompletedBusinessUpdatesTheAccountAndReturnsToTheFrontPage) {
  struct Case {
    int business;
    const char* text;
    Dollars cash, deposit, loan;
  } cases[] = {
      {kBankDeposit, "100", 1400, 600, 0},
      {kBankWithdrawal, "250.5", 1750, 250, 0},
      {kBankLoan, "300", 1800, 500, 300},
  };
  for (const Case& c : cases) {
    // SetUp and the resets undo the previous row's business before each row.
    SetUp();
    f.P(0).Cash = 1500;
    f.P(0).Deposit = 500;
    f.P(0).Loan = 0;
    BankDialogLoad(f.g);
    ASSERT_TRUE(BankChoose(f.g, c.business));
    // The withdrawal "250.5" rounds half to even to 250, leaving 1750 cash and 250 deposit.
    EXPECT_TRUE(BankOk(f.g, c.text)) << c.text;
    EXPECT_EQ(f.P(0).Cash, c.cash) << c.text;
    EXPECT_EQ(f.P(0).Deposit, c.deposit) << c.text;
    EXPECT_EQ(f.P(0).Loan, c.loan) << c.text;
    EXPECT_EQ(f.g.BankBusiness, -1) << c.text;
  }
  // Loans taken in one visit add up, each within the limit of the moment.
  EXPECT_EQ(f.g.LoanLimit, 1800 + 500 - 300);
  ASSERT_TRUE(BankChoose(f.g, kBankLoan));
  EXPECT_TRUE(BankOk(f.g, "200"));
  EXPECT_EQ(f.P(0).Loan, 500);
}

TEST_F(BankDialog, CancelClosesAndTheActionCodeOpensItModal) {
  // Cancel closes the dialog directly; the rest checks the path through the bank action.
  BankCancel(f.g);
  EXPECT_FALSE(f.g.BankDialogOpen);
  int shown = 0;
  f.ui.on_modal = [&](GameWindow w) {
    if (w != GameWindow::Bank) return;
    ++shown;
    EXPECT_EQ(f.g.BankBusiness, -1);
    BankCancel(f.g);
  };
  Stand(f, 0, 21);
  // Standing on square 21 and taking the bank action opens the dialog on its front page; the
  // hook's cancel lets the call return.
  DoAssetAction(f.g, kBankDialog);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(f.ui.stuck_modals, 0);
}

}  // namespace
}  // namespace quorbis

namespace quorbis {
namespace {

// Balances near the money ceiling: interest credited up to it, the excess
// forfeited with a Ceiling event or a line in the history, never wrapped.
TEST_F(Settlement, BalancesAreHeldAtTheMoneyCeiling) {
  constexpr Dollars kTop = kMoneyCeiling;
  const std::string deposit_line =
      "Ann's deposit reached the limit of $1,000,000,000,000; the excess is forfeited";
  const std::string loan_line =
      "Ann's loan reached the limit of $1,000,000,000,000; the excess is forfeited";
  struct Case {
    const char* name;
    Dollars cash, deposit, loan;
    Dollars cash_after, deposit_after, loan_after;
    Dollars deposit_interest;
    bool deposit_line, loan_line;
  } cases[] = {
      {"interest up to the ceiling", 0, 950'000'000'000, 0, 0, kTop, 0, 50'000'000'000, true,
       false},
      {"a deposit at the ceiling earns nothing", 0, kTop, 0, 0, kTop, 0, 0, false, false},
      {"just under the ceiling", 0, kTop - 10, 0, 0, kTop, 0, 10, true, false},
      {"ordinary interest below it", 0, 90'000'000'000, 0, 0, 99'000'000'000, 0, 9'000'000'000,
       false, false},
      // A loan that cannot be repaid grows to the ceiling and no further;
      // his cash and deposit go towards it.
      {"a loan held at the ceiling", 5, 0, 900'000'000'000, 5 - kTop, 0, 0, 0, false, true},
  };
  // 950e9 plus 95e9 interest passes the ceiling, so only 50e9 is credited and the rest forfeited
  // with a history line; a deposit already at the ceiling earns nothing and writes no line; 900e9
  // owed grows by 15% to 1035e9 and is held at the ceiling.
  for (const Case& c : cases) {
    SetUp();
    f.ui.ClearRecords();
    ann() = Player{};
    ann().Name = "Ann";
    ann().PassedGo = true;
    ann().Cash = c.cash;
    ann().Deposit = c.deposit;
    ann().Loan = c.loan;
    std::vector<GameEvent> events;
    f.ui.on_event = [&](const GameEvent& e) { events.push_back(e); };
    // Should the manage window open, the player gives up; a bankrupt row then skips the balance
    // checks and only the events and history are compared.
    in_manage = [&] { ManageGiveUp(f.g); };
    SettleBankAccount(f.g);
    if (!ann().Bankrupt) {
      EXPECT_EQ(ann().Cash, c.cash_after) << c.name;
      EXPECT_EQ(ann().Deposit, c.deposit_after) << c.name;
      EXPECT_EQ(ann().Loan, c.loan_after) << c.name;
    }
    Dollars credited = 0;
    for (const GameEvent& e : events) {
      // Interest events carry the amount credited in a; their sum must match the row.
      if (e.type == EventType::Interest) credited += e.a;
      if (e.type == EventType::LoanDue) {
        // Any LoanDue event must report the ceiling as the amount due, which only the loan row
        // reaches.
        EXPECT_EQ(e.a, kTop) << c.name;
      }
    }
    EXPECT_EQ(credited, c.deposit_interest) << c.name;
    EXPECT_EQ(Contains(f.ui.history, deposit_line), c.deposit_line) << c.name;
    EXPECT_EQ(Contains(f.ui.history, loan_line), c.loan_line) << c.name;
  }
}

TEST(MoneyCeiling, CashPastItIsForfeitedWithAnEvent) {
  GameFixture f({{"Ann"}, {"Bob"}});
  std::vector<GameEvent> events;
  f.ui.on_event = [&](const GameEvent& e) { events.push_back(e); };
  f.P(0).Cash = kMoneyCeiling + 750;
  // Bob's deposit sits exactly at the ceiling, which raises no event.
  f.P(1).Deposit = kMoneyCeiling;
  HoldBalancesUnderCeiling(f.g);
  EXPECT_EQ(f.P(0).Cash, kMoneyCeiling);
  EXPECT_EQ(f.P(1).Deposit, kMoneyCeiling);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, EventType::Ceiling);
  EXPECT_EQ(events[0].player, 0);
  // The event carries the forfeited excess, 750, in a and the balance kind, 0 for cash, in b.
  EXPECT_EQ(events[0].a, 750);
  EXPECT_EQ(events[0].b, 0);
  EXPECT_TRUE(Contains(f.ui.history,
                       "Ann's cash reached the limit of $1,000,000,000,000; the excess is "
                       "forfeited"));
}

// The quick look over the seats' records must find an excess in any balance
// of any seat, and must leave alone the record of a seat nobody sits in.
TEST(MoneyCeiling, EveryBalanceOfEverySeatIsHeldAndEmptySeatsAreNot) {
  struct Case {
    int player;
    int balance;  // 0 cash, 1 deposit, 2 loan
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {2, 0}, {1, 2}};
  for (const Case& c : cases) {
    GameFixture f({{"Ann"}, {"Bob"}, {"Cat"}});
    std::vector<GameEvent> events;
    f.ui.on_event = [&](const GameEvent& e) { events.push_back(e); };
    // The fourth record holds no player: its figures are not the game's.
    f.g.Players[3].Cash = 5 * kMoneyCeiling;
    Player& p = f.P(c.player);
    Dollars* balances[] = {&p.Cash, &p.Deposit, &p.Loan};
    *balances[c.balance] = kMoneyCeiling + 1;
    HoldBalancesUnderCeiling(f.g);
    EXPECT_EQ(*balances[c.balance], kMoneyCeiling) << c.player << " " << c.balance;
    EXPECT_EQ(f.g.Players[3].Cash, 5 * kMoneyCeiling);
    ASSERT_EQ(events.size(), 1u) << c.player << " " << c.balance;
    EXPECT_EQ(events[0].player, c.player);
    EXPECT_EQ(events[0].a, 1);
    EXPECT_EQ(events[0].b, c.balance);
  }
  // Below the ceiling nothing moves, whatever an empty seat's record says.
  GameFixture f({{"Ann"}, {"Bob"}});
  // An empty seat far over the ceiling and cash exactly at it raise no event and are left as they
  // are.
  f.g.Players[2].Deposit = 2 * kMoneyCeiling;
  f.P(0).Cash = kMoneyCeiling;
  std::vector<GameEvent> events;
  f.ui.on_event = [&](const GameEvent& e) { events.push_back(e); };
  HoldBalancesUnderCeiling(f.g);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(f.g.Players[2].Deposit, 2 * kMoneyCeiling);
}

TEST(MoneyCeiling, TakeoverPricesGrowByHalfUpToTheCeiling) {
  struct Case {
    Dollars price, new_price;
  } cases[] = {
      {300, 450}, {25, 38}, {700'000'000'000, kMoneyCeiling}, {kMoneyCeiling, kMoneyCeiling}};
  for (const Case& c : cases) {
    GameFixture f({{"Ann"}, {"Bob"}});
    Buy(f, 1, 26);
    f.g.Squares[26].Price = c.price;
    // Three times the price gives Ann enough cash for the takeover in every row.
    f.P(0).Cash = 3 * c.price;
    std::vector<GameEvent> events;
    f.ui.on_event = [&](const GameEvent& e) { events.push_back(e); };
    Stand(f, 0, 26);
    DoAssetAction(f.g, kTakeover);
    EXPECT_EQ(f.g.Squares[26].Owner, 0) << c.price;
    EXPECT_EQ(f.g.Squares[26].Price, c.new_price) << c.price;
    bool reported = false;
    for (const GameEvent& e : events)
      if (e.type == EventType::Takeover) reported = e.c == c.new_price && e.a == 3 * c.price;
    EXPECT_TRUE(reported) << c.price;
  }
}

}  // namespace
}  // namespace quorbis
