// SPDX-License-Identifier: MIT
#include "entry_fields.h"

#include "design_palette.h"
#include "qt_text.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QPalette>
#include <QSignalBlocker>

std::string LocaleDecimalSeparator() { return QLocale().decimalPoint().toStdString(); }

TNumberEdit::TNumberEdit(TFieldKind kind, QWidget* parent)
    : QLineEdit(parent), kind_(kind), color_(DesignPalette().color(QPalette::Active, QPalette::Base))
{
    InstallEntryFieldAccessible();
    setMaxLength(FieldRules[kind].MaxLength);
    ApplyLook();
}

void TNumberEdit::setColor(const QColor& color)
{
    color_ = color;
    ApplyLook();
}

// While enabled the field shows its own colour with centred text; disabled,
// it takes the window colour and grey text from the top-left corner, so a
// colour set on a locked field never shows.
void TNumberEdit::ApplyLook()
{
    QPalette p = palette();
    const QPalette standard = DesignPalette();
    p.setColor(QPalette::Active, QPalette::Base, color_);
    p.setColor(QPalette::Inactive, QPalette::Base, color_);
    p.setColor(QPalette::Disabled, QPalette::Base, standard.color(QPalette::Active, QPalette::Base));
    p.setColor(QPalette::Disabled, QPalette::Text, standard.color(QPalette::Disabled, QPalette::Text));
    setPalette(p);
    setAlignment(isEnabled() ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
}

// Tabbing into a field selects its text and leaving it deselects it, as it
// always has. A screen reader speaks every selection change, so each field
// was heard twice on arrival ("5,75 selected", then the field with its
// value) and "selection removed" on leaving. Those two changes are made with
// the line edit's text engine (its one child object) kept quiet, so they
// reach no one but the screen: the reader still finds the text selected when
// it reads the field it has just come to.
template <typename F>
void TNumberEdit::QuietSelection(F change)
{
    QObject* engine = nullptr;
    for (QObject* child : children())
        if (qstrcmp(child->metaObject()->className(), "QWidgetLineControl") == 0) engine = child;
    {
        const QSignalBlocker quiet(engine);
        change();
    }
    update();
}

void TNumberEdit::focusInEvent(QFocusEvent* event)
{
    QuietSelection([&] { QLineEdit::focusInEvent(event); });
}

void TNumberEdit::focusOutEvent(QFocusEvent* event)
{
    QuietSelection([&] { QLineEdit::focusOutEvent(event); });
}

void TNumberEdit::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) ApplyLook();
    QLineEdit::changeEvent(event);
}

// Only typed characters are checked: pasting, cutting and deleting are not.
bool TNumberEdit::MayType(const QString& typed) const
{
    const QString current = text();
    const auto start = static_cast<std::size_t>(hasSelectedText() ? selectionStart() : cursorPosition());
    const auto end = static_cast<std::size_t>(hasSelectedText() ? selectionEnd() : cursorPosition());
    return ::MayType(kind_, Utf16View(current), start, end, Utf16View(typed), Utf16View(QLocale().decimalPoint()));
}

namespace {

// Whether the line edit will insert the key's text: the same test it makes
// itself, so every character it would insert goes through the field's rules,
// whatever the modifiers (AltGr arrives as Ctrl+Alt on Windows, Option as Alt
// on macOS), and whether it is a surrogate pair (an emoji) or an invisible
// formatting character (ZWNJ, which Shift+Space types on the Persian layout).
bool InsertsText(const QKeyEvent* event)
{
    const QString text = event->text();
    if (text.isEmpty()) return false;
    const QChar c = text.front();
    if (c.category() == QChar::Other_Format) return true;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier)) return false;  // shortcuts
    return c.isPrint() || c.category() == QChar::Other_PrivateUse ||
           (c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

}  // namespace

void TNumberEdit::keyPressEvent(QKeyEvent* event)
{
    if (InsertsText(event) && !isReadOnly() && !MayType(event->text())) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TNumberEdit::inputMethodEvent(QInputMethodEvent* event)
{
    if (!event->commitString().isEmpty() && !MayType(event->commitString())) {
        event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

double TNumberEdit::ValueOf(const QString& text) const { return FieldValue(kind_, text.toStdString(), LocaleDecimalSeparator()); }

void TNumberEdit::SetValueOf(double value) { setText(QString::fromStdString(FieldTextForValue(kind_, value, LocaleDecimalSeparator()))); }
