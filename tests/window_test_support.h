// SPDX-License-Identifier: MIT
#pragma once
// Helpers shared by the window tests: catching the modal dialogs a command
// opens, switching the decimal separator through the default locale, typing
// any letter, and a user who drives a shown window.
#include "Unit1.h"

#include "entry_fields.h"
#include "payout_model.h"
#include "qt_text.h"
#include "real_results.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>

struct TShownDialog {
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    bool applicationModal = false;
    QString okText;
};

// Runs action; answers (with OK) every message box it opens, and returns the
// last one that was seen.
inline TShownDialog AnswerDialogs(const std::function<void()>& action, int* count = nullptr)
{
    TShownDialog seen;
    int dialogs = 0;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            seen = {true,
                    box->windowTitle(),
                    box->text(),
                    box->icon(),
                    box->standardButtons(),
                    box->windowModality() == Qt::ApplicationModal,
                    box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->text() : QString()};
            ++dialogs;
            box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->reject();
        }
    });
    poll.start();
    action();
    poll.stop();
    if (count) *count = dialogs;
    return seen;
}

inline void UseSeparator(QChar separator)
{
    QLocale::setDefault(separator == u',' ? QLocale(QLocale::Turkish, QLocale::Turkey) : QLocale(QLocale::English, QLocale::UnitedStates));
}

// Types text key by key, Turkish letters included (QTest::keyClicks knows ASCII only).
inline void TypeText(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        const auto key = static_cast<Qt::Key>(c.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Press, widget, key, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, key, QString(c), Qt::NoModifier);
    }
}

// Drives the real window the way a user does: clicks, the menu, typed keys,
// the clipboard and the hippodrome list.
struct TUser {
    TForm1& form;

    void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2)); }
    void ChoosePool(int radioNumber) { Click(form.findChild<QRadioButton*>(QStringLiteral("RadioButton%1").arg(radioNumber))); }
    void Menu(QAction* item) { QTest::mouseClick(form.MainMenu1, Qt::LeftButton, {}, form.MainMenu1->actionGeometry(item).center()); }
    void Example() { Menu(form.rnek1); }
    void Clear() { Menu(form.emizle1); }
    // Returns the dialog "Hesapla" opened, if any.
    TShownDialog Calculate()
    {
        return AnswerDialogs([this] { Click(form.Button1); });
    }
    void Retype(QWidget* field, const QString& text)
    {
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        TypeText(field, text);
    }
    void Paste(QWidget* field, const QString& text, bool replaceAll = true)
    {
        QApplication::clipboard()->setText(text);
        if (replaceAll) QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    }
    void PickHippodrome(const QString& name)
    {
        TCompletingComboBox* box = form.ComboBox1;
        const int index = box->findText(name, Qt::MatchExactly);
        QVERIFY(index >= 0);
        box->showPopup();
        QAbstractItemView* list = box->view();
        QTRY_VERIFY(list->isVisible());
        list->scrollTo(box->model()->index(index, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(box->model()->index(index, 0)).center());
        QCOMPARE(box->Text(), name);
    }
};

// A shown window with a user to drive it.
struct TWindow {
    TForm1 form;
    TUser user{form};
    // results: what its estimate learns from, when not the project's table.
    explicit TWindow(TRealResults* results = nullptr) : form(nullptr, results)
    {
        form.show();
        (void)QTest::qWaitForWindowExposed(&form);
    }
};

inline QStringList Results(const TForm1& form)
{
    QStringList shown;
    for (const QLabel* l : {form.Label13, form.Label14, form.Label10, form.Label12})
        shown << (l->isHidden() ? QStringLiteral("(hidden) ") : QString()) + l->text();
    return shown;
}

// The third row as the shared rules give it for the fields "Hesapla" reads:
// shown, and as a screen reader hears it.
inline QString TodayShown(const TForm1& form)
{
    const auto today =
        CalculateToday(form.RealResultsStore().Model(), *form.ChosenPool(), form.RaceTexts(), form.AmountText(), LocaleDecimalSeparator());
    return today ? FromUtf8(FormatToday(*today, LocaleDecimalSeparator())) : QString();
}
inline QString TodayHeard(const TForm1& form)
{
    const auto today =
        CalculateToday(form.RealResultsStore().Model(), *form.ChosenPool(), form.RaceTexts(), form.AmountText(), LocaleDecimalSeparator());
    return today ? FromUtf8(SpokenToday(*today, LocaleDecimalSeparator())) : QString();
}
