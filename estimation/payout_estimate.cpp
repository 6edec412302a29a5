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

TPayoutSteps EstimatePayoutSteps(std::span<const std::string> legTexts, std::string_view amountText, std::int32_t divisor,
                                 std::int64_t powerOfTen, std::string_view decimalSeparator)
{
    // 1. Convert in race order, then the amount; the first bad text stops it.
    std::vector<double> legs;
    legs.reserve(legTexts.size());
    for (const std::string& text : legTexts) legs.push_back(TextToDouble(text, decimalSeparator));
    const TExtended amount = ConvertToExtended(amountText, decimalSeparator);
    const double a = StoreAsDouble(amount);

    // Only pasted text gets here; the arithmetic below would show a negative
    // or meaningless count or payout for it.
    if (a < 1) throw ERangeError();
    for (double leg : legs)
        if (leg < 0) throw ERangeError();

    // 2. K = round(double(A * 2) * 100 / D)
    const double t = StoreAsDouble(XMul(amount, 2));
    const std::int32_t k = RoundToCount(XDiv(XMul(t, 100), divisor));

    // 3. q = double((a1 * ... * an) / 10^(2n))
    TExtended product = 1;
    for (double leg : legs) product = XMul(product, leg);
    const double q = StoreAsDouble(XDiv(product, TExtended(powerOfTen)));

    // 4, 5. N = max(round(K * q), 1)
    std::int32_t n = RoundToCount(XMul(k, q));
    if (n == 0) n = 1;

    // 6. P = round(A / N)
    const std::int32_t p = RoundToCount(XDiv(a, n));
    return {k, q, {n, p}};
}

TPayoutEstimate EstimatePayout(std::span<const std::string> legTexts, std::string_view amountText, std::int32_t divisor,
                               std::int64_t powerOfTen, std::string_view decimalSeparator)
{
    return EstimatePayoutSteps(legTexts, amountText, divisor, powerOfTen, decimalSeparator).Result;
}

std::string FormatWinningCount(std::int64_t n) { return std::to_string(n) + " adet"; }

std::string FormatPayout(std::int32_t p) { return std::to_string(p) + " tl"; }
