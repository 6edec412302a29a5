// SPDX-License-Identifier: MIT
#pragma once
// Why: a ticket's chance is a sum, over up to 24^6 outcomes, of products of
// AGFs (up to about 2^150). Kept exact, "at least half of the chance" is a
// comparison of integers, and every order of summing gives the same figure.
#include <array>
#include <cstdint>
#include <string>

__extension__ typedef unsigned __int128 TUInt128;

// An unsigned integer of 256 bits; nothing here ever needs more.
class TWideCount {
public:
    constexpr TWideCount() = default;
    constexpr TWideCount(TUInt128 value) : limbs_{static_cast<std::uint64_t>(value), static_cast<std::uint64_t>(value >> 64), 0, 0} {}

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
        const auto lo = [](TUInt128 x) { return static_cast<std::uint64_t>(x); };
        const auto hi = [](TUInt128 x) { return static_cast<std::uint64_t>(x >> 64); };
        TWideCount r;
        const TUInt128 ll = TUInt128{lo(a)} * lo(b), lh = TUInt128{lo(a)} * hi(b), hl = TUInt128{hi(a)} * lo(b),
                       hh = TUInt128{hi(a)} * hi(b);
        r.limbs_ = {lo(ll), hi(ll), lo(hh), hi(hh)};
        r.AddAt(1, lh);
        r.AddAt(1, hl);
        return r;
    }

    TWideCount& operator+=(const TWideCount& other)
    {
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            const TUInt128 sum = TUInt128{limbs_[i]} + other.limbs_[i] + carry;
            limbs_[i] = static_cast<std::uint64_t>(sum);
            carry = static_cast<std::uint64_t>(sum >> 64);
        }
        return *this;
    }

    // Only ever a smaller or equal count from a larger one.
    TWideCount& operator-=(const TWideCount& other)
    {
        std::uint64_t borrow = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            const TUInt128 difference = TUInt128{limbs_[i]} - other.limbs_[i] - borrow;
            limbs_[i] = static_cast<std::uint64_t>(difference);
            borrow = static_cast<std::uint64_t>(difference >> 64) != 0 ? 1 : 0;
        }
        return *this;
    }

    TWideCount& operator*=(std::uint64_t factor)
    {
        std::uint64_t carry = 0;
        for (std::uint64_t& limb : limbs_) {
            const TUInt128 product = TUInt128{limb} * factor + carry;
            limb = static_cast<std::uint64_t>(product);
            carry = static_cast<std::uint64_t>(product >> 64);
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
            for (std::size_t i = rest.limbs_.size(); i-- > 0;) {
                const TUInt128 part = (TUInt128{remainder} << 64) | rest.limbs_[i];
                rest.limbs_[i] = static_cast<std::uint64_t>(part / 10);
                remainder = static_cast<std::uint64_t>(part % 10);
            }
            digits.insert(digits.begin(), static_cast<char>('0' + remainder));
        } while (!rest.IsZero());
        return digits;
    }

private:
    void AddAt(std::size_t limb, TUInt128 value)
    {
        TWideCount shifted;
        if (limb < limbs_.size()) shifted.limbs_[limb] = static_cast<std::uint64_t>(value);
        if (limb + 1 < limbs_.size()) shifted.limbs_[limb + 1] = static_cast<std::uint64_t>(value >> 64);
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
        if (a >> 64 != 0) {
            rest_ += TWideCount::Product(a, b);
            return;
        }
        const auto a64 = static_cast<std::uint64_t>(a);
        const TUInt128 low = TUInt128{a64} * static_cast<std::uint64_t>(b), high = TUInt128{a64} * static_cast<std::uint64_t>(b >> 64);
        low_ += low;
        lowCarries_ += low_ < low ? 1 : 0;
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
