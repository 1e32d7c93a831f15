// Services of the screens and the message log that other subsystems call and that are not
// written yet. Each moves to its own header when its file lands (defined in ui/pending.cpp).
#pragma once

// Logs "Now entering: " and the name of the town or outdoor section the party is in.
void announce_area_entered();
// Forgets the last two announced area names.
void forget_announced_areas();

// Needed by the frame drawing.
#include "world/geometry.h"  // screen_rect
// The border around the game area, at the given alpha.
void draw_screen_border(float alpha, screen_rect area, screen_rect size);
// Name labels while Tab is held; else the tutorial hint callouts.
void draw_tab_labels();
void draw_hint_callouts();
// The mouseover box and the game's own pointer.
void draw_mouseover();
void draw_cursor();
