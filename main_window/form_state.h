// SPDX-License-Identifier: MIT
#pragma once
// Why: the horse table reads the main window's form as "Hesapla" reads it,
// changing nothing; the main window hands it over as this one plain value,
// so that the table's window knows nothing of the main window's class.
#include "bet_types.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

struct TFormState {
    std::optional<TBetType> Pool;      // none chosen yet
    std::array<std::string, 6> Races;  // races 1..6, UTF-8
    std::string Amount;
    std::int32_t Divisor = 0;  // the pool's, with the hippodrome re-read as "Hesapla" does; when Pool
    std::string Hippodrome;    // as typed, for the ticket as bettors write it
};
