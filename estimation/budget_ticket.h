// SPDX-License-Identifier: MIT
#pragma once
// Why: a bettor's first question is "I have 500 lira: what do I play?". This
// picks the marks of the ticket with the most chance within a budget, proves
// it best (the chance of every budget is known exactly, as a step curve), and
// for the chance of a hit that pays more than the ticket costs, searches as
// far as it can and says how far from the best it may be.
#include "ticket.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What the bettor says of a horse: free for the builder, "banko" (a leg with
// bankos plays its bankos alone) or "hariç" (never marked, and no mark may
// cover it: its eküri stays out with it).
enum class THorseRule : std::uint8_t { Free, Banko, Excluded };

struct TBudgetLeg {
    TLegCard Card;
    std::vector<THorseRule> Rules;  // Rules[h - 1] for horse h; missing ones are free
};

enum class TBudgetAim : std::uint8_t {
    MostChance,  // "en yüksek isabet şansı"
    MostProfit,  // "bedelini çıkaran isabet şansı": a hit returning more than the cost
};

// One step of the curve: with `Combinations` combinations at most, the best
// chance is Mass / RunningMass.
struct TBudgetStep {
    std::uint64_t Combinations;
    TWideCount Mass;
};

struct TBudgetTicket {
    std::vector<std::string> Problems;     // what to change; no ticket then
    std::uint64_t MostCombinations = 0;    // what the budget buys: ⌊budget / (unit price × misli)⌋
    TUInt128 CombinationCost;              // unit price × misli, in 0,0001 lira
    std::vector<std::vector<bool>> Marks;  // for each leg to run, Marks[h - 1] for horse h
    TTicket Ticket;                        // its figures, on the scale in force
    // The aim's best: for the most chance always proven; for a hit that pays
    // its cost, proven when every ticket was weighed, else Bound is at least
    // the best possible profit mass (of Ticket.RunningMass).
    bool Proven = false;
    TWideCount Bound;
    // For the card as it stands, the most chance at every count of
    // combinations from one to all, rising (each step a better chance).
    std::vector<TBudgetStep> Curve;
};

// How far the search for a hit that pays its cost reaches: every ticket when
// the legs can be marked in at most WeighWhole ways, else at most WeighAtMost
// tickets (a count, not a time, so that every machine gives the same answer).
struct TProfitSearch {
    std::uint64_t WeighWhole = 512;
    int WeighAtMost = 40;
};

// legs[i] for the i-th of LegsToRunOf(t, races); the rest as CalculateTicket.
TBudgetTicket BuildBudgetTicket(TBetType t, std::span<const int> races, const std::array<std::string, 6>& raceTexts,
                                std::string_view amountText, std::int32_t divisor, std::span<const TBudgetLeg> legs,
                                std::string_view unitPrice, std::string_view misli, std::string_view budget, TBudgetAim aim,
                                std::string_view decimalSeparator, const TPoolFit* today = nullptr, TProfitSearch search = {});

// ---- Texts ------------------------------------------------------------------

inline constexpr std::string_view BudgetTitle = "Bütçeye göre kupon";
inline constexpr std::string_view BudgetCaption = "Bütçe";
inline constexpr std::string_view MostChanceAim = "en yüksek isabet şansı";
inline constexpr std::string_view MostProfitAim = "bedelini çıkaran isabet şansı";
inline constexpr std::string_view BuildTicketCommand = "Kuponu kur";
inline constexpr std::string_view BankoWord = "banko";
inline constexpr std::string_view ExcludedWord = "hariç";
// Over the card's columns, for the eye.
inline constexpr std::string_view BankoColumn = "Banko";
inline constexpr std::string_view ExcludedColumn = "Hariç";
// "3 numaralı at banko", "3 numaralı at hariç".
std::string HorseRuleName(int horse, THorseRule rule);
