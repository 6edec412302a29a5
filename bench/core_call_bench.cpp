// SPDX-License-Identifier: MIT
// One "Hesapla" through the web page's core call (the six-leg example), and
// one recompute of a full 24 x 24 matrix of pairs (48 horses set, 576
// estimates), timed in rounds; built natively and by emscripten (run under
// node), so that bench/web_bench.py can set the two side by side. Prints one
// line of JSON: nanoseconds per call in each round.
#include "core_bindings.h"
#include "will_pays.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

int main()
{
    constexpr int Rounds = 15;
    constexpr int Calls = 4000;
    constexpr int PairCalls = 10;
    std::string out = "{\"nsPerCall\":[";
    std::size_t checksum = 0;
    for (int round = 0; round < Rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < Calls; ++i)
            checksum += std::strlen(altili_calculate(0, "5,75", "5,42", "75,49", "30,95", "23,14", "10,23", "1907864", "ADANA", 0, ","));
        const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
        out += (round ? "," : "") + std::to_string(spent.count() / Calls);
    }
    // Two race cards of 24 horses, AGFs from 0,5 to 12, as typed.
    std::string agfs[MaxHorses];
    for (int h = 0; h < MaxHorses; ++h) agfs[h] = std::to_string(h / 2 + 1) + (h % 2 ? ",5" : "");
    out += "],\"pairNsPerCall\":[";
    for (int round = 0; round < Rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < PairCalls; ++i) {
            for (int h = 1; h <= MaxHorses; ++h) {
                altili_set_card_horse(5, h, agfs[h - 1].c_str(), 0, 0, 0);
                altili_set_card_horse(6, h, agfs[MaxHorses - h].c_str(), 0, 0, 0);
            }
            checksum += std::strlen(altili_pair_pays(0, 5, 6, "5,75", "5,42", "75,49", "30,95", "", "", "1907864", "ADANA", 0, ",", 0));
        }
        const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
        out += (round ? "," : "") + std::to_string(spent.count() / PairCalls);
    }
    std::printf("%s],\"checksum\":%zu}\n", out.c_str(), checksum);
    return 0;
}
