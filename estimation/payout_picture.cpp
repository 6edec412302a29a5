// SPDX-License-Identifier: MIT
#include "payout_picture.h"

#include "calendar.h"
#include "form_rules.h"
#include "number_text.h"
#include "ticket.h"

#include <algorithm>
#include <cmath>

TPayoutPicture PayoutPicture(std::span<const THeldOutPool> held, const TPoolFit* today, TBetType t)
{
    TPayoutPicture picture;
    picture.Pool = t;
    for (const THeldOutPool& h : held) {
        if (h.Pool->Pool != t) continue;
        const TPaidCombination& paid = h.Pool->Combinations.front();
        // Summed as logarithms and negated below to give 1 / q: shares of 50 and 25 percent make
        // -3, and so 8. The point keeps the pointer to its real pool, which must outlive the
        // picture.
        TLog2 log2q = 0;
        for (const std::string& share : paid.Shares) log2q += Log2Share(ReadDecimal(share, ".").value_or(0));
        picture.Points.push_back(
            {h.Pool, PowerOfTwo(-log2q), ReadDecimal(*paid.Payout, ".").value_or(0), h.Estimate, h.Inside, h.RulePayout});
    }
    // Stable, so pools of the same day keep the order they were held out in.
    std::stable_sort(picture.Points.begin(), picture.Points.end(),
                     [](const TPicturePoint& a, const TPicturePoint& b) { return a.Pool->Day < b.Pool->Day; });
    // Without points there is nothing to scale by: the picture keeps its default axes and has no
    // lines, not even the rule's.
    if (picture.Points.empty()) return picture;

    // The axes: every point and every figure drawn, with a margin of a fifth of a decade or so.
    double minX = picture.Points.front().InverseShare, maxX = minX, minY = picture.Points.front().Real, maxY = minY;
    // Widens the vertical span. Values of 0 are passed over, as with a rule payout whose divisor
    // is unknown, because they have no place on a scale of powers of ten.
    const auto up = [&](double y) {
        if (y > 0) {
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    };
    for (const TPicturePoint& p : picture.Points) {
        minX = std::min(minX, p.InverseShare);
        maxX = std::max(maxX, p.InverseShare);
        for (double y : {p.Real, p.Rule}) up(y);
    }
    // Must come before the lines, which start at minX and end at maxX. Widened later, the axes
    // would run past the ends of the lines.
    minX /= 1.5;
    maxX *= 1.5;
    // Two ends are enough, because every curve here is a power of x and so is straight when both
    // axes are logarithmic. Its highest and lowest values are at those ends, so widening by them
    // keeps the whole line in view.
    const auto line = [&](std::string name, auto y, bool dashed, bool band) {
        picture.Lines.push_back({std::move(name), minX, y(minX), maxX, y(maxX), dashed, band});
        up(y(minX));
        up(y(maxX));
    };
    if (today) {
        // P = 2^A x q^(b - 1), q = 1 / x; its range 2^(+-spread) about it.
        const double a = static_cast<double>(today->Constant) / Log2One, b = static_cast<double>(today->Exponent) / Log2One;
        const double s = static_cast<double>(today->Spread) / Log2One;
        // Here b is the stored exponent, already b - 1, and the minus sign comes from log2 q =
        // -log2 x. With a = 2, b = -0.75 and x = 16 the payout is 2^5 = 32 lira.
        const auto estimate = [=](double x) { return std::exp2(a - b * std::log2(x)); };
        line(std::string(TodayLine), estimate, false, false);
        line(
            std::string(TodayBand), [=](double x) { return estimate(x) * std::exp2(-s); }, false, true);
        line(
            std::string(TodayBand), [=](double x) { return estimate(x) * std::exp2(s); }, false, true);
    }
    // The rule: P = D / (200 q), for each divisor the kind may have.
    const std::vector<int> divisors = t == btPick6 || t == btPick5 ? std::vector<int>{7, 5} : std::vector<int>{BetTypes[t].FixedDivisor};
    for (int d : divisors)
        line(
            RuleLineName(d), [=](double x) { return d / 200.0 * x; }, d == 5, false);
    picture.MinX = minX;
    picture.MaxX = maxX;
    // The vertical margin comes last, once points and lines have all widened the span.
    picture.MinY = minY / 1.5;
    picture.MaxY = maxY * 1.5;
    return picture;
}

std::vector<TPictureTick> PictureTicks(double from, double to, std::string_view decimalSeparator)
{
    std::vector<TPictureTick> ticks;
    // The negated comparisons also turn away NaN, and an infinite end would give no usable last
    // power.
    if (!(from > 0) || !(to >= from) || !std::isfinite(to)) return ticks;
    // The small slack keeps a bound that is itself a power of ten when its logarithm comes out a
    // hair off. From 30 to 20000 the powers run from 2 to 4: 100, 1000 and 10000.
    for (int power = static_cast<int>(std::ceil(std::log10(from) - 1e-9)); power <= std::floor(std::log10(to) + 1e-9) && power < 300;
         ++power) {
        const double value = std::pow(10.0, power);
        ticks.push_back({value, AbbreviatedLira(value, decimalSeparator)});
    }
    return ticks;
}

std::array<std::string, 5> PictureRow(const TPicturePoint& point, std::string_view decimalSeparator)
{
    const auto lira = [&](double lira) {
        return FormatRoughLira(static_cast<std::uint64_t>(std::llround(lira * 100)), decimalSeparator) + " tl";
    };
    // The cells must stay in the order of PictureColumns.
    return {point.Pool->Hippodrome + " " + LabelInWords(point.Pool->Label), TurkishDate(point.Pool->Day), lira(point.Real),
            FormatToday(point.Estimate, decimalSeparator) + (point.Inside ? "" : " — dışında"), lira(point.Rule)};
}

std::string RuleLineName(int divisor) { return "kural (bölen " + std::to_string(divisor) + ")"; }

std::string PictureSummary(const TPayoutPicture& picture)
{
    // Capitalised in UTF-16, where the first letter is a single unit; "üçlü" begins with one that
    // takes two bytes in UTF-8.
    std::u16string capital = Utf8ToUtf16(PoolWord(picture.Pool));
    capital[0] = TurkishUpper(capital[0]);
    const std::string word = Utf16ToUtf8(capital);
    if (picture.Points.empty()) return word + ": gerçek sonuç yok.";
    const auto inside = std::count_if(picture.Points.begin(), picture.Points.end(), [](const TPicturePoint& p) { return p.Inside; });
    std::vector<double> shares;
    // Points without a known rule payout are left out of the ratio, though the counts in the first
    // sentence still include them.
    for (const TPicturePoint& p : picture.Points)
        if (p.Rule > 0 && p.Real > 0) shares.push_back(p.Real / p.Rule);
    std::sort(shares.begin(), shares.end());
    std::string text = word + ": " + std::to_string(picture.Points.size()) + " gerçek sonuç, " + std::to_string(inside) +
                       " tanesi kendi günü görülmeden yapılan tahminin yüzde 80 aralığında.";
    if (!shares.empty()) {
        const std::size_t n = shares.size();
        const double median = n % 2 ? shares[n / 2] : (shares[n / 2 - 1] + shares[n / 2]) / 2;
        // Rounded to a whole multiple, so a median of 19.6 reads as 20.
        text += " Gerçek ödeme, ortanca olarak kuralın ödemesinin " + std::to_string(std::lround(median)) + " katı.";
    }
    return text;
}
