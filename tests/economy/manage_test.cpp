/*
 * Tests the asset management dialog: which cards each mode offers, the pictures and hover texts
 * shown, clicks carried out for the dialog's player and its current mode, and Done handing back to
 * the turn once a debt is paid. Prepare gives Ann a complete green group with 6 at 5 stars, a
 * mortgaged Red 8 and the trust member 1, and gives Bob Red 10. Each click is checked against the
 * state at that moment, so switching modes or changing the current player changes what a later
 * click may do.
 */
#include "economy/manage.h"

#include <gtest/gtest.h>

#include <set>

#include "economy/disposal.h"
#include "economy/economy_fixture.h"
#include "economy/transactions.h"
#include "engine/turn.h"
#include "state/ui_calls.h"

namespace quorbis {
namespace {

using testing::Buy;
using testing::Contains;
using testing::GameFixture;
using testing::Stand;

// Ann (a person) holds the whole Green group with 6 at 5 stars, a mortgaged
// Red 8, and the trust member 1; Bob holds Red 10.
void Prepare(GameFixture& f) {
  // Enough cash for all the purchases and upgrades the tests make.
  f.P(0).Cash = 5000;
  for (int s : {1, 2, 4, 6, 8}) Buy(f, 0, s);
  Stand(f, 0, 8);
  DisposeAsset(f.g, 8, DisposeKind::Mortgage);
  // 6 is set straight to the top class, so Upgrade does not offer it.
  f.S(6).StarClass = 5;
  Buy(f, 1, 10);
  f.g.CurPlayer = 0;
  f.ui.ClearRecords();
}

struct AssetDialog : ::testing::Test {
  GameFixture f;
  void SetUp() override { Prepare(f); }
};

TEST_F(AssetDialog, CardsOfferedByMode) {
  struct Case {
    DisposeKind mode;
    std::set<int> enabled;
  } cases[] = {
      {DisposeKind::Sell, {1, 2, 4, 6}},
      {DisposeKind::Mortgage, {1, 2, 4, 6}},
      {DisposeKind::Unmortgage, {8}},
      {DisposeKind::Upgrade, {2, 4}},  // 6 is at the top class; 1 is a trust member
  };
  for (const Case& c : cases) {
    std::set<int> enabled;
    // Square 0 is skipped; every later square is asked, property or not.
    for (int k = 1; k < kSquareCount; ++k)
      if (ManageCardEnabled(f.g, k, c.mode)) enabled.insert(k);
    EXPECT_EQ(enabled, c.enabled) << ManageTitle(c.mode);
  }
}

TEST_F(AssetDialog, CardPicturesFollowGroupClassAndMode) {
  struct Case {
    int square;
    DisposeKind mode;
    CardPictures set;
    int index;
  } cases[] = {
      {2, DisposeKind::Sell, CardPictures::Green, 0},
      {6, DisposeKind::Upgrade, CardPictures::Green, 5},
      {8, DisposeKind::Unmortgage, CardPictures::Red, 1},
      {8, DisposeKind::Sell, CardPictures::Own, 0},
      {1, DisposeKind::Mortgage, CardPictures::Own, 1},
      {10, DisposeKind::Sell, CardPictures::Own, 0},
      {1, DisposeKind::Upgrade, CardPictures::Own, 0},
  };
  for (const Case& c : cases) {
    const CardLook look = ManageCardLook(f.g, c.square, c.mode);
    EXPECT_EQ(look.set, c.set) << c.square << " in " << ManageTitle(c.mode);
    EXPECT_EQ(look.index, c.index) << c.square << " in " << ManageTitle(c.mode);
  }
  // Once mortgaged, trust member 1 shows the Trust set under Unmortgage.
  SetMortgaged(f.g, 1, true);
  EXPECT_EQ(ManageCardLook(f.g, 1, DisposeKind::Unmortgage).set, CardPictures::Trust);
  EXPECT_EQ(ManageCardLook(f.g, 1, DisposeKind::Unmortgage).index, 1);
}

TEST_F(AssetDialog, NoUpgradeInAGroupWithAMortgagedBuilding) {
  Stand(f, 0, 4);
  DisposeAsset(f.g, 4, DisposeKind::Mortgage);
  // A mortgage anywhere in the group blocks upgrading on all three of its squares.
  for (int s : {2, 4, 6}) EXPECT_FALSE(ManageCardEnabled(f.g, s, DisposeKind::Upgrade)) << s;
}

TEST_F(AssetDialog, ClicksCarryOutTheModeAndReportToTheHistory) {
  OpenManageDialog(f.g, DisposeKind::Sell, false);
  ASSERT_TRUE(f.g.ManageDialogOpen);
  ManageCardClick(f.g, 1);
  EXPECT_EQ(f.S(1).Owner, -1);
  // Ann paid 200, 80, 80, 100 and 110 for squares 1, 2, 4, 6 and 8, got 55 for mortgaging 8, and
  // gets 140 for selling 1.
  EXPECT_EQ(f.P(0).Cash, 5000 - 200 - 80 - 80 - 100 - 110 + 55 + 140);
  EXPECT_EQ(f.S(1).Rent, f.S(1).BaseRent) << "a sold trust member is back to its base rent";
  EXPECT_TRUE(Contains(f.ui.history, "Ann sold T.G.I Friday's"));
  EXPECT_TRUE(f.ui.tips.empty()) << "the dialog reports to the history only";

  f.S(6).StarClass = 4;
  OpenManageDialog(f.g, DisposeKind::Upgrade, false);
  ManageCardClick(f.g, 6);
  EXPECT_EQ(f.S(6).StarClass, 5);
  // At class 5 the rent is 16 times the base.
  EXPECT_EQ(f.S(6).Rent, f.S(6).BaseRent * 16);
  EXPECT_TRUE(Contains(f.ui.history, "Ann upgraded Carnegie Hall to 5 Stars Class"));
  // The top class ends upgrading, so the card is disabled at once.
  EXPECT_FALSE(ManageCardEnabled(f.g, 6, DisposeKind::Upgrade));
}

TEST(AssetDialogClick, RefusesWhatTheCashDoesNotCover) {
  struct Case {
    DisposeKind mode;
    int square;
    Dollars cash;
    const char* tip;
  } cases[] = {
      {DisposeKind::Unmortgage, 8, 70,
       "You have no enough cash to unmortgage."},                            // costs 71.5 -> 72
      {DisposeKind::Upgrade, 2, 39, "You have no enough cash to upgrade."},  // costs 40
  };
  for (const Case& c : cases) {
    GameFixture h;
    Prepare(h);
    h.P(0).Cash = c.cash;
    const Square before = h.S(c.square);
    OpenManageDialog(h.g, c.mode, false);
    ManageCardClick(h.g, c.square);
    EXPECT_TRUE(Contains(h.ui.tips, c.tip));
    EXPECT_EQ(h.P(0).Cash, c.cash);
    EXPECT_EQ(h.S(c.square).Mortgaged, before.Mortgaged);
    EXPECT_EQ(h.S(c.square).StarClass, before.StarClass);
  }
}

TEST_F(AssetDialog, EachClickIsCheckedForTheModeInForceThen) {
  // The command bar switches the mode of the open dialog; a click must not
  // act on a card the new mode does not offer.
  OpenManageDialog(f.g, DisposeKind::Mortgage, false);
  ManageCardClick(f.g, 2);
  // Cash is read after the first mortgage, so every later click must leave it unchanged.
  const Dollars cash = f.P(0).Cash;
  ManageCardClick(f.g, 2);
  EXPECT_EQ(f.P(0).Cash, cash) << "no second mortgage";
  // Reopening while the dialog is open switches its mode, which is how the mode changes here.
  OpenManageDialog(f.g, DisposeKind::Sell, false);
  EXPECT_EQ(f.g.ManageMode, DisposeKind::Sell);
  ManageCardClick(f.g, 2);
  EXPECT_EQ(f.S(2).Owner, 0) << "a mortgaged square is not sold";
  OpenManageDialog(f.g, DisposeKind::Upgrade, false);
  f.S(1).CanUpgrade = true;  // a stale flag must not make a trust member upgradable
  ManageCardClick(f.g, 1);
  EXPECT_EQ(f.S(1).StarClass, 0);
  ManageCardClick(f.g, 10);
  EXPECT_EQ(f.S(10).Owner, 1) << "another player's square";
  EXPECT_EQ(f.P(0).Cash, cash);
}

TEST_F(AssetDialog, BelongsToThePlayerWhoOpenedIt) {
  OpenManageDialog(f.g, DisposeKind::Sell, false);
  f.g.CurPlayer = 1;  // the turn has passed
  // A click after the turn has passed closes the dialog instead of acting for the new player.
  ManageCardClick(f.g, 10);
  EXPECT_EQ(f.S(10).Owner, 1);
  EXPECT_FALSE(f.g.ManageDialogOpen);
  f.P(0).Bankrupt = true;
  f.g.CurPlayer = 0;
  OpenManageDialog(f.g, DisposeKind::Sell, false);
  EXPECT_FALSE(f.g.ManageDialogOpen) << "a bankrupt player gets no dialog";
}

TEST(AssetDialogDone, ResumesTheTurnOnceTheDebtIsPaid) {
  struct Case {
    const char* name;
    int resume;
    bool card_window_open;
    int dice_mode;  // the dice window shown after Done (-1 none)
    int resume_after;
  } cases[] = {
      {"a landing: the end of the turn", -1, false, 1, -1},
      {"0 works as -1", 0, false, 1, -1},
      {"a card: its continuation ends the turn", 4, false, 1, -1},
      {"bail: the turn starts again with a throw", 8, false, 0, -1},
      {"a loan: the bank visit goes on by itself", 1, false, -1, 1},
      {"the card window still up hands the turn on itself", 4, true, -1, 4},
  };
  for (const Case& c : cases) {
    GameFixture h;
    Prepare(h);
    // At -100 after a rent, he mortgages a square for 125.
    Buy(h, 0, 11);
    h.P(0).Cash = -100;
    h.g.DebtPending = true;
    // The raw numbers are cast straight to ResumePoint, and the case names give their effect.
    h.g.ResumeAfterManage = static_cast<ResumePoint>(c.resume);
    if (c.card_window_open) OpenWindow(h.g, GameWindow::Card, WindowMode::Modeless);
    OpenManageDialog(h.g, DisposeKind::Mortgage, false);
    ManageCardClick(h.g, 11);
    EXPECT_EQ(h.P(0).Cash, 25);
    ManageDone(h.g);
    // Queued ui work is run to its end so the dice window and DiceMode are final before they are
    // checked.
    h.ui.RunUntilIdle();
    EXPECT_FALSE(h.g.ManageDialogOpen) << c.name;
    EXPECT_FALSE(h.g.DebtPending) << c.name;
    // Only the loan case and the open card window keep their continuation after Done; the others
    // clear it to -1.
    EXPECT_EQ(static_cast<int>(h.g.ResumeAfterManage), c.resume_after) << c.name;
    EXPECT_EQ(h.ui.IsOpen(GameWindow::Dice), c.dice_mode >= 0) << c.name;
    if (c.dice_mode >= 0) {
      EXPECT_EQ(static_cast<int>(h.g.DiceMode), c.dice_mode) << c.name;
    }
  }
}

TEST_F(AssetDialog, DoneWhileStillShortClosesWithoutResuming) {
  f.P(0).Cash = -100;
  f.g.DebtPending = true;
  f.ui.bankrupt_button = true;
  OpenManageDialog(f.g, DisposeKind::Mortgage, false);
  // Square 2 mortgages for 40, half of 80.
  ManageCardClick(f.g, 2);  // +40: still -60
  ManageDone(f.g);
  EXPECT_FALSE(f.g.ManageDialogOpen);
  EXPECT_TRUE(f.g.DebtPending);
  EXPECT_TRUE(f.ui.bankrupt_button);
  // With the debt unpaid, Done must not give the turn back: no dice window opens.
  EXPECT_FALSE(f.ui.IsOpen(GameWindow::Dice));
  EXPECT_FALSE(ManageGiveUpOffered(f.g)) << "the bankrupt picture is the way out here";
}

TEST_F(AssetDialog, HidesThePropertyDialogAndBringsItBack) {
  OpenWindow(f.g, GameWindow::Property, WindowMode::Modeless);
  OpenManageDialog(f.g, DisposeKind::Sell, false);
  // The property detail dialog is hidden while managing and brought back by Done.
  EXPECT_FALSE(f.g.DetailDialogOpen);
  ManageDone(f.g);
  EXPECT_TRUE(f.g.DetailDialogOpen);
  EXPECT_TRUE(f.ui.IsOpen(GameWindow::Property));
}

TEST_F(AssetDialog, TextsForTheModeAndTheCardUnderTheMouse) {
  EXPECT_EQ(ManageTitle(DisposeKind::Unmortgage), "Unmortgage");
  EXPECT_EQ(ManageHint(DisposeKind::Mortgage),
            "Mouse over the card to see details. And click the card to mortgage");
  struct Case {
    int square;
    DisposeKind mode;
    const char* detail;
  } cases[] = {
      {8, DisposeKind::Unmortgage, "One Worldwide Plaza\nUnmortgage Value: 72"},
      {8, DisposeKind::Sell, "One Worldwide Plaza\nSell Value: 77"},
      {8, DisposeKind::Mortgage, "One Worldwide Plaza\nMortgage Value: 55"},
      {8, DisposeKind::Upgrade, "One Worldwide Plaza\nUpgrade Value: 55"},
  };
  for (const Case& c : cases) EXPECT_EQ(ManageHoverFor(f.g, c.square, c.mode).detail, c.detail);
  const ManageHover hover = ManageHoverFor(f.g, 8, DisposeKind::Sell);
  // The hover name is shorter than the name in the detail text, and the picture number matches the
  // square.
  EXPECT_EQ(hover.name, "Worldwide Plaza");
  EXPECT_EQ(hover.price, "$110");
  EXPECT_EQ(hover.picture, 8);
}

TEST(AssetDialogGrid, HoldsEveryPropertySquareOnce) {
  GameFixture f;
  std::set<int> squares;
  for (const ManageGridCell& c : ManageGrid()) {
    EXPECT_EQ(f.S(c.square).Kind, SquareKind::Property) << c.square;
    squares.insert(c.square);
  }
  // 34 distinct property squares appear in the grid.
  EXPECT_EQ(squares.size(), 34u);
  const auto grid = ManageGrid();
  EXPECT_EQ(grid.front().square, 2);
  EXPECT_EQ(grid.front().left, 2790);
  EXPECT_EQ(grid.front().top, 840);
  EXPECT_EQ(grid.back().square, 47);
  // The last cell sits three 390-wide steps to the right of the first and four 420-high steps
  // below it.
  EXPECT_EQ(grid.back().left, 4560 + 3 * 390);
  EXPECT_EQ(grid.back().top, 840 + 4 * 420);
}

}  // namespace
}  // namespace quorbis
