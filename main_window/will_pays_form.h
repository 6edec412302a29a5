// SPDX-License-Identifier: MIT
#pragma once
// Why: on race day a bettor asks what each horse of the leg still to run
// would pay. This window (WillPays.ui) takes the leg's race card (AGFs,
// scratched horses, eküris, the substitute) and shows that table beside the
// main window, from the main window's pool, fields, amount and hippodrome,
// and follows every change there. The figures come from the shared rules.
#include "ui_WillPays.h"

#include "bet_types.h"
#include "form_state.h"

#include <optional>
#include <vector>

class TAnnouncer;
class TJvFloatEdit2;
class QCheckBox;
class QComboBox;

class TWillPaysForm : public QWidget, public Ui::TWillPaysForm {
    Q_OBJECT
public:
    // Beside `owner`, the main window, whose form it reads as `state`.
    TWillPaysForm(QWidget* owner, TFormState state);
    void SetFormState(TFormState state);  // and follows it

    TJvFloatEdit2* HorseField(int horse) const;  // horse 1..MaxHorses
    QCheckBox* ScratchedBox(int horse) const;
    QComboBox* EkuriChooser(int horse) const;
    void Refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ShowLegs(std::optional<TBetType> pool);
    bool PasteSpread(int horse);

    TFormState state_;
    std::vector<TJvFloatEdit2*> horses_;
    std::vector<QCheckBox*> scratched_;
    std::vector<QComboBox*> ekuris_;
    QString shownProblems_;
    TAnnouncer* announcer_ = nullptr;  // tells a screen reader what a paste did
    std::optional<TBetType> shownPool_;
    int openRace_ = 0;  // the leg last chosen to be open; 0: the pool's last
    bool placed_ = false;
};
