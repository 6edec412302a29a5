// SPDX-License-Identifier: MIT
#pragma once
// Why: the official daily result file (GunlukYarisSonuclari) is what real
// pools paid, from the source itself; a bettor adds one and the estimate
// learns from it. It is read whatever its encoding and number format, and a
// broken or missing race costs only the pools that run through it, each
// said in a line that names it.
#include "real_pools.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

struct TResultFile {
    bool IsResultFile = false;  // its first line names a hippodrome and a date
    std::string Hippodrome;
    std::string Date;  // 2025-05-03
    int Day = 0;
    std::vector<TRealPool> Pools;    // every multi-leg ganyan pool that reads whole
    std::vector<std::string> Lines;  // what did not read, each naming its race or pool
};

// bytes: the file as it came (UTF-8, with or without its mark, or
// Windows-1254); source: where it came from, kept with each pool.
TResultFile ReadResultFile(std::string_view bytes, std::string_view source);

// The text as UTF-8: UTF-8 as it is (its byte-order mark dropped), anything
// else read as Windows-1254, the Turkish code page.
std::string TextAsUtf8(std::string_view bytes);

// A money amount as the files print it, Turkish ("2.228.314,30") or English
// ("279,650.82"), written with a full stop for its decimals ("2228314.30");
// nothing when it is no amount.
std::optional<std::string> AmountOfPrintedMoney(std::string_view text);

// What adding a file did, in a line: "İstanbul 19.04.2026: 4 havuz
// eklendi; 1. 6'lı ganyan ölü yarış nedeniyle öğrenmeye katılmadı", with the
// pools already known and those nobody won said too. `added` are the file's
// pools that were new.
std::string AddedSummary(const TResultFile& file, std::span<const TRealPool> added);
