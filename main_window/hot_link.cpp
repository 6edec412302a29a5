// SPDX-License-Identifier: MIT
#include "hot_link.h"

#include "accessible_factory.h"
#include "fonts.h"

#include <QAccessibleWidget>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace {

// Qt's default tells a screen reader that the label is plain text with no
// action; this one tells it a link that opens.
class TLinkAccessible : public QAccessibleWidget {
public:
    explicit TLinkAccessible(TJvHotLink* link) : QAccessibleWidget(link, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && link()->accessibleName().isEmpty()) return link()->text();
        if (t == QAccessible::Value) return link()->Url().toString();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& actionName) override
    {
        if (actionName == pressAction()) link()->Open();
    }

private:
    TJvHotLink* link() const { return static_cast<TJvHotLink*>(widget()); }
};

}  // namespace

TJvHotLink::TJvHotLink(QWidget* parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    InstallAccessibleInterface<TJvHotLink, TLinkAccessible>();
}

void TJvHotLink::Open() const
{
    // A desktop without a browser is not the user's error: nothing is reported.
    if (url_.isValid()) QDesktopServices::openUrl(url_);
}

void TJvHotLink::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        Open();
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

void TJvHotLink::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus()) return;
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.backgroundColor = palette().color(QPalette::Window);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

void TJvHotLink::SetUrl(const QUrl& url)
{
    url_ = url;
    setText(url.host());
    adjustSize();
}

QFont TJvHotLink::HotTrackFont()
{
    QFont font = DesignFace(QStringLiteral("MS Sans Serif"));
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
        setFont(QFont());        // back to the window's font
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
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Open();
    QLabel::mouseReleaseEvent(event);
}
