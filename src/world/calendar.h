// The calendar: the day number, the date in a year of eight months, the holidays, the daylight
// level and the test by which scripts and story events ask whether a day has come.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr int16_t kDaysPerYear = 280;
inline constexpr int16_t kDaysPerMonth = 35;
inline constexpr int16_t kMonths = 8;
inline constexpr int16_t kFirstYear = 833;
inline constexpr int16_t kNoHoliday = -1;
inline constexpr int16_t kNewMonthHoliday = 7;  // the first day of a month: cheaper stores
inline constexpr int16_t kFullDaylight = 6;

// Day 1 at time 0 (a 16-bit value).
int16_t get_day_number();
// (day number + the game's calendar offset) within 0..279.
int16_t get_day_of_year();
// Whether the day number has reached day; false for a day below 0, and false while story
// event `event` (0..9) has an override of 0 or more that lies below day.
bool day_reached(int16_t event, int16_t day);
// Today's holiday 0..7, or -1.
int16_t get_holiday();
// "<month> <day in month>, Year <year>" into out.
void format_date(char* out, size_t size);
// Logs the new day with its date and number, and the holiday's line when there is one.
void announce_new_day();
// 6 where the place has no day and night; otherwise the level 0..6 for the time of day.
int16_t get_daylight_level();
