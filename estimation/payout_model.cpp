// SPDX-License-Identifier: MIT
#include "payout_model.h"

#include "calendar.h"
#include "extended.h"
#include "form_rules.h"
#include "number_text.h"
#include "payout_estimate.h"
#include "uint128.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

// What a real pool gives the learning, in log2 units: x = log2 q, y = log2 (P q).
struct TPoint {
    const TRealPool* Pool;
    TExtended X, Y;
};

// TLog2 is a fixed-point logarithm in which Log2One stands for 1. These two helpers move between
// it and the extended type the fits are worked in, and the way back rounds to the nearest step.
TExtended FromLog2(TLog2 value) { return TExtended(value) / TExtended(Log2One); }
TLog2 ToLog2(const TExtended& value) { return RoundToInt64(value * TExtended(Log2One)); }
// A double is used just for the figures kept for display or study, Slope and Sigma. The estimate
// itself never reads them.
double Shown(const TExtended& value) { return StoreAsDouble(value); }

double Read(const std::string& text) { return TextToDouble(text, "."); }

// q is the product of the shares as fractions, so its logarithm is their sum. Shares of 50 and 25
// percent give -1 + -2 = -3, which is q = 1/8.
TLog2 Log2Q(const TPaidCombination& paid)
{
    TLog2 sum = 0;
    for (const std::string& share : paid.Shares) sum += Log2Share(Read(share));
    return sum;
}

// The pool needs at least one combination, and the first one needs a payout, since both are read
// here unchecked. LearnPayoutModel passes pools through FitForLearning before they get this far.
TPoint PointOf(const TRealPool& pool)
{
    const TPaidCombination& paid = pool.Combinations.front();
    const TLog2 x = Log2Q(paid);
    // As y = log2 P + log2 q, the payout's logarithm is simply added to x. With q = 1/8 and a
    // payout of 16 lira, x = -3 and y = 1.
    return {&pool, FromLog2(x), FromLog2(x + Log2OfDouble(Read(*paid.Payout)))};
}

// The `count` pools nearest `day`, the later first on a tie, then by
// hippodrome and label: the same choice on every platform.
std::vector<const TRealPool*> Nearest(std::vector<const TRealPool*> pools, int day, std::size_t count)
{
    // For day 100, pools of days 98 and 102 are both two days away, and the one of day 102 comes
    // first.
    const auto nearer = [day](const TRealPool* a, const TRealPool* b) {
        const int da = std::abs(a->Day - day), db = std::abs(b->Day - day);
        if (da != db) return da < db;
        if (a->Day != b->Day) return a->Day > b->Day;
        if (a->Hippodrome != b->Hippodrome) return a->Hippodrome < b->Hippodrome;
        return a->Label < b->Label;
    };
    // The order is total, so the first `count` are the same whatever the sort.
    const auto end = pools.begin() + static_cast<std::ptrdiff_t>(std::min(count, pools.size()));
    // Past `end` the order is unspecified, which does not matter because that tail is erased next.
    // What remains runs from nearest to farthest, and a count above the number of pools keeps them
    // all.
    std::partial_sort(pools.begin(), end, pools.end(), nearer);
    pools.erase(end, pools.end());
    return pools;
}

// z of the normal 90th percentile, widened as Student's t is for few degrees of freedom.
TExtended Quantile(const TExtended& degrees)
{
    // The 90th percentile on each side leaves the middle 80 percent. With 18 degrees of freedom
    // the factor is 1 + 2.6424 / 72, about 1.037, so the quantile grows from 1.2816 to about
    // 1.329.
    const TExtended z(1.2815515655446004);
    return z * (TExtended(1) + (z * z + TExtended(1)) / (TExtended(4) * degrees));
}

// An empty list would leave FromDay at the largest int and ToDay at the smallest. Both callers
// come with at least MinOwnBasis pools.
void SetSpan(TPoolFit& fit, const std::vector<const TRealPool*>& pools)
{
    fit.Basis = static_cast<int>(pools.size());
    fit.FromDay = std::numeric_limits<int>::max();
    fit.ToDay = std::numeric_limits<int>::min();
    for (const TRealPool* p : pools) {
        fit.FromDay = std::min(fit.FromDay, p->Day);
        fit.ToDay = std::max(fit.ToDay, p->Day);
    }
}

// Its own kind: y = A' + b (x - mean x), b pulled toward 0.
TPoolFit FitOwn(TBetType t, const std::vector<const TRealPool*>& pools)
{
    std::vector<TPoint> points;
    for (const TRealPool* p : pools) points.push_back(PointOf(*p));
    const TExtended n(static_cast<int>(points.size()));
    TExtended sx = 0, sy = 0;
    for (const TPoint& p : points) {
        sx += p.X;
        sy += p.Y;
    }
    // Working from the means keeps the level and the slope apart: the ridge below pulls on b alone
    // and leaves the mean of y untouched.
    const TExtended mx = sx / n, my = sy / n;
    TExtended sxx = 0, sxy = 0;
    for (const TPoint& p : points) {
        sxx += (p.X - mx) * (p.X - mx);
        sxy += (p.X - mx) * (p.Y - my);
    }
    // With sxx = 64 and sxy = 32, b is 32 / 128 = 0.25 where plain least squares would give 0.5.
    // The ridge also keeps the divisor above zero when every pool has the same q; b is then 0, the
    // rule's own shape.
    const TExtended ridged = sxx + TExtended(SlopeRidge);
    const TExtended b = sxy / ridged, leverage = sxx / ridged;
    TExtended rss = 0;
    for (const TPoint& p : points) {
        const TExtended e = p.Y - my - b * (p.X - mx);
        rss += e * e;
    }
    // The mean costs one degree of freedom, and the slope costs only the part of it the ridge lets
    // through, from 0 to just under 1. For 20 pools and a leverage of 0.5 that leaves 18.5. With
    // at least MinOwnBasis pools the result stays above 6, so the division below is sound.
    const TExtended degrees = n - TExtended(1) - leverage;
    const TExtended sigma = boost::multiprecision::sqrt(rss / degrees);
    TPoolFit fit;
    fit.Pool = t;
    SetSpan(fit, pools);
    // The fitted line gives log2 (P q), but the estimate wants log2 P. Taking x from both sides
    // leaves the constant my - b mx and the exponent b - 1. With b = 0.25 the exponent is -0.75,
    // so halving one share multiplies the payout by 2^0.75, about 1.68.
    fit.Constant = ToLog2(my - b * mx);
    fit.Exponent = ToLog2(b - TExtended(1));
    // Under the root, 1 is the scatter of a new pool about the line and 1 / n the uncertainty of
    // the mean itself. For 20 pools this widens the range by about 2.5 percent.
    fit.Spread = ToLog2(Quantile(degrees) * sigma * boost::multiprecision::sqrt(TExtended(1) + TExtended(1) / n));
    fit.Slope = Shown(b);
    // The residuals are in log2 units, and ln 2 turns them into natural logarithms: 0.5 becomes
    // about 0.347.
    fit.Sigma = Shown(sigma) * std::log(2.0);
    return fit;
}

// Every kind: y = a + g legs, the same for all of one kind. Nothing when
// the pools do not tell the kinds apart.
std::optional<TPoolFit> FitPooled(TBetType t, const std::vector<const TRealPool*>& pools)
{
    // The minimum is counted over all kinds together here. It also keeps n - 2 at 6 or more for
    // the division by the degrees of freedom.
    if (pools.size() < static_cast<std::size_t>(MinOwnBasis)) return std::nullopt;
    std::vector<TPoint> points;
    for (const TRealPool* p : pools) points.push_back(PointOf(*p));
    const TExtended n(static_cast<int>(points.size()));
    const auto legsOf = [](const TPoint& p) { return TExtended(BetTypes[p.Pool->Pool].Legs); };
    TExtended sl = 0, sy = 0;
    for (const TPoint& p : points) {
        sl += legsOf(p);
        sy += p.Y;
    }
    const TExtended ml = sl / n, my = sy / n;
    TExtended sll = 0, sly = 0;
    for (const TPoint& p : points) {
        sll += (legsOf(p) - ml) * (legsOf(p) - ml);
        sly += (legsOf(p) - ml) * (p.Y - my);
    }
    // When every pool has the same number of legs, the slope over legs would be 0 / 0. The kind
    // asked for is then left without a fit, which callers must expect.
    if (sll == 0) return std::nullopt;
    // If the three-leg pools average y = 2 and as many six-leg pools average y = 5, then g = 1 and
    // a = -1.
    const TExtended g = sly / sll, a = my - g * ml;
    TExtended rss = 0;
    for (const TPoint& p : points) {
        const TExtended e = p.Y - a - g * legsOf(p);
        rss += e * e;
    }
    // Both a and g are estimated in full, without a ridge, so two whole degrees are spent.
    const TExtended degrees = n - TExtended(2);
    const TExtended sigma = boost::multiprecision::sqrt(rss / degrees);
    TPoolFit fit;
    fit.Pool = t;
    fit.Pooled = true;
    SetSpan(fit, pools);
    // The leg count is fixed for a kind, so the whole line shrinks to one number. With g = 1 and a
    // = -1, a six-leg kind gets the constant 5.
    fit.Constant = ToLog2(a + g * TExtended(BetTypes[t].Legs));
    // An exponent of -1 means b = 0: the payout is inversely proportional to q, as in the rule,
    // and only the level is learned. Slope keeps its default of 0 to match.
    fit.Exponent = -Log2One;
    fit.Spread = ToLog2(Quantile(degrees) * sigma * boost::multiprecision::sqrt(TExtended(1) + TExtended(1) / n));
    fit.Sigma = Shown(sigma) * std::log(2.0);
    return fit;
}

}  // namespace

TLog2 Log2Share(double agfPercent)
{
    // The logarithm of 100 is worked out on the first call and kept. A share of 25 gives log2 25 -
    // log2 100 = -2.
    static const TLog2 hundred = Log2Of(100);
    return Log2OfDouble(agfPercent) - hundred;
}

TPayoutModel LearnPayoutModel(std::span<const TRealPool> pools, int day)
{
    TPayoutModel model;
    model.Day = day;
    // These pointers lead into the caller's pools and are used only during this call. A fit keeps
    // counts, days and figures but no pointer, so the model may outlive the pools.
    std::vector<const TRealPool*> fit;
    for (const TRealPool& pool : pools)
        if (FitForLearning(pool)) fit.push_back(&pool);
    // Chosen once, because the same pools serve each kind that falls back on the pooled model.
    const std::vector<const TRealPool*> pooled = Nearest(fit, day, PooledBasis);
    for (TBetType t : AllBetTypes) {
        std::vector<const TRealPool*> own;
        for (const TRealPool* pool : fit)
            if (pool->Pool == t) own.push_back(pool);
        // Seven pools of a kind lead to the pooled model, eight to a fit of their own, and thirty
        // to a fit over the nearest twenty.
        if (own.size() >= static_cast<std::size_t>(MinOwnBasis))
            model.Fits[t] = FitOwn(t, Nearest(own, day, OwnBasis));
        else
            model.Fits[t] = FitPooled(t, pooled);
    }
    return model;
}

// The power becomes a product of logarithms. An exponent of -0.75 and a share of 25 percent give
// -0.75 x -2 = 1.5, a factor of about 2.83, so a smaller share raises the payout.
TLog2 LegTerm(const TPoolFit& fit, double agfPercent) { return MultiplyLog2(fit.Exponent, Log2Share(agfPercent)); }

TTodayEstimate EstimateOfTerms(const TPoolFit& fit, TLog2 terms, std::optional<double> amount)
{
    const TLog2 at = fit.Constant + terms;
    TTodayEstimate estimate;
    // The constant is in lira, and the scale of 100 brings the result to kuruş. The spread is
    // added to the logarithm, so in money the range is a ratio: a spread of 0.5 divides and
    // multiplies the payout by about 1.41.
    estimate.Kurus = ScaledPowerOfTwo(at, 100);
    estimate.LowKurus = ScaledPowerOfTwo(at - fit.Spread, 100);
    estimate.HighKurus = ScaledPowerOfTwo(at + fit.Spread, 100);
    // A payout that rounds to 0 kuruş would divide by zero, and the upper limit keeps the count
    // within 64 bits. NaN fails the comparisons and gives no count. One million lira over a payout
    // of 37100 lira is 26.95, so the count is 27.
    if (amount && estimate.Kurus > 0 && *amount >= 0 && *amount < 1e15)
        estimate.WinningCount = RoundToInt64(TExtended(*amount) * TExtended(100) / TExtended(estimate.Kurus));
    return estimate;
}

TTodayEstimate EstimateToday(const TPoolFit& fit, std::span<const double> agfPercents, std::optional<double> amount)
{
    TLog2 terms = 0;
    // The terms are integers, so their sum does not depend on the order of the legs.
    for (double agf : agfPercents) terms += LegTerm(fit, agf);
    return EstimateOfTerms(fit, terms, amount);
}

std::optional<TTodayEstimate> CalculateToday(const TPayoutModel& model, TBetType t, const std::array<std::string, 6>& raceTexts,
                                             std::string_view amountText, std::string_view decimalSeparator)
{
    const auto& fit = model.Fits[t];
    if (!fit) return std::nullopt;
    return CalculateToday(*fit, t, raceTexts, amountText, decimalSeparator);
}

std::optional<TTodayEstimate> CalculateToday(const TPoolFit& fit, TBetType t, const std::array<std::string, 6>& raceTexts,
                                             std::string_view amountText, std::string_view decimalSeparator)
{
    std::vector<double> legs;
    // LegFieldsOf counts races from 1 and the array from 0, hence the -1. Only the fields this
    // kind uses are read, so text left in the others has no effect.
    for (int race : LegFieldsOf(t)) {
        const auto value = ReadDecimal(raceTexts[static_cast<std::size_t>(race - 1)], decimalSeparator);
        // Written as a negated comparison so that NaN is refused along with zero and negative
        // shares. One bad leg gives up the whole estimate.
        if (!value || !(*value > 0) || std::isinf(*value)) return std::nullopt;
        legs.push_back(*value);
    }
    const auto amount = ReadDecimal(amountText, decimalSeparator);
    if (!amount || !(*amount >= 1) || std::isinf(*amount)) return std::nullopt;
    return EstimateToday(fit, legs, *amount);
}

int DivisorOfHippodromeName(std::string_view name)
{
    // Both names go through the same folding, so spaces and letter case do not count. It works on
    // UTF-16 because letters such as Ş and ı take more than one byte in UTF-8.
    const auto squeezed = [](std::string_view text) {
        std::u16string out;
        for (char16_t c : Utf8ToUtf16(text))
            if (c != u' ') out += TurkishUpper(c);
        return out;
    };
    const std::u16string wanted = squeezed(name);
    for (const THippodrome& h : Hippodromes)
        if (squeezed(h.Name) == wanted) return h.Divisor;
    return 0;
}

std::vector<THeldOutPool> HoldOutEachRaceDay(std::span<const TRealPool> pools)
{
    std::vector<THeldOutPool> held;
    // Each pair of date and hippodrome is listed once, in the order first met, and only if it has
    // a pool fit to learn from.
    std::vector<std::pair<std::string, std::string>> days;
    for (const TRealPool& pool : pools)
        if (FitForLearning(pool) && std::find(days.begin(), days.end(), std::pair{pool.Date, pool.Hippodrome}) == days.end())
            days.emplace_back(pool.Date, pool.Hippodrome);
    const double ln2 = std::log(2.0);
    for (const auto& [date, hippodrome] : days) {
        std::vector<TRealPool> others;
        std::vector<const TRealPool*> those;
        // The whole race day is held out, every kind of pool together, so nothing from that day
        // reaches its own estimate. `others` holds copies, while `those` points into the caller's
        // pools, which must therefore outlive the returned list.
        for (const TRealPool& pool : pools) {
            if (pool.Date == date && pool.Hippodrome == hippodrome)
                those.push_back(&pool);
            else
                others.push_back(pool);
        }
        const TPayoutModel model = LearnPayoutModel(others, those.front()->Day);
        for (const TRealPool* pool : those) {
            const auto& fit = model.Fits[pool->Pool];
            // The day was listed for having one learnable pool, but its others may not be. They
            // are skipped before the first combination and its payout are read below.
            if (!FitForLearning(*pool) || !fit) continue;
            const TPaidCombination& paid = pool->Combinations.front();
            TLog2 terms = 0;
            for (const std::string& share : paid.Shares) terms += LegTerm(*fit, Read(share));
            const TLog2 real = Log2OfDouble(Read(*paid.Payout));
            const TLog2 estimated = fit->Constant + terms;
            // The four- and three-leg kinds carry a divisor of their own; for the rest it depends
            // on the hippodrome, and 0 marks one that is unknown.
            const int divisor = pool->Pool == btPick4 || pool->Pool == btPick3 ? BetTypes[pool->Pool].FixedDivisor
                                                                               : DivisorOfHippodromeName(pool->Hippodrome);
            // This is D / (200 q) as a logarithm: the product turns into a difference.
            const TLog2 rule = divisor > 0 ? Log2OfDouble(divisor / 200.0) - Log2Q(paid) : 0;
            // Errors are differences of log2 values turned into natural logarithms: an estimate of
            // twice the real payout gives ln 2, about 0.693. Inside is tested on the logarithms,
            // not on the rounded kuruş, and both ends count as inside.
            held.push_back({pool, EstimateOfTerms(*fit, terms), fit->Pooled, static_cast<double>(estimated - real) / Log2One * ln2,
                            std::abs(estimated - real) <= fit->Spread,
                            divisor > 0 ? static_cast<double>(rule - real) / Log2One * ln2 : std::numeric_limits<double>::quiet_NaN(),
                            divisor > 0 ? PowerOfTwo(rule) : 0});
        }
    }
    return held;
}

std::array<TValidation, 4> Validate(std::span<const THeldOutPool> held, int fromDay)
{
    // Takes its own copy because it sorts. An even count averages the middle two: 1, 2, 4 and 8
    // give 3. An empty list gives 0.
    const auto median = [](std::vector<double> values) {
        if (values.empty()) return 0.0;
        std::sort(values.begin(), values.end());
        const std::size_t n = values.size();
        return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    };
    std::array<TValidation, 4> out{};
    for (TBetType t : AllBetTypes) {
        std::vector<double> errors, rule;
        int inside = 0;
        for (const THeldOutPool& h : held) {
            if (h.Pool->Pool != t || h.Pool->Day < fromDay) continue;
            errors.push_back(std::abs(h.Error));
            // NaN has no place in an ordering and would upset the sort, so it is left out here.
            // The rule's median may thus rest on fewer pools than Pools says.
            if (!std::isnan(h.RuleError)) rule.push_back(std::abs(h.RuleError));
            inside += h.Inside ? 1 : 0;
        }
        out[t].Pools = static_cast<int>(errors.size());
        out[t].MedianError = median(errors);
        out[t].InsideRange = errors.empty() ? 0 : static_cast<double>(inside) / static_cast<double>(errors.size());
        out[t].RuleMedianError = median(rule);
    }
    return out;
}

// ---- Texts ------------------------------------------------------------------

std::string FormatRoughLira(std::uint64_t kurus, std::string_view decimalSeparator)
{
    // Three significant figures, rounded half up, in whole kuruş.
    std::uint64_t unit = 1;
    while (kurus / unit >= 1000) unit *= 10;
    // For 3712345 kuruş the unit is 10000, and the result is 3710000, or 37100 lira. Rounding may
    // carry into a new digit: 999600 becomes 1000000.
    const std::uint64_t rounded = (kurus + unit / 2) / unit * unit;
    const std::uint64_t whole = rounded / 100, fraction = rounded % 100;
    std::string text = std::to_string(whole);
    if (fraction == 0) return text;
    // Adding 100 and dropping the first digit keeps a leading zero: 5 gives "05", and 50 gives
    // "50", trimmed to "5". The fraction is not zero here, so the trimming stops before the text
    // runs out.
    std::string digits = std::to_string(100 + fraction).substr(1);
    while (digits.back() == '0') digits.pop_back();
    return text + std::string(decimalSeparator) + digits;
}

std::string FormatToday(const TTodayEstimate& estimate, std::string_view decimalSeparator)
{
    return "≈ " + FormatRoughLira(estimate.Kurus, decimalSeparator) + " tl (" + FormatRoughLira(estimate.LowKurus, decimalSeparator) +
           " – " + FormatRoughLira(estimate.HighKurus, decimalSeparator) + " tl)";
}

std::string SpokenToday(const TTodayEstimate& estimate, std::string_view decimalSeparator)
{
    return "gerçek ödemelere göre " + TodayCellName(estimate, decimalSeparator);
}

std::string TodayPayout(const TTodayEstimate& estimate, std::string_view decimalSeparator)
{
    return "≈ " + FormatRoughLira(estimate.Kurus, decimalSeparator) + " tl";
}

std::string TodayCellName(const TTodayEstimate& estimate, std::string_view decimalSeparator)
{
    // Says in words what FormatToday shows with signs. SpokenToday puts the name of the scale in
    // front of this same text, so a change here is heard in both.
    return "yaklaşık " + FormatRoughLira(estimate.Kurus, decimalSeparator) + " tl, yüzde 80 olasılıkla " +
           FormatRoughLira(estimate.LowKurus, decimalSeparator) + " ile " + FormatRoughLira(estimate.HighKurus, decimalSeparator) +
           " tl arası";
}

std::string TodayWinningCount(const TTodayEstimate& estimate)
{
    // Tests whether a count is present, not its value, so a count of 0 is still written.
    return estimate.WinningCount ? "≈ " + FormatWinningCount(*estimate.WinningCount) : std::string();
}

std::string_view PoolWord(TBetType t)
{
    // Indexed by the kind's own value, so the words must stay in the order of TBetType.
    static constexpr std::array<std::string_view, 4> words{"altılı", "beşli", "dörtlü", "üçlü"};
    return words[t];
}

std::string TodayBasis(const TPoolFit& fit)
{
    const std::string dates = " (" + TurkishDate(fit.FromDay) + " – " + TurkishDate(fit.ToDay) + ")";
    // The pooled text says "real results" without naming a kind, since Basis then counts pools of
    // every kind, and goes on to give the reason for the fallback.
    if (fit.Pooled)
        return std::to_string(fit.Basis) + " gerçek sonuca göre" + dates + "; " + std::string(PoolWord(fit.Pool)) +
               " sonucu az olduğundan bütün havuzların ortak modeliyle";
    return std::to_string(fit.Basis) + " gerçek " + std::string(PoolWord(fit.Pool)) + " sonucuna göre" + dates;
}
