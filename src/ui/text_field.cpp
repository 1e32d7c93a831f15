/*
 * Edits and draws a single line of text held in a caller-owned text_field_record. init_text_field
 * has to come first, because the other functions do nothing on an inactive field. The editing
 * functions keep length equal to the position of the terminating zero.
 */
#include "ui/text_field.h"

#include <cstdio>
#include <cstring>

#include "shell/frame_loop.h"  // g_anim_phase
#include "shell/sound.h"
#include "ui/text_draw.h"
#include "ui/window_frames_draw.h"

namespace {

constexpr int16_t kTypingSound = 15;
constexpr int16_t kFieldFontSize = 16;

// The maximum length a field can hold, whatever its owner asked for.
int16_t capacity(const text_field_record& field) {
  // A negative maximum holds nothing; 14 stays 14, and 300 becomes 255 to leave room for the
  // terminating zero.
  if (field.max_length < 0) return 0;
  return field.max_length < kTextFieldBytes - 1 ? field.max_length
                                                : static_cast<int16_t>(kTextFieldBytes - 1);
}

}  // namespace

void init_text_field(text_field_record& field, const char* text, screen_rect rect,
                     int16_t max_length) {
  // Set before set_text_field, which ignores an inactive field.
  field.active = 1;
  field.rect = rect;
  field.rect.bottom = static_cast<int16_t>(rect.top + kTextFieldHeight);
  field.max_length = max_length;
  set_text_field(field, text);
}

void set_text_field(text_field_record& field, const char* text) {
  if (!field.active) return;
  // A null text counts as empty. digits_only is not checked here, only for typed characters.
  const size_t n = text == nullptr ? 0 : strnlen(text, static_cast<size_t>(capacity(field)));
  std::memcpy(field.text, text == nullptr ? "" : text, n);
  field.text[n] = '\0';
  field.length = static_cast<int16_t>(n);
}

void text_field_add_char(text_field_record& field, char ch) {
  if (!field.active) return;
  if (field.digits_only && (ch < '0' || ch > '9')) return;
  // With a capacity of 14, the 14th character is taken and the next is dropped without a sound.
  if (field.length < 0 || field.length >= capacity(field)) return;
  field.text[field.length] = ch;
  field.length = static_cast<int16_t>(field.length + 1);
  field.text[field.length] = '\0';
  play_sound(kTypingSound, 255);
}

void text_field_backspace(text_field_record& field) {
  if (!field.active || field.length <= 0) return;
  field.length = static_cast<int16_t>(field.length - 1);
  field.text[field.length] = '\0';
  play_sound(kTypingSound, 255);
}

void draw_text_field(const text_field_record& field) {
  if (!field.active) return;
  const screen_rect& r = field.rect;
  draw_frame_box(kFrameLightBackdrop, 1.0f, {0, 0, 0, 0},
                 make_screen_rect(r.top - 6, r.left - 6, r.bottom + 6, r.right + 6));
  // Two extra bytes hold the leading space and the cursor around a full 255-character text.
  char shown[kTextFieldBytes + 2];
  std::snprintf(shown, sizeof shown, g_anim_phase / 4 < 32 ? " %s_" : " %s", field.text);
  draw_text_in_rect(kTextOneLine, shown, kFieldFontSize, 3, 2, 1, offset_screen_rect(r, 5, 1));
}
