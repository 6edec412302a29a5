// SPDX-License-Identifier: MIT
// A ticket's figures (cost, chance, lowest, median and highest return, the
// chart's ranges) recomputed after a change, against brute force: every
// outcome through "Hesapla", one by one, then sorted. Tickets of 10^3, 10^5
// and 24^6 outcomes on the six-leg example's pool. Built natively and by
// emscripten (run under node), so bench/web_bench.py can set them side by
// side. Prints one line of JSON: milliseconds per recompute in each round,
// and brute force's time, measured whole up to 10^5 outcomes and, for the
// largest, over its first 10^6 outcomes and scaled (--whole: all of them).
#include "ticket.h"

#include "number_text.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A leg of n horses whose AGFs add up to about 100, as a race's do, all marked.
TTicketLeg Leg(int n, int seed)
{
    TTicketLeg leg;
    unsigned state = static_cast<unsigned>(seed) * 2654435761u + 1;
    std::vector<int> weights;
    int total = 0;
    for (int h = 0; h < n; ++h) {
        state = state * 1103515245u + 12345u;
        weights.push_back(static_cast<int>(state >> 16) % 1000 + 50);
        total += weights.back();
    }
    for (int h = 0; h < n; ++h) {
        const int hundredths = std::max(1, weights[static_cast<std::size_t>(h)] * 10000 / total);
        leg.Card.Horses.push_back(
            {std::to_string(hundredths / 100) + "," + std::to_string(hundredths / 10 % 10) + std::to_string(hundredths % 10), false, 0});
    }
    leg.Marks.assign(static_cast<std::size_t>(n), true);
    return leg;
}

struct TCase {
    const char* Name;
    std::vector<int> Races;
    std::vector<int> Horses;   // per leg to run
    bool RealResults = false;  // the returns the estimate from real results
};

// A six-leg fit as the project's table teaches it: about 0,9 / q^0,97.
TPoolFit SixLegFit()
{
    TPoolFit fit;
    fit.Pool = btPick6;
    fit.Constant = -Log2One / 7;
    fit.Exponent = -Log2One + Log2One / 32;
    fit.Spread = Log2One / 2;
    return fit;
}

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Every outcome through "Hesapla", the figures then read off the sorted list;
// stops after `limit` outcomes. Returns how many it did.
std::uint64_t BruteForce(TBetType t, const std::vector<int>& races, const std::array<std::string, 6>& texts,
                         const std::vector<TTicketLeg>& legs, std::uint64_t limit, std::uint64_t& checksum)
{
    std::vector<TLegShares> shares;
    for (const TTicketLeg& leg : legs) shares.push_back(ReadLegCard(leg.Card, ","));
    std::vector<std::pair<std::int64_t, double>> returns;
    std::vector<std::size_t> pick(legs.size(), 0);
    std::uint64_t done = 0;
    for (bool more = true; more && done < limit; ++done) {
        std::vector<std::pair<int, const TLegShare*>> winners;
        double weight = 1;
        for (std::size_t leg = 0; leg < legs.size(); ++leg) {
            winners.emplace_back(races[leg], &shares[leg].Shares[pick[leg]]);
            weight *= std::stod(legs[leg].Card.Horses[pick[leg]].Agf);
        }
        const TPairCell cell = CalculateWithShares(t, texts, "1907864", 7, winners, ",");
        returns.emplace_back(cell.Estimate.PayoutPerWin, weight);
        more = false;
        for (std::size_t leg = 0; leg < legs.size() && !more; ++leg) {
            if (++pick[leg] < shares[leg].Shares.size())
                more = true;
            else
                pick[leg] = 0;
        }
    }
    std::sort(returns.begin(), returns.end());
    checksum += static_cast<std::uint64_t>(returns.front().first + returns.back().first);
    return done;
}

// The same on the scale of real results: each outcome's estimate from its shares, then sorted.
std::uint64_t BruteForceToday(const TPoolFit& fit, const std::vector<TTicketLeg>& legs, std::uint64_t limit, std::uint64_t& checksum)
{
    std::vector<TLegShares> shares;
    for (const TTicketLeg& leg : legs) shares.push_back(ReadLegCard(leg.Card, ","));
    std::vector<std::pair<std::uint64_t, double>> returns;
    std::vector<std::size_t> pick(legs.size(), 0);
    std::uint64_t done = 0;
    for (bool more = true; more && done < limit; ++done) {
        std::vector<double> values;
        double weight = 1;
        for (std::size_t leg = 0; leg < legs.size(); ++leg) {
            values.push_back(ReadDecimal(shares[leg].Shares[pick[leg]].Text, ",").value_or(0));
            weight *= values.back();
        }
        returns.emplace_back(EstimateToday(fit, values).Kurus, weight);
        more = false;
        for (std::size_t leg = 0; leg < legs.size() && !more; ++leg) {
            if (++pick[leg] < shares[leg].Shares.size())
                more = true;
            else
                pick[leg] = 0;
        }
    }
    std::sort(returns.begin(), returns.end());
    checksum += static_cast<std::uint64_t>(returns.front().first + returns.back().first);
    return done;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool whole = argc > 1 && std::strcmp(argv[1], "--whole") == 0;
    const std::array<std::string, 6> example{"5,75", "5,42", "75,49", "30,95", "23,14", "10,23"};
    const TCase cases[] = {
        {"1e3", {4, 5, 6}, {10, 10, 10}},
        {"1e5", {2, 3, 4, 5, 6}, {10, 10, 10, 10, 10}},
        {"24^6", {1, 2, 3, 4, 5, 6}, {24, 24, 24, 24, 24, 24}},
        {"24^6 real results", {1, 2, 3, 4, 5, 6}, {24, 24, 24, 24, 24, 24}, true},
    };
    const TPoolFit fit = SixLegFit();
    constexpr int Rounds = 15;
    std::uint64_t checksum = 0;  // 64 bits on every target: size_t is 32 in WebAssembly
    std::string out = "{";
    for (const TCase& c : cases) {
        std::vector<TTicketLeg> legs;
        std::uint64_t outcomes = 1;
        for (std::size_t i = 0; i < c.Races.size(); ++i) {
            legs.push_back(Leg(c.Horses[i], static_cast<int>(i) + c.Races[i] * 7));
            outcomes *= static_cast<std::uint64_t>(c.Horses[i]);
        }
        std::array<std::string, 6> texts = example;
        for (int race : c.Races) texts[static_cast<std::size_t>(race - 1)] = "";

        // A change between rounds, as a bettor makes one: a horse's AGF.
        std::string rounds;
        for (int round = 0; round < Rounds; ++round) {
            legs[0].Card.Horses[0].Agf = round % 2 ? "1,5" : "1";
            const auto start = std::chrono::steady_clock::now();
            const TTicket ticket =
                CalculateTicket(btPick6, c.Races, texts, "1907864", 7, legs, "0,25", "1", ",", c.RealResults ? &fit : nullptr);
            const double ms = Ms(std::chrono::steady_clock::now() - start);
            checksum += ticket.Bins.size() + (ticket.Median ? static_cast<std::uint64_t>(ticket.Median->Return) : 0);
            rounds += (round ? "," : "") + std::to_string(ms);
        }
        if (c.RealResults) {
            // Brute force on this scale: every outcome's estimate, its terms summed, then sorted.
            const auto start = std::chrono::steady_clock::now();
            const std::uint64_t done =
                BruteForceToday(fit, legs, whole ? outcomes : std::min<std::uint64_t>(outcomes, 1'000'000), checksum);
            const double bruteMs = Ms(std::chrono::steady_clock::now() - start) * static_cast<double>(outcomes) / static_cast<double>(done);
            out += std::string(out.size() > 1 ? "," : "") + "\"" + c.Name + "\":{\"outcomes\":" + std::to_string(outcomes) + ",\"ms\":[" +
                   rounds + "],\"bruteForceMs\":" + std::to_string(bruteMs) + ",\"bruteForceMeasured\":" + std::to_string(done) + "}";
            continue;
        }
        const std::uint64_t limit = whole ? outcomes : std::min<std::uint64_t>(outcomes, 1'000'000);
        const auto start = std::chrono::steady_clock::now();
        const std::uint64_t done = BruteForce(btPick6, c.Races, texts, legs, limit, checksum);
        const double bruteMs = Ms(std::chrono::steady_clock::now() - start) * static_cast<double>(outcomes) / static_cast<double>(done);
        out += std::string(out.size() > 1 ? "," : "") + "\"" + c.Name + "\":{\"outcomes\":" + std::to_string(outcomes) + ",\"ms\":[" +
               rounds + "],\"bruteForceMs\":" + std::to_string(bruteMs) + ",\"bruteForceMeasured\":" + std::to_string(done) + "}";
    }
    std::printf("%s,\"checksum\":%s}\n", out.c_str(), std::to_string(checksum).c_str());
    return 0;
}
