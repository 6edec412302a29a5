// SPDX-License-Identifier: MIT
#pragma once
// Why: the estimate must round exactly as 80-bit extended hardware does on every
// compiler, including those whose long double is a plain double; so extended
// values are a software type, and every operation that can fail raises the
// system's error instead of quietly yielding infinity or NaN.
// Boost's integer header includes <iostream> for its stream operators, which
// <istream> and <ostream> declare just as well. With libstdc++ before GCC 13,
// <iostream> also starts the eight standard streams and the classic locale in
// every program that links the estimation: half a megabyte of memory and a
// slower start for a window that never prints. So it is kept out while Boost
// is read, and a later #include <iostream> still works as usual.
#include <istream>
#include <ostream>
#if defined(__GLIBCXX__) && !defined(_GLIBCXX_IOSTREAM)
#define _GLIBCXX_IOSTREAM
#define ALTILI_IOSTREAM_KEPT_OUT
#endif
// Converting a double to the extended type truncates chunks of it that always
// fit an int, so Boost.Math's rounding-error report can never be raised; its
// default would still build the message's formatting in (a string stream and
// the whole locale machinery: three quarters of the WebAssembly module).
#ifndef BOOST_MATH_ROUNDING_ERROR_POLICY
#define BOOST_MATH_ROUNDING_ERROR_POLICY ignore_error
#endif
#include <boost/multiprecision/cpp_bin_float.hpp>
#ifdef ALTILI_IOSTREAM_KEPT_OUT
#undef _GLIBCXX_IOSTREAM
#undef ALTILI_IOSTREAM_KEPT_OUT
#endif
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
