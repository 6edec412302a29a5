// SPDX-License-Identifier: MIT
#pragma once
// Why: the page's estimate from real results is learned once (and again
// when results are added or removed) by real_results_bindings.cpp, and read
// by every door that shows a payout.
#include "payout_model.h"

#include <string>
#include <string_view>

const TPayoutModel& LearnedModel();

// The estimate of a set of winning shares as the page shows it, and what it rests on.
std::string TodayJson(const TTodayEstimate& estimate, const TPoolFit& fit, std::string_view decimalSeparator);
