/*
 * Works out where energy beams run on the current town level and damages the characters standing
 * in them. update_energy_beams repeats a full trace until no crystal is charged and no emitter is
 * spent, since either can change which emitters fire. Each trace clears the shared planes, notes
 * mirror objects, then follows a beam from each emitter beside a charged crystal. The marks left
 * by the last trace are what apply_beam_damage consults, so they must be up to date before it is
 * called. g_beams_valid spares the work until something marks the beams stale.
 */
#include "encounters/energy_beams.h"

#include <cstring>

#include "rules/damage.h"
#include "shell/sound.h"
#include "ui/message_log.h"
#include "world/blockage.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/map_geometry.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/scenario_file.h"
#include "world/session_state.h"
#include "world/sight.h"
#include "world/town_setup.h"
#include "world/utilities.h"

// Plane 0 holds the beam's height and plane 1 its kind; a height means something only where the
// kind is nonzero.
uint8_t g_energy_beam_maps[2][64 * 64];
// 0 for no mirror object, 1 or 2 for the two mirror types; refilled from the map objects on each
// pass.
uint8_t g_beam_mirrors[64 * 64];
uint8_t g_beams_valid;

namespace {

constexpr int kHeightPlane = 0;
constexpr int kKindPlane = 1;

constexpr int16_t kFirstEmitter = 305;  // 305..308 fire in directions 0, 2, 4, 6
constexpr int16_t kLastEmitter = 308;
constexpr int16_t kChargedCrystal = 309;
constexpr int16_t kMirrorA = 311;
constexpr int16_t kMirrorB = 312;
constexpr int16_t kUnchargedCrystal1 = 313;
constexpr int16_t kUnchargedCrystal2 = 315;
constexpr int16_t kSpentEmitter = 316;
constexpr int16_t kFormation1 = 265;
constexpr int16_t kFormation2 = 266;
constexpr int16_t kMirrorAObject = 163;
constexpr int16_t kMirrorBObject = 164;
constexpr int16_t kBeamFloor = 141;  // a beam passes over it where nothing else stands

constexpr int16_t kChargeSound = 198;
constexpr int16_t kBreakSound = 133;
constexpr int16_t kBurnSound = 173;
constexpr int16_t kFullVolume = 255;

constexpr uint8_t kAlongBeam = 1;   // north-south
constexpr uint8_t kAcrossBeam = 2;  // west-east
constexpr uint8_t kBothBeams = 3;

bool on_level(int32_t x, int32_t y) { return x >= 0 && y >= 0 && x < kTownSize && y < kTownSize; }

// No bounds check here or in height_at: callers must pass a square on the level.
uint8_t& kind_at(int32_t x, int32_t y) { return g_energy_beam_maps[kKindPlane][town_square_index(x, y)]; }
uint8_t& height_at(int32_t x, int32_t y) {
  return g_energy_beam_maps[kHeightPlane][town_square_index(x, y)];
}

// What a tile does to a beam that reaches it.
enum class tile_role { ordinary, mirror_a, mirror_b };

// On a mirror the mark tells which face is lit, not the direction of travel. For mirror_a, a beam
// arriving in direction 0 leaves in 6, and the reverse path arrives in 2 and leaves in 4; both
// give kAcrossBeam. Directions 4 and 6 light the other face.
uint8_t orientation(tile_role role, int d) {
  switch (role) {
    case tile_role::mirror_a: return d == 0 || d == 2 ? kAcrossBeam : kAlongBeam;
    case tile_role::mirror_b: return d == 0 || d == 6 ? kAcrossBeam : kAlongBeam;
    default: return d == 0 || d == 4 ? kAlongBeam : kAcrossBeam;
  }
}

// A second beam of the same orientation leaves the kind alone, a different one makes it
// kBothBeams, and that value then stays. Only the height of the latest beam is kept.
void mark_beam(int32_t x, int32_t y, tile_role role, int d, int16_t h) {
  uint8_t& kind = kind_at(x, y);
  const uint8_t o = orientation(role, d);
  kind = kind == 0 ? o : (kind == o ? o : kBothBeams);
  height_at(x, y) = static_cast<uint8_t>(h);
}

struct pass_result {
  bool changed = false;
  bool charge_sound = false;
  bool break_sound = false;
};

// Follows one beam from the emitter at (x, y) until it ends, marking the tiles it crosses.
void trace_beam(int32_t x, int32_t y, int d, pass_result& pass) {
  // The beam keeps its emitter's height all the way. Mirrors, crystals, emitters and formations at
  // another height do not react to it.
  const int16_t h = get_height_at(x, y);
  location p = step_in_direction(static_cast<int16_t>(d), x, y);  // taken whatever its height
  while (true) {
    const int32_t px = p.x, py = p.y;
    const int16_t t = get_terrain_at(px, py);
    const int16_t height = get_height_at(px, py);
    const uint8_t mirror = g_beam_mirrors[town_square_index(px, py)];
    const bool level = height == h;
    bool ended = false;
    if ((t == kMirrorA || mirror == 1) && level) {
      mark_beam(px, py, tile_role::mirror_a, d, h);
      // Turns 0 to 6, 2 to 4, 4 to 2 and 6 to 0.
      d = 6 - d;
    } else if ((t == kMirrorB || mirror == 2) && level) {
      mark_beam(px, py, tile_role::mirror_b, d, h);
      // The opposite slant: 0 to 2, 2 to 0, 4 to 6 and 6 to 4.
      d = (10 - d) % 8;
    } else if ((t == kUnchargedCrystal1 || t == kUnchargedCrystal2) && level) {
      // The new charge may power an emitter beside it, hence the request for another pass. The
      // message and sound depend on the square being in view.
      set_terrain(g_party.cur_level, px, py, kChargedCrystal);
      ended = pass.changed = true;
      if (get_tile_visibility(px, py) == 2) {
        add_log_message("You hear a warm humming sound. An energy crystal has been charged.",
                        kLogOrdinary);
        pass.charge_sound = true;
      }
    } else if (t >= kFirstEmitter && t <= kLastEmitter && level) {
      // An emitter struck at beam height burns out, the beam's own included. Its beam may already
      // be marked in this pass, so the planes must be traced again.
      set_terrain(g_party.cur_level, px, py, kSpentEmitter);
      ended = pass.changed = pass.break_sound = true;
    } else if ((t == kFormation1 || t == kFormation2) && level) {
      set_terrain(g_party.cur_level, px, py, 0);  // shattered; the beam goes on through
      pass.break_sound = true;
    } else if (tile_is_blocked(0, px, py) && kind_at(px, py) == 0 &&
               !(t == 0 && get_floor_at(px, py) == kBeamFloor)) {
      // Reached for a blocked square with no beam marked on it yet in this pass, unless it is
      // terrain 0 over kBeamFloor. The blocking square itself gets no mark.
      ended = true;
    } else {
      mark_beam(px, py, tile_role::ordinary, d, h);
    }
    if (ended) return;
    // Higher ground stops the beam, while lower ground is crossed with the beam's own height
    // recorded. The bounds test must come first, because the next round indexes the planes.
    p = step_in_direction(static_cast<int16_t>(d), px, py);
    if (!on_level(p.x, p.y) || get_height_at(p.x, p.y) > h) return;
  }
}

void clear_planes() {
  std::memset(g_energy_beam_maps, 0, sizeof g_energy_beam_maps);
  std::memset(g_beam_mirrors, 0, sizeof g_beam_mirrors);
}

// Objects on other levels are skipped because the planes describe only the current one. If two
// mirrors share a square, the later in the list counts.
void mark_mirror_objects() {
  for (const map_object_record& obj : g_map_objects) {
    if (obj.object_type != kMirrorAObject && obj.object_type != kMirrorBObject) continue;
    if (obj.pos.level != g_party.cur_level || !on_level(obj.pos.tile_x, obj.pos.tile_y)) continue;
    g_beam_mirrors[town_square_index(obj.pos.tile_x, obj.pos.tile_y)] =
        obj.object_type == kMirrorAObject ? 1 : 2;
  }
}

bool next_to_charged_crystal(int32_t x, int32_t y) {
  return get_terrain_at(x, y - 1) == kChargedCrystal || get_terrain_at(x - 1, y) == kChargedCrystal ||
         get_terrain_at(x, y + 1) == kChargedCrystal || get_terrain_at(x + 1, y) == kChargedCrystal;
}

// One pass over every powered emitter; a charged crystal or a spent emitter asks for another.
pass_result trace_all_beams() {
  pass_result pass;
  // Cleared before the circuit test, so a switched-off circuit leaves no old beams behind.
  clear_planes();
  if (g_town.energy_circuit == 0) return pass;
  mark_mirror_objects();
  // The outermost squares are left out, so the four neighbours and a beam's first step, which
  // trace_beam does not check, stay on the level.
  for (int32_t x = 1; x <= kTownSize - 2; ++x) {
    for (int32_t y = 1; y <= kTownSize - 2; ++y) {
      const int16_t t = get_terrain_at(x, y);
      if (t < kFirstEmitter || t > kLastEmitter || !next_to_charged_crystal(x, y)) continue;
      // Terrain 305 gives direction 0, 307 gives 2 * 2 = 4.
      trace_beam(x, y, 2 * (t - kFirstEmitter), pass);
    }
  }
  return pass;
}

// Someone on ground lower than the beam is not in it, as the heights must be equal.
bool in_beam_at_own_height(int32_t x, int32_t y) {
  return on_level(x, y) && kind_at(x, y) > 0 && height_at(x, y) == get_height_at(x, y);
}

}  // namespace

void reset_energy_beams() {
  clear_planes();
  g_beams_valid = 0;
}

// Leaves the old marks in place; they are replaced only by the next update.
void mark_energy_beams_stale() { g_beams_valid = 0; }

void update_energy_beams(bool force, bool hurt) {
  if (!force && g_beams_valid) return;
  g_beams_valid = 1;
  if (g_game_mode == kModeOutdoors || in_battle_zone()) return;
  bool charge_sound = false, break_sound = false;
  // Ends because each repeat needs a newly charged crystal or spent emitter, and nothing here
  // turns those back. Sounds are gathered over the passes so each plays at most once.
  while (true) {
    const pass_result pass = trace_all_beams();
    charge_sound |= pass.charge_sound;
    break_sound |= pass.break_sound;
    if (!pass.changed) break;
  }
  g_beams_valid = 1;  // the terrain the beams changed marked them stale again
  if (hurt) {
    for (int32_t x = 1; x <= kTownSize - 2; ++x) {
      for (int32_t y = 1; y <= kTownSize - 2; ++y) {
        if (!in_beam_at_own_height(x, y)) continue;
        const int16_t who = find_char_at_loc(x, y);
        if (char_slot_present(who)) apply_beam_damage(who);
      }
    }
  }
  if (g_town.energy_circuit == 2) rebuild_town_walk_maps(0, 0, kTownSize - 1, kTownSize - 1);
  if (break_sound) play_sound(kBreakSound, kFullVolume);
  if (charge_sound) play_sound(kChargeSound, kFullVolume);
}

void apply_beam_damage(int16_t ch) {
  if (g_game_mode == kModeOutdoors || ch < 0 || ch >= kCharSlots) return;
  const char_record& c = g_chars[ch];
  const int32_t x = c.pos.tile_x, y = c.pos.tile_y;
  if (!in_beam_at_own_height(x, y)) return;
  // Skipped while the sound is still playing, so several victims in one sweep do not restart it.
  if (!sound_is_playing(kBurnSound) && get_tile_visibility(x, y) == 2)
    play_sound(kBurnSound, kFullVolume);
  // Raises the flag only from 0, leaving any later value untouched.
  if (c.creature_type == 225 && g_party.sdf[69][10] == 0) g_party.sdf[69][10] = 1;
  int16_t amount = get_ran(10, 1, 10);
  const int16_t circuit = g_town.energy_circuit;
  if (circuit != 1 && circuit != 2) return;
  // Circuit 2 hits five times as hard: a roll of 40 becomes 200.
  if (circuit == 2) amount = static_cast<int16_t>(5 * amount);
  damage_char(ch, amount, 1, 0, 0, ch >= 0 && ch < kPartySlots ? 1 : 0);
}

KEEP_SESSION_STATE(g_beam_mirrors, g_beams_valid, g_energy_beam_maps);
