// SPDX-License-Identifier: MIT
// Whole-process start-up of Project1 against an empty window of the same
// size, and against that window with one line of text, on each platform in
// one run: the three programs take turns, each timed from launch to exit,
// with the peak memory the system reports for Project1 and the empty window.
// On X11 (when DISPLAY is set; run under dbus-run-session, as on a desktop)
// and on Qt's offscreen platform. All three run on one CPU: the first
// this process may use, or the one STARTUP_BENCH_CPU names.
#include <benchmark/benchmark.h>

#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct TRun {
    double seconds = 0;
    double cpuSeconds = 0;  // user and system time, which other load on the machine disturbs less
    long peakKiB = 0;
};

// The environment with QT_QPA_PLATFORM set to the platform asked for.
std::vector<std::string> EnvironmentFor(const std::string& platform)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0) env.emplace_back(*e);
    env.push_back("QT_QPA_PLATFORM=" + platform);
    return env;
}

TRun Launch(const std::string& program, std::vector<std::string> env)
{
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return {};
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    const auto cpu = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return {elapsed.count(), cpu(usage.ru_utime) + cpu(usage.ru_stime), usage.ru_maxrss};
}

// On a host whose cores differ in speed (shared or throttled machines; one
// such core here ran both programs half as fast again as the other), runs
// that land on different cores would make the ratio measure the cores.
int PinToOneCpu()
{
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return -1;
    int chosen = -1;
    if (const char* asked = std::getenv("STARTUP_BENCH_CPU")) chosen = std::atoi(asked);
    for (int cpu = 0; chosen < 0 && cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) chosen = cpu;
    if (chosen < 0 || chosen >= CPU_SETSIZE || !CPU_ISSET(chosen, &allowed)) return -1;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(chosen, &one);
    return sched_setaffinity(0, sizeof one, &one) == 0 ? chosen : -1;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void StartupAgainstEmptyWindow(benchmark::State& state, const std::string& platform)
{
    if (platform == "xcb" && !std::getenv("DISPLAY")) {
        state.SkipWithError("no X display (run under xvfb-run, or on a desktop)");
        return;
    }
    const std::string dir = STARTUP_PROGRAM_DIR;
    const auto env = EnvironmentFor(platform);
    // The program and its two yardsticks: the empty window, and the same
    // window with one line of text (what text alone costs).
    const std::string programs[] = {dir + "/startup_project1", dir + "/startup_empty_window", dir + "/startup_one_label"};
    constexpr int Count = 3;
    std::vector<double> project, empty, oneLabel, ratio, projectCpu, emptyCpu, peakDifference;
    // Each round in turn starts with another program: on X11 a launch right
    // after another waits on the server's cleanup of the one before (about
    // 6-10 ms here), which a fixed order would charge to one program only.
    int first = 0;
    for (auto _ : state) {
        TRun runs[Count];
        for (int i = 0; i < Count; ++i) {
            const int which = (first + i) % Count;
            runs[which] = Launch(programs[which], env);
        }
        first = (first + 1) % Count;
        const TRun& p = runs[0];
        const TRun& e = runs[1];
        const TRun& l = runs[2];
        if (p.seconds == 0 || e.seconds == 0 || l.seconds == 0) {
            state.SkipWithError("a start-up program failed");
            return;
        }
        project.push_back(p.seconds);
        empty.push_back(e.seconds);
        oneLabel.push_back(l.seconds);
        ratio.push_back(p.seconds / e.seconds);
        projectCpu.push_back(p.cpuSeconds);
        emptyCpu.push_back(e.cpuSeconds);
        peakDifference.push_back(static_cast<double>(p.peakKiB - e.peakKiB) / 1024.0);
        state.SetIterationTime(p.seconds);
    }
    state.counters["project1_ms_median"] = 1000 * Median(project);
    state.counters["empty_ms_median"] = 1000 * Median(empty);
    state.counters["time_ratio_of_medians"] = Median(project) / Median(empty);
    state.counters["one_label_ms_median"] = 1000 * Median(oneLabel);
    state.counters["one_label_ratio_of_medians"] = Median(oneLabel) / Median(empty);
    state.counters["cpu_ratio_of_medians"] = Median(projectCpu) / Median(emptyCpu);
    state.counters["pair_ratio_min"] = *std::min_element(ratio.begin(), ratio.end());
    state.counters["pair_ratio_median"] = Median(ratio);
    state.counters["pair_ratio_max"] = *std::max_element(ratio.begin(), ratio.end());
    state.counters["peak_extra_MiB_min"] = *std::min_element(peakDifference.begin(), peakDifference.end());
    state.counters["peak_extra_MiB_median"] = Median(peakDifference);
    state.counters["peak_extra_MiB_max"] = *std::max_element(peakDifference.begin(), peakDifference.end());
}

BENCHMARK_CAPTURE(StartupAgainstEmptyWindow, X11, std::string("xcb"))->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartupAgainstEmptyWindow, offscreen, std::string("offscreen"))
    ->UseManualTime()
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    const int cpu = PinToOneCpu();  // the programs started inherit it
    benchmark::AddCustomContext("programs_on_cpu", cpu >= 0 ? std::to_string(cpu) : std::string("any (pinning failed)"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
