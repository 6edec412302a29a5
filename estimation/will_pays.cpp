// SPDX-License-Identifier: MIT
#include "will_pays.h"

#include "number_text.h"

#include <algorithm>
#include <array>
#include <cmath>

int OpenLegOf(TBetType t, int race)
{
    const auto legs = LegFieldsOf(t);
    return std::find(legs.begin(), legs.end(), race) != legs.end() ? race : legs.back();
}

TWillPays CalculateWillPays(TBetType t, int openRace, const std::array<std::string, 6>& raceTexts, std::string_view amountText,
                            std::int32_t divisor, std::span<const std::string> horseAgfTexts, std::string_view decimalSeparator)
{
    TWillPays table{false, {}, 0, 0};
    const auto horses = horseAgfTexts.first(std::min(horseAgfTexts.size(), static_cast<std::size_t>(MaxHorses)));
    for (const std::string& text : horses) table.AgfSum += FieldValue(fkRace, text, decimalSeparator);
    if (!std::isfinite(table.AgfSum)) table.AgfSum = 0;

    const int open = OpenLegOf(t, openRace);
    const auto index = static_cast<std::size_t>(open - 1);
    table.Filled = RequiredFieldsFilled(t, raceTexts, amountText, decimalSeparator, open);
    if (!table.Filled) return table;

    const double openValue = FieldValue(fkRace, raceTexts[index], decimalSeparator);
    std::array<std::string, 6> races = raceTexts;
    for (std::size_t i = 0; i < horses.size(); ++i) {
        const double value = FieldValue(fkRace, horses[i], decimalSeparator);
        const bool number = ReadDecimal(horses[i], decimalSeparator).has_value();
        if (horses[i].empty() || (value == 0 && number)) continue;  // not entered, or scratched
        TWillPayRow row{static_cast<int>(i + 1), value != 0 && value == openValue, false, {}, {}};
        races[index] = horses[i];
        try {
            // A text with no number in it at all reads 0, so "Hesapla" would
            // call it missing; here it is entered, and it is no number.
            if (value == 0) throw EConvertError(horses[i]);
            // Every field it checks reads non-zero, so it always computes.
            row.Estimate = Calculate(t, races, amountText, divisor, decimalSeparator).Estimate;
            row.Computed = true;
            table.WinningCountSum += row.Estimate.WinningCount;
        } catch (const EEstimateError& error) {
            row.Report = ErrorReportText(error.what());
        }
        table.Rows.push_back(std::move(row));
    }
    return table;
}

namespace {

bool IsSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r') || c == u'\u00A0' || c == u'\u202F'; }

}  // namespace

TPastedAgfs SpreadPastedAgfs(std::u16string_view pasted, int firstHorse)
{
    TPastedAgfs out{std::any_of(pasted.begin(), pasted.end(), IsSpace), {}, 0};
    if (!out.Spread) return out;
    const auto room = static_cast<std::size_t>(std::clamp(MaxHorses - firstHorse + 1, 0, MaxHorses));
    const auto maxLength = static_cast<std::size_t>(FieldRules[fkRace].MaxLength);
    for (std::size_t i = 0; i < pasted.size();) {
        if (IsSpace(pasted[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < pasted.size() && !IsSpace(pasted[end])) ++end;
        if (out.Texts.size() < room) {
            std::u16string piece(pasted.substr(i, std::min(end - i, maxLength)));
            // A cut never leaves half of a character.
            if (piece.size() == maxLength && end - i > maxLength && piece.back() >= 0xD800 && piece.back() <= 0xDBFF) piece.pop_back();
            out.Texts.push_back(std::move(piece));
        } else {
            ++out.Dropped;
        }
        i = end;
    }
    return out;
}

std::string PasteNotice(std::size_t filled, std::size_t dropped)
{
    std::string notice = std::to_string(filled) + " atın AGF'si yazıldı.";
    if (dropped > 0) notice += " " + std::to_string(dropped) + " değer " + std::to_string(MaxHorses) + " ata sığmadı, alınmadı.";
    return notice;
}

std::string RaceLabel(int race) { return std::to_string(race) + ".koşu"; }

std::string SpokenRaceLabel(int race)
{
    static constexpr std::array<std::string_view, 6> ordinals{"birinci", "ikinci", "üçüncü", "dördüncü", "beşinci", "altıncı"};
    return std::string(ordinals.at(static_cast<std::size_t>(race - 1))) + " koşu";
}

std::string CurrentRowNote(std::string_view raceLabel) { return std::string(raceLabel) + " alanındaki AGF"; }
