// SPDX-License-Identifier: MIT
#include "errors.h"
#include "extended.h"
#include "payout_estimate.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// Scaling 1 by a power of two changes only the exponent, so the result is exact and can place a
// test value precisely on a rounding tie.
TExtended Pow2(int e) { return boost::multiprecision::ldexp(TExtended(1), e); }

}  // namespace

// Doubles just above 1 are 2^-52 apart, so 1 + 2^-53 lies halfway and goes down to the even
// neighbour 1, while 1 + 3·2^-53 goes up to 1 + 2^-51. Subnormals are 2^-1074 apart, which puts
// their ties at odd multiples of 2^-1075.
TEST(StoreAsDouble, RoundsToNearestWithTiesToEven)
{
    // clang-format off
    struct Row { const char* what; TExtended x; double expected; };
    // clang-format on
    const double minSub = std::numeric_limits<double>::denorm_min();
    // clang-format off
    const Row rows[] = {
        {"exact", TExtended(1.5), 1.5},
        {"tie goes down to even", 1 + Pow2(-53), 1.0},
        {"tie goes up to even", 1 + 3 * Pow2(-53), 1 + 2 * std::ldexp(1.0, -52)},
        {"above the tie", 1 + Pow2(-53) + Pow2(-63), 1 + std::ldexp(1.0, -52)},
        {"negative tie", -(1 + Pow2(-53)), -1.0},
        {"subnormal exact", 3 * Pow2(-1074), 3 * minSub},
        {"subnormal tie to even (zero)", Pow2(-1075), 0.0},
        {"subnormal tie to even (two)", 3 * Pow2(-1075), 2 * minSub},
        {"above half the smallest", Pow2(-1075) + Pow2(-1100), minSub},
        {"far below the smallest", Pow2(-1200), 0.0},
        {"largest double", TExtended(DBL_MAX), DBL_MAX},
        {"just below the overflow tie", TExtended(DBL_MAX) + Pow2(969), DBL_MAX},
    };
    // clang-format on
    for (const Row& r : rows) EXPECT_EQ(StoreAsDouble(r.x), r.expected) << r.what;
    // Negative zero equals zero in a comparison, so only the sign bit shows that the sign survives
    // underflow.
    EXPECT_TRUE(std::signbit(StoreAsDouble(-Pow2(-1200))));
}

// The last step below DBL_MAX is 2^971 wide. Adding 2^970 lands on the tie, which rounds to even,
// up to 2^1024, and that no longer fits. An infinite input must raise the same error.
TEST(StoreAsDouble, TooLargeOverflows)
{
    for (const TExtended& x :
         {TExtended(DBL_MAX) + Pow2(970), Pow2(1024), -Pow2(2000), TExtended(std::numeric_limits<TExtended>::infinity())})
        EXPECT_THROW(StoreAsDouble(x), EOverflow);
}

TEST(RoundToInt64, TiesToEvenAndTheSigned64BitRange)
{
    // clang-format off
    const std::pair<TExtended, std::int64_t> cases[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {2.5001, 3},
        {TExtended(1.5) - Pow2(-62), 1}, {-Pow2(63), std::numeric_limits<std::int64_t>::min()},
        {Pow2(63) - 1, std::numeric_limits<std::int64_t>::max()}, {Pow2(62) + 0.5, (std::int64_t{1} << 62)},
    };
    // clang-format on
    for (const auto& [x, expected] : cases) EXPECT_EQ(RoundToInt64(x), expected) << x;
    // The range is lopsided: -2^63 is accepted in the table above, but +2^63 is one more than the
    // largest signed value.
    EXPECT_THROW(RoundToInt64(Pow2(63)), EInvalidOp);
    EXPECT_THROW(RoundToInt64(-Pow2(63) - 2), EInvalidOp);
    EXPECT_THROW(RoundToInt64(std::numeric_limits<TExtended>::infinity()), EInvalidOp);
}

TEST(ExtendedArithmetic, FailuresRaiseTheSystemErrors)
{
    EXPECT_THROW(XDiv(1, 0), EZeroDivide);
    EXPECT_THROW(XDiv(0, 0), EInvalidOp);
    EXPECT_THROW(XMul(Pow2(16000), Pow2(1000)), EOverflow);
    EXPECT_EQ(XMul(Pow2(-16000), Pow2(-1000)), 0) << "underflow quietly gives zero";
    // 10^27 fits a 64-bit mantissa exactly, as 5^27 takes 63 bits. 10^300 does not, so there the
    // result must round just as the parsed text does.
    EXPECT_EQ(PowerOfTen(27), TExtended("1e27"));
    EXPECT_EQ(PowerOfTen(300), TExtended("1e300"));
    EXPECT_NO_THROW(PowerOfTen(4932));
    EXPECT_THROW(PowerOfTen(4933), EOverflow);
}

// An independent reference: where the compiler's long double is the 80-bit
// hardware type, the estimate written directly in it must agree everywhere
// within the field limits.
TEST(EstimatePayout, AgreesWithExtendedHardware)
{
#if LDBL_MANT_DIG == 64 && defined(__x86_64__)
    // The fixed seed repeats the same cases on every run, so a reported difference can be found
    // again.
    std::mt19937_64 random(20261215);
    std::uniform_int_distribution<int> hundredths(0, 9999);
    std::uniform_int_distribution<int> amounts(1, 5'000'000);
    // Whole percentages and small amounts land near rounding ties far more often.
    std::uniform_int_distribution<int> wholePercent(0, 99);
    std::uniform_int_distribution<int> smallAmounts(1, 200);
    std::uniform_int_distribution<int> types(0, 3);
    int differences = 0;
    // Stops after ten differences, so that a systematic error does not flood the log.
    for (int i = 0; i < 200'000 && differences < 10; ++i) {
        const auto t = static_cast<TBetType>(types(random));
        const std::int32_t divisor = DivisorFor(t, i % 2 ? 7 : 5);
        const bool coarse = i % 4 == 0;
        const int amount = coarse ? smallAmounts(random) : amounts(random);
        std::vector<std::string> texts;
        long double product = 1;
        for (int leg = 0; leg < BetTypes[t].Legs; ++leg) {
            const int h = coarse ? 100 * wholePercent(random) : hundredths(random);
            // The digits are written one by one to keep zeros: h = 575 gives "5,75" and h = 5
            // gives "0,05".
            texts.push_back(std::to_string(h / 100) + "," + std::to_string(h / 10 % 10) + std::to_string(h % 10));
            // Each percentage is rounded to double before it enters the product, while the product
            // stays in long double. Leaving out the cast would change the last bits and could tip
            // a later tie.
            product *= static_cast<double>(static_cast<long double>(h) / 100.0L);
        }
        const double a = static_cast<double>(static_cast<long double>(amount));
        const double twice = static_cast<double>(static_cast<long double>(amount) * 2.0L);
        // llrint rounds ties to even in the default mode. For amount 1907864 and divisor 7, k is
        // 3815728 · 100 / 7 = 54510400. With the six-leg example's races q is about 0.0000172368,
        // so n is 940 and p is 1907864 / 940, rounded to 2030.
        const long long k = std::llrint(static_cast<long double>(twice) * 100.0L / static_cast<long double>(divisor));
        const double q = static_cast<double>(product / static_cast<long double>(BetTypes[t].PowerOfTen));
        long long n = std::llrint(static_cast<long double>(k) * static_cast<long double>(q));
        // A tiny share can round to no winners at all; counting at least one keeps the division
        // below defined.
        if (n == 0) n = 1;
        const long long p = std::llrint(static_cast<long double>(a) / static_cast<long double>(n));

        const TPayoutSteps ours = EstimatePayoutSteps(texts, std::to_string(amount), divisor, BetTypes[t].PowerOfTen, ",");
        // The intermediate values are compared too, and exactly, since rounding to whole numbers
        // could hide a difference in the share.
        const bool same =
            ours.PlayedCombinations == k && ours.WinShare == q && ours.Result.WinningCount == n && ours.Result.PayoutPerWin == p;
        if (!same) {
            ++differences;
            ADD_FAILURE() << BetTypes[t].Caption << " amount " << amount << " D " << divisor << ": ours N=" << ours.Result.WinningCount
                          << " P=" << ours.Result.PayoutPerWin << ", hardware N=" << n << " P=" << p;
        }
    }
#else
    GTEST_SKIP() << "long double is not the 80-bit hardware type here";
#endif
}
