// SPDX-License-Identifier: MIT
#include "ticket_chart.h"

#include "qt_text.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

TTicketChart::TTicketChart(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The bars are read from the table beside them: the drawing is only a picture of it.
    setAccessibleName(FromUtf8(ChartTitle));
}

QSize TTicketChart::sizeHint() const { return {360, fontMetrics().height() * 11}; }

void TTicketChart::SetBars(std::vector<TBar> bars, QString top, std::optional<double> costLira)
{
    bars_ = std::move(bars);
    top_ = std::move(top);
    cost_ = costLira;
    update();
}

void TTicketChart::paintEvent(QPaintEvent*)
{
    if (bars_.empty()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& colours = palette();
    const int line = fontMetrics().height();
    // The tallest bar's chance on the first line, the cost's mark on the second, the bars, their edges.
    const QRectF area(0, line * 2.6, width(), height() - line * 3.8);
    const double step = area.width() / static_cast<double>(bars_.size());
    const double most =
        std::max_element(bars_.begin(), bars_.end(), [](const TBar& a, const TBar& b) { return a.Chance < b.Chance; })->Chance;
    painter.setPen(colours.color(QPalette::WindowText));
    painter.drawLine(QPointF(0, area.bottom()), QPointF(width(), area.bottom()));
    painter.drawText(QPointF(2, line), top_);
    // As many edge labels as fit beneath.
    const int every = std::max(1, static_cast<int>(std::ceil(fontMetrics().horizontalAdvance(QStringLiteral("100000")) / step)));
    for (std::size_t i = 0; i < bars_.size(); ++i) {
        const double h = most > 0 ? area.height() * bars_[i].Chance / most : 0;
        painter.fillRect(QRectF(static_cast<double>(i) * step + 1, area.bottom() - h, std::max(step - 2, 1.0), h),
                         colours.color(QPalette::Highlight));
        if (i % static_cast<std::size_t>(every) == 0) {
            painter.setPen(colours.color(QPalette::WindowText));
            painter.drawText(QPointF(static_cast<double>(i) * step, height() - 4), bars_[i].From);
        }
    }
    if (!cost_ || *cost_ <= 0) return;
    // Where the cost falls: its range, and how far into it on the log scale.
    double x = *cost_ < bars_.front().FromLira ? 0 : width();
    for (std::size_t i = 0; i < bars_.size(); ++i) {
        const TBar& bar = bars_[i];
        if (*cost_ < bar.FromLira || *cost_ >= bar.ToLira) continue;
        const double within =
            bar.FromLira > 0 ? std::log(*cost_ / bar.FromLira) / std::log(bar.ToLira / bar.FromLira) : *cost_ / bar.ToLira;
        x = (static_cast<double>(i) + within) * step;
    }
    // A red that reads on the window's colour, light or dark.
    const QColor cost = colours.color(QPalette::Window).lightness() > 128 ? QColor(176, 0, 0) : QColor(255, 138, 138);
    QPen pen(cost, 2, Qt::DashLine);
    painter.setPen(pen);
    painter.drawLine(QPointF(x, area.top() - line * 0.3), QPointF(x, area.bottom()));
    const QString label = FromUtf8(CostCaption);
    const double labelWidth = fontMetrics().horizontalAdvance(label);
    painter.drawText(QPointF(x > width() / 2.0 ? std::max(0.0, x - labelWidth - 3) : std::min(x + 3, width() - labelWidth), line * 2.2),
                     label);
}
