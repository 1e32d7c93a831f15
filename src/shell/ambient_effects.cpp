/*
 * Starts short-lived visual effects in the pool of missiles and keeps a separate pool of sprites
 * for the interface. An ambient pass rolls for falling particles, creature bursts, missile trails
 * and particles from terrain or objects; what it launches lives on in g_missiles, with
 * g_party.ambient_state remembering the weather between calls. The sprites in g_screen_sparkles
 * are added by the add and spark functions, aged and moved by update_screen_sparkles, and drawn
 * from their polar position by draw_screen_sparkles. In both pools a negative type or kind marks a
 * free record, and an effect that finds no free one is dropped.
 */
#include "shell/ambient_effects.h"

#include "platform/platform.h"
#include "rules/threat_memory.h"
#include "shell/camera.h"
#include "shell/drawing.h"
#include "shell/effect_records.h"
#include "shell/frame_draw.h"  // g_cutscene_mode, g_picture_slots
#include "shell/game_area.h"
#include "shell/map_clicks.h"  // slot counts
#include "shell/missiles.h"
#include "shell/settings.h"
#include "ui/window_slots.h"
#include "world/blockage.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/game_state.h"
#include "world/items.h"
#include "world/map_geometry.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/place_tables.h"
#include "world/scenario_file.h"
#include "world/session_state.h"
#include "world/sight.h"
#include "world/utilities.h"

screen_sparkle g_screen_sparkles[kScreenSparkles];

namespace {

// Only kind marks a record as free. A zero-filled record has kind 0 and counts as taken, so the
// pool must be filled with this value before the first sparkle is added.
constexpr screen_sparkle kFreeSparkle = {-1, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// The pool starts free.
const bool g_sparkles_start_free = (clear_screen_sparkles(), true);

// Projectiles of the ambience.
constexpr int16_t kProjRain = 130;
constexpr int16_t kProjSnow = 131;
constexpr int16_t kProjHeavySnow = 132;
constexpr int16_t kProjLeaf = 137;
constexpr int16_t kProjAsh = 140;
constexpr int16_t kFallHeight = 600;

constexpr int16_t kViewReach = 12;  // squares around the camera that shed trait particles
constexpr int16_t kTownSquares = 64;
// Ground styles in which ambience type 2 has no weather.
constexpr int16_t kWeatherFreeStyles[] = {6, 13};
constexpr int16_t kActionBarKind = 15;
constexpr int16_t kSparkleAgeWrap = 30000;

// A chance of 1 in n, as the trait table rolls it.
bool trait_chance(int16_t n) { return get_ran(1, 0, static_cast<int16_t>(n - 1)) == 4; }

// The record is not reserved: it stays free until something is launched into it, so launch before
// asking for another.
int16_t first_free_missile() {
  for (int16_t m = 0; m < kMissiles; ++m)
    if (g_missiles[m].type < 0) return m;
  return -1;
}

// A missile of the projectile falling or rising at world point (x, y), in the first free record.
void launch_at(int16_t projectile, int32_t x, int32_t y, int16_t extra_height) {
  const int16_t m = first_free_missile();
  if (m >= 0) launch_missile(m, projectile, x, y, nullptr, -1, extra_height, 0);
}

int16_t first_free_sparkle() {
  for (int16_t i = 0; i < kScreenSparkles; ++i)
    if (g_screen_sparkles[i].kind < 0) return i;
  return -1;
}

// ---- Trait particles ----

struct trait_particle {
  int16_t chance;      // 1 in chance
  int16_t projectile;
  int16_t spread;      // 0 the point itself, else a roll 0..spread off one axis
  int16_t extra_height;
};

// Traits 1..12 (13 spreads on both axes).
constexpr trait_particle kTraitParticles[] = {
    {33, 83, 0, 25},   {33, 84, 64, 25},  {33, 84, 128, 25}, {33, 87, 64, 25},
    {33, 87, 128, 25}, {17, 81, 64, 25},  {17, 81, 128, 25}, {33, 105, 64, 25},
    {33, 105, 128, 25}, {33, 100, 64, 25}, {33, 100, 128, 25}, {13, 103, 64, 25},
};
constexpr int16_t kTraitBothAxes = 13;

// Visits the 25 by 25 squares around the camera, clipped to the town. A square is 256 world units
// wide and the particle point lies at 192, so subtracting a spread of up to 128 stays inside it:
// square 10 gives 2752, and 2624 at the lowest.
void terrain_trait_particles() {
  const location cam = g_camera_tile;
  for (int32_t x = cam.x - kViewReach; x <= cam.x + kViewReach; ++x) {
    for (int32_t y = cam.y - kViewReach; y <= cam.y + kViewReach; ++y) {
      if (x < 0 || y < 0 || x >= kTownSquares || y >= kTownSquares) continue;
      if (get_tile_visibility(x, y) != 2) continue;
      const int16_t terrain = get_terrain_at(x, y);
      if (terrain < 0 || terrain >= kNumTerrainDefs) continue;
      spawn_trait_particle(g_terrain_defs[terrain].terrain_trait, x * 256 + 192, y * 256 + 192);
    }
  }
}

// On the party's level of this zone: a vehicle only while it lies in this town.
bool object_on_party_level(const map_object_record& obj) {
  if (obj.object_type < 0) return false;
  // Records with these ids name the town they lie in, so the level alone does not place them here.
  if (obj.id >= 60000 && obj.id <= 60019 && (obj.outdoors > 0 || obj.town != g_party.cur_zone))
    return false;
  return obj.pos.level == g_party.cur_level;
}

void object_trait_particles() {
  const location cam = g_camera_tile;
  for (const map_object_record& obj : g_map_objects) {
    if (!object_on_party_level(obj) || obj.destroyed != 0) continue;
    if (obj.object_type >= kNumObjectDefs) continue;
    const int16_t trait = g_object_defs[obj.object_type].object_trait;
    // This 1 in 4 roll comes on top of the trait's own chance, so a trait of 1 in 33 sheds about
    // once in 132 passes. It also spares most objects the distance and sight tests below.
    if (trait <= 0 || get_ran(1, 0, 3) != 0) continue;
    if (chebyshev_dist(obj.pos.tile_x, obj.pos.tile_y, cam.x, cam.y) > kViewReach) continue;
    const world_rect& box = obj.pos.box;
    const int32_t cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    if (get_tile_visibility(cx / 256, cy / 256) == 0 || !any_pc_sees_rect(box, true)) continue;
    spawn_trait_particle(trait, cx, cy);
  }
}

// Trails shed by missiles in flight.
void missile_trails() {
  for (int16_t m = 0; m < kMissiles; ++m) {
    const missile_record& missile = g_missiles[m];
    if (missile.type < 0 || missile.type >= kProjectileTypes || missile.steps <= 2) continue;
    const projectile_def& def = g_projectile_defs[missile.type];
    // The roll is 0..100, so a shed_chance of 0 sheds nothing and 100 still fails on one value in
    // 101.
    if (def.particle_shedded < 0 || kit::rand_classic() % 101 >= def.shed_chance) continue;
    const int16_t trail = first_free_missile();
    if (trail < 0) continue;
    launch_trail_missile(trail, m, def.particle_shedded);
    // Set after the launch, so that nothing the launch writes can replace the height taken from
    // the parent missile.
    g_missiles[trail].height_offset = missile.height_offset;
  }
}

// ---- Falling particles and the weather ----

void creature_bursts() {
  for (int16_t slot = 0; slot < g_char_slot_count && slot < kCharSlots; ++slot) {
    const char_record& ch = g_chars[slot];
    if (!char_record_present(ch) || !box_is_visible(0, ch.pos.box)) continue;
    if (ch.creature_type >= kNumCreatureDefs) continue;
    const int16_t particle = g_creature_defs[ch.creature_type].special_particle;
    if (particle >= 0 && get_ran(1, 0, 24) == 1) run_sfx_on_who(slot, particle, 4, 0, 1);
  }
}

// A square near the view centre that shows falling particles: in view, or a blocked square
// with terrain (a roof); two tries.
bool pick_ambient_square(int32_t& x, int32_t& y) {
  // Each offset runs from -7 to +11, so the choice leans towards higher coordinates. After two
  // failures the caller launches no falling particle in this call.
  for (int attempt = 0; attempt < 2; ++attempt) {
    y = g_camera_tile.y + 11 - get_ran(1, 0, 18);
    x = g_camera_tile.x + 11 - get_ran(1, 0, 18);
    if (get_tile_visibility(x, y) == 2) return true;
    if (get_terrain_at(x, y) != 0 && tile_is_blocked(0, x, y)) return true;
  }
  return false;
}

// The ambience type of the place and its area style; false when the place has none loaded.
bool ambience_of_place(int32_t x, int32_t y, int16_t& type, int16_t& style) {
  // In a town the zone gives the type and the level's ground style gives the style; only levels 0
  // and 1 have an ambience. Outdoors, and in a battle zone, both come from the outdoor section.
  if (g_game_mode != kModeOutdoors && !in_battle_zone()) {
    if (g_party.cur_zone < 0 || g_party.cur_zone >= static_cast<int16_t>(kAmbienceTowns)) return false;
    if (g_party.cur_level < 0 || g_party.cur_level > 1) return false;
    type = kTownAmbienceTypes[g_party.cur_zone];
    style = g_town.levels[g_party.cur_level].ground_style;
    return true;
  }
  if (g_game_mode != kModeOutdoors) {
    // A battle uses the section where the party stands outdoors. x and y are copies, so the caller
    // still drops its particle on the square it picked.
    x = g_party.outdoor_loc.x;
    y = g_party.outdoor_loc.y;
  }
  const outdoor_section_record* section = section_of_loc(x, y);
  if (section == nullptr || section->section_x < 0) return false;
  type = section_table_entry(kOutdoorAmbienceTypes, section->section_y, section->section_x);
  style = section->ground_style;
  return true;
}

// Switches ambient_state between 0 and 1 at random: a start has 1 chance in 2001 per call and an
// end 1 in 501, so wet spells run about a quarter as long as dry ones. In a place without weather
// the state is cleared at once, so rain does not follow the party there.
void update_weather(int16_t type, int16_t style) {
  bool weather_here = type == 2;
  for (int16_t s : kWeatherFreeStyles)
    if (style == s) weather_here = false;
  if (!weather_here) {
    g_party.ambient_state = 0;
    return;
  }
  if (get_ran(1, 0, 2000) == 300 && g_party.ambient_state == 0)
    g_party.ambient_state = 1;
  else if (get_ran(1, 0, 500) == 300 && g_party.ambient_state == 1)
    g_party.ambient_state = 0;
}

// The falling particle of an ambience type, -1 none.
int16_t falling_particle(int16_t type) {
  // For type 2 the result rests on ambient_state alone, so update_weather has to run first. The
  // other types roll on every call: type 1 passes on 16 of 101 values, and then one particle in 13
  // is a leaf instead of rain.
  switch (type) {
    case 1:
      if (get_ran(1, 0, 100) < 85) return -1;
      return get_ran(1, 0, 12) == 0 ? kProjLeaf : kProjRain;
    case 2:
      return g_party.ambient_state > 0 ? kProjRain : -1;
    case 3:
      return get_ran(1, 0, 100) >= 92 ? kProjSnow : -1;
    case 4:
      if (get_ran(1, 0, 100) < 88) return -1;
      return get_ran(1, 0, 3) == 0 ? kProjHeavySnow : kProjSnow;
    case 5:
      return get_ran(1, 0, 100) >= 88 && get_ran(1, 0, 1) == 0 ? kProjLeaf : -1;
    case 6:
      return get_ran(1, 0, 100) >= 88 && get_ran(1, 0, 1) == 0 ? kProjAsh : -1;
    default:
      return -1;
  }
}

}  // namespace

// ---- Ambient effects ----

void run_ambient_effects() {
  run_ambient_particles();
  // The rest applies to towns and combat only; the falling particles above also run outdoors.
  if (g_game_mode == kModeOutdoors) return;
  for (int16_t i = 0; i < g_floor_item_slot_count && i < kFloorItems; ++i)
    if (g_floor_items[i].item_type >= 0) tick_coin_pickup(g_floor_items[i]);
  missile_trails();
  // Coin pickups and missile trails run at every graphics level; the trait particles only at level
  // 0.
  if (g_settings.graphics_level != 0) return;
  terrain_trait_particles();
  object_trait_particles();
}

void spawn_trait_particle(int16_t trait, int32_t x, int32_t y) {
  // This range check also keeps trait - 1 inside the twelve entries of kTraitParticles, since 13
  // is handled apart.
  if (trait < 1 || trait > kTraitBothAxes) return;
  if (trait == kTraitBothAxes) {
    if (!trait_chance(9)) return;
    x -= get_ran(1, 0, 128);
    y -= get_ran(1, 0, 128);
    launch_at(103, x, y, 20);
    return;
  }
  const trait_particle& t = kTraitParticles[trait - 1];
  if (!trait_chance(t.chance)) return;
  // The spread shifts one axis, chosen by a coin toss, and only towards lower coordinates.
  if (t.spread > 0) {
    if (get_ran(1, 0, 1) == 0)
      x -= get_ran(1, 0, t.spread);
    else
      y -= get_ran(1, 0, t.spread);
  }
  launch_at(t.projectile, x, y, t.extra_height);
}

void run_ambient_particles() {
  if (g_settings.graphics_level > 0) {
    // Without falling particles the weather is not kept either, so it starts dry when the level
    // returns to 0.
    g_party.ambient_state = 0;
    return;
  }
  // About half the calls end here, which also halves the rates of the creature bursts and the
  // weather rolls below.
  if (get_ran(1, 0, 100) < 50 || g_cutscene_mode) return;
  if (g_game_mode != kModeOutdoors) creature_bursts();
  int32_t x = 0, y = 0;
  if (!pick_ambient_square(x, y)) return;
  int16_t type = -1, style = -1;
  if (!ambience_of_place(x, y, type, style)) return;
  update_weather(type, style);
  const int16_t particle = falling_particle(type);
  if (particle < 0) return;
  if (particle == kProjRain && tile_has_wall_bits56(x, y)) return;  // no rain under a roof
  // Starts the particle on one of 16 points of the square, at 0, 64, 128 or 192 units along each
  // axis.
  const int32_t ty = y * 256 + 64 * get_ran(1, 0, 3);
  const int32_t tx = x * 256 + 64 * get_ran(1, 0, 3);
  launch_at(particle, tx, ty, kFallHeight);
}

// ---- Screen sparkles ----

void update_screen_sparkles() {
  for (screen_sparkle& s : g_screen_sparkles) {
    if (s.kind < 0) continue;
    s.age = static_cast<int16_t>(s.age + 1);
    // The wrap comes before the lifetime test, so a sparkle with a lifetime of 30000 or more never
    // expires by age.
    if (s.age > kSparkleAgeWrap) s.age = 0;
    if (s.age > s.lifetime) {
      s = kFreeSparkle;
      continue;
    }
    // A sparkle still waiting out its delay ages but does not move.
    if (s.age < 0) continue;
    s.distance = static_cast<int16_t>(s.distance + s.speed);
    // Summed in 32 bits and brought back to 0..3599: direction 10 with turn -30 gives -20, stored
    // as 3580.
    int32_t direction = s.direction + s.turn;
    while (direction < 0) direction += 3600;
    s.direction = static_cast<int16_t>(direction % 3600);
    // An inward sparkle ends when it reaches its origin, even with lifetime left; otherwise its
    // distance would turn negative.
    if (s.speed < 0 && s.distance <= 0) s = kFreeSparkle;
  }
}

void draw_screen_sparkles() {
  for (const screen_sparkle& s : g_screen_sparkles) {
    if (s.kind < 1000 || s.kind >= 3000 || s.age < 0 || s.distance < 0) continue;
    // Tenths of a degree become a table index; the double remainder keeps it in 0..359 even for a
    // negative direction.
    const int16_t degrees = static_cast<int16_t>(((s.direction / 10) % 360 + 360) % 360);
    const int32_t cx = s.x + static_cast<int32_t>(s.distance * g_cos360[degrees]) / 10;
    const int32_t cy = s.y + static_cast<int32_t>(s.distance * g_sin360[degrees]) / 10;

    kit::KGraphic* picture = nullptr;
    screen_rect source;
    int32_t size = 0;
    if (s.kind < 2000) {
      // Cells are 40 pixels wide, 41 apart, ten to a row. Kind 1021 is cell 21, in column 1 of row
      // 2, so left is 42 and top is 83.
      const int16_t cell = static_cast<int16_t>(s.kind - 1000);
      const int16_t left = static_cast<int16_t>((cell % 10) * 41 + 1);
      const int16_t top = static_cast<int16_t>((cell / 10) * 41 + 1);
      source = {top, left, static_cast<int16_t>(top + 40), static_cast<int16_t>(left + 40)};
      picture = g_picture_slots[147];
      size = 40;
    } else {
      source = {1, 1, 533, 533};
      picture = g_picture_slots[s.kind == 2000 ? 148 : 149];
      size = 532;
    }
    const int32_t left = cx - size / 2, top = cy - size / 2;
    // The centre is computed in 32 bits but a screen_rect holds 16-bit edges, so far-off positions
    // are clamped instead of wrapping round.
    screen_rect dest = {clamp_to_short(top), clamp_to_short(left), clamp_to_short(top + size),
                        clamp_to_short(left + size)};

    // Turns 4 degrees per tick, a full circle in 90. Source and destination lose the same 2-pixel
    // border, so the picture keeps its scale.
    if (s.look & kSparkleSpin) {
      g_draw_rotation = static_cast<float>((s.age * 4) % 360);
      dest = {static_cast<int16_t>(dest.top + 2), static_cast<int16_t>(dest.left + 2),
              static_cast<int16_t>(dest.bottom - 2), static_cast<int16_t>(dest.right - 2)};
      source = {static_cast<int16_t>(source.top + 2), static_cast<int16_t>(source.left + 2),
                static_cast<int16_t>(source.bottom - 2), static_cast<int16_t>(source.right - 2)};
    }
    // A sparkle with no lifetime has no course to grow or shrink along.
    if (s.lifetime > 0) {
      // Runs from 0 at the start to 1 at the end of the lifetime. With both flags set, the shrink
      // applies to the rectangle already grown.
      const double part = static_cast<double>(s.age) / s.lifetime;
      if (s.look & kSparkleGrow) dest = scale_screen_rect(part, part, 0, dest);
      if (s.look & kSparkleShrink) dest = scale_screen_rect(1 - part, 1 - part, 0, dest);
    }
    // With 5 ticks left the alpha is 0.25.
    if ((s.look & kSparkleFadeOut) && s.lifetime - s.age < 20)
      set_draw_alpha(static_cast<float>(s.lifetime - s.age) / 20.0f);
    if ((s.look & kSparkleFadeIn) && s.age < 20) set_draw_alpha(static_cast<float>(s.age) / 20.0f);

    draw_graphic(picture, source, dest, 1, 0, 0);
    // Reset after each sparkle, so its rotation and alpha do not carry over to the next one drawn.
    reset_draw_state();
  }
}

void clear_screen_sparkles() {
  for (screen_sparkle& s : g_screen_sparkles) s = kFreeSparkle;
}

void add_screen_sparkles(int16_t count, int16_t kind, int16_t speed, int16_t turn,
                         int16_t lifetime, int16_t delay, int16_t look, const screen_rect& rect) {
  for (int16_t n = 0; n < count; ++n) {
    const int16_t i = first_free_sparkle();
    if (i < 0) return;
    screen_sparkle& s = g_screen_sparkles[i];
    // The + 1 includes the far edge and keeps the divisor above zero when both edges are equal; an
    // inverted rectangle gives 0.
    s.y = rect.bottom < rect.top ? 0 : rect.top + kit::rand_classic() % (rect.bottom - rect.top + 1);
    s.x = rect.right < rect.left ? 0 : rect.left + kit::rand_classic() % (rect.right - rect.left + 1);
    s.distance = 0;
    s.direction = static_cast<int16_t>(kit::rand_classic() % 3600);
    // The delay is stored as a negative age: -5 means five updates before the sparkle reaches age
    // 0, when it first moves and can be drawn.
    s.age = delay > 0 ? static_cast<int16_t>(-(kit::rand_classic() % (delay + 1))) : 0;
    s.kind = kind;
    s.speed = speed;
    s.turn = turn;
    s.lifetime = lifetime;
    s.look = look;
  }
}

// The argument order differs from add_screen_sparkles: count is sixth here and first there. They
// are all int16_t, so the compiler does not catch a mix-up.
void add_screen_sparkles_at(int16_t kind, int16_t speed, int16_t turn, int16_t lifetime,
                            int16_t delay, int16_t count, int16_t look, const screen_rect& origin,
                            const screen_rect& rect) {
  const screen_rect moved = {static_cast<int16_t>(rect.top + origin.top),
                             static_cast<int16_t>(rect.left + origin.left),
                             static_cast<int16_t>(rect.bottom + origin.top),
                             static_cast<int16_t>(rect.right + origin.left)};
  add_screen_sparkles(count, kind, speed, turn, lifetime, delay, look, moved);
}

// Distance 600 falls by 20 per update and reaches 0 on the 30th, where update_screen_sparkles
// frees the record. A turn other than 0 bends the path into a spiral.
void add_sparkles_at_point(int16_t count, int16_t turn, int32_t x, int32_t y) {
  for (int16_t n = 0; n < count; ++n) {
    const int16_t i = first_free_sparkle();
    if (i < 0) return;
    // Spin and fade out, from 60 pixels out to the point in 30 ticks.
    g_screen_sparkles[i] = {1021, kSparkleSpin | kSparkleFadeOut, x, y, 600, -20,
                            static_cast<int16_t>(kit::rand_classic() % 3600), turn, 30, 0};
  }
}

void add_sparkles_at_offset(int16_t count, int16_t turn, const screen_rect& origin, int16_t dx,
                            int16_t dy) {
  add_sparkles_at_point(count, turn, origin.left + dx, origin.top + dy);
}

void spark_combat_button(int16_t n) {
  const int16_t i = first_free_sparkle();
  if (i < 0) return;
  const screen_rect bar = get_window_rect(kActionBarKind);
  // The speed is a sixth of the area's height in tenths of a pixel, so 30 ticks cover half that
  // height: 600 pixels give speed 100, or 10 pixels per tick and 300 in all.
  const int16_t speed =
      static_cast<int16_t>((g_game_area_rect.bottom - g_game_area_rect.top) * 15 / 90);
  // Straight up, growing, fading out over its last 20 ticks.
  g_screen_sparkles[i] = {static_cast<int16_t>(2000 + n), kSparkleGrow | kSparkleFadeOut,
                          (bar.left + bar.right) / 2, (bar.top + bar.bottom) / 2 + 60, 0, speed,
                          2700, 0, 30, 0};
}

KEEP_SESSION_STATE(g_screen_sparkles);
