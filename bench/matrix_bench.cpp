// SPDX-License-Identifier: MIT
// The window's cost of one change with two legs of 24 horses on show: the
// table window's whole refresh (576 estimates and the matrix filled anew),
// against the floor, the core's matrix alone, side by side in one run.
#include "real_results.h"
#include "will_pays_form.h"

#include "entry_fields.h"
#include "leg_card.h"
#include "number_text.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

TFormState SixLegExample() { return {btPick6, {"5,75", "5,42", "75,49", "30,95", "23,14", "10,23"}, "1907864", 7, ""}; }

QString Agf(int horse) { return QStringLiteral("%1%2").arg((horse - 1) / 2 + 1).arg(horse % 2 ? "" : ",5"); }

void BM_CoreMatrix(benchmark::State& state)
{
    TLegCard first, second;
    for (int h = 1; h <= 24; ++h) {
        first.Horses.push_back({Agf(h).toStdString(), false, 0});
        second.Horses.push_back({Agf(25 - h).toStdString(), false, 0});
    }
    const TFormState form = SixLegExample();
    for (auto _ : state) {
        first.Horses[0].Agf = first.Horses[0].Agf == "1" ? "1,5" : "1";
        TPairPays matrix = CalculatePairPays(*form.Pool, 5, 6, form.Races, form.Amount, form.Divisor, first, second, ",");
        benchmark::DoNotOptimize(matrix);
    }
}
BENCHMARK(BM_CoreMatrix)->Unit(benchmark::kMillisecond);

void BM_WindowMatrix(benchmark::State& state)
{
    QWidget owner;
    TRealResults results;
    TWillPaysForm form(&owner, SixLegExample(), &results);
    form.LegCount->setCurrentIndex(1);
    form.Refresh();
    for (int h = 1; h <= 24; ++h) {
        form.Card(5)->Field(h)->SetText(Agf(h));
        form.Card(6)->Field(h)->SetText(Agf(25 - h));
    }
    form.Refresh();
    if (form.PairTable->rowCount() != 24 || form.PairTable->columnCount() != 24) state.SkipWithError("no 24 x 24 matrix");
    int run = 0;
    for (auto _ : state) form.Card(5)->Field(1)->SetText(++run % 2 ? QStringLiteral("1,5") : QStringLiteral("1"));  // refreshes
}
BENCHMARK(BM_WindowMatrix)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
