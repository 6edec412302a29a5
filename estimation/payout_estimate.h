// SPDX-License-Identifier: MIT
#pragma once
// Why: the whole estimate, from field texts to the two result texts, in one
// place that knows no window, so every figure shown comes from here.
#include "bet_types.h"
#include "errors.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

struct TPayoutEstimate {
    std::int32_t WinningCount;  // N
    std::int32_t PayoutPerWin;  // P, whole lira
};

// The two intermediates, kept for inspection alongside the result.
struct TPayoutSteps {
    std::int32_t PlayedCombinations;  // K
    double WinShare;                  // q
    TPayoutEstimate Result;
};

// legTexts in race order; divisor D and powerOfTen from the pool's row.
// Throws EEstimateError (conversion, zero divide, overflow, invalid operation,
// or ERangeError for values no 32-bit count can hold); returns nothing then.
TPayoutEstimate EstimatePayout(std::span<const std::string> legTexts, std::string_view amountText, std::int32_t divisor,
                               std::int64_t powerOfTen, std::string_view decimalSeparator);

TPayoutSteps EstimatePayoutSteps(std::span<const std::string> legTexts, std::string_view amountText, std::int32_t divisor,
                                 std::int64_t powerOfTen, std::string_view decimalSeparator);

std::string FormatWinningCount(std::int64_t n);  // "940 adet"; also a sum of counts
std::string FormatPayout(std::int32_t p);        // "2030 tl"
