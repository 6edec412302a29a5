// SPDX-License-Identifier: MIT
#pragma once
// Why: the hippodrome box completes each typed character from its list the
// way bettors know from the desktop combo they used before (first item in
// list order, case ignored by Turkish rules, the typed part kept as typed),
// and reports every change the user makes to its text through Change().
#include <QComboBox>

class TCompletingComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(int itemHeight READ ItemHeight WRITE setItemHeight)
public:
    explicit TCompletingComboBox(QWidget* parent = nullptr);
    QString Text() const { return currentText(); }

    int ItemHeight() const { return itemHeight_; }
    void setItemHeight(int height);  // of each row of the dropped-down list; 0 follows the font

    void showPopup() override;

signals:
    void Change();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    bool Complete(const QString& typed);
    void MarkRowHeights(int first, int last);
    void InstallRowDelegate();

    int selectedItem_ = -1;  // the item the text came from; -1 once edited by hand
    int itemHeight_ = 0;
    bool delegatePending_ = false;  // a row delegate waits for the list to be needed
};
