// SPDX-License-Identifier: MIT
#pragma once
// Why: the ticket's chart is drawn by the window and the page alike; what it
// says under its bars and where it marks the cost are decided once, here,
// so that neither face reckons a figure of its own.
#include "ticket.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A range's lower edge as the axis writes it, short as bettors read money:
// "35", "470 bin", "1,2 mn" (the table beside the chart keeps the full figures).
std::string AxisLabel(TUInt128 fromTenths, std::string_view decimalSeparator);

// Where the chart marks the ticket's cost.
struct TCostMark {
    enum TSide { Below = -1, Within = 0, Above = 1 } Side = Within;
    // Within: the place in bars from the chart's left edge (its range's
    // place, and how far into it on the log scale); off the scale, 0 or the
    // count of bars.
    double At = 0;
    // "Kupon bedeli" within; off the scale, with its figure and the side:
    // "Kupon bedeli 35 tl: ölçeğin altında".
    std::string Label;
};
// None until the cost is known and there are ranges.
std::optional<TCostMark> CostMarkOf(const TTicket& ticket, std::string_view decimalSeparator);
