// The tables of missiles, effect records and spot effects, and their record resets.
#include "world/visual_records.h"

#include <cstring>

missile_record g_missiles[kMissiles];
effect_record g_effects[kEffects];
spot_effect_record g_spot_effects[kSpotEffects];

void reset_missile_record(missile_record& missile) {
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

namespace {

// The tables start with every record free.
const bool g_visual_records_start_free = [] {
  for (missile_record& missile : g_missiles) reset_missile_record(missile);
  for (effect_record& effect : g_effects) reset_effect_record(effect);
  for (spot_effect_record& spot : g_spot_effects) reset_spot_effect_record(spot);
  return true;
}();

}  // namespace
