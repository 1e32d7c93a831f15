// Encoding the running game into the four files of a saved game, and checking and decoding
// four files into an image.
#include "world/save_files.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <utility>

#include "rules/combat_rounds.h"
#include "script/dialogue.h"
#include "script/script_hosts.h"
#include "script/script_object.h"
#include "world/game_state.h"
#include "world/map_geometry.h"
#include "world/zones.h"

namespace {

// The messages of a failed write and a failed read, by the block's number.
std::string save_failure(const char* id, bool short_text) {
  if (short_text)
    return std::string("Save Error: Couldn't save some data. Try saving in a different slot. Error ") +
           id + ".";
  return std::string(
             "Save Error: Couldn't save some data. Try saving in a different slot. If that doesn't "
             "work, there may not be enough space on the hard drive. Error ") +
         id + ".";
}
constexpr const char* kHeaderSaveFailure =
    "Save Error: Couldn't write to file. Try saving in a different slot. Error 1.";
// load_id carries its own end: two of the messages have no final period.
std::string load_failure(const char* load_id) {
  return std::string("Load Error: Couldn't load some data. This saved game is damaged. Error ") +
         load_id;
}
constexpr const char* kHeaderLoadFailure =
    "Load Error: Couldn't load from file. This saved game is damaged. Error 21.";

// A raw block of the data file: the running game's table and its place in the image.
struct raw_block {
  const char* save_id;
  bool short_text;
  const char* load_id;
  size_t size;
  void* (*live)();
  void* (*staged)(saved_game_image&);
};

#define RAW_BLOCK(save, short_text, load, table, member)                            \
  raw_block {                                                                        \
    save, short_text, load, sizeof(table),                                           \
        []() -> void* { return &(table); },                                          \
        [](saved_game_image& image) -> void* { return &image.member; }               \
  }

// Blocks 1 to 11 of the data file, in their order (the map memory as its two banks).
const raw_block kRawBlocks[] = {
    RAW_BLOCK("5", false, "25.", g_party, party),
    RAW_BLOCK("5b", true, "25b.", g_fields, fields),
    RAW_BLOCK("6", false, "26.", g_chars, chars),
    RAW_BLOCK("7", false, "27.", g_map_objects, objects),
    RAW_BLOCK("8", false, "28.", g_missiles, missiles),
    RAW_BLOCK("9", false, "29.", g_effects, effects),
    RAW_BLOCK("10", false, "30.", g_spot_effects, spot_effects),
    RAW_BLOCK("11", false, "31.", g_floor_items, floor_items),
    RAW_BLOCK("12a", false, "32.", g_town, town),
    RAW_BLOCK("12b", false, "32b.", g_outdoor_sections, sections),
    RAW_BLOCK("13", false, "33.", g_map_memory[0], map_memory[0]),
    RAW_BLOCK("13", false, "33b.", g_map_memory[1], map_memory[1]),
};
#undef RAW_BLOCK

// The script places of blocks 13 to 16: each a run of records of one script kind.
struct script_group {
  const char* save_id;
  const char* load_id;
  int16_t kind;
  int count;
  script_object** (*live)();
  script_state_record* (*staged)(saved_game_image&);
};

const script_group kScriptGroups[] = {
    {"14", "34.", kScriptCreature, kCharSlots, [] { return g_char_scripts; },
     [](saved_game_image& i) { return i.char_scripts; }},
    {"15", "35.", kScriptObject, kMapObjects, [] { return g_object_scripts; },
     [](saved_game_image& i) { return i.object_scripts; }},
    {"16a", "36.", kScriptTown, 1, [] { return &g_town_script; },
     [](saved_game_image& i) { return &i.zone_scripts[0]; }},
    {"16b", "36b", kScriptDialogue, 1, [] { return &g_town_dialogue_script; },
     [](saved_game_image& i) { return &i.zone_scripts[1]; }},
    {"16c", "36c", kScriptDialogue, 1, [] { return &g_aux_dialogue_script; },
     [](saved_game_image& i) { return &i.zone_scripts[2]; }},
    {"17", "36c.", kScriptSection, kSectionScripts, [] { return g_section_scripts; },
     [](saved_game_image& i) { return i.section_scripts; }},
};

constexpr const char* kCombatSaveId = "13b";
constexpr const char* kCombatLoadId = "33.";
constexpr const char* kItemsId = "41";
constexpr const char* kItemsLoadId = "41.";
constexpr const char* kJournalId = "51";

// ---- Writing ----

struct file_builder {
  save_encoding& out;

  void add(int16_t file, const void* data, size_t size, std::string failure) {
    std::vector<save_block>& blocks = out.blocks;
    // Consecutive stretches with the same message, one after the other in memory, are one block.
    if (!blocks.empty() && blocks.back().file == file && blocks.back().failure == failure &&
        static_cast<const uint8_t*>(blocks.back().data) + blocks.back().size == data) {
      blocks.back().size += size;
      return;
    }
    blocks.push_back({file, data, size, std::move(failure)});
  }
  // A record made for the file: kept in packed, whose room was reserved whole beforehand so
  // that no block's bytes move.
  void add_packed(int16_t file, const void* record, size_t size, std::string failure) {
    std::vector<uint8_t>& packed = out.packed;
    if (packed.capacity() - packed.size() < size) std::abort();
    const auto* from = static_cast<const uint8_t*>(record);
    packed.insert(packed.end(), from, from + size);
    add(file, packed.data() + packed.size() - size, size, std::move(failure));
  }
};

// The combat block is stored high byte first whatever the machine: between the machine's
// order and the file's, each 16-bit value is swapped on a little-endian machine only.
void swap_words(combat_state_record& record) {
  if constexpr (std::endian::native == std::endian::big) return;
  auto* bytes = reinterpret_cast<uint8_t*>(&record);
  for (size_t i = 0; i + 1 < sizeof record; i += 2) std::swap(bytes[i], bytes[i + 1]);
}

int journal_entries() {
  int count = 0;
  for (const journal_entry& entry : g_journal) count += entry.slot >= 0;
  return count;
}

void encode_journal(file_builder& out) {
  const std::string failure = save_failure(kJournalId, false);
  // An empty journal is an empty file, still written under its own message.
  out.add(kSaveJournal, out.out.packed.data() + out.out.packed.size(), 0, failure);
  for (const journal_entry& entry : g_journal) {
    if (entry.slot < 0) continue;
    uint8_t record[kJournalRecordBytes] = {};
    record[0] = static_cast<uint8_t>((entry.slot >> 8) & 0xFF);
    record[1] = static_cast<uint8_t>(entry.slot & 0xFF);
    for (int t = 0; t < kJournalTexts; ++t) {
      const std::string& text = entry.texts[t];
      std::memcpy(record + 2 + t * kJournalTextBytes, text.data(),
                  std::min<size_t>(text.size(), kJournalTextBytes - 1));
    }
    out.add_packed(kSaveJournal, record, sizeof record, failure);
  }
}

// ---- Reading ----

// One file as the decoder reads it: bytes in memory, or an open file read straight into the
// image as the decoder goes.
struct reader {
  const std::vector<uint8_t>* bytes = nullptr;
  std::FILE* file = nullptr;
  size_t at = 0;
  bool failed = false;  // the file could not be read

  bool take(void* to, size_t size) {
    if (file != nullptr) {
      const size_t n = std::fread(to, 1, size, file);
      if (n < size && std::ferror(file)) failed = true;
      return n == size;
    }
    if (bytes == nullptr || bytes->size() - at < size) return false;
    std::memcpy(to, bytes->data() + at, size);
    at += size;
    return true;
  }
  // What is left of the file, up to limit bytes.
  void rest(std::vector<uint8_t>& out, size_t limit) {
    out.clear();
    if (file == nullptr) {
      if (bytes != nullptr)
        out.assign(bytes->begin() + static_cast<std::ptrdiff_t>(at),
                   bytes->begin() + static_cast<std::ptrdiff_t>(std::min(bytes->size(), at + limit)));
      return;
    }
    uint8_t block[1 << 14];
    while (out.size() < limit) {
      const size_t n = std::fread(block, 1, std::min(sizeof block, limit - out.size()), file);
      out.insert(out.end(), block, block + n);
      if (n == 0) break;
    }
    if (std::ferror(file)) failed = true;
  }
};

template <size_t N>
void end_text(char (&text)[N]) {
  text[N - 1] = 0;
}

// Texts read from the file end inside their fields, whatever the file held.
void end_image_texts(saved_game_image& image) {
  for (char_record& ch : image.chars) {
    end_text(ch.name);
    end_text(ch.script_name);
  }
  for (map_object_record& obj : image.objects) end_text(obj.script_name);
  for (effect_record& effect : image.effects) end_text(effect.text);
  end_record_texts(image.town);
  for (outdoor_section_record& section : image.sections) end_record_texts(section);
}

bool known_game_mode(int16_t mode) {
  return mode == kModeOutdoors || mode == kModeTown || mode == kModeCombat;
}

// The party's place must be one the game can stand in: a level of a town, and an outdoor
// window whose sections lie on or just beside the 9 x 10 sections of the outdoor map.
bool party_place_ok(const saved_game_image& image) {
  const party_record& p = image.party;
  if (p.cur_level < 0 || p.cur_level > 1) return false;
  if (p.outdoor_origin.x < -1 || p.outdoor_origin.x > kOutdoorWidth / kSectionSize ||
      p.outdoor_origin.y < -1 || p.outdoor_origin.y > kOutdoorHeight / kSectionSize)
    return false;
  if (image.header.game_mode != kModeOutdoors && (p.cur_zone < 0 || p.cur_zone > kLastTown))
    return false;
  return true;
}

// Everything in use stands on the map or just beside it: a place far off it is damage, and the
// game's arithmetic on it would overflow.
template <typename Record, size_t N, typename InUse>
bool places_near_map(const Record (&records)[N], InUse in_use) {
  return std::all_of(std::begin(records), std::end(records), [&](const Record& r) {
    return !in_use(r) || pos_record_near_map(r.pos);
  });
}
bool items_near_map(const item_record* items, size_t count) {
  return std::all_of(items, items + count, [](const item_record& item) {
    return item.item_type < 0 || pos_record_near_map(item.pos);
  });
}
bool groups_near_map(const party_record& party) {
  auto square_ok = [](const location& square) {
    return square.x >= -kSectionSize && square.x < kOutdoorWidth + kSectionSize &&
           square.y >= -kSectionSize && square.y < kOutdoorHeight + kSectionSize;
  };
  if (!square_ok(party.outdoor_loc)) return false;
  return std::all_of(std::begin(party.outdoor_groups), std::end(party.outdoor_groups),
                     [&](const outdoor_group_record& g) {
                       return g.active <= 0 ||
                              (pos_record_near_map(g.pos) && square_ok(g.home) &&
                               square_ok(g.destination) && square_ok(g.last_step));
                     });
}

// The checks of one raw block just read into the image, by the block's place in it.
bool staged_block_ok(const saved_game_image& image, const void* staged) {
  if (staged == &image.party) return party_place_ok(image) && groups_near_map(image.party);
  if (staged == &image.chars)
    return places_near_map(image.chars, [](const char_record& ch) { return ch.creature_type >= 0; });
  if (staged == &image.objects)
    return places_near_map(image.objects,
                           [](const map_object_record& obj) { return obj.object_type >= 0; });
  if (staged == &image.missiles)
    return places_near_map(image.missiles, [](const missile_record& m) { return m.type >= 0; }) &&
           std::all_of(std::begin(image.missiles), std::end(image.missiles),
                       [](const missile_record& m) {
                         return m.type < 0 || (world_point_near_map(m.target.x, m.target.y) &&
                                               world_point_near_map(m.start.x, m.start.y));
                       });
  if (staged == &image.effects)
    return places_near_map(image.effects, [](const effect_record& e) { return e.kind >= 0; });
  if (staged == &image.spot_effects)
    return places_near_map(image.spot_effects,
                           [](const spot_effect_record& e) { return e.kind >= 0; });
  if (staged == &image.floor_items) return items_near_map(image.floor_items, kFloorItems);
  return true;
}

void decode_journal(const std::vector<uint8_t>& bytes, journal_table& journal) {
  clear_journal_table(journal);
  std::string texts[kJournalTexts];
  const char* pointers[kJournalTexts];
  for (size_t at = 0; bytes.size() - at >= kJournalRecordBytes; at += kJournalRecordBytes) {
    // The stored slot number is not used: entries take the first free slot again.
    for (int t = 0; t < kJournalTexts; ++t) {
      const char* text = reinterpret_cast<const char*>(bytes.data() + at + 2 + t * kJournalTextBytes);
      texts[t].assign(text, strnlen(text, kJournalTextBytes - 1));
      pointers[t] = texts[t].c_str();
    }
    add_journal_entry_to(journal, pointers);
  }
}

}  // namespace

void encode_saved_game(save_encoding& encoding) {
  encoding.blocks.clear();
  encoding.packed.clear();
  size_t scripts = 0;
  for (const script_group& group : kScriptGroups) scripts += static_cast<size_t>(group.count);
  encoding.packed.reserve(sizeof(combat_state_record) + scripts * sizeof(script_state_record) +
                          static_cast<size_t>(journal_entries()) * kJournalRecordBytes);
  file_builder out{encoding};

  out.add(kSaveHeader, &g_save_header, sizeof g_save_header, kHeaderSaveFailure);

  for (const raw_block& block : kRawBlocks)
    out.add(kSaveData, block.live(), block.size, save_failure(block.save_id, block.short_text));
  if (g_party.saved_in_combat == 1) {
    combat_state_record combat;
    save_combat_state(combat);
    swap_words(combat);
    out.add_packed(kSaveData, &combat, sizeof combat, save_failure(kCombatSaveId, true));
  }
  for (const script_group& group : kScriptGroups) {
    script_object** scripts = group.live();
    const std::string failure = save_failure(group.save_id, false);
    for (int i = 0; i < group.count; ++i) {
      script_state_record record;
      std::memset(&record, 0, sizeof record);
      if (scripts[i] != nullptr)
        pack_script_state(*scripts[i], record);
      else
        record.kind = kScriptNone;
      out.add_packed(kSaveData, &record, sizeof record, failure);
    }
  }

  out.add(kSaveItems, g_town_item_store, sizeof g_town_item_store, save_failure(kItemsId, false));
  encode_journal(out);
}

namespace {

// The checks and decoding of the four files, from memory or straight from the files.
bool decode_files(reader (&in)[kSaveFiles], const bool (&present)[kSaveFiles],
                  saved_game_image& image, std::string& error) {
  // The header: whole, tagged as a saved game, in a mode the game can resume.
  reader& header = in[kSaveHeader];
  if (!present[kSaveHeader] || !header.take(&image.header, sizeof image.header) ||
      image.header.mode_tag < kModeTagOutdoors || image.header.mode_tag > kModeTagCombat ||
      !known_game_mode(image.header.game_mode)) {
    error = kHeaderLoadFailure;
    return false;
  }
  end_text(image.header.name);
  end_text(image.header.place);

  reader& data = in[kSaveData];
  for (const raw_block& block : kRawBlocks) {
    if (!present[kSaveData] || !data.take(block.staged(image), block.size)) {
      error = load_failure(block.load_id);
      return false;
    }
    if (!staged_block_ok(image, block.staged(image))) {
      error = load_failure(block.load_id);
      return false;
    }
  }
  image.has_combat_state = image.party.saved_in_combat != 0;
  if (image.has_combat_state) {
    if (!data.take(&image.combat_state, sizeof image.combat_state)) {
      error = load_failure(kCombatLoadId);
      return false;
    }
    swap_words(image.combat_state);
    // A turn order or an actor outside the character slots would be read as an index.
    if (!combat_state_ok(image.combat_state)) {
      error = load_failure(kCombatLoadId);
      return false;
    }
  }
  for (const script_group& group : kScriptGroups) {
    script_state_record* records = group.staged(image);
    // A group's records are read at once, then each checked: a place holds nothing or a script
    // of its own kind.
    if (!data.take(records, sizeof *records * static_cast<size_t>(group.count)) ||
        !std::all_of(records, records + group.count, [&group](const script_state_record& r) {
          return r.kind == kScriptNone || r.kind == group.kind;
        })) {
      error = load_failure(group.load_id);
      return false;
    }
  }
  end_image_texts(image);

  // The store is checked a few towns at a time, while what was just read is still in the cache.
  reader& items = in[kSaveItems];
  constexpr int kTownsAtOnce = 16;
  for (int town = 0; town < kStoreTowns; town += kTownsAtOnce) {
    const int towns = std::min(kTownsAtOnce, kStoreTowns - town);
    if (!present[kSaveItems] || !items.take(image.item_store[town], sizeof image.item_store[0] * towns) ||
        !items_near_map(image.item_store[town], static_cast<size_t>(towns) * kFloorItems)) {
      error = load_failure(kItemsLoadId);
      return false;
    }
  }
  // An absent or short journal file is not an error: what is whole is read.
  std::vector<uint8_t> journal;
  if (present[kSaveJournal]) in[kSaveJournal].rest(journal, kSaveFileMaxBytes[kSaveJournal]);
  decode_journal(journal, image.journal);
  return true;
}

}  // namespace

bool decode_saved_game(const save_file_set& files, saved_game_image& image, std::string& error) {
  reader in[kSaveFiles];
  for (int f = 0; f < kSaveFiles; ++f) in[f].bytes = &files.bytes[f];
  return decode_files(in, files.present, image, error);
}

bool read_saved_game_image(int16_t slot, saved_game_image& image, std::string& error) {
  save_slot_files opened;
  if (!open_save_slot(slot, opened)) {
    error = kHeaderLoadFailure;
    return false;
  }
  reader in[kSaveFiles];
  bool present[kSaveFiles];
  for (int f = 0; f < kSaveFiles; ++f) {
    in[f].file = opened.files[f];
    present[f] = opened.files[f] != nullptr;
  }
  const bool decoded = decode_files(in, present, image, error);
  // A file that could not be read is no damage of the save's own.
  if (std::any_of(std::begin(in), std::end(in), [](const reader& r) { return r.failed; })) {
    error = kHeaderLoadFailure;
    return false;
  }
  return decoded;
}
