// SPDX-License-Identifier: MIT
// A ticket's cost, chance and returns: hand-worked tickets, and random ones
// against every outcome worked out one by one through "Hesapla".
#include "chart_marks.h"
#include "ticket.h"

#include "number_text.h"

#include <boost/multiprecision/cpp_int.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

using boost::multiprecision::cpp_int;

const std::array<std::string, 6> SixLegExample{"5,75", "5,42", "75,49", "30,95", "23,14", "10,23"};

THorseCard Runs(std::string agf, int ekuri = 0) { return {std::move(agf), false, ekuri}; }
THorseCard Scratched(std::string agf, int ekuri = 0) { return {std::move(agf), true, ekuri}; }

std::vector<bool> Marks(std::initializer_list<int> horses)
{
    std::vector<bool> marks(MaxHorses, false);
    for (int horse : horses) marks[static_cast<std::size_t>(horse - 1)] = true;
    return marks;
}

cpp_int Big(const TWideCount& count) { return cpp_int(count.ToString()); }
cpp_int Big(TUInt128 value) { return cpp_int(TWideCount(value).ToString()); }

std::string Figures(const TTicketOutcome& outcome)
{
    std::string horses;
    for (int horse : outcome.Horses) horses += std::to_string(horse) + " ";
    return horses + FormatLira(outcome.Return);
}

}  // namespace

TEST(Ticket, TwoByThreeOnTheSixLegExample)
{
    // Legs 5 and 6 to run after the example's first four: K = 54,510,400 and
    // a1..a4 = 5,75 x 5,42 x 75,49 x 30,95. Worked in exact decimals, N =
    // round(K a1..a4 s5 s6 / 10^12), P = round(1907864 / N):
    //   5: 23,14  6: 10,23   K q =  939.58  N =  940  P = 2030   weight 23,14 x 10,23 = 236.72
    //   5: 23,14  6: 30      K q = 2755.38  N = 2755  P =  693   694.2
    //   5: 23,14  6: 34,77   K q = 3193.48  N = 3193  P =  598   804.58
    //   5: 20     6: 10,23   K q =  812.09  N =  812  P = 2350   204.6
    //   5: 20     6: 30      K q = 2381.48  N = 2381  P =  801   600
    //   5: 20     6: 34,77   K q = 2760.14  N = 2760  P =  691   695.4
    // Misli 2 doubles each return. Rising: 1196 (804.58), 1382 (695.4),
    // 1386 (694.2), ...: of 3235.5 in all, half is first reached at 1386.
    // Chance: (23,14 + 20) / 100 x (10,23 + 30 + 34,77) / 100 = 0.32355.
    // Cost: 2 x 3 combinations x 1,25 x 2 = 15.
    std::array<std::string, 6> races = SixLegExample;
    races[4] = races[5] = "";
    const TLegCard fifth{{Runs("23,14"), Runs("40"), Runs("20"), Runs("16,86")}};
    const TLegCard sixth{{Runs("10,23"), Runs("30"), Runs("25"), Runs("34,77")}};
    const std::vector<TTicketLeg> legs{{fifth, Marks({1, 3})}, {sixth, Marks({1, 2, 4})}};
    const std::array open{5, 6};
    const TTicket ticket = CalculateTicket(btPick6, open, races, "1907864", 7, legs, "1,25", "2", ",");

    EXPECT_TRUE(ticket.Problems.empty());
    EXPECT_TRUE(ticket.Notes.empty());
    EXPECT_EQ(ticket.Combinations, 6u);
    EXPECT_EQ(ticket.Cost, "15");
    EXPECT_EQ(Big(ticket.CoveredMass), cpp_int(431400) * 750000);
    EXPECT_EQ(Big(ticket.RunningMass), cpp_int(1000000) * 1000000);
    EXPECT_DOUBLE_EQ(ChanceOf(ticket.CoveredMass, ticket.RunningMass), 0.32355);
    EXPECT_EQ(FormatChancePercent(ChanceOf(ticket.CoveredMass, ticket.RunningMass), ","), "%32,4");
    EXPECT_EQ(FormatChanceOneIn(ChanceOf(ticket.CoveredMass, ticket.RunningMass), ","), "1 / 3,1");
    ASSERT_TRUE(ticket.Filled);
    ASSERT_TRUE(ticket.Lowest && ticket.Median && ticket.Highest);
    EXPECT_EQ(Figures(*ticket.Lowest), "1 4 1196 tl");
    EXPECT_EQ(Figures(*ticket.Median), "1 2 1386 tl");
    EXPECT_EQ(Figures(*ticket.Highest), "3 1 4700 tl");
    EXPECT_EQ(ticket.Highest->Estimate.WinningCount, 812);
    EXPECT_TRUE(ticket.Apart.empty());
    // Every return is more than 15 lira.
    ASSERT_TRUE(ticket.ProfitMass);
    EXPECT_EQ(*ticket.ProfitMass, ticket.CoveredMass);

    // Each of the six payouts is the matrix's cell for the same two horses.
    const TPairPays matrix = CalculatePairPays(btPick6, 5, 6, races, "1907864", 7, fifth, sixth, ",");
    const std::map<std::pair<int, int>, int> payouts{{{1, 1}, 2030}, {{1, 2}, 693}, {{1, 4}, 598},
                                                     {{3, 1}, 2350}, {{3, 2}, 801}, {{3, 4}, 691}};
    for (const auto& [horses, payout] : payouts) {
        const TPairCell& cell = matrix.Cells[static_cast<std::size_t>(horses.first - 1)][static_cast<std::size_t>(horses.second - 1)];
        EXPECT_EQ(cell.Estimate.PayoutPerWin, payout) << horses.first << "-" << horses.second;
    }
    for (const TTicketOutcome* outcome : {&*ticket.Lowest, &*ticket.Median, &*ticket.Highest}) {
        const TPairCell& cell =
            matrix.Cells[static_cast<std::size_t>(outcome->Horses[0] - 1)][static_cast<std::size_t>(outcome->Horses[1] - 1)];
        EXPECT_EQ(outcome->Estimate.PayoutPerWin, cell.Estimate.PayoutPerWin);
        EXPECT_EQ(outcome->Estimate.WinningCount, cell.Estimate.WinningCount);
    }

    // The chart's ranges cover 1196 to 4700 lira and hold the whole chance:
    // E12 steps: 1000-1200, 1200-1500, 1500-1800, ..., 3900-4700, 4700-5600.
    ASSERT_FALSE(ticket.Bins.empty());
    EXPECT_EQ(Big(ticket.Bins.front().FromTenths), 10000);
    EXPECT_EQ(Big(ticket.Bins.back().ToTenths), 56000);
    TWideCount sum;
    for (const TTicketBin& bin : ticket.Bins) sum += bin.Mass;
    EXPECT_EQ(sum, ticket.CoveredMass);
    // 1000-1200: 1196 alone, 23,14 x 34,77; 1200-1500: 1382 and 1386.
    EXPECT_EQ(Big(ticket.Bins[0].Mass), cpp_int(231400) * 347700);
    EXPECT_EQ(Big(ticket.Bins[1].Mass), cpp_int(200000) * 347700 + cpp_int(231400) * 300000);
    EXPECT_EQ(FormatRange(ticket.Bins[1].FromTenths, ticket.Bins[1].ToTenths, ","), "1200–1500 tl");

    // One outcome, 3 and 1, paying 2350 x misli 2 = 4700: a range edge. The
    // chart is one range from it, 4700-5600, holding the whole chance, with
    // no empty range below.
    const std::vector<TTicketLeg> edge{{fifth, Marks({3})}, {sixth, Marks({1})}};
    const TTicket even = CalculateTicket(btPick6, open, races, "1907864", 7, edge, "1", "2", ",");
    ASSERT_TRUE(even.Lowest);
    EXPECT_EQ(Figures(*even.Lowest), "3 1 4700 tl");
    ASSERT_EQ(even.Bins.size(), 1u);
    EXPECT_EQ(FormatRange(even.Bins[0].FromTenths, even.Bins[0].ToTenths, ","), "4700–5600 tl");
    EXPECT_EQ(even.Bins[0].Mass, even.CoveredMass);
}

TEST(Ticket, OnRealResultsWorkedByHand)
{
    // Three legs to run of the three-leg pool, no leg run before them, no
    // amount. A fit whose constant is 1 lira and whose power is -1: each
    // outcome pays 1 / q lira, q the product of its shares, exactly here,
    // shares of 50 and 25 being powers of two. Each leg marks A (50) and B
    // (25) of three horses (the third, 25, unmarked). An outcome with b
    // B-winners pays 2^(3 + b): 8, 16, 32 or 64 lira, with a chance of
    // 0,125 (AAA), 3 x 0,0625 (two A), 3 x 0,03125 (one A), 0,015625 (BBB):
    // 0,421875 in all. Half of it, 0,2109, is first reached at 16 lira.
    TPoolFit fit;
    fit.Pool = btPick3;
    fit.Constant = 0;
    fit.Exponent = -Log2One;
    fit.Spread = Log2One / 2;
    const TLegCard card{{Runs("50"), Runs("25"), Runs("25")}};
    const std::vector<TTicketLeg> legs(3, TTicketLeg{card, Marks({1, 2})});
    const std::array open{4, 5, 6};
    const std::array<std::string, 6> none{};
    const TTicket ticket = CalculateTicket(btPick3, open, none, "", 25, legs, "1", "1", ",", &fit);
    ASSERT_TRUE(ticket.Problems.empty());
    ASSERT_TRUE(ticket.Filled);
    EXPECT_TRUE(ticket.RealResults);
    EXPECT_EQ(ticket.Combinations, 8u);
    EXPECT_EQ(ticket.Cost, "8");
    EXPECT_EQ(ChanceOf(ticket.CoveredMass, ticket.RunningMass), 0.421875);
    ASSERT_TRUE(ticket.Lowest && ticket.Median && ticket.Highest);
    EXPECT_EQ(Big(ticket.Lowest->ReturnKurus), 800);
    EXPECT_EQ(ticket.Lowest->Horses, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(Big(ticket.Median->ReturnKurus), 1600);
    EXPECT_EQ(Big(ticket.Median->Return), 16);
    EXPECT_EQ(Big(ticket.Highest->ReturnKurus), 6400);
    EXPECT_EQ(ticket.Highest->Horses, (std::vector<int>{2, 2, 2}));
    // Its 80 % range, half a power of two either way: 64 / 2^0,5 and 64 x 2^0,5.
    EXPECT_EQ(ticket.Highest->Today.LowKurus, 4525u);
    EXPECT_EQ(ticket.Highest->Today.HighKurus, 9050u);
    // More than its cost of 8 lira: 16, 32 and 64, not the 8 that only pays it back.
    ASSERT_TRUE(ticket.ProfitMass);
    EXPECT_EQ(ChanceOf(*ticket.ProfitMass, ticket.RunningMass), 0.296875);
    // The chart, in the twelve steps a decade of a log scale: 6,8-8,2, 8,2-10, 10-12,
    // ..., 56-68 lira, twelve ranges; the four payouts in 6,8-8,2, 15-18, 27-33 and 56-68.
    ASSERT_EQ(ticket.Bins.size(), 12u);
    const std::map<std::string, double> held{{"6,8–8,2 tl", 0.125}, {"15–18 tl", 0.1875}, {"27–33 tl", 0.09375}, {"56–68 tl", 0.015625}};
    for (const TTicketBin& bin : ticket.Bins) {
        const std::string range = FormatRange(bin.FromTenths, bin.ToTenths, ",");
        EXPECT_EQ(ChanceOf(bin.Mass, ticket.RunningMass), held.count(range) ? held.at(range) : 0.0) << range;
    }
    EXPECT_EQ(FormatRange(ticket.Bins.front().FromTenths, ticket.Bins.back().ToTenths, ","), "6,8–68 tl");
    // Its cost of 8 lira falls in the first range, 6,8-8,2, ln(8 / 6,8) / ln(8,2 / 6,8) =
    // 0,16252 / 0,18721 = 0,868 of the way in on the log scale. At 10 lira a combination,
    // 80 lira is past the last range; at 0,5, 4 lira is below the first: both said in words.
    const std::optional<TCostMark> within = CostMarkOf(ticket, ",");
    ASSERT_TRUE(within);
    EXPECT_EQ(within->Side, TCostMark::Within);
    EXPECT_NEAR(within->At, 0.868, 0.001);
    EXPECT_EQ(within->Label, "Kupon bedeli");
    for (const auto& [price, side, at, label] : {std::tuple{"10", TCostMark::Above, 12.0, "Kupon bedeli 80 tl: ölçeğin üstünde"},
                                                 std::tuple{"0,5", TCostMark::Below, 0.0, "Kupon bedeli 4 tl: ölçeğin altında"}}) {
        const std::optional<TCostMark> off = CostMarkOf(CalculateTicket(btPick3, open, none, "", 25, legs, price, "1", ",", &fit), ",");
        ASSERT_TRUE(off);
        EXPECT_EQ(off->Side, side);
        EXPECT_EQ(off->At, at);
        EXPECT_EQ(off->Label, label);
    }
    EXPECT_FALSE(CostMarkOf(CalculateTicket(btPick3, open, none, "", 25, legs, "", "1", ",", &fit), ","));  // no cost yet
    // The share of hits that return more than the cost, in words: 0,296875 / 0,421875.
    EXPECT_EQ(ProfitOfHits(ticket, ","), "isabet ederse %70,4");

    // Every outcome paying exactly 1 lira (the power 0): one range, from 1
    // lira, with the whole chance in it and none below; more than a cost of
    // 0,99 and not more than a cost of 1.
    fit.Exponent = 0;
    const std::vector<TTicketLeg> single(3, TTicketLeg{card, Marks({1})});
    for (const auto& [price, profit] : {std::pair{"0,99", 0.125}, std::pair{"1", 0.0}}) {
        const TTicket even = CalculateTicket(btPick3, open, none, "", 25, single, price, "1", ",", &fit);
        ASSERT_TRUE(even.Lowest && even.Median);
        EXPECT_EQ(Big(even.Lowest->ReturnKurus), 100);
        EXPECT_EQ(Big(even.Median->ReturnKurus), 100);
        EXPECT_EQ(Big(even.Highest->ReturnKurus), 100);
        ASSERT_EQ(even.Bins.size(), 1u);
        EXPECT_EQ(Big(even.Bins[0].FromTenths), 10);
        EXPECT_EQ(even.Bins[0].Mass, even.CoveredMass);
        ASSERT_TRUE(even.ProfitMass);
        EXPECT_EQ(ChanceOf(*even.ProfitMass, even.RunningMass), profit) << price;
    }
}

TEST(Ticket, SixLegsOfOneMarkEachHoldTheirWholeChance)
{
    // Six legs, each with one marked horse of 90 (of 90 + 10): one outcome,
    // its chance 0,9^6 = 0,531441, its mass 900000^6 units of 0,0001 per leg,
    // of 10^36: exact only if no leg's weight is lost on the way.
    const TLegCard card{{Runs("90"), Runs("10")}};
    const std::vector<TTicketLeg> legs(6, TTicketLeg{card, Marks({1})});
    const std::array open{1, 2, 3, 4, 5, 6};
    TPoolFit fit;
    fit.Pool = btPick6;
    fit.Exponent = -Log2One;
    for (const TPoolFit* scale : std::array<const TPoolFit*, 2>{nullptr, &fit}) {
        const TTicket ticket = CalculateTicket(btPick6, open, SixLegExample, "1907864", 7, legs, "1", "1", ",", scale);
        ASSERT_TRUE(ticket.Problems.empty());
        EXPECT_EQ(Big(ticket.CoveredMass), cpp_int(900000) * 900000 * 900000 * 900000 * 900000 * 900000);
        EXPECT_EQ(ticket.ReturnMass, ticket.CoveredMass);
        ASSERT_EQ(ticket.Bins.size(), 1u);
        EXPECT_EQ(ticket.Bins[0].Mass, ticket.CoveredMass);
        EXPECT_DOUBLE_EQ(ChanceOf(ticket.CoveredMass, ticket.RunningMass), 0.531441);
        // By the rule, N = round(54 510 400 x 0,531441) and P = round(1907864 / N) = 0: one range, 0-1 lira,
        // and no return past the cost of 1 lira. From real results, 1 / 0,531441 = 1,88 lira: 1,8-2,2 lira, past it.
        ASSERT_TRUE(ticket.ProfitMass);
        EXPECT_EQ(FormatRange(ticket.Bins[0].FromTenths, ticket.Bins[0].ToTenths, ","), scale ? "1,8–2,2 tl" : "0–1 tl");
        EXPECT_EQ(*ticket.ProfitMass, scale ? ticket.CoveredMass : TWideCount{});
    }
}

TEST(Ticket, AScratchedMarkCoversTheSubstituteAndAnEkuriMarkItsMate)
{
    // The example's first five legs, the sixth to run. Horse 1 (30) is the
    // substitute (it ties with 6 and has the lower number); 3 is scratched in
    // eküri 1 with 2, and 5 is scratched alone. Shares: 1: 30 + 5 + 5 = 40
    // (3 and 5 count for it), 2: 10 + 5 = 15, 4: 20, 6: 30.
    // The ticket marks 2, 3 and 5: 3 combinations. Horse 1 wins two of them
    // (3's and 5's), horse 2 two (its own and 3's); 4 and 6 none.
    //   s = 40: K q = 3673.84, N = 3674, P = 519, return 2 x 519 = 1038
    //   s = 15: K q = 1377.69, N = 1378, P = 1385, return 2 x 1385 = 2770
    // Chance: (30 + 10) / (30 + 10 + 20 + 30), scratched AGFs aside: 4/9.
    const TLegCard card{{Runs("30"), Runs("10", 1), Scratched("5", 1), Runs("20"), Scratched("5"), Runs("30")}};
    const std::vector<TTicketLeg> legs{{card, Marks({2, 3, 5})}};
    const std::array open{6};
    const TTicket ticket = CalculateTicket(btPick6, open, SixLegExample, "1907864", 7, legs, "", "", ",");
    EXPECT_TRUE(ticket.Problems.empty());
    EXPECT_EQ(ticket.Notes, (std::vector<std::string>{"6.koşu: 2 ve 3 numaralı atlar aynı eküride: biri öbürünü kapsar.",
                                                      "6.koşu: 3 numaralı at koşmaz: kupondaki işareti 1 ve 2 numaralı atlara sayılır.",
                                                      "6.koşu: 5 numaralı at koşmaz: kupondaki işareti 1 numaralı ata sayılır."}));
    EXPECT_EQ(ticket.Combinations, 3u);
    EXPECT_FALSE(ticket.Cost);  // no unit price given
    EXPECT_EQ(Big(ticket.CoveredMass), 400000);
    EXPECT_EQ(Big(ticket.RunningMass), 900000);
    EXPECT_EQ(FormatChancePercent(ChanceOf(ticket.CoveredMass, ticket.RunningMass), ","), "%44,4");
    ASSERT_TRUE(ticket.Lowest && ticket.Highest);
    EXPECT_EQ(Figures(*ticket.Lowest), "1 1038 tl");
    EXPECT_EQ(ticket.Lowest->Combinations, 2u);
    EXPECT_EQ(ticket.Lowest->Estimate.WinningCount, 3674);
    EXPECT_EQ(Figures(*ticket.Highest), "2 2770 tl");
    EXPECT_EQ(Figures(*ticket.Median), "1 1038 tl");  // 30 of 40 returns 1038
    EXPECT_FALSE(ticket.ProfitMass);

    // Marking the substitute's scratched horse alone still covers it.
    const std::vector<TTicketLeg> scratchedOnly{{card, Marks({5})}};
    const TTicket single = CalculateTicket(btPick6, open, SixLegExample, "1907864", 7, scratchedOnly, "1", "1", ",");
    ASSERT_TRUE(single.Lowest);
    EXPECT_EQ(Figures(*single.Lowest), "1 519 tl");
    EXPECT_EQ(single.Cost, "1");

    // One marked horse of an eküri covers its mate, but no other mark of it
    // is covered by it: no note of the eküri, only of the scratched mate.
    for (const auto& [marks, notes] :
         {std::pair{Marks({2}), std::vector<std::string>{}},
          std::pair{Marks({3}),
                    std::vector<std::string>{"6.koşu: 3 numaralı at koşmaz: kupondaki işareti 1 ve 2 numaralı atlara sayılır."}}}) {
        const std::vector<TTicketLeg> one{{card, marks}};
        EXPECT_EQ(CalculateTicket(btPick6, open, SixLegExample, "1907864", 7, one, "1", "1", ",").Notes, notes);
    }
}

TEST(Ticket, TheCostIsExactInDecimal)
{
    // 0,1 x 3 is 0,3, where binary doubles make 0.30000000000000004; and a
    // large ticket's cost keeps every digit: 24^6 x 0,35 x 999 = 66,819,155,558.4.
    const TLegCard card{{Runs("30"), Runs("30"), Runs("40")}};
    const std::vector<TTicketLeg> three{{card, Marks({1, 2, 3})}};
    const std::array last{6};
    EXPECT_EQ(CalculateTicket(btPick3, last, {}, "", 25, three, "0,1", "1", ",").Cost, "0,30");
    EXPECT_EQ(CalculateTicket(btPick3, last, {}, "", 25, three, "0.1", "1", ".").Cost, "0.30");
    EXPECT_EQ(CalculateTicket(btPick3, last, {}, "", 25, three, "0,35", "3", ",").Cost, "3,15");
    EXPECT_EQ(CalculateTicket(btPick3, last, {}, "", 25, three, "2", "", ",").Cost, "6");  // an empty misli is 1
    // A price finer than kuruş keeps its every decimal: 1 x 0,125, and 2 x 0,0125 x 3.
    const std::vector<TTicketLeg> one{{card, Marks({1})}}, two{{card, Marks({1, 2})}};
    EXPECT_EQ(CalculateTicket(btPick3, last, {}, "", 25, one, "0,125", "1", ",").Cost, "0,125");
    EXPECT_EQ(CalculateTicket(btPick3, last, {}, "", 25, two, "0,0125", "3", ",").Cost, "0,075");
    EXPECT_FALSE(CalculateTicket(btPick3, last, {}, "", 25, three, "0", "1", ",").Cost);
    EXPECT_FALSE(CalculateTicket(btPick3, last, {}, "", 25, three, "x", "1", ",").Cost);

    TLegCard full;
    for (int horse = 1; horse <= MaxHorses; ++horse) full.Horses.push_back(Runs("4"));
    const std::vector<TTicketLeg> all(6, TTicketLeg{full, std::vector<bool>(MaxHorses, true)});
    const std::array six{1, 2, 3, 4, 5, 6};
    const TTicket big = CalculateTicket(btPick6, six, {}, "", 7, all, "0,35", "999", ",");
    EXPECT_EQ(big.Combinations, 191'102'976u);
    EXPECT_EQ(big.Cost, "66819155558,40");
    // Without the amount the returns wait; the chance does not.
    EXPECT_FALSE(big.Filled);
    EXPECT_FALSE(big.Lowest);
    EXPECT_EQ(big.CoveredMass, big.RunningMass);
}

TEST(Ticket, ContradictionsAreLinesForEachLeg)
{
    const std::array open{5, 6};
    std::array<std::string, 6> races = SixLegExample;
    struct Case {
        const char* name;
        std::vector<TTicketLeg> legs;
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {"no mark in a leg",
         {{{{Runs("10"), Runs("20")}}, Marks({1})}, {{{Runs("10"), Runs("20")}}, Marks({})}},
         {"6.koşu: kuponda bu ayağın hiçbir atı işaretli değil."}},
        {"marks on horses without an AGF",
         {{{{Runs("10"), Runs("")}}, Marks({2})}, {{{Runs("10")}}, Marks({1})}},
         {"5.koşu: kupondaki işaretler AGF'si girilmiş koşan bir atı kapsamıyor."}},
        {"the card's own contradiction, and an AGF that is no percentage",
         {{{{Runs("10", 1), Runs("", 1)}}, Marks({1})}, {{{Runs("150"), Runs("5x"), Runs("1,23456")}}, Marks({1})}},
         {"5.koşu: 2 numaralı at eküride, ama AGF'si yok.", "6.koşu: 1 numaralı atın AGF'si (150) 0 ile 99,99 arasında bir yüzde değil.",
          "6.koşu: 2 numaralı atın AGF'si (5x) 0 ile 99,99 arasında bir yüzde değil.",
          "6.koşu: 3 numaralı atın AGF'si (1,23456) 0 ile 99,99 arasında bir yüzde değil."}},
        {"a scratched horse's AGF that is no percentage",
         {{{{Runs("10"), Scratched("150")}}, Marks({1})}, {{{Runs("20"), Scratched("1,23456")}}, Marks({1})}},
         {"5.koşu: 2 numaralı atın AGF'si (150) 0 ile 99,99 arasında bir yüzde değil.",
          "6.koşu: 2 numaralı atın AGF'si (1,23456) 0 ile 99,99 arasında bir yüzde değil."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TTicket ticket = CalculateTicket(btPick6, open, races, "1907864", 7, c.legs, "1", "1", ",");
        EXPECT_EQ(ticket.Problems, c.problems);
        EXPECT_FALSE(ticket.Lowest);
        EXPECT_TRUE(ticket.CoveredMass.IsZero());
    }
}

TEST(Ticket, TheLegsToRun)
{
    const std::array<int, 2> pair{2, 4};
    EXPECT_EQ(LegsToRunOf(btPick6, pair), (std::vector<int>{2, 4}));
    EXPECT_EQ(LegsToRunOf(btPick3, pair), (std::vector<int>{5, 6}));  // 2 is no leg of the three-leg pool
    const std::array<int, 2> falling{4, 2};
    EXPECT_EQ(LegsToRunOf(btPick6, falling), (std::vector<int>{5, 6}));
    EXPECT_EQ(LegsToRunOf(btPick4, {}), (std::vector<int>{6}));
    // One leg outside the pool is enough to fall back: the four-leg pool's races are 3 to 6.
    EXPECT_EQ(LegsToRunOf(btPick4, std::array{2, 5}), (std::vector<int>{5, 6}));
    EXPECT_EQ(LegsToRunOf(btPick4, std::array{5, 7}), (std::vector<int>{5, 6}));
    EXPECT_EQ(LegsToRunOf(btPick4, std::array{3, 6}), (std::vector<int>{3, 6}));
    EXPECT_EQ(LegsToRunOf(btPick4, std::array{5, 5}), (std::vector<int>{5, 6}));  // a leg twice is no pair
    EXPECT_EQ(OpenLegsOf(btPick4, 2, 5), std::pair(5, 6));                        // the matrix's pair is the same rule's
    const std::array<int, 6> all{1, 2, 3, 4, 5, 6};
    EXPECT_EQ(LegsToRunOf(btPick6, all), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(LegsToRunOf(btPick3, all), (std::vector<int>{4, 5, 6}));
}

TEST(Ticket, ErrorsAreCountedApart)
{
    // Divisor 0: every outcome gets "Hesapla"'s report, and nothing else stops.
    const std::array open{6};
    const std::vector<TTicketLeg> legs{{{{Runs("30"), Runs("20")}}, Marks({1, 2})}};
    TTicket ticket = CalculateTicket(btPick6, open, SixLegExample, "1907864", 0, legs, "1", "1", ",");
    ASSERT_EQ(ticket.Apart.size(), 1u);
    EXPECT_EQ(ticket.Apart[0].Report, "Floating point division by zero.");
    EXPECT_EQ(ticket.Apart[0].Outcomes, 2u);
    EXPECT_EQ(ticket.Apart[0].Mass, ticket.CoveredMass);
    EXPECT_FALSE(ticket.Lowest);
    EXPECT_EQ(ticket.Cost, "2");

    // Every other leg 99,99 with the largest amount at divisor 5: K = 200,000,000;
    // 99,99 gives 199,880,030 winning combinations, but a share of 99,99 + 24 x 99,99
    // scratched for the substitute gives far more than 32 bits hold.
    TLegCard card{{Runs("99,99"), Runs("50")}};
    for (int horse = 3; horse <= MaxHorses; ++horse) card.Horses.push_back(Scratched("99,99"));
    const std::array<std::string, 6> high{"99,99", "99,99", "99,99", "99,99", "99,99", ""};
    ticket = CalculateTicket(btPick6, open, high, "5000000", 5, std::vector<TTicketLeg>{{card, Marks({1, 2})}}, "", "1", ",");
    ASSERT_EQ(ticket.Apart.size(), 1u);
    EXPECT_EQ(ticket.Apart[0].Report, "Girilen değerler geçerli aralığın dışında.");
    EXPECT_EQ(ticket.Apart[0].Outcomes, 1u);
    EXPECT_EQ(Big(ticket.Apart[0].Mass), 999900);
    ASSERT_TRUE(ticket.Lowest);
    EXPECT_EQ(ticket.Lowest->Horses, std::vector<int>{2});
    EXPECT_EQ(ticket.Highest->Horses, std::vector<int>{2});
    EXPECT_EQ(Big(ticket.ReturnMass), 500000);
}

TEST(Ticket, TextsOfTheFigures)
{
    // The chart's axis, short as bettors read money; every figure stays in its table.
    for (const auto& [tenths, label] : {std::pair{12u, "1,2"}, std::pair{350u, "35"}, std::pair{10000u, "1 bin"},
                                        std::pair{4700000u, "470 bin"}, std::pair{12000000u, "1,2 mn"}, std::pair{2200000000u, "220 mn"}})
        EXPECT_EQ(AxisLabel(TUInt128{tenths}, ","), label) << tenths;
    EXPECT_EQ(FormatChancePercent(1, ","), "%100");
    EXPECT_EQ(FormatChancePercent(0.5, ","), "%50");
    EXPECT_EQ(FormatChancePercent(0.123456, ","), "%12,3");
    EXPECT_EQ(FormatChancePercent(0.0000123456, "."), "%0.00123");
    EXPECT_EQ(FormatChancePercent(0.99996, ","), "%100");
    EXPECT_EQ(FormatChanceOneIn(1, ","), "1 / 1");
    EXPECT_EQ(FormatChanceOneIn(0.4, ","), "1 / 2,5");
    EXPECT_EQ(FormatChanceOneIn(0.0000123456, ","), "1 / 81001");  // 81000.5...
    EXPECT_EQ(FormatLira(TUInt128{1} << 80), "1208925819614629174706176 tl");
    EXPECT_EQ(FormatRange(0, 10, ","), "0–1 tl");
    EXPECT_EQ(FormatRange(12, 15, ","), "1,2–1,5 tl");
    EXPECT_EQ(MarkControlName(7), "7 numaralı at kuponda");
    const std::array races{5, 6};
    const std::array horses{3, 1};
    EXPECT_EQ(OutcomeHorses(races, horses), "5.koşu 3, 6.koşu 1");
}

// ---- Against every outcome, one by one --------------------------------------

namespace {

using Random = std::mt19937_64;

int Uniform(Random& r, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(r); }

// A plain AGF text as the generator writes it, in units of 0.0001.
std::int64_t Units(const std::string& agf)
{
    const auto comma = agf.find(',');
    std::string whole = agf.substr(0, comma), fraction = comma == std::string::npos ? "" : agf.substr(comma + 1);
    fraction.resize(4, '0');
    return std::stoll(whole.empty() ? "0" : whole) * 10000 + std::stoll(fraction);
}

std::string RandomAgf(Random& r, bool coarse)
{
    if (coarse) return std::to_string(Uniform(r, 1, 60));  // whole percentages meet rounding ties and equal shares
    const int h = Uniform(r, 1, 6000);
    return std::to_string(h / 100) + "," + std::to_string(h / 10 % 10) + std::to_string(h % 10);
}

struct Outcome {
    cpp_int Return;  // lira
    cpp_int Weight;
    std::string Report;  // not empty: no return
};

// Whether horse h's combinations win with running horse w, read from the
// rule itself: the same horse, the same eküri, or h scratched and the
// substitute in w's eküri (or w itself).
bool WinsWith(const TLegCard& card, int substitute, int h, int w)
{
    const auto ekuri = [&](int horse) {
        const int e = card.Horses[static_cast<std::size_t>(horse - 1)].Ekuri;
        return e >= 1 && e <= MaxEkuris ? e : 0;
    };
    const auto together = [&](int a, int b) { return a == b || (ekuri(a) != 0 && ekuri(a) == ekuri(b)); };
    return together(h, w) || (card.Horses[static_cast<std::size_t>(h - 1)].Scratched && together(substitute, w));
}

// A random ticket small enough for every outcome to be worked out: its
// pool, legs to run, the legs already run, amount, divisor, misli, unit
// price and cards.
struct TRandomTicket {
    TBetType t;
    std::vector<int> open;
    std::array<std::string, 6> races;
    std::string amount;
    std::int32_t divisor;
    std::string misli, price;
    std::vector<TTicketLeg> legs;
};
TRandomTicket RandomTicket(Random& r, bool bigOne)
{
    const auto t = static_cast<TBetType>(Uniform(r, 0, 3));
    const auto poolLegs = LegFieldsOf(t);
    // Which legs are still to run: any non-empty set of the pool's.
    std::vector<int> open;
    while (open.empty())
        for (int race : poolLegs)
            if (bigOne || Uniform(r, 0, 2) == 0) open.push_back(race);
    const int extreme = Uniform(r, 0, 9);  // 0: shares past the 32-bit counts
    const bool coarse = Uniform(r, 0, 2) == 0;
    std::array<std::string, 6> races;
    for (int race : poolLegs) races[static_cast<std::size_t>(race - 1)] = extreme == 0 ? "99,99" : RandomAgf(r, coarse);
    const std::string amount =
        extreme == 0 ? "5000000" : std::to_string(Uniform(r, 0, 3) == 0 ? Uniform(r, 1, 200) : Uniform(r, 1, 5'000'000));
    const std::int32_t divisor = DivisorFor(t, std::array{5, 7, 7, 7, 5, 0}[static_cast<std::size_t>(Uniform(r, 0, bigOne ? 4 : 5))]);
    const std::string misli = std::to_string(Uniform(r, 0, 3) == 0 ? Uniform(r, 1, 1000) : 1);
    const std::string price = std::vector<std::string>{"", "0,25", "1", "0,01", "3,5"}[static_cast<std::size_t>(Uniform(r, 0, 4))];

    // Cards small enough for every outcome to be worked out.
    const std::uint64_t budget = bigOne ? 100'000 : 1'500;
    std::vector<TTicketLeg> legs;
    std::uint64_t room = budget;
    for (std::size_t leg = 0; leg < open.size(); ++leg) {
        const auto legsLeft = static_cast<double>(open.size() - leg);
        const int size = std::clamp(static_cast<int>(std::pow(static_cast<double>(room), 1 / legsLeft)) + (bigOne ? 0 : Uniform(r, -1, 2)),
                                    1, MaxHorses);
        TTicketLeg ticketLeg;
        for (int horse = 1; horse <= size; ++horse) {
            THorseCard card{RandomAgf(r, coarse), Uniform(r, 0, 6) == 0, Uniform(r, 0, 4) == 0 ? Uniform(r, 1, MaxEkuris) : 0};
            if (extreme == 0 && Uniform(r, 0, 1)) card.Agf = "99,99";
            if (Uniform(r, 0, 15) == 0) card = {"", false, 0};  // no AGF, no eküri
            ticketLeg.Card.Horses.push_back(card);
            ticketLeg.Marks.push_back(Uniform(r, 0, bigOne ? 20 : 2) != 0);
        }
        ticketLeg.Card.Substitute = !bigOne && Uniform(r, 0, 4) == 0 ? Uniform(r, 1, size) : 0;
        room = std::max<std::uint64_t>(1, room / static_cast<std::uint64_t>(size));
        legs.push_back(std::move(ticketLeg));
    }
    return {t, open, races, amount, divisor, misli, price, std::move(legs)};
}

// Six legs of five horses, all marked, of AGFs of 50 to 70 pasted with four
// decimals: half of the legs weighs more than 64 bits hold, and the rule's
// payouts still run from 0 to 2 lira.
TRandomTicket HeavyTicket(Random& r)
{
    TRandomTicket heavy = RandomTicket(r, false);
    heavy.t = btPick6;
    heavy.open = {1, 2, 3, 4, 5, 6};
    heavy.divisor = 7;
    heavy.legs.assign(6, TTicketLeg{});
    for (TTicketLeg& leg : heavy.legs) {
        for (int horse = 0; horse < 5; ++horse)
            leg.Card.Horses.push_back({std::to_string(Uniform(r, 50, 69)) + "," + std::to_string(Uniform(r, 1001, 9999)), false, 0});
        leg.Marks.assign(leg.Card.Horses.size(), true);
    }
    return heavy;
}

// Each leg by the rule: running horses with an AGF weigh in; the marks that win with each.
struct TCovered {
    std::vector<TLegShares> shares;
    std::vector<std::vector<std::pair<const TLegShare*, int>>> covered;
    cpp_int coveredMass = 1, runningMass = 1;
    std::uint64_t combinations = 1;
};
TCovered Covered(const std::vector<int>& open, const std::vector<TTicketLeg>& legs)
{
    TCovered c;
    c.covered.resize(open.size());
    for (std::size_t leg = 0; leg < open.size(); ++leg) c.shares.push_back(ReadLegCard(legs[leg].Card, ","));
    for (std::size_t leg = 0; leg < open.size(); ++leg) {
        const TTicketLeg& ticketLeg = legs[leg];
        c.combinations *= static_cast<std::uint64_t>(std::count(ticketLeg.Marks.begin(), ticketLeg.Marks.end(), true));
        cpp_int runningSum = 0, coveredSum = 0;
        for (const TLegShare& share : c.shares[leg].Shares) {
            const std::int64_t units = Units(ticketLeg.Card.Horses[static_cast<std::size_t>(share.Horse - 1)].Agf);
            runningSum += units;
            int wins = 0;
            for (std::size_t h = 0; h < ticketLeg.Marks.size(); ++h)
                if (ticketLeg.Marks[h] && WinsWith(ticketLeg.Card, c.shares[leg].Substitute, static_cast<int>(h + 1), share.Horse)) ++wins;
            if (wins == 0) continue;
            coveredSum += units;
            c.covered[leg].emplace_back(&share, wins);
        }
        c.coveredMass *= coveredSum;
        c.runningMass *= runningSum;
    }
    return c;
}

}  // namespace

TEST(Ticket, EveryFigureIsWhatTheOutcomesGiveOneByOne)
{
    Random r(20261217);
    int tickets = 0, large = 0, withApart = 0, withMedianApartFromMean = 0;
    std::uint64_t outcomesSeen = 0;
    for (int n = 0; n < 406; ++n) {
        const bool bigOne = n % 40 == 0;  // a few of up to 100,000 outcomes
        // The last six as heavy as can be (HeavyTicket).
        const auto [t, open, races, amount, divisor, misli, price, legs] = n < 400 ? RandomTicket(r, bigOne) : HeavyTicket(r);
        const TTicket ticket = CalculateTicket(t, open, races, amount, divisor, legs, price, misli, ",");
        SCOPED_TRACE("ticket " + std::to_string(n));
        ASSERT_EQ(ticket.Races, open);
        if (!ticket.Problems.empty()) continue;
        ++tickets;

        const TCovered c = Covered(open, legs);
        const auto& covered = c.covered;
        const cpp_int& coveredMass = c.coveredMass;
        const cpp_int& runningMass = c.runningMass;
        const std::uint64_t combinations = c.combinations;
        EXPECT_EQ(ticket.Combinations, combinations);
        EXPECT_EQ(Big(ticket.CoveredMass), coveredMass);
        EXPECT_EQ(Big(ticket.RunningMass), runningMass);
        if (!ticket.Filled) continue;

        // Every outcome through "Hesapla".
        std::vector<Outcome> outcomes;
        std::vector<std::size_t> pick(open.size(), 0);
        const cpp_int perMisli = std::stoll(misli);
        for (bool more = true; more;) {
            std::vector<std::pair<int, const TLegShare*>> winners;
            cpp_int weight = 1, wins = 1;
            for (std::size_t leg = 0; leg < open.size(); ++leg) {
                const auto& [share, count] = covered[leg][pick[leg]];
                winners.emplace_back(open[leg], share);
                weight *= Units(legs[leg].Card.Horses[static_cast<std::size_t>(share->Horse - 1)].Agf);
                wins *= count;
            }
            const TPairCell cell = CalculateWithShares(t, races, amount, divisor, winners, ",");
            outcomes.push_back({cell.Computed ? cpp_int(cell.Estimate.PayoutPerWin) * wins * perMisli : cpp_int(0), weight, cell.Report});
            more = false;
            for (std::size_t leg = 0; leg < open.size() && !more; ++leg) {
                if (++pick[leg] < covered[leg].size())
                    more = true;
                else
                    pick[leg] = 0;
            }
        }
        outcomesSeen += outcomes.size();
        large += outcomes.size() > 20'000 ? 1 : 0;

        // Apart: by report.
        std::map<std::string, std::pair<std::uint64_t, cpp_int>> apart;
        std::vector<Outcome> returns;
        for (const Outcome& o : outcomes) {
            if (o.Report.empty()) {
                returns.push_back(o);
            } else {
                apart[o.Report].first += 1;
                apart[o.Report].second += o.Weight;
            }
        }
        ASSERT_EQ(ticket.Apart.size(), apart.size());
        for (const TTicketApart& a : ticket.Apart) {
            ASSERT_TRUE(apart.count(a.Report)) << a.Report;
            EXPECT_EQ(a.Outcomes, apart[a.Report].first) << a.Report;
            EXPECT_EQ(Big(a.Mass), apart[a.Report].second) << a.Report;
        }
        withApart += apart.empty() ? 0 : 1;
        if (returns.empty()) {
            EXPECT_FALSE(ticket.Lowest);
            continue;
        }

        // Lowest, highest, and the median weighted by chance.
        std::stable_sort(returns.begin(), returns.end(), [](const Outcome& a, const Outcome& b) { return a.Return < b.Return; });
        cpp_int total = 0;
        for (const Outcome& o : returns) total += o.Weight;
        EXPECT_EQ(Big(ticket.ReturnMass), total);
        cpp_int running = 0, median = -1;
        for (const Outcome& o : returns) {
            running += o.Weight;
            if (2 * running >= total) {
                median = o.Return;
                break;
            }
        }
        ASSERT_TRUE(ticket.Lowest && ticket.Median && ticket.Highest);
        EXPECT_EQ(Big(ticket.Lowest->Return), returns.front().Return);
        EXPECT_EQ(Big(ticket.Highest->Return), returns.back().Return);
        EXPECT_EQ(Big(ticket.Median->Return), median);
        // A median apart from the unweighted one shows the weights matter here.
        withMedianApartFromMean += median != returns[(returns.size() - 1) / 2].Return ? 1 : 0;
        // The horses named give the return named, by "Hesapla".
        for (const TTicketOutcome* named : {&*ticket.Lowest, &*ticket.Median, &*ticket.Highest}) {
            std::vector<std::pair<int, const TLegShare*>> winners;
            std::uint64_t wins = 1;
            for (std::size_t leg = 0; leg < open.size(); ++leg) {
                const auto found = std::find_if(covered[leg].begin(), covered[leg].end(),
                                                [&](const auto& c) { return c.first->Horse == named->Horses[leg]; });
                ASSERT_NE(found, covered[leg].end());
                winners.emplace_back(open[leg], found->first);
                wins *= static_cast<std::uint64_t>(found->second);
            }
            const TPairCell cell = CalculateWithShares(t, races, amount, divisor, winners, ",");
            ASSERT_TRUE(cell.Computed);
            EXPECT_EQ(named->Estimate.PayoutPerWin, cell.Estimate.PayoutPerWin);
            EXPECT_EQ(named->Estimate.WinningCount, cell.Estimate.WinningCount);
            EXPECT_EQ(named->Combinations, wins);
            EXPECT_EQ(Big(named->Return), cpp_int(cell.Estimate.PayoutPerWin) * wins * perMisli);
        }

        // More than the cost: price x combinations x misli, in units of 0.0001.
        if (price.empty()) {
            EXPECT_FALSE(ticket.ProfitMass);
        } else {
            ASSERT_TRUE(ticket.ProfitMass);
            const cpp_int cost = cpp_int(Units(price)) * combinations * perMisli;
            cpp_int profit = 0;
            for (const Outcome& o : returns)
                if (o.Return * 10000 > cost) profit += o.Weight;
            EXPECT_EQ(Big(*ticket.ProfitMass), profit);
        }

        // The chart: consecutive ranges from the lowest return's to past the highest's, each with its chance.
        ASSERT_FALSE(ticket.Bins.empty());
        EXPECT_LE(Big(ticket.Bins.front().FromTenths), returns.front().Return * 10);
        EXPECT_GT(Big(ticket.Bins.back().ToTenths), returns.back().Return * 10);
        for (std::size_t i = 0; i < ticket.Bins.size(); ++i) {
            const TTicketBin& bin = ticket.Bins[i];
            if (i > 0) {
                EXPECT_EQ(Big(bin.FromTenths), Big(ticket.Bins[i - 1].ToTenths));
            }
            cpp_int mass = 0;
            const cpp_int from = Big(bin.FromTenths), to = Big(bin.ToTenths);
            for (const Outcome& o : returns)
                if (o.Return * 10 >= from && o.Return * 10 < to) mass += o.Weight;
            EXPECT_EQ(Big(bin.Mass), mass) << FormatRange(bin.FromTenths, bin.ToTenths, ",");
        }
        EXPECT_LE(ticket.Bins.size(), 16u);
    }
    // The cases reach what they are meant to.
    EXPECT_GT(tickets, 250);
    EXPECT_GE(large, 5);
    EXPECT_GT(withApart, 10);
    EXPECT_GT(withMedianApartFromMean, 20);
    EXPECT_GT(outcomesSeen, 200'000u);
}

TEST(Ticket, OnRealResultsEveryFigureIsWhatTheOutcomesGiveOneByOne)
{
    Random r(20261218);
    int tickets = 0, withMedianApartFromMean = 0, withProfit = 0;
    std::uint64_t outcomesSeen = 0;
    for (int n = 0; n < 300; ++n) {
        const bool bigOne = n % 40 == 0;
        // Every fiftieth as heavy as can be.
        const bool heavy = n % 50 == 7;
        TRandomTicket random = heavy ? HeavyTicket(r) : RandomTicket(r, bigOne);
        auto& [t, open, races, amount, divisor, misli, price, legs] = random;
        // Now and then AGFs pasted with four decimals: the weights no longer share a unit.
        if (!heavy && Uniform(r, 0, 3) == 0)
            for (TTicketLeg& leg : legs)
                for (THorseCard& horse : leg.Card.Horses)
                    if (!horse.Agf.empty()) horse.Agf += horse.Agf.find(',') == std::string::npos ? ",0037" : "37";
        // A fit as learning gives one: a constant, a power near -1, a spread.
        TPoolFit fit;
        fit.Pool = t;
        fit.Constant = Uniform(r, -3 * 1024, 4 * 1024) * (Log2One / 1024) + Uniform(r, 0, 1023);
        fit.Exponent = -Log2One + Uniform(r, -300, 400) * (Log2One / 1000);
        fit.Spread = Uniform(r, 0, 1000) * (Log2One / 1000);
        const TTicket ticket = CalculateTicket(t, open, races, amount, divisor, legs, price, misli, ",", &fit);
        SCOPED_TRACE("ticket " + std::to_string(n));
        if (!ticket.Problems.empty()) continue;
        ++tickets;
        EXPECT_TRUE(ticket.RealResults);
        // No amount is needed for these returns: the legs already run are all it reads.
        ASSERT_TRUE(ticket.Filled);
        const TCovered c = Covered(open, legs);
        EXPECT_EQ(Big(ticket.CoveredMass), c.coveredMass);

        // Every outcome through the estimate from real results, its shares in race order.
        std::vector<Outcome> outcomes;
        std::vector<std::size_t> pick(open.size(), 0);
        const cpp_int perMisli = std::stoll(misli);
        for (bool more = true; more;) {
            std::vector<double> shares;
            cpp_int weight = 1, wins = 1;
            for (int race : LegFieldsOf(t)) {
                const auto at = std::find(open.begin(), open.end(), race);
                if (at == open.end()) {
                    shares.push_back(*ReadDecimal(races[static_cast<std::size_t>(race - 1)], ","));
                    continue;
                }
                const auto leg = static_cast<std::size_t>(at - open.begin());
                const auto& [share, count] = c.covered[leg][pick[leg]];
                shares.push_back(*ReadDecimal(share->Text, ","));
                weight *= Units(legs[leg].Card.Horses[static_cast<std::size_t>(share->Horse - 1)].Agf);
                wins *= count;
            }
            outcomes.push_back({cpp_int(EstimateToday(fit, shares).Kurus) * wins * perMisli, weight, {}});
            more = false;
            for (std::size_t leg = 0; leg < open.size() && !more; ++leg) {
                if (++pick[leg] < c.covered[leg].size())
                    more = true;
                else
                    pick[leg] = 0;
            }
        }
        outcomesSeen += outcomes.size();
        std::stable_sort(outcomes.begin(), outcomes.end(), [](const Outcome& a, const Outcome& b) { return a.Return < b.Return; });
        cpp_int total = 0;
        for (const Outcome& o : outcomes) total += o.Weight;
        EXPECT_EQ(Big(ticket.ReturnMass), total);
        cpp_int running = 0, median = -1;
        for (const Outcome& o : outcomes) {
            running += o.Weight;
            if (2 * running >= total) {
                median = o.Return;
                break;
            }
        }
        ASSERT_TRUE(ticket.Lowest && ticket.Median && ticket.Highest);
        EXPECT_EQ(Big(ticket.Lowest->ReturnKurus), outcomes.front().Return);
        EXPECT_EQ(Big(ticket.Highest->ReturnKurus), outcomes.back().Return);
        EXPECT_EQ(Big(ticket.Median->ReturnKurus), median);
        EXPECT_EQ(Big(ticket.Median->Return), median / 100);
        withMedianApartFromMean += median != outcomes[(outcomes.size() - 1) / 2].Return ? 1 : 0;
        // The horses named give the return named.
        for (const TTicketOutcome* named : {&*ticket.Lowest, &*ticket.Median, &*ticket.Highest}) {
            std::vector<double> shares;
            std::uint64_t wins = 1;
            for (int race : LegFieldsOf(t)) {
                const auto at = std::find(open.begin(), open.end(), race);
                if (at == open.end()) {
                    shares.push_back(*ReadDecimal(races[static_cast<std::size_t>(race - 1)], ","));
                    continue;
                }
                const auto leg = static_cast<std::size_t>(at - open.begin());
                const auto found = std::find_if(c.covered[leg].begin(), c.covered[leg].end(),
                                                [&](const auto& covered) { return covered.first->Horse == named->Horses[leg]; });
                ASSERT_NE(found, c.covered[leg].end());
                shares.push_back(*ReadDecimal(found->first->Text, ","));
                wins *= static_cast<std::uint64_t>(found->second);
            }
            const TTodayEstimate today = EstimateToday(fit, shares);
            EXPECT_EQ(named->Today.Kurus, today.Kurus);
            EXPECT_EQ(named->Today.LowKurus, today.LowKurus);
            EXPECT_EQ(named->Combinations, wins);
            EXPECT_EQ(Big(named->ReturnKurus), cpp_int(today.Kurus) * wins * perMisli);
        }
        // More than the cost: kuruş x 100 against the cost in units of 0.0001 lira.
        if (price.empty()) {
            EXPECT_FALSE(ticket.ProfitMass);
        } else {
            ASSERT_TRUE(ticket.ProfitMass);
            const cpp_int cost = cpp_int(Units(price)) * c.combinations * perMisli;
            cpp_int profit = 0;
            for (const Outcome& o : outcomes)
                if (o.Return * 100 > cost) profit += o.Weight;
            EXPECT_EQ(Big(*ticket.ProfitMass), profit);
            withProfit += profit > 0 && profit < total ? 1 : 0;
        }
        // The chart's ranges, in tenths of a lira: ten kuruş each.
        ASSERT_FALSE(ticket.Bins.empty());
        EXPECT_LE(Big(ticket.Bins.front().FromTenths) * 10, outcomes.front().Return);
        EXPECT_GT(Big(ticket.Bins.back().ToTenths) * 10, outcomes.back().Return);
        cpp_int binned = 0;
        for (std::size_t i = 0; i < ticket.Bins.size(); ++i) {
            const TTicketBin& bin = ticket.Bins[i];
            if (i > 0) {
                EXPECT_EQ(Big(bin.FromTenths), Big(ticket.Bins[i - 1].ToTenths));
            }
            cpp_int mass = 0;
            const cpp_int from = Big(bin.FromTenths) * 10, to = Big(bin.ToTenths) * 10;  // in kuruş
            for (const Outcome& o : outcomes)
                if (o.Return >= from && o.Return < to) mass += o.Weight;
            EXPECT_EQ(Big(bin.Mass), mass) << FormatRange(bin.FromTenths, bin.ToTenths, ",");
            binned += mass;
        }
        EXPECT_EQ(binned, total);
        EXPECT_LE(ticket.Bins.size(), 16u);
    }
    EXPECT_GT(tickets, 180);
    EXPECT_GT(withMedianApartFromMean, 20);
    EXPECT_GT(withProfit, 20);
    EXPECT_GT(outcomesSeen, 150'000u);
}
