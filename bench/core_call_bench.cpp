// SPDX-License-Identifier: MIT
// One "Hesapla" through the web page's core call (the six-leg example), timed
// in rounds; built natively and by emscripten (run under node), so that
// bench/web_bench.py can set the two side by side. Prints one line of JSON:
// nanoseconds per call in each round.
#include "core_bindings.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

int main()
{
    constexpr int Rounds = 15;
    constexpr int Calls = 4000;
    std::string out = "{\"nsPerCall\":[";
    std::size_t checksum = 0;
    for (int round = 0; round < Rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < Calls; ++i)
            checksum += std::strlen(altili_calculate(0, "5,75", "5,42", "75,49", "30,95", "23,14", "10,23", "1907864", "ADANA", 0, ","));
        const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
        out += (round ? "," : "") + std::to_string(spent.count() / Calls);
    }
    std::printf("%s],\"checksum\":%zu}\n", out.c_str(), checksum);
    return 0;
}
