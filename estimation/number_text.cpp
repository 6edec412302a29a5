// SPDX-License-Identifier: MIT
#include "number_text.h"

#include "errors.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits accumulate as an integer in extended precision. While they fit in
// 64 bits that is exact, so a machine integer carries them until then. A digit
// that would carry the integer past the extended range, and every digit after
// it, only counts as a power of ten: such digits lie more than 4,900 places
// below the leading one, far under the last bit kept.
class TDigitAccumulator {
public:
    void Add(int digit)
    {
        if (!inExtended_) {
            if (exact_ <= (std::numeric_limits<std::uint64_t>::max() - 9) / 10) {
                exact_ = exact_ * 10 + static_cast<std::uint64_t>(digit);
                return;
            }
            extended_ = TExtended(exact_);
            inExtended_ = true;
        }
        if (dropped_ == 0) {
            try {
                extended_ = XAdd(XMul(extended_, 10), digit);
                return;
            } catch (const EOverflow&) {
            }
        }
        ++dropped_;
    }
    TExtended Value() const { return inExtended_ ? extended_ : TExtended(exact_); }
    // Digits not taken into the integer: each multiplies it by ten.
    std::int64_t Dropped() const { return dropped_; }

private:
    std::uint64_t exact_ = 0;
    TExtended extended_;
    bool inExtended_ = false;
    std::int64_t dropped_ = 0;
};

// value * 10^power. Within the extended range of powers it is one rounding,
// as the rules ask; beyond it (only texts of thousands of digits get there)
// the power is applied in the largest steps that exist, stopping once the
// value is 0 or infinite.
TExtended ApplyPowerOfTen(TExtended value, std::int64_t power)
{
    constexpr std::int64_t Step = 4932;  // largest k with 10^k in range
    while (value != 0 && !boost::multiprecision::isinf(value) && power != 0) {
        const std::int64_t k = std::clamp(power, -Step, Step);
        power -= k;
        try {
            value = k > 0 ? XMul(value, PowerOfTen(k)) : XDiv(value, PowerOfTen(-k));
        } catch (const EOverflow&) {
            value = std::numeric_limits<TExtended>::infinity();
        }
    }
    return value;
}

}  // namespace

std::optional<TExtended> TextToExtended(std::string_view text, std::string_view decimalSeparator)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;

    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    TDigitAccumulator digits;
    bool mantissa = false;
    std::int64_t decimals = 0;
    for (; i < n && IsDigit(text[i]); ++i, mantissa = true) digits.Add(text[i] - '0');
    if (!decimalSeparator.empty() && text.substr(i).starts_with(decimalSeparator)) {
        i += decimalSeparator.size();
        mantissa = true;
        for (; i < n && IsDigit(text[i]); ++i, ++decimals) digits.Add(text[i] - '0');
    }
    if (!mantissa) return std::nullopt;

    // An exponent larger than the whole text takes every value out of range
    // on its own, so saturating there changes no result and keeps it in 64 bits.
    const auto exponentCap = static_cast<std::int64_t>(n) + 10'000;
    std::int64_t exponent = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        for (; i < n && IsDigit(text[i]); ++i) exponent = std::min(exponent * 10 + (text[i] - '0'), exponentCap);
        if (negativeExponent) exponent = -exponent;
    }
    while (i < n && text[i] == ' ') ++i;
    if (i != n) return std::nullopt;

    // The net power of ten is applied once, by one multiplication or division.
    const TExtended value = ApplyPowerOfTen(digits.Value(), exponent - decimals + digits.Dropped());
    return negative ? TExtended(-value) : value;
}

TExtended ConvertToExtended(std::string_view text, std::string_view decimalSeparator)
{
    const auto value = TextToExtended(text, decimalSeparator);
    if (!value) throw EConvertError(text);
    return *value;
}

double TextToDouble(std::string_view text, std::string_view decimalSeparator)
{
    return StoreAsDouble(ConvertToExtended(text, decimalSeparator));
}

std::optional<double> ReadDecimal(std::string_view text, std::string_view decimalSeparator)
{
    const auto value = TextToExtended(text, decimalSeparator);
    if (!value) return std::nullopt;
    try {
        return StoreAsDouble(*value);
    } catch (const EOverflow&) {
        return *value < 0 ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
}

std::optional<std::int32_t> ReadInteger(std::string_view text)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i])) return std::nullopt;
        value = value * 10 + (text[i] - '0');
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::string FormatFloat(double value, std::string_view decimalSeparator)
{
    char buffer[64];
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15).ptr;
#else
    // A C++ library without the floating-point to_chars (the WebAssembly
    // build's): printf's %.15g is the same format, and no locale is ever set
    // there, so its point is ".".
    const char* end = buffer + std::min<int>(std::snprintf(buffer, sizeof buffer, "%.15g", value), sizeof buffer - 1);
#endif
    std::string text(static_cast<const char*>(buffer), end);
    if (const auto dot = text.find('.'); dot != std::string::npos) text.replace(dot, 1, decimalSeparator);
    return text;
}
