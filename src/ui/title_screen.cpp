/*
 * Runs the title screen: a timed intro, then a background with seven buttons that open the other
 * screens or end the program. g_title_intro_step drives it all: animate_title_screen advances it,
 * draw_title_screen picks the layers to draw from it, and click_title_screen either jumps it to
 * the end or acts on a button. Buttons are laid out in design coordinates, and g_title_origin_x
 * and g_title_origin_y shift that area to the middle of the window. enter_title_screen must run
 * before drawing, since it loads the pictures and computes the button rectangles;
 * leave_title_screen frees most of those pictures and starts the game world.
 */
#include "ui/title_screen.h"

#include <algorithm>
#include <cstdlib>

#include "platform/platform.h"
#include "script/definition_parser.h"
#include "shell/ambient_effects.h"
#include "shell/drawing.h"
#include "shell/frame_draw.h"
#include "shell/frame_loop.h"
#include "shell/game_area.h"
#include "shell/game_ticks.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "shell/startup.h"
#include "ui/choice_panel.h"
#include "ui/confirm_dialog.h"
#include "ui/cursor.h"
#include "ui/hint_callouts.h"
#include "ui/party_window.h"
#include "ui/save_load_screen.h"
#include "ui/medals_screen.h"
#include "ui/screens.h"
#include "ui/settings_window.h"
#include "ui/text_draw.h"
#include "ui/window_frames_draw.h"
#include "world/game_state.h"
#include "world/pictures.h"
#include "world/placement.h"
#include "world/scenario_file.h"
#include "world/session_state.h"
#include "world/utilities.h"

int16_t g_title_intro_step = 0;
int16_t g_title_origin_x = 0;
int16_t g_title_origin_y = 0;
screen_rect g_title_button_rects[kTitleButtons] = {};
// Index of the button under the pointer at the last draw, or -1. draw_buttons compares against it
// to tell a new hover from a held one.
int16_t g_title_hover = -1;
int16_t g_title_last_pointer_x = 0;
int16_t g_title_last_pointer_y = 0;

namespace {

// Pictures of the title screen.
constexpr int16_t kBackgroundLeft = 129;
constexpr int16_t kBackgroundRight = 130;
constexpr int16_t kButtonSheet = 158;
constexpr int16_t kTitlePicture = 159;
constexpr int16_t kFramePicture = 140;  // shared with the small dialogs; kept when the title goes
constexpr int16_t kIntroBanner = 198;
constexpr int16_t kIntroSpinner = 201;
constexpr int16_t kSplashLeft = 204;
constexpr int16_t kSplashRight = 205;
// Not loaded on entering the title: the editor button loads it on demand, and leave_title_screen
// does not free it.
constexpr int16_t kTypeRows = 203;  // the choice panel's lists
// What entering the title loads, in its order.
constexpr int16_t kTitlePicts[] = {kBackgroundLeft, kBackgroundRight, kButtonSheet,
                                   kFramePicture,   kIntroBanner,     kSplashLeft,
                                   kSplashRight,    kIntroSpinner,    kTitlePicture};

// The buttons' faces in the button sheet, each 320 x 38.
constexpr screen_rect kButtonSources[kTitleButtons] = {
    {11, 8, 49, 328},   {53, 8, 91, 328},   {113, 8, 151, 328}, {157, 8, 195, 328},
    {202, 8, 240, 328}, {242, 8, 280, 328}, {287, 8, 325, 328}};
// Clicks reach this far below a button's face.
constexpr int16_t kClickMargin = 3;

constexpr const char* kVersionText = "v1.0";
constexpr const char* kDirectXLine =
    "This is the DirectX version of Quellan 3. Only use this if the regular (OpenGL) version "
    "doesn't work.";

// Returns a reference to the slot, so that loading and freeing change g_picture_slots itself.
kit::KGraphic*& pict(int16_t n) { return g_picture_slots[n]; }

void load_if_empty(int16_t n) {
  // A picture already in its slot is kept, so entering the title again does not load over it and
  // lose the old object.
  if (pict(n) == nullptr) load_pict(pict(n), n);
}

void free_pict(int16_t n) {
  delete pict(n);
  // The cleared slot lets load_if_empty load the picture again and makes a second free harmless.
  pict(n) = nullptr;
}

int16_t window_width() { return static_cast<int16_t>(g_window_rect.right - g_window_rect.left); }
int16_t window_height() { return static_cast<int16_t>(g_window_rect.bottom - g_window_rect.top); }

void place_design_area() {
  // The origin turns negative when the window is smaller than the design area: 200 pixels too
  // narrow gives -100, cutting both sides equally.
  g_title_origin_x = static_cast<int16_t>((window_width() - kTitleDesignWidth) / 2);
  g_title_origin_y = static_cast<int16_t>((window_height() - kTitleDesignHeight) / 2);
}

draw_origin design_origin() { return {g_title_origin_y, g_title_origin_x}; }

// The design area as it lies in the window.
screen_rect design_area_on_screen() {
  return offset_screen_rect({0, 0, kTitleDesignHeight, kTitleDesignWidth}, g_title_origin_y,
                            g_title_origin_x);
}

void read_pointer(int16_t& x, int16_t& y) {
  int px = 0, py = 0;
  kit::get_cursor_client(px, py);
  x = static_cast<int16_t>(px);
  y = static_cast<int16_t>(py);
}

void draw_background_and_title() {
  const draw_origin origin = design_origin();
  const screen_rect half = {0, 0, 960, 640};
  // The background is two halves, each 640 wide and 960 high, joined at x 640.
  draw_graphic_at(pict(kBackgroundLeft), kBlitPlain, 0, origin, half, half);
  draw_graphic_at(pict(kBackgroundRight), kBlitPlain, 0, origin, half,
                  offset_screen_rect(half, 0, 640));

  const screen_rect source = {0, 0, 226, 450};
  int dx = 75, dy = 70;
  // In a small window the origin is negative, so the title picture is pushed inward to stay in
  // view. A window 90 pixels too low has an origin of -45 and a dy of 70 + 30 + 10 = 110, which
  // puts the picture 65 pixels below the window's top.
  if (window_width() < kTitleDesignWidth) dx += 80;
  if (window_height() < kTitleDesignHeight) dy += (kTitleDesignHeight - window_height()) / 3 + 10;
  draw_graphic_at(pict(kTitlePicture), kBlitTinted, 0, origin, source,
                  offset_screen_rect(source, dy, dx));
}

void draw_border_if_cut() {
  const screen_rect area = design_area_on_screen();
  if (screen_rect_inside(area, g_game_area_rect)) return;
  // The border follows the visible part only; its inner rectangle is given relative to that part's
  // own corner, hence the zeros.
  const screen_rect part = intersect_screen_rects(area, g_game_area_rect);
  draw_screen_border(0.5f, part,
                     {0, 0, static_cast<int16_t>(part.bottom - part.top),
                      static_cast<int16_t>(part.right - part.left)});
}

void draw_buttons() {
  // Under a modal window the buttons are not drawn at all. Forgetting the hover makes the sound
  // and the large burst play again if the pointer is on a button when the window closes.
  if (g_ui_state >= kUiFirstModal) {
    g_title_hover = -1;
    return;
  }
  const draw_origin origin = design_origin();
  int16_t hovered = -1;
  for (int16_t i = 0; i < kTitleButtons; ++i) {
    const screen_rect& rect = g_title_button_rects[i];
    draw_graphic_at(pict(kButtonSheet), kBlitPlain, 0, origin, kButtonSources[i], rect);
    if (!mouse_in_rect(origin, rect)) continue;
    // In the other non-modal states the hover is still tracked and the button still glows, but
    // without sound or sparkles.
    if (g_ui_state == kUiNone) {
      const screen_rect on_screen = offset_screen_rect(rect, origin.top, origin.left);
      if (i != g_title_hover) {
        play_sound(224, 255);
        add_screen_sparkles(40, 1024, 20, 0, 32, 0, 11, on_screen);
      } else {
        add_screen_sparkles(5, 1024, 20, 0, 32, 0, 11, on_screen);  // a held hover keeps sparkling
      }
    }
    // Updated only after the comparison above, which needs the value from the previous draw.
    g_title_hover = i;
    hovered = i;
  }
  if (hovered < 0) {
    g_title_hover = -1;
    return;
  }
  // The hovered button glows toward red with the interface pulse.
  const int16_t k = static_cast<int16_t>((g_pulse / 2) / 8);
  set_draw_alpha(0.8f);
  // k is g_pulse / 16 in whole steps: a pulse of 100 takes 6 from green and blue and leaves red as
  // it is.
  set_draw_tint(0, static_cast<int16_t>(-k), static_cast<int16_t>(-k));
  draw_graphic(pict(kButtonSheet), kButtonSources[hovered],
               offset_screen_rect(g_title_button_rects[hovered], origin.top, origin.left),
               kBlitTinted, 1, 0);
  reset_draw_state();
}

void draw_version_text() {
  screen_rect area = {0, 0, 960, 640};
  // In a window smaller than the design area the text keeps to the part that is seen: the
  // window's corners in design coordinates, so that it starts 15 pixels in from the window's
  // left edge and not from the cut-off design edge.
  if (!screen_rect_inside(design_area_on_screen(), g_window_rect))
    area = {static_cast<int16_t>(g_window_rect.top - g_title_origin_y),
            static_cast<int16_t>(g_window_rect.left - g_title_origin_x),
            static_cast<int16_t>(g_window_rect.bottom - g_title_origin_y),
            static_cast<int16_t>(g_window_rect.right - g_title_origin_x)};
  // The text takes the lowest 30 pixels of the area. With a window bottom of 800 and an origin of
  // -80, the area ends at 880 in design coordinates, so the strip runs from 850 to 880 and appears
  // at 770 to 800.
  const screen_rect rect = {static_cast<int16_t>(area.bottom - 30),
                            static_cast<int16_t>(area.left + 15), area.bottom,
                            static_cast<int16_t>(area.right - 2)};
  draw_outlined_text_at(kTextWrapped, 15, kVersionText, 0, design_origin(), rect);
  if (g_deliverable == kDeliverableDirectX)
    draw_outlined_text_at(kTextWrapped, 15, kDirectXLine, 0, design_origin(),
                          offset_screen_rect(rect, -20, 0));
}

void draw_title_proper(int16_t s) {
  draw_background_and_title();
  draw_border_if_cut();
  draw_buttons();
  draw_version_text();
  if (s < kTitleFadedInStep) {
    // The flag is saved and put back, so that only this fill is drawn with it set.
    const uint8_t clip = g_no_clip;
    g_no_clip = 1;
    // The black cover thins out by 1/32 a step: 16 steps before kTitleFadedInStep it is at 0.5,
    // and from that step on it is not drawn.
    fill_rect(g_window_rect, 0, 0, 0, static_cast<float>(kTitleFadedInStep - s) / 32.0f);
    g_no_clip = clip;
  }
}

screen_rect centred_in(int width, int height, screen_rect bounds) {
  // make_screen_rect takes top, left, bottom, right, so height comes before width here.
  return center_screen_rect_in(make_screen_rect(0, 0, height, width), bounds);
}

float clamped(float alpha) { return std::clamp(alpha, 0.0f, 1.0f); }

// Picture 201 spins and shrinks toward the window's centre.
void draw_intro_spinner(int16_t s) {
  float alpha = 0.6f;
  // Fades in over steps 0 to 31 and out from 128: steps 16 and 144 both give 0.3.
  if (s < 32) alpha = 0.6f * s / 32.0f;
  if (s > 127) alpha = 0.6f * (160 - s) / 32.0f;
  // The scale falls from 5 at step 0 through 1 at step 128 to 1/32 at step 159, the last step
  // drawn.
  const double scale = (160 - s) / 32.0;
  const screen_rect square = centred_in(1024, 1024, g_window_rect);
  const screen_rect dest = scale_screen_rect(scale, scale, 0, square);
  const uint8_t clip = g_no_clip;
  g_no_clip = 1;
  set_draw_alpha(clamped(alpha));
  g_draw_rotation = s;
  draw_graphic(pict(kIntroSpinner), {0, 0, 512, 512}, dest, kBlitTinted, 0, 0);
  // The rotation is a global that draw_graphic reads, so it goes back to 0 before the banner or
  // splash is drawn.
  g_draw_rotation = 0;
  g_no_clip = clip;
}

void draw_intro_banner(int16_t s) {
  float alpha = 1.0f;
  // Fades in over steps 32 to 63 and out over 160 to 191, so steps 48 and 176 both give 0.5.
  if (s < 64) alpha = (s - 32) / 32.0f;
  if (s >= 160) alpha = (192 - s) / 32.0f;
  set_draw_alpha(clamped(alpha));
  draw_graphic(pict(kIntroBanner), {0, 0, 145, 540}, centred_in(540, 145, g_window_rect),
               kBlitTinted, 0, 0);
}

void draw_intro_splash(int16_t s) {
  float alpha = 1.0f;
  // The fade-in runs over the same steps as the banner's fade-out, and the two alphas add up to 1:
  // at step 168 the splash has 0.25 and the banner 0.75.
  if (s < 192) alpha = (s - 160) / 32.0f;
  if (s >= 256) alpha = (288 - s) / 32.0f;
  const screen_rect& area = g_game_area_rect;
  const int area_w = area.right - area.left, area_h = area.bottom - area.top;
  int width = 1400, height = 1000;
  if (area_w < 1400 || area_h < 1000) {
    // The smaller ratio keeps the proportions and fits both sides. An area of 1050 x 900 gives
    // 0.75 and a splash of 1050 x 750, which the DirectX build trims to 1048 x 748. The splash is
    // never enlarged beyond 1400 x 1000.
    const double factor = std::min(area_w / 1400.0, area_h / 1000.0);
    width = static_cast<int>(width * factor);
    height = static_cast<int>(height * factor);
    if (g_deliverable == kDeliverableDirectX) {  // its renderer wants sizes in steps of 4
      width -= width % 4;
      height -= height % 4;
    }
  }
  const screen_rect whole = centred_in(width, height, area);
  const int16_t middle = static_cast<int16_t>(whole.left + width / 2);
  set_draw_alpha(clamped(alpha));
  draw_graphic(pict(kSplashLeft), {0, 0, 1000, 700}, {whole.top, whole.left, whole.bottom, middle},
               kBlitTinted, 0, 0);
  set_draw_alpha(clamped(alpha));
  // The right edge is middle + width / 2 and not whole.right, so both halves get the same width
  // even when width is odd.
  draw_graphic(pict(kSplashRight), {0, 0, 1000, 700},
               {whole.top, middle, whole.bottom, static_cast<int16_t>(middle + width / 2)},
               kBlitTinted, 0, 0);
}

}  // namespace

void layout_title_buttons(int16_t window_width, int16_t window_height,
                          screen_rect rects[kTitleButtons]) {
  // Each face keeps its place in the button sheet and is only shifted, so the sheet's spacing
  // becomes the spacing on screen. In a large window the first button lies at top 511, left 918; a
  // window of 1000 x 700 moves it 100 up and 100 left, to 411 and 818.
  for (int i = 0; i < kTitleButtons; ++i) {
    // A 10-pixel gap follows the second button.
    int dx = 910, dy = i < 2 ? 500 : 510;
    if (window_width <= 1100) dx -= 1100 - window_width;
    if (window_height <= 800) dy -= 800 - window_height;
    rects[i] = offset_screen_rect(kButtonSources[i], dy, dx);
  }
}

void keep_title_buttons_inside(screen_rect rects[kTitleButtons], int16_t origin_x,
                               int16_t area_right) {
  int over = 0;
  // Finds the largest overhang past the area's right border, in window coordinates. All buttons
  // then move left by that one amount, which keeps them in a column; they are never moved right.
  for (int i = 0; i < kTitleButtons; ++i)
    over = std::max(over, rects[i].right + origin_x - (area_right - kScreenBorderWidth));
  if (over <= 0) return;
  for (int i = 0; i < kTitleButtons; ++i)
    rects[i] = offset_screen_rect(rects[i], 0, static_cast<int16_t>(-over));
}

int16_t title_button_at(int16_t x, int16_t y) {
  for (int16_t i = 0; i < kTitleButtons; ++i) {
    const screen_rect& r = g_title_button_rects[i];
    // Right edges are exclusive. A face ending at 549 takes clicks down to y 551, and where that
    // margin meets the next face the lower index wins.
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom + kClickMargin) return i;
  }
  return -1;
}

// The span points at a constant array, so it stays valid for the whole run.
std::span<const int16_t> title_pict_numbers() { return kTitlePicts; }

void enter_title_screen() {
  for (const int16_t n : kTitlePicts) load_if_empty(n);
  clear_hint_callouts();
  layout_title_buttons(window_width(), window_height(), g_title_button_rects);
  // The origin has to be known before keep_title_buttons_inside, which uses it to turn design
  // coordinates into window coordinates.
  place_design_area();
  keep_title_buttons_inside(g_title_button_rects, g_title_origin_x, g_game_area_rect.right);
  // Starting from the present position keeps earlier pointer movement from setting off sparkles.
  read_pointer(g_title_last_pointer_x, g_title_last_pointer_y);
  reset_zone_transients();
  reset_all_timers();
  g_game_mode = kModeTitle;
  stop_background_sounds();
}

void return_to_title() {
  flush_graphic_sheets();
  reset_session();  // the scripts of the zone and the sections are freed with the rest
  enter_title_screen();
  // Done after enter_title_screen, which stops the background sounds; the countdown is zeroed so
  // that the update does not start from a count left over from play.
  g_bg_sound_countdown = 0;
  update_background_sound();
}

void leave_title_screen(int16_t loaded) {
  // kFramePicture is left out because the small dialogs use it too. The rest is freed before the
  // scenario is loaded, and the world is set up last, after the scenario header is read.
  for (int16_t n : {kButtonSheet, kBackgroundLeft, kBackgroundRight, kIntroBanner, kSplashLeft,
                    kSplashRight, kIntroSpinner, kTitlePicture})
    free_pict(n);
  load_scen_data();
  read_scen_header();
  init_new_game_world(loaded);
}

void animate_title_screen() {
  if (g_title_intro_step < kTitleIntroOver) ++g_title_intro_step;
  if (g_title_intro_step < kTitleShownStep) return;
  int16_t x = 0, y = 0;
  read_pointer(x, y);
  const int moved = std::max(std::abs(x - g_title_last_pointer_x),
                             std::abs(y - g_title_last_pointer_y));
  // The stored position changes only when a sparkle is made, so slow movement adds up: 3 pixels
  // and then 3 more in the same direction make 6 and pass the limit.
  if (moved < 5) return;
  add_screen_sparkles(1, 1008, 20, 50, 32, 0, 11,
                      {y, x, static_cast<int16_t>(y + 32), static_cast<int16_t>(x + 32)});
  g_title_last_pointer_x = x;
  g_title_last_pointer_y = y;
}

void draw_title_screen() {
  place_design_area();
  const int16_t s = g_title_intro_step;
  // The title is drawn first, so any intro layer still showing lies over it. The spinner runs to
  // step 159, the banner from 32 to 191 and the splash from 160.
  if (s >= kTitleShownStep) draw_title_proper(s);
  if (s < 160) draw_intro_spinner(s);
  if (s >= 32 && s < 192) draw_intro_banner(s);
  if (s >= 160 && s < kTitleFadedInStep) draw_intro_splash(s);
  reset_draw_state();
}

void click_title_screen(int16_t code, int16_t x, int16_t y) {
  if (g_title_intro_step < kTitleShownStep) {
    g_title_intro_step = kTitleIntroOver;  // skipping the intro presses nothing
    return;
  }
  // Tested after the intro check, so this code can still skip the intro but never presses a
  // button.
  if (code == 200) return;
  place_design_area();
  // Button rectangles are in design coordinates: with an origin of -50, a click at window x 1000
  // is tested at 1050.
  const int16_t button = title_button_at(static_cast<int16_t>(x - g_title_origin_x),
                                         static_cast<int16_t>(y - g_title_origin_y));
  if (button < 0) return;
  play_sound(209, 255);
  switch (button) {
    case kTitleNewParty:
      open_party_window(kPartyCreate);
      break;
    case kTitleLoadGame:
      open_save_load_screen(1, g_ui_state);
      break;
    case kTitleEditor:
      // Both pictures have to be in their slots before the choice panel opens; load_if_empty does
      // nothing when they already are.
      load_if_empty(kFramePicture);
      load_if_empty(kTypeRows);
      open_choice_panel(g_settings.char_editing <= 0 ? kChoiceEditorFirst : kChoiceEditorUsing, 0);
      break;
    case kTitleInstructions:
      open_notebook(g_ui_state, 2, 0);
      break;
    case kTitleSettings:
      open_settings_window(0);
      break;
    case kTitleMedals:
      open_medals_screen();
      break;
    case kTitleQuit:
      end_program();
      wait_ms(1000);
      break;
    default:
      break;
  }
}

KEEP_SESSION_STATE(g_title_hover, g_title_last_pointer_x, g_title_last_pointer_y);
// The intro plays once per run: coming back to the title shows the finished title at once.
KEEP_RUN_STATE(g_title_intro_step);
// enter_title_screen computes all of these from the window size, and the origin is worked out
// again at each draw and button click.
KEEP_LOADED_STATE(g_title_origin_x, g_title_origin_y, g_title_button_rects);
