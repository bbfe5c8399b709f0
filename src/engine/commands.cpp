#include "engine/commands.h"

#include "cards/cards.h"
#include "cards/casino.h"
#include "cards/jail.h"
#include "economy/bank.h"
#include "economy/manage.h"
#include "engine/card_turn.h"
#include "engine/property_dialog.h"
#include "engine/turn.h"
#include "state/ui_calls.h"

namespace quorbis {

namespace {

constexpr std::string_view kGameOver = "The game is over.";
constexpr std::string_view kWindowClosed = "That window is not open.";
constexpr std::string_view kNotAPerson = "It is not a person's turn.";
constexpr std::string_view kNoSuchButton = "There is no such button.";
constexpr std::string_view kButtonOff = "That button is not on offer now.";
constexpr std::string_view kDiceRolling = "The dice are rolling.";
constexpr std::string_view kTurnHeld =
    "The turn goes on once the debt is settled and the card window is closed.";
constexpr std::string_view kNoAssetWindow =
    "The asset window opens only for a person still in the game, on his own turn.";

// Why a command is refused, and whether the refusal is the rules' own (a
// message or tip the operation shows when it is called) or the command is
// simply not on offer (nothing is called).
struct Verdict {
  std::string_view refusal;
  bool by_rules = false;
};

Verdict Offer() {
  return {};
}
Verdict NotOffered(std::string_view why) {
  return {why, false};
}
Verdict RulesRefuse(std::string_view why) {
  return {why, !why.empty()};
}

bool GameStopped(const Game& g) {
  return g.GameOver || g.ExitRequested;
}

bool PersonsTurn(const Game& g) {
  const Player& p = g.Players[g.CurPlayer];
  return !p.IsRobot && !p.Bankrupt;
}

bool ValidMode(int32_t mode) {
  return mode >= static_cast<int32_t>(DisposeKind::Sell) &&
         mode <= static_cast<int32_t>(DisposeKind::Upgrade);
}

bool BarOffers(const ActionMenuState& bar, DisposeKind mode) {
  switch (mode) {
    case DisposeKind::Sell:
      return bar.sell;
    case DisposeKind::Mortgage:
      return bar.mortgage;
    case DisposeKind::Unmortgage:
      return bar.unmortgage;
    case DisposeKind::Upgrade:
      return bar.upgrade;
  }
  return false;
}

Verdict Judge(const Game& g, const Command& c) {
  switch (c.kind) {
    case CommandKind::Throw:
      if (!g.DiceDialogOpen) return NotOffered(kWindowClosed);
      if (GameStopped(g)) return NotOffered(kGameOver);
      if (g.DiceMode == DiceWindowMode::EndTurn && (g.DebtPending || g.CardDialogOpen))
        return NotOffered(kTurnHeld);
      return Offer();

    case CommandKind::Property: {
      if (!g.DetailDialogOpen) return NotOffered(kWindowClosed);
      if (GameStopped(g)) return NotOffered(kGameOver);
      if (c.arg < kActBuy || c.arg > kActTakeover) return NotOffered(kNoSuchButton);
      if (!PersonsTurn(g)) return NotOffered(kNotAPerson);
      // A dialog left over from another turn closes at the click.
      if (g.PropertyPlayer != g.CurPlayer || g.PropertySquare != g.CurSquare) return Offer();
      const PropertyButton& b = PropertyDialogFor(g, g.CurSquare).buttons[c.arg];
      return b.visible && b.enabled ? Offer() : NotOffered(kButtonOff);
    }

    case CommandKind::CardOk:
      if (!g.CardDialogOpen) return NotOffered(kWindowClosed);
      return CardOkEnabled(g) ? Offer() : NotOffered(kButtonOff);

    case CommandKind::Jail: {
      if (!g.JailDialogOpen) return NotOffered(kWindowClosed);
      if (c.arg < 0 || c.arg >= kJailButtonCount) return NotOffered(kNoSuchButton);
      if (g.JailPlayer != g.CurPlayer || !PersonsTurn(g)) return NotOffered(kNotAPerson);
      const JailButtonView b = JailWindowFor(g).buttons[c.arg];
      return b.visible && b.enabled ? Offer() : NotOffered(kButtonOff);
    }

    case CommandKind::OpenAssets: {
      if (!ValidMode(c.arg)) return NotOffered(kNoSuchButton);
      if (GameStopped(g)) return NotOffered(kGameOver);
      if (!PersonsTurn(g) || g.CurSquare == kScratchSquare) return NotOffered(kNoAssetWindow);
      // A modal asset dialog (a loan to repay) keeps the bar out of reach.
      if (g.ManageDialogOpen && g.ManageModal) return NotOffered(kButtonOff);
      const auto mode = static_cast<DisposeKind>(c.arg);
      return BarOffers(ActionMenuFor(g, g.CurPlayer), mode) ? Offer() : NotOffered(kButtonOff);
    }

    case CommandKind::AssetCard:
      if (!g.ManageDialogOpen) return NotOffered(kWindowClosed);
      if (c.arg <= 0 || c.arg >= kSquareCount) return NotOffered(kNoSuchButton);
      // A dialog left over from another turn closes at the click.
      if (!ManageDialogStillHis(g)) return Offer();
      if (!ManageCardEnabled(g, c.arg, g.ManageMode)) return NotOffered(kButtonOff);
      return RulesRefuse(ManageCardRefusal(g, c.arg));

    case CommandKind::AssetMode:
      if (!g.ManageDialogOpen) return NotOffered(kWindowClosed);
      if (!ValidMode(c.arg)) return NotOffered(kNoSuchButton);
      if (!ManageModeSwitchOffered(g)) return NotOffered(kButtonOff);
      if (c.arg != static_cast<int32_t>(DisposeKind::Sell) &&
          c.arg != static_cast<int32_t>(DisposeKind::Mortgage))
        return NotOffered(kNoSuchButton);
      return Offer();

    case CommandKind::AssetsDone:
      if (!g.ManageDialogOpen) return NotOffered(kWindowClosed);
      return RulesRefuse(ManageDoneRefusal(g));

    case CommandKind::AssetsGiveUp:
      if (!g.ManageDialogOpen) return NotOffered(kWindowClosed);
      return ManageGiveUpOffered(g) ? Offer() : NotOffered(kButtonOff);

    case CommandKind::GiveUp:
      if (GameStopped(g)) return NotOffered(kGameOver);
      if (!PersonsTurn(g)) return NotOffered(kNotAPerson);
      return g.DebtPending ? Offer() : NotOffered(kButtonOff);

    case CommandKind::BankBusiness:
    case CommandKind::BankAmount:
    case CommandKind::BankBack:
    case CommandKind::BankCancel:
      if (!g.BankDialogOpen) return NotOffered(kWindowClosed);
      if (!PersonsTurn(g)) return NotOffered(kNotAPerson);
      if (c.kind == CommandKind::BankBusiness) {
        if (c.arg < kBankDeposit || c.arg > kBankLoan) return NotOffered(kNoSuchButton);
        return g.BankBusiness < 0 && BankChoiceEnabled(g, c.arg) ? Offer() : NotOffered(kButtonOff);
      }
      if (c.kind == CommandKind::BankCancel) return Offer();
      if (g.BankBusiness < 0) return NotOffered(kButtonOff);
      if (c.kind == CommandKind::BankAmount) return RulesRefuse(BankAmountRefusal(g, c.text));
      return Offer();

    case CommandKind::BetField:
    case CommandKind::BetAmount:
    case CommandKind::BetPlay:
    case CommandKind::BetCancel:
      if (!g.BetDialogOpen) return NotOffered(kWindowClosed);
      if (!PersonsTurn(g)) return NotOffered(kNotAPerson);
      if (g.BetTotal != 0) return NotOffered(kDiceRolling);
      if (c.kind == CommandKind::BetField && (c.arg < 0 || c.arg >= kBetFieldCount))
        return NotOffered(kNoSuchButton);
      if (c.kind == CommandKind::BetPlay) return RulesRefuse(BetRefusal(g));
      return Offer();

    case CommandKind::Quit:
      return c.arg == 0 || c.arg == 1 ? Offer() : NotOffered(kNoSuchButton);
  }
  return NotOffered(kNoSuchButton);
}

void Run(Game& g, const Command& c) {
  switch (c.kind) {
    case CommandKind::Throw:
      DiceClick(g);
      return;
    case CommandKind::Property:
      PropertyClick(g, c.arg);
      return;
    case CommandKind::CardOk:
      CardOk(g);
      return;
    case CommandKind::Jail:
      JailClick(g, c.arg);
      return;
    case CommandKind::OpenAssets:
      OpenManageDialog(g, static_cast<DisposeKind>(c.arg), false);
      return;
    case CommandKind::AssetCard:
      ManageCardClick(g, c.arg);
      return;
    case CommandKind::AssetMode:
      ManageSwitchMode(g, static_cast<DisposeKind>(c.arg));
      return;
    case CommandKind::AssetsDone:
      ManageDone(g);
      return;
    case CommandKind::AssetsGiveUp:
      ManageGiveUp(g);
      return;
    case CommandKind::GiveUp:
      BankruptClick(g);
      return;
    case CommandKind::BankBusiness:
      BankChoose(g, c.arg);
      return;
    case CommandKind::BankAmount:
      BankOk(g, c.text);
      return;
    case CommandKind::BankBack:
      BankBack(g);
      return;
    case CommandKind::BankCancel:
      BankCancel(g);
      return;
    case CommandKind::BetField:
      CasinoChoose(g, c.arg);
      return;
    case CommandKind::BetAmount:
      CasinoSetAmountText(g, c.text);
      return;
    case CommandKind::BetPlay:
      CasinoPlay(g);
      return;
    case CommandKind::BetCancel:
      CasinoCancel(g);
      return;
    case CommandKind::Quit:
      QuitGame(g, c.arg == 1);
      return;
  }
}

}  // namespace

std::string_view CommandRefusal(const Game& g, const Command& c) {
  return Judge(g, c).refusal;
}

CommandResult ApplyCommand(Game& g, const Command& c) {
  const Verdict v = Judge(g, c);
  // A command not on offer never reaches its operation.
  if (!v.refusal.empty() && !v.by_rules) return {false, v.refusal};
  // The rules' own refusals are shown by the operation itself (a message or a
  // tip the history keeps), which then changes nothing else; the trace keeps
  // them too, so that a replay shows the same.
  g.ui->OnCommand(c);
  Run(g, c);
  return {v.refusal.empty(), v.refusal};
}

}  // namespace quorbis
