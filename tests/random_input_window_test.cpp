// SPDX-License-Identifier: MIT
// A long, seeded random walk over the real window: clicks on every control,
// typed keys, pasted texts and hippodrome edits. After every step the window
// must still run, keep every field within its length, show exactly what the
// hardware reference gives for the last successful "Hesapla", and a command
// that failed must have changed nothing. What the window should do is worked
// out by a small model of the field and hippodrome rules written here, not by
// the program's own readings.
#include "fonts.h"
#include "window_test_support.h"
#include "x87_reference.h"

#include <QRegularExpression>
#include <QtTest>

#include <random>

namespace {

// clang-format off
const QStringList Pastes{
    "", "0", "5", ",", ".", "+", "-5", "5x", "1e300", "1e5", "1000", "99,99", "99.99", "5,75", "5.75", "\t5", "5 ", " 5",
    "1e-400", "1,5e2", "٥", "İZMİR", "ADANA", "ADANA ", "ELAZIĞ", "adana", "ŞANLI URFA", "XYZ", "1907864", "5000000",
    "99999999999999", QString(200, u'9'), "NaN", "inf", "0,0", "+,", "e5", "--", "\u00a05"};
// clang-format on

const QStringList Keys{"0", "1", "2", "5", "7", "9", ",", ".", "+", "-", "e", "a", "İ", "ş", "ı", "i", "D", " "};

// Everything a user can see on the form.
QStringList Snapshot(const TForm1& f)
{
    QStringList s;
    for (const TNumberEdit* e : std::initializer_list<const TNumberEdit*>{f.edit1, f.edit2, f.edit3, f.edit4, f.edit5, f.edit6, f.edit7})
        s << QString("%1|%2|%3").arg(e->text()).arg(e->isEnabled()).arg(e->Color().name());
    for (const QLabel* l : {f.Label10, f.Label12, f.Label13, f.Label14})
        s << QString("%1|%2|%3,%4").arg(l->text()).arg(l->isHidden()).arg(l->x()).arg(l->y());
    for (const QRadioButton* r : {f.RadioButton1, f.RadioButton2, f.RadioButton3, f.RadioButton4}) s << QString::number(r->isChecked());
    s << QString::number(f.Button1->isEnabled()) << QString::number(f.rnek1->isEnabled()) << QString::number(f.emizle1->isEnabled());
    s << f.ComboBox1->Text();
    return s;
}

QRadioButton* Checked(const TForm1& f)
{
    for (QRadioButton* r : {f.RadioButton1, f.RadioButton2, f.RadioButton3, f.RadioButton4})
        if (r->isChecked()) return r;
    return nullptr;
}

TJvFloatEdit2* Race(const TForm1& f, int race)
{
    return std::array<TJvFloatEdit2*, 6>{f.edit2, f.edit3, f.edit4, f.edit5, f.edit6, f.edit7}[static_cast<std::size_t>(race - 1)];
}

// The race fields keep only digits, "+", "-" and the separator, and read what
// remains by the number rules; an empty or unreadable remainder reads 0.
bool RaceFieldFilled(const QString& text, QChar separator)
{
    QString kept;
    for (QChar c : text)
        if ((c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == separator) kept += c;
    if (kept.isEmpty()) return false;
    const auto parts = x87::ParseDecimal(kept.toStdString(), QString(separator).toStdString());
    if (!parts) return false;
    // Five characters cannot reach a value that rounds to 0: a number reads 0
    // exactly when all its digits are zeros.
    return parts->digits.find_first_not_of('0') != std::string::npos;
}

// The amount field reads its whole text as a whole number (sign and digits,
// within 32 bits); anything else reads 0.
bool AmountFilled(const QString& text)
{
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    if (!whole.match(text).hasMatch()) return false;
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    return ok && value != 0 && value >= INT32_MIN && value <= INT32_MAX;
}

// The nine hippodromes and their divisors; a name counts only when it is one
// of them exactly.
void ResolveHippodromeModel(const QString& name, std::int32_t& divisor)
{
    static const QList<QPair<QString, int>> hippodromes{{"ADANA", 7},      {"İZMİR", 7},  {"İSTANBUL", 7},   {"BURSA", 7},  {"ANKARA", 7},
                                                        {"ŞANLI URFA", 5}, {"ELAZIĞ", 5}, {"DİYARBAKIR", 5}, {"KOCAELİ", 7}};
    for (const auto& [listed, d] : hippodromes)
        if (name == listed) divisor = d;
}

// The error report appends a full stop where the text does not end in one.
QString ReportOf(const std::string& error)
{
    const QString text = QString::fromStdString(error);
    return text.endsWith(u'.') ? text : text + u'.';
}

}  // namespace

class RandomInputWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpDesignFonts(); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    // clang-format off
    void randomWalk_data()
    {
        QTest::addColumn<unsigned>("seed");
        QTest::addColumn<QChar>("separator");
        QTest::newRow("seed 1, comma") << 1u << QChar(',');
        QTest::newRow("seed 2, full stop") << 2u << QChar('.');
        QTest::newRow("seed 3, comma") << 3u << QChar(',');
        QTest::newRow("seed 4, full stop") << 4u << QChar('.');
    }
    // clang-format on

    void randomWalk()
    {
        QFETCH(unsigned, seed);
        QFETCH(QChar, separator);
        UseSeparator(separator);
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TUser user{form};
        std::mt19937 random(seed);
        const auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };

        std::int32_t divisor = 0;  // what the hippodrome text has set so far
        connect(form.ComboBox1, &TCompletingComboBox::Change, this, [&] { ResolveHippodromeModel(form.ComboBox1->Text(), divisor); });
        QStringList shown;  // result texts of the last successful calculation
        int calculations = 0, reports = 0, messages = 0;

        const QList<QWidget*> fields{form.edit1, form.edit2, form.edit3, form.edit4, form.edit5, form.edit6, form.edit7};
        constexpr int Steps = 1500;
        for (int step = 0; step < Steps; ++step) {
            const int action = pick(12);
            const QString where = QString("seed %1 step %2 action %3").arg(seed).arg(step).arg(action);
            if (action == 0) {
                QRadioButton* before = Checked(form);
                user.ChoosePool(1 + pick(4));
                if (Checked(form) != before) shown.clear();  // a change of pool hides the results
            } else if (action == 1 || action == 2) {
                const QStringList before = Snapshot(form);
                // What the command must do, worked out before the click.
                if (form.Button1->isEnabled()) ResolveHippodromeModel(form.ComboBox1->Text(), divisor);
                QString expectedText;
                QStringList expectedResults;
                bool missing = false;
                if (QRadioButton* r = Checked(form)) {
                    // The pool with n legs uses the last n races; six and five legs the
                    // hippodrome's divisor, four legs 15 and three legs 25.
                    const int legs = r == form.RadioButton1 ? 6 : r == form.RadioButton2 ? 5 : r == form.RadioButton3 ? 4 : 3;
                    const std::int32_t poolDivisor = legs >= 5 ? divisor : legs == 4 ? 15 : 25;
                    std::vector<std::string> legTexts;
                    missing = !AmountFilled(form.edit1->text());
                    for (int race = 7 - legs; race <= 6; ++race) {
                        missing = missing || !RaceFieldFilled(Race(form, race)->text(), separator);
                        legTexts.push_back(Race(form, race)->text().toStdString());
                    }
                    if (!missing) {
                        if constexpr (x87::Available) {
                            const x87::TEstimate e = x87::Estimate(legTexts, form.edit1->text().toStdString(), poolDivisor, legs,
                                                                   QString(separator).toStdString());
                            if (e.error.empty())
                                expectedResults = QStringList{QStringLiteral("%1 adet").arg(e.n), QStringLiteral("%1 tl").arg(e.p)};
                            else
                                expectedText = ReportOf(e.error);
                        }
                    }
                }
                int dialogs = 0;
                const TShownDialog d = AnswerDialogs([&] { user.Click(form.Button1); }, &dialogs);
                if (!form.Button1->isEnabled()) {
                    QVERIFY2(dialogs == 0 && Snapshot(form) == before, qPrintable(where));
                } else if (missing) {
                    ++messages;
                    QVERIFY2(dialogs == 1 && d.text == "Lütfen gerekli alanların tümünü doldurunuz.", qPrintable(where));
                } else if (!x87::Available) {
                    // No hardware to work the figures out: only that a result or a report came.
                    if (dialogs == 1) {
                        ++reports;
                        QVERIFY2(d.icon == QMessageBox::Critical && Snapshot(form) == before, qPrintable(where + " " + d.text));
                    } else {
                        ++calculations;
                        shown = QStringList{form.Label14->text(), form.Label12->text()};
                    }
                } else if (!expectedText.isEmpty()) {
                    ++reports;
                    QVERIFY2(dialogs == 1 && d.text == expectedText && d.icon == QMessageBox::Critical, qPrintable(where + " " + d.text));
                    QVERIFY2(Snapshot(form) == before, qPrintable(where + ": a failed command changed the form"));
                } else {
                    ++calculations;
                    QVERIFY2(dialogs == 0, qPrintable(where + " " + d.text));
                    shown = expectedResults;
                }
            } else if (action == 3) {
                user.Example();
            } else if (action == 4) {
                user.Clear();
            } else if (action == 5 || action == 6) {
                QWidget* field = fields[pick(static_cast<int>(fields.size()))];
                for (int k = 1 + pick(4); k > 0; --k) {
                    const int key = pick(static_cast<int>(Keys.size()) + 4);
                    if (key < Keys.size())
                        TypeText(field, Keys[key]);
                    else
                        QTest::keyClick(field, std::array{Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Left,
                                                          Qt::Key_Home}[static_cast<std::size_t>(key - Keys.size())]);
                }
            } else if (action == 7 || action == 10) {
                user.Paste(fields[pick(static_cast<int>(fields.size()))], Pastes[pick(static_cast<int>(Pastes.size()))], pick(2) == 0);
            } else if (action == 8) {
                switch (pick(4)) {
                case 0: user.PickHippodrome(form.ComboBox1->itemText(pick(form.ComboBox1->count()))); break;
                case 1: user.Paste(form.ComboBox1, Pastes[pick(static_cast<int>(Pastes.size()))]); break;
                case 2: QTest::keyClick(form.ComboBox1, Qt::Key_Backspace); break;
                default: TypeText(form.ComboBox1, Keys[pick(static_cast<int>(Keys.size()))]); break;
                }
            } else if (action == 11) {
                // The example, then one hostile text pasted over a leg.
                user.Example();
                static const QStringList hostile{"5x", "1e300", "1e5", "1000", "-5", "\t5", "5 e", "1,5,", "0x1", "-0"};
                user.Paste(fields[1 + pick(6)], hostile[pick(static_cast<int>(hostile.size()))]);
            } else {
                user.Retype(fields[pick(static_cast<int>(fields.size()))], Pastes[pick(12)]);
            }

            // After every step.
            QVERIFY2(form.isVisible(), qPrintable(where));
            for (const QWidget* w : fields) {
                const auto* e = static_cast<const QLineEdit*>(w);
                QVERIFY2(e->text().size() <= e->maxLength(), qPrintable(where + " " + e->objectName()));
            }
            QVERIFY2(form.PoolDivisor == divisor, qPrintable(where));
            if (!form.Label14->isHidden()) QVERIFY2((QStringList{form.Label14->text(), form.Label12->text()}) == shown, qPrintable(where));
            QCOMPARE(form.Label14->isHidden(), shown.isEmpty());
        }
        qInfo("%d steps: %d calculations, %d error reports, %d missing-input messages", Steps, calculations, reports, messages);
        QVERIFY(calculations > 0 && reports > 0 && messages > 0);  // every road was walked
    }
};

QTEST_MAIN(RandomInputWindowTest)
#include "random_input_window_test.moc"
