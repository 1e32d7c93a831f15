// The calendar: days, months and holidays.
#pragma once

// Logs the new day with its date and number, and the holiday's line when there is one.
void announce_new_day();
