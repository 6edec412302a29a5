// SPDX-License-Identifier: MIT
#include "will_pays_form.h"

#include "Unit1.h"
#include "accessible_factory.h"
#include "announcer.h"
#include "design_palette.h"
#include "entry_fields.h"
#include "number_text.h"
#include "qt_text.h"
#include "will_pays.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>

namespace {

constexpr int HorseColumns = 6;  // four rows of six: narrow enough to stand beside the main window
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

TWillPaysForm::TWillPaysForm(TForm1* form) : QWidget(form, Qt::Window), form_(form)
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
    QWidget* previous = OpenLeg;
    for (int horse = 1; horse <= MaxHorses; ++horse) {
        auto* label = new QLabel(QString::number(horse), HorseFields);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* field = new TJvFloatEdit2(HorseFields);
        field->setObjectName(QStringLiteral("horse%1").arg(horse));
        // Named by itself, not through its label, whose "1" alone is all a screen reader would say.
        field->setAccessibleName(QStringLiteral("%1 numaralı at AGF").arg(horse));
        field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("99,999")) + 12);
        field->installEventFilter(this);
        const int row = (horse - 1) / HorseColumns, column = (horse - 1) % HorseColumns;
        HorseGrid->addWidget(label, row, 2 * column);
        HorseGrid->addWidget(field, row, 2 * column + 1);
        setTabOrder(previous, field);
        previous = field;
        horses_.push_back(field);
        connect(field, &QLineEdit::textChanged, this, &TWillPaysForm::Refresh);
        connect(field, &QLineEdit::textEdited, PasteNotice, &QLabel::clear);
    }
    setTabOrder(previous, Table);

    Table->setHorizontalHeaderLabels({FromUtf8(HorseColumn), FromUtf8(AgfColumn), FromUtf8(WinningCountColumn), FromUtf8(PayoutColumn)});
    Table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Table->verticalHeader()->setDefaultSectionSize(Table->fontMetrics().height() + 8);
    Table->setAccessibleName(FromUtf8(WillPaysTitle));
    PasteNotice->hide();
    announcer_ = new TAnnouncer(this);

    connect(OpenLeg, &QComboBox::activated, this, &TWillPaysForm::Refresh);
    connect(form_, &TForm1::FormChanged, this, &TWillPaysForm::Refresh);
    Refresh();
}

TJvFloatEdit2* TWillPaysForm::HorseField(int horse) const { return horses_.at(static_cast<std::size_t>(horse - 1)); }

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
    const std::optional<TBetType> pool = form_->ChosenPool();
    ShowLegs(pool);
    const auto showMessage = [this](std::string_view text) {
        Message->setText(FromUtf8(text));
        Message->setVisible(!text.empty());
    };
    if (!pool) {
        showMessage(NoPoolMessage);
        Table->setRowCount(0);
        Table->hide();
        CurrentRowNote->hide();
        return;
    }
    const int open = OpenLegOf(*pool, OpenLeg->currentData().toInt());
    std::vector<std::string> agfs;
    for (const TJvFloatEdit2* field : horses_) agfs.push_back(field->Text().toStdString());
    const std::string separator = LocaleDecimalSeparator();
    const TWillPays table =
        CalculateWillPays(*pool, open, form_->RaceTexts(), form_->AmountText(), form_->DivisorAsCalculateReadsIt(*pool), agfs, separator);

    showMessage(!table.Filled ? MissingInputMessage : table.Rows.empty() ? NoHorseMessage : std::string_view());
    const bool shown = table.Filled && !table.Rows.empty();
    Table->setVisible(shown);
    Table->setAccessibleName(FromUtf8(WillPaysTitle) + QStringLiteral(", ") + FromUtf8(SpokenRaceLabel(open)));
    Table->clearSpans();
    Table->setRowCount(shown ? static_cast<int>(table.Rows.size()) + 1 : 0);
    bool anyCurrent = false;
    for (int r = 0; shown && r < static_cast<int>(table.Rows.size()); ++r) {
        const TWillPayRow& row = table.Rows[static_cast<std::size_t>(r)];
        anyCurrent = anyCurrent || row.Current;
        Table->setItem(r, 0, Cell(QString::number(row.Horse) + (row.Current ? QStringLiteral(" ►") : QString())));
        Table->setItem(r, 1, Cell(FromUtf8(agfs[static_cast<std::size_t>(row.Horse - 1)])));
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
// side with room for it, so that both are seen at once; later the user's
// placing holds.
void TWillPaysForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (placed_ || event->spontaneous() || !screen()) return;
    placed_ = true;
    const QRect main = form_->frameGeometry();
    const QRect room = screen()->availableGeometry();
    const int gap = 8, frame = frameGeometry().width() - width();
    const int width = this->width() + frame;
    const int right = main.right() + gap, left = main.left() - gap - width;
    const int x = right + width <= room.right() ? right : left >= room.left() ? left : room.right() - width;
    move(std::max(x, room.left()), std::clamp(main.top(), room.top(), std::max(room.top(), room.bottom() - frameGeometry().height())));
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
