// SPDX-License-Identifier: MIT
#pragma once
// Why: the estimate from real results learns from the race days nearest the
// day it is asked for, so a date is a whole number of days, reckoned the
// same on every platform and in every time zone.
#include <optional>
#include <string>
#include <string_view>

// Days since 1970-01-01 of a date in the proleptic Gregorian calendar.
int DayNumber(int year, int month, int day);
// "2025-05-03"; nothing unless it is a real date from 1900 to 2199.
std::optional<int> DayOfIsoDate(std::string_view text);
// "2025-05-03" and "03.05.2025" (as Turkish writes a date).
std::string IsoDate(int day);
std::string TurkishDate(int day);
