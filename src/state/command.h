// A choice a player makes, as a value. A person's come from the game's
// windows; a computer player's from his decisions, which the rules ask for
// where they need them. Both are applied through one entry point (the turn
// engine's ApplyCommand), which refuses what is not on offer at that moment;
// a trace records them, and given the seed the people's commands replay a
// whole game while the computer players' check that they decide the same.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorbis {

enum class CommandKind : uint8_t {
  Throw,         // the dice window's button: the throw, or the end of the turn
  Property,      // a property dialog button, `arg` 0 buy, 1 cancel, 2 pay rent, 3 takeover
  CardOk,        // the card window's OK
  Jail,          // a jail button, `arg` 0 bail, 1 stay, 2 use a card
  OpenAssets,    // an action-bar button: the asset dialog in mode `arg` (a DisposeKind)
  AssetCard,     // a square's card in the asset dialog, `arg` = square
  AssetMode,     // the asset dialog's own sell/mortgage switch, `arg` = DisposeKind
  AssetsDone,    // the asset dialog's "&Done"
  AssetsGiveUp,  // the asset dialog's "&Give Up"
  GiveUp,        // the bankrupt picture
  BankBusiness,  // a bank page: `arg` 0 deposit, 1 withdrawal, 2 loan
  BankAmount,    // the bank page's OK with `text` typed as the amount
  BankBack,      // the bank page's back button
  BankCancel,    // the bank dialog's "&Cancel"
  BetField,      // a casino field, `arg` 0..4
  BetAmount,     // the casino's stake box now holds `text`
  BetPlay,       // the casino's throw
  BetCancel,     // leaving the casino
  Quit,          // the game menu's QUIT, confirmed; `arg` 1 for EXIT

  // A computer player's choices, for the current player.
  RobotLanding,   // on a property: `arg` a LandingChoice
  RobotJail,      // in jail: `arg` a JailDecision
  RobotAsset,     // `arg` = square, `value` = a DisposeKind: sell, mortgage, ...
  RobotDeposit,   // `value` dollars into the bank
  RobotWithdraw,  // `value` dollars out of the bank
  RobotBorrow,    // a loan, provided the limit is at least `value` dollars
  RobotBet,       // the casino: `arg` the field (5 names none), `value` the stake
};
inline constexpr int kCommandKindCount = 26;

// A computer player's choice on a property square (RobotLanding's `arg`), in
// the order of the property dialog's buttons.
enum class LandingChoice : int32_t { Buy = 0, Pass = 1, PayRent = 2, TakeOver = 3 };
// A computer player's decision on a turn in jail (RobotJail's `arg`).
enum class JailDecision : int32_t { Stay = 0, UseCard = 1, PostBail = 2 };

constexpr bool IsRobotCommand(CommandKind kind) {
  return kind >= CommandKind::RobotLanding;
}

struct Command {
  CommandKind kind = CommandKind::Throw;
  int32_t arg = 0;
  std::string text;   // an amount as typed, for BankAmount and BetAmount
  int64_t value = 0;  // a computer player's amount or disposal kind
  bool operator==(const Command&) const = default;
};

// A computer player's command.
inline Command RobotCommand(CommandKind kind, int32_t arg, int64_t value = 0) {
  Command c;
  c.kind = kind;
  c.arg = arg;
  c.value = value;
  return c;
}

// What applying a command came to.
struct CommandResult {
  bool applied = false;
  // Why it was refused: the message the game shows for a refused amount or
  // click, or why the command is not on offer now. Empty when applied.
  std::string_view refusal;
  // What a computer player's command yields: the cash a disposal raised (or
  // spent, negative), 1 when a loan was taken.
  int64_t value = 0;
};

// One line of text: the kind's name, the argument where the kind has one,
// the computer player's value where it has one, and the typed text in double quotes (control
// characters, quotes and bytes outside printable ASCII escaped as \xHH), e.g. `bank_amount
// "150.5"`.
std::string FormatCommand(const Command& c);
// Reads what FormatCommand wrote; nothing for any other text.
std::optional<Command> ParseCommand(std::string_view line);
std::string_view CommandName(CommandKind kind);

}  // namespace quorbis
