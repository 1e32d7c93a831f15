/*
 * Draws items and writes the lines of their help box. Each icon comes through item_icon_source,
 * which finds the item's sheet and cell; draw_floor_item takes the ground icon, while the pack,
 * action-bar, pointer and held drawings share draw_inven_icon. Drawings that offer help call
 * add_item_help, which checks the game state and the pointer, begins the mouseover box and has
 * build_item_help append the lines. Two pieces of shared state need care: the ability engine,
 * borrowed to describe an item's ability and reset afterwards, and the rotation, tint and alpha
 * that draw_floor_item sets and then resets.
 */
#include "shell/item_draw.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/platform.h"  // get_pointer
#include "rules/ability_descriptions.h"
#include "rules/ability_engine.h"
#include "script/text_libraries.h"
#include "shell/drawing.h"
#include "shell/keys.h"
#include "shell/settings.h"
#include "shell/sprite_cache.h"
#include "ui/mouseover.h"
#include "ui/text_draw.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/game_state.h"
#include "world/inventory.h"
#include "world/item_tables.h"
#include "world/map_geometry.h"
#include "world/party_record.h"
#include "world/sight.h"
#include "world/utilities.h"

// ---- Help lines -----------------------------------------------------------------------------

namespace {

// The text column of an item's help: the width the shop gives its skill boxes, which lets the
// longest help lines ("This is not your property. ...") wrap into two or three rows.
constexpr int16_t kItemHelpWidth = 230;

// The format must hold exactly one %s, which s fills. A line longer than kMouseoverLineBytes is
// cut, not overrun.
void help_line(const char* format, const char* s) {
  char line[kMouseoverLineBytes];
  std::snprintf(line, sizeof line, format, s);
  add_mouseover_line(line);
}

void text_line(int16_t library, int16_t string) {
  char text[512];
  get_text_string(library, string, text);
  add_mouseover_line(text);
}

// The key picks the wording: 0 to 99 is a string of text library 3, giving "+2 to ... .", and 200
// to 223 is an entry of kModifierHelp, itself a format that takes the amount. Other keys add no
// line.
void modifier_line(int16_t key, int16_t addition) {
  char amount[16];
  // The format writes the sign and the absolute value follows, so -3 gives "-3" and 0 gives "+0".
  std::snprintf(amount, sizeof amount, addition < 0 ? "-%d" : "+%d", std::abs(addition));
  if (key >= 0 && key <= 99) {
    char stat[512];
    get_text_string(3, key, stat);
    std::string line = std::string(amount) + " to " + stat + ".";
    add_mouseover_line(line.c_str());
  } else if (key >= 200 && key <= 223) {
    help_line(kModifierHelp[key - 200], amount);
    if (key == 202 && addition < 0) add_mouseover_line("Encumbers mages.");
  }
}

}  // namespace

// Appends only: the caller must have begun the box. An item without a definition adds nothing, and
// the order of the checks is the order of the lines on screen.
void build_item_help(const item_record& item, bool show_ability, int16_t ch, int16_t) {
  const item_def* d = item_def_of(item);
  if (d == nullptr) return;
  add_mouseover_line(d->name);

  char value[32] = "", weight[32] = "", line[kMouseoverLineBytes];
  if (item_sale_price(item) > 0) std::snprintf(value, sizeof value, "Value: %d.", item_value(item));
  // Weights count tenths of a pound: 30 prints "3 lbs." and 25 prints "2.5 lbs.". Below 10 the
  // weight text stays empty.
  const int32_t w = item_weight(item);
  if (w % 10 == 0 && w >= 10) {
    std::snprintf(weight, sizeof weight, "Weight: %d lbs.", static_cast<int>(w / 10));
  } else if (w > 10) {
    std::snprintf(weight, sizeof weight, "Weight: %d.%d lbs.", static_cast<int>(w / 10), static_cast<int>(w % 10));
  }
  const int shown = d->charges == 0 ? 0 : item.amount;
  if (item_is_stackable(item) && d->ability < 0) {
    std::snprintf(line, sizeof line, "%s %s Amount: %d. ", value, weight, shown);
  } else if (d->charges > 0) {
    std::snprintf(line, sizeof line, "%s %s Charges: %d. ", value, weight, shown);
  } else {
    std::snprintf(line, sizeof line, "%s %s", value, weight);
  }
  // With neither value nor weight the plain format leaves a single space, which must not become a
  // blank line in the box.
  if (std::strlen(line) > 2) add_mouseover_line(line);

  if (d->usable_each_day) {
    add_mouseover_line((item.flags & kItemFlagUsedToday) ? "Rest to use this item again."
                                                         : "Can use this once before resting.");
  }
  if (item.flags & kItemFlagBlessed) add_mouseover_line("Is blessed!");
  if (d->extra_description >= 0) text_line(5, clamp_to_short(d->extra_description + 200));
  const int16_t protection = item_protection(item);
  if (protection > 0) {
    std::snprintf(line, sizeof line, "Armor: +%d%%", protection);
    add_mouseover_line(line);
  }
  if (item_is_quest_item(item)) add_mouseover_line("This is a major artifact. It can't be dropped or sold.");
  if (item.item_type == 491) add_mouseover_line("When this item is in your pack, press the Star button to read it.");
  // A negative key marks one of the four modifier slots as empty; a filled slot may follow an
  // empty one, so the loop doesn't stop early.
  for (int i = 0; i < 4; ++i) {
    if (d->stats_to_affect[i] >= 0) modifier_line(d->stats_to_affect[i], d->stats_addition[i]);
  }
  if (d->ability >= 0 && d->ability < kNumAbilityDefs) {
    const char* name = g_ability_defs[d->ability].name;
    // The ability is described as the character's own attack only for varieties 12 and 19, and
    // only when ch is a real character; otherwise the engine is given the item alone.
    const bool attack = (d->variety == 19 || d->variety == 12) && show_ability && char_slot_used(ch);
    help_line(attack || item_is_weapon(item) ? "Basic Attack: %s" : "Ability: %s", name);
    // The engine describes it: as the character's attack with this weapon, or for the item
    // alone. It is only borrowed while it is idle.
    if (!g_abil_in_use) {
      // The engine is reset before the borrowing so that nothing from an earlier ability colours
      // the description, and again afterwards so that this item's ability isn't left set in it.
      reset_abil_engine();
      if (attack) {
        set_abil_user(ch);
        set_abil_weapon(item);
      } else {
        set_abil_item(item);
      }
      ability_used = d->ability;
      abil_place_in_mouseover(0, 0, 0);
      reset_abil_engine();
    }
  }
  if (item.flags & kItemFlagNotYours) {
    add_mouseover_line("This is not your property. You can't take it when a friendly character can see you.");
  }
}

// Works as a row of gates: the ability engine, then the screen that is open, then the pointer. The
// box is begun only once all have passed, so calling this for each cell drawn leaves the box alone
// except for the cell under the pointer.
void add_item_help(const item_record& item, int16_t ch, const screen_rect& region, bool compare) {
  if (g_game_mode == kModeOutdoors) {
    reset_abil_engine();
  } else if ((g_game_mode == kModeTown || is_combat()) && g_abil_in_use) {
    return;  // the box belongs to the ability being aimed
  }
  if (g_ui_state != kUiNone && g_ui_state != kUiInventory && g_ui_state != kUiShop) return;
  int px = 0, py = 0;
  kit::get_pointer(px, py);
  if (!point_in_rect(px, py, region)) return;
  begin_mouseover(&region, nullptr, kMouseoverAbove, kItemHelpWidth);
  // A skill on offer travels as an item record whose amount is the skill's number, not a count.
  // Its name is string amount of library 3; the description is string amount + 100 there for
  // numbers below 40 (5 gives 105), and string amount + 11 of library 12 from 40 up (40 gives 51).
  if (item.item_type == kSkillPseudoItem) {
    text_line(3, item.amount);
    if (item.amount < 40) {
      text_line(3, clamp_to_short(item.amount + 100));
    } else {
      text_line(12, clamp_to_short(item.amount + 11));
    }
    add_mouseover_line("(You can pay a trainer once to learn this skill and once to improve it.)");
    return;
  }
  build_item_help(item, true, ch, -1);
  if (!compare || !char_slot_used(ch)) return;
  // The variety decides which equipment slot the item would take. Varieties without a slot, and
  // slots holding nothing, end the help without a comparison.
  const int16_t slot = variety_equip_slot(item_variety(item));
  if (slot < 0 || slot >= kCharItemSlots) return;
  const item_record& equipped = g_chars[ch].items[slot];
  if (equipped.item_type < 0) return;
  add_mouseover_line("Currently Using:");
  build_item_help(equipped, true, ch, slot);
}

// ---- Drawing ---------------------------------------------------------------------------------

namespace {

constexpr int16_t kIconSize = 36;
constexpr float kFloorGlowAlpha = 0.8f;
// In map units of 256 to a tile, so five tiles.
constexpr int32_t kFloorGlowRange = 1280;
constexpr float kBounceDegrees = 8.0f;
constexpr int16_t kChargeFontSize = 9;
constexpr int16_t kPointerFontSize = 10;
// The use button under a pack cell and the bindings of the action-bar buttons.
constexpr int16_t kUseButtonTop = 27, kUseButtonLeft = -2, kUseButtonSize = 19;
constexpr int16_t kSwitchAttackBinding = 21;   // buttons 0 and 1
constexpr int16_t kQuickUseBindingBase = 2;    // button b uses binding b + 2

// Takes top and left, then height and width, in that order; the edges are narrowed to 16 bits.
screen_rect rect_at(int32_t top, int32_t left, int32_t height, int32_t width) {
  return {static_cast<int16_t>(top), static_cast<int16_t>(left), static_cast<int16_t>(top + height),
          static_cast<int16_t>(left + width)};
}

// The sheet picture and source cell of icon number `icon` of the item's graphic; nullptr when
// the sheet cannot be had.
kit::KGraphic* item_icon_source(const item_def& d, int16_t icon, screen_rect& source) {
  graphic_ref ref = d.graphic;
  const int16_t slot = get_graphic_sheet(ref);
  if (slot < 0 || icon < 0) return nullptr;
  const int32_t w = g_sheet_cell_w[slot], h = g_sheet_cell_h[slot];
  // The first icon starts 1 px in and each next one a cell plus the gutter further: with cells 36
  // wide, icon 2 starts at 1 + 2 * 37 = 75.
  source = rect_at(1, 1 + icon * (w + 1), h, w);
  return g_sheet_graphics[slot];
}

// The inventory icon with its top left at (top, left).
void draw_inven_icon(const item_record& item, int32_t top, int32_t left) {
  const item_def* d = item_def_of(item);
  if (d == nullptr) return;
  screen_rect source;
  kit::KGraphic* sheet = item_icon_source(*d, d->which_icon_inven, source);
  if (sheet == nullptr) return;
  draw_graphic(sheet, source, rect_at(top, left, kIconSize, kIconSize), kBlitTinted, 0, 0);
}

// A short count or label, outlined: white 1 px up-left and down-right, dark yellow on the spot.
void print_outlined(const char* text, int16_t size, int32_t top, int32_t left) {
  const auto at = [&](int32_t dy, int32_t dx) { return rect_at(top + dy, left + dx, 16, 48); };
  // The two light copies go first, because the dark one has to lie on top of them to stay
  // readable.
  draw_text_in_rect(kTextOneLine, text, size, 31, 31, 31, at(-1, -1));
  draw_text_in_rect(kTextOneLine, text, size, 31, 31, 31, at(1, 1));
  draw_text_in_rect(kTextOneLine, text, size, 10, 10, 0, at(0, 0));
}

// A count right-aligned 18 px from the box's right (further left for wider numbers), its top
// `above` px over the box's bottom; "X" for nothing left.
void print_count(int32_t count, int16_t size, const screen_rect& box, int32_t above) {
  char text[16] = "X";
  if (count > 0) std::snprintf(text, sizeof text, "%d", static_cast<int>(count));
  // Each extra digit moves the text 6 px left: 7 starts 18 px from the right edge, 12 starts 24 px
  // and 120 starts 30 px.
  const int32_t shift = count > 99 ? 12 : count > 9 ? 6 : 0;
  print_outlined(text, size, box.bottom - above, box.right - 18 - shift);
}

// The charges of an item that has them (its definition gives charges).
void print_charges(const item_record& item, const screen_rect& box, int32_t above) {
  const item_def* d = item_def_of(item);
  if (d != nullptr && d->charges > 0) print_count(item.amount, kChargeFontSize, box, above);
}

bool pointer_in(const screen_rect& region) {
  int px = 0, py = 0;
  kit::get_pointer(px, py);
  return point_in_rect(px, py, region);
}

// The glow marks unusual items the party may take and that lie near: within range and at most one
// step of height away. Any graphics level above 0 turns it off.
bool floor_item_glows(const item_record& item) {
  if (g_settings.graphics_level > 0 || item_is_common(item) || (item.flags & kItemFlagNotYours))
    return false;
  return party_dist_to_rect(item.pos.box) <= kFloorGlowRange &&
         party_height_diff(item.pos.tile_x, item.pos.tile_y) <= 1;
}

}  // namespace

void draw_floor_item(const item_record& item) {
  const item_def* d = item_def_of(item);
  if (d == nullptr || (item.flags & kItemFlagHidden) || g_game_mode == kModeOutdoors) return;
  screen_rect source;
  kit::KGraphic* sheet = item_icon_source(*d, d->which_icon_ground, source);
  if (sheet == nullptr) return;
  const pos_record& p = item.pos;
  // Items lean away from the middle of their tile so that neighbours do not overlap.
  const bool right_half = ((p.x / 64) % 4 + 4) % 4 > 1, lower_half = ((p.y / 64) % 4 + 4) % 4 > 1;
  // The two halves combine to a shift of 4 px along one axis: upper left gives 4 down, upper right
  // 4 left, lower left 4 right and lower right 4 up. The quarter is p.x / 64 modulo 4, so x = 200
  // gives 3, the right half; adding 4 before the second modulo keeps negative coordinates in 0 to
  // 3.
  int32_t dx = right_half ? -2 : 2, dy = right_half ? -2 : 2;
  dx += lower_half ? 2 : -2;
  dy += lower_half ? -2 : 2;
  screen_rect dest = rect_at(p.screen_box.top + dy, p.screen_box.left + dx, kIconSize, kIconSize);
  const int bounce = item_bounce(item);
  if (bounce > 0) {
    // A bouncing item is drawn 34 x 34 about the same centre and turned by 8 degrees per bounce
    // step, so a bounce of 2 turns it 16 degrees.
    dest = {static_cast<int16_t>(dest.top + 1), static_cast<int16_t>(dest.left + 1),
            static_cast<int16_t>(dest.bottom - 1), static_cast<int16_t>(dest.right - 1)};
    g_draw_rotation = kBounceDegrees * static_cast<float>(bounce);
  }
  const int16_t light = static_cast<int16_t>(2 * get_tile_light(p.tile_x, p.tile_y));
  set_draw_tint(light, light, light);
  draw_graphic(sheet, source, dest, kBlitTinted, 0, 0);
  // The glow is a second pass over the same rectangle, so it keeps the rotation and the light tint
  // set above.
  if (floor_item_glows(item)) {
    set_draw_alpha(kFloorGlowAlpha);
    draw_graphic(sheet, source, dest, kBlitTinted, 1, 0);
  }
  // Rotation, tint and alpha are global and would carry over to whatever is drawn next.
  reset_draw_state();
}

void draw_item_icon(const item_record& item, int16_t ch, const screen_rect* cell,
                    const screen_rect* help_region) {
  if (item.item_type < 0) return;
  if (cell == nullptr) {
    int px = 0, py = 0;
    kit::get_pointer(px, py);
    const screen_rect box = rect_at(py - 14, px - 14, kIconSize, kIconSize);
    draw_inven_icon(item, box.top, box.left);
    // A charged item with none left still shows as one.
    const item_def* d = item_def_of(item);
    const int32_t amount = item.amount == 0 && d != nullptr && d->charges > 0 ? 1 : item.amount;
    if (amount > 0) print_count(amount, kPointerFontSize, box, 14);
    return;
  }
  // Half the spare room goes on each side: a cell 40 px high puts the 36 px icon 2 px down.
  draw_inven_icon(item, cell->top + (cell->bottom - cell->top - kIconSize) / 2,
                  cell->left + (cell->right - cell->left - kIconSize) / 2);
  if (help_region != nullptr) add_item_help(item, ch, *help_region);
}

void draw_pack_item(const item_record& item, int16_t ch, int16_t item_slot, screen_rect cell,
                    int16_t mode) {
  if (item.item_type < 0) return;
  draw_inven_icon(item, cell.top + 2, cell.left + 2);
  print_charges(item, cell, 14);
  // Equipment and quick-use slots are not compared with what is equipped.
  add_item_help(item, ch, cell, item_slot > 20);
  // The button starts 27 px down and juts out 2 px to the left of the cell.
  const screen_rect button = rect_at(cell.top + kUseButtonTop, cell.left + kUseButtonLeft,
                                     kUseButtonSize, kUseButtonSize);
  if (mode == kPackDrawSell) {
    // An item without a sale price gets neither coin nor label in the sell view.
    const int16_t price = item_sale_price(item);
    if (price <= 0) return;
    // The coin marker: a gold disc-like square on the use button.
    fill_rect(rect_at(button.top + 4, button.left + 4, 11, 11), 31, 25, 0, 1.0f);
    frame_rect(rect_at(button.top + 3, button.left + 3, 13, 13), 20, 14, 0, 1.0f);
    char text[16];
    // The flag replaces the price with the word "Sell"; the coin is drawn either way.
    if (item.flags & kItemFlagSell) {
      std::snprintf(text, sizeof text, "Sell");
    } else {
      std::snprintf(text, sizeof text, "%d", price);
    }
    print_outlined(text, kChargeFontSize, cell.top + 2, cell.left + 3);
  } else if (item_can_be_used(item, true) && g_party.boat_in_use == 0) {
    // The usable marker: a green button.
    fill_rect(rect_at(button.top + 2, button.left + 2, 15, 15), 0, 22, 4, 1.0f);
    frame_rect(button, 0, 12, 2, 1.0f);
  }
}

void draw_action_bar_item(int16_t button, const item_record& item, int16_t ch,
                          screen_rect button_rect) {
  if (item.item_type < 0) return;
  draw_inven_icon(item, button_rect.top + 4, button_rect.left + 4);
  print_charges(item, button_rect, 20);
  if (g_ui_state != kUiNone || !pointer_in(button_rect)) return;
  add_item_help(item, ch, button_rect);
  // Quick-use button 7 gives binding 9 and button 14 gives 16, the quick-use range in
  // key_commands.cpp; buttons 0 and 1 share 21, the key that switches weapons.
  const int16_t binding = button > 1 ? static_cast<int16_t>(button + kQuickUseBindingBase)
                                     : kSwitchAttackBinding;
  if (binding < 0 || binding >= kBindings) return;
  char name[64] = "";
  get_binding_name(g_settings.binding_codes[binding], name, g_settings.modifiers[binding]);
  // A binding without a name adds no shortcut line.
  if (name[0] == '\0') return;
  const std::string line = std::string("Shortcut: ") + name;
  add_mouseover_line(line.c_str());
}

// Only the rectangle's top left counts; the icon stays 36 x 36 whatever its size.
void draw_held_item(screen_rect rect) { draw_inven_icon(g_carried_item, rect.top, rect.left); }
