// SPDX-License-Identifier: MIT
#include "number_text.h"

#include "errors.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>
#include <utility>
#include <vector>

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

std::optional<TDecimalScan> ScanDecimal(std::string_view text, std::string_view decimalSeparator)
{
    TDecimalScan scan{};
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;

    if (i < n && (text[i] == '+' || text[i] == '-')) scan.Negative = text[i++] == '-';

    const std::size_t integerStart = i;
    while (i < n && IsDigit(text[i])) ++i;
    scan.IntegerDigits = text.substr(integerStart, i - integerStart);
    bool mantissa = !scan.IntegerDigits.empty();
    if (!decimalSeparator.empty() && text.substr(i).starts_with(decimalSeparator)) {
        i += decimalSeparator.size();
        mantissa = true;
        const std::size_t fractionStart = i;
        while (i < n && IsDigit(text[i])) ++i;
        scan.FractionDigits = text.substr(fractionStart, i - fractionStart);
    }
    if (!mantissa) return std::nullopt;

    // An exponent larger than the whole text takes every value out of range
    // on its own, so saturating there changes no result and keeps it in 64 bits.
    const auto exponentCap = static_cast<std::int64_t>(n) + 10'000;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        for (; i < n && IsDigit(text[i]); ++i) scan.Exponent = std::min(scan.Exponent * 10 + (text[i] - '0'), exponentCap);
        if (negativeExponent) scan.Exponent = -scan.Exponent;
    }
    while (i < n && text[i] == ' ') ++i;
    if (i != n) return std::nullopt;
    return scan;
}

std::optional<TExtended> TextToExtended(std::string_view text, std::string_view decimalSeparator)
{
    const auto scan = ScanDecimal(text, decimalSeparator);
    if (!scan) return std::nullopt;
    TDigitAccumulator digits;
    for (char c : scan->IntegerDigits) digits.Add(c - '0');
    for (char c : scan->FractionDigits) digits.Add(c - '0');
    const auto decimals = static_cast<std::int64_t>(scan->FractionDigits.size());

    // The net power of ten is applied once, by one multiplication or division.
    const TExtended value = ApplyPowerOfTen(digits.Value(), scan->Exponent - decimals + digits.Dropped());
    return scan->Negative ? TExtended(-value) : value;
}

namespace {

// A magnitude as decimal digits, least significant first, times 10^Scale.
struct TDigits {
    std::vector<std::uint8_t> Digits;
    std::int64_t Scale = 0;
};

void AddInto(std::vector<std::uint8_t>& sum, const std::vector<std::uint8_t>& term)
{
    if (sum.size() < term.size()) sum.resize(term.size(), 0);
    int carry = 0;
    for (std::size_t i = 0; i < sum.size(); ++i) {
        const int d = sum[i] + (i < term.size() ? term[i] : 0) + carry;
        sum[i] = static_cast<std::uint8_t>(d % 10);
        carry = d / 10;
    }
    if (carry) sum.push_back(static_cast<std::uint8_t>(carry));
}

void Trim(std::vector<std::uint8_t>& digits)
{
    while (!digits.empty() && digits.back() == 0) digits.pop_back();
}

// -1, 0 or 1 as a is less than, equal to or greater than b (both trimmed).
int Compare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

// a - b, where a >= b.
std::vector<std::uint8_t> Subtract(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b)
{
    int borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        int d = a[i] - (i < b.size() ? b[i] : 0) - borrow;
        borrow = d < 0;
        if (borrow) d += 10;
        a[i] = static_cast<std::uint8_t>(d);
    }
    Trim(a);
    return a;
}

}  // namespace

std::optional<std::string> SumDecimalTexts(std::span<const std::string> texts, std::string_view decimalSeparator)
{
    std::vector<std::pair<bool, TDigits>> terms;
    for (const std::string& text : texts) {
        const auto scan = ScanDecimal(text, decimalSeparator);
        if (!scan) return std::nullopt;
        TDigits term;
        const std::string digits = std::string(scan->IntegerDigits) + std::string(scan->FractionDigits);
        for (auto c = digits.rbegin(); c != digits.rend(); ++c) term.Digits.push_back(static_cast<std::uint8_t>(*c - '0'));
        Trim(term.Digits);
        if (term.Digits.empty()) continue;  // a zero adds nothing, whatever its sign or exponent
        term.Scale = scan->Exponent - static_cast<std::int64_t>(scan->FractionDigits.size());
        terms.emplace_back(scan->Negative, std::move(term));
    }
    if (terms.empty()) return "0";

    // Every term on the finest scale among them, then the positive and the
    // negative ones summed apart.
    std::int64_t scale = terms.front().second.Scale;
    for (const auto& [negative, term] : terms) scale = std::min(scale, term.Scale);
    std::vector<std::uint8_t> positive, negative;
    for (auto& [isNegative, term] : terms) {
        term.Digits.insert(term.Digits.begin(), static_cast<std::size_t>(term.Scale - scale), 0);
        AddInto(isNegative ? negative : positive, term.Digits);
    }
    Trim(positive);
    Trim(negative);
    const int order = Compare(positive, negative);
    if (order == 0) return "0";
    std::vector<std::uint8_t> magnitude = order > 0 ? Subtract(positive, negative) : Subtract(negative, positive);

    // Written plainly: integer digits, then the fraction without trailing zeros.
    std::size_t leadingZeros = 0;
    while (scale < 0 && magnitude[leadingZeros] == 0) ++leadingZeros, ++scale;
    magnitude.erase(magnitude.begin(), magnitude.begin() + static_cast<std::ptrdiff_t>(leadingZeros));
    std::string digits;
    for (auto d = magnitude.rbegin(); d != magnitude.rend(); ++d) digits += static_cast<char>('0' + *d);
    std::string text = order < 0 ? "-" : "";
    if (scale >= 0) return text + digits + std::string(static_cast<std::size_t>(scale), '0');
    const auto decimals = static_cast<std::size_t>(-scale);
    // A separator this reading does not know can only be written as an exponent.
    if (decimalSeparator.empty()) return text + digits + "e-" + std::to_string(decimals);
    if (digits.size() <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
    return text + digits.substr(0, digits.size() - decimals) + std::string(decimalSeparator) + digits.substr(digits.size() - decimals);
}

std::optional<std::uint64_t> ScaledDecimal(std::string_view text, std::string_view decimalSeparator, int decimals)
{
    const auto scan = ScanDecimal(text, decimalSeparator);
    if (!scan || scan->Negative) return std::nullopt;
    std::string digits = std::string(scan->IntegerDigits) + std::string(scan->FractionDigits);
    const std::int64_t power = scan->Exponent - static_cast<std::int64_t>(scan->FractionDigits.size()) + decimals;
    if (power < 0) {
        // The places below the unit must all be zeros.
        const auto cut = static_cast<std::size_t>(std::min<std::int64_t>(-power, static_cast<std::int64_t>(digits.size())));
        if (digits.find_first_not_of('0', digits.size() - cut) != std::string::npos) return std::nullopt;
        digits.resize(digits.size() - cut);
    }
    std::uint64_t value = 0;
    for (char c : digits) {
        if (value > (std::numeric_limits<std::uint64_t>::max() - 9) / 10) return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    for (std::int64_t i = 0; i < power && value != 0; ++i) {
        if (value > std::numeric_limits<std::uint64_t>::max() / 10) return std::nullopt;
        value *= 10;
    }
    return value;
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
