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
#include <vector>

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

// The estimate in its stages, for a caller that weighs many sets of winners
// under one pool and amount (a ticket): EstimatePayoutSteps is made of these,
// so each stage is the very arithmetic "Hesapla" performs.
// Stages 1 and 2: the texts converted in race order, then the amount, the
// range checks and K. Throws as EstimatePayout does at those steps.
struct TEstimateInputs {
    std::vector<double> Legs;  // a1 .. an
    double Amount;             // A
    std::int32_t PlayedCombinations;
};
TEstimateInputs ReadEstimateInputs(std::span<const std::string> legTexts, std::string_view amountText, std::int32_t divisor,
                                   std::string_view decimalSeparator);
// Stage 3: q from the leg values in race order; EOverflow past a double.
double WinShareOf(std::span<const double> legs, std::int64_t powerOfTen);
// Stages 4 and 5: N, at least 1; ERangeError past 32 bits, EInvalidOp past 64.
std::int32_t WinningCountOf(std::int32_t playedCombinations, double winShare);
// Stage 6: P.
std::int32_t PayoutOf(double amount, std::int32_t winningCount);

std::string FormatWinningCount(std::int64_t n);  // "940 adet"; also a sum of counts
std::string FormatPayout(std::int32_t p);        // "2030 tl"
