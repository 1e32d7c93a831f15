// The game's own mouse pointer and the test of what it points at.
#pragma once

// Draws the pointer.
void draw_cursor();
