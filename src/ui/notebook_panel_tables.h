// The seven control panels of the notebook (pages 7..13) as data: each panel's opening line, its
// buttons (rectangle and what a press does, step by step) and its texts (fixed captions and
// lines that show a flag's state). One drawing and one click routine in notebook_panels.cpp
// read these tables.
#pragma once

#include <cstdint>
#include <span>

#include "world/geometry.h"  // screen_rect

namespace panel_table {

// What one step of a button press does. Flags are stuff-done flags (row, column); terrain is
// the current town's level 0.
enum class op : uint8_t {
  kNone,         // the end of the steps
  kSound,        // play sound a at full volume
  kMessage,      // text into the window's message line
  kStatus,       // text into the panel's status line
  kSetFlag,      // flag (a, b) := c
  kSetFlags,     // flags (a, b) .. (a, c) := d
  kFlipFlag,     // flag (a, b) := 1 - itself
  kCycleFlag,    // flag (a, b) := (itself + 1) mod c
  kTerrain,      // square (a, b) := terrain c
  kSlideBlock,   // the two-square block in rows 14..18 of column a moves one row down
  kShowText,     // text a of the town's text library in the special-encounter window
  kShowTextPair, // texts a and b of the town's text library together
  kHiddenGroup,  // the town's hidden group a appears
  kClose,        // the notebook closes
  kPlaceDialog,  // place text a in the special-encounter window with an OK button
};

// A condition a step waits for, looked at when the step is reached.
enum class test : uint8_t {
  kAlways,
  kFlagIs,      // flag (row, col) == value
  kFlagIsNot,   // flag (row, col) != value
  kFlagAbove,   // flag (row, col) > value
  kFlagsAllSet  // flags (row, col) .. (row, value) all non-zero
};
struct condition {
  test kind = test::kAlways;
  int16_t row = 0, col = 0, value = 0;
};

struct step {
  op what = op::kNone;
  int16_t a = 0, b = 0, c = 0, d = 0;
  const char* text = nullptr;
  condition when{}, also{};  // both must hold for the step to run
};

inline constexpr int kMaxSteps = 12;
struct button {
  screen_rect rect;
  step steps[kMaxSteps];
};

// A text on the panel: fixed, or chosen by a flag (kBySet: texts[0] while 0, texts[1] while
// set; kByValue: texts[value], nothing past the given texts), or the status line.
enum class shows : uint8_t { kFixed, kBySet, kByValue, kStatusLine };
struct label {
  screen_rect rect;
  shows kind;
  int16_t row, col;
  const char* texts[4];
  int16_t mode;     // text draw mode: 0 wrapped, 1 centred
  int16_t r, g, b;  // colour, 0..31
};

struct panel {
  const char* opening;
  // The opening line instead when the party holds at least informed_count of informed_item.
  const char* opening_informed;
  int16_t informed_item, informed_count;
  const char* status;  // the status line when the panel opens; nullptr: the panel has none
  screen_rect face;    // the button face, a cell of interface picture 133
  std::span<const button> buttons;
  std::span<const label> labels;
  // Steps of every press, before and after the button's own.
  std::span<const step> before;
  std::span<const step> after;
};

// ---- Building blocks ----

constexpr step sound(int16_t n) { return {op::kSound, n}; }
constexpr step say(const char* text) { return {op::kMessage, 0, 0, 0, 0, text}; }
constexpr step status(const char* text) { return {op::kStatus, 0, 0, 0, 0, text}; }
constexpr step set_flag(int16_t row, int16_t col, int16_t value) {
  return {op::kSetFlag, row, col, value};
}
constexpr step set_flags(int16_t row, int16_t first, int16_t last, int16_t value) {
  return {op::kSetFlags, row, first, last, value};
}
constexpr step flip(int16_t row, int16_t col) { return {op::kFlipFlag, row, col}; }
constexpr step cycle(int16_t row, int16_t col, int16_t n) { return {op::kCycleFlag, row, col, n}; }
constexpr step terrain(int16_t x, int16_t y, int16_t t) { return {op::kTerrain, x, y, t}; }
constexpr step slide(int16_t column) { return {op::kSlideBlock, column}; }
constexpr step show_text(int16_t n) { return {op::kShowText, n}; }
constexpr step show_texts(int16_t n, int16_t m) { return {op::kShowTextPair, n, m}; }
constexpr step hidden_group(int16_t n) { return {op::kHiddenGroup, n}; }
constexpr step close() { return {op::kClose}; }
constexpr step place_dialog(int16_t n) { return {op::kPlaceDialog, n}; }

constexpr condition flag_is(int16_t row, int16_t col, int16_t v) { return {test::kFlagIs, row, col, v}; }
constexpr condition flag_is_not(int16_t row, int16_t col, int16_t v) {
  return {test::kFlagIsNot, row, col, v};
}
constexpr condition flag_above(int16_t row, int16_t col, int16_t v) {
  return {test::kFlagAbove, row, col, v};
}
constexpr condition all_set(int16_t row, int16_t first, int16_t last) {
  return {test::kFlagsAllSet, row, first, last};
}
constexpr step when(condition c, step s) {
  s.when = c;
  return s;
}
constexpr step when(condition c, condition d, step s) {
  s.when = c;
  s.also = d;
  return s;
}

// A rectangle moved dy down (up when negative) and widened by widen on both sides.
constexpr screen_rect moved(screen_rect r, int dy, int widen) {
  return make_screen_rect(r.top + dy, r.left - widen, r.bottom + dy, r.right + widen);
}
constexpr screen_rect rect(int top, int left, int bottom, int right) {
  return make_screen_rect(top, left, bottom, right);
}

constexpr label caption(screen_rect r, const char* text, int16_t red, int16_t green, int16_t blue) {
  return {r, shows::kFixed, 0, 0, {text}, 0, red, green, blue};
}
constexpr label by_set(screen_rect r, int16_t row, int16_t col, const char* off, const char* on,
                       int16_t mode = 0) {
  return {r, shows::kBySet, row, col, {off, on}, mode, 30, 25, 25};
}

constexpr screen_rect kFaceA = {540, 348, 586, 394};
constexpr screen_rect kFaceB = {540, 301, 586, 347};

// ---- Page 7 (town 22): five unlabeled buttons working chains ----

constexpr const char* kChains =
    "When you push the button, you hear a clunk, followed by the sound of chains scraping over "
    "stone.";
constexpr button kChainButtons[] = {
    {rect(432, 82, 478, 128), {set_flag(23, 19, 1)}},
    {rect(360, 158, 406, 204), {set_flag(23, 19, 2)}},
    {rect(352, 332, 404, 378), {set_flag(23, 19, 3)}},
    {rect(194, 492, 240, 538), {set_flag(23, 19, 4)}},
    {rect(84, 569, 130, 615), {set_flag(23, 19, 5)}},
};
constexpr step kChainsAfter[] = {say(kChains), sound(11), sound(28)};

// ---- Page 8 (town 26): scavenger gates and a sewer conduit ----

constexpr const char* kMachinery = "You hear distant machinery.";
constexpr const char* kClunking = "You hear a distant clunking noise.";
constexpr screen_rect kGateButtons[] = {
    {136, 183, 182, 229}, {136, 481, 182, 527}, {315, 183, 361, 229}, {315, 481, 361, 527}};
constexpr button kGatesButtons[] = {
    {kGateButtons[0],
     {sound(28), terrain(52, 7, 0), terrain(52, 8, 0), terrain(41, 51, 0),
      terrain(42, 51, 0), terrain(5, 17, 0), terrain(6, 17, 0), terrain(54, 43, 313),
      say(kMachinery)}},
    {kGateButtons[1],
     {sound(173), set_flag(26, 9, 100), terrain(54, 34, 313), terrain(54, 35, 313),
      terrain(54, 36, 313), say(kClunking)}},
    {kGateButtons[2],
     {sound(173), set_flag(26, 9, 0), terrain(54, 34, 309), terrain(54, 35, 309),
      terrain(54, 36, 309), say(kClunking)}},
    {kGateButtons[3],
     {sound(28), terrain(52, 7, 1), terrain(52, 8, 1), terrain(41, 51, 2),
      terrain(42, 51, 2), terrain(5, 17, 2), terrain(6, 17, 2), terrain(54, 43, 309),
      say(kMachinery)}},
};
constexpr step kGatesBefore[] = {sound(11)};
constexpr label kGatesLabels[] = {
    caption(moved(kGateButtons[0], 53, 25), "Release Swamp Scavengers", 25, 25, 31),
    caption(moved(kGateButtons[1], 53, 25), "Deactivate L1->L2 Sewer Conduit", 25, 25, 31),
    caption(moved(kGateButtons[2], 53, 25), "Reactivate L1->L2 Sewer Conduit", 25, 25, 31),
    caption(moved(kGateButtons[3], 53, 25), "Close Scavenger Gates", 25, 25, 31),
};

// ---- Page 9 (town 29): five sliding blocks in the floor to the west ----

constexpr const char* kGrinding = "When you push the button, you hear a grinding sound to the west.";
constexpr button kBlockButtons[] = {
    {rect(275, 104, 321, 150), {slide(4)}}, {rect(275, 217, 321, 263), {slide(5)}},
    {rect(275, 330, 321, 376), {slide(6)}}, {rect(275, 443, 321, 489), {slide(7)}},
    {rect(275, 556, 321, 602), {slide(8)}},
};
constexpr step kBlocksAfter[] = {say(kGrinding), sound(11), sound(20)};

// ---- Page 10 (town 31): a rune pedestal that opens a gate ----
// Rune r is lit while flag (55, 23 + r) is set; when all seven are lit the first time, the gate
// (flag 31,27) opens.

constexpr const char* kShimmer = "The runes on the pedestal shimmer.";
constexpr const char* kGateOpens = "The runes on the pedestal shimmer. The gate to the east opens.";
constexpr condition kAllLit = all_set(55, 23, 29);
constexpr condition kGateShut = flag_is(31, 27, 0);
constexpr step rune(int16_t r) { return flip(55, static_cast<int16_t>(23 + r)); }
constexpr button kRuneButtons[] = {
    {rect(429, 236, 475, 282), {rune(1), rune(2), rune(0)}},
    {rect(311, 115, 357, 161), {rune(4), rune(5), rune(3)}},
    {rect(184, 132, 230, 178), {rune(1), rune(0)}},
    {rect(107, 332, 153, 378), {rune(1), rune(2)}},
    {rect(420, 430, 466, 476), {rune(6), rune(5)}},
    {rect(300, 550, 346, 596), {rune(5)}},
    {rect(166, 531, 212, 577), {rune(3), rune(6)}},
};
constexpr step kRunesAfter[] = {
    say(kShimmer), when(kAllLit, kGateShut, say(kGateOpens)), when(kAllLit, kGateShut, sound(28)),
    when(kAllLit, kGateShut, set_flag(31, 27, 1)), sound(148)};
constexpr label kRuneLabels[] = {
    by_set(rect(387, 266, 407, 316), 55, 23, nullptr, "Gloth"),
    by_set(rect(321, 203, 341, 253), 55, 24, nullptr, "Frag"),
    by_set(rect(208, 219, 228, 269), 55, 25, nullptr, "Mung"),
    by_set(rect(179, 332, 199, 382), 55, 26, nullptr, "Varnov"),
    by_set(rect(381, 405, 401, 455), 55, 27, nullptr, "Ulmar"),
    by_set(rect(311, 475, 331, 525), 55, 28, nullptr, "Tarrow"),
    by_set(rect(194, 456, 214, 506), 55, 29, nullptr, "Puddock"),
};

// ---- Page 11 (town 33): a machine's settings ----
// Each button steps its flag through its values and reports in the status line.

constexpr screen_rect setting_rect(int i) {
  return rect(i < 5 ? 162 : 350, 115 + 106 * (i % 5), i < 5 ? 208 : 396, 161 + 106 * (i % 5));
}
constexpr button setting(int i, int16_t row, int16_t col, int16_t values, const char* line) {
  return {setting_rect(i), {cycle(row, col, values), status(line)}};
}
constexpr button kSettingButtons[] = {
    setting(0, 32, 27, 2, "Draw tangent vector."),
    setting(1, 33, 22, 3, "Crystal acuity altered."),
    setting(2, 32, 26, 4, "Approach vector program altered."),
    setting(3, 32, 20, 2, "New shielding state set."),
    setting(4, 32, 22, 2, "Beam grid power altered."),
    setting(5, 33, 21, 2, "New shielding state set."),
    setting(6, 32, 23, 2, "Beam grid power altered."),
    setting(7, 32, 25, 2, "Fuse incorporation altered."),
    setting(8, 32, 24, 2, "Beam grid power altered."),
    setting(9, 32, 28, 4, "Corvath shifted!"),
};
constexpr label setting_caption(int i, const char* text) {
  return caption(moved(setting_rect(i), -50, 20), text, 30, 25, 25);
}
constexpr label setting_value(int i, int16_t row, int16_t col, const char* v0, const char* v1,
                              const char* v2 = nullptr, const char* v3 = nullptr) {
  return {moved(setting_rect(i), 55, 5), shows::kByValue, row, col, {v0, v1, v2, v3}, 0, 30, 28, 25};
}
constexpr label kSettingLabels[] = {
    setting_caption(0, "Furnace| Draw"),
    setting_value(0, 32, 27, " Pull", " Hold"),
    setting_caption(1, "Generation| Intensity"),
    setting_value(1, 33, 22, "Medium", "Low", "High"),
    setting_caption(2, "Approach|  Paths"),
    setting_value(2, 32, 26, "FL-2", "FL-1", "Drct3", "Rnd2"),
    setting_caption(3, "Shielding|  Lower"),
    setting_value(3, 32, 20, " On", " Off"),
    setting_caption(4, "   Grid|   Alpha"),
    setting_value(4, 32, 22, " On", " Off"),
    setting_caption(5, "Shielding|  Upper"),
    setting_value(5, 33, 21, " On", " Off"),
    setting_caption(6, "   Grid|   Beta"),
    setting_value(6, 32, 23, " On", " Off"),
    setting_caption(7, "Generator|   Fuses"),
    setting_value(7, 32, 25, "Offline", "Online"),
    setting_caption(8, "   Grid|   Star"),
    setting_value(8, 32, 24, " Off", " On"),
    setting_caption(9, " Corvath| Intensf."),
    setting_value(9, 32, 28, "High", " Up", "Down", "0-0"),
    {rect(455, 195, 501, 641), shows::kStatusLine, 0, 0, {}, 0, 30, 25, 25},
};

// ---- Page 12 (town 36): eleven gates, an intensity switch and an alarm ----

constexpr screen_rect kGateSwitches[] = {
    {81, 332, 127, 378},  {169, 56, 215, 102},  {165, 169, 211, 215}, {183, 404, 229, 450},
    {183, 519, 229, 565}, {251, 98, 297, 144},  {324, 166, 370, 212}, {415, 98, 461, 144},
    {286, 245, 332, 291}, {303, 350, 349, 396}, {303, 456, 349, 502}, {313, 578, 359, 624},
    {442, 578, 488, 624}};
constexpr button gate_switch(int i) {
  return {kGateSwitches[i], {flip(37, static_cast<int16_t>(19 + i))}};
}
constexpr label gate_state(int i) {
  return by_set(moved(kGateSwitches[i], 50, 0), 37, static_cast<int16_t>(19 + i), "Tel", "Ona");
}
constexpr button kGateSwitchButtons[] = {
    gate_switch(0), gate_switch(1), gate_switch(2), gate_switch(3), gate_switch(4),
    gate_switch(5), gate_switch(6), gate_switch(7), gate_switch(8), gate_switch(9),
    gate_switch(10),
    {kGateSwitches[11], {flip(36, 27)}},
    // The alarm: the guards come, every gate opens and the notebook closes before the text.
    {kGateSwitches[12],
     {set_flag(36, 18, 1), hidden_group(2), set_flags(37, 19, 29, 1), close(),
      place_dialog(93)}},
};
constexpr label kGateSwitchLabels[] = {
    gate_state(0), gate_state(1), gate_state(2), gate_state(3), gate_state(4), gate_state(5),
    gate_state(6), gate_state(7), gate_state(8), gate_state(9), gate_state(10),
    caption(moved(kGateSwitches[11], -40, 15), "Corvan|Intensf", 30, 25, 25),
    by_set(moved(kGateSwitches[11], 50, 0), 36, 27, "High", "Low"),
    caption(moved(kGateSwitches[12], -40, 15), "Tocsar|Halvern", 30, 25, 25),
};

// ---- Page 13 (town 38): a slime process ----
// The process step is flag 38,8: loading (1) and refocusing (2) prepare it; beginning it with
// the beams still on (flag 64,9) fails and starts over.

constexpr condition step_is(int16_t v) { return flag_is(38, 8, v); }
constexpr condition step_is_not(int16_t v) { return flag_is_not(38, 8, v); }
constexpr condition kBeamsOff = flag_is(64, 9, 0);
constexpr condition kBeamsOn = flag_is_not(64, 9, 0);
constexpr screen_rect kSlimeButtons[] = {
    {149, 109, 215, 155}, {149, 288, 215, 334}, {329, 109, 395, 155}, {329, 288, 395, 334}};
constexpr button kSlimeButtonTable[] = {
    {kSlimeButtons[0], {set_flag(64, 7, 0), set_flags(64, 9, 23, 0), show_text(57)}},
    {kSlimeButtons[1],
     {when(flag_above(38, 8, 0), show_text(58)), when(step_is(0), show_text(59)),
      when(step_is(0), set_flag(38, 8, 1))}},
    {kSlimeButtons[2],
     {when(step_is_not(1), show_text(58)), when(step_is(1), show_text(60)),
      when(step_is(1), set_flag(38, 8, 2))}},
    {kSlimeButtons[3],
     {when(step_is_not(2), show_text(58)),
      when(step_is(2), kBeamsOff, show_texts(61, 62)),
      when(step_is(2), kBeamsOff, set_flags(64, 10, 19, 0)), when(step_is(2), kBeamsOn, close()),
      when(step_is(2), kBeamsOn, set_flag(38, 8, 3)),
      when(step_is(2), kBeamsOff, set_flag(38, 8, 0))}},
};
constexpr label slime_caption(int i, const char* text) {
  return caption(moved(kSlimeButtons[i], 60, 10), text, 30, 25, 25);
}
// The status column, centred, each line the given gap below the one before.
constexpr screen_rect column_line(int down) { return rect(165 + down, 420, 189 + down, 660); }
constexpr label kSlimeLabels[] = {
    slime_caption(0, "Emergency |Beam Cease"),
    slime_caption(1, "Load Slime |Compounds"),
    slime_caption(2, "Refocus Beams"),
    slime_caption(3, "Begin Process"),
    {column_line(0), shows::kFixed, 0, 0, {"PORAVF"}, 1, 30, 25, 25},
    by_set(column_line(30), 64, 20, "Vorel A - H", "Vorel A - Z!", 1),
    by_set(column_line(55), 64, 21, "Vorel R - H", "Vorel R - Z!", 1),
    by_set(column_line(80), 64, 22, "Vorel K - H", "Vorel K - Z!", 1),
    by_set(column_line(105), 64, 23, "Vorel C - H", "Vorel C - Z!", 1),
    {column_line(145), shows::kFixed, 0, 0, {"Corvath Intensf"}, 1, 30, 25, 25},
    {column_line(170), shows::kFixed, 0, 0, {"BROWN"}, 1, 30, 25, 25},
};

// ---- The panels, pages 7..13 ----

constexpr step kPressTone[] = {sound(148)};  // the glowing panels' every press

constexpr panel kPanels[] = {
    {"The control panel features five unlabeled buttons.", nullptr, 0, 0, nullptr, kFaceA,
     kChainButtons, {}, {}, kChainsAfter},
    {"The control panel features four buttons with ambiguous labels.", nullptr, 0, 0, nullptr,
     kFaceB, kGatesButtons, kGatesLabels, kGatesBefore, {}},
    {"The control panel has a row of five blank buttons. When you touch them, your finegrs "
     "vibrate.",
     nullptr, 0, 0, nullptr, kFaceB, kBlockButtons, {}, {}, kBlocksAfter},
    {"The control panel has seven glowing buttons.", nullptr, 0, 0, nullptr, kFaceB, kRuneButtons,
     kRuneLabels, {}, kRunesAfter},
    {"The control panel has ten glowing buttons. Their prettiness practically invites you to "
     "mess around with them.",
     nullptr, 0, 0, "Awaiting command.", kFaceA, kSettingButtons, kSettingLabels, kPressTone, {}},
    {"The control panel has many glowing buttons. You can't decipher the labels.",
     "The control panel has many glowing buttons. Your knowledge of the Olvani lets you know "
     "that 'Ona' means open and 'Tel' means closed.",
     64, 3, nullptr, kFaceA, kGateSwitchButtons, kGateSwitchLabels, kPressTone, {}},
    {"You inspect Melith-Oran's control panel.", nullptr, 0, 0, nullptr, kFaceA,
     kSlimeButtonTable, kSlimeLabels, kPressTone, {}},
};

}  // namespace panel_table
