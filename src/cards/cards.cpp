#include "cards/cards.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "cards/jail.h"
#include "economy/disposal.h"
#include "economy/groups.h"
#include "economy/transactions.h"
#include "state/board.h"
#include "state/dice.h"
#include "state/ui_calls.h"

namespace quorbis {

namespace {

constexpr std::array<int, 4> kTrafficSquares = {7, 19, 31, 43};
constexpr std::array<int, 2> kUtilitySquares = {15, 39};

// Board targets of the "advance to" cards.
constexpr int kGoSquare = 0;
constexpr int kFreedomTower = 26;
constexpr int kGeBuilding = 16;
constexpr int kAmericanIntl = 44;
constexpr int kEmpireState = 28;

// The multiplier a utility charges on the dice while the utility card's
// landing is open.
constexpr int64_t kUtilityCardMultiplier = 10;

std::array<Card, kDeckSize>& Deck(Game& g) {
  return g.CardDeck != 0 ? g.ChanceCards : g.LuckCards;
}

bool ValidPlayer(const Game& g, int p) {
  return p >= 0 && p < g.PlayerCount;
}

// Marks the card played and logs it; false when the game is already over,
// in which case nothing happens and the card stays unused.
bool StartCard(Game& g, int deck, int index) {
  if (g.GameOver() || index < 0 || index >= kDeckSize) return false;
  Card& card = deck != 0 ? g.ChanceCards[index] : g.LuckCards[index];
  card.Used = true;
  History(g, [&] { return NameOf(g, g.CurPlayer) + ", " + Trim(CardText(deck, index)); });
  Emit(g, {.type = EventType::CardDrawn, .player = g.CurPlayer, .a = deck, .b = index});
  return true;
}

void Credit(Game& g, Dollars amount) {
  g.Players[g.CurPlayer].Cash += amount;
  Emit(g, {.type = EventType::Credit,
           .player = g.CurPlayer,
           .a = amount,
           .b = static_cast<int64_t>(DebtCause::Card)});
}

void Fine(Game& g, Dollars amount) {
  PayDebt(g, amount, DebtCause::Card);
}

void GainJailCard(Game& g) {
  Player& p = g.Players[g.CurPlayer];
  p.JailCards += 1;
  Emit(g, {.type = EventType::JailCardGained, .player = g.CurPlayer, .a = p.JailCards});
}

void CardToJail(Game& g) {
  GoToJail(g);
  DoAssetAction(g, kRefreshOnly);
}

// Every other player still in the game pays the drawer. Each payer is made
// the current player for his own payment, so a shortfall is his: it is kept
// for the start of his next turn instead of holding up the drawer's turn,
// and a later payer's payment cannot wipe out an earlier payer's debt.
void CollectFromEveryPlayer(Game& g) {
  const int drawer = g.CurPlayer;
  const int saved_square = g.CurSquare;
  Square& scratch = g.Squares[kScratchSquare];
  scratch.Rent = Currency::FromDollars(kCardPayment);
  scratch.Owner = drawer;
  g.CurSquare = kScratchSquare;
  for (int i = 0; i < g.PlayerCount; ++i) {
    if (i == drawer || g.Players[i].Bankrupt) continue;
    if (g.GameOver()) break;
    g.CurPlayer = i;
    HoldWhilePaused(g);
    PlayWave(g, Sound::Win, WaveMode::Async);
    PayRent(g);
    if (g.DebtPending) {
      g.ShortfallAtTurnStart[i] = true;
      g.DebtPending = false;
    }
  }
  g.CurPlayer = drawer;
  g.CurSquare = saved_square;
  scratch.Rent = Currency();
  scratch.Owner = -1;
  UpdateActionMenu(g);
  // The payer's warning belongs to his own turn; the drawer's turn goes on.
  if (!g.GameOver() && g.Players[drawer].Cash >= 0) g.ui->ShowBankruptButton(false);
}

// The drawer pays every other player still in the game. A shortfall is the
// drawer's own and stays open as any debt of his turn would.
void PayEveryPlayer(Game& g) {
  const int drawer = g.CurPlayer;
  const int saved_square = g.CurSquare;
  Square& scratch = g.Squares[kScratchSquare];
  scratch.Rent = Currency::FromDollars(kCardPayment);
  g.CurSquare = kScratchSquare;
  for (int i = 0; i < g.PlayerCount; ++i) {
    if (i == drawer || g.Players[i].Bankrupt) continue;
    if (g.GameOver() || g.Players[drawer].Bankrupt) break;
    scratch.Owner = i;
    PlayWave(g, Sound::Lost, WaveMode::Async);
    HoldWhilePaused(g);
    PayRent(g);
  }
  g.CurSquare = saved_square;
  scratch.Rent = Currency();
  scratch.Owner = -1;
}

CardMove AdvanceToNearestUtility(Game& g) {
  // A multiplier still kept from an earlier card goes back before a new one
  // is kept.
  RestoreUtilityMultiplier(g);
  const int target = NearestUtilitySquare(g.CurSquare);
  Square& utility = g.Squares[target];
  g.KeptUtilitySquare = target;
  g.KeptUtilityOwner = utility.Owner;
  g.KeptUtilityRent = utility.BaseRent;
  g.KeptUtilityEpoch = g.GameEpoch;
  utility.BaseRent = Currency::FromDollars(kUtilityCardMultiplier);
  return {.to = target, .backwards = false, .utility_kept = true};
}

std::string Capitals(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

int NextAhead(int from, const auto& squares) {
  for (int step = 1; step <= kSquareCount; ++step) {
    const int s = (from + step) % kSquareCount;
    if (std::find(squares.begin(), squares.end(), s) != squares.end()) return s;
  }
  return squares.front();
}

// Where a Chance card that moves the drawer sends him.
CardMove ChanceMove(Game& g, int index) {
  switch (index) {
    case kChanceNearestTraffic:
      // The card promises twice the rental, but the landing is settled with
      // the ordinary rent like any other.
      return {.to = NearestTrafficSquare(g.CurSquare), .backwards = false};
    case kChanceFreedomTower:
      return {.to = kFreedomTower, .backwards = false};
    case kChanceBack3:
    case kChanceBack3Again:
      return {.to = (g.CurSquare + kSquareCount - 3) % kSquareCount, .backwards = true};
    case kChanceGeBuilding:
      return {.to = kGeBuilding, .backwards = false};
    case kChanceAmericanIntl:
      return {.to = kAmericanIntl, .backwards = false};
    case kChanceNearestUtility:
      return AdvanceToNearestUtility(g);
    case kChanceEmpireState:
      return {.to = kEmpireState, .backwards = false};
    default:  // kChanceAdvanceToGo, kChanceAdvanceToGoAgain
      return {.to = kGoSquare, .backwards = false};
  }
}

}  // namespace

int NearestTrafficSquare(int from) {
  return NextAhead(from, kTrafficSquares);
}

int NearestUtilitySquare(int from) {
  return NextAhead(from, kUtilitySquares);
}

int DrawCardIndex(Game& g) {
  const int r = RollDice(g);
  auto& deck = Deck(g);
  if (std::all_of(deck.begin(), deck.end(), [](const Card& c) { return c.Used; })) {
    for (Card& c : deck) c.Used = false;
  }
  for (int i = 0; i < kDeckSize; ++i) {
    int k = r + i;
    if (k > 15) k -= kDeckSize;
    if (!deck[k].Used) return k;
  }
  return r % kDeckSize;  // not reached: at least one card is unused
}

CardAction CardActionOf(int deck, int index) {
  if (deck == 0) {
    switch (index) {
      case 3:
      case 5:
      case 8:
      case 11:
        return CardAction::Fine;
      case kLuckGoToJail:
        return CardAction::ToJail;
      case kLuckJailCard:
        return CardAction::JailCard;
      case kLuckCollectFromAll:
        return CardAction::CollectFromAll;
      case kLuckAdvanceToGo:
        return CardAction::Move;
      default:  // 0, 1, 2, 4, 6, 7, 9, 12
        return CardAction::Credit;
    }
  }
  switch (index) {
    case kChanceGoToJail:
      return CardAction::ToJail;
    case 6:
      return CardAction::Fine;
    case kChancePayEveryPlayer:
      return CardAction::PayEveryPlayer;
    case kChanceJailCard:
      return CardAction::JailCard;
    case 11:
    case 13:
      return CardAction::Credit;
    default:
      return CardAction::Move;
  }
}

CardCue CardCueOf(int deck, int index) {
  switch (CardActionOf(deck, index)) {
    case CardAction::Credit:
    case CardAction::JailCard:
      return CardCue::Win;
    case CardAction::Fine:
      return CardCue::Lost;
    case CardAction::ToJail:
      return CardCue::Jail;
    default:
      return CardCue::None;
  }
}

bool StartCardPlay(Game& g, int deck, int index) {
  return StartCard(g, deck, index);
}

CardMove PlayCardEffect(Game& g, int deck, int index) {
  if (g.GameOver() || index < 0 || index >= kDeckSize) return {};
  const Dollars amount = deck != 0 ? g.ChanceCards[index].Amount : g.LuckCards[index].Amount;
  switch (CardActionOf(deck, index)) {
    case CardAction::Credit:
      Credit(g, amount);
      break;
    case CardAction::Fine:
      Fine(g, amount);
      break;
    case CardAction::ToJail:
      CardToJail(g);
      break;
    case CardAction::JailCard:
      GainJailCard(g);
      break;
    case CardAction::CollectFromAll:
      CollectFromEveryPlayer(g);
      break;
    case CardAction::PayEveryPlayer:
      PayEveryPlayer(g);
      break;
    case CardAction::Move:
      return deck != 0 ? ChanceMove(g, index) : CardMove{.to = kGoSquare, .backwards = false};
  }
  return {};
}

CardMove PlayCard(Game& g, int deck, int index) {
  if (!StartCard(g, deck, index)) return {};
  // A card played all at once waits for nothing: where somebody watches,
  // the turn engine plays it in steps and waits for its sound between them.
  switch (CardCueOf(deck, index)) {
    case CardCue::Win:
      PlayWave(g, Sound::Win, WaveMode::Async);
      break;
    case CardCue::Lost:
      PlayWave(g, Sound::Lost, WaveMode::Async);
      break;
    default:  // the way into jail waits for the jail's own sound
      break;
  }
  return PlayCardEffect(g, deck, index);
}

CardMove PlayLuckCard(Game& g, int index) {
  return PlayCard(g, 0, index);
}

CardMove PlayChanceCard(Game& g, int index) {
  return PlayCard(g, 1, index);
}

bool CardOkEnabled(const Game& g) {
  if (!g.CardDialogOpen || !g.CardApplied || !ValidPlayer(g, g.CardPlayer)) return false;
  if (g.Players[g.CardPlayer].IsRobot) return false;
  // The landing the card caused must be settled first, or the turn would be
  // handed on with a rent unpaid or a property dialog still waiting.
  return !g.DetailDialogOpen && !g.ManageDialogOpen && !g.DebtPending && !g.BankDialogOpen &&
         !g.BetDialogOpen;
}

void RestoreUtilityMultiplier(Game& g) {
  const int square = g.KeptUtilitySquare;
  if (square < 0) return;
  g.KeptUtilitySquare = -1;
  // A new game has started since: its board is fresh.
  if (g.KeptUtilityEpoch != g.GameEpoch || square >= kSquareCount) return;
  Square& utility = g.Squares[square];
  if (utility.Owner >= 0 && utility.Owner != g.KeptUtilityOwner) {
    // Bought or taken over during the landing: the kept value belongs to the
    // old owner's holdings.
    ApplyAssetChange(g, square, utility.Owner);
  } else {
    utility.BaseRent = g.KeptUtilityRent;
  }
}

CardWindowView CardWindowFor(const Game& g) {
  CardWindowView v;
  v.deck = g.CardDeck != 0 ? 1 : 0;
  v.title = v.deck != 0 ? "Chance" : "Luck";
  if (g.CardIndex >= 0 && g.CardIndex < kDeckSize) {
    v.text = Capitals(Trim(CardText(g.CardDeck, g.CardIndex)));
  }
  if (ValidPlayer(g, g.CardPlayer)) v.name = NameOf(g, g.CardPlayer);
  v.ok_visible = g.CardDialogOpen && g.CardApplied && ValidPlayer(g, g.CardPlayer) &&
                 !g.Players[g.CardPlayer].IsRobot;
  v.ok_enabled = CardOkEnabled(g);
  return v;
}

}  // namespace quorbis
