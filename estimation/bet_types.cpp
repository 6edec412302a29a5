// SPDX-License-Identifier: MIT
#include "bet_types.h"

// Answers lookups over the header's tables: a pool's leg races, a hippodrome's divisor, and the
// divisor a pool uses.
std::span<const int> LegFieldsOf(TBetType t)
{
    static constexpr std::array<int, 6> races{1, 2, 3, 4, 5, 6};
    const int legs = BetTypes[t].Legs;
    // Drops the first 6 - legs races: with 4 legs two go, leaving 3, 4, 5, 6.
    return std::span<const int>(races).subspan(static_cast<std::size_t>(6 - legs));
}

void ResolveHippodrome(std::string_view name, std::int32_t& poolDivisor)
{
    for (const THippodrome& h : Hippodromes) {
        if (h.Name == name) {
            poolDivisor = h.Divisor;
            return;
        }
    }
}

std::int32_t DivisorFor(TBetType t, std::int32_t poolDivisor)
{
    const TBetTypeRow& row = BetTypes[t];
    return row.DivisorKind == dkPoolDivisor ? poolDivisor : row.FixedDivisor;
}
