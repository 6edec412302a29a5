// SPDX-License-Identifier: MIT
// Why: the web page reaches the form's rules and the estimate through these
// few C functions, compiled to WebAssembly; the same functions compiled
// natively give the figures the page must match. Texts go both ways as UTF-8,
// selections as UTF-16 positions (as the page's fields count them), and
// structured answers as JSON.
#include "core_bindings.h"

#include "chart_marks.h"

#include "door_state.h"
#include "json_text.h"
#include "learned_model.h"

#include "form_rules.h"
#include "number_text.h"
#include "real_results_texts.h"
#include "ticket.h"
#include "will_pays.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

// Keeps six race cards between calls and turns the page's requests into calls of the calculation
// code, whose results it writes out as JSON. The page first sets the cards horse by horse; the
// will-pays, pair and ticket functions then read them together with the texts passed in each call.
// Those functions let the hippodrome settle the divisor, check the pool number before casting it
// to TBetType, pick the fit by the scale, calculate, and build the answer piece by piece. Many
// answers carry an "outcome" member that tells the page which other members to expect. The helpers
// outside the unnamed namespace are shared with the budget functions, so both work on the same
// cards.
bool ValidPool(int pool) { return pool >= 0 && pool < static_cast<int>(AllBetTypes.size()); }

// Reads the chosen races from the bits of one number, race 1 in the lowest bit: 5 is binary 101
// and asks for races 1 and 3. Bits above the sixth are ignored. LegsToRunOf has the last word, so
// callers must work with the returned list and not with the bits.
std::vector<int> LegsToRunOfBits(TBetType t, int openRaces)
{
    std::vector<int> requested;
    for (int race = 1; race <= 6; ++race)
        if (openRaces & (1 << (race - 1))) requested.push_back(race);
    return LegsToRunOf(t, requested);
}

// Gives null unless scale is 1 and the pool has a fit, and callers take null as the sign to leave
// out today's figures. Otherwise the pointer leads into the learned model itself, with no copy
// made, so the model has to outlive its use.
const TPoolFit* TodayFit(TBetType t, int scale)
{
    const auto& fit = LearnedModel().Fits[t];
    return scale == 1 && fit ? &*fit : nullptr;
}

// Each race's card and the ticket's marks on it, set horse by horse before
// a table or a ticket is asked for.
TTicketLeg& StoredCard(int race)
{
    // Built once, on the first call, and kept for the life of the program. Horses and marks are
    // sized to MaxHorses at once, so the setters and readers can index by horse - 1 without
    // growing the lists.
    static std::array<TTicketLeg, 6> cards = [] {
        std::array<TTicketLeg, 6> made;
        for (TTicketLeg& card : made) {
            card.Card.Horses.resize(MaxHorses);
            card.Marks.resize(MaxHorses);
        }
        return made;
    }();
    // The array doesn't check its index: race 0 would become a huge number after the cast. Callers
    // have to bring a race from 1 to 6.
    return cards[static_cast<std::size_t>(race - 1)];
}

namespace {

// Which scale the figures are on, and on the real results' what they rest on.
std::string ScaleJson(TBetType t, const TPoolFit* today)
{
    // The fit is looked up again instead of using today, because today is null on the rule scale
    // while the basis and the pooled flag are still reported. Without a fit the basis is null and
    // pooled is false. The text starts with a comma, so it must follow an earlier member.
    const auto& fit = LearnedModel().Fits[t];
    return ",\"realResults\":" + std::string(today ? "true" : "false") + ",\"basis\":" + (fit ? Json(TodayBasis(*fit)) : "null") +
           ",\"pooled\":" + (fit && fit->Pooled ? "true" : "false");
}

// A read-only reference into the stored card: it shows later changes and must not be kept as a
// snapshot.
const TLegCard& CardOf(int race) { return StoredCard(race).Card; }

// Gives one of two shapes without braces: the winning count and payout when the estimate was
// computed, otherwise the report alone. The page can tell a failed row or cell by the presence of
// "report".
std::string EstimateJson(bool computed, const TPayoutEstimate& estimate, const std::string& report)
{
    if (computed)
        return "\"winningCount\":" + Json(FormatWinningCount(estimate.WinningCount)) +
               ",\"payout\":" + Json(FormatPayout(estimate.PayoutPerWin));
    return "\"report\":" + Json(report);
}

}  // namespace

extern "C" {

// Gathers the captions, limits and choices the page needs into one object. Nothing here depends on
// the stored cards; the sole input is the decimal separator, used for the example texts and the
// fields' zero texts.
ALTILI_EXPORT const char* altili_rules(const char* decimalSeparator)
{
    std::string json = "{\"pools\":[";
    for (TBetType t : AllBetTypes) {
        const TExampleRow& example = ExampleRows[t];
        if (t != AllBetTypes.front()) json += ',';
        json += "{\"caption\":" + Json(BetTypes[t].Caption) + ",\"legs\":[";
        // The first leg is recognised by its value and not by its position, which holds as long as
        // no race number occurs twice in the list.
        for (int race : LegFieldsOf(t)) json += (race == LegFieldsOf(t).front() ? "" : ",") + std::to_string(race);
        // For each number of legs to run, the sets of legs the chooser lists, as shown and as heard.
        json += "],\"legSets\":[";
        // The sets for a given number of legs stand at index count - 1, so the sets of two legs
        // are the second list.
        for (int count = 1; count <= BetTypes[t].Legs; ++count) {
            json += count > 1 ? ",[" : "[";
            // The sets are held in a named variable because the loop below compares addresses with
            // sets.data(); both must refer to the same storage.
            const auto sets = OpenLegSets(t, count);
            for (const auto& set : sets) {
                json += (&set == sets.data() ? "{\"races\":[" : ",{\"races\":[");
                for (int race : set) json += (race == set.front() ? "" : ",") + std::to_string(race);
                json += "],\"label\":" + Json(OpenLegsLabel(set)) + ",\"spoken\":" + Json(OpenLegsLabel(set, true)) + "}";
            }
            json += "]";
        }
        json += "],\"keepsAmount\":" + std::string(SelectionKeepsAmount(t) ? "true" : "false") + ",\"example\":{\"races\":[";
        for (std::size_t race = 0; race < example.Races.size(); ++race)
            json += (race ? "," : "") + Json(ExampleText(example.Races[race], decimalSeparator));
        json += "],\"amount\":" + Json(example.Amount) + ",\"payoutCaption\":" + Json(example.PayoutCaption) + "}}";
    }
    json += "],\"hippodromes\":[";
    for (const THippodrome& h : Hippodromes) json += (&h == Hippodromes.data() ? "" : ",") + Json(h.Name);
    json += "],\"initialPoolDivisor\":" + std::to_string(InitialPoolDivisor);
    json += ",\"fields\":{";
    // The names already carry their commas and are picked by the kind's number. This needs fkRace,
    // fkAmount and fkPrice to be 0, 1 and 2, and fkRace to come first in the loop; another order
    // would misplace a comma.
    for (TFieldKind kind : {fkRace, fkAmount, fkPrice}) {
        static constexpr std::array<std::string_view, 3> names{"\"race\"", ",\"amount\"", ",\"price\""};
        json += std::string(names[kind]) + ":{\"maxLength\":" + std::to_string(FieldRules[kind].MaxLength) +
                ",\"zeroText\":" + Json(FieldTextForValue(kind, 0, decimalSeparator)) + "}";
    }
    json += "},\"texts\":{\"missingInput\":" + Json(MissingInputMessage) + ",\"winningCount\":" + Json(WinningCountCaption) +
            ",\"payout\":" + Json(PayoutCaption) + "}";
    json += ",\"willPays\":{\"maxHorses\":" + std::to_string(MaxHorses) + ",\"raceLabels\":[";
    for (int race = 1; race <= 6; ++race) json += (race > 1 ? "," : "") + Json(RaceLabel(race));
    // The names as they are said: the page shows them so, and so they are heard.
    // Each leg's horses' group, named as it is heard.
    json += "],\"legGroupTitles\":[";
    for (int race = 1; race <= 6; ++race) json += (race > 1 ? "," : "") + Json(LegGroupTitle(race, true));
    json += "],\"spokenRaceLabels\":[";
    for (int race = 1; race <= 6; ++race) json += (race > 1 ? "," : "") + Json(SpokenRaceLabel(race));
    json += "],\"texts\":{\"title\":" + Json(WillPaysTitle) + ",\"openLeg\":" + Json(OpenLegCaption) +
            ",\"horseAgfs\":" + Json(HorseAgfsCaption) + ",\"horse\":" + Json(HorseColumn) + ",\"agf\":" + Json(AgfColumn) +
            ",\"winningCount\":" + Json(WinningCountColumn) + ",\"payout\":" + Json(PayoutColumn) + ",\"total\":" + Json(TotalRow) +
            ",\"noPool\":" + Json(NoPoolMessage) + ",\"noHorse\":" + Json(NoHorseMessage) + ",\"scratched\":" + Json(ScratchedColumn) +
            ",\"ekuri\":" + Json(EkuriColumn) + ",\"substitute\":" + Json(SubstituteCaption) +
            ",\"substituteRule\":" + Json(SubstituteRule) + ",\"sharedWinnerHint\":" + Json(SharedWinnerHint) +
            ",\"legCount\":" + Json(LegCountCaption) + ",\"openLegs\":" + Json(OpenLegsCaption) + ",\"pairTitle\":" + Json(PairPaysTitle) +
            "}";
    // Runs from 0 up to and including MaxEkuris, so the list has one entry more than MaxEkuris and
    // a text's index equals its ekuri number.
    std::vector<std::string> choices;
    for (int ekuri = 0; ekuri <= MaxEkuris; ++ekuri) choices.push_back(EkuriChoice(ekuri));
    // The default choice is asked for with 0 here, since no card is read. The table and ticket
    // answers later send the text again with the default found on the card.
    json += ",\"ekuriChoices\":" + JsonList(choices) + ",\"defaultChoice\":" + Json(DefaultSubstituteChoice(0)) + ",\"horseNames\":[";
    // Each horse's controls as a screen reader names them.
    for (int horse = 1; horse <= MaxHorses; ++horse)
        json += (horse > 1 ? ",{\"agf\":" : "{\"agf\":") + Json(HorseControlName(horse, AgfControl)) +
                ",\"scratched\":" + Json(HorseControlName(horse, ScratchedControl)) +
                ",\"ekuri\":" + Json(HorseControlName(horse, EkuriControl)) + ",\"mark\":" + Json(MarkControlName(horse)) + "}";
    json += "]},\"ticket\":{\"title\":" + Json(TicketTitle) + ",\"unitPrice\":" + Json(UnitPriceCaption) +
            ",\"misli\":" + Json(MisliCaption) + ",\"allHorses\":" + Json(AllHorsesCaption) + ",\"markColumn\":" + Json(MarkColumn) +
            ",\"hint\":" + Json(TicketHint) + ",\"combinations\":" + Json(CombinationsCaption) + ",\"cost\":" + Json(CostCaption) +
            ",\"chance\":" + Json(ChanceCaption) + ",\"market\":" + Json(MarketWords) + ",\"lowest\":" + Json(LowestCaption) +
            ",\"median\":" + Json(MedianCaption) + ",\"highest\":" + Json(HighestCaption) + ",\"profit\":" + Json(ProfitCaption) +
            ",\"chart\":" + Json(ChartTitle) + ",\"range\":" + Json(RangeColumn) + ",\"chanceColumn\":" + Json(ChanceColumn) + "}";
    json += ",\"realResults\":{\"title\":" + Json(RealResultsTitle) + ",\"intro\":" + Json(RealResultsIntro) +
            ",\"dropHint\":" + Json(DropHint) + ",\"openFile\":" + Json(OpenResultFile) + ",\"pasted\":" + Json(PastedCaption) +
            ",\"addPasted\":" + Json(AddPastedCaption) + ",\"pastedSource\":" + Json(PastedSource) + ",\"added\":" + Json(AddedCaption) +
            ",\"nothingAdded\":" + Json(NothingAdded) + ",\"removeOne\":" + Json(RemoveOne) +
            ",\"picturePool\":" + Json(PicturePoolCaption) + ",\"drawing\":" + Json(PictureDrawingWord) + ",\"notKept\":" + Json(NotKept) +
            ",\"todayCaption\":" + Json(TodayCaption) + ",\"none\":" + Json(NoRealResultsMessage) +
            ",\"scaleCaption\":" + Json(ScaleCaption) + ",\"realScale\":" + Json(RealScale) + ",\"ruleScale\":" + Json(RuleScale) +
            ",\"ruleScaleNote\":" + Json(RuleScaleNote) + "}";
    // BudgetRulesJson brings its own braces, so the brace added here closes the whole answer.
    json += ",\"budget\":" + BudgetRulesJson() + "}";
    return Answer(std::move(json));
}

ALTILI_EXPORT int altili_may_type(int kind, const char* text, int selectionStart, int selectionEnd, const char* typed,
                                  const char* decimalSeparator)
{
    // An unknown kind is refused before the cast, and the answer is then the same 0 as for text
    // that may not be typed.
    if (kind != fkRace && kind != fkAmount && kind != fkPrice) return 0;
    // Negative positions become 0 before the cast, as -1 would turn into a huge unsigned position.
    // The texts are converted to UTF-16 first so that the positions count the same units as the
    // texts.
    return MayType(static_cast<TFieldKind>(kind), Utf8ToUtf16(text), static_cast<std::size_t>(std::max(selectionStart, 0)),
                   static_cast<std::size_t>(std::max(selectionEnd, 0)), Utf8ToUtf16(typed), Utf8ToUtf16(decimalSeparator))
               ? 1
               : 0;
}

ALTILI_EXPORT const char* altili_complete(const char* typedPart)
{
    const auto completion = CompleteHippodrome(Utf8ToUtf16(typedPart));
    // No completion is answered with a bare JSON null and not with an object, so the page must
    // test for it before reading members.
    if (!completion) return Answer("null");
    // The rest's start is counted in the UTF-16 text, not in the UTF-8 bytes sent here. A "ş"
    // counts as one UTF-16 unit but takes two bytes in UTF-8, so the number must not be used as a
    // byte offset.
    return Answer("{\"item\":" + std::to_string(completion->Item) + ",\"text\":" + Json(Utf16ToUtf8(completion->Text)) +
                  ",\"restStart\":" + std::to_string(completion->RestStart) + "}");
}

ALTILI_EXPORT int altili_resolve_hippodrome(const char* name, int poolDivisor)
{
    // ResolveHippodrome works on a variable passed by reference, so the caller's divisor is copied
    // into a local one that also serves as the starting value.
    std::int32_t divisor = poolDivisor;
    ResolveHippodrome(name, divisor);
    return divisor;
}

ALTILI_EXPORT const char* altili_calculate(int pool, const char* race1, const char* race2, const char* race3, const char* race4,
                                           const char* race5, const char* race6, const char* amount, const char* hippodrome,
                                           int poolDivisor, const char* decimalSeparator)
{
    // The divisor is settled before the pool is checked because the answer reports it in each
    // outcome, even when no valid pool is chosen.
    std::int32_t divisor = poolDivisor;
    ResolveHippodrome(hippodrome, divisor);
    std::string json = "{\"poolDivisor\":" + std::to_string(divisor) + ",";
    if (!ValidPool(pool)) return Answer(json + "\"outcome\":\"none\"}");
    const auto t = static_cast<TBetType>(pool);
    // The try block covers both the rule's estimate and today's. An EEstimateError from either
    // gives the "error" outcome for the whole answer. The text in json isn't changed inside the
    // block, so the handler can still build on its opening part.
    try {
        const TCalculation calculation =
            Calculate(t, {race1, race2, race3, race4, race5, race6}, amount, DivisorFor(t, divisor), decimalSeparator);
        // The estimate is read after this check, so unfilled input ends as "missing" and its
        // figures are not formatted.
        if (!calculation.Filled) return Answer(json + "\"outcome\":\"missing\",\"message\":" + Json(MissingInputMessage) + "}");
        const auto& fit = LearnedModel().Fits[t];
        // There is no scale argument here: today's figures are sent beside the rule's whenever the
        // pool has a fit. The member is null when there is no fit or when CalculateToday gives no
        // result.
        const auto today =
            fit ? CalculateToday(*fit, t, {race1, race2, race3, race4, race5, race6}, amount, decimalSeparator) : std::nullopt;
        return Answer(json + "\"outcome\":\"result\",\"winningCount\":" + Json(FormatWinningCount(calculation.Estimate.WinningCount)) +
                      ",\"payout\":" + Json(FormatPayout(calculation.Estimate.PayoutPerWin)) +
                      ",\"today\":" + (today ? TodayJson(*today, *fit, decimalSeparator) : std::string("null")) + "}");
    } catch (const EEstimateError& error) {
        return Answer(json + "\"outcome\":\"error\",\"report\":" + Json(ErrorReportText(error.what())) + "}");
    }
}

ALTILI_EXPORT const char* altili_will_pays(int pool, int openRace, const char* race1, const char* race2, const char* race3,
                                           const char* race4, const char* race5, const char* race6, const char* amount,
                                           const char* hippodrome, int poolDivisor, const char* decimalSeparator, int scale)
{
    std::int32_t divisor = poolDivisor;
    ResolveHippodrome(hippodrome, divisor);
    if (!ValidPool(pool)) return Answer("{\"outcome\":\"none\",\"message\":" + Json(NoPoolMessage) + "}");
    const auto t = static_cast<TBetType>(pool);
    // The card is chosen by the leg OpenLegOf settles on, which is also the race reported back.
    // The page should follow "openRace" in the answer and not the number it sent.
    const TLegCard& card = CardOf(OpenLegOf(t, openRace));
    const TPoolFit* today = TodayFit(t, scale);
    const TWillPays table = CalculateWillPays(t, openRace, {race1, race2, race3, race4, race5, race6}, amount, DivisorFor(t, divisor), card,
                                              decimalSeparator, today);
    // These members come before the check for filled input, so the page can show the share sum,
    // the default substitute and the problems even while other fields are missing.
    std::string json =
        "{\"openRace\":" + std::to_string(OpenLegOf(t, openRace)) +
        ",\"currentRowNote\":" + Json(CurrentRowNote(RaceLabel(OpenLegOf(t, openRace)))) +
        ",\"spokenCurrentRowNote\":" + Json(CurrentRowNote(SpokenRaceLabel(OpenLegOf(t, openRace)))) +
        ",\"agfSum\":" + Json(FormatFloat(table.AgfSum, decimalSeparator)) + ",\"substitute\":" + std::to_string(table.Substitute) +
        ",\"defaultChoice\":" + Json(DefaultSubstituteChoice(table.DefaultSubstitute)) + ",\"problems\":" + JsonList(table.Problems) + ",";
    if (!table.Filled) return Answer(json + "\"outcome\":\"missing\",\"message\":" + Json(MissingInputMessage) + "}");
    json += "\"outcome\":\"result\",\"winningCountSum\":" + Json(FormatWinningCount(table.WinningCountSum)) + ",\"rows\":[";
    for (const TWillPayRow& row : table.Rows) {
        // The AGF text is fetched by the row's own horse number and not by the row's position, so
        // it stays right if the rows skip a horse or come in another order.
        json += (&row == table.Rows.data() ? "{" : ",{") + std::string("\"horse\":") + std::to_string(row.Horse) +
                ",\"agf\":" + Json(card.Horses[static_cast<std::size_t>(row.Horse - 1)].Agf) + ",\"share\":" + Json(row.Share) +
                ",\"note\":" + Json(ShareNote(row.WithEkuri, row.WithScratched)) + ",\"current\":" + (row.Current ? "true" : "false");
        json += "," + EstimateJson(row.Computed, row.Estimate, row.Report);
        // On the rule scale the member is absent. On the real results' scale it is present in each
        // row, as null where the row has no figure of today.
        if (today) json += ",\"today\":" + (row.Today ? TodayJson(*row.Today, *today, decimalSeparator) : std::string("null"));
        json += "}";
    }
    return Answer(json + "]" + ScaleJson(t, today) + "}");
}

ALTILI_EXPORT const char* altili_pair_pays(int pool, int firstRace, int secondRace, const char* race1, const char* race2, const char* race3,
                                           const char* race4, const char* race5, const char* race6, const char* amount,
                                           const char* hippodrome, int poolDivisor, const char* decimalSeparator, int scale)
{
    std::int32_t divisor = poolDivisor;
    ResolveHippodrome(hippodrome, divisor);
    if (!ValidPool(pool)) return Answer("{\"outcome\":\"none\",\"message\":" + Json(NoPoolMessage) + "}");
    const auto t = static_cast<TBetType>(pool);
    // The settled legs a and b choose both the calculation and the two cards. The answer names the
    // races from the matrix, so the page's rows and columns follow the result.
    const auto [a, b] = OpenLegsOf(t, firstRace, secondRace);
    const TPoolFit* today = TodayFit(t, scale);
    const TPairPays matrix = CalculatePairPays(t, a, b, {race1, race2, race3, race4, race5, race6}, amount, DivisorFor(t, divisor),
                                               CardOf(a), CardOf(b), decimalSeparator, today);
    std::string json = "{\"firstRace\":" + std::to_string(matrix.FirstRace) + ",\"secondRace\":" + std::to_string(matrix.SecondRace) +
                       ",\"legs\":" + Json(OpenLegsLabel(matrix.FirstRace, matrix.SecondRace)) +
                       ",\"rowNote\":" + Json(CurrentRowNote(RaceLabel(matrix.FirstRace))) +
                       ",\"columnNote\":" + Json(CurrentRowNote(RaceLabel(matrix.SecondRace))) +
                       ",\"firstDefaultChoice\":" + Json(DefaultSubstituteChoice(matrix.First.DefaultSubstitute)) +
                       ",\"secondDefaultChoice\":" + Json(DefaultSubstituteChoice(matrix.Second.DefaultSubstitute)) +
                       ",\"problems\":" + JsonList(matrix.Problems) + ",";
    if (!matrix.Filled) return Answer(json + "\"outcome\":\"missing\",\"message\":" + Json(MissingInputMessage) + "}");
    // Each horse with its share, whether its field is marked, and its header as a screen reader hears it.
    const auto horses = [](int race, const TLegShares& leg, const std::vector<bool>& current) {
        std::string list = "[";
        // The marks in current are read with the index of the shares, so the two lists must be
        // equally long and in the same order. The list can be used for rows and columns alike, as
        // the caller passes the race.
        for (std::size_t i = 0; i < leg.Shares.size(); ++i) {
            const TLegShare& share = leg.Shares[i];
            list += (i ? ",{" : "{") + std::string("\"horse\":") + std::to_string(share.Horse) + ",\"share\":" + Json(share.Text) +
                    ",\"note\":" + Json(ShareNote(share.WithEkuri, share.WithScratched)) +
                    ",\"current\":" + (current[i] ? "true" : "false") + ",\"name\":" + Json(PairHeaderName(race, share.Horse, current[i])) +
                    "}";
        }
        return list + "]";
    };
    json += "\"outcome\":\"result\",\"rows\":" + horses(matrix.FirstRace, matrix.First, matrix.CurrentRows) +
            ",\"columns\":" + horses(matrix.SecondRace, matrix.Second, matrix.CurrentColumns) + ",\"cells\":[";
    // Cells are sent as a list of rows without horse numbers. The page has to pair them by
    // position with the "rows" and "columns" lists above.
    for (const auto& row : matrix.Cells) {
        json += &row == matrix.Cells.data() ? "[" : ",[";
        for (const TPairCell& cell : row) {
            json += (&cell == row.data() ? "{" : ",{") + EstimateJson(cell.Computed, cell.Estimate, cell.Report);
            // The spoken name is built from the estimate, so a cell that wasn't computed has none
            // and carries its report instead.
            json += cell.Computed ? ",\"name\":" + Json(PairCellName(cell.Estimate)) : std::string();
            if (today) json += ",\"today\":" + (cell.Today ? TodayJson(*cell.Today, *today, decimalSeparator) : std::string("null"));
            json += "}";
        }
        json += "]";
    }
    return Answer(json + "]" + ScaleJson(t, today) + "}");
}

ALTILI_EXPORT void altili_set_card_horse(int race, int horse, const char* agf, int scratched, int ekuri, int marked)
{
    // A race or horse out of range changes nothing, and the page isn't told. The check must come
    // before StoredCard, which doesn't check the race.
    if (race < 1 || race > 6 || horse < 1 || horse > MaxHorses) return;
    TTicketLeg& card = StoredCard(race);
    // The horse's whole entry is replaced, and its mark with it. A call that means to change one
    // of these values must send the others again as they stand.
    card.Card.Horses[static_cast<std::size_t>(horse - 1)] = {agf, scratched != 0, ekuri};
    card.Marks[static_cast<std::size_t>(horse - 1)] = marked != 0;
}

ALTILI_EXPORT void altili_set_card_substitute(int race, int substitute)
{
    // The substitute belongs to the whole card and is kept apart from the horses, so setting a
    // horse leaves it as it is.
    if (race >= 1 && race <= 6) StoredCard(race).Card.Substitute = substitute;
}

ALTILI_EXPORT const char* altili_ticket(int pool, int openRaces, const char* race1, const char* race2, const char* race3, const char* race4,
                                        const char* race5, const char* race6, const char* amount, const char* hippodrome, int poolDivisor,
                                        const char* unitPrice, const char* misli, const char* decimalSeparator, int scale)
{
    std::int32_t divisor = poolDivisor;
    ResolveHippodrome(hippodrome, divisor);
    if (!ValidPool(pool)) return Answer("{\"outcome\":\"none\",\"message\":" + Json(NoPoolMessage) + "}");
    const auto t = static_cast<TBetType>(pool);
    const std::vector<int> races = LegsToRunOfBits(t, openRaces);
    std::vector<TTicketLeg> legs;
    // The cards are copied in the order of races, so legs[i] belongs to races[i]. Later code
    // relies on this when it writes the legs.
    for (int race : races) legs.push_back(StoredCard(race));
    const TPoolFit* today = TodayFit(t, scale);
    const TTicket ticket = CalculateTicket(t, races, {race1, race2, race3, race4, race5, race6}, amount, DivisorFor(t, divisor), legs,
                                           unitPrice, misli, decimalSeparator, today);
    // Unlike Percent in the budget functions, this text starts with a comma, so it has to follow
    // another member of the same object.
    const auto percent = [&](const TWideCount& mass, const TWideCount& of) {
        const double chance = ChanceOf(mass, of);
        return ",\"percent\":" + Json(FormatChancePercent(chance, decimalSeparator)) + ",\"value\":" + FormatFloat(chance, ".");
    };
    // The fallback message goes into the shown text and the announcement alone. The "cost" member
    // stays null, so the page can still tell that there is no cost.
    const std::string costText = ticket.Cost ? *ticket.Cost + " tl" : std::string(NoUnitPriceMessage);
    std::string json = "{\"races\":[";
    for (int race : ticket.Races) json += (race == ticket.Races.front() ? "" : ",") + std::to_string(race);
    // Each leg's substitute chooser names the horse its default takes.
    json += "],\"legs\":[";
    // Each card is read once more for its default substitute, because the page needs the chooser's
    // text even when the ticket has problems. The count of marked horses goes with it.
    for (std::size_t i = 0; i < legs.size(); ++i) {
        const TLegShares leg = ReadLegCard(legs[i].Card, decimalSeparator);
        json += (i ? ",{" : "{") + std::string("\"race\":") + std::to_string(races[i]) +
                ",\"defaultChoice\":" + Json(DefaultSubstituteChoice(leg.DefaultSubstitute)) +
                ",\"marked\":" + std::to_string(std::count(legs[i].Marks.begin(), legs[i].Marks.end(), true)) + "}";
    }
    json += "],\"problems\":" + JsonList(ticket.Problems) + ",\"notes\":" + JsonList(ticket.Notes) +
            ",\"combinations\":" + Json(std::to_string(ticket.Combinations)) + ",\"cost\":" + (ticket.Cost ? Json(*ticket.Cost) : "null") +
            ",\"costText\":" + Json(costText);
    const double chance = ChanceOf(ticket.CoveredMass, ticket.RunningMass);
    // With problems the chance text is left empty, so the announcement carries no percentage,
    // though the chance itself has been worked out by then.
    const std::string chanceText = ticket.Problems.empty() ? FormatChancePercent(chance, decimalSeparator) : std::string();
    json += ",\"announcement\":" + Json(TicketAnnouncement(ticket.Combinations, costText, chanceText));
    json += ScaleJson(t, today);
    // The order of the two early exits matters. Problems stop the answer before the chance;
    // unfilled fields stop it after, so the chance is shown as soon as the marks allow it, without
    // the amount or the prices being complete.
    if (!ticket.Problems.empty()) return Answer(json + ",\"outcome\":\"none\"}");
    json += ",\"chance\":{\"oneIn\":" + Json(FormatChanceOneIn(chance, decimalSeparator)) +
            percent(ticket.CoveredMass, ticket.RunningMass) + "}";
    if (!ticket.Filled) return Answer(json + ",\"outcome\":\"missing\",\"message\":" + Json(MissingInputMessage) + "}");
    json += ",\"outcome\":\"result\"";
    // Writes one outcome as a member with a leading comma, or as null when the ticket has none. On
    // the real results' scale the figures are the return and today's estimate; on the rule scale
    // they are the return, the winning count and the payout.
    const auto outcome = [&](const char* name, const std::optional<TTicketOutcome>& o) {
        if (!o) return ",\"" + std::string(name) + "\":null";
        std::string horses = "[";
        for (std::size_t i = 0; i < o->Horses.size(); ++i) horses += (i ? "," : "") + std::to_string(o->Horses[i]);
        const std::string figures = today ? ",\"return\":" + Json(ReturnText(ticket, *o, decimalSeparator)) +
                                                ",\"today\":" + TodayJson(o->Today, *today, decimalSeparator)
                                          : ",\"return\":" + Json(ReturnText(ticket, *o, decimalSeparator)) +
                                                ",\"winningCount\":" + Json(FormatWinningCount(o->Estimate.WinningCount)) +
                                                ",\"payout\":" + Json(FormatPayout(o->Estimate.PayoutPerWin));
        return ",\"" + std::string(name) + "\":{\"horses\":" + horses + "],\"label\":" + Json(OutcomeHorses(ticket.Races, o->Horses)) +
               figures + ",\"returnKurus\":" + Json(TWideCount(o->ReturnKurus).ToString()) +
               ",\"combinations\":" + std::to_string(o->Combinations) + "}";
    };
    json += outcome("lowest", ticket.Lowest) + outcome("median", ticket.Median) + outcome("highest", ticket.Highest);
    // "ofHits" is a ready text, while the percentage beside it is taken against RunningMass like
    // the ticket's chance. Without a ProfitMass the member is null, whereas altili_budget_ticket
    // leaves it out.
    json += ",\"profit\":" + (ticket.ProfitMass ? "{\"ofHits\":" + Json(ProfitOfHits(ticket, decimalSeparator)) +
                                                      percent(*ticket.ProfitMass, ticket.RunningMass) + "}"
                                                : std::string("null"));
    json += ",\"bins\":[";
    // The limits go out twice: as texts to show and as whole numbers of tenths, so 12.5 is sent as
    // 125 and needs no decimal mark. The bins' percentages use the same RunningMass as the chance.
    for (const TTicketBin& bin : ticket.Bins)
        json += (&bin == ticket.Bins.data() ? "{" : ",{") + std::string("\"range\":") +
                Json(FormatRange(bin.FromTenths, bin.ToTenths, decimalSeparator)) +
                ",\"from\":" + Json(AxisLabel(bin.FromTenths, decimalSeparator)) +
                ",\"fromTenths\":" + TWideCount(bin.FromTenths).ToString() + ",\"toTenths\":" + TWideCount(bin.ToTenths).ToString() +
                percent(bin.Mass, ticket.RunningMass) + "}";
    json += "]";
    // The member appears only when CostMarkOf finds a mark, so the page must allow for its
    // absence. The side is sent as the number of its enum value, which ties the page to the order
    // of that enum.
    if (const std::optional<TCostMark> mark = CostMarkOf(ticket, decimalSeparator))
        json += ",\"costMark\":{\"side\":" + std::to_string(static_cast<int>(mark->Side)) + ",\"at\":" + FormatFloat(mark->At, ".") +
                ",\"label\":" + Json(mark->Label) + "}";
    json += ",\"apart\":[";
    // These entries carry a report in place of a range, with their number of outcomes and their
    // share of RunningMass.
    for (const TTicketApart& apart : ticket.Apart)
        json += (&apart == ticket.Apart.data() ? "{" : ",{") + std::string("\"report\":") + Json(apart.Report) +
                ",\"outcomes\":" + std::to_string(apart.Outcomes) + percent(apart.Mass, ticket.RunningMass) + "}";
    return Answer(json + "]}");
}

ALTILI_EXPORT const char* altili_spread_table(const char* pasted, int firstHorse, int legs)
{
    // The result is handed back without being stored: the cards change only when the page calls
    // the setters with the texts.
    const TPastedTable table = SpreadPastedTable(Utf8ToUtf16(pasted), firstHorse, legs);
    std::string json = "{\"table\":" + std::string(table.Table ? "true" : "false") + ",\"columns\":[";
    std::size_t filled = 0;
    for (const auto& column : table.Columns) {
        std::vector<std::string> texts;
        for (const std::u16string& text : column) texts.push_back(Utf16ToUtf8(text));
        // Adds up the cells over the columns for the notice: columns of 3 and 2 texts give 5. The
        // columns may differ in length, so the number can't be had from the column count alone.
        filled += texts.size();
        json += (&column == table.Columns.data() ? "" : ",") + JsonList(texts);
    }
    json += "],\"dropped\":" + std::to_string(table.Dropped) +
            ",\"notice\":" + Json(TablePasteNotice(table.Columns.size(), filled, table.Dropped));
    return Answer(json + "}");
}

ALTILI_EXPORT const char* altili_spread_paste(const char* pasted, int firstHorse)
{
    // The form for a single list of texts, with firstHorse passed on as the starting horse. As
    // with the table, the page gets the texts, the number dropped and a notice, and no card is
    // touched here.
    const TPastedAgfs spread = SpreadPastedAgfs(Utf8ToUtf16(pasted), firstHorse);
    std::string json = "{\"spread\":" + std::string(spread.Spread ? "true" : "false") + ",\"texts\":[";
    for (const std::u16string& text : spread.Texts) json += (&text == spread.Texts.data() ? "" : ",") + Json(Utf16ToUtf8(text));
    json += "],\"dropped\":" + std::to_string(spread.Dropped) + ",\"notice\":" + Json(PasteNotice(spread.Texts.size(), spread.Dropped));
    return Answer(json + "}");
}

}  // extern "C"
