// SPDX-License-Identifier: MIT
// The entry fields as a screen reader reads them. Qt's own interface for a
// line edit reports every character as a text-attribute run of its own, of
// no length; Orca then builds the field's current line from those runs and
// drops its last character, so that 5,75 was heard again as "5,7". Here the
// whole text is one run, and everything else reads the line edit as it is.
#include "entry_fields.h"

#include "accessible_factory.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

class TEntryFieldAccessible : public QAccessibleWidget, public QAccessibleTextInterface, public QAccessibleEditableTextInterface {
public:
    explicit TEntryFieldAccessible(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value) return edit()->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !edit()->isReadOnly();
        s.readOnly = edit()->isReadOnly();
        s.selectableText = true;
        s.focusable = edit()->isEnabled();
        return s;
    }

    // Text
    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        if (index == 0 && edit()->hasSelectedText()) {
            *start = edit()->selectionStart();
            *end = edit()->selectionEnd();
        }
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0) edit()->deselect();
    }
    void setSelection(int index, int start, int end) override
    {
        if (index == 0) edit()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int start, int end) const override { return edit()->text().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(edit()->text().size()); }
    QRect characterRect(int offset) const override
    {
        // Where the field draws the text: its contents, less the frame, with
        // the text aligned as the field aligns it.
        QStyleOptionFrame option;
        option.initFrom(edit());
        const QRect area =
            edit()->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit()).marginsRemoved(edit()->textMargins());
        const QFontMetrics metrics(edit()->font());
        const QString shown = edit()->displayText();
        const int width = metrics.horizontalAdvance(shown);
        const int left = edit()->alignment() & Qt::AlignHCenter ? area.left() + (area.width() - width) / 2 : area.left();
        const int x = left + metrics.horizontalAdvance(shown.left(offset));
        const QRect local(x, area.top() + (area.height() - metrics.height()) / 2, metrics.horizontalAdvance(shown.mid(offset, 1)),
                          metrics.height());
        return QRect(edit()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override { return edit()->cursorPositionAt(edit()->mapFromGlobal(point)); }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

    // Editable text
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override
    {
        if (edit()->isReadOnly()) return;
        edit()->setText(edit()->text().replace(start, end - start, text));
    }

private:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
};

}  // namespace

void InstallEntryFieldAccessible()
{
    InstallAccessibleInterface<TJvFloatEdit2, TEntryFieldAccessible>();
    InstallAccessibleInterface<TJvIntegerEdit, TEntryFieldAccessible>();
}
