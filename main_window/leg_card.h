// SPDX-License-Identifier: MIT
#pragma once
// Why: every leg still to run has the same race card: per horse its AGF,
// scratched box, eküri, the ticket's mark and what the budget's builder must
// do with it (banko, hariç), "Tüm atlar", and the leg's
// substitute (LegCard.ui). This one class makes it, once per race, for the
// horse table, the matrix and the ticket alike.
#include "ui_LegCard.h"

#include "budget_ticket.h"
#include "ticket.h"

#include <QGroupBox>

#include <functional>
#include <vector>

class TJvFloatEdit2;
class QCheckBox;
class QComboBox;

class TLegCardWidget : public QGroupBox, public Ui::TLegCard {
    Q_OBJECT
public:
    // pasteTable(race, horse): Ctrl+V in a horse's field, given first to the
    // window, which spreads a table over the legs; true when it did.
    TLegCardWidget(int race, std::function<bool(int, int)> pasteTable, QWidget* parent = nullptr);

    int Race() const { return race_; }
    TTicketLeg Card() const;  // its horses as the rules read them, with the ticket's marks

    // horse 1..MaxHorses
    TJvFloatEdit2* Field(int horse) const;
    QCheckBox* ScratchedBox(int horse) const;
    QComboBox* EkuriChooser(int horse) const;
    QCheckBox* MarkBox(int horse) const;
    QCheckBox* BankoBox(int horse) const { return bankos_.at(static_cast<std::size_t>(horse - 1)); }
    QCheckBox* ExcludedBox(int horse) const { return excluded_.at(static_cast<std::size_t>(horse - 1)); }
    // Each horse's banko or hariç, for the budget's builder.
    std::vector<THorseRule> Rules() const;
    // The ticket's marks set at once (Marks[h - 1] for horse h), told as one change.
    void SetMarks(const std::vector<bool>& marks);
    // Its controls in reading order, each horse's together, for the window's tab order.
    std::vector<QWidget*> TabChain() const;

    // Named by its leg; the substitute's default names the horse it takes.
    void Show(int defaultSubstitute);
    // Emptied, marks and substitute too.
    void Clear();

signals:
    // After every change; mark: a mark changed, so the ticket's figures are told.
    void Changed(bool mark);
    // What a paste of a column did.
    void Pasted(const QString& notice);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowAllHorses();

    int race_;
    std::function<bool(int, int)> pasteTable_;
    std::vector<TJvFloatEdit2*> fields_;
    std::vector<QCheckBox*> scratched_;
    std::vector<QComboBox*> ekuris_;
    std::vector<QCheckBox*> marks_;
    std::vector<QCheckBox*> bankos_;
    std::vector<QCheckBox*> excluded_;
};
