// SPDX-License-Identifier: MIT
#include "payout_estimate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Checks the estimate from leg percentages and an amount to a winning count N and a payout per win
// P. The legs multiply to a win share q, the amount A and the divisor D give the played
// combinations K = round(2A x 100 / D), then N = round(K x q), raised to at least 1, and P =
// round(A / N). Small helpers take the leg count and power of ten from the same BetTypes entry and
// turn a thrown error into its text. The tests then cover known results, intermediates, rounding,
// the order in which errors surface, the edge of the integer range and the unit texts.
const std::vector<std::string> SixLegExample{"5,75", "5,42", "75,49", "30,95", "23,14", "10,23"};

// The last n of the six example legs: the legs of a pool with n legs.
std::vector<std::string> ExampleLegs(TBetType t) { return {SixLegExample.end() - BetTypes[t].Legs, SixLegExample.end()}; }

// Takes the texts by value, so the caller's list keeps its commas. The separator is a single char;
// one of several bytes cannot be put in this way.
std::vector<std::string> WithSeparator(std::vector<std::string> texts, char separator)
{
    for (std::string& s : texts) std::replace(s.begin(), s.end(), ',', separator);
    return texts;
}

// The legs must match the kind t, since PowerOfTen comes from it: for three legs 50 x 50 x 20 =
// 50000 is divided by 10^6 to give q = 0.05.
TPayoutEstimate Estimate(TBetType t, const std::vector<std::string>& legs, const std::string& amount, std::int32_t divisor,
                         const char* separator = ",")
{
    return EstimatePayout(legs, amount, divisor, BetTypes[t].PowerOfTen, separator);
}

// Only EEstimateError and what derives from it becomes text; another exception escapes and fails
// the test. A computation that succeeds yields "(no error)", so a row expecting a message fails
// with a readable difference.
std::string ErrorOf(TBetType t, const std::vector<std::string>& legs, const std::string& amount, std::int32_t divisor)
{
    try {
        Estimate(t, legs, amount, divisor);
    } catch (const EEstimateError& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace

// First row traced: K = 2 x 1907864 x 100 / 7 = 54510400, K x q is about 939.58, so N = 940, and
// 1907864 / 940 = 2029.6 gives P = 2030.
TEST(EstimatePayout, BuiltInExamplesUnderBothSeparators)
{
    // clang-format off
    struct Row { TBetType t; const char* amount; std::int32_t divisor; std::int32_t n; std::int32_t p; };
    // clang-format on
    // clang-format off
    const Row rows[] = {
        {btPick6, "1907864", 7, 940, 2030},
        {btPick6, "1907864", 5, 1315, 1451},
        {btPick5, "819271", 7, 7017, 117},
        {btPick5, "819271", 5, 9824, 83},
        {btPick4, "267331", 15, 19714, 14},
        {btPick3, "58076", 25, 3404, 17},
    };
    // clang-format on
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(BetTypes[r.t].Caption) + " D=" + std::to_string(r.divisor));
        const TPayoutEstimate comma = Estimate(r.t, ExampleLegs(r.t), r.amount, r.divisor, ",");
        EXPECT_EQ(comma.WinningCount, r.n);
        EXPECT_EQ(comma.PayoutPerWin, r.p);
        // Legs and separator change together, because "5.75" read with a comma as separator is not
        // a number. The amounts are whole, so they need no change.
        const TPayoutEstimate stop = Estimate(r.t, WithSeparator(ExampleLegs(r.t), '.'), r.amount, r.divisor, ".");
        EXPECT_EQ(stop.WinningCount, r.n);
        EXPECT_EQ(stop.PayoutPerWin, r.p);
    }
}

TEST(EstimatePayout, IntermediatesOfTheSixLegExample)
{
    const TPayoutSteps steps = EstimatePayoutSteps(SixLegExample, "1907864", 7, BetTypes[btPick6].PowerOfTen, ",");
    EXPECT_EQ(steps.PlayedCombinations, 54'510'400);
    // The share is the product of the six percentages over 10^12. It is compared within a
    // tolerance since the expected figure is written to eight digits, whereas K divides evenly
    // here and is compared exactly.
    EXPECT_NEAR(steps.WinShare, 1.7236782e-05, 1e-12);
    EXPECT_EQ(FormatWinningCount(steps.Result.WinningCount), "940 adet");
    EXPECT_EQ(FormatPayout(steps.Result.PayoutPerWin), "2030 tl");
}

// The two precision rows straddle a tie. With K = 40, a share of 0.1125 would give exactly 4.5 and
// round to the even 4; N = 5 shows the product landing just above. In the last row q = 1.5 x 1 x
// 0.005 = 0.0075 and K = 48000000, so N = 360000 and P = round(16.67) = 17.
TEST(EstimatePayout, RoundingEdges)
{
    // clang-format off
    struct Row { const char* what; TBetType t; std::vector<std::string> legs; const char* amount; std::int32_t divisor; const char* n; const char* p; };
    // clang-format on
    // clang-format off
    const Row rows[] = {
        // K = 40, q = 0.05: N = 2 and P = round(2.5) goes to the even 2.
        {"tie to even", btPick3, {"50", "50", "20"}, "5", 25, "2 adet", "2 tl"},
        // round(0.008) = 0 is lifted to one winner.
        {"floor of one", btPick3, {"1", "1", "1"}, "1000", 25, "1 adet", "1000 tl"},
        {"payout rounds to 0", btPick6, std::vector<std::string>(6, "99,99"), "5000000", 5, "199880030 adet", "0 tl"},
        // q is the double just below 0.0375, so K*q sits just below 1.5 in extended.
        {"precision below the tie", btPick3, {"50", "75", "10"}, "5", 25, "1 adet", "5 tl"},
        {"precision, other side", btPick3, {"50", "75", "30"}, "5", 25, "5 adet", "1 tl"},
        {"zero legs lift to one", btPick3, {"0", "0", "0"}, "5", 25, "1 adet", "5 tl"},
        {"values beyond the field limits are used unchanged", btPick3, {"150", "1e2", "5e-1"}, "6000000", 25, "360000 adet", "17 tl"},
    };
    // clang-format on
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const TPayoutEstimate e = Estimate(r.t, r.legs, r.amount, r.divisor);
        EXPECT_EQ(FormatWinningCount(e.WinningCount), r.n);
        EXPECT_EQ(FormatPayout(e.PayoutPerWin), r.p);
    }
}

// The rows fix which error wins when several apply: legs convert from first to last, then the
// amount, and only then comes the division by the divisor. The size limits differ too: six legs of
// 1000 give q = 10^6 and K x q of about 5.5e13, which fits 64 bits but not 32, while legs of 1e5
// give about 5.5e25, past 64 bits, and a different message.
TEST(EstimatePayout, ErrorsCarryTheTextTheUserSees)
{
    const std::vector<std::string> legs3{"30,95", "23,14", "10,23"};
    // Each 1e300 fits a double by itself; the product over 10^12, about 1e1788, does not, so the
    // overflow comes from storing the share and not from reading a leg.
    const std::vector<std::string> huge6(6, "1e300");
    // clang-format off
    struct Row { const char* what; TBetType t; std::vector<std::string> legs; const char* amount; std::int32_t divisor; const char* error; };
    // clang-format on
    // clang-format off
    const Row rows[] = {
        {"leg not a number", btPick3, {"30,95", "5x", "10,23"}, "58076", 25, "'5x' is not a valid floating point value"},
        {"amount not a number", btPick3, legs3, "58 076", 25, "'58 076' is not a valid floating point value"},
        {"empty leg", btPick3, {"", "23,14", "10,23"}, "58076", 25, "'' is not a valid floating point value"},
        {"legs convert in race order", btPick3, {"1e400", "x", "1"}, "58076", 25, "Floating point overflow"},
        {"the first bad text stops it", btPick3, {"x", "1e400", "1"}, "58076", 25, "'x' is not a valid floating point value"},
        {"a bad race before a bad amount", btPick3, {"5x", "23,14", "10,23"}, "y", 25, "'5x' is not a valid floating point value"},
        {"a race too large before a bad amount", btPick3, {"1e400", "23,14", "10,23"}, "y", 25, "Floating point overflow"},
        {"2A stored as a double overflows", btPick3, legs3, "1e308", 25, "Floating point overflow"},
        {"texts convert before dividing", btPick6, std::vector<std::string>(6, "1"), "?", 0, "'?' is not a valid floating point value"},
        {"no hippodrome yet", btPick6, SixLegExample, "1907864", 0, "Floating point division by zero"},
        {"five-leg, no hippodrome yet", btPick5, {"5,42", "75,49", "30,95", "23,14", "10,23"}, "819271", 0, "Floating point division by zero"},
        {"leg too large for a double", btPick3, {"1e309", "1", "1"}, "58076", 25, "Floating point overflow"},
        {"win share too large for a double", btPick6, huge6, "1907864", 7, "Floating point overflow"},
        {"K*q beyond 64 bits", btPick6, std::vector<std::string>(6, "1e5"), "1907864", 7, "Invalid floating point operation"},
        {"N beyond 32 bits", btPick6, std::vector<std::string>(6, "1000"), "1907864", 7, "Girilen değerler geçerli aralığın dışında."},
        {"K beyond 32 bits", btPick3, legs3, "300000000", 25, "Girilen değerler geçerli aralığın dışında."},
        {"K beyond 64 bits", btPick3, legs3, "1e300", 25, "Invalid floating point operation"},
        {"amount zero", btPick3, legs3, "0", 25, "Girilen değerler geçerli aralığın dışında."},
        {"amount below one", btPick3, legs3, "0,5", 25, "Girilen değerler geçerli aralığın dışında."},
        {"negative amount", btPick3, legs3, "-58076", 25, "Girilen değerler geçerli aralığın dışında."},
        {"negative leg", btPick3, {"30,95", "-23,14", "10,23"}, "58076", 25, "Girilen değerler geçerli aralığın dışında."},
    };
    // clang-format on
    for (const Row& r : rows) EXPECT_EQ(ErrorOf(r.t, r.legs, r.amount, r.divisor), r.error) << r.what;
}

// 2A is stored as a double before K is computed. An amount with more
// precision than a double (only pasting makes one) loses it there: with
// A = 1.0625 + 1e-19, double(2A) is 2.125, so K = round(8.5) = 8 (ties to
// even), where 2A kept in extended precision would give K = 9. Then
// N = round(8 x 0.99970003) = 8, P = round(A / 8) = 0. The x87 hardware,
// storing 2A with fst, gives the same.
TEST(EstimatePayout, TwiceTheAmountIsStoredAsADoubleBeforeK)
{
    const std::vector<std::string> legs(3, "99,99");
    struct Row {
        const char* amount;
        std::int32_t k, n;
    };
    // The second: A = 1000.0625 + 1e-16, K = round(8000.5) = 8000, N = round(7997.6).
    for (const Row& r : {Row{"1,0625000000000000001", 8, 8}, Row{"1000,0625000000000001", 8000, 7998}}) {
        SCOPED_TRACE(r.amount);
        const TPayoutSteps steps = EstimatePayoutSteps(legs, r.amount, 25, BetTypes[btPick3].PowerOfTen, ",");
        // K is what tells the two precisions apart: keeping 2A in extended would give 9 and 8001
        // here.
        EXPECT_EQ(steps.PlayedCombinations, r.k);
        EXPECT_EQ(steps.Result.WinningCount, r.n);
        // Zero for both rows: 1.0625 / 8 and 1000.0625 / 7998 are each about 0.13.
        EXPECT_EQ(steps.Result.PayoutPerWin, 0);
    }
}

TEST(EstimatePayout, LargestAmountsThatStillFitAreComputed)
{
    // K = round(2A*100/25) = 8A fits 32 bits up to A = 268435455.
    const TPayoutEstimate e = Estimate(btPick3, {"1", "1", "1"}, "268435455", 25);
    // K = 2147483640 and q = 10^-6, so N = round(2147.48) = 2147 and P = round(268435455 / 2147) =
    // 125028.
    EXPECT_EQ(e.WinningCount, 2147);
    EXPECT_EQ(e.PayoutPerWin, 125028);
    // One more unit makes K = 2147483648, one past the largest signed 32-bit value.
    EXPECT_EQ(ErrorOf(btPick3, {"1", "1", "1"}, "268435456", 25), "Girilen değerler geçerli aralığın dışında.");
    // Reading "-0" keeps the sign bit, so the check for negative legs has to compare with zero
    // rather than look at the sign. The share is then zero and N is lifted to 1.
    EXPECT_EQ(Estimate(btPick3, {"-0", "1", "1"}, "5", 25).WinningCount, 1) << "minus zero is not negative";
}

// The digits carry no thousands separators, even at nine figures, and a payout of 0 is still
// written out with its unit.
TEST(Format, PlainDigitsAndUnit)
{
    EXPECT_EQ(FormatWinningCount(940), "940 adet");
    EXPECT_EQ(FormatWinningCount(199'880'030), "199880030 adet");
    EXPECT_EQ(FormatPayout(2030), "2030 tl");
    EXPECT_EQ(FormatPayout(0), "0 tl");
}
