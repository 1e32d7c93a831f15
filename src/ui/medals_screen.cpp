// The medals and statistics screen.
#include "ui/medals_screen.h"

#include <cstdio>

#include "platform/platform.h"
#include "script/text_libraries.h"
#include "shell/drawing.h"
#include "shell/frame_draw.h"
#include "shell/frame_loop.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "ui/confirm_dialog.h"
#include "ui/cursor.h"
#include "ui/hint_callouts.h"
#include "ui/mouseover.h"
#include "ui/text_draw.h"
#include "ui/window_frames_draw.h"
#include "ui/window_slots.h"
#include "world/game_state.h"
#include "world/pictures.h"
#include "world/session_state.h"

int16_t g_medals_page = kMedalsPageMedals;
int16_t g_medals_return_state = kUiNone;

namespace {

constexpr int16_t kEarnedPicture = 160;
constexpr int16_t kGreyPicture = 161;
constexpr int16_t kCloseCode = 0;
constexpr int16_t kClickSound = 16;
constexpr int16_t kMedalTexts = 2;
constexpr int16_t kStatLabelText = 100;
constexpr screen_rect kTitleRect = {6, 21, 30, 678};
constexpr screen_rect kStatsTitleRect = {86, 70, 104, 550};
constexpr int16_t kMouseoverWidth = 225;

// Returns the slot itself by reference, so loading and freeing can replace the pointer held in it.
kit::KGraphic*& pict(int16_t n) { return g_picture_slots[n]; }

void free_pict(int16_t n) {
  delete pict(n);
  // Without this the next opening would find a dangling pointer, take the picture as loaded and
  // draw from freed memory.
  pict(n) = nullptr;
}

// Medal k's cell in the medal pictures: five 64 x 64 cells a row.
screen_rect medal_cell(int16_t k) {
  // A pitch of 65 leaves a one-pixel line between cells. Medal 7 is in row 1, column 2, so its
  // cell runs from top 66, left 131 to bottom 130, right 195.
  return make_screen_rect(65 * (k / 5) + 1, 65 * (k % 5) + 1, 65 * (k / 5) + 65, 65 * (k % 5) + 65);
}

void explain_medal(int16_t k, const screen_rect& place, const draw_origin& at) {
  char name[kTextStringBytes];
  char text[kTextStringBytes];
  get_text_string(kMedalTexts, static_cast<int16_t>(2 * k), name);
  // Strings 2k and 2k + 1 hold a medal's name and description. For an unearned secret medal only
  // the description is replaced; its name is shown all the same.
  if (medal_is_secret(k) && g_settings.medals[k] == 0)
    std::snprintf(text, sizeof text, "Secret medal.");
  else
    get_text_string(kMedalTexts, static_cast<int16_t>(2 * k + 1), text);
  begin_mouseover(&place, &at, kMouseoverLeft, kMouseoverWidth);
  add_mouseover_line(name);
  set_mouseover_large(1);
  add_mouseover_line(text);
}

void draw_medals_page(const draw_origin& at) {
  for (int16_t k = 0; k < kMedals; ++k) {
    const screen_rect place = medal_rect(k);
    if (g_settings.medals[k] != 0) {
      draw_graphic_at(pict(kEarnedPicture), kBlitPlain, 0, at, medal_cell(k), place);
    } else {
      // The alpha stays in force until set again, so it is put back to 1 after each grey medal;
      // otherwise later medals and the caption would be drawn faint too.
      set_draw_alpha(0.5f);
      draw_graphic_at(pict(kGreyPicture), kBlitPlain, 0, at, medal_cell(k), place);
      set_draw_alpha(1.0f);
    }
    if (mouse_in_rect(at, place)) explain_medal(k, place, at);
  }
  draw_outlined_text_at(kTextCentred, 24, "See Your Stats", 1, at, kMedalsPageSwitch);
}

void draw_stats_page(const draw_origin& at) {
  draw_outlined_text_at(kTextCentred, 24, "See Your Medals", 1, at, kMedalsPageSwitch);
  draw_outlined_text_at(kTextCentred, 24, "Your Stats      ", 1, at, kStatsTitleRect);
  for (int16_t i = 0; i < kMedalsShownStats; ++i) {
    char label[kTextStringBytes];
    get_text_string(kMedalTexts, static_cast<int16_t>(kStatLabelText + i), label);
    // Rows are 18 pixels apart from 122: the last of the 21 ends at 500, above the page switch at
    // 515.
    draw_outlined_text_at(kTextWrapped, 16, label, 1, at, make_screen_rect(122 + 18 * i, 160, 140 + 18 * i, 460));
    char value[24];
    std::snprintf(value, sizeof value, "%ld  ", static_cast<long>(g_settings.statistics[i]));
    draw_outlined_text_at(kTextWrapped, 16, value, 1, at, make_screen_rect(122 + 18 * i, 510, 140 + 18 * i, 810));
  }
}

}  // namespace

screen_rect medal_rect(int16_t k) {
  // Seven places a row, 80 pixels apart. Medal 16 is in row 2, column 2, at top 231 and left 226.
  const int row = k / 7, col = k % 7;
  return make_screen_rect(71 + 80 * row, 66 + 80 * col, 135 + 80 * row, 130 + 80 * col);
}

bool medal_is_secret(int16_t k) { return (k >= 0 && k <= 9) || (k >= 11 && k <= 18); }

void open_medals_screen() {
  // Saved before it is overwritten. Opening the screen twice without closing would save kUiMedals
  // itself, and closing would then leave the game in that state.
  g_medals_return_state = g_ui_state;
  g_ui_state = kUiMedals;
  open_window(kWinMedals, kLargeScreenSize.right, kLargeScreenSize.bottom);
  // A slot already filled is kept, so nothing is loaded over a picture it still owns.
  for (int16_t n : {kEarnedPicture, kGreyPicture})
    if (pict(n) == nullptr) load_pict(pict(n), n);
}

void close_medals_screen() {
  g_ui_state = g_medals_return_state;
  reset_all_timers();
  clear_hint_callouts();
  free_pict(kEarnedPicture);
  free_pict(kGreyPicture);
  close_window(kWinMedals);
}

void click_medals_screen(int16_t code, int16_t x, int16_t y) {
  const bool mouse = code == -1;
  // A code other than 0 and -1 does nothing, since both point tests need the -1 of a mouse click.
  if (code == kCloseCode || (mouse && point_in_rect(x, y, kMedalsOk))) {
    play_sound(kClickSound, 255);
    close_medals_screen();
    return;
  }
  if (mouse && point_in_rect(x, y, kMedalsPageSwitch)) {
    play_sound(kClickSound, 255);
    g_medals_page = static_cast<int16_t>(1 - g_medals_page);
  }
}

void draw_medals_screen(screen_rect origin) {
  const draw_origin at = origin_of(origin);
  draw_window_background(kBackgroundLargeScreen, origin);
  draw_button_face(kOkButtonFace, origin, kMedalsOk);
  draw_outlined_text_at(kTextCentred, 24, "Medals You Have Earned", 0, at, kTitleRect);
  if (g_medals_page == kMedalsPageStats)
    draw_stats_page(at);
  else
    draw_medals_page(at);
  reset_draw_state();
}

KEEP_SESSION_STATE(g_medals_page, g_medals_return_state);
