// SPDX-License-Identifier: MIT
// libFuzzer target over the reading of an official daily result file and of
// the table of real pools. Input: the file's bytes, whatever they are. It
// must never stop the program; every pool it reads must be whole (a share
// and a winner for each of its legs, amounts that read); a pool read must be
// written to the table and read back as it was; and a file that is no result
// file must say so.
#include "number_text.h"
#include "real_pools.h"
#include "result_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

bool IsAmount(const std::string& text)
{
    const auto value = ReadDecimal(text, ".");
    return value && *value >= 0 && text.find_first_not_of("0123456789.") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const TResultFile file = ReadResultFile(bytes, "fuzz");
    if (!file.IsResultFile && (file.Lines.empty() || !file.Pools.empty()))
        Fail("no result file, and not said", std::string(bytes.substr(0, 80)));
    for (const TRealPool& pool : file.Pools) {
        const auto legs = static_cast<std::size_t>(BetTypes[pool.Pool].Legs);
        if (pool.Combinations.empty() || pool.Combinations.size() > 2) Fail("combinations", pool.Label);
        for (const TPaidCombination& paid : pool.Combinations) {
            if (paid.Shares.size() != legs || paid.Winners.size() != legs || paid.Ranks.size() != legs) Fail("legs", pool.Label);
            for (const std::string& share : paid.Shares)
                if (!IsAmount(share)) Fail("share", share);
            if (paid.Payout && !IsAmount(*paid.Payout)) Fail("payout", *paid.Payout);
        }
        if (pool.FirstRace < 1 || pool.Date != file.Date) Fail("pool's race or date", pool.Label);
    }
    const std::string table = WritePoolTable(file.Pools);
    const TPoolTable back = ReadPoolTable(table);
    if (!back.Problems.empty() || WritePoolTable(back.Pools) != table) Fail("the table does not read back", table.substr(0, 200));
    // The same bytes taken for a table of real pools.
    (void)ReadPoolTable(bytes);
    return 0;
}
