// SPDX-License-Identifier: MIT
// The ticket for a budget: hand-worked cards, the lines that say what to
// change, and random small cards against every ticket the budget buys,
// covered as the race-day rules say (worked here, apart from the builder).
#include "budget_report.h"
#include "budget_ticket.h"
#include "ticket_text.h"

#include <boost/multiprecision/cpp_int.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using boost::multiprecision::cpp_int;

const std::array<std::string, 6> SixLegExample{"5,75", "5,42", "75,49", "30,95", "23,14", "10,23"};
const std::array ThreeLegs{4, 5, 6};

THorseCard Runs(std::string agf, int ekuri = 0) { return {std::move(agf), false, ekuri}; }
THorseCard Scratched(std::string agf, int ekuri = 0) { return {std::move(agf), true, ekuri}; }
cpp_int Big(const TWideCount& count) { return cpp_int(count.ToString()); }

std::vector<int> Marked(const std::vector<bool>& marks)
{
    std::vector<int> horses;
    for (std::size_t h = 0; h < marks.size(); ++h)
        if (marks[h]) horses.push_back(static_cast<int>(h + 1));
    return horses;
}

TBudgetTicket Build(const std::vector<TBudgetLeg>& legs, std::string_view budget, std::string_view price = "1",
                    TBudgetAim aim = TBudgetAim::MostChance)
{
    return BuildBudgetTicket(btPick6, ThreeLegs, SixLegExample, "1907864", 7, legs, price, "1", budget, aim, ",");
}

// Legs 4, 5 and 6 of 50/30/20, 40/30/20/10 and 90/10. The best chance of
// each leg with its k heaviest horses: 0,5 0,8 1 | 0,4 0,7 0,9 1 | 0,9 1.
// Over every k1 x k2 x k3 of at most 6 combinations the most is 2 x 3 x 1:
// 0,8 x 0,9 x 0,9 = 0,648 (3 x 2 x 1 gives 0,63, 1 x 3 x 2 0,45, 2 x 2 x 1
// 0,504 at 4). Its steps: 1: 0,18; 2: 0,315 (1 x 2 x 1); 3: 0,405; 4: 0,504;
// 6: 0,648; 8: 0,72 (2 x 4 x 1); 9: 0,81; 12: 0,9 (3 x 4 x 1); 24: 1 (18
// combinations, 3 x 3 x 2, give 0,9 too: no step).
const std::vector<TBudgetLeg> ThreeCards{
    {{{Runs("50"), Runs("30"), Runs("20")}}, {}},
    {{{Runs("40"), Runs("30"), Runs("20"), Runs("10")}}, {}},
    {{{Runs("90"), Runs("10")}}, {}},
};

}  // namespace

TEST(BudgetTicket, ABudgetOfSixCombinationsBuysTwoByThreeByOne)
{
    const TBudgetTicket built = Build(ThreeCards, "6");
    ASSERT_TRUE(built.Problems.empty()) << built.Problems[0];
    EXPECT_EQ(built.MostCombinations, 6u);
    ASSERT_EQ(built.Marks.size(), 3u);
    EXPECT_EQ(Marked(built.Marks[0]), (std::vector<int>{1, 2}));
    EXPECT_EQ(Marked(built.Marks[1]), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Marked(built.Marks[2]), (std::vector<int>{1}));
    EXPECT_TRUE(built.Proven);
    EXPECT_EQ(built.Ticket.Combinations, 6u);
    EXPECT_EQ(built.Ticket.Cost, "6");
    EXPECT_EQ(Big(built.Ticket.CoveredMass), cpp_int(800000) * 900000 * 900000);
    EXPECT_EQ(built.Ticket.CoveredMass, built.Bound);
    // A budget between steps buys the step below it: 7 lira, 6 combinations.
    EXPECT_EQ(Marked(Build(ThreeCards, "7,99").Marks[1]), (std::vector<int>{1, 2, 3}));
    // The curve, step by step.
    const std::vector<std::pair<std::uint64_t, double>> steps{{1, 0.18}, {2, 0.315}, {3, 0.405}, {4, 0.504}, {6, 0.648},
                                                              {8, 0.72}, {9, 0.81},  {12, 0.9},  {24, 1.0}};
    ASSERT_EQ(built.Curve.size(), steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(built.Curve[i].Combinations, steps[i].first);
        EXPECT_NEAR(ChanceOf(built.Curve[i].Mass, built.Ticket.RunningMass), steps[i].second, 1e-12) << steps[i].first;
    }
}

TEST(BudgetTicket, FixedCasesWorkedByHand)
{
    // A banko in the sixth leg, horse 2 (10): that leg is a single on it;
    // the other two within 6: 2 x 3 gives 0,8 x 0,9 = 0,72, 3 x 2 0,7: 0,072.
    std::vector<TBudgetLeg> banko = ThreeCards;
    banko[2].Rules = {THorseRule::Free, THorseRule::Banko};
    TBudgetTicket built = Build(banko, "6");
    ASSERT_TRUE(built.Problems.empty());
    EXPECT_EQ(Marked(built.Marks[2]), std::vector<int>{2});
    EXPECT_EQ(Marked(built.Marks[1]), (std::vector<int>{1, 2, 3}));
    EXPECT_DOUBLE_EQ(ChanceOf(built.Ticket.CoveredMass, built.Ticket.RunningMass), 0.072);

    // An eküri of horses 1 (30) and 2 (25) beside horse 3 (45), two
    // combinations: the eküri is one interest, so 1 and 3 cover it all, and
    // its two horses are never both marked.
    std::vector<TBudgetLeg> ekuri = ThreeCards;
    ekuri[2].Card = {{Runs("30", 1), Runs("25", 1), Runs("45")}};
    built = Build(ekuri, "2");
    EXPECT_EQ(Marked(built.Marks[2]), (std::vector<int>{1, 3}));
    EXPECT_EQ(Marked(built.Marks[0]), std::vector<int>{1});
    EXPECT_DOUBLE_EQ(ChanceOf(built.Ticket.CoveredMass, built.Ticket.RunningMass), 0.5 * 0.4 * 1.0);

    // One combination: the favourite of each leg, 0,5 x 0,4 x 0,9 = 0,18.
    built = Build(ThreeCards, "1");
    for (const auto& leg : built.Marks) EXPECT_EQ(Marked(leg), std::vector<int>{1});
    EXPECT_DOUBLE_EQ(ChanceOf(built.Ticket.CoveredMass, built.Ticket.RunningMass), 0.18);

    // A scratched horse's one mark covers two interests: horse 3, scratched
    // in eküri 1 with horse 2 (30), counts for the substitute, horse 1 (40),
    // and for 2. One combination in this leg covers (40 + 30) / 90, more than
    // the favourite's 40 / 90.
    std::vector<TBudgetLeg> scratched = ThreeCards;
    scratched[2].Card = {{Runs("40"), Runs("30", 1), Scratched("10", 1), Runs("20")}};
    built = Build(scratched, "1");
    EXPECT_EQ(Marked(built.Marks[2]), std::vector<int>{3});
    EXPECT_DOUBLE_EQ(ChanceOf(built.Ticket.CoveredMass, built.Ticket.RunningMass), 0.5 * 0.4 * 70.0 / 90.0);
}

TEST(BudgetTicket, ContradictionsSayWhatToChange)
{
    std::vector<TBudgetLeg> bankos = ThreeCards;
    bankos[0].Rules = {THorseRule::Banko, THorseRule::Banko, THorseRule::Banko};
    bankos[1].Rules = {THorseRule::Banko, THorseRule::Banko};
    std::vector<TBudgetLeg> excluded = ThreeCards;
    excluded[2].Rules = {THorseRule::Excluded, THorseRule::Excluded};
    struct Case {
        const char* name;
        std::vector<TBudgetLeg> legs;
        const char* budget;
        const char* price;
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {"no budget", ThreeCards, "", "1", {"Bütçe girilmedi: kupona kaç lira ayırdığınızı yazın."}},
        {"no unit price", ThreeCards, "10", "", {"Birim fiyat girilmedi: bir kombinasyonun fiyatını yazın."}},
        {"below one combination",
         ThreeCards,
         "0,5",
         "0,75",
         {"Bütçe (0,50 tl) bir kombinasyonun bedelinden (0,75 tl) az: bütçeyi artırın ya da misliyi azaltın."}},
        {"bankos past the budget",
         bankos,
         "5",
         "1",
         {"Bankolarla kupon en az 6 kombinasyon (6 tl) tutuyor, bütçe 5 tl: bütçeyi artırın ya da banko sayısını azaltın."}},
        {"every horse of a leg excluded",
         excluded,
         "5",
         "1",
         {"6.koşu: hiçbir at kupona alınamıyor: en az bir atı hariç olmaktan çıkarın."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TBudgetTicket built = Build(c.legs, c.budget, c.price);
        EXPECT_EQ(built.Problems, c.problems);
        EXPECT_TRUE(built.Marks.empty());
    }
}

namespace {

// ---- Every ticket the budget buys, worked apart from the builder ------------

struct TRandomLeg {
    std::vector<int> Units;  // AGF in units of 0.0001
    std::vector<bool> Scratched;
    std::vector<int> Ekuri;
    std::vector<THorseRule> Rules;
};

std::string AgfText(int units)
{
    std::string text = std::to_string(units / 10000);
    if (units % 10000) {
        char fraction[8];
        std::snprintf(fraction, sizeof fraction, "%04d", units % 10000);
        std::string f = fraction;
        while (f.back() == '0') f.pop_back();
        text += "," + f;
    }
    return text;
}

// The running horses a mark on horse h covers: itself, its eküri, and if it
// is scratched the substitute's interest (the running horse of the most AGF,
// the lowest number on a tie, with its eküri).
std::uint32_t CoverOf(const TRandomLeg& leg, std::size_t h)
{
    std::size_t substitute = leg.Units.size();
    for (std::size_t r = 0; r < leg.Units.size(); ++r)
        if (!leg.Scratched[r] && (substitute == leg.Units.size() || leg.Units[r] > leg.Units[substitute])) substitute = r;
    std::uint32_t cover = 0;
    for (std::size_t r = 0; r < leg.Units.size(); ++r) {
        if (leg.Scratched[r]) continue;
        const bool mate = leg.Ekuri[h] > 0 && leg.Ekuri[h] == leg.Ekuri[r];
        const bool substitutes = leg.Scratched[h] && (r == substitute || (leg.Ekuri[r] > 0 && leg.Ekuri[r] == leg.Ekuri[substitute]));
        if (r == h || mate || substitutes) cover |= 1u << r;
    }
    return cover;
}

// The most covered AGF of a leg for each count of marks (0: none such), over
// every set of horses the bettor's rules allow.
std::vector<std::uint64_t> BestBySize(const TRandomLeg& leg)
{
    const std::size_t n = leg.Units.size();
    std::uint32_t forbidden = 0, bankos = 0;
    for (std::size_t h = 0; h < n; ++h) {
        if (leg.Rules[h] == THorseRule::Excluded && !leg.Scratched[h]) forbidden |= 1u << h;
        if (leg.Rules[h] == THorseRule::Banko) bankos |= 1u << h;
    }
    std::vector<std::uint64_t> best(n + 1, 0);
    for (std::uint32_t set = 1; set < (1u << n); ++set) {
        if (bankos && set != bankos) continue;
        std::uint32_t covered = 0;
        bool allowed = true;
        for (std::size_t h = 0; h < n; ++h) {
            if (!(set >> h & 1)) continue;
            if (leg.Rules[h] == THorseRule::Excluded) allowed = false;
            covered |= CoverOf(leg, h);
        }
        if (!allowed || (covered & forbidden) || covered == 0) continue;
        std::uint64_t weight = 0;
        for (std::size_t r = 0; r < n; ++r)
            if (covered >> r & 1) weight += static_cast<std::uint64_t>(leg.Units[r]);
        const auto size = static_cast<std::size_t>(__builtin_popcount(set));
        best[size] = std::max(best[size], weight);
    }
    return best;
}

// The most mass of any ticket of at most `most` combinations (0: none).
cpp_int BestMass(const std::vector<std::vector<std::uint64_t>>& bySize, std::size_t leg, std::uint64_t most)
{
    if (leg == bySize.size()) return 1;
    cpp_int best = 0;
    for (std::size_t k = 1; k < bySize[leg].size() && k <= most; ++k)
        if (bySize[leg][k] > 0) best = std::max(best, cpp_int(bySize[leg][k]) * BestMass(bySize, leg + 1, most / k));
    return best;
}

}  // namespace

TEST(BudgetTicket, TheMostChanceIsTheBestOfEveryTicketTheBudgetBuys)
{
    std::mt19937_64 random(20261218);
    // The same cards on every platform: the standard distributions differ between libraries.
    const auto uniform = [&](int from, int to) { return from + static_cast<int>(random() % static_cast<std::uint64_t>(to - from + 1)); };
    int withTicket = 0, refused = 0;
    for (int card = 0; card < 1000; ++card) {
        const int legCount = uniform(2, 4);
        std::vector<TRandomLeg> drawn(static_cast<std::size_t>(legCount));
        std::vector<TBudgetLeg> legs;
        std::uint64_t everything = 1;
        for (TRandomLeg& leg : drawn) {
            const int horses = uniform(3, 7);
            for (int h = 0; h < horses; ++h) {
                leg.Units.push_back(uniform(1, 400) * (uniform(0, 3) == 0 ? 25 : 1000));
                leg.Scratched.push_back(uniform(0, 6) == 0);
                leg.Ekuri.push_back(uniform(0, 4) == 0 ? uniform(1, 2) : 0);
                const int rule = uniform(0, 19);
                leg.Rules.push_back(rule == 0 ? THorseRule::Banko : rule <= 2 ? THorseRule::Excluded : THorseRule::Free);
            }
            leg.Scratched[static_cast<std::size_t>(uniform(0, horses - 1))] = false;  // one runs at least
            // Ties of AGF make the substitute a matter of numbers: kept apart here.
            for (std::size_t h = 0; h < leg.Units.size(); ++h) leg.Units[h] += static_cast<int>(h);
            TBudgetLeg budgetLeg;
            for (std::size_t h = 0; h < leg.Units.size(); ++h)
                budgetLeg.Card.Horses.push_back({AgfText(leg.Units[h]), leg.Scratched[h], leg.Ekuri[h]});
            budgetLeg.Rules = leg.Rules;
            legs.push_back(std::move(budgetLeg));
            everything *= static_cast<std::uint64_t>(horses);
        }
        const std::string budget = std::to_string(uniform(1, static_cast<int>(everything)));
        std::vector<int> races;
        for (int i = 6 - legCount + 1; i <= 6; ++i) races.push_back(i);
        const TBudgetTicket built =
            BuildBudgetTicket(btPick6, races, SixLegExample, "1907864", 7, legs, "1", "1", budget, TBudgetAim::MostChance, ",");

        std::vector<std::vector<std::uint64_t>> bySize;
        cpp_int running = 1;
        for (const TRandomLeg& leg : drawn) {
            bySize.push_back(BestBySize(leg));
            std::uint64_t sum = 0;
            for (std::size_t h = 0; h < leg.Units.size(); ++h)
                if (!leg.Scratched[h]) sum += static_cast<std::uint64_t>(leg.Units[h]);
            running *= sum;
        }
        const cpp_int best = BestMass(bySize, 0, std::stoull(budget));
        SCOPED_TRACE("card " + std::to_string(card) + ", budget " + budget);
        if (best == 0) {
            EXPECT_FALSE(built.Problems.empty());
            ++refused;
            continue;
        }
        ASSERT_TRUE(built.Problems.empty()) << built.Problems[0];
        EXPECT_LE(built.Ticket.Combinations, std::stoull(budget));
        EXPECT_EQ(Big(built.Ticket.CoveredMass), best);
        EXPECT_EQ(Big(built.Ticket.RunningMass), running);
        EXPECT_TRUE(built.Proven);
        ++withTicket;
    }
    // Both kinds of card were drawn.
    EXPECT_GT(withTicket, 700);
    EXPECT_GT(refused, 10);
}

TEST(BudgetTicket, AHitThatPaysItsCostAgainstEveryTicketTheBudgetBuys)
{
    // Each outcome pays 1 / q lira, q the product of the legs' shares (the
    // legs already run at 100): long shots pay their cost, favourites not.
    TPoolFit fit;
    fit.Pool = btPick6;
    fit.Constant = 0;
    fit.Exponent = -Log2One;
    fit.Spread = Log2One / 2;
    const std::array<std::string, 6> run{"100", "100", "100", "100", "100", "100"};
    std::mt19937_64 random(1218);
    // The same cards on every platform: the standard distributions differ between libraries.
    const auto uniform = [&](int from, int to) { return from + static_cast<int>(random() % static_cast<std::uint64_t>(to - from + 1)); };
    int cards = 0, best = 0, proven = 0, bounded = 0, boundedBest = 0;
    double worstGap = 0;
    while (cards < 200) {
        const int legCount = uniform(2, 3);
        std::vector<TBudgetLeg> legs(static_cast<std::size_t>(legCount));
        std::uint64_t ways = 1, everything = 1;
        for (TBudgetLeg& leg : legs) {
            const int horses = uniform(2, 5);
            for (int h = 0; h < horses; ++h) {
                leg.Card.Horses.push_back({std::to_string(uniform(2, 40)), uniform(0, 7) == 0 && h > 0, uniform(0, 5) == 0 ? 1 : 0});
                leg.Rules.push_back(uniform(0, 15) == 0 ? THorseRule::Excluded : THorseRule::Free);
            }
            ways *= (1u << horses) - 1;
            everything *= static_cast<std::uint64_t>(horses);
        }
        if (ways > 1500) continue;
        const std::string budget = std::to_string(uniform(1, static_cast<int>(everything)));
        std::vector<int> races;
        for (int i = 6 - legCount + 1; i <= 6; ++i) races.push_back(i);
        // Every other card searched within bounds, not weighed whole, to measure the bounded search.
        const bool boundedSearch = cards % 2 == 1;
        const TProfitSearch search = boundedSearch ? TProfitSearch{1, 40} : TProfitSearch{};
        const TBudgetTicket built =
            BuildBudgetTicket(btPick6, races, run, "", 7, legs, "1", "1", budget, TBudgetAim::MostProfit, ",", &fit, search);
        if (!built.Problems.empty()) continue;
        ++cards;
        const TBudgetTicket most = BuildBudgetTicket(btPick6, races, run, "", 7, legs, "1", "1", budget, TBudgetAim::MostChance, ",", &fit);
        ASSERT_TRUE(built.Ticket.ProfitMass && most.Ticket.ProfitMass);
        // Every set of horses in each leg that marks no hariç horse, covers
        // none, and spends no mark on what the others cover already.
        std::vector<TRandomLeg> drawn;
        for (const TBudgetLeg& leg : legs) {
            TRandomLeg d;
            for (const THorseCard& horse : leg.Card.Horses) {
                d.Units.push_back(std::stoi(horse.Agf) * 10000);
                d.Scratched.push_back(horse.Scratched);
                d.Ekuri.push_back(horse.Ekuri);
            }
            d.Rules = leg.Rules;
            drawn.push_back(std::move(d));
        }
        const auto bettors = [&](std::size_t j, std::uint32_t set) {
            const TRandomLeg& leg = drawn[j];
            std::uint32_t covered = 0, forbidden = 0;
            for (std::size_t h = 0; h < leg.Units.size(); ++h) {
                if (leg.Rules[h] == THorseRule::Excluded && !leg.Scratched[h]) forbidden |= 1u << h;
                if (!(set >> h & 1)) continue;
                if (leg.Rules[h] == THorseRule::Excluded) return false;
                covered |= CoverOf(leg, h);
            }
            for (std::size_t h = 0; h < leg.Units.size(); ++h) {
                if (!(set >> h & 1)) continue;
                std::uint32_t others = 0;
                for (std::size_t m = 0; m < leg.Units.size(); ++m)
                    if (m != h && (set >> m & 1)) others |= CoverOf(leg, m);
                if ((CoverOf(leg, h) & ~others) == 0) return false;
            }
            return covered != 0 && !(covered & forbidden);
        };
        cpp_int top = 0;
        std::vector<std::uint32_t> sets(legs.size(), 1);
        for (;;) {
            std::vector<TTicketLeg> ticket;
            std::uint64_t combinations = 1;
            bool allowed = true;
            for (std::size_t j = 0; j < legs.size(); ++j) {
                std::vector<bool> marks(MaxHorses, false);
                for (std::size_t h = 0; h < legs[j].Card.Horses.size(); ++h) marks[h] = sets[j] >> h & 1;
                allowed = allowed && bettors(j, sets[j]);
                combinations *= static_cast<std::uint64_t>(__builtin_popcount(sets[j]));
                ticket.push_back({legs[j].Card, marks});
            }
            if (allowed && combinations <= std::stoull(budget)) {
                const TTicket judged = CalculateTicket(btPick6, races, run, "", 7, ticket, "1", "1", ",", &fit);
                if (judged.Problems.empty() && judged.ProfitMass) top = std::max(top, Big(*judged.ProfitMass));
            }
            std::size_t j = 0;
            for (; j < legs.size(); ++j) {
                if (++sets[j] < (1u << legs[j].Card.Horses.size())) break;
                sets[j] = 1;
            }
            if (j == legs.size()) break;
        }
        const cpp_int found = Big(*built.Ticket.ProfitMass);
        SCOPED_TRACE("card " + std::to_string(cards) + ", budget " + budget);
        EXPECT_LE(built.Ticket.Combinations, std::stoull(budget));
        EXPECT_LE(found, top);
        EXPECT_GE(found, Big(*most.Ticket.ProfitMass));  // never worse than the most chance's ticket
        EXPECT_GE(Big(built.Bound), top);                // its bound holds
        if (built.Proven) {
            EXPECT_EQ(found, top);
            ++proven;
        }
        best += found == top ? 1 : 0;
        if (boundedSearch) {
            ++bounded;
            boundedBest += found == top ? 1 : 0;
        }
        worstGap = std::max(worstGap, (top - found).convert_to<double>() / Big(built.Ticket.RunningMass).convert_to<double>());
    }
    std::printf("a hit that pays its cost: the best of every ticket on %d of %d cards (%d proven); searched within bounds, the best on %d"
                " of %d; the worst gap %.4f\n",
                best, cards, proven, boundedBest, bounded, worstGap);
    EXPECT_GT(boundedBest, bounded * 3 / 4);
}

TEST(BudgetTicket, TheTicketAsBettorsWriteItReadsBackToTheSameMarks)
{
    // The budget of six's ticket with the sixth leg's horse 1 a banko, misli 2:
    // 6 combinations x 1 lira x 2 = 12 lira. Races 4 to 6 are the six-leg pool's 4th to 6th legs.
    std::vector<TBudgetLeg> legs = ThreeCards;
    legs[2].Rules = {THorseRule::Banko};
    const TBudgetTicket built =
        BuildBudgetTicket(btPick6, ThreeLegs, SixLegExample, "1907864", 7, legs, "1", "2", "12", TBudgetAim::MostChance, ",");
    ASSERT_TRUE(built.Problems.empty());
    std::vector<std::vector<THorseRule>> rules;
    for (const TBudgetLeg& leg : legs) rules.push_back(leg.Rules);
    const std::string text = WrittenTicket(btPick6, "İstanbul", ThreeLegs, built.Marks, rules, built.Ticket);
    EXPECT_EQ(text, "ALTILI GANYAN – İSTANBUL\n4. ayak: 1, 2\n5. ayak: 1, 2, 3\n6. ayak: 1 (banko)\nKombinasyon 6 · Misli 2 · Bedel 12 tl");
    const auto read = ReadWrittenTicket(text);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ((*read)[i].Leg, static_cast<int>(i) + 4);
        EXPECT_EQ((*read)[i].Horses, Marked(built.Marks[i]));
    }
    EXPECT_EQ((*read)[2].Bankos, std::vector<int>{1});
    // The four-leg pool numbers its legs from its first race, the third: race 5 is its 3rd leg.
    const std::array two{5, 6};
    EXPECT_EQ(WrittenTicket(btPick4, "", two, std::vector<std::vector<bool>>{built.Marks[1], built.Marks[2]}, {}, built.Ticket)
                  .starts_with("DÖRTLÜ GANYAN\n3. ayak: 1, 2, 3\n4. ayak: 1\n"),
              true);
    // Texts that are not a ticket's legs read as none, or lose only their broken lines.
    EXPECT_FALSE(ReadWrittenTicket(""));
    EXPECT_FALSE(ReadWrittenTicket("Kombinasyon 6 · Misli 2"));
    EXPECT_FALSE(ReadWrittenTicket("1. ayak: 25"));
    EXPECT_FALSE(ReadWrittenTicket("x. ayak: 1"));
    EXPECT_EQ(ReadWrittenTicket("1. ayak: 3, x\r\n2. ayak: 7\r\n")->size(), 1u);
}

// The three cards above at 7,99 lira: 7 combinations, so the 2 x 3 x 1 step of 0,648.
// The curve's table reads it at 1, 2, 5, 10 and 20 combinations and all 24,
// the budget's 7 among them: 0,18 0,315 0,504 (the step of 4) 0,648 0,81
// (of 9) 0,9 (of 12) and 1. On the log axis 7 of 24 lies at ln 7 / ln 24.
TEST(BudgetReport, TheVerdictAndTheCurveAsReadAndDrawn)
{
    const TBudgetTicket built = Build(ThreeCards, "7,99");
    const TBudgetReport report = ReportBudget(built, TBudgetAim::MostChance, ",");
    EXPECT_EQ(report.Verdict, "En yüksek isabet şansı (AGF'ye göre) %64,8: bu bütçeyle bundan yükseği yok.");
    EXPECT_EQ(report.BudgetLabel, "Bütçeyle 7 kombinasyon (7 tl): %64,8");
    EXPECT_NEAR(report.Budget.At, std::log(7.0) / std::log(24.0), 1e-12);
    EXPECT_NEAR(report.Budget.Share, 0.648, 1e-12);
    std::vector<std::vector<std::string>> rows;
    for (const TBudgetCurveRow& row : report.Rows) rows.push_back({row.Combinations, row.Cost, row.Chance, row.Chosen ? "*" : ""});
    EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{{"1", "1 tl", "%18", ""},
                                                           {"2", "2 tl", "%31,5", ""},
                                                           {"5", "5 tl", "%50,4", ""},
                                                           {"7", "7 tl", "%64,8", "*"},
                                                           {"10", "10 tl", "%81", ""},
                                                           {"20", "20 tl", "%90", ""},
                                                           {"24", "24 tl", "%100", ""}}));
    ASSERT_EQ(report.Points.size(), 9u);
    EXPECT_EQ(report.Points.front().At, 0);
    EXPECT_NEAR(report.Points[4].At, std::log(6.0) / std::log(24.0), 1e-12);
    EXPECT_NEAR(report.Points[4].Share, 0.648, 1e-12);
    EXPECT_EQ(report.Points.back().At, 1);
    ASSERT_EQ(report.XTicks.size(), 3u);
    EXPECT_EQ(report.XTicks[1].Label, "10 tl");
    EXPECT_NEAR(report.XTicks[1].At, std::log(10.0) / std::log(24.0), 1e-12);
    EXPECT_EQ(report.XTicks[2].Label, "24 tl");
    EXPECT_EQ(report.XTicks[2].At, 1);
    // Every horse free, so the curve reaches 100 %, its axis's top.
    EXPECT_EQ(report.YTicks.back().Label, "%100");
    EXPECT_NEAR(report.Points[4].Height, 0.648, 1e-12);
    // A price of 2,5 and misli 2: one combination costs 5 lira, so 40 lira buy 8.
    const TBudgetTicket dear =
        BuildBudgetTicket(btPick6, ThreeLegs, SixLegExample, "1907864", 7, ThreeCards, "2,5", "2", "40", TBudgetAim::MostChance, ",");
    EXPECT_EQ(ReportBudget(dear, TBudgetAim::MostChance, ",").BudgetLabel, "Bütçeyle 8 kombinasyon (40 tl): %72");
    // The sixth leg's 90 left out: at most 0,1 of the chance, so the axis ends at 10 %, in quarters.
    std::vector<TBudgetLeg> without = ThreeCards;
    without[2].Rules = {THorseRule::Excluded};
    const TBudgetReport low = ReportBudget(Build(without, "6"), TBudgetAim::MostChance, ",");
    std::vector<std::string> quarters;
    for (const TBudgetTick& tick : low.YTicks) quarters.push_back(tick.Label);
    EXPECT_EQ(quarters, (std::vector<std::string>{"%0", "%2,5", "%5", "%7,5", "%10"}));
    EXPECT_NEAR(low.Points.back().Height, 1, 1e-12);
    // No ticket, no report.
    EXPECT_TRUE(ReportBudget(Build(ThreeCards, "0,5"), TBudgetAim::MostChance, ",").Verdict.empty());
}

// A hit that pays its cost, proven or bounded: 8,1 % reached of at most 9,3 %, 1,2 points apart.
TEST(BudgetReport, AHitThatPaysItsCostSaysHowFarFromTheBestItMayBe)
{
    TBudgetTicket built = Build(ThreeCards, "6");
    built.Ticket.RunningMass = 1000;
    built.Ticket.ProfitMass = TWideCount{81};
    built.Bound = 93;
    built.Proven = false;
    EXPECT_EQ(ReportBudget(built, TBudgetAim::MostProfit, ",").Verdict,
              "Bedelini çıkaran isabet şansı (AGF'ye göre) %8,1; bu bütçeyle en iyisi en çok %9,3 olabilir (fark en çok 1,2 puan).");
    built.Proven = true;
    EXPECT_EQ(ReportBudget(built, TBudgetAim::MostProfit, ",").Verdict,
              "Bedelini çıkaran isabet şansı (AGF'ye göre) %8,1: bu bütçeyle bundan yükseği yok.");
}

TEST(BudgetReport, WhatKuponuKurDidInOneLine)
{
    EXPECT_EQ(TicketNotice(TicketBuiltNotice,
                           "ALTILI GANYAN – İSTANBUL\n4. ayak: 1, 2\n6. ayak: 1 (banko)\nKombinasyon 6 · Misli 2 · Bedel 12 tl"),
              "Kupon kuruldu: 4. ayak: 1, 2; 6. ayak: 1 (banko); Kombinasyon 6, Misli 2, Bedel 12 tl.");
}
