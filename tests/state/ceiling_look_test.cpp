// The quick look over the seats before the money ceiling's exact hold: at
// and around the ceiling, for every balance of every seat, it must send on
// exactly the balances that are over, and a debt of any size is never held.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "state/money.h"
#include "state/ranking.h"
#include "support/game_fixture.h"

namespace quorbis {
namespace {

using testing::GameFixture;

TEST(CeilingLook, FindsExactlyTheBalancesOverTheCeiling) {
  constexpr Dollars kTop = kMoneyCeiling;
  constexpr Dollars kMin = std::numeric_limits<Dollars>::min();
  struct Value {
    const char* name;
    Dollars balance;
    Dollars forfeited;  // 0: no Ceiling event
  } values[] = {
      {"one under", kTop - 1, 0},
      {"at the ceiling", kTop, 0},
      {"one over", kTop + 1, 1},
      {"twice the ceiling", 2 * kTop, kTop},
      {"the largest balance", std::numeric_limits<Dollars>::max(),
       std::numeric_limits<Dollars>::max() - kTop},
      // Around the quick look's own bound: wherever it hands over to the
      // exact look, only a balance over the ceiling is held.
      {"just under 2^39", (Dollars{1} << 39) - 1, 0},
      {"2^39", Dollars{1} << 39, 0},
      {"a debt", -kTop, 0},
      {"a debt of a dollar", -1, 0},
      {"the largest debt", kMin, 0},
  };
  for (int seat = 0; seat < 4; ++seat) {
    for (int balance = 0; balance < 3; ++balance) {
      for (const Value& v : values) {
        GameFixture f({{"Ann"}, {"Bob"}, {"Cat"}, {"Dan"}});
        std::vector<GameEvent> events;
        f.ui.on_event = [&](const GameEvent& e) { events.push_back(e); };
        // The worth of the squares is no balance: never held, whatever it is.
        f.P(seat).TAV = 3 * kTop;
        Player& p = f.P(seat);
        Dollars* balances[] = {&p.Cash, &p.Deposit, &p.Loan};
        *balances[balance] = v.balance;
        HoldBalancesUnderCeiling(f.g);

        const std::string where = std::string(v.name) + ", seat " + std::to_string(seat) +
                                  ", balance " + std::to_string(balance);
        EXPECT_EQ(*balances[balance], v.forfeited > 0 ? kTop : v.balance) << where;
        EXPECT_EQ(p.TAV, 3 * kTop) << where;
        if (v.forfeited == 0) {
          EXPECT_TRUE(events.empty()) << where;
          continue;
        }
        ASSERT_EQ(events.size(), 1u) << where;
        EXPECT_EQ(events[0].type, EventType::Ceiling) << where;
        EXPECT_EQ(events[0].player, seat) << where;
        EXPECT_EQ(events[0].a, v.forfeited) << where;
        EXPECT_EQ(events[0].b, balance) << where;
      }
    }
  }
}

}  // namespace
}  // namespace quorbis
