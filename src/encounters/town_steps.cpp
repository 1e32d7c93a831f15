/*
 * Bundles short action sequences for town specials, passing the work to shared helpers and keeping
 * no state.
 */
#include "encounters/town_steps.h"

#include "encounters/encounter_helpers.h"
#include "encounters/encounter_terms.h"
#include "encounters/party_actions.h"
#include "rules/char_placement.h"
#include "shell/sound.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/party_record.h"
#include "world/zones.h"

namespace {
constexpr int16_t kPortalSound = 189;
}

void read_book_study(int16_t requirement, int16_t school, int16_t spell, int16_t level) {
  // The requirement comes first here but last in study; the four numbers share one type, so a swap
  // would compile unnoticed.
  if (ask_read_thick_book()) terms::study(school, spell, level, requirement);
}

void outdoors_from(int32_t x, int32_t y) {
  g_party.outdoor_loc = {x, y};
  load_outdoor_sections(x, y);
}

void members_xp(int16_t amount) {
  for (int16_t slot = 0; slot < 4; ++slot)
    if (char_slot_ok(slot)) add_char_xp(g_chars[slot], amount);
}

void send_scout(int32_t x, int32_t y) {
  if (send_char_ahead(x, y)) play_sound(kPortalSound, 255);
}

void call_scout_back(int32_t x, int32_t y) {
  // Unlike in send_scout, the sound comes before the move and does not depend on its outcome.
  play_sound(kPortalSound, 255);
  rejoin_sent_chars(x, y);
}
