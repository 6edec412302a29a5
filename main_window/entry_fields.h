// SPDX-License-Identifier: MIT
#pragma once
// Why: the race and amount fields refuse a typed character that would take
// their value out of range, read their value by the estimate's own number
// rules, and keep a colour of their own that the disabled look hides.
#include <QColor>
#include <QLineEdit>

class TNumberEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QColor color READ Color WRITE setColor)
    Q_PROPERTY(double minValue READ MinValue WRITE setMinValue)
    Q_PROPERTY(double maxValue READ MaxValue WRITE setMaxValue)

public:
    explicit TNumberEdit(QWidget* parent = nullptr);

    QString Text() const { return text(); }
    void SetText(const QString& text) { setText(text); }  // shown as given: no clamping, no check

    QColor Color() const { return color_; }
    void setColor(const QColor& color);
    double MinValue() const { return minValue_; }
    void setMinValue(double value) { minValue_ = value; }
    double MaxValue() const { return maxValue_; }
    void setMaxValue(double value) { maxValue_ = value; }

protected:
    virtual bool AcceptsCharacter(QChar c) const = 0;
    virtual double ValueOf(const QString& text) const = 0;

    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool MayType(const QString& typed) const;
    void ApplyLook();

    QColor color_;
    double minValue_ = 0;
    double maxValue_ = 0;
};

// An AGF percentage: digits, "+" and the locale's decimal separator.
class TJvFloatEdit2 : public TNumberEdit {
    Q_OBJECT
public:
    using TNumberEdit::TNumberEdit;
    double Value() const { return ValueOf(text()); }
    void SetValue(double value);  // clamped, then shown in the general format

protected:
    bool AcceptsCharacter(QChar c) const override;
    double ValueOf(const QString& text) const override;
};

// The amount to distribute: digits only.
class TJvIntegerEdit : public TNumberEdit {
    Q_OBJECT
public:
    using TNumberEdit::TNumberEdit;
    int Value() const { return static_cast<int>(ValueOf(text())); }
    void SetValue(int value);  // clamped, then shown as digits

protected:
    bool AcceptsCharacter(QChar c) const override;
    double ValueOf(const QString& text) const override;
};

// The user's decimal separator, as the estimate expects it.
std::string LocaleDecimalSeparator();
