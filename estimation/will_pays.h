// SPDX-License-Identifier: MIT
#pragma once
// Why: on race day the question is a table, "what does the pool pay if this
// horse wins the leg still to run?", one row per horse. Each row is exactly
// what "Hesapla" gives with that horse's AGF in the open leg, so the table is
// built here from Calculate, once, for the window and the page alike.
#include "form_rules.h"
#include "payout_model.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A horse with an AGF is a betting interest: its field is neither empty nor
// reads 0 as a number (a text with no number in it at all is entered, and wrong).
bool HasAgf(std::string_view text, std::string_view decimalSeparator);

// A race card has at most this many horses.
inline constexpr int MaxHorses = 24;

// The legs still to run, one rule for any number of them: `races` when they
// are legs of t in rising order, else as many of t's last legs (at least one).
std::vector<int> LegsToRunOf(TBetType t, std::span<const int> races);
// One leg still to run: `race` when it is a leg of t, else t's last leg.
int OpenLegOf(TBetType t, int race);

// Eküris a leg may have: horses entered together, one betting interest.
inline constexpr int MaxEkuris = 4;

// A horse of the open leg as the race card has it.
struct THorseCard {
    std::string Agf;         // as typed (UTF-8); empty, or reading 0, is no AGF
    bool Scratched = false;  // koşmaz: its combinations count for others
    int Ekuri = 0;           // 0: none; 1..MaxEkuris
};

// The open leg: horse i + 1 is Horses[i]. Substitute 0 takes the default: the
// running horse with the highest AGF, the lowest number on a tie.
struct TLegCard {
    std::vector<THorseCard> Horses;
    int Substitute = 0;
};

struct TWillPayRow {
    int Horse;                            // 1..MaxHorses
    std::string Share;                    // the winning share: the text the open leg's field would hold if it won
    bool WithEkuri;                       // Share adds its eküri's mates
    bool WithScratched;                   // Share adds the scratched horses (it is the substitute's)
    bool Current;                         // Share reads what the open leg's race field reads
    bool Computed;                        // false: Report holds what "Hesapla" would report
    TPayoutEstimate Estimate;             // when Computed
    std::string Report;                   // when not Computed
    std::optional<TTodayEstimate> Today;  // when Computed and asked for: on the scale of real results
};

struct TWillPays {
    bool Filled;                        // false: another leg or the amount reads 0, no row computed
    std::vector<std::string> Problems;  // the card contradicts itself: no row, these lines instead
    std::vector<TWillPayRow> Rows;      // when Filled and no Problems: the running horses with an AGF, by number
    int Substitute;                     // in force (the named one or the default); 0: no running horse has an AGF
    int DefaultSubstitute;              // the one taken when none is named; 0: none
    double AgfSum;                      // of every horse's AGF as its field reads it, scratched ones too; a race sums to about 100
    std::int64_t WinningCountSum;       // over the rows with figures
};

// Every running horse of `openRace` (a leg of t, see OpenLegOf) as "Hesapla"
// would compute it with that horse's winning share in the open leg. The open
// leg's own race text is not needed; the other legs and the amount must read
// non-zero. A horse with an empty or zero AGF is no row; one with no number
// in it at all is a row with the conversion error. A row's error is its own:
// it stops neither the other rows nor the table.
//
// The winning share of a running horse w is the sum of the AGFs of w's eküri
// (w alone when it has none; its scratched mates included) plus, when the
// substitute is in w's eküri or is w, the AGFs of every scratched horse
// outside it: a combination on any horse of an eküri wins with any of them,
// and a scratched horse's combinations count for the substitute (and for its
// eküri's running horses). The sum is exact, in decimal digits, and
// "Hesapla" reads it as it reads a typed text.
// today: the pool's fit from real results, for each row's figure on that scale too.
TWillPays CalculateWillPays(TBetType t, int openRace, const std::array<std::string, 6>& raceTexts, std::string_view amountText,
                            std::int32_t divisor, const TLegCard& card, std::string_view decimalSeparator, const TPoolFit* today = nullptr);

// A leg's card as the rule reads it: its contradictions (then no shares),
// the substitute in force, and each running horse's winning share.
struct TLegShare {
    int Horse;
    std::string Text;    // the share, as the leg's field would hold it
    bool WithEkuri;      // Text adds its eküri's mates
    bool WithScratched;  // Text adds the scratched horses (it is the substitute's)
    std::string Report;  // not empty: a text on the card is no number, and this is "Hesapla"'s report of it
    // The horses whose combinations win with this one: itself and its eküri,
    // then, for the substitute's eküri, every scratched horse outside it (with
    // an AGF or not). Text sums the AGFs of those that have one.
    std::vector<int> Counted;
};
struct TLegShares {
    std::vector<std::string> Problems;
    int Substitute;         // in force; 0: no running horse has an AGF
    int DefaultSubstitute;  // the one taken when none is named; 0: none
    std::vector<TLegShare> Shares;
    double AgfSum;  // of every horse's AGF as its field reads it
};
TLegShares ReadLegCard(const TLegCard& card, std::string_view decimalSeparator);

// Two legs still to run: what every pair of winners pays. Cells[i][j] is
// "Hesapla" with First.Shares[i] in leg FirstRace and Second.Shares[j] in
// leg SecondRace; the other legs and the amount must read non-zero.
struct TPairCell {
    bool Computed = false;
    TPayoutEstimate Estimate{};
    std::string Report;
    std::optional<TTodayEstimate> Today;  // when Computed and asked for: on the scale of real results
};
struct TPairPays {
    bool Filled;
    std::vector<std::string> Problems;  // either leg's, after its race's label; then no cells
    int FirstRace, SecondRace;
    TLegShares First, Second;
    std::vector<std::vector<TPairCell>> Cells;
    // Shares that read what their leg's race field reads, as the one-leg table marks its row.
    std::vector<bool> CurrentRows, CurrentColumns;
};
// "Hesapla" with each open leg's field holding a winning share: shares pairs
// a race with its share. A share that is no number, or reads 0, is reported
// as "Hesapla" would report it typed; the other legs and the amount must read
// non-zero.
TPairCell CalculateWithShares(TBetType t, std::array<std::string, 6> races, std::string_view amountText, std::int32_t divisor,
                              std::span<const std::pair<int, const TLegShare*>> shares, std::string_view decimalSeparator,
                              const TPoolFit* today = nullptr);
// The two open legs: firstRace < secondRace when both are legs of t, else t's last two.
std::pair<int, int> OpenLegsOf(TBetType t, int firstRace, int secondRace);
// Every set of `count` of t's legs that may be the ones still to run, each
// rising, in the order a chooser lists them (the pairs: 1-2, 1-3, ..., 5-6).
std::vector<std::vector<int>> OpenLegSets(TBetType t, int count);
TPairPays CalculatePairPays(TBetType t, int firstRace, int secondRace, const std::array<std::string, 6>& raceTexts,
                            std::string_view amountText, std::int32_t divisor, const TLegCard& first, const TLegCard& second,
                            std::string_view decimalSeparator, const TPoolFit* today = nullptr);

// The same for a card of AGFs alone: no eküri, nothing scratched.
TWillPays CalculateWillPays(TBetType t, int openRace, const std::array<std::string, 6>& raceTexts, std::string_view amountText,
                            std::int32_t divisor, std::span<const std::string> horseAgfTexts, std::string_view decimalSeparator,
                            const TPoolFit* today = nullptr);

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

// A race day's AGF table pasted into horse `firstHorse`'s field of a leg, as
// spreadsheets and browsers copy one: a line per horse, a tab between legs.
// Column c fills the horses of the c-th leg from there on (`legs` of them
// to run), each cell cut as a paste is, an empty cell emptying its field.
// Leading lines with no number in them (a header) are passed over. Table is
// false for a text with no tab, which spreads as a column does; Dropped
// counts the cells with text that found no leg or no horse.
struct TPastedTable {
    bool Table;
    std::vector<std::vector<std::u16string>> Columns;  // a leg's, for firstHorse, firstHorse + 1, ...
    std::size_t Dropped;
};
TPastedTable SpreadPastedTable(std::u16string_view pasted, int firstHorse, int legs);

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
inline constexpr std::string_view ScratchedColumn = "Koşmaz";
inline constexpr std::string_view EkuriColumn = "Eküri";
inline constexpr std::string_view NoEkuri = "yok";
inline constexpr std::string_view SubstituteCaption = "Koşmazların sayıldığı at";
inline constexpr std::string_view SubstituteRule = "Seçilmezse en yüksek AGF'li koşan at; eşitlikte küçük numaralı.";
inline constexpr std::string_view AllScratchedMessage = "Bütün atlar koşmaz.";
// For the legs already run, what to type when an eküri or the substitute won.
inline constexpr std::string_view SharedWinnerHint =
    "Koşulmuş bir ayağı eküri ya da koşmazların sayıldığı at kazandıysa, o ayağın alanına tablodaki gibi payların toplamını yazın.";

// What a spread paste did: how many horses it filled, and the pieces that
// found no horse.
std::string PasteNotice(std::size_t filled, std::size_t dropped);
// The same for a table: how many legs and horses it filled, and what found no place.
std::string TablePasteNotice(std::size_t legs, std::size_t filled, std::size_t dropped);
// A horse's controls as a screen reader names them: "3 numaralı at AGF".
inline constexpr std::string_view AgfControl = "AGF";
inline constexpr std::string_view ScratchedControl = "koşmaz";
inline constexpr std::string_view EkuriControl = "eküri";
std::string HorseControlName(int horse, std::string_view control);
// The eküri chooser's choices: NoEkuri, then "1" .. MaxEkuris.
std::string EkuriChoice(int ekuri);
// The substitute chooser's first choice, the default, naming the horse it takes (0: none yet).
std::string DefaultSubstituteChoice(int horse);
// Why a row's share is more than its own AGF: "eküri ile", "koşmazlar dahil", or both.
std::string ShareNote(bool withEkuri, bool withScratched);
// A card's contradictions.
std::string EkuriWithoutAgfMessage(int horse);
std::string SubstituteWithoutAgfMessage(int horse);
std::string ScratchedSubstituteMessage(int horse);
// Legs to run: the chooser of how many, its choices, the matrix's title,
// a set of legs as the leg chooser lists it ("4.koşu, 5.koşu ve 6.koşu", or spoken),
// a horse's header as a screen reader should hear it ("beşinci koşu 3", and
// why it is marked), and a cell's name, which holds both figures.
inline constexpr std::string_view LegCountCaption = "Koşacak ayak sayısı";
inline constexpr std::string_view OpenLegsCaption = "Koşacak ayaklar";
inline constexpr std::string_view PairPaysTitle = "Hangi ikili ne verir";
std::string OpenLegsLabel(std::span<const int> races, bool spoken = false);
std::string OpenLegsLabel(int firstRace, int secondRace, bool spoken = false);
// A leg's horses as their group is named: "Atların AGF %: 5.koşu", or spoken.
std::string LegGroupTitle(int race, bool spoken = false);
std::string PairHeaderName(int race, int horse, bool current);
std::string PairCellName(const TPayoutEstimate& estimate);
// A race's label, "6.koşu".
std::string RaceLabel(int race);
// The same as a speech synthesizer should say it, "altıncı koşu": it reads
// "6.koşu" as "altı koşu".
std::string SpokenRaceLabel(int race);
// Beside the table, which row is marked: the open race's label (either form)
// followed by " alanındaki AGF".
std::string CurrentRowNote(std::string_view raceLabel);
