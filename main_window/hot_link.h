// SPDX-License-Identifier: MIT
#pragma once
// Why: a label that behaves as a web link: hand cursor, a hot-track font
// while the mouse is over it, and a click that asks the desktop to open the
// address in the default browser. It is a tab stop too: Enter or Space opens it.
#include <QLabel>
#include <QUrl>

class TJvHotLink : public QLabel {
    Q_OBJECT
public:
    explicit TJvHotLink(QWidget* parent = nullptr);

    QUrl Url() const { return url_; }
    void SetUrl(const QUrl& url);  // the caption shows its host name
    static QFont HotTrackFont();
    void Open() const;  // asks the desktop to open the address; a failure is not reported

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void SetHot(bool hot);
    QUrl url_;
};
