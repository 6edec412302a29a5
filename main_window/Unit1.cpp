// SPDX-License-Identifier: MIT
#include "Unit1.h"

#include "application.h"
#include "design_palette.h"
#include "fonts.h"
#include "form_rules.h"
#include "payout_model.h"
#include "publisher.h"
#include "qt_text.h"
#include "real_results.h"
#include "real_results_form.h"
#include "will_pays_form.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string>

#include <QIcon>
#include <QKeyEvent>
#include <QLocale>
#include <QResource>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>

TForm1* Form1 = nullptr;

namespace {

// The client area the controls are placed in, below the menu: the design's,
// and a line more under the disclaimer for what the estimate from real results rests on.
constexpr int ClientWidth = 664;
constexpr int ClientHeight = 322;

const QColor clWhite(255, 255, 255);
const QColor clSilver(192, 192, 192);

const QString CalculateDescription = QStringLiteral("Kazançlı oyun sayısını ve bir oyunun kazancını hesaplar");

// The program's icon, kept as plain pixels: decoding an image file at start-up
// would cost more than the rest of the window's set-up, and the first image
// read makes Qt load every image-format plug-in. The pixels are used where
// they lie in the program file, in the format X11 window managers take, so
// nothing is copied or converted until the desktop asks for the icon.
QIcon WindowIcon()
{
    constexpr int Side = 256;
    const QResource resource(QStringLiteral(":/icons/window-icon-256.bgra"));
    if (resource.compressionAlgorithm() != QResource::NoCompression || resource.size() != Side * Side * 4) return {};
    // The bytes are blue, green, red, alpha: ARGB32 only on a little-endian machine.
    const QImage image = std::endian::native == std::endian::little
                             ? QImage(resource.data(), Side, Side, Side * 4, QImage::Format_ARGB32)
                             : QImage(resource.data(), Side, Side, Side * 4, QImage::Format_RGBA8888).rgbSwapped();
    return QIcon(QPixmap::fromImage(image, Qt::NoFormatConversion));
}

// Labels size themselves to their captions.
void SetCaption(QLabel* label, const QString& caption)
{
    label->setText(caption);
    label->adjustSize();
}

}  // namespace

TForm1::TForm1(QWidget* parent, TRealResults* results) : QMainWindow(parent), RealResults(results)
{
    Q_INIT_RESOURCE(icons);  // the form's icon lives in this static library
    // The window's face, 9 pt, set before its controls are made so that they
    // take it from the start; the labels' sizes are in the form description.
    QFont face = DesignFace(QStringLiteral("Tahoma"));
    face.setPointSize(9);
    setFont(face);
    setupUi(this);
    setWindowIcon(WindowIcon());
    // The hippodromes' one list; the first becomes the shown item, with no change reported.
    for (const THippodrome& h : Hippodromes) ComboBox1->addItem(FromUtf8(h.Name));
    // The form's own colours over the design palette, whatever the desktop's.
    setPalette(palette().resolve(DesignPalette()));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    JvHotLink1->SetUrl(QUrl(QString::fromUtf8(PublisherUrl)));
    ComboBox1->lineEdit()->setAccessibleName(ComboBox1->accessibleName());
    // Labels size themselves to their captions.
    for (QLabel* label : centralwidget->findChildren<QLabel*>()) label->adjustSize();

    // A radio button is a tab stop only while it is checked; clicking still
    // works. Until a pool is chosen the first one is a tab stop, so that the
    // keyboard alone can reach the pools.
    for (TBetType t : AllBetTypes) {
        connect(Selector(t), &QRadioButton::toggled, this, &TForm1::UpdateSelectorTabStops);
        Selector(t)->installEventFilter(this);
    }
    UpdateSelectorTabStops();

    // F10 reaches the menu bar as Alt does.
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this, [this] {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : this;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
    });

    Announcer = new TAnnouncer(centralwidget);
    Announcer->setObjectName(QStringLiteral("Announcer"));
    if (!RealResults) RealResults = new TRealResults(this);
    SetCaption(Label15, FromUtf8(TodayCaption));
    ShowBasis();

    centralwidget->setFixedSize(ClientWidth, ClientHeight);
    setFixedSize(ClientWidth, ClientHeight + MainMenu1->sizeHint().height());
    ConnectHandlers();
}

void TForm1::ConnectHandlers()
{
    const auto on = [](auto handler) { return [handler] { RunHandler(handler); }; };
    const auto whenChecked = [](auto handler) {
        return [handler](bool checked) {
            if (checked) RunHandler(handler);
        };
    };
    connect(RadioButton1, &QRadioButton::toggled, this, whenChecked([this] { RadioButton1Click(); }));
    connect(RadioButton2, &QRadioButton::toggled, this, whenChecked([this] { RadioButton2Click(); }));
    connect(RadioButton3, &QRadioButton::toggled, this, whenChecked([this] { RadioButton3Click(); }));
    connect(RadioButton4, &QRadioButton::toggled, this, whenChecked([this] { RadioButton4Click(); }));
    connect(Button1, &QPushButton::clicked, this, on([this] { Button1Click(); }));
    connect(rnek1, &QAction::triggered, this, on([this] { rnek1Click(); }));
    connect(emizle1, &QAction::triggered, this, on([this] { emizle1Click(); }));
    connect(ComboBox1, &TCompletingComboBox::Change, this, on([this] { ComboBox1Change(); }));
    connect(Attablosu1, &QAction::triggered, this, on([this] { Attablosu1Click(); }));
    connect(Gereksonular1, &QAction::triggered, this, on([this] { Gereksonular1Click(); }));
    // Results added or removed: the third row and its note follow at once.
    connect(RealResults, &TRealResults::Changed, this, [this] {
        ShowBasis();
        if (Calculated) ShowToday();
        PlaceResultValues();
    });

    for (TBetType t : AllBetTypes) connect(Selector(t), &QRadioButton::toggled, this, &TForm1::FormChanged);
    for (int race = 1; race <= 6; ++race) connect(RaceField(race), &QLineEdit::textChanged, this, &TForm1::FormChanged);
    connect(edit1, &QLineEdit::textChanged, this, &TForm1::FormChanged);
    connect(ComboBox1, &QComboBox::currentTextChanged, this, &TForm1::FormChanged);
    // A completion sets the text with the box's signals held; it reports itself by Change.
    connect(ComboBox1, &TCompletingComboBox::Change, this, &TForm1::FormChanged);
}

bool TForm1::PoolChosen() const { return ChosenPool().has_value(); }

void TForm1::UpdateSelectorTabStops()
{
    const bool chosen = PoolChosen();
    for (TBetType t : AllBetTypes) {
        QRadioButton* selector = Selector(t);
        const bool tabStop = selector->isChecked() || (!chosen && t == btPick6);
        selector->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

// While no pool is chosen an arrow key on a pool chooses the next one, as it
// does once a pool is chosen.
bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int step = key == Qt::Key_Down || key == Qt::Key_Right ? 1 : key == Qt::Key_Up || key == Qt::Key_Left ? -1 : 0;
        const auto from = std::find_if(AllBetTypes.begin(), AllBetTypes.end(), [&](TBetType t) { return Selector(t) == watched; });
        if (step != 0 && from != AllBetTypes.end() && !PoolChosen()) {
            const auto count = static_cast<int>(AllBetTypes.size());
            const int next = (static_cast<int>(from - AllBetTypes.begin()) + step + count) % count;
            QRadioButton* target = Selector(AllBetTypes[static_cast<std::size_t>(next)]);
            target->setFocus(Qt::TabFocusReason);
            target->click();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous()) CentreOnDesktop();
}

void TForm1::CentreOnDesktop()
{
    const QScreen* desktop = screen();
    if (!desktop) return;
    QRect frame = frameGeometry();
    frame.moveCenter(desktop->geometry().center());
    // A window larger than its screen keeps its title bar and menu on it.
    const QRect available = desktop->availableGeometry();
    frame.moveTopLeft(QPoint(std::max(frame.left(), available.left()), std::max(frame.top(), available.top())));
    move(frame.topLeft());
}

QRadioButton* TForm1::Selector(TBetType t) const { return findChild<QRadioButton*>(QString::fromUtf8(BetTypes[t].Selector)); }

TJvFloatEdit2* TForm1::RaceField(int race) const
{
    const std::array<TJvFloatEdit2*, 6> fields{edit2, edit3, edit4, edit5, edit6, edit7};
    return fields.at(static_cast<std::size_t>(race - 1));
}

void TForm1::RadioButton1Click() { SelectBetType(btPick6); }
void TForm1::RadioButton2Click() { SelectBetType(btPick5); }
void TForm1::RadioButton3Click() { SelectBetType(btPick4); }
void TForm1::RadioButton4Click() { SelectBetType(btPick3); }

// The steps keep their order: the six-leg pool disables "Örnek" before the
// check of the radio button and enables it again at the end.
void TForm1::SelectBetType(TBetType t)
{
    Button1->setEnabled(true);
    if (t == btPick6) rnek1->setEnabled(false);
    if (!Selector(t)->isChecked()) return;
    if (!SelectionKeepsAmount(t)) edit1->SetValue(0);
    const auto legs = LegFieldsOf(t);
    for (int race = 1; race <= 6; ++race) {
        TJvFloatEdit2* field = RaceField(race);
        if (std::find(legs.begin(), legs.end(), race) != legs.end()) {
            field->setEnabled(true);
            field->setColor(clWhite);
        } else {
            field->SetValue(0);
            field->setColor(clSilver);
            field->setEnabled(false);
        }
    }
    edit1->setEnabled(true);
    if (!SelectionKeepsAmount(t)) edit1->setColor(clWhite);
    rnek1->setEnabled(true);
    HideResults();
    ShowBasis();
}

void TForm1::HideResults()
{
    for (QLabel* label : {Label10, Label13, Label14, Label12, Label15, Label16}) label->setVisible(false);
    for (QLabel* value : {Label14, Label12, Label16}) value->setFocusPolicy(Qt::NoFocus);
    Button1->setAccessibleDescription(CalculateDescription);
    Calculated.reset();
}

void TForm1::Button1Click()
{
    ResolveHippodrome(ComboBox1->Text().toStdString(), PoolDivisor);
    for (TBetType t : AllBetTypes) {
        if (!Selector(t)->isChecked()) continue;
        const TCalculation calculation = Calculate(t, RaceTexts(), AmountText(), DivisorFor(t, PoolDivisor), LocaleDecimalSeparator());
        if (calculation.Filled) {
            Calculated = TCalculated{t, RaceTexts(), AmountText()};
            ShowResults(calculation.Estimate.WinningCount, calculation.Estimate.PayoutPerWin);
        } else {
            ShowMessage(FromUtf8(MissingInputMessage));
        }
    }
    PlaceResultValues();
}

void TForm1::ShowResults(std::int32_t winningCount, std::int32_t payoutPerWin)
{
    SetCaption(Label14, QString::fromStdString(FormatWinningCount(winningCount)));
    SetCaption(Label12, QString::fromStdString(FormatPayout(payoutPerWin)));
    SetCaption(Label10, FromUtf8(PayoutCaption));
    for (QLabel* label : {Label10, Label13, Label14, Label12, Label15, Label16}) label->setVisible(true);
    for (QLabel* value : {Label14, Label12, Label16}) value->setFocusPolicy(Qt::TabFocus);
    // Reached right after "Hesapla" (tab stops are placed once they are stops).
    setTabOrder(Button1, Label14);
    setTabOrder(Label14, Label12);
    setTabOrder(Label12, Label16);
    ShowToday();
}

// For a screen reader: each value is named with its caption and can take
// the keyboard focus; and the button, which has the focus after a key press
// or a click, describes the result, so that the change is spoken.
void TForm1::ShowToday()
{
    const std::optional<TTodayEstimate> today =
        Calculated ? CalculateToday(RealResults->Model(), Calculated->Pool, Calculated->Races, Calculated->Amount, LocaleDecimalSeparator())
                   : std::nullopt;
    const std::string separator = LocaleDecimalSeparator();
    SetCaption(Label16, today ? FromUtf8(FormatToday(*today, separator)) : FromUtf8(NoRealResultsMessage));
    const QString count = QStringLiteral("kazançlı oyun ") + Label14->text();
    const QString payout = QStringLiteral("oyun kazanç ") + Label12->text();
    const QString real = today ? FromUtf8(SpokenToday(*today, separator)) : FromUtf8(NoRealResultsMessage);
    Label14->setAccessibleName(count);
    Label12->setAccessibleName(payout);
    Label16->setAccessibleName(real);
    const QString all = count + QStringLiteral(", ") + payout + QStringLiteral(", ") + real;
    Button1->setAccessibleDescription(all);
    Announcer->Announce(all);
}

// Under the disclaimer, what the chosen pool's estimate from real results rests on.
void TForm1::ShowBasis()
{
    // Until a pool is chosen it is hidden, and names the six-leg pool's basis.
    const std::optional<TBetType> pool = ChosenPool();
    const TPoolFit* fit = RealResults->Fit(pool.value_or(btPick6));
    Label17->setText(fit ? FromUtf8(TodayBasis(*fit)) : FromUtf8(NoRealResultsMessage));
    Label17->adjustSize();
    Label17->setVisible(pool.has_value());
}

void TForm1::PlaceResultValues()
{
    Label12->move(Label10->x() + Label10->width() + 5, Label12->y());
    Label14->move(Label13->x() + Label13->width() + 5, Label14->y());
    Label16->move(Label15->x() + Label15->width() + 5, Label16->y());
}

void TForm1::rnek1Click() { FillExample(); }

void TForm1::FillExample()
{
    emizle1->setEnabled(true);
    const std::string separator = LocaleDecimalSeparator();
    for (TBetType t : AllBetTypes) {
        if (!Selector(t)->isChecked()) continue;
        const TExampleRow& row = ExampleRows[t];
        for (int race = 1; race <= 6; ++race)
            RaceField(race)->SetText(QString::fromStdString(ExampleText(row.Races[static_cast<std::size_t>(race - 1)], separator)));
        edit1->SetText(FromUtf8(row.Amount));
        if (!row.PayoutCaption.empty()) SetCaption(Label10, FromUtf8(row.PayoutCaption));
    }
}

void TForm1::emizle1Click() { ClearFields(); }

void TForm1::ClearFields()
{
    edit1->SetValue(0);
    for (int race = 1; race <= 6; ++race) RaceField(race)->SetValue(0);
}

void TForm1::ComboBox1Change() { ResolveHippodrome(ComboBox1->Text().toStdString(), PoolDivisor); }

// The table of every horse opens beside the window and stays open while the
// window is used; it is made once and raised again when asked for again.
void TForm1::Attablosu1Click()
{
    if (!WillPaysForm) {
        WillPaysForm = new TWillPaysForm(this, FormState(), RealResults);
        connect(this, &TForm1::FormChanged, WillPaysForm, [this] { WillPaysForm->SetFormState(FormState()); });
    }
    WillPaysForm->show();
    WillPaysForm->raise();
    WillPaysForm->activateWindow();
}

// The real results the estimate learns from: added, listed, removed, and held against the estimate.
void TForm1::Gereksonular1Click()
{
    if (!RealResultsForm) RealResultsForm = new TRealResultsForm(this, RealResults);
    RealResultsForm->show();
    RealResultsForm->raise();
    RealResultsForm->activateWindow();
}

std::optional<TBetType> TForm1::ChosenPool() const
{
    for (TBetType t : AllBetTypes)
        if (Selector(t)->isChecked()) return t;
    return std::nullopt;
}

std::array<std::string, 6> TForm1::RaceTexts() const
{
    std::array<std::string, 6> texts;
    for (int race = 1; race <= 6; ++race) texts[static_cast<std::size_t>(race - 1)] = RaceField(race)->Text().toStdString();
    return texts;
}

std::string TForm1::AmountText() const { return edit1->Text().toStdString(); }

std::int32_t TForm1::DivisorAsCalculateReadsIt(TBetType t) const
{
    std::int32_t divisor = PoolDivisor;
    ResolveHippodrome(ComboBox1->Text().toStdString(), divisor);
    return DivisorFor(t, divisor);
}

TFormState TForm1::FormState() const
{
    const std::optional<TBetType> pool = ChosenPool();
    return {pool, RaceTexts(), AmountText(), pool ? DivisorAsCalculateReadsIt(*pool) : 0, ComboBox1->Text().trimmed().toStdString()};
}
