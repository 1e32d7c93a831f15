// Saved games: the header and its thumbnail, saving into a slot, reading and checking a slot,
// and replacing the running game by a saved one.
#include "world/saved_games.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <new>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "rules/combat_rounds.h"
#include "script/dialogue.h"
#include "script/script_hosts.h"
#include "script/script_object.h"
#include "world/char_queries.h"
#include "world/feedback_port.h"
#include "world/game_state.h"
#include "world/log_lines.h"
#include "world/map_geometry.h"
#include "world/save_files.h"
#include "world/session_state.h"
#include "world/utilities.h"
#include "world/view_state.h"

// Saving puts the map in play into its store, encodes the game and hands the blocks to
// write_save_slot. Loading builds a separate image first, and apply_saved_game copies it over the
// running game's globals only once the read has succeeded. Both directions share g_save_header:
// fill_save_header sets its place, date and mode, then save_game replaces only the name and the
// mode tag, so the filling has to come first. The slot headers are a separate set, read for all
// slots at once and independent of the game being played.
save_header_record g_save_header;
// Owned here: an entry is null where the slot gave no usable header, and free_save_slot_headers
// deletes the rest.
save_header_record* g_save_slot_headers[kSaveSlots];

namespace {

constexpr int16_t kHintFlagRow = 296;
constexpr int16_t kSaveHintTopic = 7;

// strncpy adds no terminator when the source fills its limit, so the cleared last byte ends the
// text: a 40-byte field keeps at most 39 characters. A null source gives an empty text.
template <size_t N>
void copy_text(char (&to)[N], const char* from) {
  std::memset(to, 0, N);
  if (from != nullptr) std::strncpy(to, from, N - 1);
}

// Copies a text into a field of another size, ending it inside the field.
void copy_field(char* to, size_t to_size, const char* from, size_t from_size) {
  std::memset(to, 0, to_size);
  // The source may fill its field with no terminator, so the search stops at from_size. The fields
  // must not overlap, because the target is already cleared, and to_size must be at least 1 or the
  // subtraction below wraps.
  const size_t length = strnlen(from, from_size);
  std::memcpy(to, from, std::min(length, to_size - 1));
}

// The place named in the header: the outdoor section under the party, or the town.
void fill_place(char (&place)[40]) {
  // Emptied first, so that a mode without a place, no active character or no section under the
  // party leaves an empty text and not the previous save's place.
  copy_text(place, "");
  if (g_game_mode == kModeOutdoors) {
    const int16_t leader = first_active_pc();
    if (leader < 0) return;
    const pos_record& pos = g_chars[leader].pos;
    if (const outdoor_section_record* section = section_of_loc(pos.tile_x, pos.tile_y))
      copy_field(place, sizeof place, section->name, sizeof section->name);
  } else if (g_game_mode == kModeTown || is_combat()) {
    copy_field(place, sizeof place, g_town.name, sizeof g_town.name);
  }
}

// A mode outside these three keeps the tag the header already has.
int16_t mode_tag_for(int16_t mode, int16_t current) {
  switch (mode) {
    case kModeOutdoors: return kModeTagOutdoors;
    case kModeTown: return kModeTagTown;
    case kModeCombat: return kModeTagCombat;
    default: return current;
  }
}

// A script made again from its saved state: the variables from the record, the text from its
// file; null for an empty place.
script_object* restore_script(const script_state_record& record) {
  if (record.kind == kScriptNone) return nullptr;
  script_object* script = new_script();
  if (script == nullptr) return nullptr;
  unpack_script_state(record, *script);
  // The tokens were not saved: the script holds none until its file is read again.
  script->token_count = 0;
  char name[kScriptNameBytes];
  // A separate copy, so that the name handed to load_script does not lie inside the object it is
  // loading into.
  std::memcpy(name, script->name, sizeof name);
  load_script(*script, name, record.kind);
  return script;
}

// The holder owns its script. It is overwritten even when the record is empty, so the freed
// pointer never stays behind.
void replace_script(script_object*& holder, const script_state_record& record) {
  free_script(holder);
  holder = restore_script(record);
}

}  // namespace

void saved_game_image_deleter::operator()(saved_game_image* image) const { delete image; }

// ---- The header ----

void init_save_header(save_header_record& header) {
  std::memset(&header, 0, sizeof header);
  header.mode_tag = kModeTagOutdoors;
  header.flag = 1;
  header.read_flag = 1;
}

// The name is a placeholder that save_game overwrites. The mode tag is left alone here, since
// save_game derives it from the mode.
void fill_save_header() {
  copy_text(g_save_header.name, "Saved Game");
  fill_place(g_save_header.place);
  const kit::LocalTime now = kit::get_local_time();
  g_save_header.day = now.day;
  g_save_header.month = now.month;
  g_save_header.year = now.year;
  g_save_header.hour = now.hour;
  g_save_header.minute = now.minute;
  g_save_header.game_mode = g_game_mode;
  g_save_header.ui_state = g_ui_state;
}

// ---- Saving ----

bool save_game(int16_t slot, const char* name) {
  if (slot < 0 || slot >= kSaveSlots) return false;
  g_party.saved_in_combat = is_combat() ? 1 : 0;
  // Combat takes the second branch too: whatever is not outdoors is stored as the current town
  // level.
  if (g_game_mode == kModeOutdoors)
    store_outdoor_map(0);
  else
    store_town_map(g_party.cur_level);
  copy_text(g_save_header.name, name);
  g_save_header.mode_tag = mode_tag_for(g_game_mode, g_save_header.mode_tag);

  // The blocks only point at their bytes, so the encoding and the game's tables must stay alive
  // and unchanged until write_save_slot returns.
  save_encoding encoding;
  encode_saved_game(encoding);
  // A failed write does not undo the changes already made to g_party and g_save_header.
  if (!write_save_slot(slot, encoding.blocks)) return false;

  add_log_message("Save: Game saved.", kLogNotice);
  const int16_t leader = first_active_pc();
  if (leader >= 0) g_feedback.add_floating_text(leader, "Game saved.", 0);
  return true;
}

void quicksave() {
  fill_save_header();
  g_feedback.capture_save_thumbnail();
  store_sdf(kHintFlagRow, kSaveHintTopic, 2);
  if (save_game(kQuicksaveSlot, "Quicksave")) add_log_message("Quicksave: Done.", kLogOrdinary);
}

// ---- Loading ----

namespace {

saved_game_ptr read_and_check(int16_t slot) {
  // Held by the smart pointer from the start, so an exception during the read still frees the
  // half-filled image.
  saved_game_ptr image(new saved_game_image);
  std::string error;
  if (!read_saved_game_image(slot, *image, error)) {
    add_log_message(error.c_str(), kLogOrdinary);
    return nullptr;
  }
  return image;
}

}  // namespace

saved_game_ptr read_saved_game(int16_t slot) {
  if (slot < 0 || slot >= kSaveSlots) return nullptr;
  try {
    return read_and_check(slot);
  } catch (const std::bad_alloc&) {
    // The save may well be whole: calling it damaged could make the player delete it.
    add_log_message("Load Error: Not enough memory to load this saved game; it is not damaged.",
                    kLogOrdinary);
    return nullptr;
  }
}

int16_t saved_game_mode(const saved_game_image& image) { return image.header.game_mode; }

// Expects an image that read_saved_game returned. The copy sizes come from the globals, so the
// image's arrays must be at least as large.
void apply_saved_game(saved_game_image& image) {
  g_save_header = image.header;
  g_party = image.party;
  g_fields = image.fields;
  std::memcpy(g_chars, image.chars, sizeof g_chars);
  std::memcpy(g_map_objects, image.objects, sizeof g_map_objects);
  std::memcpy(g_missiles, image.missiles, sizeof g_missiles);
  std::memcpy(g_effects, image.effects, sizeof g_effects);
  std::memcpy(g_spot_effects, image.spot_effects, sizeof g_spot_effects);
  std::memcpy(g_floor_items, image.floor_items, sizeof g_floor_items);
  g_town = image.town;
  std::memcpy(g_outdoor_sections, image.sections, sizeof g_outdoor_sections);
  std::memcpy(g_map_memory, image.map_memory, sizeof g_map_memory);
  if (image.has_combat_state) load_combat_state(image.combat_state);

  // Replaces every place, including those with no saved script, so none of the previous game's
  // scripts carries over.
  for (int i = 0; i < kCharSlots; ++i) replace_script(g_char_scripts[i], image.char_scripts[i]);
  for (int i = 0; i < kMapObjects; ++i)
    replace_script(g_object_scripts[i], image.object_scripts[i]);
  replace_script(g_town_script, image.zone_scripts[0]);
  // The old nodes go before the dialogue scripts are replaced; they are built again below, once
  // both new scripts are in place.
  free_dialogue_nodes();
  replace_script(g_town_dialogue_script, image.zone_scripts[1]);
  replace_script(g_aux_dialogue_script, image.zone_scripts[2]);
  for (int i = 0; i < kSectionScripts; ++i)
    replace_script(g_section_scripts[i], image.section_scripts[i]);
  for (script_object* dialogue : {g_town_dialogue_script, g_aux_dialogue_script})
    if (dialogue != nullptr) parse_dialogue_script(*dialogue);

  std::memcpy(g_town_item_store, image.item_store, sizeof g_town_item_store);
  decode_saved_journal(image, g_journal);
  // The index follows from the position, whatever the save held: g_chars[3] gets slot 3.
  for (int16_t i = 0; i < kCharSlots; ++i) g_chars[i].slot = i;
}

bool load_game(int16_t slot) {
  saved_game_ptr image = read_saved_game(slot);
  if (!image) return false;
  apply_saved_game(*image);
  return true;
}

void free_save_slot_headers() {
  for (save_header_record*& header : g_save_slot_headers) {
    delete header;
    header = nullptr;
  }
}

// A short file is accepted: the bytes present overlay the defaults and read_flag becomes 0. An
// empty file thus keeps the outdoor tag and returns true, while a full header with a tag outside
// the range returns false. Bytes beyond the record are ignored.
bool parse_slot_header(const std::vector<uint8_t>& bytes, save_header_record& header) {
  init_save_header(header);
  if (!bytes.empty()) std::memcpy(&header, bytes.data(), std::min(bytes.size(), sizeof header));
  // Set after the copy, which may have overwritten read_flag with the file's own value.
  if (bytes.size() < sizeof header) header.read_flag = 0;
  header.name[sizeof header.name - 1] = 0;
  header.place[sizeof header.place - 1] = 0;
  return header.mode_tag >= kModeTagOutdoors && header.mode_tag <= kModeTagCombat;
}

// Not a pure read: read_save_slot_header recovers each slot first, so this can finish or drop
// interrupted saves on disk.
void read_save_slot_headers() {
  free_save_slot_headers();
  std::vector<uint8_t> bytes;
  for (int16_t slot = 0; slot < kSaveSlots; ++slot) {
    if (!read_save_slot_header(slot, bytes)) continue;
    auto* header = new (std::nothrow) save_header_record;
    // Out of memory ends the scan; headers read so far stay, and the later slots remain null.
    if (header == nullptr) return;
    if (!parse_slot_header(bytes, *header)) {
      delete header;
      continue;
    }
    g_save_slot_headers[slot] = header;
  }
}

// ---- Script states ----

void pack_script_state(const script_object& script, script_state_record& record) {
  // Clears padding and unused text tails as well, so no stray memory ends up in the record.
  std::memset(&record, 0, sizeof record);
  copy_field(record.name, sizeof record.name, script.name, sizeof script.name);
  record.kind = script.kind;
  record.token_count = script.token_count;
  record.error = script.error;
  record.owner = script.owner;
  for (int i = 0; i < kScriptIntVars; ++i) {
    copy_field(record.int_names[i], sizeof record.int_names[i], script.int_names[i],
               sizeof script.int_names[i]);
    record.int_values[i] = script.int_values[i];
  }
  copy_field(record.loc_name, sizeof record.loc_name, script.loc_name, sizeof script.loc_name);
  record.loc_x = script.loc_value[0];
  record.loc_y = script.loc_value[1];
  copy_field(record.string_name, sizeof record.string_name, script.string_name,
             sizeof script.string_name);
}

// Mirrors pack_script_state field by field, so a field added to one needs adding to the other.
// Whatever the record does not hold, such as the tokens, is left as it was in the script.
void unpack_script_state(const script_state_record& record, script_object& script) {
  copy_field(script.name, sizeof script.name, record.name, sizeof record.name);
  script.kind = record.kind;
  script.token_count = record.token_count;
  script.error = record.error;
  script.owner = record.owner;
  for (int i = 0; i < kScriptIntVars; ++i) {
    copy_field(script.int_names[i], sizeof script.int_names[i], record.int_names[i],
               sizeof record.int_names[i]);
    script.int_values[i] = record.int_values[i];
  }
  copy_field(script.loc_name, sizeof script.loc_name, record.loc_name, sizeof record.loc_name);
  script.loc_value[0] = record.loc_x;
  script.loc_value[1] = record.loc_y;
  copy_field(script.string_name, sizeof script.string_name, record.string_name,
             sizeof record.string_name);
}

KEEP_SESSION_STATE(g_save_header);
KEEP_SESSION_STATE([] { free_save_slot_headers(); });
