// SPDX-License-Identifier: MIT
// "Tahmin ve gerçek ödemeler": a kind's held-out pools placed at the
// market's odds on their winners, today's estimate and the rule drawn
// through them, the axes around all of it, and the table's rows, on a
// small card of three-leg pools worked by hand.
#include "payout_picture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TRealPool Pool(TBetType t, int day, std::vector<std::string> shares, std::string payout, std::string label)
{
    TRealPool pool;
    pool.Date = "2026-01-01";
    pool.Day = day;
    pool.Hippodrome = "Ankara";
    pool.Pool = t;
    pool.Label = std::move(label);
    pool.Combinations.push_back({{}, std::move(shares), {}, std::move(payout)});
    return pool;
}

// y of a line at x, along the straight line it is on log scales.
double At(const TPictureLine& line, double x)
{
    const double t = std::log(x / line.FromX) / std::log(line.ToX / line.FromX);
    return std::exp(std::log(line.FromY) + t * std::log(line.ToY / line.FromY));
}

}  // namespace

TEST(PayoutPicture, AKindsPoolsAtTheirOddsWithTheLinesThroughThem)
{
    // Two three-leg pools, out of date order, and a four-leg one the picture leaves out.
    const std::vector<TRealPool> pools{Pool(btPick3, 20, {"50", "25", "10"}, "1218.99", "1. 3'LÜ GANYAN"),
                                       Pool(btPick3, 10, {"40", "50", "5"}, "300", "2. 3'LÜ GANYAN"),
                                       Pool(btPick4, 15, {"50", "50", "50", "50"}, "99", "1. 4'LÜ GANYAN")};
    // What they were estimated at without their race days, and the rule's D / (200 q).
    const std::vector<THeldOutPool> held{{&pools[0], {120000, 80000, 160000, std::nullopt}, false, 0.01, true, 0.02, 10},
                                         {&pools[1], {40000, 30000, 50000, std::nullopt}, false, -0.3, false, -1.1, 12.5},
                                         {&pools[2], {9900, 8000, 12000, std::nullopt}, false, 0, true, 0, 1}};
    // Today's fit: 2^10 lira with every share 100 %, each share to the power -0,5, its range a factor 2 about it.
    TPoolFit fit;
    fit.Pool = btPick3;
    fit.Constant = 10 * Log2One;
    fit.Exponent = -Log2One / 2;
    fit.Spread = Log2One;
    const TPayoutPicture picture = PayoutPicture(held, &fit, btPick3);

    ASSERT_EQ(picture.Points.size(), 2u);
    // By date; across at 1 / q: 1 / (0,4 x 0,5 x 0,05) = 100, 1 / (0,5 x 0,25 x 0,1) = 80.
    EXPECT_EQ(picture.Points[0].Pool, &pools[1]);
    EXPECT_NEAR(picture.Points[0].InverseShare, 100, 100 * 1e-6);
    EXPECT_NEAR(picture.Points[1].InverseShare, 80, 80 * 1e-6);
    EXPECT_DOUBLE_EQ(picture.Points[1].Real, 1218.99);
    EXPECT_DOUBLE_EQ(picture.Points[0].Rule, 12.5);
    EXPECT_FALSE(picture.Points[0].Inside);

    // Today's estimate 2^10 x (1 / x)^-0,5 = 1024 sqrt(x), its range halved and doubled; the rule 25 / 200 x.
    ASSERT_EQ(picture.Lines.size(), 4u);
    EXPECT_EQ(picture.Lines[0].Name, TodayLine);
    EXPECT_FALSE(picture.Lines[0].Band);
    EXPECT_TRUE(picture.Lines[1].Band && picture.Lines[2].Band);
    EXPECT_EQ(picture.Lines[3].Name, "kural (bölen 25)");
    for (double x : {60.0, 80.0, 100.0, 140.0}) {
        EXPECT_NEAR(At(picture.Lines[0], x), 1024 * std::sqrt(x), 1e-6 * 1024 * std::sqrt(x));
        EXPECT_NEAR(At(picture.Lines[1], x), 512 * std::sqrt(x), 1e-6 * 512 * std::sqrt(x));
        EXPECT_NEAR(At(picture.Lines[2], x), 2048 * std::sqrt(x), 1e-6 * 2048 * std::sqrt(x));
        EXPECT_NEAR(At(picture.Lines[3], x), 25.0 / 200 * x, 1e-9 * x);
    }
    // The axes hold every point and every line across the points' span.
    for (const TPicturePoint& p : picture.Points) {
        EXPECT_LT(picture.MinX, p.InverseShare);
        EXPECT_GT(picture.MaxX, p.InverseShare);
        EXPECT_LT(picture.MinY, std::min(p.Real, p.Rule));
        EXPECT_GT(picture.MaxY, p.Real);
    }
    for (const TPictureLine& line : picture.Lines) {
        EXPECT_LE(picture.MinX, line.FromX);
        EXPECT_GE(picture.MaxX, line.ToX);
        EXPECT_LE(picture.MinY, std::min(line.FromY, line.ToY));
        EXPECT_GE(picture.MaxY, std::max(line.FromY, line.ToY));
    }

    // The table's rows: the payouts to three figures, the estimate with its range, and where it missed.
    EXPECT_EQ(PictureRow(picture.Points[1], ","),
              (std::array<std::string, 5>{"Ankara 1. 3'lü ganyan", "21.01.1970", "1220 tl", "≈ 1200 tl (800 – 1600 tl)", "10 tl"}));
    EXPECT_EQ(PictureRow(picture.Points[0], ",")[3], "≈ 400 tl (300 – 500 tl) — dışında");
    EXPECT_EQ(PictureRow(picture.Points[0], ",")[4], "12,5 tl");
    // One of two inside; real over rule 300 / 12,5 = 24 and 1218,99 / 10 = 122: their median 73.
    EXPECT_EQ(PictureSummary(picture),
              "Üçlü: 2 gerçek sonuç, 1 tanesi kendi günü görülmeden yapılan tahminin yüzde 80 aralığında. Gerçek ödeme, ortanca "
              "olarak kuralın ödemesinin 73 katı.");
}

TEST(PayoutPicture, WithoutTodaysFitOnlyTheRulesLines)
{
    const std::vector<TRealPool> pools{Pool(btPick6, 20, {"50", "50", "50", "50", "50", "50"}, "4000", "1. 6'LI GANYAN")};
    const std::vector<THeldOutPool> held{{&pools[0], {400000, 300000, 500000, std::nullopt}, true, 0, true, 0, 11}};
    const TPayoutPicture picture = PayoutPicture(held, nullptr, btPick6);
    ASSERT_EQ(picture.Lines.size(), 2u);
    EXPECT_EQ(picture.Lines[0].Name, "kural (bölen 7)");
    EXPECT_EQ(picture.Lines[1].Name, "kural (bölen 5)");
    EXPECT_TRUE(picture.Lines[1].Dashed);
    EXPECT_NEAR(At(picture.Lines[1], 64), 5.0 / 200 * 64, 1e-9);
    EXPECT_EQ(PictureSummary(PayoutPicture(held, nullptr, btPick5)), "Beşli: gerçek sonuç yok.");
}

TEST(PayoutPicture, AnAxisIsLabelledAtEachPowerOfTenAsBettorsReadMoney)
{
    std::vector<std::pair<double, std::string>> ticks;
    for (const TPictureTick& t : PictureTicks(0.7, 2.5e6, ",")) ticks.emplace_back(t.Value, t.Label);
    EXPECT_EQ(ticks, (std::vector<std::pair<double, std::string>>{
                         {1, "1"}, {10, "10"}, {100, "100"}, {1000, "1 bin"}, {1e4, "10 bin"}, {1e5, "100 bin"}, {1e6, "1 mn"}}));
    // Ends on a power of ten are labelled; an empty or broken span has none.
    EXPECT_EQ(PictureTicks(10, 100, ",").size(), 2u);
    EXPECT_TRUE(PictureTicks(2, 9, ",").empty());
    EXPECT_TRUE(PictureTicks(0, 9, ",").empty());
    EXPECT_TRUE(PictureTicks(100, 10, ",").empty());
}
