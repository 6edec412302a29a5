// SPDX-License-Identifier: MIT
#pragma once
// Why: Qt's default names a combo box (on Linux) after its current text, so a
// screen reader would say "yok" and never which horse's chooser it is. This
// one keeps the box's own name ("Hipodrom", "3 numaralı at eküri") and gives
// its text as the value.
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

template <typename Box>
class TComboAccessible : public QAccessibleWidget {
public:
    explicit TComboAccessible(Box* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value) return box()->currentText();
        return QAccessibleWidget::text(t);  // the name is the box's own, never its text
    }
    // The drop-down list, then the edit part where there is one.
    int childCount() const override { return box()->lineEdit() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override
    {
        if (index == 0) return QAccessible::queryAccessibleInterface(box()->view());
        if (index == 1 && box()->lineEdit()) return QAccessible::queryAccessibleInterface(box()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child) return -1;
        if (child->object() == box()->view()) return 0;
        if (box()->lineEdit() && child->object() == box()->lineEdit()) return 1;
        return -1;
    }
    // Its list opened, or the focus taken (as a screen reader's "grab focus" asks).
    QStringList actionNames() const override { return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames(); }
    void doAction(const QString& actionName) override
    {
        if (actionName == showMenuAction() || actionName == pressAction())
            box()->showPopup();
        else
            QAccessibleWidget::doAction(actionName);
    }

private:
    Box* box() const { return static_cast<Box*>(widget()); }
};
