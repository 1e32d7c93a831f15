/*
 * Lets the player choose the screen size, graphics level and window mode before the game starts.
 * choose_display_mode lists the modes, opens the window and loops; input reaches
 * display_dialog_proc through dialog_event and changes nothing but a display_dialog_state, which
 * the drawing code reads. open_display_dialog fills that state from g_settings, and
 * close_display_dialog writes it back on OK or raises g_quit_flag otherwise. Hit testing and
 * drawing share the same rectangle functions, so what is seen and what is clicked agree.
 */
#include "shell/display_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/platform.h"
#include "shell/drawing.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "ui/text_draw.h"
#include "world/fatal_error.h"
#include "world/game_state.h"
#include "world/pictures.h"
#include "world/session_state.h"

namespace {

// Kit key codes the dialog answers.
enum : int {
  kKeyLeft = 0,
  kKeyUp = 1,
  kKeyDown = 2,
  kKeyRight = 3,
  kKeySpace = 4,
  kKeyReturn = 7,
  kKeyTab = 23,
  kKeyEscape = 24,
  kKeyEnd = 93,
  kKeyHome = 94,
  kKeyPageUp = 98,
  kKeyPageDown = 99,
};
// These are Windows virtual-key codes for get_async_key_state, a different numbering from the
// event key codes above.
constexpr int kVkLeftShift = 160;
constexpr int kVkRightShift = 161;

constexpr const char* kDialogCaption = "Quellan 3";
// The dialog changes only on input, which ends the pump's wait at once; the wait only bounds
// how long a loop pass may sleep.
constexpr uint32_t kDialogIdleWaitMs = 100;
constexpr const char* kHeadingText = "Quellan 3 Screen Size";
constexpr const char* kQuestionText =
    "How large would you like the Quellan 3 game screen to be? Press 'OK' to start the game.";
constexpr const char* kResolutionGroup = "Resolution";
constexpr const char* kGraphicsGroup = "Graphics Settings (Change if game is slow.)";
constexpr const char* kGraphicsLevelTexts[kGraphicsLevels] = {
    "Draw All Graphics (Default)", "Partial Graphics", "Minimum Graphics (Old Machines)"};
constexpr const char* kWindowedText = "Play Game in Window";
constexpr const char* kAlwaysStartText = "Always Start in this Mode";
constexpr const char* kAlwaysStartNote =
    "(You can change this later in the in-game Settings window.)";
constexpr const char* kOkText = "OK";
constexpr const char* kQuitText = "Quit";

constexpr int16_t kLinePitch = 16;
constexpr int16_t kListInset = 3;
constexpr int16_t kScrollStripWidth = 16;

// Where the controls lie (window coordinates; top, left, bottom, right).
constexpr screen_rect kIconRect = {16, 16, 56, 56};
constexpr screen_rect kHeadingRect = {16, 68, 40, 544};
constexpr screen_rect kQuestionRect = {40, 68, 80, 544};
constexpr screen_rect kResolutionFrame = {92, 16, 336, 236};
constexpr screen_rect kGraphicsFrame = {92, 252, 176, 544};
constexpr screen_rect kNoteRect = {236, 276, 280, 544};
// Indexed by control number, so the order must follow the kDialog constants. The list heights hold
// whole lines: 322 - 108 less an inset of 3 at both ends is 208, or 13 lines of 16, and the
// graphics list's 54 - 6 = 48 makes 3.
constexpr screen_rect kControlRects[kDialogControls] = {
    {108, 28, 322, 224},   // list 10
    {108, 264, 162, 532},  // list 11
    {190, 258, 208, 532},  // check box 20 with its label
    {216, 258, 234, 532},  // check box 21 with its label
    {352, 332, 380, 432},  // OK
    {352, 444, 380, 544},  // Quit
};

// Colour components on a scale where 31 is full, as kWhite shows.
struct colour {
  int16_t r, g, b;
};
constexpr colour kFace = {29, 29, 29};
constexpr colour kInk = {0, 0, 0};
constexpr colour kWhite = {31, 31, 31};
constexpr colour kGroupLine = {20, 20, 20};
constexpr colour kEdge = {14, 14, 14};
constexpr colour kButtonFace = {27, 27, 27};
constexpr colour kHighlight = {0, 15, 27};     // the selection of the list with the focus
constexpr colour kQuietSelect = {24, 24, 24};  // the selection of the other list
constexpr colour kScrollFace = {26, 26, 26};
constexpr colour kIconFace = {4, 8, 18};
constexpr colour kIconInk = {31, 27, 12};

// The modes a test hands in place of the display's.
struct test_modes {
  // While this is set, both mode queries answer from this struct and do not ask the display.
  bool active = false;
  kit::DisplayMode current;
  std::vector<kit::DisplayMode> list;
};
test_modes& fake_modes() {
  // Built on the first call, so code that runs during static initialisation can use it too.
  static test_modes modes;
  return modes;
}

display_dialog_state* g_open_dialog = nullptr;  // the dialog the event handler works on

int16_t line_count(int16_t list) {
  return list == kDialogResolutionList ? g_display_mode_count : kGraphicsLevels;
}

// Also the condition for dividing by the scroll range in draw_list: when it holds, the range is at
// least 1.
bool list_scrolls() {
  return g_display_mode_count > kResolutionLinesShown;
}

screen_rect inset(screen_rect r, int16_t by) {
  return {static_cast<int16_t>(r.top + by), static_cast<int16_t>(r.left + by),
          static_cast<int16_t>(r.bottom - by), static_cast<int16_t>(r.right - by)};
}

bool inside(const screen_rect& r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

void keep_selection_shown(display_dialog_state& s) {
  if (s.mode_line < 0) return;
  if (s.mode_line < s.first_mode_line) s.first_mode_line = s.mode_line;
  if (s.mode_line >= s.first_mode_line + kResolutionLinesShown)
    s.first_mode_line = static_cast<int16_t>(s.mode_line - kResolutionLinesShown + 1);
}

void scroll_modes(display_dialog_state& s, int by) {
  // The last page stays full; a list that fits has 0 as its one possible first line.
  const int last_first = std::max(0, g_display_mode_count - kResolutionLinesShown);
  // The selection stays where it is and may leave the view; the next key that moves it brings it
  // back through keep_selection_shown.
  s.first_mode_line = static_cast<int16_t>(std::clamp(s.first_mode_line + by, 0, last_first));
}

// Returns a reference, so callers change the dialog state directly through it.
int16_t& selection_of(display_dialog_state& s, int16_t list) {
  return list == kDialogResolutionList ? s.mode_line : s.level_line;
}

// Moves a list's selection the way a list box does; no selection yet starts at the top.
void move_selection(display_dialog_state& s, int16_t list, int key) {
  const int count = line_count(list);
  // An empty list would give the clamp below an upper bound of -1, under its lower bound, which
  // std::clamp does not allow.
  if (count == 0) return;
  // One less than a full page, so a line of the old page stays in sight.
  const int page = (list == kDialogResolutionList ? kResolutionLinesShown : kGraphicsLevels) - 1;
  int16_t& sel = selection_of(s, list);
  int to = sel;
  switch (key) {
    case kKeyUp:
    case kKeyLeft:
      to = sel < 0 ? 0 : sel - 1;
      break;
    case kKeyDown:
    case kKeyRight:
      to = sel < 0 ? 0 : sel + 1;
      break;
    case kKeyHome:
      to = 0;
      break;
    case kKeyEnd:
      to = count - 1;
      break;
    case kKeyPageUp:
      // With no selection this is negative and the clamp makes it the first line.
      to = sel - page;
      break;
    case kKeyPageDown:
      to = sel < 0 ? page : sel + page;
      break;
    default:
      return;
  }
  // Movement stops at both ends and does not wrap.
  sel = static_cast<int16_t>(std::clamp(to, 0, count - 1));
  if (list == kDialogResolutionList) keep_selection_shown(s);
}

// Space on a check box or button, or a click released on it.
void activate(display_dialog_state& s, int16_t control) {
  // The two lists fall to the default, so Space does nothing while a list has the focus.
  switch (control) {
    case kDialogWindowedBox:
      s.windowed = s.windowed ? 0 : 1;
      break;
    case kDialogAlwaysStartBox:
      s.always_start = s.always_start ? 0 : 1;
      break;
    case kDialogOk:
      s.result = kDialogChoseOk;
      break;
    case kDialogQuit:
      s.result = kDialogChoseQuit;
      break;
    default:
      break;
  }
}

void press_key(display_dialog_state& s, int key) {
  switch (key) {
    case kKeyEscape:
      s.result = kDialogChoseQuit;
      return;
    case kKeyReturn:
      // Return accepts from any control except Quit, so on a check box it starts the game and does
      // not toggle the box.
      s.result = s.focus == kDialogQuit ? kDialogChoseQuit : kDialogChoseOk;
      return;
    case kKeyTab: {
      const bool back = kit::get_async_key_state(kVkLeftShift) != 0 ||
                        kit::get_async_key_state(kVkRightShift) != 0;
      // Stepping back adds one less than the count, which avoids a negative remainder: with 6
      // controls, focus 0 goes to (0 + 5) % 6 = 5.
      s.focus =
          static_cast<int16_t>((s.focus + (back ? kDialogControls - 1 : 1)) % kDialogControls);
      return;
    }
    case kKeySpace:
      activate(s, s.focus);
      return;
    default:
      if (s.focus == kDialogResolutionList || s.focus == kDialogGraphicsList)
        move_selection(s, s.focus, key);
      return;
  }
}

void press_button(display_dialog_state& s, int x, int y) {
  s.pressed = -1;
  if (list_scrolls()) {
    // The arrows lie inside the list's rectangle, so they are tested before it; otherwise a click
    // on one would count as a click on the list. They scroll without taking the focus.
    if (inside(display_dialog_scroll_arrow_rect(false), x, y)) return scroll_modes(s, -1);
    if (inside(display_dialog_scroll_arrow_rect(true), x, y)) return scroll_modes(s, 1);
  }
  for (int16_t list : {kDialogResolutionList, kDialogGraphicsList}) {
    if (!inside(display_dialog_control_rect(list), x, y)) continue;
    s.focus = list;
    const int shown = list == kDialogResolutionList ? kResolutionLinesShown : kGraphicsLevels;
    const int first = list == kDialogResolutionList ? s.first_mode_line : 0;
    // Selects on the press itself. A click in the box but below the last filled line moves the
    // focus and leaves the selection alone.
    for (int16_t v = 0; v < shown; ++v)
      if (inside(display_dialog_line_rect(list, v), x, y) && first + v < line_count(list))
        selection_of(s, list) = static_cast<int16_t>(first + v);
    return;
  }
  for (int16_t c = kDialogWindowedBox; c < kDialogControls; ++c)
    if (inside(display_dialog_control_rect(c), x, y)) {
      s.focus = c;
      // Check boxes and buttons are merely armed here; release_button decides whether they act.
      s.pressed = c;
    }
}

void release_button(display_dialog_state& s, int x, int y) {
  // The release must fall on the same control as the press, so dragging off before letting go
  // cancels the click.
  if (s.pressed >= 0 && inside(display_dialog_control_rect(s.pressed), x, y))
    activate(s, s.pressed);
  s.pressed = -1;
}

bool dialog_event(kit::KEvent* event) {
  if (g_open_dialog != nullptr) display_dialog_proc(*g_open_dialog, *event);
  return event->type != kit::EV_KEY_DOWN && event->type != kit::EV_KEY_UP;
}

// ---- Drawing ----

void fill(const screen_rect& r, colour c) {
  fill_rect(r, c.r, c.g, c.b, 1.0f);
}
void frame(const screen_rect& r, colour c) {
  frame_rect(r, c.r, c.g, c.b, 1.0f);
}
void text(int16_t mode, const char* s, int16_t size, colour c, const screen_rect& r) {
  draw_text_in_rect(mode, s, size, c.r, c.g, c.b, r);
}

// A group box: a frame with its caption set into the top edge.
void draw_group(const screen_rect& r, const char* caption) {
  frame(r, kGroupLine);
  // measure_text_width depends on the current font, so the font is set before the caption is
  // measured.
  g_cur_font = 0;
  const int16_t width = static_cast<int16_t>(measure_text_width(caption) + 14);
  const screen_rect label = {static_cast<int16_t>(r.top - 7), static_cast<int16_t>(r.left + 6),
                             static_cast<int16_t>(r.top + 7),
                             static_cast<int16_t>(r.left + 8 + width)};
  // Painted over the frame just drawn, this opens a gap in the top edge for the caption; the order
  // of frame, fill and text matters.
  fill(label, kFace);
  text(kTextOneLine, caption, 12, kInk,
       {static_cast<int16_t>(r.top - 9), label.left, static_cast<int16_t>(r.top + 7), label.right});
}

// A dotted-looking focus mark: a faint frame just inside the rectangle.
void draw_focus(const screen_rect& r) {
  frame_rect(inset(r, 1), 0, 0, 0, 0.55f);
}

void draw_arrow(const screen_rect& box, bool down) {
  fill(box, kButtonFace);
  frame(box, kEdge);
  const int16_t cx = static_cast<int16_t>((box.left + box.right) / 2);
  const int16_t cy = static_cast<int16_t>((box.top + box.bottom) / 2);
  // Four rows, 1, 3, 5 and 7 pixels wide, starting from the tip: at cy + 2 and going up for a down
  // arrow, at cy - 2 and going down for an up arrow.
  for (int16_t k = 0; k < 4; ++k) {
    const int16_t y = static_cast<int16_t>(down ? cy + 2 - k : cy - 2 + k);
    fill({y, static_cast<int16_t>(cx - k), static_cast<int16_t>(y + 1),
          static_cast<int16_t>(cx + k + 1)},
         kInk);
  }
}

void draw_list(const display_dialog_state& s, int16_t list) {
  const screen_rect box = display_dialog_control_rect(list);
  fill(box, kWhite);
  frame(box, kEdge);
  const bool has_focus = s.focus == list;
  const int first = list == kDialogResolutionList ? s.first_mode_line : 0;
  const int shown = list == kDialogResolutionList ? kResolutionLinesShown : kGraphicsLevels;
  const int selected = list == kDialogResolutionList ? s.mode_line : s.level_line;
  for (int16_t v = 0; v < shown && first + v < line_count(list); ++v) {
    const int line = first + v;
    const screen_rect r = display_dialog_line_rect(list, v);
    char mode_text[32];
    // The index is capped because resolution lines can run past the graphics texts; for those the
    // label is replaced just below.
    const char* label = kGraphicsLevelTexts[std::min(line, kGraphicsLevels - 1)];
    if (list == kDialogResolutionList) {
      format_display_mode_line(g_display_modes[line], mode_text);
      label = mode_text;
    }
    colour ink = kInk;
    if (line == selected) {
      fill(r, has_focus ? kHighlight : kQuietSelect);
      if (has_focus) ink = kWhite;
    }
    text(kTextOneLine, label, 12, ink,
         {static_cast<int16_t>(r.top - 1), static_cast<int16_t>(r.left + 1), r.bottom, r.right});
    if (has_focus && line == selected) draw_focus(r);
  }
  // A focused list with no selected line has nowhere to put the mark, so the whole box carries it.
  if (has_focus && selected < 0) draw_focus(inset(box, 2));
  if (list != kDialogResolutionList || !list_scrolls()) return;
  // The scroll strip: arrows at both ends, the thumb showing which part of the list shows.
  const screen_rect up = display_dialog_scroll_arrow_rect(false);
  const screen_rect down = display_dialog_scroll_arrow_rect(true);
  const screen_rect track = {up.bottom, up.left, down.top, up.right};
  fill(track, kScrollFace);
  const int track_h = track.bottom - track.top;
  // The thumb's share of the track is the visible share of the list, but at least 8 pixels. On
  // this 180-pixel track, 13 lines shown of 26 give a thumb of 90.
  const int thumb_h = std::max(8, track_h * kResolutionLinesShown / g_display_mode_count);
  const int range = g_display_mode_count - kResolutionLinesShown;
  // At the last first line the thumb meets the lower arrow: for the same 26 modes, 125 + 90 * 13 /
  // 13 = 215, and 215 + 90 = 305.
  const int thumb_top = track.top + (track_h - thumb_h) * s.first_mode_line / range;
  const screen_rect thumb = {static_cast<int16_t>(thumb_top), track.left,
                             static_cast<int16_t>(thumb_top + thumb_h), track.right};
  fill(thumb, kButtonFace);
  frame(thumb, kEdge);
  draw_arrow(up, false);
  draw_arrow(down, true);
}

void draw_check_box(const display_dialog_state& s, int16_t control, const char* label, bool on) {
  const screen_rect area = display_dialog_control_rect(control);
  const screen_rect box = {static_cast<int16_t>(area.top + 2), static_cast<int16_t>(area.left + 2),
                           static_cast<int16_t>(area.top + 15),
                           static_cast<int16_t>(area.left + 15)};
  fill(box, kWhite);
  frame(box, kEdge);
  if (on) {
    // A tick: a short stroke down to the right, a long one up to the right, two pixels thick.
    for (int16_t d = 0; d < 2; ++d) {
      draw_line(box.left + 3, box.top + 6 + d, box.left + 5, box.top + 8 + d, 0, 0, 0, 1.0f);
      draw_line(box.left + 5, box.top + 8 + d, box.left + 10, box.top + 3 + d, 0, 0, 0, 1.0f);
    }
  }
  const screen_rect text_rect = {area.top, static_cast<int16_t>(area.left + 20), area.bottom,
                                 area.right};
  text(kTextOneLine, label, 12, kInk, text_rect);
  if (s.focus == control) {
    g_cur_font = 0;
    // The focus mark follows the measured label and not the whole clickable area, which extends to
    // the right edge.
    const int16_t width = static_cast<int16_t>(measure_text_width(label) + 14);
    draw_focus({area.top, static_cast<int16_t>(text_rect.left - 1), area.bottom,
                static_cast<int16_t>(text_rect.left + width)});
  }
}

void draw_button(const display_dialog_state& s, int16_t control, const char* label) {
  const screen_rect r = display_dialog_control_rect(control);
  // Return presses the focused button, or OK: that button wears the heavy frame.
  const bool is_default = s.focus == control || (control == kDialogOk && s.focus != kDialogQuit);
  fill(r, kButtonFace);
  frame(r, is_default ? kHighlight : kEdge);
  if (is_default) frame(inset(r, 1), kHighlight);
  // Depends on the stored press alone, so the pressed look stays until the mouse button is
  // released, even if the pointer leaves.
  if (s.pressed == control) fill(inset(r, 2), kQuietSelect);
  text(kTextCentred, label, 14, kInk, r);
  if (s.focus == control) draw_focus(inset(r, 3));
}

void draw_icon() {
  fill(kIconRect, kIconFace);
  frame(kIconRect, kInk);
  frame(inset(kIconRect, 3), kIconInk);
  // Centring leaves the last glyph's width out; a box narrower on the right evens that out.
  text(
      kTextCentred, "Q3", 16, kIconInk,
      {kIconRect.top, kIconRect.left, kIconRect.bottom, static_cast<int16_t>(kIconRect.right - 8)});
}

// The dialog's window has its own size while the dialog runs; the game sets it again when its
// window opens.
void set_dialog_window_rect() {
  g_window_rect = {0, 0, kDialogHeight, kDialogWidth};
}

}  // namespace

// ---- The mode source ----

void use_display_modes_for_tests(const kit::DisplayMode* current, const kit::DisplayMode* modes,
                                 int count) {
  // A null current mode returns both queries to the real display. The given modes are copied, so
  // the caller's array need not outlive the call; a null array or a count of 0 leaves the list
  // empty.
  test_modes& fake = fake_modes();
  fake.active = current != nullptr;
  fake.list.clear();
  if (!fake.active) return;
  fake.current = *current;
  if (modes != nullptr && count > 0) fake.list.assign(modes, modes + count);
}

kit::DisplayMode current_display_mode_for_dialog() {
  const test_modes& fake = fake_modes();
  return fake.active ? fake.current : kit::current_display_mode();
}

bool enum_display_mode_for_dialog(int index, kit::DisplayMode& out) {
  const test_modes& fake = fake_modes();
  if (!fake.active) return kit::enum_display_mode(index, out);
  // False past the end tells a caller counting upward that there are no more modes.
  if (index < 0 || index >= static_cast<int>(fake.list.size())) return false;
  out = fake.list[static_cast<size_t>(index)];
  return true;
}

// ---- Geometry ----

screen_rect display_dialog_control_rect(int16_t control) {
  // An unknown control gets an empty rectangle, which inside() never matches.
  if (control < 0 || control >= kDialogControls) return {0, 0, 0, 0};
  return kControlRects[control];
}

// visible_line counts from the top of what is shown, not from the first mode; callers add
// first_mode_line themselves. When the list scrolls, its lines end at 224 - 17 = 207 instead of
// 221, which leaves room for the strip.
screen_rect display_dialog_line_rect(int16_t control, int16_t visible_line) {
  const screen_rect box = display_dialog_control_rect(control);
  int16_t right = static_cast<int16_t>(box.right - kListInset);
  if (control == kDialogResolutionList && list_scrolls())
    right = static_cast<int16_t>(box.right - 1 - kScrollStripWidth);
  const auto top = static_cast<int16_t>(box.top + kListInset + visible_line * kLinePitch);
  return {top, static_cast<int16_t>(box.left + kListInset), static_cast<int16_t>(top + kLinePitch),
          right};
}

// Each arrow is a 16-pixel square set one pixel inside the list's frame: the upper one covers rows
// 109 to 125, the lower one 305 to 321.
screen_rect display_dialog_scroll_arrow_rect(bool down) {
  const screen_rect box = display_dialog_control_rect(kDialogResolutionList);
  const auto left = static_cast<int16_t>(box.right - 1 - kScrollStripWidth);
  const auto right = static_cast<int16_t>(box.right - 1);
  if (down)
    return {static_cast<int16_t>(box.bottom - 1 - kScrollStripWidth), left,
            static_cast<int16_t>(box.bottom - 1), right};
  return {static_cast<int16_t>(box.top + 1), left,
          static_cast<int16_t>(box.top + 1 + kScrollStripWidth), right};
}

void format_display_mode_line(const kit::DisplayMode& mode, char* out) {
  // The caller's buffer must hold 32 characters; longer text would be cut to fit.
  std::snprintf(out, 32, "%d x %d", mode.width, mode.height);
}

// ---- The dialog ----

void open_display_dialog(display_dialog_state& s) {
  s = {};
  // Falls back to the first mode, or to -1 when there is none.
  s.mode_line = g_display_mode_count > 0 ? 0 : -1;
  // The loop does not stop at a match, so if a size is listed twice the last entry is selected.
  for (int16_t i = 0; i < g_display_mode_count; ++i)
    if (g_display_modes[i].width == g_settings.screen_width &&
        g_display_modes[i].height == g_settings.screen_height)
      s.mode_line = i;
  // Must follow the search, as the saved mode may lie below the first page.
  keep_selection_shown(s);
  const int16_t level = g_settings.graphics_level;
  // A saved level outside the list is shown as no selection; closing with OK then stores level 0.
  s.level_line = level >= 0 && level < kGraphicsLevels ? level : -1;
  s.windowed = g_settings.windowed != 0 ? 1 : 0;
  s.always_start = g_settings.always_start_in_mode != 0 ? 1 : 0;
  s.focus = kDialogResolutionList;
  s.pressed = -1;
  s.result = kDialogOpen;
}

void display_dialog_proc(display_dialog_state& s, const kit::KEvent& event) {
  switch (event.type) {
    case kit::EV_KEY_DOWN:
      press_key(s, event.key);
      break;
    case kit::EV_BUTTON_DOWN:
    // A double click counts as another press, so quick clicks on an arrow or a check box each take
    // effect.
    case kit::EV_DOUBLECLICK:
      if (event.button == 1) press_button(s, event.x, event.y);
      break;
    case kit::EV_BUTTON_UP:
      if (event.button == 1) release_button(s, event.x, event.y);
      break;
    default:
      break;
  }
}

void close_display_dialog(const display_dialog_state& s) {
  // Any result other than OK ends the program's start and leaves g_settings as it was.
  if (s.result != kDialogChoseOk) {
    g_quit_flag = 1;
    return;
  }
  // With no mode listed there is no size to take; the program ends after the dialog anyway.
  if (g_display_mode_count > 0) {
    // A missing or out-of-range selection takes the first mode, so the index stays within the
    // list.
    const int16_t line = s.mode_line >= 0 && s.mode_line < g_display_mode_count ? s.mode_line : 0;
    g_settings.screen_width = static_cast<int16_t>(g_display_modes[line].width);
    g_settings.screen_height = static_cast<int16_t>(g_display_modes[line].height);
  }
  g_settings.windowed = s.windowed;
  g_settings.always_start_in_mode = s.always_start;
  g_settings.graphics_level = s.level_line >= 0 ? s.level_line : 0;
  // Derived from the level just stored, so the two settings cannot disagree: level 2 sets it, 0
  // and 1 clear it.
  g_settings.minimum_graphics = g_settings.graphics_level >= 2 ? 1 : 0;
}

void draw_display_dialog(const display_dialog_state& s) {
  // Covers the previous picture entirely, so it comes first; the group frames follow, then the
  // controls that lie inside them.
  fill({0, 0, kDialogHeight, kDialogWidth}, kFace);
  draw_icon();
  text(kTextOneLine, kHeadingText, 16, kInk, kHeadingRect);
  text(kTextWrapped, kQuestionText, 12, kInk, kQuestionRect);
  draw_group(kResolutionFrame, kResolutionGroup);
  draw_group(kGraphicsFrame, kGraphicsGroup);
  draw_list(s, kDialogResolutionList);
  draw_list(s, kDialogGraphicsList);
  draw_check_box(s, kDialogWindowedBox, kWindowedText, s.windowed != 0);
  draw_check_box(s, kDialogAlwaysStartBox, kAlwaysStartText, s.always_start != 0);
  text(kTextWrapped, kAlwaysStartNote, 12, kInk, kNoteRect);
  draw_button(s, kDialogOk, kOkText);
  draw_button(s, kDialogQuit, kQuitText);
}

void choose_display_mode() {
  // The 16-bit modes are asked for only when the 32-bit listing fails.
  if (!list_display_modes(32) && !list_display_modes(16)) {
    // The dialog is still shown; the program ends after it.
    fatal_error("the display offers no mode of at least 1024 x 600 pixels at 32 or 16 bits");
  }

  kit::KWindow* window = kit::window();
  if (!window->open(kDialogWidth, kDialogHeight, true, kDialogCaption, false)) {
    fatal_error(kit::last_error());  // no window: nothing can be shown or chosen
    return;
  }
  set_dialog_window_rect();
  // The dialog's text needs the font sheet this early; one already loaded is kept.
  if (g_font_sheet == nullptr) load_pict(g_font_sheet, 290);

  // The game's shape picture does not exist yet; the dialog lends the primitives its own, and
  // draws the whole window unclipped.
  kit::KGraphic shapes;
  kit::KGraphic* const saved_shapes = g_shape_graphic;
  const uint8_t saved_no_clip = g_no_clip;
  g_shape_graphic = &shapes;
  g_no_clip = 1;

  display_dialog_state state;
  open_display_dialog(state);
  // Set before the handler is installed, because the handler finds the state through this pointer.
  g_open_dialog = &state;
  window->set_event_handler(dialog_event);
  // Drawn again only when an answer changed it: a dialog waiting for the player costs nothing.
  display_dialog_state drawn = state;
  // The copy starts out equal to the state, so without this flag the first picture would never be
  // drawn.
  bool first = true;
  while (state.result == kDialogOpen) {
    if (first || std::memcmp(&drawn, &state, sizeof state) != 0) {
      window->set_view(0, 0, true);
      draw_display_dialog(state);
      window->present();
      drawn = state;
      first = false;
    }
    window->process_events(kDialogIdleWaitMs);
    if (window->quit_requested()) {  // closing the dialog's window is Quit
      // The request is consumed and turned into an answer, so closing the window takes the same
      // path through close_display_dialog as the Quit button.
      window->clear_quit_request();
      state.result = kDialogChoseQuit;
    }
  }
  // The handler and the pointer go before the function returns, since the state they reach is a
  // local variable.
  window->set_event_handler(nullptr);
  g_open_dialog = nullptr;
  // shapes is local as well; leaving the global pointing at it would make later drawing use a
  // destroyed picture.
  g_shape_graphic = saved_shapes;
  g_no_clip = saved_no_clip;
  reset_draw_state();
  close_display_dialog(state);
}

// A test's display modes last for that test only.
KEEP_LOADED_STATE([] { use_display_modes_for_tests(nullptr, nullptr, 0); });
