#include "engine/commands.h"

#include <cstdio>
#include <cstdlib>

#include "cards/cards.h"
#include "cards/casino.h"
#include "cards/jail.h"
#include "economy/bank.h"
#include "economy/disposal.h"
#include "economy/manage.h"
#include "economy/transactions.h"
#include "engine/card_turn.h"
#include "engine/property_dialog.h"
#include "engine/turn.h"
#include "robot/robot.h"
#include "state/robot_choice.h"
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
constexpr std::string_view kNotARobot = "It is not a computer player's turn.";
constexpr std::string_view kNoSuchChoice = "There is no such choice.";
constexpr std::string_view kChoiceOff = "That choice is not open to him now.";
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
  return g.GameOver() || g.ExitRequested;
}

bool PersonsTurn(const Game& g) {
  const Player& p = g.Players[g.CurPlayer];
  return !p.IsRobot && !p.Bankrupt;
}

bool RobotsTurn(const Game& g) {
  return g.CurPlayer >= 0 && g.CurPlayer < g.PlayerCount && g.Players[g.CurPlayer].IsRobot;
}

bool ValidMode(int64_t mode) {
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

// A computer player's choices are his own: the rules ask him where they
// need them, so these checks only keep a stray or replayed one out. None of
// them is the rules' own refusal. `kind` is the command's: inlined where the
// kind is known, the switch falls away.
[[gnu::always_inline]] inline Verdict JudgeRobot(const Game& g, const Command& c,
                                                 CommandKind kind) {
  if (!RobotsTurn(g)) return NotOffered(kNotARobot);
  switch (kind) {
    case CommandKind::RobotLanding: {
      if (c.arg < 0 || c.arg > static_cast<int32_t>(LandingChoice::TakeOver))
        return NotOffered(kNoSuchChoice);
      const Square& sq = g.Squares[g.CurSquare];
      if (sq.Kind != SquareKind::Property) return NotOffered(kChoiceOff);
      const auto choice = static_cast<LandingChoice>(c.arg);
      if (choice == LandingChoice::Buy && sq.Owner >= 0) return NotOffered(kChoiceOff);
      if ((choice == LandingChoice::PayRent || choice == LandingChoice::TakeOver) &&
          (sq.Owner < 0 || sq.Owner == g.CurPlayer))
        return NotOffered(kChoiceOff);
      return Offer();
    }

    case CommandKind::RobotJail:
      if (c.arg < 0 || c.arg > static_cast<int32_t>(JailDecision::PostBail))
        return NotOffered(kNoSuchChoice);
      return g.Players[g.CurPlayer].InJail ? Offer() : NotOffered(kChoiceOff);

    case CommandKind::RobotAsset:
      // A disposal the rules do not allow is refused by DisposeAsset itself,
      // which then changes nothing, as it does for every caller.
      if (c.arg <= 0 || c.arg >= kSquareCount || !ValidMode(c.value))
        return NotOffered(kNoSuchChoice);
      return Offer();

    case CommandKind::RobotDeposit:
      return c.value > 0 && c.value <= g.Players[g.CurPlayer].Cash ? Offer()
                                                                   : NotOffered(kChoiceOff);

    case CommandKind::RobotWithdraw:
      return c.value > 0 && c.value <= g.Players[g.CurPlayer].Deposit ? Offer()
                                                                      : NotOffered(kChoiceOff);

    case CommandKind::RobotBorrow:
      return Offer();

    case CommandKind::RobotBet:
      // Field 5 names none of the table's fields: a stake on it is lost.
      if (c.arg < 0 || c.arg > kBetFieldCount) return NotOffered(kNoSuchChoice);
      return c.value >= kMinimumBet ? Offer() : NotOffered(kChoiceOff);
    default:
      break;
  }
  return NotOffered(kNoSuchButton);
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

    case CommandKind::RobotLanding:
    case CommandKind::RobotJail:
    case CommandKind::RobotAsset:
    case CommandKind::RobotDeposit:
    case CommandKind::RobotWithdraw:
    case CommandKind::RobotBorrow:
    case CommandKind::RobotBet:
      return JudgeRobot(g, c, c.kind);
  }
  return NotOffered(kNoSuchButton);
}

// Runs a computer player's command (of kind `kind`, as JudgeRobot); what it
// yields.
[[gnu::always_inline]] inline int64_t RunRobot(Game& g, const Command& c, CommandKind kind) {
  switch (kind) {
    case CommandKind::RobotLanding:
      switch (static_cast<LandingChoice>(c.arg)) {
        case LandingChoice::Buy:
          DoAssetAction(g, kBuy);
          break;
        case LandingChoice::Pass:
          break;
        case LandingChoice::PayRent:
          DoAssetAction(g, kPayRentAction);
          break;
        case LandingChoice::TakeOver:
          DoAssetAction(g, kTakeover);
          break;
      }
      return 0;
    case CommandKind::RobotJail:
      CarryOutJailDecision(g, static_cast<JailDecision>(c.arg));
      return 0;
    case CommandKind::RobotAsset:
      return DisposeAsset(g, c.arg, static_cast<DisposeKind>(c.value));
    case CommandKind::RobotDeposit:
      DepositForRobot(g, c.value);
      return 0;
    case CommandKind::RobotWithdraw:
      WithdrawForRobot(g, c.value);
      return 0;
    case CommandKind::RobotBorrow:
      return BorrowForRobot(g, c.value) ? 1 : 0;
    case CommandKind::RobotBet:
      PlaceRobotBet(g, c.arg, c.value);
      return 0;
    default:
      break;
  }
  return 0;
}

// Runs the command's operation; what a computer player's command yields.
int64_t Run(Game& g, const Command& c) {
  switch (c.kind) {
    case CommandKind::Throw:
      DiceClick(g);
      return 0;
    case CommandKind::Property:
      PropertyClick(g, c.arg);
      return 0;
    case CommandKind::CardOk:
      CardOk(g);
      return 0;
    case CommandKind::Jail:
      JailClick(g, c.arg);
      return 0;
    case CommandKind::OpenAssets:
      OpenManageDialog(g, static_cast<DisposeKind>(c.arg), false);
      return 0;
    case CommandKind::AssetCard:
      ManageCardClick(g, c.arg);
      return 0;
    case CommandKind::AssetMode:
      ManageSwitchMode(g, static_cast<DisposeKind>(c.arg));
      return 0;
    case CommandKind::AssetsDone:
      ManageDone(g);
      return 0;
    case CommandKind::AssetsGiveUp:
      ManageGiveUp(g);
      return 0;
    case CommandKind::GiveUp:
      BankruptClick(g);
      return 0;
    case CommandKind::BankBusiness:
      BankChoose(g, c.arg);
      return 0;
    case CommandKind::BankAmount:
      BankOk(g, c.text);
      return 0;
    case CommandKind::BankBack:
      BankBack(g);
      return 0;
    case CommandKind::BankCancel:
      BankCancel(g);
      return 0;
    case CommandKind::BetField:
      CasinoChoose(g, c.arg);
      return 0;
    case CommandKind::BetAmount:
      CasinoSetAmountText(g, c.text);
      return 0;
    case CommandKind::BetPlay:
      CasinoPlayClick(g);
      return 0;
    case CommandKind::BetCancel:
      CasinoCancel(g);
      return 0;
    case CommandKind::Quit:
      QuitGame(g, c.arg == 1);
      return 0;

    case CommandKind::RobotLanding:
    case CommandKind::RobotJail:
    case CommandKind::RobotAsset:
    case CommandKind::RobotDeposit:
    case CommandKind::RobotWithdraw:
    case CommandKind::RobotBorrow:
    case CommandKind::RobotBet:
      return RunRobot(g, c, c.kind);
  }
  return 0;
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
  HearCommand(g, c);
  const int64_t value = Run(g, c);
  return {v.refusal.empty(), v.refusal, value};
}

namespace {

// A refused computer player's command: the rules ask him only for what is
// open to him, so a build that checks itself stops here.
CommandResult RefuseRobotCommand([[maybe_unused]] const Command& c, std::string_view why) {
#ifdef QUORBIS_CHECK_INVARIANTS
  std::fprintf(stderr, "quorbis: a computer player's \"%s\" was refused: %.*s\n",
               FormatCommand(c).c_str(), static_cast<int>(why.size()), why.data());
  std::abort();
#endif
  return {false, why};
}

// ApplyCommand for a computer player's command of a known kind: judged by
// his commands' own checks alone (never the rules' refusals, which a person's
// amounts and clicks get) and run by their own operations.
[[gnu::always_inline]] inline CommandResult ApplyRobotKind(Game& g, const Command& c,
                                                           CommandKind kind) {
  const Verdict v = JudgeRobot(g, c, kind);
  if (!v.refusal.empty()) [[unlikely]]
    return RefuseRobotCommand(c, v.refusal);
  // Heard inline where the quiet front end hears it: a computer player's
  // command is applied about once a turn, and GCC keeps HearCommand out of
  // line.
  if (QuietFrontEnd* quiet = QuietUi(g))
    quiet->Hear(c);
  else
    HearCommand(g, c);
  return {true, {}, RunRobot(g, c, kind)};
}

// Every computer choice of every simulated game passes here: one switch on
// the kind, with each kind's checks and operation inlined after it.
CommandResult ApplyRobotCommand(Game& g, const Command& c) {
  switch (c.kind) {
    case CommandKind::RobotLanding:
      return ApplyRobotKind(g, c, CommandKind::RobotLanding);
    case CommandKind::RobotJail:
      return ApplyRobotKind(g, c, CommandKind::RobotJail);
    case CommandKind::RobotAsset:
      return ApplyRobotKind(g, c, CommandKind::RobotAsset);
    case CommandKind::RobotDeposit:
      return ApplyRobotKind(g, c, CommandKind::RobotDeposit);
    case CommandKind::RobotWithdraw:
      return ApplyRobotKind(g, c, CommandKind::RobotWithdraw);
    case CommandKind::RobotBorrow:
      return ApplyRobotKind(g, c, CommandKind::RobotBorrow);
    case CommandKind::RobotBet:
      return ApplyRobotKind(g, c, CommandKind::RobotBet);
    default:
      break;
  }
  // A person's command handed in as a computer player's: judged and run as
  // a click, and refused all the same.
  const CommandResult r = ApplyCommand(g, c);
  return r.applied ? r : RefuseRobotCommand(c, r.refusal);
}

}  // namespace

void InstallCommandPath() {
  InstallCommandApplier(&ApplyRobotCommand);
}

}  // namespace quorbis
