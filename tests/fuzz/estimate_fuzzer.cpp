// SPDX-License-Identifier: MIT
// libFuzzer target over the text-to-number rules and the whole estimate.
// Input: one byte choosing pool, divisor and separator, then the leg texts
// and the amount text separated by newlines. Every outcome must be a sound
// result or exactly one of the system's error texts; where the x87 type
// exists, every text must read as the hardware builds it, and the result
// texts must match an independent formatter.
#include "../x87_reference.h"
#include "number_text.h"
#include "payout_estimate.h"

#include <bit>
#include <cinttypes>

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

    const auto model = x87::ParseDecimal(text, separator);
    if (model.has_value() != read.has_value()) Fail("the number grammar disagrees with its model", text);
#if LDBL_MANT_DIG == 64 && (defined(__x86_64__) || defined(__i386__))
    // The hardware has no 10^k past 10^4932 and no integer past the range;
    // there the text is read in steps instead, and only the grammar is compared.
    if (read && model->digits.size() < 4900 && std::llabs(model->exponent - model->decimals) <= 4932) {
        const double hardware = x87::ReadDecimal(text, separator).value();
        if (std::bit_cast<std::uint64_t>(hardware) != std::bit_cast<std::uint64_t>(*read)) Fail("reading differs from the hardware", text);
    }
#endif
    if (read && std::isfinite(*read)) {
        char general[64];
        std::snprintf(general, sizeof general, "%.15g", *read);
        std::string expected(general);
        if (const auto dot = expected.find('.'); dot != std::string::npos) expected.replace(dot, 1, separator);
        if (FormatFloat(*read, separator) != expected) Fail("general format differs from printf's", expected);
    }
}

std::string Printed(const char* format, std::int32_t value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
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
        if (FormatPayout(r.PayoutPerWin) != Printed("%" PRId32 " tl", r.PayoutPerWin)) Fail("payout text", amount);
        if (FormatWinningCount(r.WinningCount) != Printed("%" PRId32 " adet", r.WinningCount)) Fail("count text", amount);
    } catch (const EEstimateError& e) {
        if (!IsSystemErrorText(e.what(), texts)) Fail("unexpected error text", e.what());
    }
    return 0;
}
