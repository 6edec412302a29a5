// SPDX-License-Identifier: MIT
// The ticket for a budget: six legs of 24 horses at several budgets, the
// most chance with its curve and a hit that pays its cost, beside the
// exhaustive search over every ticket on small cards (its floor: what any
// program proving the best must weigh without the curve's shortcut). JSON
// out; the page's core runs the same under node (the web-bench preset).
#include "budget_ticket.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

std::vector<TBudgetLeg> Card(int legs, int horses, std::uint64_t seed)
{
    std::mt19937_64 random(seed);
    std::vector<TBudgetLeg> card(static_cast<std::size_t>(legs));
    for (TBudgetLeg& leg : card)
        for (int h = 0; h < horses; ++h)
            leg.Card.Horses.push_back({std::to_string(1 + random() % 30) + "," + std::to_string(random() % 100), random() % 12 == 0,
                                       random() % 8 == 0 ? static_cast<int>(1 + random() % 2) : 0});
    return card;
}

// Every set of horses in each leg within the budget, judged by its covered AGF.
double Exhaustive(const std::vector<TBudgetLeg>& card, std::uint64_t most)
{
    std::vector<std::vector<std::pair<std::uint64_t, double>>> sets;  // per leg: (size, chance) of each set
    for (const TBudgetLeg& leg : card) {
        std::vector<std::pair<std::uint64_t, double>> leg_;
        const std::size_t n = leg.Card.Horses.size();
        for (std::uint32_t set = 1; set < (1u << n); ++set) {
            double covered = 0, all = 0;
            for (std::size_t h = 0; h < n; ++h) {
                const double agf = std::stod(leg.Card.Horses[h].Agf);
                if (leg.Card.Horses[h].Scratched) continue;
                all += agf;
                if (set >> h & 1) covered += agf;
            }
            leg_.push_back({static_cast<std::uint64_t>(__builtin_popcount(set)), covered / all});
        }
        sets.push_back(std::move(leg_));
    }
    double best = 0;
    std::vector<std::size_t> at(card.size(), 0);
    for (;;) {
        std::uint64_t n = 1;
        double chance = 1;
        for (std::size_t j = 0; j < card.size(); ++j) {
            n *= sets[j][at[j]].first;
            chance *= sets[j][at[j]].second;
        }
        if (n <= most) best = std::max(best, chance);
        std::size_t j = 0;
        for (; j < card.size(); ++j) {
            if (++at[j] < sets[j].size()) break;
            at[j] = 0;
        }
        if (j == card.size()) break;
    }
    return best;
}

}  // namespace

int main()
{
    const std::array<std::string, 6> none{};
    const std::array six{1, 2, 3, 4, 5, 6};
    std::string out = "{";
    std::uint64_t checksum = 0;
    TPoolFit fit;
    fit.Pool = btPick6;
    fit.Constant = 10 * Log2One;
    fit.Exponent = -Log2One;
    fit.Spread = Log2One / 4;
    const std::vector<TBudgetLeg> big = Card(6, 24, 1);
    for (const char* budget : {"100", "5000", "250000", "50000000"}) {
        for (TBudgetAim aim : {TBudgetAim::MostChance, TBudgetAim::MostProfit}) {
            std::string rounds;
            std::size_t steps = 0;
            for (int round = 0; round < 9; ++round) {
                const auto start = std::chrono::steady_clock::now();
                const TBudgetTicket built = BuildBudgetTicket(btPick6, six, none, "", 7, big, "1", "1", budget, aim, ",", &fit);
                rounds += (round ? "," : "") + std::to_string(Ms(std::chrono::steady_clock::now() - start));
                steps = built.Curve.size();
                checksum += built.Ticket.Combinations + (built.Ticket.ProfitMass ? built.Ticket.ProfitMass->ToDouble() > 0 : 0);
            }
            out += std::string(out.size() > 1 ? "," : "") + "\"" + (aim == TBudgetAim::MostChance ? "most chance " : "pays its cost ") +
                   budget + "\":{\"ms\":[" + rounds + "],\"steps\":" + std::to_string(steps) + "}";
        }
    }
    // Small cards, the builder beside every ticket weighed.
    for (const auto& [legs, horses] : {std::pair{3, 6}, std::pair{4, 5}, std::pair{4, 7}}) {
        const std::vector<TBudgetLeg> small = Card(legs, horses, 2);
        std::vector<int> races;
        for (int i = 6 - legs + 1; i <= 6; ++i) races.push_back(i);
        const std::string budget = std::to_string(static_cast<int>(std::pow(horses, legs) / 3));
        auto start = std::chrono::steady_clock::now();
        const TBudgetTicket built =
            BuildBudgetTicket(btPick6, races, none, "", 7, small, "1", "1", budget, TBudgetAim::MostChance, ",", &fit);
        const double builder = Ms(std::chrono::steady_clock::now() - start);
        start = std::chrono::steady_clock::now();
        const double best = Exhaustive(small, std::stoull(budget));
        const double exhaustive = Ms(std::chrono::steady_clock::now() - start);
        checksum += built.Ticket.Combinations + static_cast<std::uint64_t>(best * 1e6);
        out += ",\"" + std::to_string(legs) + " legs of " + std::to_string(horses) + "\":{\"builderMs\":" + std::to_string(builder) +
               ",\"exhaustiveMs\":" + std::to_string(exhaustive) + "}";
    }
    std::printf("%s,\"checksum\":%s}\n", out.c_str(), std::to_string(checksum).c_str());
    return 0;
}
