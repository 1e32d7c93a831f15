// Town 21's report of the story: each story state reached since the last visit (its flag at 1)
// is briefed once and moved on (to 2, or along its own counter), with its quests.
#include "encounters/diary.h"
#include "encounters/encounter_helpers.h"
#include "encounters/encounter_terms.h"
#include "encounters/story_events.h"
#include "world/calendar.h"
#include "world/char_queries.h"
#include "world/inventory.h"
#include "world/party_record.h"

using namespace terms;

namespace {

constexpr int16_t kBriefingPicture = 268;

// A state flag at 1 is reported: briefing a, b and the flag := 2.
struct briefing_row {
  // The pair passed to sdf and set_sdf to reach this entry's flag.
  int16_t row;
  int16_t column;
  int16_t a;
  int16_t b;
};

// One of the four machines reported: its briefing, experience, its quest done, and the fifth
// state once all four are in.
void report(int16_t column, int16_t a, int16_t b, int16_t quest) {
  show_briefing(a, b);
  set_sdf(307, column, 2);
  award_party_xp(100, 1, 1);
  quest_completed(quest);
  set_sdf(307, 14, 1);
  // This machine's own flag is already 2 here, so the last report sees all four. With columns 10,
  // 11 and 12 at 2, report(13, ...) raises 307,15; earlier reports raise only 307,14.
  if (sdf(307, 10) == 2 && sdf(307, 11) == 2 && sdf(307, 12) == 2 && sdf(307, 13) == 2)
    set_sdf(307, 15, 1);
}

// Two plain reports in a row.
constexpr briefing_row kSimple[] = {
    {309, 0, 49, 50},
    {309, 1, 51, 52},
};

// Raises the flag only from 0, so a state already briefed (2) is not armed again and its reward is
// not given twice.
void mark_309_6() {
  if (sdf(309, 6) == 0) set_sdf(309, 6, 1);
}

void start_hunt() {
  set_sdf(308, 10, 1);
  if (sdf(308, 7) == 0) quest_received(100);
}

}  // namespace

// Runs top to bottom, and the order matters: early blocks raise 309,4 and 309,6, which later
// blocks brief in the same call. Moving those later blocks up would delay their briefings to the
// next visit.
void show_town_21_story_updates() {
  if (sdf(307, 0) == 0) {
    show_special_texts(4, kBriefingPicture, 33);
    show_special_texts(4, kBriefingPicture, 37);
    show_briefing(1, 0);
    set_sdf(307, 0, 2);
    add_diary_entry(2);
    set_sdf(21, 0, 1);
    quest_completed(1);
    quest_received(2);
  }
  // These reports apply only while 307,3 is still 0; once that state is reached, the block is
  // skipped.
  if (sdf(307, 3) == 0) {
    if (sdf(308, 9) == 1) {
      quest_completed(2);
      quest_received(3);
      show_briefing(47, 48);
      set_sdf(308, 9, 2);
    }
    if (sdf(307, 1) == 1) {
      show_briefing(2, 3);
      set_sdf(307, 1, 2);
    }
    // The flag jumps from 0 to 2, so this shows once, from day 101 on, and only if 308,9 was never
    // raised.
    if (sdf(309, 3) == 0 && sdf(308, 9) == 0 && get_day_number() > 100) {
      show_briefing(54, 0);
      set_sdf(309, 3, 2);
    }
  }
  // Also covers 308,9 being raised when 307,3 had already closed the block above.
  if (sdf(308, 9) != 0) quest_completed(2);
  if (sdf(307, 2) == 1) {
    show_briefing(4, 5);
    set_sdf(307, 2, 2);
    quest_completed(3);
  }
  if (sdf(307, 3) == 1) {
    show_briefing(6, 7);
    show_briefing(8, 9);
    set_sdf(307, 3, 2);
    set_sdf(309, 4, 1);
    quest_completed(3);
    start_hunt();
  }
  // Until 21,16 is set, machine flags wait at 1; several can then be reported in one visit.
  if (sdf(21, 16) != 0) {
    if (sdf(307, 10) == 1) report(10, 74, 75, 90);
    if (sdf(307, 11) == 1) report(11, 76, 77, 91);
    if (sdf(307, 12) == 1) report(12, 78, 79, 92);
    if (sdf(307, 13) == 1) report(13, 82, 0, 93);
  }
  if (sdf(307, 4) == 1) {
    show_briefing(84, 85);
    set_sdf(307, 4, 2);
  }
  if (sdf(307, 5) == 1) {
    show_briefing(10, 11);
    set_sdf(309, 4, 1);
    set_sdf(307, 5, 2);
    mark_309_6();
    start_hunt();
  }
  if (sdf(307, 6) == 1) {
    show_briefing(12, 13);
    set_sdf(307, 6, 2);
    quest_completed(3);
  }
  if (sdf(307, 7) == 1) {
    show_briefing(14, 15);
    set_sdf(307, 7, 2);
  }
  if (sdf(307, 8) == 1) {
    show_briefing(16, 17);
    set_sdf(307, 8, 2);
    mark_309_6();
    set_sdf(309, 4, 1);
  }
  if (sdf(307, 9) == 1) {
    show_briefing(18, 19);
    set_sdf(307, 9, 2);
  }
  if (sdf(308, 0) == 1) {
    show_briefing(20, 21);
    set_sdf(309, 4, 1);
    set_sdf(308, 0, 2);
    mark_309_6();
  }
  if (sdf(308, 1) == 1) {
    show_briefing(22, 0);
    set_sdf(308, 1, 2);
  }
  if (sdf(12, 9) == 1) {
    show_briefing(80, 0);
    set_sdf(12, 9, 2);
  }
  if (sdf(308, 2) == 1) {
    show_briefing(23, 24);
    set_sdf(308, 2, 2);
  }
  // Holding item 24 is enough even if 308,8 is not 1, so the count must be cleared below or the
  // block would run again next visit.
  if (sdf(308, 8) == 1 || special_item_count(24) > 0) {
    show_briefing(43, 44);
    show_briefing(45, 46);
    special_item_count(24) = 0;
    special_item_count(25) = 1;
    advance_time(1800);
    set_sdf(308, 8, 2);
    add_diary_entry(17);
    quest_completed(65);
    quest_received(85);
  }
  if (sdf(308, 3) == 1) {
    show_briefing(25, 26);
    set_sdf(308, 3, 2);
  }
  // The lost relic: 0 none, 1 asked, 2 found, 3 reported, 4 done.
  if (special_item_count(11) > 0 && sdf(308, 4) < 3) set_sdf(308, 4, 3);
  // Without item 11, one visit can climb from 0 to 3 through briefings 28, 29 and 31. With the
  // item held, the state is already 3 here, so both requests are skipped.
  if (sdf(43, 9) != 0 && sdf(308, 4) == 0) {
    show_briefing(28, 0);
    set_sdf(308, 4, 1);
    quest_received(10);
  }
  if (sdf(308, 4) == 1 && sdf(43, 11) != 0) {
    show_briefing(29, 0);
    set_sdf(308, 4, 2);
  }
  if (sdf(86, 11) != 0) {
    const uint8_t v = sdf(308, 4);
    if (v == 2) {
      show_briefing(31, 0);
      set_sdf(308, 4, 3);
    } else if (v == 3 && special_item_count(11) == 0) {
      // The state stays 3, so this repeats on later visits until item 11 is held.
      show_briefing(30, 0);
    } else if (v == 3) {
      show_briefing(32, 0);
      quest_completed(10);
      set_sdf(308, 4, 4);
    }
  }
  // Values 1 and 3 await a briefing and move to 2 and 4. This must precede the 309,4 check, which
  // reads the result.
  if (sdf(308, 5) == 1) {
    show_briefing(33, 34);
    show_briefing(35, 0);
    set_sdf(308, 5, 2);
  } else if (sdf(308, 5) == 3) {
    show_briefing(36, 37);
    set_sdf(308, 5, 4);
  }
  if (sdf(308, 6) == 1) {
    show_briefing(38, 39);
    set_sdf(308, 6, 2);
    quest_received(13);
  } else if (sdf(308, 6) == 3) {
    show_briefing(40, 0);
    set_sdf(308, 6, 4);
  }
  for (const briefing_row& r : kSimple) {
    if (sdf(r.row, r.column) != 1) continue;
    show_briefing(r.a, r.b);
    set_sdf(r.row, r.column, 2);
  }
  if (sdf(309, 2) == 0 && sdf(308, 9) == 0 && get_day_number() > 50) {
    show_briefing(53, 0);
    set_sdf(309, 2, 2);
  }
  // With 308,5 at 2, neither case fits and the flag stays 1 for a later visit. Unlike 309,6, it is
  // set to 1 unconditionally above, so it can be briefed again.
  if (sdf(309, 4) == 1) {
    if (sdf(308, 5) == 0) {
      show_briefing(55, 0);
      set_sdf(309, 4, 2);
    } else if (sdf(308, 5) > 2) {
      show_briefing(59, 0);
      set_sdf(309, 4, 2);
    }
  }
  if (sdf(309, 6) == 1) {
    show_briefing(57, 58);
    show_briefing(73, 0);
    set_sdf(309, 6, 2);
    reward_give(546);
  }
  if (sdf(309, 8) == 1) {
    show_briefing(60, 61);
    set_sdf(309, 8, 2);
  }
  if (sdf(308, 7) == 1) {
    show_briefing(41, 42);
    show_briefing(72, 0);
    set_sdf(308, 7, 2);
    set_sdf(41, 7, 1);
  }
  if (sdf(4, 0) == 3 && sdf(13, 9) == 0) {
    show_briefing(81, 0);
    set_sdf(13, 9, 2);
  }
  if (sdf(309, 16) == 1) {
    show_briefing(83, 0);
    set_sdf(309, 16, 2);
  }
}
