/*
 * Tests the property card of a square. DetailText builds the card's lines by kind of square, and
 * PropertyDialogFor fills in the owner and price text, the four action buttons and the pay caption
 * from the game's state. The direct tests set ownership, cash, mortgage and trust completeness on
 * a fixture and read the resulting state. The click tests instead let a real throw open the dialog
 * through OnSquareTwo, then send Property commands and check which windows are open and what the
 * turn does next.
 */
#include "engine/property_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/turn.h"
#include "state/ui_calls.h"
#include "support/clicks.h"
#include "support/game_fixture.h"

namespace quorbis {
namespace {

using testing::Click;

using testing::GameFixture;

// Splits on CRLF, keeping empty pieces. "a\r\n\r\nb" gives "a", "", "b", and text with no CRLF
// gives one element. When find returns npos, substr takes the rest of the text.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    const size_t end = text.find("\r\n", start);
    out.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 2;
  }
  return out;
}

// Squares 2, 7 and 15 are a building, a trust member and a utility. For the 80 building, the
// values are half the price ($40), seven tenths ($56) and three times ($240).
TEST(DetailText, ListsRentsAndValuesByKindOfSquare) {
  GameFixture fx;
  // A building: rents by class, upgrade costs, values.
  EXPECT_EQ(Lines(DetailText(fx.g, 2)), (std::vector<std::string>{
                                            "      Price: $80          Rent: $16",
                                            "",
                                            "Owned Color-Group  - - - - -  $40",
                                            "3 Stars Class  - - - - - - - - - -  $80",
                                            "4 Stars Class  - - - - - - - - - -  $160",
                                            "5 Stars Class  - - - - - - - - - -  $320",
                                            "Up to 3 Stars Class costs $40",
                                            "Up to 4 Stars Class costs $80",
                                            "Up to 5 Stars Class costs $120",
                                            "Mortgage Value: $40",
                                            "Sell Value: $56",
                                            "Hostile Takeover Value: $240",
                                        }));
  // A trust member priced 150: a base rent of 37.5 shows as $38 (money
  // rounds half to even), three members' 112.5 as $112.
  EXPECT_EQ(Lines(DetailText(fx.g, 7)),
            (std::vector<std::string>{
                "      Price: $150          Rent: $38",
                "",
                "NYC Urban Traffic Trust (NYC Bus & NYC Subway & NYC Taxi & NYC Airline)",
                "",
                "If owned 1  - - - - - - -  $38",
                "2  - - - - - - - - - - - - - -  $75",
                "3  - - - - - - - - - - - - - -  $112",
                "4  - - - - - - - - - - - - - -  $150",
                "Mortgage Value: $75",
                "Sell Value: $105",
                "Hostile Takeover Value: $450",
            }));
  // A utility: the rule lines instead of a rent table, and no current rent.
  EXPECT_EQ(Lines(DetailText(fx.g, 15)),
            (std::vector<std::string>{
                "            Price: $100",
                "",
                "NYC Utility Trust (NYC Water & NYC Electric)",
                "",
                "    If one Utility is owned. The rent is 5 times amount shown on dice",
                "    If both Utilities are owned. The rent is 10 times amount shown on dice",
                "",
                "Mortgage Value: $50",
                "Sell Value: $70",
                "Hostile Takeover Value: $300",
            }));
}

// With a price of 225, half is 112.5, shown as $112. Seven tenths is 157.5, which rounds half to
// even as $158. Three times is $675.
TEST(DetailText, ValuesFollowThePriceAfterATakeover) {
  GameFixture fx;
  fx.S(7).Price = 225;  // 150 taken over once
  const std::vector<std::string> lines = Lines(DetailText(fx.g, 7));
  EXPECT_EQ(lines[8], "Mortgage Value: $112");  // 112.5, as the mortgage pays it
  EXPECT_EQ(lines[9], "Sell Value: $158");      // 157.5
  EXPECT_EQ(lines[10], "Hostile Takeover Value: $675");
}

// Owned or not, the owner text keeps the label and CRLF. Square 2, which is unowned, has nothing
// after them.
TEST(PropertyDialog, ShowsTheCardOfTheSquare) {
  GameFixture fx;
  fx.Own(4, 1);
  const PropertyDialogState owned = PropertyDialogFor(fx.g, 4);
  EXPECT_EQ(owned.owner, "Owner: \r\nBob");
  EXPECT_EQ(owned.full_name, "Woolworth Building");
  EXPECT_EQ(owned.price, "Price: $80");
  EXPECT_EQ(owned.detail, DetailText(fx.g, 4));
  EXPECT_EQ(PropertyDialogFor(fx.g, 2).owner, "Owner: \r\n");
}

// Each PropertyButton holds visible and enabled, and {} leaves both false. Buy is enabled only
// with cash of at least 80, and takeover only with at least 240 when the trust is not complete. A
// mortgaged square renames the pay button "&Free Parking".
TEST(PropertyDialog, OffersTheActionsTheSituationAndCashAllow) {
  using B = PropertyButton;
  struct Case {
    const char* name;
    bool robot;
    Dollars cash;
    int owner;  // of square 2 (price 80): -1 none, 0 the player, 1 another
    bool mortgaged;
    bool trust_complete;
    B buy, cancel, pay, takeover;
    const char* pay_caption;
  } cases[] = {
      {"unowned, cash equals the price",
       false,
       80,
       -1,
       false,
       false,
       {true, true},
       {true, true},
       {},
       {},
       "&Pay Rent"},
      {"unowned, a dollar short",
       false,
       79,
       -1,
       false,
       false,
       {true, false},
       {true, true},
       {},
       {},
       "&Pay Rent"},
      {"another's, takeover at exactly 3 x price",
       false,
       240,
       1,
       false,
       false,
       {},
       {},
       {true, true},
       {true, true},
       "&Pay Rent"},
      {"another's, a dollar short of a takeover",
       false,
       239,
       1,
       false,
       false,
       {},
       {},
       {true, true},
       {true, false},
       "&Pay Rent"},
      {"another's in a complete trust, however rich",
       false,
       100000,
       1,
       false,
       true,
       {},
       {},
       {true, true},
       {true, false},
       "&Pay Rent"},
      {"another's mortgaged square",
       false,
       1500,
       1,
       true,
       false,
       {},
       {},
       {true, true},
       {true, true},
       "&Free Parking"},
      {"his own square: only the way out",
       false,
       1500,
       0,
       false,
       false,
       {},
       {true, true},
       {},
       {},
       "&Pay Rent"},
      {"a computer player gets no buttons",
       true,
       1500,
       1,
       false,
       false,
       {},
       {},
       {},
       {},
       "&Pay Rent"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture fx({{"Ann", c.robot, RobotLevel::Easy, c.cash}, {"Bob"}});
    // SetMortgaged runs for every case, including false, so each case starts from a known mortgage
    // state.
    if (c.owner >= 0) fx.Own(2, c.owner);
    SetMortgaged(fx.g, 2, c.mortgaged);
    fx.S(2).TrustComplete = c.trust_complete;
    const PropertyDialogState st = PropertyDialogFor(fx.g, 2);
    // The order is buy, cancel, pay rent, takeover, matching st.buttons[0] to [3].
    const B want[4] = {c.buy, c.cancel, c.pay, c.takeover};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(st.buttons[i].visible, want[i].visible) << "button " << i;
      EXPECT_EQ(st.buttons[i].enabled, want[i].enabled) << "button " << i;
    }
    EXPECT_EQ(st.pay_caption, c.pay_caption);
  }
}

// Ann (a person) has thrown onto square 2 and faces its dialog.
struct OnSquareTwo : GameFixture {
  // Seats Ann on square 0 and fixes her next throw at 2, then starts the game, clicks Throw and
  // takes a step so the turn itself opens square 2's dialog. A cash of 79 is one dollar short of
  // the price.
  explicit OnSquareTwo(Dollars cash = 1500)
      : GameFixture({{"Ann", false, RobotLevel::Easy, cash}, {"Bob", true}, {"Cat"}}) {
    Seat(0, 0);
    NextThrows({2});
    Begin();
    Click(g, CommandKind::Throw);
    Step();
  }
};

// After a cancel the square stays unowned. The turn stops rolling and waits on the dice window in
// end-of-turn mode.
TEST(PropertyClick, CancelEndsTheLandingWithTheEndOfTurnButton) {
  OnSquareTwo fx;
  ASSERT_TRUE(fx.ui.IsOpen(GameWindow::Property));
  Click(fx.g, CommandKind::Property, kActCancel);
  fx.Run();
  EXPECT_FALSE(fx.ui.IsOpen(GameWindow::Property));
  EXPECT_FALSE(fx.g.Rolling());
  EXPECT_TRUE(fx.ui.IsOpen(GameWindow::Dice));
  EXPECT_EQ(fx.g.DiceMode, DiceWindowMode::EndTurn);
  EXPECT_EQ(fx.S(2).Owner, -1);
}

// None of a disabled Buy, buttons that are not shown, or the values 7 and -1 closes the dialog or
// changes the owner or cash.
TEST(PropertyClick, AButtonThatIsNotOfferedDoesNothing) {
  OnSquareTwo fx(79);  // "&Buy" disabled
  for (int action : {int{kActBuy}, int{kActPayRent}, int{kActTakeover}, 7, -1}) {
    Click(fx.g, CommandKind::Property, action);
    EXPECT_TRUE(fx.ui.IsOpen(GameWindow::Property)) << action;
    EXPECT_EQ(fx.S(2).Owner, -1) << action;
    EXPECT_EQ(fx.P(0).Cash, 79) << action;
  }
}

// Once the current player and square no longer match the landing, a click closes the dialog
// without opening the dice window or moving the turn.
TEST(PropertyClick, ADialogLeftFromAnotherTurnActsForNobody) {
  OnSquareTwo fx;
  fx.g.CurPlayer = 2;  // somehow the turn moved on while it stayed open
  fx.P(2).Position = 5;
  fx.g.CurSquare = 5;
  Click(fx.g, CommandKind::Property, kActCancel);
  EXPECT_FALSE(fx.ui.IsOpen(GameWindow::Property));
  EXPECT_FALSE(fx.ui.IsOpen(GameWindow::Dice));
  EXPECT_EQ(fx.g.CurPlayer, 2);
}

// With the card window open, cancel leaves the dice window closed and the game still rolling.
TEST(PropertyClick, AfterACardMoveTheCardWindowCarriesTheTurnOn) {
  OnSquareTwo fx;
  OpenWindow(fx.g, GameWindow::Card, WindowMode::Modeless);
  Click(fx.g, CommandKind::Property, kActCancel);
  EXPECT_FALSE(fx.ui.IsOpen(GameWindow::Property));
  EXPECT_FALSE(fx.ui.IsOpen(GameWindow::Dice));
  EXPECT_TRUE(fx.g.Rolling());
}

}  // namespace
}  // namespace quorbis
