// The specials of towns 28 and 29, joined by paired exits. Their numbered texts are in text
// library 57. Town 28 holds the gate that SDF 28,8 counts the party through: special 2 of town
// 28 starts it at 1 and special 18 of town 29 ends it at 7 when it stands at 6.
#include "encounters/case_tables.h"
#include "encounters/diary.h"
#include "encounters/encounter_terms.h"
#include "rules/statuses.h"
#include "world/char_record.h"
#include "world/placement.h"

using namespace terms;

namespace {

// SDF 28,8 reaches this value only from 6, in gate_done(). From 7 on gate() does nothing, while
// special 5 still moves the party at 7 but no longer puts its question.
constexpr uint8_t kGatePassed = 7;

// run_row() sees these specials before the switch does, so 11, 12 and 14 have no case there.
constexpr door_row kDoors28[] = {
    {11, 29, 28, 56, 2},
    {12, 29, 48, 49, 0},
    {14, 29, 61, 14, 2},
};

// Specials 17, 18 and 19 also lead back to town 28, but they depend on flags or have more to do,
// so they are cases of the switch instead of rows here.
constexpr door_row kDoors29[] = {
    {20, 103, 20, 43, 2},
};

// The town turns on the party.
void turn_hostile() {
  // This flag is the town's memory of the quarrel: gate(), gate_done() and specials 3, 5 and 22
  // all test it. Each caller checks that it is still 0 before turning the town.
  set_sdf(28, 14, 1);
  make_zone_hostile();
}

// The gate: the party goes through (53, 50) or is sent back to (37, 56).
void gate() {
  mark_area();
  // These three lines of guards return without a teleport, so the party simply stays where it
  // stands.
  if (sdf(28, 14) != 0 || sdf(28, 13) != 0) return;
  if (sdf(28, 8) >= kGatePassed) return;
  if (sdf(307, 8) != 0) return;
  // Without special item 42 the answer only picks the text; both answers end at (37, 56).
  if (special_item_count(42) == 0) {
    if (dialog(26, 2, 2, 171) == 2)
      text(57, 115);
    else
      text(57, 114);
    teleport(37, 56);
    return;
  }
  // The second question comes only if the first was not answered with 1. An answer of 1 to either
  // sends the party back.
  if (dialog(32, 2, 54, 53) == 1) {
    text(57, 114);
    teleport(37, 56);
  } else if (dialog(38, 2, 54, 53) == 1) {
    text(57, 117);
    teleport(37, 56);
  } else if (sdf(28, 8) != 0) {
    // A counter already running is left alone. At 4, for example, the party goes through, SDF
    // 28,20 is set and the counter stays 4; starting it again at 1 would lose the progress.
    text(57, 116);
    set_sdf(28, 20, 1);
    teleport(53, 50);
  } else {
    set_sdf(28, 7, 8);
    set_sdf(28, 8, 1);
    texts(57, 118, 119);
    teleport(53, 50);
  }
}

// The way out of the gate: through it when the gate counter stands at 6.
void gate_done() {
  // The counter must be exactly 6. Writing 7 below makes this test fail on the next visit, so the
  // experience, quest and items come only once.
  if (sdf(307, 8) == 0 && sdf(28, 14) == 0 && sdf(28, 8) == 6) {
    message(20, 3);
    message(23, 3);
    set_sdf(28, 8, kGatePassed);
    set_sdf(28, 11, 1);
    // special_item_count() gives access to the count itself, so this takes away however many the
    // party holds.
    special_item_count(42) = 0;
    special_item(44);
    add_diary_entry(34);
    quest_completed(66);
    quest_received(9);
    xp(200, 15);
  }
  // This stands outside the test: the party leaves for town 28 even when the counter is not at 6.
  enter_town_at(28, 54, 54, 2);
}

// Specials 17 and 19 of town 29 open onto town 28 once the story allows.
void way_back(int32_t x, int32_t y, int16_t entrance) {
  mark_area();
  // Either flag alone is enough, and either one also makes gate() do nothing.
  if (sdf(307, 8) != 0 || sdf(28, 13) != 0)
    enter_town_at(28, x, y, entrance);
  else
    text(57, 84);
}

}  // namespace

bool town_specials_28(int16_t special) {
  if (run_row(kDoors28)) return true;
  switch (special) {
    case 1:
      mark_area();
      if (dialog(44, 1, 2, 90) == 2) {
        text(57, 62);
        // No case here tests this flag, so each answer of 2 drains the energy again.
        set_sdf(28, 1, 1);
        for (int16_t slot = 0; slot < 4; ++slot) g_chars[slot].energy = 0;
      }
      return true;
    case 2:
      gate();
      return true;
    case 3:
      if (sdf(28, 14) == 0 && dialog(75, 1, 2, 4) == 2) turn_hostile();
      return true;
    case 4:
      once_texts(57, 65, 66, flag(28, 4));
      return true;
    case 5:
      mark_area();
      // With the town hostile or SDF 307,8 set, the visit is only noted and the party is not
      // moved.
      if (sdf(28, 14) != 0 || sdf(307, 8) != 0) {
        set_sdf(28, 5, 1);
        return true;
      }
      // Turning the town hostile does not stop the teleport on the next line, which looks only at
      // the counter.
      if (sdf(28, 12) == 2 && sdf(28, 8) < kGatePassed && dialog(60, 2, 2, 4) == 2) turn_hostile();
      if (sdf(28, 8) <= kGatePassed) teleport(53, 50);
      return true;
    case 6:
      set_sdf(28, 6, 1);
      text(57, 69);
      return true;
    case 9:
      message_once(57, 2, flag(28, 9));
      return true;
    case 20:
      // Stage 2 lets special 5 put its question. It also shuts special 25, which gives its item
      // only at stage 0.
      set_sdf(28, 12, 2);
      return true;
    case 21:
      if (sdf(28, 15) == 0) {
        message(55, 1);
        set_sdf(28, 15, 1);
      }
      return true;
    case 22:
      if (sdf(28, 14) == 0) {
        turn_hostile();
        message(77, 1);
      }
      return true;
    case 25:
      // Setting the stage to 1 keeps the item from being given twice.
      if (sdf(28, 8) == 5 && sdf(28, 12) == 0) {
        message(70, 2);
        give(544);
        set_sdf(28, 12, 1);
      }
      return true;
    case 26:
      message(73, 1);
      return true;
  }
  return true;
}

bool town_specials_29(int16_t special) {
  if (run_row(kDoors29)) return true;
  switch (special) {
    case 1:
      text(57, 73);
      hidden_group(2);
      set_sdf(29, 1, 20);
      return true;
    case 2:
      set_sdf(29, 2, 20);
      message(50, 1);
      for (int16_t slot = 0; slot < 4; ++slot) {  // three statuses to each member in turn
        if (!char_slot_ok(slot)) continue;
        give_char_status(slot, kStatusTerrified, 5, 1, 0);
        give_char_status(slot, kStatusSlowed, 8, 1, 0);
        give_char_status(slot, kStatusVulnerable, 8, 1, 0);
      }
      return true;
    case 5:
      if (sdf(307, 8) == 0) {
        message(32, 3);
        set_sdf(29, 5, 1);
      }
      return true;
    case 6:
      text(57, 82);
      hidden_group(1);
      set_sdf(29, 6, 20);
      return true;
    case 9:
      message_once(27, 2, flag(29, 9));
      return true;
    case 11:
      if (dialog(56, 1, 2, 60) == 2) study(1, 11, 3, 8);
      return true;
    case 14:
      control_panel(29);
      return true;
    case 15:
      if (dialog(44, 1, 2, 60) != 2) return true;
      // The question is asked on each visit, but SDF 29,11 lets special item 64 be handed out only
      // once.
      if (sdf(29, 11) != 0) {
        message(52, 1);
      } else {
        message(58, 3);
        set_sdf(29, 11, 1);
        special_item(64);
      }
      return true;
    case 17:
      way_back(20, 41, 2);
      return true;
    case 18:
      gate_done();
      return true;
    case 19:
      way_back(59, 27, 3);
      return true;
    case 21:
      if (dialog(44, 1, 2, 60) == 2) {
        text(57, 79);
        status_to_members(8, 5, 1);
      }
      return true;
    case 30:
      set_sdf(29, 20, 1);
      return true;
  }
  return true;
}
