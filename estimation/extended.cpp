// SPDX-License-Identifier: MIT
#include "extended.h"

#include "errors.h"

#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

TExtended Checked(TExtended r)
{
    if (boost::multiprecision::isinf(r)) throw EOverflow();
    if (boost::multiprecision::isnan(r)) throw EInvalidOp();
    return r;
}

// Largest k with 10^k inside the extended range (about 1.19e4932).
constexpr std::int64_t MaxPowerOfTen = 4932;

// Powers up to 10^27 are exact in a 64-bit significand (5^27 < 2^64).
const std::array<TExtended, 28>& ExactPowers()
{
    static const std::array<TExtended, 28> powers = [] {
        std::array<TExtended, 28> p{};
        p[0] = 1;
        for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
        return p;
    }();
    return powers;
}

TExtended LargePowerOfTen(std::int64_t k);

}  // namespace

TExtended XAdd(const TExtended& a, const TExtended& b) { return Checked(a + b); }

TExtended XMul(const TExtended& a, const TExtended& b) { return Checked(a * b); }

TExtended XDiv(const TExtended& a, const TExtended& b)
{
    if (b == 0) {
        if (a == 0) throw EInvalidOp();
        throw EZeroDivide();
    }
    return Checked(a / b);
}

TExtended PowerOfTen(std::int64_t k)
{
    if (k < 0) throw std::domain_error("PowerOfTen: negative exponent");
    const auto& exact = ExactPowers();
    if (k < static_cast<std::int64_t>(exact.size())) return exact[static_cast<std::size_t>(k)];
    if (k > MaxPowerOfTen) throw EOverflow();
    return LargePowerOfTen(k);
}

double StoreAsDouble(const TExtended& x)
{
    if (boost::multiprecision::isnan(x)) throw EInvalidOp();
    if (boost::multiprecision::isinf(x)) throw EOverflow();
    if (x == 0) return boost::multiprecision::signbit(x) ? -0.0 : 0.0;

    int e = 0;
    const TExtended m = boost::multiprecision::frexp(boost::multiprecision::abs(x), &e);       // x = m * 2^e, m in [0.5, 1)
    const auto significand = boost::multiprecision::ldexp(m, 64).convert_to<std::uint64_t>();  // exact: 64 bits
    // The unit in the last place of the double: 2^(e-53) for normal values, 2^-1074 below.
    const int ulpExponent = std::max(e - 53, -1074);
    const int shift = ulpExponent - (e - 64);  // at least 11
    std::uint64_t kept = 0;
    if (shift < 64) {
        kept = significand >> shift;
        const std::uint64_t rest = significand & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;
    } else if (shift == 64) {
        // The value lies in [ulp/2, ulp): it rounds up unless it is exactly
        // half a unit, where the tie goes to the even neighbour, zero.
        kept = significand > (std::uint64_t{1} << 63) ? 1 : 0;
    }
    const double magnitude = std::ldexp(static_cast<double>(kept), ulpExponent);
    if (std::isinf(magnitude)) throw EOverflow();
    return boost::multiprecision::signbit(x) ? -magnitude : magnitude;
}

std::int64_t RoundToInt64(const TExtended& x)
{
    if (boost::multiprecision::isnan(x) || boost::multiprecision::isinf(x)) throw EInvalidOp();
    // Every representable value at or beyond 2^63 in magnitude is an integer
    // already, so only the range needs checking there.
    static const TExtended limit = boost::multiprecision::ldexp(TExtended(1), 63);
    if (x >= limit || x < -limit) throw EInvalidOp();
    const TExtended lower = boost::multiprecision::floor(x);
    const TExtended fraction = x - lower;  // exact
    auto result = lower.convert_to<std::int64_t>();
    if (fraction > 0.5 || (fraction == 0.5 && (result & 1) != 0)) {
        if (result == std::numeric_limits<std::int64_t>::max()) throw EInvalidOp();
        ++result;
    }
    return result;
}

// GCC 12 reports a maybe-uninitialized limb inside cpp_int's own inlined code
// here; every limb is written before it is read.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <boost/multiprecision/cpp_int.hpp>

namespace {

// Built exactly as an integer, then rounded once to 64 bits, ties to even.
// The rounding is our own: converting a wide integer straight to the
// extended type is not always correctly rounded (10^347 came out one unit high).
TExtended LargePowerOfTen(std::int64_t k)
{
    using boost::multiprecision::cpp_int;
    cpp_int p = 1;
    for (; k >= 19; k -= 19) p *= std::uint64_t{10'000'000'000'000'000'000u};
    for (; k > 0; --k) p *= 10u;
    const auto bits = static_cast<int>(boost::multiprecision::msb(p)) + 1;
    const int shift = bits - 64;
    if (shift <= 0) return TExtended(p.convert_to<std::uint64_t>());
    auto kept = static_cast<std::uint64_t>(p >> shift);
    const cpp_int rest = p & ((cpp_int(1) << shift) - 1);
    const cpp_int half = cpp_int(1) << (shift - 1);
    int exponent = shift;
    if (rest > half || (rest == half && (kept & 1) != 0)) {
        if (++kept == 0) {  // carried past 64 bits: the next power of two
            kept = std::uint64_t{1} << 63;
            ++exponent;
        }
    }
    return boost::multiprecision::ldexp(TExtended(kept), exponent);
}

}  // namespace

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
