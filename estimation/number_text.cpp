#include "number_text.h"

#include "errors.h"

#include <charconv>
#include <limits>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Exponent digits beyond this only say "far outside any range".
constexpr std::int64_t ExponentCap = 1'000'000;

// Digits accumulate as an integer in extended precision. While they fit in
// 64 bits that is exact, so a machine integer carries them until then.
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
        extended_ = XAdd(XMul(extended_, 10), digit);
    }
    TExtended Value() const { return inExtended_ ? extended_ : TExtended(exact_); }

private:
    std::uint64_t exact_ = 0;
    TExtended extended_;
    bool inExtended_ = false;
};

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

    std::int64_t exponent = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        for (; i < n && IsDigit(text[i]); ++i) exponent = std::min(exponent * 10 + (text[i] - '0'), ExponentCap);
        if (negativeExponent) exponent = -exponent;
    }
    while (i < n && text[i] == ' ') ++i;
    if (i != n) return std::nullopt;

    const std::int64_t power = exponent - decimals;
    TExtended value;
    try {
        value = digits.Value();
        // The net power of ten is applied once, by one multiplication or division.
        if (value != 0 && power > 0) value = XMul(value, PowerOfTen(power));
        if (value != 0 && power < 0) {
            try {
                value = XDiv(value, PowerOfTen(-power));
            } catch (const EOverflow&) {
                value = 0;  // divided by a power beyond any range: nothing is left
            }
        }
    } catch (const EOverflow&) {
        value = std::numeric_limits<TExtended>::infinity();
    }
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
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15).ptr;
    std::string text(buffer, end);
    if (const auto dot = text.find('.'); dot != std::string::npos) text.replace(dot, 1, decimalSeparator);
    return text;
}
