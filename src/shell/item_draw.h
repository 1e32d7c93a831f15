// Item drawing: items on the map, as icons in cells, on the action bar and at the pointer (the
// icons lie in one row of the item's sheet, 1-pixel gutters), and the item help lines of the
// mouseover box.
#pragma once

#include <cstdint>

#include "world/geometry.h"  // screen_rect
#include "world/items.h"     // item_record

// The item on the map: its ground icon, tinted by the light, hopping while it bounces and
// glowing when it is worth picking up. Nothing outdoors or for a hidden item.
void draw_floor_item(const item_record& item);
// The 36 x 36 inventory icon centred in cell (window coordinates), with the item's help while
// the pointer is inside help_region (nullptr: no help). A null cell draws the icon beside the
// pointer with its amount, and no help.
void draw_item_icon(const item_record& item, int16_t ch, const screen_rect* cell,
                    const screen_rect* help_region);
inline constexpr int16_t kPackDrawPlain = 0;
inline constexpr int16_t kPackDrawSell = 1;  // the shop's sell view
// An item in a slot cell of character ch's inventory: the icon 2 px in, its charges, its help,
// and on the use button below the cell the sale marker (sell view) or the usable marker.
void draw_pack_item(const item_record& item, int16_t ch, int16_t item_slot, screen_rect cell,
                    int16_t mode);
// An item on action-bar button 0..14: the icon 4 px in, its charges, and with the pointer on it
// its help and the button's shortcut.
void draw_action_bar_item(int16_t button, const item_record& item, int16_t ch,
                          screen_rect button_rect);
// The carried item (g_carried_item) with its top left at the rectangle's.
void draw_held_item(screen_rect rect);

// ---- Help lines ----

// Appends the help lines of one item to the mouseover box.
void build_item_help(const item_record& item, bool show_ability, int16_t ch, int16_t item_slot);
// The item help of the mouseover box when the pointer is inside the region; compare adds the
// item the character has equipped in its place. Nothing in a town or in combat while an
// ability is in use.
void add_item_help(const item_record& item, int16_t ch, const screen_rect& region,
                   bool compare = true);
