// SPDX-License-Identifier: MIT
#include "accessibility.h"

#include "completing_combo_box.h"
#include "hot_link.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QLineEdit>

namespace {

// Gives assistive technology its view of two custom widgets, the hot link and the completing combo
// box. Once the factory is registered, Qt calls it with a class name and an object, and it wraps a
// match in one of the two adapters. The adapters keep no state: each query reads the live widget,
// and each action is passed on to it.
class TLinkAccessible : public QAccessibleWidget {
public:
    explicit TLinkAccessible(TJvHotLink* link) : QAccessibleWidget(link, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override
    {
        // A name set on the widget wins; the shown text stands in only when that name is empty.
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

class TComboAccessible : public QAccessibleWidget {
public:
    explicit TComboAccessible(TCompletingComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value) return box()->currentText();
        return QAccessibleWidget::text(t);  // the name is the box's own, never its text
    }
    // The drop-down list, then the edit part.
    int childCount() const override { return box()->lineEdit() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override
    {
        // The numbering must agree with childCount and indexOfChild: 0 is the list view, 1 the
        // line edit, which exists only while the box is editable.
        if (index == 0) return QAccessible::queryAccessibleInterface(box()->view());
        if (index == 1 && box()->lineEdit()) return QAccessible::queryAccessibleInterface(box()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child) return -1;
        // Compares the underlying objects, so an interface for the view gives 0 and anything that
        // is neither part gives -1.
        if (child->object() == box()->view()) return 0;
        if (box()->lineEdit() && child->object() == box()->lineEdit()) return 1;
        return -1;
    }
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& actionName) override
    {
        if (actionName == showMenuAction() || actionName == pressAction()) box()->showPopup();
    }

private:
    TCompletingComboBox* box() const { return static_cast<TCompletingComboBox*>(widget()); }
};

// Names must match the meta-object class names exactly, as the casts rely on them; nullptr leaves
// the object to Qt's other factories.
QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    if (className == QLatin1String("TJvHotLink")) return new TLinkAccessible(static_cast<TJvHotLink*>(object));
    if (className == QLatin1String("TCompletingComboBox")) return new TComboAccessible(static_cast<TCompletingComboBox*>(object));
    return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces()
{
    // The static's initialiser runs once, so repeated calls register nothing more.
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}
