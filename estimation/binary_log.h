// SPDX-License-Identifier: MIT
#pragma once
// Why: the estimate learned from real results is a product of powers of the
// legs' shares. Worked as base-2 logarithms in whole numbers of 2^-32, in
// integer arithmetic alone, every platform gives it to the last digit (no
// library's log or exp, no floating-point unit's precision), and a ticket's
// outcomes compare by sums of integers, exactly.
#include <cstdint>

// log2 of a positive value in units of 2^-32.
using TLog2 = std::int64_t;
inline constexpr int Log2FractionBits = 32;
inline constexpr TLog2 Log2One = TLog2{1} << Log2FractionBits;

// log2(x) for x >= 1, its fraction found bit by bit by squaring; exact in
// its integer part, within a few units of 2^-32 in its fraction.
TLog2 Log2Of(std::uint64_t x);

// log2 of a positive finite double, through its exact significand and exponent.
TLog2 Log2OfDouble(double x);

// a x b / 2^32, rounded to the nearest (halves away from zero): a power's
// exponent in the same units times a logarithm.
TLog2 MultiplyLog2(TLog2 a, TLog2 b);

// floor(2^(log2 / 2^32) x scale), 0 far below 1 and the largest 64-bit
// number far above it.
std::uint64_t ScaledPowerOfTwo(TLog2 log2, std::uint64_t scale);

// The same as a double, near enough for a chart or a check.
double PowerOfTwo(TLog2 log2);
