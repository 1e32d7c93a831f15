// The calendar: days, months and holidays.
#pragma once

// Logs the new day with its date and number, and the holiday's line when there is one.
void announce_new_day();

#include <cstdint>

// Whether the day number has reached day; false for a day below 0, and false while story
// event `event` (0 or more) was forestalled on a day below day.
bool day_reached(int16_t event, int16_t day);

// Today's holiday 0..7, or -1.
int16_t get_holiday();
// The daylight of the place now: 6 where there is no day and night, else by the time of day
// (2 and below is night).
int16_t get_daylight_level();
