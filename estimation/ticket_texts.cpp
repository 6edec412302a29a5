// SPDX-License-Identifier: MIT
// The ticket's texts: its controls' names, its lines and notes, and how its
// chances, money and ranges are written.
#include "ticket_outcomes.h"

#include "number_text.h"

#include <algorithm>
#include <array>
#include <cmath>

// Builds the Turkish wording and the figures shown for a ticket, each function returning a new
// string and keeping no state. Exact whole amounts go through the decimal digits of a 128-bit
// number, and money and tenths are then split by position in that text, so no floating point
// touches them. Chances and abbreviated sums start as doubles and are first rounded to three
// significant figures, then written through the same digits. The caller passes the decimal
// separator wherever a fraction can appear.
std::string Digits(TUInt128 value)
{
    std::string digits;
    // The loop runs at least once, so 0 gives "0" and not an empty text.
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<std::uint64_t>(value % 10)));
        value /= 10;
    } while (value != 0);
    return digits;
}

// value / 10^decimals with the separator: no trailing zeros, but two places
// once there is a fraction, as money is written.
std::string Money(TUInt128 value, int decimals, std::string_view decimalSeparator)
{
    std::string digits = Digits(value);
    // Zeros in front ensure at least one digit before the separator: 5 with two decimals becomes
    // "005", split into "0" and "05".
    if (digits.size() <= static_cast<std::size_t>(decimals)) digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
    std::string fraction = digits.substr(digits.size() - static_cast<std::size_t>(decimals));
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (fraction.empty()) return whole;
    // With a comma as separator, 150 at two decimals loses its last zero and gets it back here,
    // "1,50", while 200 has already left as "2".
    if (fraction.size() < 2) fraction.resize(2, '0');
    return whole + std::string(decimalSeparator) + fraction;
}

std::string NumberList(std::span<const int> horses)
{
    std::string list;
    for (std::size_t i = 0; i < horses.size(); ++i) {
        // The last number is joined by "ve": 1, 2, 3 gives "1, 2 ve 3". A single number stands
        // alone and an empty list gives an empty text.
        if (i > 0) list += i + 1 == horses.size() ? " ve " : ", ";
        list += std::to_string(horses[i]);
    }
    return list;
}

// ---- Texts ------------------------------------------------------------------

std::string MarkControlName(int horse) { return std::to_string(horse) + " numaralı at kuponda"; }

std::string NoMarkMessage() { return "kuponda bu ayağın hiçbir atı işaretli değil."; }

std::string NothingCoveredMessage() { return "kupondaki işaretler AGF'si girilmiş koşan bir atı kapsamıyor."; }

std::string AgfNotPercentMessage(int horse, std::string_view agf)
{
    return std::to_string(horse) + " numaralı atın AGF'si (" + std::string(agf) + ") 0 ile 99,99 arasında bir yüzde değil.";
}

std::string SameEkuriNote(std::span<const int> horses)
{
    // Two horses take the singular "the other one", three or more the plural "the others".
    return NumberList(horses) + " numaralı atlar aynı eküride: biri " + (horses.size() > 2 ? "ötekileri" : "öbürünü") + " kapsar.";
}

std::string ScratchedMarkNote(int horse, std::span<const int> countsFor)
{
    // The scratched horse's mark may count for no running horse, for one or for several, and the
    // noun takes its singular or plural ending to match.
    const std::string to = countsFor.empty()
                               ? "hiçbir koşan ata sayılmaz"
                               : NumberList(countsFor) + " numaralı " + (countsFor.size() > 1 ? "atlara" : "ata") + " sayılır";
    return std::to_string(horse) + " numaralı at koşmaz: kupondaki işareti " + to + ".";
}

namespace {

// A value in (0, 1000) to three significant figures, never with an
// exponent, trailing zeros dropped.
std::string Significant(double value, std::string_view decimalSeparator)
{
    // Zero, negative values and NaN all end here, before the logarithm, which needs a positive
    // number.
    if (!(value > 0)) return "0";
    // The power of ten sets the decimals: 12.34 gets one and gives "12,3", 0.01234 gets four and
    // gives "0,0123", and from 100 up there are none. The cap of 15 means that extremely small
    // values keep fewer figures and at last round to "0".
    const int decimals = std::clamp(2 - static_cast<int>(std::floor(std::log10(value))), 0, 15);
    // Rounding may carry into a new digit: 9.996 becomes 1000 hundredths, which the split and the
    // dropped zeros turn into "10".
    std::string text = Digits(TUInt128::FromDouble(std::round(value * std::pow(10.0, decimals))));
    if (decimals == 0) return text;
    if (text.size() <= static_cast<std::size_t>(decimals)) text.insert(0, static_cast<std::size_t>(decimals) + 1 - text.size(), '0');
    std::string fraction = text.substr(text.size() - static_cast<std::size_t>(decimals));
    text.resize(text.size() - static_cast<std::size_t>(decimals));
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    return fraction.empty() ? text : text + std::string(decimalSeparator) + fraction;
}

}  // namespace

std::string AbbreviatedLira(double lira, std::string_view decimalSeparator)
{
    static constexpr std::array<std::pair<double, std::string_view>, 3> units{{{1e9, " mr"}, {1e6, " mn"}, {1e3, " bin"}}};
    // Units are tried from the largest down. The threshold sits just under the unit because
    // three-figure rounding would otherwise reach 1000 of the smaller one: 999700 gives "1 mn",
    // not "1000 bin".
    for (const auto& [unit, name] : units)
        if (lira >= unit * 0.9995) return Significant(lira / unit, decimalSeparator) + std::string(name);
    return Significant(lira, decimalSeparator);
}

std::string FormatChancePercent(double chance, std::string_view decimalSeparator)
{
    return "%" + Significant(chance * 100, decimalSeparator);
}

std::string FormatChanceOneIn(double chance, std::string_view decimalSeparator)
{
    if (!(chance > 0)) return "-";
    const double n = 1 / chance;
    // Below 10 one decimal is kept, so the odds are rounded to tenths before the three-figure
    // rule: a chance of 0.3 gives "1 / 3,3", not "1 / 3,33".
    if (n < 10) return "1 / " + Significant(std::round(n * 10) / 10, decimalSeparator);
    // Past 128 bits (six legs of one 0,0001 horse among thousands) only the general format can write it.
    if (n >= 1e38) return "1 / " + FormatFloat(n, decimalSeparator);
    // Odds from 10 up are written whole. Those arriving here are below 1e38, which is under 2^128,
    // so the conversion stays in range.
    return "1 / " + Digits(TUInt128::FromDouble(std::round(n)));
}

std::string ProfitOfHits(const TTicket& ticket, std::string_view decimalSeparator)
{
    // Without a profit mass there is no sentence at all, and the result is empty.
    if (!ticket.ProfitMass) return {};
    return "isabet ederse " + FormatChancePercent(ChanceOf(*ticket.ProfitMass, ticket.ReturnMass), decimalSeparator);
}

std::string FormatLira(TUInt128 lira) { return Digits(lira) + " tl"; }

std::string ReturnText(const TTicket& ticket, const TTicketOutcome& outcome, std::string_view decimalSeparator)
{
    // The rough form takes only the low 64 bits of the kuruş, so a larger return must use the
    // whole lira figure instead, as does a ticket not on real results.
    if (!ticket.RealResults || outcome.ReturnKurus.High() != 0) return FormatLira(outcome.Return);
    return "≈ " + FormatRoughLira(outcome.ReturnKurus.Low(), decimalSeparator) + " tl";
}

std::string FormatTenths(TUInt128 tenths, std::string_view decimalSeparator)
{
    // 125 tenths gives "12,5" and 120 gives "12", with no zero after the separator.
    return tenths % 10 == 0 ? Digits(tenths / 10) : Digits(tenths / 10) + std::string(decimalSeparator) + Digits(tenths % 10);
}

std::string FormatRange(TUInt128 fromTenths, TUInt128 toTenths, std::string_view decimalSeparator)
{
    // The unit is written once, after the upper end: 100 and 125 tenths give "10–12,5 tl".
    return FormatTenths(fromTenths, decimalSeparator) + "–" + FormatTenths(toTenths, decimalSeparator) + " tl";
}

std::string TicketAnnouncement(std::uint64_t combinations, std::string_view costText, std::string_view chancePercent)
{
    std::string text = std::string(CombinationsCaption) + " " + std::to_string(combinations) + ", kupon bedeli " + std::string(costText);
    // An empty chance leaves out its whole clause, and the sentence still closes with its full
    // stop.
    if (!chancePercent.empty()) text += ", " + std::string(MarketWords) + " isabet şansı " + std::string(chancePercent);
    return text + ".";
}

std::string OutcomeHorses(std::span<const int> races, std::span<const int> horses)
{
    std::string text;
    // Races and horses are paired by index, and whatever the longer list has beyond the shorter is
    // left out.
    for (std::size_t i = 0; i < races.size() && i < horses.size(); ++i)
        text += (i ? ", " : "") + RaceLabel(races[i]) + " " + std::to_string(horses[i]);
    return text;
}
