// SPDX-License-Identifier: MIT
#include "budget_section.h"

#include "entry_fields.h"
#include "fit_height.h"
#include "qt_text.h"
#include "settings.h"

#include <QHeaderView>
#include <QSettings>

namespace {

// Sets up the budget form and shows what a built ticket brought. The constructor fills in the
// texts and restores the budget and the aim from the settings, and from then on each change to
// them is written straight back. Show turns a ticket into either its problem lines or a verdict
// with curve and table, never both, and can be called again for each new ticket.
const QString BudgetKey = QStringLiteral("budget/amount");
const QString AimKey = QStringLiteral("budget/aim");
// Only this stored value selects the most profit; a missing or unknown one falls to the most
// chance.
const QString MostProfitValue = QStringLiteral("profit");

}  // namespace

TBudgetSection::TBudgetSection(QWidget* parent) : QGroupBox(parent)
{
    setupUi(this);
    setTitle(FromUtf8(BudgetTitle));
    BudgetLabel->setText(FromUtf8(BudgetCaption));
    Budget->setAccessibleName(FromUtf8(BudgetCaption));
    BudgetUnit->setText(QStringLiteral("tl"));
    Budget->setFixedWidth(Budget->fontMetrics().horizontalAdvance(QStringLiteral("9999999,99")) + 16);
    // Restored before the connection below, so that loading the text doesn't write it back. It is
    // kept as typed, unparsed, so a half-finished amount returns as it was.
    Budget->SetText(Settings().value(BudgetKey).toString());
    connect(Budget, &QLineEdit::textChanged, this, [](const QString& text) { Settings().setValue(BudgetKey, text); });
    AimLabel->setText(FromUtf8(AimCaption) + u':');
    MostChance->setText(FromUtf8(MostChanceAim));
    MostProfit->setText(FromUtf8(MostProfitAim));
    // Read alone, a button's text wouldn't tell what is being chosen, so the aim's caption goes
    // before it.
    MostChance->setAccessibleName(FromUtf8(AimCaption) + u' ' + FromUtf8(MostChanceAim));
    MostProfit->setAccessibleName(FromUtf8(AimCaption) + u' ' + FromUtf8(MostProfitAim));
    (Settings().value(AimKey).toString() == MostProfitValue ? MostProfit : MostChance)->setChecked(true);
    // toggled fires when the button goes off as well as on, so this one connection records both
    // aims.
    connect(MostProfit, &QRadioButton::toggled, this,
            [](bool profit) { Settings().setValue(AimKey, profit ? MostProfitValue : QStringLiteral("chance")); });
    BuildTicket->setText(FromUtf8(BuildTicketCommand));
    Undo->setText(FromUtf8(UndoCommand));
    // Ctrl+Z anywhere in the window but a field, whose own undo it stays.
    Undo->setShortcut(QKeySequence::Undo);
    Undo->setToolTip(Undo->shortcut().toString(QKeySequence::NativeText));
    // Stays off until SetUndoable(true) is called.
    Undo->setEnabled(false);
    CopyTicket->setText(FromUtf8(CopyTicketCommand));
    QPalette problems = BudgetProblems->palette();
    problems.setColor(QPalette::WindowText, QColor(160, 0, 0));
    BudgetProblems->setPalette(problems);
    BudgetProblems->hide();
    Verdict->hide();
    CurveTitle->setText(FromUtf8(BudgetCurveTitle));
    CurveTable->setHorizontalHeaderLabels({FromUtf8(CurveCombinationsColumn), FromUtf8(CurveCostColumn), FromUtf8(CurveChanceColumn)});
    CurveTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    CurveTable->verticalHeader()->setDefaultSectionSize(CurveTable->fontMetrics().height() + 8);
    CurveTable->setAccessibleName(FromUtf8(BudgetCurveTitle));
    // The casts give the braced list one element type; three different pointer types would not
    // compile here.
    for (QWidget* curve : {static_cast<QWidget*>(CurveTitle), static_cast<QWidget*>(Curve), static_cast<QWidget*>(CurveTable)})
        curve->hide();
}

std::string TBudgetSection::BudgetText() const { return Budget->Text().toStdString(); }
TBudgetAim TBudgetSection::Aim() const { return MostProfit->isChecked() ? TBudgetAim::MostProfit : TBudgetAim::MostChance; }

// The aim is read from the buttons at the time of the call, not taken from the ticket.
void TBudgetSection::Show(const TBudgetTicket& built)
{
    QStringList lines;
    for (const std::string& line : built.Problems) lines << FromUtf8(line);
    BudgetProblems->setText(lines.join(u'\n'));
    BudgetProblems->setVisible(!lines.isEmpty());
    const TBudgetReport report = ReportBudget(built, Aim(), LocaleDecimalSeparator());
    // One problem line is enough to hide the verdict, curve and table, and so is an empty verdict.
    const bool shown = lines.isEmpty() && !report.Verdict.empty();
    Verdict->setText(FromUtf8(report.Verdict));
    Verdict->setVisible(shown);
    // Zero rows when nothing is shown, so that no figures of an earlier ticket stay in the hidden
    // table.
    CurveTable->setRowCount(shown ? static_cast<int>(report.Rows.size()) : 0);
    for (int r = 0; r < CurveTable->rowCount(); ++r) {
        const TBudgetCurveRow& row = report.Rows[static_cast<std::size_t>(r)];
        int c = 0;
        for (const std::string& text : {row.Combinations, row.Cost, row.Chance}) {
            // setItem hands the item to the table, which deletes the one it replaces; filling the
            // table again leaks nothing.
            auto* item = new QTableWidgetItem(FromUtf8(text));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            QFont font = item->font();
            font.setBold(row.Chosen);
            item->setFont(font);
            CurveTable->setItem(r, c++, item);
        }
        // The chosen row is selected as well as bold, so the choice doesn't rest on the font
        // alone.
        if (row.Chosen) CurveTable->selectRow(r);
    }
    // Passed on even when hidden, so the curve doesn't keep the earlier ticket's points.
    Curve->SetReport(report);
    for (QWidget* curve : {static_cast<QWidget*>(CurveTitle), static_cast<QWidget*>(Curve), static_cast<QWidget*>(CurveTable)})
        curve->setVisible(shown);
    if (shown) FitHeight(CurveTable);  // once shown: a hidden table's header counts for nothing
}
