// SPDX-License-Identifier: MIT
#include "real_results.h"

#include "calendar.h"
#include "qt_text.h"
#include "result_file.h"
#include "settings.h"

#include <QDate>
#include <QFile>

namespace {

// Keeps the real pools and the payout model learned from them. The built-in table is read at
// construction, and so are the files added earlier, each stored in the settings as a summary and a
// table text. Add and Remove change added_, after which Learn rebuilds pools_ and model_, Save
// writes the list back, and Changed goes out last, so that listeners read the finished state.
const QString AddedKey = QStringLiteral("realResults/added");

}  // namespace

std::vector<TRealPool> ShippedPools()
{
    Q_INIT_RESOURCE(real_pools);  // the table lives in this static library
    QFile table(QStringLiteral(":/data/real_pools.csv"));
    // A table that cannot be opened counts as empty; added files are still learned from.
    if (!table.open(QIODevice::ReadOnly)) return {};
    return ReadPoolTable(table.readAll().toStdString()).Pools;
}

TRealResults::TRealResults(QObject* parent) : TRealResults(ShippedPools(), parent) {}

TRealResults::TRealResults(std::vector<TRealPool> own, QObject* parent) : QObject(parent), own_(std::move(own))
{
    QSettings settings = Settings();
    const int files = settings.beginReadArray(AddedKey);
    for (int i = 0; i < files; ++i) {
        settings.setArrayIndex(i);
        added_.push_back({settings.value(QStringLiteral("summary")).toString(), settings.value(QStringLiteral("table")).toString()});
    }
    settings.endArray();
    Learn();
}

QString TRealResults::Add(const QByteArray& bytes, const QString& source)
{
    const TResultFile file =
        ReadResultFile(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), source.toStdString());
    const std::vector<TRealPool> fresh = NewPools(pools_, file.Pools);
    QString line = FromUtf8(AddedSummary(file, fresh));
    for (const std::string& problem : file.Lines)
        if (file.IsResultFile) line += u'\n' + FromUtf8(problem);
    // When nothing is new, nothing is stored and no signal goes out, but the caller still gets its
    // line.
    if (!fresh.empty()) {
        added_.push_back({FromUtf8(AddedSummary(file, fresh)), FromUtf8(WritePoolTable(fresh))});
        Learn();
        Save();
        emit Changed();
    }
    return line;
}

void TRealResults::Remove(std::size_t file)
{
    if (file >= added_.size()) return;
    added_.erase(added_.begin() + static_cast<std::ptrdiff_t>(file));
    Learn();
    Save();
    emit Changed();
}

void TRealResults::Learn()
{
    // Starts again from the built-in pools, so a removed file leaves no trace; each table is
    // compared with all that came before it.
    pools_ = own_;
    for (const TAddedFile& file : added_) {
        const std::vector<TRealPool> fresh = NewPools(pools_, ReadPoolTable(file.Table.toStdString()).Pools);
        pools_.insert(pools_.end(), fresh.begin(), fresh.end());
    }
    const QDate today = QDate::currentDate();
    model_ = LearnPayoutModel(pools_, DayNumber(today.year(), today.month(), today.day()));
}

void TRealResults::Save() const
{
    QSettings settings = Settings();
    // The count is stored with the array, so after a removal a shorter list is read back.
    settings.beginWriteArray(AddedKey, static_cast<int>(added_.size()));
    for (std::size_t i = 0; i < added_.size(); ++i) {
        settings.setArrayIndex(static_cast<int>(i));
        settings.setValue(QStringLiteral("summary"), added_[i].Summary);
        settings.setValue(QStringLiteral("table"), added_[i].Table);
    }
    settings.endArray();
}
