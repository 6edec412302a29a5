// SPDX-License-Identifier: MIT
#pragma once
// Why: the rule prices a winning combination at D / (200 q), about a
// twentieth of what real pools pay today. This is the second estimate,
// learned from real results: for each pool, from the twenty of its kind
// nearest the day it is asked for, log2 P = A + (b - 1) log2 q, that is a
// constant times a power of each leg's share, with the spread of the real
// payouts around it. Too few of its kind, and it takes a pooled model of every
// kind. Worked in integers and the extended type, it is the same everywhere.
#include "binary_log.h"
#include "real_pools.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// How it learns.
inline constexpr int OwnBasis = 20;     // the nearest pools of its own kind
inline constexpr int MinOwnBasis = 8;   // fewer of them, and the pooled model
inline constexpr int PooledBasis = 60;  // the nearest pools of every kind
// The slope over log2 q is pulled toward the rule's shape (none) by this
// many units of (log2 q)^2: a few pools alone do not bend it.
inline constexpr int SlopeRidge = 64;

struct TPoolFit {
    TBetType Pool = btPick6;
    bool Pooled = false;  // too few of its kind: log2 (P q) = a + g legs, over every kind
    int Basis = 0;        // the real pools it rests on
    int FromDay = 0, ToDay = 0;
    TLog2 Constant = 0;  // log2 of the payout, in lira, were every share 100 %
    TLog2 Exponent = 0;  // the power each leg's share is raised to (b - 1)
    TLog2 Spread = 0;    // from the estimate to either end of its 80 % range
    double Slope = 0;    // b, as learned (the pooled model: 0)
    double Sigma = 0;    // the spread of ln (P_real / estimate) it learned
};

struct TPayoutModel {
    int Day = 0;                                  // the day it estimates for
    std::array<std::optional<TPoolFit>, 4> Fits;  // by pool; none: too few real results of any kind
};

// The model for `day` from the pools fit to learn from (others are passed over).
TPayoutModel LearnPayoutModel(std::span<const TRealPool> pools, int day);

// A learned model as a few lines of text, every figure exactly, and read
// back (none when the text is not one): a page built with the project's
// table carries its model, and need not learn it again at every start.
std::string ModelText(const TPayoutModel& model);
std::optional<TPayoutModel> ReadModelText(std::string_view text);

// A share (AGF, in percent) as the log2 of a fraction: log2 (agf / 100).
TLog2 Log2Share(double agfPercent);

// The estimate's term for one leg: its share (AGF, in percent, as
// "Hesapla" reads it) to the pool's power, as a logarithm. The estimate is
// the constant times each leg's term, so a ticket sums the terms.
TLog2 LegTerm(const TPoolFit& fit, double agfPercent);

struct TTodayEstimate {
    std::uint64_t Kurus = 0;                    // one winning combination's payout, in kuruş
    std::uint64_t LowKurus = 0, HighKurus = 0;  // its 80 % range
    std::optional<std::int64_t> WinningCount;   // amount / payout, when the amount is given
};
// From the sum of every leg's term.
TTodayEstimate EstimateOfTerms(const TPoolFit& fit, TLog2 terms, std::optional<double> amount = std::nullopt);
// From each leg's share, in race order (the legs "Hesapla" reads).
TTodayEstimate EstimateToday(const TPoolFit& fit, std::span<const double> agfPercents, std::optional<double> amount = std::nullopt);

// "Hesapla"'s pool and fields on the scale of real results: its legs read as
// "Hesapla" reads them. Nothing when the pool has no fit, or a leg or the
// amount is no number, reads 0, or is below it ("Hesapla" reports those).
std::optional<TTodayEstimate> CalculateToday(const TPoolFit& fit, TBetType t, const std::array<std::string, 6>& raceTexts,
                                             std::string_view amountText, std::string_view decimalSeparator);
std::optional<TTodayEstimate> CalculateToday(const TPayoutModel& model, TBetType t, const std::array<std::string, 6>& raceTexts,
                                             std::string_view amountText, std::string_view decimalSeparator);

// ---- Held against race days it did not learn from ---------------------------

// One real pool, estimated by the model learned from every other race day.
struct THeldOutPool {
    const TRealPool* Pool;
    TTodayEstimate Estimate;
    bool Pooled;
    double Error;       // ln (estimate / real payout)
    bool Inside;        // the real payout inside the 80 % range
    double RuleError;   // ln (the rule's payout / real payout); NaN where the hippodrome's divisor is unknown
    double RulePayout;  // D / (200 q), lira
};
std::vector<THeldOutPool> HoldOutEachRaceDay(std::span<const TRealPool> pools);

struct TValidation {
    int Pools = 0;
    double MedianError = 0;      // of |ln (estimate / real)|
    double InsideRange = 0;      // the share of real payouts in the 80 % range
    double RuleMedianError = 0;  // of |ln (rule / real)|
};
// By pool, over the held-out pools from `fromDay` on.
std::array<TValidation, 4> Validate(std::span<const THeldOutPool> held, int fromDay = 0);

// The hippodrome's divisor for the rule, from a name as the result files
// print it ("Şanlıurfa"); 0 when it is not one of the list's.
int DivisorOfHippodromeName(std::string_view name);

// ---- Texts ------------------------------------------------------------------

inline constexpr std::string_view TodayCaption = "gerçek ödemelere göre :";
// A payout in kuruş to three significant figures: "37100", "845", "4,53".
std::string FormatRoughLira(std::uint64_t kurus, std::string_view decimalSeparator);
// "≈ 37100 tl (28300 – 48600 tl)".
std::string FormatToday(const TTodayEstimate& estimate, std::string_view decimalSeparator);
// "gerçek ödemelere göre yaklaşık 37100 tl, yüzde 80 olasılıkla 28300 ile 48600 tl arası".
std::string SpokenToday(const TTodayEstimate& estimate, std::string_view decimalSeparator);
// What it rests on: "20 gerçek altılı sonucuna göre (14.12.2025 – 13.06.2026)", and the pooled model said.
std::string TodayBasis(const TPoolFit& fit);
// The payout alone, "≈ 37100 tl", and a table's cell as it is heard (the table says the scale once).
std::string TodayPayout(const TTodayEstimate& estimate, std::string_view decimalSeparator);
std::string TodayCellName(const TTodayEstimate& estimate, std::string_view decimalSeparator);
// The implied count, "≈ 51 adet"; empty without an amount.
std::string TodayWinningCount(const TTodayEstimate& estimate);
// The choice of scale for the horse table, the matrix and the ticket, each named for what it is.
inline constexpr std::string_view ScaleCaption = "Ölçek";
inline constexpr std::string_view RealScale = "gerçek ödemelere göre";
inline constexpr std::string_view RuleScale = "kurala göre";
inline constexpr std::string_view RuleScaleNote =
    "Kurala göre: dağıtılacak tutardan ve AGF'lerden kuralın hesabı; bugün gerçekte ödenenin yaklaşık yirmide biri.";
// When no kind has enough real results.
inline constexpr std::string_view NoRealResultsMessage = "Gerçek ödemelere göre tahmin için yeterli sonuç yok.";
// The pool as a word: "altılı", "beşli", "dörtlü", "üçlü".
std::string_view PoolWord(TBetType t);
