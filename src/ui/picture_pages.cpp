// The picture pages.
#include "ui/picture_pages.h"

#include <algorithm>

#include "platform/platform.h"
#include "script/script_hosts.h"
#include "script/text_libraries.h"
#include "shell/drawing.h"
#include "shell/frame_draw.h"
#include "shell/frame_loop.h"
#include "shell/game_area.h"
#include "shell/sound.h"
#include "shell/sprite_cache.h"
#include "shell/startup.h"
#include "ui/confirm_dialog.h"
#include "ui/hint_callouts.h"
#include "ui/text_draw.h"
#include "ui/title_screen.h"
#include "ui/window_frames_draw.h"
#include "ui/window_slots.h"
#include "world/game_state.h"
#include "world/pictures.h"
#include "world/session_state.h"

int16_t g_picture_page = 0;
int16_t g_picture_fade = 0;
int16_t g_picture_fade_phase = 0;
kit::KGraphic* g_picture_pair[2] = {nullptr, nullptr};
int16_t g_picture_pair_number = -1;
screen_rect g_picture_ok_rect = {0, 0, 0, 0};

namespace {

constexpr int16_t kGoOnCode = 100;
constexpr int16_t kGoOnSound = 25;
constexpr int16_t kPaintingWidth = 1400;
constexpr int16_t kPaintingHeight = 1000;
constexpr int16_t kHalfWidth = 700;
constexpr screen_rect kHalfSource = {0, 0, 1000, 700};
constexpr int16_t kStoryTexts = 19;
constexpr int16_t kFallenPicture = 180;
constexpr int16_t kEndingPicture = 182;
constexpr int16_t kLowWindow = 800;  // below this height the texts shrink and the box moves down
constexpr int16_t kClickReach = 40;  // how far left of and above the OK button a click still counts

// Ties a page to the number of its left picture, the right half being the next number, and to
// three entries of text library 19. A new page needs a row here: without one it draws nothing and
// cannot be left for the title screen.
struct page_entry {
  int16_t page;
  int16_t picture;
  int16_t texts[3];
};
constexpr page_entry kPages[] = {
    {kPageFallen, kFallenPicture, {40, 41, 42}},
    {kPageEnding, kEndingPicture, {193, 194, 195}},
};

// Null means the page has no row in the table. Both drawing and leaving test for that before they
// use the entry.
const page_entry* page_of(int16_t page) {
  for (const page_entry& p : kPages)
    if (p.page == page) return &p;
  return nullptr;
}

// Resetting the number along with the pointers makes the next draw load the pictures again.
// Without it the draw would take the deleted pair as still loaded.
void free_pair() {
  for (kit::KGraphic*& half : g_picture_pair) {
    delete half;
    half = nullptr;
  }
  g_picture_pair_number = -1;
}

// Raised by 2 whenever the interface animation has moved on by 8 phases since the last raise.
void advance_fade() {
  if (g_picture_fade >= 100) return;
  // The mask keeps the distance right when the phase wraps at 256: from 252 to 4 it is (4 - 252) &
  // 255 = 8, which is enough for a raise.
  if (((g_anim_phase - g_picture_fade_phase) & 255) < 8) return;
  g_picture_fade = static_cast<int16_t>(std::min(100, g_picture_fade + 2));
  g_picture_fade_phase = g_anim_phase;
}

// A game area smaller than the painting gives negative offsets, so the overhang is equal on both
// sides: in an area 1200 wide the painting starts 100 left of it.
screen_rect painting_rect() {
  const screen_rect area = g_game_area_rect;
  const int top = area.top + (area.bottom - area.top - kPaintingHeight) / 2;
  const int left = area.left + (area.right - area.left - kPaintingWidth) / 2;
  return make_screen_rect(top, left, top + kPaintingHeight, left + kPaintingWidth);
}

bool low_window() { return g_window_rect.bottom - g_window_rect.top < kLowWindow; }

void draw_texts(const page_entry& entry, const screen_rect& box) {
  const int16_t size = low_window() ? 12 : 16;
  int top = box.top + 12;
  for (int i = 0; i < 3; ++i) {
    char text[kTextStringBytes];
    get_text_string(kStoryTexts, entry.texts[i], text);
    if (text[0] == '\0') continue;  // an empty text takes no room
    // The texts fade in one after another: text i starts at fade 8 * i and is solid 32 later. At
    // fade 20 the three alphas are 0.625, 0.375 and 0.125, and the last is full at 48.
    set_draw_alpha(std::clamp((g_picture_fade - 8 * i) / 32.0f, 0.0f, 1.0f));
    const screen_rect place = make_screen_rect(top, box.left + 12, box.bottom, box.right - 12);
    if (entry.page == kPageEnding)
      draw_outlined_text(kTextWrapped, size, text, 1, place);
    else
      draw_text_in_rect(kTextWrapped, text, size, 3, 2, 1, place);
    // The next text starts below the height of the one just drawn, so g_text_height must be read
    // after the draw call.
    top += g_text_height + 16;
  }
}

}  // namespace

screen_rect picture_page_visible_rect() {
  return intersect_screen_rects(painting_rect(), g_game_area_rect);
}

// The ending's box hangs from the top left of the visible painting. The other box stands on the OK
// button, so g_picture_ok_rect must be set first. In a low window only the top edge moves, which
// cuts the heights from 350 to 250 and from 420 to 320.
screen_rect picture_page_text_box() {
  const screen_rect v = picture_page_visible_rect();
  screen_rect box = g_picture_page == kPageEnding
                        ? make_screen_rect(v.top + 20, v.left + 20, v.top + 370, v.left + 350)
                        : make_screen_rect(g_picture_ok_rect.top - 430, v.right - 340,
                                           g_picture_ok_rect.top - 10, v.right - 10);
  if (low_window()) box.top = static_cast<int16_t>(box.top + 100);
  return box;
}

void open_picture_pages(int16_t page) {
  g_ui_state = kUiPicturePages;
  // A modal screen clears the tutorial callouts: the fight's hints would stand over the page.
  clear_hint_callouts();
  const screen_rect area = g_game_area_rect;
  open_window(kWinPicturePages, static_cast<int16_t>(area.right - area.left),
              static_cast<int16_t>(area.bottom - area.top));
  g_picture_page = page;
  g_picture_fade = 0;
  g_picture_fade_phase = g_anim_phase;
  // The button is 46 pixels square and lies 8 in from the visible corner, so it stays on screen
  // when the painting is cut.
  const screen_rect v = picture_page_visible_rect();
  g_picture_ok_rect = make_screen_rect(v.bottom - 54, v.right - 54, v.bottom - 8, v.right - 8);
}

void click_picture_pages(int16_t code, int16_t x, int16_t y) {
  if (g_ui_state != kUiPicturePages) return;
  if (code == -1) {
    const screen_rect window = get_window_rect(kWinPicturePages);
    // The click is relative to the page's window but the button is not, so the window's corner is
    // added before they are compared.
    const int wx = x + window.left, wy = y + window.top;
    if (wx < g_picture_ok_rect.left - kClickReach || wy < g_picture_ok_rect.top - kClickReach) return;
  } else if (code != kGoOnCode) {
    return;
  }
  g_picture_fade = 0;
  play_sound(kGoOnSound, 255);
  next_picture_page();
}

// The pictures go first, whatever the page is, and then a page found in the table returns to the
// title.
void next_picture_page() {
  free_pair();
  if (page_of(g_picture_page) == nullptr) return;
  return_to_title();
}

void draw_picture_pages(screen_rect) {
  const page_entry* entry = page_of(g_picture_page);
  advance_fade();
  if (entry == nullptr) return;
  // Pictures are loaded at the first draw of a page, not when it opens. The number is stored
  // whatever the loads gave, so they are tried once and not on every frame.
  if (g_picture_pair_number != entry->picture) {
    free_pair();
    load_pict(g_picture_pair[0], entry->picture);
    load_pict(g_picture_pair[1], static_cast<int16_t>(entry->picture + 1));
    g_picture_pair_number = entry->picture;
  }
  if (g_picture_pair[0] != nullptr || g_picture_pair[1] != nullptr) {
    fill_rect(g_game_area_rect, 0, 0, 0, 1.0f);
    const screen_rect p = painting_rect();
    const screen_rect left = make_screen_rect(p.top, p.left, p.bottom, p.left + kHalfWidth);
    draw_graphic(g_picture_pair[0], kHalfSource, left, kBlitPlain, 0, 0);
    draw_graphic(g_picture_pair[1], kHalfSource, offset_screen_rect(left, 0, kHalfWidth), kBlitPlain, 0, 0);
  }
  const screen_rect box = picture_page_text_box();
  draw_frame_box(kFrameHeavyBackdrop, 1.0f, screen_rect{0, 0, 0, 0}, box);
  draw_texts(*entry, box);
  // The texts leave their fade alpha set. The reset keeps the OK button from fading with them.
  reset_draw_state();
  draw_button_face(kOkButtonFace, screen_rect{0, 0, 0, 0}, g_picture_ok_rect);
}

KEEP_SESSION_STATE(g_picture_fade, g_picture_fade_phase, g_picture_page, g_picture_pair_number);
KEEP_LOADED_OWNED(g_picture_pair);
KEEP_LOADED_STATE(g_picture_pair_number);
