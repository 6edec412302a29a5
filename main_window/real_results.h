// SPDX-License-Identifier: MIT
#pragma once
// Why: every window shows the same estimate from real results, learned for
// today from the project's own table of real pools (a resource of the
// program) and the official result files the user added (kept in the
// desktop's settings, as they were added, each removable). This holds them
// and the model, and says when they change. Every figure is the shared rules'.
#include "payout_model.h"
#include "real_pools.h"

#include <QObject>
#include <QString>

#include <vector>

// The project's own table of real pools, as the program carries it.
std::vector<TRealPool> ShippedPools();

class TRealResults : public QObject {
    Q_OBJECT
public:
    explicit TRealResults(QObject* parent = nullptr);
    // Learning from `own` in place of the project's table (and the files added).
    TRealResults(std::vector<TRealPool> own, QObject* parent);

    // The model for today; its fit for a pool, none when too few results are known.
    const TPayoutModel& Model() const { return model_; }
    const TPoolFit* Fit(TBetType t) const { return model_.Fits[t] ? &*model_.Fits[t] : nullptr; }
    // The project's pools, then those the added files brought.
    const std::vector<TRealPool>& Pools() const { return pools_; }

    // A file as it was added: what it brought, said in a line, and its pools as a table.
    struct TAddedFile {
        QString Summary;
        QString Table;
    };
    const std::vector<TAddedFile>& Added() const { return added_; }

    // An official daily result file's bytes: its new pools are added and
    // learned from at once. Returns the line that says what it took, and
    // what was wrong with it.
    QString Add(const QByteArray& bytes, const QString& source);
    void Remove(std::size_t file);

signals:
    void Changed();

private:
    void Learn();
    void Save() const;

    std::vector<TRealPool> own_;  // the project's table
    std::vector<TAddedFile> added_;
    std::vector<TRealPool> pools_;
    TPayoutModel model_;
};
