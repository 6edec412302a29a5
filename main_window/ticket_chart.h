// SPDX-License-Identifier: MIT
#pragma once
// Why: a ticket's chance spread over ranges of its return reads at a glance
// as bars, one per range (even steps of a log scale), with the ticket's cost
// marked among them; drawn in the desktop's colours, light or dark. The same
// figures stand in a table beside it for a screen reader.
#include "chart_marks.h"

#include <QWidget>

#include <optional>
#include <vector>

class TTicketChart : public QWidget {
    Q_OBJECT
public:
    explicit TTicketChart(QWidget* parent = nullptr);

    struct TBar {
        double Chance;
        QString From;  // the range's lower edge, as the axis writes it
    };
    // cost: where the cost is marked; none until it is known.
    void SetBars(std::vector<TBar> bars, QString top, std::optional<TCostMark> cost);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<TBar> bars_;
    QString top_;  // the tallest bar's chance, written over the chart
    std::optional<TCostMark> cost_;
};
