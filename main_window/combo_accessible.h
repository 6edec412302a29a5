// SPDX-License-Identifier: MIT
#pragma once
// Why: Qt's default names a combo box (on Linux) after its current text, so a
// screen reader would say "yok" and never which horse's chooser it is. This
// one keeps the box's own name ("Hipodrom", "3 numaralı at eküri") and gives
// its text as the value. A box without an edit part also carries its choice
// as text, wholly selected, as an edit part would: Qt 6.4's AT-SPI bridge
// passes on no value of a combo box, and Orca reads a combo box's choice from
// its text (and hears a new one as a selected text inserted, see
// AnnounceChoice).
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

template <typename Box>
class TComboAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TComboAccessible(Box* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface && !box()->lineEdit()) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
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

    // The choice as a text, read only.
    QString text(int startOffset, int endOffset) const override
    {
        return box()->currentText().mid(startOffset, std::max(0, endOffset - startOffset));
    }
    int characterCount() const override { return static_cast<int>(box()->currentText().size()); }
    int selectionCount() const override { return characterCount() > 0 ? 1 : 0; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = selectionIndex == 0 ? characterCount() : 0;
    }
    int cursorPosition() const override { return 0; }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    void setCursorPosition(int) override {}
    void scrollToSubstring(int, int) override {}

private:
    Box* box() const { return static_cast<Box*>(widget()); }
};

// Tells a screen reader the box's new choice, as the text its interface
// carries inserted (Qt's own value event reaches no screen reader on Linux).
inline void AnnounceChoice(QComboBox* box)
{
    if (box->lineEdit() || !QAccessible::isActive()) return;
    QAccessibleTextInsertEvent event(box, 0, box->currentText());
    QAccessible::updateAccessibility(&event);
}
