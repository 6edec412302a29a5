// SPDX-License-Identifier: MIT
#pragma once
// Why: the race and amount fields, on the form's shared rules (which typed
// character is refused, how the value is read and shown), with a colour of
// their own that the disabled look hides.
#include "form_rules.h"

#include <QColor>
#include <QLineEdit>

class TNumberEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QColor color READ Color WRITE setColor)

public:
    TNumberEdit(TFieldKind kind, QWidget* parent);

    QString Text() const { return text(); }
    void SetText(const QString& text) { setText(text); }  // shown as given: no clamping, no check

    QColor Color() const { return color_; }
    void setColor(const QColor& color);

protected:
    double ValueOf(const QString& text) const;
    void SetValueOf(double value);  // clamped, then shown in the field's format

    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool MayType(const QString& typed) const;
    template <typename F>
    void QuietSelection(F change);
    void ApplyLook();

    TFieldKind kind_;
    QColor color_;
};

// An AGF percentage: digits, "+" and the locale's decimal separator.
class TJvFloatEdit2 : public TNumberEdit {
    Q_OBJECT
public:
    explicit TJvFloatEdit2(QWidget* parent = nullptr) : TNumberEdit(fkRace, parent) {}
    double Value() const { return ValueOf(text()); }
    void SetValue(double value) { SetValueOf(value); }
};

// The amount to distribute: digits only.
class TJvIntegerEdit : public TNumberEdit {
    Q_OBJECT
public:
    explicit TJvIntegerEdit(QWidget* parent = nullptr) : TNumberEdit(fkAmount, parent) {}
    int Value() const { return static_cast<int>(ValueOf(text())); }
    void SetValue(int value) { SetValueOf(value); }
};

// A ticket's unit price in lira: digits and the separator, two decimals at most typed.
class TPriceEdit : public TNumberEdit {
    Q_OBJECT
public:
    explicit TPriceEdit(QWidget* parent = nullptr) : TNumberEdit(fkPrice, parent) {}
};

// The fields' accessible interface (entry_field_accessible.cpp); every field installs it.
void InstallEntryFieldAccessible();

// The user's decimal separator, as the estimate expects it.
std::string LocaleDecimalSeparator();
