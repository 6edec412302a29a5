// SPDX-License-Identifier: MIT
#include "chart_marks.h"

#include "number_text.h"

#include <cmath>

namespace {

// Places a ticket's cost on its chart of payout ranges and shortens the axis figures. Edges arrive
// as integer tenths of a lira and are compared with the cost as doubles in lira.
double Lira(TUInt128 tenths) { return static_cast<double>(tenths) / 10; }

}  // namespace

std::string AxisLabel(TUInt128 fromTenths, std::string_view decimalSeparator)
{
    return AbbreviatedLira(Lira(fromTenths), decimalSeparator);
}

std::optional<TCostMark> CostMarkOf(const TTicket& ticket, std::string_view decimalSeparator)
{
    if (!ticket.Cost || ticket.Bins.empty()) return std::nullopt;
    const std::optional<double> cost = ReadDecimal(*ticket.Cost, decimalSeparator);
    if (!cost || !(*cost > 0)) return std::nullopt;
    const std::string figure = std::string(CostCaption) + " " + *ticket.Cost + " tl: ölçeğin ";
    if (*cost < Lira(ticket.Bins.front().FromTenths)) return TCostMark{TCostMark::Below, 0, figure + "altında"};
    for (std::size_t i = 0; i < ticket.Bins.size(); ++i) {
        const double from = Lira(ticket.Bins[i].FromTenths), to = Lira(ticket.Bins[i].ToTenths);
        // A cost equal to an upper edge belongs to the next range, and past the last range it
        // counts as above the scale.
        if (*cost >= to) continue;
        // The first range may start at 0, where a log scale has no place: there it is even.
        const double within = from > 0 ? std::log(*cost / from) / std::log(to / from) : *cost / to;
        // In the third bar, spanning 10 to 1000, a cost of 100 gives 2 + 0.5 = 2.5.
        return TCostMark{TCostMark::Within, static_cast<double>(i) + within, std::string(CostCaption)};
    }
    return TCostMark{TCostMark::Above, static_cast<double>(ticket.Bins.size()), figure + "üstünde"};
}
