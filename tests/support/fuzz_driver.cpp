#include "support/fuzz_driver.h"

#include "cards/cards.h"
#include "cards/casino.h"
#include "cards/jail.h"
#include "economy/bank.h"
#include "economy/manage.h"
#include "engine/card_turn.h"
#include "engine/commands.h"
#include "engine/property_dialog.h"
#include "engine/turn.h"
#include "state/ui_calls.h"

namespace quorbis::testing {

namespace {

constexpr int kOptionalPerTurn = 3;
// Clicks in a row without a throw before the game counts as stuck: far more
// than any turn needs, however the person dithers.
constexpr int kClicksWithoutThrow = 5000;

bool PersonsTurn(const Game& g) {
  const Player& p = g.Players[g.CurPlayer];
  return !p.IsRobot && !p.Bankrupt;
}

}  // namespace

FuzzDriver::FuzzDriver(Game& g, HeadlessFrontEnd& ui, uint64_t seed) : g_(g), ui_(ui), rng_(seed) {
  ui_.on_modal = [this](GameWindow w) { AnswerModal(w); };
  ui_.on_event = [this](const GameEvent& e) {
    if (e.type == EventType::Throw) {
      ++throws_;
      optional_this_turn_ = 0;
      throw_moving_ = true;
    } else if (e.type == EventType::Move) {
      arriving_ = true;
      mover_ = e.player;
    }
  };
}

void FuzzDriver::Click(const Command& c) {
  ApplyCommand(g_, c);
}

void FuzzDriver::Click(CommandKind kind, int32_t arg) {
  Click(Command{kind, arg, {}});
}

int FuzzDriver::Pick(int n) {
  return static_cast<int>(rng_.NextU64() % static_cast<uint64_t>(n));
}

std::string FuzzDriver::AmountText() {
  // Sensible amounts most of the time, and the texts a careless or hostile
  // person may type or paste.
  const Dollars cash = g_.Players[g_.CurPlayer].Cash;
  const Dollars some =
      cash > 0 ? 1 + static_cast<Dollars>(rng_.NextU64() % static_cast<uint64_t>(cash)) : 10;
  switch (Pick(12)) {
    case 0:
      return "";
    case 1:
      return "abc";
    case 2:
      return "-50";
    case 3:
      return "0";
    case 4:
      return "99999999999999999999999";
    case 5:
      return " 150.5";
    case 6:
      return std::to_string(cash);
    case 7:
      return std::to_string(cash + 1);
    default:
      return std::to_string(some);
  }
}

void FuzzDriver::AnswerManage(bool modal) {
  // Click enabled cards at random, then "&Done"; a modal dialog (a loan to
  // repay) that cannot be left by "&Done" is left by giving up.
  for (int tries = 0; tries < 64 && g_.ManageDialogOpen; ++tries) {
    std::vector<int> cards;
    for (int k = 1; k < kSquareCount; ++k)
      if (ManageCardEnabled(g_, k, g_.ManageMode)) cards.push_back(k);
    const bool short_of_cash = g_.Players[g_.CurPlayer].Cash < 0;
    if (!cards.empty() && (short_of_cash || Pick(3) == 0)) {
      Click(CommandKind::AssetCard, cards[Pick(static_cast<int>(cards.size()))]);
      continue;
    }
    if (modal && ManageModeSwitchOffered(g_) && Pick(4) == 0) {
      Click(CommandKind::AssetMode,
            static_cast<int32_t>(Pick(2) == 0 ? DisposeKind::Sell : DisposeKind::Mortgage));
      continue;
    }
    Click(CommandKind::AssetsDone);
    if (modal && g_.ManageDialogOpen && cards.empty()) {
      // Nothing left to raise the loan with: give up, by the dialog's own
      // button or by the bankrupt picture.
      if (ManageGiveUpOffered(g_) && Pick(2) == 0)
        Click(CommandKind::AssetsGiveUp);
      else
        Click(CommandKind::GiveUp);
    }
    if (!modal) return;
  }
}

void FuzzDriver::AnswerBank() {
  for (int tries = 0; tries < 16 && g_.BankDialogOpen; ++tries) {
    if (g_.BankBusiness < 0) {
      const int business = Pick(4);
      if (business == 3 || !BankChoiceEnabled(g_, business)) {
        Click(CommandKind::BankCancel);
        return;
      }
      Click(CommandKind::BankBusiness, business);
      continue;
    }
    if (Pick(4) == 0)
      Click(CommandKind::BankBack);
    else
      Click(Command{CommandKind::BankAmount, 0, AmountText()});
  }
  if (g_.BankDialogOpen) Click(CommandKind::BankCancel);
}

void FuzzDriver::AnswerCasino() {
  for (int tries = 0; tries < 16 && g_.BetDialogOpen; ++tries) {
    switch (Pick(5)) {
      case 0:
        Click(CommandKind::BetCancel);
        return;
      case 1:
      case 2:
        Click(CommandKind::BetField, Pick(kBetFieldCount));
        break;
      case 3:
        Click(Command{CommandKind::BetAmount, 0, AmountText()});
        break;
      default:
        Click(CommandKind::BetPlay);
        // Thrown: the window settles the bet and closes by itself.
        if (g_.BetTotal != 0) return;
        break;
    }
  }
  if (g_.BetDialogOpen) Click(CommandKind::BetCancel);
}

void FuzzDriver::AnswerModal(GameWindow w) {
  switch (w) {
    case GameWindow::Manage:
      AnswerManage(true);
      break;
    case GameWindow::Bank:
      AnswerBank();
      break;
    case GameWindow::Casino:
      AnswerCasino();
      break;
    default:
      // No other window opens modal for a person.
      CloseGameWindow(g_, w);
      break;
  }
}

std::vector<FuzzDriver::Action> FuzzDriver::Choices() {
  std::vector<Action> out;
  if (g_.GameOver()) return out;
  const bool person = PersonsTurn(g_);
  if (g_.DiceDialogOpen && !(g_.DiceMode == DiceWindowMode::EndTurn && g_.DebtPending))
    out.push_back({"dice", [this] { Click(CommandKind::Throw); }, 8});
  if (g_.DetailDialogOpen && person) {
    const PropertyDialogState st = PropertyDialogFor(g_, g_.CurSquare);
    for (int i = 0; i < 4; ++i) {
      if (!st.buttons[i].visible || !st.buttons[i].enabled) continue;
      out.push_back(
          {"property " + std::to_string(i), [this, i] { Click(CommandKind::Property, i); }, 8});
    }
  }
  if (g_.CardDialogOpen && CardOkEnabled(g_))
    out.push_back({"card ok", [this] { Click(CommandKind::CardOk); }, 8});
  if (g_.JailDialogOpen && person) {
    const JailWindowView jail = JailWindowFor(g_);
    for (int i = 0; i < kJailButtonCount; ++i) {
      if (!jail.buttons[i].visible || !jail.buttons[i].enabled) continue;
      out.push_back({"jail " + std::to_string(i), [this, i] { Click(CommandKind::Jail, i); }, 4});
    }
  }
  if (g_.ManageDialogOpen && person) out.push_back({"manage", [this] { AnswerManage(false); }, 8});
  if (!g_.ManageDialogOpen && (g_.DebtPending || optional_this_turn_ < kOptionalPerTurn)) {
    // The buttons a person sees on the bar, whatever the rules would allow.
    const ActionMenuState m = ui_.action_menu;
    if (m != ActionMenuFor(g_, g_.CurPlayer) && stale_bar_.empty())
      stale_bar_ =
          "the bar does not show what " + g_.Players[g_.CurPlayer].Name.Trimmed() + " may do";
    const int weight = g_.DebtPending ? 8 : 1;
    auto open = [this](DisposeKind mode) {
      ++optional_this_turn_;
      Click(CommandKind::OpenAssets, static_cast<int32_t>(mode));
    };
    if (m.upgrade) out.push_back({"bar upgrade", [open] { open(DisposeKind::Upgrade); }, weight});
    if (m.sell) out.push_back({"bar sell", [open] { open(DisposeKind::Sell); }, weight});
    if (m.mortgage)
      out.push_back({"bar mortgage", [open] { open(DisposeKind::Mortgage); }, weight});
    if (m.unmortgage)
      out.push_back({"bar unmortgage", [open] { open(DisposeKind::Unmortgage); }, weight});
  }
  if (person && g_.DebtPending && ui_.bankrupt_button)
    out.push_back({"give up", [this] { Click(CommandKind::GiveUp); }, 1});
  return out;
}

FuzzResult FuzzDriver::Play(int max_throws) {
  FuzzResult result;
  int clicks_since_throw = 0;
  int last_throws = throws_;
  while (true) {
    if (g_.EndedEpoch == g_.GameEpoch) {
      result.ended = true;
      break;
    }
    // The last throw's move (a step of its own, after the throw's sound) and
    // its arrival (the step after the move) are still part of it.
    if (throws_ >= max_throws && !throw_moving_) break;
    const bool click_first = ui_.HasPending() && clicks_between_steps > 0 &&
                             Pick(100) < clicks_between_steps && !Choices().empty();
    if (ui_.HasPending() && !click_first) {
      const bool arrival_step = arriving_;
      ui_.RunUntilIdle(1);
      // The arrival is the step after the move's, unless the mover went
      // bankrupt on the way: then his turn passed in the move's own step.
      if (arrival_step || (arriving_ && g_.Players[mover_].Bankrupt)) {
        throw_moving_ = false;
        arriving_ = false;
      }
      ++result.steps;
      if (after_step) after_step("posted work");
      continue;
    }
    std::vector<Action> choices = Choices();
    if (choices.empty()) {
      result.stuck = g_.GameOver() ? "the game stopped but never left the board"
                                   : "no window, button or posted work carries the game on";
      break;
    }
    int total = 0;
    for (const Action& a : choices) total += a.weight;
    int roll = Pick(total);
    const Action* chosen = &choices.front();
    for (const Action& a : choices) {
      if (roll < a.weight) {
        chosen = &a;
        break;
      }
      roll -= a.weight;
    }
    const std::string name = chosen->name;
    chosen->run();
    ++result.steps;
    if (after_step) after_step(name);
    if (throws_ != last_throws) {
      last_throws = throws_;
      clicks_since_throw = 0;
    } else if (++clicks_since_throw > kClicksWithoutThrow) {
      result.stuck = "clicks go round without a throw (last: " + name + ")";
      break;
    }
  }
  result.throws = throws_;
  result.stale_bar = stale_bar_;
  return result;
}

}  // namespace quorbis::testing
