// SPDX-License-Identifier: MIT
// Why: the page's door to the ticket for a budget: each horse's banko or
// hariç set beside its card, then the builder asked for the marks, the
// chance and the curve, answered as JSON.
#include "core_bindings.h"

#include "budget_report.h"
#include "budget_ticket.h"
#include "door_state.h"
#include "json_text.h"
#include "link_texts.h"
#include "number_text.h"
#include "ticket_text.h"

#include <array>
#include <string>
#include <vector>

namespace {

// Hands out one race's rules by reference, so a rule written through it stays for later calls. The
// lists are built on the first call, each with MaxHorses entries set to Free, so horse - 1 is a
// valid index before the page has set anything. The race isn't checked here: it must be 1 to 6.
std::vector<THorseRule>& RulesOf(int race)
{
    static std::array<std::vector<THorseRule>, 6> rules = [] {
        std::array<std::vector<THorseRule>, 6> made;
        for (auto& leg : made) leg.assign(MaxHorses, THorseRule::Free);
        return made;
    }();
    return rules[static_cast<std::size_t>(race - 1)];
}

// Gives two JSON members without braces, for the caller to wrap. The chance goes out twice: as a
// text with the page's decimal separator, and as a bare number that needs "." because JSON allows
// no other decimal mark.
std::string Percent(const TWideCount& mass, const TWideCount& of, std::string_view decimalSeparator)
{
    const double chance = ChanceOf(mass, of);
    return "\"percent\":" + Json(FormatChancePercent(chance, decimalSeparator)) + ",\"value\":" + FormatFloat(chance, ".");
}

std::string Place(const TBudgetCurvePoint& point) { return "[" + FormatFloat(point.At, ".") + "," + FormatFloat(point.Height, ".") + "]"; }

std::string Ticks(const std::vector<TBudgetTick>& ticks)
{
    std::string json = "[";
    // The first tick is told by its address, which works since the loop takes references into the
    // vector. With copies the comparison would fail for the first tick too, and the list would
    // open with a comma.
    for (const TBudgetTick& tick : ticks)
        json += (&tick == ticks.data() ? "{" : ",{") + std::string("\"at\":") + FormatFloat(tick.At, ".") +
                ",\"label\":" + Json(tick.Label) + "}";
    return json + "]";
}

// What the builder found, as the window shows it: the verdict, the curve to draw and its table.
std::string ReportJson(const TBudgetReport& report)
{
    // The text starts with a comma and leaves the outer object open: it has to follow an earlier
    // member, and the caller closes the brace.
    std::string json = ",\"verdict\":" + Json(report.Verdict) + ",\"points\":[";
    for (const TBudgetCurvePoint& point : report.Points) json += (&point == report.Points.data() ? "" : ",") + Place(point);
    json += "],\"xTicks\":" + Ticks(report.XTicks) + ",\"yTicks\":" + Ticks(report.YTicks) + ",\"budgetPoint\":" + Place(report.Budget) +
            ",\"budgetLabel\":" + Json(report.BudgetLabel) + ",\"curveName\":" + Json(report.CurveName) + ",\"rows\":[";
    for (const TBudgetCurveRow& row : report.Rows)
        json += (&row == report.Rows.data() ? "{" : ",{") + std::string("\"combinations\":") + Json(row.Combinations) +
                ",\"cost\":" + Json(row.Cost) + ",\"chance\":" + Json(row.Chance) + ",\"chosen\":" + (row.Chosen ? "true" : "false") + "}";
    return json + "]";
}

// Copies the rules in the order of the races given, so entry i belongs to races[i], not to race i
// + 1. With races 3 and 5, entry 0 holds the rules of race 3.
std::vector<std::vector<THorseRule>> RulesOfRaces(const std::vector<int>& races)
{
    std::vector<std::vector<THorseRule>> rules;
    for (int race : races) rules.push_back(RulesOf(race));
    return rules;
}

}  // namespace

// Builds a complete object with its own braces, since altili_rules places it as the value of one
// key. The keys in the table are written without escaping, so they must stay plain; the texts go
// through Json.
std::string BudgetRulesJson()
{
    const std::pair<std::string_view, std::string_view> texts[] = {
        {"title", BudgetTitle},
        {"budget", BudgetCaption},
        {"aim", AimCaption},
        {"mostChance", MostChanceAim},
        {"mostProfit", MostProfitAim},
        {"build", BuildTicketCommand},
        {"undo", UndoCommand},
        {"copy", CopyTicketCommand},
        {"bankoColumn", BankoColumn},
        {"excludedColumn", ExcludedColumn},
        {"curve", BudgetCurveTitle},
        {"combinationsColumn", CurveCombinationsColumn},
        {"costColumn", CurveCostColumn},
        {"chanceColumn", CurveChanceColumn},
        {"linkCaption", LinkCaption},
        {"linkNote", LinkNote},
        {"copyLink", CopyLinkCommand},
        {"linkCopied", LinkCopiedNotice},
        {"linkAsk", LinkAsk},
        {"openLink", OpenLinkCommand},
        {"keepPage", KeepPageCommand},
        {"linkOpened", LinkOpenedNotice},
        {"linkKept", LinkKeptNotice},
        {"linkUnreadable", LinkUnreadable},
        {"linkTooLong", LinkTooLong},
        {"linkOtherVersion", LinkOtherVersion},
        {"linkInvalid", LinkInvalid},
        {"nothingChanged", NothingChanged},
    };
    std::string json = "{";
    // A length above 1 means a member already follows the opening brace, so the comma is left out
    // for the first pair.
    for (const auto& [name, text] : texts) json += (json.size() > 1 ? ",\"" : "\"") + std::string(name) + "\":" + Json(text);
    json += ",\"horseNames\":[";
    for (int horse = 1; horse <= MaxHorses; ++horse)
        json += (horse > 1 ? ",{\"banko\":" : "{\"banko\":") + Json(HorseRuleName(horse, THorseRule::Banko)) +
                ",\"excluded\":" + Json(HorseRuleName(horse, THorseRule::Excluded)) + "}";
    return json + "]}";
}

extern "C" {

ALTILI_EXPORT void altili_set_horse_rule(int race, int horse, int rule)
{
    // A number out of range leaves the rules as they were and tells the page nothing. The checks
    // also keep both indexes inside the lists and the cast within the values 0 to 2.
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
    // The card is taken without the marks stored beside it, because the builder chooses the marks.
    // The loop follows races, so legs[i] belongs to races[i].
    for (int race : races) legs.push_back({StoredCard(race).Card, RulesOf(race)});
    const TBudgetAim chosenAim = aim == 1 ? TBudgetAim::MostProfit : TBudgetAim::MostChance;
    const TBudgetTicket built = BuildBudgetTicket(t, races, {race1, race2, race3, race4, race5, race6}, amount, DivisorFor(t, divisor),
                                                  legs, unitPrice, misli, budget, chosenAim, decimalSeparator, TodayFit(t, scale));
    // These two members go out even when no ticket could be built. The count is sent as a quoted
    // text, which keeps its digits beyond 2^53, where a JavaScript number would round.
    std::string json =
        "{\"problems\":" + JsonList(built.Problems) + ",\"mostCombinations\":" + Json(std::to_string(built.MostCombinations));
    if (built.Marks.empty()) return Answer(json + "}");
    json += ",\"marks\":[";
    for (std::size_t i = 0; i < built.Marks.size(); ++i) {
        json += (i ? ",{" : "{") + std::string("\"race\":") + std::to_string(races[i]) + ",\"horses\":[";
        // The index can't tell whether a comma is due, as the first marked horse may stand
        // anywhere. With horses 2 and 5 marked, h = 1 writes "2" and h = 4 writes ",5".
        bool first = true;
        for (std::size_t h = 0; h < built.Marks[i].size(); ++h)
            if (built.Marks[i][h]) {
                json += (first ? "" : ",") + std::to_string(h + 1);
                first = false;
            }
        json += "]}";
    }
    const TTicket& ticket = built.Ticket;
    // Chance, profit, bound and curve are all taken against the same RunningMass, so the page can
    // compare them directly. The profit member is left out when there is no ProfitMass.
    json += "],\"proven\":" + std::string(built.Proven ? "true" : "false") + ",\"chance\":{" +
            Percent(ticket.CoveredMass, ticket.RunningMass, decimalSeparator) + "}";
    if (ticket.ProfitMass) json += ",\"profit\":{" + Percent(*ticket.ProfitMass, ticket.RunningMass, decimalSeparator) + "}";
    json += ",\"bound\":{" + Percent(built.Bound, ticket.RunningMass, decimalSeparator) + "},\"curve\":[";
    for (std::size_t i = 0; i < built.Curve.size(); ++i)
        json += (i ? ",{" : "{") + std::string("\"combinations\":") + Json(std::to_string(built.Curve[i].Combinations)) + "," +
                Percent(built.Curve[i].Mass, ticket.RunningMass, decimalSeparator) + "}";
    json += "]" + ReportJson(ReportBudget(built, chosenAim, decimalSeparator));
    // The text is written from the builder's marks. The stored cards keep their old marks, so the
    // page has to set the new ones itself if later calls are to see them.
    const std::string written = WrittenTicket(t, hippodrome, races, built.Marks, RulesOfRaces(races), built.Ticket);
    json += ",\"written\":" + Json(written) + ",\"notice\":" + Json(TicketNotice(TicketBuiltNotice, written));
    return Answer(json + "}");
}

ALTILI_EXPORT const char* altili_written_ticket(int pool, int openRaces, const char* race1, const char* race2, const char* race3,
                                                const char* race4, const char* race5, const char* race6, const char* amount,
                                                const char* hippodrome, int poolDivisor, const char* unitPrice, const char* misli,
                                                const char* decimalSeparator, int scale, int what)
{
    if (!ValidPool(pool)) return Answer("{}");
    std::int32_t divisor = poolDivisor;
    ResolveHippodrome(hippodrome, divisor);
    const auto t = static_cast<TBetType>(pool);
    const std::vector<int> races = LegsToRunOfBits(t, openRaces);
    std::vector<TTicketLeg> legs;
    std::vector<std::vector<bool>> marks;
    // Here the marks are those the page has stored, unlike in altili_budget_ticket. Both lists are
    // filled in the order of races and must stay parallel to it.
    for (int race : races) {
        legs.push_back(StoredCard(race));
        marks.push_back(StoredCard(race).Marks);
    }
    const TTicket ticket = CalculateTicket(t, races, {race1, race2, race3, race4, race5, race6}, amount, DivisorFor(t, divisor), legs,
                                           unitPrice, misli, decimalSeparator, TodayFit(t, scale));
    const std::string written = WrittenTicket(t, hippodrome, races, marks, RulesOfRaces(races), ticket);
    // The value of what changes the notice alone: 1 gives the notice for restored marks, any other
    // value the one for a copied ticket.
    return Answer("{\"text\":" + Json(written) +
                  ",\"notice\":" + Json(TicketNotice(what == 1 ? MarksRestoredNotice : TicketCopiedNotice, written)) + "}");
}

}  // extern "C"
