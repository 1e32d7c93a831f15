// The choice panel: one medium window whose page is chosen by its mode: the mage and priest
// spell lists and the battle disciplines to cast or use one, the character types for a new
// party member, the three pages that turn on the character editor, the difficulty that starts
// a new game, a disarm window for scripts and the help pages. It gives back the UI state it
// came from when it closes.
#pragma once

#include <cstdint>

#include "world/geometry.h"      // screen_rect
#include "world/spell_tables.h"  // kDisciplines

// Modes (pages).
inline constexpr int16_t kChoiceDisarm = 2;
inline constexpr int16_t kChoiceMageSpells = 3;
inline constexpr int16_t kChoicePriestSpells = 4;
inline constexpr int16_t kChoiceDisciplines = 5;
inline constexpr int16_t kChoiceCharType = 7;
inline constexpr int16_t kChoiceEditorFirst = 8;
inline constexpr int16_t kChoiceEditorSecond = 9;
inline constexpr int16_t kChoiceEditorUsing = 10;
inline constexpr int16_t kChoiceDifficulty = 15;
inline constexpr int16_t kChoiceHelp = 16;

inline constexpr int kCharTypes = 10;
inline constexpr int kSpellsPerSchool = 25;

// Keys: Return and Escape, and the letter keys a..y on the spell and discipline pages.
inline constexpr int16_t kChoiceReturn = 0;
inline constexpr int16_t kChoiceEscape = 1;
inline constexpr int16_t kChoiceLetterA = 100;

// The medium panel's size, and its rectangles relative to its top-left corner.
inline constexpr int16_t kChoiceWidth = 460;
inline constexpr int16_t kChoiceHeight = 467;
inline constexpr screen_rect kChoiceOkPlace = {425, 382, 471, 428};
inline constexpr screen_rect kChoiceCancelPlace = {425, 335, 471, 381};
// The list rows and icon cells are g_choice_row_rects and g_choice_icon_rects
// (ui/screen_layout.h).

extern int16_t g_choice_mode;
// The help page or the object of the disarm window; 0 otherwise.
extern int16_t g_choice_value;
extern int16_t g_choice_return_state;
// The text a script gave the disarm window (the window does not show it).
extern char g_disarm_text[256];
// The party slot that the character-type page gives its type (set by the party window).
extern int16_t g_new_char_slot;

// The ability of each spell (mage spells 0..24, priest spells 25..49) and of each battle
// discipline with the weapon it needs (0 none, 1 melee, 2 missile).
extern const int16_t g_spell_abilities[2 * kSpellsPerSchool];
extern const int16_t g_discipline_abilities[kDisciplines];
extern const int16_t g_discipline_weapons[kDisciplines];

// Opens the panel on a page (nothing more while it is already open); the spell and discipline
// pages ask for their hint topics.
void open_choice_panel(int16_t mode, int16_t value);
// The same without the hints (the other openers: title screen, party window, help pages).
void open_choice_panel_without_hint(int16_t mode, int16_t value);
void close_choice_panel();
// code -1 with a point relative to the panel, kChoiceReturn, kChoiceEscape, kChoiceLetterA + i.
void click_choice_panel(int16_t code, int16_t x, int16_t y);
void draw_choice_panel(screen_rect origin);
