// SPDX-License-Identifier: MIT
#include "ticket.h"

#include "number_text.h"
#include "payout_estimate.h"
#include "ticket_outcomes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

double ChanceOf(const TWideCount& mass, const TWideCount& of) { return of.IsZero() ? 0 : mass.ToDouble() / of.ToDouble(); }

namespace {

// A chance weighs a horse by its AGF in units of 0.0001: a typed AGF has at
// most four decimals, and 99,99 is 999900 of them.
constexpr int AgfDecimals = 4;
constexpr std::uint64_t MaxAgfUnits = 999'900;
// A unit price is read to four decimals: kuruş when typed, finer when pasted.
constexpr int PriceDecimals4 = 4;

// On the scale of real results the returns need only the legs already run,
// each read as a share above 0: the amount to distribute does not move them.
void FinishOnRealResults(TTicket& ticket, TBetType t, const std::array<std::string, 6>& raceTexts,
                         const std::vector<std::vector<TEntry>>& entries, const TPoolFit& fit, std::uint64_t misli,
                         std::optional<std::uint64_t> price, std::string_view decimalSeparator)
{
    ticket.RealResults = true;
    TLog2 fixedTerms = 0;
    ticket.Filled = true;
    for (int race : LegFieldsOf(t)) {
        if (std::find(ticket.Races.begin(), ticket.Races.end(), race) != ticket.Races.end()) continue;
        const auto share = ReadDecimal(raceTexts[static_cast<std::size_t>(race - 1)], decimalSeparator);
        if (!share || !(*share > 0) || std::isinf(*share))
            ticket.Filled = false;
        else
            fixedTerms += LegTerm(fit, *share);
    }
    if (!ticket.Filled) return;
    const auto outcomes = TodayOutcomes(entries, fit, fixedTerms, misli);
    FillFigures(ticket, *outcomes, misli, price, 100);
}

}  // namespace

TTicket CalculateTicket(TBetType t, std::span<const int> races, const std::array<std::string, 6>& raceTexts, std::string_view amountText,
                        std::int32_t divisor, std::span<const TTicketLeg> legs, std::string_view unitPrice, std::string_view misli,
                        std::string_view decimalSeparator, const TPoolFit* today)
{
    TTicket ticket;
    ticket.Races = LegsToRunOf(t, races);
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
    ticket.Misli = misliValue;
    std::optional<std::uint64_t> price = ScaledDecimal(unitPrice, decimalSeparator, PriceDecimals4);
    if (price && *price == 0) price.reset();
    if (price) ticket.Cost = Money(TUInt128{ticket.Combinations} * misliValue * *price, PriceDecimals4, decimalSeparator);
    if (!ticket.Problems.empty()) {
        ticket.CoveredMass = ticket.RunningMass = TWideCount{};
        return ticket;
    }

    if (today) {
        FinishOnRealResults(ticket, t, raceTexts, entries, *today, misliValue, price, decimalSeparator);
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
    TRuleInputs inputs{t, &raceTexts, amountText, divisor, decimalSeparator, {}, {}};
    try {
        // The open legs' shares always read, so whatever fails here fails every outcome alike.
        inputs.Read = ReadEstimateInputs(legTexts, amountText, divisor, decimalSeparator);
    } catch (const EEstimateError& error) {
        std::uint64_t outcomes = 1;
        for (const auto& leg : entries)
            outcomes *= static_cast<std::uint64_t>(
                std::accumulate(leg.begin(), leg.end(), std::uint64_t{0}, [](std::uint64_t n, const TEntry& e) { return n + e.Count; }));
        ticket.Apart.push_back({ErrorReportText(error.what()), outcomes, ticket.CoveredMass});
        return ticket;
    }
    for (int race : ticket.Races)
        inputs.Positions.push_back(static_cast<std::size_t>(std::find(poolLegs.begin(), poolLegs.end(), race) - poolLegs.begin()));
    const auto outcomes = RuleOutcomes(entries, inputs, ticket, misliValue);
    FillFigures(ticket, *outcomes, misliValue, price, 1);
    return ticket;
}
