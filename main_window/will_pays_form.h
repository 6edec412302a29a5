// SPDX-License-Identifier: MIT
#pragma once
// Why: on race day a bettor asks what each horse of the leg still to run
// would pay, or with two legs to run what each pair of winners would pay.
// This window (WillPays.ui) takes the open legs' race cards (AGFs, scratched
// horses, eküris, the substitute) and shows that table, or the matrix of
// pairs, beside the main window, from the main window's pool, fields,
// amount and hippodrome, and follows every change there. The figures come
// from the shared rules.
#include "ui_WillPays.h"

#include "bet_types.h"
#include "form_state.h"
#include "will_pays.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

class TAnnouncer;
class TJvFloatEdit2;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QGridLayout;

class TWillPaysForm : public QWidget, public Ui::TWillPaysForm {
    Q_OBJECT
public:
    // Beside `owner`, the main window, whose form it reads as `state`.
    TWillPaysForm(QWidget* owner, TFormState state);
    void SetFormState(TFormState state);  // and follows it

    // horse 1..MaxHorses; leg 0: the (first) open leg, 1: the second with two legs to run
    TJvFloatEdit2* HorseField(int horse, int leg = 0) const;
    QCheckBox* ScratchedBox(int horse, int leg = 0) const;
    QComboBox* EkuriChooser(int horse, int leg = 0) const;
    void Refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // One open leg's race card: its group, its horses' controls, its substitute.
    struct TLegControls {
        QGroupBox* Group = nullptr;
        QComboBox* Substitute = nullptr;
        std::vector<TJvFloatEdit2*> Horses;
        std::vector<QCheckBox*> Scratched;
        std::vector<QComboBox*> Ekuris;
    };
    QWidget* BuildLeg(TLegControls& leg, QGridLayout* grid, const QString& tag, QWidget* previous);
    TLegCard CardOf(const TLegControls& leg) const;
    void ShowLegs(std::optional<TBetType> pool, bool two);
    void ShowLeg(const TLegControls& leg, int race, int defaultSubstitute);
    void ShowProblems(const std::vector<std::string>& lines);
    void ShowPairs(const TPairPays& matrix);
    bool PasteSpread(int horse, int leg);

    TFormState state_;
    std::array<TLegControls, 2> legs_;
    QString shownProblems_;
    TAnnouncer* announcer_ = nullptr;  // tells a screen reader what a paste did
    std::optional<TBetType> shownPool_;
    bool shownTwo_ = false;
    int openRace_ = 0;               // the leg last chosen to be open; 0: the pool's last
    std::pair<int, int> openRaces_;  // the two legs last chosen; 0: the pool's last two
    bool placed_ = false;
};
