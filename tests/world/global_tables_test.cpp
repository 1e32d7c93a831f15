// The tables' first contents: before any game starts every slot reads as empty and the party
// record holds its new-game values.
#include <gtest/gtest.h>

#include "ui/training_screen.h"
#include "world/char_record.h"
#include "world/items.h"
#include "world/journal.h"
#include "world/map_memory.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/saved_games.h"
#include "world/visual_records.h"

namespace {

// No fixture: this test looks at the tables exactly as the program starts with them.
TEST(GlobalTables, EverySlotStartsEmpty) {
  for (const char_record& ch : g_chars) EXPECT_EQ(ch.creature_type, -1);
  for (const char_record& ch : g_char_backups) EXPECT_EQ(ch.creature_type, -1);
  for (const map_object_record& obj : g_map_objects) EXPECT_EQ(obj.object_type, -1);
  for (const item_record& item : g_floor_items) EXPECT_EQ(item.item_type, -1);
  for (const missile_record& m : g_missiles) EXPECT_TRUE(m.type == -1 && m.source == -1);
  for (const effect_record& e : g_effects) EXPECT_TRUE(e.kind == -1 && e.owner == -1 && !e.text[0]);
  for (const spot_effect_record& s : g_spot_effects) EXPECT_TRUE(s.kind == -1 && s.owner == -1);
  for (const journal_entry& entry : g_journal) EXPECT_EQ(entry.slot, -1);
  for (const auto& town : g_town_item_store)
    for (const item_record& item : town) ASSERT_EQ(item.item_type, -1);
  for (const auto& bank : g_map_memory)
    for (uint8_t byte : bank) ASSERT_EQ(byte, 0);
  EXPECT_EQ(g_save_header.mode_tag, kModeTagOutdoors);
  EXPECT_EQ(g_save_header.flag, 1);
  EXPECT_EQ(g_save_header.read_flag, 1);
  for (save_header_record* header : g_save_slot_headers) EXPECT_EQ(header, nullptr);
}

TEST(GlobalTables, ThePartyHoldsItsNewGameValues) {
  EXPECT_EQ(g_party.coins, 80);
  EXPECT_GE(g_party.calendar_offset, 0);
  EXPECT_LT(g_party.calendar_offset, 280);
  EXPECT_EQ(g_party.event_day_override[0], -1);
}

}  // namespace
