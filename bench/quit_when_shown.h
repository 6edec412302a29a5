// SPDX-License-Identifier: MIT
#pragma once
// Ends the event loop as soon as the window has been put on the screen, so a
// benchmark can time a whole start-up.
#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

class TQuitWhenShown : public QObject {
public:
    explicit TQuitWhenShown(QWidget* window) : QObject(window)
    {
        window->winId();  // creates the native window so its events can be watched
        window->windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose) QMetaObject::invokeMethod(qApp, &QApplication::quit, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }
};
