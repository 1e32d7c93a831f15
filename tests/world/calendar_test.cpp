// The calendar: dates and holidays across month and year boundaries, the new-day line, the
// day test of the story events and daylight.
#include <gtest/gtest.h>

#include <string>

#include "support/scenario_builder.h"
#include "support/test_world.h"
#include "ui/message_log.h"
#include "world/calendar.h"
#include "world/game_state.h"
#include "world/party_record.h"
#include "world/scenario_file.h"

namespace {

// Puts the clock, the calendar offset, the message log and the event overrides into a known state,
// so that a test sets just the values it is about and reads the result through date() or the log
// lines.
class Calendar : public qtest::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    init_message_log();
    g_party.game_time = 0;
    g_party.calendar_offset = 0;
    // -1 stands for no override; a 0 left here would count as an override to day 0.
    for (int16_t& day : g_party.event_day_override) day = -1;
  }
  static std::string date() {
    char text[64];
    format_date(text, sizeof text);
    return text;
  }
};

struct date_case {
  const char* name;
  uint32_t day_number;  // 1 at time 0
  int16_t offset;
  const char* date;
  int16_t holiday;
};

class CalendarDates : public Calendar, public ::testing::WithParamInterface<date_case> {};

TEST_P(CalendarDates, DateAndHolidayOfTheDay) {
  const date_case& c = GetParam();
  // Any time of the day gives the same date.
  for (uint32_t tick : {0u, 4999u}) {
    // Day numbers start at 1 but time starts at 0, hence the subtraction. The second tick, 4999,
    // is the last one of a day.
    g_party.game_time = (c.day_number - 1) * kTicksPerDay + tick;
    g_party.calendar_offset = c.offset;
    EXPECT_EQ(date(), c.date);
    EXPECT_EQ(get_holiday(), c.holiday);
  }
}

// The rows follow from 35-day months and a 280-day year. The place in the year is (day + offset)
// mod 280: day 1 gives 1, Rimefall 2, and day 63 gives 63 - 35 = 28, Frost 29. The year is 833 +
// (day - 1) / 280 without the offset, so day 280 already shows Rimefall 1 but still 833.
INSTANTIATE_TEST_SUITE_P(
    Calendar, CalendarDates,
    ::testing::Values(date_case{"FirstDay", 1, 0, "Rimefall 2, Year 833", -1},
                      date_case{"OffsetToTheYearsFirstDay", 1, 279, "Rimefall 1, Year 833", 4},
                      date_case{"LastDayOfAMonth", 34, 0, "Rimefall 35, Year 833", -1},
                      date_case{"FirstDayOfAMonth", 35, 0, "Frost 1, Year 833", 7},
                      date_case{"BirthIsNotANewMonth", 105, 0, "Remembrance 1, Year 833", 3},
                      date_case{"NewMonthHoliday", 140, 0, "Dawnrise 1, Year 833", 7},
                      date_case{"NamedHolidayInAMonth", 63, 0, "Frost 29, Year 833", 2},
                      date_case{"LastDayOfTheYear", 279, 0, "Dusk 35, Year 833", -1},
                      date_case{"YearsFirstDayKeepsTheYear", 280, 0, "Rimefall 1, Year 833", 4},
                      date_case{"YearCountsFromTimeZero", 281, 0, "Rimefall 2, Year 834", -1},
                      date_case{"OffsetDoesNotMoveTheYear", 281, 200, "Brightfall 27, Year 834", -1}),
    [](const ::testing::TestParamInfo<date_case>& info) { return std::string(info.param.name); });

TEST_F(Calendar, ANewDayIsAnnouncedWithItsHoliday) {
  g_party.calendar_offset = 279;
  g_party.game_time = kTicksPerDay - 1;
  advance_time(1);
  EXPECT_STREQ(g_log_lines[0], "A new day dawns: Rimefall 2, Year 833 (Day 2)");
  // Day 2 with offset 279 falls on place 281 mod 280 = 1, which has no holiday, so no second line
  // follows.
  EXPECT_EQ(g_log_lines[1][0], 0);
  g_party.calendar_offset = 0;
  g_party.game_time = 34 * kTicksPerDay;
  announce_new_day();
  EXPECT_STREQ(g_log_lines[1], "A new day dawns: Frost 1, Year 833 (Day 35)");
  EXPECT_STREQ(g_log_lines[2], "  A new month has begun! Items in stores are cheaper today.");
}

TEST_F(Calendar, DayReachedHonoursTheEventsOverride) {
  g_party.game_time = 40 * kTicksPerDay;  // day 41
  EXPECT_FALSE(day_reached(3, -1));
  EXPECT_TRUE(day_reached(3, 20));
  EXPECT_TRUE(day_reached(3, 41));
  EXPECT_FALSE(day_reached(3, 42));
  // An override below the asked day makes the test fail although day 41 is past it: 15 is below
  // 20.
  g_party.event_day_override[3] = 15;
  EXPECT_FALSE(day_reached(3, 20));
  EXPECT_TRUE(day_reached(3, 15));   // the override is not below the day
  EXPECT_TRUE(day_reached(-1, 20));  // no event: the override does not count
  EXPECT_TRUE(day_reached(12, 20));  // past the ten events: none
}

TEST_F(Calendar, DaylightFollowsTheTimeOfDayWhereThePlaceHasOne) {
  g_game_mode = kModeOutdoors;
  // The last case lies in the second day: 6400 counts as 1400, so the level depends on the time
  // within the day.
  const struct {
    uint32_t time;
    int16_t level;
  } cases[] = {{0, 0}, {400, 1}, {1400, 6}, {3399, 6}, {3400, 5}, {4999, 0}, {5000 + 1400, 6}};
  for (const auto& c : cases) {
    g_party.game_time = c.time;
    EXPECT_EQ(get_daylight_level(), c.level) << c.time;
  }
  qtest::use_blank_town();
  // Time 0 gave level 0 outdoors; here the same time gives full light.
  g_town.light_mode = 0;  // a town without day and night
  g_party.game_time = 0;
  EXPECT_EQ(get_daylight_level(), 6);
}

}  // namespace
