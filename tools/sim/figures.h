// The figures of the results window, summed over a run's games for each
// level of computer player: rent, squares, upgrades, the casino, the bank,
// jail, the cards and how the players went out. Worked out from the games'
// events by the game's own FiguresCounter, and counted only when a summary
// file is written, so that a plain run pays nothing for them.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/autoplay.h"
#include "engine/game_figures.h"

namespace quorbis::sim {

constexpr int kLevelCount = 4;  // easy, normal, hard, master
constexpr int kFigureCauseCount = 6;

// The sums over every player-game of one level. Every field is a sum, so
// slices of a run add up to the run whatever way they were cut.
struct LevelFigures {
  int64_t player_games = 0;
  int64_t rent_paid = 0, rent_received = 0;
  int64_t squares_bought = 0, squares_taken_over = 0, buildings_upgraded = 0;
  int64_t casino_net = 0, bets = 0;
  int64_t interest_earned = 0, interest_paid = 0;
  int64_t times_jailed = 0, turns_in_jail = 0;
  int64_t luck_money = 0, chance_money = 0;
  // How the player went out: won, went bankrupt (and why), or was still in
  // the game when it ended or stopped at the turn cap.
  int64_t winner = 0, bankrupt = 0, still_in = 0;
  std::array<int64_t, kFigureCauseCount> bankrupt_by_cause{};

  void Add(const PlayerFigures& f);
  void Merge(const LevelFigures& o);
  bool operator==(const LevelFigures&) const = default;

  // Totals and the mean per player-game; FromJson reads the totals back
  // (the means follow from them) and returns false, with the reason in
  // `error`, for figures that are not whole or do not add up.
  void ToJson(nlohmann::json& j) const;
  bool FromJson(const nlohmann::json& j, std::string* error);
};

using FiguresByLevel = std::array<LevelFigures, kLevelCount>;

// "easy", "normal", "hard", "master": a level's name in summary files.
std::string LevelKey(RobotLevel level);

// Adds one game: `figures[k]` and `levels[k]` for the player who moved k-th.
void AddGameFigures(FiguresByLevel& to, std::span<const PlayerFigures> figures,
                    std::span<const RobotLevel> levels);

// Receives the events of an Autoplay's games, counts their figures and passes
// every event on to `next` (a trace, say) when there is one.
class FiguresListener final : public GameEventListener {
 public:
  explicit FiguresListener(GameEventListener* next = nullptr) : next_(next) {}
  FiguresCounter counter;
  void OnGameEvent(const Game& g, const GameEvent& e) override {
    counter.Add(e);
    if (next_) next_->OnGameEvent(g, e);
  }

 private:
  GameEventListener* next_;
};

}  // namespace quorbis::sim
