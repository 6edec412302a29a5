// SPDX-License-Identifier: MIT
#pragma once
// Why: a ticket's returns and its sums of chances pass 64 bits, and the core
// must give the same figures on every platform, 32-bit ones included, where
// no compiler offers a 128-bit integer. So such a number is two 64-bit
// halves, worked by the schoolbook rules in plain 64-bit operations.
#include <cstdint>

// The full 128-bit product of two 64-bit numbers, as four 32-bit products.
struct TWideProduct {
    std::uint64_t High, Low;
};
constexpr TWideProduct MultiplyWide(std::uint64_t a, std::uint64_t b)
{
    const std::uint64_t a0 = a & 0xFFFF'FFFFu, a1 = a >> 32, b0 = b & 0xFFFF'FFFFu, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFF'FFFFu) + (p10 & 0xFFFF'FFFFu);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & 0xFFFF'FFFFu)};
}

// Leading zero bits of a 64-bit number; 64 for 0.
constexpr int LeadingZeros(std::uint64_t value)
{
    if (value == 0) return 64;
    int zeros = 0;
    for (int step = 32; step > 0; step /= 2)
        if ((value >> (64 - step)) == 0) {
            zeros += step;
            value <<= step;
        }
    return zeros;
}

// An unsigned integer of 128 bits, wrapping as unsigned integers do.
class TUInt128 {
public:
    constexpr TUInt128() = default;
    constexpr TUInt128(std::uint64_t value) : low_(value) {}
    static constexpr TUInt128 FromHalves(std::uint64_t high, std::uint64_t low)
    {
        TUInt128 r;
        r.high_ = high;
        r.low_ = low;
        return r;
    }
    // The whole part of a finite double from 0 to below 2^128.
    static TUInt128 FromDouble(double value)
    {
        constexpr double Half = 18446744073709551616.0;  // 2^64
        if (!(value >= 1)) return {};
        if (value < Half) return {static_cast<std::uint64_t>(value)};
        // Both steps are exact: a power of two, then a difference a double holds.
        const auto high = static_cast<std::uint64_t>(value / Half);
        return FromHalves(high, static_cast<std::uint64_t>(value - static_cast<double>(high) * Half));
    }

    constexpr std::uint64_t High() const { return high_; }
    constexpr std::uint64_t Low() const { return low_; }
    // The low half, as a cast to a narrower unsigned type keeps it.
    explicit constexpr operator std::uint64_t() const { return low_; }
    // Near the value (exact below 2^53): for drawing and for a chance shown.
    explicit operator double() const { return static_cast<double>(high_) * 18446744073709551616.0 + static_cast<double>(low_); }

    friend constexpr TUInt128 operator+(TUInt128 a, TUInt128 b)
    {
        const std::uint64_t low = a.low_ + b.low_;
        return FromHalves(a.high_ + b.high_ + (low < a.low_ ? 1 : 0), low);
    }
    friend constexpr TUInt128 operator-(TUInt128 a, TUInt128 b)
    {
        return FromHalves(a.high_ - b.high_ - (a.low_ < b.low_ ? 1 : 0), a.low_ - b.low_);
    }
    friend constexpr TUInt128 operator*(TUInt128 a, TUInt128 b)
    {
        const TWideProduct low = MultiplyWide(a.low_, b.low_);
        return FromHalves(low.High + a.low_ * b.high_ + a.high_ * b.low_, low.Low);
    }
    friend constexpr TUInt128 operator<<(TUInt128 a, int shift)
    {
        if (shift >= 128) return {};
        if (shift >= 64) return FromHalves(a.low_ << (shift - 64), 0);
        if (shift == 0) return a;
        return FromHalves((a.high_ << shift) | (a.low_ >> (64 - shift)), a.low_ << shift);
    }
    friend constexpr TUInt128 operator>>(TUInt128 a, int shift)
    {
        if (shift >= 128) return {};
        if (shift >= 64) return {a.high_ >> (shift - 64)};
        if (shift == 0) return a;
        return FromHalves(a.high_ >> shift, (a.low_ >> shift) | (a.high_ << (64 - shift)));
    }
    friend constexpr TUInt128 operator|(TUInt128 a, TUInt128 b) { return FromHalves(a.high_ | b.high_, a.low_ | b.low_); }

    // Quotient and remainder; the divisor is not 0.
    struct TDivision;
    friend constexpr TDivision Divide(TUInt128 a, TUInt128 b);
    friend constexpr TUInt128 operator/(TUInt128 a, TUInt128 b);
    friend constexpr TUInt128 operator%(TUInt128 a, TUInt128 b);

    TUInt128& operator+=(TUInt128 b) { return *this = *this + b; }
    TUInt128& operator-=(TUInt128 b) { return *this = *this - b; }
    TUInt128& operator*=(TUInt128 b) { return *this = *this * b; }
    TUInt128& operator/=(TUInt128 b) { return *this = *this / b; }

    // (Spelled out: Qt's moc, reading a window's header, cannot read <compare>.)
    friend constexpr bool operator==(TUInt128 a, TUInt128 b) { return a.high_ == b.high_ && a.low_ == b.low_; }
    friend constexpr bool operator!=(TUInt128 a, TUInt128 b) { return !(a == b); }
    friend constexpr bool operator<(TUInt128 a, TUInt128 b) { return a.high_ != b.high_ ? a.high_ < b.high_ : a.low_ < b.low_; }
    friend constexpr bool operator>(TUInt128 a, TUInt128 b) { return b < a; }
    friend constexpr bool operator<=(TUInt128 a, TUInt128 b) { return !(b < a); }
    friend constexpr bool operator>=(TUInt128 a, TUInt128 b) { return !(a < b); }

private:
    std::uint64_t high_ = 0, low_ = 0;
};

struct TUInt128::TDivision {
    TUInt128 Quotient, Remainder;
};

// (high:low) / divisor when high < divisor, so that the quotient fits 64
// bits: two steps of 32-bit digits over a normalized divisor (the long
// division of Knuth's algorithm D).
constexpr std::uint64_t DivideWide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor, std::uint64_t& remainder)
{
    constexpr std::uint64_t Base = std::uint64_t{1} << 32;
    const int shift = LeadingZeros(divisor);
    divisor <<= shift;
    const std::uint64_t d1 = divisor >> 32, d0 = divisor & 0xFFFF'FFFFu;
    const std::uint64_t top = shift == 0 ? high : (high << shift) | (low >> (64 - shift));
    const std::uint64_t rest = low << shift;
    const std::uint64_t n1 = rest >> 32, n0 = rest & 0xFFFF'FFFFu;
    // Each 32-bit digit of the quotient: a guess from the divisor's top digit, at most two too large.
    const auto digit = [&](std::uint64_t numerator, std::uint64_t next) {
        std::uint64_t q = numerator / d1, r = numerator - q * d1;
        while (q >= Base || q * d0 > ((r << 32) | next)) {
            --q;
            r += d1;
            if (r >= Base) break;
        }
        return q;
    };
    const std::uint64_t q1 = digit(top, n1);
    const std::uint64_t middle = (top << 32) + n1 - q1 * divisor;
    const std::uint64_t q0 = digit(middle, n0);
    remainder = ((middle << 32) + n0 - q0 * divisor) >> shift;
    return (q1 << 32) + q0;
}

constexpr TUInt128::TDivision Divide(TUInt128 a, TUInt128 b)
{
    if (b.high_ == 0) {
        // Digit by digit: the high half, then the low half under its remainder.
        const std::uint64_t high = a.high_ / b.low_;
        std::uint64_t remainder = 0;
        const std::uint64_t low = DivideWide(a.high_ % b.low_, a.low_, b.low_, remainder);
        return {TUInt128::FromHalves(high, low), {remainder}};
    }
    // The quotient fits 64 bits: taken from a's top bits over b's, it is exact or one too large.
    const int shift = LeadingZeros(b.high_);
    const TUInt128 top = a >> 1;
    std::uint64_t ignored = 0;
    std::uint64_t q = DivideWide(top.high_, top.low_, (b << shift).high_, ignored) >> (63 - shift);
    if (q != 0) --q;
    TUInt128 remainder = a - b * TUInt128(q);
    if (remainder >= b) {
        ++q;
        remainder = remainder - b;
    }
    return {{q}, remainder};
}

constexpr TUInt128 operator/(TUInt128 a, TUInt128 b) { return Divide(a, b).Quotient; }
constexpr TUInt128 operator%(TUInt128 a, TUInt128 b) { return Divide(a, b).Remainder; }
