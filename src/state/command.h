// A choice a person makes at the game's windows, as a value: what the window
// buttons send to the turn engine, what a trace records and what a replay
// applies again. Computer players decide inside the rules and need no
// commands: given the seed, the commands of the people replay a whole game.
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
};
inline constexpr int kCommandKindCount = 19;

struct Command {
  CommandKind kind = CommandKind::Throw;
  int32_t arg = 0;
  std::string text;  // an amount as typed, for BankAmount and BetAmount
  bool operator==(const Command&) const = default;
};

// One line of text: the kind's name, the argument where the kind has one,
// and the typed text in double quotes (control characters, quotes and bytes
// outside printable ASCII escaped as \xHH), e.g. `bank_amount "150.5"`.
std::string FormatCommand(const Command& c);
// Reads what FormatCommand wrote; nothing for any other text.
std::optional<Command> ParseCommand(std::string_view line);
std::string_view CommandName(CommandKind kind);

}  // namespace quorbis
