// The settings file: its 592-byte layout, safe replacement of the old file, refusal of files of
// the wrong size, files that cannot be written or are no files, fields that would leave the game
// unusable, medals earned once and the statistics.
#include "shell/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "support/test_world.h"
#include "ui/message_log.h"
#include "world/char_record.h"
#include "world/fatal_error.h"
#include "world/folders.h"
#include "world/game_state.h"
#include "world/party_record.h"

namespace fs = std::filesystem;

namespace {

class SettingsFile : public qtest::TestWorld {
 protected:
  void SetUp() override {
    qtest::TestWorld::SetUp();
    init_folders();  // the saved-game tree under the temporary HOME
    ASSERT_EQ(g_save_root_ok, 1);
    clear_fatal_error();
    g_quit_flag = 0;
    std::memset(&g_settings, 0, sizeof g_settings);
    set_default_settings(g_settings);
  }
  void TearDown() override {
    clear_fatal_error();
    qtest::TestWorld::TearDown();
  }
  static fs::path file() { return kit::display_path(settings_file_path()); }
  static std::vector<uint8_t> file_bytes() {
    std::ifstream in(file(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void write_file(const std::vector<uint8_t>& bytes) {
    std::ofstream out(file(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
};

void put16(std::vector<uint8_t>& image, size_t offset, int16_t v) {
  image[offset] = static_cast<uint8_t>(v & 0xFF);
  image[offset + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}
void put32(std::vector<uint8_t>& image, size_t offset, int32_t v) {
  for (int i = 0; i < 4; ++i) image[offset + i] = static_cast<uint8_t>((v >> (8 * i)) & 0xFF);
}

// Every field written through the record lands at its documented offset, little-endian, and
// nothing else is written.
TEST_F(SettingsFile, LayoutByteForByte) {
  settings_record s;
  std::memset(&s, 0, sizeof s);
  s.version = 7;  // always written as 1
  s.sound_volume = 1;
  s.difficulty = 3;
  s.always_start_in_mode = 1;
  s.random_value = 12345;
  s.cheat_codes_off = 2;
  s.background_sounds_off = 1;
  s.edge_scroll_speed = 2;
  s.arrow_keys_scroll = 1;
  s.screen_width = 1920;
  s.screen_height = 1080;
  s.windowed = 1;
  s.graphics_level = 2;
  s.turn_order_option = 1;
  s.minimum_graphics = 1;
  s.keep_party_in_view = 1;
  s.no_end_turn_warning = 1;
  s.char_editing = 1;
  s.interface_size = 2;
  s.large_text = 1;
  s.walk_animation = 1;
  for (int i = 0; i < kBindings; ++i) {
    s.binding_codes[i] = static_cast<int16_t>(100 + i);
    s.modifiers[i] = static_cast<int16_t>(-i);
  }
  for (int i = 0; i < 17; ++i) s.sequence[i] = static_cast<int16_t>(i + 1);
  for (int i = 0; i < kMedals; ++i) s.medals[i] = static_cast<int16_t>(i % 2);
  for (int i = 0; i < kStatistics; ++i) s.statistics[i] = 70000 * (i + 1) - 5;
  ASSERT_TRUE(save_settings(s));

  std::vector<uint8_t> want(592, 0);
  const struct {
    size_t offset;
    int16_t value;
  } words[] = {{0, 1},   {2, 1},    {4, 3},  {6, 1},  {10, 12345}, {14, 2}, {16, 1},
               {18, 2},  {20, 1},   {22, 1920}, {24, 1080}, {26, 1}, {28, 2}, {30, 1},
               {32, 1},  {34, 1},   {36, 1}, {38, 1}, {40, 2},     {48, 1}, {50, 1}};
  for (const auto& w : words) put16(want, w.offset, w.value);
  for (int i = 0; i < 32; ++i) {
    put16(want, 82 + 2 * i, static_cast<int16_t>(100 + i));
    put16(want, 242 + 2 * i, static_cast<int16_t>(-i));
  }
  for (int i = 0; i < 17; ++i) put16(want, 152 + 2 * i, static_cast<int16_t>(i + 1));
  for (int i = 0; i < 35; ++i) put16(want, 402 + 2 * i, static_cast<int16_t>(i % 2));
  for (int i = 0; i < 30; ++i) put32(want, 472 + 4 * i, 70000 * (i + 1) - 5);

  const std::vector<uint8_t> got = file_bytes();
  ASSERT_EQ(got.size(), 592u);
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "byte " << i;
  EXPECT_EQ(s.version, 1);

  settings_record back;
  std::memset(&back, 0xEE, sizeof back);
  ASSERT_TRUE(read_settings_file(back));
  EXPECT_EQ(std::memcmp(&back, &s, sizeof s), 0);
}

TEST_F(SettingsFile, WriteReplacesTheOldFileAndLeavesNoTemporaryFile) {
  g_settings.difficulty = 0;
  ASSERT_TRUE(save_settings(g_settings));
  g_settings.difficulty = 2;
  ASSERT_TRUE(save_settings(g_settings));
  const std::vector<uint8_t> bytes = file_bytes();
  ASSERT_EQ(bytes.size(), 592u);
  EXPECT_EQ(bytes[4], 2);
  for (const auto& entry : fs::directory_iterator(file().parent_path()))
    EXPECT_EQ(entry.path().filename().string().find("Quellan3Settings.dat."), std::string::npos)
        << entry.path();
}

// A file shorter than a record is refused whole: the record is not touched, a line says why,
// and start-up deletes the file and uses the defaults.
TEST_F(SettingsFile, ShortFileIsRefused) {
  struct Case {
    const char* name;
    size_t size;
  } cases[] = {{"empty", 0}, {"one byte", 1}, {"one byte short", 591}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_file(std::vector<uint8_t>(c.size, 0x5A));
    settings_record s;
    std::memset(&s, 0x11, sizeof s);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(read_settings_file(s));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("the default settings are used"), std::string::npos) << err;
    for (size_t i = 0; i < sizeof s; ++i) ASSERT_EQ(reinterpret_cast<uint8_t*>(&s)[i], 0x11);

    std::memset(&g_settings, 0, sizeof g_settings);
    testing::internal::CaptureStderr();
    load_settings();
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_EQ(g_settings.sound_volume, 2);
    EXPECT_EQ(g_settings.difficulty, 1);
    EXPECT_EQ(g_settings.modifiers[0], 0);  // nothing of the refused file is kept
    EXPECT_EQ(g_quit_flag, 0);
  }
}

// A file longer than a record is read by its first record and kept as it is: the medals and
// statistics of a player whose file grew are not thrown away.
TEST_F(SettingsFile, LongerFileKeepsItsFirstRecordAndTheFile) {
  settings_record saved;
  set_default_settings(saved);
  saved.sound_volume = 3;
  saved.medals[5] = 1;
  saved.statistics[2] = 4242;
  for (size_t extra : {size_t{1}, size_t{592}, size_t{5000}}) {
    SCOPED_TRACE(extra);
    std::vector<uint8_t> bytes(sizeof saved + extra, 0xEE);
    std::memcpy(bytes.data(), &saved, sizeof saved);
    write_file(bytes);

    std::memset(&g_settings, 0, sizeof g_settings);
    testing::internal::CaptureStderr();
    load_settings();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(g_settings.sound_volume, 3);
    EXPECT_EQ(g_settings.medals[5], 1);
    EXPECT_EQ(g_settings.statistics[2], 4242);
    EXPECT_EQ(file_bytes(), bytes);  // not deleted, not rewritten
  }
}

TEST_F(SettingsFile, MissingFileGivesDefaultsQuietly) {
  testing::internal::CaptureStderr();
  settings_record s{};
  EXPECT_FALSE(read_settings_file(s));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// When the new file cannot be made (a read-only save tree, a folder in the way) the game goes
// on: the log says so with the file and the system's reason, standard error too, and the old
// settings stay. Ending the game here lost the unsaved game in play.
TEST_F(SettingsFile, FileThatCannotBeWrittenIsSaidInTheLogAndTheGameGoesOn) {
  init_message_log();
  g_settings.difficulty = 3;
  ASSERT_TRUE(save_settings(g_settings));
  const std::vector<uint8_t> old = file_bytes();
  // A folder where the temporary file would go: nothing can be written.
  fs::create_directory(file().string() + ".new");
  g_settings.difficulty = 0;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(save_settings(g_settings));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(g_quit_flag, 0);
  EXPECT_EQ(exit_status(), 0);
  EXPECT_NE(err.find("Quellan3Settings.dat"), std::string::npos);
  EXPECT_EQ(file_bytes(), old);
  const std::vector<std::string> lines = qtest::log_lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "The settings could not be saved.");
  std::string reason;
  for (size_t i = 1; i < lines.size(); ++i) reason += lines[i];
  EXPECT_NE(reason.find("Quellan3Settings.dat"), std::string::npos) << reason;
  EXPECT_NE(reason.find("Is a directory"), std::string::npos) << reason;
}

// A folder at the settings file's path is neither read, written over nor removed.
TEST_F(SettingsFile, SettingsPathThatIsAFolderIsLeftAlone) {
  fs::create_directories(file());
  testing::internal::CaptureStderr();
  load_settings();
  EXPECT_FALSE(save_settings(g_settings));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("is not a file"), std::string::npos) << err;
  EXPECT_EQ(g_quit_flag, 0);
  EXPECT_TRUE(fs::is_directory(file()));
  EXPECT_EQ(g_settings.difficulty, 1);  // the defaults
}

// A pipe at the settings file's path held the start for ever: it is no file, so it is not
// opened for reading (which would wait for a writer), and the defaults are used.
TEST_F(SettingsFile, SettingsPathThatIsAPipeDoesNotHoldTheStart) {
  ASSERT_EQ(mkfifo(file().c_str(), 0600), 0);
  std::memset(&g_settings, 0, sizeof g_settings);
  testing::internal::CaptureStderr();
  load_settings();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("is not a file"), std::string::npos) << err;
  EXPECT_EQ(g_settings.sound_volume, 2);
  EXPECT_EQ(fs::status(file()).type(), fs::file_type::fifo);
}

// Fields that would leave the game unusable take their defaults, said once on standard error;
// every other field is kept as the file holds it (an all-0xFF record made a black title on
// which nothing could be clicked).
TEST_F(SettingsFile, FieldsThatWouldLeaveTheGameUnusableTakeTheirDefaults) {
  struct Case {
    const char* name;
    int16_t interface_size, always_start, width, height;
    int16_t want_interface_size, want_always_start;
    const char* said;  // null: nothing said
  } cases[] = {
      {"all 0xFF", -1, -1, -1, -1, 0, 0, "unusable interface size (-1), start mode (-1)"},
      {"interface size 3", 3, 0, 1280, 1024, 0, 0, "unusable interface size (3)"},
      {"start in a mode below the smallest", 2, 1, 1023, 768, 2, 0, "unusable start mode (1)"},
      {"start in the smallest mode", 1, 1, 1024, 600, 1, 1, nullptr},
      {"dialog at start and no size yet", 0, 0, -1, -1, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings_record stored;
    set_default_settings(stored);
    if (std::string(c.name) == "all 0xFF") std::memset(&stored, 0xFF, sizeof stored);
    stored.interface_size = c.interface_size;
    stored.always_start_in_mode = c.always_start;
    stored.screen_width = c.width;
    stored.screen_height = c.height;
    std::vector<uint8_t> bytes(sizeof stored);
    std::memcpy(bytes.data(), &stored, sizeof stored);
    write_file(bytes);

    testing::internal::CaptureStderr();
    load_settings();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(g_settings.interface_size, c.want_interface_size);
    EXPECT_EQ(g_settings.always_start_in_mode, c.want_always_start);
    EXPECT_EQ(g_settings.screen_width, c.width);  // kept: the dialog starts from it
    if (c.said == nullptr) {
      EXPECT_EQ(err, "");
    } else {
      EXPECT_NE(err.find(c.said), std::string::npos) << err;
      EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
    }
    EXPECT_EQ(file_bytes(), bytes);  // the file itself is left as it was
  }
}

class Medals : public SettingsFile {
 protected:
  void SetUp() override {
    SettingsFile::SetUp();
    init_message_log();
    for (char_record& ch : g_chars) reset_char_record(ch);
    g_chars[0].creature_type = 1;
    g_chars[0].health = 10;
    g_chars[0].pos.tile_x = 12;
    g_chars[0].pos.tile_y = 20;
    std::memset(g_party.sdf, 0, sizeof g_party.sdf);
    g_party.difficulty = 1;
    g_party.medal_counter = 0;
  }
  static int log_count(const char* text) {
    int n = 0;
    for (const auto& line : g_log_lines)
      if (std::strncmp(line, text, std::strlen(text)) == 0) ++n;
    return n;
  }
};

TEST_F(Medals, AMedalIsEarnedOnce) {
  award_medal(5);
  EXPECT_EQ(g_settings.medals[5], 1);
  EXPECT_EQ(get_sdf(302, 5), 1);
  EXPECT_EQ(log_count("Medal Earned: "), 1);
  ASSERT_TRUE(fs::exists(file()));  // written at once
  settings_record back{};
  ASSERT_TRUE(read_settings_file(back));
  EXPECT_EQ(back.medals[5], 1);

  award_medal(5);
  EXPECT_EQ(log_count("Medal Earned: "), 1);

  // Medal 34's per-game mark is in the next flag row.
  award_medal(34);
  EXPECT_EQ(get_sdf(303, 4), 1);
}

TEST_F(Medals, AMedalMarkedInThisGameIsNotRecordedAgain) {
  store_sdf(302, 7, 1);  // earned earlier in this game; the settings file was lost since
  award_medal(7);
  EXPECT_EQ(g_settings.medals[7], 0);
  EXPECT_EQ(log_count("Medal Earned: "), 0);
  EXPECT_FALSE(fs::exists(file()));
}

TEST_F(Medals, OutOfRangeMedalIsRefused) {
  award_medal(35);
  award_medal(-1);
  EXPECT_EQ(log_count("Error: Medal out of range."), 2);
  EXPECT_EQ(get_sdf(303, 5), 0);
}

TEST_F(Medals, StatisticsAreCountedAndWritten) {
  add_stat(7, 40);
  add_stat(7, 2);
  EXPECT_EQ(g_settings.statistics[7], 42);
  EXPECT_EQ(g_settings_dirty, 1);
  g_settings_dirty = 0;
  add_stat(7, -2);  // a lowering does not call for a write
  EXPECT_EQ(g_settings.statistics[7], 40);
  EXPECT_EQ(g_settings_dirty, 0);
  add_stat(30, 1);  // no such statistic
  add_stat(-1, 1);
  EXPECT_EQ(g_settings_dirty, 0);

  // Flags the game set raise the statistics the medal check keeps: 61 lore flags, 51 places,
  // counter 12 at (190, 7).
  for (int i = 0; i < 61; ++i) store_sdf(static_cast<int16_t>(310 + i / 30), static_cast<int16_t>(i % 30), 1);
  for (int i = 0; i < 51; ++i) store_sdf(static_cast<int16_t>(290 + i / 30), static_cast<int16_t>(i % 30), 1);
  store_sdf(190, 7, 12);
  check_medals();
  EXPECT_EQ(g_settings.statistics[16], 61);
  EXPECT_EQ(g_settings.statistics[15], 51);
  EXPECT_EQ(g_settings.statistics[20], 12);
  EXPECT_EQ(g_settings.medals[23], 1);
  EXPECT_EQ(g_settings.medals[24], 1);
  EXPECT_EQ(g_settings.medals[25], 0);
  EXPECT_EQ(g_settings.medals[33], 1);
  EXPECT_EQ(g_settings_dirty, 0);
  settings_record back{};
  ASSERT_TRUE(read_settings_file(back));
  EXPECT_EQ(back.statistics[16], 61);
  EXPECT_EQ(back.statistics[7], 40);

  // Statistics only rise.
  for (int i = 0; i < 61; ++i) store_sdf(static_cast<int16_t>(310 + i / 30), static_cast<int16_t>(i % 30), 0);
  check_medals();
  EXPECT_EQ(g_settings.statistics[16], 61);
}

TEST_F(Medals, MedalCheckThresholds) {
  struct Case {
    const char* name;
    int16_t row, first_col, count;
    uint8_t value;
    int16_t medal;
    bool earned;
  } cases[] = {
      {"row 304: 14 flags", 304, 0, 14, 1, 20, false}, {"row 304: 15 flags", 304, 0, 15, 1, 20, true},
      {"row 305: 7 of 0..9", 305, 0, 7, 1, 21, false}, {"row 305: 8 of 0..9", 305, 0, 8, 1, 21, true},
      {"row 305: columns 10.. do not count", 305, 10, 20, 1, 21, false},
      {"(309, 18) at 4", 309, 18, 1, 4, 22, false},   {"(309, 18) at 5", 309, 18, 1, 5, 22, true},
      {"(309, 25) at 5", 309, 25, 1, 5, 32, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::memset(g_party.sdf, 0, sizeof g_party.sdf);
    std::memset(g_settings.medals, 0, sizeof g_settings.medals);
    for (int16_t i = 0; i < c.count; ++i) store_sdf(c.row, static_cast<int16_t>(c.first_col + i), c.value);
    check_medals();
    EXPECT_EQ(g_settings.medals[c.medal], c.earned ? 1 : 0);
  }
}

TEST_F(Medals, LowestDifficultyIsRemembered) {
  g_party.difficulty = 0;
  check_medals();
  EXPECT_EQ(g_party.medal_counter, 1);
  g_party.difficulty = 2;
  check_medals();
  EXPECT_EQ(g_party.medal_counter, 1);

  g_party.medal_counter = 0;
  check_medals();
  EXPECT_EQ(g_party.medal_counter, 3);
}

}  // namespace
