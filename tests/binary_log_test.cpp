// SPDX-License-Identifier: MIT
// Base-2 logarithms and powers in whole units of 2^-32, and the day numbers
// of dates, against the C library's log2 and exp2 and against dates counted
// by another calendar (Python's datetime gave the day numbers below).
#include "binary_log.h"
#include "calendar.h"

#include <boost/multiprecision/cpp_int.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

double InUnits(TLog2 value) { return static_cast<double>(value) / static_cast<double>(Log2One); }

}  // namespace

TEST(BinaryLog, LogarithmsAgreeWithTheLibrary)
{
    // Exact powers of two, then values of every size.
    for (int e = 0; e < 64; ++e) EXPECT_EQ(Log2Of(std::uint64_t{1} << e), TLog2{e} * Log2One) << e;
    std::mt19937_64 random(2);
    for (int i = 0; i < 20'000; ++i) {
        const std::uint64_t x = (random() >> (random() % 64)) | 1;
        EXPECT_NEAR(InUnits(Log2Of(x)), std::log2(static_cast<double>(x)), 2e-9) << x;
    }
    for (double agf : {0.0001, 0.01, 1.0, 5.75, 10.23, 33.333, 75.49, 99.99, 100.0, 2400.0})
        EXPECT_NEAR(InUnits(Log2OfDouble(agf)), std::log2(agf), 2e-9) << agf;
    EXPECT_EQ(Log2OfDouble(0.5), -Log2One);
}

TEST(BinaryLog, PowersAgreeWithTheLibraryAndRiseWithTheirExponent)
{
    std::mt19937_64 random(3);
    for (int i = 0; i < 20'000; ++i) {
        // log2 of payouts from a kuruş to a hundred million lira, in kuruş.
        const auto log2 = static_cast<TLog2>(random() % (TLog2{40} * Log2One)) - 7 * Log2One;
        const double expected = std::exp2(InUnits(log2)) * 100;
        const std::uint64_t got = ScaledPowerOfTwo(log2, 100);
        EXPECT_NEAR(static_cast<double>(got), std::floor(expected), std::max(1.0, expected * 1e-9)) << log2;
        EXPECT_NEAR(PowerOfTwo(log2), std::exp2(InUnits(log2)), std::exp2(InUnits(log2)) * 1e-9) << log2;
        // One unit more never pays less: a ticket's outcomes are ranked by their sums of logarithms.
        EXPECT_LE(got, ScaledPowerOfTwo(log2 + 1, 100)) << log2;
        EXPECT_LE(ScaledPowerOfTwo(log2, 1'000'000'000), ScaledPowerOfTwo(log2 + 1, 1'000'000'000)) << log2;
    }
    EXPECT_EQ(ScaledPowerOfTwo(0, 100), 100u);
    EXPECT_EQ(ScaledPowerOfTwo(10 * Log2One, 1), 1024u);
    EXPECT_EQ(ScaledPowerOfTwo(-Log2One, 3), 1u);  // 1.5, rounded down
    EXPECT_EQ(ScaledPowerOfTwo(-200 * Log2One, 100), 0u);
    EXPECT_EQ(ScaledPowerOfTwo(70 * Log2One, 100), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(ScaledPowerOfTwo(4000 * Log2One, 100), std::numeric_limits<std::uint64_t>::max());
}

TEST(BinaryLog, ProductsAreRoundedToTheNearestUnit)
{
    using boost::multiprecision::cpp_int;
    std::mt19937_64 random(4);
    for (int i = 0; i < 20'000; ++i) {
        const auto a = static_cast<TLog2>(random() % (TLog2{4} << 32)) - (TLog2{2} << 32);
        const auto b = static_cast<TLog2>(random() % (TLog2{64} << 32)) - (TLog2{60} << 32);
        // The nearest integer to a b / 2^32, halves away from zero, in exact integers.
        const cpp_int product = cpp_int(a) * cpp_int(b);
        const cpp_int magnitude = (abs(product) + (cpp_int(1) << 31)) >> 32;
        const cpp_int expected = product < 0 ? cpp_int(-magnitude) : magnitude;
        EXPECT_EQ(cpp_int(MultiplyLog2(a, b)), expected) << a << " " << b;
    }
}

TEST(Calendar, DayNumbersAndDates)
{
    const struct {
        const char* Iso;
        int Day;
        const char* Turkish;
    } cases[] = {{"1970-01-01", 0, "01.01.1970"},     {"2000-03-01", 11017, "01.03.2000"}, {"2024-02-29", 19782, "29.02.2024"},
                 {"2025-05-03", 20211, "03.05.2025"}, {"2026-12-18", 20805, "18.12.2026"}, {"1900-01-01", -25567, "01.01.1900"},
                 {"2199-12-31", 84005, "31.12.2199"}};
    for (const auto& c : cases) {
        EXPECT_EQ(DayOfIsoDate(c.Iso), c.Day) << c.Iso;
        EXPECT_EQ(IsoDate(c.Day), c.Iso);
        EXPECT_EQ(TurkishDate(c.Day), c.Turkish);
    }
    for (const char* wrong :
         {"2025-02-29", "2025-13-01", "2025-04-31", "2025-00-10", "1899-12-31", "2025-5-03", "2025/05/03", "", "2025-05-0x"})
        EXPECT_FALSE(DayOfIsoDate(wrong)) << wrong;
}
