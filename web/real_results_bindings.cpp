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
#include "payout_picture.h"
#include "real_pools.h"
#include "real_results_texts.h"
#include "result_file.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// The two parts are replaced by altili_learn together, while altili_use_model fills only Model and
// leaves Pools empty. Code that needs the pools themselves must therefore not take a usable Model
// as a sign that there are any.
struct TLearned {
    std::vector<TRealPool> Pools;  // the project's, then the added ones
    TPayoutModel Model;
};
// One copy for the whole core, changed in place by altili_learn and altili_use_model.
// altili_read_result_file and altili_picture only read it.
TLearned Learned;

std::string Bool(bool value) { return value ? "true" : "false"; }

// A double as JSON, three decimals at most: shown, never compared.
std::string Shown(double value)
{
    // JSON has no infinity or NaN, so such a value goes out as null. Others are rounded first:
    // 1.23456 becomes 1234.56, then 1235, then 1.235. The separator is a point whatever the user's
    // is, because this is a JSON number and not a text to show.
    if (!std::isfinite(value)) return "null";
    return FormatFloat(std::round(value * 1000) / 1000, ".");
}

std::string FitJson(const std::optional<TPoolFit>& fit)
{
    // A pool without a fit still takes its place as null, so a fit's position in the list keeps
    // matching its place in AllBetTypes.
    if (!fit) return "null";
    return "{\"pooled\":" + Bool(fit->Pooled) + ",\"basis\":" + std::to_string(fit->Basis) +
           ",\"from\":" + Json(TurkishDate(fit->FromDay)) + ",\"to\":" + Json(TurkishDate(fit->ToDay)) +
           ",\"basisText\":" + Json(TodayBasis(*fit)) + ",\"slope\":" + Shown(fit->Slope) + ",\"sigma\":" + Shown(fit->Sigma) + "}";
}

}  // namespace

// The reference stays good for the life of the program, but what it refers to changes with the
// next learning, as do pointers to its fits.
const TPayoutModel& LearnedModel() { return Learned.Model; }

std::string TodayJson(const TTodayEstimate& estimate, const TPoolFit& fit, std::string_view decimalSeparator)
{
    // The amounts in kurus go out as plain integers beside the formatted texts, which carry the
    // user's separator. winningCount is a formatted text too, or null when the estimate has none.
    return "{\"text\":" + Json(FormatToday(estimate, decimalSeparator)) + ",\"spoken\":" + Json(SpokenToday(estimate, decimalSeparator)) +
           ",\"payout\":" + Json(TodayPayout(estimate, decimalSeparator)) + ",\"name\":" + Json(TodayCellName(estimate, decimalSeparator)) +
           ",\"kurus\":" + std::to_string(estimate.Kurus) + ",\"low\":" + std::to_string(estimate.LowKurus) +
           ",\"high\":" + std::to_string(estimate.HighKurus) +
           ",\"winningCount\":" + (estimate.WinningCount ? Json(FormatWinningCount(*estimate.WinningCount)) : std::string("null")) +
           ",\"basis\":" + Json(TodayBasis(fit)) + ",\"pooled\":" + Bool(fit.Pooled) + "}";
}

extern "C" {

ALTILI_EXPORT const char* altili_use_model(const char* text, int year, int month, int day)
{
    // Kept from the day it was learned for on: the nearest pools to a later day are the same latest ones.
    const std::optional<TPayoutModel> model = ReadModelText(text);
    const bool valid = year >= 1900 && year <= 2199 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
    // The order matters: model is read only once it is known to exist, and DayNumber is called
    // only with a year, month and day in range. A refusal returns before Learned is touched, so
    // the earlier model and pools stay in use.
    if (!model || !valid || DayNumber(year, month, day) < model->Day) return Answer("null");
    // This model comes without the pools behind it, and earlier ones would not belong to it. Until
    // altili_learn runs, altili_read_result_file compares a file with an empty list and
    // altili_picture has no pools to hold out.
    Learned.Pools.clear();
    Learned.Model = *model;
    std::string json = "{\"pools\":0,\"added\":0,\"problems\":[],\"addedProblems\":[],\"fits\":[";
    for (TBetType t : AllBetTypes) json += (t == AllBetTypes.front() ? "" : ",") + FitJson(Learned.Model.Fits[t]);
    return Answer(json + "],\"none\":" + Json(NoRealResultsMessage) + ",\"kept\":true}");
}

ALTILI_EXPORT const char* altili_model_text() { return Answer(ModelText(Learned.Model)); }

ALTILI_EXPORT const char* altili_learn(const char* table, const char* added, int year, int month, int day)
{
    const TPoolTable own = ReadPoolTable(table);
    const TPoolTable theirs = ReadPoolTable(added);
    // The project's pools go in first, so that NewPools compares the added ones with them and a
    // pool in both tables is not learned from twice. With 100 own pools and 5 added, 2 of them
    // known, the answer says pools 103 and added 3.
    Learned.Pools = own.Pools;
    const std::vector<TRealPool> fresh = NewPools(Learned.Pools, theirs.Pools);
    Learned.Pools.insert(Learned.Pools.end(), fresh.begin(), fresh.end());
    const bool valid = year >= 1900 && year <= 2199 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
    // A date out of range does not stop the learning, unlike in altili_use_model: day 0 is passed
    // instead and the answer keeps its usual form.
    Learned.Model = LearnPayoutModel(Learned.Pools, valid ? DayNumber(year, month, day) : 0);
    // An empty added text means the user has added nothing, so whatever ReadPoolTable reports
    // about it is left out. Problems in the project's own table are passed on in every case.
    std::string json = "{\"pools\":" + std::to_string(Learned.Pools.size()) + ",\"added\":" + std::to_string(fresh.size()) +
                       ",\"problems\":" + JsonList(own.Problems) +
                       ",\"addedProblems\":" + JsonList(std::string_view(added).empty() ? std::vector<std::string>{} : theirs.Problems) +
                       ",\"fits\":[";
    for (TBetType t : AllBetTypes) json += (t == AllBetTypes.front() ? "" : ",") + FitJson(Learned.Model.Fits[t]);
    return Answer(json + "],\"none\":" + Json(NoRealResultsMessage) + "}");
}

ALTILI_EXPORT const char* altili_read_result_file(const unsigned char* bytes, int size, const char* source)
{
    // The length is given because a file's bytes may hold zeros. A negative size is raised to 0
    // before the cast, which would otherwise turn -1 into the largest std::size_t.
    const TResultFile file =
        ReadResultFile(std::string_view(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(std::max(size, 0))), source);
    // The new pools are only reported, not put into Learned. They count in the estimate once the
    // page hands the table back to altili_learn as added.
    const std::vector<TRealPool> fresh = NewPools(Learned.Pools, file.Pools);
    std::string json = "{\"isResultFile\":" + Bool(file.IsResultFile) + ",\"hippodrome\":" + Json(file.Hippodrome) +
                       ",\"date\":" + Json(file.IsResultFile ? TurkishDate(file.Day) : std::string()) + ",\"pools\":[";
    for (const TRealPool& pool : fresh)
        json += (&pool == fresh.data() ? "{" : ",{") + std::string("\"label\":") + Json(LabelInWords(pool.Label)) +
                ",\"learns\":" + Bool(FitForLearning(pool)) + "}";
    // known is what NewPools left out: 6 pools in the file and 4 new ones give 2. With nothing
    // new, table is an empty text.
    json += "],\"known\":" + std::to_string(file.Pools.size() - fresh.size()) + ",\"summary\":" + Json(AddedSummary(file, fresh)) +
            ",\"removed\":" + Json(RemovedLine(AddedSummary(file, fresh))) + ",\"lines\":" + JsonList(file.Lines) +
            ",\"table\":" + Json(fresh.empty() ? std::string() : WritePoolTable(fresh));
    return Answer(json + "}");
}

// "Tahmin ve gerçek ödemeler" for a pool: each real pool at the market's odds
// on its winners (the estimate learned without its race day beside it), the
// lines drawn through them, the axes, the table's rows and the sentence; and
// how the estimate fared, by pool.
ALTILI_EXPORT const char* altili_picture(int pool, const char* decimalSeparator)
{
    // A number outside AllBetTypes falls back to pool 0, checked before the cast so that t can
    // index the fits.
    const auto t = static_cast<TBetType>(pool >= 0 && pool < static_cast<int>(AllBetTypes.size()) ? pool : 0);
    // Every learned pool is held out, not just those of t, because the same list also feeds byPool
    // below. It is worked out anew on each call.
    const std::vector<THeldOutPool> held = HoldOutEachRaceDay(Learned.Pools);
    const TPayoutPicture picture = PayoutPicture(held, Learned.Model.Fits[t] ? &*Learned.Model.Fits[t] : nullptr, t);
    std::string json = "{\"title\":" + Json(PictureTitle) + ",\"across\":" + Json(PictureAcross) + ",\"up\":" + Json(PictureUp) +
                       ",\"inside\":" + Json(RealInside) + ",\"outside\":" + Json(RealOutside) +
                       ",\"summary\":" + Json(PictureSummary(picture)) + ",\"minX\":" + Shown(picture.MinX) +
                       ",\"maxX\":" + Shown(picture.MaxX) + ",\"minY\":" + Shown(picture.MinY) + ",\"maxY\":" + Shown(picture.MaxY) +
                       ",\"columns\":" + JsonList(std::vector<std::string>(std::begin(PictureColumns), std::end(PictureColumns))) +
                       ",\"points\":[";
    for (const TPicturePoint& p : picture.Points) {
        // The row's texts use the user's separator, while x and real go through Shown as JSON
        // numbers.
        const auto row = PictureRow(p, decimalSeparator);
        json += (&p == picture.Points.data() ? "{" : ",{") + std::string("\"x\":") + Shown(p.InverseShare) + ",\"real\":" + Shown(p.Real) +
                ",\"inside\":" + Bool(p.Inside) + ",\"row\":" + JsonList(std::vector<std::string>(row.begin(), row.end())) + "}";
    }
    // The ticks come as a temporary list, so the first is told by the text's length: only the
    // opening bracket is there before it.
    const auto ticks = [&](double from, double to) {
        std::string list = "[";
        for (const TPictureTick& tick : PictureTicks(from, to, decimalSeparator))
            list += (list.size() > 1 ? ",{" : "{") + std::string("\"value\":") + Shown(tick.Value) + ",\"label\":" + Json(tick.Label) + "}";
        return list + "]";
    };
    json += "],\"ticksX\":" + ticks(picture.MinX, picture.MaxX) + ",\"ticksY\":" + ticks(picture.MinY, picture.MaxY) + ",\"lines\":[";
    // Band is tested before the name, so a band is never sent as the estimate. The estimate's line
    // is known only by its name being TodayLine, and any other line counts as a rule.
    for (const TPictureLine& line : picture.Lines)
        json += (&line == picture.Lines.data() ? "{" : ",{") + std::string("\"name\":") + Json(line.Name) +
                ",\"fromX\":" + Shown(line.FromX) + ",\"fromY\":" + Shown(line.FromY) + ",\"toX\":" + Shown(line.ToX) +
                ",\"toY\":" + Shown(line.ToY) + ",\"dashed\":" + Bool(line.Dashed) + ",\"kind\":" +
                Json(line.Band                ? "band"
                     : line.Name == TodayLine ? "estimate"
                                              : "rule") +
                "}";
    json += "],\"byPool\":[";
    // byPool covers each bet type in the order of AllBetTypes, whichever pool was asked for.
    const auto validation = Validate(held);
    for (TBetType k : AllBetTypes)
        json += (k == AllBetTypes.front() ? "{" : ",{") + std::string("\"count\":") + std::to_string(validation[k].Pools) +
                ",\"medianError\":" + Shown(validation[k].MedianError) + ",\"inside\":" + Shown(validation[k].InsideRange) +
                ",\"ruleMedianError\":" + Shown(validation[k].RuleMedianError) + "}";
    return Answer(json + "]}");
}

}  // extern "C"
