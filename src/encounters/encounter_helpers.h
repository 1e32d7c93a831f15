// How the hard-coded encounters talk to the player: texts and buttons in the special-encounter
// window, shown while the frame loop runs nested; every operation returns when the player has
// pressed a button.
//
// Place text N: string N of the current place's text library (in a town its own library 99;
// outdoors and in battle zones the library of the loaded outdoor section under the party).
// Button arguments are button-label numbers: 1000 + N or N name string N of the label library,
// only the value modulo 1000 counts. A once flag is a byte owned by the caller (nearly always a
// stuff-done flag), nullptr for none.
#pragma once

#include <cstdint>

// The stuff-done flag (row, column) as a once flag; nullptr, after the range error line, for a
// flag outside the table.
uint8_t* sdf_flag(int16_t row, int16_t column);
// The text library of the place texts here; -1 (after an error line) when the party stands
// outside the loaded outdoor window.
int16_t place_text_library();
// Place text n into out (kDialogTextBytes); empty when there is none.
void get_place_text(int16_t n, char* out);

// Place texts first .. first + count - 1 (the first 8 shown), button 1 always, buttons 2 and 3
// when above 0, the picture when above 0. With a once flag that is set: -1 at once, nothing
// shown; otherwise the flag is set afterwards unless a two-button dialog was declined with
// button 1. The window is left empty. The pressed button.
int16_t show_special_dialog(uint8_t* once, int16_t first, int16_t count, int16_t button1,
                            int16_t button2, int16_t button3, int16_t picture);
// Buttons labelled 13 and 4; true when button 2 was pressed.
bool ask_special_yes_no(int16_t first, int16_t count);
// show_special_dialog with label 1 alone, with and without a once flag.
int16_t show_special_once(uint8_t* once, int16_t count, int16_t picture, int16_t first);
int16_t show_special_texts(int16_t count, int16_t picture, int16_t first);
// Text library:string with an OK button.
int16_t show_special_text(int16_t library, int16_t string);
// Two texts, the second only when its string is above 0.
int16_t show_special_text_pair(int16_t library1, int16_t string1, int16_t library2,
                               int16_t string2);
// Nothing when the flag is set; else the flag is set first, then string (and second when above
// 0) of the library are shown.
void show_special_text_once(uint8_t* once, int16_t library, int16_t string, int16_t second);
// Briefing strings a and b (b when 0 or more) of the briefing library beside picture 268.
int16_t show_briefing(int16_t a, int16_t b);
// One text held by the program with an OK button.
int16_t show_message_box(const char* text);

// The canned questions: true when the player agreed (button 2). In combat the first four only
// say that there is no time for it and answer false.
bool ask_push_stone_button();
bool ask_read_scroll_shelves();
bool ask_read_thick_book();
bool ask_turn_cavewood_wheel();  // plays sound 21 when turned
bool ask_enter_portal();          // asks in combat too

// A vision: one of seven texts of the plot library, chosen at random.
int16_t show_vision();

// Offers a find (place texts first .. first + count - 1, buttons labelled 11 and 3): on button 2
// the item type
// (when above 0), the coins and the special item (when 0 or more) are given and the flag set.
// False when declined or when the special item is 100 or above; true when taken, when the flag
// was already set (nothing shown) or when the item found no room (nothing given).
bool offer_pickup(int16_t special_item, int16_t item_type, uint8_t* once, int16_t first,
                  int16_t count, int16_t coins);
