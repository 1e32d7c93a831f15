// Ambient effects and screen sparkles.
#pragma once

// The ambient effects of the frame's first game step.
void run_ambient_effects();
// Moves the screen sparkles (every 32 ms block).
void update_screen_sparkles();
// Draws the screen sparkles.
void draw_screen_sparkles();
