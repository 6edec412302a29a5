// SPDX-License-Identifier: MIT
#pragma once
// Why: what the builder found is said and drawn alike in the window and the
// page: a verdict on the chance it reached and how sure that is, and the
// curve of the most chance at every budget, as points to draw and rows to
// read, with the budget's own step marked. Neither face reckons a figure.
#include "budget_ticket.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A corner of the step curve: At is the place of its count of combinations
// on the log axis (0 at one, 1 at all of them), Share its chance (0 to 1),
// Height its place on the chance's axis (0 to 1, whose top is the curve's
// highest chance rounded up to a round figure).
struct TBudgetCurvePoint {
    double At = 0, Share = 0, Height = 0;
};

// A mark on an axis: its place (0 to 1) and its label.
struct TBudgetTick {
    double At = 0;
    std::string Label;
};

// A row of the curve's table: at most this many combinations, what they
// cost, and the most chance they can buy.
struct TBudgetCurveRow {
    std::string Combinations, Cost, Chance;
    bool Chosen = false;  // the budget's own row
};

struct TBudgetReport {
    // "En yüksek isabet şansı (AGF'ye göre) %12,5: bu bütçeyle bundan yükseği yok."
    std::string Verdict;
    std::vector<TBudgetCurvePoint> Points;  // rising; drawn as steps
    std::vector<TBudgetTick> XTicks, YTicks;
    TBudgetCurvePoint Budget;  // where the budget's step is marked
    std::string BudgetLabel;   // "Bütçeyle 250 kombinasyon (500 tl): %12,5"
    std::vector<TBudgetCurveRow> Rows;
    std::string CurveName;  // the drawing's name for a screen reader, its table beside it
};

// Empty when the builder gave no ticket (its Problems say why).
TBudgetReport ReportBudget(const TBudgetTicket& built, TBudgetAim aim, std::string_view decimalSeparator);

inline constexpr std::string_view BudgetCurveTitle = "Bütçeye göre en yüksek isabet şansı";
inline constexpr std::string_view CurveCombinationsColumn = "En çok kombinasyon";
inline constexpr std::string_view CurveCostColumn = "Bedel";
inline constexpr std::string_view CurveChanceColumn = "İsabet şansı";
inline constexpr std::string_view CopyTicketCommand = "Kuponu kopyala";
inline constexpr std::string_view TicketCopiedNotice = "Kupon panoya kopyalandı";
inline constexpr std::string_view UndoCommand = "Geri al";
inline constexpr std::string_view TicketBuiltNotice = "Kupon kuruldu";
inline constexpr std::string_view MarksRestoredNotice = "İşaretler geri alındı";
inline constexpr std::string_view AimCaption = "Amaç";
// What was done to the ticket and the ticket as bettors write it, told in
// one line: "Kupon kuruldu: 4. ayak: 1, 2; 5. ayak: 3; Kombinasyon 2, Misli 1, Bedel 5 tl.".
std::string TicketNotice(std::string_view what, std::string_view writtenTicket);
