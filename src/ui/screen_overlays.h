// Screen overlays: the cutscene text, the terrain string, the Tab name labels and the target
// letters.
#pragma once

// Name labels while Tab is held.
void draw_tab_labels();
// Fades the cutscene text lines (the frame's first game step).
void step_cutscene_text_fades();
