// Encoding the running game into the four files of a saved game, and checking and decoding
// four files into an image.
#include "world/save_files.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
#include <memory>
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
  kit::ReadOnlyFile* file = nullptr;
  size_t at = 0;

  // Fills the pieces in order, as far as the file goes: how many of them are whole.
  size_t take(const kit::ReadPiece* pieces, size_t count) {
    size_t left = 0;
    if (file != nullptr) {
      left = file->read(pieces, count);
    } else if (bytes != nullptr) {
      left = bytes->size() - at;
      size_t copied = 0;
      for (size_t i = 0; i < count && pieces[i].size <= left - copied; ++i) {
        if (pieces[i].size > 0)
          std::memcpy(pieces[i].data, bytes->data() + at + copied, pieces[i].size);
        copied += pieces[i].size;
      }
      left = copied;
    }
    at += left;
    size_t whole = 0;
    while (whole < count && pieces[whole].size <= left) left -= pieces[whole++].size;
    return whole;
  }
  bool take(void* to, size_t size) {
    const kit::ReadPiece piece{to, size};
    return take(&piece, 1) == 1;
  }
  // What is left of the file, up to limit bytes, into a buffer of its own: the bytes it got.
  size_t rest(size_t limit, std::unique_ptr<uint8_t[]>& out) {
    const uint64_t length = file != nullptr ? file->size() : bytes != nullptr ? bytes->size() : 0;
    const uint64_t left = length - std::min<uint64_t>(length, at);
    const size_t want = static_cast<size_t>(std::min<uint64_t>(left, limit));
    out.reset(new uint8_t[want]);
    const kit::ReadPiece piece{out.get(), want};
    size_t got = want;
    if (file != nullptr) {
      got = file->read(&piece, 1);
      at += got;
    } else if (take(&piece, 1) != 1) {
      got = 0;
    }
    return got;
  }
  bool failed() const { return file != nullptr && file->failed(); }
};

template <size_t N>
void end_text(char (&text)[N]) {
  text[N - 1] = 0;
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
// Whether every place of a run is empty: the AND of the types keeps the sign bit only then.
// Four lanes without a branch, so that a run of empty places costs little more than its loads.
bool all_empty(const item_record* items, size_t count) {
  int16_t lanes[4] = {-1, -1, -1, -1};
  size_t i = 0;
  for (; i + 4 <= count; i += 4)
    for (size_t lane = 0; lane < 4; ++lane) lanes[lane] &= items[i + lane].item_type;
  for (; i < count; ++i) lanes[0] &= items[i].item_type;
  return (lanes[0] & lanes[1] & lanes[2] & lanes[3]) < 0;
}
bool items_near_map(const item_record* items, size_t count) {
  // Most places of the store are empty: a run is looked at item by item only when one is not.
  constexpr size_t kRun = 64;
  for (size_t at = 0; at < count; at += kRun) {
    const item_record* run = items + at;
    const size_t n = std::min(kRun, count - at);
    if (!all_empty(run, n) && !std::all_of(run, run + n, [](const item_record& item) {
          return item.item_type < 0 || pos_record_near_map(item.pos);
        }))
      return false;
  }
  return true;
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

// One raw block just read into the image, by its place in it: its texts are ended inside their
// fields, whatever the file held, and its records checked. False when it is damaged.
bool finish_staged_block(saved_game_image& image, const void* staged) {
  if (staged == &image.party) return party_place_ok(image) && groups_near_map(image.party);
  if (staged == &image.chars) {
    for (char_record& ch : image.chars) {
      end_text(ch.name);
      end_text(ch.script_name);
    }
    return places_near_map(image.chars, [](const char_record& ch) { return ch.creature_type >= 0; });
  }
  if (staged == &image.objects) {
    for (map_object_record& obj : image.objects) end_text(obj.script_name);
    return places_near_map(image.objects,
                           [](const map_object_record& obj) { return obj.object_type >= 0; });
  }
  if (staged == &image.missiles)
    return places_near_map(image.missiles, [](const missile_record& m) { return m.type >= 0; }) &&
           std::all_of(std::begin(image.missiles), std::end(image.missiles),
                       [](const missile_record& m) {
                         return m.type < 0 || (world_point_near_map(m.target.x, m.target.y) &&
                                               world_point_near_map(m.start.x, m.start.y));
                       });
  if (staged == &image.effects) {
    for (effect_record& effect : image.effects) end_text(effect.text);
    return places_near_map(image.effects, [](const effect_record& e) { return e.kind >= 0; });
  }
  if (staged == &image.spot_effects)
    return places_near_map(image.spot_effects,
                           [](const spot_effect_record& e) { return e.kind >= 0; });
  if (staged == &image.floor_items) return items_near_map(image.floor_items, kFloorItems);
  if (staged == &image.town) end_record_texts(image.town);
  if (staged == &image.sections)
    for (outdoor_section_record& section : image.sections) end_record_texts(section);
  return true;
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

  // The data file is read straight into the image in two reads (a read costs more than the
  // checks save by finding their records in the cache): the blocks up to the map memory, then
  // the combat block when the party says there is one and the script places. The blocks are
  // finished in the file's order, so the first damaged or missing one is the one named.
  reader& data = in[kSaveData];
  constexpr size_t kRaw = std::size(kRawBlocks);
  kit::ReadPiece raw[kRaw];
  for (size_t b = 0; b < kRaw; ++b) raw[b] = {kRawBlocks[b].staged(image), kRawBlocks[b].size};
  const size_t raw_whole = present[kSaveData] ? data.take(raw, kRaw) : 0;
  for (size_t b = 0; b < kRaw; ++b) {
    if (b >= raw_whole || !finish_staged_block(image, raw[b].data)) {
      error = load_failure(kRawBlocks[b].load_id);
      return false;
    }
  }
  image.has_combat_state = image.party.saved_in_combat != 0;
  constexpr size_t kGroups = std::size(kScriptGroups);
  kit::ReadPiece rest[1 + kGroups];
  size_t pieces = 0;
  if (image.has_combat_state) rest[pieces++] = {&image.combat_state, sizeof image.combat_state};
  const size_t first_group = pieces;
  for (const script_group& group : kScriptGroups)
    rest[pieces++] = {group.staged(image),
                      sizeof(script_state_record) * static_cast<size_t>(group.count)};
  const size_t rest_whole = data.take(rest, pieces);
  if (image.has_combat_state) {
    if (rest_whole == 0) {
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
  for (size_t g = 0; g < kGroups; ++g) {
    const script_group& group = kScriptGroups[g];
    const script_state_record* records = group.staged(image);
    // A place holds nothing or a script of its own kind.
    if (first_group + g >= rest_whole ||
        !std::all_of(records, records + group.count, [&group](const script_state_record& r) {
          return r.kind == kScriptNone || r.kind == group.kind;
        })) {
      error = load_failure(group.load_id);
      return false;
    }
  }

  // The store in one read, then checked: reading it in pieces, each checked while still in the
  // cache, costs more in reads than it saves in the checks.
  reader& items = in[kSaveItems];
  if (!present[kSaveItems] || !items.take(image.item_store, sizeof image.item_store) ||
      !items_near_map(image.item_store[0], size_t{kStoreTowns} * kFloorItems)) {
    error = load_failure(kItemsLoadId);
    return false;
  }
  // An absent or short journal file is not an error: what is whole is read.
  image.journal_records.reset();
  image.journal_bytes = 0;
  if (present[kSaveJournal]) {
    image.journal_bytes =
        in[kSaveJournal].rest(kSaveFileMaxBytes[kSaveJournal], image.journal_records);
  }
  return true;
}

}  // namespace

void decode_saved_journal(const saved_game_image& image, journal_table& journal) {
  clear_journal_table(journal);
  std::string texts[kJournalTexts];
  const char* pointers[kJournalTexts];
  const uint8_t* bytes = image.journal_records.get();
  for (size_t at = 0; image.journal_bytes - at >= kJournalRecordBytes; at += kJournalRecordBytes) {
    // The stored slot number is not used: entries take the first free slot again.
    for (int t = 0; t < kJournalTexts; ++t) {
      const char* text = reinterpret_cast<const char*>(bytes + at + 2 + t * kJournalTextBytes);
      texts[t].assign(text, strnlen(text, kJournalTextBytes - 1));
      pointers[t] = texts[t].c_str();
    }
    add_journal_entry_to(journal, pointers);
  }
}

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
    in[f].file = &opened.files[f];
    present[f] = opened.files[f].is_open();
  }
  const bool decoded = decode_files(in, present, image, error);
  // A file that could not be read is no damage of the save's own.
  if (std::any_of(std::begin(in), std::end(in), [](const reader& r) { return r.failed(); })) {
    error = kHeaderLoadFailure;
    return false;
  }
  return decoded;
}
