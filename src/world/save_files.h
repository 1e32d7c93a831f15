// The saved game as bytes: the running game encoded into the four files of a slot, and four
// files checked and decoded into an image that can then replace the running game. Decoding
// reads nothing but the bytes it is given and changes nothing of the running game.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "world/char_record.h"
#include "world/combat_state.h"
#include "world/items.h"
#include "world/journal.h"
#include "world/map_fields.h"
#include "world/map_memory.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/save_slots.h"
#include "world/saved_games.h"
#include "world/scenario_file.h"
#include "world/visual_records.h"

inline constexpr int kZoneScripts = 3;  // the town script, the town's and the shared dialogue
inline constexpr int kSectionScripts = 9;
inline constexpr int kJournalTextBytes = 512;
inline constexpr size_t kJournalRecordBytes = 2 + kJournalTexts * kJournalTextBytes;

// The most each file of a saved game holds (the data file with its combat block, the journal
// with every slot filled). A file is read that far and no further; one more than twice as long
// is no saved game and is refused unread.
inline constexpr size_t kSaveFileMaxBytes[kSaveFiles] = {
    sizeof(save_header_record),
    sizeof(party_record) + sizeof(field_layer) + sizeof(char_record) * kCharSlots +
        sizeof(map_object_record) * kMapObjects + sizeof(missile_record) * kMissiles +
        sizeof(effect_record) * kEffects + sizeof(spot_effect_record) * kSpotEffects +
        sizeof(item_record) * kFloorItems + sizeof(town_record) +
        sizeof(outdoor_section_record) * kOutdoorWindowSlots +
        size_t{kMapMemoryBanks} * kMapMemoryBytes + sizeof(combat_state_record) +
        sizeof(script_state_record) * (kCharSlots + kMapObjects + kZoneScripts + kSectionScripts),
    sizeof(item_record) * kStoreTowns * kFloorItems,
    kJournalRecordBytes * kJournalSlots,
};

struct saved_game_image {
  save_header_record header;
  party_record party;
  field_layer fields;
  char_record chars[kCharSlots];
  map_object_record objects[kMapObjects];
  missile_record missiles[kMissiles];
  effect_record effects[kEffects];
  spot_effect_record spot_effects[kSpotEffects];
  item_record floor_items[kFloorItems];
  town_record town;
  outdoor_section_record sections[kOutdoorWindowSlots];
  uint8_t map_memory[kMapMemoryBanks][kMapMemoryBytes];
  uint8_t has_combat_state;
  combat_state_record combat_state;  // machine order
  script_state_record char_scripts[kCharSlots];
  script_state_record object_scripts[kMapObjects];
  script_state_record zone_scripts[kZoneScripts];
  script_state_record section_scripts[kSectionScripts];
  item_record item_store[kStoreTowns][kFloorItems];
  // The journal file's bytes as read (records of kJournalRecordBytes); their texts are made
  // when the image replaces the running game.
  std::unique_ptr<uint8_t[]> journal_records;
  size_t journal_bytes = 0;
};

// The running game encoded for the four files: blocks in file order, pointing at the running
// game's tables where a file holds them as they are, and into packed for the records made for
// the files (script states, the combat block, journal records). Valid while neither the tables
// nor the encoding change.
struct save_encoding {
  std::vector<save_block> blocks;
  std::vector<uint8_t> packed;
};

// Encodes the running game (g_save_header as it stands, every table, the scripts, the item
// store, the journal); each file has at least one block, carrying the message a failed write
// of it logs.
void encode_saved_game(save_encoding& out);
// Checks the four files (a missing journal is an empty one) and decodes them into the image.
// False, with the numbered load error's message, for a missing, short or damaged file.
bool decode_saved_game(const save_file_set& files, saved_game_image& image, std::string& error);
// The journal of the image's records: each whole record an entry in the first free slot (one
// repeating an earlier entry's first texts is left out); the table is emptied first.
void decode_saved_journal(const saved_game_image& image, journal_table& journal);
// Reads slot 0..19's files straight into the image with the checks of decode_saved_game. False
// with its message for a damaged save, or with the message of an unreadable one when the slot
// cannot be recovered or a file cannot be read.
bool read_saved_game_image(int16_t slot, saved_game_image& image, std::string& error);
