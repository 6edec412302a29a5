// SPDX-License-Identifier: MIT
#pragma once
// Why: one reading of numeric text serves the estimate and the entry fields, so
// a text can never pass a field's check under one rule and be converted under
// another. The decimal separator is the caller's (the user's locale), as UTF-8.
#include "extended.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// A decimal text's parts as written: spaces around, a sign, digits and/or the
// separator, an exponent whose digits may be missing (saturated past the
// text's own length plus 10,000, where every value is out of range anyway).
// Nothing when the text is not a number. Every reading below uses this one.
struct TDecimalScan {
    bool Negative;
    std::string_view IntegerDigits;
    std::string_view FractionDigits;
    std::int64_t Exponent;
};
std::optional<TDecimalScan> ScanDecimal(std::string_view text, std::string_view decimalSeparator);

// The exact sum of decimal texts, written in plain decimal digits with the
// separator ("7" + "0,5" + "12,25" is "19,75"): no digit is lost, so reading
// the sum rounds once, as reading a typed text does. Nothing when a text is
// not a number.
std::optional<std::string> SumDecimalTexts(std::span<const std::string> texts, std::string_view decimalSeparator);

// A decimal text's exact value times 10^decimals, when that is a whole
// number of at most 64 bits and the text has no minus sign: "12,5" with 4
// decimals is 125000. Nothing otherwise (a finer fraction, a larger value).
std::optional<std::uint64_t> ScaledDecimal(std::string_view text, std::string_view decimalSeparator, int decimals);

// The extended value of a decimal text, or nothing when the text is not a
// number. Spaces around, a sign, digits and/or the separator, an exponent
// whose digits may be missing. A number past the extended range is an infinity,
// one below it is 0. Reading never throws, whatever the text's length: when
// the digits alone, taken as an integer, would leave the extended range, the
// digits past that point only scale the value by ten each, so a long text whose
// value lies in the range (say 4,933 nines followed by "e-5000") reads that value.
std::optional<TExtended> TextToExtended(std::string_view text, std::string_view decimalSeparator);

// TextToExtended, raising EConvertError (naming the text) when it is not a number.
TExtended ConvertToExtended(std::string_view text, std::string_view decimalSeparator);

// ConvertToExtended stored as a double; EConvertError names the text when it is
// not a number, EOverflow when it is too large for a double.
double TextToDouble(std::string_view text, std::string_view decimalSeparator);

// The double a field shows for its text: nothing when it is not a number,
// an infinity when it is too large.
std::optional<double> ReadDecimal(std::string_view text, std::string_view decimalSeparator);

// A whole number: optional sign and digits only, within the signed 32-bit range.
std::optional<std::int32_t> ReadInteger(std::string_view text);

// The general number format: up to 15 significant digits, no grouping,
// trailing zeros dropped ("0", "99,99"), with the caller's separator.
std::string FormatFloat(double value, std::string_view decimalSeparator);
