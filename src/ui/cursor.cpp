/*
 * Chooses and draws the mouse pointer for one frame. draw_cursor reads the pointer position, has
 * current_cursor_situation gather the relevant globals into a plain struct, and hands that struct
 * to cursor_cell_for, which decides from its fields alone. A new rule therefore needs a field
 * filled in the one and tested in the other. The chosen cell is drawn at the pointer unless an
 * item is carried, which then takes its place.
 */
#include "ui/cursor.h"

#include <cstdio>

#include "platform/platform.h"
#include "rules/combat_rounds.h"
#include "rules/move_commands.h"
#include "rules/player_orders.h"
#include "rules/threat_memory.h"
#include "shell/drawing.h"
#include "shell/frame_draw.h"  // g_hover_who, g_picture_slots
#include "shell/item_draw.h"
#include "shell/map_clicks.h"
#include "shell/startup.h"  // g_window_rect
#include "ui/text_draw.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/items.h"
#include "world/map_geometry.h"
#include "world/map_objects.h"
#include "world/utilities.h"
#include "world/who.h"

int16_t g_cursor_cell = kCursorPointer;

namespace {

constexpr int16_t kCursorPicture = 136;
constexpr int16_t kCellSize = 36;
constexpr int16_t kOverhang = 12;  // the pointer may reach this far past the window's edges

bool in_combat(int16_t mode) { return mode == kModeCombat; }

// The cells of the free-play states (0, 1, 6, 8, 9 and above 10).
int16_t free_play_cell(const cursor_situation& s, int16_t attack, int16_t no_attack) {
  if (s.modal_screen_open) return kCursorPointer;
  int16_t cell = kCursorPointer;
  if (s.target_kind == 1 || (s.target_kind == 2 && s.target_usable)) cell = kCursorUse;
  if (in_combat(s.game_mode) && s.target_is_actor) cell = kCursorSelf;
  if (s.game_mode == kModeTown && s.target_is_active_char) cell = kCursorSelf;
  // Busy combat takes back whatever was picked above. The walk cell replaces only the plain
  // pointer, so a usable object or the actor's own figure keeps its cell on walkable ground.
  if (in_combat(s.game_mode) && s.busy)
    cell = kCursorPointer;
  else if (in_combat(s.game_mode) && cell == kCursorPointer && s.has_actor && s.walkable)
    cell = kCursorWalk;
  // Comes last, so a hostile character overrides the use cell and even the busy pointer. Outdoors
  // may_attack is false, which leaves the refused cell.
  if (s.target_kind == 1 && s.target_hostile) {
    const bool may_attack = s.game_mode == kModeTown ||
                            (in_combat(s.game_mode) && s.has_actor && s.target_foe_of_actor);
    cell = may_attack ? attack : no_attack;
  }
  return cell;
}

screen_rect grown(screen_rect r, int by) {
  return make_screen_rect(r.top - by, r.left - by, r.bottom + by, r.right + by);
}

}  // namespace

// Tests where the pointer is at the call. With origin top 100, left 50 and rect {10, 20, 30, 60},
// x must be 70..109 and y 110..129.
bool mouse_in_rect(draw_origin origin, screen_rect rect) {
  int x = 0, y = 0;
  kit::get_pointer(x, y);
  return point_in_int_rect(x, y, rect.top + origin.top, rect.left + origin.left,
                           rect.bottom + origin.top, rect.right + origin.left);
}

int16_t cursor_cell_for(const cursor_situation& s) {
  // The attack cell and the refused-attack cell of this frame; the last rule that applies wins.
  int16_t attack = kCursorAttack, no_attack = kCursorNoAttack;
  if (in_combat(s.game_mode) && s.actor_is_party_member && s.actor_uses_missile)
    attack = kCursorMissile, no_attack = kCursorNoMissile;
  if (in_combat(s.game_mode) && s.actor_is_party_member && s.ui_state == kUiTargetCreature)
    attack = kCursorAim, no_attack = kCursorNoAim;

  // Both guards stand before the UI state, so outside the three play modes, or with nobody active,
  // no targeting state can change the plain pointer.
  if (s.game_mode != kModeOutdoors && s.game_mode != kModeTown && s.game_mode != kModeCombat)
    return kCursorPointer;
  if (s.no_active_pc) return kCursorPointer;
  switch (s.ui_state) {
    case kUiTargetFriend:
      if (s.target_kind != 1) return kCursorPointer;
      return s.target_foe_of_leader ? kCursorEnemy : kCursorUse;
    case kUiTargetCreature:
    case kUiTargetCreatureAlt:
      // Friend or foe makes no difference here; hostility to the party is weighed only in
      // free_play_cell.
      return s.target_kind == 1 ? attack : kCursorPointer;
    case 5:  // an ability waits for a map object
      return s.target_kind == 2 && s.target_usable ? kCursorUse : kCursorPointer;
    case kUiTargetSpaceLetters:
      return kCursorUse;
    case kUiInventory:
      return kCursorPointer;
    default:
      return free_play_cell(s, attack, no_attack);
  }
}

cursor_situation current_cursor_situation(int16_t x, int16_t y) {
  // Zero-initialised, so every flag whose branch below is skipped reads as false.
  cursor_situation s{};
  s.game_mode = g_game_mode;
  s.ui_state = g_ui_state;
  s.modal_screen_open = is_modal_screen_open();
  s.no_active_pc = no_active_pc();
  const int16_t t = g_hover_who;
  s.target_kind = classify_who(t);
  const int16_t actor = g_cur_actor;
  s.has_actor = actor >= 0 && actor < kCharSlots;
  s.actor_is_party_member = actor >= 0 && actor < kPartySlots && char_slot_ok(actor);
  // The && keeps g_chars from being indexed when there is no actor (-1) or the actor is outside
  // the party slots.
  s.actor_uses_missile = s.actor_is_party_member && g_chars[actor].attack_mode != 0;
  if (s.target_kind == 1) {
    s.target_is_actor = s.has_actor && t == actor;
    s.target_is_active_char = g_active_char >= 0 && t == g_active_char;
    s.target_hostile = is_hostile_to_party(t);
    s.target_foe_of_actor = s.has_actor && chars_are_enemies(t, actor);
    s.target_foe_of_leader = chars_are_enemies(t, first_active_pc());
  } else if (s.target_kind == 2) {
    // A hover number of kind 2 is offset by kWhoObjectBase, while one of kind 1 serves directly as
    // a character slot.
    s.target_usable = object_is_usable(g_map_objects[t - kWhoObjectBase]);
  }
  if (in_combat(s.game_mode)) {
    s.busy = game_is_busy();
    if (s.has_actor && !s.busy) {
      const location spot = screen_to_world(x, y);
      // Integer division rounds down to the corner of a 64-unit square: 200 becomes 192. The x
      // test comes first and skips the lookup for a point that is not on the map.
      s.walkable = spot.x > 0 && !loc_is_obstructed(spot.x / 64 * 64, spot.y / 64 * 64);
    }
  }
  return s;
}

void draw_cursor() {
  int px = 0, py = 0;
  kit::get_pointer(px, py);
  // Stays set for all the drawing below and is cleared at the end; an early return in between
  // would leave it on for later drawing.
  g_no_clip = 1;
  const cursor_situation situation =
      current_cursor_situation(static_cast<int16_t>(px), static_cast<int16_t>(py));
  // Must precede the item test below, so that the ordinary cell appears in the same frame in which
  // the item is dropped.
  if (situation.no_active_pc && in_game_mode()) g_carried_item.item_type = -1;  // nobody to hold it
  g_cursor_cell = cursor_cell_for(situation);

  const screen_rect bounds = grown(g_window_rect, kOverhang);
  screen_rect where{};
  if (g_carried_item.item_type < 0) {
    where = move_screen_rect_inside(make_screen_rect(py - 1, px - 1, py + 35, px + 35), bounds);
    // Cells are 36 wide with one pixel between them, hence the step of 37: cell 3 starts at column
    // 112.
    const auto left = static_cast<int16_t>(37 * g_cursor_cell + 1);
    draw_graphic(g_picture_slots[kCursorPicture], make_screen_rect(1, left, 1 + kCellSize, left + kCellSize),
                 where, kBlitTinted, 0, 0);
  } else {
    where = move_screen_rect_inside(make_screen_rect(py - 14, px - 14, py + 22, px + 22), bounds);
    draw_held_item(where);
  }
  // The preview length is one more than the number shown: 5 gives "Walk: 4", and 1 shows nothing.
  if (g_move_preview_len > 1) {
    char text[32];
    std::snprintf(text, sizeof text, "Walk: %d", g_move_preview_len - 1);
    draw_outlined_text(kTextWrapped, 12, text, 0,
                       make_screen_rect(where.top + 4, where.left + 24, where.bottom + 4, where.right + 74));
  }
  g_no_clip = 0;
}
