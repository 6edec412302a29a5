// SPDX-License-Identifier: MIT
#include "leg_card.h"

#include "budget_ticket.h"

#include "entry_fields.h"
#include "named_combo_box.h"
#include "qt_text.h"
#include "will_pays.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QKeySequence>
#include <QSignalBlocker>

namespace {

constexpr int HorseColumns = 2;      // twelve rows of two horses: narrow enough to stand beside the main window
// Three places must agree on this count: the captions list, the addWidget calls from column to
// column + 6, and the row and column sums.
constexpr int ControlsPerHorse = 7;  // number, AGF, scratched, eküri, mark, banko, hariç

}  // namespace

// Builds the controls of all horses in code, inside the grid that LegCard.ui lays out. The
// handlers connected here keep "Tüm atlar" in step with the card and report edits through Changed;
// pasteTable may be empty, as eventFilter tests it before calling.
TLegCardWidget::TLegCardWidget(int race, std::function<bool(int, int)> pasteTable, QWidget* parent)
    : QGroupBox(parent), race_(race), pasteTable_(std::move(pasteTable))
{
    // Must come first: it creates HorseGrid, AllHorses, Substitute and the labels used below.
    setupUi(this);
    setObjectName(QStringLiteral("leg%1").arg(race));
    // Over each column of horses, what its controls are; each control names
    // itself to a screen reader, so these captions are for the eye alone.
    for (int column = 0; column < HorseColumns; ++column) {
        // Captions fill row 0: grid columns 0 to 6 for the first block, 7 to 13 for the second.
        int at = column * ControlsPerHorse;
        for (std::string_view caption : {HorseColumn, AgfColumn, ScratchedColumn, EkuriColumn, MarkColumn, BankoColumn, ExcludedColumn}) {
            auto* label = new QLabel(FromUtf8(caption), this);
            // Only the horse number's caption has a remainder of 0; it is right-aligned like the
            // numbers under it.
            label->setAlignment(at % ControlsPerHorse == 0 ? Qt::AlignRight | Qt::AlignBottom : Qt::AlignHCenter | Qt::AlignBottom);
            QFont small = label->font();
            small.setPointSizeF(small.pointSizeF() * 0.8);
            label->setFont(small);
            HorseGrid->addWidget(label, 0, at++);
        }
    }
    HorseGrid->setHorizontalSpacing(4);
    // Widens the second block's number column (7), which sets the two blocks of horses apart.
    for (int column = 1; column < HorseColumns; ++column) HorseGrid->setColumnMinimumWidth(column * ControlsPerHorse, 26);
    // Ids carry the race: horse5_3, mark5_3.
    const auto id = [&](const char* name, int horse) { return QStringLiteral("%1%2_%3").arg(QLatin1String(name)).arg(race).arg(horse); };
    for (int horse = 1; horse <= MaxHorses; ++horse) {
        // Horses run across, then down: horse 3 gets row 2, column 0, and horse 4 gets row 2,
        // column 7. Row 0 is left to the captions.
        const int row = (horse - 1) / HorseColumns + 1, column = (horse - 1) % HorseColumns * ControlsPerHorse;
        auto* label = new QLabel(QString::number(horse), this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* field = new TJvFloatEdit2(this);
        field->setObjectName(id("horse", horse));
        // Named by itself, not through its label, whose "1" alone is all a screen reader would say.
        field->setAccessibleName(FromUtf8(HorseControlName(horse, AgfControl)));
        field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("99,99")) + 12);
        // Lets eventFilter see Ctrl+V before the field pastes it.
        field->installEventFilter(this);
        auto* scratched = new QCheckBox(this);
        scratched->setObjectName(id("scratched", horse));
        scratched->setAccessibleName(FromUtf8(HorseControlName(horse, ScratchedControl)));
        auto* ekuri = new TNamedComboBox(this);
        ekuri->setObjectName(id("ekuri", horse));
        ekuri->setAccessibleName(FromUtf8(HorseControlName(horse, EkuriControl)));
        // The number is stored as item data, which Card() reads back; item 0 is the one Clear()
        // returns to.
        for (int e = 0; e <= MaxEkuris; ++e) ekuri->addItem(FromUtf8(EkuriChoice(e)), e);
        ekuri->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        ekuri->setMinimumContentsLength(3);
        auto* mark = new QCheckBox(this);
        mark->setObjectName(id("mark", horse));
        mark->setAccessibleName(FromUtf8(MarkControlName(horse)));
        // What the budget's builder must do with the horse: mark it, or never.
        auto* banko = new QCheckBox(this);
        banko->setObjectName(id("banko", horse));
        banko->setAccessibleName(FromUtf8(HorseRuleName(horse, THorseRule::Banko)));
        auto* excluded = new QCheckBox(this);
        excluded->setObjectName(id("excluded", horse));
        excluded->setAccessibleName(FromUtf8(HorseRuleName(horse, THorseRule::Excluded)));
        HorseGrid->addWidget(label, row, column);
        HorseGrid->addWidget(field, row, column + 1);
        HorseGrid->addWidget(scratched, row, column + 2, Qt::AlignHCenter);
        HorseGrid->addWidget(ekuri, row, column + 3);
        HorseGrid->addWidget(mark, row, column + 4, Qt::AlignHCenter);
        HorseGrid->addWidget(banko, row, column + 5, Qt::AlignHCenter);
        HorseGrid->addWidget(excluded, row, column + 6, Qt::AlignHCenter);
        // The six lists grow together, so index horse - 1 means the same horse in each of them.
        fields_.push_back(field);
        scratched_.push_back(scratched);
        ekuris_.push_back(ekuri);
        marks_.push_back(mark);
        bankos_.push_back(banko);
        excluded_.push_back(excluded);
        // A horse is a banko or left out, not both.
        connect(banko, &QCheckBox::toggled, excluded, [excluded](bool on) {
            if (on) excluded->setChecked(false);
        });
        connect(excluded, &QCheckBox::toggled, banko, [banko](bool on) {
            if (on) banko->setChecked(false);
        });
        // textChanged also fires for text set by code, so pasted columns and Clear() come through
        // here too. Filling or emptying a field changes which horses "Tüm atlar" counts.
        connect(field, &QLineEdit::textChanged, this, [this] {
            ShowAllHorses();
            emit Changed(false);
        });
        connect(scratched, &QCheckBox::toggled, this, [this, field](bool on) {
            // A scratched horse's AGF reads as struck out.
            QFont font = field->font();
            font.setStrikeOut(on);
            field->setFont(font);
            ShowAllHorses();
            emit Changed(false);
        });
        // Connected after the items were added, so that filling the list reports no change.
        connect(ekuri, &QComboBox::currentIndexChanged, this, [this] { emit Changed(false); });
        connect(mark, &QCheckBox::toggled, this, [this] {
            ShowAllHorses();
            emit Changed(true);
        });
    }
    // Marks every running horse with an AGF, or, when all are marked, clears every mark.
    AllHorses->setText(FromUtf8(AllHorsesCaption));
    // clicked, unlike toggled, is not fired by setCheckState, so ShowAllHorses() can update the
    // box without starting this. The box's own new state is ignored; the marks decide.
    connect(AllHorses, &QCheckBox::clicked, this, [this] {
        // With horses 1, 2 and 3 running and only 1 marked, this ends false and all three get
        // marked; the next click finds it true and clears them. With no running horse it stays
        // true, so every mark is cleared.
        bool all = true;
        for (std::size_t i = 0; i < marks_.size(); ++i)
            if (!fields_[i]->text().trimmed().isEmpty() && !scratched_[i]->isChecked()) all = all && marks_[i]->isChecked();
        {
            // Blocks this widget's signals, not the boxes': each mark's handler still runs, but
            // its Changed is dropped, and a single one follows below.
            const QSignalBlocker quiet(this);
            for (std::size_t i = 0; i < marks_.size(); ++i)
                marks_[i]->setChecked(!all && !fields_[i]->text().trimmed().isEmpty() && !scratched_[i]->isChecked());
        }
        // Needed even when no mark changed: the click has already altered the box itself, and on
        // an empty card nothing else would set it back.
        ShowAllHorses();
        emit Changed(true);
    });

    SubstituteLabel->setText(FromUtf8(SubstituteCaption));
    Substitute->setAccessibleName(FromUtf8(SubstituteCaption));
    Substitute->setSizeAdjustPolicy(QComboBox::AdjustToContents);  // the default's text names its horse
    // Data 0 stands for the default choice; horse n sits at index n with data n.
    Substitute->addItem(FromUtf8(DefaultSubstituteChoice(0)), 0);
    for (int horse = 1; horse <= MaxHorses; ++horse) Substitute->addItem(QString::number(horse), horse);
    Substitute->setAccessibleDescription(FromUtf8(SubstituteRule));
    SubstituteRuleNote->setText(FromUtf8(SubstituteRule));
    connect(Substitute, &QComboBox::currentIndexChanged, this, [this] { emit Changed(false); });
    setTitle(FromUtf8(LegGroupTitle(race)));
    setAccessibleName(FromUtf8(LegGroupTitle(race, true)));
}

// Horses count from 1. For 0 or a number past the last horse, at() throws std::out_of_range; the
// other accessors do the same.
TJvFloatEdit2* TLegCardWidget::Field(int horse) const { return fields_.at(static_cast<std::size_t>(horse - 1)); }
QCheckBox* TLegCardWidget::ScratchedBox(int horse) const { return scratched_.at(static_cast<std::size_t>(horse - 1)); }
QComboBox* TLegCardWidget::EkuriChooser(int horse) const { return ekuris_.at(static_cast<std::size_t>(horse - 1)); }
QCheckBox* TLegCardWidget::MarkBox(int horse) const { return marks_.at(static_cast<std::size_t>(horse - 1)); }
// The order within a horse follows its grid columns from left to right. The window must apply the
// chain itself.
std::vector<QWidget*> TLegCardWidget::TabChain() const
{
    std::vector<QWidget*> chain;
    for (std::size_t i = 0; i < fields_.size(); ++i)
        chain.insert(chain.end(), {fields_[i], scratched_[i], ekuris_[i], marks_[i], bankos_[i], excluded_[i]});
    chain.insert(chain.end(), {AllHorses, Substitute});
    return chain;
}

// Every horse gets an entry, even with an empty field, so that Horses[i] and Marks[i] both belong
// to horse i + 1. The AGF goes out as the text shown, not as a number.
TTicketLeg TLegCardWidget::Card() const
{
    TTicketLeg leg{{{}, Substitute->currentData().toInt()}, {}};
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        leg.Card.Horses.push_back({fields_[i]->Text().toStdString(), scratched_[i]->isChecked(), ekuris_[i]->currentData().toInt()});
        leg.Marks.push_back(marks_[i]->isChecked());
    }
    return leg;
}

// One rule per horse, in horse order; Free when neither box is checked.
std::vector<THorseRule> TLegCardWidget::Rules() const
{
    std::vector<THorseRule> rules;
    for (std::size_t i = 0; i < bankos_.size(); ++i)
        rules.push_back(bankos_[i]->isChecked() ? THorseRule::Banko : excluded_[i]->isChecked() ? THorseRule::Excluded : THorseRule::Free);
    return rules;
}

// Horses beyond the end of the vector are unmarked and surplus entries ignored: {true, false,
// true} marks 1 and 3 and clears the rest. Changed(true) is emitted even when the marks were
// already so.
void TLegCardWidget::SetMarks(const std::vector<bool>& marks)
{
    {
        const QSignalBlocker quiet(this);
        for (std::size_t i = 0; i < marks_.size(); ++i) marks_[i]->setChecked(i < marks.size() && marks[i]);
    }
    ShowAllHorses();
    emit Changed(true);
}

// Only the text of item 0 changes, not the selection, so no Changed is emitted.
void TLegCardWidget::Show(int defaultSubstitute) { Substitute->setItemText(0, FromUtf8(DefaultSubstituteChoice(defaultSubstitute))); }

void TLegCardWidget::Clear()
{
    {
        // Only Changed is held back. The scratched boxes' handlers still run, which takes the
        // strike-out off the fields' fonts.
        const QSignalBlocker quiet(this);
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            fields_[i]->SetText(QString());
            scratched_[i]->setChecked(false);
            ekuris_[i]->setCurrentIndex(0);
            marks_[i]->setChecked(false);
            bankos_[i]->setChecked(false);
            excluded_[i]->setChecked(false);
        }
        Substitute->setCurrentIndex(0);
    }
    ShowAllHorses();
    emit Changed(false);
}

// "Tüm atlar" is checked when every running horse with an AGF is marked,
// half-checked when some are.
void TLegCardWidget::ShowAllHorses()
{
    // With five AGFs filled in, one of those horses scratched and three of the others marked,
    // running is 4 and marked 3: half-checked. A mark on a scratched or empty horse does not
    // count.
    int running = 0, marked = 0;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (fields_[i]->text().trimmed().isEmpty() || scratched_[i]->isChecked()) continue;
        ++running;
        marked += marks_[i]->isChecked() ? 1 : 0;
    }
    // The box only mirrors the marks here, so its own signals stay quiet.
    const QSignalBlocker quiet(AllHorses);
    // Without running > 0, an empty card would compare 0 with 0 and show as checked.
    AllHorses->setCheckState(running > 0 && marked == running ? Qt::Checked : marked > 0 ? Qt::PartiallyChecked : Qt::Unchecked);
}

// Ctrl+V of a table spreads over the legs (the window's), of a column or a
// line over this leg's horses.
bool TLegCardWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested first because the cast is valid only for a key event.
    if (event->type() != QEvent::KeyPress || !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste))
        return QGroupBox::eventFilter(watched, event);
    const auto field = std::find(fields_.begin(), fields_.end(), watched);
    if (field == fields_.end()) return false;
    const int horse = static_cast<int>(field - fields_.begin()) + 1;
    // The window tries first; when it takes the paste, the key is swallowed and this leg does
    // nothing more.
    if (pasteTable_ && pasteTable_(race_, horse)) return true;
    // The spread starts at the focused horse: three texts pasted at horse 5 go to 5, 6 and 7.
    const TPastedAgfs spread = SpreadPastedAgfs(Utf16View(QApplication::clipboard()->text()), horse);
    if (!spread.Spread) return false;  // one number: pasted as usual
    // Signals are not blocked, so each field whose text changes emits its own Changed(false).
    // Field() throws past the last horse, so the texts must fit from this horse on.
    for (std::size_t i = 0; i < spread.Texts.size(); ++i)
        Field(horse + static_cast<int>(i))->SetText(QString::fromStdU16String(spread.Texts[i]));
    emit Pasted(QString::fromStdString(::PasteNotice(spread.Texts.size(), spread.Dropped)));
    // Stops the field from pasting the clipboard's text a second time.
    return true;
}
