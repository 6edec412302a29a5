// SPDX-License-Identifier: MIT
// The form's shared rules, as the window and the web page both meet them.
#include "form_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A character typed at the end of text, as a user types it.
bool TypeAtEnd(TFieldKind kind, std::u16string_view text, std::u16string_view typed, std::u16string_view separator = u",")
{
    return MayType(kind, text, text.size(), text.size(), typed, separator);
}

std::array<std::string, 6> Races(std::vector<std::string> texts)
{
    std::array<std::string, 6> races;
    std::copy(texts.begin(), texts.end(), races.begin());
    return races;
}

}  // namespace

TEST(MayType, TypedCharactersAreCheckedForKindRangeAndLength)
{
    struct Case {
        TFieldKind kind;
        std::u16string before;
        std::u16string typed;
        bool accepted;
    };
    const Case cases[] = {
        {fkRace, u"99,9", u"9", true},    // 99,99 is the maximum
        {fkRace, u"99", u"9", false},     // 999 > 99.99
        {fkRace, u"10", u"0", false},     // 100 > 99.99
        {fkRace, u"99,99", u"", true},    // nothing typed
        {fkRace, u"1,234", u"5", false},  // a sixth character
        {fkRace, u"", u"-", false},       // the minimum is 0
        {fkRace, u"", u"+", true},
        {fkRace, u"5", u",", true},
        {fkRace, u"5", u".", false},  // not the separator here
        {fkRace, u"5,", u",", true},  // 5,, is no number and reads 0: in range
        {fkRace, u"", u"x", false},
        {fkRace, u"", u"\U0001F600", false},  // an emoji, a surrogate pair
        {fkRace, u"", u"\u0661", false},      // an Arabic-Indic digit
        {fkRace, u"", u"12", true},           // committed by an input method at once
        {fkRace, u"", u"1x", false},
        {fkAmount, u"500000", u"0", true},    // 5000000
        {fkAmount, u"5000000", u"0", false},  // an eighth digit past 5,000,000
        {fkAmount, u"", u"0", false},         // 0 is below the minimum 1
        {fkAmount, u"0", u"5", true},         // leading zeros: 05 reads 5
        {fkAmount, u"1", u"+", false},
        {fkAmount, u"1", u",", false},
        {fkAmount, u"123456789", u"0", false},  // a tenth character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.before) + " + " + Utf16ToUtf8(c.typed));
        EXPECT_EQ(TypeAtEnd(c.kind, c.before, c.typed), c.accepted);
    }
    // The full stop where it is the separator.
    EXPECT_TRUE(TypeAtEnd(fkRace, u"5", u".", u"."));
    EXPECT_FALSE(TypeAtEnd(fkRace, u"5", u",", u"."));
}

TEST(MayType, TypingOverASelectionReplacesIt)
{
    // "99,99" with "99" selected at the front: typing 1 gives 1,99.
    EXPECT_TRUE(MayType(fkRace, u"99,99", 0, 2, u"1", u","));
    // Inserted at the front: 199,99 is too long and too large.
    EXPECT_FALSE(MayType(fkRace, u"99,99", 0, 0, u"1", u","));
    // The whole amount selected and replaced by one digit.
    EXPECT_TRUE(MayType(fkAmount, u"5000000", 0, 7, u"9", u","));
    // A selection given backwards means the same.
    EXPECT_TRUE(MayType(fkAmount, u"5000000", 7, 0, u"9", u","));
    // A 0 typed before the only digit: 01 reads 1.
    EXPECT_TRUE(MayType(fkAmount, u"1", 0, 0, u"0", u","));
}

TEST(FieldValue, RaceFieldsReadTheirNumberCharacters)
{
    EXPECT_EQ(FieldValue(fkRace, "", ","), 0);
    EXPECT_EQ(FieldValue(fkRace, "5x", ","), 5);
    EXPECT_EQ(FieldValue(fkRace, "75,49", ","), 75.49);
    EXPECT_EQ(FieldValue(fkRace, "5,75", "."), 575);  // the comma is dropped under a full stop
    EXPECT_EQ(FieldValue(fkRace, "5,,5", ","), 0);    // no number
    EXPECT_EQ(FieldValue(fkRace, "1,234", ","), 1.234);
    EXPECT_EQ(FieldValue(fkRace, "1e5", ","), 15);   // "e" is not a number character
    EXPECT_EQ(FieldValue(fkRace, "150", ","), 150);  // not clamped
    EXPECT_EQ(FieldValue(fkAmount, "", ","), 0);
    EXPECT_EQ(FieldValue(fkAmount, "05", ","), 5);
    EXPECT_EQ(FieldValue(fkAmount, "5x", ","), 0);  // the whole text must be a number
    EXPECT_EQ(FieldValue(fkAmount, "9000000", ","), 9'000'000);
}

TEST(FieldTextForValue, ClampsThenFormats)
{
    EXPECT_EQ(FieldTextForValue(fkRace, 0, ","), "0");
    EXPECT_EQ(FieldTextForValue(fkRace, 150, ","), "99,99");
    EXPECT_EQ(FieldTextForValue(fkRace, -3, ","), "0");
    EXPECT_EQ(FieldTextForValue(fkRace, 5.75, "."), "5.75");
    EXPECT_EQ(FieldTextForValue(fkAmount, 0, ","), "1");
    EXPECT_EQ(FieldTextForValue(fkAmount, 9'000'000, ","), "5000000");
    EXPECT_EQ(FieldTextForValue(fkAmount, 58076, ","), "58076");
}

TEST(Examples, RowsOfEachPoolWithTheUsersSeparator)
{
    EXPECT_EQ(ExampleText(ExampleRows[btPick6].Races[0], ","), "5,75");
    EXPECT_EQ(ExampleText(ExampleRows[btPick6].Races[0], "."), "5.75");
    EXPECT_EQ(ExampleRows[btPick6].Amount, "1907864");
    EXPECT_EQ(ExampleRows[btPick5].Amount, "819271");
    EXPECT_EQ(ExampleRows[btPick4].Amount, "267331");
    EXPECT_EQ(ExampleRows[btPick3].Amount, "58076");
    // Only a pool's own legs are filled; the races before them are emptied.
    for (TBetType t : AllBetTypes) {
        const auto legs = LegFieldsOf(t);
        for (int race = 1; race <= 6; ++race) {
            const bool leg = std::find(legs.begin(), legs.end(), race) != legs.end();
            EXPECT_EQ(ExampleRows[t].Races[static_cast<std::size_t>(race - 1)].empty(), !leg) << BetTypes[t].Caption << " race " << race;
        }
    }
    EXPECT_TRUE(SelectionKeepsAmount(btPick6));
    EXPECT_FALSE(SelectionKeepsAmount(btPick3));
}

TEST(CompleteHippodrome, FirstNameInListOrderByTurkishCase)
{
    struct Case {
        std::u16string typed;
        int item;  // -1: no completion
        std::u16string text;
    };
    const Case cases[] = {
        {u"İ", 1, u"İZMİR"},
        {u"i", 1, u"iZMİR"},  // i is the lower case of İ, and is kept as typed
        {u"a", 0, u"aDANA"},
        {u"AN", 4, u"ANKARA"},
        {u"ş", 5, u"şANLI URFA"},
        {u"elazı", 6, u"elazıĞ"},  // ı is the lower case of I
        {u"ŞANLI ", 5, u"ŞANLI URFA"},
        {u"diyarbakır", 7, u"diyarbakır"},  // typed whole: nothing left to complete
        {u"diyarbakir", -1, u""},           // its last i is dotless
        {u"I", -1, u""},                    // plain I is not İ
        {u"X", -1, u""},
        {u"ADANA ", -1, u""},
        {u"", 0, u"ADANA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.typed));
        const auto completion = CompleteHippodrome(c.typed);
        if (c.item < 0) {
            EXPECT_FALSE(completion.has_value());
            continue;
        }
        ASSERT_TRUE(completion.has_value());
        EXPECT_EQ(completion->Item, static_cast<std::size_t>(c.item));
        EXPECT_EQ(Utf16ToUtf8(completion->Text), Utf16ToUtf8(c.text));
        EXPECT_EQ(completion->RestStart, c.typed.size());
    }
}

TEST(ErrorReportText, FullStopWhenTheLastCharacterSortsAboveIt)
{
    EXPECT_EQ(ErrorReportText("Floating point division by zero"), "Floating point division by zero.");
    EXPECT_EQ(ErrorReportText("'5x' is not a valid floating point value"), "'5x' is not a valid floating point value.");
    EXPECT_EQ(ErrorReportText("ends with a full stop."), "ends with a full stop.");
    EXPECT_EQ(ErrorReportText("'5,'"), "'5,'");  // ' sorts below .
    EXPECT_EQ(ErrorReportText("a-"), "a-");
    EXPECT_EQ(ErrorReportText("a/"), "a/.");  // / sorts just above .
    EXPECT_EQ(ErrorReportText("ğ"), "ğ.");
    EXPECT_EQ(ErrorReportText(""), "");
}

TEST(Calculate, ChecksThePoolsFieldsThenEstimates)
{
    const auto six = Races({"5,75", "5,42", "75,49", "30,95", "23,14", "10,23"});
    const TCalculation adana = Calculate(btPick6, six, "1907864", 7, ",");
    ASSERT_TRUE(adana.Filled);
    EXPECT_EQ(adana.Estimate.WinningCount, 940);
    EXPECT_EQ(adana.Estimate.PayoutPerWin, 2030);

    // Race 3 empty: nothing is computed, not even the division by the unset divisor.
    auto missing = six;
    missing[2] = "";
    EXPECT_FALSE(Calculate(btPick6, missing, "1907864", 0, ",").Filled);
    EXPECT_FALSE(Calculate(btPick6, six, "", 7, ",").Filled);
    EXPECT_FALSE(Calculate(btPick6, six, "0", 7, ",").Filled);

    // Races outside the pool are not looked at.
    const TCalculation three = Calculate(btPick3, Races({"0", "0", "0", "30,95", "23,14", "10,23"}), "58076", 25, ",");
    ASSERT_TRUE(three.Filled);
    EXPECT_EQ(three.Estimate.WinningCount, 3404);
    EXPECT_EQ(three.Estimate.PayoutPerWin, 17);

    // 5x passes the check and stops the estimate.
    auto bad = six;
    bad[0] = "5x";
    EXPECT_THROW(Calculate(btPick6, bad, "1907864", 7, ","), EConvertError);
    EXPECT_THROW(Calculate(btPick6, six, "1907864", 0, ","), EZeroDivide);
}

TEST(TextEncodings, RoundTripAndRepairIllFormedInput)
{
    const std::string text = "İZMİR 5,75 \U0001F600";
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(text)), text);
    EXPECT_EQ(Utf8ToUtf16("İ"), u"\u0130");
    EXPECT_EQ(Utf8ToUtf16("\U0001F600").size(), 2u);
    EXPECT_EQ(Utf8ToUtf16("a\xff"
                          "b"),
              u"a\uFFFDb");
    EXPECT_EQ(Utf8ToUtf16("\xed\xa0\x80"), u"\uFFFD");  // an encoded surrogate
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
}
