// SPDX-License-Identifier: MIT
#include "binary_log.h"

#include "uint128.h"

#include <array>
#include <cmath>
#include <limits>

namespace {

// Fixed-point values in [1, 2) or a little past, as 62 fraction bits.
constexpr int Q = 62;
constexpr std::uint64_t QOne = std::uint64_t{1} << Q;

// a x b in the same units, rounded to the nearest.
std::uint64_t MultiplyQ(std::uint64_t a, std::uint64_t b)
{
    const TWideProduct product = MultiplyWide(a, b);
    return static_cast<std::uint64_t>((TUInt128::FromHalves(product.High, product.Low) + (TUInt128{1} << (Q - 1))) >> Q);
}

// floor(sqrt(n)) for any n below 2^128, digit by digit.
std::uint64_t IntegerSquareRoot(TUInt128 n)
{
    TUInt128 root = 0, bit = TUInt128{1} << 126;
    while (bit > n) bit = bit >> 2;
    while (bit != 0) {
        if (n >= root + bit) {
            n -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root = root >> 1;
        }
        bit = bit >> 2;
    }
    return static_cast<std::uint64_t>(root);
}

// 2^(2^-i) for i = 1 .. 32, each the square root of the one before, from 2.
const std::array<std::uint64_t, Log2FractionBits>& Roots()
{
    static const std::array<std::uint64_t, Log2FractionBits> roots = [] {
        std::array<std::uint64_t, Log2FractionBits> made{};
        std::uint64_t previous = 2 * QOne;
        for (std::uint64_t& root : made) previous = root = IntegerSquareRoot(TUInt128{previous} << Q);
        return made;
    }();
    return roots;
}

// 2^fraction for a fraction of 2^32 units, as a Q-value in [1, 2).
std::uint64_t FractionPower(std::uint64_t fraction)
{
    std::uint64_t value = QOne;
    for (int i = 0; i < Log2FractionBits; ++i)
        if ((fraction >> (Log2FractionBits - 1 - i)) & 1) value = MultiplyQ(value, Roots()[static_cast<std::size_t>(i)]);
    return value;
}

}  // namespace

TLog2 Log2Of(std::uint64_t x)
{
    const int whole = 63 - LeadingZeros(x);
    // x / 2^whole in [1, 2).
    std::uint64_t value = whole <= Q ? x << (Q - whole) : x >> (whole - Q);
    TLog2 fraction = 0;
    for (int i = 0; i < Log2FractionBits; ++i) {
        // Squared, the value's logarithm doubles: past 2, the next bit is 1.
        value = MultiplyQ(value, value);
        fraction <<= 1;
        if (value >= 2 * QOne) {
            fraction |= 1;
            value >>= 1;
        }
    }
    return (TLog2{whole} << Log2FractionBits) + fraction;
}

TLog2 Log2OfDouble(double x)
{
    int exponent = 0;
    const double significand = std::frexp(x, &exponent);  // exact: [0.5, 1) times 2^exponent
    const auto digits = static_cast<std::uint64_t>(std::ldexp(significand, 53));
    return Log2Of(digits) + (TLog2{exponent} - 53) * Log2One;
}

TLog2 MultiplyLog2(TLog2 a, TLog2 b)
{
    const bool negative = (a < 0) != (b < 0);
    const auto magnitude = [](TLog2 v) { return v < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v); };
    const TWideProduct product = MultiplyWide(magnitude(a), magnitude(b));
    const TUInt128 rounded =
        (TUInt128::FromHalves(product.High, product.Low) + (TUInt128{1} << (Log2FractionBits - 1))) >> Log2FractionBits;
    const auto result = static_cast<TLog2>(static_cast<std::uint64_t>(rounded));
    return negative ? -result : result;
}

std::uint64_t ScaledPowerOfTwo(TLog2 log2, std::uint64_t scale)
{
    const TLog2 whole = log2 >> Log2FractionBits;  // rounded down, for negative values too
    const std::uint64_t mantissa = FractionPower(static_cast<std::uint64_t>(log2) & (Log2One - 1));
    const TWideProduct product = MultiplyWide(mantissa, scale);
    const TUInt128 value = TUInt128::FromHalves(product.High, product.Low);  // the result times 2^(Q - whole)
    constexpr std::uint64_t Most = std::numeric_limits<std::uint64_t>::max();
    if (whole <= Q) {
        const TLog2 shift = Q - whole;
        if (shift >= 128) return 0;
        const TUInt128 shifted = value >> static_cast<int>(shift);
        return shifted.High() != 0 ? Most : shifted.Low();
    }
    const TLog2 shift = whole - Q;
    // Past 64 bits the result saturates.
    if (shift >= 64 || (value >> static_cast<int>(64 - shift)) != 0) return value == 0 ? 0 : Most;
    return (value << static_cast<int>(shift)).Low();
}

double PowerOfTwo(TLog2 log2)
{
    const TLog2 whole = log2 >> Log2FractionBits;
    const std::uint64_t mantissa = FractionPower(static_cast<std::uint64_t>(log2) & (Log2One - 1));
    if (whole > 2000) return std::numeric_limits<double>::infinity();
    if (whole < -2000) return 0;
    return std::ldexp(static_cast<double>(mantissa), static_cast<int>(whole) - Q);
}
