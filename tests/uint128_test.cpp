// SPDX-License-Identifier: MIT
// The 128- and 256-bit integers a ticket's returns and chances are summed in,
// against Boost's arbitrary-precision integers: random operands of every
// length, and the divisions whose quotient digits need correcting.
#include "wide_count.h"

#include <boost/multiprecision/cpp_int.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

using boost::multiprecision::cpp_int;

const cpp_int TwoTo128 = cpp_int(1) << 128;

cpp_int Big(TUInt128 value) { return (cpp_int(value.High()) << 64) + cpp_int(value.Low()); }
cpp_int Big(const TWideCount& count) { return cpp_int(count.ToString()); }

// A number of `bits` random bits, its top bit set; every length is asked for.
TUInt128 RandomOfLength(std::mt19937_64& random, int bits)
{
    if (bits == 0) return {};
    TUInt128 value = TUInt128::FromHalves(random(), random());
    value = value >> (128 - bits);
    return value | (TUInt128{1} << (bits - 1));
}

// Operands as long divisions find them hardest: one half all ones or all
// zeros, a top digit that just fits, a divisor one more than a power of two.
std::vector<TUInt128> EdgeValues()
{
    const std::uint64_t ones = ~std::uint64_t{0};
    return {TUInt128{},
            TUInt128{1},
            TUInt128{2},
            TUInt128{10},
            TUInt128{ones},
            TUInt128::FromHalves(1, 0),
            TUInt128::FromHalves(1, 1),
            TUInt128::FromHalves(ones, ones),
            TUInt128::FromHalves(ones, 0),
            TUInt128::FromHalves(0x8000'0000'0000'0000u, 0),
            TUInt128::FromHalves(0x8000'0000'0000'0000u, 1),
            TUInt128::FromHalves(0x7FFF'8000'0000'0000u, 0),
            TUInt128::FromHalves(0x8000'0000'0000'0001u, 0),
            TUInt128::FromHalves(0, 0x8000'0000'0000'0000u),
            TUInt128::FromHalves(0, 0x8000'0000'0000'0001u),
            TUInt128::FromHalves(0x0000'8000'0000'0000u, 0x0000'0000'0000'0003u),
            TUInt128::FromHalves(0xFFFF'FFFF'0000'0000u, 0xFFFF'FFFF'FFFF'FFFFu),
            TUInt128{0x0000'0001'0000'0001u},
            TUInt128{0xFFFF'FFFF'0000'0001u}};
}

void ExpectArithmeticAgrees(TUInt128 a, TUInt128 b)
{
    const cpp_int x = Big(a), y = Big(b);
    const auto context = [&] { return Big(a).str() + ", " + Big(b).str(); };
    EXPECT_EQ(Big(a + b), (x + y) % TwoTo128) << context();
    EXPECT_EQ(Big(a - b), (x - y + TwoTo128) % TwoTo128) << context();
    EXPECT_EQ(Big(a * b), (x * y) % TwoTo128) << context();
    EXPECT_EQ(a < b, x < y) << context();
    EXPECT_EQ(a == b, x == y) << context();
    EXPECT_EQ(a >= b, x >= y) << context();
    if (b != 0) {
        EXPECT_EQ(Big(a / b), x / y) << context();
        EXPECT_EQ(Big(a % b), x % y) << context();
    }
    EXPECT_EQ(Big(TWideCount::Product(a, b)), x * y) << context();
    TWideCount sum(a);
    sum += TWideCount(b);
    EXPECT_EQ(Big(sum), x + y) << context();
    if (x >= y) {
        EXPECT_EQ(Big(TWideCount(a) - TWideCount(b)), x - y) << context();
    }
    TWideCount times(a);
    times *= b.Low();
    EXPECT_EQ(Big(times), x * cpp_int(b.Low())) << context();
}

}  // namespace

TEST(UInt128, AgreesWithArbitraryPrecisionOnEveryLength)
{
    std::mt19937_64 random(128);
    for (int round = 0; round < 20'000; ++round) {
        const auto bits = [&] { return static_cast<int>(random() % 129); };
        ExpectArithmeticAgrees(RandomOfLength(random, bits()), RandomOfLength(random, bits()));
    }
}

TEST(UInt128, AgreesWithArbitraryPrecisionAtTheEdges)
{
    const std::vector<TUInt128> edges = EdgeValues();
    for (TUInt128 a : edges)
        for (TUInt128 b : edges) ExpectArithmeticAgrees(a, b);
}

TEST(UInt128, ShiftsAndHalves)
{
    const TUInt128 one{1};
    for (int shift = 0; shift < 128; ++shift) {
        EXPECT_EQ(Big(one << shift), cpp_int(1) << shift) << shift;
        EXPECT_EQ(Big((one << 127) >> shift), cpp_int(1) << (127 - shift)) << shift;
    }
    EXPECT_EQ(one << 128, TUInt128{});
    EXPECT_EQ(TUInt128::FromHalves(3, 5).High(), 3u);
    EXPECT_EQ(static_cast<std::uint64_t>(TUInt128::FromHalves(3, 5)), 5u);
}

TEST(UInt128, FromAndToDouble)
{
    // Powers of two and their neighbours a double holds exactly, up to 2^127.
    for (int e = 0; e < 128; ++e) {
        const double power = std::ldexp(1.0, e);
        EXPECT_EQ(Big(TUInt128::FromDouble(power)), cpp_int(1) << e) << e;
        const double below = std::nextafter(power, 0.0);
        // Below 2^53 the double just under a power of two has a fraction, dropped.
        const cpp_int exact = e < 53 ? (cpp_int(1) << e) - 1 : (cpp_int(1) << e) - (cpp_int(1) << (e - 53));
        if (e > 0) {
            EXPECT_EQ(Big(TUInt128::FromDouble(below)), exact) << e;
        }
    }
    EXPECT_EQ(TUInt128::FromDouble(0.75), TUInt128{});
    EXPECT_EQ(TUInt128::FromDouble(41.9), TUInt128{41});
    EXPECT_EQ(static_cast<double>(TUInt128{123456789}), 123456789.0);
    EXPECT_EQ(static_cast<double>(TUInt128{1} << 100), std::ldexp(1.0, 100));
}

TEST(WideCount, DigitsAndSumsOfProducts)
{
    std::mt19937_64 random(256);
    for (int round = 0; round < 2'000; ++round) {
        TProductSum sum;
        cpp_int expected = 0;
        const int terms = static_cast<int>(random() % 50) + 1;
        for (int t = 0; t < terms; ++t) {
            const TUInt128 a = RandomOfLength(random, static_cast<int>(random() % 129));
            const TUInt128 b = RandomOfLength(random, static_cast<int>(random() % 129));
            sum.Add(a, b);
            expected += Big(a) * Big(b);
        }
        // ToString is what Big reads: its digits are checked against Boost's here.
        EXPECT_EQ(sum.Total().ToString(), expected.str());
    }
    EXPECT_EQ(TWideCount{}.ToString(), "0");
    EXPECT_EQ(TWideCount(TUInt128::FromHalves(~std::uint64_t{0}, ~std::uint64_t{0})).ToString(), "340282366920938463463374607431768211455");
}
