// SPDX-License-Identifier: MIT
#pragma once
// Why: on race day a bettor asks what each horse of the leg still to run
// would pay, with two legs to run what each pair of winners would pay, and
// of a ticket over any legs still to run what it costs, how likely it hits
// and what it can return. This window (WillPays.ui) takes the race cards of
// the legs to run (one tab each) and shows that table, or the matrix of
// pairs, and the ticket, beside the main window, from the main window's
// pool, fields, amount and hippodrome, and follows every change there. The
// figures come from the shared rules.
#include "ui_WillPays.h"

#include "bet_types.h"
#include "form_state.h"
#include "ticket.h"
#include "will_pays.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class TAnnouncer;
class TBudgetSection;
class TLegCardWidget;
class TRealResults;

class TWillPaysForm : public QWidget, public Ui::TWillPaysForm {
    Q_OBJECT
public:
    // Beside `owner`, the main window, whose form it reads as `state`, its
    // payouts on the scale of `results` or of the rule, as chosen.
    TWillPaysForm(QWidget* owner, TFormState state, TRealResults* results);
    void SetFormState(TFormState state);  // and follows it

    // Race 1..6's card, made when first asked for.
    TLegCardWidget* Card(int race);
    // The legs still to run, rising.
    const std::vector<int>& OpenRaces() const { return open_; }
    void Refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowChoosers(std::optional<TBetType> pool);
    void ShowTabs();
    void ShowProblems(const std::vector<std::string>& lines);
    void ShowTable(const TWillPays& table, const TLegCard& card, int open);
    void ShowPairs(const TPairPays& matrix);
    void ShowTicket(const TTicket& ticket, bool marked);
    bool PasteTable(int race, int horse);
    // The ticket for a budget (will_pays_budget.cpp): built into the marks,
    // the marks before it restored, the ticket copied as bettors write it.
    void BuildBudget();
    void UndoBudget();
    void CopyTicket();
    std::string WrittenNow() const;
    void SetMarks(const std::vector<std::pair<int, std::vector<bool>>>& marks);
    void CardChanged(bool mark);

    // The pool's fit from real results when that scale is chosen and known; else none, and the rule's figures.
    const TPoolFit* Today() const;

    TFormState state_;
    TRealResults* results_;
    std::array<TLegCardWidget*, 6> cards_{};
    std::vector<int> open_;                   // the legs to run
    std::array<std::vector<int>, 6> chosen_;  // the legs last chosen when 1 .. 6 run; empty: the pool's last
    QString shownProblems_;
    TAnnouncer* announcer_ = nullptr;
    TBudgetSection* budget_ = nullptr;
    // The marks of the legs to run before each "Kuponu kur", the last last.
    std::vector<std::vector<std::pair<int, std::vector<bool>>>> undo_;
    TTicket shownTicket_;  // tells a screen reader what a paste did, and the ticket's cost and chance
    std::optional<TBetType> shownPool_;
    int shownCount_ = 0;
    bool announceTicket_ = false;  // a mark changed: the ticket's figures are told
    bool placed_ = false;
};
