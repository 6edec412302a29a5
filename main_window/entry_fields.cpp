// SPDX-License-Identifier: MIT
#include "entry_fields.h"

#include "design_palette.h"
#include "number_text.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QPalette>

#include <algorithm>

std::string LocaleDecimalSeparator() { return QLocale().decimalPoint().toStdString(); }

TNumberEdit::TNumberEdit(QWidget* parent) : QLineEdit(parent), color_(DesignPalette().color(QPalette::Active, QPalette::Base))
{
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

void TNumberEdit::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) ApplyLook();
    QLineEdit::changeEvent(event);
}

// Only typed characters are checked: pasting, cutting and deleting are not.
bool TNumberEdit::MayType(const QString& typed) const
{
    for (QChar c : typed)
        if (!AcceptsCharacter(c)) return false;
    QString after = text();
    if (hasSelectedText())
        after.replace(selectionStart(), selectedText().size(), typed);
    else
        after.insert(cursorPosition(), typed);
    if (after.size() > maxLength()) return true;  // the length limit refuses it on its own
    const double value = ValueOf(after);
    return value >= minValue_ && value <= maxValue_;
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

bool TJvFloatEdit2::AcceptsCharacter(QChar c) const
{
    return (c >= u'0' && c <= u'9') || c == u'+' || QString(c) == QLocale().decimalPoint();
}

// Only the number characters count: 5x reads 5; what remains is read by the
// estimate's rules, and a remainder that is no number reads 0.
double TJvFloatEdit2::ValueOf(const QString& text) const
{
    const QString separator = QLocale().decimalPoint();
    QString kept;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if ((c >= u'0' && c <= u'9') || c == u'+' || c == u'-') {
            kept += c;
        } else if (QStringView(text).mid(i).startsWith(separator)) {
            kept += separator;
            i += separator.size() - 1;
        }
    }
    if (kept.isEmpty()) return 0;
    return ReadDecimal(kept.toStdString(), separator.toStdString()).value_or(0);
}

void TJvFloatEdit2::SetValue(double value)
{
    setText(QString::fromStdString(FormatFloat(std::clamp(value, MinValue(), MaxValue()), LocaleDecimalSeparator())));
}

bool TJvIntegerEdit::AcceptsCharacter(QChar c) const { return c >= u'0' && c <= u'9'; }

double TJvIntegerEdit::ValueOf(const QString& text) const { return ReadInteger(text.toStdString()).value_or(0); }

void TJvIntegerEdit::SetValue(int value) { setText(QString::number(std::clamp<double>(value, MinValue(), MaxValue()), 'f', 0)); }
