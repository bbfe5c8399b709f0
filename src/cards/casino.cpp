#include "cards/casino.h"

#include <atomic>

#include "state/dice.h"
#include "state/robot_choice.h"
#include "state/ui_calls.h"

namespace quorbis {

namespace {

// Set once by the engine at the start of a game.
std::atomic<RobotBetChooser> bet_chooser{nullptr};

constexpr const char* kBetTitle = "Bet";
// Longer stakes than this many digits cannot be anybody's cash.
constexpr size_t kMaxStakeDigits = 15;

bool ValidPlayer(const Game& g, int p) {
  return p >= 0 && p < g.PlayerCount;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Pays out or collects a bet and tells the player.
void SettleBet(Game& g, int player, int choice, Dollars stake, int total) {
  Player& p = g.Players[player];
  const bool won = BetOutcomeFor(choice, total) == choice;
  if (won) {
    const Dollars payout = BetPayout(choice, stake);
    PlayWave(g, Sound::Win, WaveMode::Async);
    p.Cash += payout;
    Emit(g, {.type = EventType::Bet,
             .player = player,
             .other = 1,
             .square = total,
             .a = stake,
             .b = choice});
    Tip(g, 1, [&] {
      return "Congratulations " + NameOf(g, player) + "! You won $" + PlainNumber(payout) +
             " in Atlantic City";
    });
  } else {
    PlayWave(g, Sound::Lost, WaveMode::Async);
    p.Cash -= stake;
    Emit(g, {.type = EventType::Bet,
             .player = player,
             .other = 0,
             .square = total,
             .a = stake,
             .b = choice});
    Tip(g, 1, [&] {
      return "Sorry " + NameOf(g, player) + "! You lost $" + PlainNumber(stake) +
             " in Atlantic City";
    });
  }
}

// Neither the stake nor the choice is remembered from one visit to the next.
void ResetCasinoWindow(Game& g) {
  g.BetChoice = -1;
  g.BetOutcome = -2;
  g.BetTotal = 0;
  g.BetAmountText = "10";
}

void CloseCasinoWindow(Game& g) {
  CloseGameWindow(g, GameWindow::Casino);
  ResetCasinoWindow(g);
}

}  // namespace

const char* BetCaption(int field) {
  static constexpr const char* kCaptions[kBetFieldCount] = {"U", "L", "K", "Y", "C"};
  return field >= 0 && field < kBetFieldCount ? kCaptions[field] : "";
}

const char* BetTooltip(int field) {
  static constexpr const char* kTips[kBetFieldCount] = {
      "Bet Here? If No is 2,4,6,8,10. You will win.",
      "Bet Here? If No is 3,5,7,9,11. You will win.",
      "Bet Here? If No > 6. You will win.",
      "Bet Here? If No < 7. You will win.",
      "Bet Here? If No is 12. You will win.",
  };
  return field >= 0 && field < kBetFieldCount ? kTips[field] : "";
}

int BetOutcomeFor(int choice, int total) {
  switch (choice) {
    case kBetC:
      return total == 12 ? kBetC : -2;
    case kBetK:
    case kBetY:
      return total > 6 ? kBetK : kBetY;
    case kBetU:
    case kBetL:
      if (total >= 2 && total <= 11) return total % 2 == 0 ? kBetU : kBetL;
      return -2;
    default:
      return -2;
  }
}

Dollars BetPayout(int field, Dollars stake) {
  return field == kBetC ? stake * 2 : stake;
}

void OpenCasinoWindow(Game& g) {
  ResetCasinoWindow(g);
  OpenWindow(g, GameWindow::Casino, WindowMode::Modal);
}

void CasinoChoose(Game& g, int field) {
  if (!g.BetDialogOpen || g.BetTotal != 0 || field < 0 || field >= kBetFieldCount) return;
  g.BetChoice = field;
  // The chip's sound goes with the click; the window shows the choice at
  // once and stays free for the next click, as nothing of the rules waits
  // for the sound.
  PlayWave(g, Sound::Bet, WaveMode::Async);
}

bool CasinoKeyAccepted(int key) {
  return key == 8 || (key >= '0' && key <= '9');
}

void CasinoSetAmountText(Game& g, std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  for (char c : text) {
    if (IsDigit(c)) kept.push_back(c);
  }
  g.BetAmountText = std::move(kept);
}

Dollars StakeFromText(std::string_view text) {
  // The box holds digits only; anything else ends the number, and a text
  // with no leading digits is worth 0.
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  while (i < text.size() && text[i] == '0') ++i;  // leading zeros add no digits
  Dollars value = 0;
  size_t digits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    if (++digits > kMaxStakeDigits) return kStakeTooLarge;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

std::string_view BetRefusal(const Game& g) {
  const Dollars stake = StakeFromText(g.BetAmountText);
  if (stake < kMinimumBet) return "The minimum bet amount is 10. Please rebet.";
  if (stake > g.Players[g.CurPlayer].Cash)
    return "The bet amount is more than your cash. Please rebet.";
  if (g.BetChoice < 0 || g.BetChoice >= kBetFieldCount)
    return "Please do a choice. What you wanna bet.";
  return {};
}

bool StartCasinoThrow(Game& g) {
  // A second click while the dice are already rolling is not a second bet.
  if (!g.BetDialogOpen || g.BetTotal != 0 || !ValidPlayer(g, g.CurPlayer)) return false;
  if (const std::string_view refusal = BetRefusal(g); !refusal.empty()) {
    g.ui->MessageBox(kBetTitle, refusal);
    return false;
  }
  g.BetAmount = StakeFromText(g.BetAmountText);
  g.BetTotal = -1;  // the dice are rolling
  return true;
}

void SettleCasinoThrow(Game& g, int player, int total) {
  g.BetOutcome = BetOutcomeFor(g.BetChoice, total);
  SettleBet(g, player, g.BetChoice, g.BetAmount, total);
  CloseCasinoWindow(g);
  RefreshGame(g);
}

bool CasinoPlay(Game& g) {
  if (!StartCasinoThrow(g)) return false;
  const int player = g.CurPlayer;
  const int total = RollDice(g);
  g.BetTotal = total;
  SettleCasinoThrow(g, player, total);
  return true;
}

void CasinoCancel(Game& g) {
  if (!g.BetDialogOpen || g.BetTotal != 0) return;
  CloseCasinoWindow(g);
}

void CasinoFlashTick(Game& g) {
  g.FlashStep = g.FlashStep >= 5 ? 1 : g.FlashStep + 1;
}

Rgb CasinoFrameColor(int step) {
  switch (step) {
    case 1:
      return RGB(255, 0, 0);
    case 2:
      return RGB(0, 255, 0);
    case 3:
      return RGB(0, 0, 255);
    case 4:
      return RGB(255, 255, 0);
    default:
      return RGB(0, 0, 0);
  }
}

CasinoWindowView CasinoWindowFor(const Game& g) {
  CasinoWindowView v;
  if (ValidPlayer(g, g.CurPlayer)) {
    const Player& p = g.Players[g.CurPlayer];
    v.player = NameOf(g, g.CurPlayer);
    v.player_color = p.Color;
    v.cash = "Cash In Hand: " + FormatMoney(p.Cash);
  }
  v.dice = g.BetTotal > 0 ? std::to_string(g.BetTotal) : "CASINO";
  v.choice = g.BetChoice;
  v.amount_text = g.BetAmountText;
  v.frame = CasinoFrameColor(g.FlashStep);
  return v;
}

void SetRobotBetChooser(RobotBetChooser chooser) {
  bet_chooser.store(chooser);
}

void RobotBet(Game& g) {
  const int player = g.CurPlayer;
  const Player& p = g.Players[player];
  Dollars stake = 0;
  int field = 0;
  RobotBetChooser chooser = bet_chooser.load();
  if (p.Level == RobotLevel::Master && chooser != nullptr && chooser(g, &field, &stake)) {
    if (stake < kMinimumBet) return;
    ApplyRobotChoice(g, RobotCommand(CommandKind::RobotBet, field, stake));
    return;
  }
  switch (p.Level) {
    case RobotLevel::Easy:
      if (p.Cash <= 100) return;
      stake = kMinimumBet;
      break;
    case RobotLevel::Normal:
      if (p.Cash <= 100) return;
      stake = HalfEven(static_cast<double>(p.Cash) / 10.0);
      break;
    case RobotLevel::Hard:
    case RobotLevel::Master:
      if (p.Cash <= 200) return;
      stake = HalfEven(static_cast<double>(p.Cash) / 7.5);
      break;
    default:
      return;
  }
  // 0..5 with the ends half as likely; 5 names no field and always loses. A
  // Hard player folds U..C into U, L and K, so it never bets on Y or C.
  int choice = static_cast<int>(g.rng.NextRounded(5, 0));
  if (p.Level >= RobotLevel::Hard && choice > kBetK) choice = kBetK;
  ApplyRobotChoice(g, RobotCommand(CommandKind::RobotBet, choice, stake));
}

void PlaceRobotBet(Game& g, int field, Dollars stake) {
  SettleBet(g, g.CurPlayer, field, stake, RollDice(g));
  RefreshGame(g);
}

}  // namespace quorbis
