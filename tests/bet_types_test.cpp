// SPDX-License-Identifier: MIT
#include "bet_types.h"

#include <gtest/gtest.h>

#include <vector>

// Each pool ends with race 6 and starts at race 7 - Legs, so five legs give 2 to 6. PowerOfTen is
// 100 to the power of Legs: three legs give 1'000'000.
TEST(BetTypes, RowsInSelectorOrder)
{
    // clang-format off
    struct Row { TBetType t; const char* selector; const char* caption; int legs; std::int64_t power; std::vector<int> races; };
    // clang-format on
    // clang-format off
    const Row rows[] = {
        {btPick6, "RadioButton1", "Altılı ganyan", 6, 1'000'000'000'000, {1, 2, 3, 4, 5, 6}},
        {btPick5, "RadioButton2", "Beşli ganyan", 5, 10'000'000'000, {2, 3, 4, 5, 6}},
        {btPick4, "RadioButton3", "Dörtlü ganyan", 4, 100'000'000, {3, 4, 5, 6}},
        {btPick3, "RadioButton4", "Üçlü ganyan", 3, 1'000'000, {4, 5, 6}},
    };
    // clang-format on
    for (const Row& r : rows) {
        SCOPED_TRACE(r.caption);
        const TBetTypeRow& row = BetTypes[r.t];
        EXPECT_EQ(row.Selector, r.selector);
        EXPECT_EQ(row.Caption, r.caption);
        EXPECT_EQ(row.Legs, r.legs);
        EXPECT_EQ(row.PowerOfTen, r.power);
        const auto legs = LegFieldsOf(r.t);
        // Copied into a vector so that one comparison covers both the length and the order of the
        // races.
        EXPECT_EQ(std::vector<int>(legs.begin(), legs.end()), r.races);
    }
}

TEST(BetTypes, SixAndFiveLegPoolsFollowTheHippodromeOthersAreFixed)
{
    // 0 is the divisor before a listed name is seen, 5 and 7 are those of the list. The larger
    // pools pass even 0 through unchanged.
    for (std::int32_t pool : {0, 5, 7}) {
        EXPECT_EQ(DivisorFor(btPick6, pool), pool);
        EXPECT_EQ(DivisorFor(btPick5, pool), pool);
        EXPECT_EQ(DivisorFor(btPick4, pool), 15);
        EXPECT_EQ(DivisorFor(btPick3, pool), 25);
    }
}

TEST(Hippodromes, NineNamesInListOrder)
{
    // clang-format off
    const std::pair<const char*, int> expected[] = {
        {"ADANA", 7}, {"İZMİR", 7}, {"İSTANBUL", 7}, {"BURSA", 7}, {"ANKARA", 7},
        {"ŞANLI URFA", 5}, {"ELAZIĞ", 5}, {"DİYARBAKIR", 5}, {"KOCAELİ", 7},
    };
    // clang-format on
    ASSERT_EQ(Hippodromes.size(), std::size(expected));
    // The size check above ends the test on a mismatch, so the index stays within both arrays.
    for (std::size_t i = 0; i < Hippodromes.size(); ++i) {
        EXPECT_EQ(Hippodromes[i].Name, expected[i].first);
        EXPECT_EQ(Hippodromes[i].Divisor, expected[i].second);
    }
}

TEST(ResolveHippodrome, StartsAtZeroAndListedNamesSetTheirDivisor)
{
    // ResolveHippodrome changes this variable in place, so each call below starts from the divisor
    // the previous one left.
    std::int32_t pool = InitialPoolDivisor;
    EXPECT_EQ(pool, 0);
    ResolveHippodrome("XYZ", pool);
    EXPECT_EQ(pool, 0) << "no listed name seen yet";
    ResolveHippodrome("ADANA", pool);
    EXPECT_EQ(pool, 7);
    ResolveHippodrome("ELAZIĞ", pool);
    EXPECT_EQ(pool, 5);
    for (const THippodrome& h : Hippodromes) {
        ResolveHippodrome(h.Name, pool);
        EXPECT_EQ(pool, h.Divisor) << h.Name;
    }
}

TEST(ResolveHippodrome, ComparisonIsExactSoNearMissesKeepTheDivisor)
{
    // Differences of case, outer and inner spaces, and the dotted İ against a plain I; the empty
    // name matches nothing either.
    for (const char* nearMiss : {"adana", "ADANA ", " ADANA", "Adana", "ŞANLI  URFA", "ŞANLIURFA", "IZMIR", "XYZ", ""}) {
        std::int32_t pool = InitialPoolDivisor;
        // Starting from 5 makes a wrong result visible: a loose match with ADANA or İZMİR would
        // give 7, and a reset would give 0.
        ResolveHippodrome("ŞANLI URFA", pool);
        ResolveHippodrome(nearMiss, pool);
        EXPECT_EQ(pool, 5) << '"' << nearMiss << '"';
    }
    std::int32_t pool = InitialPoolDivisor;
    ResolveHippodrome("DİYARBAKIR", pool);
    ResolveHippodrome("XYZ", pool);
    EXPECT_EQ(pool, 5);
}
