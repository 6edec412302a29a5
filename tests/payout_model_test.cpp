// SPDX-License-Identifier: MIT
// The estimate learned from real results: a fit worked by hand in plain
// doubles, the six-leg example priced from the learned constant, the pooled
// model where a kind has too few results, the level followed in time, and
// the figures on race days the model never saw, against one constant per
// pool (worked here apart from the model) and against the rule.
#include "file_bytes.h"
#include "payout_model.h"

#include "calendar.h"
#include "number_text.h"

#include <gtest/gtest.h>

#include <tuple>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace {

const std::vector<TRealPool>& Shipped()
{
    static const std::vector<TRealPool> pools = ReadPoolTable(Slurp(ALTILI_REAL_POOLS)).Pools;
    return pools;
}

double Units(TLog2 value) { return static_cast<double>(value) / static_cast<double>(Log2One); }

TRealPool Pool(TBetType t, std::string date, std::vector<std::string> shares, std::string payout, std::string label = "L")
{
    TRealPool pool;
    pool.Date = date;
    pool.Day = *DayOfIsoDate(date);
    pool.Hippodrome = "Adana";
    pool.Pool = t;
    pool.Label = std::move(label);
    pool.FirstRace = 7 - BetTypes[t].Legs;
    TPaidCombination paid;
    paid.Shares = std::move(shares);
    paid.Winners.assign(paid.Shares.size(), "1");
    paid.Ranks.assign(paid.Shares.size(), 1);
    paid.Payout = std::move(payout);
    pool.Combinations.push_back(std::move(paid));
    return pool;
}

double Log2Q(const TRealPool& pool)
{
    double x = 0;
    for (const std::string& share : pool.Combinations[0].Shares) x += std::log2(std::stod(share) / 100);
    return x;
}

// The ridge fit of log2 (P q) on log2 q, in doubles: the formulas as written.
struct THandFit {
    double A, B, Spread;
};
THandFit FitByHand(const std::vector<TRealPool>& pools)
{
    const double n = static_cast<double>(pools.size());
    double mx = 0, my = 0;
    for (const TRealPool& p : pools) {
        mx += Log2Q(p) / n;
        my += (Log2Q(p) + std::log2(std::stod(*p.Combinations[0].Payout))) / n;
    }
    double sxx = 0, sxy = 0;
    for (const TRealPool& p : pools) {
        const double x = Log2Q(p), y = x + std::log2(std::stod(*p.Combinations[0].Payout));
        sxx += (x - mx) * (x - mx);
        sxy += (x - mx) * (y - my);
    }
    const double b = sxy / (sxx + SlopeRidge);
    double rss = 0;
    for (const TRealPool& p : pools) {
        const double x = Log2Q(p), y = x + std::log2(std::stod(*p.Combinations[0].Payout));
        rss += (y - my - b * (x - mx)) * (y - my - b * (x - mx));
    }
    const double df = n - 1 - sxx / (sxx + SlopeRidge), z = 1.2815515655446004;
    const double spread = z * (1 + (z * z + 1) / (4 * df)) * std::sqrt(rss / df) * std::sqrt(1 + 1 / n);
    return {my - b * mx, b, spread};
}

}  // namespace

TEST(PayoutModel, AFitWorkedByHand)
{
    // Eight three-leg pools whose shares are powers of two, log2 q = -6 to -12,
    // paying about 2^(1 - 0.9 log2 q): log2 (P q) = 1 + 0.1 log2 q, the slope
    // then pulled toward 0 by the ridge, b = Sxy / (Sxx + 64).
    const std::vector<std::pair<std::vector<std::string>, std::string>> rows{
        {{"25", "25", "25"}, "84.45"},         {{"25", "25", "6.25"}, "294.07"},     {{"6.25", "6.25", "25"}, "1024.00"},
        {{"6.25", "6.25", "6.25"}, "3565.78"}, {{"25", "25", "25"}, "90.10"},        {{"25", "25", "6.25"}, "280.00"},
        {{"6.25", "6.25", "25"}, "990.50"},    {{"6.25", "6.25", "6.25"}, "3600.00"}};
    std::vector<TRealPool> pools;
    for (std::size_t i = 0; i < rows.size(); ++i)
        pools.push_back(Pool(btPick3, "2026-03-0" + std::to_string(i + 1), rows[i].first, rows[i].second, "L" + std::to_string(i)));
    const TPayoutModel model = LearnPayoutModel(pools, *DayOfIsoDate("2026-03-09"));
    ASSERT_TRUE(model.Fits[btPick3]);
    const TPoolFit& fit = *model.Fits[btPick3];
    const THandFit hand = FitByHand(pools);
    EXPECT_FALSE(fit.Pooled);
    EXPECT_EQ(fit.Basis, 8);
    EXPECT_EQ(IsoDate(fit.FromDay), "2026-03-01");
    EXPECT_EQ(IsoDate(fit.ToDay), "2026-03-08");
    EXPECT_NEAR(Units(fit.Constant), hand.A, 1e-8);
    EXPECT_NEAR(Units(fit.Exponent), hand.B - 1, 1e-8);
    EXPECT_NEAR(fit.Slope, hand.B, 1e-8);
    EXPECT_NEAR(Units(fit.Spread), hand.Spread, 1e-8);
    EXPECT_NEAR(hand.B, 0.1 * 40 / (40 + 64), 3e-3);  // Sxx = 40 over these eight, the payouts rounded to kuruş
    // The other kinds rest on these same eight through the pooled model: too
    // few of every kind for one of its own, and one kind alone cannot tell
    // the kinds apart, so none is estimated.
    EXPECT_FALSE(model.Fits[btPick6]);
}

TEST(PayoutModel, TheSixLegExamplePricedFromTheLearnedConstant)
{
    const TPayoutModel model = LearnPayoutModel(Shipped(), *DayOfIsoDate("2026-12-18"));
    ASSERT_TRUE(model.Fits[btPick6]);
    const TPoolFit& fit = *model.Fits[btPick6];
    const std::array<std::string, 6> races{"5,75", "5,42", "75,49", "30,95", "23,14", "10,23"};
    const auto today = CalculateToday(model, btPick6, races, "1907864", ",");
    ASSERT_TRUE(today);
    // P = 2^A x q^(b - 1) with q = 0,0575 x 0,0542 x 0,7549 x 0,3095 x 0,2314 x 0,1023.
    const double q = 0.0575 * 0.0542 * 0.7549 * 0.3095 * 0.2314 * 0.1023;
    const double p = std::exp2(Units(fit.Constant)) * std::pow(q, Units(fit.Exponent));
    // In whole kuruş, rounded down.
    EXPECT_NEAR(static_cast<double>(today->Kurus) / 100, p - 0.005, 0.005 + p * 1e-8);
    EXPECT_NEAR(static_cast<double>(today->LowKurus) / 100, p * std::exp2(-Units(fit.Spread)) - 0.005, 0.005 + p * 1e-8);
    EXPECT_NEAR(static_cast<double>(today->HighKurus) / 100, p * std::exp2(Units(fit.Spread)) - 0.005, 0.005 + p * 1e-8);
    ASSERT_TRUE(today->WinningCount);
    EXPECT_EQ(*today->WinningCount, std::llround(1907864 / (static_cast<double>(today->Kurus) / 100)));
    // About twenty times the rule's 2030 tl: q of the example is 1,72e-5.
    EXPECT_GT(p, 15 * 2030.0);
    EXPECT_LT(p, 25 * 2030.0);
    // Shown to three figures, as the rule's figures are shown beside it.
    const auto three = [](double lira) { return std::to_string(static_cast<long long>(std::llround(lira / 100) * 100)); };
    EXPECT_EQ(FormatToday(*today, ","), "≈ " + three(p) + " tl (" + three(p * std::exp2(-Units(fit.Spread))) + " – " +
                                            three(p * std::exp2(Units(fit.Spread))) + " tl)");
    EXPECT_EQ(SpokenToday(*today, ","), "gerçek ödemelere göre yaklaşık " + three(p) + " tl, yüzde 80 olasılıkla " +
                                            three(p * std::exp2(-Units(fit.Spread))) + " ile " + three(p * std::exp2(Units(fit.Spread))) +
                                            " tl arası");
    // Only legs that read as numbers above 0 are priced, as "Hesapla" computes only then.
    std::array<std::string, 6> empty = races;
    empty[2] = "";
    EXPECT_FALSE(CalculateToday(model, btPick6, empty, "1907864", ","));
    empty[2] = "0";
    EXPECT_FALSE(CalculateToday(model, btPick6, empty, "1907864", ","));
    EXPECT_FALSE(CalculateToday(model, btPick6, races, "0", ","));
}

TEST(PayoutModel, ItFollowsTheLatestLevelAndSaysWhereFrom)
{
    const int today = *DayOfIsoDate("2026-12-18");
    const TPayoutModel model = LearnPayoutModel(Shipped(), today);
    for (TBetType t : AllBetTypes) {
        ASSERT_TRUE(model.Fits[t]);
        // The twenty latest of its kind: the twentieth-latest date is where it starts.
        std::vector<int> days;
        for (const TRealPool& pool : Shipped())
            if (pool.Pool == t) days.push_back(pool.Day);
        std::sort(days.rbegin(), days.rend());
        EXPECT_EQ(model.Fits[t]->Basis, 20);
        EXPECT_EQ(model.Fits[t]->FromDay, days[19]);
        EXPECT_EQ(model.Fits[t]->ToDay, days[0]);
    }
    EXPECT_EQ(TodayBasis(*model.Fits[btPick6]),
              "20 gerçek altılı sonucuna göre (" + TurkishDate(model.Fits[btPick6]->FromDay) + " – 13.06.2026)");
    // In May 2025 pools paid about half of what they have paid since September 2025.
    const TPayoutModel then = LearnPayoutModel(Shipped(), *DayOfIsoDate("2025-05-15"));
    for (TBetType t : {btPick6, btPick5}) {
        const double halved = Units(model.Fits[t]->Constant) - Units(then.Fits[t]->Constant);
        EXPECT_GT(halved, 0.6) << PoolWord(t);
        EXPECT_LT(halved, 1.4) << PoolWord(t);
    }
}

TEST(PayoutModel, TooFewOfAKindTakesThePooledModel)
{
    // Ten six-leg and three three-leg pools, the three-leg ones paying
    // twice the six-leg ones' P q: log2 (P q) = a + g legs, with a + 6 g = 0
    // and a + 3 g = 1 worked out over all thirteen.
    std::vector<TRealPool> pools;
    for (int i = 0; i < 10; ++i)
        pools.push_back(
            Pool(btPick6, "2026-04-1" + std::to_string(i), {"50", "50", "50", "50", "50", "50"}, "64.00", "S" + std::to_string(i)));
    for (int i = 0; i < 3; ++i)
        pools.push_back(Pool(btPick3, "2026-04-1" + std::to_string(i), {"50", "50", "50"}, "16.00", "T" + std::to_string(i)));
    const TPayoutModel model = LearnPayoutModel(pools, *DayOfIsoDate("2026-04-20"));
    ASSERT_TRUE(model.Fits[btPick3]);
    const TPoolFit& three = *model.Fits[btPick3];
    EXPECT_TRUE(three.Pooled);
    EXPECT_EQ(three.Basis, 13);
    EXPECT_EQ(Units(three.Exponent), -1.0);
    // P q exactly 1 and 2: every residual is 0.
    EXPECT_NEAR(Units(three.Constant), 1.0, 1e-9);
    EXPECT_NEAR(Units(three.Spread), 0.0, 1e-9);
    EXPECT_EQ(TodayBasis(three),
              "13 gerçek sonuca göre (10.04.2026 – 19.04.2026); üçlü sonucu az olduğundan bütün havuzların ortak modeliyle");
    ASSERT_TRUE(model.Fits[btPick5]);
    EXPECT_TRUE(model.Fits[btPick5]->Pooled);
    EXPECT_NEAR(Units(model.Fits[btPick5]->Constant), 1.0 / 3, 1e-9);  // a + 5 g, with g = -1/3
    EXPECT_FALSE(model.Fits[btPick6]->Pooled);
    // Nothing to learn from: no estimate.
    EXPECT_FALSE(LearnPayoutModel(std::vector<TRealPool>(pools.begin(), pools.begin() + 5), 0).Fits[btPick6]);
    // A dead heat or a pool nobody won teaches nothing.
    std::vector<TRealPool> unfit(pools.begin(), pools.begin() + 8);
    unfit[0].Combinations.push_back(unfit[0].Combinations[0]);
    unfit[1].Combinations[0].Payout.reset();
    EXPECT_FALSE(LearnPayoutModel(unfit, 0).Fits[btPick6]);
}

TEST(PayoutModel, OnRaceDaysItNeverSaw)
{
    const std::vector<THeldOutPool> held = HoldOutEachRaceDay(Shipped());
    EXPECT_EQ(held.size(), Shipped().size());
    const int september = *DayOfIsoDate("2025-09-01");

    // One constant per pool, apart from the model: the median of log (P q)
    // over the twenty nearest pools of its kind from other race days.
    std::vector<double> model, constant;
    int inside = 0;
    for (const THeldOutPool& h : held) {
        if (h.Pool->Day < september) continue;
        std::vector<std::pair<int, double>> others;
        for (const TRealPool& p : Shipped())
            if (p.Pool == h.Pool->Pool && !(p.Date == h.Pool->Date && p.Hippodrome == h.Pool->Hippodrome))
                others.emplace_back(std::abs(p.Day - h.Pool->Day),
                                    std::log(std::stod(*p.Combinations[0].Payout)) + Log2Q(p) * std::log(2.0));
        std::stable_sort(others.begin(), others.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        others.resize(20);
        std::vector<double> levels;
        for (const auto& o : others) levels.push_back(o.second);
        std::sort(levels.begin(), levels.end());
        const double level = (levels[9] + levels[10]) / 2;
        const double real = std::log(std::stod(*h.Pool->Combinations[0].Payout));
        constant.push_back(std::abs(level - Log2Q(*h.Pool) * std::log(2.0) - real));
        model.push_back(std::abs(h.Error));
        // Its error is its estimate against the real payout.
        EXPECT_NEAR(h.Error, std::log(static_cast<double>(h.Estimate.Kurus) / 100) - real,
                    1e-6 + 1.0 / static_cast<double>(h.Estimate.Kurus));
        inside += h.Inside ? 1 : 0;
        EXPECT_GT(std::abs(h.RuleError), 1.0);
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return (v[v.size() / 2] + v[(v.size() - 1) / 2]) / 2;
    };
    ASSERT_EQ(model.size(), 132u);
    EXPECT_LT(median(model), median(constant));
    EXPECT_LT(median(model), 0.15);
    // Between 75 and 90 of each hundred real payouts inside the 80 % range.
    const double share = static_cast<double>(inside) / static_cast<double>(model.size());
    EXPECT_GE(share, 0.75);
    EXPECT_LE(share, 0.90);
    // The same figures by pool, as the README reports them.
    const auto byPool = Validate(held, september);
    int pools = 0;
    for (TBetType t : AllBetTypes) {
        pools += byPool[t].Pools;
        EXPECT_GT(byPool[t].RuleMedianError, 2.0) << PoolWord(t);
        EXPECT_LT(byPool[t].MedianError, 0.3) << PoolWord(t);
    }
    EXPECT_EQ(pools, 132);
}

TEST(PayoutModel, ItsTextReadsBackToTheSameModel)
{
    // Learned from the project's table, and from so few pools that a kind has no fit of its own.
    const TPayoutModel whole = LearnPayoutModel(Shipped(), *DayOfIsoDate("2026-12-18"));
    const std::vector<TRealPool> few(Shipped().begin(), Shipped().begin() + 12);
    for (const TPayoutModel& model : {whole, LearnPayoutModel(few, *DayOfIsoDate("2025-06-01"))}) {
        const std::optional<TPayoutModel> read = ReadModelText(ModelText(model));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->Day, model.Day);
        for (TBetType t : AllBetTypes) {
            ASSERT_EQ(read->Fits[t].has_value(), model.Fits[t].has_value());
            if (!model.Fits[t]) continue;
            const TPoolFit &a = *read->Fits[t], &b = *model.Fits[t];
            EXPECT_EQ(std::tie(a.Pool, a.Pooled, a.Basis, a.FromDay, a.ToDay, a.Constant, a.Exponent, a.Spread, a.Slope, a.Sigma),
                      std::tie(b.Pool, b.Pooled, b.Basis, b.FromDay, b.ToDay, b.Constant, b.Exponent, b.Spread, b.Slope, b.Sigma));
        }
        // The same estimate from either.
        const std::array<std::string, 6> races{"5,75", "5,42", "75,49", "30,95", "23,14", "10,23"};
        const auto live = CalculateToday(model, btPick6, races, "1907864", ",");
        const auto kept = CalculateToday(*read, btPick6, races, "1907864", ",");
        ASSERT_EQ(live.has_value(), kept.has_value());
        if (live) {
            EXPECT_EQ(live->Kurus, kept->Kurus);
        }
    }
    // Texts that are no model: read as none.
    const std::string text = ModelText(whole);
    for (const std::string& bad :
         {std::string(), std::string("altili-model 2 1\n0\n1\n2\n3\n"), text.substr(0, text.size() / 2), text + "4\n",
          std::string("altili-model 1 x\n0\n1\n2\n3\n"), std::string("altili-model 1 1\n0 1 2 3 4 5 6 -7 1 2\n1\n2\n3\n"),
          std::string("altili-model 1 1\n0 1 2 3 4 5 6 7 0.5 2\n1\n2\n3\n"),
          std::string("altili-model 1 1\n0 1 2 3 4 5 6 7 9221120237041090560 2\n1\n2\n3\n")})
        EXPECT_FALSE(ReadModelText(bad)) << bad;
}
