#include "state/money.h"

#include <cmath>
#include <cstdlib>
#include <ostream>

namespace quorbis {

int64_t HalfEven(double value) {
  const double r = std::nearbyint(value);
  // Outside the int64 range (or not a number) the conversion would be
  // undefined: saturate instead.
  if (!(r > -9.2233720368547758e18)) return r > 0 ? INT64_MAX : INT64_MIN;
  if (r >= 9.2233720368547758e18) return INT64_MAX;
  return static_cast<int64_t>(r);
}

namespace {

using Wide = __int128;

// Integer division rounding halves to even, in 128 bits so that neither the
// negation nor the doubled remainder can overflow.
Wide DivideHalfEven(Wide numerator, Wide denominator) {
  if (denominator < 0) {
    numerator = -numerator;
    denominator = -denominator;
  }
  Wide q = numerator / denominator;
  Wide r = numerator % denominator;
  if (r < 0) {
    r += denominator;
    q -= 1;
  }
  const Wide twice = 2 * r;
  if (twice > denominator || (twice == denominator && (q & 1) != 0)) q += 1;
  return q;
}

// The same in 64 bits, for a positive denominator: the common case, where
// the 128-bit division would cost a library call. The remainder is under
// the denominator, so twice it cannot overflow.
int64_t DivideHalfEven64(int64_t numerator, int64_t denominator) {
  int64_t q = numerator / denominator;
  int64_t r = numerator % denominator;
  if (r < 0) {
    r += denominator;
    q -= 1;
  }
  const uint64_t twice = 2 * static_cast<uint64_t>(r);
  const uint64_t d = static_cast<uint64_t>(denominator);
  if (twice > d || (twice == d && (q & 1) != 0)) q += 1;
  return q;
}

int64_t Clamp(Wide v, Wide low, Wide high) {
  return static_cast<int64_t>(v < low ? low : v > high ? high : v);
}

}  // namespace

Dollars CappedSum(Dollars balance, Dollars amount) {
  return Clamp(Wide{balance} + amount, -Wide{kMoneyCeiling}, Wide{kMoneyCeiling});
}

int64_t ScaleHalfEven(int64_t amount, int64_t num, int64_t den) {
  // Money under the ceiling always takes this road: the product fits in 64
  // bits and every caller divides by a positive number.
  int64_t product = 0;
  if (den > 0 && !__builtin_mul_overflow(amount, num, &product))
    return DivideHalfEven64(product, den);
  return Clamp(DivideHalfEven(Wide{amount} * num, den), INT64_MIN, INT64_MAX);
}

Currency Currency::FromDouble(double value) {
  return FromRaw(HalfEven(value * static_cast<double>(kScale)));
}

Currency Currency::DivideBy(int64_t k) const {
  return FromRaw(ScaleHalfEven(raw_, 1, k));
}

std::string FormatMoney(int64_t dollars) {
  const bool negative = dollars < 0;
  // Work on the unsigned magnitude so that the smallest int64 is formatted too.
  uint64_t magnitude =
      negative ? 0 - static_cast<uint64_t>(dollars) : static_cast<uint64_t>(dollars);
  std::string digits = std::to_string(magnitude);
  std::string grouped;
  grouped.reserve(digits.size() + digits.size() / 3 + 2);
  const size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i != 0 && (i - lead) % 3 == 0 && i >= lead) grouped.push_back(',');
    grouped.push_back(digits[i]);
  }
  return (negative ? "-$" : "$") + grouped;
}

std::string FormatMoney(Currency amount) {
  return FormatMoney(amount.ToDollars());
}

std::string FormatMoneyReal(double amount) {
  return FormatMoney(HalfEven(amount));
}

std::ostream& operator<<(std::ostream& out, Currency c) {
  return out << PlainNumber(c);
}

std::string PlainNumber(int64_t dollars) {
  return std::to_string(dollars);
}

std::string PlainNumber(Currency amount) {
  const int64_t raw = amount.raw();
  const bool negative = raw < 0;
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
  std::string text = std::to_string(magnitude / Currency::kScale);
  uint64_t fraction = magnitude % Currency::kScale;
  if (fraction != 0) {
    std::string decimals = std::to_string(fraction + Currency::kScale).substr(1);
    while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
    text += "." + decimals;
  }
  return negative ? "-" + text : text;
}

}  // namespace quorbis
