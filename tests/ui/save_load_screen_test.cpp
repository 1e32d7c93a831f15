// The save and load screens: when they open, which slot they offer, what OK and Cancel do, and
// loading a saved game into play or from the title screen, where a damaged save changes
// nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/save_container.h"
#include "platform/platform.h"
#include "script/text_libraries.h"
#include "shell/draw_fixture.h"
#include "shell/keys.h"
#include "support/scenario_builder.h"
#include "support/test_world.h"
#include "ui/choice_panel.h"
#include "ui/confirm_dialog.h"
#include "ui/message_log.h"
#include "ui/party_window.h"
#include "ui/save_load_screen.h"
#include "ui/screen_layout.h"
#include "ui/screen_overlays.h"
#include "ui/text_field.h"
#include "ui/title_screen.h"
#include "ui/window_slots.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/folders.h"
#include "world/game_state.h"
#include "world/items.h"
#include "world/party_record.h"
#include "world/save_slots.h"
#include "world/saved_games.h"
#include "world/sight.h"
#include "world/zones.h"

namespace fs = std::filesystem;

namespace {

// The number the tests pass as the first argument of click_save_load_screen and
// click_confirm_dialog to press OK; a call that passes -1 there gives a point in the other two
// arguments instead.
constexpr int16_t kOk = 100;
constexpr int16_t kCancel = 101;
// In the order top, left, bottom, right, so the click 10 pixels in from its corner lands at x 597,
// y 577.
constexpr screen_rect kCancelButton = {567, 587, 613, 633};

// Game paths use backslashes, which only Windows takes as separators; with slashes the standard
// file calls reach the same file on other systems too.
fs::path native(const std::string& game_path) {
  std::string p = game_path;
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

// Compares whole lines at every position of the log, so a message from earlier in the same test
// also counts, while a line with anything added does not.
bool logged(const char* text) {
  for (const auto& line : g_log_lines)
    if (std::strcmp(line, text) == 0) return true;
  return false;
}

// Searches all the slots, so a test need not know which one the window was given.
bool window_open(int16_t kind) {
  for (int slot = 0; slot < kWindowSlots; ++slot)
    if (g_window_kinds[slot] == kind) return true;
  return false;
}

// A point inside a slot's row, relative to the screen.
void click_slot(int16_t slot) {
  // The rows must already have been laid out by init_screen_layouts. For slot 19, whose row is
  // {490, 349, 522, 633}, the click is at x 379, y 495.
  const screen_rect& r = g_save_slot_rects[slot];
  click_save_load_screen(-1, static_cast<int16_t>(r.left + 30), static_cast<int16_t>(r.top + 5));
}

// The screens over a small town, with a window to read the thumbnail from.
class SaveScreen : public qtest::DrawWindow {
 protected:
  // The globals outlive a test within one process, so the quit flags and the carried item are
  // cleared here; otherwise a test that ends the program would leave the next one quitting as
  // well.
  void SetUp() override {
    DrawWindow::SetUp();
    init_folders();
    init_message_log();
    init_window_slots();
    init_screen_layouts();
    qtest::use_blank_town();
    std::strcpy(g_town.name, "Brookmere");
    g_party.cur_zone = 5;
    g_game_mode = kModeTown;
    g_ui_state = kUiNone;
    g_loop_running = 1;
    g_quit_flag = 0;
    g_quit_after_save = 0;
    reset_item(g_carried_item);
  }
  // Drops the headers that the screens or saved_name read, so that the next test does not find
  // this one's slots still listed.
  void TearDown() override {
    free_save_slot_headers();
    DrawWindow::TearDown();
  }

  // Only a header file: the slot lists as used under that name.
  static void put_header(int16_t slot, const char* name) {
    // The vector starts zeroed, so bytes that init_save_header might leave alone reach the file as
    // zeros. No game data is written beside the header, which is why tests using it alone only
    // select the slot or save over it.
    std::vector<uint8_t> bytes(sizeof(save_header_record));
    auto* header = reinterpret_cast<save_header_record*>(bytes.data());
    init_save_header(*header);
    std::snprintf(header->name, sizeof header->name, "%s", name);
    std::ofstream out(native(save_file_path(slot, "header")), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Reads the headers again before looking, so the result reflects the files on disk and not what
  // the screen still holds in memory. A slot without a header gives "-", which is how tests show
  // that nothing was saved.
  static std::string saved_name(int16_t slot) {
    read_save_slot_headers();
    const save_header_record* header = g_save_slot_headers[slot];
    return header == nullptr ? std::string("-") : std::string(header->name);
  }
};

// One attempt to open a screen: the state before it, whether the screen opens, and the log line
// expected if it is refused.
struct opening_case {
  const char* name;
  int16_t game_mode;
  int16_t ui_state;
  int16_t screen;  // 0 save, 1 load
  bool carried_item;
  bool opens;
  const char* refusal;  // logged instead, or nullptr
};

class SaveScreenOpening : public SaveScreen, public ::testing::WithParamInterface<opening_case> {};

TEST_P(SaveScreenOpening, OpensOverFreePlayOrTheBareTitleOnly) {
  const opening_case& c = GetParam();
  g_game_mode = c.game_mode;
  g_ui_state = c.ui_state;
  // SetUp left the carried item empty; giving it a type is enough for the game to treat the party
  // as holding something.
  if (c.carried_item) g_carried_item.item_type = 31;
  open_save_load_screen(c.screen, c.ui_state);
  EXPECT_EQ(window_open(kWinSaveLoad), c.opens);
  const int16_t open_state = c.screen == kSaveScreenSave ? kUiSave : kUiLoad;
  // A refusal must leave the interface state alone: opening over the inventory stays at
  // kUiInventory, while a screen that opens replaces the state with kUiSave or kUiLoad.
  EXPECT_EQ(g_ui_state, c.opens ? open_state : c.ui_state);
  // A null refusal leaves the log unchecked, both for screens that open and for those refused
  // because another screen or targeting is in progress.
  if (c.refusal != nullptr) {
    EXPECT_TRUE(logged(c.refusal)) << g_log_lines[0];
  }
}

// Both screens are expected to give this same line, so the load case also looks for the "Save
// Game" wording.
constexpr const char* kDropFirst = "Save Game: Drop your carried item first.";

// Combat separates the two screens, since loading is allowed there and saving is not, whereas a
// carried item stops both.
INSTANTIATE_TEST_SUITE_P(
    SaveScreen, SaveScreenOpening,
    ::testing::Values(
        opening_case{"SaveInTown", kModeTown, kUiNone, kSaveScreenSave, false, true, nullptr},
        opening_case{"LoadOnTheTitle", kModeTitle, kUiNone, kSaveScreenLoad, false, true, nullptr},
        opening_case{"LoadInCombat", kModeCombat, kUiNone, kSaveScreenLoad, false, true, nullptr},
        opening_case{"SaveInCombat", kModeCombat, kUiNone, kSaveScreenSave, false, false,
                     "Save Game: You can't save during combat."},
        opening_case{"SaveWithACarriedItem", kModeOutdoors, kUiNone, kSaveScreenSave, true, false,
                     kDropFirst},
        opening_case{"LoadWithACarriedItem", kModeTown, kUiNone, kSaveScreenLoad, true, false,
                     kDropFirst},
        opening_case{"SaveWhileTargeting", kModeTown, kUiTargetSpace, kSaveScreenSave, false, false,
                     nullptr},
        opening_case{"LoadOverTheInventory", kModeTown, kUiInventory, kSaveScreenLoad, false, false,
                     nullptr},
        opening_case{"LoadOverTheTitlesPartyWindow", kModeTitle, kUiPartyEdit, kSaveScreenLoad,
                     false, false, nullptr}),
    [](const ::testing::TestParamInfo<opening_case>& info) { return std::string(info.param.name); });

TEST_F(SaveScreen, WithSlotsToSeventeenUsedSavingOffersTheQuicksaveSlotThatNoClickPicks) {
  // With slots 0 to 17 taken, the save screen falls through to the quicksave slot, and its name
  // field starts empty.
  for (int16_t slot = 0; slot <= 17; ++slot) put_header(slot, ("Game " + std::to_string(slot)).c_str());
  open_save_load_screen(kSaveScreenSave, kUiNone);
  EXPECT_EQ(g_save_slot, kQuicksaveSlot);
  EXPECT_STREQ(g_save_name_field.text, "");
  click_slot(kAutosaveSlot);
  EXPECT_EQ(g_save_slot, kQuicksaveSlot);
  // Picking a used slot also copies its saved name into the name field, so that OK without typing
  // would keep it.
  click_slot(3);
  EXPECT_EQ(g_save_slot, 3);
  EXPECT_STREQ(g_save_name_field.text, "Game 3");
  // Repeated as slot 3 is selected: while the quicksave slot was itself the choice, a click on it
  // could not show whether it was ignored.
  click_slot(kQuicksaveSlot);
  EXPECT_EQ(g_save_slot, 3);
}

TEST_F(SaveScreen, LoadingOffersTheFirstSaveAndIgnoresEmptySlots) {
  put_header(4, "Four");
  put_header(12, "Twelve");
  open_save_load_screen(kSaveScreenLoad, kUiNone);
  // Slots 4 and 12 have headers, so the lower one is offered; the click on slot 7 below finds no
  // header and must not move the choice.
  EXPECT_EQ(g_save_slot, 4);
  // The thumbnail must come from the header alone, because put_header wrote no other file for slot
  // 4.
  EXPECT_NE(g_save_thumbnail_picture, nullptr);
  click_slot(7);
  EXPECT_EQ(g_save_slot, 4);
  click_slot(12);
  EXPECT_EQ(g_save_slot, 12);
}

// Saves twice in a row, so the second opening also shows that the first save took slot 0 and that
// the screen moved on to slot 1.
TEST_F(SaveScreen, AnEmptyNameSavesAsSavedGameAndATypedOneAsTyped) {
  open_save_load_screen(kSaveScreenSave, kUiNone);
  ASSERT_EQ(g_save_slot, 0);
  click_save_load_screen(kOk, 0, 0);
  EXPECT_FALSE(window_open(kWinSaveLoad));
  EXPECT_EQ(g_ui_state, kUiNone);
  EXPECT_EQ(saved_name(0), "Saved Game");
  EXPECT_EQ(g_party.sdf[296][7], 2);  // the save hint is done

  open_save_load_screen(kSaveScreenSave, kUiNone);
  ASSERT_EQ(g_save_slot, 1);
  // Enters the name one character at a time through the text field, as typing does, instead of
  // replacing the whole text with set_text_field.
  for (char ch : std::string("Mill")) text_field_add_char(g_save_name_field, ch);
  click_save_load_screen(kOk, 0, 0);
  EXPECT_EQ(saved_name(1), "Mill");
}

TEST_F(SaveScreen, SavingOverAUsedSlotAsksFirstUnlessQuitting) {
  put_header(0, "Old");
  open_save_load_screen(kSaveScreenSave, kUiNone);
  // Slot 0 is used, so the screen does not offer it by itself; the click is needed to choose the
  // slot that will be overwritten.
  click_slot(0);
  set_text_field(g_save_name_field, "New");
  click_save_load_screen(kOk, 0, 0);
  EXPECT_EQ(g_ui_state, kUiConfirm);
  EXPECT_EQ(g_confirm_type, kConfirmOverwriteSave);
  // The save screen closes before the question is answered, and the file still holds "Old". The
  // slot and the typed name therefore have to survive until the confirm dialog's OK writes "New".
  EXPECT_FALSE(window_open(kWinSaveLoad));
  EXPECT_EQ(saved_name(0), "Old");
  click_confirm_dialog(kOk, 0, 0);
  EXPECT_EQ(saved_name(0), "New");

  // Opened to save before quitting: no question, the save is made and the program ends.
  g_quit_after_save = 1;
  open_save_load_screen(kSaveScreenSave, kUiNone);
  // Slot 0 now holds "New", so in ordinary play this OK would bring up the overwrite question
  // again.
  click_slot(0);
  set_text_field(g_save_name_field, "Last");
  click_save_load_screen(kOk, 0, 0);
  EXPECT_EQ(saved_name(0), "Last");
  EXPECT_EQ(g_quit_flag, 1);
  EXPECT_EQ(g_loop_running, 0);
}

// The save before quitting cannot be written (a folder stands where its file would go): the
// program does not end and lose the game; the log says why.
TEST_F(SaveScreen, AQuitSaveThatFailsKeepsTheGameGoing) {
  // The blocking folder holds another folder because an empty one could be deleted by an ordinary
  // remove call, after which the write would succeed. create_directories also makes any missing
  // parent folders.
  fs::create_directories(native(save_file_path(0, "header.new")) / "kept");
  g_quit_after_save = 1;
  open_save_load_screen(kSaveScreenSave, kUiNone);
  click_slot(0);
  set_text_field(g_save_name_field, "Last");
  click_save_load_screen(kOk, 0, 0);
  EXPECT_EQ(g_quit_flag, 0);
  EXPECT_EQ(g_loop_running, 1);
  EXPECT_FALSE(window_open(kWinSaveLoad));
  EXPECT_TRUE(logged("Save Error: Couldn't write to file. Try saving in a different slot. Error 1."));
  EXPECT_EQ(saved_name(0), "-");
}

TEST_F(SaveScreen, CancelOfTheQuitSaveEndsWithoutSavingAndOkOnNoSavesJustCloses) {
  open_save_load_screen(kSaveScreenLoad, kUiNone);
  // With no headers on disk there is nothing to offer, shown as slot -1. OK must cope with that
  // value by closing the screen without trying to load.
  EXPECT_EQ(g_save_slot, -1);
  click_save_load_screen(kOk, 0, 0);
  EXPECT_FALSE(window_open(kWinSaveLoad));
  EXPECT_EQ(g_ui_state, kUiNone);
  EXPECT_EQ(g_game_mode, kModeTown);

  g_quit_after_save = 1;
  open_save_load_screen(kSaveScreenSave, kUiNone);
  // Cancel is pressed through a point this time, so the hit test of the button is covered too. The
  // quit goes ahead, yet slot 0 still has no header.
  click_save_load_screen(-1, kCancelButton.left + 10, kCancelButton.top + 10);
  EXPECT_EQ(g_quit_flag, 1);
  EXPECT_EQ(saved_name(0), "-");
}

// ---- Loading a real game of the sample world ----

// A new game of the sample world started from the title screen, as the player starts one.
class LoadedGame : public qtest::TestWorld {
 protected:
  // Unlike SaveScreen, this uses the sample world's real data and ends on the title screen, the
  // place start_game sets out from. The intro step is set after entering the title so that the
  // screen is past its intro.
  void SetUp() override {
    TestWorld::SetUp();
    use_sample_data();
    init_folders();
    ASSERT_TRUE(kit::init());
    ASSERT_TRUE(kit::window()->open(1024, 768, true, "test", true));
    // Rectangles run top, left, bottom, right, so a window 1024 wide and 768 high has 768 before
    // 1024.
    g_window_rect = {0, 0, 768, 1024};
    g_game_area_rect = g_window_rect;
    init_message_log();
    init_window_slots();
    init_screen_layouts();
    g_ui_state = kUiNone;
    g_loop_running = 1;
    g_quit_flag = 0;
    enter_title_screen();
    g_title_intro_step = kTitleIntroOver;
  }
  void TearDown() override {
    free_save_slot_headers();
    kit::shutdown();
    TestWorld::TearDown();
  }
  // With QUELLAN_WRITE_SAVE_CORPUS naming a folder, the slot's real save of the sample world is
  // written there packed, as a seed of the saved-game fuzz target.
  static void write_corpus_seed(int16_t slot, const char* name) {
    // Without the variable the helper does nothing, so ordinary test runs write no files outside
    // their own folders.
    const char* corpus = std::getenv("QUELLAN_WRITE_SAVE_CORPUS");
    if (corpus == nullptr) return;
    save_file_set files;
    ASSERT_TRUE(read_save_slot(slot, files));
    const std::vector<uint8_t> packed = save_container::pack_files(files);
    std::ofstream out(fs::path(corpus) / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packed.size()));
  }
  // Follows the player's path: the party window opens for creation, closing it brings up the
  // choice panel, and a click on row 1 starts the game in town. Each step needs the interface
  // state left by the one before.
  static void start_game() {
    open_party_window(kPartyCreate);
    close_party_window(0);
    ASSERT_EQ(g_ui_state, kUiChoice);
    const screen_rect& easy = g_choice_row_rects[1];
    click_choice_panel(-1, static_cast<int16_t>(easy.left + 20), static_cast<int16_t>(easy.top + 5));
    ASSERT_EQ(g_game_mode, kModeTown);
    ASSERT_EQ(g_ui_state, kUiNone);
  }
  // What a refused load must leave as it was.
  static std::string snapshot() {
    // Joins the raw bytes of these globals so that one comparison finds a change anywhere in them.
    // State not added here, such as the log or the pictures, has to be checked separately.
    std::string s;
    auto add = [&s](const void* p, size_t n) { s.append(static_cast<const char*>(p), n); };
    add(&g_party, sizeof g_party);
    add(g_chars, sizeof g_chars);
    add(&g_town, sizeof g_town);
    add(&g_game_mode, sizeof g_game_mode);
    add(&g_ui_state, sizeof g_ui_state);
    add(&g_carried_item, sizeof g_carried_item);
    return s;
  }
};

TEST_F(LoadedGame, SavedInPlayAndLoadedFromTheTitleScreen) {
  start_game();
  std::snprintf(g_chars[1].name, sizeof g_chars[1].name, "Saved Name");
  g_party.coins = 1234;
  g_cutscene_mode = 0;
  open_save_load_screen(kSaveScreenSave, kUiNone);
  set_text_field(g_save_name_field, "Brookmere");
  click_save_load_screen(kOk, 0, 0);
  ASSERT_TRUE(logged("Save: Game saved."));
  write_corpus_seed(0, "sample_world_town_save");

  // Returns to the title and overwrites the name and the coins, so 1234 and "Saved Name" can only
  // come back from the file.
  enter_title_screen();
  g_game_mode = kModeTitle;
  std::snprintf(g_chars[1].name, sizeof g_chars[1].name, "Other");
  g_party.coins = 5;
  open_save_load_screen(kSaveScreenLoad, kUiNone);
  ASSERT_EQ(g_save_slot, 0);
  click_save_load_screen(kOk, 0, 0);

  EXPECT_EQ(g_game_mode, kModeTown);
  EXPECT_EQ(g_ui_state, kUiNone);
  EXPECT_FALSE(window_open(kWinSaveLoad));
  // Nothing in this test sets the zone; 21 is where the new game began and has to be restored with
  // the rest.
  EXPECT_EQ(g_party.cur_zone, 21);
  EXPECT_EQ(g_party.coins, 1234);
  EXPECT_STREQ(g_chars[1].name, "Saved Name");
  EXPECT_TRUE(logged("Load: Game loaded."));
  EXPECT_FALSE(g_quit_flag);
  // The loading hint stays over the party as its terrain string.
  EXPECT_STRNE(g_terrain_string, "");
  const int16_t leader = first_active_pc();
  // A negative index would mean no active party member, and the lines below would read outside
  // g_chars.
  ASSERT_GE(leader, 0);
  EXPECT_EQ(g_terrain_string_loc.x, g_chars[leader].pos.tile_x);
  EXPECT_EQ(g_terrain_string_loc.y, g_chars[leader].pos.tile_y);
  EXPECT_EQ(g_terrain_string_radius, 1);
}

TEST_F(LoadedGame, SavedOutdoorsAndLoadedInPlay) {
  start_game();
  g_cutscene_mode = 0;
  leave_town(0);
  ASSERT_EQ(g_game_mode, kModeOutdoors);
  g_party.coins = 4321;
  // This save bypasses the screen, so the header has to be filled here before save_game writes it.
  fill_save_header();
  ASSERT_TRUE(save_game(1, "Outdoors"));
  write_corpus_seed(1, "sample_world_outdoors_save");

  // Goes back into town with 3 coins, so the load has to change the game mode as well as bring
  // back 4321.
  enter_town(21, 0, 0);
  ASSERT_EQ(g_game_mode, kModeTown);
  g_party.coins = 3;
  ASSERT_TRUE(load_game_from_slot(1));
  EXPECT_EQ(g_game_mode, kModeOutdoors);
  EXPECT_EQ(g_party.coins, 4321);
  EXPECT_EQ(g_ui_state, kUiNone);
  EXPECT_TRUE(logged("Load: Game loaded."));
}

// Which file of the save is damaged, and how.
struct refused_case {
  const char* name;
  const char* file;
  bool remove;  // else cut to half its size
  bool from_title;
  const char* message;
};

// Shared by two cases, since a header that is missing and one cut short give the same error.
constexpr const char* kHeaderDamaged =
    "Load Error: Couldn't load from file. This saved game is damaged. Error 21.";

class RefusedLoad : public LoadedGame, public ::testing::WithParamInterface<refused_case> {};

TEST_P(RefusedLoad, LeavesTheGameOrTheTitleScreenAsItWas) {
  const refused_case& c = GetParam();
  start_game();
  g_cutscene_mode = 0;
  fill_save_header();
  ASSERT_TRUE(save_game(3, "Damaged"));
  const fs::path target = native(save_file_path(3, c.file));
  if (c.remove) {
    fs::remove(target);
  } else {
    // Integer halving leaves a file that still exists but ends too early, which tests the reading
    // of its contents and not just its presence.
    fs::resize_file(target, fs::file_size(target) / 2);
  }
  if (c.from_title) {
    enter_title_screen();
    // Makes sure the picture is there beforehand; otherwise the check at the end could not tell a
    // kept picture from one never loaded.
    ASSERT_NE(g_picture_slots[159], nullptr);  // the title picture
  } else {
    // Makes the running game differ from the saved one, so a load that copied the party before
    // failing would show up in the snapshot.
    g_party.coins = 77;
  }
  const std::string before = snapshot();
  // Starts the log afresh so that the load error is expected in its first line; the log is not
  // part of the snapshot, so this does not disturb the comparison.
  init_message_log();
  EXPECT_FALSE(load_game_from_slot(3));
  EXPECT_EQ(snapshot(), before);
  EXPECT_FALSE(g_quit_flag);
  EXPECT_STREQ(g_log_lines[0], c.message);
  // The snapshot does not cover pictures, so a refused load that released the title picture would
  // otherwise go unnoticed.
  if (c.from_title) {
    EXPECT_NE(g_picture_slots[159], nullptr);
  }
}

// The damaged file decides the number in the message: data gives 27, items 41 and the header 21.
// Both starting places are covered, as each has different state to lose.
INSTANTIATE_TEST_SUITE_P(
    LoadedGame, RefusedLoad,
    ::testing::Values(
        refused_case{"HeaderMissingInPlay", "header", true, false, kHeaderDamaged},
        refused_case{"DataCutInPlay", "data", false, false,
                     "Load Error: Couldn't load some data. This saved game is damaged. Error 27."},
        refused_case{"ItemsCutOnTheTitle", "items", false, true,
                     "Load Error: Couldn't load some data. This saved game is damaged. Error 41."},
        refused_case{"HeaderCutOnTheTitle", "header", false, true, kHeaderDamaged}),
    [](const ::testing::TestParamInfo<refused_case>& info) { return std::string(info.param.name); });

}  // namespace
