// The notebook window (window kind 32, UI state 26): the party's records and a few boards, one
// page at a time. Pages: 0 Journal, 1 Special Items, 2 Instructions, 3 Current Quests, 4 Job
// Board, 5 The Portal, 6 Diary, 7..13 the towns' control panels.
//
// Opening a town's control panel: the town's handler calls
//     open_notebook(kUiNone, control_panel_page(town), 0);
// for one of the towns in kControlPanelTowns (22, 26, 29, 31, 33, 36, 38 open pages 7..13). The
// panel writes its opening line, and its buttons change the town's flags and terrain at once.
#pragma once

#include <cstdint>

#include "ui/screen_layout.h"  // kNotebookListRows
#include "world/geometry.h"      // screen_rect

inline constexpr int16_t kNotebookJournalPage = 0;
inline constexpr int16_t kNotebookSpecialItemsPage = 1;
inline constexpr int16_t kNotebookInstructionsPage = 2;
inline constexpr int16_t kNotebookQuestsPage = 3;
inline constexpr int16_t kNotebookJobBoardPage = 4;
inline constexpr int16_t kNotebookPortalPage = 5;
inline constexpr int16_t kNotebookDiaryPage = 6;
inline constexpr int16_t kNotebookFirstPanelPage = 7;
inline constexpr int16_t kNotebookPages = 14;

inline constexpr int kControlPanels = 7;
// The towns whose machines have a control panel, in page order from page 7.
inline constexpr int16_t kControlPanelTowns[kControlPanels] = {22, 26, 29, 31, 33, 36, 38};
// The notebook page of a town's control panel; -1 for a town without one.
constexpr int16_t control_panel_page(int16_t town) {
  for (int i = 0; i < kControlPanels; ++i)
    if (kControlPanelTowns[i] == town) return static_cast<int16_t>(kNotebookFirstPanelPage + i);
  return -1;
}

inline constexpr int kNotebookMessageBytes = 512;
inline constexpr int kNotebookRowBytes = 30;
inline constexpr int kNotebookDetailLines = 20;
inline constexpr int kNotebookDetailBytes = 512;
inline constexpr int kPortalDestinations = kNotebookEntries;

// The page shown (0..13) and the selected entry of its list (reset when the window opens, kept
// when a tab changes the page).
extern int16_t g_notebook_page;
extern int16_t g_notebook_selected;
// The message line of the Job Board, The Portal and the control panels.
extern char g_notebook_message[kNotebookMessageBytes];
// What a list page shows: the visible rows and the selected entry's text.
extern char g_notebook_rows[kNotebookListRows][kNotebookRowBytes];
extern char g_notebook_detail[kNotebookDetailLines][kNotebookDetailBytes];
// The destination chosen on The Portal page, -1 none; the party goes there when the window
// closes.
extern int16_t g_portal_choice;

// Opens the window on the page (in free play, or always for the Instructions), returning to
// return_state when it closes; the Job Board page lists what board type `board` offers.
void open_notebook(int16_t return_state, int16_t page, int16_t board);
// Closes it, gives back the UI state it was opened from and carries out a chosen teleport.
void close_notebook();
// Rebuilds the visible rows and the detail text of a list page (after a selection, a tab
// change, a deletion or a scroll); nothing on the other pages.
void refresh_notebook_page();
// Key 100 (Return and Escape) or a click at the window-relative point (key -1).
void click_notebook_window(int16_t key, int16_t x, int16_t y);
void draw_notebook_window(screen_rect rect);
