// SPDX-License-Identifier: MIT
#include "ticket_text.h"

#include "bet_types.h"

#include <algorithm>
#include <charconv>

namespace {

// Turkish capitals of a caption: i to İ, ı to I, and the letters with marks.
std::string TurkishUpper(std::string_view text)
{
    // Letters such as ı and ş take several bytes in UTF-8, so they are matched as whole sequences.
    // The plain i is listed too, because the ASCII step below would make it I: "istanbul" gives
    // "İSTANBUL", "altılı" gives "ALTILI".
    static constexpr std::pair<std::string_view, std::string_view> Marked[] = {{"i", "İ"}, {"ı", "I"}, {"ş", "Ş"}, {"ğ", "Ğ"},
                                                                               {"ü", "Ü"}, {"ö", "Ö"}, {"ç", "Ç"}};
    std::string upper;
    for (std::size_t i = 0; i < text.size();) {
        const auto found =
            std::find_if(std::begin(Marked), std::end(Marked), [&](const auto& m) { return text.substr(i).starts_with(m.first); });
        if (found != std::end(Marked)) {
            upper += found->second;
            i += found->first.size();
        } else {
            const char c = text[i++];
            // Bytes outside a to z pass unchanged, among them those of longer UTF-8 sequences,
            // which all lie above the ASCII range.
            upper += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        }
    }
    return upper;
}

// Writer and reader share this wording, so changing it keeps them in step but leaves tickets
// already written unreadable.
constexpr std::string_view LegWord = ". ayak: ";
constexpr std::string_view BankoMark = " (banko)";

}  // namespace

std::string WrittenTicket(TBetType t, std::string_view hippodrome, std::span<const int> races, std::span<const std::vector<bool>> marks,
                          std::span<const std::vector<THorseRule>> rules, const TTicket& ticket)
{
    std::string text = TurkishUpper(BetTypes[t].Caption);
    if (!hippodrome.empty()) text += " – " + TurkishUpper(hippodrome);
    const auto legs = LegFieldsOf(t);
    for (std::size_t i = 0; i < races.size() && i < marks.size(); ++i) {
        // The number is the race's place among the pool's legs, not i + 1: a ticket for the last
        // two of six legs says 5 and 6.
        const auto place = std::find(legs.begin(), legs.end(), races[i]) - legs.begin() + 1;
        text += "\n" + std::to_string(place) + std::string(LegWord);
        bool first = true;
        for (std::size_t h = 0; h < marks[i].size(); ++h) {
            if (!marks[i][h]) continue;
            text += (first ? "" : ", ") + std::to_string(h + 1);
            // A rule list that is missing or shorter than the marks means no banko for the horses
            // past its end.
            if (i < rules.size() && h < rules[i].size() && rules[i][h] == THorseRule::Banko) text += BankoMark;
            first = false;
        }
    }
    text += "\nKombinasyon " + std::to_string(ticket.Combinations) + " · Misli " + std::to_string(ticket.Misli);
    if (ticket.Cost) text += " · Bedel " + *ticket.Cost + " tl";
    return text;
}

std::optional<std::vector<TWrittenLeg>> ReadWrittenTicket(std::string_view text)
{
    std::vector<TWrittenLeg> legs;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t at = line.find(LegWord);
        TWrittenLeg leg;
        // Lines without the leg wording, such as the caption and the totals, pass by here, as does
        // one like "Not 5. ayak: 3", where parsing stops before the wording.
        if (at == std::string_view::npos || std::from_chars(line.data(), line.data() + at, leg.Leg).ptr != line.data() + at) continue;
        line.remove_prefix(at + LegWord.size());
        bool read = true;
        while (read && !line.empty()) {
            const std::size_t comma = std::min(line.find(", "), line.size());
            std::string_view item = line.substr(0, comma);
            line.remove_prefix(std::min(comma + 2, line.size()));
            const bool banko = item.ends_with(BankoMark);
            if (banko) item.remove_suffix(BankoMark.size());
            int horse = 0;
            const auto [ptr, error] = std::from_chars(item.data(), item.data() + item.size(), horse);
            // The number must fill the whole item, so "3,5" without a space is refused. One
            // refused item drops its entire leg rather than leave a part of the marks.
            read = error == std::errc() && ptr == item.data() + item.size() && horse >= 1 && horse <= MaxHorses;
            if (!read) break;
            leg.Horses.push_back(horse);
            if (banko) leg.Bankos.push_back(horse);
        }
        // A leg written with no horses after the colon is left out as well.
        if (read && !leg.Horses.empty()) legs.push_back(std::move(leg));
    }
    if (legs.empty()) return std::nullopt;
    return legs;
}
