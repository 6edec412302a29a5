// SPDX-License-Identifier: MIT
// A ticket's outcomes on the rule's scale: each pays what "Hesapla" computes
// with its winners' shares, or is reported apart when "Hesapla" reports an
// error for it.
#include "ticket_outcomes.h"

#include "number_text.h"
#include "payout_estimate.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>
#include <utility>

namespace {

// Counts past 32 bits, and the errors past them, in the order a growing
// winning share reaches them; below them an ordinal is the count N itself.
constexpr std::uint64_t OrdinalRange = std::uint64_t{1} << 31;  // ERangeError
constexpr std::uint64_t OrdinalInvalid = OrdinalRange + 1;      // EInvalidOp
constexpr std::uint64_t OrdinalOverflow = OrdinalRange + 2;     // q itself overflows

// Products of shares are compared in double arithmetic to a relative error
// far below this; pairs closer than this to a threshold are worked exactly.
constexpr double Slack = 0x1p-40;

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
        // The weights and their sums in 64 bits, when the half's whole weight fits them; else empty.
        std::vector<std::uint64_t> Weights64, WeightFrom64;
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
        // Each of A's items with B's from where their shares surely reach q, and those near it worked exactly.
        const auto pass = [&](auto& mass, const auto& weights, const auto& weightFrom, const auto& bWeights) {
            std::size_t maybe = b.Items.size(), surely = b.Items.size();
            for (std::size_t ai = 0; ai < a.Items.size(); ++ai) {
                const TItem& x = a.Items[ai];
                const double t = threshold / x.Approx;
                while (maybe > 0 && b.Approx[maybe - 1] >= t * (1 - Slack)) --maybe;
                while (surely > 0 && b.Approx[surely - 1] >= t * (1 + Slack)) --surely;
                mass.Add(weights[ai], weightFrom[surely]);
                tally.Count += x.Count * b.CountFrom[surely];
                for (std::size_t i = maybe; i < surely; ++i) {
                    if (ExactQ(x, b.Items[i]) < q) continue;
                    mass.Add(weights[ai], bWeights[i]);
                    tally.Count += x.Count * b.Items[i].Count;
                }
            }
            tally.Mass = Scaled(mass.Total());
        };
        if (!a.Weights64.empty() && !b.Weights64.empty()) {
            TNarrowProductSum mass;
            pass(mass, a.Weights64, b.WeightFrom64, b.Weights64);
        } else {
            TProductSum mass;
            const auto weightOf = [&](const TClass& c) {
                std::vector<TUInt128> weights;
                for (const TItem& item : c.Items) weights.push_back(item.Weight);
                return weights;
            };
            pass(mass, weightOf(a), b.WeightFrom, weightOf(b));
        }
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
        // Leg by leg: a half may hold all six legs, each unit up to 10^6 or so.
        for (std::uint64_t unit : legUnit_) mass *= unit;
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

    // Each half listed by its classes.
    void SplitLegs()
    {
        const std::size_t k = legs_.size();
        legIndices_ = SplitIntoHalves(legs_).Legs;
        // Weights in each leg's largest common unit: typed AGFs have two
        // decimals, so a half's products then fit 64 bits, and the sums of
        // chances pass over them in single multiplications.
        legUnit_.assign(k, 0);
        for (std::size_t i = 0; i < k; ++i)
            for (const TEntry& entry : legs_[i]) legUnit_[i] = std::gcd(legUnit_[i], entry.Weight);
        for (int h = 0; h < 2; ++h) {
            TListed byCombinations;
            TItem item{1, 1, 1, {}};
            List(legIndices_[h], 0, item, 1, byCombinations);
            std::sort(byCombinations.begin(), byCombinations.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            for (auto& [combinations, listed] : byCombinations) {
                // Ties in the order listed, that of their picks, so every platform names the same horses.
                std::vector<std::pair<std::uint64_t, std::uint32_t>> order;
                order.reserve(listed.size());
                // A positive double's bits rise with it.
                for (std::size_t i = 0; i < listed.size(); ++i) order.emplace_back(BitsOf(listed[i].Approx), static_cast<std::uint32_t>(i));
                SortRising(order);
                TClass& c = halves_[h].emplace_back(TClass{combinations, {}, {}, {}, {}, {}, {}});
                c.Items.reserve(order.size());
                c.Approx.reserve(order.size());
                for (const auto& [bits, i] : order) {
                    c.Items.push_back(listed[i]);
                    c.Approx.push_back(listed[i].Approx);
                }
                c.WeightFrom.assign(c.Items.size() + 1, 0);
                c.CountFrom.assign(c.Items.size() + 1, 0);
                for (std::size_t i = c.Items.size(); i-- > 0;) {
                    c.WeightFrom[i] = c.WeightFrom[i + 1] + c.Items[i].Weight;
                    c.CountFrom[i] = c.CountFrom[i + 1] + c.Items[i].Count;
                }
                if (c.WeightFrom.front().High() == 0) {
                    for (const TItem& item : c.Items) c.Weights64.push_back(item.Weight.Low());
                    for (const TUInt128& w : c.WeightFrom) c.WeightFrom64.push_back(w.Low());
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
    std::vector<std::uint64_t> legUnit_;  // each leg's weights' greatest common divisor
    std::array<std::vector<TClass>, 2> halves_;
    std::vector<TPair> pairs_;
    double errorStart_ = 0;
    std::vector<std::pair<std::uint64_t, double>> qMin_;  // asked before, few
};

// The figures' questions, answered on the rule's scale: a higher winning
// share pays less, so "at most p" is "a share of at least the least that
// pays p".
class TRuleOutcomes : public TOutcomes {
public:
    TRuleOutcomes(const std::vector<std::vector<TEntry>>& legs, const TRuleInputs& inputs, std::vector<int> races, std::uint64_t misli)
        : space_(legs, inputs.Positions, inputs.Read, BetTypes[inputs.Pool].PowerOfTen),
          inputs_(inputs),
          races_(std::move(races)),
          misli_(misli)
    {
    }

    TOutcomeSpace& Space() { return space_; }

    std::size_t Pairs() const override { return space_.Pairs().size(); }
    std::uint64_t Combinations(std::size_t pair) const override { return space_.Pairs()[pair].Combinations; }
    TWideCount PaidMass(std::size_t pair) const override
    {
        const TOutcomeSpace::TPair& p = space_.Pairs()[pair];
        return p.All.Mass - p.Errors.Mass;
    }
    TWideCount MassPayingAtMost(std::size_t pair, TUInt128 payout) override
    {
        const TOutcomeSpace::TPair& p = space_.Pairs()[pair];
        const double from = space_.QMin(space_.NMin(payout));
        if (from >= space_.ErrorStart()) return {};
        return space_.AtLeast(p, from).Mass - p.Errors.Mass;
    }
    std::optional<TPaying> LeastPaying(std::size_t pair) override
    {
        const TOutcomeSpace::TPair& p = space_.Pairs()[pair];
        if (p.All.Count == p.Errors.Count) return std::nullopt;
        const auto found = space_.Highest(p, space_.ErrorStart());
        if (!found.A) return std::nullopt;
        return TPaying{static_cast<std::uint64_t>(space_.PayoutAt(found.Q)), PickOf(pair, found)};
    }
    std::optional<TPaying> MostPaying(std::size_t pair) override
    {
        const TOutcomeSpace::TPair& p = space_.Pairs()[pair];
        if (p.All.Count == p.Errors.Count) return std::nullopt;
        const auto found = space_.Lowest(p);
        if (!found.A) return std::nullopt;
        return TPaying{static_cast<std::uint64_t>(space_.PayoutAt(found.Q)), PickOf(pair, found)};
    }
    std::optional<TPick> Paying(std::size_t pair, TUInt128 payout) override
    {
        const double from = space_.QMin(space_.NMin(payout));
        const double to = std::min(payout == 0 ? space_.ErrorStart() : space_.QMin(space_.NMin(payout - 1)), space_.ErrorStart());
        const auto found = space_.Within(space_.Pairs()[pair], from, to);
        if (!found) return std::nullopt;
        return PickOf(pair, *found);
    }
    TTicketOutcome OutcomeOf(const TPick& pick) override
    {
        const TOutcomeSpace::TPair& p = space_.Pairs()[pick.Pair];
        const TOutcomeSpace::TFound found{&p.A->Items[pick.A], &p.B->Items[pick.B], 0};
        TTicketOutcome outcome{{}, {}, {}, 1, 0, 0};
        std::vector<std::pair<int, const TLegShare*>> winners;
        const auto picked = space_.EntriesOf(found);
        for (std::size_t leg = 0; leg < picked.size(); ++leg) {
            outcome.Horses.push_back(picked[leg]->Horse);
            outcome.Combinations *= picked[leg]->Combinations;
            winners.emplace_back(races_[leg], picked[leg]->Share);
        }
        const TPairCell figures =
            CalculateWithShares(inputs_.Pool, *inputs_.RaceTexts, inputs_.Amount, inputs_.Divisor, winners, inputs_.DecimalSeparator);
        assert(figures.Computed);
        outcome.Estimate = figures.Estimate;
        outcome.Return = TUInt128{outcome.Combinations} * static_cast<std::uint64_t>(figures.Estimate.PayoutPerWin) * misli_;
        outcome.ReturnKurus = outcome.Return * 100;
        return outcome;
    }

private:
    TPick PickOf(std::size_t pair, const TOutcomeSpace::TFound& found) const
    {
        const TOutcomeSpace::TPair& p = space_.Pairs()[pair];
        return {pair, static_cast<std::size_t>(found.A - p.A->Items.data()), static_cast<std::size_t>(found.B - p.B->Items.data())};
    }

    TOutcomeSpace space_;
    TRuleInputs inputs_;
    std::vector<int> races_;
    std::uint64_t misli_;
};

}  // namespace

std::unique_ptr<TOutcomes> RuleOutcomes(const std::vector<std::vector<TEntry>>& legs, const TRuleInputs& inputs, TTicket& ticket,
                                        std::uint64_t misli)
{
    auto outcomes = std::make_unique<TRuleOutcomes>(legs, inputs, ticket.Races, misli);
    TOutcomeSpace& space = outcomes->Space();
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
    return outcomes;
}
