// SPDX-License-Identifier: MIT
#include "will_pays_form.h"

#include "accessible_factory.h"
#include "announcer.h"
#include "design_palette.h"
#include "entry_fields.h"
#include "named_combo_box.h"
#include "number_text.h"
#include "qt_text.h"
#include "will_pays.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>

#include <algorithm>

namespace {

constexpr int HorseColumns = 3;      // eight rows of three horses: narrow enough to stand beside the main window
constexpr int ControlsPerHorse = 4;  // number, AGF, scratched, eküri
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

}  // namespace

TWillPaysForm::TWillPaysForm(QWidget* owner, TFormState state) : QWidget(owner, Qt::Window), state_(std::move(state))
{
    InstallAccessibleInterface<TWillPaysForm, TWillPaysAccessible>();
    setupUi(this);
    setWindowTitle(FromUtf8(WillPaysTitle));
    setPalette(palette().resolve(DesignPalette()));
    // The main window's closing ends the program, whether this one is open or not.
    setAttribute(Qt::WA_QuitOnClose, false);

    LegCountLabel->setText(FromUtf8(LegCountCaption));
    LegCount->setAccessibleName(LegCountLabel->text());
    for (int count : {1, 2}) LegCount->addItem(QString::number(count), count);
    LegCount->setEnabled(false);  // until a pool gives it legs
    OpenLegLabel->setText(FromUtf8(OpenLegCaption));
    // Linux screen readers find a combo box's label by its buddy relation;
    // elsewhere it is the combo box's name.
    OpenLeg->setAccessibleName(OpenLegLabel->text());
    OpenLeg->setEnabled(false);
    OpenLeg->setSizeAdjustPolicy(QComboBox::AdjustToContents);  // a pair of legs is wider than one
    legs_[0] = {HorseFields, Substitute, {}, {}, {}};
    legs_[1] = {SecondHorseFields, SecondSubstitute, {}, {}, {}};
    SubstituteLabel->setText(FromUtf8(SubstituteCaption));
    SecondSubstituteLabel->setText(FromUtf8(SubstituteCaption));
    SubstituteRuleNote->setText(FromUtf8(SubstituteRule));
    QWidget* previous = BuildLeg(legs_[0], HorseGrid, QString(), OpenLeg);
    previous = BuildLeg(legs_[1], SecondHorseGrid, QStringLiteral("B"), previous);
    SecondHorseFields->hide();
    // The cards' area is as tall as one leg's card; with two it scrolls to the second.
    HorseCards->setFixedHeight(HorseFields->sizeHint().height());
    HorseCards->setMinimumWidth(HorseCardsContent->sizeHint().width() + HorseCards->verticalScrollBar()->sizeHint().width());
    SharedWinnerHint->setText(FromUtf8(::SharedWinnerHint));
    QPalette problems = CardProblems->palette();
    problems.setColor(QPalette::WindowText, QColor(160, 0, 0));
    CardProblems->setPalette(problems);
    CardProblems->hide();
    setTabOrder(previous, Table);
    setTabOrder(Table, PairTable);

    Table->setHorizontalHeaderLabels({FromUtf8(HorseColumn), FromUtf8(AgfColumn), FromUtf8(WinningCountColumn), FromUtf8(PayoutColumn)});
    Table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Table->verticalHeader()->setDefaultSectionSize(Table->fontMetrics().height() + 8);
    Table->setAccessibleName(FromUtf8(WillPaysTitle));
    PasteNotice->hide();
    announcer_ = new TAnnouncer(this);
    announcer_->setObjectName(QStringLiteral("Announcer"));

    PairTable->verticalHeader()->setDefaultSectionSize(Table->verticalHeader()->defaultSectionSize());
    PairTable->hide();
    PairNotes->hide();

    connect(OpenLeg, &QComboBox::activated, this, &TWillPaysForm::Refresh);
    connect(LegCount, &QComboBox::activated, this, &TWillPaysForm::Refresh);
    Refresh();
}

// A leg's horses in eight rows of three, each with its AGF field, scratched
// box and eküri chooser, then its substitute; ids carry the leg's tag
// (horse3, horseB3). Gives the last control, for the tab order.
QWidget* TWillPaysForm::BuildLeg(TLegControls& leg, QGridLayout* grid, const QString& tag, QWidget* previous)
{
    QGroupBox* group = leg.Group;
    group->setTitle(FromUtf8(HorseAgfsCaption));
    // Over each column of horses, what its controls are; each control names
    // itself to a screen reader, so these captions are for the eye alone.
    for (int column = 0; column < HorseColumns; ++column) {
        int at = column * ControlsPerHorse;
        for (std::string_view caption : {HorseColumn, AgfColumn, ScratchedColumn, EkuriColumn}) {
            auto* label = new QLabel(FromUtf8(caption), group);
            label->setAlignment(at % ControlsPerHorse == 0 ? Qt::AlignRight | Qt::AlignBottom : Qt::AlignHCenter | Qt::AlignBottom);
            QFont small = label->font();
            small.setPointSizeF(small.pointSizeF() * 0.8);
            label->setFont(small);
            grid->addWidget(label, 0, at++);
        }
    }
    grid->setHorizontalSpacing(4);
    for (int column = 1; column < HorseColumns; ++column) grid->setColumnMinimumWidth(column * ControlsPerHorse, 26);
    for (int horse = 1; horse <= MaxHorses; ++horse) {
        const int row = (horse - 1) / HorseColumns + 1, column = (horse - 1) % HorseColumns * ControlsPerHorse;
        auto* label = new QLabel(QString::number(horse), group);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* field = new TJvFloatEdit2(group);
        field->setObjectName(QStringLiteral("horse%1%2").arg(tag).arg(horse));
        // Named by itself, not through its label, whose "1" alone is all a screen reader would say.
        field->setAccessibleName(FromUtf8(HorseControlName(horse, AgfControl)));
        field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("99,99")) + 12);
        field->installEventFilter(this);
        auto* scratched = new QCheckBox(group);
        scratched->setObjectName(QStringLiteral("scratched%1%2").arg(tag).arg(horse));
        scratched->setAccessibleName(FromUtf8(HorseControlName(horse, ScratchedControl)));
        auto* ekuri = new TNamedComboBox(group);
        ekuri->setObjectName(QStringLiteral("ekuri%1%2").arg(tag).arg(horse));
        ekuri->setAccessibleName(FromUtf8(HorseControlName(horse, EkuriControl)));
        for (int e = 0; e <= MaxEkuris; ++e) ekuri->addItem(FromUtf8(EkuriChoice(e)), e);
        ekuri->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        ekuri->setMinimumContentsLength(3);
        grid->addWidget(label, row, column);
        grid->addWidget(field, row, column + 1);
        grid->addWidget(scratched, row, column + 2, Qt::AlignHCenter);
        grid->addWidget(ekuri, row, column + 3);
        for (QWidget* control : std::initializer_list<QWidget*>{field, scratched, ekuri}) {
            setTabOrder(previous, control);
            previous = control;
        }
        leg.Horses.push_back(field);
        leg.Scratched.push_back(scratched);
        leg.Ekuris.push_back(ekuri);
        connect(field, &QLineEdit::textChanged, this, &TWillPaysForm::Refresh);
        connect(field, &QLineEdit::textEdited, PasteNotice, &QLabel::clear);
        connect(scratched, &QCheckBox::toggled, this, &TWillPaysForm::Refresh);
        connect(ekuri, &QComboBox::currentIndexChanged, this, &TWillPaysForm::Refresh);
    }
    QComboBox* substitute = leg.Substitute;
    substitute->setAccessibleName(FromUtf8(SubstituteCaption));
    substitute->setSizeAdjustPolicy(QComboBox::AdjustToContents);  // the default's text names its horse
    substitute->addItem(FromUtf8(DefaultSubstituteChoice(0)), 0);
    for (int horse = 1; horse <= MaxHorses; ++horse) substitute->addItem(QString::number(horse), horse);
    substitute->setAccessibleDescription(FromUtf8(SubstituteRule));
    setTabOrder(previous, substitute);
    connect(substitute, &QComboBox::currentIndexChanged, this, &TWillPaysForm::Refresh);
    return substitute;
}

TLegCard TWillPaysForm::CardOf(const TLegControls& leg) const
{
    TLegCard card{{}, leg.Substitute->currentData().toInt()};
    for (std::size_t i = 0; i < leg.Horses.size(); ++i) {
        card.Horses.push_back({leg.Horses[i]->Text().toStdString(), leg.Scratched[i]->isChecked(), leg.Ekuris[i]->currentData().toInt()});
        // A scratched horse's AGF reads as struck out.
        QFont font = leg.Horses[i]->font();
        font.setStrikeOut(leg.Scratched[i]->isChecked());
        leg.Horses[i]->setFont(font);
    }
    return card;
}

void TWillPaysForm::SetFormState(TFormState state)
{
    state_ = std::move(state);
    Refresh();
}

TJvFloatEdit2* TWillPaysForm::HorseField(int horse, int leg) const
{
    return legs_.at(static_cast<std::size_t>(leg)).Horses.at(static_cast<std::size_t>(horse - 1));
}
QCheckBox* TWillPaysForm::ScratchedBox(int horse, int leg) const
{
    return legs_.at(static_cast<std::size_t>(leg)).Scratched.at(static_cast<std::size_t>(horse - 1));
}
QComboBox* TWillPaysForm::EkuriChooser(int horse, int leg) const
{
    return legs_.at(static_cast<std::size_t>(leg)).Ekuris.at(static_cast<std::size_t>(horse - 1));
}

// The chooser lists the chosen pool's legs, or with two legs to run its pairs
// of legs; the choice made last stays while the pool has it.
void TWillPaysForm::ShowLegs(std::optional<TBetType> pool, bool two)
{
    if (OpenLeg->count() > 0 && two == shownTwo_) {
        const int chosen = OpenLeg->currentData().toInt();
        if (two)
            openRaces_ = {chosen / 10, chosen % 10};
        else
            openRace_ = chosen;
    }
    LegCount->setEnabled(pool.has_value());
    if (pool == shownPool_ && two == shownTwo_) return;
    shownPool_ = pool;
    shownTwo_ = two;
    OpenLegLabel->setText(FromUtf8(two ? OpenLegsCaption : OpenLegCaption));
    OpenLeg->setAccessibleName(OpenLegLabel->text());
    const QSignalBlocker quiet(OpenLeg);
    OpenLeg->clear();
    OpenLeg->setEnabled(pool.has_value());
    if (!pool) return;
    if (two) {
        // A pair of legs a and b is the item's data 10 a + b.
        for (const auto& [a, b] : OpenLegPairs(*pool)) {
            OpenLeg->addItem(FromUtf8(OpenLegsLabel(a, b)), a * 10 + b);
            OpenLeg->setItemData(OpenLeg->count() - 1, FromUtf8(OpenLegsLabel(a, b, true)), Qt::AccessibleTextRole);
        }
        const auto [a, b] = OpenLegsOf(*pool, openRaces_.first, openRaces_.second);
        OpenLeg->setCurrentIndex(OpenLeg->findData(a * 10 + b));
        return;
    }
    for (int race : LegFieldsOf(*pool)) {
        OpenLeg->addItem(FromUtf8(RaceLabel(race)), race);
        OpenLeg->setItemData(OpenLeg->count() - 1, FromUtf8(SpokenRaceLabel(race)), Qt::AccessibleTextRole);
    }
    OpenLeg->setCurrentIndex(OpenLeg->findData(OpenLegOf(*pool, openRace_)));
}

// A leg's group named by its race, and its substitute's default naming the horse it takes.
void TWillPaysForm::ShowLeg(const TLegControls& leg, int race, int defaultSubstitute)
{
    leg.Group->setTitle(FromUtf8(LegGroupTitle(race)));
    leg.Group->setAccessibleName(FromUtf8(LegGroupTitle(race, true)));
    leg.Substitute->setItemText(0, FromUtf8(DefaultSubstituteChoice(defaultSubstitute)));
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
    const bool two = LegCount->currentData().toInt() == 2;
    ShowLegs(pool, two);
    SecondHorseFields->setVisible(two);
    const auto showMessage = [this](std::string_view text) {
        Message->setText(FromUtf8(text));
        Message->setVisible(!text.empty());
    };
    if (!pool) {
        showMessage(NoPoolMessage);
        CardProblems->hide();
        Table->setRowCount(0);
        Table->hide();
        PairTable->hide();
        CurrentRowNote->hide();
        PairNotes->hide();
        return;
    }
    const std::string separator = LocaleDecimalSeparator();
    if (two) {
        const int chosen = OpenLeg->currentData().toInt();
        const TPairPays matrix = CalculatePairPays(*pool, chosen / 10, chosen % 10, state_.Races, state_.Amount, state_.Divisor,
                                                   CardOf(legs_[0]), CardOf(legs_[1]), separator);
        ShowLeg(legs_[0], matrix.FirstRace, matrix.First.DefaultSubstitute);
        ShowLeg(legs_[1], matrix.SecondRace, matrix.Second.DefaultSubstitute);
        ShowProblems(matrix.Problems);
        showMessage(!matrix.Filled                                                ? MissingInputMessage
                    : !matrix.Problems.empty()                                    ? std::string_view()
                    : matrix.First.Shares.empty() || matrix.Second.Shares.empty() ? NoHorseMessage
                                                                                  : std::string_view());
        Table->hide();
        CurrentRowNote->hide();
        ShowPairs(matrix);
        return;
    }
    PairTable->hide();
    PairNotes->hide();
    const int open = OpenLegOf(*pool, OpenLeg->currentData().toInt());
    const TLegCard card = CardOf(legs_[0]);
    const TWillPays table = CalculateWillPays(*pool, open, state_.Races, state_.Amount, state_.Divisor, card, separator);
    ShowLeg(legs_[0], open, table.DefaultSubstitute);
    ShowProblems(table.Problems);
    showMessage(!table.Filled             ? MissingInputMessage
                : !table.Problems.empty() ? std::string_view()
                : table.Rows.empty()      ? NoHorseMessage
                                          : std::string_view());
    const bool shown = table.Filled && !table.Rows.empty();  // no rows beside the card's problems
    Table->setVisible(shown);
    Table->setAccessibleName(FromUtf8(WillPaysTitle) + QStringLiteral(", ") + FromUtf8(SpokenRaceLabel(open)));
    Table->clearSpans();
    Table->setRowCount(shown ? static_cast<int>(table.Rows.size()) + 1 : 0);
    bool anyCurrent = false;
    for (int r = 0; shown && r < static_cast<int>(table.Rows.size()); ++r) {
        const TWillPayRow& row = table.Rows[static_cast<std::size_t>(r)];
        anyCurrent = anyCurrent || row.Current;
        Table->setItem(r, 0, Cell(QString::number(row.Horse) + (row.Current ? QStringLiteral(" ►") : QString())));
        // A share that is more than the horse's own AGF says why.
        const std::string note = ShareNote(row.WithEkuri, row.WithScratched);
        Table->setItem(r, 1,
                       Cell(FromUtf8(row.Share.empty() ? card.Horses[static_cast<std::size_t>(row.Horse - 1)].Agf : row.Share) +
                            (note.empty() ? QString() : QStringLiteral(" (") + FromUtf8(note) + u')')));
        if (row.Computed) {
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
        Table->setItem(total, 2, Cell(QString::fromStdString(FormatWinningCount(table.WinningCountSum))));
        Table->setItem(total, 3, Cell(QString()));
        for (int c = 0; c < Table->columnCount(); ++c) {
            QFont bold = Table->font();
            bold.setBold(true);
            Table->item(total, c)->setFont(bold);
        }
    }
    CurrentRowNote->setText(QStringLiteral("► ") + FromUtf8(::CurrentRowNote(RaceLabel(open))));
    CurrentRowNote->setAccessibleName(FromUtf8(::CurrentRowNote(SpokenRaceLabel(open))));
    CurrentRowNote->setVisible(shown && anyCurrent);
}

// The matrix: the first leg's horses down the side, the second's across; a
// header is heard by its leg and number (and why it is marked), a cell shows
// the payout and is heard with the winning count as well.
void TWillPaysForm::ShowPairs(const TPairPays& matrix)
{
    const bool shown = matrix.Filled && matrix.Problems.empty() && !matrix.Cells.empty() && !matrix.Cells.front().empty();
    PairTable->setVisible(shown);
    PairTable->setAccessibleName(FromUtf8(PairPaysTitle) + QStringLiteral(", ") +
                                 FromUtf8(OpenLegsLabel(matrix.FirstRace, matrix.SecondRace, true)));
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
            QTableWidgetItem* item = cell.Computed ? Cell(QString::fromStdString(FormatPayout(cell.Estimate.PayoutPerWin)))
                                                   : Cell(FromUtf8(cell.Report), Qt::AlignLeft | Qt::AlignVCenter);
            const QString name = cell.Computed ? FromUtf8(PairCellName(cell.Estimate)) : FromUtf8(cell.Report);
            item->setData(Qt::AccessibleTextRole, name);
            item->setToolTip(name);
            if (matrix.CurrentRows[i] || matrix.CurrentColumns[j]) item->setBackground(CurrentRowColour);
            PairTable->setItem(static_cast<int>(i), static_cast<int>(j), item);
        }
    PairTable->resizeColumnsToContents();
    PairTable->setUpdatesEnabled(true);
}

// The first time it opens, the table stands beside the main window, on the
// side with room for it, so that both are seen at once; where neither side
// has room but the screen holds both, the main window moves aside as far as
// needed. Later the user's placing holds.
void TWillPaysForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (placed_ || event->spontaneous() || !screen()) return;
    placed_ = true;
    const QRect room = screen()->availableGeometry();
    // Before the window manager has framed it, its title bar is not counted yet.
    const int gap = 8, frameWidth = frameGeometry().width() - width();
    const int frameHeight = std::max(frameGeometry().height() - height(), 32);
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
    move(std::max(x, room.left()), std::clamp(main.top(), room.top(), std::max(room.top(), room.bottom() + 1 - height() - frameHeight)));
}

// Ctrl+V of a column or a line of numbers fills this horse and the next ones.
bool TWillPaysForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
        for (int leg : {0, 1})
            for (int horse = 1; horse <= MaxHorses; ++horse)
                if (watched == HorseField(horse, leg)) return PasteSpread(horse, leg);
    }
    return QWidget::eventFilter(watched, event);
}

bool TWillPaysForm::PasteSpread(int horse, int leg)
{
    const TPastedAgfs spread = SpreadPastedAgfs(Utf16View(QApplication::clipboard()->text()), horse);
    if (!spread.Spread) return false;  // one number: pasted as usual
    for (std::size_t i = 0; i < spread.Texts.size(); ++i)
        HorseField(horse + static_cast<int>(i), leg)->SetText(QString::fromStdU16String(spread.Texts[i]));
    const QString notice = QString::fromStdString(::PasteNotice(spread.Texts.size(), spread.Dropped));
    PasteNotice->setText(notice);
    PasteNotice->show();
    announcer_->Announce(notice);
    return true;
}
