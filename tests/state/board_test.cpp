/*
 * Checks the board that InitBoard writes into a Game. It compares each square's kind, price, trust
 * and rents with a fixed table, and checks the names and group names looked up by square number,
 * both card decks, and the building groups and trust rings. Other tests make a game's worth of
 * changes and show that InitBoard puts every square, the per-player square sets and the bank's set
 * back. They also show that owner names and colours follow SetOwner and the bank's set. A last
 * test copies the GameState part of a Game byte by byte and reads the owner's name back from the
 * copy.
 */
#include "state/board.h"
#include "state/holdings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace quorbis {
namespace {

// One expected square. Properties follow fixed ratios: base_rent is a quarter of the price for
// buildings and trusts (80 gives 20) and a twentieth for utilities (100 gives 5). A building's
// rent is four fifths of base_rent (20 gives 16) and its upgrade half the price (80 gives 40),
// while a trust's rent equals base_rent. On a tax square price is the tax and rent repeats it.
struct SquareRow {
  int sq;
  const char* short_name;
  SquareKind kind;
  int price;
  TrustKind trust;
  double base_rent;
  double rent;
  double upgrade;
};

// The board as a player sees it at the start of a game, with the rents the
// board's formulas must give.
constexpr SquareRow kExpected[] = {
    {0, "GO", SquareKind::Nothing, 0, {}, 0, 0, 0},
    {1, "T.G.I Friday's", SquareKind::Property, 200, TrustKind::Trust, 50, 50, 0},
    {2, "570 Lexington", SquareKind::Property, 80, TrustKind::Building, 20, 16, 40},
    {3, "LUCK", SquareKind::Luck, 0, {}, 0, 0, 0},
    {4, "Woolworth Bldg", SquareKind::Property, 80, TrustKind::Building, 20, 16, 40},
    {5, "INCOME TAX", SquareKind::Tax, 200, {}, 0, 200, 0},
    {6, "Carnegie Hall", SquareKind::Property, 100, TrustKind::Building, 25, 20, 50},
    {7, "NYC Bus", SquareKind::Property, 150, TrustKind::Trust, 37.5, 37.5, 0},
    {8, "Worldwide Plaza", SquareKind::Property, 110, TrustKind::Building, 27.5, 22, 55},
    {9, "CHANCE", SquareKind::Chance, 0, {}, 0, 0, 0},
    {10, "One Penn Plaza", SquareKind::Property, 110, TrustKind::Building, 27.5, 22, 55},
    {11, "Texaco Oil", SquareKind::Property, 250, TrustKind::Trust, 62.5, 62.5, 0},
    {12, "Just Visiting Jail", SquareKind::Jail, 0, {}, 0, 0, 0},
    {13, "McDonald's", SquareKind::Property, 200, TrustKind::Trust, 50, 50, 0},
    {14, "60 Wall Street", SquareKind::Property, 180, TrustKind::Building, 45, 36, 90},
    {15, "NYC Electric", SquareKind::Property, 100, TrustKind::Utility, 5, 5, 0},
    {16, "GE Building", SquareKind::Property, 250, TrustKind::Building, 62.5, 50, 125},
    {17, "LUCK", SquareKind::Luck, 0, {}, 0, 0, 0},
    {18, "Manhattan Plaza", SquareKind::Property, 180, TrustKind::Building, 45, 36, 90},
    {19, "NYC Subway", SquareKind::Property, 150, TrustKind::Trust, 37.5, 37.5, 0},
    {20, "Bloomberg Tower", SquareKind::Property, 200, TrustKind::Building, 50, 40, 100},
    {21, "BANK", SquareKind::Bank, 0, {}, 0, 0, 0},
    {22, "Times Tower", SquareKind::Property, 240, TrustKind::Building, 60, 48, 120},
    {23, "Exxon Oil", SquareKind::Property, 250, TrustKind::Trust, 62.5, 62.5, 0},
    {24, "Free Park", SquareKind::Nothing, 0, {}, 0, 0, 0},
    {25, "Starbucks", SquareKind::Property, 200, TrustKind::Trust, 50, 50, 0},
    {26, "Freedom Tower", SquareKind::Property, 400, TrustKind::Building, 100, 80, 200},
    {27, "CHANCE", SquareKind::Chance, 0, {}, 0, 0, 0},
    {28, "Empire State Bldg", SquareKind::Property, 350, TrustKind::Building, 87.5, 70, 175},
    {29, "CASINO", SquareKind::Casino, 0, {}, 0, 0, 0},
    {30, "Rockefeller Center", SquareKind::Property, 320, TrustKind::Building, 80, 64, 160},
    {31, "NYC Taxi", SquareKind::Property, 150, TrustKind::Trust, 37.5, 37.5, 0},
    {32, "Chrysler Bldg", SquareKind::Property, 320, TrustKind::Building, 80, 64, 160},
    {33, "LUCK", SquareKind::Luck, 0, {}, 0, 0, 0},
    {34, "Trump Building", SquareKind::Property, 280, TrustKind::Building, 70, 56, 140},
    {35, "Mobil Oil", SquareKind::Property, 250, TrustKind::Trust, 62.5, 62.5, 0},
    {36, "Go Into Jail", SquareKind::GoIntoJail, 0, {}, 0, 0, 0},
    {37, "KFC", SquareKind::Property, 200, TrustKind::Trust, 50, 50, 0},
    {38, "MetLife Bldg", SquareKind::Property, 250, TrustKind::Building, 62.5, 50, 125},
    {39, "NYC Water", SquareKind::Property, 100, TrustKind::Utility, 5, 5, 0},
    {40, "CitySpire", SquareKind::Property, 200, TrustKind::Building, 50, 40, 100},
    {41, "CHANCE", SquareKind::Chance, 0, {}, 0, 0, 0},
    {42, "Trump World", SquareKind::Property, 220, TrustKind::Building, 55, 44, 110},
    {43, "NYC Airlines", SquareKind::Property, 150, TrustKind::Trust, 37.5, 37.5, 0},
    {44, "American Intl. Bldg", SquareKind::Property, 280, TrustKind::Building, 70, 56, 140},
    {45, "LUXURY TAX", SquareKind::Tax, 75, {}, 0, 75, 0},
    {46, "One Liberty Plaza", SquareKind::Property, 180, TrustKind::Building, 45, 36, 90},
    {47, "Chevron Oil", SquareKind::Property, 250, TrustKind::Trust, 62.5, 62.5, 0},
};

TEST(InitBoard, WritesEverySquareWithItsStartingRents) {
  Game g;
  InitBoard(g);
  for (const SquareRow& row : kExpected) {
    // Tags every failure with the square number, so a failing row among the 48 can be told apart.
    SCOPED_TRACE(row.sq);
    const Square& s = g.Squares[row.sq];
    EXPECT_EQ(SquareShortName(row.sq), row.short_name);
    EXPECT_EQ(s.Kind, row.kind);
    EXPECT_EQ(s.Price, row.price);
    EXPECT_EQ(s.TrustType, row.trust);
    EXPECT_EQ(s.BaseRent, Currency::FromDouble(row.base_rent));
    EXPECT_EQ(s.Rent, Currency::FromDouble(row.rent));
    EXPECT_EQ(s.UpgradeCost, Currency::FromDouble(row.upgrade));
    EXPECT_EQ(s.Owner, -1);
    // Only property squares get a colour; every other kind reports 0.
    EXPECT_EQ(SquareColor(g, row.sq), row.kind == SquareKind::Property ? kUnownedColor : 0u);
  }
  // Jail and the casino square have full names that differ from their short names.
  EXPECT_EQ(SquareFullName(12), "Jail");
  EXPECT_EQ(SquareFullName(29), "Atlantic City");
  // kScratchSquare lies past the last board square yet still has names; one past it, and -1, give
  // empty text instead of failing.
  EXPECT_EQ(SquareShortName(kScratchSquare), "Temp Asset");
  EXPECT_EQ(SquareFullName(kScratchSquare), "New York Central Park");
  EXPECT_EQ(SquareShortName(-1), "");
  EXPECT_EQ(SquareFullName(kScratchSquare + 1), "");
  EXPECT_EQ(g.Salary, 200);
}

TEST(Board, NamesEveryTrustMemberAfterItsTrust) {
  Game g;
  InitBoard(g);
  // A trust's members sit a fixed step apart: 1, 13, 25, 37 for step 12, and 15, 39 for the
  // utility pair, where 39 + 24 = 63 passes the 48 squares and ends the loop.
  struct Trust {
    int first;
    int step;
    const char* name;
  } trusts[] = {
      {1, 12, "Fast-food Chain Trust (T.G.I Friday's & McDonald's & Starbucks & KFC)"},
      {7, 12, "NYC Urban Traffic Trust (NYC Bus & NYC Subway & NYC Taxi & NYC Airline)"},
      {11, 12, "Oil Trust (Exxon & Mobil & Chevron & Texaco)"},
      {15, 24, "NYC Utility Trust (NYC Water & NYC Electric)"},
  };
  int named = 0;
  for (const Trust& t : trusts)
    for (int s = t.first; s < kSquareCount; s += t.step) {
      EXPECT_EQ(SquareGroupName(s), t.name) << s;
      ++named;
    }
  // Three trusts of four and one pair make 14, so the loop bounds skipped no member.
  EXPECT_EQ(named, 14);
  for (int s = 0; s < kSquareCount; ++s) {
    // Buildings belong to numbered groups, not trusts, and have no group name.
    if (g.Squares[s].TrustType == TrustKind::Building) {
      EXPECT_TRUE(SquareGroupName(s).empty()) << s;
    }
  }
}

TEST(InitBoard, RestoresAFreshBoardHoweverOftenItRuns) {
  Game g;
  InitBoard(g);
  // A game's worth of changes.
  for (int s = 0; s < kSquareCount; ++s) {
    Square& sq = g.Squares[s];
    sq.Price += 1000;
    sq.StarClass = 5;
    sq.CanUpgrade = true;
    sq.TrustComplete = true;
    sq.Rent = Currency::FromDollars(999);
    // SetOwner and SetMortgaged also fill the per-player square sets, which InitBoard has to clear
    // as well.
    SetOwner(g, s, 2);
    SetMortgaged(g, s, true);
  }
  // Every bit set, even those past square 47, so any bit left behind would show.
  g.BankHeldSquares = ~uint64_t{0};
  g.Squares[kScratchSquare].Owner = 1;
  g.Squares[kScratchSquare].Rent = Currency::FromDollars(50);
  // Run twice: a second run on a board it has just written must change nothing.
  InitBoard(g);
  InitBoard(g);
  Game fresh;
  InitBoard(fresh);
  // All kPlayerRecords records are checked, not only seated players.
  for (int p = 0; p < kPlayerRecords; ++p) {
    EXPECT_EQ(g.OwnedSquares[p], 0u) << p;
    EXPECT_EQ(g.MortgagedSquares[p], 0u) << p;
    EXPECT_EQ(g.WholeGroupSquares[p], 0u) << p;
  }
  EXPECT_EQ(g.BankHeldSquares, 0u);
  // 7205 is the sum of every Price in kExpected: 6930 for properties plus the 200 and 75 taxes.
  // With each price raised by 1000, a total carried over would be far higher.
  EXPECT_EQ(g.TotalPrice, 7205);
  for (const SquareRow& row : kExpected) {
    const Square& s = g.Squares[row.sq];
    EXPECT_EQ(s.Price, row.price) << row.sq;
    EXPECT_EQ(s.Owner, -1) << row.sq;
    EXPECT_TRUE(OwnerName(g, row.sq).empty()) << row.sq;
    EXPECT_EQ(s.StarClass, 0) << row.sq;
    EXPECT_FALSE(s.Mortgaged) << row.sq;
    EXPECT_FALSE(s.CanUpgrade) << row.sq;
    EXPECT_FALSE(s.TrustComplete) << row.sq;
    // Rent goes back to the table's starting value, not the 999 written above.
    EXPECT_EQ(s.Rent, Currency::FromDouble(row.rent)) << row.sq;
  }
  // The scratch square, written directly, is reset too, its rent to a default-constructed
  // Currency.
  EXPECT_EQ(g.Squares[kScratchSquare].Owner, -1);
  EXPECT_EQ(g.Squares[kScratchSquare].Rent, Currency());
}

TEST(InitBoard, WritesBothDecks) {
  Game g;
  InitBoard(g);
  // Amounts match the card texts: luck card 0 reads $20 and has amount 20, chance card 13 reads
  // $150 and has amount 150, and cards that move a player or send one to jail carry 0.
  const int luck_amounts[kDeckSize] = {20,  25,  45, 150, 100, 50, 20, 100,
                                       100, 200, 0,  30,  100, 0,  50, 200};
  const int chance_amounts[kDeckSize] = {0, 0, 200, 0, 0, 0, 20, 0, 50, 0, 0, 50, 0, 150, 0, 200};
  for (int i = 0; i < kDeckSize; ++i) {
    EXPECT_EQ(g.LuckCards[i].Amount, luck_amounts[i]) << "luck " << i;
    EXPECT_EQ(g.ChanceCards[i].Amount, chance_amounts[i]) << "chance " << i;
    // Deck 0 is luck and deck 1 chance, as the amounts above show.
    EXPECT_FALSE(CardText(0, i).empty());
    EXPECT_FALSE(CardText(1, i).empty());
  }
  EXPECT_EQ(CardText(0, 0), "Income tax refund\r\nCollect $20");
  EXPECT_EQ(CardText(0, 10),
            "GO TO JAIL\r\nGo directly to jail\r\nDo not pass GO\r\nDo not collect $200");
  EXPECT_EQ(CardText(1, 5), "Advance to GE Bulding place.\r\n If you pass Go, Collect $200");
  EXPECT_EQ(CardText(1, 13), "Your building and loan matures .Collect $150");
  // The same text appears in both decks, at different positions.
  EXPECT_EQ(CardText(0, 13), CardText(1, 9));
  // An index past the deck gives empty text.
  EXPECT_EQ(CardText(0, kDeckSize), "");
}

TEST(Board, GroupsAndTrustsFollowTheSquareNumbers) {
  std::set<int> buildings;
  for (int group = 1; group <= kGroupCount; ++group)
    for (int s : GroupSquares(group)) {
      EXPECT_EQ(BuildingGroup(s), group) << s;
      buildings.insert(s);
    }
  // The set drops duplicates, so 20 means the groups cover 20 distinct squares: every Building row
  // in kExpected.
  EXPECT_EQ(buildings.size(), 20u);
  // 0 marks a square in no group, such as jail or a trust member.
  EXPECT_EQ(BuildingGroup(12), 0);
  EXPECT_EQ(BuildingGroup(7), 0);
  // Members run around the board from the given square in steps of 12: 35, 47, then 59 - 48 = 11.
  const TrustRing oil = TrustMembers(35, TrustKind::Trust);
  EXPECT_EQ(oil.count, 4);
  EXPECT_EQ(oil.members[1], 47);
  EXPECT_EQ(oil.members[2], 11);
  // Utilities step by 24: 39, then 63 - 48 = 15.
  const TrustRing water = TrustMembers(39, TrustKind::Utility);
  EXPECT_EQ(water.count, 2);
  EXPECT_EQ(water.members[1], 15);
}

TEST(Board, PriceLabelsShowPriceAndCurrentRent) {
  Game g;
  InitBoard(g);
  EXPECT_EQ(PriceRentText(g.Squares[1]), "$200 / $50");
  // Squares with no price still format, as $0 / $0.
  EXPECT_EQ(PriceRentText(g.Squares[0]), "$0 / $0");
  EXPECT_EQ(PriceRentText(g.Squares[5]), "$200 / $200");
  EXPECT_EQ(PriceText(g.Squares[26]), "$400");
  g.Squares[26].Price = 1350;
  g.Squares[26].Rent = Currency::FromDouble(62.5);
  // A rent of 62.5 shows as $62 (half to even), and 1350 gets a thousands separator.
  EXPECT_EQ(PriceRentText(g.Squares[26]), "$1,350 / $62");
}

// The owner's name and colour follow the owner: a buyer's, the bank's after a
// bankruptcy until the square is sold again, nobody's after a sale.
TEST(Board, OwnerNameAndColourFollowTheOwner) {
  Game g;
  InitBoard(g);
  g.PlayerCount = 2;
  g.Players[0].Name = "Ann";
  g.Players[0].Color = RGB(1, 2, 3);
  g.Players[1].Name = "Bob";
  g.Players[1].Color = RGB(4, 5, 6);
  SetOwner(g, 6, 1);
  EXPECT_EQ(OwnerName(g, 6), "Bob");
  EXPECT_EQ(SquareColor(g, 6), RGB(4, 5, 6));
  // Owner -1 alone reads as nobody; the bank's set bit is what turns the name into the bank's,
  // while the colour stays the unowned one.
  SetOwner(g, 6, -1);
  g.BankHeldSquares |= SquareBit(6);
  EXPECT_EQ(OwnerName(g, 6), "Bank");
  EXPECT_EQ(SquareColor(g, 6), kUnownedColor);
  SetOwner(g, 6, 0);
  EXPECT_EQ(OwnerName(g, 6), "Ann");
  // After passing through a player, the bank's earlier mark no longer shows and the name is empty.
  SetOwner(g, 6, -1);
  EXPECT_EQ(OwnerName(g, 6), "");
  // Jail is no property and has no colour.
  EXPECT_EQ(SquareColor(g, 12), 0u);
}

// The rules' state is a plain value: a copy made byte by byte is a whole game.
TEST(GameState, CopiesAsBytes) {
  Game g;
  InitBoard(g);
  // A name with a multibyte character checks that the fixed-size text survives the byte copy
  // whole.
  g.Players[0].Name = "Zoë";
  g.Players[0].Cash = 1234;
  SetOwner(g, 8, 0);
  GameState copy;
  // The cast to the GameState base limits the copy to that part of the Game, sizeof(GameState)
  // bytes.
  std::memcpy(static_cast<void*>(&copy), static_cast<const GameState*>(&g), sizeof(GameState));
  EXPECT_EQ(copy.Players[0].Name.Trimmed(), "Zoë");
  EXPECT_EQ(copy.Players[0].Cash, 1234);
  EXPECT_EQ(copy.OwnedSquares[0], SquareBit(8));
  // OwnerName works on the plain state, reading the copied owner sets and names without the Game
  // around them.
  EXPECT_EQ(OwnerName(copy, 8), "Zoë");
}

}  // namespace
}  // namespace quorbis
