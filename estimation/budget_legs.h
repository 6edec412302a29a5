// SPDX-License-Identifier: MIT
#pragma once
// Why: within one leg, which k marks cover the most chance is a small
// question of its own (an eküri is one interest, a scratched horse's mark
// counts for the substitute and its running mates at once); the builder
// asks it of each leg, and combines the answers over the legs.
#include "budget_ticket.h"

#include <cstdint>
#include <string>
#include <vector>

// One way to mark a leg: its marks (horse numbers) and the running AGF they
// cover, in units of 0.0001.
struct TLegChoice {
    std::vector<int> Horses;
    std::uint64_t Covered = 0;
};

struct TLegOptions {
    std::vector<std::string> Problems;  // each after the race's label
    std::uint64_t Running = 0;          // every running horse's AGF, in units of 0.0001
    // The best marking of k horses for k = 1, 2, ...; only those that cover
    // more than one mark fewer does (a leg with bankos: the bankos alone).
    std::vector<TLegChoice> Best;
    // The marks worth weighing for a hit that pays its cost: one horse for
    // each thing a mark can cover (an eküri, a scratched horse's whole
    // count); with bankos, the bankos, all of them always.
    std::vector<int> Markable;
    std::vector<std::uint32_t> Covers;  // what each of Markable covers, as bits of the leg's running horses
    bool Banko = false;
    // Whether some mark of `horses` (all of Markable) covers nothing the others do not.
    bool Wasteful(const std::vector<int>& horses) const;
};

// The leg's options; card problems are for CalculateTicket to report.
TLegOptions LegOptionsOf(const TLegCard& card, std::span<const THorseRule> rules, std::string_view decimalSeparator);
