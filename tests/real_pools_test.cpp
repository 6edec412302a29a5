// SPDX-License-Identifier: MIT
// The table of real pools: the project's own read whole, written and read
// back unchanged, a dead heat's two rows made one pool, and rows that do
// not read each named while the others are taken.
#include "file_bytes.h"
#include "real_pools.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

const std::string Header =
    "date,hippodrome,pool,label_as_printed,first_race,n_legs,combination_as_printed,leg_agf,leg_ranks,favourites,payout_tl,carryover_note,"
    "source\n";
// Slashes part the legs and a comma inside a leg joins its winners, so the combination has to be
// quoted. The date with its comma takes the first 11 characters and the hippodrome the next 5; a
// test below cuts the row at 11 and 16, so changing either field moves those cuts.
const std::string Row = "2025-12-20,Adana,3lu,2. 3'LÜ GANYAN,7,3,\"1,9/6/2,11\",61.62/16.19/23.97,1/2/1,2,75.50,,a@b:c\n";

}  // namespace

TEST(RealPools, TheProjectsTableReadsWholeAndWritesBackAsItWas)
{
    const TPoolTable table = ReadPoolTable(Slurp(ALTILI_REAL_POOLS));
    EXPECT_TRUE(table.Problems.empty());
    // The race days' table: 174 rows, no dead heat among them, of 28 race days from May 2025 to June 2026.
    ASSERT_EQ(table.Pools.size(), 174u);
    EXPECT_EQ(table.Pools.front().Date, "2025-05-03");
    EXPECT_EQ(table.Pools.back().Date, "2026-06-13");
    int six = 0;
    for (const TRealPool& pool : table.Pools) {
        EXPECT_TRUE(FitForLearning(pool)) << pool.Date << " " << pool.Label;
        six += pool.Pool == btPick6 ? 1 : 0;
    }
    EXPECT_EQ(six, 51);
    // The second writing is compared with the first, not with the bytes of the table on disk. Both
    // writings could lose the same value and still agree, so fields of the reread pool are checked
    // as well.
    const TPoolTable again = ReadPoolTable(WritePoolTable(table.Pools));
    EXPECT_TRUE(again.Problems.empty());
    EXPECT_EQ(WritePoolTable(again.Pools), WritePoolTable(table.Pools));
    const TRealPool& first = again.Pools.front();
    EXPECT_EQ(first.Hippodrome, "Ankara");
    EXPECT_EQ(first.Label, "1. 6'LI GANYAN");
    // Leg indexes start at 0, so this is the fifth leg. Shares and payouts stay text as printed,
    // while ranks are read as numbers.
    EXPECT_EQ(first.Combinations[0].Shares[4], "5.88");
    EXPECT_EQ(first.Combinations[0].Ranks[4], 8);
    EXPECT_EQ(*first.Combinations[0].Payout, "1218.99");
}

TEST(RealPools, ADeadHeatsTwoRowsAreOnePool)
{
    // The date, hippodrome, pool, label and first race match the first row; the third leg's winner
    // and the payout differ.
    const std::string second = "2025-12-20,Adana,3lu,2. 3'LÜ GANYAN,7,3,\"1,9/6/3\",61.62/16.19/20.40,1/2/2,1,40.10,,a@b:c\n";
    const TPoolTable table = ReadPoolTable(Header + Row + second);
    EXPECT_TRUE(table.Problems.empty());
    ASSERT_EQ(table.Pools.size(), 1u);
    ASSERT_EQ(table.Pools[0].Combinations.size(), 2u);
    EXPECT_EQ(table.Pools[0].Combinations[1].Winners[2], "3");
    EXPECT_FALSE(FitForLearning(table.Pools[0]));
    // The one pool has to be written as two rows again, or the second payout would be lost on the
    // way.
    EXPECT_EQ(ReadPoolTable(WritePoolTable(table.Pools)).Pools[0].Combinations.size(), 2u);
    // A third row of it is one too many.
    const TPoolTable three = ReadPoolTable(Header + Row + second + second);
    ASSERT_EQ(three.Problems.size(), 1u);
    EXPECT_EQ(three.Problems[0], "Satır 4: bu havuz tabloda zaten var.");
}

TEST(RealPools, ARowThatDoesNotReadIsNamedAndTheRestAreTaken)
{
    // The problem text leaves out the line number and the closing full stop, which the comparison
    // adds.
    const struct {
        std::string Row;
        std::string Problem;
    } cases[] = {
        {"2025-02-30,Adana,3lu,L,7,3,1/6/2,61/16/23,1/2/1,,75,,s", "tarih (2025-02-30) okunamadı"},
        {"2025-12-20,Adana,7li,L,7,3,1/6/2,61/16/23,1/2/1,,75,,s", "havuz (7li) bilinmiyor"},
        {"2025-12-20,Adana,3lu,L,7,4,1/6/2,61/16/23,1/2/1,,75,,s", "ayak sayısı (4) havuza uymuyor"},
        {"2025-12-20,Adana,3lu,L,x,3,1/6/2,61/16/23,1/2/1,,75,,s", "ilk koşu (x) okunamadı"},
        {"2025-12-20,,3lu,L,7,3,1/6/2,61/16/23,1/2/1,,75,,s", "hipodrom yok"},
        {"2025-12-20,Adana,3lu,L,7,3,1/6,61/16/23,1/2/1,,75,,s", "kazanan kombinasyon (1/6) okunamadı"},
        {"2025-12-20,Adana,3lu,L,7,3,1/6/0,61/16/23,1/2/1,,75,,s", "kazanan kombinasyon (1/6/0) okunamadı"},
        {"2025-12-20,Adana,3lu,L,7,3,1/6/2,\"61,5/16/23\",1/2/1,,75,,s", "ayakların AGF'si (61,5/16/23) okunamadı"},
        {"2025-12-20,Adana,3lu,L,7,3,1/6/2,61/-16/23,1/2/1,,75,,s", "ayakların AGF'si (61/-16/23) okunamadı"},
        {"2025-12-20,Adana,3lu,L,7,3,1/6/2,61/16/23,1/2,,75,,s", "sıralar (1/2) ayak sayısına uymuyor"},
        {"2025-12-20,Adana,3lu,L,7,3,1/6/2,61/16/23,1/2/1,,7x5,,s", "ödeme (7x5) okunamadı"},
        {"2025-12-20,Adana,3lu,L,7,3", "sütunları eksik"},
        {"2025-12-20,Adana,3lu,\"L,7,3", "sütunları eksik"},
    };
    for (const auto& c : cases) {
        // The broken row stands between two good ones. The last has its hippodrome changed to
        // İzmir, since an exact repeat of the first would not count as a separate pool.
        const TPoolTable table = ReadPoolTable(Header + Row + c.Row + "\n" + Row.substr(0, 11) + "İzmir" + Row.substr(16));
        ASSERT_EQ(table.Problems.size(), 1u) << c.Row;
        EXPECT_EQ(table.Problems[0], "Satır 3: " + c.Problem + ".") << c.Row;
        // Two pools also show that the unclosed quote in the last case ends with its line and does
        // not swallow the good row after it.
        EXPECT_EQ(table.Pools.size(), 2u) << c.Row;
    }
    // No header: nothing is read, and the line says why.
    const TPoolTable headless = ReadPoolTable(Row);
    // One problem stands for the whole table, not one for each row.
    ASSERT_EQ(headless.Problems.size(), 1u);
    EXPECT_EQ(headless.Problems[0], "Satır 1: sütun adları yok (date bulunamadı); tablo okunamadı.");
    EXPECT_TRUE(headless.Pools.empty());
    EXPECT_EQ(ReadPoolTable("").Problems, std::vector<std::string>{"Tablo boş."});
    // Tables written one after another read as one, each under its own header, columns in any order.
    const std::string reordered = "source,date,hippodrome,pool,label_as_printed,first_race,n_legs,combination_as_printed,leg_agf,leg_ranks,"
                                  "favourites,payout_tl,carryover_note\n";
    // The second header changes the column order for the rows below it: here the source comes
    // first, where the first header has the date.
    const TPoolTable joined = ReadPoolTable(Header + Row + reordered + "a@b:c,2025-12-21,İzmir,3lu,L,1,3,1/6/2,61/16/23,1/2/1,2,75.50,\n");
    EXPECT_TRUE(joined.Problems.empty());
    ASSERT_EQ(joined.Pools.size(), 2u);
    EXPECT_EQ(joined.Pools[1].Hippodrome, "İzmir");
    EXPECT_EQ(joined.Pools[1].Source, "a@b:c");
    // A pool nobody won: no payout, its carryover kept.
    const TPoolTable carried = ReadPoolTable(Header + "2025-12-20,Adana,3lu,L,7,3,1/6/2,61/16/23,,,,\"279,650.82 TL devretmiştir.\",s\n");
    ASSERT_TRUE(carried.Problems.empty());
    // An empty payout is accepted and stays unset, unlike the unreadable 7x5 above. The empty
    // ranks pass too, though a list of the wrong length is refused.
    EXPECT_FALSE(carried.Pools[0].Combinations[0].Payout);
    EXPECT_EQ(carried.Pools[0].Carryover, "279,650.82 TL devretmiştir.");
}

TEST(RealPools, OnlyPoolsNotKnownYetAreNew)
{
    const TPoolTable table = ReadPoolTable(Slurp(ALTILI_REAL_POOLS));
    const std::vector<TRealPool> known(table.Pools.begin(), table.Pools.begin() + 10);
    // Pools 5 to 14 are added and 0 to 9 are known, so 10 to 14 remain: five, with the repeated 12
    // counted once.
    std::vector<TRealPool> added(table.Pools.begin() + 5, table.Pools.begin() + 15);
    added.push_back(table.Pools[12]);  // twice in what is added
    const std::vector<TRealPool> fresh = NewPools(known, added);
    ASSERT_EQ(fresh.size(), 5u);
    EXPECT_TRUE(SamePool(fresh.front(), table.Pools[10]));
    // The order of what was added is kept and a repeat's first place counts; otherwise the
    // appended 12 would be last.
    EXPECT_TRUE(SamePool(fresh.back(), table.Pools[14]));
}
