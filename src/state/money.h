// Money in the game: whole dollars for cash, and a fixed-point Currency with
// four decimals for rents and upgrade costs, so that quarter and fifth prices
// (27.5, 37.5, 16.25 ...) are held exactly.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace quorbis {

// Whole dollars, 64 bits.
using Dollars = int64_t;

// The most any balance (cash, deposit, loan) or square price may hold: one
// trillion dollars. Compound bank interest, casino winnings and prices that
// grow by half on every takeover would otherwise grow without end in a long
// enough game. A balance that would pass it is held at it and the excess is
// forfeited (the game's history says so). Every amount the rules make is a
// small multiple of a balance or a price, so with every balance and price at
// most 10^12 every sum, product and Currency (10^4 times the dollars) stays
// thousands of times inside 64 bits: no money arithmetic can overflow.
inline constexpr Dollars kMoneyCeiling = 1'000'000'000'000;

// `balance + amount` held within [-kMoneyCeiling, kMoneyCeiling], computed
// without overflow for any inputs.
Dollars CappedSum(Dollars balance, Dollars amount);
// `amount * num / den` rounded half to even on the exact quotient, computed
// in 128 bits; the result saturates at the int64 range. `den` must not be 0.
int64_t ScaleHalfEven(int64_t amount, int64_t num, int64_t den);

// Rounds to the nearest integer, halves to the even neighbour (27.5 -> 28,
// 62.5 -> 62, 4.5 -> 4, -2.5 -> -2). The one conversion of every fractional
// amount to whole dollars in the game.
int64_t HalfEven(double value);

class Currency {
 public:
  static constexpr int64_t kScale = 10000;

  constexpr Currency() = default;
  static constexpr Currency FromRaw(int64_t raw) {
    Currency c;
    c.raw_ = raw;
    return c;
  }
  // Saturates at the int64 range instead of overflowing (never reached for
  // amounts under the money ceiling).
  static constexpr Currency FromDollars(int64_t dollars) { return FromRaw(Mul(dollars, kScale)); }
  // A floating-point product stored as Currency: rounded to four decimals,
  // halves to even, the way the board's rent formulas are stored.
  static Currency FromDouble(double value);

  constexpr int64_t raw() const { return raw_; }
  double ToDouble() const { return static_cast<double>(raw_) / kScale; }
  // Whole dollars, halves to even (37.5 -> 38, 62.5 -> 62). Defined here:
  // every rent, payment and price share is turned into dollars this way, and
  // seen by the caller the division by the fixed scale becomes a multiply.
  // The remainder is under the scale, so twice it cannot overflow.
  constexpr int64_t ToDollars() const {
    int64_t q = raw_ / kScale;
    int64_t r = raw_ % kScale;
    if (r < 0) {
      r += kScale;
      q -= 1;
    }
    if (2 * r > kScale || (2 * r == kScale && (q & 1) != 0)) q += 1;
    return q;
  }

  // Arithmetic saturates at the int64 range instead of overflowing.
  constexpr Currency operator+(Currency o) const { return FromRaw(Add(raw_, o.raw_)); }
  constexpr Currency operator-(Currency o) const { return FromRaw(Sub(raw_, o.raw_)); }
  constexpr Currency operator*(int64_t k) const { return FromRaw(Mul(raw_, k)); }
  // Exact division by a whole number where the rules halve a rent; rounded to
  // four decimals, halves to even.
  Currency DivideBy(int64_t k) const;
  Currency& operator+=(Currency o) {
    raw_ = Add(raw_, o.raw_);
    return *this;
  }
  constexpr auto operator<=>(const Currency&) const = default;

 private:
  static constexpr int64_t Saturated(bool negative) { return negative ? INT64_MIN : INT64_MAX; }
  static constexpr int64_t Add(int64_t a, int64_t b) {
    int64_t r = 0;
    return __builtin_add_overflow(a, b, &r) ? Saturated(b < 0) : r;
  }
  static constexpr int64_t Sub(int64_t a, int64_t b) {
    int64_t r = 0;
    return __builtin_sub_overflow(a, b, &r) ? Saturated(b > 0) : r;
  }
  static constexpr int64_t Mul(int64_t a, int64_t b) {
    int64_t r = 0;
    return __builtin_mul_overflow(a, b, &r) ? Saturated((a < 0) != (b < 0)) : r;
  }

  int64_t raw_ = 0;
};

constexpr Currency operator*(int64_t k, Currency c) {
  return c * k;
}
// Writes the amount as plain digits (test output, traces).
std::ostream& operator<<(std::ostream& out, Currency c);

// "$###,###,##0": dollar sign, thousands separators, no decimals, minus sign
// in front (-250 -> "-$250", 1500 -> "$1,500").
std::string FormatMoney(int64_t dollars);
// The same pattern for a Currency or a real amount, rounded half to even.
std::string FormatMoney(Currency amount);
std::string FormatMoneyReal(double amount);

// An amount written as plain digits inside a message: "200", "27.5", "-3".
std::string PlainNumber(int64_t dollars);
std::string PlainNumber(Currency amount);

}  // namespace quorbis
