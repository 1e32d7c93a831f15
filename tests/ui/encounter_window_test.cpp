/*
 * Plays the encounter window from opening to answer. A test clears the dialog, sets its lines,
 * labels and picture, queues an answer, and then calls run_encounter_dialog, which does not return
 * until a button is chosen or the window is refused or shut. The answer runs while the window is
 * open, and the result is the button's number, one more than its label slot. Lines, labels and
 * button rectangles are globals that outlast the window, so tests can examine them afterwards and
 * must clear them before the next use.
 */
#include "ui/encounter_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/platform_fixture.h"  // make_image, rgb
#include "rules/ability_engine.h"
#include "support/modal_window.h"
#include "ui/message_log.h"
#include "ui/text_draw.h"
#include "ui/window_slots.h"
#include "world/char_record.h"
#include "world/game_state.h"

namespace {

using qtest::kScanEscape;
using qtest::make_image;
using qtest::rgb;
using qtest::kScanReturn;

constexpr int16_t kTextTop = 62;
// Text wraps between x 184 and x 664, a width of 480 pixels. The button rectangles share these two
// edges.
const screen_rect kTextColumn = {0, 184, 10, 664};

class EncounterWindow : public qtest::ModalWindow {
 protected:
  static screen_rect window() { return centred(697, 608); }
  // Opens the window and waits for the answer queued before.
  static int16_t run() {
    // Armed before the blocking call, so a window that gets no answer fails the test instead of
    // hanging it.
    arm_watchdog();
    const int16_t result = run_encounter_dialog(true);
    EXPECT_FALSE(watchdog_fired()) << "no button was chosen";
    return result;
  }
  // The height a wrapped text takes in the window's font.
  static int16_t text_height(const char* text) {
    // Expected positions are built from measured heights, so no test depends on a fixed font size.
    // The check below is an EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    text_layout layout;
    EXPECT_TRUE(lay_out_text(kTextWrapped, text, 15, kTextColumn, layout));
    return layout.height;
  }
  // A right edge of 0 is what a window that is not open reports.
  static bool window_open() { return get_window_rect(kWinEncounter).right != 0; }
  void write_picture(int16_t n, int w, int h, uint32_t colour) {
    std::vector<uint8_t> png;
    ASSERT_TRUE(kit::encode_png(make_image(w, h, [colour](int, int) { return colour; }), png));
    write_data_file("Quellan 3 Graphics Core/G" + std::to_string(n) + ".png",
                    std::string(png.begin(), png.end()));
  }
};

struct KeyCase {
  const char* name;
  std::vector<int16_t> labels;  // the label slots in use
  std::vector<int> keys;        // scancodes, in order
  int16_t result;
};

// Where a key should do nothing, a working key follows it in the list, so the window still closes
// and the result shows which of them counted.
TEST_F(EncounterWindow, KeysChooseTheNumberedButtons) {
  // The digits' scancodes follow one another, so one + 2 is the key 3 and one + 7 the key 8.
  const int one = qtest::kScanDigit1;
  const KeyCase cases[] = {
      {"one button: Return", {0}, {kScanReturn}, 1},
      {"one button: digit 1", {0}, {one}, 1},
      {"one button: digit 2 does nothing", {0}, {one + 1, one}, 1},
      {"labels 0 and 2: digit 3", {0, 2}, {one + 2}, 3},
      {"labels 0 and 2: Return takes button 1", {0, 2}, {kScanReturn}, 1},
      {"labels 0 and 2: digit 2 does nothing", {0, 2}, {one + 1, one + 2}, 3},
      {"two buttons: Return and Escape do nothing", {0, 1}, {kScanReturn, kScanEscape, one + 1}, 2},
      {"eight buttons: digit 8", {0, 1, 2, 3, 4, 5, 6, 7}, {one + 7}, 8},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    g_ui_state = kUiNone;
    clear_encounter_dialog();
    set_encounter_dialog_text("A cold wind blows.", 0);
    // Slots may be left empty in between: with labels 0 and 2 the second button drawn still
    // answers to 3.
    for (int16_t slot : c.labels) set_encounter_dialog_button("Answer", slot);
    answer([&c] {
      for (int key : c.keys) press_key(key);
    });
    EXPECT_EQ(run(), c.result);
    EXPECT_EQ(g_encounter_choice, c.result);
    EXPECT_EQ(g_ui_state, kUiNone) << "the state it opened over comes back";
    EXPECT_FALSE(window_open());
    EXPECT_STREQ(g_dialog_lines[0], "A cold wind blows.") << "the lines stay until cleared";
    // Buttons keep their slot: only the labels in use were drawn.
    for (int16_t slot = 0; slot < kDialogLines; ++slot) {
      const bool used = std::find(c.labels.begin(), c.labels.end(), slot) != c.labels.end();
      // A right edge of -1 marks a button that was not drawn.
      EXPECT_EQ(g_dialog_button_rects[slot].right != -1, used) << slot;
    }
  }
}

TEST_F(EncounterWindow, ClicksOnTheButtonRectangles) {
  clear_encounter_dialog();
  set_encounter_dialog_text("Two paths.", 0);
  set_encounter_dialog_button("Left", 0);
  set_encounter_dialog_button("Right", 1);
  const int16_t line = text_height("Two paths.");
  const int16_t label = text_height("1. Left");
  // The text starts at 62 and each line is followed by 6 pixels; the buttons begin 10 below that.
  // A button is its label plus 6 high and the next starts at label plus 15, which leaves a gap of
  // 9.
  const int16_t first_top = static_cast<int16_t>(kTextTop + line + 6 + 10);
  const int16_t second_top = static_cast<int16_t>(first_top + label + 15);
  // Of the three clicks only the last may count. The first falls 2 pixels into the gap, the second
  // at x 100, short of the column's edge at 184.
  answer([=] {
    const screen_rect w = window();
    click_at(w.left + 300, w.top + first_top + label + 6 + 2);  // between the two buttons
    click_at(w.left + 100, w.top + first_top + 2);              // left of the text column
    click_at(w.left + 300, w.top + second_top + 2);
  });
  EXPECT_EQ(run(), 2);
  EXPECT_EQ(g_dialog_button_rects[0].top, first_top);
  EXPECT_EQ(g_dialog_button_rects[0].bottom, first_top + label + 6);
  EXPECT_EQ(g_dialog_button_rects[0].left, 184);
  EXPECT_EQ(g_dialog_button_rects[0].right, 664);
  EXPECT_EQ(g_dialog_button_rects[1].top, second_top);
}

TEST_F(EncounterWindow, AWrappedLinePushesLaterLinesAndButtonsDown) {
  std::string words;
  for (int i = 0; i < 40; ++i) words += "wander ";
  // Makes sure the long line really wraps to at least three rows; otherwise the comparison below
  // would prove little.
  ASSERT_GE(text_height(words.c_str()), 3 * text_height("wander"));
  int16_t tops[2];
  const char* first_lines[2] = {"wander", words.c_str()};
  for (int i = 0; i < 2; ++i) {
    clear_encounter_dialog();
    set_encounter_dialog_text(first_lines[i], 0);
    set_encounter_dialog_text("", 1);  // an empty line takes no room
    set_encounter_dialog_text("Second.", 2);
    set_encounter_dialog_button("OK", 0);
    answer([] { press_key(kScanReturn); });
    run();
    tops[i] = g_dialog_button_rects[0].top;
    EXPECT_EQ(tops[i], kTextTop + text_height(first_lines[i]) + 6 + text_height("Second.") + 6 + 10);
  }
  // Everything but the first line is the same in both rounds, so the button must move by exactly
  // the extra height.
  EXPECT_EQ(tops[1] - tops[0], text_height(words.c_str()) - text_height("wander"));
}

TEST_F(EncounterWindow, PictureAboveTheTextOrBesideItForThePortrait) {
  const uint32_t kGreen = rgb(0, 200, 0), kBlue = rgb(0, 0, 200);
  write_picture(300, 120, 50, kGreen);
  write_picture(268, 100, 140, kBlue);
  // Picture 300 is 50 high and pushes the text from 62 to 112. Picture 268 is 140 high but stands
  // at x 41, left of the text, which stays at 62.
  struct Case {
    int16_t picture;
    int left;          // where the picture stands in the window
    uint32_t colour;
    int16_t text_top;  // where the text starts
  } cases[] = {{300, 186, kGreen, kTextTop + 50}, {268, 41, kBlue, kTextTop}, {301, 0, 0, kTextTop}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    clear_encounter_dialog();
    set_encounter_dialog_picture(c.picture);
    set_encounter_dialog_button("OK", 0);
    answer([] { press_key(kScanReturn); });
    run();
    // With no lines set, the button follows 10 pixels below where the text would start.
    EXPECT_EQ(g_dialog_button_rects[0].top, c.text_top + 10);
    EXPECT_EQ(g_dialog_picture, -1) << "the picture is given up at close";
    if (c.colour == 0) continue;  // picture 301 has no file: nothing drawn, nothing fatal
    std::vector<uint32_t> frame;
    ASSERT_TRUE(kit::window()->read_frame(frame));
    const screen_rect w = window();
    // Samples 3 pixels in from the picture's top left corner, with the picture's top at 58 in the
    // window. The last frame can still be read after the window has closed.
    EXPECT_EQ(frame[static_cast<size_t>(w.top + 58 + 3) * kW + w.left + c.left + 3], c.colour);
  }
  EXPECT_EQ(g_quit_flag, 0);
}

TEST_F(EncounterWindow, ASecondWindowWhileOneIsOpenIsRefused) {
  clear_encounter_dialog();
  set_encounter_dialog_text("The first window.", 0);
  set_encounter_dialog_button("Stay", 0);
  set_encounter_dialog_button("Go", 1);
  int16_t second = 0;
  bool asked = false;
  // Runs inside the first window's loop. The refused call returns 1 at once, and the digit pressed
  // after it answers the first window with 2, so the two results cannot be confused.
  answer([&] {
    asked = true;
    second = run_encounter_dialog(true);  // a caller that opens it while it is open
    press_digit(2);
  });
  EXPECT_EQ(run(), 2) << "the first window still takes its answer";
  EXPECT_TRUE(asked);
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(logged("Debug error: Tried to make too many dailog boxes"));
  EXPECT_STREQ(g_dialog_lines[0], "The first window.");
  EXPECT_EQ(g_ui_state, kUiNone);
}

TEST_F(EncounterWindow, WithoutALabelNothingOpensButTheWorldHasStopped) {
  char_record& walker = g_chars[9];
  // A creature in the middle of a walk and an action, to show that both are stopped even though no
  // window opens.
  walker.creature_type = 1;
  walker.health = 10;
  walker.path_index = 3;
  walker.action_state = 2;
  g_abil_in_use = 1;
  clear_encounter_dialog();
  set_encounter_dialog_text("Nobody can answer this.", 0);
  // A label in slot 1 alone is not enough: without a first button the dialog is refused.
  set_encounter_dialog_button("Second only", 1);
  EXPECT_EQ(run_encounter_dialog(true), 1);
  EXPECT_TRUE(logged("Error: Tried to create choice dialog without choices."));
  EXPECT_FALSE(window_open());
  EXPECT_EQ(g_ui_state, kUiNone);
  EXPECT_EQ(walker.path_index, -1);
  EXPECT_EQ(walker.action_state, 0);
  EXPECT_EQ(g_abil_in_use, 0);
}

TEST_F(EncounterWindow, SettersKeepOnlyTextsOfOneTo511Characters) {
  clear_encounter_dialog();
  // The next two calls aim at the same slot, one with no text and one with 512 characters; neither
  // may replace it.
  set_encounter_dialog_text("kept", 3);
  set_encounter_dialog_text("", 3);
  set_encounter_dialog_text(std::string(512, 'x').c_str(), 3);
  // Slots run from 0 to 7, so 8 and -1 are ignored.
  set_encounter_dialog_text("outside", 8);
  set_encounter_dialog_button("outside", -1);
  EXPECT_STREQ(g_dialog_lines[3], "kept");
  const std::string longest(511, 'y');
  set_encounter_dialog_button(longest.c_str(), 7);
  EXPECT_EQ(std::string(g_dialog_buttons[7]), longest);
  // Set only so that the clearing below has a picture to reset to -1.
  set_encounter_dialog_picture(12);
  clear_encounter_dialog();
  for (int i = 0; i < kDialogLines; ++i) {
    EXPECT_STREQ(g_dialog_lines[i], "");
    EXPECT_STREQ(g_dialog_buttons[i], "");
  }
  EXPECT_EQ(g_dialog_picture, -1);
}

TEST_F(EncounterWindow, QuittingWhileOpenShutsTheWindowAndAnswersButtonOne) {
  clear_encounter_dialog();
  set_encounter_dialog_button("Refuse", 0);
  set_encounter_dialog_button("Accept", 1);
  g_encounter_choice = 2;  // an earlier answer must not be taken for this one
  // Ends the main loop from the draw hook, so the quit comes while the window is open and no
  // button has been chosen.
  on_draw() = [] { g_loop_running = 0; };
  arm_watchdog();
  // The answer is the first button, Refuse, and not the 2 left over from before.
  EXPECT_EQ(run_encounter_dialog(true), 1);
  EXPECT_FALSE(window_open());
  EXPECT_EQ(g_ui_state, kUiNone);
  EXPECT_EQ(g_end_nested_loop, 0) << "an outer loop is not ended by it";
}

}  // namespace
