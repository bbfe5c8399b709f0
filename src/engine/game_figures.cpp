/*
 * Works out per-player figures from a game's events and formats them for display. FiguresCounter
 * is fed events in the order they happened: Start first, then Add once per event. Between events
 * it keeps the deck of the last card drawn, the turn count and whether a jail decision has already
 * opened the turn, so each event is read in the light of those before it. Summarise runs a whole
 * stored story through a fresh counter. SampleWorth adds one row of worth per turn start to the
 * story.
 */
#include "engine/game_figures.h"

#include "cards/casino.h"

namespace quorbis {

void GameStory::SampleWorth(const Game& g) {
  WorthSample s;
  s.player = g.CurPlayer;
  for (int i = 0; i < kMaxPlayers && i < g.PlayerCount; ++i)
    s.worth[i] = g.Players[i].Bankrupt ? 0 : g.Players[i].Worth;
  worth.push_back(s);
}

const char* DebtCauseText(DebtCause cause) {
  switch (cause) {
    case DebtCause::Rent:
      return "rent";
    case DebtCause::Tax:
      return "tax";
    case DebtCause::Card:
      return "card";
    case DebtCause::Bail:
      return "bail";
    case DebtCause::Loan:
      return "bank loan";
    case DebtCause::Payment:
      return "payment";
  }
  // Reached only for a value outside the named causes, as a cast from an event field can give.
  return "debt";
}

void FiguresCounter::Start(int player_count) {
  // A negative count leaves no seats, so later events credit nobody, though turns are still
  // counted.
  out_.assign(static_cast<size_t>(player_count < 0 ? 0 : player_count), PlayerFigures{});
  deck_ = -1;
  turn_ = 0;
  jail_turn_ = false;
}

void FiguresCounter::Add(const GameEvent& e) {
  const int player_count = static_cast<int>(out_.size());
  const auto seat = [&](int p) -> PlayerFigures* {
    // Out-of-range seats give null, for example other = -1 when the bank is the party, and that
    // side is then skipped.
    return p >= 0 && p < player_count ? &out_[static_cast<size_t>(p)] : nullptr;
  };
  const auto card_money = [&](PlayerFigures* f, Dollars amount) {
    if (!f) return;
    (deck_ == 1 ? f->chance_money : f->luck_money) += amount;
  };
  PlayerFigures* me = seat(e.player);
  PlayerFigures* other = seat(e.other);
  const auto cause = static_cast<DebtCause>(e.b);
  switch (e.type) {
    case EventType::Throw:
      // A bail or card release has already counted the turn, so its throw does not count again.
      // For example, JailBail takes turn_ from 4 to 5 and sets the flag; the next Throw leaves 5
      // and clears the flag. After JailStay the flag is false, so the next player's throw counts.
      if (!jail_turn_) ++turn_;
      jail_turn_ = false;
      // Card money after a throw no longer belongs to the earlier card.
      deck_ = -1;
      break;
    case EventType::JailStay:
    case EventType::JailBail:
    case EventType::JailCard:
      ++turn_;
      jail_turn_ = e.type != EventType::JailStay;
      if (me && e.type == EventType::JailStay) ++me->turns_in_jail;
      break;
    case EventType::GoToJail:
      if (me) ++me->times_jailed;
      break;
    case EventType::CardDrawn:
      deck_ = static_cast<int>(e.a);
      break;
    case EventType::Payment:
      if (e.square == kScratchSquare) {
        // A payment between players that a card called for.
        card_money(me, -e.a);
        card_money(other, e.a);
      } else if (cause == DebtCause::Rent) {
        if (me) me->rent_paid += e.a;
        if (other) other->rent_received += e.a;
      } else if (cause == DebtCause::Card) {
        card_money(me, -e.a);
      }
      break;
    case EventType::Credit:
      if (e.square == kScratchSquare || cause == DebtCause::Card) {
        card_money(me, e.a);
      } else if (cause == DebtCause::Rent) {
        // The creditor's share of a fractional rent, rounded his way.
        if (me) me->rent_received += e.a;
      }
      break;
    case EventType::Purchase:
      if (me) ++me->squares_bought;
      break;
    case EventType::Takeover:
      if (me) ++me->squares_taken_over;
      break;
    case EventType::Upgrade:
      if (me) ++me->buildings_upgraded;
      break;
    case EventType::Bet:
      if (me) {
        ++me->bets;
        // A won bet (other == 1) adds the payout BetPayout works out from field b and the stake; a
        // lost one subtracts the stake.
        me->casino_net += e.other == 1 ? BetPayout(static_cast<int>(e.b), e.a) : -e.a;
      }
      break;
    case EventType::Interest:
      if (me) {
        me->interest_earned += e.a;
        me->interest_paid += e.b;
      }
      break;
    case EventType::Bankruptcy:
      if (me) {
        me->outcome = Outcome::Bankrupt;
        me->creditor = e.other;
        me->bankrupt_cause = cause;
        me->turn_out = turn_;
      }
      break;
    case EventType::Winner:
      if (me) {
        me->outcome = Outcome::Winner;
        me->turn_out = turn_;
      }
      break;
    case EventType::GameEnded:
      // Only players still Playing are marked LeftGame; winners and bankrupt players keep their
      // outcome and turn.
      if (e.a == 1) {
        for (PlayerFigures& f : out_) {
          if (f.outcome != Outcome::Playing) continue;
          f.outcome = Outcome::LeftGame;
          f.turn_out = turn_;
        }
      }
      break;
    default:
      break;
  }
}

std::vector<PlayerFigures> Summarise(const GameStory& story, int player_count) {
  FiguresCounter counter;
  counter.Start(player_count);
  for (const GameEvent& e : story.events) counter.Add(e);
  return counter.figures();
}

std::string DescribeOutcome(const Game& g, const PlayerFigures& f) {
  // turn_out starts at -1 and turns count from 1, so a player with no recorded turn gets no turn
  // part.
  const std::string in_turn = f.turn_out > 0 ? " in turn " + std::to_string(f.turn_out) : "";
  switch (f.outcome) {
    case Outcome::Playing:
      return "Still playing";
    case Outcome::Winner:
      return "Winner" + in_turn;
    case Outcome::LeftGame:
      return "Game left" + in_turn;
    case Outcome::Bankrupt: {
      // Short enough for a cell of the results table.
      const bool to_player = f.creditor >= 0 && f.creditor < g.PlayerCount;
      const std::string to =
          to_player ? " to " + g.Players[f.creditor].Name.Trimmed() : std::string();
      return "Bankrupt" + in_turn + " (" + DebtCauseText(f.bankrupt_cause) + to + ")";
    }
  }
  return {};
}

}  // namespace quorbis
