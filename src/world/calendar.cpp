// The calendar: dates, holidays, the new-day announcement and daylight.
#include "world/calendar.h"

#include <cstdio>

#include "world/calendar_tables.h"
#include "world/log_lines.h"
#include "world/party_record.h"
#include "world/utilities.h"

namespace {

// Derives every date from g_party.game_time, so no separate date is stored. The day number counts
// from 1; adding the calendar offset gives the day of the year, from which month, holiday and date
// text follow.
constexpr uint32_t kTicksPerDaylightStep = 200;

// Days 0..279 give 0..7, within the month name table.
int16_t month_of(int16_t day_of_year) { return static_cast<int16_t>(day_of_year / kDaysPerMonth); }

}  // namespace

int16_t get_day_number() { return static_cast<int16_t>(g_party.game_time / kTicksPerDay + 1); }

int16_t get_day_of_year() {
  // A damaged offset must not give a negative day: the remainder is taken into 0..279.
  const int32_t sum = static_cast<int32_t>(get_day_number()) + g_party.calendar_offset;
  // A sum of -5 leaves remainder -5, and adding 280 before the second remainder gives 275.
  return static_cast<int16_t>((sum % kDaysPerYear + kDaysPerYear) % kDaysPerYear);
}

bool day_reached(int16_t event, int16_t day) {
  if (day < 0) return false;
  // Only the ten story events have an override; a larger index has none.
  if (event >= 0 && event < kStoryEvents && g_party.event_day_override[event] >= 0 &&
      g_party.event_day_override[event] < day)
    return false;
  return get_day_number() >= day;
}

int16_t get_holiday() {
  const int16_t day = get_day_of_year();
  // Named holidays go first because days 0 and 105 also begin a month.
  for (const holiday_day& h : kHolidayDays)
    if (h.day_of_year == day) return h.holiday;
  return day % kDaysPerMonth == 0 ? kNewMonthHoliday : kNoHoliday;
}

void format_date(char* out, size_t size) {
  const int16_t day = get_day_of_year();
  const int year = static_cast<int>(g_party.game_time / kTicksPerDay / kDaysPerYear) + kFirstYear;
  // Day 71 is month 2, day 2: "Longmoon 2".
  std::snprintf(out, size, "%s %d, Year %d", kMonthNames[month_of(day)], day % kDaysPerMonth + 1,
                year);
}

void announce_new_day() {
  char date[64];
  format_date(date, sizeof date);
  char line[kLogLineBytes + 16];
  std::snprintf(line, sizeof line, "A new day dawns: %s (Day %d)", date, get_day_number());
  add_log_message(line, kLogNotice);
  const int16_t holiday = get_holiday();
  // The test keeps -1 from being used as an index.
  if (holiday != kNoHoliday) add_log_message(kHolidayLines[holiday], kLogNotice);
}

int16_t get_daylight_level() {
  if (!has_day_night_cycle()) return kFullDaylight;
  // Tick 1300 is step 6, level 5.
  return kDaylight[g_party.game_time % kTicksPerDay / kTicksPerDaylightStep];
}
