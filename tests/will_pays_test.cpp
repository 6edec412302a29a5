// SPDX-License-Identifier: MIT
// The table of what each horse of the open leg would pay.
#include "will_pays.h"

#include "number_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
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
