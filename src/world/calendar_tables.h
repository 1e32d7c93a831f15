// The calendar's fixed tables: month names, holidays by day of the year, the holiday lines and
// the daylight levels by 200-tick step of the day.
#pragma once

#include <cstdint>

inline constexpr const char* kMonthNames[8] = {
    "Rimefall", "Frost", "Longmoon", "Remembrance", "Dawnrise", "Brightfall", "Empire", "Dusk",
};

struct holiday_day {
  int16_t day_of_year;
  int16_t holiday;
};
// The named holidays; any other first day of a month is holiday 7.
inline constexpr holiday_day kHolidayDays[7] = {
    {188, 0}, {217, 1}, {63, 2}, {105, 3}, {0, 4}, {154, 5}, {72, 6},
};

inline constexpr const char* kHolidayLines[8] = {
    "  Holiday: Day of Visions. You might see things today.",
    "  Holiday: Night of Vengeance. Spells will be more effective.",
    "  Holiday: Warrior's Eve. Spells will be less effective.",
    "  Holiday: Quellan's Birth. The first exiles were sent below on this day.",
    "  Holiday: Low Alignment. Undead do more damage today.",
    "  Holiday: High Alignment. Undead do less damage today.",
    "  Holiday: Day of Contemplation. Spells in shops are cheaper.",
    "  A new month has begun! Items in stores are cheaper today.",
};

inline constexpr int kDaylightSteps = 25;  // 5000 ticks a day, 200 a step
inline constexpr int16_t kDaylight[kDaylightSteps] = {
    0, 0, 1, 2, 3, 4, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 5, 4, 3, 2, 1, 0, 0, 0,
};
