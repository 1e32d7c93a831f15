// The character record: one party member or creature; 130 of them in g_chars (0..3 the party,
// 4..7 allies, 8..129 the creatures of the zone). Stored raw in saved games.
#pragma once

#include <cstddef>
#include <cstdint>

#include "world/geometry.h"

inline constexpr int kCharSlots = 130;
inline constexpr int kCharRecordBytes = 5848;

struct char_record {
  int16_t slot;
  int16_t creature_type;  // -1 = empty slot
  char name[20];
  int16_t graphic[7];  // the graphic reference of the definition records
  int16_t reserved_38;
  pos_record pos;
  int16_t facing;  // square direction 0..7
  int16_t reserved_94;
  uint8_t rest[kCharRecordBytes - 96];  // the fields from the walk target on
};
static_assert(sizeof(char_record) == kCharRecordBytes);
static_assert(offsetof(char_record, creature_type) == 2);
static_assert(offsetof(char_record, pos) == 40);
static_assert(offsetof(char_record, facing) == 92);

extern char_record g_chars[kCharSlots];

// In use and not ruled out (an unconscious party member, a creature outdoors).
bool char_record_ok(const char_record& ch);
// char_record_ok and, in a town, standing on the party's current level.
bool char_record_present(const char_record& ch);
