// SPDX-License-Identifier: MIT
#include "real_pools.h"

#include "calendar.h"
#include "form_rules.h"
#include "number_text.h"

#include <algorithm>
#include <array>

namespace {

// Turns CSV text into pool records and back. Reading splits the text into lines, maps the header's
// columns to a fixed order, and builds one pool with one combination from each row. Two rows of
// the same pool are then merged into one record. A row that fails adds a numbered problem and
// reading goes on, but a header lacking a column ends it. Writing uses the same column list, so
// its output reads back. The date, hippodrome and label together decide whether two pools are the
// same, both in the merge and when picking out newly added pools.
constexpr std::array<std::string_view, 4> KindTexts{"6li", "5li", "4lu", "3lu"};

// The order matches TColumn and the fields array in WritePoolTable, so a new column has to go into
// all three at the same place. The first name also marks a header line.
constexpr std::array<std::string_view, 13> Columns{
    "date",    "hippodrome", "pool",       "label_as_printed", "first_race",     "n_legs", "combination_as_printed",
    "leg_agf", "leg_ranks",  "favourites", "payout_tl",        "carryover_note", "source"};
// Indexes a row after ReadPoolTable has put it in the order of Columns, not as it stood in the
// file. cFavourites must be present in the header, but its value is not used: writing counts it
// again from the ranks.
enum TColumn {
    cDate,
    cHippodrome,
    cPool,
    cLabel,
    cFirstRace,
    cLegs,
    cCombination,
    cShares,
    cRanks,
    cFavourites,
    cPayout,
    cCarryover,
    cSource
};

// A CSV line's fields; a field in double quotes may hold commas and doubled quotes.
std::optional<std::vector<std::string>> SplitCsvLine(std::string_view line)
{
    // Starts with one empty field, so a line with n separating commas gives n + 1 fields, empty
    // ones included.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c != '"') {
                fields.back() += c;
            } else if (i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                // Steps over the second quote of a pair: "a""b" in the file becomes a"b.
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == '"' && fields.back().empty()) {
            // A quote opens a quoted field only while the field is still empty; later in an
            // unquoted field it is an ordinary character.
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    // Lines are cut at '\n' before they get here, so a quoted field cannot run on to the next
    // line.
    if (quoted) return std::nullopt;
    return fields;
}

// Quotes only where needed: 1,3/4 is written as "1,3/4", while 3/4 stays bare.
std::string CsvField(std::string_view text)
{
    if (text.find_first_of(",\"") == std::string_view::npos) return std::string(text);
    std::string out = "\"";
    for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + '"';
}

// Keeps empty parts, and empty text gives one empty part. "3//5" is thus three parts, so a leg
// left blank still counts and fails its own check instead of shifting the others.
std::vector<std::string> Split(std::string_view text, char at)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t to = text.find(at, from);
        parts.emplace_back(text.substr(from, to == std::string_view::npos ? std::string_view::npos : to - from));
        if (to == std::string_view::npos) return parts;
        from = to + 1;
    }
}

std::string Join(const std::vector<std::string>& parts, char with)
{
    std::string joined;
    for (std::size_t i = 0; i < parts.size(); ++i) joined += (i ? std::string(1, with) : std::string()) + parts[i];
    return joined;
}

std::optional<int> WholeNumber(std::string_view text)
{
    // Six digits at most keep the sum below within an int. Signs and spaces are refused too.
    if (text.empty() || text.size() > 6) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// A share or a payout as the table writes it: digits with a full stop, 0 or more.
bool IsAmount(std::string_view text)
{
    const auto value = ReadDecimal(text, ".");
    return !text.empty() && text.find_first_not_of("0123456789.") == std::string_view::npos && value && *value >= 0 && *value < 1e15;
}

bool IsWinnerList(std::string_view text)
{
    // An unreadable or empty number counts as 0 and fails, so "1,3" passes while "", "0" and
    // "1,,3" do not.
    const auto numbers = Split(text, ',');
    return std::all_of(numbers.begin(), numbers.end(), [](const std::string& n) { return WholeNumber(n).value_or(0) >= 1; });
}

// A row of the table as a pool with its one combination, or why it is not one.
std::optional<TRealPool> PoolOfRow(const std::vector<std::string>& f, std::string& why)
{
    // Stores the reason and returns the empty result, so each check below is a single return.
    const auto fail = [&](std::string text) -> std::optional<TRealPool> {
        why = std::move(text);
        return std::nullopt;
    };
    TRealPool pool;
    // These are read first and judged afterwards; when several are bad, the first failed check
    // gives the message.
    const auto day = DayOfIsoDate(f[cDate]);
    const auto kind = PoolOfKindText(f[cPool]);
    const auto first = WholeNumber(f[cFirstRace]);
    const auto legs = WholeNumber(f[cLegs]);
    if (!day) return fail("tarih (" + f[cDate] + ") okunamadı");
    if (!kind) return fail("havuz (" + f[cPool] + ") bilinmiyor");
    // Must follow the check of kind, whose value indexes BetTypes here.
    if (!legs || *legs != BetTypes[*kind].Legs) return fail("ayak sayısı (" + f[cLegs] + ") havuza uymuyor");
    if (!first || *first < 1) return fail("ilk koşu (" + f[cFirstRace] + ") okunamadı");
    if (f[cHippodrome].empty()) return fail("hipodrom yok");
    TPaidCombination paid;
    paid.Winners = Split(f[cCombination], '/');
    paid.Shares = Split(f[cShares], '/');
    const std::size_t n = static_cast<std::size_t>(*legs);
    if (paid.Winners.size() != n || !std::all_of(paid.Winners.begin(), paid.Winners.end(), IsWinnerList))
        return fail("kazanan kombinasyon (" + f[cCombination] + ") okunamadı");
    if (paid.Shares.size() != n || !std::all_of(paid.Shares.begin(), paid.Shares.end(), IsAmount))
        return fail("ayakların AGF'si (" + f[cShares] + ") okunamadı");
    if (!f[cRanks].empty()) {
        for (const std::string& rank : Split(f[cRanks], '/')) {
            const auto r = WholeNumber(rank);
            if (!r) return fail("sıralar (" + f[cRanks] + ") okunamadı");
            paid.Ranks.push_back(*r);
        }
        if (paid.Ranks.size() != n) return fail("sıralar (" + f[cRanks] + ") ayak sayısına uymuyor");
    } else {
        // Unknown ranks become one 0 for each leg, so Ranks has as many entries as Winners and
        // Shares either way.
        paid.Ranks.assign(n, 0);
    }
    // An empty payout stays unset, which is different from a payout of "0".
    if (!f[cPayout].empty()) {
        if (!IsAmount(f[cPayout])) return fail("ödeme (" + f[cPayout] + ") okunamadı");
        paid.Payout = f[cPayout];
    }
    pool.Date = f[cDate];
    pool.Day = *day;
    pool.Hippodrome = f[cHippodrome];
    pool.Pool = *kind;
    // The label is part of a pool's identity, so an empty one falls back to the kind's text, such
    // as "6li".
    pool.Label = f[cLabel].empty() ? std::string(PoolKindText(*kind)) : f[cLabel];
    pool.FirstRace = *first;
    pool.Combinations.push_back(std::move(paid));
    pool.Carryover = f[cCarryover];
    pool.Source = f[cSource];
    return pool;
}

}  // namespace

bool FitForLearning(const TRealPool& pool)
{
    // Refuses an empty list as well as a dead heat, which makes front() below valid.
    if (pool.Combinations.size() != 1) return false;
    const TPaidCombination& paid = pool.Combinations.front();
    // A table's amounts are digits and a full stop (as read or written here): above 0 when a digit is.
    const auto positive = [](const std::string& text) { return text.find_first_of("123456789") != std::string::npos; };
    // "0.05" counts as positive and "0.00" does not. The check for empty shares is needed because
    // all_of is true for an empty list.
    return paid.Payout && positive(*paid.Payout) && !paid.Shares.empty() && std::all_of(paid.Shares.begin(), paid.Shares.end(), positive);
}

// Compares the texts exactly, case included. The kind of pool is left out, so ReadPoolTable checks
// it separately before merging.
bool SamePool(const TRealPool& a, const TRealPool& b) { return a.Date == b.Date && a.Hippodrome == b.Hippodrome && a.Label == b.Label; }

// The enum's value is the index, so KindTexts must follow the order of TBetType.
std::string_view PoolKindText(TBetType t) { return KindTexts[t]; }

std::optional<TBetType> PoolOfKindText(std::string_view text)
{
    for (TBetType t : AllBetTypes)
        if (KindTexts[t] == text) return t;
    return std::nullopt;
}

std::string LabelInWords(std::string_view label)
{
    // Lowercasing goes by UTF-16 unit because letters such as İ take more than one byte in UTF-8.
    std::u16string text = Utf8ToUtf16(label);
    for (char16_t& c : text) c = TurkishLower(c);
    return Utf16ToUtf8(text);
}

TPoolTable ReadPoolTable(std::string_view csv)
{
    TPoolTable table;
    std::vector<std::string> lines = Split(csv, '\n');
    // For each entry of Columns, its position in the current table's lines; every header line sets
    // it anew.
    std::array<std::size_t, Columns.size()> at{};
    bool headed = false;
    for (std::size_t number = 1; number <= lines.size(); ++number) {
        std::string& line = lines[number - 1];
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The byte order mark has to go before the header is searched, or it would stick to the
        // first column's name.
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        // Blank lines are skipped but still counted, so reported numbers match the text. The empty
        // piece after a final newline ends here too.
        if (line.empty()) continue;
        const auto fields = SplitCsvLine(line);
        const std::string where = "Satır " + std::to_string(number) + ": ";
        // A line naming the columns begins a table: tables written one after another read as one.
        const bool header = !headed || (fields && std::find(fields->begin(), fields->end(), Columns[0]) != fields->end());
        // The first line that is not blank has to be a header; after that, a line is one when a
        // field is exactly "date".
        if (header) {
            // The columns by their names, in any order.
            for (std::size_t c = 0; c < Columns.size(); ++c) {
                const auto found =
                    fields ? std::find(fields->begin(), fields->end(), Columns[c]) : std::vector<std::string>::const_iterator{};
                if (!fields || found == fields->end()) {
                    table.Problems.push_back(where + "sütun adları yok (" + std::string(Columns[c]) + " bulunamadı); tablo okunamadı.");
                    // Without the full set of columns later rows cannot be placed, so reading
                    // stops; pools from earlier tables are still returned.
                    return table;
                }
                at[c] = static_cast<std::size_t>(found - fields->begin());
            }
            headed = true;
            continue;
        }
        // The furthest position used, plus one: with the last needed column at position 12, a row
        // needs 13 fields. Extra fields are ignored.
        const std::size_t needed = *std::max_element(at.begin(), at.end()) + 1;
        if (!fields || fields->size() < needed) {
            table.Problems.push_back(where + "sütunları eksik.");
            continue;
        }
        std::vector<std::string> ordered;
        for (std::size_t c = 0; c < Columns.size(); ++c) ordered.push_back((*fields)[at[c]]);
        std::string why;
        auto pool = PoolOfRow(ordered, why);
        if (!pool) {
            table.Problems.push_back(where + why + ".");
            continue;
        }
        // A second row of a pool is its second combination: a dead heat.
        const auto same = std::find_if(table.Pools.begin(), table.Pools.end(), [&](const TRealPool& p) { return SamePool(p, *pool); });
        // A merged row adds only its combination; first race, carryover and source stay those of
        // the first row. A third row, or one of another kind under the same label, is reported
        // instead.
        if (same == table.Pools.end())
            table.Pools.push_back(std::move(*pool));
        else if (same->Pool == pool->Pool && same->Combinations.size() < 2)
            same->Combinations.push_back(std::move(pool->Combinations.front()));
        else
            table.Problems.push_back(where + "bu havuz tabloda zaten var.");
    }
    if (!headed) table.Problems.push_back("Tablo boş.");
    return table;
}

std::string WritePoolTable(std::span<const TRealPool> pools)
{
    std::string csv;
    for (std::string_view column : Columns) csv += (csv.empty() ? "" : ",") + std::string(column);
    csv += '\n';
    // One row per combination, with the pool's own fields repeated; a pool without combinations
    // writes nothing.
    for (const TRealPool& pool : pools)
        for (const TPaidCombination& paid : pool.Combinations) {
            std::vector<std::string> ranks;
            int favourites = 0;
            for (int rank : paid.Ranks) {
                ranks.push_back(std::to_string(rank));
                favourites += rank == 1 ? 1 : 0;
            }
            // Ranks that are all 0 are written as an empty field and read back as zeros. With
            // ranks 1/3/0/1 the field is kept and favourites is 2.
            const bool ranked = std::any_of(paid.Ranks.begin(), paid.Ranks.end(), [](int rank) { return rank > 0; });
            const std::array<std::string, Columns.size()> fields{pool.Date,
                                                                 pool.Hippodrome,
                                                                 std::string(PoolKindText(pool.Pool)),
                                                                 pool.Label,
                                                                 std::to_string(pool.FirstRace),
                                                                 std::to_string(BetTypes[pool.Pool].Legs),
                                                                 Join(paid.Winners, '/'),
                                                                 Join(paid.Shares, '/'),
                                                                 ranked ? Join(ranks, '/') : std::string(),
                                                                 ranked ? std::to_string(favourites) : std::string(),
                                                                 paid.Payout.value_or(""),
                                                                 pool.Carryover,
                                                                 pool.Source};
            for (std::size_t c = 0; c < fields.size(); ++c) csv += (c ? "," : "") + CsvField(fields[c]);
            csv += '\n';
        }
    return csv;
}

std::vector<TRealPool> NewPools(std::span<const TRealPool> known, std::span<const TRealPool> added)
{
    std::vector<TRealPool> fresh;
    for (const TRealPool& pool : added) {
        const auto seen = [&](const TRealPool& p) { return SamePool(p, pool); };
        // Checking fresh as well drops repeats within added, keeping the first. A known pool is
        // skipped whole, even if the added one holds another combination.
        if (std::none_of(known.begin(), known.end(), seen) && std::none_of(fresh.begin(), fresh.end(), seen)) fresh.push_back(pool);
    }
    return fresh;
}
