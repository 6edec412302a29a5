// SPDX-License-Identifier: MIT
// A ticket's outcomes on the scale of real results: each pays the learned
// constant times each leg's term, a power of its share. As logarithms the
// terms add up, in whole numbers: each half of the legs lists its winners
// once with the sum of their terms, rising, and a question about every
// outcome is a pass over two sorted lists, exact with no rounding to mind.
#include "ticket_outcomes.h"

#include <algorithm>
#include <map>
#include <numeric>

namespace {

// The sums run from below -2^40 to above 2^40; the search for a payout's
// least sum stays well inside 64 bits.
constexpr TLog2 Farthest = TLog2{1} << 58;

class TTodayOutcomes : public TOutcomes {
public:
    TTodayOutcomes(const std::vector<std::vector<TEntry>>& legs, const TPoolFit& fit, TLog2 fixedTerms, std::uint64_t misli)
        : legs_(legs), fit_(fit), fixedTerms_(fixedTerms), misli_(misli)
    {
        for (const std::vector<TEntry>& leg : legs) {
            std::vector<TLog2>& terms = terms_.emplace_back();
            for (const TEntry& entry : leg) terms.push_back(LegTerm(fit, entry.Value));
        }
        legIndices_ = SplitIntoHalves(legs).Legs;
        // Weights in each leg's largest common unit, as on the rule's scale.
        for (std::size_t i = 0; i < legs.size(); ++i) {
            std::uint64_t unit = 0;
            for (const TEntry& entry : legs[i]) unit = std::gcd(unit, entry.Weight);
            legUnit_.push_back(unit);
        }
        for (std::size_t h = 0; h < 2; ++h) List(h);
        for (const TClass& a : halves_[0])
            for (const TClass& b : halves_[1]) {
                TPair& pair = pairs_.emplace_back(TPair{&a, &b, a.Combinations * b.Combinations, {}});
                pair.Mass = Scaled(TWideCount::Product(a.WeightFrom.front(), b.WeightFrom.front()));
            }
    }

    std::size_t Pairs() const override { return pairs_.size(); }
    std::uint64_t Combinations(std::size_t pair) const override { return pairs_[pair].Combinations; }
    TWideCount PaidMass(std::size_t pair) const override { return pairs_[pair].Mass; }

    TWideCount MassPayingAtMost(std::size_t pair, TUInt128 payout) override
    {
        if (payout.High() != 0 || payout.Low() == ~std::uint64_t{0}) return pairs_[pair].Mass;
        return pairs_[pair].Mass - AtLeast(pairs_[pair], LeastSum(payout.Low() + 1));
    }

    std::optional<TPaying> LeastPaying(std::size_t pair) override
    {
        const TPair& p = pairs_[pair];
        return TPaying{PayoutAt(p.A->Keys.front() + p.B->Keys.front()), {pair, 0, 0}};
    }

    std::optional<TPaying> MostPaying(std::size_t pair) override
    {
        const TPair& p = pairs_[pair];
        return TPaying{PayoutAt(p.A->Keys.back() + p.B->Keys.back()), {pair, p.A->Keys.size() - 1, p.B->Keys.size() - 1}};
    }

    std::optional<TPick> Paying(std::size_t pair, TUInt128 payout) override
    {
        if (payout.High() != 0) return std::nullopt;
        const TPair& p = pairs_[pair];
        const TLog2 from = LeastSum(payout.Low());
        const TLog2 to = payout.Low() == ~std::uint64_t{0} ? Farthest : LeastSum(payout.Low() + 1);
        const std::vector<TLog2>& keys = p.B->Keys;
        for (std::size_t a = 0; a < p.A->Keys.size(); ++a) {
            const auto b = static_cast<std::size_t>(std::lower_bound(keys.begin(), keys.end(), from - p.A->Keys[a]) - keys.begin());
            if (b < keys.size() && keys[b] < to - p.A->Keys[a]) return TPick{pair, a, b};
        }
        return std::nullopt;
    }

    TTicketOutcome OutcomeOf(const TPick& pick) override
    {
        const TPair& p = pairs_[pick.Pair];
        TTicketOutcome outcome{std::vector<int>(legs_.size()), {}, {}, 1, 0, 0};
        for (std::size_t h = 0; h < 2; ++h) {
            const TItem& item = (h == 0 ? p.A : p.B)->Items[h == 0 ? pick.A : pick.B];
            for (std::size_t i = 0; i < legIndices_[h].size(); ++i) {
                const std::size_t leg = legIndices_[h][i];
                const TEntry& entry = legs_[leg][item.Pick[i]];
                outcome.Horses[leg] = entry.Horse;
                outcome.Combinations *= entry.Combinations;
            }
        }
        outcome.Today = EstimateOfTerms(fit_, fixedTerms_ + p.A->Keys[pick.A] + p.B->Keys[pick.B]);
        outcome.ReturnKurus = TUInt128{outcome.Today.Kurus} * outcome.Combinations * misli_;
        outcome.Return = outcome.ReturnKurus / 100;
        return outcome;
    }

private:
    struct TItem {
        TLog2 Key;  // the sum of its legs' terms
        TUInt128 Weight;
        std::array<std::uint8_t, 6> Pick;  // the entry in each of the half's legs
    };
    struct TClass {
        std::uint64_t Combinations;  // of the half's legs, multiplied
        std::vector<TItem> Items;
        std::vector<TLog2> Keys;           // the items', apart: the passes read little else
        std::vector<TUInt128> WeightFrom;  // sums from each item on
        // The same in 64 bits, when the half's whole weight fits them; else empty.
        std::vector<std::uint64_t> Weights64, WeightFrom64;
    };
    struct TPair {
        const TClass* A;
        const TClass* B;
        std::uint64_t Combinations;
        TWideCount Mass;
    };

    // A payout in kuruş at a sum of the open legs' terms, as EstimateOfTerms gives it.
    std::uint64_t PayoutAt(TLog2 sum) const { return ScaledPowerOfTwo(fit_.Constant + fixedTerms_ + sum, 100); }

    // The least sum of the open legs' terms that pays `kurus` or more: the
    // payout rises with the sum, so the sums paying it are a range.
    TLog2 LeastSum(std::uint64_t kurus)
    {
        if (const auto known = leastSum_.find(kurus); known != leastSum_.end()) return known->second;
        if (kurus == 0) return -Farthest;
        // Near log2 (kurus / 100) first: the logarithms are off by a few units at most.
        static const TLog2 hundred = Log2Of(100);
        const TLog2 guess = std::clamp(Log2Of(kurus) - hundred - fit_.Constant - fixedTerms_, -Farthest / 2, Farthest / 2);
        TLog2 lo = guess - 1024, hi = guess + 1024;  // PayoutAt(lo) < kurus <= PayoutAt(hi)
        for (TLog2 step = 1024; lo > -Farthest && PayoutAt(lo) >= kurus; step *= 2) lo = std::max(-Farthest, lo - step);
        for (TLog2 step = 1024; hi < Farthest && PayoutAt(hi) < kurus; step *= 2) hi = std::min(Farthest, hi + step);
        while (hi - lo > 1) {
            const TLog2 mid = lo + (hi - lo) / 2;
            (PayoutAt(mid) >= kurus ? hi : lo) = mid;
        }
        leastSum_.emplace(kurus, hi);
        return hi;
    }

    // The mass of a pair's outcomes whose sum is `at` or more: as A's sums
    // rise, the first of B's that reaches it falls.
    TWideCount AtLeast(const TPair& pair, TLog2 at) const
    {
        const std::vector<TLog2>& a = pair.A->Keys;
        const std::vector<TLog2>& keys = pair.B->Keys;
        // A's items with no outcome that reaches `at`, and from where all of theirs do: only those between walk B.
        const auto from = static_cast<std::size_t>(std::lower_bound(a.begin(), a.end(), at - keys.back()) - a.begin());
        const auto all = static_cast<std::size_t>(std::lower_bound(a.begin(), a.end(), at - keys.front()) - a.begin());
        TWideCount mass;
        if (all < a.size()) mass = TWideCount::Product(pair.A->WeightFrom[all], pair.B->WeightFrom.front());
        std::size_t b = keys.size();
        if (!pair.A->Weights64.empty() && !pair.B->WeightFrom64.empty()) {
            // Both halves' weights fit 64 bits (typed AGFs, in each leg's unit): their products' sum fits 128.
            const std::uint64_t* weights = pair.A->Weights64.data();
            const std::uint64_t* below = pair.B->WeightFrom64.data();
            TNarrowProductSum sum;
            for (std::size_t i = from; i < all; ++i) {
                const TLog2 need = at - a[i];
                while (b > 0 && keys[b - 1] >= need) --b;
                sum.Add(weights[i], below[b]);
            }
            mass += sum.Total();
            return Scaled(mass);
        }
        TProductSum sum;
        for (std::size_t i = from; i < all; ++i) {
            while (b > 0 && keys[b - 1] >= at - a[i]) --b;
            sum.Add(pair.A->Items[i].Weight, pair.B->WeightFrom[b]);
        }
        mass += sum.Total();
        return Scaled(mass);
    }

    TWideCount Scaled(TWideCount mass) const
    {
        // Leg by leg: a half may hold all six legs, each unit up to 10^6 or so.
        for (std::uint64_t unit : legUnit_) mass *= unit;
        return mass;
    }

    // Every item of a half, by the combinations it wins with, rising by its sum.
    void List(std::size_t h)
    {
        std::vector<std::pair<std::uint64_t, std::vector<TItem>>> byCombinations;
        const std::vector<std::size_t>& indices = legIndices_[h];
        const auto list = [&](auto&& self, std::size_t depth, TItem partial, std::uint64_t combinations) -> void {
            if (depth == indices.size()) {
                auto kind =
                    std::find_if(byCombinations.begin(), byCombinations.end(), [&](const auto& k) { return k.first == combinations; });
                if (kind == byCombinations.end()) kind = byCombinations.insert(byCombinations.end(), {combinations, {}});
                kind->second.push_back(partial);
                return;
            }
            const std::size_t leg = indices[depth];
            for (std::size_t e = 0; e < legs_[leg].size(); ++e) {
                TItem next = partial;
                next.Key += terms_[leg][e];
                next.Weight *= legs_[leg][e].Weight / legUnit_[leg];
                next.Pick[depth] = static_cast<std::uint8_t>(e);
                self(self, depth + 1, next, combinations * legs_[leg][e].Combinations);
            }
        };
        list(list, 0, TItem{0, 1, {}}, 1);
        std::sort(byCombinations.begin(), byCombinations.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [combinations, listed] : byCombinations) {
            // Ties in the order listed, that of their picks, so every platform names the same horses.
            std::vector<std::pair<std::uint64_t, std::uint32_t>> order;
            order.reserve(listed.size());
            constexpr std::uint64_t Sign = std::uint64_t{1} << 63;  // a signed sum's order as unsigned bits
            for (std::size_t i = 0; i < listed.size(); ++i) order.emplace_back(static_cast<std::uint64_t>(listed[i].Key) ^ Sign, i);
            SortRising(order);
            TClass& c = halves_[h].emplace_back(TClass{combinations, {}, {}, {}, {}, {}});
            c.Items.reserve(order.size());
            c.Keys.reserve(order.size());
            for (const auto& [bits, i] : order) {
                c.Items.push_back(listed[i]);
                c.Keys.push_back(listed[i].Key);
            }
            c.WeightFrom.assign(c.Items.size() + 1, 0);
            for (std::size_t i = c.Items.size(); i-- > 0;) c.WeightFrom[i] = c.WeightFrom[i + 1] + c.Items[i].Weight;
            if (c.WeightFrom.front().High() == 0) {
                for (const TItem& item : c.Items) c.Weights64.push_back(item.Weight.Low());
                for (const TUInt128& w : c.WeightFrom) c.WeightFrom64.push_back(w.Low());
            }
        }
    }

    const std::vector<std::vector<TEntry>>& legs_;
    const TPoolFit& fit_;
    TLog2 fixedTerms_;
    std::uint64_t misli_;
    std::vector<std::vector<TLog2>> terms_;  // each entry's term
    std::array<std::vector<std::size_t>, 2> legIndices_;
    std::vector<std::uint64_t> legUnit_;
    std::array<std::vector<TClass>, 2> halves_;
    std::vector<TPair> pairs_;
    std::map<std::uint64_t, TLog2> leastSum_;  // asked before
};

}  // namespace

std::unique_ptr<TOutcomes> TodayOutcomes(const std::vector<std::vector<TEntry>>& legs, const TPoolFit& fit, TLog2 fixedTerms,
                                         std::uint64_t misli)
{
    return std::make_unique<TTodayOutcomes>(legs, fit, fixedTerms, misli);
}
