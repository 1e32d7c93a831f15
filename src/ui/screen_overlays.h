// Screen overlays: the cutscene text, the terrain string, the Tab name labels and the target
// letters.
#pragma once

#include <cstdint>

// Name labels while Tab is held.
void draw_tab_labels();
// Fades the cutscene text lines (the frame's first game step).
void step_cutscene_text_fades();
// The caption shown near square (x, y) while the party is within radius squares of it.
void set_terrain_string(int16_t radius, const char* text, int32_t x, int32_t y);
// Sets cutscene text line 0..2 (an empty text hides it) and starts its fade-in.
void set_cutscene_text(const char* text, int16_t line);
