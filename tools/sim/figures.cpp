/*
 * Gathers each player's per-game figures into one running total per robot level, combines totals,
 * and writes them to JSON or reads them back with checks. AddGameFigures pairs each player's
 * figures with that player's level and calls Add on the matching LevelFigures. Merge, ToJson and
 * FromJson walk the kSums and kOutcomes tables through member pointers, but Add names every field
 * by hand, so a new figure must go into both Add and the tables. FromJson rejects any file whose
 * outcome counts do not add up.
 */
#include "figures.h"

#include <cctype>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

namespace quorbis::sim {

namespace {

using nlohmann::json;

// The figures summed over player-games, by their names in summary files, in
// the order of the results window's table.
constexpr std::pair<const char*, int64_t LevelFigures::*> kSums[] = {
    {"rent_paid", &LevelFigures::rent_paid},
    {"rent_received", &LevelFigures::rent_received},
    {"squares_bought", &LevelFigures::squares_bought},
    {"squares_taken_over", &LevelFigures::squares_taken_over},
    {"buildings_upgraded", &LevelFigures::buildings_upgraded},
    {"casino_net", &LevelFigures::casino_net},
    {"bets", &LevelFigures::bets},
    {"interest_earned", &LevelFigures::interest_earned},
    {"interest_paid", &LevelFigures::interest_paid},
    {"times_jailed", &LevelFigures::times_jailed},
    {"turns_in_jail", &LevelFigures::turns_in_jail},
    {"luck_money", &LevelFigures::luck_money},
    {"chance_money", &LevelFigures::chance_money},
};

// The sums that can only grow (money that changes hands either way, the
// casino's net and the cards' money, may be negative).
bool NeverNegative(int64_t LevelFigures::*field) {
  // The field is compared by member pointer, so any field in kSums that is not listed here is
  // required to be non-negative when read back.
  return field != &LevelFigures::casino_net && field != &LevelFigures::luck_money &&
         field != &LevelFigures::chance_money;
}

// These are the three ways a player-game is counted. FromJson requires that they sum to
// player_games.
constexpr std::pair<const char*, int64_t LevelFigures::*> kOutcomes[] = {
    {"winner", &LevelFigures::winner},
    {"bankrupt", &LevelFigures::bankrupt},
    {"still_in", &LevelFigures::still_in},
};

}  // namespace

void LevelFigures::Add(const PlayerFigures& f) {
  ++player_games;
  rent_paid += f.rent_paid;
  rent_received += f.rent_received;
  squares_bought += f.squares_bought;
  squares_taken_over += f.squares_taken_over;
  buildings_upgraded += f.buildings_upgraded;
  casino_net += f.casino_net;
  bets += f.bets;
  interest_earned += f.interest_earned;
  interest_paid += f.interest_paid;
  times_jailed += f.times_jailed;
  turns_in_jail += f.turns_in_jail;
  luck_money += f.luck_money;
  chance_money += f.chance_money;
  // Each case shown raises exactly one of winner, bankrupt or still_in, which keeps their sum
  // equal to player_games.
  switch (f.outcome) {
    case Outcome::Winner:
      ++winner;
      break;
    case Outcome::Bankrupt: {
      ++bankrupt;
      const int cause = static_cast<int>(f.bankrupt_cause);
      // A cause outside 0 to kFigureCauseCount-1 still counts toward bankrupt, but it goes into no
      // cause slot.
      if (cause >= 0 && cause < kFigureCauseCount) ++bankrupt_by_cause[cause];
      break;
    }
    case Outcome::Playing:
    case Outcome::LeftGame:
      // Neither won nor went bankrupt: a third or fourth player when the
      // game ended, or anyone when the turn cap stopped it.
      ++still_in;
      break;
  }
}

void LevelFigures::Merge(const LevelFigures& o) {
  player_games += o.player_games;
  // this->*field picks the same member of both objects, so one loop adds every summed figure.
  for (const auto& [key, field] : kSums) this->*field += o.*field;
  for (const auto& [key, field] : kOutcomes) this->*field += o.*field;
  for (int c = 0; c < kFigureCauseCount; ++c) bankrupt_by_cause[c] += o.bankrupt_by_cause[c];
}

void LevelFigures::ToJson(json& j) const {
  j["player_games"] = player_games;
  json totals, means, out;
  for (const auto& [key, field] : kSums) {
    totals[key] = this->*field;
    // The mean is the total over player_games. For example, rent_paid 300 over 4 player-games
    // gives 75.0. With no games the mean is 0.0, which avoids dividing by zero.
    means[key] = player_games > 0
                     ? static_cast<double>(this->*field) / static_cast<double>(player_games)
                     : 0.0;
  }
  for (const auto& [key, field] : kOutcomes) out[key] = this->*field;
  // This is written as a JSON array in cause order. FromJson checks its length against the same
  // array.
  out["bankrupt_by_cause"] = bankrupt_by_cause;
  j["totals"] = std::move(totals);
  j["per_player_game"] = std::move(means);
  j["went_out"] = std::move(out);
}

// The values are parsed into a local copy, so *this changes only when every check passes.
// per_player_game is derived from the totals and is not read. A missing key or wrong type makes
// at() or get() throw, and the catch below handles that.
bool LevelFigures::FromJson(const json& j, std::string* error) {
  LevelFigures f;
  try {
    f.player_games = j.at("player_games").get<int64_t>();
    if (f.player_games < 0) throw std::runtime_error("player_games is negative");
    const json& totals = j.at("totals");
    for (const auto& [key, field] : kSums) {
      f.*field = totals.at(key).get<int64_t>();
      if (NeverNegative(field) && f.*field < 0)
        throw std::runtime_error(std::string(key) + " is negative");
    }
    const json& out = j.at("went_out");
    int64_t went_out = 0;
    for (const auto& [key, field] : kOutcomes) {
      f.*field = out.at(key).get<int64_t>();
      if (f.*field < 0) throw std::runtime_error(std::string(key) + " is negative");
      went_out += f.*field;
    }
    const auto causes = out.at("bankrupt_by_cause").get<std::vector<int64_t>>();
    if (causes.size() != f.bankrupt_by_cause.size())
      throw std::runtime_error("bankrupt_by_cause has the wrong length");
    int64_t bankrupt = 0;
    for (size_t c = 0; c < causes.size(); ++c) {
      if (causes[c] < 0) throw std::runtime_error("bankrupt_by_cause holds a negative count");
      f.bankrupt_by_cause[c] = causes[c];
      bankrupt += causes[c];
    }
    // For example, player_games 10 needs winner, bankrupt and still_in to sum to 10. If bankrupt
    // is 5, the cause counts must also sum to 5.
    if (went_out != f.player_games || bankrupt != f.bankrupt)
      throw std::runtime_error("how the players went out does not add up");
  } catch (const std::exception& e) {
    *error = e.what();
    return false;
  }
  *this = f;
  return true;
}

std::string LevelKey(RobotLevel level) {
  std::string name = LevelName(level);
  // Casting to unsigned char keeps tolower defined for chars with the high bit set.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

void AddGameFigures(FiguresByLevel& to, std::span<const PlayerFigures> figures,
                    std::span<const RobotLevel> levels) {
  // figures[k] belongs to levels[k]. If the spans differ in length, the extra entries are ignored,
  // so 3 figures and 2 levels add only the first two. A level outside 0 to kLevelCount-1 is
  // skipped.
  for (size_t k = 0; k < figures.size() && k < levels.size(); ++k) {
    const int level = static_cast<int>(levels[k]);
    if (level >= 0 && level < kLevelCount) to[static_cast<size_t>(level)].Add(figures[k]);
  }
}

}  // namespace quorbis::sim
