// SPDX-License-Identifier: MIT
#pragma once
// Why: the tests read the shared data files (result files, the table of
// real pools) whole, bytes as they are; one reader for all of them.
#include <fstream>
#include <sstream>
#include <string>

inline std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
