// The one-line text field of the text-entry dialog and the save screen's name field: typed
// characters up to a maximum length (optionally digits only), backspace, and a blinking cursor.
#pragma once

#include <cstdint>

#include "world/geometry.h"  // screen_rect

inline constexpr int kTextFieldBytes = 256;  // up to 255 characters and the terminating zero
inline constexpr int16_t kTextFieldHeight = 30;

struct text_field_record {
  uint8_t active;              // set by the owner when the field is set up
  char text[kTextFieldBytes];
  int16_t length;              // characters in text
  screen_rect rect;            // window coordinates, 30 pixels high
  int16_t max_length;
  int16_t digits_only;         // set by the owner: only '0'..'9' are taken
};

// Activates the field in rect (its bottom set to top + 30) with that maximum length (at most
// 255) and the text. The owner sets digits_only itself.
void init_text_field(text_field_record& field, const char* text, screen_rect rect,
                     int16_t max_length);
// Stores at most max_length characters of text. Nothing while the field is not active.
void set_text_field(text_field_record& field, const char* text);
// Appends ch (sound 15) unless the field is full or ch is not a digit in a digits-only field.
void text_field_add_char(text_field_record& field, char ch);
// Removes the last character (sound 15); nothing on an empty field.
void text_field_backspace(text_field_record& field);
// A framed box with the text and, half of every 64 animation steps, an underscore cursor.
void draw_text_field(const text_field_record& field);
