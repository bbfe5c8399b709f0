/*
 * Holds the board's fixed definition and answers lookups on it by square index: each square's
 * names, kind, price and trust kind, the two card decks and the six colour groups. InitBoard
 * copies these fixed values into a game's squares and resets ownership, mortgages, star classes
 * and the holdings sets. It also derives rents and upgrade costs from prices through a table built
 * at its first call. The definition holds one row past the board, the scratch square, which the
 * name, owner and colour lookups accept but BuildingGroup and the rent table leave out. Trust
 * membership is positional: trust members sit twelve squares apart and utilities twenty-four
 * apart.
 */
#include "state/board.h"
#include "state/holdings.h"

#include <string_view>

namespace quorbis {

namespace {

// One row of the fixed board. trust_type is left value-initialized on squares that cannot be
// owned; price is the purchase price, or the amount due on a tax square.
struct SquareDef {
  std::string_view short_name;
  std::string_view full_name;
  SquareKind kind;
  int32_t price;
  TrustKind trust_type;
};

constexpr std::string_view kFastFood =
    "Fast-food Chain Trust (T.G.I Friday's & McDonald's & Starbucks & KFC)";
constexpr std::string_view kTraffic =
    "NYC Urban Traffic Trust (NYC Bus & NYC Subway & NYC Taxi & NYC Airline)";
constexpr std::string_view kOil = "Oil Trust (Exxon & Mobil & Chevron & Texaco)";
constexpr std::string_view kUtilities = "NYC Utility Trust (NYC Water & NYC Electric)";

// Indexed by square number from GO at 0, plus the scratch square at index kSquareCount, hence one
// entry past the board; the property rows must stay in step with kPropertySquares.
constexpr std::array<SquareDef, kSquareCount + 1> kSquares = {{
    {"GO", "Go", SquareKind::Nothing, 0, {}},
    {"T.G.I Friday's", "T.G.I Friday's - Thank God It's Friday", SquareKind::Property, 200,
     TrustKind::Trust},
    {"570 Lexington", "570 Lexington Avenue", SquareKind::Property, 80, TrustKind::Building},
    {"LUCK", "LUCK", SquareKind::Luck, 0, {}},
    {"Woolworth Bldg", "Woolworth Building", SquareKind::Property, 80, TrustKind::Building},
    {"INCOME TAX", "INCOME TAX", SquareKind::Tax, 200, {}},
    {"Carnegie Hall", "Carnegie Hall Tower", SquareKind::Property, 100, TrustKind::Building},
    {"NYC Bus", "New York City Bus Company", SquareKind::Property, 150, TrustKind::Trust},
    {"Worldwide Plaza", "One Worldwide Plaza", SquareKind::Property, 110, TrustKind::Building},
    {"CHANCE", "CHANCE", SquareKind::Chance, 0, {}},
    {"One Penn Plaza", "One Penn Plaza", SquareKind::Property, 110, TrustKind::Building},
    {"Texaco Oil", "Texaco Oil Corp.", SquareKind::Property, 250, TrustKind::Trust},
    {"Just Visiting Jail", "Jail", SquareKind::Jail, 0, {}},
    {"McDonald's", "McDonald's Corporation", SquareKind::Property, 200, TrustKind::Trust},
    {"60 Wall Street", "60 Wall Street", SquareKind::Property, 180, TrustKind::Building},
    {"NYC Electric", "New York City Electric Co.", SquareKind::Property, 100, TrustKind::Utility},
    {"GE Building", "GE Building", SquareKind::Property, 250, TrustKind::Building},
    {"LUCK", "LUCK", SquareKind::Luck, 0, {}},
    {"Manhattan Plaza", "One Chase Manhattan Plaza", SquareKind::Property, 180,
     TrustKind::Building},
    {"NYC Subway", "New York City Subway Company", SquareKind::Property, 150, TrustKind::Trust},
    {"Bloomberg Tower", "Bloomberg Tower", SquareKind::Property, 200, TrustKind::Building},
    {"BANK", "BANK", SquareKind::Bank, 0, {}},
    {"Times Tower", "New York Times Tower", SquareKind::Property, 240, TrustKind::Building},
    {"Exxon Oil", "Exxon Oil Corp.", SquareKind::Property, 250, TrustKind::Trust},
    {"Free Park", "Free Park", SquareKind::Nothing, 0, {}},
    {"Starbucks", "Starbucks Corporation", SquareKind::Property, 200, TrustKind::Trust},
    {"Freedom Tower", "Freedom Tower", SquareKind::Property, 400, TrustKind::Building},
    {"CHANCE", "CHANCE", SquareKind::Chance, 0, {}},
    {"Empire State Bldg", "Empire State Building", SquareKind::Property, 350, TrustKind::Building},
    {"CASINO", "Atlantic City", SquareKind::Casino, 0, {}},
    {"Rockefeller Center", "Rockefeller Center", SquareKind::Property, 320, TrustKind::Building},
    {"NYC Taxi", "New York City Taxicap Company", SquareKind::Property, 150, TrustKind::Trust},
    {"Chrysler Bldg", "Chrysler Building", SquareKind::Property, 320, TrustKind::Building},
    {"LUCK", "LUCK", SquareKind::Luck, 0, {}},
    {"Trump Building", "Trump Building", SquareKind::Property, 280, TrustKind::Building},
    {"Mobil Oil", "Mobil Oil Corp.", SquareKind::Property, 250, TrustKind::Trust},
    {"Go Into Jail", "Go Into Jail", SquareKind::GoIntoJail, 0, {}},
    {"KFC", "Kentucky Fried Chicken", SquareKind::Property, 200, TrustKind::Trust},
    {"MetLife Bldg", "MetLife Building", SquareKind::Property, 250, TrustKind::Building},
    {"NYC Water", "New York City Water Co.", SquareKind::Property, 100, TrustKind::Utility},
    {"CitySpire", "CitySpire Center", SquareKind::Property, 200, TrustKind::Building},
    {"CHANCE", "CHANCE", SquareKind::Chance, 0, {}},
    {"Trump World", "Trump World Tower", SquareKind::Property, 220, TrustKind::Building},
    {"NYC Airlines", "New York City Airlines Company", SquareKind::Property, 150, TrustKind::Trust},
    {"American Intl. Bldg", "American International Building", SquareKind::Property, 280,
     TrustKind::Building},
    {"LUXURY TAX", "LUXURY TAX", SquareKind::Tax, 75, {}},
    {"One Liberty Plaza", "One Liberty Plaza", SquareKind::Property, 180, TrustKind::Building},
    {"Chevron Oil", "Chevron Oil Corp.", SquareKind::Property, 250, TrustKind::Trust},
    {"Temp Asset", "New York Central Park", SquareKind::Property, 0, {}},
}};

// Requires kPropertySquares to list exactly the Property rows among squares 1 to kSquareCount - 1,
// ascending: a missing, extra or reordered entry returns false and the static_assert stops the
// build. The scratch square is not checked.
constexpr bool PropertyListMatchesTheTable() {
  size_t k = 0;
  for (int s = 1; s < kSquareCount; ++s) {
    if (kSquares[s].kind != SquareKind::Property) continue;
    if (k == kPropertySquares.size() || kPropertySquares[k] != s) return false;
    ++k;
  }
  return k == kPropertySquares.size();
}
static_assert(PropertyListMatchesTheTable(), "kPropertySquares must list the table's properties");

struct CardDef {
  std::string_view text;
  int32_t amount;
};

// Lets card texts carry line breaks by literal concatenation; it is undefined again after the
// decks.
#define CRLF "\r\n"

// InitBoard copies only each card's amount into a game; the text stays here for CardText. Cards
// with no fixed payment carry 0.
constexpr std::array<CardDef, kDeckSize> kLuckDeck = {{
    {"Income tax refund" CRLF "Collect $20", 20},
    {"Receive for services $25", 25},
    {"From sale of stock you get $45", 45},
    {"Pay school tax of $150", 150},
    {"You inherit $100", 100},
    {"Doctor's fee. Pay $50", 50},
    {"You have won second prize in a beauty contest" CRLF "Collect $20", 20},
    {"Get $100 from sponsor", 100},
    {"Pay hospital $100", 100},
    {"Bank error in your favor" CRLF "Collect $200", 200},
    {"GO TO JAIL" CRLF "Go directly to jail" CRLF "Do not pass GO" CRLF "Do not collect $200", 0},
    {"Donate $30.00 to Charity for helping the needy", 30},
    {"Christmas fund matures" CRLF "Collect $100", 100},
    {"GET OUT OF JAIL FREE" CRLF "This card may be kept until needed", 0},
    {"Grand Opera Opening" CRLF "Collect $50 from every player for opening night seats", 50},
    {"ADVANCE TO GO" CRLF "(Collect $200)", 200},
}};

constexpr std::array<CardDef, kDeckSize> kChanceDeck = {{
    {"Advance token to the nearest Urban Traffic and pay owner Twice the rental to which he/she "
     "is otherwise entitled. If Urban Traffic is Unowned, You may buy it from the bank.",
     0},
    {"Advance to token to Freedom Tower", 0},
    {"ADVANCE TO GO" CRLF "(Collect $200)", 200},
    {"Go back 3 spaces", 0},
    {"Go directly to jail" CRLF "Do not pass GO," CRLF "Do not collect $200", 0},
    {"Advance to GE Bulding place." CRLF " If you pass Go, Collect $200", 0},
    {"Pay poor tax of $20", 20},
    {"Advance to American Intl. Bldg", 0},
    {"You have been elected Chairman of the board. Pay Each Player $50", 50},
    {"GET OUT OF JAIL FREE" CRLF "This card may be kept until needed", 0},
    {"Advance token to nearesr Utility. " CRLF
     "If Unowned you may buy it from the bank. If owned, throw dice and pay owner a total Ten "
     "times the amount thrown.",
     0},
    {"Bank pays you dividend of $50", 50},
    {"Go back 3 spaces", 0},
    {"Your building and loan matures .Collect $150", 150},
    {"Advance to Empire State Building", 0},
    {"ADVANCE TO GO" CRLF "(Collect $200)", 200},
}};

#undef CRLF

// BuildingGroup numbers these 1 to 6 by square ranges and GroupSquares returns them, so a building
// moved in the table must be placed consistently in both.
constexpr int kGroup1[] = {2, 4, 6};
constexpr int kGroup2[] = {8, 10, 14, 16};
constexpr int kGroup3[] = {18, 20, 22};
constexpr int kGroup4[] = {26, 28, 30};
constexpr int kGroup5[] = {32, 34, 38, 40};
constexpr int kGroup6[] = {42, 44, 46};

// The remainder picks the trust, since trusts repeat every twelve squares: square 23 gives 11.
// Utilities give an empty name here; SquareGroupName handles them itself.
std::string_view TrustName(int square) {
  switch (square % 12) {
    case 1:
      return kFastFood;
    case 7:
      return kTraffic;
    case 11:
      return kOil;
    default:
      return {};
  }
}

}  // namespace

// Anything but a building square of the board, the scratch square included, gives 0. Otherwise the
// range bounds pick the group: square 14 is past 7 but below 18, so it is in group 2.
int BuildingGroup(int s) {
  if (s < 0 || s >= kSquareCount || kSquares[s].kind != SquareKind::Property ||
      kSquares[s].trust_type != TrustKind::Building)
    return 0;
  if (s >= 42) return 6;
  if (s >= 32) return 5;
  if (s >= 26) return 4;
  if (s >= 18) return 3;
  if (s > 7) return 2;
  if (s > 1) return 1;
  return 0;
}

// The spans point into constant arrays and stay valid for the whole run; group 0 or an unknown
// number gives an empty span, which callers' loops skip.
std::span<const int> GroupSquares(int group) {
  switch (group) {
    case 1:
      return kGroup1;
    case 2:
      return kGroup2;
    case 3:
      return kGroup3;
    case 4:
      return kGroup4;
    case 5:
      return kGroup5;
    case 6:
      return kGroup6;
    default:
      return {};
  }
}

// Bit s stands for square s, so square 8 gives bits 8, 10, 14 and 16; a square outside every
// colour group gives 0.
uint64_t BuildingGroupSet(int square) {
  uint64_t set = 0;
  for (const int s : GroupSquares(BuildingGroup(square))) set |= uint64_t{1} << s;
  return set;
}

// Members are a fixed step apart, taken modulo kSquareCount so the ring wraps past the board's
// end; square 1 as a Trust gives 1, 13, 25, 37. Any kind but Utility yields four members.
TrustRing TrustMembers(int square, TrustKind trust_type) {
  TrustRing ring;
  const int step = trust_type == TrustKind::Utility ? 24 : 12;
  ring.count = trust_type == TrustKind::Utility ? 2 : 4;
  for (int i = 0; i < ring.count; ++i) ring.members[i] = (square + i * step) % kSquareCount;
  return ring;
}

// The bound includes kSquareCount, the scratch square's row.
std::string_view SquareShortName(int square) {
  return square >= 0 && square <= kSquareCount ? kSquares[square].short_name : std::string_view();
}

std::string_view SquareFullName(int square) {
  return square >= 0 && square <= kSquareCount ? kSquares[square].full_name : std::string_view();
}

// Only trusts and utilities have a group name; buildings and every other square give an empty one.
std::string_view SquareGroupName(int square) {
  if (square < 0 || square > kSquareCount) return {};
  const SquareDef& def = kSquares[square];
  if (def.kind != SquareKind::Property) return {};
  if (def.trust_type == TrustKind::Trust) return TrustName(square);
  if (def.trust_type == TrustKind::Utility) return kUtilities;
  return {};
}

// Any nonzero deck reads the chance deck and 0 the luck deck; an out-of-range index gives empty
// text.
std::string_view CardText(int deck, int index) {
  if (index < 0 || index >= kDeckSize) return {};
  return deck != 0 ? kChanceDeck[index].text : kLuckDeck[index].text;
}

namespace {

// The rents and upgrade cost of every property on a fresh board, as the rules
// work them out from its price (a fourth, a half and a fifth of it, to four
// decimals): the same in every game, so worked out once, not at each new one.
struct FreshRents {
  Currency base_rent;
  Currency upgrade_cost;
  Currency rent;
};

// The table has no scratch-square row, and non-property rows keep t{}'s zeros. Trusts charge a
// quarter of the price, utilities a flat 5 dollars. Buildings charge a fifth as rent and cost a
// half to upgrade: price 80 gives rent 16 and upgrade cost 40.
std::array<FreshRents, kSquareCount> MakeFreshRents() {
  std::array<FreshRents, kSquareCount> t{};
  for (int i = 0; i < kSquareCount; ++i) {
    const SquareDef& def = kSquares[i];
    if (def.kind != SquareKind::Property) continue;
    const double price = static_cast<double>(def.price);
    FreshRents& r = t[i];
    r.base_rent = Currency::FromDouble(price * 0.25);
    switch (def.trust_type) {
      case TrustKind::Trust:
        r.rent = r.base_rent;
        break;
      case TrustKind::Utility:
        r.rent = Currency::FromDollars(5);
        r.base_rent = Currency::FromDollars(5);
        break;
      default:
        r.upgrade_cost = Currency::FromDouble(price * 0.5);
        r.rent = Currency::FromDouble(price * 0.2);
        break;
    }
  }
  return t;
}

const std::array<FreshRents, kSquareCount>& FreshRentTable() {
  // Made at the first new board: boards are also laid out while other files
  // make their constant tables, in an order between files nothing fixes.
  static const std::array<FreshRents, kSquareCount> table = MakeFreshRents();
  return table;
}

}  // namespace

// The first pass copies every row, the scratch square included. The second pass, over the board
// proper, fills rents, clears owner, star class and mortgage, and sums TotalPrice.
void InitBoard(GameState& g) {
  for (int i = 0; i <= kSquareCount; ++i) {
    const SquareDef& def = kSquares[i];
    Square& sq = g.Squares[i];
    sq.Kind = def.kind;
    sq.Price = def.price;
    sq.TrustType = def.trust_type;
    // Squares that cannot be owned carry no rent, except the tax squares.
    sq.Rent = def.kind == SquareKind::Tax ? Currency::FromDollars(def.price) : Currency();
    // Flags of the last game must not leak into a new one.
    sq.CanUpgrade = false;
    sq.TrustComplete = false;
  }
  // The scratch square is free between card payments.
  g.Squares[kScratchSquare].Owner = -1;
  g.Squares[kScratchSquare].Rent = Currency();
  // Nobody holds anything on a fresh board.
  g.OwnedSquares.fill(0);
  g.MortgagedSquares.fill(0);
  g.WholeGroupSquares.fill(0);
  g.BankHeldSquares = 0;

  for (int i = 0; i < kDeckSize; ++i) {
    g.LuckCards[i].Amount = kLuckDeck[i].amount;
    g.ChanceCards[i].Amount = kChanceDeck[i].amount;
  }

  g.Salary = 200;
  // Every board square's Price is summed, the tax squares' 200 and 75 included; the robot reserve
  // and loan cap are fortieths of this total.
  g.TotalPrice = 0;
  const std::array<FreshRents, kSquareCount>& rents = FreshRentTable();
  for (int i = 0; i < kSquareCount; ++i) {
    Square& sq = g.Squares[i];
    if (sq.Kind == SquareKind::Property) {
      sq.BaseRent = rents[i].base_rent;
      sq.UpgradeCost = rents[i].upgrade_cost;
      sq.Rent = rents[i].rent;
    }
    sq.Owner = -1;
    sq.StarClass = 0;
    sq.Mortgaged = false;
    g.TotalPrice += sq.Price;
  }
}

std::string PriceText(const Square& sq) {
  return FormatMoney(sq.Price);
}

std::string PriceRentText(const Square& sq) {
  return FormatMoney(sq.Price) + " / " + FormatMoney(sq.Rent);
}

// A valid player index gives his trimmed name, and otherwise a board square in BankHeldSquares
// reads as the bank. The scratch square lies outside that bit set, so the index test skips it.
std::string OwnerName(const GameState& g, int square) {
  if (square < 0 || square > kSquareCount) return {};
  const Square& sq = g.Squares[square];
  if (sq.Owner >= 0 && sq.Owner < kPlayerRecords) return g.Players[sq.Owner].Name.Trimmed();
  if (square < kSquareCount && (g.BankHeldSquares & SquareBit(square)) != 0) return "Bank";
  return {};
}

// An unowned property, the scratch square included, shows kUnownedColor; other unowned squares
// show 0.
Rgb SquareColor(const GameState& g, int square) {
  if (square < 0 || square > kSquareCount) return 0;
  const Square& sq = g.Squares[square];
  if (sq.Owner >= 0 && sq.Owner < kPlayerRecords) return g.Players[sq.Owner].Color;
  return sq.Kind == SquareKind::Property ? kUnownedColor : 0;
}

}  // namespace quorbis
