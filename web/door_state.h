// SPDX-License-Identifier: MIT
#pragma once
// Why: the page's doors share what it has set before a call (each race's
// card, the ticket's marks) and how a call names its pool and scale; the
// ticket's door and the budget's door read them alike.
#include "payout_model.h"
#include "ticket.h"

#include <vector>

// Race 1..6's card and marks, as the page last set them.
TTicketLeg& StoredCard(int race);
bool ValidPool(int pool);
// The legs to run of a pool, from the races asked for as bits (bit r - 1 for race r), as LegsToRunOf settles them.
std::vector<int> LegsToRunOfBits(TBetType t, int openRaces);
// The pool's fit from real results when that scale is asked for (1) and learned.
const TPoolFit* TodayFit(TBetType t, int scale);
