// SPDX-License-Identifier: MIT
#pragma once
// Why: expected figures that do not come from the code under test. The number
// and estimate rules are written here again from their description, and where
// the compiler's long double is the x87 80-bit type the hardware itself does
// every rounding: digits accumulated as an integer, the net power of ten
// applied once, stores to double and rounding to integers by the FPU.
// Nothing here includes the estimation's headers.
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace x87 {

#if LDBL_MANT_DIG == 64 && (defined(__x86_64__) || defined(__i386__))
inline constexpr bool Available = true;
#else
inline constexpr bool Available = false;
#endif

// A decimal text as its grammar names the pieces.
struct TNumberParts {
    bool negative = false;
    std::string digits;         // every mantissa digit, separator left out
    std::int64_t decimals = 0;  // digits after the separator
    std::int64_t exponent = 0;  // 0 when absent or without digits
};

// Optional spaces, optional sign, digits and/or the separator (at least one
// of them), an optional exponent ("e" or "E", optional sign, digits that may
// be missing), optional spaces to the end. Anything else is not a number.
inline std::optional<TNumberParts> ParseDecimal(std::string_view text, std::string_view separator)
{
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    TNumberParts parts;
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) parts.negative = text[i++] == '-';
    bool mantissa = false;
    while (i < text.size() && digit(text[i])) parts.digits += text[i++], mantissa = true;
    if (!separator.empty() && text.substr(i, separator.size()) == separator) {
        i += separator.size();
        mantissa = true;
        while (i < text.size() && digit(text[i])) parts.digits += text[i++], ++parts.decimals;
    }
    if (!mantissa) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
        std::string exponentDigits;
        while (i < text.size() && digit(text[i])) exponentDigits += text[i++];
        // Long exponents only say "out of every range"; keep them that way.
        parts.exponent = exponentDigits.size() > 9 ? 999'999'999 : std::atoll(("0" + exponentDigits).c_str());
        if (negative) parts.exponent = -parts.exponent;
    }
    while (i < text.size() && text[i] == ' ') ++i;
    if (i != text.size()) return std::nullopt;
    return parts;
}

#if LDBL_MANT_DIG == 64 && (defined(__x86_64__) || defined(__i386__))

// 10^k correctly rounded by the C library's own decimal reader; infinite
// beyond the extended range.
inline long double PowerOfTen(std::int64_t k) { return std::strtold(("1e" + std::to_string(k)).c_str(), nullptr); }

// The value the hardware builds from the pieces.
inline long double Value(const TNumberParts& p)
{
    long double x = 0;
    for (char c : p.digits) x = x * 10.0L + static_cast<long double>(c - '0');
    const std::int64_t power = p.exponent - p.decimals;
    if (x != 0 && power > 0) x *= PowerOfTen(power);
    if (x != 0 && power < 0) x /= PowerOfTen(-power);
    return p.negative ? -x : x;
}

// The double a text stores as, infinite when it is too large; nothing when
// the text is not a number.
inline std::optional<double> ReadDecimal(std::string_view text, std::string_view separator)
{
    const auto parts = ParseDecimal(text, separator);
    if (!parts) return std::nullopt;
    return static_cast<double>(Value(*parts));
}

// Nearest integer, ties to even, by the FPU; nothing when it is outside the
// signed 64-bit range (the FPU's invalid operation).
inline std::optional<std::int64_t> Round(long double x)
{
    std::feclearexcept(FE_ALL_EXCEPT);
    const long long r = std::llrintl(x);
    if (std::fetestexcept(FE_INVALID)) return std::nullopt;
    return r;
}

// The outcome of one estimate: the two figures, or the text of its error.
struct TEstimate {
    std::int32_t n = 0;
    std::int32_t p = 0;
    std::string error;  // empty when the figures stand
};

// The estimate's steps in hardware, with the system's failures in the order
// the steps meet them: conversions in race order then the amount, an amount
// below one or a negative leg, division by a zero divisor, a rounding beyond
// 64 bits, and a count outside 0 .. 2^31-1.
inline TEstimate Estimate(const std::vector<std::string>& legTexts, const std::string& amountText, std::int32_t divisor, int legs,
                          std::string_view separator)
{
    const std::string overflow = "Floating point overflow";
    const std::string range = "Girilen değerler geçerli aralığın dışında.";
    const std::string invalid = "Invalid floating point operation";
    std::vector<double> a;
    for (const std::string& text : legTexts) {
        const auto parts = ParseDecimal(text, separator);
        if (!parts) return {0, 0, "'" + text + "' is not a valid floating point value"};
        a.push_back(static_cast<double>(Value(*parts)));
        if (std::isinf(a.back())) return {0, 0, overflow};
    }
    const auto amountParts = ParseDecimal(amountText, separator);
    if (!amountParts) return {0, 0, "'" + amountText + "' is not a valid floating point value"};
    const long double amount = Value(*amountParts);
    const double A = static_cast<double>(amount);
    if (std::isinf(A)) return {0, 0, overflow};
    if (A < 1) return {0, 0, range};
    for (double leg : a)
        if (leg < 0) return {0, 0, range};

    const double t = static_cast<double>(amount * 2.0L);
    if (std::isinf(t)) return {0, 0, overflow};
    if (divisor == 0) return {0, 0, "Floating point division by zero"};
    const auto k = Round(static_cast<long double>(t) * 100.0L / static_cast<long double>(divisor));
    if (!k) return {0, 0, invalid};
    if (*k < 0 || *k > INT32_MAX) return {0, 0, range};

    long double product = 1;
    for (double leg : a) product *= static_cast<long double>(leg);
    const double q = static_cast<double>(product / PowerOfTen(2 * legs));
    if (std::isinf(q)) return {0, 0, overflow};

    auto n = Round(static_cast<long double>(*k) * static_cast<long double>(q));
    if (!n) return {0, 0, invalid};
    if (*n < 0 || *n > INT32_MAX) return {0, 0, range};
    if (*n == 0) n = 1;
    const auto p = Round(static_cast<long double>(A) / static_cast<long double>(*n));
    if (!p) return {0, 0, invalid};
    if (*p < 0 || *p > INT32_MAX) return {0, 0, range};
    return {static_cast<std::int32_t>(*n), static_cast<std::int32_t>(*p), {}};
}

#endif

}  // namespace x87
