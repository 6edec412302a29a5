// SPDX-License-Identifier: MIT
// Why: the page's doors to the real results: the table it learns from (the
// project's own and the results a user added, as the page keeps them), an
// official result file read into pools, and how the estimate fared on the
// race days it never saw. The model learned is kept here for the doors that
// show payouts (core_bindings.cpp).
#include "core_bindings.h"
#include "json_text.h"
#include "learned_model.h"

#include "calendar.h"
#include "number_text.h"
#include "payout_estimate.h"
#include "real_pools.h"
#include "result_file.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

struct TLearned {
    std::vector<TRealPool> Pools;  // the project's, then the added ones
    TPayoutModel Model;
};
TLearned Learned;

std::string Bool(bool value) { return value ? "true" : "false"; }

// A double as JSON, three decimals at most: shown, never compared.
std::string Shown(double value)
{
    if (!std::isfinite(value)) return "null";
    return FormatFloat(std::round(value * 1000) / 1000, ".");
}

std::string FitJson(const std::optional<TPoolFit>& fit)
{
    if (!fit) return "null";
    return "{\"pooled\":" + Bool(fit->Pooled) + ",\"basis\":" + std::to_string(fit->Basis) +
           ",\"from\":" + Json(TurkishDate(fit->FromDay)) + ",\"to\":" + Json(TurkishDate(fit->ToDay)) +
           ",\"basisText\":" + Json(TodayBasis(*fit)) + ",\"slope\":" + Shown(fit->Slope) + ",\"sigma\":" + Shown(fit->Sigma) + "}";
}

}  // namespace

const TPayoutModel& LearnedModel() { return Learned.Model; }

std::string TodayJson(const TTodayEstimate& estimate, const TPoolFit& fit, std::string_view decimalSeparator)
{
    return "{\"text\":" + Json(FormatToday(estimate, decimalSeparator)) + ",\"spoken\":" + Json(SpokenToday(estimate, decimalSeparator)) +
           ",\"payout\":" + Json("≈ " + FormatRoughLira(estimate.Kurus, decimalSeparator) + " tl") +
           ",\"kurus\":" + std::to_string(estimate.Kurus) + ",\"low\":" + std::to_string(estimate.LowKurus) +
           ",\"high\":" + std::to_string(estimate.HighKurus) +
           ",\"winningCount\":" + (estimate.WinningCount ? Json(FormatWinningCount(*estimate.WinningCount)) : std::string("null")) +
           ",\"basis\":" + Json(TodayBasis(fit)) + ",\"pooled\":" + Bool(fit.Pooled) + "}";
}

extern "C" {

ALTILI_EXPORT const char* altili_learn(const char* table, const char* added, int year, int month, int day)
{
    const TPoolTable own = ReadPoolTable(table);
    const TPoolTable theirs = ReadPoolTable(added);
    Learned.Pools = own.Pools;
    const std::vector<TRealPool> fresh = NewPools(Learned.Pools, theirs.Pools);
    Learned.Pools.insert(Learned.Pools.end(), fresh.begin(), fresh.end());
    const bool valid = year >= 1900 && year <= 2199 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
    Learned.Model = LearnPayoutModel(Learned.Pools, valid ? DayNumber(year, month, day) : 0);
    std::string json = "{\"pools\":" + std::to_string(Learned.Pools.size()) + ",\"added\":" + std::to_string(fresh.size()) +
                       ",\"problems\":" + JsonList(own.Problems) +
                       ",\"addedProblems\":" + JsonList(std::string_view(added).empty() ? std::vector<std::string>{} : theirs.Problems) +
                       ",\"fits\":[";
    for (TBetType t : AllBetTypes) json += (t == AllBetTypes.front() ? "" : ",") + FitJson(Learned.Model.Fits[t]);
    return Answer(json + "],\"none\":" + Json(NoRealResultsMessage) + "}");
}

ALTILI_EXPORT const char* altili_read_result_file(const unsigned char* bytes, int size, const char* source)
{
    const TResultFile file =
        ReadResultFile(std::string_view(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(std::max(size, 0))), source);
    const std::vector<TRealPool> fresh = NewPools(Learned.Pools, file.Pools);
    std::string json = "{\"isResultFile\":" + Bool(file.IsResultFile) + ",\"hippodrome\":" + Json(file.Hippodrome) +
                       ",\"date\":" + Json(file.IsResultFile ? TurkishDate(file.Day) : std::string()) + ",\"pools\":[";
    for (const TRealPool& pool : fresh)
        json += (&pool == fresh.data() ? "{" : ",{") + std::string("\"label\":") + Json(LabelInWords(pool.Label)) +
                ",\"learns\":" + Bool(FitForLearning(pool)) + "}";
    json += "],\"known\":" + std::to_string(file.Pools.size() - fresh.size()) + ",\"summary\":" + Json(AddedSummary(file, fresh)) +
            ",\"lines\":" + JsonList(file.Lines) + ",\"table\":" + Json(fresh.empty() ? std::string() : WritePoolTable(fresh));
    return Answer(json + "}");
}

ALTILI_EXPORT const char* altili_held_out(const char* decimalSeparator)
{
    const std::vector<THeldOutPool> held = HoldOutEachRaceDay(Learned.Pools);
    std::string json = "{\"pools\":[";
    for (const THeldOutPool& h : held) {
        const TRealPool& pool = *h.Pool;
        const double real = ReadDecimal(*pool.Combinations.front().Payout, ".").value_or(0);
        json += (&h == held.data() ? "{" : ",{") + std::string("\"pool\":") + std::to_string(pool.Pool) +
                ",\"date\":" + Json(TurkishDate(pool.Day)) + ",\"hippodrome\":" + Json(pool.Hippodrome) +
                ",\"label\":" + Json(LabelInWords(pool.Label)) + ",\"real\":" + Shown(real) +
                ",\"realText\":" + Json(FormatRoughLira(static_cast<std::uint64_t>(std::llround(real * 100)), decimalSeparator) + " tl") +
                ",\"estimate\":" + Shown(static_cast<double>(h.Estimate.Kurus) / 100) +
                ",\"estimateText\":" + Json(FormatToday(h.Estimate, decimalSeparator)) +
                ",\"low\":" + Shown(static_cast<double>(h.Estimate.LowKurus) / 100) +
                ",\"high\":" + Shown(static_cast<double>(h.Estimate.HighKurus) / 100) + ",\"rule\":" + Shown(h.RulePayout) +
                ",\"ruleText\":" +
                Json(FormatRoughLira(static_cast<std::uint64_t>(std::llround(h.RulePayout * 100)), decimalSeparator) + " tl") +
                ",\"inside\":" + Bool(h.Inside) + ",\"pooled\":" + Bool(h.Pooled) + "}";
    }
    json += "],\"byPool\":[";
    const auto validation = Validate(held);
    for (TBetType t : AllBetTypes)
        json += (t == AllBetTypes.front() ? "{" : ",{") + std::string("\"count\":") + std::to_string(validation[t].Pools) +
                ",\"medianError\":" + Shown(validation[t].MedianError) + ",\"inside\":" + Shown(validation[t].InsideRange) +
                ",\"ruleMedianError\":" + Shown(validation[t].RuleMedianError) + "}";
    return Answer(json + "]}");
}

}  // extern "C"
