// The notebook's control panels: each panel's buttons pressed in sequence, with the flags, the
// town's terrain, the message line and the sounds after each press; the texts the panels show in
// the special-encounter window; what the panels draw for the flags' states.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "encounters/encounter_world.h"
#include "glyph_recorder.h"
#include "platform/platform.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "ui/message_log.h"
#include "ui/notebook.h"
#include "ui/notebook_pages.h"
#include "ui/screen_layout.h"
#include "ui/window_slots.h"
#include "world/map_geometry.h"
#include "world/town_setup.h"

namespace {

// Presses the control panels' buttons through click_notebook_window and checks after a press the
// flags, the town's terrain, the message line and the sounds. Sounds are read from the message
// log, where g_report_sound makes them appear as lines with this prefix; reading them empties the
// log, so a check sees what was played since the one before. Presses build on one another: the
// expected values assume the flags left by the earlier presses. Texts that open in their own
// window wait for a key, so answer_keys is called before such a click.
constexpr const char* kSoundLine = "Debug: Playing sound ";

// A flag's place in the table read by get_sdf, with its expected value.
struct flag_value {
  int16_t row, col;
  int value;
};
struct square_terrain {
  int16_t x, y, terrain;
};
// One press: the point clicked (window-relative) and what must hold afterwards.
struct press {
  int16_t x, y;
  // The listed flags and squares are the ones compared; a change to any other goes unnoticed by
  // the press.
  std::vector<flag_value> flags;
  std::vector<square_terrain> squares;
  std::string message;  // the message line
  // The complete list in playing order; empty means the press must be silent.
  std::vector<int> sounds;
};
// A panel with its presses in order. They cannot be rearranged or dropped singly, as later
// expectations rest on earlier presses.
struct panel_case {
  const char* name;
  int16_t town;
  std::string opening;
  std::vector<press> presses;
};

// Fixture that turns on sound reporting and restores the sound state afterwards.
class ControlPanels : public qtest::EncounterWorld {
 protected:
  void SetUp() override {
    EncounterWorld::SetUp();
    init_message_log();
    reset_party_record();
    g_party.cur_zone = 30;
    init_screen_layouts();
    g_game_mode = kModeTown;
    g_ui_state = kUiNone;
    // The volume is a global setting: it is kept here and put back in TearDown. It has to be
    // raised before init_sounds is called.
    volume_ = g_settings.sound_volume;
    g_settings.sound_volume = 2;
    init_sounds();
    g_report_sound = 1;
  }
  void TearDown() override {
    // The sound layer as the other tests expect it: nothing loaded, nothing ready.
    g_report_sound = 0;
    // The sounds are deleted and their slots nulled, so a later test finds neither loaded sounds
    // nor dangling pointers.
    for (kit::KSound*& slot : g_sounds) {
      delete slot;
      slot = nullptr;
    }
    g_sound_ready = 0;
    g_settings.sound_volume = volume_;
    EncounterWorld::TearDown();
  }
  int16_t volume_ = 0;
  // The sounds played since the last call, in order.
  static std::vector<int> sounds_played() {
    std::vector<int> sounds;
    // rfind with position 0 matches at the start of the line or not at all, which makes it a
    // prefix test. The number follows the prefix: "Debug: Playing sound 148" gives 148.
    for (const std::string& line : qtest::log_lines())
      if (line.rfind(kSoundLine, 0) == 0) sounds.push_back(std::stoi(line.substr(std::string(kSoundLine).size())));
    // Emptying the log is what limits the next call to newer sounds.
    init_message_log();
    return sounds;
  }
  // Opening may play sounds of its own, so they are read and dropped here. A failing ASSERT leaves
  // this helper but not the test that called it.
  static void open_panel(int16_t town) {
    open_notebook(kUiNone, control_panel_page(town), 0);
    ASSERT_EQ(g_ui_state, kUiNotebook);
    sounds_played();
  }
  // Glyphs drawn inside a window-relative rectangle.
  static int glyphs_in(screen_rect r) {
    const screen_rect window = get_window_rect(kWinNotebook);
    const screen_rect box = offset_screen_rect(r, window.top, window.left);
    qtest::g_glyphs.clear();
    const glyph_blit_hook before = g_glyph_blit;
    g_glyph_blit = qtest::record_glyph;
    draw_windows();
    g_glyph_blit = before;
    // A glyph must lie inside the box on all sides, with four pixels of leeway at the bottom.
    int n = 0;
    for (const qtest::Glyph& glyph : qtest::g_glyphs)
      n += glyph.dest.top >= box.top && glyph.dest.bottom <= box.bottom + 4 &&
           glyph.dest.left >= box.left && glyph.dest.right <= box.right;
    return n;
  }
};

// Towns with a panel take pages 7 to 13 in this order: town 22 gives 7, town 29 gives 9, town 38
// gives 13. A town without one gives -1.
TEST(ControlPanelPages, EachTownOpensItsOwnPage) {
  const int16_t towns[] = {22, 26, 29, 31, 33, 36, 38};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(control_panel_page(towns[i]), 7 + i);
  EXPECT_EQ(control_panel_page(21), -1);
  EXPECT_EQ(control_panel_page(0), -1);
}

const char* const kChains =
    "When you push the button, you hear a clunk, followed by the sound of chains scraping over "
    "stone.";
const char* const kMachinery = "You hear distant machinery.";
const char* const kClunk = "You hear a distant clunking noise.";
const char* const kGrind = "When you push the button, you hear a grinding sound to the west.";
const char* const kShimmer = "The runes on the pedestal shimmer.";
// The shimmer text with a sentence added; it is expected at the press that lights the last dark
// rune for the first time.
const char* const kGate = "The runes on the pedestal shimmer. The gate to the east opens.";
const char* const kTenButtons =
    "The control panel has ten glowing buttons. Their prettiness practically invites you to mess "
    "around with them.";

// Button centres (window-relative x, y).
constexpr int16_t kChainX[] = {105, 181, 355, 515, 592}, kChainY[] = {455, 383, 378, 217, 107};
// The index is the button's number. A button flips a fixed group of runes: 0 lights flags 23 to 25
// of row 55, 1 lights 26 to 28, 4 puts 28 out and lights 29, and 5 brings 28 back, which makes all
// seven lit and opens the gate.
constexpr int16_t kRuneX[] = {259, 138, 155, 355, 453, 573, 554};
constexpr int16_t kRuneY[] = {452, 334, 207, 130, 443, 323, 189};

std::vector<panel_case> panel_cases() {
  std::vector<panel_case> cases;
  // Page 7: each button sets the chain flag to its number.
  {
    panel_case c{"Chains", 22, "The control panel features five unlabeled buttons.", {}};
    // The buttons are pressed out of order, so the flag is shown to follow the button's number and
    // not the count of presses: index 2 stores 3, index 0 stores 1, and the last, index 3, leaves
    // 4.
    for (int i : {2, 0, 4, 1, 3})
      c.presses.push_back({kChainX[i], kChainY[i], {{23, 19, i + 1}}, {}, kChains, {11, 28}});
    // A click that hits no button keeps the flag at 4 and the last message, and plays nothing.
    c.presses.push_back({300, 300, {{23, 19, 4}}, {}, kChains, {}});  // between the buttons
    cases.push_back(c);
  }
  // Page 8: the gates open and close, the conduit goes off and on.
  cases.push_back(
      {"ScavengerGates",
       26,
       "The control panel features four buttons with ambiguous labels.",
       {{206, 159, {}, {{52, 7, 0}, {52, 8, 0}, {41, 51, 0}, {42, 51, 0}, {5, 17, 0}, {6, 17, 0}, {54, 43, 313}}, kMachinery, {11, 28}},
        {504, 159, {{26, 9, 100}}, {{54, 34, 313}, {54, 35, 313}, {54, 36, 313}}, kClunk, {11, 173}},
        {206, 338, {{26, 9, 0}}, {{54, 34, 309}, {54, 35, 309}, {54, 36, 309}}, kClunk, {11, 173}},
        {504, 338, {}, {{52, 7, 1}, {52, 8, 1}, {41, 51, 2}, {42, 51, 2}, {5, 17, 2}, {6, 17, 2}, {54, 43, 309}}, kMachinery, {11, 28}}}});
  // Page 10: buttons 0, 1, 4 and 5 light all seven runes and open the gate once; button 5 twice
  // puts the runes back as they were.
  cases.push_back(
      {"Runes",
       31,
       "The control panel has seven glowing buttons.",
       {{kRuneX[0], kRuneY[0], {{55, 23, 1}, {55, 24, 1}, {55, 25, 1}, {55, 26, 0}}, {}, kShimmer, {148}},
        {kRuneX[1], kRuneY[1], {{55, 26, 1}, {55, 27, 1}, {55, 28, 1}}, {}, kShimmer, {148}},
        {kRuneX[4], kRuneY[4], {{55, 28, 0}, {55, 29, 1}, {31, 27, 0}}, {}, kShimmer, {148}},
        {kRuneX[5], kRuneY[5], {{55, 28, 1}, {31, 27, 1}}, {}, kGate, {28, 148}},
        {kRuneX[5], kRuneY[5], {{55, 28, 0}, {31, 27, 1}}, {}, kShimmer, {148}},
        {kRuneX[5], kRuneY[5], {{55, 28, 1}, {31, 27, 1}}, {}, kShimmer, {148}},
        {kRuneX[2], kRuneY[2], {{55, 23, 0}, {55, 24, 0}}, {}, kShimmer, {148}},
        {kRuneX[3], kRuneY[3], {{55, 24, 1}, {55, 25, 0}}, {}, kShimmer, {148}},
        {kRuneX[6], kRuneY[6], {{55, 26, 0}, {55, 29, 0}}, {}, kShimmer, {148}}}});
  // Page 11: the settings step through their values; the message line keeps the opening text.
  cases.push_back({"MachineSettings",
                   33,
                   kTenButtons,
                   {{350, 185, {{32, 26, 1}}, {}, kTenButtons, {148}},
                    {350, 185, {{32, 26, 2}}, {}, kTenButtons, {148}},
                    {350, 185, {{32, 26, 3}}, {}, kTenButtons, {148}},
                    {350, 185, {{32, 26, 0}}, {}, kTenButtons, {148}},
                    {244, 185, {{33, 22, 1}}, {}, kTenButtons, {148}},
                    {244, 185, {{33, 22, 2}}, {}, kTenButtons, {148}},
                    {244, 185, {{33, 22, 0}}, {}, kTenButtons, {148}},
                    {138, 185, {{32, 27, 1}}, {}, kTenButtons, {148}},
                    {138, 373, {{33, 21, 1}}, {}, kTenButtons, {148}},
                    {562, 373, {{32, 28, 1}}, {}, kTenButtons, {148}},
                    {456, 373, {{32, 24, 1}}, {}, kTenButtons, {148}}}});
  // Page 12: gates flip open and shut, the intensity switch flips.
  cases.push_back({"GateSwitches",
                   36,
                   "The control panel has many glowing buttons. You can't decipher the labels.",
                   {{355, 104, {{37, 19, 1}}, {}, "", {148}},
                    {79, 192, {{37, 20, 1}, {37, 19, 1}}, {}, "", {148}},
                    {355, 104, {{37, 19, 0}}, {}, "", {148}},
                    {601, 336, {{36, 27, 1}}, {}, "", {148}},
                    {479, 326, {{37, 29, 1}, {36, 27, 1}}, {}, "", {148}}}});
  // The panels of towns 29 and 38 have tests of their own, because they need prepared terrain or
  // text windows.
  return cases;
}

TEST_F(ControlPanels, ButtonsPressedInSequence) {
  for (const panel_case& c : panel_cases()) {
    SCOPED_TRACE(c.name);
    // Clears the flags of the panel before; the town number is set again because it is part of the
    // party record.
    reset_party_record();
    g_party.cur_zone = 30;
    // Covers the whole 64 by 64 map with a terrain that none of the presses expects, so a matching
    // square must have been written by a button.
    for (int16_t x = 0; x < 64; ++x)
      for (int16_t y = 0; y < 64; ++y) set_terrain(0, x, y, 7);
    open_panel(c.town);
    EXPECT_EQ(g_notebook_message, c.opening);
    for (size_t i = 0; i < c.presses.size(); ++i) {
      const press& p = c.presses[i];
      SCOPED_TRACE(i);
      click_notebook_window(-1, p.x, p.y);
      for (const flag_value& f : p.flags) EXPECT_EQ(get_sdf(f.row, f.col), f.value) << f.row << "," << f.col;
      for (const square_terrain& s : p.squares) EXPECT_EQ(get_terrain_at(s.x, s.y), s.terrain) << s.x << "," << s.y;
      // An empty expected message means that the opening text stays.
      EXPECT_EQ(g_notebook_message, p.message.empty() ? c.opening : p.message);
      // Also empties the log for the next press, so it must run once per press.
      EXPECT_EQ(sounds_played(), p.sounds);
      EXPECT_EQ(g_ui_state, kUiNotebook);
    }
    // Closing returns to kUiNone, from which the next panel is opened.
    click_notebook_window(100, 0, 0);
    EXPECT_EQ(g_ui_state, kUiNone);
  }
}

// A press moves the block down one row, and row 18 continues at row 14. In column 6 the block on
// rows 17 and 18 ends up on 18 and 14; in column 7 the one already split over 18 and 14 comes
// together on 14 and 15.
TEST_F(ControlPanels, SlidingBlocksCycleThroughTheirRows) {
  // Rows 14..18 of columns 4..8; the block (terrain 186) is two squares long.
  struct Case {
    int16_t column;
    std::vector<int16_t> before, after;  // terrain of rows 14..18
  } cases[] = {
      {4, {186, 186, 0, 0, 0}, {0, 186, 186, 0, 0}},
      {5, {0, 0, 186, 186, 0}, {0, 0, 0, 186, 186}},
      {6, {0, 0, 0, 186, 186}, {186, 0, 0, 0, 186}},
      {7, {186, 0, 0, 0, 186}, {186, 186, 0, 0, 0}},  // rows 18 and 14 move to 14 and 15
      {8, {0, 0, 0, 0, 5}, {0, 0, 0, 0, 5}},          // no block: nothing moves
  };
  // One opening serves all cases, since a button touches its own column and the terrain is set
  // just before the press.
  open_panel(29);
  EXPECT_STREQ(g_notebook_message,
               "The control panel has a row of five blank buttons. When you touch them, your "
            "finegrs vibrate.");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    for (int16_t r = 0; r < 5; ++r) set_terrain(0, c.column, 14 + r, c.before[r]);
    // The buttons stand 113 pixels apart, starting at 127 for column 4; column 6 is at 127 + 113 *
    // 2 = 353.
    click_notebook_window(-1, static_cast<int16_t>(127 + 113 * (c.column - 4)), 298);
    for (int16_t r = 0; r < 5; ++r) EXPECT_EQ(get_terrain_at(c.column, 14 + r), c.after[r]) << "row " << 14 + r;
    // Message and sounds come even in column 8, where there is no block to move and the other
    // terrain stays put.
    EXPECT_STREQ(g_notebook_message, kGrind);
    EXPECT_EQ(sounds_played(), (std::vector<int>{11, 20}));
  }
}

TEST_F(ControlPanels, TheSettingsReportInTheStatusLine) {
  open_panel(33);
  // This panel has a second text line for its reports, apart from the message line, which keeps
  // its opening text throughout.
  EXPECT_STREQ(g_control_panel_status, "Awaiting command.");
  click_notebook_window(-1, 350, 185);
  EXPECT_STREQ(g_control_panel_status, "Approach vector program altered.");
  click_notebook_window(-1, 300, 300);  // no button: the line stays
  EXPECT_STREQ(g_control_panel_status, "Approach vector program altered.");
  click_notebook_window(-1, 562, 373);
  EXPECT_STREQ(g_control_panel_status, "Corvath shifted!");
  EXPECT_EQ(g_notebook_message, std::string(kTenButtons));
  // The values under button 2 and the status line are drawn.
  EXPECT_GT(glyphs_in({217, 322, 263, 378}), 2);
  // The order is top, left, bottom, right, relative to the window.
  EXPECT_GT(glyphs_in({455, 195, 501, 641}), 10);
}

TEST_F(ControlPanels, TheOlvaniLabelsAreReadWithThreeOfTheItem) {
  struct Case {
    int16_t held;
    const char* opening;
  } cases[] = {
      {2, "The control panel has many glowing buttons. You can't decipher the labels."},
      {3, "The control panel has many glowing buttons. Your knowledge of the Olvani lets you know "
          "that 'Ona' means open and 'Tel' means closed."},
  };
  for (const Case& c : cases) {
    // The cases lie on both sides of the limit of three. The count is set before opening, because
    // the text is checked as the panel appears.
    g_party.spec_items[64] = c.held;
    open_panel(36);
    EXPECT_STREQ(g_notebook_message, c.opening);
    click_notebook_window(100, 0, 0);
  }
}

TEST_F(ControlPanels, ARuneIsNamedOnlyWhileLit) {
  open_panel(31);
  // The place of one rune's name. Button 0 lights it and button 2 puts it out again, so it belongs
  // to one of the first two runes.
  const screen_rect gloth = {387, 266, 407, 316};
  EXPECT_EQ(glyphs_in(gloth), 0);
  click_notebook_window(-1, kRuneX[0], kRuneY[0]);  // lights runes 0, 1, 2
  EXPECT_GT(glyphs_in(gloth), 3);
  click_notebook_window(-1, kRuneX[2], kRuneY[2]);  // puts out runes 0 and 1
  EXPECT_EQ(glyphs_in(gloth), 0);
}

TEST_F(ControlPanels, TheAlarmOpensEveryGateAndClosesTheNotebookBeforeItsText) {
  write_data_file("Scripts/testtxt.txt", "begintextlibrary; 93 = \"Alarms ring out.\";");
  open_panel(36);
  // One gate is open beforehand and must still be open afterwards: the alarm sets the gates,
  // whereas a plain gate button flips them.
  store_sdf(37, 22, 1);
  bool notebook_open_under_text = false;
  // Queued before the click, because the text window waits for its key inside that click.
  answer_keys({qtest::kScanReturn});
  // Wraps the present draw handler: the old one is moved into the lambda and still called, while
  // each draw records whether the notebook's rectangle is still set. A single such draw would
  // leave the variable true.
  on_draw() = [inner = on_draw(), &notebook_open_under_text]() {
    notebook_open_under_text |= get_window_rect(kWinNotebook).right != 0;
    inner();
  };
  click_notebook_window(-1, 601, 465);
  EXPECT_FALSE(notebook_open_under_text);
  // Asserted, as the next line reads the first element.
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].lines[0], "Alarms ring out.");
  EXPECT_FALSE(watchdog_fired());
  EXPECT_EQ(g_ui_state, kUiNone);
  EXPECT_EQ(get_sdf(36, 18), 1);
  // Eleven gate flags, columns 19 to 29, including the one set beforehand.
  for (int16_t col = 19; col <= 29; ++col) EXPECT_EQ(get_sdf(37, col), 1) << col;
  // The button's own sound has to come first; what follows it is left open.
  EXPECT_EQ(sounds_played().front(), 148);
}

TEST_F(ControlPanels, TheSlimeProcessNeedsItsStepsInOrder) {
  // Town 38's texts (its group's library, textts7.txt).
  write_data_file("Scripts/textts7.txt",
                  "begintextlibrary; 57 = \"Beams cease.\"; 58 = \"Nothing happens.\"; "
                  "59 = \"Slime loaded.\"; 60 = \"Beams refocused.\"; 61 = \"The beams burn the "
                  "slime.\"; 62 = \"Start again.\";");
  // Set before opening, because the texts come from the library belonging to the party's town.
  g_party.cur_zone = 38;
  open_panel(38);
  EXPECT_STREQ(g_notebook_message, "You inspect Melith-Oran's control panel.");
  // Indexes into the two coordinate arrays below, named so that the steps read as button presses.
  constexpr int16_t kCease = 0, kLoad = 1, kRefocus = 2, kBegin = 3;
  const int16_t xs[] = {132, 311, 132, 311}, ys[] = {182, 182, 362, 362};
  struct Step {
    int16_t button;
    const char* text;
    // The progress kept in flag (38, 8): 0 at the start, 1 after loading, 2 after refocusing. A
    // button pressed out of turn leaves it alone.
    int step_after;
    bool open_after;
  } steps[] = {
      {kBegin, "Nothing happens.", 0, true},  // before the two preparing steps
      {kRefocus, "Nothing happens.", 0, true},
      {kLoad, "Slime loaded.", 1, true},
      {kLoad, "Nothing happens.", 1, true},
      {kBegin, "Nothing happens.", 1, true},
      {kRefocus, "Beams refocused.", 2, true},
      {kBegin, "The beams burn the slime.", 0, true},  // the beams are off: it starts over
  };
  // Set so that the failed start at the end has something to clear; the first and last of the ten
  // are checked after the loop.
  for (int16_t col = 10; col <= 19; ++col) store_sdf(64, col, 1);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.text);
    // Two keys, since the failed start shows two texts one after the other; the other presses need
    // one.
    answer_keys({qtest::kScanReturn, qtest::kScanReturn});
    click_notebook_window(-1, xs[s.button], ys[s.button]);
    ASSERT_FALSE(shown().empty());
    EXPECT_EQ(shown()[0].lines[0], s.text);
    EXPECT_EQ(get_sdf(38, 8), s.step_after);
    // The failed start is the one step that also closes the notebook.
    EXPECT_EQ(g_ui_state, s.open_after ? kUiNotebook : kUiNone);
    const std::vector<int> sounds = sounds_played();
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.front(), 148);
  }
  EXPECT_EQ(shown()[0].lines[1], "Start again.") << "the second text of the failed start";
  EXPECT_EQ(get_sdf(64, 10), 0);
  EXPECT_EQ(get_sdf(64, 19), 0);
  // With the beams on, beginning after both steps closes the notebook and shows nothing.
  store_sdf(64, 9, 1);
  // The three beam flags of row 64 were off during the loop, which is why its last start failed.
  // With them on and the progress put straight to 2, the start succeeds and moves on to 3.
  store_sdf(64, 7, 1);
  store_sdf(64, 23, 1);
  store_sdf(38, 8, 2);
  // This press gets no answer_keys, so the texts of the earlier presses are removed by hand;
  // otherwise the check for silence would find them.
  shown().clear();
  click_notebook_window(-1, xs[kBegin], ys[kBegin]);
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(get_sdf(38, 8), 3);
  EXPECT_EQ(g_ui_state, kUiNone);
  // The emergency stop clears the beam flags.
  open_panel(38);
  answer_keys({qtest::kScanReturn});
  click_notebook_window(-1, xs[kCease], ys[kCease]);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].lines[0], "Beams cease.");
  EXPECT_EQ(get_sdf(64, 7), 0);
  EXPECT_EQ(get_sdf(64, 9), 0);
  EXPECT_EQ(get_sdf(64, 23), 0);
  // A text window left waiting without a key would have set off the watchdog.
  EXPECT_FALSE(watchdog_fired());
}

}  // namespace
