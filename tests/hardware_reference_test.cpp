// SPDX-License-Identifier: MIT
// The extended arithmetic, the number rules and the whole estimate against
// the 80-bit hardware doing the same steps, on random cases shaped to meet
// the rare ones: rounding ties, subnormals, the overflow edge, 19- and
// 20-digit mantissas, long digit strings and every form of a number text.
// Where long double is not the x87 type these tests skip themselves.
#include "errors.h"
#include "extended.h"
#include "number_text.h"
#include "payout_estimate.h"
#include "x87_reference.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <string>
#include <vector>

#if LDBL_MANT_DIG == 64 && (defined(__x86_64__) || defined(__i386__))

namespace {

using Random = std::mt19937_64;

int Uniform(Random& r, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(r); }

// Exact both ways: a 64-bit significand and a binary exponent.
TExtended FromHardware(long double x)
{
    if (x == 0 || std::isinf(x)) return TExtended(static_cast<double>(x));
    int e = 0;
    const long double m = std::frexp(std::fabs(x), &e);
    const auto significand = static_cast<std::uint64_t>(std::ldexp(m, 64));
    const TExtended magnitude = boost::multiprecision::ldexp(TExtended(significand), e - 64);
    return x < 0 ? TExtended(-magnitude) : magnitude;
}

long double ToHardware(const TExtended& x)
{
    if (boost::multiprecision::isinf(x)) return x < 0 ? -HUGE_VALL : HUGE_VALL;
    if (x == 0) return boost::multiprecision::signbit(x) ? -0.0L : 0.0L;
    int e = 0;
    const TExtended m = boost::multiprecision::frexp(boost::multiprecision::abs(x), &e);
    const auto significand = boost::multiprecision::ldexp(m, 64).convert_to<std::uint64_t>();
    const long double magnitude = std::ldexp(static_cast<long double>(significand), e - 64);
    return boost::multiprecision::signbit(x) ? -magnitude : magnitude;
}

std::string Describe(long double x)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%La", x);
    return buffer;
}

// The significand with its lowest `bits` bits set to exactly half of them.
std::uint64_t TieBelow(std::uint64_t significand, int bits)
{
    const std::uint64_t mask = bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
    return (significand & ~mask) | (std::uint64_t{1} << (bits - 1)) | (std::uint64_t{1} << 63);
}

}  // namespace

TEST(HardwareReference, StoreAsDoubleRoundsAsTheFpuStores)
{
    Random random(1);
    constexpr int Cases = 1'000'000;
    int ties = 0, subnormals = 0, overflows = 0, failures = 0;
    for (int i = 0; i < Cases && failures < 10; ++i) {
        std::uint64_t significand = random() | (std::uint64_t{1} << 63);
        int exponent = 0;  // value = significand * 2^exponent
        switch (i % 4) {
        case 0:  // anywhere, from below the smallest subnormal to past the largest double
            exponent = Uniform(random, -1160, 962);
            break;
        case 1:  // a tie between two normal doubles, or one step of the significand off it
            significand = TieBelow(significand, 11) + static_cast<std::uint64_t>(Uniform(random, -1, 1));
            exponent = Uniform(random, -1086, 960);
            break;
        case 2: {  // a tie between two subnormals (or zero and the smallest), or beside it
            const int bits = Uniform(random, 12, 64);
            significand = TieBelow(significand, bits) + static_cast<std::uint64_t>(Uniform(random, 0, 1));
            exponent = -1074 - bits;
            break;
        }
        default:  // at the edge where rounding up leaves the double range
            significand = ~std::uint64_t{0} - static_cast<std::uint64_t>(Uniform(random, 0, 4096));
            exponent = 960;
            break;
        }
        long double x = std::ldexp(static_cast<long double>(significand), exponent);
        if (random() & 1) x = -x;
        const double hardware = static_cast<double>(x);
        ties += i % 4 == 1 || i % 4 == 2;
        subnormals += hardware != 0 && std::fabs(hardware) < DBL_MIN;
        try {
            const double ours = StoreAsDouble(FromHardware(x));
            if (std::bit_cast<std::uint64_t>(ours) != std::bit_cast<std::uint64_t>(hardware)) {
                ++failures;
                ADD_FAILURE() << Describe(x) << ": ours " << ours << ", hardware " << hardware;
            }
        } catch (const EOverflow&) {
            ++overflows;
            if (!std::isinf(hardware)) ++failures, ADD_FAILURE() << Describe(x) << ": overflow, hardware " << hardware;
        }
    }
    EXPECT_GT(subnormals, Cases / 10);
    EXPECT_GT(overflows, Cases / 100);
    std::printf("StoreAsDouble: %d cases, %d near ties, %d subnormal results, %d overflows\n", Cases, ties, subnormals, overflows);
}

TEST(HardwareReference, RoundToInt64RoundsAsTheFpuDoes)
{
    Random random(2);
    constexpr int Cases = 500'000;
    int failures = 0, invalid = 0;
    for (int i = 0; i < Cases && failures < 10; ++i) {
        std::uint64_t significand = random() | (std::uint64_t{1} << 63);
        int exponent = 0;
        if (i % 2 == 0) {  // any size, from a small fraction to past 2^64
            exponent = Uniform(random, -70, 1);
        } else {  // an exact half, or one step of the significand beside it
            const int fractionBits = Uniform(random, 1, 63);
            significand = TieBelow(significand, fractionBits) + static_cast<std::uint64_t>(Uniform(random, -1, 1));
            exponent = -fractionBits;
        }
        long double x = std::ldexp(static_cast<long double>(significand), exponent);
        if (random() & 1) x = -x;
        if (i % 1000 == 0) x = -0x1p63L;  // the one value at 2^63 that fits
        const auto hardware = x87::Round(x);
        try {
            const std::int64_t ours = RoundToInt64(FromHardware(x));
            if (!hardware || ours != *hardware) ++failures, ADD_FAILURE() << Describe(x) << ": ours " << ours;
        } catch (const EInvalidOp&) {
            ++invalid;
            if (hardware) ++failures, ADD_FAILURE() << Describe(x) << ": invalid, hardware " << *hardware;
        }
    }
    EXPECT_GT(invalid, 0);
}

namespace {

// A random text the number grammar accepts, with the pieces it is made of.
struct TGeneratedText {
    std::string text;
    x87::TNumberParts parts;
};

std::string Digits(Random& random, int count)
{
    std::string s;
    // Runs of nines and zeros reach the carries and the exact 64-bit edge.
    const int style = Uniform(random, 0, 5);
    for (int i = 0; i < count; ++i) s += style == 0 ? '9' : style == 1 && i > 0 ? '0' : static_cast<char>('0' + Uniform(random, 0, 9));
    return s;
}

int DigitCount(Random& random)
{
    switch (Uniform(random, 0, 7)) {
    case 0: return 0;
    case 1:
    case 2: return Uniform(random, 1, 4);
    case 3:
    case 4: return Uniform(random, 17, 22);  // around the 19 and 20 digits a 64-bit integer holds
    case 5: return Uniform(random, 5, 40);
    case 6: return Uniform(random, 40, 400);
    default: return Uniform(random, 1, 12);
    }
}

TGeneratedText GenerateNumberText(Random& random, std::string_view separator)
{
    TGeneratedText g;
    g.text.append(static_cast<std::size_t>(Uniform(random, 0, 4) / 3), ' ');
    if (const int sign = Uniform(random, 0, 2); sign > 0) {
        g.parts.negative = sign == 2;
        g.text += g.parts.negative ? '-' : '+';
    }
    const std::string whole = Digits(random, DigitCount(random));
    const bool withSeparator = whole.empty() || Uniform(random, 0, 1);
    const std::string fraction = withSeparator ? Digits(random, DigitCount(random)) : "";
    g.text += whole;
    if (withSeparator) g.text += std::string(separator) + fraction;
    g.parts.digits = whole + fraction;
    g.parts.decimals = static_cast<std::int64_t>(fraction.size());
    if (const int form = Uniform(random, 0, 5); form > 0) {
        g.text += "eE"[Uniform(random, 0, 1)];
        if (form > 1) {
            const int sign = Uniform(random, 0, 2);
            if (sign > 0) g.text += sign == 1 ? '+' : '-';
            const int magnitude = form == 2 ? Uniform(random, 0, 30) : form == 3 ? Uniform(random, 0, 400) : Uniform(random, 0, 4940);
            std::string digits = std::to_string(magnitude);
            if (form == 5) digits.insert(0, static_cast<std::size_t>(Uniform(random, 1, 3)), '0');
            g.text += digits;
            g.parts.exponent = sign == 2 ? -magnitude : magnitude;
        }
    }
    g.text.append(static_cast<std::size_t>(Uniform(random, 0, 4) / 3), ' ');
    return g;
}

}  // namespace

TEST(HardwareReference, TextsReadAsTheHardwareBuildsThem)
{
    Random random(3);
    constexpr int Cases = 300'000;
    int failures = 0, long19or20 = 0, infinite = 0;
    for (int i = 0; i < Cases && failures < 10; ++i) {
        const std::string_view separator = i % 2 ? "," : ".";
        const TGeneratedText g = GenerateNumberText(random, separator);
        SCOPED_TRACE("'" + g.text + "' with '" + std::string(separator) + "'");
        const auto model = x87::ParseDecimal(g.text, separator);
        ASSERT_TRUE(model && model->digits == g.parts.digits && model->decimals == g.parts.decimals &&
                    model->exponent == g.parts.exponent && model->negative == g.parts.negative);
        long19or20 += g.parts.digits.size() == 19 || g.parts.digits.size() == 20;

        const long double hardware = x87::Value(g.parts);
        infinite += std::isinf(hardware);
        const auto ours = TextToExtended(g.text, separator);
        ASSERT_TRUE(ours.has_value());
        // Below the normal extended range the hardware keeps subnormals that
        // the software type does not; and it has no 10^k past 10^4932, where
        // the text is read in steps instead. As doubles all of these agree.
        const std::int64_t power = g.parts.exponent - g.parts.decimals;
        if ((hardware == 0 || std::fabs(hardware) >= LDBL_MIN) && std::abs(power) <= 4932) {
            if (ToHardware(*ours) != hardware || std::signbit(ToHardware(*ours)) != std::signbit(hardware))
                ++failures, ADD_FAILURE() << "ours " << Describe(ToHardware(*ours)) << ", hardware " << Describe(hardware);
        }
        const double stored = static_cast<double>(hardware);
        const auto read = ReadDecimal(g.text, separator);
        if (!read || std::bit_cast<std::uint64_t>(*read) != std::bit_cast<std::uint64_t>(stored))
            ++failures, ADD_FAILURE() << "read " << (read ? *read : -1.0) << ", hardware " << stored;
    }
    EXPECT_GT(long19or20, Cases / 20);
    EXPECT_GT(infinite, 0);
    std::printf("texts: %d cases, %d with 19 or 20 digits, %d past the extended range\n", Cases, long19or20, infinite);
}

namespace {

// Leg and amount texts as a user might type or paste them, hostile ones included.
std::string RandomFieldText(Random& random, std::string_view separator, bool amount)
{
    const std::string sep(separator);
    switch (Uniform(random, 0, 9)) {
    case 0: {  // an AGF with hundredths, the everyday case
        const int h = Uniform(random, 0, 9999);
        return std::to_string(h / 100) + sep + std::to_string(h / 10 % 10) + std::to_string(h % 10);
    }
    case 1: return std::to_string(Uniform(random, 0, 99));
    case 2: return std::to_string(Uniform(random, 1, amount ? 5'000'000 : 99));
    case 3: return std::to_string(Uniform(random, 1, 300));
    case 4: return GenerateNumberText(random, separator).text;
    case 5: return std::to_string(Uniform(random, 1, 9)) + "e" + std::to_string(Uniform(random, -320, 320));
    case 6: return "-" + std::to_string(Uniform(random, 0, 50)) + sep + "5";
    case 7: return std::array<const char*, 6>{"5x", "", "+", "1 000", "\t5", "0x1"}[static_cast<std::size_t>(Uniform(random, 0, 5))];
    case 8: return "0" + sep + std::to_string(Uniform(random, 0, 9));
    default: return std::to_string(Uniform(random, 1, 999'999'999));
    }
}

}  // namespace

TEST(HardwareReference, EstimatesAndTheirErrorsAgreeWithTheHardware)
{
    Random random(4);
    constexpr int Cases = 200'000;
    int failures = 0, figures = 0, errors = 0;
    for (int i = 0; i < Cases && failures < 10; ++i) {
        const std::string_view separator = i % 2 ? "," : ".";
        const auto t = static_cast<TBetType>(Uniform(random, 0, 3));
        const std::int32_t divisor = std::array{0, 5, 7, 15, 25}[static_cast<std::size_t>(Uniform(random, 0, 4))];
        // Mostly sound figures, with a hostile text now and then; whole
        // percentages and small amounts land near rounding ties far more often.
        const bool hostile = i % 3 == 0;
        const bool coarse = i % 3 == 1;
        std::vector<std::string> legs;
        for (int leg = 0; leg < BetTypes[t].Legs; ++leg) {
            const int h = coarse ? 100 * Uniform(random, 0, 99) : Uniform(random, 0, 9999);
            legs.push_back(hostile && Uniform(random, 0, 3) == 0
                               ? RandomFieldText(random, separator, false)
                               : std::to_string(h / 100) + std::string(separator) + std::to_string(h / 10 % 10) + std::to_string(h % 10));
        }
        const std::string amount = hostile  ? RandomFieldText(random, separator, true)
                                   : coarse ? std::to_string(Uniform(random, 1, 200))
                                            : std::to_string(Uniform(random, 1, 5'000'000));

        const x87::TEstimate expected = x87::Estimate(legs, amount, divisor, BetTypes[t].Legs, separator);
        std::string outcome;
        try {
            const TPayoutEstimate e = EstimatePayout(legs, amount, divisor, BetTypes[t].PowerOfTen, separator);
            outcome = std::to_string(e.WinningCount) + "/" + std::to_string(e.PayoutPerWin);
        } catch (const EEstimateError& e) {
            outcome = e.what();
        }
        const std::string wanted = expected.error.empty() ? std::to_string(expected.n) + "/" + std::to_string(expected.p) : expected.error;
        (expected.error.empty() ? figures : errors) += 1;
        if (outcome != wanted) {
            ++failures;
            std::string texts;
            for (const std::string& leg : legs) texts += "'" + leg + "' ";
            ADD_FAILURE() << BetTypes[t].Caption << " D=" << divisor << " legs " << texts << "amount '" << amount << "': ours " << outcome
                          << ", hardware " << wanted;
        }
    }
    EXPECT_GT(errors, Cases / 20);
    std::printf("estimates: %d cases, %d with figures, %d with errors\n", Cases, figures, errors);
}

#else

TEST(HardwareReference, NeedsTheX87Type) { GTEST_SKIP() << "long double is not the 80-bit hardware type here"; }

#endif
