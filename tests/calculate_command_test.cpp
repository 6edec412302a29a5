// SPDX-License-Identifier: MIT
// "Hesapla" from end to end: the figures for every pool and hippodrome, the
// message for missing input, the error reports, and where the values stand.
#include "application.h"
#include "fonts.h"
#include "window_test_support.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QtTest>

namespace {

const QString Missing = "Lütfen gerekli alanların tümünü doldurunuz.";

void ExpectPlacedBesideCaptions(const TForm1& form)
{
    QCOMPARE(form.Label12->x(), form.Label10->x() + form.Label10->width() + 5);
    QCOMPARE(form.Label14->x(), form.Label13->x() + form.Label13->width() + 5);
    QCOMPARE(form.Label10->width(), form.Label10->sizeHint().width());
    QCOMPARE(form.Label13->width(), form.Label13->sizeHint().width());
}

}  // namespace

class CalculateCommandTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpDesignFonts(); }
    void init() { UseSeparator(','); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    // A screen reader hears both results the moment they appear, while the
    // focus stays on "Hesapla": a notification is shown with them (showing is
    // what the accessibility bridge reports), and shown again when the same
    // results come again. Nothing of it is drawn.
    void resultsAreAnnouncedAsANotification()
    {
        struct TShowCounter : QObject {
            QStringList names;
            bool eventFilter(QObject* watched, QEvent* event) override
            {
                if (event->type() == QEvent::Show) names << QAccessible::queryAccessibleInterface(watched)->text(QAccessible::Name);
                return false;
            }
        } shows;
        TWindow w;
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        auto* announcer = w.form.findChild<QWidget*>(QStringLiteral("Announcer"));
        QVERIFY(announcer);
        announcer->installEventFilter(&shows);
        QCOMPARE(QAccessible::queryAccessibleInterface(announcer)->role(), QAccessible::Notification);
        QCOMPARE(announcer->size(), QSize(0, 0));
        QCOMPARE(announcer->focusPolicy(), Qt::NoFocus);
        w.user.ChoosePool(1);
        w.user.Example();
        w.user.Calculate();
        w.user.Calculate();
        // The third row is heard with the others: the estimate from real results as the shared rules give it.
        const QString results = QStringLiteral("kazançlı oyun 940 adet, oyun kazanç 2030 tl, ") + TodayHeard(w.form);
        QCOMPARE(shows.names, QStringList({results, results}));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.form.Button1));
        // A missing field tells nothing new.
        w.user.Retype(w.form.edit4, QString());
        w.user.Calculate();
        QCOMPARE(shows.names.size(), 2);
    }

    // clang-format off
    void exampleFigures_data()
    {
        QTest::addColumn<int>("pool");
        QTest::addColumn<QString>("hippodrome");  // "" keeps ADANA
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("payout");
        QTest::newRow("six-leg ADANA") << 1 << "" << "940 adet" << "2030 tl";
        QTest::newRow("six-leg ŞANLI URFA") << 1 << "ŞANLI URFA" << "1315 adet" << "1451 tl";
        QTest::newRow("five-leg divisor 7") << 2 << "KOCAELİ" << "7017 adet" << "117 tl";
        QTest::newRow("five-leg ELAZIĞ") << 2 << "ELAZIĞ" << "9824 adet" << "83 tl";
        for (const char* h : {"ADANA", "İZMİR", "İSTANBUL", "BURSA", "ANKARA", "ŞANLI URFA", "ELAZIĞ", "DİYARBAKIR", "KOCAELİ"})
            QTest::newRow(qPrintable(QString("four-leg ") + h)) << 3 << h << "19714 adet" << "14 tl";
        QTest::newRow("three-leg") << 4 << "ELAZIĞ" << "3404 adet" << "17 tl";
    }
    // clang-format on

    void exampleFigures()
    {
        QFETCH(int, pool);
        QFETCH(QString, hippodrome);
        QFETCH(QString, count);
        QFETCH(QString, payout);
        TWindow w;
        if (!hippodrome.isEmpty()) w.user.PickHippodrome(hippodrome);
        w.user.ChoosePool(pool);
        w.user.Example();
        QCOMPARE(w.user.Calculate().shown, false);
        QCOMPARE(Results(w.form), (QStringList{"kazançlı oyun :", count, "oyun kazanç  :", payout}));
        ExpectPlacedBesideCaptions(w.form);
    }

    // The caption gains a space with the first result, and its value moves right with it.
    void theCaptionWidensAndTheValueFollows()
    {
        TWindow w;
        const int designWidth = w.form.Label10->width();
        w.user.ChoosePool(1);
        w.user.Example();
        w.user.Calculate();
        QVERIFY(w.form.Label10->width() > designWidth);
        QCOMPARE(w.form.Label12->x(), 267 + w.form.Label10->width() + 5);
        QVERIFY(w.form.Label12->x() > 267 + w.form.Label10->fontMetrics().horizontalAdvance("oyun kazanç :") + 5);
    }

    void missingInputShowsTheMessageAndKeepsResults()
    {
        TWindow w;
        w.user.ChoosePool(1);
        w.user.Example();
        w.user.Calculate();
        const QStringList before = Results(w.form);
        w.form.Label12->move(400, w.form.Label12->y());  // moved away, to see the placing

        w.user.Retype(w.form.edit4, "");  // race 3 emptied
        const TShownDialog d = w.user.Calculate();
        QVERIFY(d.shown);
        QCOMPARE(d.text, Missing);
        QCOMPARE(d.icon, QMessageBox::NoIcon);
        QCOMPARE(Results(w.form), before);
        ExpectPlacedBesideCaptions(w.form);  // the values are still placed
    }

    // clang-format off
    void missingInputBeforeAnyResult_data()
    {
        QTest::addColumn<QString>("race3");
        QTest::addColumn<QString>("amount");
        QTest::newRow("empty race") << "" << "1907864";
        QTest::newRow("race of zero") << "0" << "1907864";
        QTest::newRow("race with no number") << "," << "1907864";
        QTest::newRow("empty amount") << "75,49" << "";
    }
    // clang-format on
    void missingInputBeforeAnyResult()
    {
        QFETCH(QString, race3);
        QFETCH(QString, amount);
        TWindow w;
        w.user.ChoosePool(1);
        w.user.Example();
        w.user.Retype(w.form.edit4, race3);
        w.user.Retype(w.form.edit1, amount);
        QCOMPARE(w.user.Calculate().text, Missing);
        for (QLabel* l : {w.form.Label10, w.form.Label13, w.form.Label14, w.form.Label12}) QVERIFY(l->isHidden());
    }

    void threeLegPoolIgnoresRacesOneToThree()
    {
        TWindow w;
        w.user.ChoosePool(4);
        for (QLineEdit* e : {w.form.edit2, w.form.edit3, w.form.edit4}) QCOMPARE(e->text(), QString("0"));
        w.user.Retype(w.form.edit5, "30,95");
        w.user.Retype(w.form.edit6, "23,14");
        w.user.Retype(w.form.edit7, "10,23");
        w.user.Retype(w.form.edit1, "58076");
        QCOMPARE(w.user.Calculate().shown, false);
        QCOMPARE(w.form.Label14->text(), QString("3404 adet"));
    }

    // Before any listed name is seen the divisor is 0: the pools that use it
    // stop with the report, the fixed-divisor pools compute.
    void unlistedHippodromeBeforeTheFirstCalculation()
    {
        TWindow w;
        w.user.Retype(w.form.ComboBox1, "XYZ");
        QCOMPARE(w.form.ComboBox1->Text(), QString("XYZ"));
        w.user.ChoosePool(1);
        w.user.Example();
        const TShownDialog d = w.user.Calculate();
        QCOMPARE(d.text, QString("Floating point division by zero."));
        QCOMPARE(d.icon, QMessageBox::Critical);
        QCOMPARE(d.title, ApplicationTitle());
        QCOMPARE(w.form.PoolDivisor, 0);
        for (QLabel* l : {w.form.Label10, w.form.Label13, w.form.Label14, w.form.Label12}) QVERIFY(l->isHidden());
        QCOMPARE(w.form.Label10->text(), QString("Altılı"));  // what the six-leg Example wrote, untouched

        w.user.ChoosePool(4);
        w.user.Example();
        QCOMPARE(w.user.Calculate().shown, false);
        QCOMPARE(Results(w.form), (QStringList{"kazançlı oyun :", "3404 adet", "oyun kazanç  :", "17 tl"}));
    }

    void trailingSpaceKeepsTheDivisor()
    {
        TWindow w;
        w.user.PickHippodrome("ELAZIĞ");
        QCOMPARE(w.form.PoolDivisor, 5);
        w.user.Paste(w.form.ComboBox1, "ADANA ");
        QCOMPARE(w.form.ComboBox1->Text(), QString("ADANA "));
        w.user.ChoosePool(1);
        w.user.Example();
        w.user.Calculate();
        QCOMPARE(w.form.PoolDivisor, 5);
        QCOMPARE(w.form.Label14->text(), QString("1315 adet"));
    }

    // An error ends the command before anything on the form changes.
    // clang-format off
    void errorsChangeNothing_data()
    {
        QTest::addColumn<QString>("pasted");  // into every leg of the six-leg pool
        QTest::addColumn<QString>("report");
        QTest::newRow("overflow") << "1e300" << "Floating point overflow.";
        QTest::newRow("not a number") << "5x" << "'5x' is not a valid floating point value.";
        QTest::newRow("beyond 64 bits") << "1e5" << "Invalid floating point operation.";
        QTest::newRow("beyond 32 bits") << "1000" << "Girilen değerler geçerli aralığın dışında.";
    }
    // clang-format on
    void errorsChangeNothing()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, report);
        TWindow w;
        w.user.PickHippodrome("DİYARBAKIR");
        w.user.ChoosePool(1);
        w.user.Example();
        w.user.Calculate();
        const QStringList before = Results(w.form);
        const QPoint countAt = w.form.Label14->pos();
        const QPoint payoutAt = w.form.Label12->pos();

        for (QLineEdit* e : {w.form.edit2, w.form.edit3, w.form.edit4, w.form.edit5, w.form.edit6, w.form.edit7}) w.user.Paste(e, pasted);
        w.user.Retype(w.form.ComboBox1, "Q");  // matches nothing; the divisor stays 5
        w.form.Label12->move(300, w.form.Label12->y());
        int dialogs = 0;
        const TShownDialog d = AnswerDialogs([&] { w.user.Click(w.form.Button1); }, &dialogs);
        QCOMPARE(dialogs, 1);
        QCOMPARE(d.text, report);
        QCOMPARE(d.icon, QMessageBox::Critical);
        QCOMPARE(Results(w.form), before);
        QCOMPARE(w.form.Label14->pos(), countAt);
        QCOMPARE(w.form.Label12->pos(), QPoint(300, payoutAt.y()));  // not re-placed
        QCOMPARE(w.form.PoolDivisor, 5);
        QVERIFY(w.form.isVisible());
    }

    // clang-format off
    void exampleThenCalculateUnderBothSeparators_data()
    {
        QTest::addColumn<QChar>("separator");
        QTest::newRow("comma") << QChar(',');
        QTest::newRow("full stop") << QChar('.');
    }
    // clang-format on
    void exampleThenCalculateUnderBothSeparators()
    {
        QFETCH(QChar, separator);
        UseSeparator(separator);
        TWindow w;
        w.user.ChoosePool(1);
        w.user.Example();
        QCOMPARE(w.form.edit2->text(), QString("5") + separator + "75");
        QCOMPARE(w.user.Calculate().shown, false);
        QCOMPARE(Results(w.form), (QStringList{"kazançlı oyun :", "940 adet", "oyun kazanç  :", "2030 tl"}));
    }
};

QTEST_MAIN(CalculateCommandTest)
#include "calculate_command_test.moc"
