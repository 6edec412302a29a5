// SPDX-License-Identifier: MIT
#pragma once
// Why: a ticket leaves the program as bettors write it (to a friend, to the
// bayi): the pool and the hippodrome, one line per leg with its numbers,
// then the combinations, the misli and the cost. Read back, the same text
// gives the same marks.
#include "budget_ticket.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One leg as written: its place in the pool (1. ayak ...), its marked horses
// and, among them, the bankos.
struct TWrittenLeg {
    int Leg = 0;
    std::vector<int> Horses;
    std::vector<int> Bankos;
    bool operator==(const TWrittenLeg&) const = default;
};

// "ALTILI GANYAN – İSTANBUL", "5. ayak: 3, 5", "6. ayak: 1 (banko)",
// "Kombinasyon 6 · Misli 2 · Bedel 15 tl" (the cost once the unit price is
// given), lines joined by "\n", the hippodrome in capitals. races[i]'s marks
// are marks[i] (Marks[h - 1] for horse h), its rules rules[i].
std::string WrittenTicket(TBetType t, std::string_view hippodrome, std::span<const int> races, std::span<const std::vector<bool>> marks,
                          std::span<const std::vector<THorseRule>> rules, const TTicket& ticket);

// The legs of a ticket so written (lines that are not a leg's pass by); none
// when no line is.
std::optional<std::vector<TWrittenLeg>> ReadWrittenTicket(std::string_view text);
