/*
 * Prepares an outdoor world emptied of characters, objects and items except for four party members
 * with 20 health. SetUp does not write the scenario, so a test can still change builder_ before
 * start_outdoors writes it, loads the sections around the square and moves the party there.
 */
#include "support/outdoor_party.h"

#include "ui/message_log.h"
#include "world/char_record.h"
#include "world/folders.h"
#include "world/game_state.h"
#include "world/items.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/scenario_file.h"
#include "world/zones.h"

namespace qtest {

void OutdoorParty::SetUp() {
  TestWorld::SetUp();
  use_blank_outdoors(0, 0);
  init_folders();
  init_message_log();
  init_party_record();
  reset_party_record();
  for (outdoor_section_record& slot : g_outdoor_sections) reset_outdoor_section(slot);
  for (char_record& ch : g_chars) init_char_record(ch);
  for (map_object_record& obj : g_map_objects) obj.object_type = -1;
  for (item_record& item : g_floor_items) reset_item(item);
  for (int16_t slot = 0; slot < 4; ++slot) {
    g_chars[slot].creature_type = 0;
    g_chars[slot].health = 20;
  }
  g_game_mode = kModeOutdoors;
}

void OutdoorParty::start_outdoors(int32_t x, int32_t y) {
  builder_.write(data_dir());
  g_game_mode = kModeOutdoors;
  load_outdoor_sections(x, y);
  move_party_outdoors(x, y, 0);
  // A failure here only leaves this function; the calling test has to check for it.
  ASSERT_EQ(g_quit_flag, 0);
}

}  // namespace qtest
