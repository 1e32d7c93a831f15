#include "ui/window_slots.h"

#include "rules/move_commands.h"
#include "rules/movement_tick.h"
#include "shell/frame_draw.h"
#include "shell/game_area.h"
#include "shell/map_clicks.h"
#include "shell/startup.h"
#include "ui/action_bar.h"
#include "ui/choice_panel.h"
#include "ui/confirm_dialog.h"
#include "ui/encounter_window.h"
#include "ui/game_menu.h"
#include "ui/inventory_screen.h"
#include "ui/map_window.h"
#include "ui/medals_screen.h"
#include "ui/message_log.h"
#include "ui/party_window.h"
#include "ui/picture_pages.h"
#include "ui/roster_panels.h"
#include "ui/save_load_screen.h"
#include "ui/screens.h"
#include "ui/spell_choice.h"
#include "ui/world_map.h"
#include "ui/scroll_bar.h"
#include "ui/settings_window.h"
#include "ui/text_entry_dialog.h"
#include "ui/title_screen.h"
#include "ui/training_screen.h"
#include "world/game_state.h"
#include "world/map_geometry.h"
#include "world/session_state.h"
#include "world/utilities.h"

int16_t g_window_kinds[kWindowSlots];
int16_t g_window_shown[kWindowSlots];
screen_rect g_window_rects[kWindowSlots];
deferred_click g_deferred_click = {-1, -1};

namespace {

constexpr int16_t kAnyState = -1;
constexpr int16_t kLastKind = 39;

// A modal screen: the UI state in which it takes clicks, its drawing and click operations, and
// the scroll bar that gets the first look at a click.
struct modal_screen {
  int16_t kind;
  int16_t ui_state;
  void (*draw)(screen_rect);
  void (*click)(int16_t key, int16_t x, int16_t y);
  scroll_bar_record* bar;
};

constexpr modal_screen kModalScreens[] = {
    {kWinSaveLoad, kUiSave, draw_save_load_screen, click_save_load_screen, nullptr},
    {kWinInventory, kUiInventory, draw_inventory_screen,
     [](int16_t key, int16_t x, int16_t y) { click_inventory_screen(key, 0, x, y); }, nullptr},
    {kWinConfirm, kUiConfirm, draw_confirm_dialog, click_confirm_dialog, nullptr},
    {kWinTextEntry, kUiTextEntry, draw_text_entry_dialog, click_text_entry_dialog, nullptr},
    {kWinGameMenu, kUiGameMenu, draw_game_menu, click_game_menu, nullptr},
    {kWinChoicePanel, kUiChoice, draw_choice_panel, click_choice_panel, nullptr},
    {kWinEncounter, kUiSpecial, draw_encounter_dialog, click_encounter_dialog, nullptr},
    {kWinTraining, kUiTraining, draw_training_screen, click_training_screen, &g_training_scroll_bar},
    {kWinTalk, kUiTalk, draw_talk_window, click_talk_window, nullptr},
    {kWinNotebook, kUiNotebook, draw_notebook_window, click_notebook_window, &g_notebook_scroll_bar},
    {kWinShop, kUiShop, draw_shop_window, click_shop_window, &g_shop_scroll_bar},
    {kWinSpellChoice, kUiSpellChoice, draw_spell_choice_window, click_spell_choice_window, nullptr},
    {kWinMedals, kAnyState, draw_medals_screen, click_medals_screen, nullptr},
    {kWinWorldMap, kAnyState, draw_world_map, click_world_map, nullptr},
    {kWinPicturePages, kUiPicturePages, draw_picture_pages, click_picture_pages, nullptr},
    {kWinSettings, kUiSettings, draw_settings_window, click_settings_window, nullptr},
    {kWinPartyEdit, kUiPartyEdit, draw_party_window, click_party_window, nullptr},
};

const modal_screen* find_modal(int16_t kind) {
  for (const modal_screen& screen : kModalScreens)
    if (screen.kind == kind) return &screen;
  return nullptr;
}

bool takes_state(const modal_screen& screen, int16_t state) {
  if (screen.ui_state == kAnyState) return true;
  if (screen.kind == kWinSaveLoad) return state == kUiSave || state == kUiLoad;
  return screen.ui_state == state;
}

bool holds(const screen_rect& r, int x, int y) {
  return r.left <= x && x < r.right && r.top <= y && y < r.bottom;
}

// A slot that may take a click at the point: in use, shown, a known kind, holding the point.
// Gives the point relative to the window's top-left corner.
bool slot_offered(int slot, int16_t x, int16_t y, int16_t& rx, int16_t& ry) {
  const int16_t kind = g_window_kinds[slot];
  const screen_rect& r = g_window_rects[slot];
  if (kind < 0 || kind > kLastKind || g_window_shown[slot] <= 0 || !holds(r, x, y)) return false;
  rx = static_cast<int16_t>(x - r.left);
  ry = static_cast<int16_t>(y - r.top);
  return true;
}

bool is_placing_panel(int16_t state) { return state == kUiPlaceMap || state == kUiPlaceRoster; }

}  // namespace

void init_window_slots() {
  for (int slot = 0; slot < kWindowSlots; ++slot) {
    g_window_shown[slot] = 0;
    g_window_kinds[slot] = -1;
    g_window_rects[slot] = {-1, -1, -1, -1};
  }
  for (int16_t slot = 0; slot <= 4; ++slot) g_window_kinds[slot] = slot;
  g_window_kinds[10] = kWinMapTitle;
  g_window_kinds[11] = kWinMapContents;
  g_window_kinds[12] = kWinActionBar;
}

void open_window(int16_t kind, int16_t width, int16_t height) {
  g_move_preview_len = -1;
  g_move_preview_target = -1;
  g_move_preview_tile.x = -1;
  for (int slot = kFirstModalSlot; slot < kWindowSlots; ++slot) {
    if (g_window_kinds[slot] != -1) continue;
    g_window_kinds[slot] = kind;
    g_window_shown[slot] = 1;
    const int16_t left = static_cast<int16_t>(
        static_cast<int16_t>(g_window_rect.right - g_window_rect.left - width) / 2);
    const int16_t top = static_cast<int16_t>(
        static_cast<int16_t>(g_window_rect.bottom - g_window_rect.top - height) / 2);
    g_window_rects[slot] = {top, left, static_cast<int16_t>(top + height),
                            static_cast<int16_t>(left + width)};
    return;
  }
}

void close_window(int16_t kind) {
  for (int slot = 0; slot < kWindowSlots; ++slot) {
    if (g_window_kinds[slot] != kind) continue;
    g_window_kinds[slot] = -1;
    g_window_shown[slot] = 0;
  }
}

screen_rect get_window_rect(int16_t kind) {
  for (int slot = 0; slot < kWindowSlots; ++slot)
    if (g_window_kinds[slot] == kind) return g_window_rects[slot];
  return {0, 0, 0, 0};
}

void draw_windows() {
  for (int slot = 0; slot < kWindowSlots; ++slot) {
    const int16_t kind = g_window_kinds[slot];
    if (kind < 0 || kind > kLastKind || g_window_shown[slot] <= 0) continue;
    const screen_rect rect = g_window_rects[slot];
    // The roster, the character panels and the map window give way to a cutscene.
    const bool panel = kind <= 4 || kind == kWinMapTitle || kind == kWinMapContents;
    if (panel && g_cutscene_mode) continue;
    if (kind == kWinRosterTitle) {
      draw_roster(rect);
    } else if (kind <= 4) {
      draw_char_panel(static_cast<int16_t>(kind - 1), rect);
    } else if (kind == kWinMapTitle) {
      draw_map_title_bar(rect);
    } else if (kind == kWinMapContents) {
      draw_map_window(rect);
    } else if (kind == kWinActionBar) {
      draw_action_bar(rect);
    } else if (kind == kWinTalk && g_ui_state == kUiNone) {
      close_window(kWinTalk);  // a conversation left open after its state ended
    } else if (const modal_screen* screen = find_modal(kind)) {
      screen->draw(rect);
    }
  }
}

int16_t click_windows_slot(int16_t x, int16_t y) {
  if (g_cutscene_mode) return -1;
  const int16_t state = g_ui_state;
  for (int16_t slot = kWindowSlots - 1; slot >= 0; --slot) {
    int16_t rx = 0, ry = 0;
    if (!slot_offered(slot, x, y, rx, ry)) continue;
    const int16_t kind = g_window_kinds[slot];
    switch (kind) {
      case kWinRosterTitle:
      case kWinMapTitle:
      case kWinMapContents: {
        // While a panel is being placed the panels take nothing and the search stops.
        if (is_placing_panel(state)) return -1;
        bool taken = false;
        if (kind == kWinRosterTitle)
          taken = click_roster(rx, ry);
        else if (kind == kWinMapTitle)
          taken = click_map_title_bar(rx, ry);
        else
          taken = click_map_window(rx, ry);
        return taken ? slot : -1;
      }
      case 1:
      case 2:
      case 3:
      case 4:
        return click_char_panel(static_cast<int16_t>(kind - 1), -1, rx, ry) ? slot : -1;
      case kWinActionBar:
        if (click_scroll_bar(g_log_scroll_bar, x, y)) return slot;
        if (click_action_bar(-1, rx, ry)) return slot;
        continue;  // not taken: the windows below get their turn
      default:
        break;
    }
    const modal_screen* screen = find_modal(kind);
    if (screen == nullptr || !takes_state(*screen, state)) continue;
    if (screen->bar != nullptr && click_scroll_bar(*screen->bar, x, y)) {
      if (kind == kWinNotebook) refresh_notebook_page();
      return slot;
    }
    screen->click(-1, rx, ry);
    return slot;
  }
  return -1;
}

bool click_windows(int16_t x, int16_t y) { return click_windows_slot(x, y) >= 0; }

bool right_click_windows(int16_t x, int16_t y) {
  for (int16_t slot = kWindowSlots - 1; slot >= 0; --slot) {
    int16_t rx = 0, ry = 0;
    if (!slot_offered(slot, x, y, rx, ry)) continue;
    const int16_t kind = g_window_kinds[slot];
    if (kind == kWinActionBar) {
      if (g_cutscene_mode) return false;
      if (right_click_action_bar(rx, ry)) return true;
    } else if (kind == kWinInventory && g_ui_state == kUiInventory) {
      right_click_inventory_screen(rx, ry);
      return true;
    }
  }
  return false;
}

void handle_left_click(int16_t x, int16_t y) {
  // The pointer's hot spot lies 3 pixels above and left of where the drawn pointer points.
  handle_left_click_at(static_cast<int16_t>(x + 3), static_cast<int16_t>(y + 3));
}

// The steps both buttons share before the map: a click outside the game area is ignored, the
// topmost window that answers takes it, and on the title screen it goes to the title buttons.
// True when one of them took the click.
static bool click_taken_before_map(int16_t x, int16_t y, bool (*windows)(int16_t, int16_t)) {
  if (!holds(g_game_area_rect, x, y)) return true;
  if (windows(x, y)) return true;
  if (g_game_mode != kModeTitle) return false;
  if (g_ui_state == kUiNone) click_title_screen(-1, x, y);
  return true;
}

// The UI states in which a click on the map acts there: free play and the target prompts.
static bool map_takes_clicks(int16_t state) {
  return state == kUiNone || state == kUiTargetFriend || state == kUiTargetCreature ||
         state == kUiTargetSpace || state == kUiTargetSpaceLetters;
}

// The map click both buttons share: the point becomes a world position and the map acts there.
// A left click needs a tile or a creature or object under the point; a right click does not.
static void click_map(int16_t x, int16_t y, bool left) {
  const location spot = screen_to_world(x, y);
  if (left && spot.x <= 0 && find_target_at_point(x, y) < 0) return;
  act_at_map_spot(-1, x, y, spot.x, spot.y);
}

void handle_left_click_at(int16_t x, int16_t y) {
  if (click_taken_before_map(x, y, click_windows)) return;
  if (!in_game_mode()) return;
  // A click cancels a letter prompt and then acts as a free-play click.
  if (g_ui_state == kUiAskLetter || g_ui_state == kUiUseLetter) g_ui_state = kUiNone;
  if (is_placing_panel(g_ui_state)) {
    g_ui_state = kUiNone;  // the panel stays where it was last placed
    return;
  }
  if (!map_takes_clicks(g_ui_state)) return;
  if (g_cutscene_mode) {
    g_cutscene_skip = 1;
    return;
  }
  if (g_walk_in_progress) {
    g_deferred_click = {x, y};
    return;
  }
  click_map(x, y, true);
}

void handle_right_click(int16_t x, int16_t y) {
  if (click_taken_before_map(x, y, right_click_windows)) return;
  if (g_game_mode != kModeOutdoors && !is_combat()) return;
  if (is_modal_screen_open() || g_cutscene_mode) return;
  if (map_takes_clicks(g_ui_state)) click_map(x, y, false);
}

KEEP_SESSION_STATE(g_deferred_click);
// Start-up sets the slots up: they go back to that, not to empty.
KEEP_SESSION_STATE([] { init_window_slots(); });
