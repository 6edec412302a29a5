// SPDX-License-Identifier: MIT
// The ticket for a budget in the horse table's window, by keyboard alone:
// each horse's banko and hariç, the budget typed, "Kuponu kur", the new
// marks told, Ctrl+Z, the ticket copied as bettors write it, and what is
// kept for the next start.
#include "budget_section.h"
#include "fonts.h"
#include "leg_card.h"
#include "real_results.h"
#include "ticket_text.h"
#include "will_pays_form.h"
#include "window_test_support.h"

#include "entry_fields.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QSettings>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

namespace {

TLegCardWidget* Leg(TWillPaysForm& table, std::size_t i) { return table.Card(table.OpenRaces().at(i)); }

std::vector<int> Marked(TLegCardWidget* card)
{
    std::vector<int> horses;
    for (int h = 1; h <= 24; ++h)
        if (card->MarkBox(h)->isChecked()) horses.push_back(h);
    return horses;
}

void Press(QWidget* control)
{
    control->setFocus();
    QTest::keyClick(control, Qt::Key_Space);
}

QString Heard(TWillPaysForm& table)
{
    return QAccessible::queryAccessibleInterface(table.findChild<QWidget*>(QStringLiteral("Announcer")))->text(QAccessible::Name);
}

QStringList CurveRow(const TBudgetSection& section, int row)
{
    QStringList cells;
    for (int c = 0; c < section.CurveTable->columnCount(); ++c) cells << section.CurveTable->item(row, c)->text();
    return cells;
}

}  // namespace

class BudgetWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        SetUpDesignFonts();
        UseSeparator(',');
        QSettings settings(QStringLiteral("altili-ne-verir"), QStringLiteral("altili-ne-verir"));
        settings.clear();
        settings.setValue(QStringLiteral("tables/scale"), QStringLiteral("rule"));
    }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    // Legs 5 and 6 of the six-leg example: 23,14 40 20 16,86 and 10,23 30
    // 25 34,77. Horse 2 of the fifth leg left out, horse 4 of the sixth a
    // banko. At 1,25 lira a combination 5 lira buys 4, but the fifth leg has
    // only three horses left: 1, 3, 4 with 60 of its 100, times the banko's
    // 34,77: 0,20862, "%20,9", 3 x 1,25 = 3,75 lira. The curve: one horse,
    // 23,14 x 0,3477 = 0,0805; two, 43,14 x 0,3477 = 0,15; three, 0,209.
    void theBudgetTypedBuiltUndoneAndCopied()
    {
        TWindow w;
        w.user.ChoosePool(1);
        w.user.Example();
        w.user.PickHippodrome(QStringLiteral("İZMİR"));
        w.user.Menu(w.form.Attablosu1);
        auto* table = w.form.findChild<TWillPaysForm*>();
        QVERIFY(table && QTest::qWaitForWindowExposed(table));
        table->LegCount->setCurrentIndex(1);
        emit table->LegCount->activated(1);
        w.user.Paste(Leg(*table, 0)->Field(1), QStringLiteral("23,14\n40\n20\n16,86\n"), false);
        w.user.Paste(Leg(*table, 1)->Field(1), QStringLiteral("10,23\n30\n25\n34,77\n"), false);
        table->activateWindow();
        table->UnitPrice->setFocus();
        TypeText(table->UnitPrice, "1,25");
        auto* section = table->findChild<TBudgetSection*>();
        QVERIFY(section);
        QCOMPARE(section->title(), QString("Bütçeye göre kupon"));
        // Marked by hand first: what undo brings back.
        Press(Leg(*table, 0)->MarkBox(1));
        table->LegTabs->setCurrentIndex(1);
        Press(Leg(*table, 1)->MarkBox(1));
        // The rules, beside each mark, named for a screen reader; one excludes the other.
        QCheckBox* banko = Leg(*table, 1)->BankoBox(4);
        QCOMPARE(banko->accessibleName(), QString("4 numaralı at banko"));
        Press(Leg(*table, 1)->ExcludedBox(4));
        Press(banko);
        QVERIFY(banko->isChecked());
        QVERIFY(!Leg(*table, 1)->ExcludedBox(4)->isChecked());
        table->LegTabs->setCurrentIndex(0);
        QCOMPARE(Leg(*table, 0)->ExcludedBox(2)->accessibleName(), QString("2 numaralı at hariç"));
        Press(Leg(*table, 0)->ExcludedBox(2));

        // The budget typed, the command pressed by its key.
        section->Budget->setFocus();
        TypeText(section->Budget, "5");
        QCOMPARE(section->Budget->accessibleName(), QString("Bütçe"));
        QVERIFY(section->MostChance->isChecked());
        Press(section->BuildTicket);
        QCOMPARE(section->BuildTicket->text(), QString("Kuponu kur"));
        QCOMPARE(Marked(Leg(*table, 0)), (std::vector<int>{1, 3, 4}));
        QCOMPARE(Marked(Leg(*table, 1)), (std::vector<int>{4}));
        QCOMPARE(table->CombinationsValue->text(), QString("3"));
        QCOMPARE(table->CostValue->text(), QString("3,75 tl"));
        QCOMPARE(table->ChanceValue->text(), QString("%20,9 (1 / 4,8)"));
        QCOMPARE(section->Verdict->text(), QString("En yüksek isabet şansı (AGF'ye göre) %20,9: bu bütçeyle bundan yükseği yok."));
        QCOMPARE(Heard(*table), QString("Kupon kuruldu: 5. ayak: 1, 3, 4; 6. ayak: 4 (banko); Kombinasyon 3, Misli 1, Bedel 3,75 tl. "
                                        "En yüksek isabet şansı (AGF'ye göre) %20,9: bu bütçeyle bundan yükseği yok."));
        // The curve's table, the budget's row chosen (5 lira buy 4, all three of them).
        QVERIFY(section->CurveTable->isVisible());
        QCOMPARE(section->CurveTable->rowCount(), 3);
        QCOMPARE(CurveRow(*section, 0), (QStringList{"1", "1,25 tl", "%8,05"}));
        QCOMPARE(CurveRow(*section, 1), (QStringList{"2", "2,50 tl", "%15"}));
        QCOMPARE(CurveRow(*section, 2), (QStringList{"3", "3,75 tl", "%20,9"}));
        QCOMPARE(section->CurveTable->currentRow(), 2);
        QCOMPARE(section->Curve->accessibleName(), QString("Bütçeye göre en yüksek isabet şansı: Bütçeyle 3 kombinasyon (3,75 tl): %20,9"));

        // Copied as bettors write it, and read back to the same marks.
        Press(section->CopyTicket);
        const QString copied = QApplication::clipboard()->text();
        QCOMPARE(copied, QString("ALTILI GANYAN – İZMİR\n5. ayak: 1, 3, 4\n6. ayak: 4 (banko)\nKombinasyon 3 · Misli 1 · Bedel 3,75 tl"));
        QCOMPARE(ReadWrittenTicket(copied.toStdString())->at(0).Horses, (std::vector<int>{1, 3, 4}));
        QVERIFY(Heard(*table).startsWith(QString("Kupon panoya kopyalandı: 5. ayak: 1, 3, 4;")));

        // Ctrl+Z: the marks as they were, told.
        QVERIFY(section->Undo->isEnabled());
        // A button's shortcut clicks it as a press shown on screen does, a moment later.
        QSignalSpy undone(section->Undo, &QPushButton::clicked);
        QTest::keyClick(section->BuildTicket, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(undone.count() == 1 || undone.wait());
        QCOMPARE(Marked(Leg(*table, 0)), (std::vector<int>{1}));
        QCOMPARE(Marked(Leg(*table, 1)), (std::vector<int>{1}));
        QCOMPARE(table->CombinationsValue->text(), QString("1"));
        QCOMPARE(Heard(*table), QString("İşaretler geri alındı: 5. ayak: 1; 6. ayak: 1; Kombinasyon 1, Misli 1, Bedel 1,25 tl."));
        QVERIFY(!section->Undo->isEnabled());

        // A budget below one combination: a line, the marks left alone.
        w.user.Retype(section->Budget, "1");
        Press(section->BuildTicket);
        QCOMPARE(section->BudgetProblems->text(),
                 QString("Bütçe (1 tl) bir kombinasyonun bedelinden (1,25 tl) az: bütçeyi artırın ya da misliyi azaltın."));
        QVERIFY(section->BudgetProblems->isVisible());
        QVERIFY(section->Verdict->isHidden());
        QVERIFY(section->CurveTable->isHidden());
        QCOMPARE(Marked(Leg(*table, 0)), (std::vector<int>{1}));
        QCOMPARE(Heard(*table), section->BudgetProblems->text());

        // The budget and the aim are there at the next start.
        w.user.Retype(section->Budget, "500");
        Press(section->MostProfit);
        QVERIFY(section->MostProfit->isChecked());
        QWidget owner;
        TRealResults results;
        TWillPaysForm next(&owner, {btPick6, {}, "", 7, ""}, &results);
        auto* again = next.findChild<TBudgetSection*>();
        QCOMPARE(again->Budget->Text(), QString("500"));
        QVERIFY(again->MostProfit->isChecked());
    }
};

QTEST_MAIN(BudgetWindowTest)
#include "budget_window_test.moc"
