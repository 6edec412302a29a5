// SPDX-License-Identifier: MIT
#pragma once
// Why: the one window. It owns every control (described in Unit1.ui) and the
// hippodrome divisor; its handlers read the fields, call the estimation and
// show what it returns. It does no arithmetic of its own.
#include "ui_Unit1.h"

#include "announcer.h"
#include "bet_types.h"
#include "form_state.h"

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

class TRealResults;
class TRealResultsForm;
class TWillPaysForm;

class TForm1 : public QMainWindow, public Ui::TForm1 {
    Q_OBJECT
public:
    // results: the real results its estimate learns from; none, and the
    // project's table with the files the user added.
    explicit TForm1(QWidget* parent = nullptr, TRealResults* results = nullptr);

    // The divisor of the hippodrome named last; 0 until a listed name is seen.
    std::int32_t PoolDivisor = InitialPoolDivisor;

    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void RadioButton4Click();
    void Button1Click();
    void rnek1Click();
    void emizle1Click();
    void ComboBox1Change();
    void Attablosu1Click();
    void Gereksonular1Click();

    // What the horse table reads, as "Hesapla" reads it, changing nothing.
    std::optional<TBetType> ChosenPool() const;
    std::array<std::string, 6> RaceTexts() const;  // races 1..6
    std::string AmountText() const;
    std::int32_t DivisorAsCalculateReadsIt(TBetType t) const;  // the hippodrome re-read on a copy of PoolDivisor
    TFormState FormState() const;                              // all of the above, as one value
    TRealResults& RealResultsStore() const { return *RealResults; }

signals:
    void FormChanged();  // a pool chosen, a field or the hippodrome edited

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConnectHandlers();
    bool PoolChosen() const;
    void UpdateSelectorTabStops();
    void CentreOnDesktop();

    void SelectBetType(TBetType t);
    void HideResults();
    void ShowResults(std::int32_t winningCount, std::int32_t payoutPerWin);
    // The third row, the estimate from real results, for the fields "Hesapla" last read, and what it rests on.
    void ShowToday();
    void ShowBasis();
    void PlaceResultValues();
    void FillExample();
    void ClearFields();

    TAnnouncer* Announcer = nullptr;        // speaks the results to a screen reader
    TRealResults* RealResults = nullptr;    // the estimate from real results, for every window
    TWillPaysForm* WillPaysForm = nullptr;  // made when first opened
    TRealResultsForm* RealResultsForm = nullptr;
    // What "Hesapla" last computed from, while its results are on show.
    struct TCalculated {
        TBetType Pool;
        std::array<std::string, 6> Races;
        std::string Amount;
    };
    std::optional<TCalculated> Calculated;

    QRadioButton* Selector(TBetType t) const;
    TJvFloatEdit2* RaceField(int race) const;  // race 1..6
};

extern TForm1* Form1;
