// SPDX-License-Identifier: MIT
#include "announcer.h"

#include "accessible_factory.h"

#include <QAccessibleWidget>

namespace {

class TAnnouncerAccessible : public QAccessibleWidget {
public:
    explicit TAnnouncerAccessible(TAnnouncer* announcer) : QAccessibleWidget(announcer, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) return static_cast<TAnnouncer*>(widget())->Text();
        return QAccessibleWidget::text(t);
    }
};

}  // namespace

TAnnouncer::TAnnouncer(QWidget* parent) : QWidget(parent)
{
    InstallAccessibleInterface<TAnnouncer, TAnnouncerAccessible>();
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(0, 0);
    hide();
}

void TAnnouncer::Announce(const QString& text)
{
    text_ = text;
    // Becoming visible is what the screen reader hears; shown already, it
    // is hidden first so that the same results can be heard again.
    hide();
    show();
}
