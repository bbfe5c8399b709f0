#include "economy/bank.h"

#include "economy/bankruptcy.h"
#include "economy/disposal.h"
#include "economy/manage.h"
#include "economy/transactions.h"
#include "state/ranking.h"
#include "state/ui_calls.h"

namespace quorbis {

namespace {

void RepaidTip(Game& g, int p, Dollars loan) {
  Tip(g, 1, [&] { return NameOf(g, p) + " repaid the loan of " + FormatMoney(loan); });
}

// A person short of the loan raises the rest in the asset dialog, opened
// modal in mortgage mode; he may give up there. Returns false when the
// repayment ended his game or the game itself.
bool RaiseLoanInDialog(Game& g, int p, Dollars loan) {
  g.ManageMode = DisposeKind::Mortgage;
  OpenManageDialog(g, DisposeKind::Mortgage, true);
  if (g.GameOver() || g.Players[p].Bankrupt) return false;
  if (g.Players[p].Cash < 0) {
    // The dialog closed without the money (it cannot, short of giving up):
    // the loan is not repaid and the bank takes what he has.
    DeclareBankrupt(g, -1, DebtCause::Loan);
    return false;
  }
  g.DebtPending = false;
  g.ResumeAfterManage = ResumePoint::None;
  g.DebtCreditor[p] = -1;
  RepaidTip(g, p, loan);
  return true;
}

// A balance with interest added: `balance * (100 + percent) / 100` rounded
// half to even on whole dollars, exact in 128 bits, and held at the money
// ceiling.
Dollars WithInterest(Dollars balance, int64_t percent) {
  const int64_t grown = ScaleHalfEven(balance, 100 + percent, 100);
  return grown > kMoneyCeiling ? kMoneyCeiling : grown;
}

}  // namespace

void UpdateLoanLimit(Game& g) {
  const Player& p = g.Players[g.CurPlayer];
  Dollars v = 0;
  for (int s = 1; s < kSquareCount; ++s) {
    const Square& sq = g.Squares[s];
    if (sq.Owner != g.CurPlayer || sq.Mortgaged) continue;
    v = (Currency::FromDollars(v) + Share(sq.Price, 1, 3)).ToDollars();
  }
  g.LoanLimit = v + p.Cash + p.Deposit - p.Loan;
}

void SetLoanLimitToHalfAssets(Game& g) {
  Dollars v = 0;
  for (int s = 1; s < kSquareCount; ++s) {
    const Square& sq = g.Squares[s];
    if (sq.Owner != g.CurPlayer) continue;
    v = (Currency::FromDollars(v) + Share(sq.Price, 1, 2)).ToDollars();
  }
  g.LoanLimit = v;
}

bool SettleBankAccount(Game& g) {
  const int id = g.CurPlayer;
  Player& p = g.Players[id];
  bool repaying_in_dialog = false;
  Dollars loan_in_dialog = 0;
  if (p.PassedGo) {
    p.PassedGo = false;
    const Dollars deposit = WithInterest(p.Deposit, 10);
    const Dollars loan = WithInterest(p.Loan, 15);
    if (deposit != p.Deposit || loan != p.Loan)
      Emit(g, {EventType::Interest, id, -1, -1, deposit - p.Deposit, loan - p.Loan});
    // The history tells the moment a balance first stands at the ceiling.
    if (deposit == kMoneyCeiling && p.Deposit != kMoneyCeiling) CeilingHistory(g, id, 1);
    if (loan == kMoneyCeiling && p.Loan != kMoneyCeiling) CeilingHistory(g, id, 2);
    p.Deposit = deposit;
    p.Loan = loan;
    if (p.Loan >= 1) {
      const Dollars due = p.Loan;
      if (p.Cash >= due) {
        p.Cash -= due;
        p.Loan = 0;
        Emit(g, {EventType::LoanRepaid, id, -1, -1, due, 0});
        RepaidTip(g, id, due);
      } else if (p.Cash + p.Deposit >= due) {
        Emit(g, {EventType::Withdrawal, id, -1, -1, due - p.Cash, 0});
        p.Deposit = p.Deposit + p.Cash - due;
        p.Cash = 0;
        p.Loan = 0;
        Emit(g, {EventType::LoanRepaid, id, -1, -1, due, 0});
        RepaidTip(g, id, due);
      } else {
        if (!p.IsRobot)
          Tip(g, 2, [] {
            return std::string(
                "You have no enough money to repay loan. You have to dispose your assets to "
                "complete repaying");
          });
        // The whole deposit goes towards the loan first.
        if (p.Deposit != 0) {
          Emit(g, {EventType::Withdrawal, id, -1, -1, p.Deposit, 0});
          p.Cash += p.Deposit;
          p.Deposit = 0;
        }
        if (p.IsRobot) {
          // The loan stays on his record until the forced sales have paid
          // it; should they fall short, the bankruptcy writes it off.
          SaleAssets(g, due - p.Cash);
          if (p.Cash < due) {
            DeclareBankrupt(g, -1, DebtCause::Loan);
            return false;
          }
          p.Cash -= due;
          p.Loan = 0;
          Emit(g, {EventType::LoanRepaid, id, -1, -1, due, 0});
          RepaidTip(g, id, due);
        } else {
          // A person's shortfall becomes a debt on his cash, raised in the
          // asset dialog like any other debt.
          p.Cash -= due;
          p.Loan = 0;
          Emit(g, {EventType::LoanDue, id, -1, -1, due, 0});
          if (p.Cash + GetDisposeValue(g) < 0) {
            // Even selling every unmortgaged square would not repay it.
            DeclareBankrupt(g, -1, DebtCause::Loan);
            return false;
          }
          OpenPersonDebt(g, -1, DebtCause::Loan);
          g.ResumeAfterManage = ResumePoint::BankSettlement;
          repaying_in_dialog = true;
          loan_in_dialog = due;
        }
      }
    }
  }
  CurrentPlayer(g, -1);
  // A computer player's business at the bank is his own decision.
  if (p.IsRobot) return true;
  if (repaying_in_dialog && !RaiseLoanInDialog(g, id, loan_in_dialog)) return false;
  if (g.GameOver()) return false;
  OpenBankDialog(g);
  return false;
}

// --- The bank dialog ------------------------------------------------------

void OpenBankDialog(Game& g) {
  BankDialogLoad(g);
  OpenWindow(g, GameWindow::Bank, WindowMode::Modal);
  // A front end that returns with the window still marked open has closed it.
  if (g.BankDialogOpen) CloseGameWindow(g, GameWindow::Bank);
  g.BankBusiness = -1;
}

void BankDialogLoad(Game& g) {
  g.BankBusiness = -1;
  UpdateLoanLimit(g);
}

std::string_view BankChoiceCaption(int business) {
  switch (business) {
    case kBankDeposit:
      return "&Deposit";
    case kBankWithdrawal:
      return "&Withdrawal";
    case kBankLoan:
      return "&Loan";
    default:
      return "";
  }
}

bool BankChoiceEnabled(const Game& g, int business) {
  const Player& p = g.Players[g.CurPlayer];
  switch (business) {
    case kBankDeposit:
      return true;
    case kBankWithdrawal:
      return p.Deposit != 0;
    case kBankLoan:
      return g.LoanLimit > 9;
    default:
      return false;
  }
}

std::string_view BankHint(int hovered_business) {
  switch (hovered_business) {
    case kBankDeposit:
      return "Deposit the surplus cash into the bank, You will receive a 10% interest per round.";
    case kBankWithdrawal:
      return "Withdrawal money and interest from the bank";
    case kBankLoan:
      return "Apply for a bank loan, The interest rate is 15% per round.";
    default:
      return "Do a choice for the business you want.";
  }
}

bool BankChoose(Game& g, int business) {
  if (!BankChoiceEnabled(g, business)) return false;
  g.BankBusiness = business;
  return true;
}

BankPage BankPageFor(const Game& g) {
  const Player& p = g.Players[g.CurPlayer];
  BankPage page;
  page.player = "A/C Name: " + p.Name.Trimmed();
  page.cash = "Cash in hand: " + FormatMoney(p.Cash);
  switch (g.BankBusiness) {
    case kBankDeposit:
      page.title = "DEPOSIT";
      page.balance = "Deposit: " + FormatMoney(p.Deposit);
      page.amount_label = "Deposit Amount: ";
      page.hint = "Please set the deposit amount. The minimum amount of deposit is $100.00";
      break;
    case kBankWithdrawal:
      page.title = "WITHDRAWAL";
      page.balance = "Deposit: " + FormatMoney(p.Deposit);
      page.amount_label = "Withdrawal Amount: ";
      page.hint = "Please set the withdrawal amount. ";
      break;
    case kBankLoan:
      page.title = "LOAN";
      page.balance = "Loan: " + FormatMoney(p.Loan);
      page.amount_label = "Loan Amount: ";
      page.hint =
          "Please set the loan amount. The maximum amount of loan is " + FormatMoney(g.LoanLimit);
      break;
    default:
      break;
  }
  return page;
}

BankAmount ParseBankAmount(std::string_view text) {
  BankAmount result;
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  auto is_digit = [&](size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
  Dollars whole = 0;
  bool any = false;
  for (; is_digit(i); ++i) {
    any = true;
    // Stop accumulating once beyond the cap: the value is refused anyway.
    if (!result.too_large) {
      whole = whole * 10 + (text[i] - '0');
      if (whole > kMaxBankAmount) result.too_large = true;
    }
  }
  // A decimal fraction, rounded half to even on its exact digits.
  if (i < text.size() && text[i] == '.' && is_digit(i + 1)) {
    any = true;
    ++i;
    const int first = text[i] - '0';
    bool rest_nonzero = false;
    for (++i; is_digit(i); ++i)
      if (text[i] != '0') rest_nonzero = true;
    if (first > 5 || (first == 5 && (rest_nonzero || whole % 2 == 1))) ++whole;
    if (whole > kMaxBankAmount) result.too_large = true;
  }
  if (!any) return result;
  if (result.too_large) {
    result.value = 0;
    return result;
  }
  result.value = negative ? -whole : whole;
  return result;
}

std::string_view BankAmountRefusal(const Game& g, std::string_view amount_text) {
  const Player& p = g.Players[g.CurPlayer];
  const BankAmount amount = ParseBankAmount(amount_text);
  if (amount.too_large) return "The amount is too large. Please reset.";
  const Dollars a = amount.value;
  switch (g.BankBusiness) {
    case kBankDeposit:
      if (a < 100) return "The minimum amount of the deposit is $100. Please reset.";
      if (a > p.Cash)
        return "The amount of the deposit is more than your cash in hand. Please reset.";
      return {};
    case kBankWithdrawal:
      if (a <= 0) return "The withdrawal amount must be more than $0. Please reset.";
      if (a > p.Deposit) return "The withdrawal amount is more than your deposits. Please reset.";
      return {};
    case kBankLoan:
      if (a > g.LoanLimit)
        return "The amount of the loan is more than your maximum loan. Please reset.";
      if (a < 100) return "The minimum amount of the loan is $100. Please reset.";
      return {};
    default:
      return {};
  }
}

bool BankOk(Game& g, std::string_view amount_text) {
  if (!g.BankDialogOpen || g.BankBusiness < 0) return false;
  if (const std::string_view refusal = BankAmountRefusal(g, amount_text); !refusal.empty()) {
    g.ui->MessageBox("Bank", refusal);
    return false;
  }
  const int id = g.CurPlayer;
  Player& p = g.Players[id];
  const Dollars a = ParseBankAmount(amount_text).value;
  switch (g.BankBusiness) {
    case kBankDeposit:
      p.Deposit += a;
      p.Cash -= a;
      Emit(g, {EventType::Deposit, id, -1, -1, a, 0});
      History(g, [&] { return NameOf(g, id) + " deposited " + FormatMoney(a); });
      break;
    case kBankWithdrawal:
      p.Deposit -= a;
      p.Cash += a;
      Emit(g, {EventType::Withdrawal, id, -1, -1, a, 0});
      History(g, [&] { return NameOf(g, id) + " withdrew " + FormatMoney(a); });
      break;
    case kBankLoan:
      p.Loan += a;
      p.Cash += a;
      Emit(g, {EventType::Loan, id, -1, -1, a, 0});
      History(g, [&] { return NameOf(g, id) + " borrowed " + FormatMoney(a); });
      break;
    default:
      return false;
  }
  CurrentPlayer(g, -1);
  BankDialogLoad(g);
  return true;
}

void BankBack(Game& g) {
  g.BankBusiness = -1;
}

void BankCancel(Game& g) {
  g.BankBusiness = -1;
  CloseGameWindow(g, GameWindow::Bank);
}

}  // namespace quorbis
