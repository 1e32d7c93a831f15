// SDL keys to kit key codes, including the keypad's two meanings under NumLock.
#include <gtest/gtest.h>

#include "platform/platform.h"

namespace {

// SDL scancodes are USB usage numbers; keycodes of keys without a character carry bit 30.
constexpr int kNoChar = 1 << 30;

// One key press and the code expected for it. The scancode stands for the key's place and the
// keycode for what the layout puts there, so the two can disagree, as in the AZERTY row.
struct KeyCase {
  const char* what;
  int scancode;
  int keycode;
  bool numlock;
  int kit;
};

// Codes run in order within a group: letters are 25 plus their place in the alphabet, digits 51
// plus their value, and keypad digits under NumLock 61 plus theirs. Scancodes put 0 after 9, at
// 39, so digits cannot be mapped by one offset. Scancode 96 shows the keypad's two meanings: 69
// with NumLock and 1, the same as Up, without it. The keycode 0x444 is no Latin letter, so
// scancode 4 decides and gives 25. Keys without a code of their own give 100.
const KeyCase kCases[] = {
    {"A", 4, 'a', true, 25},
    {"Z", 29, 'z', true, 50},
    {"letter follows the layout (AZERTY A on the Q key)", 20, 'a', true, 25},
    {"non-Latin layout falls back to the key's place", 4, 0x444, true, 25},
    {"digit 0", 39, '0', true, 51},
    {"digit 1", 30, '1', true, 52},
    {"digit 9", 38, '9', true, 60},
    {"F1", 58, kNoChar | 58, true, 10},
    {"F12", 69, kNoChar | 69, true, 21},
    {"left", 80, kNoChar | 80, true, 0},
    {"up", 82, kNoChar | 82, true, 1},
    {"down", 81, kNoChar | 81, true, 2},
    {"right", 79, kNoChar | 79, true, 3},
    {"space", 44, ' ', true, 4},
    {"left shift", 225, kNoChar | 225, true, 5},
    {"right shift", 229, kNoChar | 229, true, 6},
    {"return", 40, '\r', true, 7},
    {"keypad enter", 88, kNoChar | 88, false, 7},
    {"right control", 228, kNoChar | 228, true, 8},
    {"left control", 224, kNoChar | 224, true, 9},
    {"backspace", 42, '\b', true, 22},
    {"tab", 43, '\t', true, 23},
    {"escape", 41, 27, true, 24},
    {"keypad 0 with NumLock", 98, kNoChar | 98, true, 61},
    {"keypad 8 with NumLock", 96, kNoChar | 96, true, 69},
    {"keypad 9 with NumLock", 97, kNoChar | 97, true, 70},
    {"keypad . with NumLock", 99, kNoChar | 99, true, 74},
    {"keypad 8 without NumLock is Up", 96, kNoChar | 96, false, 1},
    {"keypad 4 without NumLock is Left", 92, kNoChar | 92, false, 0},
    {"keypad 5 without NumLock is Clear", 93, kNoChar | 93, false, 76},
    {"keypad 7 without NumLock is Home", 95, kNoChar | 95, false, 94},
    {"keypad 1 without NumLock is End", 89, kNoChar | 89, false, 93},
    {"keypad 9 without NumLock is Page Up", 97, kNoChar | 97, false, 98},
    {"keypad 3 without NumLock is Page Down", 91, kNoChar | 91, false, 99},
    {"keypad 0 without NumLock is Insert", 98, kNoChar | 98, false, 96},
    {"keypad . without NumLock is Delete", 99, kNoChar | 99, false, 95},
    {"keypad * either way", 85, kNoChar | 85, false, 71},
    {"keypad / either way", 84, kNoChar | 84, true, 75},
    {"alt", 226, kNoChar | 226, true, 77},
    {"alt gr", 230, kNoChar | 230, true, 77},
    {"num lock", 83, kNoChar | 83, true, 80},
    {"semicolon", 51, ';', true, 82},
    {"grave", 53, '`', true, 88},
    {"apostrophe", 52, '\'', true, 92},
    {"end", 77, kNoChar | 77, true, 93},
    {"print screen", 70, kNoChar | 70, true, 97},
    {"page down", 78, kNoChar | 78, true, 99},
    {"caps lock is unknown", 57, kNoChar | 57, true, 100},
    {"pause is unknown", 72, kNoChar | 72, true, 100},
    {"the extra key of ISO keyboards is unknown", 100, '<', true, 100},
    {"no key at all", 0, 0, true, 100},
};

// EXPECT is used instead of ASSERT, so one wrong row does not hide the rows after it, and the
// row's text names the key that failed.
TEST(KeyCodes, TableOfKeys) {
  for (const auto& c : kCases) {
    EXPECT_EQ(kit::kit_key_code(c.scancode, c.keycode, c.numlock), c.kit) << c.what;
  }
}

}  // namespace
