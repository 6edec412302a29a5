// SPDX-License-Identifier: MIT
#pragma once
// Why: "Tahmin ve gerçek ödemeler" shows a kind's real pools against what
// the market's shares priced them at, with today's estimate (and its 80 %
// range) and the rule drawn through them, so that the rule's twentieth is
// plain to see; and, as a table, each pool with the estimate learned
// without its race day. Both faces draw the same figures from here.
#include "payout_model.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct TPicturePoint {
    const TRealPool* Pool;
    double InverseShare;      // 1 / q: the market's odds on the winning combination
    double Real;              // what one unit paid, lira
    TTodayEstimate Estimate;  // learned without its race day
    bool Inside;              // the real payout inside that estimate's 80 % range
    double Rule;              // D / (200 q), lira
};

// A line across the picture, in its own units (1/q across, lira up).
struct TPictureLine {
    std::string Name;
    double FromX, FromY, ToX, ToY;
    bool Dashed;
    bool Band;  // one edge of today's estimate's 80 % range
};

struct TPayoutPicture {
    TBetType Pool = btPick6;
    std::vector<TPicturePoint> Points;                // by date
    std::vector<TPictureLine> Lines;                  // today's estimate, its range's edges, the rule's
    double MinX = 1, MaxX = 10, MinY = 1, MaxY = 10;  // what the axes span
};

// The held-out pools of kind t, and today's fit for it (none: no estimate line).
TPayoutPicture PayoutPicture(std::span<const THeldOutPool> held, const TPoolFit* today, TBetType t);

// An axis's labels: each power of ten from `from` to `to`, abbreviated as
// bettors read money ("100", "10 bin", "1 mn").
struct TPictureTick {
    double Value;
    std::string Label;
};
std::vector<TPictureTick> PictureTicks(double from, double to, std::string_view decimalSeparator);

// ---- Texts ------------------------------------------------------------------

inline constexpr std::string_view PictureTitle = "Tahmin ve gerçek ödemeler";
inline constexpr std::string_view PictureAcross = "AGF'lerin çarpımının tersi (1 / q)";
inline constexpr std::string_view PictureUp = "bir kazançlı oyunun ödemesi (tl)";
inline constexpr std::string_view RealInside = "gerçek ödeme, tahminin yüzde 80 aralığında";
inline constexpr std::string_view RealOutside = "gerçek ödeme, aralığın dışında";
inline constexpr std::string_view TodayLine = "bugünkü tahmin";
inline constexpr std::string_view TodayBand = "yüzde 80 aralığı";
// The picture's table: its columns.
inline constexpr std::string_view PictureColumns[] = {"Havuz", "Tarih", "Gerçek ödeme", "Tahmin (o gün görülmeden)", "Kuralın ödemesi"};
// A point as the table's row: "Ankara 1. 6'lı ganyan", "03.05.2025", "35400 tl",
// "≈ 41200 tl (30100 – 56300 tl)" (and " — dışında" when outside it), "1800 tl".
std::array<std::string, 5> PictureRow(const TPicturePoint& point, std::string_view decimalSeparator);
// "kural (bölen 7)".
std::string RuleLineName(int divisor);
// What the picture shows, in a sentence for a screen reader and under it.
std::string PictureSummary(const TPayoutPicture& picture);
