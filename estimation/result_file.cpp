// SPDX-License-Identifier: MIT
#include "result_file.h"

#include "calendar.h"
#include "form_rules.h"
#include "number_text.h"

#include <algorithm>
#include <array>
#include <map>

namespace {

// Windows-1254 from 0x80 to 0x9F; above, Latin-1 but for six Turkish letters.
constexpr std::array<char16_t, 32> Cp1254High{0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                              0x2039, 0x0152, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                              0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0xFFFD, 0x0178};

char16_t FromCp1254(unsigned char b)
{
    if (b < 0x80) return b;
    if (b < 0xA0) return Cp1254High[b - 0x80];
    switch (b) {
    case 0xD0: return 0x011E;  // Ğ
    case 0xDD: return 0x0130;  // İ
    case 0xDE: return 0x015E;  // Ş
    case 0xF0: return 0x011F;  // ğ
    case 0xFD: return 0x0131;  // ı
    case 0xFE: return 0x015F;  // ş
    default: return b;
    }
}

bool IsUtf8(std::string_view bytes)
{
    const std::u16string decoded = Utf8ToUtf16(bytes);
    return Utf16ToUtf8(decoded) == bytes;
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> Fields(std::string_view line, char at)
{
    std::vector<std::string_view> fields;
    std::size_t from = 0;
    for (;;) {
        const std::size_t to = line.find(at, from);
        fields.push_back(line.substr(from, to == std::string_view::npos ? std::string_view::npos : to - from));
        if (to == std::string_view::npos) return fields;
        from = to + 1;
    }
}

bool IsDigits(std::string_view text)
{
    return !text.empty() && text.size() <= 6 && text.find_first_not_of("0123456789") == std::string_view::npos;
}

int Number(std::string_view digits)
{
    int value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    return value;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// "03/05/2025" (or with full stops) as a day number.
std::optional<int> DayOfPrintedDate(std::string_view text)
{
    text = Trim(text);
    if (text.size() != 10 || (text[2] != '/' && text[2] != '.') || text[5] != text[2]) return std::nullopt;
    const std::string iso = std::string(text.substr(6, 4)) + "-" + std::string(text.substr(3, 2)) + "-" + std::string(text.substr(0, 2));
    return DayOfIsoDate(iso);
}

// One AGF printed in a cell: its share (digits, a full stop) and its rank.
struct TAgf {
    std::string Share;
    int Rank = 0;
};

// "%12.34(3)", or two such separated by spaces where a race is a leg of both
// six-leg pools; nothing when the cell holds anything else.
std::optional<std::vector<TAgf>> AgfsOfCell(std::string_view cell)
{
    std::vector<TAgf> agfs;
    cell = Trim(cell);
    while (!cell.empty()) {
        if (cell.front() != '%') return std::nullopt;
        const std::size_t open = cell.find('('), close = cell.find(')');
        if (open == std::string_view::npos || close == std::string_view::npos || close < open) return std::nullopt;
        std::string share(cell.substr(1, open - 1));
        std::replace(share.begin(), share.end(), ',', '.');
        const std::string_view rank = cell.substr(open + 1, close - open - 1);
        const auto value = ReadDecimal(share, ".");
        if (share.empty() || share.find_first_not_of("0123456789.") != std::string::npos || !value || *value > 100 || !IsDigits(rank))
            return std::nullopt;
        agfs.push_back({share, Number(rank)});
        cell = Trim(cell.substr(close + 1));
    }
    if (agfs.empty() || agfs.size() > 2) return std::nullopt;
    return agfs;
}

struct THorse {
    int Position = 0;  // the finishing order, "At No" in this file
    std::string Name;
    std::vector<TAgf> Agfs;
    bool Scratched = false;
};

// A bet of the race's closing line: its name, what is in its brackets and
// what follows its colon, up to the next bet.
struct TBet {
    std::string Name;
    std::string Argument;
    std::string Value;
};

struct TRace {
    int Number = 0;
    std::vector<THorse> Horses;
    std::vector<std::string> Problems;               // why its horses did not read
    std::vector<std::pair<int, std::string>> Ekuri;  // programme number and name, from the eküri line
    std::vector<int> Winners;                        // GANYAN(n); two in a dead heat
    std::vector<TBet> Bets;
    bool Closed = false;  // its closing line, with the bets, was read
};

// The bets of a closing line: "NAME(ARGUMENT) :VALUE, NAME(...) :...". A
// value holds commas of its own ("2,20 TL"), so a bet ends where the next
// name and bracket begin after ", ".
std::vector<TBet> BetsOf(std::string_view line)
{
    std::vector<TBet> bets;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t open = line.find('(', at);
        if (open == std::string_view::npos) break;
        const std::size_t close = line.find(')', open);
        if (close == std::string_view::npos) break;
        TBet bet{std::string(Trim(line.substr(at, open - at))), std::string(line.substr(open + 1, close - open - 1)), {}};
        std::size_t valueFrom = close + 1;
        while (valueFrom < line.size() && line[valueFrom] == ' ') ++valueFrom;
        if (valueFrom < line.size() && line[valueFrom] == ':') ++valueFrom;
        // The next bet: ", " then a name that reaches a bracket before any colon or comma.
        std::size_t next = valueFrom;
        std::size_t end = line.size();
        while ((next = line.find(", ", next)) != std::string_view::npos) {
            const std::size_t bracket = line.find('(', next + 2);
            const std::size_t stop = line.find_first_of(":,", next + 2);
            if (bracket != std::string_view::npos && (stop == std::string_view::npos || bracket < stop)) {
                end = next;
                break;
            }
            next += 2;
        }
        bet.Value = std::string(Trim(line.substr(valueFrom, end - valueFrom)));
        bets.push_back(std::move(bet));
        at = end == line.size() ? end : end + 2;
    }
    return bets;
}

// "[(13)SEQUENCE,(14)SILLAGE,] eküridir." with stray brackets: each
// programme number and the name after it.
std::vector<std::pair<int, std::string>> EkurisOf(std::string_view text)
{
    std::vector<std::pair<int, std::string>> horses;
    std::size_t at = 0;
    while ((at = text.find('(', at)) != std::string_view::npos) {
        const std::size_t close = text.find(')', at);
        if (close == std::string_view::npos) break;
        const std::string_view number = text.substr(at + 1, close - at - 1);
        std::size_t nameEnd = text.find_first_of(",]", close + 1);
        if (nameEnd == std::string_view::npos) nameEnd = text.size();
        const std::string_view name = Trim(text.substr(close + 1, nameEnd - close - 1));
        if (IsDigits(number) && !name.empty()) horses.emplace_back(Number(number), std::string(name));
        at = close + 1;
    }
    return horses;
}

// The pool a bet pays, from its name: "1. 6'LI GANYAN" and the like.
std::optional<TBetType> PoolOfBetName(std::string_view name)
{
    static const std::array<std::pair<std::string_view, TBetType>, 4> kinds{
        {{"6'LI GANYAN", btPick6}, {"5'Lİ GANYAN", btPick5}, {"4'LÜ GANYAN", btPick4}, {"3'LÜ GANYAN", btPick3}}};
    for (const auto& [printed, pool] : kinds) {
        const std::size_t at = name.rfind(printed);
        if (at == std::string_view::npos || at + printed.size() != name.size()) continue;
        const std::string_view before = Trim(name.substr(0, at));
        // Nothing before it, or its number among the day's pools: "1.", "2.".
        if (before.empty() || (before.size() == 2 && before[0] >= '1' && before[0] <= '9' && before[1] == '.')) return pool;
    }
    return std::nullopt;
}

// The race's horses, eküris, winners and bets, line by line.
void ReadRaceLine(TRace& race, std::string_view line, std::vector<std::string_view>& header)
{
    if (StartsWith(line, "At No;")) {
        header = Fields(line, ';');
        return;
    }
    const std::vector<std::string_view> fields = Fields(line, ';');
    if (!header.empty() && IsDigits(Trim(fields.front())) && fields.size() > 2) {
        const auto column = [&](std::string_view name) {
            const auto found = std::find(header.begin(), header.end(), name);
            const auto index = static_cast<std::size_t>(found - header.begin());
            return found != header.end() && index < fields.size() ? std::optional<std::string_view>(fields[index]) : std::nullopt;
        };
        THorse horse;
        horse.Position = Number(Trim(fields.front()));
        horse.Name = std::string(Trim(column("At İsmi").value_or("")));
        const auto agfs = AgfsOfCell(column("AGF").value_or(""));
        horse.Scratched = horse.Name.find("(Koşmaz)") != std::string::npos || Trim(column("Derece").value_or("")) == "Koşmaz";
        if (agfs) {
            horse.Agfs = *agfs;
        } else {
            race.Problems.push_back(std::to_string(horse.Position) + ". sıradaki atın AGF'si (" + std::string(column("AGF").value_or("")) +
                                    ") okunamadı");
        }
        race.Horses.push_back(std::move(horse));
        return;
    }
    if (line.find("GANYAN(") == std::string_view::npos) return;
    // The closing line: the eküris first, when the race has any, then the bets.
    std::string_view bets = line;
    if (const std::size_t ekuri = line.find("eküridir."); ekuri != std::string_view::npos) {
        race.Ekuri = EkurisOf(line.substr(0, ekuri));
        bets = line.substr(ekuri + std::string_view("eküridir.").size());
    }
    race.Bets = BetsOf(bets);
    for (const TBet& bet : race.Bets)
        if (bet.Name == "GANYAN" && IsDigits(bet.Argument)) race.Winners.push_back(Number(bet.Argument));
    race.Closed = true;
}

// What made a leg's winning share: the winner's AGF, its eküri mates', and
// the scratched horses counted for it; exact, as a sum of the printed texts.
struct TLegShare {
    std::string Share;
    int Rank = 0;
};

std::optional<TLegShare> ShareOfLeg(const TRace& race, std::string_view printed, std::size_t column, std::string& why)
{
    const auto fail = [&](std::string text) -> std::optional<TLegShare> {
        why = std::move(text);
        return std::nullopt;
    };
    std::vector<int> numbers;
    for (std::string_view piece : Fields(printed, ',')) {
        if (!IsDigits(Trim(piece))) return fail("kazanan '" + std::string(printed) + "' okunamadı");
        numbers.push_back(Number(Trim(piece)));
    }
    // The winner of this combination; in a dead heat the one it names.
    const auto winner = std::find_first_of(race.Winners.begin(), race.Winners.end(), numbers.begin(), numbers.end());
    if (winner == race.Winners.end()) return fail("kazanan '" + std::string(printed) + "' koşunun ganyanında yok");
    // The k-th winner is the k-th horse home: in a dead heat both share the first place.
    const auto rank = static_cast<std::size_t>(winner - race.Winners.begin());
    std::vector<const THorse*> first;
    for (const THorse& horse : race.Horses) first.push_back(&horse);
    std::stable_sort(first.begin(), first.end(), [](const THorse* a, const THorse* b) { return a->Position < b->Position; });
    if (first.size() <= rank || first[rank]->Position > static_cast<int>(rank) + 1 || first[rank]->Scratched)
        return fail("birinci gelen at listede yok");
    const auto agfOf = [&](const THorse& horse) -> const TAgf* {
        if (horse.Agfs.empty()) return nullptr;
        return &horse.Agfs[horse.Agfs.size() > column ? column : 0];
    };
    std::vector<std::string> parts;
    const TAgf* won = agfOf(*first[rank]);
    if (!won) return fail("birinci gelen atın AGF'si yok");
    parts.push_back(won->Share);
    // A number the eküri line names is found by its name; the others are scratched horses counted for the winner.
    const auto named = [&](const THorse& horse) {
        return std::any_of(race.Ekuri.begin(), race.Ekuri.end(), [&](const auto& e) { return StartsWith(horse.Name, e.second); });
    };
    std::size_t unnamed = 0;
    for (int number : numbers) {
        if (number == *winner) continue;
        const auto ekuri = std::find_if(race.Ekuri.begin(), race.Ekuri.end(), [&](const auto& e) { return e.first == number; });
        if (ekuri == race.Ekuri.end()) {
            ++unnamed;
            continue;
        }
        const auto horse =
            std::find_if(race.Horses.begin(), race.Horses.end(), [&](const THorse& h) { return StartsWith(h.Name, ekuri->second); });
        if (horse == race.Horses.end() || !agfOf(*horse)) return fail("eküri atı " + ekuri->second + " listede yok");
        parts.push_back(agfOf(*horse)->Share);
    }
    if (unnamed > 0) {
        std::vector<const THorse*> scratched;
        for (const THorse& horse : race.Horses)
            if (horse.Scratched && !named(horse)) scratched.push_back(&horse);
        if (scratched.size() != unnamed)
            return fail("kazanana sayılan " + std::to_string(unnamed) + " at var, koşmaz " + std::to_string(scratched.size()) + " at var");
        for (const THorse* horse : scratched) {
            if (!agfOf(*horse)) return fail("koşmaz atın AGF'si yok");
            parts.push_back(agfOf(*horse)->Share);
        }
    }
    const auto sum = SumDecimalTexts(parts, ".");
    if (!sum) return fail("AGF'ler toplanamadı");
    return TLegShare{*sum, won->Rank};
}

}  // namespace

std::string TextAsUtf8(std::string_view bytes)
{
    if (StartsWith(bytes, "\xEF\xBB\xBF")) bytes.remove_prefix(3);
    if (IsUtf8(bytes)) return std::string(bytes);
    std::u16string text;
    text.reserve(bytes.size());
    for (char c : bytes) text += FromCp1254(static_cast<unsigned char>(c));
    return Utf16ToUtf8(text);
}

std::optional<std::string> AmountOfPrintedMoney(std::string_view text)
{
    text = Trim(text);
    if (text.empty() || text.find_first_not_of("0123456789.,") != std::string_view::npos) return std::nullopt;
    // The decimals follow the last mark when two digits do; every other mark groups thousands.
    const std::size_t mark = text.find_last_of(".,");
    const bool decimals = mark != std::string_view::npos && text.size() - mark - 1 == 2;
    std::string whole, fraction;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '.' || text[i] == ',') {
            // Groups of three digits between the marks.
            const std::size_t nextMark = text.find_first_of(".,", i + 1);
            const std::size_t groupEnd = nextMark == std::string_view::npos ? text.size() : nextMark;
            if (!(decimals && i == mark) && groupEnd - i - 1 != 3) return std::nullopt;
            continue;
        }
        (decimals && i > mark ? fraction : whole) += text[i];
    }
    if (whole.empty()) return std::nullopt;
    return fraction.empty() ? whole : whole + "." + fraction;
}

TResultFile ReadResultFile(std::string_view bytes, std::string_view source)
{
    TResultFile file;
    const std::string text = TextAsUtf8(bytes);
    std::vector<std::string_view> lines;
    for (std::string_view line : Fields(text, '\n')) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
    }
    const auto first = std::find_if(lines.begin(), lines.end(), [](std::string_view line) { return !Trim(line).empty(); });
    // The day's header: the hippodrome, the race day's number, the date.
    if (first != lines.end()) {
        const std::vector<std::string_view> header = Fields(*first, ';');
        const auto day = header.size() >= 3 ? DayOfPrintedDate(header[2]) : std::nullopt;
        if (day && !Trim(header[0]).empty()) {
            file.IsResultFile = true;
            file.Hippodrome = std::string(Trim(header[0]));
            file.Day = *day;
            file.Date = IsoDate(*day);
        }
    }
    if (!file.IsResultFile) {
        file.Lines.push_back("Bu bir günlük yarış sonuçları dosyası değil: ilk satırında hipodrom ve tarih yok.");
        return file;
    }

    // The races in turn, each from its header line ("1. Kosu :") to the next.
    std::map<int, TRace> races;
    TRace* race = nullptr;
    std::vector<std::string_view> columns;
    for (auto line = first + 1; line != lines.end(); ++line) {
        const std::size_t dot = line->find(". Kosu");
        if (dot != std::string_view::npos && IsDigits(Trim(line->substr(0, dot)))) {
            const int number = Number(Trim(line->substr(0, dot)));
            columns.clear();
            if (races.count(number)) {
                file.Lines.push_back(std::to_string(number) + ". koşu dosyada iki kez var; ikincisi okunmadı.");
                race = nullptr;
                continue;
            }
            race = &races[number];
            race->Number = number;
            continue;
        }
        if (race && !race->Closed) ReadRaceLine(*race, *line, columns);
    }
    if (races.empty()) file.Lines.push_back("Dosyada koşu yok.");
    // A file cut short mostly ends inside a line: whatever it held of its last races is in doubt.
    if (!text.empty() && text.back() != '\n' && !races.empty())
        file.Lines.push_back("Dosya bir satırın ortasında bitiyor: eksik olabilir; " + std::to_string(races.rbegin()->first) +
                             ". koşudan sonrası okunamadı.");
    for (const auto& [number, r] : races) {
        if (!r.Closed)
            file.Lines.push_back(std::to_string(number) + ". koşunun sonuç satırı (bahisler) yok; dosya eksik olabilir.");
        else if (r.Winners.empty())
            file.Lines.push_back(std::to_string(number) + ". koşunun ganyanı (kazananı) okunamadı.");
        for (const std::string& problem : r.Problems) file.Lines.push_back(std::to_string(number) + ". koşu: " + problem + ".");
    }

    // The pools, each paid under its last race; the six-leg ones say which AGF a race printing two is for.
    struct TPrinted {
        int End;
        TBetType Pool;
        std::string Label;
        std::string Combination;
        std::string Value;
    };
    std::vector<TPrinted> printed;
    for (const auto& [number, r] : races)
        for (const TBet& bet : r.Bets)
            if (const auto pool = PoolOfBetName(bet.Name)) printed.push_back({number, *pool, bet.Name, bet.Argument, bet.Value});
    std::vector<int> sixLegEnds;
    for (const TPrinted& p : printed)
        if (p.Pool == btPick6 && std::find(sixLegEnds.begin(), sixLegEnds.end(), p.End) == sixLegEnds.end()) sixLegEnds.push_back(p.End);
    std::sort(sixLegEnds.begin(), sixLegEnds.end());
    // A race printing two AGFs is a leg of two six-leg pools: the second's result is due later in the file.
    const bool twoSixes = std::any_of(races.begin(), races.end(), [](const auto& r) {
        return std::any_of(r.second.Horses.begin(), r.second.Horses.end(), [](const THorse& h) { return h.Agfs.size() == 2; });
    });
    if (twoSixes && sixLegEnds.size() < 2) file.Lines.push_back("Günün ikinci 6'lı ganyanının sonucu dosyada yok: dosya eksik olabilir.");

    for (const TPrinted& p : printed) {
        const std::string name = p.Label + " (" + std::to_string(p.End) + ". koşuda)";
        const std::vector<std::string_view> legs = Fields(p.Combination, '/');
        const int n = BetTypes[p.Pool].Legs;
        if (static_cast<int>(legs.size()) != n) {
            file.Lines.push_back(name + ": kombinasyonu (" + p.Combination + ") " + std::to_string(n) + " ayak değil.");
            continue;
        }
        const auto six = std::find(sixLegEnds.begin(), sixLegEnds.end(), p.End);
        const std::size_t column = six != sixLegEnds.end()                              ? static_cast<std::size_t>(six - sixLegEnds.begin())
                                   : StartsWith(p.Label, "2.") && sixLegEnds.size() > 1 ? 1
                                                                                        : 0;
        TRealPool pool;
        pool.Date = file.Date;
        pool.Day = file.Day;
        pool.Hippodrome = file.Hippodrome;
        pool.Pool = p.Pool;
        pool.Label = p.Label;
        pool.FirstRace = p.End - n + 1;
        pool.Source = std::string(source);
        TPaidCombination paid;
        std::string why;
        for (int leg = 0; leg < n && why.empty(); ++leg) {
            const int number = pool.FirstRace + leg;
            const auto found = races.find(number);
            if (found == races.end()) {
                why = std::to_string(number) + ". koşu dosyada yok";
                break;
            }
            if (!found->second.Closed || found->second.Winners.empty() || !found->second.Problems.empty()) {
                why = std::to_string(number) + ". koşu okunamadı";
                break;
            }
            std::string legWhy;
            const auto share = ShareOfLeg(found->second, legs[static_cast<std::size_t>(leg)], column, legWhy);
            if (!share) {
                why = std::to_string(number) + ". koşu: " + legWhy;
                break;
            }
            paid.Winners.emplace_back(Trim(legs[static_cast<std::size_t>(leg)]));
            paid.Shares.push_back(share->Share);
            paid.Ranks.push_back(share->Rank);
        }
        if (why.empty()) {
            // Paid per unit, or nobody won and it carries over.
            const std::size_t lira = p.Value.find(" TL");
            if (StartsWith(p.Value, "Bilen çıkmamıştır")) {
                pool.Carryover = std::string(Trim(std::string_view(p.Value).substr(std::string_view("Bilen çıkmamıştır").size())));
                if (!pool.Carryover.empty() && pool.Carryover.front() == ',') pool.Carryover = std::string(Trim(pool.Carryover.substr(1)));
            } else if (const auto amount = lira == std::string::npos ? std::nullopt : AmountOfPrintedMoney(p.Value.substr(0, lira))) {
                paid.Payout = *amount;
            } else {
                why = "ödemesi (" + p.Value + ") okunamadı";
            }
        }
        if (!why.empty()) {
            file.Lines.push_back(name + ": " + why + ".");
            continue;
        }
        // A dead heat prints a pool twice, a combination each.
        const auto same = std::find_if(file.Pools.begin(), file.Pools.end(), [&](const TRealPool& q) { return SamePool(q, pool); });
        if (same != file.Pools.end() && same->Combinations.size() < 2) {
            same->Combinations.push_back(std::move(paid));
            continue;
        }
        if (same != file.Pools.end()) {
            file.Lines.push_back(name + ": üçüncü kez yazılmış; okunmadı.");
            continue;
        }
        pool.Combinations.push_back(std::move(paid));
        file.Pools.push_back(std::move(pool));
    }
    return file;
}

std::string AddedSummary(const TResultFile& file, std::span<const TRealPool> added)
{
    if (!file.IsResultFile) return file.Lines.empty() ? std::string() : file.Lines.front();
    std::string line = file.Hippodrome + " " + TurkishDate(file.Day) + ": " + std::to_string(added.size()) + " havuz eklendi";
    if (const std::size_t known = file.Pools.size() - added.size(); known > 0) line += ", " + std::to_string(known) + " havuz zaten vardı";
    for (const TRealPool& pool : added) {
        if (FitForLearning(pool)) continue;
        const char* why = pool.Combinations.size() > 1 ? " ölü yarış nedeniyle" : " bilen çıkmadığından";
        line += "; " + LabelInWords(pool.Label) + why + " öğrenmeye katılmadı";
    }
    if (!file.Lines.empty()) line += "; dosyada " + std::to_string(file.Lines.size()) + " sorun var";
    return line + ".";
}
