/*
 * Computes where the game's panels and the parts of its large screens lie. Two kinds of layout
 * live here. Tables of rectangles relative to a window are filled by the init functions and then
 * read by drawing and clicking code, such as the save screen. The floating panels are placed by
 * layout_game_panels, which walks the window slots, writes g_window_rects and g_window_shown, and
 * passes a running bottom edge from a title bar to the panels under it. Roster and map positions
 * are kept in g_party, so they belong to the game in play.
 */
#include "ui/screen_layout.h"

#include "platform/platform.h"  // get_pointer
#include "shell/game_area.h"
#include "shell/startup.h"  // g_window_rect
#include "ui/message_log.h"
#include "ui/screen_layout_tables.h"
#include "ui/scroll_bar.h"
#include "ui/window_slots.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/party_record.h"
#include "world/session_state.h"
#include "world/utilities.h"

screen_rect g_action_bar_rects[kActionBarButtons];
int16_t g_action_bar_flash[kActionBarButtons];

screen_rect g_inventory_item_rects[kInventoryItemSlots];
screen_rect g_inventory_use_rects[kInventoryItemSlots];
screen_rect g_inventory_ground_rects[kGroundCells];
screen_rect g_save_slot_rects[kSaveSlotBoxes];
screen_rect g_save_name_rects[kSaveSlotBoxes];
screen_rect g_save_info_rects[kSaveInfoLines];
screen_rect g_menu_button_rects[kMenuButtons];
screen_rect g_choice_row_rects[kChoiceRows];
screen_rect g_choice_icon_rects[kChoiceIcons];
screen_rect g_medal_rects[kMedalCells];
screen_rect g_medal_page_button_rect;
screen_rect g_statistic_row_rects[kStatisticRows];
screen_rect g_settings_row_rects[kSettingsRows];
training_skill_row g_training_skill_rows[kTrainingSkillRows];
screen_rect g_training_stat_rows[kTrainingStatRows][kTrainingStatRowParts];
screen_rect g_training_skill_cells[kTrainingSkillCells];
screen_rect g_training_count_boxes[kTrainingSkillCells];
screen_rect g_training_trait_rows[kTrainingTraitRows];
screen_rect g_spell_choice_rects[kSpellChoiceEntries];
screen_rect g_spell_choice_headings[kSpellChoiceColumns];
screen_rect g_notebook_entry_rects[kNotebookEntries];
screen_rect g_notebook_quarter_rects[kNotebookQuarters];
screen_rect g_notebook_quarter_buttons[kNotebookQuarters];
screen_rect g_notebook_list_rects[kNotebookListRows];
shop_row_rects g_shop_rows[kShopRows];
screen_rect g_party_block_rects[kPartyBlocks][kPartyBlockRects];

namespace {

// Inventory cells of 41 stand 44 apart, which leaves gaps of 3 pixels. Changing the size doesn't
// change the spacing, which is written out in init_inventory_layout.
constexpr int16_t kItemCellSize = 41;
constexpr int16_t kUseButtonSize = 19;
constexpr int16_t kSkillCellSize = 46;
constexpr int16_t kCountBoxWidth = 19;
constexpr int16_t kCountBoxHeight = 18;
// The action bar sits 15 pixels lower in a window less than this high.
constexpr int16_t kShortWindowHeight = 760;
constexpr int16_t kLogBarX = 781, kLogBarY = 8, kLogBarLength = 100;
constexpr int16_t kLogEntries = 60, kLogShown = 6;

screen_rect square_at(layout_corner corner, int16_t size) {
  return make_screen_rect(corner.top, corner.left, corner.top + size, corner.left + size);
}

// The upper bound is tested last and wins when the bounds cross, as they can in a very small
// window: limit(5, 10, 3) gives 3.
int16_t limit(int value, int low, int high) {
  if (value < low) value = low;
  if (value > high) value = high;
  return static_cast<int16_t>(value);
}

// Kinds from 20 up keep their shown flag.
void hide_title_slots() {
  for (int slot = 0; slot < kWindowSlots; ++slot)
    if (g_window_kinds[slot] < 20) g_window_shown[slot] = 0;
}

// The running tops that chain the panels: the roster's bottom for the first character panel,
// the map title's bottom for the map contents.
struct panel_chain {
  int16_t next_char_top;
  int16_t map_title_bottom;
};

void place_roster(int slot, const screen_rect& panels, panel_chain& chain) {
  party_record& p = g_party;
  // While the roster is being placed it follows the pointer, written straight into the party
  // record. The vertical value is bounded below with the general limits.
  if (g_ui_state == kUiPlaceRoster) {
    int x = 0, y = 0;
    kit::get_pointer(x, y);
    p.roster_x = limit(x, g_game_area_rect.left + 10, g_game_area_rect.right - 206);
    p.roster_y = static_cast<int16_t>(y);
  }
  g_window_shown[slot] = 1;
  // Applied in every pass, not just while placing, so a position stored under a larger window is
  // brought back into view.
  p.roster_x = limit(p.roster_x, panels.left, panels.right - kRosterWidth);
  p.roster_y = limit(p.roster_y, panels.top, panels.bottom - kRosterTitleHeight);
  const screen_rect r = make_screen_rect(p.roster_y, p.roster_x, p.roster_y + kRosterTitleHeight,
                             p.roster_x + kRosterWidth);
  g_window_rects[slot] = move_screen_rect_inside(r, panels);
  // Taken from the final rectangle, after it was moved inside, so the first character panel meets
  // the bar's real bottom edge.
  chain.next_char_top = g_window_rects[slot].bottom;
}

// A hidden panel returns without touching the chain, so the next one closes the gap: with slot 1
// empty, slot 2 sits directly under slot 0. While the roster is being moved the title bar alone is
// shown.
void place_char_panel(int slot, int16_t party_slot, panel_chain& chain) {
  const bool shown = g_chars[party_slot].creature_type >= 0 && g_ui_state != kUiPlaceRoster &&
                     g_party.roster_shown == 1;
  g_window_shown[slot] = shown ? 1 : 0;
  if (!shown) return;
  const int16_t top = chain.next_char_top;
  g_window_rects[slot] =
      make_screen_rect(top, g_party.roster_x, top + kCharPanelHeight, g_party.roster_x + kRosterWidth);
  chain.next_char_top = g_window_rects[slot].bottom;
}

void place_map_title(int slot, const screen_rect& panels, panel_chain& chain) {
  party_record& p = g_party;
  // As with the roster, the pointer sets the position during placing and the panel limits below
  // are applied on top.
  if (g_ui_state == kUiPlaceMap) {
    int x = 0, y = 0;
    kit::get_pointer(x, y);
    p.map_x = limit(x, 10, g_game_area_rect.right - 282);
    p.map_y = static_cast<int16_t>(y);
  }
  g_window_shown[slot] = 1;
  p.map_x = limit(p.map_x, panels.left, panels.right - 287);
  p.map_y = limit(p.map_y, panels.top, panels.bottom - kMapTitleHeight);
  const screen_rect r =
      make_screen_rect(p.map_y, p.map_x, p.map_y + kMapTitleHeight, p.map_x + kMapWidth);
  g_window_rects[slot] = move_screen_rect_inside(r, panels);
  chain.map_title_bottom = g_window_rects[slot].bottom;
}

void place_map_contents(int slot, const panel_chain& chain) {
  // The contents vanish while the map is being moved. Unlike a character panel, the rectangle is
  // written even when hidden.
  g_window_shown[slot] = g_ui_state == kUiPlaceMap ? 0 : g_party.map_shown;
  const int16_t top = chain.map_title_bottom;
  g_window_rects[slot] =
      make_screen_rect(top, g_party.map_x, top + kMapContentsHeight, g_party.map_x + kMapWidth);
}

void place_action_bar(int slot) {
  const screen_rect& w = g_window_rect;
  // Centred on the width of the window, while the vertical place comes from the game area.
  const int left = ((w.right - w.left) - kActionBarWidth) / 2;
  // The bar is 187 pixels high and ends 2 above the bottom of the game area. In a short window
  // both edges drop by 15, so its lower edge passes the area's bottom by 13.
  int top = g_game_area_rect.bottom - 189;
  int bottom = g_game_area_rect.bottom - 2;
  if (w.bottom - w.top < kShortWindowHeight) {
    top += 15;
    bottom += 15;
  }
  g_window_shown[slot] = 1;
  g_window_rects[slot] = make_screen_rect(top, left, bottom, left + kActionBarWidth);
  const auto x = static_cast<int16_t>(left + kLogBarX);
  const auto y = static_cast<int16_t>(top + kLogBarY);
  // The bar is created once, on the first pass that reaches it; later passes just move it along
  // with the action bar. Its last argument is 60 - 6 = 54.
  if (!g_log_scroll_bar.created)
    create_scroll_bar(g_log_scroll_bar, x, y, kLogBarLength, kLogEntries, kLogShown,
                      kLogEntries - kLogShown);
  else
    place_scroll_bar(g_log_scroll_bar, x, y, kLogBarLength);
}

}  // namespace

// Leaves 12 pixels free at the top and left, and 207 at the bottom, 18 more than the 189 the
// action bar starts above that edge. A game area of {0, 0, 768, 1024} gives {12, 12, 561, 1024}.
screen_rect panel_area() {
  const screen_rect& a = g_game_area_rect;
  return make_screen_rect(a.top + 12, a.left + 12, a.bottom - 207, a.right);
}

void layout_game_panels() {
  if (g_game_mode == kModeTitle) {
    hide_title_slots();  // the modal screens stay as they are
    return;
  }
  // In any other mode the slots keep the places and flags they had.
  if (g_game_mode != kModeOutdoors && g_game_mode != kModeTown && !is_combat())
    return;
  const screen_rect panels = panel_area();
  // Both chains start at the top of the panel area. The walk goes by slot number, so the roster
  // title needs a lower slot than the character panels and the map title a lower one than the map
  // contents; otherwise they would be placed from this starting value.
  panel_chain chain = {panels.top, panels.top};
  for (int slot = 0; slot < kWindowSlots; ++slot) {
    const int16_t kind = g_window_kinds[slot];
    if (kind == kWinRosterTitle)
      place_roster(slot, panels, chain);
    else if (kind >= 1 && kind <= 4)
      place_char_panel(slot, static_cast<int16_t>(kind - 1), chain);
    else if (kind == kWinMapTitle)
      place_map_title(slot, panels, chain);
    else if (kind == kWinMapContents)
      place_map_contents(slot, chain);
    else if (kind == kWinActionBar)
      place_action_bar(slot);
  }
}

void init_action_bar_rects() {
  for (int i = 0; i < kActionBarButtons; ++i) {
    const int16_t left = kActionBarButtonLefts[i];
    g_action_bar_rects[i] =
        make_screen_rect(kActionBarButtonTop, left, kActionBarButtonBottom, left + kActionBarButtonWidth);
    g_action_bar_flash[i] = 0;
  }
}

namespace {

// Slots 0..11 take their corners from a table, 12 stays off the window, 13..20 form one row and
// the rest a grid five wide. Slot 20 starts at left 47 + 44 * 7 = 355. Slot 27 is grid place 6,
// row 1 and column 1, so its corner is top 299, left 490.
void init_inventory_layout() {
  for (int slot = 0; slot < kInventoryItemSlots; ++slot) {
    layout_corner corner = kOffWindowItemCell;
    if (slot < 12) {
      corner = kEquipmentCells[slot];
    } else if (slot >= 13 && slot <= 20) {
      corner = {477, static_cast<int16_t>(47 + 44 * (slot - 13))};
    } else if (slot >= 21) {
      const int j = slot - 21;
      corner = {static_cast<int16_t>(255 + 44 * (j / 5)), static_cast<int16_t>(446 + 44 * (j % 5))};
    }
    const screen_rect cell = square_at(corner, kItemCellSize);
    g_inventory_item_rects[slot] = cell;
    // The use button hangs over the cell's lower left corner: it starts 27 down in a cell of 41
    // and is 19 high, so it reaches 5 pixels below and 2 to the left.
    g_inventory_use_rects[slot] =
        square_at({static_cast<int16_t>(cell.top + 27), static_cast<int16_t>(cell.left - 2)},
                  kUseButtonSize);
  }
  // Same columns and spacing as the grid above, but starting at top 60.
  for (int i = 0; i < kGroundCells; ++i)
    g_inventory_ground_rects[i] = square_at(
        {static_cast<int16_t>(60 + 44 * (i / 5)), static_cast<int16_t>(446 + 44 * (i % 5))},
        kItemCellSize);
}

// Ten slots per column, and the second column lies 294 further right. Slot 13 has row offset 96
// and becomes {298, 349, 330, 633}. The name box covers the lower 16 pixels of the slot's row.
void init_save_load_layout() {
  for (int i = 0; i < kSaveSlotBoxes; ++i) {
    const int row = 32 * (i % 10), column = 294 * (i / 10);
    g_save_slot_rects[i] = make_screen_rect(202 + row, 55 + column, 234 + row, 339 + column);
    g_save_name_rects[i] = make_screen_rect(218 + row, 62 + column, 234 + row, 346 + column);
  }
  // The first line has 26 pixels before the next, the others 16, which leaves room for the larger
  // text of the name.
  constexpr int16_t kInfoTops[kSaveInfoLines] = {107, 133, 149, 165, 181, 197};
  for (int i = 0; i < kSaveInfoLines; ++i)
    g_save_info_rects[i] = make_screen_rect(kInfoTops[i], 81, kInfoTops[i] + 16, 331);
}

void init_menu_and_choice_layout() {
  // Menu buttons and choice rows are both 28 high, but the pitch of 32 leaves a gap of 4 and that
  // of 29 a gap of 1.
  for (int i = 0; i < kMenuButtons; ++i) g_menu_button_rects[i] = make_screen_rect(73 + 32 * i, 61, 101 + 32 * i, 381);
  for (int i = 0; i < kChoiceRows; ++i) g_choice_row_rects[i] = make_screen_rect(73 + 29 * i, 61, 101 + 29 * i, 381);
  // Five icons to a row, 46 pixels square. Icon 7 is in row 1, column 2: {172, 204, 218, 250}.
  for (int i = 0; i < kChoiceIcons; ++i) {
    const int dy = 64 * (i / 5), dx = 68 * (i % 5);
    g_choice_icon_rects[i] = make_screen_rect(108 + dy, 68 + dx, 154 + dy, 114 + dx);
  }
}

void init_medals_and_settings_layout() {
  // Seven medals to a row, 64 pixels square with gaps of 16. Medal 8 lands at {151, 146, 215,
  // 210}.
  for (int i = 0; i < kMedalCells; ++i) {
    const int dy = 80 * (i / 7), dx = 80 * (i % 7);
    g_medal_rects[i] = make_screen_rect(71 + dy, 66 + dx, 135 + dy, 130 + dx);
  }
  g_medal_page_button_rect = make_screen_rect(515, 36, 539, 236);
  for (int i = 0; i < kStatisticRows; ++i)
    g_statistic_row_rects[i] = make_screen_rect(86 + 18 * i, 70, 104 + 18 * i, 550);
  // Twenty rows to a column, with no gap between them. Setting 25 is row 5 of the second column:
  // {176, 332, 194, 587}.
  for (int i = 0; i < kSettingsRows; ++i) {
    const int dy = 18 * (i % 20), dx = 262 * (i / 20);
    g_settings_row_rects[i] = make_screen_rect(86 + dy, 70 + dx, 104 + dy, 325 + dx);
  }
}

void init_training_layout() {
  for (int i = 0; i < kTrainingSkillRows; ++i) {
    const int dy = 26 * i;
    // Four overlapping areas per row: the whole row, a shorter one ending at 594, and two boxes 19
    // wide at its right. A click on a box is also inside the whole row, so the order of hit tests
    // matters to the caller.
    g_training_skill_rows[i] = {make_screen_rect(108 + dy, 346, 129 + dy, 652), make_screen_rect(108 + dy, 346, 129 + dy, 594),
                                make_screen_rect(108 + dy, 568, 126 + dy, 587), make_screen_rect(108 + dy, 603, 126 + dy, 622)};
  }
  for (int i = 0; i < kTrainingStatRows; ++i)
    for (int part = 0; part < kTrainingStatRowParts; ++part)
      g_training_stat_rows[i][part] = offset_screen_rect(kStatRowParts[part], 26 * i, 0);
  for (int cell = 0; cell < kTrainingSkillCells; ++cell) {
    // The first four cells are parked off the window, so cell 4 takes entry 0 of the table. The
    // minus 4 must follow any change of that number.
    const layout_corner corner = cell < 4 ? kOffWindowSkillCell : kSkillCells[cell - 4];
    const screen_rect r = square_at(corner, kSkillCellSize);
    g_training_skill_cells[cell] = r;
    // The count box hangs directly under its cell, flush with the right edge.
    g_training_count_boxes[cell] =
        make_screen_rect(r.bottom, r.right - kCountBoxWidth, r.bottom + kCountBoxHeight, r.right);
  }
  for (int i = 0; i < kTrainingTraitRows; ++i)
    g_training_trait_rows[i] = make_screen_rect(294 + 21 * i, 161, 311 + 21 * i, 326);
}

void init_spell_and_notebook_layout() {
  // Twenty-two entries to a column, touching each other. Entry 25 is row 3 of the second column:
  // {121, 265, 143, 475}.
  for (int i = 0; i < kSpellChoiceEntries; ++i) {
    const int dy = 22 * (i % 22), dx = 210 * (i / 22);
    g_spell_choice_rects[i] = make_screen_rect(55 + dy, 55 + dx, 77 + dy, 265 + dx);
  }
  for (int i = 0; i < kSpellChoiceColumns; ++i) g_spell_choice_headings[i] = kSpellChoiceHeadings[i];
  // Twelve entries to a column, 26 high with gaps of 7. Entry 13 becomes {123, 353, 149, 643}.
  for (int i = 0; i < kNotebookEntries; ++i) {
    const int dy = 33 * (i % 12), dx = 305 * (i / 12);
    g_notebook_entry_rects[i] = make_screen_rect(90 + dy, 48 + dx, 116 + dy, 338 + dx);
  }
  // Quarters go left to right, then down, so quarter 3 is the lower right one at {304, 347, 524,
  // 642}. The 46 pixel button reaches 23 below its quarter's bottom edge.
  for (int i = 0; i < kNotebookQuarters; ++i) {
    const int dy = 242 * (i / 2), dx = 307 * (i % 2);
    g_notebook_quarter_rects[i] = make_screen_rect(62 + dy, 40 + dx, 282 + dy, 335 + dx);
    g_notebook_quarter_buttons[i] = make_screen_rect(259 + dy, 277 + dx, 305 + dy, 323 + dx);
  }
  // Rows are 22 high at a pitch of 21, so neighbours share one line of pixels.
  for (int i = 0; i < kNotebookListRows; ++i) g_notebook_list_rects[i] = make_screen_rect(65 + 21 * i, 42, 87 + 21 * i, 230);
}

void init_shop_and_party_layout() {
  for (int i = 0; i < kShopRows; ++i) {
    const int dy = 38 * i;
    // Five areas per row: a 36 pixel square, two text lines one above the other, the whole row and
    // a small box at the right. The whole row is as high as the pitch of 38, so rows touch and the
    // other areas lie within it.
    g_shop_rows[i] = {make_screen_rect(75 + dy, 305, 111 + dy, 341), make_screen_rect(78 + dy, 346, 94 + dy, 574),
                      make_screen_rect(94 + dy, 346, 110 + dy, 574), make_screen_rect(75 + dy, 304, 113 + dy, 628),
                      make_screen_rect(84 + dy, 588, 102 + dy, 626)};
  }
  // The other blocks are block 0 shifted, two across: block 3 moves by one step both down and
  // right. Rectangles 6 and 7 aren't shifted, so they are the same for each block.
  for (int b = 0; b < kPartyBlocks; ++b)
    for (int i = 0; i < kPartyBlockRects; ++i)
      g_party_block_rects[b][i] =
          i == 6 || i == 7 ? kPartyBlock0[i]
                           : offset_screen_rect(kPartyBlock0[i], kPartyBlockDy * (b / 2), kPartyBlockDx * (b % 2));
}

}  // namespace

// The steps share no data and may run in any order. The action bar isn't included;
// init_action_bar_rects fills its rectangles separately.
void init_screen_layouts() {
  init_inventory_layout();
  init_save_load_layout();
  init_menu_and_choice_layout();
  init_medals_and_settings_layout();
  init_training_layout();
  init_spell_and_notebook_layout();
  init_shop_and_party_layout();
}

// The layout follows the window: measured again whenever a window is opened.
KEEP_LOADED_STATE(g_action_bar_rects, g_action_bar_flash, g_inventory_item_rects,
                  g_inventory_use_rects, g_inventory_ground_rects, g_save_slot_rects, g_save_name_rects, g_save_info_rects,
                  g_menu_button_rects, g_choice_row_rects, g_choice_icon_rects, g_medal_rects,
                  g_medal_page_button_rect, g_statistic_row_rects, g_settings_row_rects,
                  g_training_skill_rows, g_training_stat_rows, g_training_skill_cells,
                  g_training_count_boxes, g_training_trait_rows, g_spell_choice_rects,
                  g_spell_choice_headings, g_notebook_entry_rects, g_notebook_quarter_rects,
                  g_notebook_quarter_buttons, g_notebook_list_rects, g_shop_rows, g_party_block_rects);
