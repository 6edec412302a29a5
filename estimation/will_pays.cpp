// SPDX-License-Identifier: MIT
#include "will_pays.h"

#include "number_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <utility>

// Turns a card of typed AGFs into tables of what the pool pays per winner, for one open leg or for
// a pair, and spreads pasted AGF columns and tables over the horse fields. The open legs are
// settled first, then ReadLegCard reduces a card to contradictions or to one winning share per
// running horse with an AGF. CalculateWithShares writes such shares into a copy of the race texts
// and runs Calculate, so a bad share becomes that row's or cell's report and the rest of the table
// goes on. Nothing is kept between calls. The remaining functions build the Turkish labels and
// notices.
std::vector<int> LegsToRunOf(TBetType t, std::span<const int> races)
{
    const auto legs = LegFieldsOf(t);
    // greater_equal makes a repeat count as not rising, so {5, 5} falls through to the last two
    // legs just as {6, 5} does.
    const bool rising = std::adjacent_find(races.begin(), races.end(), std::greater_equal<>()) == races.end();
    const bool allLegs =
        std::all_of(races.begin(), races.end(), [&](int race) { return std::find(legs.begin(), legs.end(), race) != legs.end(); });
    if (!races.empty() && rising && allLegs) return {races.begin(), races.end()};
    // An empty request still yields one leg, and a request for more legs than t has yields all of
    // them. The clamp needs t to have at least one leg.
    const std::size_t k = std::clamp<std::size_t>(races.size(), 1, legs.size());
    return {legs.end() - static_cast<std::ptrdiff_t>(k), legs.end()};
}

// One race gives k = 1 in the fallback, so the list has exactly one leg and front() is valid.
int OpenLegOf(TBetType t, int race) { return LegsToRunOf(t, std::array{race}).front(); }

bool HasAgf(std::string_view text, std::string_view decimalSeparator)
{
    // The second test keeps a wrong text in play: "abc" reads 0 as a field but is no decimal, so
    // it counts as entered and is reported later, while "0" is a decimal of value 0 and counts as
    // no AGF.
    return !text.empty() && (FieldValue(fkRace, text, decimalSeparator) != 0 || !ReadDecimal(text, decimalSeparator).has_value());
}

namespace {

// The running horse with the highest AGF, the lowest number on a tie; 0: none.
int DefaultSubstituteOf(const std::vector<THorseCard>& horses, std::string_view decimalSeparator)
{
    int best = 0;
    double bestValue = 0;
    for (std::size_t i = 0; i < horses.size(); ++i) {
        if (horses[i].Scratched || !HasAgf(horses[i].Agf, decimalSeparator)) continue;
        const auto value = ReadDecimal(horses[i].Agf, decimalSeparator);
        // The strict > leaves a tie with the lower number: 30, 30, 10 gives horse 1. The best == 0
        // test admits the first readable value whatever its sign. A text that is no number is
        // entered but cannot be compared, so it is passed over here.
        if (value && (best == 0 || *value > bestValue)) {
            best = static_cast<int>(i + 1);
            bestValue = *value;
        }
    }
    return best;
}

}  // namespace

// Works on a cleaned copy of the card: first the checks that fill Problems, then, if there are
// none, one share per running horse with an AGF, in number order. Substitute, DefaultSubstitute
// and AgfSum are set before the early return, so callers can show them beside the problems.
TLegShares ReadLegCard(const TLegCard& card, std::string_view decimalSeparator)
{
    TLegShares leg{{}, 0, 0, {}, 0};
    // Horses past MaxHorses are cut off here, so they take no part in sums, checks or shares, and
    // a substitute naming one of them is reported as having no AGF.
    std::vector<THorseCard> horses(card.Horses.begin(), card.Horses.begin() + std::min<std::ptrdiff_t>(std::ssize(card.Horses), MaxHorses));
    // Read once: every share below asks it of every horse.
    std::vector<bool> entered;
    for (const THorseCard& horse : horses) entered.push_back(HasAgf(horse.Agf, decimalSeparator));
    const auto has = [&](std::size_t i) { return entered[i]; };
    // An eküri outside 1..MaxEkuris is none.
    for (THorseCard& horse : horses)
        if (horse.Ekuri < 0 || horse.Ekuri > MaxEkuris) horse.Ekuri = 0;
    for (const THorseCard& horse : horses) leg.AgfSum += FieldValue(fkRace, horse.Agf, decimalSeparator);
    // One infinite or NaN field would spoil the whole sum, so the sum is dropped to 0.
    if (!std::isfinite(leg.AgfSum)) leg.AgfSum = 0;

    // The card must hold together before any share means anything.
    bool anyRunning = false, anyEntered = false;
    for (std::size_t i = 0; i < horses.size(); ++i) {
        // A scratched mate without an AGF is reported too. Once this check has passed, every
        // member of an eküri has an AGF to add.
        if (horses[i].Ekuri != 0 && !has(i)) leg.Problems.push_back(EkuriWithoutAgfMessage(static_cast<int>(i + 1)));
        anyEntered = anyEntered || has(i);
        anyRunning = anyRunning || (has(i) && !horses[i].Scratched);
    }
    leg.DefaultSubstitute = DefaultSubstituteOf(horses, decimalSeparator);
    leg.Substitute = leg.DefaultSubstitute;
    // A named horse replaces the default only after passing both checks. On a contradiction the
    // default stays in force and the problem line stops the shares. The test for a negative number
    // comes first because the cast to size_t would have wrapped it.
    if (card.Substitute != 0) {
        const auto named = static_cast<std::size_t>(card.Substitute - 1);
        if (card.Substitute < 0 || named >= horses.size() || !has(named))
            leg.Problems.push_back(SubstituteWithoutAgfMessage(card.Substitute));
        else if (horses[named].Scratched)
            leg.Problems.push_back(ScratchedSubstituteMessage(card.Substitute));
        else
            leg.Substitute = card.Substitute;
    }
    // A card with no AGF at all is merely empty: it gives no problem and no shares.
    if (anyEntered && !anyRunning) leg.Problems.push_back(std::string(AllScratchedMessage));
    // The shares below rely on a consistent card, so a single contradiction leaves Shares empty.
    if (!leg.Problems.empty()) return leg;

    // With AGFs 30, 20 (scratched) and 10 and no eküri, horse 1 is the default substitute: its
    // share adds 30 and 20 to 50 and counts horses 1 and 2. Horse 3 keeps its own 10, and horse 2
    // gets no share.
    for (std::size_t w = 0; w < horses.size(); ++w) {
        if (horses[w].Scratched || !has(w)) continue;
        // Whose combinations win with w: its eküri, and the scratched ones
        // when the substitute is among them. Their AGFs, where entered, are its share.
        const auto together = [&](std::size_t h) { return h == w || (horses[w].Ekuri != 0 && horses[h].Ekuri == horses[w].Ekuri); };
        TLegShare share{static_cast<int>(w + 1), {}, false, false, {}, {}};
        std::vector<std::string> terms;
        bool substituteWins = false;
        // Scratched mates are taken in here, as horses of the eküri. Two running mates each get
        // their own share with the same sum, so adding up the shares would count that eküri twice.
        for (std::size_t h = 0; h < horses.size(); ++h) {
            if (!together(h)) continue;
            share.Counted.push_back(static_cast<int>(h + 1));
            if (has(h)) terms.push_back(horses[h].Agf);
            substituteWins = substituteWins || static_cast<int>(h + 1) == leg.Substitute;
        }
        // Must be read before the scratched horses join terms, or their AGFs would pass for those
        // of mates.
        share.WithEkuri = terms.size() > 1;
        if (substituteWins) {
            for (std::size_t h = 0; h < horses.size(); ++h) {
                // Mates were counted in the first pass, and skipping them keeps a scratched mate
                // from being added twice.
                if (together(h) || !horses[h].Scratched) continue;
                share.Counted.push_back(static_cast<int>(h + 1));
                // A scratched horse with no AGF is still listed in Counted, but it adds no term
                // and does not set WithScratched.
                if (!has(h)) continue;
                terms.push_back(horses[h].Agf);
                share.WithScratched = true;
            }
        }
        // A lone AGF keeps its text as typed, number or not. A wrong one is left for
        // CalculateWithShares to report.
        if (terms.size() == 1) {
            share.Text = terms.front();
        } else if (auto sum = SumDecimalTexts(terms, decimalSeparator)) {
            share.Text = std::move(*sum);
        } else {
            // The first text that is no number, as "Hesapla" would name it.
            for (const std::string& term : terms)
                if (!TextToExtended(term, decimalSeparator)) {
                    // The exception is built only for its message, not thrown, so the report reads
                    // the same as a caught one and the other horses' shares still get made.
                    share.Report = ErrorReportText(EConvertError(term).what());
                    break;
                }
        }
        leg.Shares.push_back(std::move(share));
    }
    return leg;
}

namespace {

// The share is what the leg's race field reads now (its row or column is marked).
bool ReadsAsField(const TLegShare& share, double fieldValue, std::string_view decimalSeparator)
{
    // Compares values, not texts, so two spellings of one number match. A field reading 0 matches
    // nothing, which keeps an empty open leg from marking a row.
    const double value = FieldValue(fkRace, share.Text, decimalSeparator);
    return share.Report.empty() && value != 0 && value == fieldValue;
}

}  // namespace

// Takes races by value, so the shares overwrite a private copy and the caller's texts serve the
// next row or cell unchanged. The first share that already carries a Report decides the outcome
// before anything is computed.
TPairCell CalculateWithShares(TBetType t, std::array<std::string, 6> races, std::string_view amountText, std::int32_t divisor,
                              std::span<const std::pair<int, const TLegShare*>> shares, std::string_view decimalSeparator,
                              const TPoolFit* today)
{
    TPairCell outcome;
    for (const auto& [race, share] : shares)
        if (!share->Report.empty()) return {false, {}, share->Report, {}};
    try {
        for (const auto& [race, share] : shares) {
            // A text with no number in it at all reads 0, so "Hesapla" would
            // call it missing; here it is entered, and it is no number. A sum
            // of numbers that reads 0 can only come of pasted negative ones.
            if (FieldValue(fkRace, share->Text, decimalSeparator) == 0) {
                if (!ReadDecimal(share->Text, decimalSeparator)) throw EConvertError(share->Text);
                throw ERangeError();
            }
            races[static_cast<std::size_t>(race - 1)] = share->Text;
        }
        // Every field it checks reads non-zero, so it always computes.
        outcome.Estimate = Calculate(t, races, amountText, divisor, decimalSeparator).Estimate;
        outcome.Computed = true;
        // Runs on the same races as the estimate, shares included, so both figures describe the
        // same winners. Without a fit, Today stays empty.
        if (today) outcome.Today = CalculateToday(*today, t, races, amountText, decimalSeparator);
    } catch (const EEstimateError& error) {
        outcome.Report = ErrorReportText(error.what());
    }
    return outcome;
}

TWillPays CalculateWillPays(TBetType t, int openRace, const std::array<std::string, 6>& raceTexts, std::string_view amountText,
                            std::int32_t divisor, const TLegCard& card, std::string_view decimalSeparator, const TPoolFit* today)
{
    const TLegShares leg = ReadLegCard(card, decimalSeparator);
    TWillPays table{false, leg.Problems, {}, leg.Substitute, leg.DefaultSubstitute, leg.AgfSum, 0};
    const int open = OpenLegOf(t, openRace);
    // The open leg is passed as the one to leave out of the check, since each row supplies its
    // text.
    table.Filled = RequiredFieldsFilled(t, raceTexts, amountText, decimalSeparator, open);
    if (!table.Filled || !table.Problems.empty()) return table;

    const double openValue = FieldValue(fkRace, raceTexts[static_cast<std::size_t>(open - 1)], decimalSeparator);
    for (const TLegShare& share : leg.Shares) {
        TWillPayRow row{share.Horse, share.Text, share.WithEkuri, share.WithScratched, false, false, {}, {}, {}};
        row.Current = ReadsAsField(share, openValue, decimalSeparator);
        TPairCell outcome =
            CalculateWithShares(t, raceTexts, amountText, divisor, std::array{std::pair{open, &share}}, decimalSeparator, today);
        row.Computed = outcome.Computed;
        row.Estimate = outcome.Estimate;
        row.Report = std::move(outcome.Report);
        row.Today = outcome.Today;
        // Rows that hold a report have no figures and stay out of the sum.
        if (row.Computed) table.WinningCountSum += row.Estimate.WinningCount;
        table.Rows.push_back(std::move(row));
    }
    return table;
}

// Needs a bet type with at least two legs, since both elements are read. Equal or falling races
// give t's last two.
std::pair<int, int> OpenLegsOf(TBetType t, int firstRace, int secondRace)
{
    const std::vector<int> legs = LegsToRunOf(t, std::array{firstRace, secondRace});
    return {legs[0], legs[1]};
}

std::vector<std::vector<int>> OpenLegSets(TBetType t, int count)
{
    const auto legs = LegFieldsOf(t);
    std::vector<std::vector<int>> sets;
    std::vector<int> chosen;
    // Each set rising, the sets in the order of their first leg, then their second, ...
    const auto choose = [&](const auto& self, std::size_t from) -> void {
        if (static_cast<int>(chosen.size()) == count) {
            sets.push_back(chosen);
            return;
        }
        for (std::size_t i = from; i < legs.size(); ++i) {
            chosen.push_back(legs[i]);
            self(self, i + 1);
            chosen.pop_back();
        }
    };
    // A count of 0 would otherwise yield one empty set. A count above the number of legs runs out
    // of legs and yields none.
    if (count >= 1) choose(choose, 0);
    return sets;
}

// Reads both cards, then fills a matrix with a row per share of the earlier leg and a column per
// share of the later one. The marks are made before the early return, so they match Shares in
// length even when no cells follow. A cell's error stays in that cell.
TPairPays CalculatePairPays(TBetType t, int firstRace, int secondRace, const std::array<std::string, 6>& raceTexts,
                            std::string_view amountText, std::int32_t divisor, const TLegCard& first, const TLegCard& second,
                            std::string_view decimalSeparator, const TPoolFit* today)
{
    const auto [a, b] = OpenLegsOf(t, firstRace, secondRace);
    TPairPays matrix{false, {}, a, b, ReadLegCard(first, decimalSeparator), ReadLegCard(second, decimalSeparator), {}, {}, {}};
    // Each leg's contradictions, after its name.
    for (const auto& [race, leg] : {std::pair{a, &matrix.First}, std::pair{b, &matrix.Second}})
        for (const std::string& line : leg->Problems) matrix.Problems.push_back(RaceLabel(race) + ": " + line);
    const auto marks = [&](int race, const TLegShares& leg) {
        const double field = FieldValue(fkRace, raceTexts[static_cast<std::size_t>(race - 1)], decimalSeparator);
        std::vector<bool> current;
        for (const TLegShare& share : leg.Shares) current.push_back(ReadsAsField(share, field, decimalSeparator));
        return current;
    };
    matrix.CurrentRows = marks(a, matrix.First);
    matrix.CurrentColumns = marks(b, matrix.Second);  // one for each share, beside a problem too
    // Both open legs are filled by the pair itself.
    std::array<std::string, 6> filled = raceTexts;
    filled[static_cast<std::size_t>(a - 1)] = filled[static_cast<std::size_t>(b - 1)] = "1";
    matrix.Filled = RequiredFieldsFilled(t, filled, amountText, decimalSeparator);
    if (!matrix.Filled || !matrix.Problems.empty()) return matrix;

    for (const TLegShare& row : matrix.First.Shares) {
        std::vector<TPairCell>& cells = matrix.Cells.emplace_back();
        for (const TLegShare& column : matrix.Second.Shares)
            cells.push_back(CalculateWithShares(t, raceTexts, amountText, divisor, std::array{std::pair{a, &row}, std::pair{b, &column}},
                                                decimalSeparator, today));
    }
    return matrix;
}

TWillPays CalculateWillPays(TBetType t, int openRace, const std::array<std::string, 6>& raceTexts, std::string_view amountText,
                            std::int32_t divisor, std::span<const std::string> horseAgfTexts, std::string_view decimalSeparator,
                            const TPoolFit* today)
{
    TLegCard card;
    for (const std::string& text : horseAgfTexts) card.Horses.push_back({text, false, 0});
    return CalculateWillPays(t, openRace, raceTexts, amountText, divisor, card, decimalSeparator, today);
}

namespace {

// The range from tab to carriage return takes in line breaks, so a pasted column splits as a line
// does. The two no-break spaces are listed because they lie outside ASCII.
bool IsSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r') || c == u'\u00A0' || c == u'\u202F'; }

// A piece of a paste as a field takes it: cut to its length, never through a character.
std::u16string FieldPiece(std::u16string_view piece)
{
    const auto maxLength = static_cast<std::size_t>(FieldRules[fkRace].MaxLength);
    std::u16string kept(piece.substr(0, std::min(piece.size(), maxLength)));
    // A cut that falls inside a surrogate pair would leave its first half alone at the end, so
    // that half goes too and the piece ends one unit shorter. A piece that fits exactly is left as
    // it is.
    if (kept.size() == maxLength && piece.size() > maxLength && kept.back() >= 0xD800 && kept.back() <= 0xDBFF) kept.pop_back();
    return kept;
}

}  // namespace

TPastedAgfs SpreadPastedAgfs(std::u16string_view pasted, int firstHorse)
{
    TPastedAgfs out{std::any_of(pasted.begin(), pasted.end(), IsSpace), {}, 0};
    if (!out.Spread) return out;
    // Counts firstHorse itself: from horse 20 of 24 there is room for 5. A firstHorse past the
    // last leaves 0, and every piece is then dropped.
    const auto room = static_cast<std::size_t>(std::clamp(MaxHorses - firstHorse + 1, 0, MaxHorses));
    for (std::size_t i = 0; i < pasted.size();) {
        // A run of white space is one break, so no empty piece arises. A table differs: there an
        // empty cell keeps its place.
        if (IsSpace(pasted[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < pasted.size() && !IsSpace(pasted[end])) ++end;
        if (out.Texts.size() < room)
            out.Texts.push_back(FieldPiece(pasted.substr(i, end - i)));
        else
            ++out.Dropped;
        i = end;
    }
    return out;
}

TPastedTable SpreadPastedTable(std::u16string_view pasted, int firstHorse, int legs)
{
    TPastedTable out{pasted.find(u'\t') != std::u16string_view::npos, {}, 0};
    if (!out.Table) return out;
    // Lines, without the last one's break; each cell trimmed of spaces.
    std::vector<std::vector<std::u16string_view>> lines;
    // The <= lets the loop see the empty line after a final break, or an empty tail at the end of
    // the text. Such blank lines at the end are popped below, so they do not count as horses.
    for (std::size_t start = 0; start <= pasted.size();) {
        std::size_t end = pasted.find(u'\n', start);
        if (end == std::u16string_view::npos) end = pasted.size();
        std::u16string_view line = pasted.substr(start, end - start);
        // Text with CR LF breaks leaves the CR on the line once it is split at LF.
        if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
        std::vector<std::u16string_view>& cells = lines.emplace_back();
        for (std::size_t from = 0;;) {
            // find gives npos after the last tab, and min turns that into the line's end. A line
            // ending in a tab thus gets a last empty cell, and an empty line gets one empty cell.
            const std::size_t tab = std::min(line.find(u'\t', from), line.size());
            std::u16string_view cell = line.substr(from, tab - from);
            while (!cell.empty() && IsSpace(cell.front())) cell.remove_prefix(1);
            while (!cell.empty() && IsSpace(cell.back())) cell.remove_suffix(1);
            cells.push_back(cell);
            if (tab == line.size()) break;
            from = tab + 1;
        }
        start = end + 1;
    }
    while (!lines.empty() && lines.back().size() == 1 && lines.back().front().empty()) lines.pop_back();
    // A number as a race card writes one: digits, signs and separators, a digit among them.
    const auto number = [](std::u16string_view cell) {
        return std::any_of(cell.begin(), cell.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; }) &&
               std::all_of(cell.begin(), cell.end(),
                           [](char16_t c) { return (c >= u'0' && c <= u'9') || c == u',' || c == u'.' || c == u'+' || c == u'-'; });
    };
    const auto hasNumber = [&](const std::vector<std::u16string_view>& cells) { return std::any_of(cells.begin(), cells.end(), number); };
    // This is the first line to use, not the heading. A heading such as "5.koşu" has a digit but
    // also letters, so it does not count as a number. If no line has a number, the loop below does
    // not run and Columns stays empty.
    const auto header = std::find_if(lines.begin(), lines.end(), hasNumber);
    const auto room = static_cast<std::size_t>(std::clamp(MaxHorses - firstHorse + 1, 0, MaxHorses));
    const auto legRoom = static_cast<std::size_t>(std::max(legs, 0));
    for (auto line = header; line != lines.end(); ++line) {
        // Rows are counted from the first line with a number, so a blank or wordy line further
        // down still takes up a horse and those after it stay aligned.
        const auto row = static_cast<std::size_t>(line - header);
        for (std::size_t c = 0; c < line->size(); ++c) {
            if (row >= room || c >= legRoom) {
                // Empty cells outside the room lose nothing and are not counted.
                out.Dropped += (*line)[c].empty() ? 0 : 1;
                continue;
            }
            if (out.Columns.size() <= c) out.Columns.resize(c + 1);
            // Lines may differ in length. If the second line is the first to reach column 2, that
            // column grows to two rows and the first is left empty.
            out.Columns[c].resize(std::max(out.Columns[c].size(), row + 1));
            out.Columns[c][row] = FieldPiece((*line)[c]);
        }
    }
    return out;
}

std::string TablePasteNotice(std::size_t legs, std::size_t filled, std::size_t dropped)
{
    std::string notice = std::to_string(legs) + " ayakta " + std::to_string(filled) + " atın AGF'si yazıldı.";
    if (dropped > 0)
        notice += " " + std::to_string(dropped) + " değer bir ayağa ya da " + std::to_string(MaxHorses) + " ata sığmadı, alınmadı.";
    return notice;
}

std::string PasteNotice(std::size_t filled, std::size_t dropped)
{
    std::string notice = std::to_string(filled) + " atın AGF'si yazıldı.";
    if (dropped > 0) notice += " " + std::to_string(dropped) + " değer " + std::to_string(MaxHorses) + " ata sığmadı, alınmadı.";
    return notice;
}

std::string HorseControlName(int horse, std::string_view control) { return std::to_string(horse) + " numaralı at " + std::string(control); }

std::string EkuriChoice(int ekuri) { return ekuri == 0 ? std::string(NoEkuri) : std::to_string(ekuri); }

std::string DefaultSubstituteChoice(int horse)
{
    return horse == 0 ? std::string("En yüksek AGF") : "En yüksek AGF (" + std::to_string(horse) + ")";
}

// An empty text means the share is the horse's own AGF alone.
std::string ShareNote(bool withEkuri, bool withScratched)
{
    if (withEkuri && withScratched) return "eküri ile, koşmazlar dahil";
    if (withEkuri) return "eküri ile";
    return withScratched ? "koşmazlar dahil" : "";
}

std::string EkuriWithoutAgfMessage(int horse) { return std::to_string(horse) + " numaralı at eküride, ama AGF'si yok."; }

std::string SubstituteWithoutAgfMessage(int horse)
{
    return "Koşmazların sayıldığı at " + std::to_string(horse) + " numaralı at, ama AGF'si yok.";
}

std::string ScratchedSubstituteMessage(int horse)
{
    return "Koşmazların sayıldığı at " + std::to_string(horse) + " numaralı at, ama o da koşmaz.";
}

std::string RaceLabel(int race) { return std::to_string(race) + ".koşu"; }

std::string SpokenRaceLabel(int race)
{
    static constexpr std::array<std::string_view, 6> ordinals{"birinci", "ikinci", "üçüncü", "dördüncü", "beşinci", "altıncı"};
    // race must be 1 to 6. Anything else makes at() throw std::out_of_range, 0 included, as the
    // cast turns -1 into a huge index.
    return std::string(ordinals.at(static_cast<std::size_t>(race - 1))) + " koşu";
}

std::string CurrentRowNote(std::string_view raceLabel) { return std::string(raceLabel) + " alanındaki AGF"; }

std::string LegGroupTitle(int race, bool spoken)
{
    // Appended in place: GCC 12 takes the chain of + on a temporary for a copy out of bounds.
    std::string title(HorseAgfsCaption);
    title += ": ";
    title += spoken ? SpokenRaceLabel(race) : RaceLabel(race);
    return title;
}

std::string OpenLegsLabel(std::span<const int> races, bool spoken)
{
    const auto label = spoken ? SpokenRaceLabel : RaceLabel;
    std::string text;
    // The first label gets no separator, the last gets " ve " and those between get ", ", so 4, 5,
    // 6 reads "4.koşu, 5.koşu ve 6.koşu" and a single leg stands alone.
    for (std::size_t i = 0; i < races.size(); ++i) text += (i == 0 ? "" : i + 1 == races.size() ? " ve " : ", ") + label(races[i]);
    return text;
}

std::string OpenLegsLabel(int firstRace, int secondRace, bool spoken)
{
    // The array is named so that it outlives the span the other overload reads.
    const std::array races{firstRace, secondRace};
    return OpenLegsLabel(races, spoken);
}

std::string PairHeaderName(int race, int horse, bool current)
{
    std::string name = SpokenRaceLabel(race) + " " + std::to_string(horse);
    return current ? name + ", " + CurrentRowNote(SpokenRaceLabel(race)) : name;
}

std::string PairCellName(const TPayoutEstimate& estimate)
{
    return FormatPayout(estimate.PayoutPerWin) + ", " + FormatWinningCount(estimate.WinningCount);
}
