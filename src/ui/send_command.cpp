/*
 * Routes each command straight to ApplyCommand when no turn step is running (TurnDepth is zero),
 * or when the command is quitting or an answer to the modal dialog that is open. Any other command
 * goes onto the front end's posted-task queue.
 */
#include "ui/send_command.h"

#include "state/front_end.h"

namespace quorbis::ui {

namespace {

// Bank, bet and asset commands count as answers only while their own dialog flag is set; the asset
// commands also need the manage dialog to be modal.
bool AnswersTheWaitingWindow(const Game& g, const Command& c) {
  switch (c.kind) {
    case CommandKind::Quit:
      return true;
    case CommandKind::BankBusiness:
    case CommandKind::BankAmount:
    case CommandKind::BankBack:
    case CommandKind::BankCancel:
      return g.BankDialogOpen;
    case CommandKind::BetField:
    case CommandKind::BetAmount:
    case CommandKind::BetPlay:
    case CommandKind::BetCancel:
      return g.BetDialogOpen;
    case CommandKind::AssetCard:
    case CommandKind::AssetMode:
    case CommandKind::AssetsDone:
    case CommandKind::AssetsGiveUp:
    case CommandKind::GiveUp:
      return g.ManageDialogOpen && g.ManageModal;
    default:
      return false;
  }
}

}  // namespace

void SendCommand(Game& g, const Command& c) {
  if (g.TurnDepth == 0 || AnswersTheWaitingWindow(g, c)) {
    ApplyCommand(g, c);
    return;
  }
  // A click posted for a game that has since been replaced is dropped.
  Game* game = &g;
  // Captured by value: if GameEpoch has changed by the time the posted task runs, the command is
  // dropped.
  const uint64_t epoch = g.GameEpoch;
  g.ui->Post(
      [game, epoch, c] {
        if (game->GameEpoch == epoch) ApplyCommand(*game, c);
      },
      0);
}

void SendCommand(Game& g, CommandKind kind, int32_t arg) {
  SendCommand(g, Command{kind, arg, {}});
}

}  // namespace quorbis::ui
