// SPDX-License-Identifier: MIT
#pragma once
// Why: under the ticket, "Bütçeye göre kupon" takes the budget and the aim
// (kept in the desktop's settings, as the unit price is), offers "Kuponu
// kur", its undo and "Kuponu kopyala", and shows what the builder found:
// its lines, its verdict, and the curve of the most chance at every budget
// with its table (BudgetSection.ui). The window that holds the cards builds.
#include "ui_BudgetSection.h"

#include "budget_report.h"

#include <QGroupBox>

#include <string>

class TBudgetSection : public QGroupBox, public Ui::TBudgetSection {
    Q_OBJECT
public:
    explicit TBudgetSection(QWidget* parent = nullptr);

    std::string BudgetText() const;
    TBudgetAim Aim() const;
    // What the builder found; its lines when it built nothing.
    void Show(const TBudgetTicket& built);
    void SetUndoable(bool undoable) { Undo->setEnabled(undoable); }
};
