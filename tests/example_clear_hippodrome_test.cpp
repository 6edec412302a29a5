// SPDX-License-Identifier: MIT
// "Örnek", "Temizle" and the hippodrome box as commands.
#include "fonts.h"
#include "window_test_support.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// The order is race 1 to race 6 and then the amount, which every expected list must follow. The "
// (locked)" mark lets one list comparison check both the text and the enabled state of a field.
QStringList Texts(const TForm1& form)
{
    QStringList texts;
    for (const QLineEdit* e :
         std::initializer_list<const QLineEdit*>{form.edit2, form.edit3, form.edit4, form.edit5, form.edit6, form.edit7, form.edit1})
        texts << e->text() + (e->isEnabled() ? "" : " (locked)");
    return texts;
}

}  // namespace

class ExampleClearHippodromeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpDesignFonts(); }
    // Runs before each test and each data row, because the expected texts are written with a
    // comma.
    void init() { UseSeparator(','); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    // clang-format off
    void example_data()
    {
        QTest::addColumn<int>("pool");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("six-leg") << 1 << QStringList{"5,75", "5,42", "75,49", "30,95", "23,14", "10,23", "1907864"};
        // An entry of just " (locked)" is an empty, disabled field. The five-leg pool starts at
        // race 2, so race 1 stays empty.
        QTest::newRow("five-leg") << 2 << QStringList{" (locked)", "5,42", "75,49", "30,95", "23,14", "10,23", "819271"};
        QTest::newRow("four-leg") << 3 << QStringList{" (locked)", " (locked)", "75,49", "30,95", "23,14", "10,23", "267331"};
        QTest::newRow("three-leg") << 4 << QStringList{" (locked)", " (locked)", " (locked)", "30,95", "23,14", "10,23", "58076"};
    }
    // clang-format on
    void example()
    {
        QFETCH(int, pool);
        QFETCH(QStringList, texts);
        TWindow w;
        w.user.ChoosePool(pool);
        // Clear is unavailable after choosing a pool and becomes available through Example, so it
        // is checked on both sides of the call.
        QVERIFY(!w.form.emizle1->isEnabled());
        w.user.Example();
        QCOMPARE(Texts(w.form), texts);
        QVERIFY(w.form.emizle1->isEnabled());
        QCOMPARE(w.form.Label10->text(), pool == 1 ? QString("Altılı") : QString("oyun kazanç :"));
    }

    // The six-leg Example renames the payout caption even while results show.
    void sixLegExampleWhileResultsShow()
    {
        TWindow w;
        w.user.ChoosePool(1);
        w.user.Example();
        w.user.Calculate();
        w.user.Example();
        QVERIFY(!w.form.Label10->isHidden());
        QCOMPARE(w.form.Label10->text(), QString("Altılı"));
        w.user.Calculate();
        // Calculate writes this caption with two spaces before the colon, while the caption before
        // any calculation has one. The exact text tells the two apart.
        QCOMPARE(w.form.Label10->text(), QString("oyun kazanç  :"));
    }

    // Choosing the six-leg pool disables "Örnek" and enables it again.
    void sixLegSelectionTogglesExample()
    {
        TWindow w;
        // Another pool is chosen first so that picking pool 1 is a real change. The spy is
        // attached afterwards and records only that step.
        w.user.ChoosePool(2);
        QSignalSpy enabled(w.form.rnek1, &QAction::enabledChanged);
        w.user.ChoosePool(1);
        // The signal is sent only when the state really changes, so two signals mean off and then
        // on. Checking only the final state would miss the toggle.
        QCOMPARE(enabled.size(), 2);
        QCOMPARE(enabled[0][0].toBool(), false);
        QCOMPARE(enabled[1][0].toBool(), true);
    }

    void clear()
    {
        TWindow w;
        w.user.ChoosePool(4);
        w.user.Example();
        w.user.Calculate();
        const QStringList results = Results(w.form);
        w.user.Clear();
        // Clear writes to locked fields too, without unlocking them. The races get 0, but the
        // amount gets 1, the lowest value it allows.
        QCOMPARE(Texts(w.form), (QStringList{"0 (locked)", "0 (locked)", "0 (locked)", "0", "0", "0", "1"}));
        QCOMPARE(Results(w.form), results);  // visible results stay
        QVERIFY(!w.form.Label12->isHidden());
        QVERIFY(w.form.emizle1->isEnabled());
        QCOMPARE(w.form.ComboBox1->Text(), QString("ADANA"));
    }

    // clang-format off
    void hippodromeChangesTheDivisorAtOnce_data()
    {
        QTest::addColumn<QString>("picked");
        QTest::addColumn<int>("divisor");
        QTest::newRow("DİYARBAKIR") << "DİYARBAKIR" << 5;
        QTest::newRow("ŞANLI URFA") << "ŞANLI URFA" << 5;
        QTest::newRow("KOCAELİ") << "KOCAELİ" << 7;
        QTest::newRow("ADANA picked again") << "ADANA" << 7;
    }
    // clang-format on
    void hippodromeChangesTheDivisorAtOnce()
    {
        QFETCH(QString, picked);
        QFETCH(int, divisor);
        TWindow w;
        // The divisor is 0 until a hippodrome is picked. The row that picks ADANA therefore shows
        // that choosing the name already displayed still sets 7.
        QCOMPARE(w.form.PoolDivisor, 0);
        w.user.PickHippodrome(picked);
        QCOMPARE(w.form.PoolDivisor, divisor);
    }

    void typedHippodromes()
    {
        TWindow w;
        w.user.Retype(w.form.ComboBox1, "İ");
        QCOMPARE(w.form.ComboBox1->Text(), QString("İZMİR"));
        QCOMPARE(w.form.PoolDivisor, 7);
        w.user.Retype(w.form.ComboBox1, "E");
        QCOMPARE(w.form.ComboBox1->Text(), QString("ELAZIĞ"));
        QCOMPARE(w.form.PoolDivisor, 5);
        // The typed "a" is kept and completed without regard to case. ELAZIĞ was entered just
        // before so that the divisor is 5: had "aDANA" counted as ADANA, it would become 7.
        w.user.Retype(w.form.ComboBox1, "a");
        QCOMPARE(w.form.ComboBox1->Text(), QString("aDANA"));
        QCOMPARE(w.form.PoolDivisor, 5);  // aDANA is no listed name
    }
};

QTEST_MAIN(ExampleClearHippodromeTest)
#include "example_clear_hippodrome_test.moc"
