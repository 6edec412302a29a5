// SPDX-License-Identifier: MIT
#pragma once
// Why: on race day the question is a table, "what does the pool pay if this
// horse wins the leg still to run?", one row per horse. Each row is exactly
// what "Hesapla" gives with that horse's AGF in the open leg, so the table is
// built here from Calculate, once, for the window and the page alike.
#include "form_rules.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A race card has at most this many horses.
inline constexpr int MaxHorses = 24;

// The leg still to run: `race` when it is a leg of t, else t's last leg.
int OpenLegOf(TBetType t, int race);

struct TWillPayRow {
    int Horse;                 // 1..MaxHorses
    bool Current;              // its AGF reads what the open leg's race field reads
    bool Computed;             // false: Report holds what "Hesapla" would report
    TPayoutEstimate Estimate;  // when Computed
    std::string Report;        // when not Computed
};

struct TWillPays {
    bool Filled;                    // false: another leg or the amount reads 0, no row computed
    std::vector<TWillPayRow> Rows;  // when Filled: the horses with an AGF entered, by number
    double AgfSum;                  // of every horse's AGF as its field reads it; a race sums to about 100
    std::int64_t WinningCountSum;   // over the rows with figures
};

// Every horse of `openRace` (a leg of t, see OpenLegOf) as "Hesapla" would
// compute it with that horse's AGF text in the open leg. The open leg's own
// race text is not needed; the other legs and the amount must read non-zero.
// horseAgfTexts[i] is horse i + 1's (UTF-8); an empty or zero one is no row,
// and one with no number in it at all is a row with the conversion error.
// A row's error is its own: it stops neither the other rows nor the table.
TWillPays CalculateWillPays(TBetType t, int openRace, const std::array<std::string, 6>& raceTexts, std::string_view amountText,
                            std::int32_t divisor, std::span<const std::string> horseAgfTexts, std::string_view decimalSeparator);

// A column or a line of numbers pasted into horse `firstHorse`'s field (as a
// bettor copies a race card's AGF column): its pieces, split at white space,
// fill that horse's field and the next ones, each cut to the field's length
// as any paste is. Spread is false for a text with no white space, which
// pastes as usual; Dropped counts the pieces past the last horse.
struct TPastedAgfs {
    bool Spread;
    std::vector<std::u16string> Texts;  // for firstHorse, firstHorse + 1, ...
    std::size_t Dropped;
};
TPastedAgfs SpreadPastedAgfs(std::u16string_view pasted, int firstHorse);

// ---- Texts ------------------------------------------------------------------

inline constexpr std::string_view WillPaysTitle = "Hangi at ne verir";
inline constexpr std::string_view OpenLegCaption = "Koşacak ayak";
inline constexpr std::string_view HorseAgfsCaption = "Atların AGF %";
inline constexpr std::string_view HorseColumn = "At";
inline constexpr std::string_view AgfColumn = "AGF %";
inline constexpr std::string_view WinningCountColumn = "kazançlı oyun";
inline constexpr std::string_view PayoutColumn = "oyun kazanç";
inline constexpr std::string_view TotalRow = "Toplam";
inline constexpr std::string_view NoPoolMessage = "Önce bahis türünü seçiniz.";
inline constexpr std::string_view NoHorseMessage = "AGF girilmiş at yok.";

// What a spread paste did: how many horses it filled, and the pieces that
// found no horse.
std::string PasteNotice(std::size_t filled, std::size_t dropped);
// A race's label, "6.koşu".
std::string RaceLabel(int race);
// The same as a speech synthesizer should say it, "altıncı koşu": it reads
// "6.koşu" as "altı koşu".
std::string SpokenRaceLabel(int race);
// Beside the table, which row is marked: the open race's label (either form)
// followed by " alanındaki AGF".
std::string CurrentRowNote(std::string_view raceLabel);
