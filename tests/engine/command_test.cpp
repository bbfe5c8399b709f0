// The players' choices as commands: the text form a trace keeps, what is
// refused at a given moment (and that a refusal changes nothing), and that a
// game with people replays from its seed and its commands to the same end,
// its computer players choosing as they did.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "economy/bank.h"
#include "engine/commands.h"
#include "engine/save_game.h"
#include "engine/turn.h"
#include "state/robot_choice.h"
#include "state/ui_calls.h"
#include "support/fuzz_driver.h"
#include "support/game_fixture.h"

namespace quorbis {
namespace {

using testing::FuzzDriver;
using testing::GameFixture;
using testing::SeatSpec;

// Every command goes to text and back unchanged: texts with spaces, quotes, a backslash, a newline
// and other raw bytes, and computer players' choices carrying a 64-bit value, negative ones
// included.
TEST(CommandText, EveryKindReadsBackAsWritten) {
  const std::vector<Command> commands = {
      {CommandKind::Throw, 0, ""},
      {CommandKind::Property, 3, ""},
      {CommandKind::Jail, -1, ""},
      {CommandKind::AssetCard, 47, ""},
      {CommandKind::Quit, 1, ""},
      {CommandKind::BankAmount, 0, ""},
      {CommandKind::BankAmount, 0, " 150.5"},
      {CommandKind::BetAmount, 0, "say \"hi\" \\ back"},
      {CommandKind::BetAmount, 0, std::string("\x01\n\x7f\xc3\xa9", 5)},
      RobotCommand(CommandKind::RobotAsset, 12, static_cast<int64_t>(DisposeKind::Upgrade)),
      RobotCommand(CommandKind::RobotBet, 5, 120),
      RobotCommand(CommandKind::RobotDeposit, 0, 999'999'999'999),
      RobotCommand(CommandKind::RobotBorrow, 0, -7),
  };
  for (const Command& c : commands) {
    const std::string line = FormatCommand(c);
    SCOPED_TRACE(line);
    // A trace keeps one command per line, so a newline inside a text must come out escaped.
    EXPECT_EQ(line.find('\n'), std::string::npos);
    const std::optional<Command> back = ParseCommand(line);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, c);
  }
  // Every kind is given an argument of 2, but only the kind is compared, because some forms carry
  // no argument.
  for (int k = 0; k < kCommandKindCount; ++k) {
    const Command c{static_cast<CommandKind>(k), 2, ""};
    const std::optional<Command> back = ParseCommand(FormatCommand(c));
    ASSERT_TRUE(back.has_value()) << FormatCommand(c);
    EXPECT_EQ(back->kind, c.kind);
  }
}

// Each line breaks the format in one way: a missing or extra argument, an unknown word, unquoted
// or unclosed text, a stray quote, an unknown escape, a trailing or doubled space, or too many
// numbers.
TEST(CommandText, RefusesWhatItDidNotWrite) {
  for (const char* line :
       {"", "throw 1", "property", "property x", "property 1 2", "jump 3", "bank_amount 150",
        "bank_amount \"15", "bank_amount \"a\"b\"", "bet_amount \"\\x4\"", "bet_amount \"\\q00\"",
        "card_ok ", "robot_asset 12", "robot_asset 12 1 ", "robot_bet 2  10", "robot_deposit",
        "robot_deposit 1 2", "robot_landing 1 0"}) {
    EXPECT_FALSE(ParseCommand(line).has_value()) << line;
  }
}

// Builds a plain command; the computer players' commands are built with RobotCommand instead.
Command Cmd(CommandKind kind, int32_t arg = 0, std::string text = {}) {
  return Command{kind, arg, std::move(text)};
}

// A game whose current player is the person Ann, with the computer player
// Bob next, at a moment set up by each case.
struct RefusalCase {
  const char* name;
  std::function<void(GameFixture&)> setup;
  Command command;
  // The exact reason expected from both ApplyCommand and CommandRefusal.
  std::string_view refusal;
};

TEST(Commands, WhatIsNotOnOfferIsRefusedAndChangesNothing) {
  // Opens the bank window on the given business; -1 leaves it with none chosen.
  auto bank_page = [](int business) {
    return [business](GameFixture& fx) {
      fx.g.BankDialogOpen = true;
      fx.g.BankBusiness = business;
    };
  };
  const std::vector<RefusalCase> cases = {
      {"a throw with no dice window", [](GameFixture&) {}, Cmd(CommandKind::Throw),
       "That window is not open."},
      {"the end of a turn with a debt open",
       [](GameFixture& fx) {
         fx.g.DiceDialogOpen = true;
         // The dice window is on its end-of-turn page, so the throw would end the turn, which the
         // open debt forbids.
         fx.g.DiceMode = DiceWindowMode::EndTurn;
         fx.g.DebtPending = true;
       },
       Cmd(CommandKind::Throw),
       "The turn goes on once the debt is settled and the card window is closed."},
      {"buying for a computer player in his property dialog",
       [](GameFixture& fx) {
         // Bob holds the turn, so a person's purchase in his dialog is refused even though the
         // dialog is open.
         fx.Seat(1, 8);
         fx.g.DetailDialogOpen = true;
         fx.g.PropertyPlayer = 1;
         fx.g.PropertySquare = 8;
       },
       Cmd(CommandKind::Property, 0), "It is not a person's turn."},
      {"a property button that does not exist",
       [](GameFixture& fx) { fx.g.DetailDialogOpen = true; }, Cmd(CommandKind::Property, 4),
       "There is no such button."},
      {"the asset window on a computer player's turn",
       [](GameFixture& fx) {
         // Bob owns square 8, so there would be something to sell; only the turn being his is left
         // to refuse.
         fx.Own(8, 1);
         fx.Seat(1, 3);
       },
       Cmd(CommandKind::OpenAssets, static_cast<int32_t>(DisposeKind::Sell)),
       "The asset window opens only for a person still in the game, on his own turn."},
      {"selling with nothing to sell", [](GameFixture&) {},
       Cmd(CommandKind::OpenAssets, static_cast<int32_t>(DisposeKind::Sell)),
       "That button is not on offer now."},
      {"a card of a square off the board",
       [](GameFixture& fx) {
         fx.g.ManageDialogOpen = true;
         fx.g.ManagePlayer = 0;
       },
       Cmd(CommandKind::AssetCard, kSquareCount), "There is no such button."},
      {"giving up without a debt", [](GameFixture&) {}, Cmd(CommandKind::GiveUp),
       "That button is not on offer now."},
      {"a jail button with no jail window", [](GameFixture&) {}, Cmd(CommandKind::Jail, 0),
       "That window is not open."},
      {"a withdrawal without a deposit", bank_page(-1),
       Cmd(CommandKind::BankBusiness, kBankWithdrawal), "That button is not on offer now."},
      {"a deposit under the minimum", bank_page(kBankDeposit),
       Cmd(CommandKind::BankAmount, 0, "99"),
       "The minimum amount of the deposit is $100. Please reset."},
      {"a deposit of more than the cash", bank_page(kBankDeposit),
       Cmd(CommandKind::BankAmount, 0, "1501"),
       "The amount of the deposit is more than your cash in hand. Please reset."},
      {"a bet on no field",
       [](GameFixture& fx) {
         fx.g.BetDialogOpen = true;
         // An amount is entered but no field is chosen.
         fx.g.BetAmountText = "100";
       },
       Cmd(CommandKind::BetPlay), "Please do a choice. What you wanna bet."},
      {"a bet of more than the cash",
       [](GameFixture& fx) {
         fx.g.BetDialogOpen = true;
         fx.g.BetChoice = 2;
         fx.g.BetAmountText = "1501";
       },
       Cmd(CommandKind::BetPlay), "The bet amount is more than your cash. Please rebet."},
      {"a casino click while the dice roll",
       [](GameFixture& fx) {
         fx.g.BetDialogOpen = true;
         // The casino state this case reads as dice still rolling.
         fx.g.BetTotal = -1;
       },
       Cmd(CommandKind::BetCancel), "The dice are rolling."},
      {"a quit that is neither QUIT nor EXIT", [](GameFixture&) {}, Cmd(CommandKind::Quit, 2),
       "There is no such button."},
      {"a computer player's purchase on a person's turn", [](GameFixture&) {},
       RobotCommand(CommandKind::RobotLanding, static_cast<int32_t>(LandingChoice::Buy)),
       "It is not a computer player's turn."},
      {"a computer player buying a square somebody owns",
       [](GameFixture& fx) {
         // Ann owns the square Bob stands on, so buying is not among his choices.
         fx.Own(8, 0);
         fx.Seat(1, 8);
       },
       RobotCommand(CommandKind::RobotLanding, static_cast<int32_t>(LandingChoice::Buy)),
       "That choice is not open to him now."},
      {"a computer player paying rent to himself",
       [](GameFixture& fx) {
         // Bob owns the square he stands on, so no rent is due.
         fx.Own(8, 1);
         fx.Seat(1, 8);
       },
       RobotCommand(CommandKind::RobotLanding, static_cast<int32_t>(LandingChoice::PayRent)),
       "That choice is not open to him now."},
      {"a computer player's jail choice out of jail", [](GameFixture& fx) { fx.Seat(1, 3); },
       RobotCommand(CommandKind::RobotJail, static_cast<int32_t>(JailDecision::PostBail)),
       "That choice is not open to him now."},
      {"a computer player depositing more than his cash", [](GameFixture& fx) { fx.Seat(1, 3); },
       RobotCommand(CommandKind::RobotDeposit, 0, 1501), "That choice is not open to him now."},
      {"a computer player withdrawing from an empty account",
       [](GameFixture& fx) { fx.Seat(1, 3); }, RobotCommand(CommandKind::RobotWithdraw, 0, 1),
       "That choice is not open to him now."},
      {"a computer player's bet on a seventh field", [](GameFixture& fx) { fx.Seat(1, 3); },
       RobotCommand(CommandKind::RobotBet, 6, 100), "There is no such choice."},
      {"a computer player's bet under the minimum", [](GameFixture& fx) { fx.Seat(1, 3); },
       RobotCommand(CommandKind::RobotBet, 2, 9), "That choice is not open to him now."},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture fx({{"Ann"}, {"Bob", true}});
    // Ann is seated before each case's setup, which may move the turn to Bob.
    fx.Seat(0, 3);
    c.setup(fx);
    // A byte copy of the whole state, compared with memcmp after each attempt, so a refusal must
    // leave every byte as it was.
    GameState before;
    std::memcpy(static_cast<void*>(&before), static_cast<const GameState*>(&fx.g),
                sizeof(GameState));
    const CommandResult r = ApplyCommand(fx.g, c.command);
    EXPECT_FALSE(r.applied);
    EXPECT_EQ(r.refusal, c.refusal);
    EXPECT_EQ(std::memcmp(&before, static_cast<const GameState*>(&fx.g), sizeof(GameState)), 0)
        << "a refused command changed the game";
    // CommandRefusal gives the same reason without applying anything.
    EXPECT_EQ(CommandRefusal(fx.g, c.command), c.refusal);
    // The rules' own refusals are shown as the game always showed them.
    if (c.command.kind == CommandKind::BankAmount) {
      ASSERT_EQ(fx.ui.message_boxes.size(), 1u);
      EXPECT_NE(fx.ui.message_boxes[0].find(c.refusal), std::string::npos);
    }
    // Handed in as a computer player's choice (the way the rules hand up
    // his), the command is refused for the same reason and changes nothing;
    // a build that checks itself stops on it instead.
#ifdef QUORBIS_CHECK_INVARIANTS
    EXPECT_DEATH(ApplyRobotChoice(fx.g, c.command), "was refused");
#else
    // With the self-checking build off, the same command handed in as a computer player's choice
    // returns the same refusal.
    const CommandResult robot = ApplyRobotChoice(fx.g, c.command);
    EXPECT_FALSE(robot.applied);
    EXPECT_EQ(robot.refusal, c.refusal);
    EXPECT_EQ(std::memcmp(&before, static_cast<const GameState*>(&fx.g), sizeof(GameState)), 0)
        << "a refused computer player's command changed the game";
#endif
  }
}

// Ann deposits 200 of her 1500 through two commands, and each applied command is reported in its
// text form, the bank business as a number and the amount in quotes.
TEST(Commands, AnOfferedCommandActsAndIsReported) {
  GameFixture fx({{"Ann"}, {"Bob", true}});
  fx.Seat(0, 21);
  fx.g.BankDialogOpen = true;
  std::vector<std::string> seen;
  fx.ui.on_command = [&](const Command& c) { seen.push_back(FormatCommand(c)); };
  EXPECT_TRUE(ApplyCommand(fx.g, CommandKind::BankBusiness, kBankDeposit).applied);
  EXPECT_TRUE(ApplyCommand(fx.g, Command{CommandKind::BankAmount, 0, "200"}).applied);
  EXPECT_EQ(fx.P(0).Cash, 1300);
  EXPECT_EQ(fx.P(0).Deposit, 200);
  EXPECT_EQ(seen, (std::vector<std::string>{"bank_business 0", "bank_amount \"200\""}));
}

// What a recorded game keeps: the text of each command the game took, and
// where each answer to a modal window ended.
constexpr const char* kModalEnd = "end_of_modal";

// FNV-1a over the events, with the history log: what a person saw happen.
struct Story {
  // The FNV-1a 64-bit offset basis.
  uint64_t h = 0xcbf29ce484222325ULL;
  // Mixes the value's 8 bytes, lowest first, so a negative value hashes by its two's complement
  // bits.
  void Add(int64_t v) {
    for (int i = 0; i < 8; ++i) {
      h ^= static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i));
      // The FNV-1a 64-bit prime.
      h *= 0x100000001b3ULL;
    }
  }
  // Chains onto the handler already set, so the fixture's own event recording keeps running.
  void Listen(HeadlessFrontEnd& ui) {
    ui.on_event = [this, before = ui.on_event](const GameEvent& e) {
      if (before) before(e);
      for (int64_t v : {int64_t(e.type), int64_t(e.player), int64_t(e.other), int64_t(e.square),
                        e.a, e.b, e.c, e.d})
        Add(v);
    };
  }
};

// Each game is played once by a fuzzing driver while the trace is kept, then played again from the
// same seats and seed with only the people's commands fed back, and the two games must end the
// same.
TEST(Commands, GamesWithPeopleReplayFromTheirSeedAndCommands) {
  struct Setup {
    std::vector<SeatSpec> seats;
    uint64_t seed;
  };
  const std::vector<Setup> setups = {
      {{{"Ann"}, {"Bob"}}, 11},
      {{{"Ann"}, {"Bob", true, RobotLevel::Hard}}, 12},
      {{{"Ann", false, RobotLevel::Easy, 400}, {"Bob", true, RobotLevel::Normal, 400}}, 13},
      {{{"Ann"}, {"Bob", true, RobotLevel::Easy}, {"Cy"}, {"Di", true, RobotLevel::Hard}}, 14},
      {{{"Ann"}, {"Bob"}, {"Cy"}}, 15},
      {{{"Ann", false, RobotLevel::Easy, 300},
        {"Bob", false, RobotLevel::Easy, 300},
        {"Cy", true, RobotLevel::Master, 300}},
       16},
  };
  // Totals over all setups, checked at the end so the games are shown to have had real choices.
  int commands_seen = 0;
  int robot_choices_seen = 0;
  for (const Setup& s : setups) {
    SCOPED_TRACE(s.seed);
    // The game as a person plays it: every click through the command path.
    std::vector<std::string> trace;
    std::string first_end;
    uint64_t first_story = 0;
    std::vector<std::string> first_history;
    {
      GameFixture fx(s.seats, s.seed);
      FuzzDriver driver(fx.g, fx.ui, s.seed * 7);
      Story story;
      story.Listen(fx.ui);
      fx.ui.on_command = [&](const Command& c) { trace.push_back(FormatCommand(c)); };
      // Wraps the fixture's own modal answer, captured by value so the wrapper does not call
      // itself; the marker follows the answer, so commands taken inside the window come before it.
      fx.ui.on_modal = [&, answer = fx.ui.on_modal](GameWindow w) {
        answer(w);
        trace.push_back(kModalEnd);
      };
      StartNewGame(fx.g);
      driver.Play(250);
      // Drains the work still pending so that the end state compared is settled.
      fx.ui.RunUntilIdle();
      // The end state as save text, with no options.
      first_end = SaveGameText(fx.g, {});
      first_story = story.h;
      first_history = fx.ui.history;
    }
    // The computer players' choices reach the trace through the same command report.
    for (const std::string& line : trace)
      if (line.starts_with("robot_")) ++robot_choices_seen;
    commands_seen += static_cast<int>(trace.size());

    // The same seats and seed, and only the people's commands. The computer
    // players choose again, and must choose what the trace says, in order.
    GameFixture fx(s.seats, s.seed);
    Story story;
    story.Listen(fx.ui);
    size_t next = 0;
    bool ok = true;
    // Only the computer players' choices are checked here: each must be the next trace line, in
    // order. The people's commands applied by the replay are reported too, and ignored.
    fx.ui.on_command = [&](const Command& c) {
      if (!IsRobotCommand(c.kind)) return;
      if (!ok || next >= trace.size() || trace[next] != FormatCommand(c)) {
        ok = false;
        return;
      }
      ++next;
    };
    // Takes the next trace line as a person's command and applies it.
    auto apply_next = [&] {
      const std::optional<Command> c = ParseCommand(trace[next]);
      ++next;
      // A computer player's choice that he did not make when it came up.
      if (!c || IsRobotCommand(c->kind)) {
        ok = false;
        return;
      }
      // A command taken once is taken again, or refused again by the rules.
      const CommandResult r = ApplyCommand(fx.g, *c);
      // A command neither applied nor given a reason is a departure from the first game.
      if (!r.applied && r.refusal.empty()) ok = false;
    };
    // Inside a modal window, lines are applied up to its marker, and the marker is then consumed;
    // a window opened within it consumes its own marker first.
    fx.ui.on_modal = [&](GameWindow) {
      while (ok && next < trace.size() && trace[next] != kModalEnd) apply_next();
      if (next < trace.size()) ++next;
    };
    StartNewGame(fx.g);
    // Pending work runs one step at a time before the next command, so computer players' choices
    // and windows come at the same point as in the first game.
    while (ok && next < trace.size()) {
      if (fx.ui.HasPending()) {
        fx.ui.RunUntilIdle(1);
        continue;
      }
      if (trace[next] == kModalEnd) {
        ok = false;  // an answer to a window that did not open
        break;
      }
      apply_next();
    }
    // Drains what the last commands started before comparing.
    fx.ui.RunUntilIdle();
    // `next` shows how far the replay followed the trace.
    ASSERT_TRUE(ok) << "the replay parted from the trace at line " << next;
    // The end state, the hash of every event and the history must all match the first game.
    EXPECT_EQ(SaveGameText(fx.g, {}), first_end);
    EXPECT_EQ(story.h, first_story);
    EXPECT_EQ(fx.ui.history, first_history);
  }
  // The games gave the people plenty to decide, and the computer players too.
  EXPECT_GT(commands_seen, 1000);
  // At least 100 trace lines are computer players' choices.
  EXPECT_GT(robot_choices_seen, 100);
}

}  // namespace
}  // namespace quorbis
