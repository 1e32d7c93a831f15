// Saved games: twenty slots (18 the quicksave, 19 the autosave), each four raw files written and
// read whole in the machine's little-endian order: "header" (name, place, thumbnail, date),
// "data" (the world state in 16 blocks in a fixed order), "items" (the per-town item store) and
// "journal" (the recorded texts). A slot is replaced whole or not at all (world/save_slots.h);
// a damaged save is refused before anything of the running game changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "world/folders.h"  // kSaveSlots

struct script_object;

inline constexpr int16_t kQuicksaveSlot = 18;
inline constexpr int16_t kAutosaveSlot = 19;

inline constexpr int kThumbnailWidth = 256;
inline constexpr int kThumbnailHeight = 192;

// The header tag of a game saved outdoors, in a town and in combat; any other value is not a
// saved game.
inline constexpr int16_t kModeTagOutdoors = 24000;
inline constexpr int16_t kModeTagTown = 24001;
inline constexpr int16_t kModeTagCombat = 24002;

// The header file of a saved game.
struct save_header_record {
  char name[40];   // as typed on the save screen, "Saved Game" by default
  char place[40];  // the outdoor section under the party, or the town
  int16_t mode_tag;
  int16_t flag;       // 1
  int16_t read_flag;  // 1; 0 in memory when the file was shorter than a record
  uint8_t pad_86[2];
  // Column x, row y; a word holds blue in bits 0..7, green 8..15, red 16..23.
  uint32_t thumbnail[kThumbnailWidth][kThumbnailHeight];
  int16_t day;  // local date and time of the save
  int16_t month;
  int16_t year;
  int16_t hour;
  int16_t minute;
  uint8_t reserved_196706[20];
  int16_t game_mode;  // g_game_mode at saving; the loader restores it
  int16_t ui_state;
  uint8_t pad_196730[2];
};
static_assert(sizeof(save_header_record) == 196732);
static_assert(offsetof(save_header_record, place) == 40);
static_assert(offsetof(save_header_record, mode_tag) == 80);
static_assert(offsetof(save_header_record, read_flag) == 84);
static_assert(offsetof(save_header_record, thumbnail) == 88);
static_assert(offsetof(save_header_record, day) == 196696);
static_assert(offsetof(save_header_record, minute) == 196704);
static_assert(offsetof(save_header_record, reserved_196706) == 196706);
static_assert(offsetof(save_header_record, game_mode) == 196726);
static_assert(offsetof(save_header_record, ui_state) == 196728);

// The saveable part of a loaded script: its variables and where it belongs. The tokens, the
// string literals and the string variable's value come back from the script file.
struct script_state_record {
  char name[26];
  int16_t kind;  // -1: no script in this place
  int32_t token_count;
  int16_t error;
  int16_t owner;
  char int_names[10][15];
  int16_t int_values[10];
  char loc_name[18];
  int32_t loc_x;
  int32_t loc_y;
  char string_name[16];
};
static_assert(sizeof(script_state_record) == 248);
static_assert(offsetof(script_state_record, token_count) == 28);
static_assert(offsetof(script_state_record, error) == 32);
static_assert(offsetof(script_state_record, owner) == 34);
static_assert(offsetof(script_state_record, int_names) == 36);
static_assert(offsetof(script_state_record, int_values) == 186);
static_assert(offsetof(script_state_record, loc_name) == 206);
static_assert(offsetof(script_state_record, loc_x) == 224);
static_assert(offsetof(script_state_record, string_name) == 232);

// The header of the game about to be saved, and the headers of the twenty slots as last read
// (null: an empty slot).
extern save_header_record g_save_header;
extern save_header_record* g_save_slot_headers[kSaveSlots];

// Mode tag 24000, both flags 1, everything else empty or 0.
void init_save_header(save_header_record& header);
// Name "Saved Game", the place, the local date and time, the game mode and UI state.
void fill_save_header();
// The thumbnail of g_save_header is taken by the shell (shell/save_thumbnail.h) before a save.

// Saves into slot 18 as "Quicksave" with a fresh header and thumbnail.
void quicksave();
// Saves the running game into slot 0..19 under the name (the header filled by the caller).
// False when the save failed (the message is logged; the slot keeps its older save).
bool save_game(int16_t slot, const char* name);

// A saved game read and checked, not yet applied.
struct saved_game_image;
struct saved_game_image_deleter {
  void operator()(saved_game_image* image) const;
};
using saved_game_ptr = std::unique_ptr<saved_game_image, saved_game_image_deleter>;

// Reads slot 0..19 and checks every file; on a damaged or missing file logs its numbered load
// error and answers null, with nothing of the running game changed. Without the memory to read
// it, the log says so (never that the save is damaged) and the answer is null too.
saved_game_ptr read_saved_game(int16_t slot);
// Replaces the world by the saved game: every table, the scripts (loaded again from their
// files), the item store and the journal; g_save_header takes the saved header. The caller has
// freed the scripts.
void apply_saved_game(saved_game_image& image);
// The game mode and UI state stored in the image's header.
int16_t saved_game_mode(const saved_game_image& image);
// read_saved_game, then apply_saved_game; false (nothing changed) for a damaged save.
bool load_game(int16_t slot);

// A header file's bytes as the slot list shows them (a short file is read as far as it goes,
// with the read flag 0); false when the tag says it is not a saved game.
bool parse_slot_header(const std::vector<uint8_t>& bytes, save_header_record& header);
// Reads the headers of the twenty slots (null for a slot without a saved game).
void read_save_slot_headers();
void free_save_slot_headers();

// The saveable fields of a script, and back (texts kept within their fields).
void pack_script_state(const script_object& script, script_state_record& record);
void unpack_script_state(const script_state_record& record, script_object& script);
