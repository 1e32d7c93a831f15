// The notebook window (window kind 32, UI state 26): the party's records and a few boards, one
// page at a time. Pages: 0 Journal, 1 Special Items, 2 Instructions, 3 Current Quests, 4 Job
// Board, 5 The Portal, 6 Diary, 7..13 the towns' control panels.
#pragma once

#include <cstdint>

#include "world/geometry.h"  // screen_rect

inline constexpr int16_t kNotebookInstructionsPage = 2;
inline constexpr int16_t kNotebookJobBoardPage = 4;
inline constexpr int16_t kNotebookPortalPage = 5;
inline constexpr int kNotebookMessageBytes = 512;

// The page shown (0..13) and the selected entry of its list (reset when the window opens).
extern int16_t g_notebook_page;
extern int16_t g_notebook_selected;
// The message line of the Job Board, The Portal and the control panels.
extern char g_notebook_message[kNotebookMessageBytes];

// Opens the window on the page (in free play, or always for the Instructions), returning to
// return_state when it closes; the Job Board page lists what board type `board` offers.
void open_notebook(int16_t return_state, int16_t page, int16_t board);
// Closes it and gives back the UI state it was opened from.
void close_notebook();
// Key 100 (Return and Escape) or a click at the window-relative point (key -1).
void click_notebook_window(int16_t key, int16_t x, int16_t y);
void draw_notebook_window(screen_rect rect);

// ---- The pages other than the Job Board ----

// Builds what the page shows when the window opens: the lists of special items, quests and
// diary slots, the portal choice and the control panels' opening lines.
void open_notebook_page(int16_t page);
// Rebuilds the visible rows and the detail text of a list page (also after a scroll).
void refresh_notebook_page();
void draw_notebook_page(int16_t page, screen_rect rect);
void click_notebook_page(int16_t page, int16_t key, int16_t x, int16_t y);
