// SPDX-License-Identifier: MIT
#include "real_results_form.h"

#include "announcer.h"
#include "design_palette.h"
#include "entry_fields.h"
#include "payout_picture.h"
#include "qt_text.h"
#include "real_results.h"
#include "real_results_texts.h"
#include "ticket.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>

#include <algorithm>

namespace {

// Runs the window where result files are added, listed and removed, and where a bet type's
// estimate is set against real payouts as a picture and a table. An opened file and a pasted text
// both end in AddBytes, which passes the bytes to results_ and then shows and announces the line
// it returns. AddBytes does not touch the list itself: results_ emits Changed, which runs Refresh,
// and that ends in ShowPicture. The window only borrows results_, which must stay alive while the
// window uses it.
QTableWidgetItem* Cell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment);
    return item;
}

}  // namespace

TRealResultsForm::TRealResultsForm(QWidget* owner, TRealResults* results) : QWidget(owner, Qt::Window), results_(results)
{
    setupUi(this);
    setWindowTitle(FromUtf8(RealResultsTitle));
    setPalette(palette().resolve(DesignPalette()));
    // An open results window does not keep the program running once the main window is closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    Intro->setText(FromUtf8(RealResultsIntro));
    AddFile->setText(FromUtf8(OpenResultFile));
    AddPasted->setText(FromUtf8(AddPastedCaption));
    PastedLabel->setText(FromUtf8(PastedCaption) + u':');
    Pasted->setAccessibleName(FromUtf8(PastedCaption));
    AddedLabel->setText(FromUtf8(AddedCaption) + u':');
    AddedList->setAccessibleName(FromUtf8(AddedCaption));
    Remove->setText(FromUtf8(RemoveChosen));
    // The form has a label of the same name, so the leading :: is needed to reach the text.
    PictureTitle->setText(FromUtf8(::PictureTitle));
    QFont bold = PictureTitle->font();
    bold.setBold(true);
    PictureTitle->setFont(bold);
    PictureLabel->setText(FromUtf8(PicturePoolCaption) + u':');
    PicturePool->setAccessibleName(FromUtf8(PicturePoolCaption));
    // ShowPicture casts the chosen index straight back to a TBetType, so the items must stand in
    // the enum's order, counted from 0.
    for (TBetType t : AllBetTypes) PicturePool->addItem(FromUtf8(BetTypes[t].Caption));
    QStringList columns;
    for (std::string_view column : PictureColumns) columns << FromUtf8(column);
    PictureTable->setHorizontalHeaderLabels(columns);
    PictureTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    PictureTable->setAccessibleName(FromUtf8(::PictureTitle));
    Status->hide();
    announcer_ = new TAnnouncer(this);
    announcer_->setObjectName(QStringLiteral("Announcer"));

    connect(AddFile, &QPushButton::clicked, this, &TRealResultsForm::OpenFile);
    connect(AddPasted, &QPushButton::clicked, this, [this] {
        AddBytes(Pasted->toPlainText().toUtf8(), FromUtf8(PastedSource));
        Pasted->clear();
    });
    connect(Remove, &QPushButton::clicked, this, [this] {
        const int row = AddedList->currentRow();
        if (row < 0) return;
        // The text is copied before the removal, because Remove emits Changed and Refresh then
        // clears the list, item and all. Rows follow Added() one for one, so the row is also the
        // file's index.
        const QString gone = AddedList->item(row)->text();
        results_->Remove(static_cast<std::size_t>(row));
        announcer_->Announce(FromUtf8(RemovedLine(gone.toStdString())));
    });
    // Connected only after the chooser is filled, so that adding its items does not draw the
    // picture; the Refresh below does it once.
    connect(PicturePool, &QComboBox::currentIndexChanged, this, &TRealResultsForm::ShowPicture);
    connect(results_, &TRealResults::Changed, this, &TRealResultsForm::Refresh);
    Refresh();
}

void TRealResultsForm::OpenFile()
{
    const QString path = QFileDialog::getOpenFileName(this, FromUtf8(OpenResultFile).chopped(1), QString(),
                                                      FromUtf8(ResultFileFilter) + QStringLiteral(" (*.csv *.txt);;Tüm dosyalar (*)"));
    if (path.isEmpty()) return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // An unreadable file goes on as empty bytes, so the answer comes by the same status line
        // as for any other; its full path is the source here, where a file that was read gives
        // only its name.
        AddBytes({}, path);
        return;
    }
    AddBytes(file.readAll(), QFileInfo(path).fileName());
}

void TRealResultsForm::AddBytes(const QByteArray& bytes, const QString& source)
{
    const QString line = results_->Add(bytes, source);
    Status->setText(line);
    Status->show();
    announcer_->Announce(line);
}

void TRealResultsForm::Refresh()
{
    AddedList->clear();
    for (const TRealResults::TAddedFile& file : results_->Added()) AddedList->addItem(file.Summary);
    Remove->setEnabled(!results_->Added().empty());
    // Clearing the list lost the chosen row; the file added last is chosen, so Remove has a row to
    // act on.
    if (!results_->Added().empty()) AddedList->setCurrentRow(AddedList->count() - 1);
    ShowPicture();
}

// The chosen kind's held-out pools: the picture, its summary, and the same figures as a table.
void TRealResultsForm::ShowPicture()
{
    // A chooser without a choice has index -1, which becomes the first bet type.
    const auto t = static_cast<TBetType>(std::max(PicturePool->currentIndex(), 0));
    const std::vector<THeldOutPool> held = HoldOutEachRaceDay(results_->Pools());
    const TPayoutPicture picture = PayoutPicture(held, results_->Fit(t), t);
    PictureSummary->setText(FromUtf8(::PictureSummary(picture)));
    Picture->SetPicture(picture);
    const std::string separator = LocaleDecimalSeparator();
    // Rows left from a longer picture are dropped here; in those that stay, setItem replaces the
    // old cells and deletes them.
    PictureTable->setRowCount(static_cast<int>(picture.Points.size()));
    for (std::size_t i = 0; i < picture.Points.size(); ++i) {
        const std::array<std::string, 5> row = ::PictureRow(picture.Points[i], separator);
        for (int c = 0; c < 5; ++c)
            PictureTable->setItem(static_cast<int>(i), c,
                                  Cell(FromUtf8(row[static_cast<std::size_t>(c)]),
                                       c >= 2 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter));
    }
}
