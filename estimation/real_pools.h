// SPDX-License-Identifier: MIT
#pragma once
// Why: what real pools paid is what the estimate of today's payouts learns
// from. The project's own table and the pools a user adds are one kind of
// record in one file format (a row per paid combination, the columns of the
// race days' table), so the same code reads both and a kept list of added
// pools reads back as it was written.
#include "bet_types.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One winning combination of a pool: what counted as the winner in each
// leg, its share of the leg's AGF, and what one unit of it paid.
struct TPaidCombination {
    std::vector<std::string> Winners;   // each leg's programme numbers as printed: "3", "1,3"
    std::vector<std::string> Shares;    // each leg's winning share in percent, exact, a full stop for the decimals
    std::vector<int> Ranks;             // the winner's AGF rank in each leg; 0 where not known
    std::optional<std::string> Payout;  // lira per unit, exact, a full stop for the decimals; none when nobody won
};

struct TRealPool {
    std::string Date;  // 2025-05-03
    int Day = 0;       // its day number (calendar.h)
    std::string Hippodrome;
    TBetType Pool = btPick6;
    std::string Label;  // as printed: "1. 6'LI GANYAN"
    int FirstRace = 0;
    std::vector<TPaidCombination> Combinations;  // one; two where a dead heat paid two
    std::string Carryover;                       // the carryover as printed, when nobody won
    std::string Source;                          // where it was read
};

// One combination paid, every share and the payout above 0: a dead heat
// pays about half of each, and a pool nobody won paid nothing.
bool FitForLearning(const TRealPool& pool);
// The same pool: its date, hippodrome and label.
bool SamePool(const TRealPool& a, const TRealPool& b);

// The pools' column names, as the race days' table has them: "6li" ...
std::string_view PoolKindText(TBetType t);
std::optional<TBetType> PoolOfKindText(std::string_view text);
// "1. 6'LI GANYAN" written small by Turkish rules: "1. 6'lı ganyan".
std::string LabelInWords(std::string_view label);

// A table of real pools as CSV (its first line names the columns; a line
// naming them again begins the next table, read into the same). A row
// that does not read is a line naming it, and the rest are still taken.
struct TPoolTable {
    std::vector<TRealPool> Pools;
    std::vector<std::string> Problems;
};
TPoolTable ReadPoolTable(std::string_view csv);
std::string WritePoolTable(std::span<const TRealPool> pools);

// The pools of `added` that `known` does not have yet, in their order.
std::vector<TRealPool> NewPools(std::span<const TRealPool> known, std::span<const TRealPool> added);
