// The story of a game in figures: every player's worth turn by turn and what
// his money did (rent, purchases, the casino, the bank, the cards), worked out
// from the game's own events, so that no rule keeps a second set of books.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/front_end.h"
#include "state/game_state.h"

namespace quorbis {

// What a game has told so far: its events and, at the start of every turn,
// each seat's worth (0 once bankrupt). Saved with the game, so that a resumed
// game shows its whole story.
struct GameStory {
  struct WorthSample {
    int32_t player = 0;  // whose turn was starting
    std::array<Dollars, kMaxPlayers> worth{};
  };
  std::vector<GameEvent> events;
  std::vector<WorthSample> worth;

  void Clear() {
    events.clear();
    worth.clear();
  }
  void Record(const GameEvent& e) { events.push_back(e); }
  void SampleWorth(const Game& g);
};

// How a player's game ended, or has not yet.
enum class Outcome { Playing, Winner, Bankrupt, LeftGame };

struct PlayerFigures {
  Dollars rent_paid = 0;
  Dollars rent_received = 0;
  int squares_bought = 0;
  int squares_taken_over = 0;
  int buildings_upgraded = 0;
  Dollars casino_net = 0;
  int bets = 0;
  Dollars interest_earned = 0;
  Dollars interest_paid = 0;
  int times_jailed = 0;
  int turns_in_jail = 0;
  Dollars luck_money = 0;
  Dollars chance_money = 0;
  Outcome outcome = Outcome::Playing;
  int creditor = -1;  // to whom he went bankrupt (-1 the bank)
  DebtCause bankrupt_cause = DebtCause::Rent;
  int turn_out = -1;  // the turn (counted from 1) in which he went out
};

// Works the figures out one event at a time, keeping no events: Summarise
// feeds it a whole story, the simulator every event of the games it plays.
class FiguresCounter {
 public:
  // Starts a game of seats 0..player_count-1.
  void Start(int player_count);
  void Add(const GameEvent& e);
  const std::vector<PlayerFigures>& figures() const { return out_; }

 private:
  std::vector<PlayerFigures> out_;
  // Card money belongs to the deck of the card being played: the last one
  // drawn, whoever pays or is paid because of it.
  int deck_ = -1;
  int turn_ = 0;
  // A jail decision starts a turn; the throw that may follow belongs to it.
  bool jail_turn_ = false;
};

// The figures of seats 0..player_count-1.
std::vector<PlayerFigures> Summarise(const GameStory& story, int player_count);

// "Winner in turn 90", "Bankrupt in turn 84 (rent to Bob)", "Still playing" ...
std::string DescribeOutcome(const Game& g, const PlayerFigures& f);
// "rent", "tax", "card" ... for a debt's cause.
const char* DebtCauseText(DebtCause cause);

}  // namespace quorbis
