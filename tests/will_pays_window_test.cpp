// SPDX-License-Identifier: MIT
// The table of every horse of the open leg, in a window of its own beside the
// main window: opened from the menu, reading the main window's pool, fields,
// amount and hippodrome, and following every change there.
#include "fonts.h"
#include "will_pays_form.h"
#include "window_test_support.h"

#include <QComboBox>
#include <QTableWidget>
#include <QtTest>

namespace {

const QString Missing = "Lütfen gerekli alanların tümünü doldurunuz.";
// A race card's AGF column for a 14-horse race; horse 9's is no number. Horse
// 3 (10,23 in the sixth leg) gives the six-leg example's figures.
const QString RaceCard = "18,42\n12,05\n10,23\n9,87\n8,11\n7,50\n6,93\n5,40\n5x\n4,12\n3,75\n2,98\n2,31\n1,88\n";

TWillPaysForm* OpenTable(TWindow& w)
{
    w.user.Menu(w.form.Attablosu1);
    auto* table = w.form.findChild<TWillPaysForm*>();
    if (table) (void)QTest::qWaitForWindowExposed(table);
    return table;
}

// A row's cells as shown; an error row's report stands in one cell over two columns.
QStringList Row(const TWillPaysForm& table, int row)
{
    QStringList cells;
    for (int c = 0; c < table.Table->columnCount(); c += table.Table->columnSpan(row, c)) cells << table.Table->item(row, c)->text();
    return cells;
}

}  // namespace

class WillPaysWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpDesignFonts(); }
    void init() { UseSeparator(','); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    void opensBesideTheWindowWithoutHoldingIt()
    {
        TWindow w;
        TWillPaysForm* table = OpenTable(w);
        QVERIFY(table);
        QVERIFY(table->isVisible() && table->isWindow());
        QCOMPARE(table->windowTitle(), QString("Hangi at ne verir"));
        QVERIFY(!table->isModal() && !QApplication::activeModalWidget());
        QVERIFY(!table->testAttribute(Qt::WA_QuitOnClose));  // closing the main window still ends the program
        QCOMPARE(table->Message->text(), QString("Önce bahis türünü seçiniz."));
        QVERIFY(!table->OpenLeg->isEnabled());
        // The main window stays usable meanwhile, and the menu item raises the same table.
        w.user.ChoosePool(4);
        QVERIFY(w.form.edit5->isEnabled());
        QCOMPARE(OpenTable(w), table);
        QCOMPARE(w.form.findChildren<TWillPaysForm*>().size(), 1);
        QCOMPARE(table->OpenLeg->currentText(), QString("6.koşu"));
        QCOMPARE(table->OpenLeg->count(), 3);
    }

    void pastedRaceCardGivesARowPerHorse()
    {
        TWindow w;
        w.user.ChoosePool(1);
        w.user.Example();
        TWillPaysForm* table = OpenTable(w);
        w.user.Paste(table->HorseField(1), RaceCard, false);
        const QStringList card = RaceCard.split(u'\n', Qt::SkipEmptyParts);
        for (int horse = 1; horse <= 14; ++horse) QCOMPARE(table->HorseField(horse)->Text(), card[horse - 1]);
        QCOMPARE(table->HorseField(15)->Text(), QString());
        QCOMPARE(table->PasteNotice->text(), QString("14 atın AGF'si yazıldı."));
        QCOMPARE(table->Table->rowCount(), 15);  // and the total
        QCOMPARE(Row(*table, 2), (QStringList{"3 ►", "10,23", "940 adet", "2030 tl"}));
        QCOMPARE(Row(*table, 8), (QStringList{"9", "5x", "'5x' is not a valid floating point value."}));
        QCOMPARE(Row(*table, 14).mid(0, 2), (QStringList{"Toplam", "98,55"}));
        QVERIFY(table->CurrentRowNote->isVisible());
        QCOMPARE(table->CurrentRowNote->text(), QString("► 6.koşu alanındaki AGF"));
        // Past horse 24 nothing is taken, and the notice says so.
        w.user.Paste(table->HorseField(23), QStringLiteral("1 2 3"), false);
        QCOMPARE(table->HorseField(24)->Text(), QString("2"));
        QCOMPARE(table->PasteNotice->text(), QString("2 atın AGF'si yazıldı. 1 değer 24 ata sığmadı, alınmadı."));
        // One number pastes as into any field.
        w.user.Paste(table->HorseField(15), QStringLiteral("7"));
        QCOMPARE(table->HorseField(15)->Text(), QString("7"));
    }

    void followsTheMainWindowAndItsOwnFields()
    {
        TWindow w;
        w.user.ChoosePool(1);
        w.user.Example();
        TWillPaysForm* table = OpenTable(w);
        table->HorseField(2)->setFocus();
        TypeText(table->HorseField(2), QStringLiteral("10,234"));  // a sixth character is refused
        QCOMPARE(table->HorseField(2)->Text(), QString("10,23"));
        QCOMPARE(Row(*table, 0), (QStringList{"2 ►", "10,23", "940 adet", "2030 tl"}));
        // ELAZIĞ picked in the main window: divisor 5, the example's 1315 adet, 1451 tl.
        w.user.PickHippodrome(QStringLiteral("ELAZIĞ"));
        QCOMPARE(Row(*table, 0), (QStringList{"2 ►", "10,23", "1315 adet", "1451 tl"}));
        // Race 1 open instead, chosen by keys: 5,75 completes the example there.
        table->OpenLeg->setFocus();
        QTest::keyClick(table->OpenLeg, Qt::Key_Home);
        QCOMPARE(table->OpenLeg->currentText(), QString("1.koşu"));
        TypeText(table->HorseField(3), QStringLiteral("5,75"));
        QCOMPARE(Row(*table, 1), (QStringList{"3 ►", "5,75", "1315 adet", "1451 tl"}));
        QCOMPARE(table->Table->accessibleName(), QString("Hangi at ne verir, birinci koşu"));  // as a synthesizer should say it
        QCOMPARE(table->Table->item(1, 0)->data(Qt::AccessibleTextRole).toString(), QString("3, birinci koşu alanındaki AGF"));
        // A leg of the pool emptied: the message of "Hesapla", no dialog, no table.
        int dialogs = 0;
        AnswerDialogs([&] { w.user.Retype(w.form.edit4, QString()); }, &dialogs);
        QCOMPARE(dialogs, 0);
        QCOMPARE(table->Message->text(), Missing);
        QVERIFY(table->Table->isHidden());
        // The three-leg pool: its first leg is race 4, so race 1 gives way to its last leg.
        w.user.ChoosePool(4);
        QCOMPARE(table->OpenLeg->currentText(), QString("6.koşu"));
        w.user.Example();
        QCOMPARE(Row(*table, 0), (QStringList{"2 ►", "10,23", "3404 adet", "17 tl"}));
    }

    void aCountPastTheRangeStopsOnlyItsRow()
    {
        TWindow w;
        w.user.ChoosePool(1);
        for (QLineEdit* race : {w.form.edit2, w.form.edit3, w.form.edit4, w.form.edit5, w.form.edit6}) w.user.Retype(race, "99,99");
        w.user.Retype(w.form.edit1, "5000000");
        w.user.PickHippodrome(QStringLiteral("DİYARBAKIR"));
        TWillPaysForm* table = OpenTable(w);
        w.user.Paste(table->HorseField(1), QStringLiteral("99999 99,99"), false);
        QCOMPARE(Row(*table, 0), (QStringList{"1", "99999", "Girilen değerler geçerli aralığın dışında."}));
        QCOMPARE(Row(*table, 1), (QStringList{"2", "99,99", "199880030 adet", "0 tl"}));
    }
};

QTEST_MAIN(WillPaysWindowTest)
#include "will_pays_window_test.moc"
