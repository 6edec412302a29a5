// SPDX-License-Identifier: MIT
#pragma once
// Why: the estimate must round exactly as 80-bit extended hardware does on every
// compiler, including those whose long double is a plain double; so extended
// values are a software type, and every operation that can fail raises the
// system's error instead of quietly yielding infinity or NaN.
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <cstdint>

using TExtended = boost::multiprecision::cpp_bin_float_double_extended;

TExtended XAdd(const TExtended& a, const TExtended& b);
TExtended XMul(const TExtended& a, const TExtended& b);
TExtended XDiv(const TExtended& a, const TExtended& b);

// 10^k for k >= 0, correctly rounded; EOverflow beyond the extended range.
TExtended PowerOfTen(std::int64_t k);

// Nearest double, ties to even, with subnormals; EOverflow when it is too large.
double StoreAsDouble(const TExtended& x);

// Nearest integer, ties to even; EInvalidOp outside the signed 64-bit range.
std::int64_t RoundToInt64(const TExtended& x);
