// The tables of missiles, effect records and spot effects, and their record resets.
#include "world/visual_records.h"
#include "world/session_state.h"

#include <cstring>

// Static storage starts all zero, and type 0 is not the free mark -1, so a record reads as free
// only once it has been reset.
missile_record g_missiles[kMissiles];
effect_record g_effects[kEffects];
spot_effect_record g_spot_effects[kSpotEffects];

void reset_missile_record(missile_record& missile) {
  // Clears the reserved bytes too, so a reset record carries nothing stale into the raw save.
  std::memset(&missile, 0, sizeof missile);
  missile.type = -1;
  missile.source = -1;
}

void reset_effect_record(effect_record& effect) {
  std::memset(&effect, 0, sizeof effect);
  effect.kind = -1;
  effect.owner = -1;
}

void reset_spot_effect_record(spot_effect_record& spot) {
  std::memset(&spot, 0, sizeof spot);
  spot.kind = -1;
  spot.owner = -1;
}

KEEP_SESSION_STATE(g_effects, g_missiles, g_spot_effects);
