// SPDX-License-Identifier: MIT
// The page's core calls answered by the native build, for the page's tests
// to hold what a page shows against: one call a line on standard input, its
// arguments after its name separated by tabs, one JSON answer a line out.
//   learn TABLE_PATH ADDED_PATH|- YEAR MONTH DAY
//   file PATH NAME                     (an official result file's bytes)
//   card RACE HORSE AGF SCRATCHED EKURI MARKED
//   substitute RACE HORSE
//   calculate POOL R1..R6 AMOUNT HIPPODROME DIVISOR SEPARATOR
//   ticket POOL RACES_MASK R1..R6 AMOUNT HIPPODROME DIVISOR PRICE MISLI SEPARATOR SCALE
//   pairPays POOL FIRST SECOND R1..R6 AMOUNT HIPPODROME DIVISOR SEPARATOR SCALE
//   willPays POOL RACE R1..R6 AMOUNT HIPPODROME DIVISOR SEPARATOR SCALE
//   picture POOL SEPARATOR
// An empty argument is written as nothing between two tabs.
#include "../file_bytes.h"
#include "core_bindings.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Split(const std::string& line)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
        parts.push_back(line.substr(from, tab - from));
    parts.push_back(line.substr(from));
    return parts;
}

int Whole(const std::string& text) { return std::atoi(text.c_str()); }

const char* Answer(const std::vector<std::string>& a)
{
    const auto c = [&](std::size_t i) { return i < a.size() ? a[i].c_str() : ""; };
    const auto n = [&](std::size_t i) { return i < a.size() ? Whole(a[i]) : 0; };
    const std::string& call = a[0];
    if (call == "learn") {
        static std::string table, added;
        table = Slurp(a.at(1));
        added = a.at(2) == "-" ? std::string() : Slurp(a.at(2));
        return altili_learn(table.c_str(), added.c_str(), n(3), n(4), n(5));
    }
    if (call == "file") {
        const std::string bytes = Slurp(a.at(1));
        return altili_read_result_file(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()), c(2));
    }
    if (call == "card") {
        altili_set_card_horse(n(1), n(2), c(3), n(4), n(5), n(6));
        return "null";
    }
    if (call == "substitute") {
        altili_set_card_substitute(n(1), n(2));
        return "null";
    }
    if (call == "calculate") return altili_calculate(n(1), c(2), c(3), c(4), c(5), c(6), c(7), c(8), c(9), n(10), c(11));
    if (call == "ticket")
        return altili_ticket(n(1), n(2), c(3), c(4), c(5), c(6), c(7), c(8), c(9), c(10), n(11), c(12), c(13), c(14), n(15));
    if (call == "pairPays")
        return altili_pair_pays(n(1), n(2), n(3), c(4), c(5), c(6), c(7), c(8), c(9), c(10), c(11), n(12), c(13), n(14));
    if (call == "willPays") return altili_will_pays(n(1), n(2), c(3), c(4), c(5), c(6), c(7), c(8), c(9), c(10), n(11), c(12), n(13));
    if (call == "picture") return altili_picture(n(1), c(2));
    return "{\"error\":\"no such call\"}";
}

}  // namespace

int main()
{
    for (std::string line; std::getline(std::cin, line);) {
        std::cout << Answer(Split(line)) << '\n';
        std::cout.flush();
    }
    return 0;
}
