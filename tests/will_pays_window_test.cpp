// SPDX-License-Identifier: MIT
// The table of every horse of the open leg, in a window of its own beside the
// main window: opened from the menu, reading the main window's pool, fields,
// amount and hippodrome, and following every change there.
#include "fonts.h"
#include "will_pays_form.h"
#include "window_test_support.h"

#include "payout_estimate.h"
#include "qt_text.h"
#include "will_pays.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QScopeGuard>
#include <QTableWidget>
#include <QtTest>

#include <functional>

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

    void twoLegsGiveTheMatrixOfPairs()
    {
        TWindow w;
        w.user.ChoosePool(1);
        w.user.Example();
        TWillPaysForm* table = OpenTable(w);
        QVERIFY(table->SecondHorseFields->isHidden());
        QCOMPARE(table->LegCount->accessibleName(), QString("Koşacak ayak sayısı"));
        // Two legs, chosen by a key: the pool's last two, and the second leg's horses.
        table->activateWindow();
        table->LegCount->setFocus();
        QTest::keyClick(table->LegCount, Qt::Key_Down);
        QCOMPARE(table->OpenLeg->currentText(), QString("5.koşu ve 6.koşu"));
        QCOMPARE(table->OpenLegLabel->text(), QString("Koşacak ayaklar"));
        QVERIFY(table->SecondHorseFields->isVisible());
        QCOMPARE(table->HorseFields->title(), QString("Atların AGF %: 5.koşu"));
        QCOMPARE(table->SecondHorseFields->title(), QString("Atların AGF %: 6.koşu"));
        QCOMPARE(table->SecondHorseFields->accessibleName(), QString("Atların AGF %: altıncı koşu"));
        // By Tab from the first leg's substitute to the second leg's first horse, scrolled into view.
        QWidget* view = table->HorseCards->viewport();
        const auto inView = [&](QWidget* field) { return view->rect().contains(QRect(field->mapTo(view, QPoint(0, 0)), field->size())); };
        QCoreApplication::processEvents();          // the second card laid out
        QVERIFY(!inView(table->HorseField(1, 1)));  // below the first leg's card until then
        table->Substitute->setFocus();
        QTest::keyClick(table->Substitute, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(table->HorseField(1, 1)));
        QVERIFY(inView(table->HorseField(1, 1)));
        w.user.Paste(table->HorseField(1), QStringLiteral("30\n23,14\n"), false);
        w.user.Paste(table->HorseField(1, 1), RaceCard, false);
        QCOMPARE(table->HorseField(3, 1)->Text(), QString("10,23"));
        QCOMPARE(table->HorseField(3)->Text(), QString());  // the first leg's horse 3 untouched
        QVERIFY(table->Table->isHidden());
        QTableWidget* matrix = table->PairTable;
        QVERIFY(matrix->isVisible());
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
        QCOMPARE(matrix->accessibleName(), QString("Hangi ikili ne verir, beşinci koşu ve altıncı koşu"));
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
        // Other legs chosen: races 4 and 6, the rows now read as race 4's horses.
        table->OpenLeg->setCurrentIndex(table->OpenLeg->findText(QStringLiteral("4.koşu ve 6.koşu")));
        emit table->OpenLeg->activated(table->OpenLeg->currentIndex());
        QCOMPARE(table->HorseFields->title(), QString("Atların AGF %: 4.koşu"));
        QCOMPARE(matrix->verticalHeaderItem(0)->data(Qt::AccessibleTextRole).toString(), QString("dördüncü koşu 1"));
        // A card's contradiction: its leg's line, no matrix.
        table->EkuriChooser(15, 1)->setCurrentIndex(1);
        QVERIFY(matrix->isHidden());
        QCOMPARE(table->CardProblems->text(), QString("6.koşu: 15 numaralı at eküride, ama AGF'si yok."));
        table->EkuriChooser(15, 1)->setCurrentIndex(0);
        // Back to one leg: its table, the open leg chosen before.
        table->LegCount->setCurrentIndex(0);
        emit table->LegCount->activated(0);
        QVERIFY(matrix->isHidden());
        QVERIFY(table->SecondHorseFields->isHidden());
        QCOMPARE(table->OpenLeg->currentText(), QString("6.koşu"));
        QVERIFY(table->Table->isVisible());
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

    // The card of an eküri (horses 2 and 3), a scratched horse (4) and the
    // default substitute (1, the highest AGF), by keyboard alone. Worked in
    // decimal from the six-leg example, K = 54,510,400 and the first five legs:
    //   35 -> 3214.61: 3215 adet, 593 tl    14,73 -> 1352.89: 1353 adet, 1410 tl
    //   30 -> 2755.38: 2755 adet, 693 tl    19,73 -> 1812.12: 1812 adet, 1053 tl
    void raceCardMarksByKeyboard()
    {
        TWindow w;
        w.user.ChoosePool(1);
        w.user.Example();
        TWillPaysForm* table = OpenTable(w);
        for (int horse : {1, 24}) {
            QCOMPARE(table->HorseField(horse)->accessibleName(), QStringLiteral("%1 numaralı at AGF").arg(horse));
            QCOMPARE(table->ScratchedBox(horse)->accessibleName(), QStringLiteral("%1 numaralı at koşmaz").arg(horse));
            QCOMPARE(table->EkuriChooser(horse)->accessibleName(), QStringLiteral("%1 numaralı at eküri").arg(horse));
        }
        QCOMPARE(table->Substitute->accessibleName(), QString("Koşmazların sayıldığı at"));
        QCOMPARE(table->SubstituteRuleNote->text(), QString("Seçilmezse en yüksek AGF'li koşan at; eşitlikte küçük numaralı."));
        table->activateWindow();
        table->HorseField(1)->setFocus();
        const auto tab = [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); };
        QTest::keyClicks(table->HorseField(1), "30");
        tab();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(table->ScratchedBox(1)));
        tab();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(table->EkuriChooser(1)));
        tab();
        QTest::keyClicks(QApplication::focusWidget(), "10,23");
        tab();
        tab();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);  // the eküri chosen by its number
        tab();
        QTest::keyClicks(QApplication::focusWidget(), "4,5");
        tab();
        tab();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);
        tab();
        QTest::keyClicks(QApplication::focusWidget(), "5");
        tab();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(table->ScratchedBox(4)));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(table->ScratchedBox(4)->isChecked());
        QCOMPARE(table->EkuriChooser(2)->currentText(), QString("1"));
        QCOMPARE(table->Table->rowCount(), 4);  // three running horses and the total
        QCOMPARE(Row(*table, 0), (QStringList{"1", "35 (koşmazlar dahil)", "3215 adet", "593 tl"}));
        QCOMPARE(Row(*table, 1), (QStringList{"2", "14,73 (eküri ile)", "1353 adet", "1410 tl"}));
        QCOMPARE(Row(*table, 2), (QStringList{"3", "14,73 (eküri ile)", "1353 adet", "1410 tl"}));
        QCOMPARE(Row(*table, 3).mid(0, 2), (QStringList{"Toplam", "49,73"}));  // the scratched horse's AGF stays in the sum
        QCOMPARE(table->Substitute->itemText(0), QString("En yüksek AGF (1)"));
        QVERIFY(table->HorseField(4)->font().strikeOut());
        // The substitute named by keys: horse 2, so its eküri takes the scratched 5.
        table->Substitute->setFocus();
        QTest::keyClick(table->Substitute, Qt::Key_2);
        QCOMPARE(table->Substitute->currentData().toInt(), 2);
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
        AnswerDialogs([&] { table->ScratchedBox(2)->click(); }, &dialogs);
        QCOMPARE(dialogs, 0);
        QVERIFY(table->Table->isHidden());
        QVERIFY(table->CardProblems->isVisible());
        QCOMPARE(table->CardProblems->text(), QString("Koşmazların sayıldığı at 2 numaralı at, ama o da koşmaz."));
        QCOMPARE(QAccessible::queryAccessibleInterface(announcer)->text(QAccessible::Name), table->CardProblems->text());
        QVERIFY(announcer->isVisible());
        // Mended, the rows come back and the line goes.
        table->ScratchedBox(2)->click();
        QVERIFY(table->CardProblems->isHidden());
        QCOMPARE(table->Table->rowCount(), 4);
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
            {"the open leg",
             [](TWindow&, TWillPaysForm& t) {
                 t.OpenLeg->setFocus();
                 QTest::keyClick(t.OpenLeg, Qt::Key_Up);  // 5.koşu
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
            {"a horse typed", [](TWindow& w, TWillPaysForm& t) { w.user.Retype(t.HorseField(1), "12"); }, 1, "12"},
            {"a horse pasted", [](TWindow& w, TWillPaysForm& t) { w.user.Paste(t.HorseField(1), "7,5"); }, 1, "7,5"},
            {"a horse cleared", [](TWindow& w, TWillPaysForm& t) { w.user.Retype(t.HorseField(1), QString()); }, 1, "no row"},
            {"an eküri",
             [](TWindow&, TWillPaysForm& t) {
                 t.EkuriChooser(1)->setCurrentIndex(2);
                 t.EkuriChooser(2)->setCurrentIndex(2);
             },
             1, "22,73"},
            {"a horse scratched", [](TWindow&, TWillPaysForm& t) { t.ScratchedBox(1)->click(); }, 2, "22,73"},
            {"a substitute named",
             [](TWindow&, TWillPaysForm& t) {
                 t.ScratchedBox(1)->click();
                 t.Substitute->setCurrentIndex(t.Substitute->findData(2));
             },
             2, "22,73"},
        };
        for (const TCase& c : cases) {
            TWindow w;
            w.user.ChoosePool(1);
            w.user.Example();
            TWillPaysForm* table = OpenTable(w);
            TypeText(table->HorseField(1), "10,23");
            TypeText(table->HorseField(2), "12,5");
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
        w.user.ChoosePool(1);
        w.user.Example();
        TWillPaysForm* table = OpenTable(w);
        auto* announcer = table->findChild<QWidget*>(QStringLiteral("Announcer"));
        QVERIFY(announcer);
        for (int horse = 1; horse <= MaxHorses; ++horse) {
            for (int h = 1; h <= MaxHorses; ++h) table->HorseField(h)->SetText(QString());
            table->HorseField(horse)->setFocus();
            w.user.Paste(table->HorseField(horse), QStringLiteral("10,23\n12,5\n"), false);
            const bool last = horse == MaxHorses;
            QCOMPARE(table->HorseField(horse)->Text(), QString("10,23"));
            if (!last) QCOMPARE(table->HorseField(horse + 1)->Text(), QString("12,5"));
            const QString notice = last ? "1 atın AGF'si yazıldı. 1 değer 24 ata sığmadı, alınmadı." : "2 atın AGF'si yazıldı.";
            QCOMPARE(table->PasteNotice->text(), notice);
            QCOMPARE(QAccessible::queryAccessibleInterface(announcer)->text(QAccessible::Name), notice);
            QVERIFY(announcer->isVisible());
        }
    }

    // The open leg chosen stays open when the pool changes and it is still a
    // leg of the new pool; otherwise the new pool's last leg is open.
    void theOpenLegOutlivesAPoolThatKeepsIt()
    {
        TWindow w;
        w.user.ChoosePool(1);
        TWillPaysForm* table = OpenTable(w);
        table->OpenLeg->setCurrentIndex(table->OpenLeg->findData(4));
        emit table->OpenLeg->activated(table->OpenLeg->currentIndex());
        for (const auto& [pool, open] : std::vector<std::pair<int, int>>{{2, 4}, {3, 4}, {4, 4}, {1, 4}}) {
            w.user.ChoosePool(pool);
            QCOMPARE(table->OpenLeg->currentData().toInt(), open);
        }
        table->OpenLeg->setCurrentIndex(table->OpenLeg->findData(2));
        emit table->OpenLeg->activated(table->OpenLeg->currentIndex());
        w.user.ChoosePool(4);  // races 4 to 6: race 2 is not a leg
        QCOMPARE(table->OpenLeg->currentData().toInt(), 6);
    }
};

QTEST_MAIN(WillPaysWindowTest)
#include "will_pays_window_test.moc"
