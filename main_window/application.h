// SPDX-License-Identifier: MIT
#pragma once
// Why: the program's application object: its title (from the program file's
// name), the message dialog, and the general error report that catches every
// error a handler raises, so none ever unwinds through the event loop.
#include <QApplication>
#include <QString>

#include <functional>

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);

    QString Title() const { return title_; }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    QString title_;
};

// Loads Qt's own Turkish texts (context menus, standard dialogs), so that
// nothing in the window reads in another language. Returns false where the
// translations are not installed; the texts then stay as Qt ships them.
bool LoadQtTurkishTexts();

// The running application's title; the program file's name where no
// TApplication runs (tests of single widgets).
QString ApplicationTitle();

// The modal message dialog: text, one OK button, the title as caption, no icon.
void ShowMessage(const QString& text);

// The general error report: the text (with a full stop where due), a stop
// icon and OK; the program goes on running.
void ShowException(const QString& message);

// Runs a handler; whatever it raises goes to the general error report.
void RunHandler(const std::function<void()>& handler);

// PROJECT1.EXE -> Project1: the name without folder, cut at its first full
// stop, every letter after the first in lower case.
QString ApplicationTitleFromFileName(const QString& path);

// The report's text: a full stop is appended when the last character sorts
// above ".".
QString ErrorReportText(const QString& message);
