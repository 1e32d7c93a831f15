/*
 * Checks how a text field fills, edits and truncates its NUL-terminated buffer, with length kept
 * in step, and that editing calls leave it alone while active is zero.
 */
#include "ui/text_field.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

text_field_record field_of(const char* text, int16_t max_length) {
  text_field_record field{};
  // The rectangle is given as top, left, bottom, right; the bottom of 500 is replaced by top + 30,
  // so 100 becomes 130.
  init_text_field(field, text, {100, 40, 500, 300}, max_length);
  return field;
}

TEST(TextField, SetUpTakesAtMostTheMaximumLengthAndIs30High) {
  const text_field_record field = field_of("Saved Game", 5);
  EXPECT_EQ(field.active, 1);
  EXPECT_STREQ(field.text, "Saved");
  EXPECT_EQ(field.length, 5);
  EXPECT_EQ(field.rect.bottom, 130);
  EXPECT_EQ(field.rect.right, 300);
}

TEST(TextField, TypingAppendsUntilTheLimitAndBackspaceRemoves) {
  text_field_record field = field_of("", 3);
  for (char ch : std::string("abcd")) text_field_add_char(field, ch);
  EXPECT_STREQ(field.text, "abc");  // the fourth is ignored silently
  EXPECT_EQ(field.length, 3);
  text_field_backspace(field);
  EXPECT_STREQ(field.text, "ab");
  text_field_add_char(field, 'z');
  EXPECT_STREQ(field.text, "abz");
  for (int i = 0; i < 5; ++i) text_field_backspace(field);  // past empty: nothing happens
  EXPECT_STREQ(field.text, "");
  EXPECT_EQ(field.length, 0);
}

TEST(TextField, ADigitsOnlyFieldIgnoresOtherCharacters) {
  text_field_record field = field_of("", 10);
  field.digits_only = 1;
  // The space and the minus sign are dropped like the letter, so such a field cannot hold a
  // negative number.
  for (char ch : std::string("4x2 -9")) text_field_add_char(field, ch);
  EXPECT_STREQ(field.text, "429");
}

TEST(TextField, AnInactiveFieldChangesNothing) {
  // Filled by hand because init_text_field would set active to 1.
  text_field_record field{};
  std::snprintf(field.text, sizeof field.text, "old");
  field.length = 3;
  field.max_length = 10;
  set_text_field(field, "new");
  text_field_add_char(field, 'x');
  text_field_backspace(field);
  EXPECT_STREQ(field.text, "old");
  EXPECT_EQ(field.length, 3);
}

TEST(TextField, ALimitAboveTheBufferKeepsTo255Characters) {
  // 1000 exceeds the buffer: typing stops at 255 characters, which leaves index 255 for the
  // terminator.
  text_field_record field = field_of("", 1000);
  for (int i = 0; i < 300; ++i) text_field_add_char(field, 'a');
  EXPECT_EQ(field.length, 255);
  EXPECT_EQ(field.text[255], '\0');
}

}  // namespace
