// SPDX-License-Identifier: MIT
#pragma once
// Why: the real results the estimate learns from, in a window of their own
// (RealResults.ui): an official result file added by opening or pasting it,
// what it took or what was wrong with it said in a line (never a dialog),
// the added files listed, each removable, and "Tahmin ve gerçek ödemeler",
// the picture of how close the estimate comes, with its table.
#include "ui_RealResults.h"

class TAnnouncer;
class TRealResults;

class TRealResultsForm : public QWidget, public Ui::TRealResultsForm {
    Q_OBJECT
public:
    TRealResultsForm(QWidget* owner, TRealResults* results);
    // What a file added or a paste did, as the status line says it.
    void AddBytes(const QByteArray& bytes, const QString& source);

private:
    void OpenFile();
    void Refresh();
    void ShowPicture();

    TRealResults* results_;
    TAnnouncer* announcer_ = nullptr;  // tells a screen reader what adding did
};
