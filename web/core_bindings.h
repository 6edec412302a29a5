// SPDX-License-Identifier: MIT
#pragma once
#include <string>
// Why: the one door between the web page and the C++ core (see core_bindings.cpp).
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#define ALTILI_EXPORT EMSCRIPTEN_KEEPALIVE
#else
#define ALTILI_EXPORT
#endif

extern "C" {
// The rules the page lays itself out by, as JSON, with the user's separator.
const char* altili_rules(const char* decimalSeparator);
// 1 when typing `typed` over [selectionStart, selectionEnd) of a field's text is accepted; kind 0 race, 1 amount, 2 price.
int altili_may_type(int kind, const char* text, int selectionStart, int selectionEnd, const char* typed, const char* decimalSeparator);
// The hippodrome box's completion of its typed part: JSON {item, text, restStart}, or null.
const char* altili_complete(const char* typedPart);
// The pool divisor after the hippodrome box reads name.
int altili_resolve_hippodrome(const char* name, int poolDivisor);
// "Hesapla" for pool 0..3: JSON with the new poolDivisor and an outcome of
// "result" (winningCount, payout, and today: the estimate from real results
// with text, spoken, basis, pooled, or null), "missing" (message) or "error" (report).
const char* altili_calculate(int pool, const char* race1, const char* race2, const char* race3, const char* race4, const char* race5,
                             const char* race6, const char* amount, const char* hippodrome, int poolDivisor, const char* decimalSeparator);
// What each running horse of the open leg would pay, as "Hesapla" would
// compute it with its winning share: JSON with openRace, agfSum, substitute,
// defaultChoice, problems and an outcome of "result" (rows of horse, agf,
// share, note, current and winningCount and payout or report;
// winningCountSum), "missing" or "none" (message). The leg's card is
// altili_set_card_horse's for its race. The pool divisor is read, not kept.
// scale 1: each row also has today, the estimate from real results.
const char* altili_will_pays(int pool, int openRace, const char* race1, const char* race2, const char* race3, const char* race4,
                             const char* race5, const char* race6, const char* amount, const char* hippodrome, int poolDivisor,
                             const char* decimalSeparator, int scale);
// Two legs still to run (firstRace < secondRace, else the pool's last two):
// JSON with firstRace, secondRace, problems and an outcome of "result"
// (rows and columns: each leg's running horses with horse, share and note;
// cells[row][column]: winningCount and payout, or report), "missing" or
// "none" (message). Each leg's card is that of its race.
const char* altili_pair_pays(int pool, int firstRace, int secondRace, const char* race1, const char* race2, const char* race3,
                             const char* race4, const char* race5, const char* race6, const char* amount, const char* hippodrome,
                             int poolDivisor, const char* decimalSeparator, int scale);
// Horse 1..24 of race 1..6's card, kept for the next table or ticket: its
// AGF text, scratched (0/1), eküri (0: none), and whether the ticket marks it.
void altili_set_card_horse(int race, int horse, const char* agf, int scratched, int ekuri, int marked);
// The horse race 1..6's scratched horses count for (0: the default).
void altili_set_card_substitute(int race, int substitute);
// A ticket over the legs still to run (bit r - 1 of openRaces for race r;
// LegsToRunOf settles them, each with its race's card): JSON with races,
// legs (race, defaultChoice, marked), problems, notes, combinations, cost (null until a unit price reads),
// costText, then, with no problems, chance (percent, oneIn, value) and an
// outcome of "result" (lowest, median and highest, each with horses, label,
// return, winningCount, payout, combinations; profit or null; bins of range,
// fromTenths, toTenths, percent, value; apart of report, outcomes, percent),
// "missing" or "none" (message).
// scale 1: the returns are the estimate from real results (realResults true).
const char* altili_ticket(int pool, int openRaces, const char* race1, const char* race2, const char* race3, const char* race4,
                          const char* race5, const char* race6, const char* amount, const char* hippodrome, int poolDivisor,
                          const char* unitPrice, const char* misli, const char* decimalSeparator, int scale);
// ---- The ticket for a budget (budget_bindings.cpp) ----
// Horse 1..24 of race 1..6: free (0), banko (1) or hariç (2), for the builder.
void altili_set_horse_rule(int race, int horse, int rule);
// The ticket for a budget over the legs still to run, each with its race's
// card and rules: JSON with problems, mostCombinations, then (with a ticket)
// marks (race, horses), proven, chance (percent, value), profit (when the
// returns are known), bound and curve (combinations, percent, value).
// aim 1: a hit that pays its cost; scale 1: real results' returns. With a
// ticket also what the window shows of it: verdict, points ([at, height]),
// xTicks and yTicks (at, label), budgetPoint, budgetLabel, curveName, rows
// (combinations, cost, chance, chosen), and the ticket as bettors write it
// (written) with the line that tells it was built (notice).
const char* altili_budget_ticket(int pool, int openRaces, const char* race1, const char* race2, const char* race3, const char* race4,
                                 const char* race5, const char* race6, const char* amount, const char* hippodrome, int poolDivisor,
                                 const char* unitPrice, const char* misli, const char* budget, int aim, const char* decimalSeparator,
                                 int scale);
// The ticket of the cards' marks as bettors write it (text) and the line that
// tells it (notice): what 0, it was copied; 1, the marks were restored.
const char* altili_written_ticket(int pool, int openRaces, const char* race1, const char* race2, const char* race3, const char* race4,
                                  const char* race5, const char* race6, const char* amount, const char* hippodrome, int poolDivisor,
                                  const char* unitPrice, const char* misli, const char* decimalSeparator, int scale, int what);

// ---- Real results (real_results_bindings.cpp) ----
// The real pools the estimate learns from, as CSV: the project's table and
// the added ones (the page's own list), learned for the day given. JSON with
// pools, added, problems, addedProblems, fits (by pool: pooled, basis, from,
// to, basisText, slope, sigma; or null) and none (the line for no fit).
const char* altili_learn(const char* table, const char* added, int year, int month, int day);
// A model learned beforehand (ModelText), taken in place of learning when
// the day given is not before the day it was learned for: JSON as
// altili_learn's (no pools, kept true), or null when it is not taken.
const char* altili_use_model(const char* text, int year, int month, int day);
// The model learned last, as text (the site's builder keeps it in the page).
const char* altili_model_text();
// An official daily result file's bytes: JSON with isResultFile,
// hippodrome, date, pools (the new ones: label, learns), known, summary
// (and removed, the line once they are removed), lines and table (the new
// pools as CSV, for the page to keep).
const char* altili_read_result_file(const unsigned char* bytes, int size, const char* source);
// "Tahmin ve gerçek ödemeler" for a pool, each learned pool estimated by the
// model of every other race day: JSON with its texts (title, across, up,
// inside, outside, summary, columns), the axes (minX .. maxY), points (x,
// real, inside, row: the table's texts), ticksX and ticksY (value, label),
// lines (name, fromX .. toY, dashed, kind: estimate, band or rule) and byPool (count, medianError, inside, ruleMedianError).
const char* altili_picture(int pool, const char* decimalSeparator);

// A table pasted into horse firstHorse's field of the first of `legs` legs:
// JSON {table, columns (each leg's texts), dropped, notice}.
const char* altili_spread_table(const char* pasted, int firstHorse, int legs);
// A text pasted into horse firstHorse's field: JSON {spread, texts, dropped, notice}.
const char* altili_spread_paste(const char* pasted, int firstHorse);
}

// The texts of the ticket for a budget and of the page's link, for altili_rules.
std::string BudgetRulesJson();
