// SPDX-License-Identifier: MIT
#pragma once
// Why: before the races a bettor builds a system ticket (kupon), horses marked
// in each leg still to run, and asks what it costs, how likely it is to hit
// and what it can return. The returns are figures over every outcome the
// ticket wins, up to 24^6 of them; they are found here exactly without
// computing each one, and every return named is "Hesapla"'s for its horses,
// for the window and the page alike.
#include "payout_model.h"
#include "wide_count.h"
#include "will_pays.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A leg still to run: its card, as the horse table takes it, and the horses
// the ticket marks (Marks[h - 1] for horse h; missing ones are unmarked).
struct TTicketLeg {
    TLegCard Card;
    std::vector<bool> Marks;
};

// One outcome the ticket wins: a covered running horse in each leg to run.
struct TTicketOutcome {
    std::vector<int> Horses;     // the winners, in the legs' order
    TPayoutEstimate Estimate;    // "Hesapla" with their winning shares (the rule's scale)
    TTodayEstimate Today;        // the estimate from real results with them (that scale)
    std::uint64_t Combinations;  // the ticket's own that win with them
    TUInt128 Return;             // the payout x misli x Combinations in whole lira (real results': rounded down)
    TUInt128 ReturnKurus;        // the same in kuruş
};

// The ticket's chance over a range of its return, [From, To) in tenths of a lira.
struct TTicketBin {
    TUInt128 FromTenths, ToTenths;
    TWideCount Mass;
};

// Outcomes "Hesapla" reports instead of computing, counted apart.
struct TTicketApart {
    std::string Report;
    std::uint64_t Outcomes;
    TWideCount Mass;
};

struct TTicket {
    std::vector<int> Races;             // the legs to run, rising
    std::vector<std::string> Problems;  // lines: no chance and no returns then
    std::vector<std::string> Notes;     // marks that cover one another, scratched marks
    std::uint64_t Combinations = 1;     // the product of each leg's marks
    std::optional<std::string> Cost;    // combinations x unit price x misli, exactly; none until both are given
    std::uint64_t Misli = 1;            // as read
    // Chances are masses over RunningMass: the product of each leg's running
    // AGFs, in units of 0.0001. Covered: the running horses the ticket covers.
    TWideCount CoveredMass = 1, RunningMass = 1;
    bool RealResults = false;  // the returns are the estimate from real results, not the rule's
    // The legs already run and, on the rule's scale, the amount read
    // non-zero, so returns follow; the estimate from real results needs no amount.
    bool Filled = false;
    std::optional<TTicketOutcome> Lowest, Median, Highest;
    TWideCount ReturnMass;                 // the outcomes with a return
    std::optional<TWideCount> ProfitMass;  // those returning more than the cost, when it is known
    std::vector<TTicketBin> Bins;          // rising, covering Lowest to Highest
    std::vector<TTicketApart> Apart;
};

// The ticket over the legs LegsToRunOf(t, races) (legs[i] for the i-th of
// them), the legs already run holding their winners' shares in raceTexts.
// The unit price reads as the price field does (none when it reads 0); the
// misli as the amount field reads a whole number, 1 when it reads less.
// today: the pool's fit from real results, for returns on that scale;
// none, and they are the rule's ("Hesapla"'s).
TTicket CalculateTicket(TBetType t, std::span<const int> races, const std::array<std::string, 6>& raceTexts, std::string_view amountText,
                        std::int32_t divisor, std::span<const TTicketLeg> legs, std::string_view unitPrice, std::string_view misli,
                        std::string_view decimalSeparator, const TPoolFit* today = nullptr);

// A chance held as mass / of.
double ChanceOf(const TWideCount& mass, const TWideCount& of);

// ---- Texts ------------------------------------------------------------------

inline constexpr std::string_view TicketTitle = "Kupon";
inline constexpr std::string_view UnitPriceCaption = "Birim fiyat";
inline constexpr std::string_view MisliCaption = "Misli";
inline constexpr std::string_view AllHorsesCaption = "Tüm atlar";
inline constexpr std::string_view MarkColumn = "Kupon";  // over the marks, for the eye
inline constexpr std::string_view TicketHint = "Kupon için her koşacak ayakta oynadığınız atları işaretleyin.";
inline constexpr std::string_view CombinationsCaption = "Kombinasyon";
inline constexpr std::string_view CostCaption = "Kupon bedeli";
inline constexpr std::string_view ChanceCaption = "İsabet şansı";
inline constexpr std::string_view MarketWords = "AGF'ye göre";
inline constexpr std::string_view LowestCaption = "En düşük ödeme";
inline constexpr std::string_view MedianCaption = "Ortanca ödeme";
inline constexpr std::string_view HighestCaption = "En yüksek ödeme";
inline constexpr std::string_view ProfitCaption = "Bedelinden fazla ödeme şansı";
inline constexpr std::string_view ChartTitle = "Ödemeye göre isabet şansı";
inline constexpr std::string_view RangeColumn = "Ödeme aralığı";
inline constexpr std::string_view ChanceColumn = "Şans";
inline constexpr std::string_view NoUnitPriceMessage = "birim fiyat girilmedi";
// A horse's mark as a screen reader names it: "3 numaralı at kuponda".
std::string MarkControlName(int horse);
// A leg's contradictions for the ticket, after its race's label.
std::string NoMarkMessage();
std::string NothingCoveredMessage();
std::string AgfNotPercentMessage(int horse, std::string_view agf);
// What the marks do: horses of one eküri, a scratched horse's mark.
std::string SameEkuriNote(std::span<const int> horses);
std::string ScratchedMarkNote(int horse, std::span<const int> countsFor);
// "%12,3": three significant figures, the separator given.
std::string FormatChancePercent(double chance, std::string_view decimalSeparator);
// "1 / 8", "1 / 2,5".
std::string FormatChanceOneIn(double chance, std::string_view decimalSeparator);
// The share of the hits that return more than the cost, in words: "isabet ederse %100" (empty until it is known).
std::string ProfitOfHits(const TTicket& ticket, std::string_view decimalSeparator);
// A whole number of lira, "2030 tl", however large.
std::string FormatLira(TUInt128 lira);
// An outcome's return as its scale shows it: the rule's to the lira, "2392
// tl"; the estimate from real results to three figures, "≈ 2390 tl".
std::string ReturnText(const TTicket& ticket, const TTicketOutcome& outcome, std::string_view decimalSeparator);
// Lira as bettors read them on an axis, to three figures: "35", "1,2 bin",
// "470 bin", "1,2 mn" (million), "3 mr" (billion).
std::string AbbreviatedLira(double lira, std::string_view decimalSeparator);
// An edge of the chart's ranges in lira, "1000", "1,2".
std::string FormatTenths(TUInt128 tenths, std::string_view decimalSeparator);
// A range of the chart, "1000–1500 tl", "1,2–1,5 tl", "0–1 tl".
std::string FormatRange(TUInt128 fromTenths, TUInt128 toTenths, std::string_view decimalSeparator);
// What a screen reader is told when a mark changes: "Kombinasyon 6, kupon
// bedeli 15 tl, AGF'ye göre isabet şansı %32,4." (the chance left out when empty).
std::string TicketAnnouncement(std::uint64_t combinations, std::string_view costText, std::string_view chancePercent);
// The winners of an outcome: "5.koşu 3, 6.koşu 1".
std::string OutcomeHorses(std::span<const int> races, std::span<const int> horses);
