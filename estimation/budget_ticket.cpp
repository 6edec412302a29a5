// SPDX-License-Identifier: MIT
#include "budget_ticket.h"

#include "budget_legs.h"
#include "form_rules.h"
#include "number_text.h"
#include "ticket_outcomes.h"

#include <algorithm>

namespace {

// Money is read to 0.0001 lira: kuruş when typed, finer when pasted.
constexpr int Decimals4 = 4;

// A step of the best chance over the first legs: its combinations and
// covered mass, the step it grew from and the leg's choice that grew it.
struct TPoint {
    std::uint64_t Combinations;
    TWideCount Mass;
    std::uint32_t From;
    std::uint8_t Choice;
};

// Each leg in turn, every step times every choice of the leg, kept only
// where no fewer combinations cover as much: the curve is exact, and small.
// The candidates are sorted by their combinations alone, and each one's mass
// is worked out only as the sweep meets it.
std::vector<std::vector<TPoint>> Steps(const std::vector<TLegOptions>& legs)
{
    std::vector<std::vector<TPoint>> levels{{{1, TWideCount{1}, 0, 0}}};
    std::vector<std::pair<std::uint64_t, std::uint64_t>> next;  // combinations; the step it grows from, and the choice
    for (const TLegOptions& leg : legs) {
        const std::vector<TPoint>& last = levels.back();
        next.clear();
        next.reserve(last.size() * leg.Best.size());
        for (std::uint32_t i = 0; i < last.size(); ++i)
            for (std::uint8_t c = 0; c < leg.Best.size(); ++c)
                next.emplace_back(last[i].Combinations * leg.Best[c].Horses.size(), std::uint64_t{i} << 8 | c);
        std::sort(next.begin(), next.end());
        std::vector<TPoint> kept;
        for (const auto& [combinations, from] : next) {
            const auto i = static_cast<std::uint32_t>(from >> 8);
            const auto c = static_cast<std::uint8_t>(from & 0xFF);
            TWideCount mass = last[i].Mass;
            mass *= leg.Best[c].Covered;
            if (!kept.empty() && !(kept.back().Mass < mass)) continue;
            if (!kept.empty() && kept.back().Combinations == combinations)
                kept.back() = {combinations, std::move(mass), i, c};
            else
                kept.push_back({combinations, std::move(mass), i, c});
        }
        levels.push_back(std::move(kept));
    }
    return levels;
}

// The horses each leg marks at the last level's step `index`.
std::vector<std::vector<int>> MarksAt(const std::vector<std::vector<TPoint>>& levels, const std::vector<TLegOptions>& legs,
                                      std::size_t index)
{
    std::vector<std::vector<int>> marks(legs.size());
    for (std::size_t leg = legs.size(); leg-- > 0;) {
        const TPoint& point = levels[leg + 1][index];
        marks[leg] = legs[leg].Best[point.Choice].Horses;
        index = point.From;
    }
    return marks;
}

std::vector<bool> MarkVector(const std::vector<int>& horses)
{
    std::vector<bool> marks(MaxHorses, false);
    for (int horse : horses) marks[static_cast<std::size_t>(horse - 1)] = true;
    return marks;
}

std::uint64_t CombinationsOf(const std::vector<std::vector<int>>& marks)
{
    std::uint64_t n = 1;
    for (const auto& leg : marks) n *= leg.size();
    return n;
}

// The inputs every ticket of the builder shares; only the marks change.
struct TTicketInputs {
    TBetType Pool;
    std::span<const int> Races;
    const std::array<std::string, 6>& RaceTexts;
    std::string_view Amount;
    std::int32_t Divisor;
    std::span<const TBudgetLeg> Legs;
    std::string_view UnitPrice, Misli, Separator;
    const TPoolFit* Today;

    TTicket Of(const std::vector<std::vector<int>>& marks) const
    {
        std::vector<TTicketLeg> legs;
        for (std::size_t i = 0; i < marks.size(); ++i) legs.push_back({i < Legs.size() ? Legs[i].Card : TLegCard{}, MarkVector(marks[i])});
        return CalculateTicket(Pool, Races, RaceTexts, Amount, Divisor, legs, UnitPrice, Misli, Separator, Today);
    }
};

// A hit that pays its cost: every way to mark the legs when they are few,
// else the best-chance tickets the budget buys and, from the best of them,
// one horse traded for another while that helps. Never worse than the
// most chance's ticket it starts from.
void SeekProfit(TBudgetTicket& result, const TTicketInputs& inputs, const std::vector<TLegOptions>& legs,
                const std::vector<std::vector<TPoint>>& levels, std::size_t startIndex, TProfitSearch search)
{
    const auto profitOf = [](const TTicket& ticket) { return ticket.ProfitMass.value_or(TWideCount{}); };
    TWideCount best = profitOf(result.Ticket);
    std::vector<std::vector<int>> bestMarks;
    for (const auto& leg : result.Marks) {
        std::vector<int> horses;
        for (std::size_t h = 0; h < leg.size(); ++h)
            if (leg[h]) horses.push_back(static_cast<int>(h + 1));
        bestMarks.push_back(std::move(horses));
    }
    // Each ticket weighed counts one, and one more for each 2^20 combinations
    // (a large ticket takes longer to judge): the search ends at the same
    // point on every machine.
    std::uint64_t weighed = 0;
    const auto weigh = [&](const std::vector<std::vector<int>>& marks) {
        const std::uint64_t combinations = CombinationsOf(marks);
        if (combinations > result.MostCombinations) return false;
        // A mark that covers nothing the leg's others do not is never bought.
        for (std::size_t j = 0; j < legs.size(); ++j)
            if (legs[j].Wasteful(marks[j])) return false;
        weighed += 1 + (combinations >> 20);
        TTicket ticket = inputs.Of(marks);
        if (!(best < profitOf(ticket))) return false;
        best = profitOf(ticket);
        bestMarks = marks;
        result.Ticket = std::move(ticket);
        return true;
    };

    std::uint64_t ways = 1;
    for (const TLegOptions& leg : legs) {
        ways *= leg.Banko ? 1 : (std::uint64_t{1} << std::min<std::size_t>(leg.Markable.size(), 20)) - 1;
        ways = std::min<std::uint64_t>(ways, search.WeighWhole + 1);
    }
    if (ways <= search.WeighWhole) {
        // Every subset of each leg's marks, leg by leg, as an odometer.
        std::vector<std::uint32_t> subset(legs.size(), 1);
        for (;;) {
            std::vector<std::vector<int>> marks(legs.size());
            for (std::size_t j = 0; j < legs.size(); ++j)
                for (std::size_t b = 0; b < legs[j].Markable.size(); ++b)
                    if (legs[j].Banko || (subset[j] >> b & 1)) marks[j].push_back(legs[j].Markable[b]);
            for (auto& leg : marks) std::sort(leg.begin(), leg.end());
            weigh(marks);
            std::size_t j = 0;
            for (; j < legs.size(); ++j) {
                if (!legs[j].Banko && ++subset[j] < (std::uint32_t{1} << legs[j].Markable.size())) break;
                subset[j] = 1;
            }
            if (j == legs.size()) break;
        }
        result.Proven = true;
        result.Bound = best;
    } else {
        const auto most = static_cast<std::uint64_t>(search.WeighAtMost);
        weighed = 1 + (result.Ticket.Combinations >> 20);  // the start, weighed already
        // The best-chance tickets of fewer combinations: each costs less, so more of its hits may pay it.
        for (std::size_t i = startIndex; i-- > 0 && weighed < most / 2;) weigh(MarksAt(levels, legs, i));
        // Then one mark traded for an unmarked one, leg by leg, while the profit grows.
        for (bool better = true; better && weighed < most;) {
            better = false;
            for (std::size_t j = 0; j < legs.size() && weighed < most; ++j) {
                if (legs[j].Banko) continue;
                const std::vector<std::vector<int>> from = bestMarks;
                for (std::size_t out = 0; out < from[j].size() && weighed < most; ++out)
                    for (int in : legs[j].Markable) {
                        if (std::find(from[j].begin(), from[j].end(), in) != from[j].end()) continue;
                        if (weighed >= most) break;
                        std::vector<std::vector<int>> marks = from;
                        marks[j][out] = in;
                        std::sort(marks[j].begin(), marks[j].end());
                        better = weigh(marks) || better;
                    }
            }
        }
        // No ticket's profitable hits outweigh its hits: the most chance at this budget bounds them.
        result.Proven = best == result.Bound;
    }
    result.Marks.clear();
    for (const auto& leg : bestMarks) result.Marks.push_back(MarkVector(leg));
}

}  // namespace

TBudgetTicket BuildBudgetTicket(TBetType t, std::span<const int> races, const std::array<std::string, 6>& raceTexts,
                                std::string_view amountText, std::int32_t divisor, std::span<const TBudgetLeg> legs,
                                std::string_view unitPrice, std::string_view misli, std::string_view budget, TBudgetAim aim,
                                std::string_view decimalSeparator, const TPoolFit* today, TProfitSearch search)
{
    TBudgetTicket result;
    const std::vector<int> open = LegsToRunOf(t, races);
    const TTicketInputs inputs{t, open, raceTexts, amountText, divisor, legs, unitPrice, misli, decimalSeparator, today};

    // The cards as the ticket reads them, every horse marked: their problems are its own.
    std::vector<std::vector<int>> all(open.size());
    for (auto& leg : all)
        for (int h = 1; h <= MaxHorses; ++h) leg.push_back(h);
    const TTicketInputs unpriced{t, open, raceTexts, "", divisor, legs, "", "1", decimalSeparator, nullptr};
    for (const std::string& line : unpriced.Of(all).Problems)
        if (line.find(NothingCoveredMessage()) == std::string::npos) result.Problems.push_back(line);
    std::vector<TLegOptions> options;
    for (std::size_t i = 0; i < open.size(); ++i) {
        static const std::vector<THorseRule> NoRules;
        options.push_back(i < legs.size() ? LegOptionsOf(legs[i].Card, legs[i].Rules, decimalSeparator)
                                          : LegOptionsOf(TLegCard{}, NoRules, decimalSeparator));
        for (const std::string& line : options.back().Problems) result.Problems.push_back(RaceLabel(open[i]) + ": " + line);
    }

    const std::optional<std::uint64_t> budget4 = ScaledDecimal(budget, decimalSeparator, Decimals4);
    const std::optional<std::uint64_t> price4 = ScaledDecimal(unitPrice, decimalSeparator, Decimals4);
    const auto misliValue = static_cast<std::uint64_t>(std::max(1.0, FieldValue(fkAmount, misli, decimalSeparator)));
    if (!budget4 || *budget4 == 0) result.Problems.push_back("Bütçe girilmedi: kupona kaç lira ayırdığınızı yazın.");
    if (!price4 || *price4 == 0) result.Problems.push_back("Birim fiyat girilmedi: bir kombinasyonun fiyatını yazın.");
    if (!result.Problems.empty()) return result;

    const TUInt128 one = TUInt128{*price4} * misliValue;
    result.CombinationCost = one;
    const TUInt128 most = TUInt128{*budget4} / one;
    result.MostCombinations = most.High() != 0 ? UINT64_MAX : most.Low();
    const std::string budgetText = Money(TUInt128{*budget4}, Decimals4, decimalSeparator) + " tl";
    if (result.MostCombinations == 0) {
        result.Problems.push_back("Bütçe (" + budgetText + ") bir kombinasyonun bedelinden (" + Money(one, Decimals4, decimalSeparator) +
                                  " tl) az: bütçeyi artırın ya da misliyi azaltın.");
        return result;
    }
    const auto levels = Steps(options);
    if (levels.back().front().Combinations > result.MostCombinations) {
        const std::uint64_t least = levels.back().front().Combinations;
        result.Problems.push_back("Bankolarla kupon en az " + std::to_string(least) + " kombinasyon (" +
                                  Money(one * least, Decimals4, decimalSeparator) + " tl) tutuyor, bütçe " + budgetText +
                                  ": bütçeyi artırın ya da banko sayısını azaltın.");
        return result;
    }
    for (const TPoint& point : levels.back()) result.Curve.push_back({point.Combinations, point.Mass});

    // The most chance: the last step the budget buys.
    const auto within = std::upper_bound(levels.back().begin(), levels.back().end(), result.MostCombinations,
                                         [](std::uint64_t n, const TPoint& p) { return n < p.Combinations; });
    const auto index = static_cast<std::size_t>(within - levels.back().begin()) - 1;
    const auto marks = MarksAt(levels, options, index);
    for (const auto& leg : marks) result.Marks.push_back(MarkVector(leg));
    result.Ticket = inputs.Of(marks);
    result.Bound = levels.back()[index].Mass;
    result.Proven = true;
    if (aim == TBudgetAim::MostChance) return result;

    if (!result.Ticket.ProfitMass) {
        result.Problems.push_back(today ? "Bedelini çıkaran isabet şansı için koşulmuş ayakların kazananlarının paylarını girin."
                                        : "Bedelini çıkaran isabet şansı için koşulmuş ayakların paylarını ve dağıtılacak tutarı girin.");
        return result;
    }
    SeekProfit(result, inputs, options, levels, index, search);
    return result;
}

std::string HorseRuleName(int horse, THorseRule rule)
{
    return std::to_string(horse) + " numaralı at " +
           std::string(rule == THorseRule::Banko      ? BankoWord
                       : rule == THorseRule::Excluded ? ExcludedWord
                                                      : "serbest");
}
