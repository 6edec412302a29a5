// SPDX-License-Identifier: MIT
// Writes random calls of the web page's core, with the native build's answer
// to each, one JSON line a call: the WebAssembly build must answer every one
// byte for byte the same (tests/web/compare_with_native.mjs).
// Usage: web_cases SEED COUNT SOURCE_DIR (the tree, for its table of real
// pools and the result files kept verbatim)
#include "core_bindings.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Random = std::mt19937_64;

int Uniform(Random& r, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(r); }

std::string Json(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
            out += buffer;
        } else {
            out += c;
        }
    }
    return out + '"';
}

std::string Pick(Random& r, const std::vector<std::string>& from)
{
    return from[static_cast<std::size_t>(Uniform(r, 0, static_cast<int>(from.size()) - 1))];
}

// Pieces of text a user might type or paste, hostile ones among them.
// Quotes, backslashes and control characters must cross the JSON answers intact.
const std::vector<std::string> Pieces{"0", "1", "5", "9", "99", ",",  ".",   "+",  "-",  "e",  "E",    " ",   "\t",
                                      "x", "İ", "ı", "😀", "00", "e-", "1e3", "\"", "\\", "\n", "\x01", "\x1f"};

std::string RandomText(Random& r, int maxPieces)
{
    std::string text;
    for (int i = Uniform(r, 0, maxPieces); i > 0; --i) text += Pick(r, Pieces);
    return text;
}

std::string Leg(Random& r, const std::string& sep, bool hostile, bool coarse)
{
    if (hostile && Uniform(r, 0, 3) == 0) {
        switch (Uniform(r, 0, 4)) {
        case 0: return RandomText(r, 6);
        case 1: return std::to_string(Uniform(r, 1, 9)) + "e" + std::to_string(Uniform(r, -320, 320));
        case 2: return std::string(static_cast<std::size_t>(Uniform(r, 1, 40)), '9');
        case 3: return "-" + std::to_string(Uniform(r, 0, 50)) + sep + "5";
        default: return std::to_string(Uniform(r, 100, 100000));
        }
    }
    const int h = coarse ? 100 * Uniform(r, 0, 99) : Uniform(r, 0, 9999);
    return std::to_string(h / 100) + sep + std::to_string(h / 10 % 10) + std::to_string(h % 10);
}

std::string Amount(Random& r, bool hostile, bool coarse)
{
    if (hostile) {
        switch (Uniform(r, 0, 4)) {
        case 0: return RandomText(r, 6);
        case 1: return std::to_string(Uniform(r, 5'000'001, 2'000'000'000));
        case 2: return std::string(static_cast<std::size_t>(Uniform(r, 10, 400)), '9');
        case 3: return "0";
        default: return "";
        }
    }
    return std::to_string(coarse ? Uniform(r, 1, 200) : Uniform(r, 1, 5'000'000));
}

std::string Slurp(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string Hex(const std::string& bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    for (char c : bytes) {
        hex += digits[(static_cast<unsigned char>(c) >> 4) & 0xF];
        hex += digits[static_cast<unsigned char>(c) & 0xF];
    }
    return hex;
}

// Rows of a table of real pools, some of them, under its header: what a
// user's added results look like to the core.
std::string SomeRows(Random& r, const std::string& table, int keepOneIn)
{
    std::istringstream in(table);
    std::string line, out;
    std::getline(in, line);
    out = line + "\n";
    while (std::getline(in, line))
        if (Uniform(r, 1, keepOneIn) == 1) out += line + "\n";
    return out;
}

std::string Learn(const std::string& table, const std::string& added, int year, int month, int day)
{
    return "{\"call\":\"learn\",\"args\":[" + Json(table) + "," + Json(added) + "," + std::to_string(year) + "," + std::to_string(month) +
           "," + std::to_string(day) + "],\"answer\":" + Json(altili_learn(table.c_str(), added.c_str(), year, month, day)) + "}";
}

const std::vector<std::string> Places{"ADANA",   "İZMİR", "İSTANBUL", "BURSA",  "ANKARA", "ŞANLI URFA", "ELAZIĞ", "DİYARBAKIR",
                                      "KOCAELİ", "XYZ",   "adana",    "ADANA ", ""};

// Every horse of every race free, banko (one in bankoOneIn) or hariç (one in
// excludedOneIn of the rest; 0: none), set for the next budget or written
// ticket and given as the case's "rules".
std::string SetRules(Random& r, int bankoOneIn, int excludedOneIn)
{
    std::string json = ",\"rules\":[";
    for (int race = 1; race <= 6; ++race) {
        json += race > 1 ? ",[" : "[";
        for (int horse = 1; horse <= 24; ++horse) {
            const int rule = Uniform(r, 0, bankoOneIn - 1) == 0 ? 1 : excludedOneIn > 0 && Uniform(r, 0, excludedOneIn - 1) == 0 ? 2 : 0;
            altili_set_horse_rule(race, horse, rule);
            json += (horse > 1 ? "," : "") + std::to_string(rule);
        }
        json += "]";
    }
    return json + "]";
}

// Every race's card set into the core (any table or ticket reads its race's),
// written as JSON: horses of up to `horses` with an AGF, some scratched, some
// in eküris, some marked, and now and then a named substitute. Cards at the
// extremes too (1: AGFs far past 100 in sum), cards whose horses hold
// `current` (so that rows are marked), and for tickets mostly whole or
// two-decimal percentages.
std::string SetCards(Random& r, const std::string& sep, bool hostile, int horses, int extreme, const std::string& current, bool ticket)
{
    std::string json = ",\"cards\":[";
    for (int race = 1; race <= 6; ++race) {
        const int substitute = Uniform(r, 0, 7) == 0 ? Uniform(r, -1, 26) : 0;
        altili_set_card_substitute(race, substitute);
        json += (race > 1 ? ",{\"substitute\":" : "{\"substitute\":") + std::to_string(substitute) + ",\"horses\":[";
        for (int horse = 1; horse <= 24; ++horse) {
            std::string agf = horse > horses || Uniform(r, 0, ticket ? 5 : 2) == 0 ? "" : Leg(r, sep, hostile, Uniform(r, 0, 1));
            if (horse <= horses && (ticket ? Uniform(r, 0, 2) == 0 : extreme != 2 && extreme != 3 && Uniform(r, 0, 1)))
                agf = ticket ? std::to_string(Uniform(r, 1, 40))
                             : std::to_string(Uniform(r, 50, 99)) + sep + std::to_string(Uniform(r, 10, 99));
            if (horse <= horses && !current.empty() && Uniform(r, 0, 3) == 0) agf = current;
            const int scratched = Uniform(r, 0, ticket ? 6 : 5) == 0 ? 1 : 0;
            // Eküris mostly of horses with an AGF, so that most cards hold together.
            const int ekuri =
                Uniform(r, 0, ticket ? 4 : 3) == 0 && (hostile || !agf.empty()) ? Uniform(r, hostile ? -1 : 1, hostile ? 6 : 4) : 0;
            const int marked = Uniform(r, 0, 2) != 0 ? 1 : 0;
            altili_set_card_horse(race, horse, agf.c_str(), scratched, ekuri, marked);
            json += (horse > 1 ? ",{\"agf\":" : "{\"agf\":") + Json(agf) + ",\"scratched\":" + std::to_string(scratched) +
                    ",\"ekuri\":" + std::to_string(ekuri) + ",\"marked\":" + std::to_string(marked) + "}";
        }
        json += "]}";
    }
    return json + "]";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s SEED COUNT SOURCE_DIR\n", argv[0]);
        return 2;
    }
    Random r(std::strtoull(argv[1], nullptr, 10));
    const long count = std::strtol(argv[2], nullptr, 10);
    const std::filesystem::path source(argv[3]);
    const std::string table = Slurp(source / "data" / "real_pools.csv");
    std::vector<std::string> results;
    for (const auto& entry : std::filesystem::directory_iterator(source / "tests" / "data" / "results"))
        results.push_back(Slurp(entry.path()));
    // The rules the page lays itself out by, with either separator, the
    // project's real pools learned as the page learns them at start, then random calls.
    for (const char* sep : {",", "."})
        std::puts(("{\"call\":\"rules\",\"args\":[" + Json(sep) + "],\"answer\":" + Json(altili_rules(sep)) + "}").c_str());
    std::puts(Learn(table, "", 2026, 12, 18).c_str());
    for (long i = 3; i < count; ++i) {
        const std::string sep = Uniform(r, 0, 3) == 0 ? "." : ",";
        const int kind = Uniform(r, 0, 11);
        if (Uniform(r, 0, 400) == 0) {
            // Learned anew, on another day, from part of the table (too few of a kind: the pooled model) or with added rows.
            const bool part = Uniform(r, 0, 1);
            const std::string learnFrom = part ? SomeRows(r, table, Uniform(r, 2, 12)) : table;
            const std::string added = part ? "" : SomeRows(r, table, 3) + (Uniform(r, 0, 1) ? "x,y,z\n" : "");
            std::puts(Learn(learnFrom, added, Uniform(r, 2024, 2027), Uniform(r, 1, 12), Uniform(r, 1, 28)).c_str());
            continue;
        }
        if (Uniform(r, 0, 60) == 0) {
            // An official result file, whole or cut or with stray bytes, as a user adds one.
            std::string bytes = Pick(r, results);
            if (Uniform(r, 0, 1)) bytes.resize(static_cast<std::size_t>(Uniform(r, 0, static_cast<int>(bytes.size()))));
            for (int k = Uniform(r, 0, 2) == 0 ? Uniform(r, 1, 20) : 0; k > 0 && !bytes.empty(); --k)
                bytes[static_cast<std::size_t>(Uniform(r, 0, static_cast<int>(bytes.size()) - 1))] = static_cast<char>(Uniform(r, 0, 255));
            const std::string name = Pick(r, {"sonuc.csv", "İstanbul \"1\".csv", ""});
            std::puts(("{\"call\":\"readResultFile\",\"args\":[" + Json(Hex(bytes)) + "," + Json(name) + "],\"answer\":" +
                       Json(altili_read_result_file(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()),
                                                    name.c_str())) +
                       "}")
                          .c_str());
            continue;
        }
        if (Uniform(r, 0, 3000) == 0) {
            // The picture of one kind of pool's real payouts against the estimate and the rule.
            const int pool = Uniform(r, 0, 3);
            std::puts(("{\"call\":\"picture\",\"args\":[" + std::to_string(pool) + "," + Json(sep) +
                       "],\"answer\":" + Json(altili_picture(pool, sep.c_str())) + "}")
                          .c_str());
            continue;
        }
        std::string line;
        if (kind < 7) {
            // "Hesapla": ordinary figures, near rounding ties (whole percentages,
            // small amounts), hostile texts, huge amounts, divisor 0.
            const bool hostile = kind == 0 || kind == 1;
            const bool coarse = kind == 2 || kind == 3;
            const int pool = Uniform(r, 0, 3);
            std::array<std::string, 6> races;
            for (std::string& race : races) race = Leg(r, sep, hostile, coarse);
            const std::string amount = Amount(r, hostile, coarse);
            const std::string place = Pick(r, Places);
            const int divisor = std::array{0, 5, 7}[static_cast<std::size_t>(Uniform(r, 0, 2))];
            line = "{\"call\":\"calculate\",\"args\":[" + std::to_string(pool);
            for (const std::string& race : races) line += "," + Json(race);
            line += "," + Json(amount) + "," + Json(place) + "," + std::to_string(divisor) + "," + Json(sep) + "],\"answer\":" +
                    Json(altili_calculate(pool, races[0].c_str(), races[1].c_str(), races[2].c_str(), races[3].c_str(), races[4].c_str(),
                                          races[5].c_str(), amount.c_str(), place.c_str(), divisor, sep.c_str()));
        } else if (kind < 9) {
            // A character typed into a field.
            const int field = Uniform(r, 0, 1);
            const std::string text = RandomText(r, 5);
            const int start = Uniform(r, 0, 8), end = Uniform(r, 0, 8);
            const std::string typed = RandomText(r, 2);
            line = "{\"call\":\"mayType\",\"args\":[" + std::to_string(field) + "," + Json(text) + "," + std::to_string(start) + "," +
                   std::to_string(end) + "," + Json(typed) + "," + Json(sep) +
                   "],\"answer\":" + std::to_string(altili_may_type(field, text.c_str(), start, end, typed.c_str(), sep.c_str()));
        } else if (kind == 10) {
            // The table of every horse of the open leg, with eküris and scratched horses.
            const bool hostile = Uniform(r, 0, 3) == 0;
            const int pool = Uniform(r, -1, 3), openRace = Uniform(r, 0, 7);
            // Cards at the extremes too: AGFs that add up far past 100, and
            // every leg at 99,99 with the largest amount, where a share's count
            // passes the 32-bit range and the count sum nears 2^31 and more.
            const int extreme = Uniform(r, 0, 4);
            std::array<std::string, 6> races;
            for (std::string& race : races) race = extreme == 1 ? "99" + sep + "99" : Leg(r, sep, hostile, false);
            // And cards whose horses hold what the legs hold, so that rows are marked.
            const std::string marked = extreme == 4 ? Leg(r, sep, false, false) : "";
            if (!marked.empty()) races.fill(marked);
            const std::string amount = extreme == 1 ? "5000000" : Amount(r, hostile && Uniform(r, 0, 1), false);
            const std::string place = Pick(r, Places);
            const int divisor = std::array{0, 5, 7}[static_cast<std::size_t>(Uniform(r, 0, 2))];
            // Half of them two legs still to run, with cards of up to eight horses.
            const bool pair = Uniform(r, 0, 1) == 0;
            const int secondRace = Uniform(r, 0, 7);
            line = "{\"call\":\"" + std::string(pair ? "pairPays" : "willPays") + "\",\"args\":[" + std::to_string(pool) + "," +
                   std::to_string(openRace) + (pair ? "," + std::to_string(secondRace) : "");
            for (const std::string& race : races) line += "," + Json(race);
            const int scale = Uniform(r, 0, 1);
            line += "," + Json(amount) + "," + Json(place) + "," + std::to_string(divisor) + "," + Json(sep) + "," + std::to_string(scale) +
                    "]";
            line += SetCards(r, sep, hostile, pair ? 8 : 24, extreme, marked, false);
            const std::array<const char*, 6> r6{races[0].c_str(), races[1].c_str(), races[2].c_str(),
                                                races[3].c_str(), races[4].c_str(), races[5].c_str()};
            line += ",\"answer\":" + Json(pair ? altili_pair_pays(pool, openRace, secondRace, r6[0], r6[1], r6[2], r6[3], r6[4], r6[5],
                                                                  amount.c_str(), place.c_str(), divisor, sep.c_str(), scale)
                                               : altili_will_pays(pool, openRace, r6[0], r6[1], r6[2], r6[3], r6[4], r6[5], amount.c_str(),
                                                                  place.c_str(), divisor, sep.c_str(), scale));
        } else if (kind == 9 && Uniform(r, 0, 1) == 0) {
            // A ticket over any legs still to run, with cards of eküris and
            // scratched horses, marks on any of them, and any unit price.
            const bool hostile = Uniform(r, 0, 5) == 0;
            const int pool = Uniform(r, -1, 3), openRaces = Uniform(r, 0, 63);
            std::array<std::string, 6> races;
            for (std::string& race : races) race = Leg(r, sep, hostile, Uniform(r, 0, 1));
            const std::string amount = Amount(r, hostile && Uniform(r, 0, 1), false);
            const std::string place = Pick(r, Places);
            const int divisor = std::array{0, 5, 7}[static_cast<std::size_t>(Uniform(r, 0, 2))];
            const std::string price = Pick(r, {"", "0" + sep + "25", "1", "1" + sep + "5", "0", "x", "0" + sep + "001", "5000000"});
            const std::string misli = Pick(r, {"", "1", "2", "10", "0", "abc", "999999999"});
            // Mostly small cards, so that many tickets are compared; a few of every horse.
            const int horses = Uniform(r, 0, 20) == 0 ? 24 : Uniform(r, 1, 6);
            line = "{\"call\":\"ticket\",\"args\":[" + std::to_string(pool) + "," + std::to_string(openRaces);
            for (const std::string& race : races) line += "," + Json(race);
            const int scale = Uniform(r, 0, 1);
            line += "," + Json(amount) + "," + Json(place) + "," + std::to_string(divisor) + "," + Json(price) + "," + Json(misli) + "," +
                    Json(sep) + "," + std::to_string(scale) + "]" + SetCards(r, sep, hostile, horses, 0, "", true);
            line += ",\"answer\":" + Json(altili_ticket(pool, openRaces, races[0].c_str(), races[1].c_str(), races[2].c_str(),
                                                        races[3].c_str(), races[4].c_str(), races[5].c_str(), amount.c_str(), place.c_str(),
                                                        divisor, price.c_str(), misli.c_str(), sep.c_str(), scale));
        } else if (kind == 9 && Uniform(r, 0, 1) == 0) {
            // The ticket for a budget over the same kind of cards, each horse free, banko or hariç.
            const int pool = Uniform(r, -1, 3), openRaces = Uniform(r, 0, 63);
            std::array<std::string, 6> races;
            for (std::string& race : races) race = Leg(r, sep, false, Uniform(r, 0, 1));
            const std::string amount = Amount(r, false, false);
            const std::string place = Pick(r, Places);
            const int divisor = std::array{0, 5, 7}[static_cast<std::size_t>(Uniform(r, 0, 2))];
            const std::string price = Pick(r, {"", "0" + sep + "25", "1", "1" + sep + "5", "x"});
            const std::string misli = Pick(r, {"", "1", "2", "10"});
            const std::string budget = Pick(r, {"", "0" + sep + "5", "1", "10", "100", "2500", "1000000", "x"});
            const int aim = Uniform(r, 0, 1), scale = Uniform(r, 0, 1);
            line = "{\"call\":\"budget\",\"args\":[" + std::to_string(pool) + "," + std::to_string(openRaces);
            for (const std::string& race : races) line += "," + Json(race);
            line += "," + Json(amount) + "," + Json(place) + "," + std::to_string(divisor) + "," + Json(price) + "," + Json(misli) + "," +
                    Json(budget) + "," + std::to_string(aim) + "," + Json(sep) + "," + std::to_string(scale) + "]" +
                    SetCards(r, sep, false, Uniform(r, 1, 6), 0, "", true) + SetRules(r, 13, 10);
            line += ",\"answer\":" +
                    Json(altili_budget_ticket(pool, openRaces, races[0].c_str(), races[1].c_str(), races[2].c_str(), races[3].c_str(),
                                              races[4].c_str(), races[5].c_str(), amount.c_str(), place.c_str(), divisor, price.c_str(),
                                              misli.c_str(), budget.c_str(), aim, sep.c_str(), scale));
        } else if (kind == 9) {
            // The ticket of the cards' marks as bettors write it, with bankos among them.
            const int pool = Uniform(r, -1, 3), openRaces = Uniform(r, 0, 63);
            std::array<std::string, 6> races;
            for (std::string& race : races) race = Leg(r, sep, false, Uniform(r, 0, 1));
            const std::string amount = Amount(r, false, false);
            const std::string place = Pick(r, Places);
            const int divisor = std::array{0, 5, 7}[static_cast<std::size_t>(Uniform(r, 0, 2))];
            const std::string price = Pick(r, {"", "0" + sep + "25", "1", "x"});
            const std::string misli = Pick(r, {"", "1", "3"});
            const int scale = Uniform(r, 0, 1), what = Uniform(r, 0, 1);
            line = "{\"call\":\"written\",\"args\":[" + std::to_string(pool) + "," + std::to_string(openRaces);
            for (const std::string& race : races) line += "," + Json(race);
            line += "," + Json(amount) + "," + Json(place) + "," + std::to_string(divisor) + "," + Json(price) + "," + Json(misli) + "," +
                    Json(sep) + "," + std::to_string(scale) + "," + std::to_string(what) + "]" +
                    SetCards(r, sep, false, Uniform(r, 1, 6), 0, "", true) + SetRules(r, 6, 0);
            line += ",\"answer\":" +
                    Json(altili_written_ticket(pool, openRaces, races[0].c_str(), races[1].c_str(), races[2].c_str(), races[3].c_str(),
                                               races[4].c_str(), races[5].c_str(), amount.c_str(), place.c_str(), divisor, price.c_str(),
                                               misli.c_str(), sep.c_str(), scale, what));
        } else if (kind == 11) {
            // A column of numbers, or a table of them, pasted into a horse's field.
            std::string pasted;
            for (int i = Uniform(r, 0, 30); i > 0; --i)
                pasted += Pick(r, {"10,23", "5.4", "\n", "\r\n", "\t", "\t", " ", "x", "123456", "😀", "1.koşu", ""});
            const int firstHorse = Uniform(r, 0, 25), legs = Uniform(r, 0, 6);
            if (Uniform(r, 0, 1))
                line = "{\"call\":\"spreadTable\",\"args\":[" + Json(pasted) + "," + std::to_string(firstHorse) + "," +
                       std::to_string(legs) + "],\"answer\":" + Json(altili_spread_table(pasted.c_str(), firstHorse, legs));
            else
                line = "{\"call\":\"spreadPaste\",\"args\":[" + Json(pasted) + "," + std::to_string(firstHorse) +
                       "],\"answer\":" + Json(altili_spread_paste(pasted.c_str(), firstHorse));
        } else {
            // The hippodrome box completing what was typed.
            // Typed parts with Turkish letters: the completed rest starts after
            // them in UTF-16 positions, not in bytes.
            std::string typed = Pick(r, {"", "A", "AD", "İ", "İZ", "iz", "ş", "şA", "Dİ", "DİY", "ELAZ", "elazı", "KOCAEL", "X", "ad"});
            if (Uniform(r, 0, 1)) typed += Pick(r, {"i", "ı", "a", "ş", "I", "e", "😀", " ", "İ", "ğ"});
            line = "{\"call\":\"complete\",\"args\":[" + Json(typed) + "],\"answer\":" + Json(altili_complete(typed.c_str()));
        }
        std::puts((line + "}").c_str());
    }
    return 0;
}
