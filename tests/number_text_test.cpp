// SPDX-License-Identifier: MIT
#include "errors.h"
#include "number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Case {
    const char* text;
    const char* separator;
    std::optional<double> value;  // nothing: not a number
};

// clang-format off
const Case Cases[] = {
    // accepted
    {"5,75", ",", 5.75},
    {"5.75", ".", 5.75},
    {"  75,49  ", ",", 75.49},
    {"+5", ",", 5},
    {"-5,5", ",", -5.5},
    {"5,", ",", 5},
    {",5", ",", 0.5},
    {".5", ".", 0.5},
    {",", ",", 0},
    {"+,", ",", 0},
    {"0005", ",", 5},
    {"5e", ",", 5},
    {"5E", ".", 5},
    {"5e+", ",", 5},
    {"5e2", ",", 500},
    {"5E-1", ",", 0.5},
    {"1,5e1", ",", 15},
    {"1.5e+1", ".", 15},
    {",e", ",", 0},
    {"1907864", ",", 1907864},
    {"1e-400", ",", 0},  // below every double: rounds to zero
    {"12345678901234567890123", ",", 12345678901234567890123.0},
    // not a number
    {"", ",", std::nullopt},
    {"   ", ",", std::nullopt},
    {"+", ",", std::nullopt},
    {"-", ",", std::nullopt},
    {"\t5", ",", std::nullopt},
    {"5\t", ",", std::nullopt},
    {"5x", ",", std::nullopt},
    {"x5", ",", std::nullopt},
    {"5,,5", ",", std::nullopt},
    {"5,5,", ",", std::nullopt},
    {"5.75", ",", std::nullopt},
    {"5,75", ".", std::nullopt},
    {"e5", ",", std::nullopt},
    {"1 000", ",", std::nullopt},
    {"5 e2", ",", std::nullopt},
    {"5e2e", ",", std::nullopt},
    {"5e2,5", ",", std::nullopt},
    {"--5", ",", std::nullopt},
    {"+-5", ",", std::nullopt},
    {"5-", ",", std::nullopt},
    {"٥", ",", std::nullopt},
};
// clang-format on

}  // namespace

TEST(TextToDouble, AcceptsAndRejectsByTheDecimalRules)
{
    for (const Case& c : Cases) {
        SCOPED_TRACE(std::string("'") + c.text + "' with '" + c.separator + "'");
        if (c.value) {
            EXPECT_EQ(TextToDouble(c.text, c.separator), *c.value);
            EXPECT_EQ(ReadDecimal(c.text, c.separator), c.value);
        } else {
            try {
                TextToDouble(c.text, c.separator);
                ADD_FAILURE() << "accepted";
            } catch (const EConvertError& e) {
                EXPECT_EQ(std::string(e.what()), std::string("'") + c.text + "' is not a valid floating point value");
            }
            EXPECT_EQ(ReadDecimal(c.text, c.separator), std::nullopt);
        }
    }
}

TEST(TextToDouble, NegativeZeroKeepsItsSign)
{
    EXPECT_TRUE(std::signbit(TextToDouble("-0", ",")));
    EXPECT_TRUE(std::signbit(TextToDouble("-,", ",")));
}

TEST(TextToDouble, SeparatorMayBeSeveralBytes)
{
    EXPECT_EQ(TextToDouble("5٫75", "٫"), 5.75);  // Arabic decimal separator, two bytes in UTF-8
    EXPECT_EQ(ReadDecimal("5,75", "٫"), std::nullopt);
}

TEST(TextToDouble, PowerOfTenIsAppliedOnceToTheWholeDigitString)
{
    // 0,1 is 1/10 rounded once to extended and then to double: the double nearest 0.1.
    EXPECT_EQ(TextToDouble("0,1", ","), 0.1);
    EXPECT_EQ(TextToDouble("1e-1", ","), 0.1);
    EXPECT_EQ(TextToDouble("99,99", ","), 99.99);
    EXPECT_EQ(TextToDouble("0,000000000000000000000000000001", ","), 1e-30);
    EXPECT_EQ(TextToDouble("1e308", ","), 1e308);
    EXPECT_EQ(TextToDouble("17976931348623157e292", ","), 1.7976931348623157e308);
}

TEST(TextToDouble, TooLargeForADoubleOverflows)
{
    for (const char* text : {"1e309", "-1e309", "1e5000", "1e999999999999", "2e4932"}) {
        try {
            TextToDouble(text, ",");
            ADD_FAILURE() << text << " accepted";
        } catch (const EOverflow& e) {
            EXPECT_STREQ(e.what(), "Floating point overflow");
        }
    }
    EXPECT_EQ(ReadDecimal("1e309", ","), std::numeric_limits<double>::infinity());
    EXPECT_EQ(ReadDecimal("-1e5000", ","), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(ReadDecimal("0e999999", ","), 0.0);
    EXPECT_EQ(ReadDecimal("1e-999999", ","), 0.0);
}

// However long a pasted or fuzzed text is, reading it never throws: a value
// past the range is an infinity, one below it 0, and a value inside the
// range is read even when its digits alone, as an integer, would leave it.
TEST(TextToDouble, LongTextsReadTheirValue)
{
    const std::string nines(4933, '9');  // about 1e4933: past the extended range on its own
    const std::string tenToThe5000 = "1" + std::string(5000, '0');
    const std::string tinyFraction = "0," + std::string(100'000, '0') + "1";
    // clang-format off
    struct Row { std::string text; double expected; };
    // clang-format on
    // clang-format off
    const Row rows[] = {
        {nines + "e-5000", 1e-67},
        {nines + ",5e-4900", 1e33},
        {tenToThe5000 + "e-5000", 1},
        {tenToThe5000 + ",000e-5001", 0.1},
        {"0," + std::string(20'000, '0') + "1e20005", 1e4},  // an exponent longer than the digits it moves
        {tinyFraction, 0},
        {nines, std::numeric_limits<double>::infinity()},
        {"-" + nines + ",9", -std::numeric_limits<double>::infinity()},
        {tenToThe5000 + "e-99999999999999999999", 0},
    };
    // clang-format on
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text.substr(0, 12) + "... (" + std::to_string(r.text.size()) + " characters)");
        std::optional<double> read;
        ASSERT_NO_THROW(read = ReadDecimal(r.text, ","));
        ASSERT_TRUE(read.has_value());
        if (std::isinf(r.expected) || r.expected == 0)
            EXPECT_EQ(*read, r.expected);
        else  // digits past the range's edge are cut, not rounded: a few units in the last place
            EXPECT_DOUBLE_EQ(*read, r.expected);
        EXPECT_NO_THROW(TextToExtended(r.text, ","));
        if (std::isinf(r.expected))
            EXPECT_THROW(TextToDouble(r.text, ","), EOverflow);
        else
            EXPECT_EQ(TextToDouble(r.text, ","), *read);
    }
}

TEST(ReadInteger, WholeNumbersOnly)
{
    // clang-format off
    const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
        {"0", 0}, {"05", 5}, {"5000000", 5'000'000}, {"+12", 12}, {"-12", -12},
        {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"", std::nullopt}, {"+", std::nullopt}, {"2147483648", std::nullopt}, {"99999999999", std::nullopt},
        {"5,0", std::nullopt}, {"5e2", std::nullopt}, {" 5", std::nullopt}, {"5 ", std::nullopt}, {"1x", std::nullopt},
    };
    // clang-format on
    for (const auto& [text, value] : cases) EXPECT_EQ(ReadInteger(text), value) << '"' << text << '"';
}

TEST(FormatFloat, GeneralFormatWithTheGivenSeparator)
{
    EXPECT_EQ(FormatFloat(0, ","), "0");
    EXPECT_EQ(FormatFloat(99.99, ","), "99,99");
    EXPECT_EQ(FormatFloat(99.99, "."), "99.99");
    EXPECT_EQ(FormatFloat(5'000'000, ","), "5000000");
    EXPECT_EQ(FormatFloat(0.1 + 0.2, ","), "0,3");
}

TEST(SumDecimalTexts, AddsExactlyInDecimalDigits)
{
    struct SumCase {
        std::vector<std::string> texts;
        const char* separator;
        std::optional<std::string> sum;
    };
    const SumCase cases[] = {
        {{"7", "0,5", "12,25"}, ",", "19,75"},
        {{"10,23", "4,5"}, ",", "14,73"},
        {{"0,1", "0,2"}, ",", "0,3"},  // 0.30000000000000004 in binary
        {{"0,1", "0,9"}, ",", "1"},
        {{"4,50", "0,50"}, ",", "5"},
        {{"1e3", "1"}, ",", "1001"},
        {{"1e-3", "0,002"}, ",", "0,003"},
        {{" 7 ", "+3", ",5", "5,"}, ",", "15,5"},
        {{"-5", "5"}, ",", "0"},
        {{"-7,5", "2"}, ",", "-5,5"},
        {{"0", "00,000", "0e99"}, ",", "0"},
        {{"99,99", "99,99", "99,99"}, ",", "299,97"},
        {{"10.23", "4.5"}, ".", "14.73"},
        {{"10٫23", "4٫5"}, "٫", "14٫73"},  // a separator of two bytes
        {{"1e-1", "2"}, "", "21e-1"},      // without a separator a fraction is written as an exponent
        {{"1e-5000", "1"}, ",", "1," + std::string(4999, '0') + "1"},
        {{"5x", "1"}, ",", std::nullopt},
        {{"1", "+"}, ",", std::nullopt},
        {{"1,2,3"}, ",", std::nullopt},
    };
    for (const SumCase& c : cases) {
        SCOPED_TRACE(c.texts.front());
        EXPECT_EQ(SumDecimalTexts(c.texts, c.separator), c.sum);
    }
    // Reading the sum is one rounding: 0,1 + 0,2 reads as 0,3 typed.
    EXPECT_EQ(TextToDouble(*SumDecimalTexts(std::vector<std::string>{"0,1", "0,2"}, ","), ","), 0.3);
}
