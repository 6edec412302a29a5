// SPDX-License-Identifier: MIT
#pragma once
// Why: the window and the web page are two faces of one form. Everything they
// must agree on (how a field reads its text and which typed character it
// refuses, what a pool does to the fields, the examples, the hippodrome box's
// completion, the Calculate command and its texts) is decided here, once,
// with no knowledge of either face.
#include "bet_types.h"
#include "payout_estimate.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// ---- Entry fields -----------------------------------------------------------

enum TFieldKind { fkRace, fkAmount, fkPrice };

struct TFieldRules {
    int MaxLength;  // in UTF-16 code units, as text fields count characters
    double MinValue;
    double MaxValue;
};

inline constexpr std::array<TFieldRules, 3> FieldRules{{
    {5, 0, 99.99},      // an AGF percentage, at most two decimals
    {9, 1, 5'000'000},  // the amount to distribute, whole lira
    {9, 0, 5'000'000},  // a ticket's unit price in lira, at most two decimals typed
}};

// Typed into a price field, a fraction stops at kuruş.
inline constexpr int PriceDecimals = 2;

// The value a field reads from its text (UTF-8), never clamped. A race field
// keeps only its number characters (digits, "+", "-", the separator), so 5x
// reads 5; what is left, or an amount text, that is no number reads 0. A
// price reads its whole text as a number no less than 0, else 0.
double FieldValue(TFieldKind kind, std::string_view text, std::string_view decimalSeparator);

// The text a field shows when its value is set: clamped into its range, then
// in the general number format (race) or as digits (amount). 0 shows "0" in a
// race field and "1" in the amount field.
std::string FieldTextForValue(TFieldKind kind, double value, std::string_view decimalSeparator);

// Whether typing `typed` over the selection [selectionStart, selectionEnd) of
// `text` is accepted. Only typed text is checked, never pasted or deleted
// text: every character must be one the field takes (race: digits, "+" and
// the separator; amount: digits; price: digits and the separator), the result
// must fit the length limit, and its value must lie in the range; a price
// takes no third decimal. Texts and positions are UTF-16.
bool MayType(TFieldKind kind, std::u16string_view text, std::size_t selectionStart, std::size_t selectionEnd, std::u16string_view typed,
             std::u16string_view decimalSeparator);

// ---- Bet type selection, Example, Clear -------------------------------------

// Every pool but the six-leg one resets the amount when chosen.
inline bool SelectionKeepsAmount(TBetType t) { return t == btPick6; }

// The built-in example of each pool: races 1..6, then the amount. An empty
// text empties the field. Written with a comma; ExampleText shows it with the
// user's separator, so that "Örnek" followed by "Hesapla" always computes.
struct TExampleRow {
    std::array<std::string_view, 6> Races;
    std::string_view Amount;
    std::string_view PayoutCaption;  // written over the payout's caption; empty: left alone
};

inline constexpr std::array<TExampleRow, 4> ExampleRows{{
    {{"5,75", "5,42", "75,49", "30,95", "23,14", "10,23"}, "1907864", "Altılı"},
    {{"", "5,42", "75,49", "30,95", "23,14", "10,23"}, "819271", ""},
    {{"", "", "75,49", "30,95", "23,14", "10,23"}, "267331", ""},
    {{"", "", "", "30,95", "23,14", "10,23"}, "58076", ""},
}};

std::string ExampleText(std::string_view text, std::string_view decimalSeparator);

// ---- Hippodrome box ---------------------------------------------------------

// Upper and lower case by Turkish rules: i is the lower case of İ, ı of I.
char16_t TurkishUpper(char16_t c);
char16_t TurkishLower(char16_t c);

// True when text starts with prefix, letters compared by Turkish case rules.
bool StartsWithIgnoringTurkishCase(std::u16string_view text, std::u16string_view prefix);

// What typing a character does to the box: the first hippodrome, in list
// order, that begins with the text before the selection plus the character.
struct TCompletion {
    std::size_t Item;       // index in Hippodromes
    std::u16string Text;    // the typed part as typed, then the rest of the name
    std::size_t RestStart;  // the completed rest, selected, runs from here to the end
};
std::optional<TCompletion> CompleteHippodrome(std::u16string_view typedPart);

// ---- Calculate command and its texts ----------------------------------------

inline constexpr std::string_view MissingInputMessage = "Lütfen gerekli alanların tümünü doldurunuz.";
inline constexpr std::string_view WinningCountCaption = "kazançlı oyun :";
inline constexpr std::string_view PayoutCaption = "oyun kazanç  :";  // two spaces: wider than the design's caption

// The general error report's text: a full stop is appended when the last
// character sorts above ".".
std::string ErrorReportText(std::string_view message);

// "Hesapla"'s check: the pool's race fields and the amount read non-zero.
// exceptRace (a race number, 0 for none) is left out: the table of every
// horse fills that leg itself.
bool RequiredFieldsFilled(TBetType t, const std::array<std::string, 6>& raceTexts, std::string_view amountText,
                          std::string_view decimalSeparator, int exceptRace = 0);

struct TCalculation {
    bool Filled;               // false: a required field reads 0, nothing was computed
    TPayoutEstimate Estimate;  // when Filled
};

// "Hesapla" for pool t, once the hippodrome is re-read: checks that the
// pool's race fields and the amount read non-zero, then estimates from their
// texts with divisor (DivisorFor). Race texts are races 1..6, UTF-8. Throws
// EEstimateError as EstimatePayout does.
TCalculation Calculate(TBetType t, const std::array<std::string, 6>& raceTexts, std::string_view amountText, std::int32_t divisor,
                       std::string_view decimalSeparator);

// ---- Text encodings ---------------------------------------------------------

// Ill-formed input (a lone surrogate, a broken sequence) becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);
