// Shared helpers of the hard-coded encounters: texts in the special-encounter window, books and
// documents, the diary, creatures seen, and a few world actions.
#pragma once

#include <cstdint>

// One string in the special-encounter window with an OK button; returns when it closes.
void show_special_text(int16_t library, int16_t string);
// Two strings, the first above the second.
void show_special_text_pair(int16_t library, int16_t string, int16_t second);
// Lines of the current place's text library from first_row, up to three buttons (label numbers,
// 0 none) and a picture (-1 none); the chosen button.
int16_t show_special_dialog(int16_t once, int16_t first_row, int16_t lines, int16_t button1,
                            int16_t button2, int16_t button3, int16_t picture);
// The party studies a spell (the story events pass 1, the spell, 2, 0).
void study_spell(int16_t a, int16_t spell, int16_t b, int16_t c);
void read_book(int16_t book);          // 0..29
void read_document(int16_t document);  // 0..4
void read_north_map();
void read_camps_map();
void read_crude_map();
// Adds a diary entry once, with the day, and logs "Something was added to your Diary.".
void add_diary_entry(int16_t entry);
// Marks a creature type as seen by the party.
void note_creature_type_seen(int16_t creature_type);
// 1 when a character of slots 0..7 in use is of that species, else 0.
int16_t species_in_party(int16_t species);
// Breaks rock formations within 4 tiles by power level.
void break_formations(int16_t power);
// Cleanses the dark altars of the current town near the party, or says there are none.
void perform_sanctification();
