// The spell choice window: fills an empty quick-use button of the action bar with a spell or a
// battle discipline. Three columns list every mage spell, priest spell and battle discipline;
// the player picks one the character can use and presses OK. Window kind 34 in UI state 30, the
// large 697 x 608 screen. The list drawing also serves the training screen's spells pages.
#pragma once

#include <cstdint>

#include "world/geometry.h"  // screen_rect

inline constexpr int kSpellListLength = 65;
// Entry codes: -1 a column heading (entries 0, 26 and 52), 0..49 a spell (entries 1-25 mage
// spells 0-24, 27-51 priest spells 25-49), 100 + d battle discipline d (entries 53-64).
extern const int16_t g_spell_list_entries[kSpellListLength];
inline constexpr int16_t kFirstDisciplineCode = 100;

// The caster's quick spell slot 0..7 the window fills, and the entry picked so far (-1 none).
extern int16_t g_spell_choice_slot;
extern int16_t g_spell_choice_selected;

// Window-relative boxes of the two buttons.
inline constexpr screen_rect kSpellChoiceOk = {567, 633, 613, 679};
inline constexpr screen_rect kSpellChoiceCancel = {567, 587, 613, 633};
inline constexpr int16_t kSpellChoiceOkKey = 100;
inline constexpr int16_t kSpellChoiceCancelKey = 101;

// Opens the window for quick spell slot 0..7 of the caster (the current actor in combat, else
// the active character), nothing picked.
void open_spell_choice(int16_t slot);
// Key 100 (OK), 101 (Cancel) or -1 with a window-relative point; only in UI state 30. OK stores
// the picked entry in the caster's slot (nothing picked: closes silently); Cancel stores
// nothing. A click on a spell the caster does not know, or a discipline it cannot use now, is
// ignored without a sound.
void click_spell_choice_window(int16_t key, int16_t x, int16_t y);
void draw_spell_choice_window(screen_rect origin);
// The 65 entries and the three headings for character slot char_slot, entry selected drawn in
// the selection colour (-1 none); origin is the window's rectangle.
void draw_spell_list(int16_t char_slot, int16_t selected, screen_rect origin);
