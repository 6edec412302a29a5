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

void TTicketChart::SetBars(std::vector<TBar> bars, QString top, std::optional<TCostMark> cost)
{
    bars_ = std::move(bars);
    top_ = std::move(top);
    cost_ = std::move(cost);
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
    // Edge labels where they fit whole, none over another or past the edge.
    const double gap = fontMetrics().horizontalAdvance(QStringLiteral("  "));
    double free = 0;
    for (std::size_t i = 0; i < bars_.size(); ++i) {
        const double h = most > 0 ? area.height() * bars_[i].Chance / most : 0;
        painter.fillRect(QRectF(static_cast<double>(i) * step + 1, area.bottom() - h, std::max(step - 2, 1.0), h),
                         colours.color(QPalette::Highlight));
        const double labelWidth = fontMetrics().horizontalAdvance(bars_[i].From);
        const double x = std::min(static_cast<double>(i) * step, width() - labelWidth);
        if (x < free || x < 0) continue;
        painter.setPen(colours.color(QPalette::WindowText));
        painter.drawText(QPointF(x, height() - 4), bars_[i].From);
        free = x + labelWidth + gap;
    }
    if (!cost_) return;
    // A red that reads on the window's colour, light or dark.
    const QColor cost = colours.color(QPalette::Window).lightness() > 128 ? QColor(176, 0, 0) : QColor(255, 138, 138);
    painter.setPen(QPen(cost, 2, Qt::DashLine));
    const QString label = cost_->Side == TCostMark::Below   ? QStringLiteral("◀ ") + FromUtf8(cost_->Label)
                          : cost_->Side == TCostMark::Above ? FromUtf8(cost_->Label) + QStringLiteral(" ▶")
                                                            : FromUtf8(cost_->Label);
    const double labelWidth = fontMetrics().horizontalAdvance(label);
    // Off the scale, no line: the label at that edge says where it is and what it is.
    const double x = cost_->At * step;
    if (cost_->Side == TCostMark::Within) painter.drawLine(QPointF(x, area.top() - line * 0.3), QPointF(x, area.bottom()));
    const double left = cost_->Side == TCostMark::Below   ? 0.0
                        : cost_->Side == TCostMark::Above ? width() - labelWidth
                        : x > width() / 2.0               ? x - labelWidth - 3
                                                          : x + 3;
    painter.drawText(QPointF(std::clamp(left, 0.0, std::max(0.0, width() - labelWidth)), line * 2.2), label);
}
