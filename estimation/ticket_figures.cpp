// SPDX-License-Identifier: MIT
// A ticket's figures from its outcomes, on either scale: the lowest, median
// and highest return with the horses that give them, the chart of its
// chance over ranges of its return, and its chance of returning more than
// it costs.
#include "ticket_outcomes.h"

#include <algorithm>
#include <cassert>
#include <limits>

namespace {

// The preferred numbers of a log scale, in tenths, for each decade: twelve,
// six, three or one steps to it.
const std::array<std::vector<int>, 4> Series{{
    {10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82},
    {10, 15, 22, 33, 47, 68},
    {10, 22, 47},
    {10},
}};
constexpr std::size_t MaxBins = 16;

}  // namespace

// The edges of the chart's ranges over the returns from `lowest` to
// `highest`, all in tenths of a lira: the finest series that needs no more
// than MaxBins ranges; a range of its own below 1 lira when a return is less.
std::vector<TUInt128> BinEdges(TUInt128 lowest, TUInt128 highest)
{
    std::vector<TUInt128> edges;
    for (const std::vector<int>& steps : Series) {
        edges.clear();
        if (lowest < 10) edges.push_back(0);
        if (highest < 10) {
            edges.push_back(10);
            return edges;
        }
        const TUInt128 from = std::max<TUInt128>(lowest, 10), to = highest;
        // Every value of the series from the last at or below `from` to the first above `to`.
        for (TUInt128 decade = 1;; decade *= 10) {
            bool done = false;
            for (int step : steps) {
                const TUInt128 value = decade * static_cast<unsigned>(step);
                if (value <= from) {
                    if (!edges.empty() && edges.back() != 0) edges.pop_back();
                    edges.push_back(value);
                } else {
                    edges.push_back(value);
                    if (value > to) {
                        done = true;
                        break;
                    }
                }
            }
            if (done) break;
        }
        if (edges.size() - 1 <= MaxBins) break;
    }
    return edges;
}

THalves SplitIntoHalves(const std::vector<std::vector<TEntry>>& legs)
{
    const std::size_t k = legs.size();
    std::uint64_t bestSize = std::numeric_limits<std::uint64_t>::max();
    unsigned bestMask = 0;
    for (unsigned mask = 0; mask < (1u << k); ++mask) {
        std::uint64_t size[2] = {1, 1};
        for (std::size_t i = 0; i < k; ++i) size[(mask >> i) & 1] *= legs[i].size();
        if (std::max(size[0], size[1]) < bestSize) {
            bestSize = std::max(size[0], size[1]);
            bestMask = mask;
        }
    }
    THalves halves;
    for (std::size_t i = 0; i < k; ++i) halves.Legs[(bestMask >> i) & 1].push_back(i);
    return halves;
}

void SortRising(std::vector<std::pair<std::uint64_t, std::uint32_t>>& keys)
{
    // A half of six legs lists 13,824: byte by byte they sort in a few
    // passes, where comparisons took most of a recompute's setting up.
    if (keys.size() < 1024) {
        std::sort(keys.begin(), keys.end());
        return;
    }
    std::vector<std::pair<std::uint64_t, std::uint32_t>> other(keys.size());
    for (int shift = 0; shift < 64; shift += 8) {
        std::array<std::size_t, 257> start{};
        for (const auto& key : keys) ++start[((key.first >> shift) & 0xFF) + 1];
        if (std::find(start.begin() + 1, start.end(), keys.size()) != start.end()) continue;  // one byte for all
        for (std::size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
        for (const auto& key : keys) other[start[(key.first >> shift) & 0xFF]++] = key;
        keys.swap(other);
    }
}

void FillFigures(TTicket& ticket, TOutcomes& outcomes, std::uint64_t misli, std::optional<std::uint64_t> price, std::uint64_t perLira)
{
    for (std::size_t pair = 0; pair < outcomes.Pairs(); ++pair) ticket.ReturnMass += outcomes.PaidMass(pair);
    if (ticket.ReturnMass.IsZero()) return;

    // The lowest return and the highest, pair by pair, the first found on a tie.
    std::optional<std::pair<TUInt128, TPick>> lowest, highest;
    for (std::size_t pair = 0; pair < outcomes.Pairs(); ++pair) {
        const TUInt128 w = outcomes.Combinations(pair);
        if (const auto low = outcomes.LeastPaying(pair); low && (!lowest || low->Payout * w < lowest->first))
            lowest.emplace(low->Payout * w, low->Pick);
        if (const auto high = outcomes.MostPaying(pair); high && (!highest || high->Payout * w > highest->first))
            highest.emplace(high->Payout * w, high->Pick);
    }
    assert(lowest && highest);
    // The chance of the outcomes returning at most u per misli, in the scale's unit.
    const auto massAtMost = [&](TUInt128 u) {
        if (u < lowest->first) return TWideCount{};
        if (u >= highest->first) return ticket.ReturnMass;
        TWideCount mass;
        for (std::size_t pair = 0; pair < outcomes.Pairs(); ++pair)
            mass += outcomes.MassPayingAtMost(pair, u / outcomes.Combinations(pair));
        return mass;
    };
    ticket.Lowest = outcomes.OutcomeOf(lowest->second);
    ticket.Highest = outcomes.OutcomeOf(highest->second);

    // The chart: the chance within each range of returns, its edges in tenths of a lira.
    // Below an edge e lie the returns u x misli with u x misli x 10 < e x perLira.
    const TUInt128 m = misli;
    const auto belowEdge = [&](TUInt128 edge) { return (edge * perLira - 1) / 10 / m; };
    const auto fromEdge = [&](TUInt128 edge) { return (edge * perLira + 10 * m - 1) / (10 * m); };
    const std::vector<TUInt128> edges = BinEdges(lowest->first * m * 10 / perLira, (highest->first * m * 10 + perLira - 1) / perLira);
    std::vector<TWideCount> below;
    for (const TUInt128 edge : edges) below.push_back(edge == 0 ? TWideCount{} : massAtMost(belowEdge(edge)));
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) ticket.Bins.push_back({edges[i], edges[i + 1], below[i + 1] - below[i]});

    // The median: the smallest return holding at least half of the chance at
    // or below it. The chart's ranges tell which one holds it.
    const auto half = [&](TWideCount mass) {
        mass += mass;
        return mass >= ticket.ReturnMass;
    };
    const std::size_t upper = static_cast<std::size_t>(std::find_if(below.begin(), below.end(), half) - below.begin());
    // It lies in [lo, hi]: below lo lies less than half, up to hi half or more.
    TUInt128 lo = lowest->first, hi = highest->first;
    TWideCount massBelow, massUpTo = ticket.ReturnMass;
    if (upper < edges.size() && belowEdge(edges[upper]) < hi) {
        hi = belowEdge(edges[upper]);
        massUpTo = below[upper];
    }
    if (upper > 0 && fromEdge(edges[upper - 1]) > lo) {
        lo = fromEdge(edges[upper - 1]);
        massBelow = below[upper - 1];
    }
    // Where the chance crosses half, guessed between the two ends in turn
    // with halving the range: each step keeps the ends' meaning, so the
    // median found is the same whatever the guesses, and the chance spread
    // evenly over a range takes a few steps instead of a step per bit.
    const double target = ticket.ReturnMass.ToDouble() / 2;
    for (bool guess = true; lo < hi; guess = !guess) {
        TUInt128 mid = lo + (hi - lo) / 2;
        const double below = massBelow.ToDouble(), upTo = massUpTo.ToDouble();
        if (guess && upTo > below) {
            const double part = std::clamp((target - below) / (upTo - below), 0.0, 1.0);
            mid = std::min(hi - 1, lo + TUInt128::FromDouble(part * static_cast<double>(hi - lo)));
        }
        const TWideCount mass = massAtMost(mid);
        if (half(mass)) {
            hi = mid;
            massUpTo = mass;
        } else {
            lo = mid + 1;
            massBelow = mass;
        }
    }
    for (std::size_t pair = 0; pair < outcomes.Pairs() && !ticket.Median; ++pair) {
        const TUInt128 w = outcomes.Combinations(pair);
        if (lo % w != 0) continue;
        if (const auto found = outcomes.Paying(pair, lo / w)) ticket.Median = outcomes.OutcomeOf(*found);
    }
    assert(ticket.Median);

    // More than the cost: u x misli > combinations x price x misli, the price in units of 0.0001 lira.
    if (price && *price > 0) ticket.ProfitMass = ticket.ReturnMass - massAtMost(TUInt128{ticket.Combinations} * *price * perLira / 10'000);
}
