// libFuzzer target: any text typed into the bank dialog's amount box. The
// parse stays within its cap, and a deposit, a withdrawal or a loan made
// with the text keeps the player's money whole: cash and deposit only move
// between each other, a loan adds the same to cash and loan, within the
// limit, and no balance goes negative.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "economy/bank.h"
#include "engine/headless_front_end.h"
#include "state/board.h"

using namespace quorbis;

namespace {

void Require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const BankAmount amount = ParseBankAmount(text);
  Require(amount.too_large ? amount.value == 0
                           : amount.value >= -kMaxBankAmount && amount.value <= kMaxBankAmount);

  static HeadlessFrontEnd ui;
  static Game g = [] {
    Game game;
    game.ui = &ui;
    SetOptionDefaults(game);
    InitBoard(game);
    game.PlayerCount = 2;
    return game;
  }();
  ui.wants_text = false;
  for (int business = kBankDeposit; business <= kBankLoan; ++business) {
    Player& p = g.Players[0];
    p.Cash = 1500;
    p.Deposit = 700;
    p.Loan = 0;
    g.CurPlayer = 0;
    g.BankDialogOpen = true;
    BankDialogLoad(g);
    const Dollars limit = g.LoanLimit;
    if (!BankChoose(g, business)) continue;
    BankOk(g, text);
    Require(p.Cash >= 0 && p.Deposit >= 0 && p.Loan >= 0);
    if (business == kBankLoan) {
      Require(p.Cash - p.Loan == 1500 && p.Loan <= limit);
    } else {
      Require(p.Cash + p.Deposit == 2200 && p.Loan == 0);
    }
    ui.ClearRecords();
  }
  return 0;
}
