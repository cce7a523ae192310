#pragma once
// The 6-byte real: 1 byte biased exponent e, 39-bit fraction f (least significant byte first),
// sign in the top bit of byte 5; value (-1)^s * (1 + f/2^39) * 2^(e-129), e = 0 means 0.
//
// A Real48 holds its value as a double (every 6-byte real is exact in a double). Building one
// from a long double rounds the significand to 40 bits (ties to even), then checks the range:
// below 2^-128 the value becomes 0, above the largest 6-byte real FloatOverflow is thrown.
// It converts implicitly to long double, so arithmetic on Real48 values runs in x87 extended
// precision and every store rounds again.
#include <array>
#include <cstdint>
#include <stdexcept>

namespace meldoran {

class FloatOverflow : public std::runtime_error {
 public:
  FloatOverflow() : std::runtime_error("Floating point overflow") {}
};

// Rounds to the nearest 6-byte real; throws FloatOverflow when too large (or not a number).
double RoundToReal48(long double value);

class Real48 {
 public:
  constexpr Real48() = default;
  Real48(long double value) : value_(RoundToReal48(value)) {}  // NOLINT: rounding store
  Real48(double value) : value_(RoundToReal48(value)) {}       // NOLINT
  Real48(int value) : value_(RoundToReal48(value)) {}          // NOLINT

  operator long double() const { return value_; }  // NOLINT: arithmetic in extended precision
  double Value() const { return value_; }

  std::array<std::uint8_t, 6> Encode() const;
  static Real48 Decode(const std::uint8_t* bytes);

 private:
  double value_ = 0.0;
};

// The largest 6-byte real, (2 - 2^-39) * 2^126.
long double MaxReal48();

}  // namespace meldoran
