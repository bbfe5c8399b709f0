// Where a turn passes from one player to the next, a person must never be
// able to act for anybody else, and nobody out of the game may keep the turn.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cards/cards.h"
#include "economy/manage.h"
#include "engine/card_turn.h"
#include "engine/property_dialog.h"
#include "engine/turn.h"
#include "state/ranking.h"
#include "state/ui_calls.h"
#include "support/clicks.h"
#include "support/game_fixture.h"
#include "support/invariants.h"

namespace quorbis {
namespace {

using testing::Click;

using testing::CheckInvariants;
using testing::GameFixture;

// Leaves only card `index` of a deck to draw.
void OnlyCardLeft(std::array<Card, kDeckSize>& deck, int index) {
  for (int i = 0; i < kDeckSize; ++i) deck[i].Used = i != index;
}

// A person watching the action bar: wherever window events run, it checks
// that the bar shows what the player whose turn it is may do, and clicks
// every button the bar shows while no person may use it.
struct BarWatcher {
  explicit BarWatcher(GameFixture& fx) : fx(fx) {
    fx.ui.on_process_events = [this] { Look(); };
  }

  void Look() {
    Game& g = fx.g;
    if (g.GameOver() || g.ManageDialogOpen) return;
    // A card's payment between players makes each payer current for his own
    // payment only; the bar stays with the drawer's turn meanwhile.
    if (g.CurSquare != kScratchSquare && fx.ui.action_menu != ActionMenuFor(g, g.CurPlayer)) {
      if (stale.empty())
        stale = "bar of another player while " + NameOf(g, g.CurPlayer) + " is current";
    }
    const Player& cur = g.Players[g.CurPlayer];
    if (!cur.IsRobot && !cur.Bankrupt) return;
    const ActionMenuState m = fx.ui.action_menu;
    const std::pair<bool, DisposeKind> buttons[] = {{m.upgrade, DisposeKind::Upgrade},
                                                    {m.sell, DisposeKind::Sell},
                                                    {m.mortgage, DisposeKind::Mortgage},
                                                    {m.unmortgage, DisposeKind::Unmortgage}};
    for (const auto& [shown, mode] : buttons) {
      if (!shown) continue;
      Click(g, CommandKind::OpenAssets, static_cast<int32_t>(mode));
      if (!g.ManageDialogOpen) continue;
      opened_for_other = true;
      for (int k = 1; k < kSquareCount; ++k)
        if (ManageCardEnabled(g, k, mode)) Click(g, CommandKind::AssetCard, k);
      CloseManageDialog(g);
    }
  }

  GameFixture& fx;
  std::string stale;
  bool opened_for_other = false;
};

TEST(TurnHandover, TheActionBarNeverActsForAnotherPlayer) {
  struct Case {
    const char* name;
    std::function<void(GameFixture&)> setup;
    std::function<void(GameFixture&)> play;
  } cases[] = {
      {"end of a person's turn hands to a computer player",
       [](GameFixture& f) {
         f.Own(2, 0);
         f.Own(4, 1);
         f.Seat(0, 40);
         f.NextThrows({8});  // GO
         f.Begin();
         Click(f.g, CommandKind::Throw);
         f.Run();
         ASSERT_EQ(f.g.DiceMode, DiceWindowMode::EndTurn);
       },
       [](GameFixture& f) { Click(f.g, CommandKind::Throw); }},
      {"a person goes bankrupt on a tax square",
       [](GameFixture& f) {
         f.Own(8, 0);
         SetMortgaged(f.g, 8, true);
         f.P(0).TAV = 0;
         f.Own(4, 1);
         f.P(0).Cash = 10;
         f.Seat(0, 0);
         f.NextThrows({5});  // INCOME TAX, 200
         f.Begin();
       },
       [](GameFixture& f) { Click(f.g, CommandKind::Throw); }},
      {"a computer player collects from everyone by a card",
       [](GameFixture& f) {
         f.Own(2, 0);
         f.Own(4, 1);
         f.P(0).Cash = 20;  // short of the 50: owes the rest at his next turn
         f.Seat(1, 3);
         f.g.CardDeck = 0;
         f.g.CardIndex = kLuckCollectFromAll;
         UpdateActionMenu(f.g);
         f.g.CurPlayer = 0;
         UpdateActionMenu(f.g);  // the person's bar, as at the end of his turn
         f.g.CurPlayer = 1;
       },
       [](GameFixture& f) {
         ApplyLuckCard(f.g, kLuckCollectFromAll);
         f.ui.on_process_events();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture fx({{"Ann"}, {"Bob", true}, {"Cat"}});
    c.setup(fx);
    const std::array<Square, kSquareCount + 1> board = fx.g.Squares;
    BarWatcher watch(fx);
    c.play(fx);
    fx.Run();
    EXPECT_EQ(watch.stale, "");
    EXPECT_FALSE(watch.opened_for_other);
    EXPECT_EQ(fx.S(4).Owner, 1);
    EXPECT_EQ(fx.S(4).Mortgaged, board[4].Mortgaged);
  }
}

TEST(TurnHandover, TheAssetDialogOpensOnlyForAPersonOnHisTurn) {
  struct Case {
    const char* name;
    std::function<void(GameFixture&)> spoil;
  } cases[] = {
      {"a computer player is current", [](GameFixture& f) { f.g.CurPlayer = 1; }},
      {"the current player is bankrupt", [](GameFixture& f) { f.P(0).Bankrupt = true; }},
      {"the game is over", [](GameFixture& f) { f.g.EndPlay(); }},
      {"a card's payment between players is under way",
       [](GameFixture& f) { f.g.CurSquare = kScratchSquare; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture fx({{"Ann"}, {"Bob", true}});
    fx.Own(2, 0);
    fx.Own(4, 1);
    fx.Seat(0, 10);
    c.spoil(fx);
    for (DisposeKind mode : {DisposeKind::Sell, DisposeKind::Mortgage, DisposeKind::Unmortgage,
                             DisposeKind::Upgrade}) {
      Click(fx.g, CommandKind::OpenAssets, static_cast<int32_t>(mode));
      EXPECT_FALSE(fx.g.ManageDialogOpen) << ManageTitle(mode);
    }
  }
}

// A person whom a card leaves bankrupt gives the turn up at once, as when he
// gives up a debt: the card window closes and the next player goes on.
TEST(TurnHandover, APersonBankruptedByACardHandsTheTurnOn) {
  struct Case {
    const char* name;
    std::function<void(GameFixture&)> setup;
    std::function<void(GameFixture&)> after_card;
  } cases[] = {
      {"a fine he cannot pay",
       [](GameFixture& f) {
         OnlyCardLeft(f.g.LuckCards, 3);  // school tax of $150
         f.P(0).Cash = 100;
         f.Seat(0, 1);
         f.NextThrows({2});  // LUCK
       },
       [](GameFixture&) {}},
      {"the rent where the card sent him",
       [](GameFixture& f) {
         OnlyCardLeft(f.g.ChanceCards, kChanceBack3);
         f.Own(6, 1);
         f.S(6).Rent = Currency::FromDollars(900);
         f.P(0).Cash = 10;
         f.Seat(0, 7);
         f.NextThrows({2});  // CHANCE, then back to Carnegie Hall
       },
       [](GameFixture& f) {
         ASSERT_TRUE(f.g.DetailDialogOpen);
         Click(f.g, CommandKind::Property, kActPayRent);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture fx({{"Ann"}, {"Bob", true}, {"Cat"}});
    c.setup(fx);
    UpdateRanking(fx.g);  // the setup's cash, in the figures the check compares
    fx.Begin();
    Click(fx.g, CommandKind::Throw);
    std::string broken;
    auto run_checked = [&] {
      while (fx.ui.HasPending()) {
        fx.ui.RunUntilIdle(1);
        const std::vector<std::string> bad = CheckInvariants(fx.g);
        if (!bad.empty() && broken.empty()) broken = bad.front();
      }
    };
    run_checked();
    c.after_card(fx);
    run_checked();
    EXPECT_EQ(broken, "");
    EXPECT_TRUE(fx.P(0).Bankrupt);
    EXPECT_FALSE(fx.g.CardDialogOpen);
    EXPECT_FALSE(fx.ui.IsOpen(GameWindow::Card));
    EXPECT_EQ(fx.g.CurPlayer, 2) << "Bob played his turn and Cat is to throw";
    EXPECT_TRUE(fx.ui.IsOpen(GameWindow::Dice));
    EXPECT_EQ(fx.g.DiceMode, DiceWindowMode::Throw);
    EXPECT_TRUE(CheckInvariants(fx.g).empty());
  }
}

}  // namespace
}  // namespace quorbis
