// SPDX-License-Identifier: MIT
#pragma once
// Why: a screen reader speaks what changes at the focused control, and
// "Hesapla" keeps the focus while the results appear elsewhere. Neither a
// changed name nor a changed description of the focused button reaches the
// user through Qt's accessibility bridge in a form the screen reader speaks;
// a notification that is shown is spoken at once. This is such a
// notification: it takes no room and no focus, and nothing of it is drawn.
#include <QWidget>

class TAnnouncer : public QWidget {
    Q_OBJECT
public:
    explicit TAnnouncer(QWidget* parent = nullptr);
    QString Text() const { return text_; }
    void Announce(const QString& text);  // spoken once, now

private:
    QString text_ = QStringLiteral("Sonuç");  // until there is one to tell
};
