// Saved games: the files' layout, the round trip, damaged saves refused with the game
// untouched, and interrupted writes that leave the old save or the new one, whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/save_container.h"
#include "rules/combat_rounds.h"
#include "script/dialogue.h"
#include "script/script_hosts.h"
#include "script/script_object.h"
#include "support/scenario_builder.h"
#include "support/test_world.h"
#include "ui/message_log.h"
#include "world/char_record.h"
#include "world/folders.h"
#include "world/game_state.h"
#include "world/journal.h"
#include "world/map_memory.h"
#include "world/party_record.h"
#include "world/save_files.h"
#include "world/save_slots.h"
#include "world/saved_games.h"
#include "world/scenario_file.h"
#include "world/zones.h"

namespace fs = std::filesystem;

namespace {

using qtest::logged;

constexpr size_t kDataBytes = 50620 + 12290 + 130 * 5848 + 430 * 852 + 200 * 92 + 500 * 108 +
                              150 * 60 + 600 * 60 + 129180 + 9 * 26328 + 2 * 118080 +
                              (130 + 430 + 3 + 9) * 248;
constexpr size_t kItemsBytes = 181 * 600 * 60;

fs::path native(const std::string& game_path) {
  std::string p = game_path;
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

std::vector<uint8_t> read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

const char* const kJournalTexts3[kJournalTexts] = {"The Mill", "Recorded in Brookmere:", "Flour",
                                                  nullptr, "", nullptr, nullptr, nullptr,
                                                  nullptr, "last"};

class SavedGames : public qtest::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    init_folders();
    init_message_log();
    qtest::use_blank_town();
    g_party.cur_zone = 5;
    g_party.cur_level = 0;
    std::strcpy(g_town.name, "Brookmere");
    write_data_file("Scripts/guard.txt",
                    "begincreaturescript; variables; int watch = 3, count; body;\n"
                    "beginstate 0; break;\nbeginstate 2; break;\n");
    write_data_file("Scripts/mill.txt",
                    "beginzonescript; variables; location spot; body;\nbeginstate 0; break;\n");
  }
  void TearDown() override {
    free_all_scripts();
    g_save_write_faults = {};
    g_save_read_out_of_memory = false;
    TestWorld::TearDown();
  }

  // A small game in a town: two members with items, flags, coins, a creature with a script,
  // a town script, journal entries, a town store and remembered squares. `mark` tells games
  // apart.
  void build_game(int32_t mark) {
    // The game numbers its character records once, as it starts.
    for (int16_t i = 0; i < kCharSlots; ++i) {
      reset_char_record(g_chars[i]);
      g_chars[i].slot = i;
    }
    for (int16_t slot : {0, 1}) {
      char_record& ch = g_chars[slot];
      ch.creature_type = 1;
      ch.health = 40 + slot;
      std::snprintf(ch.name, sizeof ch.name, "Member %d", slot);
      ch.items[21].item_type = static_cast<int16_t>(30 + slot);
      ch.items[21].amount = 4;
    }
    g_chars[8].creature_type = 7;
    std::strcpy(g_chars[8].script_name, "guard");
    g_party.coins = mark;
    g_party.sdf[12][3] = 9;
    g_party.game_time = 12345;
    g_town_item_store[5][0].item_type = 55;
    g_town_item_store[5][0].amount = 2;
    clear_journal();
    add_journal_entry(kJournalTexts3);
    const char* second[kJournalTexts] = {"Special Encounter", "Recorded:", "A well"};
    add_journal_entry(second);
    clear_map_memory();
    remember_square(0, 9, 5);

    free_all_scripts();
    g_char_scripts[8] = load("guard.txt", kScriptCreature, 8);
    g_char_scripts[8]->int_values[1] = static_cast<int16_t>(mark % 1000);
    g_town_script = load("mill.txt", kScriptTown, 5);
    g_town_script->loc_value[0] = 17;
    g_save_header.game_mode = g_game_mode;
  }

  static script_object* load(const char* name, int16_t kind, int16_t owner) {
    script_object* script = new_script();
    EXPECT_TRUE(load_script(*script, name, kind));
    script->owner = owner;
    return script;
  }

  static std::vector<uint8_t> file(int slot, int which) {
    return read_file(native(save_file_path(slot, kSaveFileNames[which])));
  }
  static fs::path path(int slot, const char* name) { return native(save_file_path(slot, name)); }
  // The commit marks beside the slot's files ("commit.<checksums>", in the data folder
  // "Save<slot>commit.<checksums>"), by their names.
  static std::vector<std::string> marks(int slot) {
    const fs::path mark = path(slot, "commit");
    std::vector<std::string> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(mark.parent_path())) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(mark.filename().string(), 0) == 0) found.push_back(name);
    }
    return found;
  }

  // Slot 6 after an interrupted save of game 222 ("New", with a third journal entry) over game
  // 111 ("Old"): it loads as one of the two whole, with nothing of the save left beside it.
  void expect_one_whole_save(bool new_save, const std::vector<uint8_t> (&old_files)[kSaveFiles]) {
    build_game(333);
    ASSERT_TRUE(load_game(6));
    if (new_save) {
      EXPECT_EQ(g_party.coins, 222);
      EXPECT_STREQ(g_save_header.name, "New");
      EXPECT_EQ(g_journal[2].texts[0], "Only in the new save");
    } else {
      EXPECT_EQ(g_party.coins, 111);
      EXPECT_STREQ(g_save_header.name, "Old");
      EXPECT_EQ(g_journal[2].slot, -1);
      for (int f = 0; f < kSaveFiles; ++f)
        EXPECT_TRUE(file(6, f) == old_files[f]) << kSaveFileNames[f];
    }
    for (const char* name : {"header.new", "data.new", "items.new", "journal.new"})
      EXPECT_FALSE(fs::exists(path(6, name))) << name;
    EXPECT_TRUE(marks(6).empty());
  }

  // The first byte at which two snapshots differ; -1 when they are equal.
  static int64_t first_difference(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
      if (a[i] != b[i]) return static_cast<int64_t>(i);
    return a.size() == b.size() ? -1 : static_cast<int64_t>(n);
  }

  // What a load may change, as bytes (scripts as their saved records).
  static std::string snapshot() {
    std::string s;
    auto add = [&s](const void* p, size_t n) { s.append(static_cast<const char*>(p), n); };
    add(&g_party, sizeof g_party);
    add(&g_fields, sizeof g_fields);
    add(g_chars, sizeof g_chars);
    add(g_map_objects, sizeof g_map_objects);
    add(g_floor_items, sizeof g_floor_items);
    add(&g_town, sizeof g_town);
    add(g_outdoor_sections, sizeof g_outdoor_sections);
    add(g_map_memory, sizeof g_map_memory);
    add(g_town_item_store, sizeof g_town_item_store);
    add(&g_save_header, sizeof g_save_header);
    add(&g_game_mode, sizeof g_game_mode);
    for (const journal_entry& e : g_journal) {
      s += std::to_string(e.slot);
      for (const std::string& t : e.texts) s += t + '\n';
    }
    for (script_object* script : g_char_scripts) {
      script_state_record record{};
      if (script) pack_script_state(*script, record);
      add(&record, sizeof record);
    }
    s += g_town_script ? g_town_script->name : "-";
    return s;
  }
};

TEST_F(SavedGames, FilesHaveTheirFixedLayout) {
  build_game(100);
  ASSERT_TRUE(save_game(2, "Layout"));
  EXPECT_TRUE(logged("Save: Game saved."));
  const std::vector<uint8_t> header = file(2, kSaveHeader);
  ASSERT_EQ(header.size(), sizeof(save_header_record));
  save_header_record h;
  std::memcpy(&h, header.data(), sizeof h);
  EXPECT_STREQ(h.name, "Layout");
  EXPECT_EQ(h.mode_tag, kModeTagTown);
  EXPECT_EQ(file(2, kSaveData).size(), kDataBytes);
  EXPECT_EQ(file(2, kSaveItems).size(), kItemsBytes);
  EXPECT_EQ(g_party.saved_in_combat, 0);
  // No temporary file or commit mark is left beside the save.
  for (const char* name : {"header.new", "data.new", "items.new", "journal.new"})
    EXPECT_FALSE(fs::exists(path(2, name))) << name;
  EXPECT_TRUE(marks(2).empty());
}

TEST_F(SavedGames, JournalRecordsStartWithTheirSlotHighByteFirst) {
  clear_journal();
  for (int i = 0; i < 10; ++i) {
    const std::string title = "Entry " + std::to_string(i);
    const char* texts[kJournalTexts] = {title.c_str()};
    add_journal_entry(texts);
  }
  for (int i = 0; i < 10; ++i)
    if (i != 0 && i != 5 && i != 9) free_journal_entry(g_journal[i]);
  ASSERT_TRUE(save_game(1, "Journal"));
  const std::vector<uint8_t> journal = file(1, kSaveJournal);
  ASSERT_EQ(journal.size(), 3 * kJournalRecordBytes);
  const int slots[3] = {0, 5, 9};
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(journal[r * kJournalRecordBytes], 0);
    EXPECT_EQ(journal[r * kJournalRecordBytes + 1], slots[r]);
  }
  EXPECT_STREQ(reinterpret_cast<const char*>(&journal[kJournalRecordBytes + 2]), "Entry 5");
}

TEST_F(SavedGames, CombatSaveCarriesTheTurnStateHighByteFirst) {
  build_game(100);
  g_game_mode = kModeCombat;
  g_ai_idle_turns = 0x0102;  // bytes that tell the two orders apart
  ASSERT_TRUE(save_game(2, "Fight"));
  EXPECT_EQ(g_party.saved_in_combat, 1);
  const std::vector<uint8_t> data = file(2, kSaveData);
  ASSERT_EQ(data.size(), kDataBytes + sizeof(combat_state_record));
  save_header_record h;
  std::memcpy(&h, file(2, kSaveHeader).data(), sizeof h);
  EXPECT_EQ(h.mode_tag, kModeTagCombat);
  // The turn order's first entry is -1: FF FF either way; the last actor too.
  const size_t combat = kDataBytes - (130 + 430 + 3 + 9) * 248;
  EXPECT_EQ(data[combat + 4], 0xFF);
  const size_t idle = combat + offsetof(combat_state_record, ai_idle_turns);
  EXPECT_EQ(data[idle], 0x01);
  EXPECT_EQ(data[idle + 1], 0x02);
  g_ai_idle_turns = 0;
  ASSERT_TRUE(load_game(2));
  EXPECT_EQ(g_party.saved_in_combat, 1);
  EXPECT_EQ(g_ai_idle_turns, 0x0102);
}

TEST_F(SavedGames, SavedLoadedAndSavedAgainGivesTheSameBytes) {
  build_game(4321);
  ASSERT_TRUE(save_game(2, "Round"));
  // "Game saved." floats over the leader once the files are written: not part of the save.
  g_chars[0].has_attached_effects = 0;
  const std::string saved = snapshot();

  build_game(99);  // another game runs meanwhile
  g_game_mode = kModeOutdoors;
  ASSERT_TRUE(load_game(2));
  g_game_mode = g_save_header.game_mode;  // the loader's caller restores the mode
  EXPECT_EQ(g_party.coins, 4321);
  EXPECT_EQ(g_journal[0].texts[0], "The Mill");
  EXPECT_EQ(g_journal[0].texts[9], "last");
  ASSERT_NE(g_char_scripts[8], nullptr);
  EXPECT_EQ(g_char_scripts[8]->int_values[0], 3);
  EXPECT_EQ(g_char_scripts[8]->int_values[1], 321);
  ASSERT_NE(g_char_scripts[8]->tokens, nullptr);  // read again from its file
  ASSERT_NE(g_town_script, nullptr);
  EXPECT_EQ(g_town_script->loc_value[0], 17);
  EXPECT_TRUE(is_square_remembered(0, 9, 5));
  EXPECT_EQ(first_difference(snapshot(), saved), -1);

  ASSERT_TRUE(save_game(3, "Round"));
  for (int which = 0; which < kSaveFiles; ++which)
    EXPECT_TRUE(file(2, which) == file(3, which)) << kSaveFileNames[which];
}

// What damage a file suffers before the load.
struct damage_case {
  const char* name;
  int file;
  int64_t keep;  // bytes kept; -1 the file is removed
  size_t poke_at;  // with keep -2: byte written
  uint8_t poke;
  const char* message;
  int64_t also_at = -1;  // with keep -2: a second byte written
  uint8_t also = 0;
};

class DamagedSave : public SavedGames, public ::testing::WithParamInterface<damage_case> {};

TEST_P(DamagedSave, IsRefusedAndTheRunningGameIsUntouched) {
  const damage_case& c = GetParam();
  build_game(100);
  ASSERT_TRUE(save_game(4, "Damaged"));
  const fs::path target = path(4, kSaveFileNames[c.file]);
  std::vector<uint8_t> bytes = read_file(target);
  if (c.keep == -1) {
    fs::remove(target);
  } else if (c.keep == -2) {
    bytes[c.poke_at] = c.poke;
    if (c.also_at >= 0) bytes[static_cast<size_t>(c.also_at)] = c.also;
    write_file(target, bytes);
  } else {
    bytes.resize(static_cast<size_t>(c.keep));
    write_file(target, bytes);
  }

  build_game(777);  // the running game
  const std::string before = snapshot();
  init_message_log();
  EXPECT_FALSE(load_game(4));
  EXPECT_TRUE(logged(c.message)) << g_log_lines[0];
  EXPECT_EQ(first_difference(snapshot(), before), -1);
}

constexpr size_t kScriptsAt = kDataBytes - (130 + 430 + 3 + 9) * 248;
constexpr size_t kObjectsAt = 50620 + 12290 + 130 * 5848;
constexpr size_t kFloorItemsAt = kObjectsAt + 430 * 852 + 200 * 92 + 500 * 108 + 150 * 60;
constexpr size_t kTownAt = kFloorItemsAt + 600 * 60;
constexpr size_t kLastStoredAt = kItemsBytes - 60;
const char* const kDamaged = "Load Error: Couldn't load some data. This saved game is damaged. Error ";

INSTANTIATE_TEST_SUITE_P(
    SavedGames, DamagedSave,
    ::testing::Values(
        damage_case{"HeaderMissing", kSaveHeader, -1, 0, 0,
                    "Load Error: Couldn't load from file. This saved game is damaged. Error 21."},
        damage_case{"HeaderShort", kSaveHeader, 1000, 0, 0,
                    "Load Error: Couldn't load from file. This saved game is damaged. Error 21."},
        damage_case{"HeaderNotASavedGame", kSaveHeader, -2, 80, 0x3F,
                    "Load Error: Couldn't load from file. This saved game is damaged. Error 21."},
        damage_case{"DataMissing", kSaveData, -1, 0, 0, "Load Error: Couldn't load some data. This saved game is damaged. Error 25."},
        damage_case{"DataShortInParty", kSaveData, 100, 0, 0, "Load Error: Couldn't load some data. This saved game is damaged. Error 25."},
        damage_case{"DataPartyOnNoLevel", kSaveData, -2, 10008, 7, "Load Error: Couldn't load some data. This saved game is damaged. Error 25."},
        damage_case{"DataOutdoorWindowOffTheMap", kSaveData, -2, 10015, 5, "Load Error: Couldn't load some data. This saved game is damaged. Error 25."},
        // Places far off the map: the game's arithmetic on them would overflow.
        damage_case{"DataPartyOutdoorSquareOffTheMap", kSaveData, -2, 46656 + 3, 0x05,
                    "Load Error: Couldn't load some data. This saved game is damaged. Error 25."},
        damage_case{"DataCreatureOffTheMap", kSaveData, -2, 50620 + 12290 + 8 * 5848 + 40 + 3, 0x05,
                    "Load Error: Couldn't load some data. This saved game is damaged. Error 26."},
        damage_case{"DataCreatureSquareOffTheMap", kSaveData, -2,
                    50620 + 12290 + 8 * 5848 + 40 + 12 + 2, 0x80,
                    "Load Error: Couldn't load some data. This saved game is damaged. Error 26."},
        damage_case{"ItemsStoredOffTheMap", kSaveItems, -2, (5 * 600) * 60 + 4 + 4 + 3, 0x7F,
                    "Load Error: Couldn't load some data. This saved game is damaged. Error 41."},
        damage_case{"DataShortInCharacters", kSaveData, 50620 + 12290 + 5000, 0, 0,
                    "Load Error: Couldn't load some data. This saved game is damaged. Error 26."},
        damage_case{"DataShortInSecondMemoryBank", kSaveData, kScriptsAt - 10, 0, 0,
                    "Load Error: Couldn't load some data. This saved game is damaged. Error 33b."},
        damage_case{"DataScriptOfAnotherKind", kSaveData, -2, kScriptsAt + 8 * 248 + 26, 4,
                    "Load Error: Couldn't load some data. This saved game is damaged. Error 34."},
        damage_case{"DataShortInSharedDialogue", kSaveData, kScriptsAt + 562 * 248 + 100, 0, 0,
                    "Load Error: Couldn't load some data. This saved game is damaged. Error 36c"},
        damage_case{"DataShortInSections", kSaveData, kDataBytes - 1, 0, 0,
                    "Load Error: Couldn't load some data. This saved game is damaged. Error 36c."},
        // An empty place made an item (its type's high byte cleared) standing far off the map:
        // one among empty places, in the middle of the floor items and as the store's last.
        damage_case{"DataFloorItemOffTheMap", kSaveData, -2, kFloorItemsAt + 70 * 60 + 1, 0,
                    "Load Error: Couldn't load some data. This saved game is damaged. Error 31.",
                    kFloorItemsAt + 70 * 60 + 4 + 4 + 3, 0x7F},
        damage_case{"ItemsLastPlaceOffTheMap", kSaveItems, -2, kLastStoredAt + 1, 0,
                    "Load Error: Couldn't load some data. This saved game is damaged. Error 41.",
                    kLastStoredAt + 4 + 3, 0x80},
        damage_case{"DataShortInObjects", kSaveData, kObjectsAt + 1000, 0, 0,
                    "Load Error: Couldn't load some data. This saved game is damaged. Error 27."},
        damage_case{"DataShortInTown", kSaveData, kTownAt + 1000, 0, 0,
                    "Load Error: Couldn't load some data. This saved game is damaged. Error 32."},
        damage_case{"ItemsMissing", kSaveItems, -1, 0, 0, "Load Error: Couldn't load some data. This saved game is damaged. Error 41."},
        damage_case{"ItemsShort", kSaveItems, kItemsBytes - 1, 0, 0,
                    "Load Error: Couldn't load some data. This saved game is damaged. Error 41."}),
    [](const ::testing::TestParamInfo<damage_case>& info) { return std::string(info.param.name); });

TEST_F(SavedGames, AShortJournalIsNotDamageAndDuplicatesAreKeptOnce) {
  build_game(100);
  ASSERT_TRUE(save_game(4, "Journal"));
  std::vector<uint8_t> journal = file(4, kSaveJournal);
  ASSERT_EQ(journal.size(), 2 * kJournalRecordBytes);
  // The second record becomes a copy of the first, and half a record trails.
  std::copy(journal.begin(), journal.begin() + kJournalRecordBytes, journal.begin() + kJournalRecordBytes);
  journal.resize(journal.size() + kJournalRecordBytes / 2);
  write_file(path(4, "journal"), journal);
  ASSERT_TRUE(load_game(4));
  EXPECT_EQ(g_journal[0].texts[0], "The Mill");
  EXPECT_EQ(g_journal[1].slot, -1);
}

// Where a save is interrupted, and whether the slot then holds the new save.
struct interrupt_case {
  const char* name;
  int64_t fail_after_bytes;
  int stop_after_step;
  bool new_save_expected;
  bool data_folder;  // the fallback layout without slot folders
};

class InterruptedSave : public SavedGames, public ::testing::WithParamInterface<interrupt_case> {};

TEST_P(InterruptedSave, LeavesTheOldSaveOrTheNewOneWhole) {
  const interrupt_case& c = GetParam();
  if (c.data_folder) g_save_root_ok = 0;
  build_game(111);
  ASSERT_TRUE(save_game(6, "Old"));
  std::vector<uint8_t> old_files[kSaveFiles];
  for (int f = 0; f < kSaveFiles; ++f) old_files[f] = file(6, f);

  build_game(222);
  const char* extra[kJournalTexts] = {"Only in the new save"};
  add_journal_entry(extra);
  g_save_write_faults.fail_after_bytes = c.fail_after_bytes;
  g_save_write_faults.stop_after_step = c.stop_after_step;
  init_message_log();
  EXPECT_FALSE(save_game(6, "New"));
  g_save_write_faults = {};
  if (c.fail_after_bytes >= 0) {
    EXPECT_FALSE(logged("Save: Game saved."));
  }

  // The next start of the game: whatever is read is one whole save.
  expect_one_whole_save(c.new_save_expected, old_files);
}

constexpr int64_t kHeaderBytes = sizeof(save_header_record);

INSTANTIATE_TEST_SUITE_P(
    SavedGames, InterruptedSave,
    ::testing::Values(
        interrupt_case{"DiskFullInHeader", 1000, -1, false, false},
        interrupt_case{"DiskFullAfterHeader", kHeaderBytes, -1, false, false},
        interrupt_case{"DiskFullAfterData", kHeaderBytes + kDataBytes, -1, false, false},
        interrupt_case{"DiskFullAfterItems", kHeaderBytes + kDataBytes + kItemsBytes, -1, false,
                       false},
        interrupt_case{"DiskFullInJournal", kHeaderBytes + kDataBytes + kItemsBytes + 7000, -1,
                       false, false},
        interrupt_case{"DiskFullAfterDataInDataFolder", kHeaderBytes + kDataBytes, -1, false, true},
        interrupt_case{"KilledAfterHeader", -1, 1, false, false},
        interrupt_case{"KilledAfterData", -1, 2, false, false},
        interrupt_case{"KilledAfterItems", -1, 3, false, false},
        interrupt_case{"KilledAfterJournal", -1, 4, false, false},
        interrupt_case{"KilledAfterCommitMark", -1, 5, true, false},
        interrupt_case{"KilledAfterFirstRename", -1, 6, true, false},
        interrupt_case{"KilledAfterThirdRename", -1, 8, true, false},
        interrupt_case{"KilledAfterLastRename", -1, 9, true, false},
        interrupt_case{"KilledAfterMarkRemoved", -1, 10, true, false},
        interrupt_case{"KilledAfterItemsInDataFolder", -1, 3, false, true},
        interrupt_case{"KilledAfterSecondRenameInDataFolder", -1, 7, true, true}),
    [](const ::testing::TestParamInfo<interrupt_case>& info) {
      return std::string(info.param.name);
    });

// A crash of the machine, unlike a kill, can lose what was not flushed yet: the new files' bytes
// or names, or the removal of a commit mark. Each such loss, made by hand after the save
// stopped, must still leave the old save or the new one whole.
struct lost_write_case {
  const char* name;
  int stop_after_step;  // where the new save stops; -1 it finishes
  void (*lose)(int slot, const std::string& old_mark, const std::string& new_mark);
  bool new_save_expected;
};

class LostWrite : public SavedGames, public ::testing::WithParamInterface<lost_write_case> {
 protected:
  // Saves under the name with the mark left in place (stopped after the last rename), as a
  // crash just before its removal would; answers the mark's name.
  std::string save_keeping_mark(const char* name) {
    g_save_write_faults.stop_after_step = 9;
    EXPECT_FALSE(save_game(6, name));
    g_save_write_faults = {};
    const std::vector<std::string> left = marks(6);
    EXPECT_EQ(left.size(), 1u);
    return left.empty() ? std::string() : left[0];
  }
};

void make_file(const fs::path& file) { write_file(file, {}); }
fs::path slot_file(int slot, const std::string& name) { return native(save_file_path(slot, name.c_str())); }

TEST_P(LostWrite, LeavesTheOldSaveOrTheNewOneWhole) {
  const lost_write_case& c = GetParam();
  build_game(111);
  const std::string old_mark = save_keeping_mark("Old");
  std::vector<uint8_t> old_files[kSaveFiles];
  for (int f = 0; f < kSaveFiles; ++f) old_files[f] = file(6, f);
  // The new save: its mark's name is learnt from the same save finished once.
  build_game(222);
  const char* extra[kJournalTexts] = {"Only in the new save"};
  add_journal_entry(extra);
  const std::string new_mark = save_keeping_mark("New");
  for (int f = 0; f < kSaveFiles; ++f) write_file(path(6, kSaveFileNames[f]), old_files[f]);
  fs::remove(slot_file(6, new_mark));
  g_save_write_faults.stop_after_step = c.stop_after_step;
  (void)save_game(6, "New");
  g_save_write_faults = {};
  c.lose(6, old_mark, new_mark);

  expect_one_whole_save(c.new_save_expected, old_files);
}

INSTANTIATE_TEST_SUITE_P(
    SavedGames, LostWrite,
    ::testing::Values(
        // The mark reached the disk before the files' bytes did.
        lost_write_case{"DataNeverReachedTheDisk", 5,
                        [](int slot, const std::string&, const std::string&) {
                          fs::resize_file(slot_file(slot, "data.new"), fs::file_size(slot_file(slot, "data.new")) / 2);
                        },
                        false},
        lost_write_case{"ItemsReachedTheDiskAsZeros", 5,
                        [](int slot, const std::string&, const std::string&) {
                          const fs::path items = slot_file(slot, "items.new");
                          write_file(items, std::vector<uint8_t>(fs::file_size(items), 0));
                        },
                        false},
        lost_write_case{"JournalsNameNeverReachedTheDisk", 5,
                        [](int slot, const std::string&, const std::string&) {
                          fs::remove(slot_file(slot, "journal.new"));
                        },
                        false},
        // A mark that is no mark of ours names nothing.
        lost_write_case{"MarkWithoutChecksums", 4,
                        [](int slot, const std::string&, const std::string&) {
                          make_file(slot_file(slot, "commit.of-something-else"));
                        },
                        false},
        // The old save's mark came back (its removal lost) beside the new save's files.
        lost_write_case{"OldMarkBackBesideNewFiles", 4,
                        [](int slot, const std::string& old_mark, const std::string&) {
                          make_file(slot_file(slot, old_mark));
                        },
                        false},
        lost_write_case{"OldMarkBackBesideTheNewMark", 5,
                        [](int slot, const std::string& old_mark, const std::string&) {
                          make_file(slot_file(slot, old_mark));
                        },
                        true},
        // Some renames reached the disk, the others did not.
        lost_write_case{"SomeRenamesLost", 7,
                        [](int, const std::string&, const std::string&) {}, true},
        // The new save is whole and in place; its mark, or the old one, came back.
        lost_write_case{"NewMarkBackAfterTheSave", -1,
                        [](int slot, const std::string&, const std::string& new_mark) {
                          make_file(slot_file(slot, new_mark));
                        },
                        true},
        lost_write_case{"OldMarkBackAfterTheSave", -1,
                        [](int slot, const std::string& old_mark, const std::string&) {
                          make_file(slot_file(slot, old_mark));
                        },
                        true}),
    [](const ::testing::TestParamInfo<lost_write_case>& info) { return std::string(info.param.name); });

// A save that fails tells the player why in the log: the game's own message whole (over two
// lines when it is longer than one), then the file and the system's reason. The game goes on
// and the slot keeps its old save.
struct failed_save_case {
  const char* name;
  const char* blocked;       // a folder where this temporary file would go; null: a full disk
  int64_t fail_after_bytes;  // with a full disk
  const char* failing;       // the file named
  const char* message;
  const char* reason;        // the reason line ends so
};

class FailedSave : public SavedGames, public ::testing::WithParamInterface<failed_save_case> {};

TEST_P(FailedSave, SaysWhyInTheLogAndTheGameGoesOn) {
  const failed_save_case& c = GetParam();
  build_game(111);
  ASSERT_TRUE(save_game(6, "Old"));
  std::vector<uint8_t> old_files[kSaveFiles];
  for (int f = 0; f < kSaveFiles; ++f) old_files[f] = file(6, f);
  if (c.blocked != nullptr) fs::create_directories(path(6, c.blocked) / "kept");
  g_save_write_faults.fail_after_bytes = c.fail_after_bytes;
  build_game(222);
  init_message_log();
  g_quit_flag = 0;

  EXPECT_FALSE(save_game(6, "New"));
  EXPECT_EQ(g_quit_flag, 0);
  std::string text;
  for (const std::string& line : qtest::log_lines()) text += (text.empty() ? "" : " ") + line;
  const std::string file_name = path(6, c.failing).string();
  EXPECT_EQ(text, std::string(c.message) + " \"" + file_name + "\": " + c.reason);
  for (const std::string& line : qtest::log_lines()) EXPECT_LT(line.size(), 90u) << line;
  for (int f = 0; f < kSaveFiles; ++f) EXPECT_TRUE(file(6, f) == old_files[f]) << kSaveFileNames[f];
}

INSTANTIATE_TEST_SUITE_P(
    SavedGames, FailedSave,
    ::testing::Values(
        failed_save_case{"TemporaryFileCannotBeMade", "header.new", -1, "header.new",
                         "Save Error: Couldn't write to file. Try saving in a different slot. Error 1.",
                         "Is a directory"},
        failed_save_case{"DiskFullInTheParty", nullptr, sizeof(save_header_record) + 100, "data.new",
                         "Save Error: Couldn't save some data. Try saving in a different slot. If "
                         "that doesn't work, there may not be enough space on the hard drive. Error 5.",
                         "No space left on device"}),
    [](const ::testing::TestParamInfo<failed_save_case>& info) { return std::string(info.param.name); });

// A good save that cannot be read for lack of memory is not called damaged (the player might
// delete it); the running game is untouched, and with memory again it loads.
TEST_F(SavedGames, ALoadWithoutMemoryDoesNotCallTheSaveDamaged) {
  build_game(5);
  ASSERT_TRUE(save_game(4, "Good"));
  build_game(777);
  const std::string before = snapshot();
  init_message_log();
  g_save_read_out_of_memory = true;
  EXPECT_FALSE(load_game(4));
  g_save_read_out_of_memory = false;
  EXPECT_EQ(qtest::log_lines(), std::vector<std::string>{
                                    "Load Error: Not enough memory to load this saved game; it is "
                                    "not damaged."});
  EXPECT_EQ(first_difference(snapshot(), before), -1);
  ASSERT_TRUE(load_game(4));
  EXPECT_EQ(g_party.coins, 5);
}

TEST_F(SavedGames, DataFolderFallbackNamesTheFilesAfterTheSlot) {
  g_save_root_ok = 0;
  build_game(5);
  ASSERT_TRUE(save_game(3, "Fallback"));
  for (const char* name : {"Save3header", "Save3data", "Save3items", "Save3journal"})
    EXPECT_TRUE(fs::exists(data_dir() / name)) << name;
  EXPECT_TRUE(marks(3).empty());
  ASSERT_TRUE(load_game(3));
  EXPECT_EQ(g_party.coins, 5);
}

// The files' sizes are fixed: what lies past the format's end is not read, and a file more than
// twice as long as the format holds is no saved game (a huge one was read whole before).
TEST_F(SavedGames, FilesAreReadOnlyAsFarAsTheFormatGoesAndFarLargerOnesRefused) {
  build_game(5);
  ASSERT_TRUE(save_game(0, "Padded"));
  ASSERT_TRUE(save_game(1, "Huge header"));
  ASSERT_TRUE(save_game(2, "Huge data"));
  for (int slot : {0, 1, 2}) {
    for (int which : {kSaveHeader, kSaveData}) {
      const fs::path target = path(slot, kSaveFileNames[which]);
      const uintmax_t size = fs::file_size(target);
      // Slot 0 gains a little; slots 1 and 2 just over twice their file's longest form.
      const bool huge = (slot == 1 && which == kSaveHeader) || (slot == 2 && which == kSaveData);
      fs::resize_file(target, huge ? 2 * kSaveFileMaxBytes[which] + 2 : size + 4096);
    }
  }

  read_save_slot_headers();
  ASSERT_NE(g_save_slot_headers[0], nullptr);
  EXPECT_STREQ(g_save_slot_headers[0]->name, "Padded");
  EXPECT_EQ(g_save_slot_headers[1], nullptr);
  free_save_slot_headers();

  build_game(777);
  const std::string before = snapshot();
  for (int slot : {1, 2}) {
    init_message_log();
    EXPECT_FALSE(load_game(static_cast<int16_t>(slot))) << slot;
    EXPECT_TRUE(logged("Load Error: Couldn't load from file. This saved game is damaged. Error 21."));
    EXPECT_EQ(first_difference(snapshot(), before), -1);
  }
  ASSERT_TRUE(load_game(0));
  EXPECT_EQ(g_party.coins, 5);
}

TEST_F(SavedGames, SlotHeadersListOnlySavedGames) {
  build_game(5);
  g_save_header.mode_tag = kModeTagOutdoors;
  ASSERT_TRUE(save_game(0, "Good"));
  ASSERT_TRUE(save_game(1, "Tagged wrong"));
  ASSERT_TRUE(save_game(2, "Short"));
  std::vector<uint8_t> bytes = file(1, kSaveHeader);
  const int16_t bad_tag = 23999;
  std::memcpy(&bytes[80], &bad_tag, 2);
  write_file(path(1, "header"), bytes);
  bytes = file(2, kSaveHeader);
  bytes.resize(500);
  write_file(path(2, "header"), bytes);

  read_save_slot_headers();
  ASSERT_NE(g_save_slot_headers[0], nullptr);
  EXPECT_STREQ(g_save_slot_headers[0]->name, "Good");
  EXPECT_EQ(g_save_slot_headers[0]->read_flag, 1);
  EXPECT_EQ(g_save_slot_headers[1], nullptr);
  ASSERT_NE(g_save_slot_headers[2], nullptr);
  EXPECT_EQ(g_save_slot_headers[2]->read_flag, 0);
  for (int slot = 3; slot < kSaveSlots; ++slot) EXPECT_EQ(g_save_slot_headers[slot], nullptr);
  free_save_slot_headers();
  EXPECT_EQ(g_save_slot_headers[0], nullptr);
}

TEST_F(SavedGames, QuicksaveGoesToSlotEighteenAndMarksItsHint) {
  build_game(5);
  quicksave();
  EXPECT_TRUE(logged("Quicksave: Done."));
  EXPECT_EQ(g_party.sdf[296][7], 2);
  read_save_slot_headers();
  ASSERT_NE(g_save_slot_headers[kQuicksaveSlot], nullptr);
  EXPECT_STREQ(g_save_slot_headers[kQuicksaveSlot]->name, "Quicksave");
  EXPECT_STREQ(g_save_slot_headers[kQuicksaveSlot]->place, "Brookmere");
  free_save_slot_headers();
}

TEST_F(SavedGames, MapMemoryIsKeptAcrossAZoneChangeAndALoad) {
  qtest::ScenarioBuilder scenario;
  for (int t : {5, 6}) {
    town_record& town = scenario.town(t);
    std::snprintf(town.name, sizeof town.name, "Town %d", t);
    for (location& entrance : town.entrances) entrance = {30, 30};
  }
  scenario.write(data_dir());
  build_game(5);
  g_chars[8].creature_type = -1;  // the town's creature stays behind
  free_all_scripts();
  // Town 5's squares on both levels stay through a move to town 6.
  remember_square(1, 63, 63);
  enter_town(6, 0, 0);
  ASSERT_EQ(g_party.cur_zone, 6);
  EXPECT_FALSE(is_square_remembered(0, 9, 5));
  remember_square(0, 1, 1);
  g_game_mode = kModeOutdoors;
  remember_square(0, 431, 479);
  ASSERT_TRUE(save_game(5, "Memory"));
  clear_map_memory();
  ASSERT_TRUE(load_game(5));
  EXPECT_TRUE(is_square_remembered(0, 431, 479));
  g_game_mode = kModeTown;
  EXPECT_TRUE(is_square_remembered(0, 1, 1));
  g_party.cur_zone = 5;
  EXPECT_TRUE(is_square_remembered(0, 9, 5));
  EXPECT_TRUE(is_square_remembered(1, 63, 63));
  EXPECT_FALSE(is_square_remembered(1, 9, 5));
}

// The saved-game fuzz target reads saves packed small; the packing must carry every byte. With
// QUELLAN_WRITE_SAVE_CORPUS naming a folder, the packed saves of these small games are written
// there as the target's seed corpus.
TEST_F(SavedGames, FuzzInputsCarryRealSavesWhole) {
  const char* corpus = std::getenv("QUELLAN_WRITE_SAVE_CORPUS");
  struct game {
    const char* name;
    int16_t mode;
    int journal_entries;
  } games[] = {{"town", kModeTown, 2}, {"outdoors", kModeOutdoors, 0}, {"combat", kModeCombat, 5}};
  int16_t slot = 0;
  for (const game& g : games) {
    build_game(1000 + slot);
    g_game_mode = g.mode;
    g_save_header.game_mode = g.mode;
    clear_journal();
    for (int i = 0; i < g.journal_entries; ++i) {
      const std::string title = "Entry " + std::to_string(i);
      const char* texts[kJournalTexts] = {title.c_str(), "Recorded:", "A line"};
      add_journal_entry(texts);
    }
    ASSERT_TRUE(save_game(slot, g.name));
    save_file_set files;
    ASSERT_TRUE(read_save_slot(slot, files));
    const std::vector<uint8_t> packed = save_container::pack_files(files);
    EXPECT_LT(packed.size(), 100000u) << g.name;
    std::vector<uint8_t> scratch(save_container::kMaxOutput);
    save_file_set back;
    save_container::unpack_files(packed.data(), packed.size(), scratch.data(), back);
    for (int f = 0; f < kSaveFiles; ++f) {
      EXPECT_EQ(back.present[f], files.present[f]);
      EXPECT_TRUE(back.bytes[f] == files.bytes[f]) << g.name << " " << kSaveFileNames[f];
    }
    if (corpus != nullptr) write_file(fs::path(corpus) / (std::string(g.name) + "_save"), packed);
    ++slot;
  }
}

// The saved-game fuzz targets start from these seeds: every save among them must pass the
// checks and reach decoding whole, or the fuzzer meets nothing but the header's refusal (a seed
// made by an older game, or saved in a mode no game resumes).
TEST_F(SavedGames, FuzzSeedsOfSavesAreReadWhole) {
  auto image = std::make_unique<saved_game_image>();
  std::vector<uint8_t> scratch(save_container::kMaxOutput);
  int seeds = 0;
  for (const char* target : {"saved_game", "loaded_game"}) {
    for (const fs::directory_entry& entry :
         fs::directory_iterator(qtest::source_dir() / "tests/fuzz/corpus" / target)) {
      const std::string name = entry.path().filename().string();
      if (!name.ends_with("_save")) continue;
      const std::vector<uint8_t> packed = read_file(entry.path());
      save_file_set files;
      save_container::unpack_files(packed.data(), packed.size(), scratch.data(), files);
      std::string error;
      EXPECT_TRUE(decode_saved_game(files, *image, error)) << target << "/" << name << ": " << error;
      ++seeds;
    }
  }
  EXPECT_GE(seeds, 6) << "the seeds were not found";
}

}  // namespace
