// SPDX-License-Identifier: MIT
#include "budget_curve.h"

#include "qt_text.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>

// Draws a budget report as a step curve scaled to the widget's present size. SetReport stores the
// report and asks for a repaint; paintEvent then works everything out again from report_, the font
// and the palette, so a resize or a change of colours needs no new report. Grid lines and labels
// go down first, then the steps, then the budget's mark over them.
TBudgetCurve::TBudgetCurve(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(FromUtf8(BudgetCurveTitle));
}

// Ten text lines high, so the plot grows with the font; the Fixed vertical policy holds the widget
// to it.
QSize TBudgetCurve::sizeHint() const { return {360, fontMetrics().height() * 10}; }

void TBudgetCurve::SetReport(TBudgetReport report)
{
    report_ = std::move(report);
    // Read from report_, since the parameter has just been moved from. A report without a curve
    // name falls back to the general title, so the drawing is never left unnamed.
    setAccessibleName(FromUtf8(report_.CurveName.empty() ? std::string(BudgetCurveTitle) : report_.CurveName));
    update();
}

void TBudgetCurve::paintEvent(QPaintEvent*)
{
    // The path below starts at Points.front(), which an empty list doesn't have.
    if (report_.Points.empty()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& colours = palette();
    const QFontMetrics metrics = fontMetrics();
    const int line = metrics.height();
    double left = 0;
    // The widest label sets the left margin. Of the 6 extra pixels, 4 separate the labels from the
    // plot, as they are drawn right-aligned up to left - 4.
    for (const TBudgetTick& tick : report_.YTicks) left = std::max(left, metrics.horizontalAdvance(FromUtf8(tick.Label)) + 6.0);
    // The budget's label on the first line, the curve, the axis's labels under it.
    const QRectF area(left, line * 1.6, width() - left - metrics.horizontalAdvance(QStringLiteral("99 mn tl")) / 2.0,
                      height() - line * 2.9);
    // At and Height are fractions of the plot area. Height is subtracted because y grows
    // downwards: 0.25 in an area 200 high lands 50 above the bottom.
    const auto place = [&](const TBudgetCurvePoint& p) {
        return QPointF(area.left() + p.At * area.width(), area.bottom() - p.Height * area.height());
    };
    const QColor text = colours.color(QPalette::WindowText);
    QColor grid = text;
    grid.setAlpha(50);
    for (const TBudgetTick& tick : report_.YTicks) {
        const double y = area.bottom() - tick.At * area.height();
        painter.setPen(grid);
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        painter.setPen(text);
        painter.drawText(QRectF(0, y - line / 2.0, left - 4, line), Qt::AlignRight | Qt::AlignVCenter, FromUtf8(tick.Label));
    }
    // Lira labels where they fit whole, none over another.
    double free = 0;
    for (const TBudgetTick& tick : report_.XTicks) {
        const QString label = FromUtf8(tick.Label);
        const double width = metrics.horizontalAdvance(label);
        // Centred under its grid line, but moved left where it would run past the widget's right
        // edge.
        const double x = std::min(area.left() + tick.At * area.width() - width / 2, this->width() - width);
        painter.setPen(grid);
        painter.drawLine(QPointF(area.left() + tick.At * area.width(), area.top()),
                         QPointF(area.left() + tick.At * area.width(), area.bottom()));
        // The grid line is already drawn, so a crowded tick loses only its label. With free at 78,
        // a label starting at 70 is left out.
        if (x < free) continue;
        painter.setPen(text);
        painter.drawText(QPointF(std::max(0.0, x), height() - 4), label);
        free = x + width + metrics.horizontalAdvance(QStringLiteral("  "));
    }
    // The steps: level until the next count of combinations, then up.
    QPainterPath steps(place(report_.Points.front()));
    for (std::size_t i = 1; i < report_.Points.size(); ++i) {
        // From (0.2, 0.3) to (0.5, 0.6) the path runs level to (0.5, 0.3) and then straight up.
        // The middle 0 fills a member that place doesn't read.
        steps.lineTo(place({report_.Points[i].At, 0, report_.Points[i - 1].Height}));
        steps.lineTo(place(report_.Points[i]));
    }
    painter.setPen(QPen(colours.color(QPalette::Highlight), 2));
    painter.drawPath(steps);
    // A red that reads on the window's colour, light or dark.
    const QColor mark = colours.color(QPalette::Window).lightness() > 128 ? QColor(176, 0, 0) : QColor(255, 138, 138);
    const QPointF budget = place(report_.Budget);
    painter.setPen(QPen(mark, 2, Qt::DashLine));
    painter.drawLine(QPointF(budget.x(), area.top()), QPointF(budget.x(), area.bottom()));
    painter.setBrush(mark);
    painter.drawEllipse(budget, 4, 4);
    const QString label = FromUtf8(report_.BudgetLabel);
    const double labelWidth = metrics.horizontalAdvance(label);
    // In the right half the label stands left of the mark, otherwise right of it. The inner max
    // below keeps the clamp's upper bound from falling under 0 when the label is wider than the
    // widget.
    const double x = budget.x() > width() / 2.0 ? budget.x() - labelWidth - 3 : budget.x() + 3;
    painter.drawText(QPointF(std::clamp(x, 0.0, std::max(0.0, width() - labelWidth)), line * 1.1), label);
}
