// SPDX-License-Identifier: MIT
// The estimate from real results: learning from 1,000 real pools (the
// project's table made into 1,000 by other hippodromes and dates), beside
// its floor, a pass that only picks each kind's twenty nearest pools and
// sums their logarithms in plain doubles; one estimate beside one "Hesapla";
// and one official result file read. Built natively and by emscripten (run
// under node), so bench/web_bench.py can set them side by side.
// Usage: real_results_bench TABLE RESULT_FILE. Prints one line of JSON.
#include "calendar.h"
#include "form_rules.h"
#include "payout_model.h"
#include "result_file.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Slurp(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

constexpr int Rounds = 15;

template <typename F>
std::string Timed(F&& work, double scale)
{
    std::string list;
    for (int round = 0; round < Rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        work();
        list += (round ? "," : "") + std::to_string(Ms(std::chrono::steady_clock::now() - start) * scale);
    }
    return "[" + list + "]";
}

// What any learning of this kind must do: each kind's nearest pools found,
// and their shares' and payouts' logarithms summed.
double Floor(const std::vector<TRealPool>& pools, int day)
{
    double sum = 0;
    for (TBetType t : AllBetTypes) {
        std::vector<std::pair<int, const TRealPool*>> own;
        for (const TRealPool& pool : pools)
            if (pool.Pool == t) own.emplace_back(std::abs(pool.Day - day), &pool);
        const auto twenty = own.begin() + std::min<std::ptrdiff_t>(20, static_cast<std::ptrdiff_t>(own.size()));
        std::nth_element(own.begin(), twenty, own.end());
        for (auto p = own.begin(); p != twenty; ++p) {
            const TPaidCombination& paid = p->second->Combinations.front();
            for (const std::string& share : paid.Shares) sum += std::log(std::stod(share));
            sum += std::log(std::stod(*paid.Payout));
        }
    }
    return sum;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s TABLE RESULT_FILE\n", argv[0]);
        return 2;
    }
    const std::vector<TRealPool> table = ReadPoolTable(Slurp(argv[1])).Pools;
    std::vector<TRealPool> pools;
    for (int copy = 0; pools.size() < 1000; ++copy)
        for (TRealPool pool : table) {
            if (pools.size() == 1000) break;
            pool.Hippodrome += " " + std::to_string(copy);
            pool.Day -= 7 * copy;
            pool.Date = IsoDate(pool.Day);
            pools.push_back(std::move(pool));
        }
    const int today = DayNumber(2026, 12, 18);
    std::uint64_t checksum = 0;  // 64 bits on every target: size_t is 32 in WebAssembly
    double floorSum = 0;

    const std::string learn =
        Timed([&] { checksum += static_cast<std::uint64_t>(LearnPayoutModel(pools, today).Fits[btPick6]->Basis); }, 1);
    const std::string floor = Timed([&] { floorSum += Floor(pools, today); }, 1);

    // One estimate of the six-leg example against one "Hesapla", in nanoseconds a call.
    const TPayoutModel model = LearnPayoutModel(table, today);
    const std::array<std::string, 6> example{"5,75", "5,42", "75,49", "30,95", "23,14", "10,23"};
    constexpr int Calls = 20'000;
    const std::string estimate = Timed(
        [&] {
            for (int i = 0; i < Calls; ++i) checksum += CalculateToday(model, btPick6, example, "1907864", ",")->Kurus;
        },
        1e6 / Calls);
    const std::string calculate = Timed(
        [&] {
            for (int i = 0; i < Calls; ++i)
                checksum += static_cast<std::uint64_t>(Calculate(btPick6, example, "1907864", 7, ",").Estimate.PayoutPerWin);
        },
        1e6 / Calls);

    const std::string file = Slurp(argv[2]);
    const std::string read = Timed([&] { checksum += ReadResultFile(file, "bench").Pools.size(); }, 1);

    std::printf("{\"pools\":%zu,\"learnMs\":%s,\"floorMs\":%s,\"estimateNs\":%s,\"calculateNs\":%s,\"readFileMs\":%s,\"checksum\":%llu}\n",
                pools.size(), learn.c_str(), floor.c_str(), estimate.c_str(), calculate.c_str(), read.c_str(),
                static_cast<unsigned long long>(checksum + (floorSum != 0 ? 1 : 0)));
    return 0;
}
