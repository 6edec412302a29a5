#pragma once
// Helpers shared by the window tests: catching the modal dialogs a command
// opens, and switching the decimal separator through the default locale.
#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>

#include <functional>

struct TShownDialog {
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    bool applicationModal = false;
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
            seen = {true, box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
                    box->windowModality() == Qt::ApplicationModal};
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
    QLocale::setDefault(separator == u',' ? QLocale(QLocale::Turkish, QLocale::Turkey)
                                          : QLocale(QLocale::English, QLocale::UnitedStates));
}

#include <QtTest/QTest>

// Types text key by key, Turkish letters included (QTest::keyClicks knows ASCII only).
inline void TypeText(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        const auto key = static_cast<Qt::Key>(c.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Press, widget, key, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, key, QString(c), Qt::NoModifier);
    }
}
