// SPDX-License-Identifier: MIT
#pragma once
// Why: a ticket's figures (its lowest, median and highest return, the chart
// of its chance over its returns, its chance of returning more than it
// costs) are questions about every outcome it wins, up to 24^6 of them. Each
// scale answers them by pairs of classes of outcomes (the halves of its legs,
// met in the middle) without listing the outcomes: the rule's by products of
// shares, the real results' by sums of each leg's term. The figures are
// then worked out once, from these answers, for either scale. Internal to
// the ticket (ticket.cpp); not for the faces.
#include "payout_model.h"
#include "ticket.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// One or more covered running horses of a leg that pay alike: the same share
// value and as many of the ticket's combinations.
struct TEntry {
    int Horse;                   // the lowest number among them, named for all
    double Value;                // the share as "Hesapla" reads it
    std::uint64_t Weight;        // their AGFs, summed, in units of 0.0001
    std::uint64_t Count;         // how many horses
    std::uint64_t Combinations;  // the ticket's combinations that win with it
    const TLegShare* Share;
};

// One outcome of a pair of classes: an item of each half.
struct TPick {
    std::size_t Pair, A, B;
};

// What the figures ask of a ticket's outcomes. A payout is per winning
// combination in the scale's own unit (lira on the rule's, kuruş on the
// real results'); only outcomes with a payout count ("Hesapla" may report
// an error instead, on the rule's scale).
class TOutcomes {
public:
    virtual ~TOutcomes() = default;
    virtual std::size_t Pairs() const = 0;
    virtual std::uint64_t Combinations(std::size_t pair) const = 0;  // the ticket's combinations each outcome of it wins
    virtual TWideCount PaidMass(std::size_t pair) const = 0;
    virtual TWideCount MassPayingAtMost(std::size_t pair, TUInt128 payout) = 0;
    struct TPaying {
        TUInt128 Payout;
        TPick Pick;
    };
    virtual std::optional<TPaying> LeastPaying(std::size_t pair) = 0;
    virtual std::optional<TPaying> MostPaying(std::size_t pair) = 0;
    virtual std::optional<TPick> Paying(std::size_t pair, TUInt128 payout) = 0;
    // The outcome's horses, figures and return (misli included).
    virtual TTicketOutcome OutcomeOf(const TPick& pick) = 0;
};

// The legs already run, the amount and the divisor, as the rule's outcomes take them.
struct TRuleInputs {
    TBetType Pool;
    const std::array<std::string, 6>* RaceTexts;
    std::string_view Amount;
    std::int32_t Divisor;
    std::string_view DecimalSeparator;
    TEstimateInputs Read;                // the texts as "Hesapla" reads them
    std::vector<std::size_t> Positions;  // each leg to run's place among the pool's legs
};
// The rule's outcomes; the ones "Hesapla" reports instead of computing go to ticket.Apart.
std::unique_ptr<TOutcomes> RuleOutcomes(const std::vector<std::vector<TEntry>>& legs, const TRuleInputs& inputs, TTicket& ticket,
                                        std::uint64_t misli);
// On the scale of real results: each outcome pays the fit's constant times
// each leg's term, those of the legs already run (`fixedTerms`) included.
std::unique_ptr<TOutcomes> TodayOutcomes(const std::vector<std::vector<TEntry>>& legs, const TPoolFit& fit, TLog2 fixedTerms,
                                         std::uint64_t misli);

// Lowest, median, highest, the chart and the chance of more than the cost,
// from a scale whose payouts are `perLira` units to a lira. price: the unit
// price in units of 0.0001 lira, when given.
void FillFigures(TTicket& ticket, TOutcomes& outcomes, std::uint64_t misli, std::optional<std::uint64_t> price, std::uint64_t perLira);

// The halves of a ticket's legs whose larger one is smallest, each listed
// by its classes (the items that win alike many of the ticket's
// combinations), as both scales list them.
struct THalves {
    std::array<std::vector<std::size_t>, 2> Legs;  // each half's legs
};
THalves SplitIntoHalves(const std::vector<std::vector<TEntry>>& legs);

// Common tools of the ticket's parts.
std::string Digits(TUInt128 value);
std::string Money(TUInt128 value, int decimals, std::string_view decimalSeparator);
std::string NumberList(std::span<const int> horses);
std::vector<TUInt128> BinEdges(TUInt128 lowestTenths, TUInt128 highestTenths);
// Keys with their places, rising, ties in place order.
void SortRising(std::vector<std::pair<std::uint64_t, std::uint32_t>>& keys);
