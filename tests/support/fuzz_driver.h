// Plays a game in which every person is answered by a seeded random choice
// among the enabled buttons of the windows the game has open (dice, property,
// card, jail, bank, casino and asset dialogs, with random amounts typed into
// the bank and casino, bad ones included), the buttons the action bar shows
// and the bankrupt picture. Computer players play themselves.
// Reports a stuck state: a running game in which nothing is posted and no
// person has a button that carries the game on.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/headless_front_end.h"
#include "state/game_state.h"
#include "state/rng.h"

namespace quorbis::testing {

struct FuzzResult {
  int throws = 0;
  int steps = 0;
  bool ended = false;  // the game went back to the title screen
  std::string stuck;   // why the game could not go on, empty when it could
  // The first time the action bar showed something else than what the
  // current player may do, empty when it never did.
  std::string stale_bar;
};

class FuzzDriver {
 public:
  FuzzDriver(Game& g, HeadlessFrontEnd& ui, uint64_t seed);

  // Out of a hundred moments at which posted work waits (the short pauses
  // between the steps of a turn), how many the person clicks in first, as he
  // may on screen. 0: he always waits for the game to settle.
  int clicks_between_steps = 0;

  // Runs after every step (a posted task or a person's click) with a short
  // description of the step.
  std::function<void(const std::string& step)> after_step;

  // Plays from the current state until the game ends, `max_throws` throws
  // have been made, or the game is stuck.
  FuzzResult Play(int max_throws);

 private:
  struct Action {
    std::string name;
    std::function<void()> run;
    int weight = 1;
  };
  std::vector<Action> Choices();
  void AnswerModal(GameWindow w);
  void AnswerManage(bool modal);
  void AnswerBank();
  void AnswerCasino();
  // A text for an amount box: mostly sensible, sometimes not.
  std::string AmountText();
  int Pick(int n);
  // A person's click, through the game's one command path.
  void Click(const Command& c);
  void Click(CommandKind kind, int32_t arg = 0);

  Game& g_;
  HeadlessFrontEnd& ui_;
  Rng rng_;
  int throws_ = 0;
  bool throw_moving_ = false;  // a throw whose token has not arrived yet
  bool arriving_ = false;      // a move whose arrival may still be posted
  int mover_ = 0;
  // Optional actions (the asset dialog from the action bar) in this turn,
  // kept few so that the game moves on.
  int optional_this_turn_ = 0;
  std::string stale_bar_;
};

}  // namespace quorbis::testing
