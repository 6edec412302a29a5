// SPDX-License-Identifier: MIT
#include "payout_estimate.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

// The result is otherwise unused, so DoNotOptimize keeps the compiler from dropping the work being
// timed.
static void BM_EstimatePayoutSixLegExample(benchmark::State& state)
{
    // Built before the loop, so making the strings is not timed.
    const std::vector<std::string> legs{"5,75", "5,42", "75,49", "30,95", "23,14", "10,23"};
    for (auto _ : state) {
        TPayoutEstimate e = EstimatePayout(legs, "1907864", 7, BetTypes[btPick6].PowerOfTen, ",");
        benchmark::DoNotOptimize(e);
    }
}
BENCHMARK(BM_EstimatePayoutSixLegExample);
