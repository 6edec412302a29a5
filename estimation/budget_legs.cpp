// SPDX-License-Identifier: MIT
#include "budget_legs.h"

#include "number_text.h"

#include <algorithm>
#include <map>

namespace {

constexpr int AgfDecimals = 4;

std::string HorseSays(int horse, std::string_view what) { return std::to_string(horse) + " numaralı at " + std::string(what); }

// A set of the leg's running horses, as bits of its shares.
using TCover = std::uint32_t;

std::uint64_t WeightOf(TCover cover, const std::vector<std::uint64_t>& weights)
{
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i)
        if (cover & (TCover{1} << i)) sum += weights[i];
    return sum;
}

}  // namespace

TLegOptions LegOptionsOf(const TLegCard& card, std::span<const THorseRule> rules, std::string_view decimalSeparator)
{
    TLegOptions options;
    const TLegShares shares = ReadLegCard(card, decimalSeparator);
    const auto rule = [&](int horse) {
        return static_cast<std::size_t>(horse - 1) < rules.size() ? rules[static_cast<std::size_t>(horse - 1)] : THorseRule::Free;
    };
    // Each running horse's share, by its bit; the shares no mark may cover (the hariç horses').
    std::vector<std::uint64_t> weights;
    TCover forbidden = 0;
    for (const TLegShare& share : shares.Shares) {
        const std::string& agf = card.Horses[static_cast<std::size_t>(share.Horse - 1)].Agf;
        weights.push_back(ScaledDecimal(agf, decimalSeparator, AgfDecimals).value_or(0));
        if (rule(share.Horse) == THorseRule::Excluded) forbidden |= TCover{1} << (weights.size() - 1);
    }
    for (std::uint64_t w : weights) options.Running += w;
    const auto coverOf = [&](int horse) {
        TCover cover = 0;
        for (std::size_t i = 0; i < shares.Shares.size(); ++i) {
            const std::vector<int>& counted = shares.Shares[i].Counted;
            if (std::find(counted.begin(), counted.end(), horse) != counted.end()) cover |= TCover{1} << i;
        }
        return cover;
    };

    // What each horse's mark covers: a running horse its eküri, a scratched
    // one the substitute's interest and its own eküri's. Each cover once, by
    // its lowest-numbered horse; running horses' first.
    std::map<TCover, int> blocks, bundles;
    std::vector<int> bankos;
    TCover bankoCover = 0;
    const int horses = static_cast<int>(std::min<std::size_t>(card.Horses.size(), MaxHorses));
    for (int h = 1; h <= horses; ++h) {
        const TCover cover = coverOf(h);
        if (rule(h) == THorseRule::Banko) {
            if (cover == 0)
                options.Problems.push_back(HorseSays(h, "banko, ama AGF'si girilmiş koşan bir atı kapsamıyor."));
            else if (cover & forbidden)
                options.Problems.push_back(HorseSays(h, "banko, ama hariç bir atı kapsıyor: birini değiştirin."));
            bankos.push_back(h);
            bankoCover |= cover;
            continue;
        }
        if (rule(h) == THorseRule::Excluded || cover == 0 || (cover & forbidden)) continue;
        auto& into = card.Horses[static_cast<std::size_t>(h - 1)].Scratched ? bundles : blocks;
        into.emplace(cover, h);
    }
    if (!bankos.empty()) {
        options.Banko = true;
        if (options.Problems.empty()) options.Best.push_back({bankos, WeightOf(bankoCover, weights)});
        options.Markable = bankos;
        return options;
    }
    for (const auto& [cover, horse] : bundles) blocks.erase(cover);  // the same cover by a running horse is the one to mark
    if (shares.Shares.empty()) {
        options.Problems.push_back("AGF'si girilmiş koşan at yok: atların AGF'lerini yazın.");
        return options;
    }
    if (blocks.empty() && bundles.empty()) {
        options.Problems.push_back("hiçbir at kupona alınamıyor: en az bir atı hariç olmaktan çıkarın.");
        return options;
    }

    // Blocks are disjoint (eküris); a bundle spans the substitute's and its
    // own. Two bundles are never better than one and a block of the other's
    // eküri, so the best k marks are the k heaviest blocks, or one bundle
    // and the k - 1 heaviest blocks it does not cover.
    struct TPiece {
        TCover Cover;
        int Horse;
        std::uint64_t Weight;
    };
    std::vector<TPiece> single;
    for (const auto& [cover, horse] : blocks) single.push_back({cover, horse, WeightOf(cover, weights)});
    std::stable_sort(single.begin(), single.end(),
                     [](const TPiece& a, const TPiece& b) { return a.Weight != b.Weight ? a.Weight > b.Weight : a.Horse < b.Horse; });
    const std::size_t most = single.size() + (bundles.empty() ? 0 : 1);
    for (std::size_t k = 1; k <= most; ++k) {
        TLegChoice best;
        if (k <= single.size()) {
            for (std::size_t i = 0; i < k; ++i) best.Horses.push_back(single[i].Horse);
            TCover covered = 0;
            for (std::size_t i = 0; i < k; ++i) covered |= single[i].Cover;
            best.Covered = WeightOf(covered, weights);
        }
        for (const auto& [cover, horse] : bundles) {
            TLegChoice with{{horse}, 0};
            TCover covered = cover;
            for (const TPiece& piece : single) {
                if (with.Horses.size() == k) break;
                if (piece.Cover & cover) continue;
                with.Horses.push_back(piece.Horse);
                covered |= piece.Cover;
            }
            if (with.Horses.size() != k) continue;
            with.Covered = WeightOf(covered, weights);
            if (with.Covered > best.Covered) best = std::move(with);
        }
        // A mark that covers nothing new is never bought.
        if (best.Horses.size() == k && (options.Best.empty() || best.Covered > options.Best.back().Covered)) {
            std::sort(best.Horses.begin(), best.Horses.end());
            options.Best.push_back(std::move(best));
        }
    }
    for (const TPiece& piece : single) {
        options.Markable.push_back(piece.Horse);
        options.Covers.push_back(piece.Cover);
    }
    for (const auto& [cover, horse] : bundles) {
        options.Markable.push_back(horse);
        options.Covers.push_back(cover);
    }
    return options;
}

bool TLegOptions::Wasteful(const std::vector<int>& horses) const
{
    if (Banko) return false;
    std::vector<TCover> covers;
    for (int horse : horses) {
        const auto at = std::find(Markable.begin(), Markable.end(), horse);
        if (at != Markable.end()) covers.push_back(Covers[static_cast<std::size_t>(at - Markable.begin())]);
    }
    for (std::size_t i = 0; i < covers.size(); ++i) {
        TCover others = 0;
        for (std::size_t j = 0; j < covers.size(); ++j)
            if (j != i) others |= covers[j];
        if ((covers[i] & ~others) == 0) return true;
    }
    return false;
}
