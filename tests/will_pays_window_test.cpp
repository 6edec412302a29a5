// SPDX-License-Identifier: MIT
// The table of every horse of the open leg, in a window of its own beside the
// main window: opened from the menu, reading the main window's pool, fields,
// amount and hippodrome, and following every change there.
#include "fonts.h"
#include "leg_card.h"
#include "real_results.h"
#include "will_pays_form.h"
#include "window_test_support.h"

#include "entry_fields.h"
#include "payout_estimate.h"
#include "qt_text.h"
#include "will_pays.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QScopeGuard>
#include <QSettings>
#include <QTabBar>
#include <QTableWidget>
#include <QtTest>

#include <functional>

namespace {

const QString Missing = "Lütfen gerekli alanların tümünü doldurunuz.";
// A race card's AGF column for a 14-horse race; horse 9's is no number. Horse
// 3 (10,23 in the sixth leg) gives the six-leg example's figures.
const QString RaceCard = "18,42\n12,05\n10,23\n9,87\n8,11\n7,50\n6,93\n5,40\n5x\n4,12\n3,75\n2,98\n2,31\n1,88\n";

// Horse h's controls in the card of the i-th leg to run.
TLegCardWidget* Leg(TWillPaysForm& table, std::size_t i = 0) { return table.Card(table.OpenRaces().at(i)); }
TJvFloatEdit2* Horse(TWillPaysForm& table, int h, std::size_t i = 0) { return Leg(table, i)->Field(h); }

// How many legs run, chosen as a user does.
void RunLegs(TWillPaysForm& table, int count)
{
    table.LegCount->setCurrentIndex(count - 1);
    emit table.LegCount->activated(count - 1);
}

// Which legs run, chosen as a user does.
void ChooseLegs(TWillPaysForm& table, const QString& label)
{
    table.OpenLeg->setCurrentIndex(table.OpenLeg->findText(label));
    QVERIFY(table.OpenLeg->currentIndex() >= 0);
    emit table.OpenLeg->activated(table.OpenLeg->currentIndex());
}

TWillPaysForm* OpenTable(TWindow& w)
{
    w.user.Menu(w.form.Attablosu1);
    auto* table = w.form.findChild<TWillPaysForm*>();
    if (table) (void)QTest::qWaitForWindowExposed(table);
    return table;
}

// The six-leg example in the main window, and the horse table opened on it.
TWillPaysForm* OpenExampleTable(TWindow& w)
{
    w.user.ChoosePool(1);
    w.user.Example();
    return OpenTable(w);
}

// A row's cells as shown; an error row's report stands in one cell over two columns.
QStringList Row(const TWillPaysForm& table, int row)
{
    QStringList cells;
    for (int c = 0; c < table.Table->columnCount(); c += table.Table->columnSpan(row, c)) cells << table.Table->item(row, c)->text();
    return cells;
}

// A horse's row as "Hesapla" would give it, from the main window's state with
// `share` typed into the open leg: Calculate called alone, or its message.
QStringList HesaplaWith(TWindow& w, int open, const QString& share)
{
    const std::optional<TBetType> pool = w.form.ChosenPool();
    if (!pool) return {QStringLiteral("Önce bahis türünü seçiniz.")};
    std::array<std::string, 6> races = w.form.RaceTexts();
    races[static_cast<std::size_t>(open - 1)] = share.toStdString();
    try {
        const TCalculation c =
            Calculate(*pool, races, w.form.AmountText(), w.form.DivisorAsCalculateReadsIt(*pool), LocaleDecimalSeparator());
        if (!c.Filled) return {Missing};
        return {QString::fromStdString(FormatWinningCount(c.Estimate.WinningCount)),
                QString::fromStdString(FormatPayout(c.Estimate.PayoutPerWin))};
    } catch (const EEstimateError& error) {
        return {FromUtf8(ErrorReportText(error.what()))};
    }
}

// What the table shows for a horse: its figures or report, or the table's message.
QStringList Shown(const TWillPaysForm& table, int horse)
{
    if (table.Table->isHidden()) return {table.Message->isVisible() ? table.Message->text() : table.CardProblems->text()};
    for (int r = 0; r < table.Table->rowCount() - 1; ++r) {
        const QStringList row = Row(table, r);
        if (row.first().split(u' ').first() == QString::number(horse)) return row.mid(2);
    }
    return {QStringLiteral("no row")};
}

}  // namespace

class WillPaysWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        SetUpDesignFonts();
        // What is kept between starts goes to the settings folder ctest gives this test alone
        // (Qt's test mode would share one folder with every test running beside it).
        QSettings(QStringLiteral("altili-ne-verir"), QStringLiteral("altili-ne-verir")).clear();
    }
    void init()
    {
        UseSeparator(',');
        QSettings settings(QStringLiteral("altili-ne-verir"), QStringLiteral("altili-ne-verir"));
        settings.clear();
        // These tests hold the rule's own figures: its scale is chosen (the tests of the scale choose it themselves).
        settings.setValue(QStringLiteral("tables/scale"), QStringLiteral("rule"));
    }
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
        TWillPaysForm* table = OpenExampleTable(w);
        w.user.Paste(Horse(*table, 1), RaceCard, false);
        const QStringList card = RaceCard.split(u'\n', Qt::SkipEmptyParts);
        for (int horse = 1; horse <= 14; ++horse) QCOMPARE(Horse(*table, horse)->Text(), card[horse - 1]);
        QCOMPARE(Horse(*table, 15)->Text(), QString());
        QCOMPARE(table->PasteNotice->text(), QString("14 atın AGF'si yazıldı."));
        QCOMPARE(table->Table->rowCount(), 15);  // and the total
        QCOMPARE(Row(*table, 2), (QStringList{"3 ►", "10,23", "940 adet", "2030 tl"}));
        QCOMPARE(Row(*table, 8), (QStringList{"9", "5x", "'5x' is not a valid floating point value."}));
        QCOMPARE(Row(*table, 14).mid(0, 2), (QStringList{"Toplam", "98,55"}));
        QVERIFY(table->CurrentRowNote->isVisible());
        QCOMPARE(table->CurrentRowNote->text(), QString("► 6.koşu alanındaki AGF"));
        // Past horse 24 nothing is taken, and the notice says so.
        w.user.Paste(Horse(*table, 23), QStringLiteral("1 2 3"), false);
        QCOMPARE(Horse(*table, 24)->Text(), QString("2"));
        QCOMPARE(table->PasteNotice->text(), QString("2 atın AGF'si yazıldı. 1 değer 24 ata sığmadı, alınmadı."));
        // One number pastes as into any field.
        w.user.Paste(Horse(*table, 15), QStringLiteral("7"));
        QCOMPARE(Horse(*table, 15)->Text(), QString("7"));
    }

    void twoLegsGiveTheMatrixOfPairs()
    {
        TWindow w;
        TWillPaysForm* table = OpenExampleTable(w);
        QVERIFY(table->LegTabs->tabBar()->isHidden());  // one leg: its card alone
        QCOMPARE(table->LegCount->accessibleName(), QString("Koşacak ayak sayısı"));
        QCOMPARE(table->OpenLeg->accessibleName(), QString("Koşacak ayak"));
        // Two legs, chosen by a key: the pool's last two, a tab for each.
        table->activateWindow();
        table->LegCount->setFocus();
        QTest::keyClick(table->LegCount, Qt::Key_Down);
        QCOMPARE(table->OpenLeg->currentText(), QString("5.koşu ve 6.koşu"));
        QCOMPARE(table->OpenLegLabel->text(), QString("Koşacak ayaklar"));
        QCOMPARE(table->OpenLeg->accessibleName(), QString("Koşacak ayaklar"));
        QVERIFY(table->LegTabs->tabBar()->isVisible());
        QCOMPARE(table->LegTabs->count(), 2);
        QCOMPARE(table->LegTabs->tabText(0), QString("5.koşu"));
        QCOMPARE(table->LegTabs->tabBar()->accessibleTabName(1), QString("altıncı koşu"));
        QCOMPARE(Leg(*table, 0)->title(), QString("Atların AGF %: 5.koşu"));
        QCOMPARE(Leg(*table, 1)->title(), QString("Atların AGF %: 6.koşu"));
        QCOMPARE(Leg(*table, 1)->accessibleName(), QString("Atların AGF %: altıncı koşu"));
        // By keys from the tab of the fifth leg to that of the sixth, then into its first horse.
        table->LegTabs->tabBar()->setFocus();
        QTest::keyClick(table->LegTabs->tabBar(), Qt::Key_Right);
        QCOMPARE(table->LegTabs->currentIndex(), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Horse(*table, 1, 1)));
        w.user.Paste(Horse(*table, 1), QStringLiteral("30\n23,14\n"), false);
        w.user.Paste(Horse(*table, 1, 1), RaceCard, false);
        QCOMPARE(Horse(*table, 3, 1)->Text(), QString("10,23"));
        QCOMPARE(Horse(*table, 3)->Text(), QString());  // the fifth leg's horse 3 untouched
        QVERIFY(table->Table->isHidden());
        QTableWidget* matrix = table->PairTable;
        QVERIFY(matrix->isVisible());
        // Which leg runs down and which across, said over the matrix.
        QCOMPARE(table->PairCaption->text(), QString("Hangi ikili ne verir: 5.koşu ↓   6.koşu →"));
        QCOMPARE(matrix->rowCount(), 2);
        QCOMPARE(matrix->columnCount(), 14);
        const auto cell = [&](int r, int c) { return matrix->item(r, c)->text(); };
        const auto heard = [&](int r, int c) { return matrix->item(r, c)->data(Qt::AccessibleTextRole).toString(); };
        // (23,14; 10,23) is the six-leg example; (30; 10,23): K a1..a4 x 30 x 10,23 / 10^12
        // = 1218.12: 1218 adet, round(1566.39) = 1566 tl.
        QCOMPARE(cell(1, 2), QString("2030 tl"));
        QCOMPARE(heard(1, 2), QString("2030 tl, 940 adet"));
        QCOMPARE(heard(0, 2), QString("1566 tl, 1218 adet"));
        QCOMPARE(cell(0, 8), QString("'5x' is not a valid floating point value."));
        // Headers heard by leg and number; the race fields' own horses marked.
        QCOMPARE(matrix->verticalHeaderItem(1)->text(), QString("2  23,14 ►"));
        QCOMPARE(matrix->verticalHeaderItem(1)->data(Qt::AccessibleTextRole).toString(),
                 QString("beşinci koşu 2, beşinci koşu alanındaki AGF"));
        QCOMPARE(matrix->verticalHeaderItem(0)->data(Qt::AccessibleTextRole).toString(), QString("beşinci koşu 1"));
        QCOMPARE(matrix->horizontalHeaderItem(2)->text(), QString("3\n10,23 ▼"));
        QCOMPARE(matrix->horizontalHeaderItem(2)->data(Qt::AccessibleTextRole).toString(),
                 QString("altıncı koşu 3, altıncı koşu alanındaki AGF"));
        QCOMPARE(matrix->accessibleName(), QString("Hangi ikili ne verir, beşinci koşu ve altıncı koşu, kurala göre"));
        QVERIFY(table->PairNotes->isVisible());
        QCOMPARE(table->PairNotes->text(), QString("► 5.koşu alanındaki AGF    ▼ 6.koşu alanındaki AGF"));
        // What a screen reader reads of a cell: the cell's name and both its headers.
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(matrix);
        QVERIFY(grid && grid->tableInterface());
        QAccessibleInterface* figure = grid->tableInterface()->cellAt(1, 2);
        QVERIFY(figure && figure->tableCellInterface());
        QCOMPARE(figure->text(QAccessible::Name), QString("2030 tl, 940 adet"));
        // Qt hands header cells to the caller uncached; registering them lets the test free them.
        const QList<QAccessibleInterface*> rowHeaders = figure->tableCellInterface()->rowHeaderCells();
        const QList<QAccessibleInterface*> columnHeaders = figure->tableCellInterface()->columnHeaderCells();
        const auto freeHeaders = qScopeGuard([&] {
            for (QAccessibleInterface* header : rowHeaders + columnHeaders)
                QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(header));
        });
        QCOMPARE(rowHeaders.size(), 1);
        QCOMPARE(columnHeaders.size(), 1);
        QCOMPARE(rowHeaders.front()->text(QAccessible::Name), QString("beşinci koşu 2, beşinci koşu alanındaki AGF"));
        QCOMPARE(columnHeaders.front()->text(QAccessible::Name), QString("altıncı koşu 3, altıncı koşu alanındaki AGF"));
        // The matrix follows the main window: race 5 at 30 marks horse 1's row instead.
        w.user.Retype(w.form.edit6, QStringLiteral("30"));
        QVERIFY(matrix->verticalHeaderItem(0)->text().endsWith(QStringLiteral(" ►")));
        QCOMPARE(matrix->verticalHeaderItem(1)->text(), QString("2  23,14"));
        // Other legs chosen: races 4 and 6, the rows now race 4's horses, its card its own.
        ChooseLegs(*table, QStringLiteral("4.koşu ve 6.koşu"));
        QCOMPARE(Leg(*table, 0)->title(), QString("Atların AGF %: 4.koşu"));
        QCOMPARE(table->LegTabs->tabText(0), QString("4.koşu"));
        QVERIFY(matrix->isHidden());  // race 4's card is empty
        QCOMPARE(table->Message->text(), QString("AGF girilmiş at yok."));
        w.user.Paste(Horse(*table, 1), QStringLiteral("30\n"), false);
        QCOMPARE(matrix->verticalHeaderItem(0)->data(Qt::AccessibleTextRole).toString(), QString("dördüncü koşu 1"));
        // A card's contradiction: its leg's line, no matrix.
        Leg(*table, 1)->EkuriChooser(15)->setCurrentIndex(1);
        QVERIFY(matrix->isHidden());
        QCOMPARE(table->CardProblems->text(), QString("6.koşu: 15 numaralı at eküride, ama AGF'si yok."));
        Leg(*table, 1)->EkuriChooser(15)->setCurrentIndex(0);
        // Back to one leg: its table, the open leg chosen before.
        RunLegs(*table, 1);
        QVERIFY(matrix->isHidden());
        QVERIFY(table->LegTabs->tabBar()->isHidden());
        QCOMPARE(table->OpenLeg->currentText(), QString("6.koşu"));
        QVERIFY(table->Table->isVisible());
    }

    void followsTheMainWindowAndItsOwnFields()
    {
        TWindow w;
        TWillPaysForm* table = OpenExampleTable(w);
        Horse(*table, 2)->setFocus();
        TypeText(Horse(*table, 2), QStringLiteral("10,234"));  // a sixth character is refused
        QCOMPARE(Horse(*table, 2)->Text(), QString("10,23"));
        QCOMPARE(Row(*table, 0), (QStringList{"2 ►", "10,23", "940 adet", "2030 tl"}));
        // ELAZIĞ picked in the main window: divisor 5, the example's 1315 adet, 1451 tl.
        w.user.PickHippodrome(QStringLiteral("ELAZIĞ"));
        QCOMPARE(Row(*table, 0), (QStringList{"2 ►", "10,23", "1315 adet", "1451 tl"}));
        // Race 1 open instead, chosen by keys: 5,75 completes the example there.
        table->OpenLeg->setFocus();
        QTest::keyClick(table->OpenLeg, Qt::Key_Home);
        QCOMPARE(table->OpenLeg->currentText(), QString("1.koşu"));
        TypeText(Horse(*table, 3), QStringLiteral("5,75"));  // race 1's own card
        QCOMPARE(Row(*table, 0), (QStringList{"3 ►", "5,75", "1315 adet", "1451 tl"}));
        QCOMPARE(table->Table->accessibleName(),
                 QString("Hangi at ne verir, birinci koşu, kurala göre"));  // as a synthesizer should say it
        QCOMPARE(table->Table->item(0, 0)->data(Qt::AccessibleTextRole).toString(), QString("3, birinci koşu alanındaki AGF"));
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
        w.user.Paste(Horse(*table, 1), QStringLiteral("99999 99,99"), false);
        QCOMPARE(Row(*table, 0), (QStringList{"1", "99999", "Girilen değerler geçerli aralığın dışında."}));
        QCOMPARE(Row(*table, 1), (QStringList{"2", "99,99", "199880030 adet", "0 tl"}));
    }

    // The card of an eküri (horses 2 and 3), a scratched horse (4) and the
    // default substitute (1, the highest AGF), by keyboard alone. Worked in
    // decimal from the six-leg example, K = 54,510,400 and the first five legs:
    //   35 -> 3214.61: 3215 adet, 593 tl    14,73 -> 1352.89: 1353 adet, 1410 tl
    //   30 -> 2755.38: 2755 adet, 693 tl    19,73 -> 1812.12: 1812 adet, 1053 tl
    void raceCardMarksByKeyboard()
    {
        TWindow w;
        TWillPaysForm* table = OpenExampleTable(w);
        for (int horse : {1, 24}) {
            QCOMPARE(Horse(*table, horse)->accessibleName(), QStringLiteral("%1 numaralı at AGF").arg(horse));
            QCOMPARE(Leg(*table)->ScratchedBox(horse)->accessibleName(), QStringLiteral("%1 numaralı at koşmaz").arg(horse));
            QCOMPARE(Leg(*table)->EkuriChooser(horse)->accessibleName(), QStringLiteral("%1 numaralı at eküri").arg(horse));
            QCOMPARE(Leg(*table)->MarkBox(horse)->accessibleName(), QStringLiteral("%1 numaralı at kuponda").arg(horse));
        }
        QCOMPARE(Leg(*table)->Substitute->accessibleName(), QString("Koşmazların sayıldığı at"));
        QCOMPARE(Leg(*table)->SubstituteRuleNote->text(), QString("Seçilmezse en yüksek AGF'li koşan at; eşitlikte küçük numaralı."));
        table->activateWindow();
        const auto tab = [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); };
        // The window opens on its first chooser; with one leg (no tabs shown) Tab goes
        // on from the scale into the card, and Shift+Tab comes back.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(table->LegCount));
        for (QWidget* next : std::initializer_list<QWidget*>{table->OpenLeg, table->ScaleReal, Horse(*table, 1)}) {
            tab();
            QCOMPARE(QApplication::focusWidget(), next);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(table->ScaleReal));
        Horse(*table, 1)->setFocus();
        QTest::keyClicks(Horse(*table, 1), "30");
        tab();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Leg(*table)->ScratchedBox(1)));
        tab();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Leg(*table)->EkuriChooser(1)));
        tab();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Leg(*table)->MarkBox(1)));  // the ticket's mark
        tab();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Leg(*table)->BankoBox(1)));  // the budget's rules
        tab();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Leg(*table)->ExcludedBox(1)));
        const auto past = [&](int controls) {
            for (int i = 0; i < controls; ++i) tab();
        };
        tab();
        QTest::keyClicks(QApplication::focusWidget(), "10,23");
        past(2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);  // the eküri chosen by its number
        past(4);
        QTest::keyClicks(QApplication::focusWidget(), "4,5");
        past(2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);
        past(4);
        QTest::keyClicks(QApplication::focusWidget(), "5");
        tab();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Leg(*table)->ScratchedBox(4)));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(Leg(*table)->ScratchedBox(4)->isChecked());
        QCOMPARE(Leg(*table)->EkuriChooser(2)->currentText(), QString("1"));
        QCOMPARE(table->Table->rowCount(), 4);  // three running horses and the total
        QCOMPARE(Row(*table, 0), (QStringList{"1", "35 (koşmazlar dahil)", "3215 adet", "593 tl"}));
        QCOMPARE(Row(*table, 1), (QStringList{"2", "14,73 (eküri ile)", "1353 adet", "1410 tl"}));
        QCOMPARE(Row(*table, 2), (QStringList{"3", "14,73 (eküri ile)", "1353 adet", "1410 tl"}));
        QCOMPARE(Row(*table, 3).mid(0, 2), (QStringList{"Toplam", "49,73"}));  // the scratched horse's AGF stays in the sum
        QCOMPARE(Leg(*table)->Substitute->itemText(0), QString("En yüksek AGF (1)"));
        QVERIFY(Horse(*table, 4)->font().strikeOut());
        // The substitute named by keys: horse 2, so its eküri takes the scratched 5.
        Leg(*table)->Substitute->setFocus();
        QTest::keyClick(Leg(*table)->Substitute, Qt::Key_2);
        QCOMPARE(Leg(*table)->Substitute->currentData().toInt(), 2);
        QCOMPARE(Row(*table, 0), (QStringList{"1", "30", "2755 adet", "693 tl"}));
        QCOMPARE(Row(*table, 1), (QStringList{"2", "19,73 (eküri ile, koşmazlar dahil)", "1812 adet", "1053 tl"}));
        // The marked row is the one whose share the open leg's field holds.
        w.user.Retype(w.form.edit7, QStringLiteral("19,73"));
        QCOMPARE(Row(*table, 1).first(), QString("2 ►"));
        QCOMPARE(Row(*table, 2).first(), QString("3 ►"));
        QCOMPARE(Row(*table, 0).first(), QString("1"));
        // A scratched substitute: a line beside the table, told to a screen reader, no rows, no dialog.
        auto* announcer = table->findChild<QWidget*>(QStringLiteral("Announcer"));
        QVERIFY(announcer);
        int dialogs = 0;
        AnswerDialogs([&] { Leg(*table)->ScratchedBox(2)->click(); }, &dialogs);
        QCOMPARE(dialogs, 0);
        QVERIFY(table->Table->isHidden());
        QVERIFY(table->CardProblems->isVisible());
        QCOMPARE(table->CardProblems->text(), QString("Koşmazların sayıldığı at 2 numaralı at, ama o da koşmaz."));
        QCOMPARE(QAccessible::queryAccessibleInterface(announcer)->text(QAccessible::Name), table->CardProblems->text());
        QVERIFY(announcer->isVisible());
        // Mended, the rows come back and the line goes.
        Leg(*table)->ScratchedBox(2)->click();
        QVERIFY(table->CardProblems->isHidden());
        QCOMPARE(table->Table->rowCount(), 4);
    }

    // The substitute chooser's first choice names the horse the default
    // takes, whichever horse is named instead, and follows the AGFs.
    void theDefaultChoiceNamesItsHorse()
    {
        TWindow w;
        TWillPaysForm* table = OpenExampleTable(w);
        TypeText(Horse(*table, 1), "30");
        TypeText(Horse(*table, 2), "40");
        TypeText(Horse(*table, 3), "10");
        Leg(*table)->ScratchedBox(3)->click();
        QComboBox* substitute = Leg(*table)->Substitute;
        QCOMPARE(substitute->itemText(0), QString("En yüksek AGF (2)"));
        // Horse 1 named: the default's choice still names horse 2, and horse 1 takes the scratched 10.
        substitute->setCurrentIndex(substitute->findData(1));
        QCOMPARE(substitute->itemText(0), QString("En yüksek AGF (2)"));
        QCOMPARE(Row(*table, 0).mid(0, 2), (QStringList{"1", "40 (koşmazlar dahil)"}));
        // Horse 1 at 50: the highest AGF now, so the default's choice names it; horse 1 stays named.
        w.user.Retype(Horse(*table, 1), "50");
        QCOMPARE(substitute->itemText(0), QString("En yüksek AGF (1)"));
        QCOMPARE(substitute->currentData().toInt(), 1);
        // Horse 2 at 60: it again.
        w.user.Retype(Horse(*table, 2), "60");
        QCOMPARE(substitute->itemText(0), QString("En yüksek AGF (2)"));
        // No running horse with an AGF: the default names none.
        for (int horse : {1, 2}) w.user.Retype(Horse(*table, horse), QString());
        QCOMPARE(substitute->itemText(0), QString("En yüksek AGF"));
    }

    // Every change the table depends on, each from the six-leg example with
    // horses 1 (10,23) and 2 (12,5) in the open sixth leg: afterwards the
    // rows are what "Hesapla" gives then, and each change moves them.
    void followsEveryChange()
    {
        using TAct = std::function<void(TWindow&, TWillPaysForm&)>;
        struct TCase {
            const char* name;
            TAct act;
            int horse;      // the row looked at
            QString share;  // its winning share afterwards
            int open = 6;   // the open leg afterwards
        };
        const auto race = [](int n) {
            return
                [n](TWindow& w, TWillPaysForm&) { w.user.Retype(w.form.findChild<QWidget*>(QStringLiteral("edit%1").arg(n + 1)), "20"); };
        };
        const std::vector<TCase> cases{
            {"another pool", [](TWindow& w, TWillPaysForm&) { w.user.ChoosePool(2); }, 1, "10,23"},
            {"race 1", race(1), 1, "10,23"},
            {"race 2", race(2), 1, "10,23"},
            {"race 3", race(3), 1, "10,23"},
            {"race 4", race(4), 1, "10,23"},
            {"race 5", race(5), 1, "10,23"},
            {"the amount", [](TWindow& w, TWillPaysForm&) { w.user.Retype(w.form.edit1, "1000000"); }, 1, "10,23"},
            {"a hippodrome completed",
             [](TWindow& w, TWillPaysForm&) {
                 w.form.ComboBox1->setFocus();
                 QTest::keyClick(w.form.ComboBox1, Qt::Key_A, Qt::ControlModifier);
                 TypeText(w.form.ComboBox1, "E");  // ELAZIĞ, divisor 5
             },
             1, "10,23"},
            {"a hippodrome pasted whole", [](TWindow& w, TWillPaysForm&) { w.user.Paste(w.form.ComboBox1, QStringLiteral("ŞANLI URFA")); },
             1, "10,23"},
            {"a hippodrome picked", [](TWindow& w, TWillPaysForm&) { w.user.PickHippodrome(QStringLiteral("DİYARBAKIR")); }, 1, "10,23"},
            {"the open leg, with its own card",
             [](TWindow&, TWillPaysForm& t) {
                 t.OpenLeg->setFocus();
                 QTest::keyClick(t.OpenLeg, Qt::Key_Up);  // 5.koşu
                 TypeText(Horse(t, 1), "10,23");
             },
             1, "10,23", 5},
            {"Temizle", [](TWindow& w, TWillPaysForm&) { w.user.Clear(); }, 1, "10,23"},
            {"Örnek after a change",
             [](TWindow& w, TWillPaysForm&) {
                 w.user.Retype(w.form.edit1, "5");
                 QCOMPARE(w.form.edit1->Text(), QString("5"));
                 w.user.Example();
             },
             1, "10,23"},
            {"a horse typed", [](TWindow& w, TWillPaysForm& t) { w.user.Retype(Horse(t, 1), "12"); }, 1, "12"},
            {"a horse pasted", [](TWindow& w, TWillPaysForm& t) { w.user.Paste(Horse(t, 1), "7,5"); }, 1, "7,5"},
            {"a horse cleared", [](TWindow& w, TWillPaysForm& t) { w.user.Retype(Horse(t, 1), QString()); }, 1, "no row"},
            {"an eküri",
             [](TWindow&, TWillPaysForm& t) {
                 Leg(t)->EkuriChooser(1)->setCurrentIndex(2);
                 Leg(t)->EkuriChooser(2)->setCurrentIndex(2);
             },
             1, "22,73"},
            {"a horse scratched", [](TWindow&, TWillPaysForm& t) { Leg(t)->ScratchedBox(1)->click(); }, 2, "22,73"},
            {"a substitute named",
             [](TWindow&, TWillPaysForm& t) {
                 Leg(t)->ScratchedBox(1)->click();
                 Leg(t)->Substitute->setCurrentIndex(Leg(t)->Substitute->findData(2));
             },
             2, "22,73"},
        };
        for (const TCase& c : cases) {
            TWindow w;
            TWillPaysForm* table = OpenExampleTable(w);
            TypeText(Horse(*table, 1), "10,23");
            TypeText(Horse(*table, 2), "12,5");
            const QStringList before = Shown(*table, c.horse);
            QCOMPARE(Shown(*table, 1), (QStringList{"940 adet", "2030 tl"}));
            c.act(w, *table);
            const QStringList after = Shown(*table, c.horse);
            const QStringList expected = c.share == "no row" ? QStringList{"no row"} : HesaplaWith(w, c.open, c.share);
            QVERIFY2(after == expected, qPrintable(QString("%1: %2, Hesapla gives %3").arg(c.name, after.join('/'), expected.join('/'))));
            QVERIFY2(after != before || QString(c.name) == "Örnek after a change", c.name);
        }
    }

    // Ctrl+V of a column in any horse's field fills it and the next ones, and
    // what it did is told to a screen reader, not only drawn.
    void pasteInEveryHorseField()
    {
        TWindow w;
        TWillPaysForm* table = OpenExampleTable(w);
        auto* announcer = table->findChild<QWidget*>(QStringLiteral("Announcer"));
        QVERIFY(announcer);
        for (int horse = 1; horse <= MaxHorses; ++horse) {
            for (int h = 1; h <= MaxHorses; ++h) Horse(*table, h)->SetText(QString());
            Horse(*table, horse)->setFocus();
            w.user.Paste(Horse(*table, horse), QStringLiteral("10,23\n12,5\n"), false);
            const bool last = horse == MaxHorses;
            QCOMPARE(Horse(*table, horse)->Text(), QString("10,23"));
            if (!last) QCOMPARE(Horse(*table, horse + 1)->Text(), QString("12,5"));
            const QString notice = last ? "1 atın AGF'si yazıldı. 1 değer 24 ata sığmadı, alınmadı." : "2 atın AGF'si yazıldı.";
            QCOMPARE(table->PasteNotice->text(), notice);
            QCOMPARE(QAccessible::queryAccessibleInterface(announcer)->text(QAccessible::Name), notice);
            QVERIFY(announcer->isVisible());
        }
    }

    // The six-leg example's last two legs, a 2 x 3 ticket at 1,25 lira and
    // misli 2, marked by keys. Worked in exact decimals (N = round(K a1..a4
    // s5 s6 / 10^12), P = round(1907864 / N), the return 2 P):
    //   5: 1 (23,14) 6: 4 (34,77): 3193 adet, 598 tl, 1196    5: 3 (20) 6: 1 (10,23): 812 adet, 2350 tl, 4700
    //   5: 1 6: 2 (30): 2755 adet, 693 tl, 1386; rising, 1196 (weight 804.58), 1382 (695.4), 1386 (694.2):
    //   of 3235.5 in all, half is first reached at 1386.
    // Chance (23,14 + 20) / 100 x (10,23 + 30 + 34,77) / 100 = 0.32355; cost 6 x 1,25 x 2 = 15.
    // The chart's first range, 1000-1200, holds 23,14 x 34,77 / 10^4 = 0.0805; the next,
    // 1200-1500, 20 x 34,77 + 23,14 x 30 = 0.13896.
    void theTicketsFiguresAndItsChart()
    {
        TWindow w;
        TWillPaysForm* table = OpenExampleTable(w);
        RunLegs(*table, 2);
        w.user.Paste(Horse(*table, 1), QStringLiteral("23,14\n40\n20\n16,86\n"), false);
        w.user.Paste(Horse(*table, 1, 1), QStringLiteral("10,23\n30\n25\n34,77\n"), false);
        QVERIFY(table->TicketHint->isVisible());  // nothing marked yet
        QCOMPARE(table->TicketHint->text(), QString("Kupon için her koşacak ayakta oynadığınız atları işaretleyin."));
        QCOMPARE(table->UnitPrice->accessibleName(), QString("Birim fiyat"));
        table->activateWindow();
        table->UnitPrice->setFocus();
        TypeText(table->UnitPrice, "1,255");  // a third decimal is refused
        QCOMPARE(table->UnitPrice->Text(), QString("1,25"));
        w.user.Retype(table->Misli, "2");
        auto* announcer = table->findChild<QWidget*>(QStringLiteral("Announcer"));
        const auto mark = [&](std::size_t leg, int horse) {
            QCheckBox* box = Leg(*table, leg)->MarkBox(horse);
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Space);
            QVERIFY(box->isChecked());
        };
        mark(0, 1);
        mark(0, 3);
        table->LegTabs->setCurrentIndex(1);
        mark(1, 1);
        mark(1, 2);
        QCOMPARE(table->TicketProblems->text(), QString());
        mark(1, 4);
        QVERIFY(table->TicketHint->isHidden());
        QCOMPARE(table->CombinationsValue->text(), QString("6"));
        QCOMPARE(table->CostValue->text(), QString("15 tl"));
        QCOMPARE(table->ChanceLabel->text(), QString("İsabet şansı (AGF'ye göre):"));
        QCOMPARE(table->ChanceValue->text(), QString("%32,4 (1 / 3,1)"));
        QCOMPARE(table->LowestValue->text(), QString("1196 tl   5.koşu 1, 6.koşu 4"));
        QCOMPARE(table->MedianValue->text(), QString("1386 tl   5.koşu 1, 6.koşu 2"));
        QCOMPARE(table->HighestValue->text(), QString("4700 tl   5.koşu 3, 6.koşu 1"));
        QCOMPARE(table->ProfitValue->text(), QString("%32,4 (isabet ederse %100)"));  // every hit pays more than 15 lira
        // A mark's change is told: the cost and the chance.
        QCOMPARE(QAccessible::queryAccessibleInterface(announcer)->text(QAccessible::Name),
                 QString("Kombinasyon 6, kupon bedeli 15 tl, AGF'ye göre isabet şansı %32,4."));
        // So are the price's and the misli's: 6 x 1,25 x 4 = 30 lira.
        w.user.Retype(table->Misli, "4");
        QCOMPARE(QAccessible::queryAccessibleInterface(announcer)->text(QAccessible::Name),
                 QString("Kombinasyon 6, kupon bedeli 30 tl, AGF'ye göre isabet şansı %32,4."));
        w.user.Retype(table->UnitPrice, "0,5");
        QCOMPARE(QAccessible::queryAccessibleInterface(announcer)->text(QAccessible::Name),
                 QString("Kombinasyon 6, kupon bedeli 12 tl, AGF'ye göre isabet şansı %32,4."));
        w.user.Retype(table->UnitPrice, "1,25");
        w.user.Retype(table->Misli, "2");
        // The chart and its table, the same figures.
        QVERIFY(table->TicketChart->isVisible());
        QCOMPARE(table->ChartTable->accessibleName(), QString("Ödemeye göre isabet şansı"));
        QCOMPARE(table->ChartTable->item(0, 0)->text(), QString("1000–1200 tl"));
        QCOMPARE(table->ChartTable->item(0, 1)->text(), QString("%8,05"));
        QCOMPARE(table->ChartTable->item(1, 0)->text(), QString("1200–1500 tl"));
        QCOMPARE(table->ChartTable->item(1, 1)->text(), QString("%13,9"));
        QCOMPARE(table->ChartTable->item(table->ChartTable->rowCount() - 1, 0)->text(), QString("4700–5600 tl"));
        // "Tüm atlar" marks every running horse of the leg, and clears them all again.
        Leg(*table, 1)->AllHorses->click();
        QCOMPARE(table->CombinationsValue->text(), QString("8"));
        QCOMPARE(Leg(*table, 1)->AllHorses->checkState(), Qt::Checked);
        QCOMPARE(Leg(*table, 0)->AllHorses->checkState(), Qt::PartiallyChecked);
        Leg(*table, 1)->AllHorses->click();
        QCOMPARE(table->TicketProblems->text(), QString("6.koşu: kuponda bu ayağın hiçbir atı işaretli değil."));
        QVERIFY(table->ChanceValue->isHidden());
        // The last unit price typed is there at the next start.
        QWidget owner;
        TRealResults results;
        TWillPaysForm next(&owner, {btPick6, {}, "", 7, ""}, &results);
        QCOMPARE(next.UnitPrice->Text(), QString("1,25"));
        QCOMPARE(next.Misli->Text(), QString("1"));
        // A price cleared stays cleared: in the window opened again, and at the next start.
        table->UnitPrice->setFocus();
        QTest::keyClick(table->UnitPrice, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(table->UnitPrice, Qt::Key_Delete);
        QCOMPARE(table->UnitPrice->Text(), QString());
        table->close();
        w.user.Menu(w.form.Attablosu1);
        auto* again = w.form.findChild<TWillPaysForm*>();
        QVERIFY(again && QTest::qWaitForWindowExposed(again));
        QCOMPARE(again->UnitPrice->Text(), QString());
        QCOMPARE(again->CostValue->text(), QString("birim fiyat girilmedi"));
        TWillPaysForm restarted(&owner, {btPick6, {}, "", 7, ""}, &results);
        QCOMPARE(restarted.UnitPrice->Text(), QString());
    }

    // Three legs to run: a tab for each, a table pasted fills them in turn, and
    // the ticket is the answer. The example's first three legs, K = 54,510,400;
    // race 4: 30, 20; race 5: 23,14, 40; race 6: 10,23, 30, every horse marked:
    //   30 40 30: 4617 adet, 413 tl      20 23,14 10,23: 607 adet, 3143 tl
    //   rising by return, weights 36000, 24000, 20826 of 127006: half is reached at 714 (30, 23,14, 30).
    void threeLegsAndAPastedTable()
    {
        TWindow w;
        TWillPaysForm* table = OpenExampleTable(w);
        RunLegs(*table, 3);
        QCOMPARE(table->OpenLeg->currentText(), QString("4.koşu, 5.koşu ve 6.koşu"));
        QCOMPARE(table->LegTabs->count(), 3);
        QVERIFY(table->Table->isHidden() && table->PairTable->isHidden());
        // One card on show at a time, the chosen tab's: the sixth leg's, made
        // while it ran alone, is not drawn over the fourth's.
        const auto shownCards = [&] {
            QList<int> races;
            for (int race : {4, 5, 6})
                if (table->Card(race)->isVisible()) races << race;
            return races;
        };
        QCOMPARE(shownCards(), QList<int>{4});
        table->LegTabs->setCurrentIndex(1);
        QCOMPARE(shownCards(), QList<int>{5});
        table->LegTabs->setCurrentIndex(0);
        w.user.Paste(Horse(*table, 1), QStringLiteral("30\t23,14\t10,23\r\n20\t40\t30\r\n"), false);
        QCOMPARE(table->PasteNotice->text(), QString("3 ayakta 6 atın AGF'si yazıldı."));
        for (int race : {4, 5, 6}) QCOMPARE(table->Card(race)->Field(2)->Text(), QString(race == 4 ? "20" : race == 5 ? "40" : "30"));
        QCOMPARE(table->Card(5)->Field(1)->Text(), QString("23,14"));
        // The same by Ctrl+V into the fifth leg's first horse fills the fifth and sixth legs
        // and leaves the fourth as it was.
        table->LegTabs->setCurrentIndex(1);
        w.user.Paste(Horse(*table, 1, 1), QStringLiteral("23,14\t10,23\r\n40\t30\r\n"), false);
        QCOMPARE(table->PasteNotice->text(), QString("2 ayakta 4 atın AGF'si yazıldı."));
        QCOMPARE(table->Card(4)->Field(1)->Text(), QString("30"));
        QCOMPARE(table->Card(4)->Field(2)->Text(), QString("20"));
        table->LegTabs->setCurrentIndex(0);
        for (int race : {4, 5, 6}) table->Card(race)->AllHorses->click();
        QCOMPARE(table->CombinationsValue->text(), QString("8"));
        QCOMPARE(table->CostValue->text(), QString("birim fiyat girilmedi"));
        QCOMPARE(table->ChanceValue->text(), QString("%100 (1 / 1)"));
        QCOMPARE(table->LowestValue->text(), QString("413 tl   4.koşu 1, 5.koşu 2, 6.koşu 2"));
        QCOMPARE(table->MedianValue->text(), QString("714 tl   4.koşu 1, 5.koşu 1, 6.koşu 2"));
        QCOMPARE(table->HighestValue->text(), QString("3143 tl   4.koşu 2, 5.koşu 1, 6.koşu 1"));
        QVERIFY(table->ProfitValue->isHidden());  // no cost known
        // A mark in the fifth leg counts there: unmarking its horse 2 leaves 4 combinations.
        table->Card(5)->MarkBox(2)->click();
        QCOMPARE(table->CombinationsValue->text(), QString("4"));
        QCOMPARE(table->LowestValue->text(), QString("714 tl   4.koşu 1, 5.koşu 1, 6.koşu 2"));
    }

    // The legs chosen stay when the pool changes and they are still legs of
    // the new pool; otherwise the new pool's last ones run.
    void theLegsToRunOutliveAPoolThatKeepsThem()
    {
        TWindow w;
        w.user.ChoosePool(1);
        TWillPaysForm* table = OpenTable(w);
        ChooseLegs(*table, QStringLiteral("4.koşu"));
        for (const auto& [pool, open] : std::vector<std::pair<int, QString>>{{2, "4"}, {3, "4"}, {4, "4"}, {1, "4"}}) {
            w.user.ChoosePool(pool);
            QCOMPARE(table->OpenLeg->currentData().toString(), open);
        }
        ChooseLegs(*table, QStringLiteral("2.koşu"));
        w.user.ChoosePool(4);  // races 4 to 6: race 2 is not a leg
        QCOMPARE(table->OpenLeg->currentData().toString(), QString("6"));
        // A pair chosen in the six-leg pool, then a pool without its first leg: the new pool's last two.
        w.user.ChoosePool(1);
        RunLegs(*table, 2);
        ChooseLegs(*table, QStringLiteral("2.koşu ve 4.koşu"));
        QCOMPARE(table->OpenRaces(), (std::vector<int>{2, 4}));
        w.user.ChoosePool(3);  // races 3 to 6
        QCOMPARE(table->OpenRaces(), (std::vector<int>{5, 6}));
        QCOMPARE(table->OpenLeg->currentText(), QString("5.koşu ve 6.koşu"));
        QCOMPARE(table->LegTabs->tabText(0), QString("5.koşu"));
        // And back in the six-leg pool the pair chosen there holds again.
        w.user.ChoosePool(1);
        QCOMPARE(table->OpenRaces(), (std::vector<int>{2, 4}));
    }
};

QTEST_MAIN(WillPaysWindowTest)
#include "will_pays_window_test.moc"
