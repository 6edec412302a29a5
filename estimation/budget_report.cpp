// SPDX-License-Identifier: MIT
#include "budget_report.h"

#include "number_text.h"
#include "ticket_outcomes.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns a built ticket into the sentences, axis ticks, plotted points and table rows that show how
// the best chance grows with the budget. ReportBudget reads them from the ticket's curve, whose
// last step sets the end of the logarithmic axis. Chances are taken over the ticket's running
// mass, so the verdict, the curve and the table agree. TicketNotice stands apart and flattens a
// written ticket into one line.
constexpr int Decimals4 = 4;

std::string Percent(const TWideCount& mass, const TWideCount& of, std::string_view decimalSeparator)
{
    return FormatChancePercent(ChanceOf(mass, of), decimalSeparator);
}

// A ticket without a profit mass gets the most-chance wording whatever the aim, so the
// dereferences further down happen only when there is a value.
std::string Verdict(const TBudgetTicket& built, TBudgetAim aim, std::string_view decimalSeparator)
{
    const TTicket& ticket = built.Ticket;
    if (aim == TBudgetAim::MostChance || !ticket.ProfitMass)
        return "En yüksek isabet şansı (" + std::string(MarketWords) + ") " +
               Percent(ticket.CoveredMass, ticket.RunningMass, decimalSeparator) + ": bu bütçeyle bundan yükseği yok.";
    const std::string reached = "Bedelini çıkaran isabet şansı (" + std::string(MarketWords) + ") " +
                                Percent(*ticket.ProfitMass, ticket.RunningMass, decimalSeparator);
    if (built.Proven) return reached + ": bu bütçeyle bundan yükseği yok.";
    // The gap is told in points, so substr(1) drops the leading percent sign; the max keeps a tiny
    // rounding difference from reading as negative.
    const double gap = ChanceOf(built.Bound, ticket.RunningMass) - ChanceOf(*ticket.ProfitMass, ticket.RunningMass);
    return reached + "; bu bütçeyle en iyisi en çok " + Percent(built.Bound, ticket.RunningMass, decimalSeparator) +
           " olabilir (fark en çok " + FormatChancePercent(std::max(0.0, gap), decimalSeparator).substr(1) + " puan).";
}

}  // namespace

TBudgetReport ReportBudget(const TBudgetTicket& built, TBudgetAim aim, std::string_view decimalSeparator)
{
    TBudgetReport report;
    // Both are needed below: back() requires a step, and a report left empty tells the caller
    // there is nothing to draw.
    if (built.Marks.empty() || built.Curve.empty()) return report;
    report.Verdict = Verdict(built, aim, decimalSeparator);
    const TWideCount& of = built.Ticket.RunningMass;
    const std::uint64_t all = built.Curve.back().Combinations;
    const double span = std::log(static_cast<double>(all));
    // With a single combination in all, span is 0 and the place is 0 instead of 0 / 0. With 100 in
    // all, 10 sits at 0.5.
    const auto at = [&](std::uint64_t combinations) { return span > 0 ? std::log(static_cast<double>(combinations)) / span : 0.0; };
    const auto cost = [&](std::uint64_t combinations) {
        return Money(built.CombinationCost * combinations, Decimals4, decimalSeparator) + " tl";
    };
    // The chance's axis ends at the round figure over the highest chance, so that a curve kept low by bankos still reads.
    const double highest = ChanceOf(built.Curve.back().Mass, of);
    // A highest chance of 0.13 ends the axis at 0.2; one above 0.5 keeps 1. It is never 0, so
    // point can divide by it.
    double top = 1;
    for (double round : {0.01, 0.02, 0.05, 0.1, 0.2, 0.5})
        if (highest <= round) {
            top = round;
            break;
        }
    const auto point = [&](std::uint64_t combinations, const TWideCount& mass) {
        const double share = ChanceOf(mass, of);
        return TBudgetCurvePoint{at(combinations), share, share / top};
    };
    for (const TBudgetStep& step : built.Curve) report.Points.push_back(point(step.Combinations, step.Mass));

    // The best step within a count of combinations.
    const auto within = [&](std::uint64_t combinations) {
        return *(std::upper_bound(built.Curve.begin(), built.Curve.end(), combinations,
                                  [](std::uint64_t n, const TBudgetStep& s) { return n < s.Combinations; }) -
                 1);
    };
    // A budget that could buy more than the whole curve is marked at the curve's end, which keeps
    // its place within the axis.
    const std::uint64_t bought = std::min(built.MostCombinations, all);
    // The lambda returns a copy; binding it to a const reference keeps that copy alive until the
    // function ends.
    const TBudgetStep& chosen = within(bought);
    report.Budget = point(bought, chosen.Mass);
    report.BudgetLabel =
        "Bütçeyle " + Digits(TUInt128{bought}) + " kombinasyon (" + cost(bought) + "): " + Percent(chosen.Mass, of, decimalSeparator);

    // The table reads the curve at 1, 2, 5, 10, 20 … combinations, the budget's own count among them.
    std::vector<std::uint64_t> counts;
    // Comparing with all / 10 before multiplying keeps decade from overflowing, and all + 1 ends
    // the loop. For 250 the decades are 1, 10 and 100, and the counts run 1, 2, 5 up to 200.
    for (std::uint64_t decade = 1; decade <= all; decade = decade > all / 10 ? all + 1 : decade * 10) {
        for (std::uint64_t step : {1, 2, 5})
            if (decade * step <= all) counts.push_back(decade * step);
        // The cost is held in units of 0.0001 lira, hence the division by 1e4.
        report.XTicks.push_back(
            {at(decade), AbbreviatedLira(static_cast<double>(built.CombinationCost * decade) / 1e4, decimalSeparator) + " tl"});
    }
    if (all > 1)
        report.XTicks.push_back({1, AbbreviatedLira(static_cast<double>(built.CombinationCost * all) / 1e4, decimalSeparator) + " tl"});
    if (counts.back() != all) counts.push_back(all);
    // Inserted in order and only when absent, so the rows keep rising and exactly one is marked as
    // chosen: 30 goes between 20 and 50.
    if (std::find(counts.begin(), counts.end(), bought) == counts.end())
        counts.insert(std::upper_bound(counts.begin(), counts.end(), bought), bought);
    for (std::uint64_t n : counts)
        report.Rows.push_back({Digits(TUInt128{n}), cost(n), Percent(within(n).Mass, of, decimalSeparator), n == bought});
    // Five evenly spaced labels: a top of 0.2 gives 0, 5, 10, 15 and 20 percent.
    for (int quarter = 0; quarter <= 4; ++quarter)
        report.YTicks.push_back({quarter / 4.0, FormatChancePercent(top * quarter / 4, decimalSeparator)});
    report.CurveName.append(BudgetCurveTitle).append(": ").append(report.BudgetLabel);
    return report;
}

std::string TicketNotice(std::string_view what, std::string_view writtenTicket)
{
    std::string line = std::string(what) + ": ";
    // The written ticket's lines after its title, joined for one hearing.
    const std::size_t first = writtenTicket.find('\n');
    std::string_view rest = first == std::string_view::npos ? writtenTicket : writtenTicket.substr(first + 1);
    // Line breaks become semicolons and the last line takes a period: "a", "b" reads "a; b.".
    // Setting from past the end after that last line stops the loop.
    for (std::size_t from = 0; from <= rest.size();) {
        const std::size_t end = std::min(rest.find('\n', from), rest.size());
        line += std::string(rest.substr(from, end - from)) + (end == rest.size() ? "." : "; ");
        from = end + 1;
    }
    // Heard, the written ticket's middle dots are commas: a reader says "orta nokta" for each.
    static constexpr std::string_view Dot = " · ";
    // The size is in bytes, as replace needs, since the dot takes more than one in UTF-8. The
    // replacement holds no dot, so searching on from the same place ends.
    for (std::size_t at = line.find(Dot); at != std::string::npos; at = line.find(Dot, at)) line.replace(at, Dot.size(), ", ");
    return line;
}
