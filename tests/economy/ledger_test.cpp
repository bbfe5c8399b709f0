// The game's events account for every dollar: replaying the money they
// report gives each player's cash, deposit and loan at the start of every
// turn, in whole games of every level.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "cards/casino.h"
#include "engine/autoplay.h"
#include "engine/turn.h"
#include "support/fuzz_driver.h"
#include "support/game_fixture.h"

namespace quorbis {
namespace {

class Ledger final : public GameEventListener {
 public:
  std::vector<std::string> faults;
  int64_t checks = 0;

  // Balance events keep books_ per player, and start-of-turn events compare those books with the
  // game's actual balances.
  void OnGameEvent(const Game& g, const GameEvent& e) override {
    const int p = e.player;
    switch (e.type) {
      case EventType::GameStarted:
        // GameStarted seeds every record from the game, so any later difference comes from events.
        for (int i = 0; i < kPlayerRecords; ++i)
          books_[i] = {g.Players[i].Cash, g.Players[i].Deposit, g.Players[i].Loan};
        break;
      case EventType::Throw:
      case EventType::JailStay:
      case EventType::JailBail:
      case EventType::JailCard:
        // A throw or a jail outcome opens a turn, so the books are compared with the game at that
        // point.
        Check(g);
        break;
      case EventType::Salary:
      case EventType::Credit:
      case EventType::Sale:
      case EventType::Mortgage:
        books_[p].cash += e.a;
        break;
      case EventType::Payment:
        books_[p].cash -= e.a;
        // A negative other means no player receives the payment, so only the payer's books change.
        if (e.other >= 0) books_[e.other].cash += e.a;
        break;
      case EventType::Purchase:
      case EventType::Unmortgage:
      case EventType::Upgrade:
        books_[p].cash -= e.a;
        break;
      case EventType::Takeover:
        books_[p].cash -= e.a;
        // The payer's a and the loser's b are booked separately because a takeover may move
        // different amounts in and out.
        books_[e.other].cash += e.b;
        break;
      case EventType::Deposit:
        books_[p].cash -= e.a;
        books_[p].deposit += e.a;
        break;
      case EventType::Withdrawal:
        books_[p].cash += e.a;
        books_[p].deposit -= e.a;
        break;
      case EventType::Loan:
        books_[p].cash += e.a;
        books_[p].loan += e.a;
        break;
      case EventType::LoanRepaid:
      case EventType::LoanDue:
        books_[p].cash -= e.a;
        books_[p].loan -= e.a;
        break;
      case EventType::Interest:
        books_[p].deposit += e.a;
        // Interest changes the deposit and the loan but not the cash.
        books_[p].loan += e.b;
        break;
      case EventType::Bet:
        // other == 1 is booked as a win credited through BetPayout; any other value loses the
        // stake a.
        books_[p].cash += e.other == 1 ? BetPayout(static_cast<int>(e.b), e.a) : -e.a;
        break;
      default:
        break;
    }
  }

 private:
  struct Account {
    Dollars cash = 0;
    Dollars deposit = 0;
    Dollars loan = 0;
  };

  void Check(const Game& g) {
    ++checks;
    // Reporting stops after 10 faults to keep the failure message short.
    for (int i = 0; i < g.PlayerCount && faults.size() < 10; ++i) {
      const Player& pl = g.Players[i];
      // Bankrupt players are skipped, so their balances are no longer compared.
      if (pl.Bankrupt) continue;
      const Account& b = books_[i];
      if (pl.Cash != b.cash || pl.Deposit != b.deposit || pl.Loan != b.loan)
        faults.push_back("check " + std::to_string(checks) + ", player " + std::to_string(i) +
                         ": cash " + std::to_string(pl.Cash) + " deposit " +
                         std::to_string(pl.Deposit) + " loan " + std::to_string(pl.Loan) +
                         ", the events say " + std::to_string(b.cash) + " / " +
                         std::to_string(b.deposit) + " / " + std::to_string(b.loan));
    }
  }

  // Indexed directly by event player numbers, so every event player must be below kPlayerRecords.
  std::array<Account, kPlayerRecords> books_{};
};

TEST(Ledger, EventsAccountForEveryDollarOfEveryPlayer) {
  const std::vector<std::vector<RobotLevel>> mixes = {
      {RobotLevel::Hard, RobotLevel::Normal, RobotLevel::Easy, RobotLevel::Easy},
      {RobotLevel::Hard, RobotLevel::Hard},
      {RobotLevel::Normal, RobotLevel::Easy, RobotLevel::Normal}};
  for (const auto& levels : mixes) {
    // A fixed seed of 11 makes every run replay the same games.
    Autoplay autoplay(11);
    Ledger ledger;
    autoplay.set_listener(&ledger);
    for (int game = 0; game < 20; ++game) autoplay.Play(levels, 1500, 5000);
    // Requiring many checks guards against an empty fault list simply because no comparison ran.
    EXPECT_GT(ledger.checks, 1000);
    EXPECT_TRUE(ledger.faults.empty()) << ::testing::PrintToString(ledger.faults);
  }
}

// People clicking at random: the asset dialog, the bank dialog with careless
// amounts, giving up; the books still balance.
TEST(Ledger, HoldsWhenPeopleClickAtRandom) {
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    testing::GameFixture fx(
        {{"Ann", false, RobotLevel::Easy, 600}, {"Bob"}, {"Cat", true, RobotLevel::Hard, 600}},
        seed);
    testing::FuzzDriver driver(fx.g, fx.ui, seed * 31);
    Ledger ledger;
    // The driver's own handler is kept and called first, so both the driver and the ledger see
    // every event.
    auto driver_events = fx.ui.on_event;
    fx.ui.on_event = [&](const GameEvent& e) {
      driver_events(e);
      ledger.OnGameEvent(fx.g, e);
    };
    // StartNewGame fires GameStarted, which seeds the ledger's books.
    StartNewGame(fx.g);
    driver.Play(600);
    EXPECT_GT(ledger.checks, 20) << seed;
    EXPECT_TRUE(ledger.faults.empty()) << seed << ::testing::PrintToString(ledger.faults);
  }
}

}  // namespace
}  // namespace quorbis
