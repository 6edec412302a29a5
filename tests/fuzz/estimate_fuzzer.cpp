// libFuzzer target over the text-to-number rules and the whole estimate.
// Input: one byte choosing pool, divisor and separator, then the leg texts
// and the amount text separated by newlines. Every outcome must be a sound
// result or exactly one of the system's error texts.
#include "number_text.h"
#include "payout_estimate.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

bool IsSystemErrorText(const std::string& message, const std::vector<std::string>& texts)
{
    for (const char* fixed : {"Floating point division by zero", "Floating point overflow", "Invalid floating point operation",
                              "Girilen değerler geçerli aralığın dışında."})
        if (message == fixed) return true;
    // what() is a C string: a text with a NUL byte is reported up to it.
    for (const std::string& t : texts)
        if (message == std::string(("'" + t + "' is not a valid floating point value").c_str())) return true;
    return false;
}

void CheckReading(const std::string& text, std::string_view separator)
{
    const auto read = ReadDecimal(text, separator);
    try {
        const double value = TextToDouble(text, separator);
        if (!read || *read != value) Fail("field reading disagrees with conversion", text);
    } catch (const EConvertError&) {
        if (read) Fail("field reads a value the conversion rejects", text);
    } catch (const EOverflow&) {
        if (!read || !std::isinf(*read)) Fail("overflow not read as infinity", text);
    }
    (void)ReadInteger(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const std::uint8_t choice = data[0];
    const auto t = static_cast<TBetType>(choice & 3);
    static constexpr std::int32_t divisors[] = {0, 5, 7, 15, 25};
    const std::int32_t divisor = divisors[(choice >> 2) % 5];
    const std::string_view separator = (choice & 0x80) ? "." : ",";

    std::vector<std::string> texts(static_cast<std::size_t>(BetTypes[t].Legs) + 1);
    std::size_t field = 0;
    for (std::size_t i = 1; i < size; ++i) {
        if (data[i] == '\n' && field + 1 < texts.size())
            ++field;
        else
            texts[field] += static_cast<char>(data[i]);
    }
    for (const std::string& text : texts) CheckReading(text, separator);

    const std::vector<std::string> legs(texts.begin(), texts.end() - 1);
    const std::string& amount = texts.back();
    try {
        const TPayoutEstimate r = EstimatePayout(legs, amount, divisor, BetTypes[t].PowerOfTen, separator);
        const double a = TextToDouble(amount, separator);
        // Amounts are whole lira; a pasted fraction may round the single payout up to the whole lira.
        if (r.WinningCount < 1 || r.PayoutPerWin < 0 || r.PayoutPerWin > std::nearbyint(a))
            Fail("unsound result", std::to_string(r.WinningCount) + " adet, " + std::to_string(r.PayoutPerWin) + " tl");
        if (FormatPayout(r.PayoutPerWin) != std::to_string(r.PayoutPerWin) + " tl") Fail("payout text", amount);
    } catch (const EEstimateError& e) {
        if (!IsSystemErrorText(e.what(), texts)) Fail("unexpected error text", e.what());
    }
    return 0;
}
