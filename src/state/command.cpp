/*
 * Turns a player's command into one line of text and back, driven by one table that gives each
 * kind its name and whether a number, a computer player's value or quoted text follows it.
 * FormatCommand writes the fields the table names, and ParseCommand finds the kind by the first
 * word, then reads exactly those fields and refuses anything extra or malformed. Text is quoted
 * and byte-escaped, so a parsed line gives back the command that was formatted, for the fields its
 * kind carries.
 */
#include "state/command.h"

#include <array>
#include <charconv>

namespace quorbis {

namespace {

// One kind's line layout: the word naming it and which of `arg`, `value` and `text` follow it, in
// that order.
struct KindText {
  CommandKind kind;
  std::string_view name;
  bool has_arg;
  bool has_text;
  bool has_value = false;
};

// Listed in the enum's order, because Info looks a kind up by its number; the array's size makes a
// missing entry a compile error, but not a swapped one.
constexpr std::array<KindText, kCommandKindCount> kKinds = {{
    {CommandKind::Throw, "throw", false, false},
    {CommandKind::Property, "property", true, false},
    {CommandKind::CardOk, "card_ok", false, false},
    {CommandKind::Jail, "jail", true, false},
    {CommandKind::OpenAssets, "open_assets", true, false},
    {CommandKind::AssetCard, "asset_card", true, false},
    {CommandKind::AssetMode, "asset_mode", true, false},
    {CommandKind::AssetsDone, "assets_done", false, false},
    {CommandKind::AssetsGiveUp, "assets_give_up", false, false},
    {CommandKind::GiveUp, "give_up", false, false},
    {CommandKind::BankBusiness, "bank_business", true, false},
    {CommandKind::BankAmount, "bank_amount", false, true},
    {CommandKind::BankBack, "bank_back", false, false},
    {CommandKind::BankCancel, "bank_cancel", false, false},
    {CommandKind::BetField, "bet_field", true, false},
    {CommandKind::BetAmount, "bet_amount", false, true},
    {CommandKind::BetPlay, "bet_play", false, false},
    {CommandKind::BetCancel, "bet_cancel", false, false},
    {CommandKind::Quit, "quit", true, false},
    {CommandKind::RobotLanding, "robot_landing", true, false},
    {CommandKind::RobotJail, "robot_jail", true, false},
    {CommandKind::RobotAsset, "robot_asset", true, false, true},
    {CommandKind::RobotDeposit, "robot_deposit", false, false, true},
    {CommandKind::RobotWithdraw, "robot_withdraw", false, false, true},
    {CommandKind::RobotBorrow, "robot_borrow", false, false, true},
    {CommandKind::RobotBet, "robot_bet", true, false, true},
}};

const KindText& Info(CommandKind kind) {
  return kKinds[static_cast<size_t>(kind)];
}

// The value of one hex digit of either case, or -1, which ParseCommand refuses.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string_view CommandName(CommandKind kind) {
  return Info(kind).name;
}

std::string FormatCommand(const Command& c) {
  const KindText& info = Info(c.kind);
  std::string line(info.name);
  if (info.has_arg) line += ' ' + std::to_string(c.arg);
  if (info.has_value) line += ' ' + std::to_string(c.value);
  if (info.has_text) {
    static constexpr char kHex[] = "0123456789abcdef";
    line += " \"";
    for (const char ch : c.text) {
      const auto byte = static_cast<unsigned char>(ch);
      // Control bytes, DEL and above, the quote and the backslash become \xHH, so the text never
      // holds a raw quote; a line feed (0x0a) is written as \x0a.
      if (byte < 0x20 || byte >= 0x7f || ch == '"' || ch == '\\') {
        line += "\\x";
        line += kHex[byte >> 4];
        line += kHex[byte & 15];
      } else {
        line += ch;
      }
    }
    line += '"';
  }
  return line;
}

std::optional<Command> ParseCommand(std::string_view line) {
  const size_t space = line.find(' ');
  const std::string_view name = line.substr(0, space);
  std::string_view rest = space == std::string_view::npos ? "" : line.substr(space + 1);
  // A space with nothing after it, as in "throw ", is refused rather than read as a kind without
  // fields.
  if (space != std::string_view::npos && rest.empty()) return std::nullopt;
  for (const KindText& info : kKinds) {
    if (info.name != name) continue;
    Command c;
    c.kind = info.kind;
    if (info.has_arg || info.has_value) {
      // One or two numbers, each after a single space.
      const char* at = rest.data();
      const char* const stop = rest.data() + rest.size();
      if (info.has_arg) {
        // from_chars takes an optional minus sign but no plus sign or leading blank, so " 5" and
        // "+5" are refused.
        const auto [end, ec] = std::from_chars(at, stop, c.arg);
        if (ec != std::errc() || end == at) return std::nullopt;
        at = end;
        if (info.has_value) {
          if (at == stop || *at != ' ') return std::nullopt;
          ++at;
        }
      }
      if (info.has_value) {
        const auto [end, ec] = std::from_chars(at, stop, c.value);
        if (ec != std::errc() || end == at) return std::nullopt;
        at = end;
      }
      // Anything left after the numbers, such as a second space or a third number, refuses the
      // line.
      if (at != stop) return std::nullopt;
      return c;
    }
    if (info.has_text) {
      // Commands whose kind carries text need the quotes, even around an empty text ("").
      if (rest.size() < 2 || rest.front() != '"' || rest.back() != '"') return std::nullopt;
      rest = rest.substr(1, rest.size() - 2);
      for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '"') return std::nullopt;
        if (rest[i] != '\\') {
          c.text += rest[i];
          continue;
        }
        // An escape needs three more bytes after the backslash: `\x4` at the end is refused.
        if (i + 3 >= rest.size()) return std::nullopt;
        const int hi = HexDigit(rest[i + 2]);
        const int lo = HexDigit(rest[i + 3]);
        // Uppercase hex digits are read too, though FormatCommand writes only lowercase.
        if (rest[i + 1] != 'x' || hi < 0 || lo < 0) return std::nullopt;
        c.text += static_cast<char>(hi * 16 + lo);
        i += 3;
      }
      return c;
    }
    if (!rest.empty()) return std::nullopt;
    return c;
  }
  // No kind has this name, which includes an empty line.
  return std::nullopt;
}

}  // namespace quorbis
