// SPDX-License-Identifier: MIT
// The estimate from real results in the window: the third row of the typed
// six-leg example, the horse table's choice of scale followed by the ticket
// and the matrix and kept between starts, and official result files added,
// kept, removed and refused, each figure held against the shared rules
// called here on what the user typed and added.
#include "fonts.h"
#include "leg_card.h"
#include "real_results_form.h"
#include "settings.h"
#include "will_pays_form.h"
#include "window_test_support.h"

#include "calendar.h"
#include "result_file.h"

#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

#include <algorithm>

namespace {

const std::array<QString, 6> ExampleRaces{"5,75", "5,42", "75,49", "30,95", "23,14", "10,23"};
const std::vector<double> ExampleShares{5.75, 5.42, 75.49, 30.95, 23.14, 10.23};
constexpr double ExampleAmount = 1907864;

QByteArray Slurp(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
QByteArray ResultFile(const char* name) { return Slurp(QStringLiteral(ALTILI_TEST_DATA "/results/") + QString::fromLatin1(name)); }
std::string_view View(const QByteArray& bytes) { return {bytes.constData(), static_cast<std::size_t>(bytes.size())}; }

// The project's table read from the repository, apart from the program's copy.
std::vector<TRealPool> ProjectTable() { return ReadPoolTable(View(Slurp(QStringLiteral(ALTILI_REAL_POOLS)))).Pools; }
// The table as it stood before a day: the result files of that day and after are news to it.
std::vector<TRealPool> TableBefore(int year, int month, int day)
{
    std::vector<TRealPool> pools = ProjectTable();
    std::erase_if(pools, [&](const TRealPool& p) { return p.Day >= DayNumber(year, month, day); });
    return pools;
}
TPoolFit SixLegFitOf(std::span<const TRealPool> pools)
{
    const QDate today = QDate::currentDate();
    const TPayoutModel model = LearnPayoutModel(pools, DayNumber(today.year(), today.month(), today.day()));
    return model.Fits[btPick6].value_or(TPoolFit{});
}
QString ExampleToday(const TPoolFit& fit) { return FromUtf8(FormatToday(EstimateToday(fit, ExampleShares, ExampleAmount), ",")); }

void TypeExample(TWindow& w)
{
    w.user.ChoosePool(1);
    for (int race = 1; race <= 6; ++race)
        w.user.Retype(w.form.findChild<QWidget*>(QStringLiteral("edit%1").arg(race + 1)), ExampleRaces[race - 1]);
    w.user.Retype(w.form.edit1, QStringLiteral("1907864"));
    w.user.Calculate();
}

TRealResultsForm* OpenRealResults(TWindow& w)
{
    w.user.Menu(w.form.Gereksonular1);
    auto* form = w.form.findChild<TRealResultsForm*>();
    if (form) (void)QTest::qWaitForWindowExposed(form);
    return form;
}

// Pasted into the window's field and added, as a user does with a file's text.
void PasteAndAdd(TWindow& w, TRealResultsForm& form, const QByteArray& bytes)
{
    form.activateWindow();
    form.Pasted->setFocus();
    w.user.Paste(form.Pasted, QString::fromUtf8(bytes));
    w.user.Click(form.AddPasted);
}

QStringList Listed(const TRealResultsForm& form)
{
    QStringList items;
    for (int i = 0; i < form.AddedList->count(); ++i) items << form.AddedList->item(i)->text();
    return items;
}

// The six-leg example's last two legs: their cards, and the marks of a 2 x 3 ticket.
const QString FifthLeg = QStringLiteral("23,14\n40\n20\n16,86\n");
const QString SixthLeg = QStringLiteral("10,23\n30\n25\n34,77\n");
std::vector<TTicketLeg> TicketLegs()
{
    const auto leg = [](std::vector<std::string> agfs, std::vector<bool> marks) {
        TTicketLeg l;
        for (std::string& agf : agfs) l.Card.Horses.push_back({std::move(agf), false, 0});
        l.Marks = std::move(marks);
        return l;
    };
    return {leg({"23,14", "40", "20", "16,86"}, {true, false, true, false}),
            leg({"10,23", "30", "25", "34,77"}, {true, true, false, true})};
}

// The ticket's figures as the window shows them, and as the shared rules give them.
QStringList ShownTicket(const TWillPaysForm& table)
{
    QStringList shown{table.MedianValue->text().section(QStringLiteral("   "), 0, 0), table.ProfitValue->text().section(u' ', 0, 0)};
    for (int r = 0; r < table.ChartTable->rowCount(); ++r)
        shown << table.ChartTable->item(r, 0)->text() + u' ' + table.ChartTable->item(r, 1)->text();
    return shown;
}
QStringList RulesTicket(const TTicket& ticket)
{
    QStringList figures{FromUtf8(ReturnText(ticket, *ticket.Median, ",")),
                        FromUtf8(FormatChancePercent(ChanceOf(*ticket.ProfitMass, ticket.RunningMass), ","))};
    for (const TTicketBin& bin : ticket.Bins)
        figures << FromUtf8(FormatRange(bin.FromTenths, bin.ToTenths, ",")) + u' ' +
                       FromUtf8(FormatChancePercent(ChanceOf(bin.Mass, ticket.RunningMass), ","));
    return figures;
}

}  // namespace

class RealResultsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpDesignFonts(); }
    void init()
    {
        UseSeparator(',');
        Settings().clear();
    }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    // Typed key by key, the example's third row is the estimate learned from
    // the project's table for its shares (priced by hand from the learned
    // constant in the rule's tests), shown and heard with the other rows,
    // and hidden with them.
    void theTypedExamplesThirdRow()
    {
        TWindow w;
        TypeExample(w);
        const TPoolFit fit = SixLegFitOf(ProjectTable());
        QVERIFY(fit.Basis > 0);
        QCOMPARE(w.form.Label15->text(), QString("gerçek ödemelere göre :"));
        QCOMPARE(w.form.Label16->text(), ExampleToday(fit));
        QVERIFY(w.form.Label16->isVisible());
        QCOMPARE(w.form.Label16->accessibleName(), FromUtf8(SpokenToday(EstimateToday(fit, ExampleShares, ExampleAmount), ",")));
        QVERIFY(w.form.Label16->accessibleName().startsWith(QStringLiteral("gerçek ödemelere göre yaklaşık ")));
        QVERIFY(w.form.Button1->accessibleDescription().endsWith(w.form.Label16->accessibleName()));
        QCOMPARE(w.form.Label17->text(), FromUtf8(TodayBasis(fit)));
        QVERIFY(w.form.Label17->isVisible());
        // Every change the other rows follow, the third follows.
        w.user.Retype(w.form.edit7, QStringLiteral("30"));
        QCOMPARE(w.form.Label16->isVisible(), w.form.Label12->isVisible());
        w.user.Calculate();
        std::vector<double> shares = ExampleShares;
        shares[5] = 30;
        QCOMPARE(w.form.Label16->text(), FromUtf8(FormatToday(EstimateToday(fit, shares, ExampleAmount), ",")));
        // "Temizle" leaves the rows on show; another pool hides them all.
        w.user.Clear();
        QVERIFY(w.form.Label16->isVisible() && w.form.Label12->isVisible());
        w.user.ChoosePool(2);
        QVERIFY(w.form.Label16->isHidden() && w.form.Label15->isHidden() && w.form.Label12->isHidden());
    }

    // The scale chosen in the horse table is real results' until the rule's
    // is chosen; the ticket's median, profit chance and chart and the
    // matrix's cells follow it, as the shared rules' two answers differ; and
    // the choice is there at the next start.
    void theScaleChoiceIsFollowedAndKept()
    {
        const TPoolFit fit = SixLegFitOf(ProjectTable());
        {
            TWindow w;
            w.user.ChoosePool(1);
            w.user.Example();
            w.user.Menu(w.form.Attablosu1);
            auto* table = w.form.findChild<TWillPaysForm*>();
            QVERIFY(table && QTest::qWaitForWindowExposed(table));
            QVERIFY(table->ScaleReal->isChecked());
            table->LegCount->setCurrentIndex(1);
            emit table->LegCount->activated(1);
            w.user.Paste(table->Card(5)->Field(1), FifthLeg, false);
            w.user.Paste(table->Card(6)->Field(1), SixthLeg, false);
            // 6 combinations at 300 lira: 3600, which the rule's returns pass only once and real results' always.
            table->activateWindow();
            w.user.Retype(table->UnitPrice, QStringLiteral("300"));
            const std::vector<TTicketLeg> legs = TicketLegs();
            for (int race : {5, 6})
                for (int h = 1; h <= 4; ++h)
                    if (legs[static_cast<std::size_t>(race - 5)].Marks[static_cast<std::size_t>(h - 1)])
                        table->Card(race)->MarkBox(h)->click();
            const std::array<int, 2> races{5, 6};
            const auto ticket = [&](const TPoolFit* today) {
                return CalculateTicket(btPick6, races, w.form.RaceTexts(), w.form.AmountText(), w.form.DivisorAsCalculateReadsIt(btPick6),
                                       legs, "300", "1", ",", today);
            };
            const TTicket real = ticket(&fit), rule = ticket(nullptr);
            QVERIFY(real.RealResults && !rule.RealResults);
            const QStringList realFigures = RulesTicket(real), ruleFigures = RulesTicket(rule);
            QVERIFY(realFigures[0] != ruleFigures[0] && realFigures[1] != ruleFigures[1] && realFigures.mid(2) != ruleFigures.mid(2));
            QCOMPARE(ShownTicket(*table), realFigures);
            // The matrix: (23,14; 10,23), the example's own shares, on each scale.
            const TPairPays pairs = CalculatePairPays(btPick6, 5, 6, w.form.RaceTexts(), w.form.AmountText(),
                                                      w.form.DivisorAsCalculateReadsIt(btPick6), legs[0].Card, legs[1].Card, ",", &fit);
            QCOMPARE(table->PairTable->item(0, 0)->text(), FromUtf8(TodayPayout(*pairs.Cells[0][0].Today, ",")));
            QCOMPARE(table->PairTable->item(0, 0)->text(), ExampleToday(fit).section(QStringLiteral(" ("), 0, 0));
            QVERIFY(table->PairTable->accessibleName().endsWith(QStringLiteral(", gerçek ödemelere göre")));

            w.user.Click(table->ScaleRule);
            QCOMPARE(ShownTicket(*table), ruleFigures);
            QCOMPARE(table->PairTable->item(0, 0)->text(), QString("2030 tl"));
            QVERIFY(table->PairTable->accessibleName().endsWith(QStringLiteral(", kurala göre")));
        }
        TWindow next;
        next.user.ChoosePool(1);
        next.user.Menu(next.form.Attablosu1);
        auto* table = next.form.findChild<TWillPaysForm*>();
        QVERIFY(table);
        QVERIFY(table->ScaleRule->isChecked() && !table->ScaleReal->isChecked());
    }

    // An official result file pasted in: listed as the shared rules sum it
    // up, the six-leg basis grown by its sound six-leg pools, the third row
    // moved to the estimate learned with them; there at the next start, and
    // gone again once removed. The table starts before the file's day, so
    // that the file is news to it.
    void anAddedFileIsLearnedKeptAndRemoved()
    {
        const std::vector<TRealPool> before = TableBefore(2025, 12, 13);
        const QByteArray bytes = ResultFile("2025-12-13_Adana-GunlukYarisSonuclari.csv");
        const TResultFile file = ReadResultFile(View(bytes), "yapıştırılan");
        const std::vector<TRealPool> fresh = NewPools(before, file.Pools);
        const auto sixLegs =
            std::count_if(fresh.begin(), fresh.end(), [](const TRealPool& p) { return p.Pool == btPick6 && FitForLearning(p); });
        QVERIFY(sixLegs > 0);
        std::vector<TRealPool> after = before;
        after.insert(after.end(), fresh.begin(), fresh.end());
        const TPoolFit was = SixLegFitOf(before), now = SixLegFitOf(after);
        QCOMPARE(now.Basis, was.Basis + static_cast<int>(sixLegs));
        QVERIFY(ExampleToday(now) != ExampleToday(was));
        {
            TRealResults results(before, nullptr);
            TWindow w(&results);
            TypeExample(w);
            QCOMPARE(w.form.Label16->text(), ExampleToday(was));
            QCOMPARE(w.form.Label17->text(), FromUtf8(TodayBasis(was)));
            TRealResultsForm* form = OpenRealResults(w);
            QVERIFY(form);
            QCOMPARE(form->windowTitle(), QString("Gerçek sonuçlar"));
            PasteAndAdd(w, *form, bytes);
            const QString summary = FromUtf8(AddedSummary(file, fresh));
            QVERIFY(summary.startsWith(QStringLiteral("Adana 13.12.2025: ")));
            QCOMPARE(form->Status->text(), summary);
            QCOMPARE(Listed(*form), QStringList{summary});
            QVERIFY(form->Pasted->toPlainText().isEmpty());
            QCOMPARE(w.form.Label16->text(), ExampleToday(now));
            QCOMPARE(w.form.Label17->text(), FromUtf8(TodayBasis(now)));
            // The same file again brings nothing new, and lists nothing twice.
            PasteAndAdd(w, *form, bytes);
            QVERIFY(form->Status->text().contains(QStringLiteral(": 0 havuz eklendi")));
            QCOMPARE(Listed(*form).size(), 1);
        }
        TRealResults results(before, nullptr);
        TWindow w(&results);
        TypeExample(w);
        QCOMPARE(w.form.Label16->text(), ExampleToday(now));
        TRealResultsForm* form = OpenRealResults(w);
        QVERIFY(form);
        QCOMPARE(Listed(*form).size(), 1);
        form->AddedList->setCurrentRow(0);
        w.user.Click(form->Remove);
        QVERIFY(Listed(*form).isEmpty());
        QVERIFY(!form->Remove->isEnabled());
        QCOMPARE(w.form.Label16->text(), ExampleToday(was));
        QCOMPARE(w.form.Label17->text(), FromUtf8(TodayBasis(was)));
        TRealResults again(before, nullptr);
        QVERIFY(again.Added().empty());
    }

    // A text that is no result file, and a file cut off in a race: each
    // gets its line in the window (no dialog), the cut file's sound pools
    // are taken, and nothing added before is lost.
    void aBadFileGetsALineAndLosesNothing()
    {
        const std::vector<TRealPool> before = TableBefore(2025, 12, 13);
        TRealResults results(before, nullptr);
        TWindow w(&results);
        TRealResultsForm* form = OpenRealResults(w);
        QVERIFY(form);
        PasteAndAdd(w, *form, ResultFile("2025-12-20_Adana-GunlukYarisSonuclari.csv"));
        const QStringList first = Listed(*form);
        QCOMPARE(first.size(), 1);
        const QString basis = FromUtf8(TodayBasis(*results.Fit(btPick6)));

        int dialogs = 0;
        const QByteArray notes = QStringLiteral("Yarın İstanbul'da 6'lı ganyan var.\n").toUtf8();
        AnswerDialogs([&] { PasteAndAdd(w, *form, notes); }, &dialogs);
        QCOMPARE(dialogs, 0);
        QCOMPARE(form->Status->text(), FromUtf8(AddedSummary(ReadResultFile(View(notes), "yapıştırılan"), {})));
        QVERIFY(!form->Status->text().isEmpty());
        QCOMPARE(Listed(*form), first);
        QCOMPARE(FromUtf8(TodayBasis(*results.Fit(btPick6))), basis);

        // Cut off two thirds of the way: the races before it are sound.
        QByteArray cut = ResultFile("2025-12-13_Adana-GunlukYarisSonuclari.csv");
        cut.truncate(cut.size() * 2 / 3);
        const TResultFile read = ReadResultFile(View(cut), "yapıştırılan");
        QVERIFY(!read.Pools.empty() && !read.Lines.empty());
        const std::vector<TRealPool> fresh = NewPools(results.Pools(), read.Pools);
        AnswerDialogs([&] { PasteAndAdd(w, *form, cut); }, &dialogs);
        QCOMPARE(dialogs, 0);
        QString said = FromUtf8(AddedSummary(read, fresh));
        for (const std::string& line : read.Lines) said += u'\n' + FromUtf8(line);
        QCOMPARE(form->Status->text(), said);
        QCOMPARE(Listed(*form), first + QStringList{FromUtf8(AddedSummary(read, fresh))});
        QCOMPARE(results.Pools().size(),
                 before.size() +
                     NewPools(before, ReadResultFile(View(ResultFile("2025-12-20_Adana-GunlukYarisSonuclari.csv")), "").Pools).size() +
                     fresh.size());
    }
};

QTEST_MAIN(RealResultsWindowTest)
#include "real_results_window_test.moc"
