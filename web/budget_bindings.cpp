// SPDX-License-Identifier: MIT
// Why: the page's door to the ticket for a budget: each horse's banko or
// hariç set beside its card, then the builder asked for the marks, the
// chance and the curve, answered as JSON.
#include "core_bindings.h"

#include "budget_ticket.h"
#include "door_state.h"
#include "json_text.h"
#include "number_text.h"

#include <array>
#include <string>
#include <vector>

namespace {

std::vector<THorseRule>& RulesOf(int race)
{
    static std::array<std::vector<THorseRule>, 6> rules = [] {
        std::array<std::vector<THorseRule>, 6> made;
        for (auto& leg : made) leg.assign(MaxHorses, THorseRule::Free);
        return made;
    }();
    return rules[static_cast<std::size_t>(race - 1)];
}

std::string Percent(const TWideCount& mass, const TWideCount& of, std::string_view decimalSeparator)
{
    const double chance = ChanceOf(mass, of);
    return "\"percent\":" + Json(FormatChancePercent(chance, decimalSeparator)) + ",\"value\":" + FormatFloat(chance, ".");
}

}  // namespace

extern "C" {

ALTILI_EXPORT void altili_set_horse_rule(int race, int horse, int rule)
{
    if (race < 1 || race > 6 || horse < 1 || horse > MaxHorses || rule < 0 || rule > 2) return;
    RulesOf(race)[static_cast<std::size_t>(horse - 1)] = static_cast<THorseRule>(rule);
}

ALTILI_EXPORT const char* altili_budget_ticket(int pool, int openRaces, const char* race1, const char* race2, const char* race3,
                                               const char* race4, const char* race5, const char* race6, const char* amount,
                                               const char* hippodrome, int poolDivisor, const char* unitPrice, const char* misli,
                                               const char* budget, int aim, const char* decimalSeparator, int scale)
{
    if (!ValidPool(pool)) return Answer("{\"problems\":[]}");
    std::int32_t divisor = poolDivisor;
    ResolveHippodrome(hippodrome, divisor);
    const auto t = static_cast<TBetType>(pool);
    const std::vector<int> races = LegsToRunOfBits(t, openRaces);
    std::vector<TBudgetLeg> legs;
    for (int race : races) legs.push_back({StoredCard(race).Card, RulesOf(race)});
    const TBudgetTicket built =
        BuildBudgetTicket(t, races, {race1, race2, race3, race4, race5, race6}, amount, DivisorFor(t, divisor), legs, unitPrice, misli,
                          budget, aim == 1 ? TBudgetAim::MostProfit : TBudgetAim::MostChance, decimalSeparator, TodayFit(t, scale));
    std::string json =
        "{\"problems\":" + JsonList(built.Problems) + ",\"mostCombinations\":" + Json(std::to_string(built.MostCombinations));
    if (built.Marks.empty()) return Answer(json + "}");
    json += ",\"marks\":[";
    for (std::size_t i = 0; i < built.Marks.size(); ++i) {
        json += (i ? ",{" : "{") + std::string("\"race\":") + std::to_string(races[i]) + ",\"horses\":[";
        bool first = true;
        for (std::size_t h = 0; h < built.Marks[i].size(); ++h)
            if (built.Marks[i][h]) {
                json += (first ? "" : ",") + std::to_string(h + 1);
                first = false;
            }
        json += "]}";
    }
    const TTicket& ticket = built.Ticket;
    json += "],\"proven\":" + std::string(built.Proven ? "true" : "false") + ",\"chance\":{" +
            Percent(ticket.CoveredMass, ticket.RunningMass, decimalSeparator) + "}";
    if (ticket.ProfitMass) json += ",\"profit\":{" + Percent(*ticket.ProfitMass, ticket.RunningMass, decimalSeparator) + "}";
    json += ",\"bound\":{" + Percent(built.Bound, ticket.RunningMass, decimalSeparator) + "},\"curve\":[";
    for (std::size_t i = 0; i < built.Curve.size(); ++i)
        json += (i ? ",{" : "{") + std::string("\"combinations\":") + Json(std::to_string(built.Curve[i].Combinations)) + "," +
                Percent(built.Curve[i].Mass, ticket.RunningMass, decimalSeparator) + "}";
    return Answer(json + "]}");
}

}  // extern "C"
