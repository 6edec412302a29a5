// SPDX-License-Identifier: MIT
#include "ticket.h"

#include "number_text.h"
#include "payout_estimate.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <numeric>
#include <utility>

std::vector<int> LegsToRunOf(TBetType t, std::span<const int> races)
{
    const auto legs = LegFieldsOf(t);
    const bool rising = std::adjacent_find(races.begin(), races.end(), std::greater_equal<>()) == races.end();
    const bool allLegs =
        std::all_of(races.begin(), races.end(), [&](int race) { return std::find(legs.begin(), legs.end(), race) != legs.end(); });
    if (!races.empty() && rising && allLegs) return {races.begin(), races.end()};
    const std::size_t k = std::clamp<std::size_t>(races.size(), 1, legs.size());
    return {legs.end() - static_cast<std::ptrdiff_t>(k), legs.end()};
}

double ChanceOf(const TWideCount& mass, const TWideCount& of) { return of.IsZero() ? 0 : mass.ToDouble() / of.ToDouble(); }

namespace {

// A chance weighs a horse by its AGF in units of 0.0001: a typed AGF has at
// most four decimals, and 99,99 is 999900 of them.
constexpr int AgfDecimals = 4;
constexpr std::uint64_t MaxAgfUnits = 999'900;
// A unit price is read to four decimals: kuruş when typed, finer when pasted.
constexpr int PriceDecimals4 = 4;

// Counts past 32 bits, and the errors past them, in the order a growing
// winning share reaches them; below them an ordinal is the count N itself.
constexpr std::uint64_t OrdinalRange = std::uint64_t{1} << 31;  // ERangeError
constexpr std::uint64_t OrdinalInvalid = OrdinalRange + 1;      // EInvalidOp
constexpr std::uint64_t OrdinalOverflow = OrdinalRange + 2;     // q itself overflows

// Products of shares are compared in double arithmetic to a relative error
// far below this; pairs closer than this to a threshold are worked exactly.
constexpr double Slack = 0x1p-40;

// One or more covered running horses of a leg that pay alike: the same share
// value and as many of the ticket's combinations.
struct TEntry {
    int Horse;                   // the lowest number among them, named for all
    double Value;                // the share as "Hesapla" reads it
    std::uint64_t Weight;        // their AGFs, summed
    std::uint64_t Count;         // how many horses
    std::uint64_t Combinations;  // the ticket's combinations that win with it
    const TLegShare* Share;
};

// A non-negative double's bits rise with it. (std::bit_cast is missing from
// the WebAssembly build's library.)
std::uint64_t BitsOf(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

double DoubleOf(std::uint64_t bits)
{
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

struct TTally {
    TWideCount Mass;
    std::uint64_t Count = 0;
};

// Positive doubles with their places, rising, ties in place order. A half
// of six legs lists 13,824: byte by byte they sort in a few passes, where
// comparisons took most of a recompute's setting up.
void SortRising(std::vector<std::pair<double, std::uint32_t>>& keys)
{
    if (keys.size() < 1024) {
        std::sort(keys.begin(), keys.end());
        return;
    }
    std::vector<std::pair<double, std::uint32_t>> other(keys.size());
    for (int shift = 0; shift < 64; shift += 8) {
        std::array<std::size_t, 257> start{};
        for (const auto& key : keys) ++start[((BitsOf(key.first) >> shift) & 0xFF) + 1];
        if (std::find(start.begin() + 1, start.end(), keys.size()) != start.end()) continue;  // one byte for all
        for (std::size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
        for (const auto& key : keys) other[start[(BitsOf(key.first) >> shift) & 0xFF]++] = key;
        keys.swap(other);
    }
}

// Every outcome the ticket wins, as the pairs of two halves of its legs. Each
// half lists its winners once with the product of their shares, rising, so a
// question about all outcomes ("how much chance returns at most r?") costs a
// pass over the two lists instead of one evaluation per outcome. Rounding is
// left to the exact arithmetic: pairs the double products cannot tell from a
// threshold are worked out as "Hesapla" works them.
class TOutcomeSpace {
public:
    struct TItem {
        double Approx;  // the product of its shares in double arithmetic
        TUInt128 Weight;
        std::uint64_t Count;
        std::array<std::uint8_t, 6> Pick;  // the entry in each of the half's legs
    };
    struct TClass {
        std::uint64_t Combinations;  // of the half's legs, multiplied
        std::vector<TItem> Items;
        std::vector<double> Approx;            // the items', apart: the passes read little else
        std::vector<TUInt128> WeightFrom;      // sums from each item on
        std::vector<std::uint64_t> CountFrom;  // likewise
    };
    struct TPair {
        const TClass* A;
        const TClass* B;
        std::uint64_t Combinations;
        TTally All, Errors;  // every outcome of the pair, and those past the counts
    };
    struct TFound {
        const TItem* A;
        const TItem* B;
        double Q;
    };

    TOutcomeSpace(const std::vector<std::vector<TEntry>>& legs, std::vector<std::size_t> positions, TEstimateInputs inputs,
                  std::int64_t powerOfTen)
        : legs_(legs), positions_(std::move(positions)), inputs_(std::move(inputs)), powerOfTen_(powerOfTen)
    {
        // The legs already run, multiplied as a fraction and a power of two: pasted values may pass a double's range.
        std::vector<bool> open(inputs_.Legs.size(), false);
        for (std::size_t p : positions_) open[p] = true;
        for (std::size_t i = 0; i < inputs_.Legs.size(); ++i) {
            if (open[i]) continue;
            int e = 0;
            fixed_.first = std::frexp(fixed_.first * inputs_.Legs[i], &e);
            fixed_.second += e;
        }
        SplitLegs();
        for (const TClass& a : halves_[0])
            for (const TClass& b : halves_[1]) pairs_.push_back({&a, &b, a.Combinations * b.Combinations, {}, {}});
        errorStart_ = QMin(OrdinalRange);
        for (TPair& pair : pairs_) {
            pair.All = AtLeast(pair, 0);
            pair.Errors = AtLeast(pair, errorStart_);
        }
    }

    const std::vector<TPair>& Pairs() const { return pairs_; }
    double ErrorStart() const { return errorStart_; }

    // The ordinal of a winning share: N, or an error past it.
    std::uint64_t Ordinal(double q) const
    {
        if (std::isinf(q)) return OrdinalOverflow;
        try {
            return static_cast<std::uint64_t>(WinningCountOf(inputs_.PlayedCombinations, q));
        } catch (const ERangeError&) {
            return OrdinalRange;
        } catch (const EInvalidOp&) {
            return OrdinalInvalid;
        }
    }

    // The smallest share (an infinity included) whose ordinal is o or more.
    double QMin(std::uint64_t o)
    {
        if (auto found = std::find_if(qMin_.begin(), qMin_.end(), [&](const auto& known) { return known.first == o; });
            found != qMin_.end())
            return found->second;
        std::uint64_t lo = 0, hi = BitsOf(std::numeric_limits<double>::infinity());
        double q = 0;
        if (Ordinal(0) < o) {
            // Near (o - 1/2) / K first: the rounding of K q moves it a few units at most.
            const double guess = (static_cast<double>(o) - 0.5) / inputs_.PlayedCombinations;
            if (std::isfinite(guess) && guess > 0) {
                const std::uint64_t below = BitsOf(guess * (1 - 0x1p-30)), above = BitsOf(guess * (1 + 0x1p-30));
                if (Ordinal(DoubleOf(below)) < o) lo = below;
                if (Ordinal(DoubleOf(above)) >= o) hi = above;
            }
            while (hi - lo > 1) {
                const std::uint64_t mid = lo + (hi - lo) / 2;
                (Ordinal(DoubleOf(mid)) < o ? lo : hi) = mid;
            }
            q = DoubleOf(hi);
        }
        qMin_.emplace_back(o, q);
        return q;
    }

    // The smallest count whose payout is p or less; OrdinalRange when none is.
    std::uint64_t NMin(TUInt128 p)
    {
        if (p >= OrdinalRange) return 1;
        const auto payout = [&](std::uint64_t n) -> std::int64_t {
            try {
                return PayoutOf(inputs_.Amount, static_cast<std::int32_t>(n));
            } catch (const EEstimateError&) {
                return std::numeric_limits<std::int64_t>::max();
            }
        };
        const auto limit = static_cast<std::int64_t>(static_cast<std::uint64_t>(p));
        if (payout(1) <= limit) return 1;
        std::uint64_t lo = 1, hi = OrdinalRange - 1;
        if (payout(hi) > limit) return OrdinalRange;
        while (hi - lo > 1) {
            const std::uint64_t mid = lo + (hi - lo) / 2;
            (payout(mid) > limit ? lo : hi) = mid;
        }
        return hi;
    }

    std::int32_t PayoutAt(double q) const { return PayoutOf(inputs_.Amount, WinningCountOf(inputs_.PlayedCombinations, q)); }

    // The outcomes of a pair whose winning share is q or more.
    TTally AtLeast(const TPair& pair, double q) const
    {
        const TClass& a = *pair.A;
        const TClass& b = *pair.B;
        const double threshold = Threshold(q);
        TTally tally;
        if (threshold == 0) {
            tally.Mass = Scaled(TWideCount::Product(a.WeightFrom.front(), b.WeightFrom.front()));
            tally.Count = a.CountFrom.front() * b.CountFrom.front();
            return tally;
        }
        if (std::isinf(threshold)) return tally;
        TProductSum mass;
        std::size_t maybe = b.Items.size(), surely = b.Items.size();
        for (const TItem& x : a.Items) {
            const double t = threshold / x.Approx;
            while (maybe > 0 && b.Approx[maybe - 1] >= t * (1 - Slack)) --maybe;
            while (surely > 0 && b.Approx[surely - 1] >= t * (1 + Slack)) --surely;
            mass.Add(x.Weight, b.WeightFrom[surely]);
            tally.Count += x.Count * b.CountFrom[surely];
            for (std::size_t i = maybe; i < surely; ++i) {
                if (ExactQ(x, b.Items[i]) < q) continue;
                mass.Add(x.Weight, b.Items[i].Weight);
                tally.Count += x.Count * b.Items[i].Count;
            }
        }
        tally.Mass = Scaled(mass.Total());
        return tally;
    }

    // The pair's outcome with the smallest winning share.
    TFound Lowest(const TPair& pair) const
    {
        const auto near = [](const std::vector<TItem>& items) {
            const double limit = items.front().Approx * (1 + 4 * Slack);
            return std::find_if(items.begin(), items.end(), [&](const TItem& item) { return item.Approx > limit; }) - items.begin();
        };
        const auto nearA = near(pair.A->Items), nearB = near(pair.B->Items);
        TFound best{nullptr, nullptr, std::numeric_limits<double>::infinity()};
        for (std::ptrdiff_t i = 0; i < nearA; ++i)
            for (std::ptrdiff_t j = 0; j < nearB; ++j) {
                const double q = ExactQ(pair.A->Items[static_cast<std::size_t>(i)], pair.B->Items[static_cast<std::size_t>(j)]);
                if (!best.A || q < best.Q)
                    best = {&pair.A->Items[static_cast<std::size_t>(i)], &pair.B->Items[static_cast<std::size_t>(j)], q};
            }
        return best;
    }

    // The pair's outcome with the largest winning share below `below`; none
    // (A null) when every share is at least that.
    TFound Highest(const TPair& pair, double below) const
    {
        const TClass& a = *pair.A;
        const TClass& b = *pair.B;
        const double threshold = Threshold(below);
        // Each item of A with the items of B that may give its largest share under the limit.
        std::vector<std::pair<const TItem*, const TItem*>> candidates;
        std::size_t maybe = b.Items.size(), surely = b.Items.size();
        for (const TItem& x : a.Items) {
            if (threshold == 0) break;
            const double t = threshold / x.Approx;
            while (maybe > 0 && b.Approx[maybe - 1] >= t * (1 - Slack)) --maybe;
            while (surely > 0 && b.Approx[surely - 1] >= t * (1 + Slack)) --surely;
            if (std::isinf(threshold)) maybe = surely = b.Items.size();
            // Below `maybe` every share is under the limit; the largest lie near its top.
            std::size_t from = maybe;
            if (maybe > 0) {
                const double limit = b.Approx[maybe - 1] / (1 + 4 * Slack);
                while (from > 0 && b.Approx[from - 1] >= limit) --from;
            }
            for (std::size_t i = from; i < surely; ++i)
                if (i < maybe || ExactQ(x, b.Items[i]) < below) candidates.emplace_back(&x, &b.Items[i]);
        }
        TFound best{nullptr, nullptr, 0};
        double bestApprox = 0;
        for (const auto& [x, y] : candidates) bestApprox = std::max(bestApprox, x->Approx * y->Approx);
        for (const auto& [x, y] : candidates) {
            if (x->Approx * y->Approx < bestApprox / (1 + 8 * Slack)) continue;
            const double q = ExactQ(*x, *y);
            if (!best.A || q > best.Q) best = {x, y, q};
        }
        return best;
    }

    // An outcome of the pair whose winning share lies in [from, to).
    std::optional<TFound> Within(const TPair& pair, double from, double to) const
    {
        const std::vector<TItem>& items = pair.B->Items;
        const double low = Threshold(from), high = Threshold(to);
        if (std::isinf(low) || high == 0) return std::nullopt;
        const auto firstAtLeast = [&](double value) {
            return static_cast<std::size_t>(
                std::partition_point(items.begin(), items.end(), [&](const TItem& item) { return item.Approx < value; }) - items.begin());
        };
        for (const TItem& x : pair.A->Items) {
            const double lowT = low / x.Approx, highT = std::isinf(high) ? high : high / x.Approx;
            const std::size_t surelyFrom = firstAtLeast(lowT * (1 + Slack)), surelyTo = firstAtLeast(highT * (1 - Slack));
            if (surelyFrom < surelyTo) return TFound{&x, &items[surelyFrom], ExactQ(x, items[surelyFrom])};
            for (std::size_t i = firstAtLeast(lowT * (1 - Slack)), end = firstAtLeast(highT * (1 + Slack)); i < end; ++i) {
                const double q = ExactQ(x, items[i]);
                if (q >= from && q < to) return TFound{&x, &items[i], q};
            }
        }
        return std::nullopt;
    }

    // Each leg's entry in an outcome, in the legs' order.
    std::vector<const TEntry*> EntriesOf(const TFound& found) const
    {
        std::vector<const TEntry*> entries(legs_.size());
        for (std::size_t i = 0; i < legIndices_[0].size(); ++i) entries[legIndices_[0][i]] = &legs_[legIndices_[0][i]][found.A->Pick[i]];
        for (std::size_t i = 0; i < legIndices_[1].size(); ++i) entries[legIndices_[1][i]] = &legs_[legIndices_[1][i]][found.B->Pick[i]];
        return entries;
    }

private:
    // The exact winning share of an outcome, an infinity when it overflows.
    double ExactQ(const TItem& a, const TItem& b) const
    {
        std::array<double, 6> values{};
        std::copy(inputs_.Legs.begin(), inputs_.Legs.end(), values.begin());
        for (std::size_t i = 0; i < legIndices_[0].size(); ++i)
            values[positions_[legIndices_[0][i]]] = legs_[legIndices_[0][i]][a.Pick[i]].Value;
        for (std::size_t i = 0; i < legIndices_[1].size(); ++i)
            values[positions_[legIndices_[1][i]]] = legs_[legIndices_[1][i]][b.Pick[i]].Value;
        try {
            return WinShareOf(std::span<const double>(values.data(), inputs_.Legs.size()), powerOfTen_);
        } catch (const EOverflow&) {
            return std::numeric_limits<double>::infinity();
        }
    }

    // A mass of weights in each leg's own unit, back in units of 0.0001.
    TWideCount Scaled(TWideCount mass) const
    {
        mass *= unit_[0];
        mass *= unit_[1];
        return mass;
    }

    // The product of the open legs' shares at which the winning share is q:
    // q 10^(2n) / (the legs already run), to a few units in the last place;
    // 0 when every product passes it and an infinity when none does.
    double Threshold(double q) const
    {
        if (q == 0) return 0;
        if (fixed_.first == 0) return std::numeric_limits<double>::infinity();
        // An overflowing share is one past the largest double: 2^1024.
        int shareExponent = 1025, powerExponent = 0;
        const double share = std::isinf(q) ? 0.5 : std::frexp(q, &shareExponent);
        const double power = std::frexp(static_cast<double>(powerOfTen_), &powerExponent);  // exact: 10^12 < 2^53
        const int exponent = shareExponent + powerExponent - fixed_.second;
        // Shares lie between 0.0001 and 2400, so products of six lie well inside 2^-100 .. 2^100.
        if (exponent > 100) return std::numeric_limits<double>::infinity();
        if (exponent < -100) return 0;
        return std::ldexp(share * power / fixed_.first, exponent);
    }

    // The two halves whose largest is smallest, each listed by its classes.
    void SplitLegs()
    {
        const std::size_t k = legs_.size();
        std::uint64_t bestSize = std::numeric_limits<std::uint64_t>::max();
        unsigned bestMask = 0;
        for (unsigned mask = 0; mask < (1u << k); ++mask) {
            std::uint64_t size[2] = {1, 1};
            for (std::size_t i = 0; i < k; ++i) size[(mask >> i) & 1] *= legs_[i].size();
            if (std::max(size[0], size[1]) < bestSize) {
                bestSize = std::max(size[0], size[1]);
                bestMask = mask;
            }
        }
        for (std::size_t i = 0; i < k; ++i) legIndices_[(bestMask >> i) & 1].push_back(i);
        // Weights in each leg's largest common unit: typed AGFs have two
        // decimals, so a half's products then fit 64 bits, and the sums of
        // chances pass over them in single multiplications.
        legUnit_.assign(k, 0);
        for (std::size_t i = 0; i < k; ++i)
            for (const TEntry& entry : legs_[i]) legUnit_[i] = std::gcd(legUnit_[i], entry.Weight);
        for (int h = 0; h < 2; ++h) {
            unit_[static_cast<std::size_t>(h)] = 1;
            for (std::size_t i : legIndices_[static_cast<std::size_t>(h)]) unit_[static_cast<std::size_t>(h)] *= legUnit_[i];
        }
        for (int h = 0; h < 2; ++h) {
            TListed byCombinations;
            TItem item{1, 1, 1, {}};
            List(legIndices_[h], 0, item, 1, byCombinations);
            std::sort(byCombinations.begin(), byCombinations.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            for (auto& [combinations, listed] : byCombinations) {
                // Ties in the order listed, that of their picks, so every platform names the same horses.
                std::vector<std::pair<double, std::uint32_t>> order;
                order.reserve(listed.size());
                for (std::size_t i = 0; i < listed.size(); ++i) order.emplace_back(listed[i].Approx, static_cast<std::uint32_t>(i));
                SortRising(order);
                TClass& c = halves_[h].emplace_back(TClass{combinations, {}, {}, {}, {}});
                c.Items.reserve(order.size());
                c.Approx.reserve(order.size());
                for (const auto& [approx, i] : order) {
                    c.Items.push_back(listed[i]);
                    c.Approx.push_back(approx);
                }
                c.WeightFrom.assign(c.Items.size() + 1, 0);
                c.CountFrom.assign(c.Items.size() + 1, 0);
                for (std::size_t i = c.Items.size(); i-- > 0;) {
                    c.WeightFrom[i] = c.WeightFrom[i + 1] + c.Items[i].Weight;
                    c.CountFrom[i] = c.CountFrom[i + 1] + c.Items[i].Count;
                }
            }
        }
    }

    // A half's items by the combinations they win with; few kinds.
    using TListed = std::vector<std::pair<std::uint64_t, std::vector<TItem>>>;

    void List(const std::vector<std::size_t>& indices, std::size_t depth, const TItem& partial, std::uint64_t combinations,
              TListed& out) const
    {
        if (depth == indices.size()) {
            auto kind = std::find_if(out.begin(), out.end(), [&](const auto& listed) { return listed.first == combinations; });
            if (kind == out.end()) kind = out.insert(out.end(), {combinations, {}});
            kind->second.push_back(partial);
            return;
        }
        const std::vector<TEntry>& entries = legs_[indices[depth]];
        for (std::size_t e = 0; e < entries.size(); ++e) {
            TItem next = partial;
            next.Approx *= entries[e].Value;
            next.Weight *= entries[e].Weight / legUnit_[indices[depth]];
            next.Count *= entries[e].Count;
            next.Pick[depth] = static_cast<std::uint8_t>(e);
            List(indices, depth + 1, next, combinations * entries[e].Combinations, out);
        }
    }

    const std::vector<std::vector<TEntry>>& legs_;
    std::vector<std::size_t> positions_;  // each open leg's place among the pool's legs
    TEstimateInputs inputs_;
    std::int64_t powerOfTen_;
    std::pair<double, int> fixed_{1, 0};  // the legs already run: a fraction times a power of two
    std::array<std::vector<std::size_t>, 2> legIndices_;
    std::vector<std::uint64_t> legUnit_;       // each leg's weights' greatest common divisor
    std::array<std::uint64_t, 2> unit_{1, 1};  // a half's, multiplied: at most (10^6)^3
    std::array<std::vector<TClass>, 2> halves_;
    std::vector<TPair> pairs_;
    double errorStart_ = 0;
    std::vector<std::pair<std::uint64_t, double>> qMin_;  // asked before, few
};

TUInt128 ToWide(std::uint64_t value) { return value; }

// The preferred numbers of a log scale, in tenths, for each decade: twelve,
// six, three or one steps to it.
const std::array<std::vector<int>, 4> Series{{
    {10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82},
    {10, 15, 22, 33, 47, 68},
    {10, 22, 47},
    {10},
}};
constexpr std::size_t MaxBins = 16;

// The edges of the chart's ranges over [lowest, highest] lira, in tenths: the
// finest series that needs no more than MaxBins ranges; a range of its own
// below 1 lira when a return is 0.
std::vector<TUInt128> BinEdges(TUInt128 lowest, TUInt128 highest)
{
    std::vector<TUInt128> edges;
    for (const std::vector<int>& steps : Series) {
        edges.clear();
        if (lowest == 0) edges.push_back(0);
        if (highest == 0) {
            edges.push_back(10);
            return edges;
        }
        const TUInt128 from = std::max<TUInt128>(lowest, 1) * 10, to = highest * 10;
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

std::string Digits(TUInt128 value)
{
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<std::uint64_t>(value % 10)));
        value /= 10;
    } while (value != 0);
    return digits;
}

// value / 10^decimals with the separator: no trailing zeros, but two places
// once there is a fraction, as money is written.
std::string Money(TUInt128 value, int decimals, std::string_view decimalSeparator)
{
    std::string digits = Digits(value);
    if (digits.size() <= static_cast<std::size_t>(decimals)) digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
    std::string fraction = digits.substr(digits.size() - static_cast<std::size_t>(decimals));
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (fraction.empty()) return whole;
    if (fraction.size() < 2) fraction.resize(2, '0');
    return whole + std::string(decimalSeparator) + fraction;
}

std::string NumberList(std::span<const int> horses)
{
    std::string list;
    for (std::size_t i = 0; i < horses.size(); ++i) {
        if (i > 0) list += i + 1 == horses.size() ? " ve " : ", ";
        list += std::to_string(horses[i]);
    }
    return list;
}

}  // namespace

TTicket CalculateTicket(TBetType t, std::span<const int> races, const std::array<std::string, 6>& raceTexts, std::string_view amountText,
                        std::int32_t divisor, std::span<const TTicketLeg> legs, std::string_view unitPrice, std::string_view misli,
                        std::string_view decimalSeparator)
{
    TTicket ticket{LegsToRunOf(t, races), {}, {}, 1, {}, 1, 1, false, {}, {}, {}, {}, {}, {}, {}};
    const std::size_t k = ticket.Races.size();
    static const TLegCard NoCard;

    // Each leg: its card's shares, the chance of each running horse, what the marks cover.
    std::vector<TLegShares> shares;
    shares.reserve(k);  // entries point into them
    std::vector<std::vector<TEntry>> entries(k);
    for (std::size_t leg = 0; leg < k; ++leg) {
        const int race = ticket.Races[leg];
        const TTicketLeg* given = leg < legs.size() ? &legs[leg] : nullptr;
        const TLegCard& card = given ? given->Card : NoCard;
        const auto marked = [&](int horse) {
            return given && static_cast<std::size_t>(horse - 1) < given->Marks.size() && given->Marks[static_cast<std::size_t>(horse - 1)];
        };
        const std::string prefix = RaceLabel(race) + ": ";
        const TLegShares& leg_ = shares.emplace_back(ReadLegCard(card, decimalSeparator));
        for (const std::string& line : leg_.Problems) ticket.Problems.push_back(prefix + line);

        int marks = 0;
        for (int horse = 1; horse <= MaxHorses; ++horse) marks += marked(horse) ? 1 : 0;
        ticket.Combinations *= static_cast<std::uint64_t>(marks);
        if (marks == 0) ticket.Problems.push_back(prefix + NoMarkMessage());

        // A chance needs every AGF as a percentage, scratched horses' too: they are the substitute's.
        const std::size_t horses = std::min<std::size_t>(card.Horses.size(), MaxHorses);
        std::vector<std::uint64_t> units(horses, 0);
        bool percentages = true;
        for (std::size_t h = 0; h < horses; ++h) {
            const std::string& agf = card.Horses[h].Agf;
            if (!HasAgf(agf, decimalSeparator)) continue;
            const auto read = ScaledDecimal(agf, decimalSeparator, AgfDecimals);
            if (!read || *read == 0 || *read > MaxAgfUnits) {
                ticket.Problems.push_back(prefix + AgfNotPercentMessage(static_cast<int>(h + 1), agf));
                percentages = false;
            } else {
                units[h] = *read;
            }
        }
        if (!leg_.Problems.empty() || !percentages) continue;

        // What the marks do, said once each: horses of one eküri cover one another; a scratched horse's mark goes to others.
        std::array<std::vector<int>, MaxEkuris + 1> ekuriMarks;
        for (std::size_t h = 0; h < horses; ++h) {
            const int ekuri = card.Horses[h].Ekuri;
            if (marked(static_cast<int>(h + 1)) && ekuri >= 1 && ekuri <= MaxEkuris)
                ekuriMarks[static_cast<std::size_t>(ekuri)].push_back(static_cast<int>(h + 1));
        }
        for (const std::vector<int>& together : ekuriMarks)
            if (together.size() > 1) ticket.Notes.push_back(prefix + SameEkuriNote(together));
        for (std::size_t h = 0; h < horses; ++h) {
            if (!card.Horses[h].Scratched || !marked(static_cast<int>(h + 1))) continue;
            std::vector<int> countsFor;
            for (const TLegShare& share : leg_.Shares)
                if (std::find(share.Counted.begin(), share.Counted.end(), static_cast<int>(h + 1)) != share.Counted.end())
                    countsFor.push_back(share.Horse);
            ticket.Notes.push_back(prefix + ScratchedMarkNote(static_cast<int>(h + 1), countsFor));
        }

        // The running horses: all weigh in the chance; those the marks cover are outcomes.
        std::uint64_t running = 0, covered = 0;
        // The shares come by number, so each entry names its lowest-numbered horse.
        std::vector<TEntry>& alike = entries[leg];
        for (const TLegShare& share : leg_.Shares) {
            const std::uint64_t weight = units[static_cast<std::size_t>(share.Horse - 1)];
            running += weight;
            const auto combinations = static_cast<std::uint64_t>(
                std::count_if(share.Counted.begin(), share.Counted.end(), [&](int horse) { return marked(horse); }));
            if (combinations == 0) continue;
            covered += weight;
            // Every text of a share is a percentage, so it reads.
            const double value = TextToDouble(share.Text, decimalSeparator);
            auto entry = std::find_if(alike.begin(), alike.end(),
                                      [&](const TEntry& e) { return e.Value == value && e.Combinations == combinations; });
            if (entry == alike.end()) entry = alike.insert(alike.end(), TEntry{share.Horse, value, 0, 0, combinations, &share});
            entry->Weight += weight;
            entry->Count += 1;
        }
        ticket.RunningMass *= running;
        ticket.CoveredMass *= covered;
        if (marks > 0 && covered == 0) ticket.Problems.push_back(prefix + NothingCoveredMessage());
    }

    // The cost, exactly: combinations x misli x unit price (read to 0.0001 lira).
    const auto misliValue = static_cast<std::uint64_t>(std::max(1.0, FieldValue(fkAmount, misli, decimalSeparator)));
    if (const auto price = ScaledDecimal(unitPrice, decimalSeparator, PriceDecimals4); price && *price > 0)
        ticket.Cost = Money(ToWide(ticket.Combinations) * misliValue * *price, PriceDecimals4, decimalSeparator);
    if (!ticket.Problems.empty()) {
        ticket.CoveredMass = ticket.RunningMass = TWideCount{};
        return ticket;
    }

    // The returns need the legs already run and the amount, as "Hesapla" does.
    std::array<std::string, 6> filled = raceTexts;
    for (int race : ticket.Races) filled[static_cast<std::size_t>(race - 1)] = "1";
    ticket.Filled = RequiredFieldsFilled(t, filled, amountText, decimalSeparator);
    if (!ticket.Filled) return ticket;

    const auto poolLegs = LegFieldsOf(t);
    std::vector<std::string> legTexts;
    for (int race : poolLegs) legTexts.push_back(filled[static_cast<std::size_t>(race - 1)]);
    TEstimateInputs inputs;
    try {
        // The open legs' shares always read, so whatever fails here fails every outcome alike.
        inputs = ReadEstimateInputs(legTexts, amountText, divisor, decimalSeparator);
    } catch (const EEstimateError& error) {
        std::uint64_t outcomes = 1;
        for (const auto& leg : entries)
            outcomes *= static_cast<std::uint64_t>(
                std::accumulate(leg.begin(), leg.end(), std::uint64_t{0}, [](std::uint64_t n, const TEntry& e) { return n + e.Count; }));
        ticket.Apart.push_back({ErrorReportText(error.what()), outcomes, ticket.CoveredMass});
        return ticket;
    }
    std::vector<std::size_t> positions;
    for (int race : ticket.Races)
        positions.push_back(static_cast<std::size_t>(std::find(poolLegs.begin(), poolLegs.end(), race) - poolLegs.begin()));
    TOutcomeSpace space(entries, positions, inputs, BetTypes[t].PowerOfTen);

    // The outcomes "Hesapla" cannot count, by the report it gives, in the order a share reaches them.
    const std::array<std::pair<std::uint64_t, std::string>, 3> errors{
        {{OrdinalRange, ERangeError().what()}, {OrdinalInvalid, EInvalidOp().what()}, {OrdinalOverflow, EOverflow().what()}}};
    const bool anyErrors = std::any_of(space.Pairs().begin(), space.Pairs().end(), [](const auto& pair) { return pair.Errors.Count > 0; });
    for (std::size_t e = 0; e < errors.size() && anyErrors; ++e) {
        TTicketApart apart{ErrorReportText(errors[e].second), 0, {}};
        const double from = space.QMin(errors[e].first);
        const double to = e + 1 < errors.size() ? space.QMin(errors[e + 1].first) : std::numeric_limits<double>::quiet_NaN();
        for (const auto& pair : space.Pairs()) {
            const TTally at = space.AtLeast(pair, from);
            apart.Mass += at.Mass;
            apart.Outcomes += at.Count;
            if (!std::isnan(to)) {
                const TTally past = space.AtLeast(pair, to);
                apart.Mass -= past.Mass;
                apart.Outcomes -= past.Count;
            }
        }
        if (apart.Outcomes > 0) ticket.Apart.push_back(std::move(apart));
    }
    for (const auto& pair : space.Pairs()) ticket.ReturnMass += pair.All.Mass - pair.Errors.Mass;
    if (ticket.ReturnMass.IsZero()) return ticket;

    // Returns per misli: the payout times the ticket's combinations that win.
    const auto perMisli = [&](const TOutcomeSpace::TPair& pair, double q) { return ToWide(pair.Combinations) * space.PayoutAt(q); };
    const auto outcomeOf = [&](const TOutcomeSpace::TFound& found) {
        TTicketOutcome outcome{{}, {}, 1, 0};
        std::vector<std::pair<int, const TLegShare*>> winners;
        const auto picked = space.EntriesOf(found);
        for (std::size_t leg = 0; leg < k; ++leg) {
            outcome.Horses.push_back(picked[leg]->Horse);
            outcome.Combinations *= picked[leg]->Combinations;
            winners.emplace_back(ticket.Races[leg], picked[leg]->Share);
        }
        const TPairCell figures = CalculateWithShares(t, raceTexts, amountText, divisor, winners, decimalSeparator);
        assert(figures.Computed && figures.Estimate.PayoutPerWin == space.PayoutAt(found.Q));
        outcome.Estimate = figures.Estimate;
        outcome.Return = ToWide(outcome.Combinations) * static_cast<std::uint64_t>(figures.Estimate.PayoutPerWin) * misliValue;
        return outcome;
    };
    // The chance of the outcomes returning at most u per misli.
    const auto massAtMost = [&](TUInt128 u) {
        TWideCount mass;
        for (const auto& pair : space.Pairs()) {
            const double from = space.QMin(space.NMin(u / pair.Combinations));
            if (from >= space.ErrorStart()) continue;
            mass += space.AtLeast(pair, from).Mass - pair.Errors.Mass;
        }
        return mass;
    };

    // The lowest return is the largest share's, the highest the smallest's, pair by pair.
    std::optional<std::pair<TUInt128, TOutcomeSpace::TFound>> lowest, highest;
    for (const auto& pair : space.Pairs()) {
        if (pair.All.Count == pair.Errors.Count) continue;
        const auto low = space.Highest(pair, space.ErrorStart());
        if (low.A && (!lowest || perMisli(pair, low.Q) < lowest->first)) lowest.emplace(perMisli(pair, low.Q), low);
        const auto high = space.Lowest(pair);
        if (high.A && (!highest || perMisli(pair, high.Q) > highest->first)) highest.emplace(perMisli(pair, high.Q), high);
    }
    assert(lowest && highest);
    ticket.Lowest = outcomeOf(lowest->second);
    ticket.Highest = outcomeOf(highest->second);

    // The chart: the chance within each range of returns (lira: u x misli).
    const TUInt128 tenthsPerU = ToWide(misliValue) * 10;
    const std::vector<TUInt128> edges = BinEdges(ticket.Lowest->Return, ticket.Highest->Return);
    std::vector<TWideCount> below;  // the chance of returns under each edge
    for (const TUInt128 edge : edges) below.push_back(edge == 0 ? TWideCount{} : massAtMost((edge - 1) / tenthsPerU));
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) ticket.Bins.push_back({edges[i], edges[i + 1], below[i + 1] - below[i]});

    // The median: the smallest return holding at least half of the chance at
    // or below it. The chart's ranges tell which one holds it.
    const auto half = [&](TWideCount mass) {
        mass += mass;
        return mass >= ticket.ReturnMass;
    };
    const std::size_t upper = static_cast<std::size_t>(std::find_if(below.begin(), below.end(), half) - below.begin());
    TUInt128 lo = lowest->first, hi = highest->first;
    if (upper < edges.size()) hi = std::min(hi, (edges[upper] - 1) / tenthsPerU);
    if (upper > 0) lo = std::max(lo, (edges[upper - 1] + tenthsPerU - 1) / tenthsPerU);
    while (lo < hi) {
        const TUInt128 mid = lo + (hi - lo) / 2;
        if (half(massAtMost(mid)))
            hi = mid;
        else
            lo = mid + 1;
    }
    for (const auto& pair : space.Pairs()) {
        if (lo % pair.Combinations != 0) continue;
        const auto payout = lo / pair.Combinations;
        const double from = space.QMin(space.NMin(payout));
        const double to = std::min(payout == 0 ? space.ErrorStart() : space.QMin(space.NMin(payout - 1)), space.ErrorStart());
        if (const auto found = space.Within(pair, from, to)) {
            ticket.Median = outcomeOf(*found);
            break;
        }
    }
    assert(ticket.Median);

    // More than the cost: u x misli > combinations x price x misli.
    if (const auto price = ScaledDecimal(unitPrice, decimalSeparator, PriceDecimals4); price && *price > 0) {
        const TUInt128 costPerMisli = ToWide(ticket.Combinations) * *price / 10'000;  // whole lira, rounded down
        ticket.ProfitMass = ticket.ReturnMass - massAtMost(costPerMisli);
    }

    return ticket;
}

// ---- Texts ------------------------------------------------------------------

std::string MarkControlName(int horse) { return std::to_string(horse) + " numaralı at kuponda"; }

std::string NoMarkMessage() { return "kuponda bu ayağın hiçbir atı işaretli değil."; }

std::string NothingCoveredMessage() { return "kupondaki işaretler AGF'si girilmiş koşan bir atı kapsamıyor."; }

std::string AgfNotPercentMessage(int horse, std::string_view agf)
{
    return std::to_string(horse) + " numaralı atın AGF'si (" + std::string(agf) + ") 0 ile 99,99 arasında bir yüzde değil.";
}

std::string SameEkuriNote(std::span<const int> horses)
{
    return NumberList(horses) + " numaralı atlar aynı eküride: biri " + (horses.size() > 2 ? "ötekileri" : "öbürünü") + " kapsar.";
}

std::string ScratchedMarkNote(int horse, std::span<const int> countsFor)
{
    const std::string to = countsFor.empty()
                               ? "hiçbir koşan ata sayılmaz"
                               : NumberList(countsFor) + " numaralı " + (countsFor.size() > 1 ? "atlara" : "ata") + " sayılır";
    return std::to_string(horse) + " numaralı at koşmaz: kupondaki işareti " + to + ".";
}

namespace {

// A value in (0, 1000) to three significant figures, never with an
// exponent, trailing zeros dropped.
std::string Significant(double value, std::string_view decimalSeparator)
{
    if (!(value > 0)) return "0";
    const int decimals = std::clamp(2 - static_cast<int>(std::floor(std::log10(value))), 0, 15);
    std::string text = Digits(TUInt128::FromDouble(std::round(value * std::pow(10.0, decimals))));
    if (decimals == 0) return text;
    if (text.size() <= static_cast<std::size_t>(decimals)) text.insert(0, static_cast<std::size_t>(decimals) + 1 - text.size(), '0');
    std::string fraction = text.substr(text.size() - static_cast<std::size_t>(decimals));
    text.resize(text.size() - static_cast<std::size_t>(decimals));
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    return fraction.empty() ? text : text + std::string(decimalSeparator) + fraction;
}

}  // namespace

std::string FormatChancePercent(double chance, std::string_view decimalSeparator)
{
    return "%" + Significant(chance * 100, decimalSeparator);
}

std::string FormatChanceOneIn(double chance, std::string_view decimalSeparator)
{
    if (!(chance > 0)) return "-";
    const double n = 1 / chance;
    if (n < 10) return "1 / " + Significant(std::round(n * 10) / 10, decimalSeparator);
    // Past 128 bits (six legs of one 0,0001 horse among thousands) only the general format can write it.
    if (n >= 1e38) return "1 / " + FormatFloat(n, decimalSeparator);
    return "1 / " + Digits(TUInt128::FromDouble(std::round(n)));
}

std::string FormatLira(TUInt128 lira) { return Digits(lira) + " tl"; }

std::string FormatTenths(TUInt128 tenths, std::string_view decimalSeparator)
{
    return tenths % 10 == 0 ? Digits(tenths / 10) : Digits(tenths / 10) + std::string(decimalSeparator) + Digits(tenths % 10);
}

std::string FormatRange(TUInt128 fromTenths, TUInt128 toTenths, std::string_view decimalSeparator)
{
    return FormatTenths(fromTenths, decimalSeparator) + "–" + FormatTenths(toTenths, decimalSeparator) + " tl";
}

std::string TicketAnnouncement(std::uint64_t combinations, std::string_view costText, std::string_view chancePercent)
{
    std::string text = std::string(CombinationsCaption) + " " + std::to_string(combinations) + ", kupon bedeli " + std::string(costText);
    if (!chancePercent.empty()) text += ", " + std::string(MarketWords) + " isabet şansı " + std::string(chancePercent);
    return text + ".";
}

std::string OutcomeHorses(std::span<const int> races, std::span<const int> horses)
{
    std::string text;
    for (std::size_t i = 0; i < races.size() && i < horses.size(); ++i)
        text += (i ? ", " : "") + RaceLabel(races[i]) + " " + std::to_string(horses[i]);
    return text;
}
