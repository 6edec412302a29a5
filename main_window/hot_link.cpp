#include "hot_link.h"

#include "fonts.h"

#include <QDesktopServices>
#include <QMouseEvent>

TJvHotLink::TJvHotLink(QWidget* parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void TJvHotLink::SetUrl(const QUrl& url)
{
    url_ = url;
    setText(url.host());
    adjustSize();
}

QFont TJvHotLink::HotTrackFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    font.setUnderline(true);
    return font;
}

// The label sizes itself to its caption, so it changes size while hovered.
void TJvHotLink::SetHot(bool hot)
{
    if (hot) {
        setFont(HotTrackFont());
        QPalette p = palette();
        p.setColor(QPalette::WindowText, Qt::blue);
        setPalette(p);
    } else {
        setFont(QFont());       // back to the window's font
        setPalette(QPalette());  // and its colours
    }
    adjustSize();
}

void TJvHotLink::enterEvent(QEnterEvent* event)
{
    SetHot(true);
    QLabel::enterEvent(event);
}

void TJvHotLink::leaveEvent(QEvent* event)
{
    SetHot(false);
    QLabel::leaveEvent(event);
}

void TJvHotLink::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && url_.isValid()) {
        // A desktop without a browser is not the user's error: nothing is reported.
        QDesktopServices::openUrl(url_);
    }
    QLabel::mouseReleaseEvent(event);
}
