// SPDX-License-Identifier: MIT
#include "payout_picture_view.h"

#include "entry_fields.h"
#include "qt_text.h"
#include "ticket.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

// Draws a picture's points, lines and shaded band on two log axes, in the widget's own palette and
// font. SetPicture stores the picture and asks for a repaint; paintEvent then works out the whole
// layout afresh from picture_ and the present size, so nothing has to be kept in step when the
// window changes. Its order matters: the up axis's labels set the left edge, the legend's wrapping
// sets the top, and only then can the two scale functions place what is plotted. A picture without
// points leaves the widget blank.
TPayoutPictureView::TPayoutPictureView(QWidget* parent) : QWidget(parent)
{
    // Sideways it takes the room it is given; its height stays at sizeHint's, 22 lines of text.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The points are read from the table under it: the drawing is only a picture of it.
    setAccessibleName(FromUtf8(PictureTitle));
}

QSize TPayoutPictureView::sizeHint() const { return {480, fontMetrics().height() * 22}; }

void TPayoutPictureView::SetPicture(TPayoutPicture picture)
{
    picture_ = std::move(picture);
    update();
}

void TPayoutPictureView::paintEvent(QPaintEvent*)
{
    if (picture_.Points.empty()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& colours = palette();
    const QColor text = colours.color(QPalette::WindowText);
    const bool light = colours.color(QPalette::Window).lightness() > 128;
    const QColor estimate = colours.color(QPalette::Highlight);
    // Lightness runs from 0 to 255: a window above 128 gets the dark red, any other the pale one,
    // so the line stands out on both.
    const QColor rule = light ? QColor(176, 0, 0) : QColor(255, 138, 138);
    const int line = fontMetrics().height();
    // The legend's keys, left to right on as many lines as they take, above the plotting area.
    struct TKey {
        QString Name;
        int Kind;  // 0: a dot, filled; 1: a dot, hollow; 2: a line; 3: the range's shade
        QPen Pen;
    };
    std::vector<TKey> keys{{FromUtf8(RealInside), 0, {}}, {FromUtf8(RealOutside), 1, {}}};
    const bool hasBand = std::any_of(picture_.Lines.begin(), picture_.Lines.end(), [](const TPictureLine& l) { return l.Band; });
    for (const TPictureLine& l : picture_.Lines) {
        if (l.Band) continue;
        keys.push_back({FromUtf8(l.Name), 2, QPen(l.Name == TodayLine ? estimate : rule, 2, l.Dashed ? Qt::DashLine : Qt::SolidLine)});
        // The shade's key follows today's line's key, so a band without that line gets none.
        if (l.Name == TodayLine && hasBand) keys.push_back({FromUtf8(TodayBand), 3, {}});
    }
    int widest = 0;
    // The same ticks are drawn further down; their widest label is measured first because the
    // plot's left edge depends on it.
    for (const TPictureTick& tick : PictureTicks(picture_.MinY, picture_.MaxY, LocaleDecimalSeparator()))
        widest = std::max(widest, fontMetrics().horizontalAdvance(FromUtf8(tick.Label)));
    const double left = widest + 8.0, right = width() - 6.0;
    std::vector<QPointF> keyAt;
    QPointF next(left, line * 1.1);
    for (const TKey& k : keys) {
        const double w = 24 + fontMetrics().horizontalAdvance(k.Name);
        // A key that would pass the right edge starts a new line, unless it already stands first
        // on its line: a key wider than the widget would otherwise leave an empty line above it.
        if (next.x() + w > right && next.x() > left) next = QPointF(left, next.y() + line * 1.3);
        keyAt.push_back(next);
        next.rx() += w + 12;
    }
    // The plotting area: room for the up axis's labels on the left, the across axis's below, the legend above.
    const double top = next.y() + line * 1.4, bottom = height() - line * 2.6;
    // The value's way from MinX to MaxX is measured in logarithms: with 1 and 100 as the ends, 10
    // gives log 10 / log 100 = 0.5, the middle of the plot. Values and ends must be above zero,
    // and the two ends must differ.
    const auto x = [&](double v) { return left + (right - left) * std::log(v / picture_.MinX) / std::log(picture_.MaxX / picture_.MinX); };
    const auto y = [&](double v) {
        // Widget y grows downwards, so the share is taken off the bottom: MinY lands on bottom,
        // MaxY on top.
        return bottom - (bottom - top) * std::log(v / picture_.MinY) / std::log(picture_.MaxY / picture_.MinY);
    };

    // The axes, and a label at each power of ten (or at each half decade where few fit).
    painter.setPen(text);
    painter.drawLine(QPointF(left, top), QPointF(left, bottom));
    painter.drawLine(QPointF(left, bottom), QPointF(right, bottom));
    const std::string separator = LocaleDecimalSeparator();
    for (const TPictureTick& tick : PictureTicks(picture_.MinY, picture_.MaxY, separator)) {
        const QString label = FromUtf8(tick.Label);
        painter.drawText(QPointF(left - fontMetrics().horizontalAdvance(label) - 4, y(tick.Value) + line / 3.0), label);
        painter.drawLine(QPointF(left - 3, y(tick.Value)), QPointF(left, y(tick.Value)));
    }
    double lastLabelEnd = -1e9;
    for (const TPictureTick& tick : PictureTicks(picture_.MinX, picture_.MaxX, separator)) {
        const QString label = FromUtf8(tick.Label);
        const double at = x(tick.Value) - fontMetrics().horizontalAdvance(label) / 2.0;
        painter.drawLine(QPointF(x(tick.Value), bottom), QPointF(x(tick.Value), bottom + 3));
        // A label needs more than 6 pixels after the last one drawn and must end inside the
        // widget; its tick is drawn either way. After a label ending at 100, one starting at 104
        // is left out and one at 107 is written.
        if (at > lastLabelEnd + 6 && at + fontMetrics().horizontalAdvance(label) <= width()) {
            painter.drawText(QPointF(at, bottom + line), label);
            lastLabelEnd = at + fontMetrics().horizontalAdvance(label);
        }
    }
    painter.drawText(QPointF(left, height() - 4.0), FromUtf8(PictureAcross));

    // Today's estimate's range, shaded between its two edges, then the lines.
    std::vector<const TPictureLine*> band;
    for (const TPictureLine& l : picture_.Lines)
        if (l.Band) band.push_back(&l);
    if (band.size() == 2) {
        QPainterPath area;
        area.moveTo(x(band[0]->FromX), y(band[0]->FromY));
        area.lineTo(x(band[0]->ToX), y(band[0]->ToY));
        // The second edge is walked backwards, from its To end to its From end; the other way
        // round the outline would cross itself.
        area.lineTo(x(band[1]->ToX), y(band[1]->ToY));
        area.lineTo(x(band[1]->FromX), y(band[1]->FromY));
        area.closeSubpath();
        QColor shade = estimate;
        shade.setAlpha(50);
        painter.save();
        painter.setClipRect(QRectF(left, top, right - left, bottom - top));
        painter.fillPath(area, shade);
        painter.restore();
    }
    painter.save();
    // Parts of a line outside the axes' range are cut off here. The clip must be lifted again
    // before the legend, which lies above this rectangle.
    painter.setClipRect(QRectF(left, top, right - left, bottom - top));
    for (const TPictureLine& l : picture_.Lines) {
        if (l.Band) continue;
        const bool ruleLine = l.Name != TodayLine;
        painter.setPen(QPen(ruleLine ? rule : estimate, 2, l.Dashed ? Qt::DashLine : Qt::SolidLine));
        painter.drawLine(QPointF(x(l.FromX), y(l.FromY)), QPointF(x(l.ToX), y(l.ToY)));
    }
    // Each real payout: filled where it lies inside its own estimate's range.
    for (const TPicturePoint& p : picture_.Points) {
        painter.setPen(QPen(text, 1.2));
        painter.setBrush(p.Inside ? QBrush(text) : Qt::NoBrush);
        painter.drawEllipse(QPointF(x(p.InverseShare), y(p.Real)), 3, 3);
    }
    painter.restore();

    // The legend, where it was laid out.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const QPointF p = keyAt[i];
        const TKey& k = keys[i];
        if (k.Kind <= 1) {
            painter.setPen(QPen(text, 1.2));
            painter.setBrush(k.Kind == 0 ? QBrush(text) : Qt::NoBrush);
            painter.drawEllipse(p + QPointF(9, 0), 3, 3);
        } else if (k.Kind == 2) {
            painter.setPen(k.Pen);
            painter.drawLine(p, p + QPointF(18, 0));
        } else {
            QColor shade = estimate;
            shade.setAlpha(80);
            painter.fillRect(QRectF(p + QPointF(0, -line * 0.3), QSizeF(18, line * 0.6)), shade);
        }
        painter.setPen(text);
        painter.setBrush(Qt::NoBrush);
        painter.drawText(p + QPointF(22, line * 0.35), k.Name);
    }
}
