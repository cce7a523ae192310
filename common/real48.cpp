#include "common/real48.h"

#include <cfenv>
#include <cmath>

namespace meldoran {

namespace {

// The significand holds 40 bits: the implicit leading 1 and the 39-bit fraction.
constexpr int kSignificandBits = 40;
// frexp exponents of the smallest and largest normal 6-byte reals: value = m * 2^ex with
// m in [0.5, 1), and the biased exponent is ex + 128, which must lie in 1..255.
constexpr int kMinFrexpExponent = -127;
constexpr int kMaxFrexpExponent = 127;

}  // namespace

long double MaxReal48() {
  return std::ldexp(static_cast<long double>((1ULL << kSignificandBits) - 1), 127 - 40);
}

double RoundToReal48(long double value) {
  if (std::isnan(value) || std::isinf(value)) throw FloatOverflow();
  if (value == 0.0L) return 0.0;
  int ex = 0;
  const long double m = std::frexp(value, &ex);
  // nearbyint rounds ties to even in the default rounding mode.
  long double scaled = std::nearbyint(std::ldexp(m, kSignificandBits));
  if (std::fabs(scaled) == std::ldexp(1.0L, kSignificandBits)) {
    scaled /= 2;
    ++ex;
  }
  if (ex < kMinFrexpExponent) return 0.0;
  if (ex > kMaxFrexpExponent) throw FloatOverflow();
  return static_cast<double>(std::ldexp(scaled, ex - kSignificandBits));
}

std::array<std::uint8_t, 6> Real48::Encode() const {
  std::array<std::uint8_t, 6> bytes{};
  if (value_ == 0.0) return bytes;
  int ex = 0;
  const double m = std::frexp(std::fabs(value_), &ex);  // m in [0.5, 1)
  // m * 2^40 is the 40-bit significand with its leading 1; drop that bit for the fraction.
  const auto significand = static_cast<std::uint64_t>(std::ldexp(m, kSignificandBits));
  const std::uint64_t fraction = significand & ((1ULL << 39) - 1);
  bytes[0] = static_cast<std::uint8_t>(ex + 128);
  for (int i = 0; i < 5; ++i) bytes[1 + i] = static_cast<std::uint8_t>(fraction >> (8 * i));
  if (value_ < 0) bytes[5] |= 0x80;
  return bytes;
}

Real48 Real48::Decode(const std::uint8_t* bytes) {
  Real48 r;
  if (bytes[0] == 0) return r;
  std::uint64_t fraction = 0;
  for (int i = 0; i < 5; ++i) fraction |= static_cast<std::uint64_t>(bytes[1 + i]) << (8 * i);
  const bool negative = (fraction >> 39) & 1;
  fraction &= (1ULL << 39) - 1;
  const std::uint64_t significand = fraction | (1ULL << 39);
  // value = (1 + f/2^39) * 2^(e-129) = significand * 2^(e-129-39)
  const double magnitude = std::ldexp(static_cast<double>(significand), bytes[0] - 129 - 39);
  r.value_ = negative ? -magnitude : magnitude;
  return r;
}

}  // namespace meldoran
