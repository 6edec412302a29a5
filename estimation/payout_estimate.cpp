// SPDX-License-Identifier: MIT
#include "payout_estimate.h"

#include "extended.h"
#include "number_text.h"

#include <limits>
#include <vector>

namespace {

// Counts and payouts are signed 32-bit and never negative.
std::int32_t RoundToCount(const TExtended& x)
{
    const std::int64_t r = RoundToInt64(x);
    if (r < 0 || r > std::numeric_limits<std::int32_t>::max()) throw ERangeError();
    return static_cast<std::int32_t>(r);
}

}  // namespace

TEstimateInputs ReadEstimateInputs(std::span<const std::string> legTexts, std::string_view amountText, std::int32_t divisor,
                                   std::string_view decimalSeparator)
{
    // 1. Convert in race order, then the amount; the first bad text stops it.
    TEstimateInputs in{{}, 0, 0};
    in.Legs.reserve(legTexts.size());
    for (const std::string& text : legTexts) in.Legs.push_back(TextToDouble(text, decimalSeparator));
    const TExtended amount = ConvertToExtended(amountText, decimalSeparator);
    in.Amount = StoreAsDouble(amount);

    // Only pasted text gets here; the arithmetic below would show a negative
    // or meaningless count or payout for it.
    if (in.Amount < 1) throw ERangeError();
    for (double leg : in.Legs)
        if (leg < 0) throw ERangeError();

    // 2. K = round(double(A * 2) * 100 / D)
    const double t = StoreAsDouble(XMul(amount, 2));
    in.PlayedCombinations = RoundToCount(XDiv(XMul(t, 100), divisor));
    return in;
}

double WinShareOf(std::span<const double> legs, std::int64_t powerOfTen)
{
    // 3. q = double((a1 * ... * an) / 10^(2n))
    TExtended product = 1;
    for (double leg : legs) product = XMul(product, leg);
    return StoreAsDouble(XDiv(product, TExtended(powerOfTen)));
}

std::int32_t WinningCountOf(std::int32_t playedCombinations, double winShare)
{
    // 4, 5. N = max(round(K * q), 1)
    const std::int32_t n = RoundToCount(XMul(playedCombinations, winShare));
    return n == 0 ? 1 : n;
}

// 6. P = round(A / N)
std::int32_t PayoutOf(double amount, std::int32_t winningCount) { return RoundToCount(XDiv(amount, winningCount)); }

TPayoutSteps EstimatePayoutSteps(std::span<const std::string> legTexts, std::string_view amountText, std::int32_t divisor,
                                 std::int64_t powerOfTen, std::string_view decimalSeparator)
{
    const TEstimateInputs in = ReadEstimateInputs(legTexts, amountText, divisor, decimalSeparator);
    const double q = WinShareOf(in.Legs, powerOfTen);
    const std::int32_t n = WinningCountOf(in.PlayedCombinations, q);
    return {in.PlayedCombinations, q, {n, PayoutOf(in.Amount, n)}};
}

TPayoutEstimate EstimatePayout(std::span<const std::string> legTexts, std::string_view amountText, std::int32_t divisor,
                               std::int64_t powerOfTen, std::string_view decimalSeparator)
{
    return EstimatePayoutSteps(legTexts, amountText, divisor, powerOfTen, decimalSeparator).Result;
}

std::string FormatWinningCount(std::int64_t n) { return std::to_string(n) + " adet"; }

std::string FormatPayout(std::int32_t p) { return std::to_string(p) + " tl"; }
