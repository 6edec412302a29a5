// SPDX-License-Identifier: MIT
#pragma once
// Why: how the most chance rises with the budget reads at a glance as a step
// curve over a log axis of lira, the chosen budget marked on it; drawn in
// the desktop's colours, light or dark. Its table stands beside it for a
// screen reader, and the drawing is named by what it marks.
#include "budget_report.h"

#include <QWidget>

class TBudgetCurve : public QWidget {
    Q_OBJECT
public:
    explicit TBudgetCurve(QWidget* parent = nullptr);
    void SetReport(TBudgetReport report);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TBudgetReport report_;
};
