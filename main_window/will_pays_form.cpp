// SPDX-License-Identifier: MIT
#include "will_pays_form.h"

#include "accessible_factory.h"
#include "announcer.h"
#include "budget_section.h"
#include "design_palette.h"
#include "entry_fields.h"
#include "fit_height.h"
#include "leg_card.h"
#include "number_text.h"
#include "qt_text.h"
#include "real_results.h"
#include "settings.h"
#include "ticket_chart.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QShowEvent>
#include <QSplitter>
#include <QStyle>

#include <algorithm>

namespace {

const QColor CurrentRowColour(255, 244, 194);

// A plain widget reads as a mere filler to a screen reader; this is a window,
// named by its title.
class TWillPaysAccessible : public QAccessibleWidget {
public:
    explicit TWillPaysAccessible(TWillPaysForm* form) : QAccessibleWidget(form, QAccessible::Window) {}
};

QTableWidgetItem* Cell(const QString& text, Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment);
    return item;
}

// The unit price changes with time and pool, so none is built in: the last
// one typed is kept in the desktop's settings for the next start.
const QString UnitPriceKey = QStringLiteral("ticket/unitPrice");
// Which scale the payouts are on, kept like every other choice: real results unless the rule was chosen.
const QString ScaleKey = QStringLiteral("tables/scale");
const QString PanesKey = QStringLiteral("tables/panes");
const QString RuleScaleValue = QStringLiteral("rule");

}  // namespace

TWillPaysForm::TWillPaysForm(QWidget* owner, TFormState state, TRealResults* results)
    : QWidget(owner, Qt::Window), state_(std::move(state)), results_(results)
{
    InstallAccessibleInterface<TWillPaysForm, TWillPaysAccessible>();
    setupUi(this);
    setWindowTitle(FromUtf8(WillPaysTitle));
    setPalette(palette().resolve(DesignPalette()));
    // The main window's closing ends the program, whether this one is open or not.
    setAttribute(Qt::WA_QuitOnClose, false);

    // The choosers are named by what they choose, their choice the value, as the eküri choosers are.
    LegCountLabel->setText(FromUtf8(LegCountCaption));
    LegCount->setAccessibleName(LegCountLabel->text());
    LegCount->setEnabled(false);  // until a pool gives it legs
    OpenLegLabel->setText(FromUtf8(OpenLegCaption));
    OpenLeg->setAccessibleName(OpenLegLabel->text());
    OpenLeg->setEnabled(false);
    OpenLeg->setSizeAdjustPolicy(QComboBox::AdjustToContents);  // a set of legs is wider than one
    LegTabs->setAccessibleName(FromUtf8(OpenLegsCaption));
    // At most six short tabs, which always fit: no scroll buttons to take the focus.
    LegTabs->setUsesScrollButtons(false);
    // As wide as a leg's card, which stands whole beside the main window.
    Scroll->setMinimumWidth(Card(LegFieldsOf(btPick6).back())->sizeHint().width() +
                            LegTabs->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) * 2 + ContentLayout->contentsMargins().left() +
                            ContentLayout->contentsMargins().right() + Scroll->verticalScrollBar()->sizeHint().width() + 8);
    // The cards and tables above, the ticket below, each scrolling on its own:
    // the ticket's figures and chart stay in sight while the marks change.
    Panes->setStretchFactor(0, 3);
    Panes->setStretchFactor(1, 2);
    Panes->restoreState(Settings().value(PanesKey).toByteArray());
    connect(Panes, &QSplitter::splitterMoved, this, [this] { Settings().setValue(PanesKey, Panes->saveState()); });
    SharedWinnerHint->setText(FromUtf8(::SharedWinnerHint));
    ScaleLabel->setText(FromUtf8(ScaleCaption) + u':');
    ScaleReal->setText(FromUtf8(RealScale));
    ScaleRule->setText(FromUtf8(RuleScale));
    ScaleReal->setAccessibleName(FromUtf8(ScaleCaption) + u' ' + FromUtf8(RealScale));
    ScaleRule->setAccessibleName(FromUtf8(ScaleCaption) + u' ' + FromUtf8(RuleScale));
    (Settings().value(ScaleKey).toString() == RuleScaleValue ? ScaleRule : ScaleReal)->setChecked(true);
    QPalette problems = CardProblems->palette();
    problems.setColor(QPalette::WindowText, QColor(160, 0, 0));
    CardProblems->setPalette(problems);
    TicketProblems->setPalette(problems);
    CardProblems->hide();

    Table->setHorizontalHeaderLabels({FromUtf8(HorseColumn), FromUtf8(AgfColumn), FromUtf8(WinningCountColumn), FromUtf8(PayoutColumn)});
    Table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Table->verticalHeader()->setDefaultSectionSize(Table->fontMetrics().height() + 8);
    Table->setAccessibleName(FromUtf8(WillPaysTitle));
    PasteNotice->hide();
    announcer_ = new TAnnouncer(this);
    announcer_->setObjectName(QStringLiteral("Announcer"));
    PairTable->verticalHeader()->setDefaultSectionSize(Table->verticalHeader()->defaultSectionSize());
    PairTable->hide();
    PairCaption->hide();
    PairNotes->hide();

    // The ticket: its fields, its figures' captions, and its chart's table.
    TicketGroup->setTitle(FromUtf8(TicketTitle));
    UnitPriceLabel->setText(FromUtf8(UnitPriceCaption));
    UnitPriceUnit->setText(QStringLiteral("tl"));
    MisliLabel->setText(FromUtf8(MisliCaption));
    UnitPrice->setAccessibleName(FromUtf8(UnitPriceCaption));
    Misli->setAccessibleName(FromUtf8(MisliCaption));
    for (QLineEdit* field : {static_cast<QLineEdit*>(UnitPrice), static_cast<QLineEdit*>(Misli)})
        field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("99999,99")) + 16);
    UnitPrice->SetText(Settings().value(UnitPriceKey).toString());
    Misli->SetValue(1);
    TicketHint->setText(FromUtf8(::TicketHint));
    CombinationsLabel->setText(FromUtf8(CombinationsCaption) + u':');
    CostLabel->setText(FromUtf8(CostCaption) + u':');
    ChanceLabel->setText(FromUtf8(ChanceCaption) + QStringLiteral(" (") + FromUtf8(MarketWords) + QStringLiteral("):"));
    LowestLabel->setText(FromUtf8(LowestCaption) + u':');
    MedianLabel->setText(FromUtf8(MedianCaption) + u':');
    HighestLabel->setText(FromUtf8(HighestCaption) + u':');
    ProfitLabel->setText(FromUtf8(ProfitCaption) + u':');
    // Each figure is heard with its caption.
    for (auto [caption, value] : {std::pair{CombinationsLabel, CombinationsValue},
                                  {CostLabel, CostValue},
                                  {ChanceLabel, ChanceValue},
                                  {LowestLabel, LowestValue},
                                  {MedianLabel, MedianValue},
                                  {HighestLabel, HighestValue},
                                  {ProfitLabel, ProfitValue}}) {
        caption->setBuddy(value);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        QFont bold = value->font();
        bold.setBold(true);
        value->setFont(bold);
    }
    ChartTitle->setText(FromUtf8(::ChartTitle));
    // Room above the line for a capital's dots ("Ö"): many fonts draw them past their ascent, which a label's height holds.
    ChartTitle->setContentsMargins(0, ChartTitle->fontMetrics().height() / 4, 0, 0);
    ChartTable->setHorizontalHeaderLabels({FromUtf8(RangeColumn), FromUtf8(ChanceColumn)});
    ChartTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ChartTable->verticalHeader()->setDefaultSectionSize(Table->verticalHeader()->defaultSectionSize());
    ChartTable->setAccessibleName(FromUtf8(::ChartTitle));
    budget_ = new TBudgetSection(TicketContent);
    budget_->setObjectName(QStringLiteral("BudgetSection"));
    TicketContentLayout->insertWidget(TicketContentLayout->indexOf(TicketGroup) + 1, budget_);
    connect(budget_->BuildTicket, &QPushButton::clicked, this, &TWillPaysForm::BuildBudget);
    connect(budget_->Undo, &QPushButton::clicked, this, &TWillPaysForm::UndoBudget);
    connect(budget_->CopyTicket, &QPushButton::clicked, this, &TWillPaysForm::CopyTicket);

    connect(LegCount, &QComboBox::activated, this, &TWillPaysForm::Refresh);
    connect(OpenLeg, &QComboBox::activated, this, [this] {
        // A set of legs is the item's data: its races as digits, "356".
        const QString races = OpenLeg->currentData().toString();
        std::vector<int>& chosen = chosen_[static_cast<std::size_t>(races.size() - 1)];
        chosen.clear();
        for (QChar race : races) chosen.push_back(race.digitValue());
        Refresh();
    });
    // The price and the misli change the cost: it is told as a mark's change is.
    connect(UnitPrice, &QLineEdit::textChanged, this, [this](const QString& text) {
        Settings().setValue(UnitPriceKey, text);
        CardChanged(true);
    });
    connect(Misli, &QLineEdit::textChanged, this, [this] { CardChanged(true); });
    connect(ScaleReal, &QRadioButton::toggled, this, [this](bool real) {
        Settings().setValue(ScaleKey, real ? QStringLiteral("real") : RuleScaleValue);
        Refresh();
    });
    connect(results_, &TRealResults::Changed, this, &TWillPaysForm::Refresh);
    connect(LegTabs, &QTabWidget::currentChanged, this, [this] { PasteNotice->hide(); });
    Refresh();
}

TLegCardWidget* TWillPaysForm::Card(int race)
{
    TLegCardWidget*& card = cards_.at(static_cast<std::size_t>(race - 1));
    if (!card) {
        card = new TLegCardWidget(
            race, [this](int r, int horse) { return PasteTable(r, horse); }, this);
        card->hide();
        connect(card, &TLegCardWidget::Changed, this, &TWillPaysForm::CardChanged);
        connect(card, &TLegCardWidget::Pasted, this, [this](const QString& notice) {
            PasteNotice->setText(notice);
            PasteNotice->show();
            announcer_->Announce(notice);
        });
    }
    return card;
}

const TPoolFit* TWillPaysForm::Today() const { return ScaleReal->isChecked() && state_.Pool ? results_->Fit(*state_.Pool) : nullptr; }

void TWillPaysForm::CardChanged(bool mark)
{
    announceTicket_ = announceTicket_ || mark;
    Refresh();
}

void TWillPaysForm::SetFormState(TFormState state)
{
    state_ = std::move(state);
    Refresh();
}

// How many legs run (1 to the pool's legs), and which: the chooser lists
// every set of that many of the pool's legs; the choice made last for that
// many stays while the pool has it.
void TWillPaysForm::ShowChoosers(std::optional<TBetType> pool)
{
    const int legs = pool ? BetTypes[*pool].Legs : 0;
    const int count = std::clamp(LegCount->currentData().toInt(), 1, std::max(legs, 1));
    LegCount->setEnabled(pool.has_value());
    OpenLeg->setEnabled(pool.has_value());
    if (!pool) {
        open_.clear();
        return;
    }
    open_ = LegsToRunOf(*pool, chosen_[static_cast<std::size_t>(count - 1)]);
    if (static_cast<int>(open_.size()) != count) open_ = LegsToRunOf(*pool, std::vector<int>(static_cast<std::size_t>(count), 0));
    if (pool != shownPool_ || count != shownCount_) {
        shownPool_ = pool;
        shownCount_ = count;
        const QSignalBlocker quietCount(LegCount), quietLegs(OpenLeg);
        LegCount->clear();
        for (int n = 1; n <= legs; ++n) LegCount->addItem(QString::number(n), n);
        LegCount->setCurrentIndex(count - 1);
        OpenLegLabel->setText(FromUtf8(count > 1 ? OpenLegsCaption : OpenLegCaption));
        OpenLeg->setAccessibleName(OpenLegLabel->text());
        OpenLeg->clear();
        for (const std::vector<int>& set : OpenLegSets(*pool, count)) {
            QString races;
            for (int race : set) races += QString::number(race);
            OpenLeg->addItem(FromUtf8(OpenLegsLabel(set)), races);
            OpenLeg->setItemData(OpenLeg->count() - 1, FromUtf8(OpenLegsLabel(set, true)), Qt::AccessibleTextRole);
        }
    }
    QString races;
    for (int race : open_) races += QString::number(race);
    const QSignalBlocker quiet(OpenLeg);
    OpenLeg->setCurrentIndex(OpenLeg->findData(races));
}

// A tab for each leg to run, named by its race, heard in words; its card under it.
void TWillPaysForm::ShowTabs()
{
    bool same = LegTabs->count() == static_cast<int>(open_.size());
    for (std::size_t i = 0; same && i < open_.size(); ++i) same = LegTabs->widget(static_cast<int>(i)) == Card(open_[i]);
    if (same) return;
    const QSignalBlocker quiet(LegTabs);
    while (LegTabs->count() > 0) LegTabs->removeTab(0);
    for (int race : open_) {
        TLegCardWidget* card = Card(race);
        const int index = LegTabs->addTab(card, FromUtf8(RaceLabel(race)));
        LegTabs->tabBar()->setAccessibleTabName(index, FromUtf8(SpokenRaceLabel(race)));
    }
    // Other legs to run show the first one's card. The tabs show one card at a
    // time: a card shown by hand would stay drawn over the others.
    LegTabs->setCurrentIndex(0);
    LegTabs->currentWidget()->show();
    LegTabs->tabBar()->setVisible(open_.size() > 1);
    // From the tabs through the card shown (the others' controls are hidden, and passed over), then on to the figures.
    // With one leg the tabs are hidden, and a hidden step in the chain would hold the focus where it is.
    QWidget* previous = open_.size() > 1 ? static_cast<QWidget*>(LegTabs) : ScaleRule;
    for (int race : open_)
        for (QWidget* control : Card(race)->TabChain()) {
            setTabOrder(previous, control);
            previous = control;
        }
    setTabOrder(previous, Table);
}

// A card's contradictions in red, told to a screen reader as they change, as
// the page's status line is.
void TWillPaysForm::ShowProblems(const std::vector<std::string>& lines)
{
    QStringList problems;
    for (const std::string& line : lines) problems << FromUtf8(line);
    const QString problemText = problems.join(u'\n');
    CardProblems->setText(problemText);
    CardProblems->setVisible(!problems.isEmpty());
    if (problemText != shownProblems_ && !problemText.isEmpty()) announcer_->Announce(problems.join(u' '));
    shownProblems_ = problemText;
}

void TWillPaysForm::Refresh()
{
    const std::optional<TBetType> pool = state_.Pool;
    ShowChoosers(pool);
    ShowTabs();
    LegTabs->setVisible(pool.has_value());
    const auto showMessage = [this](std::string_view text) {
        Message->setText(FromUtf8(text));
        Message->setVisible(!text.empty());
    };
    const bool one = open_.size() == 1, two = open_.size() == 2;
    if (!one) {
        Table->hide();
        CurrentRowNote->hide();
    }
    if (!two) {
        PairTable->hide();
        PairCaption->hide();
        PairNotes->hide();
    }
    if (!pool) {
        showMessage(NoPoolMessage);
        CardProblems->hide();
        Table->setRowCount(0);
        TicketScroll->hide();
        announceTicket_ = false;
        return;
    }
    const std::string separator = LocaleDecimalSeparator();
    std::vector<TTicketLeg> legs;
    for (int race : open_) {
        legs.push_back(Card(race)->Card());
        Card(race)->Show(ReadLegCard(legs.back().Card, separator).DefaultSubstitute);
    }
    // The scale, named for what it is; on real results, what they rest on (and that a pooled model stands in, where it does).
    const TPoolFit* today = Today();
    const TPoolFit* fit = results_->Fit(*pool);
    ScaleNote->setText(ScaleReal->isChecked() ? (fit ? FromUtf8(TodayBasis(*fit)) : FromUtf8(NoRealResultsMessage))
                                              : FromUtf8(RuleScaleNote));
    const TTicket ticket = CalculateTicket(*pool, open_, state_.Races, state_.Amount, state_.Divisor, legs, UnitPrice->Text().toStdString(),
                                           Misli->Text().toStdString(), separator, today);
    const bool marked = std::any_of(legs.begin(), legs.end(), [](const TTicketLeg& leg) {
        return std::find(leg.Marks.begin(), leg.Marks.end(), true) != leg.Marks.end();
    });
    ShowTicket(ticket, marked);
    shownTicket_ = ticket;
    if (one) {
        const TWillPays table =
            CalculateWillPays(*pool, open_[0], state_.Races, state_.Amount, state_.Divisor, legs[0].Card, separator, today);
        ShowProblems(table.Problems);
        showMessage(!table.Filled             ? MissingInputMessage
                    : !table.Problems.empty() ? std::string_view()
                    : table.Rows.empty()      ? NoHorseMessage
                                              : std::string_view());
        ShowTable(table, legs[0].Card, open_[0]);
    } else if (two) {
        const TPairPays matrix = CalculatePairPays(*pool, open_[0], open_[1], state_.Races, state_.Amount, state_.Divisor, legs[0].Card,
                                                   legs[1].Card, separator, today);
        ShowProblems(matrix.Problems);
        showMessage(!matrix.Filled                                                ? MissingInputMessage
                    : !matrix.Problems.empty()                                    ? std::string_view()
                    : matrix.First.Shares.empty() || matrix.Second.Shares.empty() ? NoHorseMessage
                                                                                  : std::string_view());
        ShowPairs(matrix);
    } else {
        // With three legs or more the ticket is the answer, its lines the card's.
        ShowProblems({});
        showMessage(ticket.Problems.empty() && !ticket.Filled && marked ? MissingInputMessage : std::string_view());
    }
}

void TWillPaysForm::ShowTable(const TWillPays& table, const TLegCard& card, int open)
{
    const bool shown = table.Filled && !table.Rows.empty();  // no rows beside the card's problems
    Table->setVisible(shown);
    // The scale is said once, in the table's name.
    Table->setAccessibleName(FromUtf8(WillPaysTitle) + QStringLiteral(", ") + FromUtf8(SpokenRaceLabel(open)) + QStringLiteral(", ") +
                             FromUtf8(Today() ? RealScale : RuleScale));
    Table->clearSpans();
    Table->setRowCount(shown ? static_cast<int>(table.Rows.size()) + 1 : 0);
    bool anyCurrent = false;
    const std::string separator = LocaleDecimalSeparator();
    for (int r = 0; shown && r < static_cast<int>(table.Rows.size()); ++r) {
        const TWillPayRow& row = table.Rows[static_cast<std::size_t>(r)];
        anyCurrent = anyCurrent || row.Current;
        Table->setItem(r, 0, Cell(QString::number(row.Horse) + (row.Current ? QStringLiteral(" ►") : QString())));
        // A share that is more than the horse's own AGF says why.
        const std::string note = ShareNote(row.WithEkuri, row.WithScratched);
        Table->setItem(r, 1,
                       Cell(FromUtf8(row.Share.empty() ? card.Horses[static_cast<std::size_t>(row.Horse - 1)].Agf : row.Share) +
                            (note.empty() ? QString() : QStringLiteral(" (") + FromUtf8(note) + u')')));
        if (row.Computed && row.Today) {
            Table->setItem(r, 2, Cell(FromUtf8(TodayWinningCount(*row.Today))));
            Table->setItem(r, 3, Cell(FromUtf8(TodayPayout(*row.Today, separator))));
            Table->item(r, 3)->setToolTip(FromUtf8(TodayCellName(*row.Today, separator)));
        } else if (row.Computed) {
            Table->setItem(r, 2, Cell(QString::fromStdString(FormatWinningCount(row.Estimate.WinningCount))));
            Table->setItem(r, 3, Cell(QString::fromStdString(FormatPayout(row.Estimate.PayoutPerWin))));
        } else {
            Table->setItem(r, 2, Cell(FromUtf8(row.Report), Qt::AlignLeft | Qt::AlignVCenter));
            Table->setItem(r, 3, Cell(QString()));
            Table->setSpan(r, 2, 1, 2);
        }
        if (row.Current) {
            for (int c = 0; c < Table->columnCount(); ++c) {
                Table->item(r, c)->setBackground(CurrentRowColour);
                Table->item(r, c)->setToolTip(FromUtf8(::CurrentRowNote(RaceLabel(open))));
            }
            // Heard as "3, altıncı koşu alanındaki AGF", not as the arrow's name.
            Table->item(r, 0)->setData(Qt::AccessibleTextRole, QString::number(row.Horse) + QStringLiteral(", ") +
                                                                   FromUtf8(::CurrentRowNote(SpokenRaceLabel(open))));
        }
    }
    if (shown) {
        const int total = static_cast<int>(table.Rows.size());
        Table->setItem(total, 0, Cell(FromUtf8(TotalRow)));
        Table->setItem(total, 1, Cell(FromUtf8(FormatFloat(table.AgfSum, separator))));
        // The rule's counts add up to its whole; the estimate's implied counts are no such sum.
        Table->setItem(total, 2, Cell(Today() ? QString() : QString::fromStdString(FormatWinningCount(table.WinningCountSum))));
        Table->setItem(total, 3, Cell(QString()));
        for (int c = 0; c < Table->columnCount(); ++c) {
            QFont bold = Table->font();
            bold.setBold(true);
            Table->item(total, c)->setFont(bold);
        }
    }
    FitHeight(Table);
    CurrentRowNote->setText(QStringLiteral("► ") + FromUtf8(::CurrentRowNote(RaceLabel(open))));
    CurrentRowNote->setAccessibleName(FromUtf8(::CurrentRowNote(SpokenRaceLabel(open))));
    CurrentRowNote->setVisible(shown && anyCurrent);
}

// The matrix: the first leg's horses down the side, the second's across, as
// its caption says; a header is heard by its leg and number (and why it is
// marked), a cell shows the payout and is heard with the winning count as well.
void TWillPaysForm::ShowPairs(const TPairPays& matrix)
{
    const bool shown = matrix.Filled && matrix.Problems.empty() && !matrix.Cells.empty() && !matrix.Cells.front().empty();
    PairTable->setVisible(shown);
    PairCaption->setVisible(shown);
    PairCaption->setText(FromUtf8(PairPaysTitle) + QStringLiteral(": ") + FromUtf8(RaceLabel(matrix.FirstRace)) + QStringLiteral(" ↓   ") +
                         FromUtf8(RaceLabel(matrix.SecondRace)) + QStringLiteral(" →"));
    PairTable->setAccessibleName(FromUtf8(PairPaysTitle) + QStringLiteral(", ") +
                                 FromUtf8(OpenLegsLabel(matrix.FirstRace, matrix.SecondRace, true)) + QStringLiteral(", ") +
                                 FromUtf8(Today() ? RealScale : RuleScale));
    PairTable->setRowCount(shown ? static_cast<int>(matrix.First.Shares.size()) : 0);
    PairTable->setColumnCount(shown ? static_cast<int>(matrix.Second.Shares.size()) : 0);
    const bool anyRow = std::find(matrix.CurrentRows.begin(), matrix.CurrentRows.end(), true) != matrix.CurrentRows.end();
    const bool anyColumn = std::find(matrix.CurrentColumns.begin(), matrix.CurrentColumns.end(), true) != matrix.CurrentColumns.end();
    PairNotes->setVisible(shown && (anyRow || anyColumn));
    QStringList notes;
    if (anyRow) notes << QStringLiteral("► ") + FromUtf8(::CurrentRowNote(RaceLabel(matrix.FirstRace)));
    if (anyColumn) notes << QStringLiteral("▼ ") + FromUtf8(::CurrentRowNote(RaceLabel(matrix.SecondRace)));
    PairNotes->setText(notes.join(QStringLiteral("    ")));
    if (!shown) return;
    // Filled whole, then sized once: sized by contents at every item, 576 cells take a second.
    PairTable->setUpdatesEnabled(false);
    const auto header = [](int race, const TLegShare& share, bool current, const QString& text) {
        auto* item = new QTableWidgetItem(text);
        item->setData(Qt::AccessibleTextRole, FromUtf8(PairHeaderName(race, share.Horse, current)));
        item->setToolTip(FromUtf8(share.Text) + (current ? QStringLiteral(", ") + FromUtf8(::CurrentRowNote(RaceLabel(race))) : QString()));
        if (current) item->setBackground(CurrentRowColour);
        return item;
    };
    for (std::size_t i = 0; i < matrix.First.Shares.size(); ++i) {
        const TLegShare& share = matrix.First.Shares[i];
        const QString text = QStringLiteral("%1  %2").arg(share.Horse).arg(FromUtf8(share.Text));
        PairTable->setVerticalHeaderItem(static_cast<int>(i), header(matrix.FirstRace, share, matrix.CurrentRows[i],
                                                                     matrix.CurrentRows[i] ? text + QStringLiteral(" ►") : text));
    }
    for (std::size_t j = 0; j < matrix.Second.Shares.size(); ++j) {
        const TLegShare& share = matrix.Second.Shares[j];
        const QString text = QStringLiteral("%1\n%2").arg(share.Horse).arg(FromUtf8(share.Text));
        PairTable->setHorizontalHeaderItem(static_cast<int>(j), header(matrix.SecondRace, share, matrix.CurrentColumns[j],
                                                                       matrix.CurrentColumns[j] ? text + QStringLiteral(" ▼") : text));
    }
    for (std::size_t i = 0; i < matrix.Cells.size(); ++i)
        for (std::size_t j = 0; j < matrix.Cells[i].size(); ++j) {
            const TPairCell& cell = matrix.Cells[i][j];
            const std::string separator = LocaleDecimalSeparator();
            QTableWidgetItem* item = cell.Computed && cell.Today ? Cell(FromUtf8(TodayPayout(*cell.Today, separator)))
                                     : cell.Computed             ? Cell(QString::fromStdString(FormatPayout(cell.Estimate.PayoutPerWin)))
                                                                 : Cell(FromUtf8(cell.Report), Qt::AlignLeft | Qt::AlignVCenter);
            const QString name = cell.Computed && cell.Today ? FromUtf8(TodayCellName(*cell.Today, separator))
                                 : cell.Computed             ? FromUtf8(PairCellName(cell.Estimate))
                                                             : FromUtf8(cell.Report);
            item->setData(Qt::AccessibleTextRole, name);
            item->setToolTip(name);
            if (matrix.CurrentRows[i] || matrix.CurrentColumns[j]) item->setBackground(CurrentRowColour);
            PairTable->setItem(static_cast<int>(i), static_cast<int>(j), item);
        }
    PairTable->resizeColumnsToContents();
    FitHeight(PairTable);
    PairTable->setUpdatesEnabled(true);
}

// The ticket's figures, each line hidden until it has one; its chart and
// the chart's table; told to a screen reader when a mark changed.
void TWillPaysForm::ShowTicket(const TTicket& ticket, bool marked)
{
    const std::string separator = LocaleDecimalSeparator();
    TicketScroll->show();
    TicketHint->setVisible(!marked);
    QStringList problems;
    for (const std::string& line : ticket.Problems) problems << FromUtf8(line);
    TicketProblems->setText(problems.join(u'\n'));
    TicketProblems->setVisible(marked && !problems.isEmpty());
    const QString costText = ticket.Cost ? FromUtf8(*ticket.Cost) + QStringLiteral(" tl") : FromUtf8(NoUnitPriceMessage);
    const double chance = ChanceOf(ticket.CoveredMass, ticket.RunningMass);
    const bool figures = marked && ticket.Problems.empty();
    const auto set = [](QLabel* caption, QLabel* value, const QString& text) {
        caption->setVisible(!text.isEmpty());
        value->setVisible(!text.isEmpty());
        value->setText(text);
    };
    set(CombinationsLabel, CombinationsValue, marked ? QString::number(ticket.Combinations) : QString());
    set(CostLabel, CostValue, marked ? costText : QString());
    set(ChanceLabel, ChanceValue,
        figures ? FromUtf8(FormatChancePercent(chance, separator)) + QStringLiteral(" (") + FromUtf8(FormatChanceOneIn(chance, separator)) +
                      u')'
                : QString());
    const auto outcome = [&](const std::optional<TTicketOutcome>& o) {
        return figures && o
                   ? FromUtf8(ReturnText(ticket, *o, separator)) + QStringLiteral("   ") + FromUtf8(OutcomeHorses(ticket.Races, o->Horses))
                   : QString();
    };
    set(LowestLabel, LowestValue, outcome(ticket.Lowest));
    set(MedianLabel, MedianValue, outcome(ticket.Median));
    set(HighestLabel, HighestValue, outcome(ticket.Highest));
    set(ProfitLabel, ProfitValue,
        figures && ticket.ProfitMass && ticket.Lowest
            ? FromUtf8(FormatChancePercent(ChanceOf(*ticket.ProfitMass, ticket.RunningMass), separator)) + QStringLiteral(" (") +
                  FromUtf8(ProfitOfHits(ticket, separator)) + u')'
            : QString());
    QStringList apart;
    for (const TTicketApart& a : ticket.Apart)
        apart << QStringLiteral("%1 × %2 (%3)")
                     .arg(a.Outcomes)
                     .arg(FromUtf8(a.Report))
                     .arg(FromUtf8(FormatChancePercent(ChanceOf(a.Mass, ticket.RunningMass), separator)));
    TicketApart->setText(apart.join(u'\n'));
    TicketApart->setVisible(figures && !apart.isEmpty());
    QStringList notes;
    for (const std::string& note : ticket.Notes) notes << FromUtf8(note);
    TicketNotes->setText(notes.join(u'\n'));
    TicketNotes->setVisible(marked && !notes.isEmpty());

    const bool chart = figures && !ticket.Bins.empty();
    ChartTitle->setVisible(chart);
    TicketChart->setVisible(chart);
    ChartTable->setVisible(chart);
    ChartTable->setRowCount(chart ? static_cast<int>(ticket.Bins.size()) : 0);
    std::vector<TTicketChart::TBar> bars;
    double most = 0;
    for (std::size_t i = 0; chart && i < ticket.Bins.size(); ++i) {
        const TTicketBin& bin = ticket.Bins[i];
        const double value = ChanceOf(bin.Mass, ticket.RunningMass);
        bars.push_back({value, FromUtf8(AxisLabel(bin.FromTenths, separator))});
        most = std::max(most, value);
        ChartTable->setItem(static_cast<int>(i), 0, Cell(FromUtf8(FormatRange(bin.FromTenths, bin.ToTenths, separator))));
        ChartTable->setItem(static_cast<int>(i), 1, Cell(FromUtf8(FormatChancePercent(value, separator))));
    }
    TicketChart->SetBars(std::move(bars), FromUtf8(FormatChancePercent(most, separator)), CostMarkOf(ticket, separator));
    if (chart) FitHeight(ChartTable);

    if (announceTicket_)
        announcer_->Announce(
            FromUtf8(TicketAnnouncement(ticket.Combinations, costText.toStdString(),
                                        ticket.Problems.empty() ? FormatChancePercent(chance, separator) : std::string())));
    announceTicket_ = false;
}

// A table of AGFs pasted into a horse's field: its columns fill that leg and
// the next legs to run.
bool TWillPaysForm::PasteTable(int race, int horse)
{
    const auto at = std::find(open_.begin(), open_.end(), race);
    if (at == open_.end()) return false;
    // Each field filled refreshes the window, which settles the legs anew: they are read first.
    const std::vector<int> legs(at, open_.end());
    const TPastedTable table = SpreadPastedTable(Utf16View(QApplication::clipboard()->text()), horse, static_cast<int>(legs.size()));
    if (!table.Table) return false;
    std::size_t filled = 0;
    for (std::size_t c = 0; c < table.Columns.size(); ++c)
        for (std::size_t i = 0; i < table.Columns[c].size(); ++i, ++filled)
            Card(legs[c])->Field(horse + static_cast<int>(i))->SetText(QString::fromStdU16String(table.Columns[c][i]));
    const QString notice = QString::fromStdString(TablePasteNotice(table.Columns.size(), filled, table.Dropped));
    PasteNotice->setText(notice);
    PasteNotice->show();
    announcer_->Announce(notice);
    return true;
}

// The first time it opens, the window stands beside the main window, on the
// side with room for it, so that both are seen at once; where neither side
// has room but the screen holds both, the main window moves aside as far as
// needed. Later the user's placing holds.
void TWillPaysForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (placed_ || event->spontaneous() || !screen()) return;
    placed_ = true;
    const QRect room = screen()->availableGeometry();
    // Before the window manager has framed it, its title bar is not counted
    // yet, and a move places the window's inside, not its frame: the title
    // bar is then guessed, and the inside placed under it.
    constexpr int GuessedTitleBar = 24, GuessedBorder = 8;
    const bool framed = frameGeometry().height() > height();
    const int gap = 8, frameWidth = frameGeometry().width() - width();
    const int frameHeight = framed ? frameGeometry().height() - height() : GuessedTitleBar + GuessedBorder;
    const int titleBar = framed ? 0 : GuessedTitleBar;
    if (height() + frameHeight > room.height()) resize(width(), room.height() - frameHeight);
    QWidget* owner = parentWidget();
    QRect main = owner->frameGeometry();
    const int width = this->width() + frameWidth;
    int x = 0;
    if (main.right() + gap + width <= room.right()) {
        x = main.right() + gap;
    } else if (main.left() - gap - width >= room.left()) {
        x = main.left() - gap - width;
    } else if (main.width() + gap + width <= room.width()) {
        owner->move(std::max(room.left(), room.right() + 1 - width - gap - main.width()), main.top());
        main = owner->frameGeometry();
        x = main.right() + gap;
    } else {
        x = room.right() - width;
    }
    move(std::max(x, room.left()),
         std::clamp(main.top(), room.top(), std::max(room.top(), room.bottom() + 1 - height() - frameHeight)) + titleBar);
}
