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
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QScreen>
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

    OpenLegLabel->setText(FromUtf8(OpenLegCaption));
    // Linux screen readers find a combo box's label by its buddy relation;
    // elsewhere it is the combo box's name.
    OpenLeg->setAccessibleName(OpenLegLabel->text());
    OpenLeg->setEnabled(false);  // until a pool gives it legs
    HorseFields->setTitle(FromUtf8(HorseAgfsCaption));
    // Over each column of horses, what its controls are; each control names
    // itself to a screen reader, so these captions are for the eye alone.
    for (int column = 0; column < HorseColumns; ++column) {
        int at = column * ControlsPerHorse;
        for (std::string_view caption : {HorseColumn, AgfColumn, ScratchedColumn, EkuriColumn}) {
            auto* label = new QLabel(FromUtf8(caption), HorseFields);
            label->setAlignment(at % ControlsPerHorse == 0 ? Qt::AlignRight | Qt::AlignBottom : Qt::AlignHCenter | Qt::AlignBottom);
            QFont small = label->font();
            small.setPointSizeF(small.pointSizeF() * 0.8);
            label->setFont(small);
            HorseGrid->addWidget(label, 0, at++);
        }
    }
    HorseGrid->setHorizontalSpacing(4);
    for (int column = 1; column < HorseColumns; ++column) HorseGrid->setColumnMinimumWidth(column * ControlsPerHorse, 26);
    QWidget* previous = OpenLeg;
    for (int horse = 1; horse <= MaxHorses; ++horse) {
        const int row = (horse - 1) / HorseColumns + 1, column = (horse - 1) % HorseColumns * ControlsPerHorse;
        auto* label = new QLabel(QString::number(horse), HorseFields);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* field = new TJvFloatEdit2(HorseFields);
        field->setObjectName(QStringLiteral("horse%1").arg(horse));
        // Named by itself, not through its label, whose "1" alone is all a screen reader would say.
        field->setAccessibleName(FromUtf8(HorseControlName(horse, AgfControl)));
        field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("99,99")) + 12);
        field->installEventFilter(this);
        auto* scratched = new QCheckBox(HorseFields);
        scratched->setObjectName(QStringLiteral("scratched%1").arg(horse));
        scratched->setAccessibleName(FromUtf8(HorseControlName(horse, ScratchedControl)));
        auto* ekuri = new TNamedComboBox(HorseFields);
        ekuri->setObjectName(QStringLiteral("ekuri%1").arg(horse));
        ekuri->setAccessibleName(FromUtf8(HorseControlName(horse, EkuriControl)));
        for (int e = 0; e <= MaxEkuris; ++e) ekuri->addItem(FromUtf8(EkuriChoice(e)), e);
        ekuri->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        ekuri->setMinimumContentsLength(3);
        HorseGrid->addWidget(label, row, column);
        HorseGrid->addWidget(field, row, column + 1);
        HorseGrid->addWidget(scratched, row, column + 2, Qt::AlignHCenter);
        HorseGrid->addWidget(ekuri, row, column + 3);
        for (QWidget* control : std::initializer_list<QWidget*>{field, scratched, ekuri}) {
            setTabOrder(previous, control);
            previous = control;
        }
        horses_.push_back(field);
        scratched_.push_back(scratched);
        ekuris_.push_back(ekuri);
        connect(field, &QLineEdit::textChanged, this, &TWillPaysForm::Refresh);
        connect(field, &QLineEdit::textEdited, PasteNotice, &QLabel::clear);
        connect(scratched, &QCheckBox::toggled, this, &TWillPaysForm::Refresh);
        connect(ekuri, &QComboBox::currentIndexChanged, this, &TWillPaysForm::Refresh);
    }
    SubstituteLabel->setText(FromUtf8(SubstituteCaption));
    Substitute->setAccessibleName(SubstituteLabel->text());
    Substitute->setSizeAdjustPolicy(QComboBox::AdjustToContents);  // the default's text names its horse
    Substitute->addItem(FromUtf8(DefaultSubstituteChoice(0)), 0);
    for (int horse = 1; horse <= MaxHorses; ++horse) Substitute->addItem(QString::number(horse), horse);
    SubstituteRuleNote->setText(FromUtf8(SubstituteRule));
    Substitute->setAccessibleDescription(SubstituteRuleNote->text());
    setTabOrder(previous, Substitute);
    previous = Substitute;
    connect(Substitute, &QComboBox::currentIndexChanged, this, &TWillPaysForm::Refresh);
    SharedWinnerHint->setText(FromUtf8(::SharedWinnerHint));
    QPalette problems = CardProblems->palette();
    problems.setColor(QPalette::WindowText, QColor(160, 0, 0));
    CardProblems->setPalette(problems);
    CardProblems->hide();
    setTabOrder(previous, Table);

    Table->setHorizontalHeaderLabels({FromUtf8(HorseColumn), FromUtf8(AgfColumn), FromUtf8(WinningCountColumn), FromUtf8(PayoutColumn)});
    Table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Table->verticalHeader()->setDefaultSectionSize(Table->fontMetrics().height() + 8);
    Table->setAccessibleName(FromUtf8(WillPaysTitle));
    PasteNotice->hide();
    announcer_ = new TAnnouncer(this);
    announcer_->setObjectName(QStringLiteral("Announcer"));

    connect(OpenLeg, &QComboBox::activated, this, &TWillPaysForm::Refresh);
    Refresh();
}

void TWillPaysForm::SetFormState(TFormState state)
{
    state_ = std::move(state);
    Refresh();
}

TJvFloatEdit2* TWillPaysForm::HorseField(int horse) const { return horses_.at(static_cast<std::size_t>(horse - 1)); }
QCheckBox* TWillPaysForm::ScratchedBox(int horse) const { return scratched_.at(static_cast<std::size_t>(horse - 1)); }
QComboBox* TWillPaysForm::EkuriChooser(int horse) const { return ekuris_.at(static_cast<std::size_t>(horse - 1)); }

// The chooser lists the chosen pool's legs; the leg chosen last stays open
// while it is a leg of the pool.
void TWillPaysForm::ShowLegs(std::optional<TBetType> pool)
{
    if (OpenLeg->count() > 0) openRace_ = OpenLeg->currentData().toInt();
    if (pool == shownPool_) return;
    shownPool_ = pool;
    const QSignalBlocker quiet(OpenLeg);
    OpenLeg->clear();
    OpenLeg->setEnabled(pool.has_value());
    if (!pool) return;
    for (int race : LegFieldsOf(*pool)) {
        OpenLeg->addItem(FromUtf8(RaceLabel(race)), race);
        OpenLeg->setItemData(OpenLeg->count() - 1, FromUtf8(SpokenRaceLabel(race)), Qt::AccessibleTextRole);
    }
    OpenLeg->setCurrentIndex(OpenLeg->findData(OpenLegOf(*pool, openRace_)));
}

void TWillPaysForm::Refresh()
{
    const std::optional<TBetType> pool = state_.Pool;
    ShowLegs(pool);
    const auto showMessage = [this](std::string_view text) {
        Message->setText(FromUtf8(text));
        Message->setVisible(!text.empty());
    };
    if (!pool) {
        showMessage(NoPoolMessage);
        CardProblems->hide();
        Table->setRowCount(0);
        Table->hide();
        CurrentRowNote->hide();
        return;
    }
    const int open = OpenLegOf(*pool, OpenLeg->currentData().toInt());
    TLegCard card{{}, Substitute->currentData().toInt()};
    for (std::size_t i = 0; i < horses_.size(); ++i) {
        card.Horses.push_back({horses_[i]->Text().toStdString(), scratched_[i]->isChecked(), ekuris_[i]->currentData().toInt()});
        // A scratched horse's AGF reads as struck out.
        QFont font = horses_[i]->font();
        font.setStrikeOut(scratched_[i]->isChecked());
        horses_[i]->setFont(font);
    }
    const std::string separator = LocaleDecimalSeparator();
    const TWillPays table = CalculateWillPays(*pool, open, state_.Races, state_.Amount, state_.Divisor, card, separator);

    Substitute->setItemText(0, FromUtf8(DefaultSubstituteChoice(table.DefaultSubstitute)));
    QStringList problems;
    for (const std::string& line : table.Problems) problems << FromUtf8(line);
    const QString problemText = problems.join(u'\n');
    CardProblems->setText(problemText);
    CardProblems->setVisible(!problems.isEmpty());
    // Told to a screen reader as it changes, as the page's status line is.
    if (problemText != shownProblems_ && !problemText.isEmpty()) announcer_->Announce(problems.join(u' '));
    shownProblems_ = problemText;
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
        for (int horse = 1; horse <= MaxHorses; ++horse)
            if (watched == HorseField(horse)) return PasteSpread(horse);
    }
    return QWidget::eventFilter(watched, event);
}

bool TWillPaysForm::PasteSpread(int horse)
{
    const TPastedAgfs spread = SpreadPastedAgfs(Utf16View(QApplication::clipboard()->text()), horse);
    if (!spread.Spread) return false;  // one number: pasted as usual
    for (std::size_t i = 0; i < spread.Texts.size(); ++i)
        HorseField(horse + static_cast<int>(i))->SetText(QString::fromStdU16String(spread.Texts[i]));
    const QString notice = QString::fromStdString(::PasteNotice(spread.Texts.size(), spread.Dropped));
    PasteNotice->setText(notice);
    PasteNotice->show();
    announcer_->Announce(notice);
    return true;
}
