// The procedures that keep the game's books: stuff-done flags, special items, quests and their
// marks, coins, reputation and crime, experience, items given, taken and dropped, the creature
// groups, memory cells and a script's own state.
#include <cstdint>

#include "script/procedures.h"
#include "script/script_object.h"
#include "ui/message_log.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/inventory.h"
#include "world/items.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/placement.h"
#include "world/scenario_file.h"
#include "world/scenario_records.h"

namespace {

// The outdoor square of each town that mark_quest_town marks (towns 167..199: none).
constexpr location kTownSquares[kPartyTowns] = {
    {420, 471}, {428, 444}, {343, 372}, {346, 354}, {349, 338}, {363, 410}, {343, 470},  // 0
    {353, 441}, {422, 392}, {397, 401}, {388, 408}, {425, 340}, {397, 347}, {381, 292},  // 7
    {360, 324}, {367, 312}, {177, 415}, {118, 415}, {115, 465}, {135, 456}, {65, 459},  // 14
    {58, 442}, {92, 472}, {156, 463}, {165, 472}, {16, 471}, {24, 444}, {43, 389},  // 21
    {186, 425}, {44, 353}, {10, 348}, {120, 356}, {12, 315}, {33, 325}, {67, 308},  // 28
    {77, 326}, {108, 313}, {111, 321}, {123, 312}, {16, 272}, {30, 279}, {397, 347},  // 35
    {47, 415}, {68, 283}, {67, 271}, {54, 263}, {77, 247}, {126, 261}, {115, 271},  // 42
    {99, 252}, {100, 269}, {212, 469}, {272, 436}, {264, 471}, {329, 466}, {302, 437},  // 49
    {321, 416}, {318, 428}, {-1, -1}, {217, 413}, {282, 402}, {269, 426}, {269, 351},  // 56
    {68, 406}, {222, 366}, {235, 375}, {221, 358}, {198, 380}, {200, 341}, {303, 342},  // 63
    {169, 316}, {230, 291}, {199, 295}, {219, 320}, {260, 311}, {262, 304}, {428, 422},  // 70
    {263, 397}, {225, 416}, {60, 393}, {79, 401}, {300, 303}, {309, 313}, {330, 324},  // 77
    {151, 265}, {184, 250}, {163, 283}, {224, 274}, {216, 270}, {209, 246}, {279, 270},  // 84
    {178, 244}, {264, 209}, {268, 234}, {231, 229}, {226, 215}, {174, 220}, {166, 204},  // 91
    {184, 204}, {124, 209}, {28, 221}, {31, 207}, {54, 196}, {77, 227}, {81, 200},  // 98
    {235, 174}, {261, 183}, {312, 152}, {292, 180}, {314, 163}, {322, 186}, {304, 227},  // 105
    {308, 199}, {296, 271}, {21, 168}, {83, 168}, {89, 168}, {109, 158}, {34, 154},  // 112
    {231, 358}, {318, 108}, {300, 87}, {291, 61}, {324, 58}, {265, 141}, {261, 130},  // 119
    {277, 115}, {284, 105}, {275, 52}, {259, 63}, {274, 74}, {274, 62}, {257, 36},  // 126
    {25, 8}, {233, 132}, {226, 140}, {213, 38}, {195, 13}, {206, 65}, {184, 62},  // 133
    {151, 52}, {163, 112}, {175, 9}, {165, 8}, {147, 23}, {151, 9}, {119, 123},  // 140
    {107, 124}, {86, 112}, {24, 120}, {103, 62}, {108, 54}, {108, 76}, {79, 63},  // 147
    {73, 61}, {52, 67}, {12, 89}, {15, 18}, {54, 11}, {78, 32}, {348, 3},  // 154
    {373, 34}, {412, 14}, {425, 85}, {312, 226}, {265, 8}, {292, 24},  // 161
};

// ---- Flags, special items, quests ----

bool set_flag(proc_call& call) {
  // The flag pair is checked before anything is written. A pair out of range goes to
  // bad_flag_error and the stored flags stay as they were.
  if (!is_sdf_in_range(call.a[0], call.a[1])) return bad_flag_error(call);
  // The value is narrowed to a byte, so a flag holds 0..255: 256 is stored as 0 and -1 as 255.
  store_sdf(call.a[0], call.a[1], static_cast<uint8_t>(call.a[2]));
  return false;
}

bool inc_flag_by(proc_call& call) {
  inc_flag(call.a[0], call.a[1], call.a[2]);
  return false;
}

bool set_spec_item(proc_call& call) {
  // Valid numbers run from 0 to kSpecItems - 1. Any other number is reported as a call error
  // before change_spec_item sees it.
  if (call.a[0] < 0 || call.a[0] >= kSpecItems) return procedure_call_error(call);
  change_spec_item(call.a[0], call.a[1]);
  return false;
}

bool toggle_quest_by(proc_call& call) {
  toggle_quest(call.a[0], call.a[1]);
  return false;
}

bool mark_quest_dest(proc_call& call) {
  mark_quest_location(call.a[0], call.a[1], call.a[2], call.a[3]);
  return false;
}

bool mark_quest_town(proc_call& call) {
  const int16_t town = call.a[0];
  // A town outside the table is ignored without a log line, since the number is used as an index
  // just below.
  if (town < 0 || town >= kPartyTowns) return false;
  // Town 0 marks (420, 471). A town past the last listed entry reads (0, 0), because the rest of
  // the array is zero-filled, and that is also the value remove_quest_mark leaves in a cleared
  // mark.
  mark_quest_location(kTownSquares[town].x, kTownSquares[town].y, 0, call.a[1]);
  return false;
}

// The whole mark list is searched and every mark with this square and this quest is cleared, so
// duplicates go together. A mark on the same square for another quest stays.
bool remove_quest_mark(proc_call& call) {
  for (int mark = 0; mark < kQuestMarks; ++mark) {
    // A reference, so that the assignment below changes the party record itself. Only the square
    // is zeroed; the quest number beside it is left in place.
    location& square = g_party.quest_mark_locs[mark];
    if (square.x == call.a[0] && square.y == call.a[1] &&
        g_party.quest_mark_quests[mark] == call.a[2])
      square = {0, 0};
  }
  return false;
}

// ---- Coins, standing, experience ----

constexpr int16_t kAnnounce = 1;

bool change_coins_by(proc_call& call) {
  // Positive amounts add and negative ones take. The built-in pay_coins uses the same call but
  // passes 0 where this one passes kAnnounce.
  change_coins(call.a[0], kAnnounce);
  return false;
}

bool change_reputation_by(proc_call& call) {
  change_reputation(call.a[0]);
  return false;
}

bool change_crime_level_by(proc_call& call) {
  change_crime_level(call.a[0], call.a[1]);
  return false;
}

// The town number comes from the script unchecked: one outside the table changes nothing.
bool set_town_visibility(proc_call& call) {
  const int16_t town = call.a[0];
  // The visibility value is cut to a byte, so a script should pass 0..255 to read back what it
  // set.
  if (town >= 0 && town < kPartyTowns)
    g_party.town_visible[town] = static_cast<uint8_t>(call.a[1]);
  return false;
}

bool award_xp(proc_call& call) {
  award_party_xp(call.a[0], call.a[1], kAnnounce);
  return false;
}

// ---- Items ----

bool give_reward(proc_call& call) {
  reward_give(call.a[0]);
  return false;
}

bool take_one_item(proc_call& call) {
  // The last argument, 1, asks for the item to be taken; party_has_item makes the same call with 0
  // to look only. The result is dropped, so a party without the item causes no error.
  find_party_item(call.a[0], 0, 1);
  return false;
}

bool take_num_of_item(proc_call& call) {
  // One unit is taken per pass. A count of zero or less takes nothing, and a count above what the
  // party holds simply makes passes that find nothing.
  for (int16_t n = 0; n < call.a[1]; ++n) find_party_item(call.a[0], 0, 1);
  return false;
}

bool put_item_on_square(proc_call& call) {
  // The script names a square, while put_item_on_spot wants a world position, the same kind of x
  // and y that drop_item_here reads from its owner's record.
  const location at = tile_centre(call.a[1], call.a[2]);
  put_item_on_spot(call.a[0], g_party.cur_level, at.x, at.y);
  return false;
}

bool drop_item_here(proc_call& call) {
  // This test comes before the owner's position is asked for, so dialogue and town scripts get a
  // call error rather than a drop at some unrelated place.
  if (in_dialogue_or_town_script(call)) return procedure_call_error(call);
  if (const pos_record* at = owner_pos(call))
    put_item_on_spot(call.a[0], g_party.cur_level, at->x, at->y);
  return false;
}

// ---- Groups ----

bool clear_groups(proc_call&) {
  clear_all_groups();
  return false;
}

bool add_to_group(proc_call& call) {
  add_char_to_group(call.a[0], call.a[1]);
  return false;
}

bool remove_from_group(proc_call& call) {
  // The helper takes its two arguments in the reverse of the script's order, unlike
  // add_char_to_group, which takes them as given.
  remove_char_from_group(call.a[1], call.a[0]);
  return false;
}

bool add_range_to_group(proc_call& call) {
  // Both ends are included: 5 to 8 adds four characters. The counter is 32 bits wide because a
  // 16-bit one would wrap after 32767 and the loop would never end. A first id above the last adds
  // nobody.
  for (int32_t id = call.a[0]; id <= call.a[1]; ++id)
    add_char_to_group(static_cast<int16_t>(id), call.a[2]);
  return false;
}

bool activate_group(proc_call& call) {
  activate_hidden_group(call.a[0]);
  return false;
}

bool make_hostile(proc_call&) {
  make_zone_hostile();
  return false;
}

// ---- Memory cells and states ----

bool set_memory_cell(proc_call& call) {
  if (in_dialogue_or_town_script(call)) return procedure_call_error(call);
  const int16_t cell = call.a[0];
  // The cell number is checked for creatures and objects alike, before either record is touched.
  // get_memory_cell applies the same bounds when reading.
  if (cell < 0 || cell >= kCharMemoryCells) return procedure_call_error(call);
  // Cells written here never hold a negative number: -5 is stored as 0 and no error is raised.
  const int16_t value = call.a[1] < 0 ? 0 : call.a[1];
  const int16_t owner = call.script.owner;
  // The owner number indexes the characters for a creature script and the map objects otherwise.
  // An owner outside its array makes the write a silent no-op.
  if (call.script.kind == kScriptCreature) {
    if (owner >= 0 && owner < kCharSlots) g_chars[owner].memory_cells[cell] = value;
  } else if (owner >= 0 && owner < kMapObjects) {
    g_map_objects[owner].memory_cells[cell] = value;
  }
  return false;
}

// The state word of the script's owner, or null when the owner names nothing. A section
// script's word is that of the window slot holding its section.
int16_t* owner_state(const script_object& script) {
  const int16_t owner = script.owner;
  switch (script.kind) {
    case kScriptSection:
      // A section script is owned by a section number, y * kScenSectionsX + x, not by a slot. The
      // window is searched for it on each call, since the slot is what the state word is stored
      // under.
      for (int slot = 0; slot < kOutdoorWindowSlots; ++slot) {
        const outdoor_section_record& section = g_outdoor_sections[slot];
        // A negative section_x is skipped first, because it could still produce a valid number: x
        // = -1 with y = 1 gives kScenSectionsX - 1, which is the number of section (kScenSectionsX
        // - 1, 0).
        if (section.section_x >= 0 &&
            section.section_y * kScenSectionsX + section.section_x == owner)
          return &g_party.section_script_state[slot];
      }
      return nullptr;
    case kScriptTown:
      // There is a single town state word, so the owner number plays no part here.
      return &g_party.town_script_state;
    case kScriptCreature:
      return owner >= 0 && owner < kCharSlots ? &g_chars[owner].script_state : nullptr;
    // Every kind not named above is looked up among the map objects.
    default:
      return owner >= 0 && owner < kMapObjects ? &g_map_objects[owner].script_state : nullptr;
  }
}

bool set_state(proc_call& call) {
  // 2 is the lowest state a script may set. 0 and 1 are refused with a log line, and the state is
  // left alone.
  if (call.a[0] < 2) {
    add_log_message("Error: Can't use set_state with value below 2.", kLogRefusal);
    return false;
  }
  // When the owner names nothing the value is lost, yet the call still returns true, as it does
  // after a successful store.
  if (int16_t* state = owner_state(call.script)) *state = call.a[0];
  return true;
}

// Does nothing with its arguments. It keeps the last four names in the table bound, so a script
// that uses them gets neither an effect nor an error from here.
bool accept(proc_call&) { return false; }

// Pairs each script name with its handler. Two names may share one, as sf and set_flag do, so a
// change to such a handler alters both.
constexpr proc_binding kBindings[] = {
    {"sf", set_flag},
    {"set_flag", set_flag},
    {"inc_flag", inc_flag_by},
    {"set_spec_item", set_spec_item},
    {"toggle_quest", toggle_quest_by},
    {"mark_quest_dest", mark_quest_dest},
    {"mark_quest_town", mark_quest_town},
    {"remove_quest_mark", remove_quest_mark},
    {"change_coins", change_coins_by},
    {"change_reputation", change_reputation_by},
    {"change_crime_level", change_crime_level_by},
    {"set_town_visibility", set_town_visibility},
    {"award_party_xp", award_xp},
    {"reward_give", give_reward},
    {"take_item", take_one_item},
    {"take_num_of_item", take_num_of_item},
    {"put_item_on_spot", put_item_on_square},
    {"put_object_on_navpoint", put_item_on_square},
    {"drop_item", drop_item_here},
    {"clear_group", clear_groups},
    {"add_char_to_group", add_to_group},
    {"remove_char_from_group", remove_from_group},
    {"add_range_to_group", add_range_to_group},
    {"activate_hidden_group", activate_group},
    {"make_zone_hostile", make_hostile},
    {"set_memory_cell", set_memory_cell},
    {"set_state", set_state},
    {"set_crime_tolerance", accept},
    {"anama_process", accept},
    {"change_party_skill_pts", accept},
    {"remove_char_from_party", accept},
};

// Built at compile time from the table above. A new procedure therefore needs a handler and a row
// in kBindings, and nothing in this line.
constexpr proc_handlers kHandlers = bind_procedures('B', kBindings);

}  // namespace

bool run_bookkeeping_procedure(proc_call& call) { return run_bound_procedure(kHandlers, call); }
