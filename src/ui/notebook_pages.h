// The notebook's pages behind its frame (ui/notebook.h): the list pages (Journal, Special Items,
// Instructions, Current Quests, Diary), The Portal and the control panels. The frame opens,
// closes, draws the title, the close box and the message line, and hands the rest to these.
#pragma once

#include <cstdint>

#include "shell/drawing.h"   // draw_origin
#include "world/geometry.h"  // screen_rect

// ---- List pages (0, 1, 2, 3, 6) ----

bool is_notebook_list_page(int16_t page);
// The lists built once per opening: the special items held, the jobs and open quests, the
// used diary slots.
void build_notebook_lists();
void draw_notebook_list_page(draw_origin origin);
// A click on a row, a tab or the Journal's Delete.
void click_notebook_list_page(int16_t x, int16_t y);
// Gives up the picture of the Instructions topic (the next draw loads it again).
void free_instructions_picture();

// ---- The Portal (page 5) ----

void draw_portal_page(draw_origin origin);
// A click on an unlocked destination chooses it and closes the window.
void click_portal_page(int16_t x, int16_t y);
// Moves the party to the chosen destination (once the window has closed).
void teleport_to_portal_choice();

// ---- Control panels (pages 7..13) ----

inline constexpr int kPanelStatusBytes = 512;
// The status line of the machine-settings panel (page 11).
extern char g_control_panel_status[kPanelStatusBytes];

// Writes the panel's opening line (and its status line) when the window opens on it.
void open_control_panel(int16_t page);
// The background picture over the whole window, drawn before the title and the close box.
void draw_control_panel_background(draw_origin origin);
// The panel's buttons and texts.
void draw_control_panel(int16_t page, draw_origin origin);
void click_control_panel(int16_t page, int16_t x, int16_t y);
// Gives up the panels' background picture.
void free_control_panel_background();
