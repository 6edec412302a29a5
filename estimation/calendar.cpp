// SPDX-License-Identifier: MIT
#include "calendar.h"

namespace {

// Converts between calendar dates and whole day numbers counted from 1970-01-01, and reads and
// writes dates as text. CivilOf and DayNumber are inverses, and DayOfIsoDate relies on that: it
// turns the parts into a day number and back to see whether the date exists. Nothing is stored
// between calls.
struct TCivil {
    int Year, Month, Day;
};

// Days to and from a civil date, by whole eras of 400 years (H. Hinnant's
// algorithms), in integers alone.
TCivil CivilOf(int days)
{
    // Moves day 0 to 1 March of year 0. With years starting in March, the leap day falls last and
    // cannot shift the other months.
    days += 719468;
    const int era = (days >= 0 ? days : days - 146096) / 146097;
    const int dayOfEra = days - era * 146097;
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months count from March as 0. For 2025-05-03 dayOfYear is 63, so shifted is 317 / 153 = 2,
    // which is May, and the day is 63 - 61 + 1 = 3.
    const int shifted = (5 * dayOfYear + 2) / 153;
    const int day = dayOfYear - (153 * shifted + 2) / 5 + 1;
    const int month = shifted < 10 ? shifted + 3 : shifted - 9;
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// Holds for 0 to 99 only; beyond that the first character is no longer a digit.
std::string TwoDigits(int value) { return std::string(1, static_cast<char>('0' + value / 10)) + static_cast<char>('0' + value % 10); }

}  // namespace

int DayNumber(int year, int month, int day)
{
    year -= month <= 2 ? 1 : 0;
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - era * 400;
    const int dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

std::optional<int> DayOfIsoDate(std::string_view text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    int parts[3] = {0, 0, 0};
    const std::size_t starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p)
        for (std::size_t i = starts[p]; i < starts[p] + lengths[p]; ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            parts[p] = parts[p] * 10 + (text[i] - '0');
        }
    // The day's upper limit is left to the round trip below.
    if (parts[0] < 1900 || parts[0] > 2199 || parts[1] < 1 || parts[1] > 12 || parts[2] < 1) return std::nullopt;
    const int day = DayNumber(parts[0], parts[1], parts[2]);
    // A day past its month's end comes back as another date.
    const TCivil back = CivilOf(day);
    if (back.Month != parts[1] || back.Day != parts[2]) return std::nullopt;
    return day;
}

std::string IsoDate(int day)
{
    const TCivil c = CivilOf(day);
    return std::to_string(c.Year) + "-" + TwoDigits(c.Month) + "-" + TwoDigits(c.Day);
}

std::string TurkishDate(int day)
{
    const TCivil c = CivilOf(day);
    return TwoDigits(c.Day) + "." + TwoDigits(c.Month) + "." + std::to_string(c.Year);
}
