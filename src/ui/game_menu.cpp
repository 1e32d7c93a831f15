// The game menu.
#include "ui/game_menu.h"

#include "platform/platform.h"
#include "shell/drawing.h"
#include "shell/frame_draw.h"
#include "shell/frame_loop.h"
#include "shell/save_thumbnail.h"
#include "shell/sound.h"
#include "ui/confirm_dialog.h"
#include "ui/notebook.h"
#include "ui/save_load_screen.h"
#include "ui/screen_layout.h"
#include "ui/screens.h"
#include "ui/settings_window.h"
#include "ui/text_draw.h"
#include "ui/window_frames_draw.h"
#include "ui/window_slots.h"
#include "world/game_state.h"
#include "world/pictures.h"
#include "world/saved_games.h"
#include "world/utilities.h"

namespace {

constexpr int16_t kPanelPicture = 140;
constexpr int16_t kButtonPicture = 203;
constexpr screen_rect kTitleRect = {13, 10, 37, 440};
constexpr int16_t kFirstButtonCode = 100;
constexpr int16_t kInstructionsPage = 2;
constexpr int16_t kInstructionsEntry = 2;

enum menu_button : int16_t {
  kBackToGame = 0,
  kUnusedFirst = 1,
  kSave = 2,
  kLoad = 3,
  kUnusedSecond = 4,
  kSettings = 5,
  kKeyboard = 6,
  kInstructions = 7,
  kBackToTitle = 8,
  kQuit = 9,
};

kit::KGraphic*& pict(int16_t n) { return g_picture_slots[n]; }

// close_game_menu empties only the button picture's slot, so a reopened menu loads that one again
// and reuses the panel picture if it is still there.
void load_if_empty(int16_t n) {
  if (pict(n) == nullptr) load_pict(pict(n), n);
}

// What a button does once the menu is closed (UI state 0).
void act(int16_t button) {
  // Runs after close_game_menu, so the g_ui_state handed to the screens here is already kUiNone.
  // kBackToGame has no case of its own, because closing the menu was all it had to do.
  switch (button) {
    case kSave:
      open_save_load_screen(kSaveScreenSave, g_ui_state);
      break;
    case kLoad:
      open_save_load_screen(kSaveScreenLoad, g_ui_state);
      break;
    case kSettings:
      open_settings_window(kSettingsOptionsPage);
      break;
    case kKeyboard:
      open_settings_window(kSettingsKeyboardPage);
      break;
    case kInstructions:
      open_notebook(kUiNone, kInstructionsPage, 0);
      g_notebook_selected = kInstructionsEntry;
      refresh_notebook_page();
      break;
    case kBackToTitle:
      open_confirm_dialog(g_ui_state, kConfirmBackToTitle, 0);
      break;
    case kQuit:
      open_confirm_dialog(g_ui_state, is_combat() ? kConfirmQuitInCombat : kConfirmQuitOrSave, 0);
      break;
    default:
      break;
  }
}

}  // namespace

void open_game_menu() {
  if (!world_view_has_focus()) return;
  capture_save_thumbnail();
  load_if_empty(kPanelPicture);
  load_if_empty(kButtonPicture);
  g_ui_state = kUiGameMenu;
  open_window(kWinGameMenu, kMediumPanelSize.right, kMediumPanelSize.bottom);
}

void close_game_menu() {
  g_ui_state = kUiNone;
  reset_all_timers();
  delete pict(kButtonPicture);
  // load_if_empty tests this pointer, so it must be null after the delete, or the next opening
  // would draw from freed memory.
  pict(kButtonPicture) = nullptr;
  close_window(kWinGameMenu);
}

void click_game_menu(int16_t code, int16_t x, int16_t y) {
  for (int16_t i = 0; i < kMenuButtons; ++i) {
    const bool hit = (code == -1 && point_in_rect(x, y, g_menu_button_rects[i])) ||
                     code == kFirstButtonCode + i;
    if (!hit) continue;
    // The two unused buttons return before anything is closed, so pressing one leaves the menu
    // open and plays no sound.
    if (i == kUnusedFirst || i == kUnusedSecond) return;
    // Closing comes before acting because it sets g_ui_state to kUiNone. Done afterwards, it would
    // wipe out the state of a screen that act had just opened.
    close_game_menu();
    act(i);
    play_sound(16, 255);
  }
}

void draw_game_menu(screen_rect origin) {
  const draw_origin at = {origin.top, origin.left};
  draw_window_background(kBackgroundMediumPanel, origin);
  draw_text_in_rect_at("Quellan 3", kTextCentred, 24, 31, 27, 27, at, kTitleRect);
  for (int i = 0; i < kMenuButtons; ++i) {
    const screen_rect& button = g_menu_button_rects[i];
    // The button pictures are stacked 29 rows apart, each 28 rows tall and 277 columns wide, so
    // button 3 has top 88 and bottom 116. The destination has the same size, so nothing is scaled.
    const screen_rect source = make_screen_rect(1 + 29 * i, 279, 29 + 29 * i, 556);
    const screen_rect place =
        make_screen_rect(button.top + 1, button.left + 27, button.top + 29, button.left + 304);
    draw_graphic_at(pict(kButtonPicture), kBlitTinted, 0, at, source, place);
  }
  reset_draw_state();
}
