// The party of the action bar's tests: four members of the sample world in a headless window,
// stripped of skills, spells and quick-use contents, member 0 active; and the few skills that
// make one of them a caster or a fighter.
#pragma once

#include <cstdint>

#include "shell/map_clicks.h"
#include "ui/party_in_window.h"
#include "ui/screen_layout.h"
#include "world/char_record.h"
#include "world/items.h"

namespace qtest {

// No spell skill, no spell known, no weapon skill, nothing in the hands or quick-use slots.
inline void make_plain(int16_t slot) {
  char_record& ch = g_chars[slot];
  for (int16_t s = 4; s <= 7; ++s) ch.stats_acquired[s] = ch.stats_innate[s] = 0;
  for (int16_t s = 18; s <= 19; ++s) ch.stats_acquired[s] = ch.stats_innate[s] = 0;
  for (int16_t s = 40; s < 90; ++s) ch.stats_acquired[s] = ch.stats_innate[s] = 0;
  for (int16_t i = 0; i < 21; ++i) reset_item(ch.items[i]);
  for (int16_t& q : ch.quick_spells) q = -1;
  ch.attack_mode = 0;
}
// Knows every spell of the school (mage: skill 18, priest: 19) with plenty of skill and energy.
inline void make_caster(int16_t slot, bool mage) {
  char_record& ch = g_chars[slot];
  ch.stats_acquired[mage ? 18 : 19] = 10;
  for (int16_t s = mage ? 40 : 65, n = 0; n < 25; ++n) ch.stats_acquired[s + n] = 1;
  ch.energy = ch.max_energy = 100;
}
inline void make_fighter(int16_t slot) {
  for (int16_t s = 4; s <= 7; ++s) g_chars[slot].stats_acquired[s] = 20;
}

class BarParty : public PartyInWindow {
 protected:
  void SetUp() override {
    set_up_party({0, 6, 2, 3});
    init_action_bar_rects();
    for (int16_t slot = 0; slot < 4; ++slot) make_plain(slot);
    g_active_char = 0;
  }
};

}  // namespace qtest
