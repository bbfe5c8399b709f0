// The card window as the turn meets it: the timed steps for people and
// computer players, OK held back while the card's landing is open, the
// collection from every player, and the nearest-utility multiplier.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "cards/card_test_support.h"
#include "cards/cards.h"
#include "economy/manage.h"
#include "engine/card_turn.h"
#include "engine/property_dialog.h"
#include "engine/turn.h"
#include "state/ui_calls.h"
#include "support/clicks.h"
#include "support/event_log.h"
#include "support/game_fixture.h"

namespace quorbis::testing {
namespace {

// The current player stands on a card square after his throw, and the next
// card of `deck` will be `index`.
void ReadyToDraw(GameFixture& f, int player, int square, int deck, int index) {
  f.g.CurPlayer = player;
  f.g.CurSquare = square;
  f.P(player).Position = square;
  f.g.CardDeck = static_cast<int16_t>(deck);
  f.g.SetRolling(true);
  f.g.LastDice = 7;
  OnlyCardLeft(f.g, deck, index);
}

bool EndOfTurnDiceShown(const Game& g) {
  return g.DiceDialogOpen && g.DiceMode == DiceWindowMode::EndTurn;
}

TEST(CardWindow, APersonsCardIsPlayedHalfASecondAfterOpeningAndOkEndsTheTurn) {
  GameFixture f;
  ReadyToDraw(f, 0, 3, 0, 9);  // bank error, collect 200

  OpenCardWindow(f.g);
  CardWindowView view = CardWindowFor(f.g);
  EXPECT_TRUE(f.ui.IsOpen(GameWindow::Card));
  EXPECT_EQ(view.title, "Luck");
  EXPECT_EQ(view.text, "BANK ERROR IN YOUR FAVOR\r\nCOLLECT $200");
  EXPECT_EQ(view.name, "Ann");
  EXPECT_FALSE(view.ok_visible);
  EXPECT_FALSE(f.g.LuckCards[9].Used);
  EXPECT_EQ(f.P(0).Cash, 1500);

  const int64_t opened = f.ui.clock_ms;
  f.ui.RunUntilIdle();
  EXPECT_GE(f.ui.clock_ms - opened, kCardStepMs);
  EXPECT_TRUE(f.g.LuckCards[9].Used);
  EXPECT_EQ(f.P(0).Cash, 1700);
  view = CardWindowFor(f.g);
  EXPECT_TRUE(view.ok_visible);
  EXPECT_TRUE(view.ok_enabled);
  EXPECT_FALSE(f.g.DiceDialogOpen);  // the turn waits for OK

  Click(f.g, CommandKind::CardOk);

  f.Run();  // the rest of the landing, after the short pause
  EXPECT_FALSE(f.ui.IsOpen(GameWindow::Card));
  EXPECT_FALSE(f.g.CardDialogOpen);
  EXPECT_TRUE(EndOfTurnDiceShown(f.g));
  EXPECT_FALSE(f.g.Rolling());
}

TEST(CardWindow, AWindowClosedBeforeItsCardIsPlayedLeavesTheCardUnused) {
  GameFixture f;
  ReadyToDraw(f, 0, 3, 0, 9);  // bank error, collect 200
  OpenCardWindow(f.g);
  CloseAllGameWindows(f.g);  // a new game is started
  f.ui.RunUntilIdle();
  EXPECT_FALSE(f.g.LuckCards[9].Used);
  EXPECT_EQ(f.P(0).Cash, 1500);

  // A window opened at once after an early close must not have its card
  // played by the first window's leftover step, nor twice.
  OpenCardWindow(f.g);
  CloseAllGameWindows(f.g);
  ReadyToDraw(f, 0, 3, 0, 4);  // inherit 100
  OpenCardWindow(f.g);
  f.ui.RunUntilIdle();
  EXPECT_EQ(f.P(0).Cash, 1600);
  EXPECT_TRUE(f.g.LuckCards[4].Used);
  EXPECT_TRUE(CardOkEnabled(f.g));
}

TEST(CardWindow, AComputerPlayersCardPlaysAndClosesWithinAboutASecond) {
  GameFixture f;
  ReadyToDraw(f, 1, 33, 0, 9);
  const int64_t opened = f.ui.clock_ms;

  OpenCardWindow(f.g);
  // The window opens at once; the card is played and the window closed by
  // steps of their own, not by waits inside the call.
  EXPECT_TRUE(f.g.CardDialogOpen);
  EXPECT_FALSE(f.g.LuckCards[9].Used);
  EXPECT_EQ(f.ui.clock_ms, opened);

  f.ui.RunUntilIdle(1);
  EXPECT_TRUE(f.g.LuckCards[9].Used);
  EXPECT_EQ(f.P(1).Cash, 1500);  // the bank pays once the win's sound has ended
  f.ui.RunUntilIdle(1);
  EXPECT_EQ(f.P(1).Cash, 1700);
  EXPECT_TRUE(f.g.CardDialogOpen);  // still on show a while after the play

  f.ui.RunUntilIdle();
  EXPECT_FALSE(f.g.CardDialogOpen);
  EXPECT_FALSE(f.ui.IsOpen(GameWindow::Card));
  EXPECT_GE(f.ui.clock_ms - opened, 2 * kCardStepMs);
  EXPECT_LT(f.ui.clock_ms - opened, 2 * kCardStepMs + 500);
  // Its own turn goes on where the card was opened; nothing is handed on.
  EXPECT_EQ(f.g.CurPlayer, 1);
  EXPECT_FALSE(f.g.DiceDialogOpen);
  EXPECT_FALSE(f.ui.HasPending());
}

// A computer player short of a card's fine sells to pay it: the sale is told
// in a tip of its own step, and the card is played out (its window free to
// close) only once that tip has closed.
TEST(CardWindow, AComputerPlayersSaleForAFineIsToldBeforeTheCardGoesOn) {
  GameFixture f;
  f.P(1).Cash = 0;
  f.Own(26, 1);  // Freedom Tower
  ReadyToDraw(f, 1, 33, 0, 5);
  f.ui.ClearRecords();
  OpenCardWindow(f.g);
  f.ui.RunUntilIdle(1);  // the card is played and its loss sound heard
  EXPECT_TRUE(f.ui.tips.empty());
  f.ui.RunUntilIdle(1);  // the fine: he sells
  EXPECT_EQ(f.S(26).Owner, -1);
  ASSERT_EQ(f.ui.tips, std::vector<std::string>{"Bob sold Freedom Tower"});
  EXPECT_FALSE(f.g.CardApplied);
  f.ui.RunUntilIdle(1);  // the tip has closed
  EXPECT_TRUE(f.g.CardApplied);
  EXPECT_TRUE(f.g.CardDialogOpen);
  f.ui.RunUntilIdle();
  EXPECT_FALSE(f.g.CardDialogOpen);
  EXPECT_GE(f.P(1).Cash, 0);
  EXPECT_FALSE(f.P(1).Bankrupt);
}

// A card's move is a move of the turn like the throw's: its play ends the
// step that played it, the token lands once the arrival's sound has ended,
// and a computer player's property card is then on show a while before he
// decides, each in a step of its own rather than a wait inside the play.
TEST(CardWindow, ACardsMoveAndItsLandingGoOnInStepsOfTheirOwn) {
  for (const bool robot : {false, true}) {
    SCOPED_TRACE(robot ? "computer" : "person");
    GameFixture f({{"Ann", robot, RobotLevel::Hard}, {"Bob"}});
    EventLog log(f.ui);
    ReadyToDraw(f, 0, 27, 1, kChanceEmpireState);  // 27 to Empire State, unowned

    OpenCardWindow(f.g);
    EXPECT_EQ(f.ui.RunUntilIdle(1), 1);  // the card played, the move under way
    EXPECT_TRUE(f.g.ChanceCards[kChanceEmpireState].Used);
    EXPECT_EQ(log.Count(EventType::Move), 1);
    EXPECT_EQ(log.Count(EventType::Land), 0);
    EXPECT_FALSE(CardWindowFor(f.g).ok_visible);
    EXPECT_TRUE(f.ui.HasPending());

    EXPECT_EQ(f.ui.RunUntilIdle(1), 1);  // the arrival's sound has ended
    EXPECT_EQ(log.Count(EventType::Land), 1);
    EXPECT_EQ(f.P(0).Position, 28);
    EXPECT_TRUE(f.g.DetailDialogOpen);
    if (!robot) {
      // The person answers the dialog; the card's OK waits for that.
      EXPECT_TRUE(CardWindowFor(f.g).ok_visible);
      EXPECT_FALSE(CardWindowFor(f.g).ok_enabled);
      EXPECT_FALSE(f.ui.HasPending());
      continue;
    }
    // His card is on show, and his choice waits in the queue.
    EXPECT_EQ(log.Count(EventType::Purchase), 0);
    const int64_t shown = f.ui.clock_ms;
    EXPECT_EQ(f.ui.RunUntilIdle(1), 1);
    EXPECT_GE(f.ui.clock_ms - shown, 2500);
    EXPECT_FALSE(f.g.DetailDialogOpen);
    EXPECT_EQ(log.Count(EventType::Purchase), 1);
    EXPECT_TRUE(f.g.CardDialogOpen);  // the card window closes a step later
    f.ui.RunUntilIdle();
    EXPECT_FALSE(f.g.CardDialogOpen);
    EXPECT_EQ(f.g.CurPlayer, 0);  // the card's caller carries his turn on
  }
}

// A card's sound (the win, the loss, the jail's) is waited for by a step of
// its own before its effect, muted or not: the card is marked and told in the
// step that plays it, its effect comes a step later, and OK shows only then
// (the way into jail tells it in a tip first, whose closing is a step more).
TEST(CardWindow, TheCardsSoundIsWaitedForInAStepBeforeItsEffect) {
  const struct {
    const char* name;
    int index;
    Sound sound;
    EventType effect;
    bool tip_step;
  } cases[] = {
      {"a credit", 9, Sound::Win, EventType::Credit, false},
      {"a fine", 5, Sound::Lost, EventType::Payment, false},
      {"a card to leave jail", kLuckJailCard, Sound::Win, EventType::JailCardGained, false},
      {"straight into jail", kLuckGoToJail, Sound::Jail, EventType::GoToJail, true},
  };
  for (const auto& c : cases) {
    for (const bool muted : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (muted ? ", muted" : ", with sound"));
      GameFixture f;
      EventLog log(f.ui);
      f.g.Mute = muted;
      ReadyToDraw(f, 0, 3, 0, c.index);
      OpenCardWindow(f.g);
      EXPECT_EQ(f.ui.RunUntilIdle(1), 1);
      EXPECT_TRUE(f.g.LuckCards[c.index].Used);
      EXPECT_EQ(log.Count(EventType::CardDrawn), 1);
      EXPECT_EQ(std::count(f.ui.sounds.begin(), f.ui.sounds.end(), c.sound), muted ? 0 : 1);
      EXPECT_EQ(log.Count(c.effect), 0);
      EXPECT_FALSE(CardWindowFor(f.g).ok_visible);

      EXPECT_EQ(f.ui.RunUntilIdle(1), 1);
      EXPECT_EQ(log.Count(c.effect), 1);
      if (c.tip_step) {
        EXPECT_FALSE(CardWindowFor(f.g).ok_visible);
        EXPECT_EQ(f.ui.tips.back(), "Ann is in the jail now.");
        EXPECT_EQ(f.ui.RunUntilIdle(1), 1);
      }
      EXPECT_TRUE(CardWindowFor(f.g).ok_visible);
      EXPECT_FALSE(f.ui.HasPending());
    }
  }
}

// A card moves the person onto a square of another player: the rent must be
// paid in the property dialog before OK can end the turn.
TEST(CardWindow, OkWaitsUntilThePropertyDialogOfTheCardsLandingIsAnswered) {
  GameFixture f;
  f.Own(28, 1);                  // Empire State, rent 70
  ReadyToDraw(f, 0, 27, 1, 14);  // advance to Empire State

  OpenCardWindow(f.g);
  f.ui.RunUntilIdle();
  ASSERT_EQ(f.P(0).Position, 28);
  ASSERT_TRUE(f.g.DetailDialogOpen);
  EXPECT_TRUE(CardWindowFor(f.g).ok_visible);
  EXPECT_FALSE(CardWindowFor(f.g).ok_enabled);

  Click(f.g, CommandKind::CardOk);  // a click on the disabled button
  EXPECT_TRUE(f.g.CardDialogOpen);
  EXPECT_FALSE(f.g.DiceDialogOpen);

  Click(f.g, CommandKind::Property, kActPayRent);
  EXPECT_EQ(f.P(0).Cash, 1430);
  EXPECT_EQ(f.P(1).Cash, 1570);
  // The property dialog leaves the turn to the card window.
  EXPECT_TRUE(f.g.CardDialogOpen);
  EXPECT_FALSE(f.g.DiceDialogOpen);
  EXPECT_TRUE(CardOkEnabled(f.g));

  Click(f.g, CommandKind::CardOk);

  f.Run();  // the rest of the landing, after the short pause
  EXPECT_TRUE(EndOfTurnDiceShown(f.g));
}

// A card fine the person cannot pay from cash: OK stays disabled while the
// debt is open; once the asset dialog has raised the money, OK ends the
// card and the turn passes exactly once.
TEST(CardWindow, OkWaitsUntilTheCardsDebtIsSettled) {
  GameFixture f({{"Ann", false, RobotLevel::Easy, 100}, {"Bob"}});
  f.Own(44, 0);                // mortgage value 140
  ReadyToDraw(f, 0, 3, 0, 3);  // school tax 150

  OpenCardWindow(f.g);
  f.ui.RunUntilIdle();
  ASSERT_TRUE(f.g.DebtPending);
  EXPECT_EQ(f.P(0).Cash, -50);
  EXPECT_TRUE(CardWindowFor(f.g).ok_visible);
  EXPECT_FALSE(CardOkEnabled(f.g));

  Click(f.g, CommandKind::OpenAssets, static_cast<int32_t>(DisposeKind::Mortgage));
  Click(f.g, CommandKind::AssetCard, 44);
  Click(f.g, CommandKind::AssetsDone);
  EXPECT_EQ(f.P(0).Cash, 90);
  EXPECT_FALSE(f.g.DebtPending);
  EXPECT_TRUE(f.g.CardDialogOpen);
  EXPECT_TRUE(CardOkEnabled(f.g));
  EXPECT_EQ(f.g.CurPlayer, 0);

  Click(f.g, CommandKind::CardOk);

  f.Run();  // the rest of the landing, after the short pause
  EXPECT_FALSE(f.g.CardDialogOpen);
  EXPECT_TRUE(EndOfTurnDiceShown(f.g));
  EXPECT_EQ(f.g.ResumeAfterManage, ResumePoint::None);
  Click(f.g, CommandKind::Throw);
  f.ui.RunUntilIdle();  // the next turn starts from the event loop
  EXPECT_EQ(f.g.CurPlayer, 1);
  EXPECT_EQ(f.g.DiceMode, DiceWindowMode::Throw);  // Bob's throw, not a second end of Ann's turn
}

// "Collect $50 from every player" with two payers who cannot pay from cash:
// each payer's shortfall is kept for his own next turn, and the drawer's
// turn goes on as if everybody had paid.
TEST(CardWindow, PayersShortfallsFromACollectionWaitForTheirOwnTurns) {
  GameFixture f(
      {{"Ann"}, {"Bob", false, RobotLevel::Easy, 20}, {"Cid", false, RobotLevel::Easy, 10}});
  f.Own(2, 1);
  f.Own(4, 2);
  ReadyToDraw(f, 0, 3, 0, 14);

  OpenCardWindow(f.g);
  f.ui.RunUntilIdle();

  EXPECT_EQ(f.P(0).Cash, 1600);  // the drawer is paid in full
  EXPECT_EQ(f.P(1).Cash, -30);
  EXPECT_EQ(f.P(2).Cash, -40);
  EXPECT_TRUE(f.g.ShortfallAtTurnStart[1]);
  EXPECT_TRUE(f.g.ShortfallAtTurnStart[2]);
  EXPECT_FALSE(f.g.ShortfallAtTurnStart[0]);
  EXPECT_FALSE(f.g.DebtPending);
  EXPECT_FALSE(f.ui.bankrupt_button);
  EXPECT_EQ(f.g.CurPlayer, 0);
  EXPECT_EQ(f.g.CurSquare, 3);

  ASSERT_TRUE(CardOkEnabled(f.g));
  Click(f.g, CommandKind::CardOk);
  f.Run();  // the rest of the landing, after the short pause
  EXPECT_TRUE(EndOfTurnDiceShown(f.g));
  EXPECT_EQ(f.g.CurPlayer, 0);

  // Bob's turn opens with his own debt, before any throw.
  Click(f.g, CommandKind::Throw);
  f.ui.RunUntilIdle();
  EXPECT_EQ(f.g.CurPlayer, 1);
  EXPECT_TRUE(f.g.DebtPending);
  EXPECT_TRUE(f.ui.bankrupt_button);
  EXPECT_EQ(f.g.ResumeAfterManage, ResumePoint::TurnStart);
  EXPECT_FALSE(f.g.DiceDialogOpen);
  EXPECT_TRUE(f.g.ShortfallAtTurnStart[2]);
}

TEST(CardWindow, AComputerPlayerPaysTheUtilityTenTimesTheThrowAndTheMultiplierReturns) {
  GameFixture f({{"Ann"}, {"Bob", true, RobotLevel::Easy, 250}});
  f.Own(15, 0);
  ReadyToDraw(f, 1, 9, 1, 10);

  OpenCardWindow(f.g);
  f.ui.RunUntilIdle();

  EXPECT_EQ(f.P(1).Position, 15);
  EXPECT_EQ(f.P(1).Cash, 250 - 70);
  EXPECT_EQ(f.P(0).Cash, 1500 + 70);
  EXPECT_EQ(f.S(15).BaseRent, Currency::FromDollars(5));
}

struct UtilityCase {
  const char* name;
  int owner;        // of square 15 before the card
  bool ann_has_39;  // the drawer holds the other utility
  int action;       // the person's choice in the property dialog
  Dollars change;   // of the drawer's cash
  int64_t multiplier_after;
};

// A person's landing on the utility is settled in the property dialog: the
// card's multiplier holds until the choice, then goes back, unless the choice
// changed the owner, when it follows the new owner's holdings.
TEST(CardWindow, TheNearestUtilityMultiplierLastsUntilThePersonsChoice) {
  const UtilityCase cases[] = {
      {"rent to the owner is ten times the throw", 1, false, kActPayRent, -70, 5},
      {"cancelling on an unowned utility", -1, false, kActCancel, 0, 5},
      {"buying the second utility", -1, true, kActBuy, -100, 10},
      {"taking over the second utility", 1, true, kActTakeover, -300, 10},
  };
  for (const UtilityCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture f;
    if (c.owner >= 0) f.Own(15, c.owner);
    if (c.ann_has_39) f.Own(39, 0);
    ReadyToDraw(f, 0, 9, 1, 10);

    OpenCardWindow(f.g);
    f.ui.RunUntilIdle();
    ASSERT_EQ(f.P(0).Position, 15);
    ASSERT_TRUE(f.g.DetailDialogOpen);
    EXPECT_EQ(f.S(15).BaseRent, Currency::FromDollars(10));

    Click(f.g, CommandKind::Property, c.action);

    EXPECT_EQ(f.P(0).Cash, 1500 + c.change);
    EXPECT_EQ(f.S(15).BaseRent, Currency::FromDollars(c.multiplier_after));
    ASSERT_TRUE(CardOkEnabled(f.g));
    Click(f.g, CommandKind::CardOk);
    f.Run();  // the rest of the landing, after the short pause
    EXPECT_TRUE(EndOfTurnDiceShown(f.g));
  }
}

// The card's text promises twice the rental; the landing is charged the
// ordinary rent like any other landing.
TEST(CardWindow, TheNearestUrbanTrafficCardChargesTheOrdinaryRent) {
  GameFixture f;
  f.Own(19, 1);  // one trust member: rent 37.5
  ReadyToDraw(f, 0, 9, 1, 0);
  OpenCardWindow(f.g);
  f.ui.RunUntilIdle();
  ASSERT_EQ(f.P(0).Position, 19);
  Click(f.g, CommandKind::Property, kActPayRent);
  EXPECT_EQ(f.P(0).Cash, 1500 - 38);
}

}  // namespace
}  // namespace quorbis::testing
