// SPDX-License-Identifier: MIT
#pragma once
// Why: the four pools differ only in data (legs, power of ten, divisor), so the
// window's handlers look rows up here instead of repeating rules per control.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

enum TBetType { btPick6, btPick5, btPick4, btPick3 };

inline constexpr std::array<TBetType, 4> AllBetTypes{btPick6, btPick5, btPick4, btPick3};

enum TDivisorKind { dkPoolDivisor, dkFixed };

struct TBetTypeRow {
    std::string_view Selector;  // object name of the pool's radio button
    std::string_view Caption;
    int Legs;                 // n; the legs are races 7-n .. 6
    std::int64_t PowerOfTen;  // 10^(2n)
    TDivisorKind DivisorKind;
    std::int32_t FixedDivisor;  // used when DivisorKind is dkFixed
};

inline constexpr std::array<TBetTypeRow, 4> BetTypes{{
    {"RadioButton1", "Altılı ganyan", 6, 1'000'000'000'000, dkPoolDivisor, 0},
    {"RadioButton2", "Beşli ganyan", 5, 10'000'000'000, dkPoolDivisor, 0},
    {"RadioButton3", "Dörtlü ganyan", 4, 100'000'000, dkFixed, 15},
    {"RadioButton4", "Üçlü ganyan", 3, 1'000'000, dkFixed, 25},
}};

// The race numbers (1..6) that are legs of t, in race order.
std::span<const int> LegFieldsOf(TBetType t);

struct THippodrome {
    std::string_view Name;  // UTF-8, compared byte for byte
    std::int32_t Divisor;
};

inline constexpr std::array<THippodrome, 9> Hippodromes{{
    {"ADANA", 7},
    {"İZMİR", 7},
    {"İSTANBUL", 7},
    {"BURSA", 7},
    {"ANKARA", 7},
    {"ŞANLI URFA", 5},
    {"ELAZIĞ", 5},
    {"DİYARBAKIR", 5},
    {"KOCAELİ", 7},
}};

// The divisor of the hippodrome named last; 0 until a listed name is seen.
// Its owner (the window) keeps it; these functions only read or update it.
inline constexpr std::int32_t InitialPoolDivisor = 0;

// Sets poolDivisor when name is exactly a listed name; otherwise leaves it.
void ResolveHippodrome(std::string_view name, std::int32_t& poolDivisor);

std::int32_t DivisorFor(TBetType t, std::int32_t poolDivisor);
