// SPDX-License-Identifier: MIT
// The official daily result file read into pools: the three files kept
// verbatim against the race days' table (made from the same files by other
// hands), legs worked by hand, the encodings and number formats, a dead
// heat and a pool nobody won, and files broken every way a download or a
// hand can break them.
#include "file_bytes.h"
#include "result_file.h"

#include "number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string Results = std::string(ALTILI_TEST_DATA) + "/results/";
const std::string Ankara = Results + "2025-05-03_Ankara-GunlukYarisSonuclari.csv";
const std::string Adana13 = Results + "2025-12-13_Adana-GunlukYarisSonuclari.csv";
const std::string Adana20 = Results + "2025-12-20_Adana-GunlukYarisSonuclari.csv";

std::vector<double> Values(const std::vector<std::string>& texts)
{
    std::vector<double> values;
    for (const std::string& text : texts) values.push_back(*ReadDecimal(text, "."));
    return values;
}

const TRealPool* Find(const std::vector<TRealPool>& pools, std::string_view label)
{
    const auto found = std::find_if(pools.begin(), pools.end(), [&](const TRealPool& p) { return p.Label == label; });
    return found == pools.end() ? nullptr : &*found;
}

std::string Replaced(std::string text, std::string_view from, std::string_view to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

void ExpectSamePool(const TRealPool& got, const TRealPool& expected)
{
    EXPECT_EQ(got.FirstRace, expected.FirstRace) << got.Label;
    EXPECT_EQ(got.Pool, expected.Pool) << got.Label;
    ASSERT_EQ(got.Combinations.size(), expected.Combinations.size()) << got.Label;
    for (std::size_t c = 0; c < got.Combinations.size(); ++c) {
        EXPECT_EQ(got.Combinations[c].Winners, expected.Combinations[c].Winners) << got.Label;
        EXPECT_EQ(Values(got.Combinations[c].Shares), Values(expected.Combinations[c].Shares)) << got.Label;
        EXPECT_EQ(got.Combinations[c].Ranks, expected.Combinations[c].Ranks) << got.Label;
        EXPECT_EQ(got.Combinations[c].Payout.has_value(), expected.Combinations[c].Payout.has_value()) << got.Label;
        if (got.Combinations[c].Payout && expected.Combinations[c].Payout) {
            EXPECT_EQ(*ReadDecimal(*got.Combinations[c].Payout, "."), *ReadDecimal(*expected.Combinations[c].Payout, ".")) << got.Label;
        }
    }
}

}  // namespace

TEST(ResultFile, TheVerbatimFilesReadAsTheRaceDaysTableHasThem)
{
    const TPoolTable table = ReadPoolTable(Slurp(ALTILI_REAL_POOLS));
    ASSERT_TRUE(table.Problems.empty());
    for (const std::string& path : {Ankara, Adana13, Adana20}) {
        const TResultFile file = ReadResultFile(Slurp(path), path);
        ASSERT_TRUE(file.IsResultFile) << path;
        EXPECT_TRUE(file.Lines.empty()) << path << ": " << (file.Lines.empty() ? "" : file.Lines.front());
        std::vector<const TRealPool*> ofThatDay;
        for (const TRealPool& pool : table.Pools)
            if (pool.Date == file.Date && pool.Hippodrome == file.Hippodrome) ofThatDay.push_back(&pool);
        // Every pool of the day, no more and no fewer.
        EXPECT_EQ(file.Pools.size(), ofThatDay.size()) << path;
        for (const TRealPool* expected : ofThatDay) {
            const TRealPool* got = Find(file.Pools, expected->Label);
            ASSERT_NE(got, nullptr) << path << ": " << expected->Label;
            ExpectSamePool(*got, *expected);
            EXPECT_TRUE(FitForLearning(*got));
        }
    }
}

TEST(ResultFile, LegsWorkedByHand)
{
    // Ankara, 3 May 2025. Race 9 is the 2nd six-leg pool's fifth leg, printed
    // "3,6": the winner METAL HEART %34.6(1) is the favourite, so scratched
    // LUCKY ANGEL %0.18 counts for it: 34.78. Race 6 is a leg of both six-leg
    // pools and prints "%15.03(2)  %27.36(2)" for its winner: 15.03 in the
    // 1st, 27.36 in the 2nd.
    const TResultFile ankara = ReadResultFile(Slurp(Ankara), "Ankara");
    EXPECT_EQ(ankara.Hippodrome, "Ankara");
    EXPECT_EQ(ankara.Date, "2025-05-03");
    const TRealPool* second = Find(ankara.Pools, "2. 6'LI GANYAN");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->FirstRace, 5);
    EXPECT_EQ(second->Combinations[0].Winners[4], "3,6");
    EXPECT_EQ(second->Combinations[0].Shares[4], "34.78");
    EXPECT_EQ(second->Combinations[0].Shares[1], "27.36");
    EXPECT_EQ(second->Combinations[0].Ranks[1], 2);
    EXPECT_EQ(*second->Combinations[0].Payout, "2837.40");
    EXPECT_EQ(Find(ankara.Pools, "1. 6'LI GANYAN")->Combinations[0].Shares[5], "15.03");
    // Adana, 13 December 2025. Race 4's winner FELICIA STAR runs with SENSHI
    // AMAZON, number 10, as an eküri: "4,10" is 19.86 + 1.05 = 20.91 in the
    // 1st six-leg pool and 19.21 + 0.91 = 20.12 in the 2nd.
    const TResultFile adana = ReadResultFile(Slurp(Adana13), "Adana");
    EXPECT_EQ(Find(adana.Pools, "1. 6'LI GANYAN")->Combinations[0].Shares[3], "20.91");
    EXPECT_EQ(Find(adana.Pools, "2. 6'LI GANYAN")->Combinations[0].Shares[0], "20.12");
    // The one four-leg pool of that day has no number, and ends with the 2nd six-leg pool: its AGFs are the 2nd's.
    const TRealPool* four = Find(adana.Pools, "4'LÜ GANYAN");
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(four->FirstRace, 6);
    EXPECT_EQ(LabelInWords("1. 6'LI GANYAN"), "1. 6'lı ganyan");
    EXPECT_EQ(LabelInWords("2. 5'Lİ GANYAN"), "2. 5'li ganyan");
}

TEST(ResultFile, AnyEncodingOrLineEnding)
{
    const TResultFile utf8 = ReadResultFile(Slurp(Adana20), "a");
    // The same file as Python's codec wrote it in Windows-1254, with bare line feeds.
    const TResultFile turkish = ReadResultFile(Slurp(Results + "2025-12-20_Adana-GunlukYarisSonuclari-windows-1254.csv"), "b");
    const TResultFile marked = ReadResultFile("\xEF\xBB\xBF" + Slurp(Adana20), "c");
    for (const TResultFile* other : {&turkish, &marked}) {
        EXPECT_TRUE(other->Lines.empty());
        ASSERT_EQ(other->Pools.size(), utf8.Pools.size());
        for (std::size_t i = 0; i < utf8.Pools.size(); ++i) {
            EXPECT_EQ(other->Pools[i].Label, utf8.Pools[i].Label);
            ExpectSamePool(other->Pools[i], utf8.Pools[i]);
        }
    }
    EXPECT_EQ(turkish.Hippodrome, "Adana");
    EXPECT_EQ(TextAsUtf8("\xDE\x41NLIURFA \xDDZM\xDDR \xD0"), "ŞANLIURFA İZMİR Ğ");
}

TEST(ResultFile, MoneyInEitherFormat)
{
    const struct {
        const char* Printed;
        const char* Amount;
    } cases[] = {{"2.228.314,30", "2228314.30"},
                 {"279,650.82", "279650.82"},
                 {"1.218,99", "1218.99"},
                 {"247,20", "247.20"},
                 {"341.00", "341.00"},
                 {"72,97", "72.97"},
                 {"1.234", "1234"},
                 {"1,234", "1234"},
                 {"12", "12"}};
    for (const auto& c : cases) EXPECT_EQ(AmountOfPrintedMoney(c.Printed), c.Amount) << c.Printed;
    for (const char* wrong : {"", "1.2.3", "12,3", "1.21,5", ",50", "1,2345", "12a,00", "1..234,00"})
        EXPECT_FALSE(AmountOfPrintedMoney(wrong)) << wrong;
}

TEST(ResultFile, DeadHeatAndAPoolNobodyWon)
{
    const std::string ankara = Slurp(Ankara);
    // Race 6 as a dead heat between 3 (CONTINUOUS) and 2 (DİOMEDEA, in
    // second place made first): the four pools through it each pay two
    // combinations, the second ending in 2.
    std::string heat = Replaced(ankara, "2;DİOMEDEA DB SK;", "1;DİOMEDEA DB SK;");
    heat =
        Replaced(heat, "GANYAN(3) :2,20 TL, 1. 6'LI GANYAN(6/1/3/1/7/3) :1.218,99 TL,",
                 "GANYAN(3) :2,20 TL, GANYAN(2) :1,40 TL, 1. 6'LI GANYAN(6/1/3/1/7/3) :609,50 TL, 1. 6'LI GANYAN(6/1/3/1/7/2) :388,20 TL,");
    // The second combination's last leg lists the winner and four numbers no eküri names: the four scratched horses.
    heat = Replaced(heat, "1. 6'LI GANYAN(6/1/3/1/7/2) :", "1. 6'LI GANYAN(6/1/3/1/7/2,9,10,11,12) :");
    const TResultFile deadHeat = ReadResultFile(heat, "heat");
    EXPECT_TRUE(deadHeat.Lines.empty()) << (deadHeat.Lines.empty() ? "" : deadHeat.Lines.front());
    const TRealPool* six = Find(deadHeat.Pools, "1. 6'LI GANYAN");
    ASSERT_NE(six, nullptr);
    ASSERT_EQ(six->Combinations.size(), 2u);
    EXPECT_EQ(six->Combinations[0].Shares[5], "15.03");
    EXPECT_EQ(six->Combinations[1].Winners[5], "2,9,10,11,12");
    // DİOMEDEA %26.51(1) is the favourite: the four scratched horses count for it, 26.51 + 15.2 + 16.32 + 5.51 + 11.57.
    EXPECT_EQ(six->Combinations[1].Shares[5], "75.11");
    EXPECT_EQ(*six->Combinations[1].Payout, "388.20");
    EXPECT_FALSE(FitForLearning(*six));
    EXPECT_TRUE(FitForLearning(*Find(deadHeat.Pools, "2. 6'LI GANYAN")));
    EXPECT_EQ(AddedSummary(deadHeat, deadHeat.Pools),
              "Ankara 03.05.2025: 8 havuz eklendi; 1. 6'lı ganyan ölü yarış nedeniyle öğrenmeye katılmadı.");

    // Nobody won the 1st six-leg pool: its combination and shares are kept, with its carryover and no payout.
    const TResultFile nobody = ReadResultFile(Replaced(ankara, "1. 6'LI GANYAN(6/1/3/1/7/3) :1.218,99 TL",
                                                       "1. 6'LI GANYAN(6/1/3/1/7/3) :Bilen çıkmamıştır, 279,650.82 TL devretmiştir."),
                                              "nobody");
    EXPECT_TRUE(nobody.Lines.empty());
    const TRealPool* carried = Find(nobody.Pools, "1. 6'LI GANYAN");
    ASSERT_NE(carried, nullptr);
    EXPECT_FALSE(carried->Combinations[0].Payout);
    EXPECT_EQ(carried->Carryover, "279,650.82 TL devretmiştir.");
    EXPECT_EQ(carried->Combinations[0].Shares[0], "28.01");
    EXPECT_FALSE(FitForLearning(*carried));
    // The pools after it in the same line still read.
    EXPECT_NE(Find(nobody.Pools, "1. 5'Lİ GANYAN"), nullptr);
    // Added where six of its eight pools are known already.
    const std::vector<TRealPool> known(nobody.Pools.begin() + 2, nobody.Pools.end());
    EXPECT_EQ(AddedSummary(nobody, NewPools(known, nobody.Pools)),
              "Ankara 03.05.2025: 2 havuz eklendi, 6 havuz zaten vardı; 1. 6'lı ganyan bilen çıkmadığından öğrenmeye katılmadı.");
}

TEST(ResultFile, NotAResultFile)
{
    for (const std::string& text : {std::string(), std::string("merhaba\ndünya\n"), Slurp(ALTILI_REAL_POOLS),
                                    std::string("\xFF\xFE"
                                                "A\0n\0k\0",
                                                8)}) {
        const TResultFile file = ReadResultFile(text, "x");
        EXPECT_FALSE(file.IsResultFile);
        EXPECT_TRUE(file.Pools.empty());
        ASSERT_EQ(file.Lines.size(), 1u);
        EXPECT_NE(file.Lines[0].find("günlük yarış sonuçları dosyası değil"), std::string::npos);
        EXPECT_EQ(AddedSummary(file, file.Pools), file.Lines[0]);
    }
    // A day's header with no races.
    const TResultFile empty = ReadResultFile("Adana;(11. Yarış Günü);13/12/2025\r\n", "x");
    EXPECT_TRUE(empty.IsResultFile);
    ASSERT_EQ(empty.Lines.size(), 1u);
    EXPECT_EQ(empty.Lines[0], "Dosyada koşu yok.");
}

TEST(ResultFile, ABrokenRaceCostsOnlyThePoolsThroughIt)
{
    const std::string ankara = Slurp(Ankara);
    // Race 7's winner's AGF unreadable: the 2nd series' pools run through it; the 1st series' (races 1-6) do not.
    const TResultFile broken = ReadResultFile(Replaced(ankara, "%47.61(1)", "%4O.61(1)"), "broken");
    EXPECT_NE(std::find(broken.Lines.begin(), broken.Lines.end(), "7. koşu: 1. sıradaki atın AGF'si (%4O.61(1)) okunamadı."),
              broken.Lines.end());
    for (const char* label : {"1. 6'LI GANYAN", "1. 5'Lİ GANYAN", "1. 4'LÜ GANYAN", "1. 3'LÜ GANYAN"})
        EXPECT_NE(Find(broken.Pools, label), nullptr);
    EXPECT_NE(Find(broken.Pools, "2. 3'LÜ GANYAN"), nullptr);  // races 8 to 10
    for (const char* label : {"2. 6'LI GANYAN", "2. 5'Lİ GANYAN", "2. 4'LÜ GANYAN"}) {
        EXPECT_EQ(Find(broken.Pools, label), nullptr) << label;
        const std::string named = std::string(label) + " (10. koşuda): 7. koşu okunamadı.";
        EXPECT_NE(std::find(broken.Lines.begin(), broken.Lines.end(), named), broken.Lines.end()) << named;
    }
    // A payout cut to one decimal is that pool's line alone.
    const TResultFile payout = ReadResultFile(Replaced(ankara, ":639,48 TL", ":639,4 TL"), "payout");
    ASSERT_EQ(payout.Lines.size(), 1u);
    EXPECT_EQ(AddedSummary(payout, payout.Pools), "Ankara 03.05.2025: 7 havuz eklendi; dosyada 1 sorun var.");
    EXPECT_EQ(payout.Lines[0], "1. 5'Lİ GANYAN (6. koşuda): ödemesi (639,4 TL) okunamadı.");
    EXPECT_EQ(payout.Pools.size(), 7u);
}

TEST(ResultFile, CutShortAtAnyPoint)
{
    // Whatever is left of a file cut short reads as the whole file's pools,
    // those it still holds whole, and says what is missing.
    for (const std::string& path : {Ankara, Adana20}) {
        const std::string whole = Slurp(path);
        const TResultFile full = ReadResultFile(whole, "full");
        for (std::size_t cut = 0; cut < whole.size(); cut += 61) {
            const TResultFile part = ReadResultFile(whole.substr(0, cut), "part");
            for (const TRealPool& pool : part.Pools) {
                const TRealPool* same = Find(full.Pools, pool.Label);
                ASSERT_NE(same, nullptr) << cut;
                ExpectSamePool(pool, *same);
            }
            // Cut inside a line, it says so; cut at a line's end, it may look like a shorter day.
            if (part.Pools.size() < full.Pools.size() && cut > 0 && whole[cut - 1] != '\n') {
                EXPECT_FALSE(part.Lines.empty()) << cut;
            }
        }
    }
    // Ankara cut after race 8, whole: races 5 and 6 print two AGFs, and the second six-leg pool's result is gone.
    const std::string ankara = Slurp(Ankara);
    const TResultFile cut = ReadResultFile(ankara.substr(0, ankara.find("9. Kosu")), "cut");
    EXPECT_EQ(cut.Pools.size(), 4u);
    ASSERT_EQ(cut.Lines.size(), 1u);
    EXPECT_EQ(cut.Lines[0], "Günün ikinci 6'lı ganyanının sonucu dosyada yok: dosya eksik olabilir.");
}

TEST(ResultFile, ShuffledLinesAndStrayBytesNeverStopIt)
{
    const std::string whole = Slurp(Adana13);
    std::vector<std::string> lines;
    std::istringstream in(whole);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::mt19937 random(46);
    for (int round = 0; round < 40; ++round) {
        std::vector<std::string> shuffled = lines;
        // The day's header stays, so the rest is read as races.
        std::shuffle(shuffled.begin() + 1, shuffled.end(), random);
        std::string text;
        for (const std::string& line : shuffled) text += line + "\n";
        const TResultFile file = ReadResultFile(text, "shuffled");
        EXPECT_TRUE(file.IsResultFile);
        EXPECT_FALSE(file.Lines.empty()) << round;
        // Stray bytes anywhere.
        std::string noisy = whole;
        for (int i = 0; i < 30; ++i) noisy[random() % noisy.size()] = static_cast<char>(random() % 256);
        const TResultFile damaged = ReadResultFile(noisy, "noisy");
        for (const TRealPool& pool : damaged.Pools) {
            EXPECT_EQ(pool.Combinations.front().Shares.size(), static_cast<std::size_t>(BetTypes[pool.Pool].Legs));
        }
    }
}
