// SPDX-License-Identifier: MIT
// Whole-process start-up of Project1 against an empty window of the same
// size, measured in one run: the two programs alternate, each timed from
// launch to exit, with the peak memory the system reports for each.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <string>

extern char** environ;

namespace {

struct TRun {
    double seconds = 0;
    long peakKiB = 0;
};

TRun Launch(const std::string& program)
{
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return {};
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return {elapsed.count(), usage.ru_maxrss};
}

void BM_StartupAgainstEmptyWindow(benchmark::State& state)
{
    const std::string dir = STARTUP_PROGRAM_DIR;
    double project = 0, empty = 0;
    long projectPeak = 0, emptyPeak = 0;
    for (auto _ : state) {
        const TRun p = Launch(dir + "/startup_project1");
        const TRun e = Launch(dir + "/startup_empty_window");
        if (p.seconds == 0 || e.seconds == 0) {
            state.SkipWithError("a start-up program failed (no display? set QT_QPA_PLATFORM or run under xvfb-run)");
            return;
        }
        project += p.seconds;
        empty += e.seconds;
        projectPeak = std::max(projectPeak, p.peakKiB);
        emptyPeak = std::max(emptyPeak, e.peakKiB);
        state.SetIterationTime(p.seconds);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["project1_ms"] = 1000 * project / n;
    state.counters["empty_ms"] = 1000 * empty / n;
    state.counters["time_ratio"] = project / empty;
    state.counters["project1_peak_MiB"] = projectPeak / 1024.0;
    state.counters["empty_peak_MiB"] = emptyPeak / 1024.0;
    state.counters["peak_extra_MiB"] = (projectPeak - emptyPeak) / 1024.0;
}
BENCHMARK(BM_StartupAgainstEmptyWindow)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
