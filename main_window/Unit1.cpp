#include "Unit1.h"

#include "application.h"
#include "publisher.h"

#include <QScreen>
#include <QShowEvent>

TForm1* Form1 = nullptr;

namespace {

// The client area the controls are placed in, below the menu.
constexpr int ClientWidth = 664;
constexpr int ClientHeight = 306;

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    JvHotLink1->SetUrl(QUrl(QString::fromUtf8(PublisherUrl)));
    // Labels size themselves to their captions.
    for (QLabel* label : centralwidget->findChildren<QLabel*>()) label->adjustSize();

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
    move(frame.topLeft());
}

void TForm1::RadioButton1Click() {}
void TForm1::RadioButton2Click() {}
void TForm1::RadioButton3Click() {}
void TForm1::RadioButton4Click() {}
void TForm1::Button1Click() {}
void TForm1::rnek1Click() {}
void TForm1::emizle1Click() {}
void TForm1::ComboBox1Change() {}
