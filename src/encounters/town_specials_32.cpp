// The specials of towns 32 and 33, joined by paired exits. Their numbered texts are in text
// library 58. Both towns have a row of spots with one flag each (SDF t,n); town 33's specials
// 21 to 24 work only in order, each calling up one hidden group.
#include "encounters/case_tables.h"
#include "encounters/documents.h"
#include "encounters/encounter_terms.h"
#include "shell/sound.h"

using namespace terms;

namespace {

constexpr int16_t kLoud = 255;
constexpr int16_t kTouchSound = 182;
constexpr int16_t kLeverSound = 17;

constexpr door_row kDoors32[] = {
    {22, 33, 8, 10, 2},
    {23, 60, 33, 52, 2},
};

constexpr door_row kDoors33[] = {
    {30, 32, 15, 17, 2},
    {41, 69, 32, 17, 2},
};

// A town's row of spots: specials first..last, each with its flag SDF t,n := 1, 2 or 3 by
// which of three messages it shows.
struct spot_row {
  int16_t town;
  int16_t first;
  int16_t last;
  int16_t question;      // dialog P (2) [2, 189]
  int16_t gate_column;   // while SDF t,gate_column is 0: message (2 lines), F := 1
  int16_t unset_first;
  int16_t set_first;     // when SDF 32,25 is set: message (1), F := 3
  int16_t other_first;   // otherwise: message (1), F := 2
  int16_t xp;            // XP (level 25) with F 2 or 3; 0 none
};
constexpr spot_row kSpots[] = {
    {32, 11, 17, 39, 20, 42, 46, 52, 75},
    {33, 12, 19, 20, 21, 23, 25, 27, 0},
};

bool run_spot(int16_t town, int16_t special) {
  for (const spot_row& r : kSpots) {
    if (r.town != town || special < r.first || special > r.last) continue;
    if (sdf(town, special) != 0 || dialog(r.question, 2, 2, 189) != 2) return true;
    play_sound(kTouchSound, kLoud);
    if (sdf(town, r.gate_column) == 0) {
      message(r.unset_first, 2);
      set_sdf(town, special, 1);
      return true;
    }
    const bool set = sdf(32, 25) != 0;
    message(set ? r.set_first : r.other_first, 1);
    set_sdf(town, special, set ? 3 : 2);
    if (r.xp != 0) xp(r.xp, 25);
    return true;
  }
  return false;
}

// Town 33's specials 21 to 24: each works once, and only after the one before it.
struct step_row {
  int16_t special;
  int16_t column;  // SDF 33,column: this step done
  int16_t before;  // SDF 33,before: the step before done; -1 for the first
  int16_t group;
};
constexpr step_row kSteps[] = {
    {21, 23, -1, 1},
    {22, 25, 23, 2},
    {23, 26, 25, 3},
    {24, 27, 26, 4},
};

bool run_step(int16_t special) {
  for (const step_row& s : kSteps) {
    if (s.special != special) continue;
    play_sound(kLeverSound, kLoud);
    if (sdf(33, s.column) != 0) {
      message(29, 1);
    } else if (s.before >= 0 && sdf(33, s.before) == 0) {
      message(34, 1);
    } else {
      message(31, 2);
      hidden_group(s.group);
      set_sdf(33, s.column, 1);
    }
    return true;
  }
  return false;
}

}  // namespace

bool town_specials_32(int16_t special) {
  if (run_row(kDoors32) || run_spot(32, special)) return true;
  switch (special) {
    case 1:
      message_once(20, 5, flag(32, 1));
      return true;
    case 20:
      mark_area();
      if (sdf(32, 19) != 0) return true;
      if (special_item_count(52) != 0) {
        message(50, 1);
        set_sdf(32, 19, 1);
      } else {
        message(48, 1);
      }
      return true;
    case 21:
      if (sdf(32, 21) != 0) {
        message(37, 1);
        return true;
      }
      switch (dialog(30, 1, 2, 187, 188)) {
        case 3:
          message(35, 1);
          status_to_members(43, 2, 1);
          set_sdf(32, 21, 1);
          return true;
        case 2:
          message(32, 2);
          return true;
      }
      return true;
    case 30:
      mark_area();
      read_metal_plaque(3);
      return true;
    case 31:
      message(54, 1);
      return true;
  }
  return true;
}

bool town_specials_33(int16_t special) {
  if (run_row(kDoors33) || run_spot(33, special) || run_step(special)) return true;
  switch (special) {
    case 25:
      mark_area();
      read_metal_plaque(0);
      return true;
    case 35:
    case 36:
    case 37:
    case 38:  // the machine's setting, 1 to 4
      play_sound(kLeverSound, kLoud);
      message(36, 1);
      set_sdf(33, 11, static_cast<uint8_t>(special - 34));
      return true;
    case 40:
      control_panel(33);
      return true;
    case 45:
      message(54, 1);
      return true;
  }
  return true;
}
