// SPDX-License-Identifier: MIT
#include "light_style.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>

namespace {

// An icon of the base style, read on first use.
class TDeferredIcon : public QIconEngine {
public:
    // Stores what to ask for and asks nothing yet; painting, pixmap or actualSize triggers the
    // read through Icon().
    TDeferredIcon(QStyle* style, QStyle::StandardPixmap which) : style_(style), which_(which) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override { return Icon().pixmap(size, mode, state); }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override { return Icon().actualSize(size, mode, state); }
    // The copy starts unread and fetches the icon for itself.
    QIconEngine* clone() const override { return new TDeferredIcon(style_, which_); }

private:
    const QIcon& Icon()
    {
        if (!read_) {
            // Marked as read even if the style is gone; the icon then stays empty and is not asked
            // for again.
            if (style_) icon_ = style_->standardIcon(which_);
            read_ = true;
        }
        return icon_;
    }

    // Becomes null when the style is destroyed, as an icon may outlive it.
    QPointer<QStyle> style_;
    QStyle::StandardPixmap which_;
    QIcon icon_;
    bool read_ = false;
};

}  // namespace

QIcon TLightStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    // Only the two toolbar extension icons are deferred; others are read at once. QIcon takes
    // ownership of the engine.
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton)
        return QIcon(new TDeferredIcon(baseStyle(), icon));
    return QProxyStyle::standardIcon(icon, option, widget);
}
