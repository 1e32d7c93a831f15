// A party of the sample world in a town, with a headless 1024 x 768 window and the screens'
// layouts: the fixture of the screens that show party members.
#pragma once

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "rules/char_placement.h"
#include "script/definition_parser.h"
#include "shell/game_area.h"
#include "shell/startup.h"
#include "support/test_world.h"
#include "ui/screen_layout.h"
#include "ui/window_slots.h"
#include "world/char_record.h"
#include "world/folders.h"
#include "world/game_state.h"

namespace qtest {

class PartyInWindow : public TestWorld {
 protected:
  // The character types of party slots 0..3.
  void set_up_party(const int16_t (&types)[4]) {
    TestWorld::SetUp();
    use_sample_data();
    init_folders();
    ASSERT_TRUE(kit::init());
    ASSERT_TRUE(kit::window()->open(1024, 768, true, "test", true));
    g_window_rect = {0, 0, 768, 1024};
    g_game_area_rect = g_window_rect;
    init_window_slots();
    init_screen_layouts();
    load_scen_data();
    g_game_mode = kModeTown;
    g_ui_state = kUiNone;
    for (int16_t slot = 0; slot < 4; ++slot) create_pc(types[slot], slot, 1);
    for (int16_t slot = 0; slot < kPartySlots; ++slot) g_chars[slot].slot = slot;
  }
  void TearDown() override {
    kit::shutdown();
    TestWorld::TearDown();
  }
};

}  // namespace qtest
