// SPDX-License-Identifier: MIT
// The ticket for a budget, in the window that holds the cards: built into
// the ticket's marks, undone, and copied as bettors write it.
#include "announcer.h"
#include "budget_section.h"
#include "entry_fields.h"
#include "leg_card.h"
#include "qt_text.h"
#include "ticket_text.h"
#include "will_pays_form.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalBlocker>

// Builds a ticket for a budget from the pool, the open legs' cards and the typed fields, and sets
// its marks on the cards. The old marks go onto undo_ first, from which UndoBudget takes them
// back, latest first. Both set marks through SetMarks, whose closing Refresh renews shownTicket_;
// WrittenNow reads that, so the notices are made only afterwards. A result with problems or
// without marks is announced and changes neither cards nor undo_.
void TWillPaysForm::BuildBudget()
{
    if (!state_.Pool) return;
    std::vector<TBudgetLeg> legs;
    for (int race : open_) legs.push_back({Card(race)->Card().Card, Card(race)->Rules()});
    const TBudgetTicket built =
        BuildBudgetTicket(*state_.Pool, open_, state_.Races, state_.Amount, state_.Divisor, legs, UnitPrice->Text().toStdString(),
                          Misli->Text().toStdString(), budget_->BudgetText(), budget_->Aim(), LocaleDecimalSeparator(), Today());
    budget_->Show(built);
    if (!built.Problems.empty() || built.Marks.empty()) {
        announcer_->Announce(budget_->BudgetProblems->text());
        return;
    }
    std::vector<std::pair<int, std::vector<bool>>> before, after;
    for (std::size_t i = 0; i < open_.size(); ++i) {
        before.emplace_back(open_[i], Card(open_[i])->Card().Marks);
        // Marks are matched by position: built.Marks needs an entry for each open leg, in the
        // order of open_.
        after.emplace_back(open_[i], built.Marks[i]);
    }
    undo_.push_back(std::move(before));
    budget_->SetUndoable(true);
    SetMarks(after);
    announcer_->Announce(FromUtf8(TicketNotice(TicketBuiltNotice, WrittenNow())) + u' ' + budget_->Verdict->text());
}

void TWillPaysForm::UndoBudget()
{
    if (undo_.empty()) return;
    // SetMarks reads the entry by reference, so it is popped only afterwards.
    SetMarks(undo_.back());
    undo_.pop_back();
    budget_->SetUndoable(!undo_.empty());
    announcer_->Announce(FromUtf8(TicketNotice(MarksRestoredNotice, WrittenNow())));
}

void TWillPaysForm::CopyTicket()
{
    if (!state_.Pool) return;
    const std::string written = WrittenNow();
    QApplication::clipboard()->setText(FromUtf8(written));
    announcer_->Announce(FromUtf8(TicketNotice(TicketCopiedNotice, written)));
}

// The marks set leg by leg, the ticket then shown once.
void TWillPaysForm::SetMarks(const std::vector<std::pair<int, std::vector<bool>>>& marks)
{
    for (const auto& [race, leg] : marks) {
        // A card's Changed would run a full Refresh for each leg, with later legs still on their
        // old marks.
        const QSignalBlocker quiet(Card(race));
        Card(race)->SetMarks(leg);
    }
    Refresh();
}

std::string TWillPaysForm::WrittenNow() const
{
    std::vector<std::vector<bool>> marks;
    std::vector<std::vector<THorseRule>> rules;
    for (int race : open_) {
        // Race 1 is at index 0. A leg without a card adds empty lists, which keeps the positions
        // in step with open_.
        const TLegCardWidget* card = cards_.at(static_cast<std::size_t>(race - 1));
        marks.push_back(card ? card->Card().Marks : std::vector<bool>{});
        rules.push_back(card ? card->Rules() : std::vector<THorseRule>{});
    }
    return state_.Pool ? WrittenTicket(*state_.Pool, state_.Hippodrome, open_, marks, rules, shownTicket_) : std::string();
}
