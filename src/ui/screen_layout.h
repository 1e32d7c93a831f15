// The layout of the game screen: the fixed panels placed in the game area every frame (roster,
// character panels, map window, action bar) and the fixed rectangles of the modal screens'
// buttons, rows and cells, built once at start-up. All screen rectangles are relative to their
// window's top-left corner.
#pragma once

#include <cstdint>

#include "world/geometry.h"  // screen_rect

// ---- Game-screen panels ----

inline constexpr int16_t kRosterWidth = 196;
inline constexpr int16_t kRosterTitleHeight = 31;
inline constexpr int16_t kCharPanelHeight = 102;
inline constexpr int16_t kMapWidth = 272;
inline constexpr int16_t kMapTitleHeight = 30;
inline constexpr int16_t kMapContentsHeight = 265;
inline constexpr int16_t kActionBarWidth = 953;
inline constexpr int16_t kActionBarHeight = 187;

// The rectangle the movable panels must stay in, from the game area: top + 12, left + 12,
// bottom - 207, right unchanged.
screen_rect panel_area();
// Places the panels of the game screen for the current game mode (start of every frame): on
// the title screen hides every slot below kind 20; in play stacks the roster and the shown
// character panels, hangs the map contents under its title bar, centres the action bar at the
// game area's bottom and places the message log's scroll bar on it. While the roster or the
// map window is being placed (UI state 36 or 35) its stored position follows the pointer.
void layout_game_panels();

// ---- Action bar ----

inline constexpr int kActionBarButtons = 15;
// The buttons, relative to the action bar's top-left corner: 0 melee, 1 missile, 2 mage spell,
// 3 priest spell, 4 discipline, 5 get items, 6..14 the rest.
extern screen_rect g_action_bar_rects[kActionBarButtons];
// Press-highlight counters of the buttons (the frame loop counts them down).
extern int16_t g_action_bar_flash[kActionBarButtons];
// Fills g_action_bar_rects and clears the counters (start-up).
void init_action_bar_rects();

// ---- Modal screens (filled once by init_screen_layouts) ----

// Inventory: the cell of each of the 56 item slots (41 x 41; slot 12 lies off the window),
// the use button under each, and the 15 cells of the getting area.
inline constexpr int kInventoryItemSlots = 56;
inline constexpr int kGroundCells = 15;
extern screen_rect g_inventory_item_rects[kInventoryItemSlots];
extern screen_rect g_inventory_use_rects[kInventoryItemSlots];
extern screen_rect g_inventory_ground_rects[kGroundCells];

// Save and load screen: the 20 slot boxes with their name lines, the 6 info lines.
inline constexpr int kSaveSlotBoxes = 20;
inline constexpr int kSaveInfoLines = 6;
extern screen_rect g_save_slot_rects[kSaveSlotBoxes];
extern screen_rect g_save_name_rects[kSaveSlotBoxes];
extern screen_rect g_save_info_rects[kSaveInfoLines];

// Game menu: 10 button rows.
inline constexpr int kMenuButtons = 10;
extern screen_rect g_menu_button_rects[kMenuButtons];

// Choice panel: 14 list rows and 25 icon cells.
inline constexpr int kChoiceRows = 14;
inline constexpr int kChoiceIcons = 25;
extern screen_rect g_choice_row_rects[kChoiceRows];
extern screen_rect g_choice_icon_rects[kChoiceIcons];

// Medals and statistics screen: 35 medal cells, the page button, 26 statistic rows (also used
// by the settings window).
inline constexpr int kMedalCells = 35;
inline constexpr int kStatisticRows = 26;
extern screen_rect g_medal_rects[kMedalCells];
extern screen_rect g_medal_page_button_rect;
extern screen_rect g_statistic_row_rects[kStatisticRows];

// Settings window: 54 rows in three columns of 20.
inline constexpr int kSettingsRows = 54;
extern screen_rect g_settings_row_rects[kSettingsRows];

// Training and statistics screen.
inline constexpr int kTrainingSkillRows = 16;
inline constexpr int kTrainingStatRows = 4;
inline constexpr int kTrainingStatRowParts = 7;
inline constexpr int kTrainingSkillCells = 28;
inline constexpr int kTrainingTraitRows = 8;
struct training_skill_row {
  screen_rect row;
  screen_rect name;
  screen_rect minus;
  screen_rect plus;
};
extern training_skill_row g_training_skill_rows[kTrainingSkillRows];
extern screen_rect g_training_stat_rows[kTrainingStatRows][kTrainingStatRowParts];
// 46 x 46 cells (0..3 lie off the window) and the count box under each.
extern screen_rect g_training_skill_cells[kTrainingSkillCells];
extern screen_rect g_training_count_boxes[kTrainingSkillCells];
extern screen_rect g_training_trait_rows[kTrainingTraitRows];

// Spell choice: 65 entries in three columns of 22 and the three column headings.
inline constexpr int kSpellChoiceEntries = 65;
inline constexpr int kSpellChoiceColumns = 3;
extern screen_rect g_spell_choice_rects[kSpellChoiceEntries];
extern screen_rect g_spell_choice_headings[kSpellChoiceColumns];

// Notebook: 24 entries in two columns of 12, 4 quarter boxes each with a button, 23 list rows.
inline constexpr int kNotebookEntries = 24;
inline constexpr int kNotebookQuarters = 4;
inline constexpr int kNotebookListRows = 23;
extern screen_rect g_notebook_entry_rects[kNotebookEntries];
extern screen_rect g_notebook_quarter_rects[kNotebookQuarters];
extern screen_rect g_notebook_quarter_buttons[kNotebookQuarters];
extern screen_rect g_notebook_list_rects[kNotebookListRows];

// Shop: 12 rows of five rectangles.
inline constexpr int kShopRows = 12;
struct shop_row_rects {
  screen_rect icon;
  screen_rect first_line;
  screen_rect second_line;
  screen_rect row;
  screen_rect price_button;
};
extern shop_row_rects g_shop_rows[kShopRows];

// Party creation and editing window: four character blocks in a 2 x 2 grid, eleven
// rectangles each (entries 6 and 7 are empty).
inline constexpr int kPartyBlocks = 4;
inline constexpr int kPartyBlockRects = 11;
extern screen_rect g_party_block_rects[kPartyBlocks][kPartyBlockRects];

// The box a character's standing figure is drawn in.
inline constexpr screen_rect kCharFigureBox = {96, 55, 156, 105};

// Fills every rectangle above from constants (start-up, once).
void init_screen_layouts();
