/*
 * Checks the money arithmetic: half-to-even rounding of doubles, the Currency fixed-point type
 * with ten thousand raw units per dollar, sums capped at the money ceiling, scaling by a ratio
 * through a wider product, and the two text forms of amounts. Rows at INT64_MIN and INT64_MAX show
 * that each operation saturates instead of wrapping. A last test covers FixedText, which cuts
 * stored text by characters and trims spaces only when read.
 */
#include "state/money.h"

#include <gtest/gtest.h>

#include "state/fixed_text.h"

namespace quorbis {
namespace {

// Exact halves go to the even neighbour (62.5 to 62, -2.5 to -2); anything else rounds to the
// nearest, as 2.6 to 3.
TEST(HalfEven, RoundsHalvesToTheEvenNeighbour) {
  struct Case {
    double value;
    int64_t expected;
  } cases[] = {{27.5, 28}, {62.5, 62}, {4.5, 4}, {0.5, 0},     {1.5, 2},       {-2.5, -2},
               {-3.5, -4}, {2.4, 2},   {2.6, 3}, {720.5, 720}, {1080.75, 1081}};
  for (const Case& c : cases) EXPECT_EQ(HalfEven(c.value), c.expected) << c.value;
}

TEST(Currency, HoldsQuarterAndFifthPricesExactly) {
  // 275000 raw for 27.5 shows ten thousand raw units per dollar.
  EXPECT_EQ(Currency::FromDouble(110 * 0.25).raw(), 275000);
  EXPECT_EQ(Currency::FromDouble(150 * 0.25).ToDollars(), 38);
  EXPECT_EQ(Currency::FromDouble(250 * 0.25).ToDollars(), 62);
  EXPECT_EQ(Currency::FromDouble(110 * 0.25).ToDollars(), 28);
  EXPECT_EQ(Currency::FromDouble(-62.5).ToDollars(), -62);
  // A star-class rent halved when the group bonus is lost stays exact.
  EXPECT_EQ(Currency::FromDouble(27.5).DivideBy(2).raw(), 137500);
  EXPECT_EQ((Currency::FromDollars(5) * 7).ToDollars(), 35);
}

// The edges of the money range: sums held at the ceiling, scaled amounts
// exact in 128 bits, Currency saturating instead of wrapping.
TEST(MoneyLimits, SumsAndScalesNeverOverflow) {
  // The scale row for the ceiling gives kTop * 110 / 100 = 1.1e12, so the ceiling is 10^12.
  constexpr Dollars kTop = kMoneyCeiling;
  constexpr int64_t kMax = INT64_MAX;
  constexpr int64_t kMin = INT64_MIN;
  struct Sum {
    Dollars balance, amount, expected;
  } sums[] = {
      {0, 200, 200},        {kTop - 1, 1, kTop}, {kTop, 1, kTop},
      {kTop - 5, 10, kTop}, {kMax, kMax, kTop},  {-kTop, -1, -kTop},
      {kMin, kMin, -kTop},  {kMax, kMin, -1},    {-300, 100, -200},
  };
  // CappedSum clamps to [-kTop, kTop]; kMax + kMin is -1, exact although each operand is far
  // outside that range.
  for (const Sum& c : sums)
    EXPECT_EQ(CappedSum(c.balance, c.amount), c.expected) << c.balance << " + " << c.amount;

  // ScaleHalfEven gives amount * num / den rounded half to even; a negative den flips the sign, so
  // 7 / -2 = -3.5 gives -4.
  struct Scale {
    int64_t amount, num, den, expected;
  } scales[] = {
      {15, 11, 10, 16},  // 16.5 -> 16
      {25, 11, 10, 28},  // 27.5 -> 28
      {1000, 115, 100, 1150},
      {kTop, 110, 100, 1'100'000'000'000},                                // interest on the ceiling
      {92'233'720'368'548, 110 * 10000, 100, 1'014'570'924'054'028'000},  // past 2^63 before /100
      {kMax, 2, 1, kMax},                                                 // saturates
      {kMin, 3, 1, kMin},
      {kMin, -1, 1, kMax},
      {-25, 1, 10, -2},  // -2.5 -> -2
      {-35, 1, 10, -4},  // -3.5 -> -4
      {7, 1, -2, -4},    // -3.5 -> -4
      // Products on either side of the 64-bit range: the 64-bit and the
      // 128-bit roads must agree where they meet.
      {kMax / 2, 2, 2, kMax / 2},
      {kMax / 2 + 1, 2, 4, 2'305'843'009'213'693'952},  // 2^63 / 4
      {kMin, 1, 2, kMin / 2},
      {kMin + 1, 1, 2, kMin / 2},  // -(2^62 - 0.5): the even neighbour
      {kMax, 1, 3, 3'074'457'345'618'258'602},
      {kMin, 1, 10000, -922'337'203'685'478},
  };
  for (const Scale& c : scales)
    EXPECT_EQ(ScaleHalfEven(c.amount, c.num, c.den), c.expected)
        << c.amount << " * " << c.num << " / " << c.den;

  // Raw is dollars times 10000, so kMax dollars cannot fit and saturates at the raw limit.
  EXPECT_EQ(Currency::FromDollars(kMax).raw(), kMax);
  EXPECT_EQ(Currency::FromDollars(kMin).raw(), kMin);
  EXPECT_EQ((Currency::FromRaw(kMax) + Currency::FromRaw(1)).raw(), kMax);
  EXPECT_EQ((Currency::FromRaw(kMin) - Currency::FromRaw(1)).raw(), kMin);
  // Negating INT64_MIN has no 64-bit result; multiplying and dividing by -1 both saturate to kMax.
  EXPECT_EQ((Currency::FromRaw(kMin) * -1).raw(), kMax);
  EXPECT_EQ(Currency::FromRaw(kMin).DivideBy(-1).raw(), kMax);
  // 16 times the ceiling is 1.6e13 dollars, or 1.6e17 raw, well within range, so it round-trips
  // exactly.
  EXPECT_EQ(Currency::FromDollars(kTop * 16).ToDollars(), kTop * 16);
  // Raw to dollars divides by 10000 with halves to even: -5000 is -0.5 and gives 0, 25000 is 2.5
  // and gives 2, while -25001 is past the half and gives -3.
  struct Whole {
    int64_t raw, dollars;
  } wholes[] = {
      {kMax, 922'337'203'685'478},
      {kMin, -922'337'203'685'478},
      {-5000, 0},
      {-15000, -2},
      {25000, 2},
      {-25001, -3},
      {35000, 4},
      {4999, 0},
      {5001, 1},
      {-4999, 0},
      {-5001, -1},
      {-35000, -4},
  };
  for (const Whole& c : wholes) EXPECT_EQ(Currency::FromRaw(c.raw).ToDollars(), c.dollars) << c.raw;
  // Doubles far beyond the 64-bit range saturate instead of converting out of range.
  EXPECT_EQ(HalfEven(1e300), kMax);
  EXPECT_EQ(HalfEven(-1e300), kMin);
}

TEST(FormatMoney, UsesThousandsSeparatorsAndALeadingMinus) {
  struct Case {
    int64_t value;
    const char* text;
  } cases[] = {{0, "$0"},
               {200, "$200"},
               {1500, "$1,500"},
               {-250, "-$250"},
               {999, "$999"},
               {1000, "$1,000"},
               {1234567, "$1,234,567"},
               {-1234567, "-$1,234,567"},
               {INT64_MIN, "-$9,223,372,036,854,775,808"}};
  // INT64_MIN is written in full, so the minus sign cannot come from negating the value.
  for (const Case& c : cases) EXPECT_EQ(FormatMoney(c.value), c.text);
  // The Currency overload rounds to whole dollars, half to even.
  EXPECT_EQ(FormatMoney(Currency::FromDouble(62.5)), "$62");
  EXPECT_EQ(FormatMoney(Currency::FromDouble(37.5)), "$38");
}

TEST(PlainNumber, WritesCurrencyWithOnlyTheDecimalsItHas) {
  // Zeros after the last significant decimal are dropped.
  EXPECT_EQ(PlainNumber(Currency::FromDollars(200)), "200");
  EXPECT_EQ(PlainNumber(Currency::FromDouble(27.5)), "27.5");
  EXPECT_EQ(PlainNumber(Currency::FromDouble(16.25)), "16.25");
  EXPECT_EQ(PlainNumber(Currency::FromDouble(-3)), "-3");
  EXPECT_EQ(PlainNumber(int64_t{1150}), "1150");
}

TEST(FixedText, KeepsTheFirstCharactersAndTrimsOnRead) {
  // The limit counts characters: 13 characters keep the first 12.
  FixedText<12> name("ThirteenChars");
  EXPECT_EQ(name.raw(), "ThirteenChar");
  FixedText<12> padded("  Ann  ");
  EXPECT_EQ(padded.Trimmed(), "Ann");
  // Cut by characters, never in the middle of one.
  FixedText<3> accents("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
  EXPECT_EQ(accents.raw(), "\xC3\xA9\xC3\xA9\xC3\xA9");
  EXPECT_EQ(CharacterCount(accents.raw()), 3u);
}

}  // namespace
}  // namespace quorbis
