// A rent payment and the money ceiling: whatever the payment touches is held
// at the ceiling in the order the books read it, however the game is shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/economy_fixture.h"
#include "economy/transactions.h"
#include "state/money.h"

namespace quorbis {
namespace {

using testing::Buy;
using testing::GameFixture;
using testing::Stand;

constexpr int kSquare = 2;  // a building; its rent is set to kRent below
constexpr Dollars kRent = 100;
constexpr Dollars kTop = kMoneyCeiling;

struct Told {
  EventType type;
  int player;
  Dollars a;
  bool operator==(const Told&) const = default;
};

std::string Describe(const std::vector<Told>& events) {
  std::string s;
  for (const Told& e : events)
    s += std::to_string(static_cast<int>(e.type)) + "/" + std::to_string(e.player) + "/" +
         std::to_string(e.a) + " ";
  return s;
}

// How the game is watched: the payment must tell and hold the same in each.
struct View {
  const char* name;
  bool screen, ranking, text, through_action;
};
constexpr View kViews[] = {
    {"nobody watches, through the action", false, false, false, true},
    {"nobody watches, paid directly", false, false, false, false},
    {"rankings shown", false, true, false, true},
    {"history read", false, false, true, true},
    {"screen shown", true, true, true, true},
};

TEST(RentAtTheCeiling, EveryViewTellsAndHoldsTheSame) {
  struct Case {
    const char* name;
    // Ann (0) pays Bob (1), or the bank when `to_bank`; Cat (2) looks on.
    Dollars ann_cash, ann_deposit, bob_cash, cat_cash;
    bool to_bank;
    std::vector<Told> told;
    Dollars ann_cash_after, ann_deposit_after, bob_cash_after, cat_cash_after;
  } cases[] = {
      {"the rent takes the creditor over the ceiling",
       1000,
       0,
       kTop - 40,
       0,
       false,
       {{EventType::Payment, 0, kRent}, {EventType::Ceiling, 1, 60}},
       900,
       0,
       kTop,
       0},
      {"the payer draws on his deposit, then the creditor is held",
       30,
       500,
       kTop - 40,
       0,
       false,
       {{EventType::Payment, 0, kRent},
        {EventType::Withdrawal, 0, 70},
        {EventType::Ceiling, 1, 60}},
       0,
       430,
       kTop,
       0},
      {"the creditor exactly at the ceiling keeps it",
       1000,
       0,
       kTop - kRent,
       0,
       false,
       {{EventType::Payment, 0, kRent}},
       900,
       0,
       kTop,
       0},
      // An excess left by something else is held by the refresh that follows
      // the payment, before anything else the payment tells.
      {"a bystander's excess is held before the deposit is drawn",
       30,
       500,
       0,
       kTop + 5,
       false,
       {{EventType::Payment, 0, kRent}, {EventType::Ceiling, 2, 5}, {EventType::Withdrawal, 0, 70}},
       0,
       430,
       kRent,
       kTop},
      {"and before the creditor's",
       1000,
       0,
       kTop - 40,
       kTop + 5,
       false,
       {{EventType::Payment, 0, kRent}, {EventType::Ceiling, 2, 5}, {EventType::Ceiling, 1, 60}},
       900,
       0,
       kTop,
       kTop},
      {"a payment to the bank with a bystander's excess",
       30,
       500,
       0,
       kTop + 5,
       true,
       {{EventType::Payment, 0, kRent}, {EventType::Ceiling, 2, 5}, {EventType::Withdrawal, 0, 70}},
       0,
       430,
       0,
       kTop},
  };
  for (const Case& c : cases) {
    for (const View& v : kViews) {
      GameFixture f({{"Ann"}, {"Bob"}, {"Cat"}});
      if (!c.to_bank) Buy(f, 1, kSquare);
      f.S(kSquare).Rent = Currency::FromDollars(kRent);
      f.P(0).Cash = c.ann_cash;
      f.P(0).Deposit = c.ann_deposit;
      f.P(1).Cash = c.bob_cash;
      f.P(2).Cash = c.cat_cash;
      f.g.ScreenShown = v.screen;
      f.g.RankingShown = v.ranking;
      f.ui.wants_text = v.text;
      Stand(f, 0, kSquare);
      std::vector<Told> told;
      f.ui.on_event = [&](const GameEvent& e) { told.push_back({e.type, e.player, e.a}); };
      if (v.through_action)
        DoAssetAction(f.g, kPayRentAction);
      else
        PayRent(f.g);

      const std::string where = std::string(c.name) + ", " + v.name;
      EXPECT_EQ(told, c.told) << where << ": " << Describe(told);
      EXPECT_EQ(f.P(0).Cash, c.ann_cash_after) << where;
      EXPECT_EQ(f.P(0).Deposit, c.ann_deposit_after) << where;
      EXPECT_EQ(f.P(1).Cash, c.bob_cash_after) << where;
      EXPECT_EQ(f.P(2).Cash, c.cat_cash_after) << where;
      if (v.ranking && v.through_action) {
        // The rankings follow the payment: Bob's worth includes the rent.
        const Player& bob = f.P(1);
        EXPECT_EQ(bob.Worth, bob.Cash + bob.TAV + bob.Deposit - bob.Loan) << where;
      }
    }
  }
}

}  // namespace
}  // namespace quorbis
