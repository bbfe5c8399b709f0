// Luck and Chance cards: the draw, the effect of each of the 32 cards, and
// the card window's sequence (draw, play 500 ms later, close) for people and
// computer players.
//
// The card window is driven by the turn engine (engine/card_turn.h); the Qt
// window only shows `CardWindowFor(g)` and calls `CardOk` from its OK button. It should read
// that view again whenever the game refreshes (the card is played, a landing
// it caused is settled), since the OK button appears and is enabled then.
#pragma once

#include <string>

#include "state/game_state.h"

namespace quorbis {

// The card window's two timed steps: from opening to playing the card, and
// (computer players) from playing it to closing the window.
constexpr int kCardStepMs = 500;
// What each other player pays (or is paid) in the two payments between
// players; a fixed sum, whatever the card's amount says.
constexpr Dollars kCardPayment = 50;

// Luck deck cards with an effect other than a plain credit or fine.
enum LuckCard : int {
  kLuckGoToJail = 10,
  kLuckJailCard = 13,
  kLuckCollectFromAll = 14,
  kLuckAdvanceToGo = 15,
};
// Chance deck cards with an effect other than a plain credit or fine.
enum ChanceCard : int {
  kChanceNearestTraffic = 0,
  kChanceFreedomTower = 1,
  kChanceAdvanceToGo = 2,
  kChanceBack3 = 3,
  kChanceGoToJail = 4,
  kChanceGeBuilding = 5,
  kChanceAmericanIntl = 7,
  kChancePayEveryPlayer = 8,
  kChanceJailCard = 9,
  kChanceNearestUtility = 10,
  kChanceBack3Again = 12,
  kChanceEmpireState = 14,
  kChanceAdvanceToGoAgain = 15,
};

// The index of the card to draw from the deck `CardDeck` selects: the first
// unused card from the dice total on, wrapping from 15 to 0; a deck whose
// cards are all used is shuffled back first. The card is not marked used.
int DrawCardIndex(Game& g);

// Where a card sends the drawer: nowhere when `to` is -1. The move and the
// landing it causes are the turn engine's.
struct CardMove {
  int to = -1;
  bool backwards = false;
  // The nearest-utility card keeps the utility's multiplier raised for the
  // landing; it goes back once that landing is settled.
  bool utility_kept = false;
};
// Plays card `index` of the Luck or the Chance deck for the current player:
// every effect but the move, which is returned.
CardMove PlayLuckCard(Game& g, int index);
CardMove PlayChanceCard(Game& g, int index);

// What a card does, by deck (0 Luck, 1 Chance) and index.
enum class CardAction : uint8_t {
  Credit,          // the bank pays the drawer the card's amount
  Fine,            // the drawer pays the bank the card's amount
  ToJail,          // straight into jail
  JailCard,        // a card to leave jail for free
  CollectFromAll,  // every other player pays the drawer
  PayEveryPlayer,  // the drawer pays every other player
  Move,            // the drawer moves (CardMove)
};
CardAction CardActionOf(int deck, int index);
// What is heard before a card's effect where somebody listens: the win or
// loss sound that the effect waits for, or the jail's (the way into jail
// waits for it itself).
enum class CardCue : uint8_t { None, Win, Lost, Jail };
CardCue CardCueOf(int deck, int index);
// A card's play in two halves, for a turn that waits for the card's sound
// in a step of its own between them: the start marks the card used and tells
// it (false when the game is over: nothing happens); the effect is all of
// PlayLuckCard's or PlayChanceCard's but the sound.
bool StartCardPlay(Game& g, int deck, int index);
CardMove PlayCardEffect(Game& g, int deck, int index);

// True once the card has been played and whatever landing it caused is
// settled: no property dialog, no asset dialog and no debt still open.
bool CardOkEnabled(const Game& g);
// Puts back the nearest-utility card's kept multiplier once the landing it
// caused is settled (the property dialog calls it after a person's choice).
// If the landing changed the utility's owner, the multiplier is worked out
// afresh from the new owner's holdings instead. Does nothing when no
// multiplier is kept.
void RestoreUtilityMultiplier(Game& g);

// The squares the "nearest" cards move to from `from`: the next square of
// the Urban Traffic trust ahead, and the next utility ahead.
int NearestTrafficSquare(int from);
int NearestUtilitySquare(int from);

// What the card window shows.
struct CardWindowView {
  int deck = 0;             // 0 the Luck face, 1 the Chance face
  std::string title;        // "Luck" or "Chance"
  std::string text;         // the card's text, trimmed and in capitals
  std::string name;         // the drawer's name
  bool ok_visible = false;  // a person's card has been played
  bool ok_enabled = false;
};
CardWindowView CardWindowFor(const Game& g);

}  // namespace quorbis
