// SPDX-License-Identifier: MIT
#pragma once
// Why: a ticket's chance is a sum, over up to 24^6 outcomes, of products of
// AGFs (up to about 2^150). Kept exact, "at least half of the chance" is a
// comparison of integers, and every order of summing gives the same figure.
#include "uint128.h"

#include <array>
#include <cstdint>
#include <string>

// An unsigned integer of 256 bits; nothing here ever needs more.
class TWideCount {
public:
    constexpr TWideCount() = default;
    constexpr TWideCount(std::uint64_t value) : limbs_{value, 0, 0, 0} {}
    constexpr TWideCount(TUInt128 value) : limbs_{value.Low(), value.High(), 0, 0} {}

    // value x 2^(64 limbs).
    static TWideCount Shifted(TUInt128 value, std::size_t limbs)
    {
        TWideCount r;
        r.AddAt(limbs, value);
        return r;
    }

    // a * b, exactly.
    static TWideCount Product(TUInt128 a, TUInt128 b)
    {
        const TWideProduct ll = MultiplyWide(a.Low(), b.Low()), lh = MultiplyWide(a.Low(), b.High()), hl = MultiplyWide(a.High(), b.Low()),
                           hh = MultiplyWide(a.High(), b.High());
        TWideCount r;
        r.limbs_ = {ll.Low, ll.High, hh.Low, hh.High};
        r.AddAt(1, TUInt128::FromHalves(lh.High, lh.Low));
        r.AddAt(1, TUInt128::FromHalves(hl.High, hl.Low));
        return r;
    }

    TWideCount& operator+=(const TWideCount& other)
    {
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            const std::uint64_t sum = limbs_[i] + other.limbs_[i];
            const std::uint64_t withCarry = sum + carry;
            carry = (sum < limbs_[i] ? 1 : 0) + (withCarry < sum ? 1 : 0);
            limbs_[i] = withCarry;
        }
        return *this;
    }

    // Only ever a smaller or equal count from a larger one.
    TWideCount& operator-=(const TWideCount& other)
    {
        std::uint64_t borrow = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            const std::uint64_t difference = limbs_[i] - other.limbs_[i];
            const std::uint64_t withBorrow = difference - borrow;
            borrow = (limbs_[i] < other.limbs_[i] ? 1 : 0) + (difference < borrow ? 1 : 0);
            limbs_[i] = withBorrow;
        }
        return *this;
    }

    TWideCount& operator*=(std::uint64_t factor)
    {
        std::uint64_t carry = 0;
        for (std::uint64_t& limb : limbs_) {
            const TWideProduct product = MultiplyWide(limb, factor);
            limb = product.Low + carry;
            carry = product.High + (limb < carry ? 1 : 0);
        }
        return *this;
    }

    friend TWideCount operator+(TWideCount a, const TWideCount& b) { return a += b; }
    friend TWideCount operator-(TWideCount a, const TWideCount& b) { return a -= b; }
    // (Spelled out: Qt's moc, reading a window's header, cannot read <compare>.)
    friend bool operator==(const TWideCount& a, const TWideCount& b) { return a.limbs_ == b.limbs_; }
    friend bool operator!=(const TWideCount& a, const TWideCount& b) { return !(a == b); }
    friend bool operator<(const TWideCount& a, const TWideCount& b)
    {
        for (std::size_t i = a.limbs_.size(); i-- > 0;)
            if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i];
        return false;
    }
    friend bool operator>(const TWideCount& a, const TWideCount& b) { return b < a; }
    friend bool operator<=(const TWideCount& a, const TWideCount& b) { return !(b < a); }
    friend bool operator>=(const TWideCount& a, const TWideCount& b) { return !(a < b); }

    bool IsZero() const { return *this == TWideCount{}; }

    // The nearest double but for the last bit or so: for showing a chance.
    double ToDouble() const
    {
        double value = 0;
        for (std::size_t i = limbs_.size(); i-- > 0;) value = value * 18446744073709551616.0 + static_cast<double>(limbs_[i]);
        return value;
    }

    std::string ToString() const
    {
        TWideCount rest = *this;
        std::string digits;
        do {
            // Divide by ten, limb by limb, from the top.
            std::uint64_t remainder = 0;
            for (std::size_t i = rest.limbs_.size(); i-- > 0;) rest.limbs_[i] = DivideWide(remainder, rest.limbs_[i], 10, remainder);
            digits.insert(digits.begin(), static_cast<char>('0' + remainder));
        } while (!rest.IsZero());
        return digits;
    }

private:
    void AddAt(std::size_t limb, TUInt128 value)
    {
        TWideCount shifted;
        if (limb < limbs_.size()) shifted.limbs_[limb] = value.Low();
        if (limb + 1 < limbs_.size()) shifted.limbs_[limb + 1] = value.High();
        *this += shifted;
    }

    std::array<std::uint64_t, 4> limbs_{};  // the lowest first
};

// A sum of products a x b, each a of 64 bits and b of 128 as a chance's
// terms nearly always are, added in a few machine operations; any other term
// goes the long way. Exact whatever it is given.
class TProductSum {
public:
    void Add(TUInt128 a, TUInt128 b)
    {
        if (a.High() != 0) {
            rest_ += TWideCount::Product(a, b);
            return;
        }
        const TWideProduct lowPart = MultiplyWide(a.Low(), b.Low());
        const TUInt128 low = TUInt128::FromHalves(lowPart.High, lowPart.Low);
        low_ += low;
        lowCarries_ += low_ < low ? 1 : 0;
        if (b.High() == 0) return;
        const TWideProduct highPart = MultiplyWide(a.Low(), b.High());
        const TUInt128 high = TUInt128::FromHalves(highPart.High, highPart.Low);
        high_ += high;
        highCarries_ += high_ < high ? 1 : 0;
    }

    TWideCount Total() const
    {
        TWideCount total = rest_;
        total += TWideCount(low_);
        total += TWideCount::Shifted(lowCarries_, 2);
        total += TWideCount::Shifted(high_, 1);
        total += TWideCount::Shifted(highCarries_, 3);
        return total;
    }

private:
    TUInt128 low_ = 0, high_ = 0;  // the low and the high halves of b, times a
    std::uint64_t lowCarries_ = 0, highCarries_ = 0;
    TWideCount rest_;
};

// The same for terms of 64 bits each whose sum stays below 2^128 (the
// halves' weights when each weighs less than 2^64): a multiplication and
// an addition each.
class TNarrowProductSum {
public:
    void Add(std::uint64_t a, std::uint64_t b)
    {
        const TWideProduct p = MultiplyWide(a, b);
        low_ += p.Low;
        high_ += p.High + (low_ < p.Low ? 1 : 0);
    }
    TWideCount Total() const { return TWideCount(TUInt128::FromHalves(high_, low_)); }

private:
    std::uint64_t low_ = 0, high_ = 0;
};
