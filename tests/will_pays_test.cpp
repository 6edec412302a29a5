// SPDX-License-Identifier: MIT
// The table of what each horse of the open leg would pay.
#include "will_pays.h"

#include "number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::array<std::string, 6> SixLegExample{"5,75", "5,42", "75,49", "30,95", "23,14", "10,23"};

struct Figures {
    int horse;
    std::string winningCount;  // or the report
    std::string payout;        // empty with a report
};

std::vector<Figures> FiguresOf(const TWillPays& table)
{
    std::vector<Figures> out;
    for (const TWillPayRow& row : table.Rows) {
        if (row.Computed)
            out.push_back({row.Horse, FormatWinningCount(row.Estimate.WinningCount), FormatPayout(row.Estimate.PayoutPerWin)});
        else
            out.push_back({row.Horse, row.Report, ""});
    }
    return out;
}

bool operator==(const Figures& a, const Figures& b)
{
    return a.horse == b.horse && a.winningCount == b.winningCount && a.payout == b.payout;
}

void PrintTo(const Figures& f, std::ostream* os) { *os << f.horse << ": " << f.winningCount << " / " << f.payout; }

}  // namespace

TEST(WillPays, SixLegExampleWithTheLastLegOpen)
{
    // The open leg's own field may hold anything; here it holds the example's
    // 10,23, so that horse's row is the one "Hesapla" shows: 940 adet, 2030 tl.
    const std::vector<std::string> horses{"", "12,5", "10,23", "0", "", "5x", "abc", "0,00"};
    const TWillPays table = CalculateWillPays(btPick6, 6, SixLegExample, "1907864", 7, horses, ",");
    ASSERT_TRUE(table.Filled);
    ASSERT_EQ(table.Rows.size(), 4u);  // horses 2, 3, 6 and 7: empty and zero AGFs are no rows
    const std::vector<Figures> figures = FiguresOf(table);
    EXPECT_EQ(figures[1], (Figures{3, "940 adet", "2030 tl"}));
    EXPECT_TRUE(table.Rows[1].Current);
    EXPECT_FALSE(table.Rows[0].Current);
    // Bad texts are rows of their own with the error "Hesapla" would report;
    // a text with no number in it at all is one too, though it reads 0.
    EXPECT_EQ(figures[2], (Figures{6, "'5x' is not a valid floating point value.", ""}));
    EXPECT_EQ(figures[3], (Figures{7, "'abc' is not a valid floating point value.", ""}));
    // 12,5 + 10,23 + 5 (5x reads 5) = 27,73; the count sum is over figures only.
    EXPECT_EQ(FormatFloat(table.AgfSum, ","), "27,73");
    // 12,5 instead of 10,23: K q = 54,510,400 x 1.7236782e-5 x 12.5 / 10.23, about 1148.1.
    EXPECT_EQ(FormatWinningCount(table.Rows[0].Estimate.WinningCount), "1148 adet");
    EXPECT_EQ(table.WinningCountSum, 1148 + 940);
}

TEST(WillPays, AnyLegOfThePoolCanBeTheOpenOne)
{
    // Six-leg pool with race 1 open and empty: horse 5,75 completes the example.
    std::array<std::string, 6> races = SixLegExample;
    races[0] = "";
    TWillPays table = CalculateWillPays(btPick6, 1, races, "1907864", 7, std::vector<std::string>{"5,75"}, ",");
    ASSERT_EQ(FiguresOf(table), (std::vector<Figures>{{1, "940 adet", "2030 tl"}}));
    EXPECT_FALSE(table.Rows[0].Current);
    // Five-leg example at divisor 5 with race 2 open: 9824 adet, 83 tl.
    races = {"", "", "75,49", "30,95", "23,14", "10,23"};
    table = CalculateWillPays(btPick5, 2, races, "819271", 5, std::vector<std::string>{"", "", "5,42"}, ",");
    EXPECT_EQ(FiguresOf(table), (std::vector<Figures>{{3, "9824 adet", "83 tl"}}));
    // A race that is not a leg of the pool opens the last leg instead.
    EXPECT_EQ(OpenLegOf(btPick3, 1), 6);
    EXPECT_EQ(OpenLegOf(btPick3, 4), 4);
    EXPECT_EQ(OpenLegOf(btPick6, 0), 6);
    races = {"", "5,42", "75,49", "30,95", "23,14", ""};
    table = CalculateWillPays(btPick5, 1, races, "819271", 5, std::vector<std::string>{"", "", "10,23"}, ",");
    EXPECT_EQ(FiguresOf(table), (std::vector<Figures>{{3, "9824 adet", "83 tl"}}));
}

TEST(WillPays, HandWorkedThreeLegRows)
{
    // Legs 50 and 50, amount 5, divisor 25: K = round(10 * 100 / 25) = 40.
    //   horse 1, 20: q = 0.05,   K q = 2,   N = 2, P = round(2.5) = 2 (ties to even)
    //   horse 2, 75: q = 0.1875, K q = 7.5, N = 8 (ties to even), P = round(0.625) = 1
    //   horse 4, 1:  q = 0.0025, K q = 0.1, N = 0, floored to 1, P = 5
    const std::array<std::string, 6> races{"0", "0", "0", "50", "50", "20"};
    const TWillPays table = CalculateWillPays(btPick3, 6, races, "5", 25, std::vector<std::string>{"20", "75", "", "1"}, ",");
    EXPECT_EQ(FiguresOf(table), (std::vector<Figures>{{1, "2 adet", "2 tl"}, {2, "8 adet", "1 tl"}, {4, "1 adet", "5 tl"}}));
    EXPECT_EQ(FormatWinningCount(table.WinningCountSum), "11 adet");
    EXPECT_EQ(FormatFloat(table.AgfSum, ","), "96");
    EXPECT_TRUE(table.Rows[0].Current);
}

TEST(WillPays, ACountPastTheThirtyTwoBitRangeStopsOnlyItsRow)
{
    // Every other leg 99,99, amount 5000000, divisor 5: K = 200,000,000.
    // A pasted 99999 makes q about 999.5 and N about 2e11; 99,99 gives the
    // worked example's 199,880,030 and a payout that rounds to 0.
    const std::array<std::string, 6> races{"99,99", "99,99", "99,99", "99,99", "99,99", ""};
    const TWillPays table = CalculateWillPays(btPick6, 6, races, "5000000", 5, std::vector<std::string>{"99,99", "99999", "99,99"}, ",");
    EXPECT_EQ(FiguresOf(table),
              (std::vector<Figures>{
                  {1, "199880030 adet", "0 tl"}, {2, "Girilen değerler geçerli aralığın dışında.", ""}, {3, "199880030 adet", "0 tl"}}));
    // Twice 199,880,030 is past the 32-bit range: the sum is not cut.
    EXPECT_EQ(FormatWinningCount(table.WinningCountSum), "399760060 adet");
}

TEST(WillPays, OtherLegsAndTheAmountMustBeFilled)
{
    const std::vector<std::string> horses{"10,23"};
    std::array<std::string, 6> races = SixLegExample;
    races[2] = "";  // race 3
    TWillPays table = CalculateWillPays(btPick6, 6, races, "1907864", 7, horses, ",");
    EXPECT_FALSE(table.Filled);
    EXPECT_TRUE(table.Rows.empty());
    EXPECT_EQ(FormatFloat(table.AgfSum, ","), "10,23");  // still summed
    EXPECT_FALSE(CalculateWillPays(btPick6, 6, SixLegExample, "0", 7, horses, ",").Filled);
    // Races outside the pool are not looked at.
    races = {"", "", "", "30,95", "23,14", ""};
    table = CalculateWillPays(btPick3, 6, races, "58076", 25, horses, ",");
    EXPECT_EQ(FiguresOf(table), (std::vector<Figures>{{1, "3404 adet", "17 tl"}}));
    // A divisor of 0 reaches every row, as it reaches "Hesapla".
    table = CalculateWillPays(btPick6, 6, SixLegExample, "1907864", 0, horses, ",");
    EXPECT_EQ(FiguresOf(table), (std::vector<Figures>{{1, "Floating point division by zero.", ""}}));
}

TEST(WillPays, TheFullStopSeparator)
{
    const std::array<std::string, 6> races{"5.75", "5.42", "75.49", "30.95", "23.14", ""};
    const TWillPays table = CalculateWillPays(btPick6, 6, races, "1907864", 7, std::vector<std::string>{"10.23", "10,23"}, ".");
    // 10,23 reads 1023 under the full stop (the comma is dropped) and is no number.
    EXPECT_EQ(FiguresOf(table),
              (std::vector<Figures>{{1, "940 adet", "2030 tl"}, {2, "'10,23' is not a valid floating point value.", ""}}));
}

TEST(SpreadPastedAgfs, PiecesFillConsecutiveHorses)
{
    struct Case {
        std::u16string pasted;
        int firstHorse;
        bool spread;
        std::vector<std::u16string> texts;
        std::size_t dropped;
    };
    const Case cases[] = {
        {u"10,23", 1, false, {}, 0},  // one number pastes as usual
        {u"10,23\n", 1, true, {u"10,23"}, 0},
        {u"10,23\r\n5,42\r\n", 1, true, {u"10,23", u"5,42"}, 0},
        {u"10,23\t5,42  7 8", 1, true, {u"10,23", u"5,42", u"7", u"8"}, 0},
        {u"1 2 3 4", 23, true, {u"1", u"2"}, 2},
        {u"1 2", 24, true, {u"1"}, 1},
        {u"123456 7", 1, true, {u"12345", u"7"}, 0},         // cut to the field's five characters
        {u"1234\U0001F600 x", 1, true, {u"1234", u"x"}, 0},  // never half an emoji
        {u"5\u00A06", 1, true, {u"5", u"6"}, 0},             // a no-break space from a web page
        {u"  \n ", 1, true, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.pasted));
        const TPastedAgfs got = SpreadPastedAgfs(c.pasted, c.firstHorse);
        EXPECT_EQ(got.Spread, c.spread);
        EXPECT_EQ(got.Texts, c.texts);
        EXPECT_EQ(got.Dropped, c.dropped);
    }
    EXPECT_EQ(PasteNotice(14, 0), "14 atın AGF'si yazıldı.");
    EXPECT_EQ(CurrentRowNote(RaceLabel(6)), "6.koşu alanındaki AGF");
    EXPECT_EQ(CurrentRowNote(SpokenRaceLabel(6)), "altıncı koşu alanındaki AGF");
    EXPECT_EQ(SpokenRaceLabel(1), "birinci koşu");
    EXPECT_EQ(PasteNotice(2, 2), "2 atın AGF'si yazıldı. 2 değer 24 ata sığmadı, alınmadı.");
}

namespace {

using Random = std::mt19937_64;

int Uniform(Random& r, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(r); }

std::string Agf(Random& r)
{
    switch (Uniform(r, 0, 9)) {
    case 0: return "";
    case 1: return "0";
    case 2: return std::vector<std::string>{"5x", "abc", "+", "1e400", "99999", "-5", " 7 ", ",", "1,2,3"}[Uniform(r, 0, 8)];
    case 3: return std::to_string(Uniform(r, 1, 99));  // whole percentages meet rounding ties
    default: {
        const int h = Uniform(r, 1, 9999);
        return std::to_string(h / 100) + "," + std::to_string(h / 10 % 10) + std::to_string(h % 10);
    }
    }
}

}  // namespace

TEST(WillPays, EveryRowIsWhatHesaplaGivesWithThatHorseInTheOpenLeg)
{
    Random r(20261215);
    int rows = 0, reports = 0;
    for (int n = 0; n < 10'000; ++n) {
        const auto t = static_cast<TBetType>(Uniform(r, 0, 3));
        const int openRace = Uniform(r, 0, 6);
        std::array<std::string, 6> races;
        for (std::string& race : races) race = Uniform(r, 0, 30) == 0 ? "" : Agf(r);
        const std::string amount = std::vector<std::string>{"1907864", "5", "5000000", "0", "58076", "1x"}[Uniform(r, 0, 5)];
        const std::int32_t divisor = std::array{0, 5, 7, 15, 25}[static_cast<std::size_t>(Uniform(r, 0, 4))];
        std::vector<std::string> horses(static_cast<std::size_t>(Uniform(r, 0, MaxHorses)));
        for (std::string& horse : horses) horse = Agf(r);

        const TWillPays table = CalculateWillPays(t, openRace, races, amount, divisor, horses, ",");
        const int open = OpenLegOf(t, openRace);
        std::size_t next = 0;
        for (std::size_t i = 0; i < horses.size(); ++i) {
            std::array<std::string, 6> withHorse = races;
            withHorse[static_cast<std::size_t>(open - 1)] = horses[i];
            std::string expected;
            bool filled = false;
            try {
                const TCalculation single = Calculate(t, withHorse, amount, divisor, ",");
                filled = single.Filled;
                if (filled) expected = FormatWinningCount(single.Estimate.WinningCount) + FormatPayout(single.Estimate.PayoutPerWin);
            } catch (const EEstimateError& error) {
                filled = true;
                expected = ErrorReportText(error.what());
            }
            const bool hasRow = next < table.Rows.size() && table.Rows[next].Horse == static_cast<int>(i + 1);
            if (filled) {
                ASSERT_TRUE(table.Filled) << "table " << n;
            }
            if (!filled) {
                // A horse "Hesapla" would not compute is no row, but for a text
                // with no number in it, whose row reports that.
                if (hasRow) {
                    EXPECT_EQ(table.Rows[next].Report, "'" + horses[i] + "' is not a valid floating point value.");
                    ++next;
                }
                continue;
            }
            ASSERT_TRUE(hasRow) << "horse " << i + 1 << " of table " << n;
            const TWillPayRow& row = table.Rows[next++];
            const std::string got =
                row.Computed ? FormatWinningCount(row.Estimate.WinningCount) + FormatPayout(row.Estimate.PayoutPerWin) : row.Report;
            ASSERT_EQ(got, expected) << "horse " << i + 1 << " of table " << n;
            ++rows;
            reports += row.Computed ? 0 : 1;
        }
        EXPECT_EQ(next, table.Rows.size());
    }
    // The cases reach both kinds of row.
    EXPECT_GT(rows, 20'000);
    EXPECT_GT(reports, 2'000);
}

// ---- Race cards with eküris and scratched horses ----------------------------

namespace {

THorseCard Runs(std::string agf, int ekuri = 0) { return {std::move(agf), false, ekuri}; }
THorseCard Scratched(std::string agf, int ekuri = 0) { return {std::move(agf), true, ekuri}; }

struct Row {
    int horse;
    std::string share;
    std::string note;  // ShareNote's words
    std::string figures;
};

bool operator==(const Row& a, const Row& b)
{
    return a.horse == b.horse && a.share == b.share && a.note == b.note && a.figures == b.figures;
}

void PrintTo(const Row& r, std::ostream* os) { *os << r.horse << ": " << r.share << " (" << r.note << ") " << r.figures; }

std::vector<Row> RowsOf(const TWillPays& table)
{
    std::vector<Row> out;
    for (const TWillPayRow& row : table.Rows)
        out.push_back(
            {row.Horse, row.Share, ShareNote(row.WithEkuri, row.WithScratched),
             row.Computed ? FormatWinningCount(row.Estimate.WinningCount) + " / " + FormatPayout(row.Estimate.PayoutPerWin) : row.Report});
    return out;
}

}  // namespace

TEST(WillPays, EkurisAndScratchedHorsesOnTheSixLegExample)
{
    // The first five legs of the six-leg example, the sixth open: K = 54,510,400
    // and a1..a5 = 5,75 x 5,42 x 75,49 x 30,95 x 23,14, so N = round(K a1..a5 s / 10^12)
    // for a share s, and P = round(1907864 / N). Worked in decimal:
    //   s = 10,23: 939.58 -> 940, 2030     s = 14,73: 1352.89 -> 1353, 1410
    //   s = 20:   1836.92 -> 1837, 1039    s = 35:    3214.61 -> 3215, 593
    //   s = 15:   1377.69 -> 1378, 1385    s = 15,23: 1398.81 -> 1399, 1364
    //   s = 46:   4224.91 -> 4225, 452     s = 19,75: 1813.96 -> 1814, 1052
    //   s = 30:   2755.38 -> 2755, 693     s = 10:     918.46 ->  918, 2078
    struct Case {
        const char* name;
        TLegCard card;
        std::vector<Row> rows;
        int substitute;
    };
    const Case cases[] = {
        {"an eküri of two: both rows are the summed share",
         {{Runs("10,23", 1), Runs("20"), Runs("4,5", 1)}},
         {{1, "14,73", "eküri ile", "1353 adet / 1410 tl"},
          {2, "20", "", "1837 adet / 1039 tl"},
          {3, "14,73", "eküri ile", "1353 adet / 1410 tl"}},
         2},
        {"a scratched horse counts for the default substitute",
         {{Runs("30"), Runs("10,23"), Scratched("5")}},
         {{1, "35", "koşmazlar dahil", "3215 adet / 593 tl"}, {2, "10,23", "", "940 adet / 2030 tl"}},
         1},
        {"a scratched eküri horse counts for its running mate and for the substitute",
         {{Runs("30"), Runs("10", 1), Scratched("5", 1), Runs("20")}},
         {{1, "35", "koşmazlar dahil", "3215 adet / 593 tl"},
          {2, "15", "eküri ile", "1378 adet / 1385 tl"},
          {4, "20", "", "1837 adet / 1039 tl"}},
         1},
        {"a named substitute takes the scratched horse instead",
         {{Runs("30"), Runs("10,23"), Scratched("5")}, 2},
         {{1, "30", "", "2755 adet / 693 tl"}, {2, "15,23", "koşmazlar dahil", "1399 adet / 1364 tl"}},
         2},
        {"a whole eküri scratched goes to the substitute",
         {{Runs("30"), Scratched("10", 2), Scratched("6", 2), Runs("20")}},
         {{1, "46", "koşmazlar dahil", "4225 adet / 452 tl"}, {4, "20", "", "1837 adet / 1039 tl"}},
         1},
        {"shares with differing decimals add exactly",
         {{Runs("7", 3), Runs("0,5", 3), Runs("12,25", 3)}},
         {{1, "19,75", "eküri ile", "1814 adet / 1052 tl"},
          {2, "19,75", "eküri ile", "1814 adet / 1052 tl"},
          {3, "19,75", "eküri ile", "1814 adet / 1052 tl"}},
         3},
        {"the substitute in an eküri: its mates take the scratched horses too",
         {{Runs("10", 1), Scratched("5"), Runs("30", 1), Runs("20")}},
         {{1, "45", "eküri ile, koşmazlar dahil", "4133 adet / 462 tl"},
          {3, "45", "eküri ile, koşmazlar dahil", "4133 adet / 462 tl"},
          {4, "20", "", "1837 adet / 1039 tl"}},
         3},
        {"equal AGFs: the lower number is the substitute",
         {{Runs("10"), Runs("20"), Runs("20,0"), Scratched("10")}},
         {{1, "10", "", "918 adet / 2078 tl"}, {2, "30", "koşmazlar dahil", "2755 adet / 693 tl"}, {3, "20,0", "", "1837 adet / 1039 tl"}},
         2},
    };
    std::array<std::string, 6> races = SixLegExample;
    races[5] = "14,73";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TWillPays table = CalculateWillPays(btPick6, 6, races, "1907864", 7, c.card, ",");
        EXPECT_TRUE(table.Problems.empty());
        EXPECT_EQ(RowsOf(table), c.rows);
        EXPECT_EQ(table.Substitute, c.substitute);
        // The marked row is the one whose share the open leg's field holds.
        for (const TWillPayRow& row : table.Rows) EXPECT_EQ(row.Current, row.Share == "14,73") << row.Horse;
    }
    // s = 45: K a1..a5 45 / 10^12 = 4133.07 -> 4133, P = round(461.62) = 462.
}

TEST(WillPays, EachRowIsHesaplaWithItsShareTyped)
{
    // The eküri of the example: 10,23 and 4,5 give the row of 14,73 typed.
    std::array<std::string, 6> races = SixLegExample;
    races[5] = "14,73";
    const TCalculation typed = Calculate(btPick6, races, "1907864", 7, ",");
    const TWillPays table = CalculateWillPays(btPick6, 6, SixLegExample, "1907864", 7, TLegCard{{Runs("10,23", 4), Runs("4,5", 4)}}, ",");
    ASSERT_EQ(table.Rows.size(), 2u);
    for (const TWillPayRow& row : table.Rows) {
        EXPECT_EQ(row.Estimate.WinningCount, typed.Estimate.WinningCount);
        EXPECT_EQ(row.Estimate.PayoutPerWin, typed.Estimate.PayoutPerWin);
    }
    // A scratched horse keeps its AGF in the sum of the leg, and a text that
    // is no number in an eküri stops that eküri's rows alone.
    const TWillPays bad = CalculateWillPays(btPick6, 6, SixLegExample, "1907864", 7,
                                            TLegCard{{Runs("5x", 1), Runs("4,5", 1), Scratched("3"), Runs("20")}}, ",");
    EXPECT_EQ(FormatFloat(bad.AgfSum, ","), "32,5");
    EXPECT_EQ(RowsOf(bad), (std::vector<Row>{{1, "", "eküri ile", "'5x' is not a valid floating point value."},
                                             {2, "", "eküri ile", "'5x' is not a valid floating point value."},
                                             {4, "23", "koşmazlar dahil", "2112 adet / 903 tl"}}));
    // s = 23: K a1..a5 23 / 10^12 = 2112.46 -> 2112, P = round(903.34) = 903.
}

TEST(WillPays, ACardThatContradictsItselfGivesLinesNotRows)
{
    struct Case {
        const char* name;
        TLegCard card;
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {"an eküri horse with no AGF",
         {{Runs("10", 1), Runs("", 1), Runs("0", 2)}},
         {"2 numaralı at eküride, ama AGF'si yok.", "3 numaralı at eküride, ama AGF'si yok."}},
        {"a substitute with no AGF",
         {{Runs("10"), Scratched("5"), Runs("")}, 3},
         {"Koşmazların sayıldığı at 3 numaralı at, ama AGF'si yok."}},
        {"a substitute past the card", {{Runs("10"), Scratched("5")}, 9}, {"Koşmazların sayıldığı at 9 numaralı at, ama AGF'si yok."}},
        {"a scratched substitute", {{Runs("10"), Scratched("5")}, 2}, {"Koşmazların sayıldığı at 2 numaralı at, ama o da koşmaz."}},
        {"every horse scratched", {{Scratched("10"), Runs(""), Scratched("5")}}, {"Bütün atlar koşmaz."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TWillPays table = CalculateWillPays(btPick6, 6, SixLegExample, "1907864", 7, c.card, ",");
        EXPECT_TRUE(table.Filled);
        EXPECT_EQ(table.Problems, c.problems);
        EXPECT_TRUE(table.Rows.empty());
    }
    // The lines come whether or not the other legs are filled yet.
    const TWillPays missing = CalculateWillPays(btPick6, 6, {}, "1907864", 7, TLegCard{{Scratched("10")}}, ",");
    EXPECT_FALSE(missing.Filled);
    EXPECT_EQ(missing.Problems, std::vector<std::string>{"Bütün atlar koşmaz."});
}

namespace {

// The rule read plainly, for the random comparison: shares of hundredths.
std::int64_t ReadHundredths(const std::string& text)
{
    // The generated texts are whole numbers or have one or two decimals.
    const auto comma = text.find(',');
    if (comma == std::string::npos) return std::stoll(text) * 100;
    const std::string cents = (text.substr(comma + 1) + "00").substr(0, 2);  // "4,5" is 4,50
    return std::stoll(text.substr(0, comma)) * 100 + std::stoll(cents);
}

std::string WriteHundredths(std::int64_t v)
{
    std::string text = std::to_string(v / 100);
    const std::int64_t cents = v % 100;
    if (cents == 0) return text;
    text += ',';
    text += static_cast<char>('0' + cents / 10);
    if (cents % 10) text += static_cast<char>('0' + cents % 10);
    return text;
}

}  // namespace

namespace {

// A random card of plain texts: whole numbers or one or two decimals.
TLegCard RandomCard(Random& r)
{
    TLegCard card;
    card.Horses.resize(static_cast<std::size_t>(Uniform(r, 0, MaxHorses)));
    for (THorseCard& horse : card.Horses) {
        const int h = Uniform(r, 0, 5) == 0 ? 100 * Uniform(r, 0, 40) : Uniform(r, 0, 4000);
        horse.Agf = Uniform(r, 0, 12) == 0 ? "" : h % 100 == 0 ? std::to_string(h / 100) : WriteHundredths(h);
        if (h % 100 != 0 && h % 10 == 0 && Uniform(r, 0, 1)) horse.Agf += "0";  // "4,50"
        horse.Scratched = Uniform(r, 0, 6) == 0;
        horse.Ekuri = Uniform(r, 0, 3) == 0 ? Uniform(r, 1, MaxEkuris) : 0;
    }
    card.Substitute = Uniform(r, 0, 4) == 0 ? Uniform(r, 1, std::max<int>(1, static_cast<int>(card.Horses.size()))) : 0;
    return card;
}

// The rule read plainly: each running horse with an AGF and the text its
// leg's field would hold if it won (its own text alone, or a plain sum), or
// nothing when the card contradicts itself.
struct TPlainShare {
    int Horse;
    std::string Text;
    bool Pooled;
};

std::optional<std::vector<TPlainShare>> SharesByTheRule(const TLegCard& card)
{
    const auto& horses = card.Horses;
    const auto has = [&](std::size_t i) { return !horses[i].Agf.empty() && ReadHundredths(horses[i].Agf) != 0; };
    bool problem = false, anyRunning = false, anyEntered = false;
    int best = 0;
    std::int64_t bestValue = -1;
    for (std::size_t i = 0; i < horses.size(); ++i) {
        problem = problem || (horses[i].Ekuri != 0 && !has(i));
        anyEntered = anyEntered || has(i);
        if (has(i) && !horses[i].Scratched) {
            anyRunning = true;
            if (ReadHundredths(horses[i].Agf) > bestValue) {
                bestValue = ReadHundredths(horses[i].Agf);
                best = static_cast<int>(i + 1);
            }
        }
    }
    int substitute = best;
    if (card.Substitute != 0) {
        const auto named = static_cast<std::size_t>(card.Substitute - 1);
        problem = problem || named >= horses.size() || !has(named) || horses[named].Scratched;
        substitute = card.Substitute;
    }
    if (problem || (anyEntered && !anyRunning)) return std::nullopt;
    std::vector<TPlainShare> shares;
    for (std::size_t w = 0; w < horses.size(); ++w) {
        if (!has(w) || horses[w].Scratched) continue;
        const auto mate = [&](std::size_t h) { return h == w || (horses[w].Ekuri != 0 && horses[h].Ekuri == horses[w].Ekuri); };
        std::int64_t share = 0;
        bool substituteWins = false;
        int terms = 0;
        for (std::size_t h = 0; h < horses.size(); ++h) {
            if (mate(h) && has(h)) {
                share += ReadHundredths(horses[h].Agf);
                ++terms;
                substituteWins = substituteWins || static_cast<int>(h + 1) == substitute;
            }
        }
        for (std::size_t h = 0; substituteWins && h < horses.size(); ++h) {
            if (!mate(h) && has(h) && horses[h].Scratched) {
                share += ReadHundredths(horses[h].Agf);
                ++terms;
            }
        }
        shares.push_back({static_cast<int>(w + 1), terms == 1 ? horses[w].Agf : WriteHundredths(share), terms > 1});
    }
    return shares;
}

// "Hesapla" with the given texts typed in the given races, as a row shows it.
std::string HesaplaWith(TBetType t, std::array<std::string, 6> races, std::initializer_list<std::pair<int, std::string>> typed,
                        const std::string& amount, std::int32_t divisor)
{
    for (const auto& [race, text] : typed) races[static_cast<std::size_t>(race - 1)] = text;
    try {
        const TCalculation single = Calculate(t, races, amount, divisor, ",");
        return FormatWinningCount(single.Estimate.WinningCount) + " / " + FormatPayout(single.Estimate.PayoutPerWin);
    } catch (const EEstimateError& error) {
        return ErrorReportText(error.what());
    }
}

std::string Shown(const TPairCell& cell)
{
    return cell.Computed ? FormatWinningCount(cell.Estimate.WinningCount) + " / " + FormatPayout(cell.Estimate.PayoutPerWin) : cell.Report;
}

}  // namespace

TEST(WillPays, EveryCardRowIsHesaplaWithTheShareTheRuleGives)
{
    Random r(20261216);
    int pooled = 0, withProblems = 0, compared = 0;
    for (int n = 0; n < 10'000; ++n) {
        const auto t = static_cast<TBetType>(Uniform(r, 0, 3));
        const std::array<std::string, 6> races{"5,75", "5,42", "75,49", "30,95", "23,14", "10,23"};
        const int open = LegFieldsOf(t)[static_cast<std::size_t>(Uniform(r, 0, static_cast<int>(LegFieldsOf(t).size()) - 1))];
        const std::string amount = std::vector<std::string>{"1907864", "5", "5000000", "58076"}[Uniform(r, 0, 3)];
        const std::int32_t divisor = std::array{5, 7, 15, 25}[static_cast<std::size_t>(Uniform(r, 0, 3))];
        const TLegCard card = RandomCard(r);
        const auto shares = SharesByTheRule(card);

        const TWillPays table = CalculateWillPays(t, open, races, amount, divisor, card, ",");
        ASSERT_EQ(table.Problems.empty(), shares.has_value()) << "card " << n;
        if (!shares) {
            ++withProblems;
            ASSERT_TRUE(table.Rows.empty());
            continue;
        }
        const std::vector<Row> rows = RowsOf(table);
        ASSERT_EQ(rows.size(), shares->size()) << "card " << n;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const TPlainShare& share = (*shares)[i];
            ASSERT_EQ(rows[i].horse, share.Horse) << "card " << n;
            ASSERT_EQ(rows[i].share, share.Text) << "card " << n << " horse " << share.Horse;
            ASSERT_EQ(rows[i].figures, HesaplaWith(t, races, {{open, share.Text}}, amount, divisor))
                << "card " << n << " horse " << share.Horse;
            pooled += share.Pooled ? 1 : 0;
            ++compared;
        }
    }
    // The cards reach pooled shares, plain ones and contradictions alike.
    EXPECT_GT(pooled, 10'000);
    EXPECT_GT(compared - pooled, 10'000);
    EXPECT_GT(withProblems, 1'000);
}

// ---- Two legs still to run --------------------------------------------------

TEST(PairPays, FixedCells)
{
    // The six-leg example with legs 5 and 6 open: the pair (23,14; 10,23) is
    // the example itself, 940 adet, 2030 tl.
    TPairPays matrix = CalculatePairPays(btPick6, 0, 0, SixLegExample, "1907864", 7, TLegCard{{Runs("23,14"), Runs("30")}},
                                         TLegCard{{Runs("10,23")}}, ",");
    EXPECT_EQ(std::pair(matrix.FirstRace, matrix.SecondRace), std::pair(5, 6));
    ASSERT_EQ(matrix.Cells.size(), 2u);
    EXPECT_EQ(Shown(matrix.Cells[0][0]), "940 adet / 2030 tl");
    // 30 in place of 23,14: K a1..a4 x 30 x 10,23 / 10^12 = 1218.12 -> 1218 adet, round(1566.39) = 1566 tl.
    EXPECT_EQ(Shown(matrix.Cells[1][0]), "1218 adet / 1566 tl");

    // A three-leg pool, leg 4 at 50, legs 5 and 6 open; amount 5, divisor 25: K = 40.
    //   (50, 20): q = 0.05, K q = 2, 2 adet, P = round(2.5) = 2 (ties to even)
    //   (50, 75): q = 0.1875, K q = 7.5, 8 adet (ties to even), P = round(0.625) = 1
    //   (2, 1):   q = 0.00002, K q = 0.0008, 0 floored to 1 adet, P = 5
    matrix = CalculatePairPays(btPick3, 5, 6, {"", "", "", "50", "", ""}, "5", 25, TLegCard{{Runs("50"), Runs("2")}},
                               TLegCard{{Runs("20"), Runs("75"), Runs("1")}}, ",");
    EXPECT_EQ(Shown(matrix.Cells[0][0]), "2 adet / 2 tl");
    EXPECT_EQ(Shown(matrix.Cells[0][1]), "8 adet / 1 tl");
    EXPECT_EQ(Shown(matrix.Cells[1][2]), "1 adet / 5 tl");

    // Every other leg 99,99, amount 5000000, divisor 5: K = 200,000,000. A
    // pasted 99999 makes its cells' counts about 2e11, past the 32-bit range:
    // those cells report it, the others give figures (99,99 and 99,99: the
    // worked 199,880,030 adet and 0 tl).
    matrix = CalculatePairPays(btPick6, 5, 6, {"99,99", "99,99", "99,99", "99,99", "", ""}, "5000000", 5,
                               TLegCard{{Runs("99,99"), Runs("99999")}}, TLegCard{{Runs("99,99")}}, ",");
    EXPECT_EQ(Shown(matrix.Cells[0][0]), "199880030 adet / 0 tl");
    EXPECT_EQ(Shown(matrix.Cells[1][0]), "Girilen değerler geçerli aralığın dışında.");

    // Both legs with an eküri: 10 and 5 in leg 5 give 15, 10,23 and 4,5 in leg 6 give 14,73:
    // K a1..a4 x 15 x 14,73 / 10^12 = 876.98 -> 877 adet, round(2175.44) = 2175 tl.
    matrix = CalculatePairPays(btPick6, 5, 6, SixLegExample, "1907864", 7, TLegCard{{Runs("10", 1), Runs("5", 1)}},
                               TLegCard{{Runs("10,23", 2), Runs("4,5", 2)}}, ",");
    ASSERT_EQ(matrix.Cells.size(), 2u);
    for (const auto& row : matrix.Cells)
        for (const TPairCell& cell : row) EXPECT_EQ(Shown(cell), "877 adet / 2175 tl");
    EXPECT_EQ(matrix.First.Shares[0].Text, "15");
    EXPECT_EQ(matrix.Second.Shares[1].Text, "14,73");
}

TEST(PairPays, MessagesInsteadOfCells)
{
    // Another leg or the amount at 0: "Hesapla"'s message; the open legs themselves need nothing.
    std::array<std::string, 6> races = SixLegExample;
    races[4] = races[5] = "";
    EXPECT_TRUE(CalculatePairPays(btPick6, 5, 6, races, "1907864", 7, TLegCard{{Runs("1")}}, TLegCard{{Runs("1")}}, ",").Filled);
    races[0] = "0";
    TPairPays matrix = CalculatePairPays(btPick6, 5, 6, races, "1907864", 7, TLegCard{{Runs("1")}}, TLegCard{{Runs("1")}}, ",");
    EXPECT_FALSE(matrix.Filled);
    EXPECT_TRUE(matrix.Cells.empty());
    // Either leg's contradictions, after its name.
    matrix = CalculatePairPays(btPick6, 3, 5, SixLegExample, "1907864", 7, TLegCard{{Scratched("5")}},
                               TLegCard{{Runs("1", 2), Runs("", 2)}}, ",");
    EXPECT_EQ(matrix.Problems, (std::vector<std::string>{"3.koşu: Bütün atlar koşmaz.", "5.koşu: 2 numaralı at eküride, ama AGF'si yok."}));
    EXPECT_TRUE(matrix.Cells.empty());
    // One leg's problem: the other's shares stand, each with its mark.
    matrix = CalculatePairPays(btPick6, 5, 6, SixLegExample, "1907864", 7, TLegCard{{Runs("23,14"), Runs("1")}},
                               TLegCard{{Runs("1", 2), Runs("", 2)}}, ",");
    EXPECT_EQ(matrix.Problems, (std::vector<std::string>{"6.koşu: 2 numaralı at eküride, ama AGF'si yok."}));
    EXPECT_EQ(matrix.CurrentRows, (std::vector<bool>{true, false}));
    EXPECT_TRUE(matrix.CurrentColumns.empty());
    // Legs that are not two of the pool's give its last two.
    EXPECT_EQ(OpenLegsOf(btPick4, 1, 2), std::pair(5, 6));
    EXPECT_EQ(OpenLegsOf(btPick4, 4, 3), std::pair(5, 6));
    EXPECT_EQ(OpenLegsOf(btPick4, 3, 5), std::pair(3, 5));
    // The pairs a chooser lists: every two of the four-leg pool's races 3 to 6, in order.
    EXPECT_EQ(OpenLegSets(btPick4, 2), (std::vector<std::vector<int>>{{3, 4}, {3, 5}, {3, 6}, {4, 5}, {4, 6}, {5, 6}}));
    EXPECT_EQ(OpenLegSets(btPick3, 2), (std::vector<std::vector<int>>{{4, 5}, {4, 6}, {5, 6}}));
    // Any number of legs: C(n, k) sets, each rising.
    EXPECT_EQ(OpenLegSets(btPick3, 3), (std::vector<std::vector<int>>{{4, 5, 6}}));
    EXPECT_EQ(OpenLegSets(btPick4, 3), (std::vector<std::vector<int>>{{3, 4, 5}, {3, 4, 6}, {3, 5, 6}, {4, 5, 6}}));
    EXPECT_EQ(OpenLegSets(btPick6, 1), (std::vector<std::vector<int>>{{1}, {2}, {3}, {4}, {5}, {6}}));
    EXPECT_EQ(OpenLegSets(btPick6, 3).size(), 20u);
    EXPECT_EQ(OpenLegSets(btPick5, 6).size(), 0u);
}

TEST(PairPays, MarksTheRowAndColumnOfTheRaceFields)
{
    // Race 5 reads 23,14, race 6 reads 10,23 (the example): the row of the
    // horse whose share reads 23,14 and the column of the one reading 10,23 are
    // marked, whatever the texts' spelling; an eküri's share marks by its sum.
    std::array<std::string, 6> races = SixLegExample;
    TPairPays matrix = CalculatePairPays(btPick6, 5, 6, races, "1907864", 7, TLegCard{{Runs("30"), Runs("23,140")}},
                                         TLegCard{{Runs("5,23", 1), Runs("5", 1), Runs("10,23")}}, ",");
    EXPECT_EQ(matrix.CurrentRows, (std::vector<bool>{false, true}));
    EXPECT_EQ(matrix.CurrentColumns, (std::vector<bool>{true, true, true}));
    // Legs 4 and 6 open: the rows follow race 4's field (30,95), not race 5's.
    matrix = CalculatePairPays(btPick6, 4, 6, races, "1907864", 7, TLegCard{{Runs("23,14"), Runs("30,95")}}, TLegCard{{Runs("1")}}, ",");
    EXPECT_EQ(matrix.CurrentRows, (std::vector<bool>{false, true}));
    EXPECT_EQ(matrix.CurrentColumns, (std::vector<bool>{false}));
    // What a screen reader hears of a header and a cell.
    EXPECT_EQ(PairHeaderName(5, 3, false), "beşinci koşu 3");
    EXPECT_EQ(PairHeaderName(6, 12, true), "altıncı koşu 12, altıncı koşu alanındaki AGF");
    EXPECT_EQ(PairCellName({940, 2030}), "2030 tl, 940 adet");
    EXPECT_EQ(OpenLegsLabel(5, 6), "5.koşu ve 6.koşu");
    const std::array three{2, 4, 6};
    EXPECT_EQ(OpenLegsLabel(three), "2.koşu, 4.koşu ve 6.koşu");
    EXPECT_EQ(OpenLegsLabel(std::span<const int>(three).first(1), true), "ikinci koşu");
    EXPECT_EQ(OpenLegsLabel(3, 4, true), "üçüncü koşu ve dördüncü koşu");
    EXPECT_EQ(LegGroupTitle(5), "Atların AGF %: 5.koşu");
    EXPECT_EQ(LegGroupTitle(6, true), "Atların AGF %: altıncı koşu");
}

TEST(PairPays, EveryCellIsHesaplaWithBothShares)
{
    Random r(20261217);
    int cells = 0;
    for (int n = 0; n < 2'000; ++n) {
        const auto t = static_cast<TBetType>(Uniform(r, 0, 3));
        const std::array<std::string, 6> races{"5,75", "5,42", "75,49", "30,95", "23,14", "10,23"};
        const auto legs = LegFieldsOf(t);
        const int first = legs[static_cast<std::size_t>(Uniform(r, 0, static_cast<int>(legs.size()) - 2))];
        const int second = legs[static_cast<std::size_t>(Uniform(r, first - legs.front() + 1, static_cast<int>(legs.size()) - 1))];
        const std::string amount = std::vector<std::string>{"1907864", "5", "5000000", "58076"}[Uniform(r, 0, 3)];
        const std::int32_t divisor = std::array{5, 7, 15, 25}[static_cast<std::size_t>(Uniform(r, 0, 3))];
        const TLegCard a = RandomCard(r), b = RandomCard(r);
        const auto sharesA = SharesByTheRule(a), sharesB = SharesByTheRule(b);

        const TPairPays matrix = CalculatePairPays(t, first, second, races, amount, divisor, a, b, ",");
        ASSERT_EQ(std::pair(matrix.FirstRace, matrix.SecondRace), std::pair(first, second));
        ASSERT_EQ(matrix.Problems.empty(), sharesA && sharesB) << "matrix " << n;
        if (!sharesA || !sharesB) continue;
        ASSERT_EQ(matrix.Cells.size(), sharesA->size()) << "matrix " << n;
        for (std::size_t i = 0; i < sharesA->size(); ++i) {
            ASSERT_EQ(matrix.Cells[i].size(), sharesB->size()) << "matrix " << n;
            for (std::size_t j = 0; j < sharesB->size(); ++j) {
                const std::string expected =
                    HesaplaWith(t, races, {{first, (*sharesA)[i].Text}, {second, (*sharesB)[j].Text}}, amount, divisor);
                ASSERT_EQ(Shown(matrix.Cells[i][j]), expected) << "matrix " << n << " cell " << i << "," << j;
                ++cells;
            }
        }
    }
    EXPECT_GT(cells, 50'000);
}

TEST(WillPays, TheMarkedRowReadsTheOpenLegsValueWhateverItsText)
{
    struct Case {
        const char* race;
        const char* horse;
        bool marked;
    };
    const Case cases[] = {
        {"10,23", "10,23", true}, {"10,20", "10,2", true}, {"10,2", "10,20", true},   {"5", "5,0", true},  {"05", "5", true},
        {" 5", "5", true},        {"5,01", "5", false},    {"10,23", "10,24", false}, {"0", "0,0", false}, {"", "10,23", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.race) + " / " + c.horse);
        std::array<std::string, 6> races = SixLegExample;
        races[5] = c.race;
        const TWillPays table = CalculateWillPays(btPick6, 6, races, "1907864", 7, std::vector<std::string>{"30", c.horse}, ",");
        const bool rowOfHorse2 = table.Rows.size() == 2;
        EXPECT_EQ(rowOfHorse2 && table.Rows[1].Current, c.marked);
        EXPECT_FALSE(table.Rows[0].Current);
    }
}

TEST(WillPays, BothSumsAtTheirExtremes)
{
    // 24 horses at 99,99, every other leg 99,99, amount 5000000, divisor 5:
    // each row is the worked 199,880,030 adet, and 24 of them make
    // 4,797,120,720, past the 32-bit range; the AGFs add up to 2399,76.
    const std::array<std::string, 6> races{"99,99", "99,99", "99,99", "99,99", "99,99", ""};
    const std::vector<std::string> horses(MaxHorses, "99,99");
    const TWillPays table = CalculateWillPays(btPick6, 6, races, "5000000", 5, horses, ",");
    ASSERT_EQ(table.Rows.size(), 24u);
    EXPECT_EQ(FormatWinningCount(table.Rows[23].Estimate.WinningCount), "199880030 adet");
    EXPECT_EQ(FormatWinningCount(table.WinningCountSum), "4797120720 adet");
    EXPECT_EQ(FormatFloat(table.AgfSum, ","), "2399,76");
    // A card that adds up past 100 with an eküri: the eküri's two rows count twice in the sum.
    TLegCard card;
    for (int h = 0; h < MaxHorses; ++h) card.Horses.push_back({"99,99", false, h < 2 ? 1 : 0});
    const TWillPays pooled = CalculateWillPays(btPick6, 6, races, "5000000", 5, card, ",");
    // 200,000,000 x 99,99^5 x 199,98 / 10^12 = 399,760,059.992: in range.
    EXPECT_EQ(pooled.Rows[0].Share, "199,98");
    EXPECT_EQ(FormatWinningCount(pooled.Rows[0].Estimate.WinningCount), "399760060 adet");
    EXPECT_EQ(FormatWinningCount(pooled.WinningCountSum), "5196880780 adet");  // 2 x 399,760,060 + 22 x 199,880,030
}

TEST(SpreadPastedAgfs, APasteLandsInAnyFieldAndCountsWholePieces)
{
    // From every horse, three pieces of several characters each: as many as
    // there are horses left are taken, the rest counted as whole pieces.
    for (int first = 1; first <= MaxHorses; ++first) {
        SCOPED_TRACE(first);
        const TPastedAgfs got = SpreadPastedAgfs(u"10,23\r\n5,42\r\n12,05\r\n", first);
        const std::size_t fit = std::min<std::size_t>(3, static_cast<std::size_t>(MaxHorses - first + 1));
        EXPECT_TRUE(got.Spread);
        const std::vector<std::u16string> pieces{u"10,23", u"5,42", u"12,05"};
        EXPECT_EQ(got.Texts, std::vector<std::u16string>(pieces.begin(), pieces.begin() + static_cast<std::ptrdiff_t>(fit)));
        EXPECT_EQ(got.Dropped, 3 - fit);
    }
    EXPECT_EQ(PasteNotice(1, 2), "1 atın AGF'si yazıldı. 2 değer 24 ata sığmadı, alınmadı.");
}

TEST(SpreadPastedTable, ColumnsFillTheLegsInTurn)
{
    using Columns = std::vector<std::vector<std::u16string>>;
    struct Case {
        const char* name;
        std::u16string pasted;
        int firstHorse, legs;
        bool table;
        Columns columns;
        std::size_t dropped;
    };
    const Case cases[] = {
        {"a column alone spreads as a column does", u"10,23\n5,42\n", 1, 3, false, {}, 0},
        {"three legs from a spreadsheet",
         u"10,23\t30\t5\r\n5,42\t20,5\t7\r\n",
         1,
         3,
         true,
         {{u"10,23", u"5,42"}, {u"30", u"20,5"}, {u"5", u"7"}},
         0},
        {"a short race leaves an empty cell, which empties its field", u"1\t2\n3\t\n", 1, 2, true, {{u"1", u"3"}, {u"2", u""}}, 0},
        {"header lines are passed over", u"5.koşu\t6.koşu\n\nAGF\tAGF\n12\t8\n", 1, 2, true, {{u"12"}, {u"8"}}, 0},
        {"columns past the legs to run are dropped", u"1\t2\t3\n4\t5\t6\n", 1, 2, true, {{u"1", u"4"}, {u"2", u"5"}}, 2},
        {"lines past the last horse are dropped", u"1\t2\n3\t4\n5\t\n", 23, 2, true, {{u"1", u"3"}, {u"2", u"4"}}, 1},
        {"cells are trimmed and cut as a paste is", u" 12,345 \t\u00A07\u00A0\n", 1, 2, true, {{u"12,34"}, {u"7"}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPastedTable got = SpreadPastedTable(c.pasted, c.firstHorse, c.legs);
        EXPECT_EQ(got.Table, c.table);
        if (!c.table) continue;
        EXPECT_EQ(got.Columns, c.columns);
        EXPECT_EQ(got.Dropped, c.dropped);
    }
    EXPECT_EQ(TablePasteNotice(3, 42, 0), "3 ayakta 42 atın AGF'si yazıldı.");
    EXPECT_EQ(TablePasteNotice(2, 4, 2), "2 ayakta 4 atın AGF'si yazıldı. 2 değer bir ayağa ya da 24 ata sığmadı, alınmadı.");
}

TEST(WillPays, OnRealResultsEachRowAndCellIsTheEstimateWithItsShares)
{
    // A fit whose constant is 1 lira and whose power is -1: a winning
    // combination pays 1 / q lira, exactly where the shares are powers of two.
    // The three-leg pool with race 4 run (50): race 5's horses 50, 25 and 12,5
    // pay 1 / (0,5 x 0,5 x 0,5) = 8 lira ... in race 6 at 50.
    TPoolFit fit;
    fit.Pool = btPick3;
    fit.Exponent = -Log2One;
    fit.Spread = Log2One;
    std::array<std::string, 6> races{"", "", "", "50", "", "50"};
    const std::vector<std::string> horses{"50", "25", "12,5"};
    const TWillPays table = CalculateWillPays(btPick3, 5, races, "1000", 25, horses, ",", &fit);
    ASSERT_EQ(table.Rows.size(), 3u);
    const std::array<std::uint64_t, 3> kurus{800, 1600, 3200};
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(table.Rows[i].Today) << i;
        EXPECT_EQ(table.Rows[i].Today->Kurus, kurus[i]) << i;
        // Its range, a power of two either way, and the count the amount implies: 1000 lira / payout,
        // to the nearest, ties to even as the rule rounds.
        EXPECT_EQ(table.Rows[i].Today->LowKurus, kurus[i] / 2) << i;
        EXPECT_EQ(table.Rows[i].Today->HighKurus, kurus[i] * 2) << i;
        EXPECT_EQ(table.Rows[i].Today->WinningCount, static_cast<std::int64_t>(std::nearbyint(100'000.0 / static_cast<double>(kurus[i]))))
            << i;
        // The rule's figures stay as they were.
        EXPECT_TRUE(table.Rows[i].Computed);
    }
    EXPECT_FALSE(CalculateWillPays(btPick3, 5, races, "1000", 25, horses, ",").Rows[0].Today);

    // Races 5 and 6 to run: horse 1 of each 50, horse 2 25; an eküri of 25 and 25 in race 6 is one interest of 50.
    const TLegCard fifth{{{"50", false, 0}, {"25", false, 0}}};
    const TLegCard sixth{{{"25", false, 1}, {"25", false, 1}, {"25", false, 0}}};
    const TPairPays matrix = CalculatePairPays(btPick3, 5, 6, races, "1000", 25, fifth, sixth, ",", &fit);
    ASSERT_EQ(matrix.Cells.size(), 2u);
    ASSERT_EQ(matrix.Cells[0].size(), 3u);
    const std::array<std::array<std::uint64_t, 3>, 2> cells{{{800, 800, 1600}, {1600, 1600, 3200}}};
    for (std::size_t i = 0; i < 2; ++i)
        for (std::size_t j = 0; j < 3; ++j) {
            ASSERT_TRUE(matrix.Cells[i][j].Today) << i << j;
            EXPECT_EQ(matrix.Cells[i][j].Today->Kurus, cells[i][j]) << i << j;
        }
}
