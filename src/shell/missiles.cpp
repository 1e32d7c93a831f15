/*
 * Runs projectiles held in the fixed table g_missiles, where a record with a type below 0 is free.
 * The pattern functions at the end pick free records and fill them through launch_missile. From
 * then on fly_missile moves one record a step per call: flight types 0 to 2 go on to home_and_hit,
 * the others fall, rise, play in place or spiral until they free themselves. For a picture,
 * set_missile_draw_rect must run before draw_missile, which draws into the screen box it has
 * lifted to the flight height. A hit can spray secondary missiles, which come back in through
 * launch_missile without a source.
 */
#include "shell/missiles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "rules/path_finder.h"
#include "shell/camera.h"
#include "shell/drawing.h"
#include "shell/instance_list.h"
#include "shell/sound.h"
#include "shell/sprite_cache.h"
#include "ui/message_log.h"
#include "world/blockage.h"
#include "world/definition_records.h"
#include "world/game_state.h"
#include "world/map_geometry.h"
#include "world/party_record.h"
#include "world/sight.h"
#include "world/utilities.h"
#include "world/who.h"

namespace {

constexpr int16_t kSectors = 64;
constexpr uint32_t kMaxFlightMs = 6000;
constexpr int32_t kHitMargin = 32;
constexpr int16_t kWrappingTemplate = 56;  // its falling animation starts over

// Facing 0..7 of each direction index 0..63.
constexpr int16_t facing_of_direction(int16_t d) {
  // The sectors are uneven: even facings cover 9 of the 64 directions and odd ones 7. Facing 0
  // wraps around the end, taking 60..63 as well as 0..4.
  if (d <= 4 || d >= 60) return 0;
  if (d <= 11) return 1;
  if (d <= 20) return 2;
  if (d <= 27) return 3;
  if (d <= 36) return 4;
  if (d <= 43) return 5;
  if (d <= 52) return 6;
  return 7;
}

// Drawing angle in degrees of each facing of a projectile drawn by facing.
constexpr float kFacingDegrees[8] = {-45, 0, 45, 90, 135, 180, -135, -90};

bool record_ok(int16_t record) { return record >= 0 && record < kMissiles; }

const projectile_def* def_of(const missile_record& m) {
  return m.type >= 0 && m.type < kNumProjectileDefs ? &g_projectile_defs[m.type] : nullptr;
}

// Animation cells of the projectile's sheet.
int16_t cells_of(const projectile_def& def) {
  // The result is at least 1, because callers divide by it and clamp frames to n - 1.
  const graphic_ref& g = def.graphic;
  if (g.template_num < 0 || g.template_num >= kNumTemplateDefs || g.sheet < 0 || g.sheet > 9) return 1;
  const int16_t n = g_template_defs[g.template_num].num_icons[g.sheet];
  return n > 0 ? n : 1;
}

void free_missile(missile_record& m) { reset_missile_record(m); }

int16_t first_free_missile() {
  for (int16_t m = 0; m < kMissiles; ++m)
    if (g_missiles[m].type < 0) return m;
  return -1;
}

int32_t start_target_dist(const missile_record& m) {
  // A zero distance becomes 128, since callers divide by the result. It uses the stored target
  // point, so a moving target creature does not change it.
  const int32_t d = euclid_dist(m.start.x, m.start.y, m.target.x, m.target.y);
  return d == 0 ? 128 : d;
}

// Places the record's position at (x, y) with a 64 x 64 box and the projectile's cell size.
void place_at(missile_record& m, const projectile_def& def, int32_t x, int32_t y, int16_t direction) {
  int16_t w = 0, h = 0;
  const int16_t t = def.graphic.template_num;
  if (t >= 0 && t < kNumTemplateDefs) {
    w = g_template_defs[t].icon_width;
    h = g_template_defs[t].icon_height;
  }
  init_pos_record(m.pos, x, y, 64, 64, w, h);
  m.pos.level = g_party.cur_level;
  m.pos.direction = static_cast<int16_t>(direction & (kSectors - 1));
  set_pos_speed(m.pos, def.speed);
}

// The hit: the impact sound and the burst of secondary missiles of a fired missile.
void burst(missile_record& m, const projectile_def& def) {
  // Only a missile with a source makes a sound or sprays. The sprayed ones are launched with
  // source -1, so a burst never sets off another. The record is freed last because target_who is
  // still needed and the spray must not take this record for itself.
  if (m.source >= 0) {
    if (def.impact_sound >= 0) play_sound(def.impact_sound, 255);
    if (def.missile_nimbus >= 0)
      spray_missiles(m.target_who, def.missile_nimbus, def.missile_nimbus_num,
                     def.missile_nimbus_range, nullptr);
  }
  free_missile(m);
}

// Turns one of the 64 steps by the shorter way around. From 62 to 2 the difference is 4, so it
// steps up to 63; from 2 to 62 it is 60, so it steps down to 1. An exact half turn of 32 goes up.
int16_t turn_toward(int16_t from, int16_t to) {
  const int16_t diff = static_cast<int16_t>(((to - from) % kSectors + kSectors) % kSectors);
  if (diff == 0) return from;
  const int16_t step = diff <= kSectors / 2 ? 1 : -1;
  return static_cast<int16_t>(((from + step) % kSectors + kSectors) % kSectors);
}

// Flight types 0..2: home in, glide (or arc) toward the aim height and hit or be blocked.
void home_and_hit(missile_record& m, const projectile_def& def) {
  // A target creature or object is looked up again on each step, so the missile follows it.
  // Without one, the target is a 128 x 128 box around the stored point, with an aim height of 0.
  const bool who = m.target_who >= 0 && who_exists(m.target_who);
  world_rect target = {m.target.y - 64, m.target.x - 64, m.target.y + 64, m.target.x + 64};
  location aim = m.target;
  int32_t aim_height = 0;
  if (who) {
    target = get_who_world_rect(m.target_who);
    aim = {(target.left + target.right) / 2, (target.top + target.bottom) / 2};
    aim_height = get_who_screen_height(m.target_who) -
                 (m.pos.screen_box.bottom - m.pos.screen_box.top) - 5;
  }
  set_pos_direction(m.pos, turn_toward(m.pos.direction, get_direction_index(m.pos.x, m.pos.y, aim.x, aim.y)));

  const int32_t d_total = start_target_dist(m);
  const int32_t gs = get_height_at(m.start.x >> 8, m.start.y >> 8);
  const int32_t gt = get_height_at(aim.x >> 8, aim.y >> 8);
  const int32_t r = euclid_dist(m.pos.x, m.pos.y, aim.x, aim.y);
  // The height slides from the launch height to the aim height in proportion to the distance
  // covered. On level ground with height 50, aim height 20, 512 of 1024 left, the first term is
  // -30 * 512 / 1024 = -15. The second term expresses the result relative to the view's reference
  // height.
  int32_t offset = (aim_height + kPixelsPerLevel * (gt - gs) - m.height) * (d_total - r) / d_total +
                   kPixelsPerLevel * (gs - g_view_ref_height);
  if (def.flight_type == 1 || def.flight_type == 2) {
    // Adds a parabola that is 0 at the start, peaks at half and is back to 0 at 128 units before
    // the full distance. With type 2 and d_total 1152, half is 512, so at 256 flown it adds 60 -
    // 15 = 45. The lower bound of 128 keeps half from being 0, and 64-bit values are needed
    // because 60 * 6000 * 6000 already exceeds 32 bits.
    int32_t apex = def.flight_type == 1 ? 25 : 60;
    if (d_total < 768) apex /= 2;
    const int64_t flown = euclid_dist(m.start.x, m.start.y, m.pos.x, m.pos.y);
    const int64_t half = std::max<int32_t>(d_total - 128, 128) / 2;
    offset += static_cast<int32_t>(apex - apex * (flown - half) * (flown - half) / (half * half));
  }
  m.height_offset = clamp_to_short(offset);

  const world_rect hit_box = {target.top - kHitMargin, target.left - kHitMargin,
                              target.bottom + kHitMargin, target.right + kHitMargin};
  const int32_t nx = m.pos.x + m.pos.vel_x, ny = m.pos.y + m.pos.vel_y;
  // Tests the whole path of the coming step, so a fast missile cannot jump over its target. It
  // comes before the blockage test, so a target within this step is hit even if the way there is
  // blocked.
  if (segment_crosses_world_rect(m.pos.x, m.pos.y, nx, ny, hit_box)) return burst(m, def);
  const world_rect next_box = {m.pos.box.top + m.pos.vel_y, m.pos.box.left + m.pos.vel_x,
                               m.pos.box.bottom + m.pos.vel_y, m.pos.box.right + m.pos.vel_x};
  // A missile with a source ignores blockage. One without is stopped by it, but only once it is
  // 256 units or more from its start, so that it can get clear of where it was launched; it then
  // vanishes without a burst.
  const bool moves = m.source >= 0 || box_is_clear(nullptr, 0, next_box) ||
                     chebyshev_dist(m.pos.x, m.pos.y, m.start.x, m.start.y) < 256;
  if (!moves) return free_missile(m);
  // Both gaps are measured against the same target box, so a growing gap comes from the missile's
  // own move and not from the target's.
  const int32_t gap_before = world_rect_gap(m.pos.box, target);
  shift_pos_record(m.pos, m.pos.vel_x, m.pos.vel_y);
  // Past the target without crossing it (a glancing flight): it counts as arrived.
  if (world_rect_gap(m.pos.box, target) > gap_before) return burst(m, def);
  // Running out of time or leaving the area ends the flight without a burst. The time counts from
  // the launch, including any start delay.
  if (g_now_ms - m.launch_ms > kMaxFlightMs || !pos_in_area_rect(m.pos.x, m.pos.y)) free_missile(m);
}

}  // namespace

// ---- Launching ----

void clear_missiles() {
  for (missile_record& m : g_missiles) reset_missile_record(m);
}

void launch_missile(int16_t record, int16_t type, int32_t target_x, int32_t target_y,
                    const pos_record* from, int16_t source, int16_t extra_height, int16_t delay) {
  // A record in use is left untouched, so a caller must pass a free one. A type out of range is
  // logged and the record stays free.
  if (!record_ok(record) || g_missiles[record].type >= 0) return;
  if (type < 0 || type >= kNumProjectileDefs) {
    add_log_message("ERROR! - Missile type out of range detected. Report this. Save the game and send it in.", kLogRefusal);
    return;
  }
  const projectile_def& def = g_projectile_defs[type];
  missile_record& m = g_missiles[record];
  reset_missile_record(m);
  m.type = type;
  // A source of 0 is stored as -1 too, so such a missile counts as having none.
  m.source = source <= 0 ? int16_t{-1} : source;
  // A delay is kept as a negative frame: fly_missile counts it up by one per call, and
  // draw_missile shows nothing until it reaches 0.
  m.frame = static_cast<int16_t>(delay > 0 ? -delay : 0);
  m.steps = 0;
  // Homing on a creature has to be set up after this call, since target_who is cleared here.
  m.target_who = -1;
  m.target = {target_x, target_y};
  const int16_t direction =
      from != nullptr ? get_direction_index(from->x, from->y, target_x, target_y) : int16_t{0};
  // Here angle holds a facing 0..7, while the spiral and rain functions overwrite it with degrees.
  m.angle = facing_of_direction(direction);
  location start = {target_x + 64, target_y + 64};
  int32_t height = 0;
  if (from != nullptr) {
    // The start lies three quarters of the launcher's width out along the facing, then half a
    // width further on both axes: for a width of 128, 96 out and 64 added. The height is 7/10 of
    // its picture, so 35 for a picture 50 pixels high.
    const int32_t w = from->box.right - from->box.left;
    start = offset_loc_by_dir(m.angle, static_cast<int16_t>(w * 3 / 4), from->x, from->y);
    start.x += w / 2;
    start.y += w / 2;
    height = (from->screen_box.bottom - from->screen_box.top) * 7 / 10;
  }
  place_at(m, def, start.x, start.y, direction);
  m.launch_ms = g_now_ms;
  m.start = start;
  m.height = clamp_to_short(height + extra_height + def.start_height);
  m.height_offset = 0;
}

void launch_trail_missile(int16_t record, int16_t from_record, int16_t type) {
  if (!record_ok(record) || !record_ok(from_record) || g_missiles[record].type >= 0) return;
  const missile_record& source = g_missiles[from_record];
  if (source.type < 0 || type < 0 || type >= kNumProjectileDefs) return;
  const projectile_def& def = g_projectile_defs[type];
  // Homing types are refused, as a trail piece has nothing to fly to: its target is merely where
  // the leading missile is now.
  if (def.flight_type < 3) return;
  missile_record& m = g_missiles[record];
  reset_missile_record(m);
  m.type = type;
  m.source = -1;
  // A random wait of up to 6 steps keeps the pieces of a trail from animating in unison.
  m.frame = static_cast<int16_t>(-get_ran(1, 0, 6));
  m.target_who = -1;
  m.target = {source.pos.x, source.pos.y};
  m.start = {source.pos.box.left, source.pos.box.top};
  m.angle = facing_of_direction(0);
  place_at(m, def, m.start.x, m.start.y, 0);
  m.launch_ms = g_now_ms;
  // Both height parts are copied, so the piece appears at the height the leading missile has
  // reached at this moment.
  m.height = source.height;
  m.height_offset = source.height_offset;
}

// ---- Flight ----

void fly_missile(int16_t record) {
  if (!record_ok(record)) return;
  missile_record& m = g_missiles[record];
  const projectile_def* def = def_of(m);
  if (def == nullptr) return;
  // A delayed missile neither moves nor counts steps while it waits.
  if (m.frame < 0) {
    ++m.frame;
    return;
  }
  ++m.steps;
  const int16_t n = cells_of(*def);
  const int16_t flight = def->flight_type;
  const int32_t d_total = start_target_dist(m);
  // With this graphic type the frame simply grows, and draw_missile reduces it to a cell.
  if (def->graphic_type == 1) {
    ++m.frame;
  } else if (flight <= 2) {
    const int32_t flown = euclid_dist(m.start.x, m.start.y, m.pos.x, m.pos.y);
    // The cell follows the share of the distance flown: with 8 cells, 512 of 1024 gives cell 4.
    // The clamp keeps the last cell when the missile flies further than d_total.
    m.frame = static_cast<int16_t>(std::clamp<int32_t>(n * flown / d_total, 0, n - 1));
  } else if (flight == 3) {
    // Steps are counted before this test, so the frame advances on steps 1, 11, 21 and so on. At
    // the end the last cell stays, except for the wrapping template.
    if (m.steps % 10 == 1) ++m.frame;
    if (m.frame >= n) m.frame = def->graphic.template_num == kWrappingTemplate ? int16_t{0} : static_cast<int16_t>(n - 1);
  } else if (flight == 4 || flight == 5) {
    // The animation's length is the missile's lifetime. With 4 cells, type 5 advances on steps 1,
    // 5, 9 and 13 and is freed on step 13; type 4 is freed on step 25.
    if (m.steps % (flight == 4 ? 8 : 4) == 1) ++m.frame;
    if (m.frame >= n) return free_missile(m);
  }
  if (flight == 3) {
    // Falls by speed each step and ends at the ground: from height 300 at speed 10 it is freed on
    // step 30.
    m.height_offset = static_cast<int16_t>(m.height_offset - def->speed);
    if (m.height + m.height_offset <= 0) return free_missile(m);
  } else if (flight == 4) {
    m.height_offset = static_cast<int16_t>(m.height_offset + def->speed);
  }
  if (flight == 6 || flight == 7) {
    const int32_t out = euclid_dist(m.start.x, m.start.y, m.pos.x, m.pos.y);
    // The distance from the centre is checked before the move, so the last position may lie a
    // little beyond the radius.
    if (out >= d_total) return free_missile(m);
    m.frame = static_cast<int16_t>(std::clamp<int32_t>(n * out / d_total, 0, n - 1));
    // The sign of the angle is the turning direction, so it grows away from 0 either way.
    m.angle = static_cast<int16_t>(m.angle + (m.angle < 0 ? -def->speed : def->speed));
    const int32_t reach = m.steps * (flight == 6 ? 20 : 30);
    // Brings a negative angle into 0..359 for the table lookup: -30 becomes 330.
    const int32_t degrees = ((m.angle % 360) + 360) % 360;
    const int32_t nx = m.start.x + static_cast<int32_t>(reach * g_cos360[degrees]);
    const int32_t ny = m.start.y + static_cast<int32_t>(reach * g_sin360[degrees]);
    shift_pos_record(m.pos, nx - m.pos.x, ny - m.pos.y);
  }
  if (flight >= 3) return;
  home_and_hit(m, *def);
}

// ---- Drawing ----

void set_missile_draw_rect(int16_t record) {
  if (!record_ok(record)) return;
  missile_record& m = g_missiles[record];
  if (m.type < 0) return;
  const projectile_def* def = def_of(m);
  if (def == nullptr) return free_missile(m);
  // The lift below is added to the screen box in place, so this zero move has to come first to
  // supply a fresh box; otherwise the lift would pile up from call to call.
  shift_pos_record(m.pos, 0, 0);
  int32_t down = -(m.height + m.height_offset + 4);
  // For these types height_offset is already relative to the view's reference height, so the
  // height of the tile being crossed is taken out here.
  if (def->flight_type <= 2)
    down += kPixelsPerLevel * (get_height_at(m.pos.tile_x, m.pos.tile_y) - g_view_ref_height);
  screen_rect& r = m.pos.screen_box;
  r.top = clamp_to_short(r.top + down);
  r.bottom = clamp_to_short(r.bottom + down);
}

void draw_missile(int16_t record) {
  if (!record_ok(record)) return;
  missile_record& m = g_missiles[record];
  if (m.type < 0 || m.frame < 0) return;
  const projectile_def* def = def_of(m);
  if (def == nullptr) {
    add_log_message("ERROR! - Missile type out of range detected. Report this. Save the game and send it in.", kLogRefusal);
    add_log_message("  Save the game and send it in.", kLogRefusal);
    return free_missile(m);
  }
  graphic_ref ref = def->graphic;
  const int16_t slot = get_graphic_sheet(ref);
  // Without a sheet the picture is skipped this time, but the missile flies on.
  if (slot < 0) return;
  const int16_t w = g_sheet_cell_w[slot], h = g_sheet_cell_h[slot];
  const int16_t flight = def->flight_type;
  if (flight != 4 && flight != 5) {
    // A shadow on the ground under it, sized by the missile.
    int16_t kind = 9, sw = 34, sh = 23;
    float alpha = 0.2f;
    if (h >= 36) {
      kind = 5, sw = 47, sh = 32, alpha = 0.3f;
    } else if (h >= 14) {
      kind = 6;
    }
    // The shadow is placed from the world box and not from the lifted screen box, which keeps it
    // on the ground.
    const world_rect& b = m.pos.box;
    draw_halo(kind, alpha, -31, -31, -31, screen_rect_of_world_box(sw, sh, b.right, b.bottom, b.right, b.bottom));
  }
  const int16_t n = cells_of(*def);
  if (n > 16) add_log_message("Error: Projectiles have at most 16 animation steps.", kLogOrdinary);
  int16_t column = static_cast<int16_t>(m.frame % n), row = 0;
  // A sheet of 16 cells is laid out as two rows of 8, so frame 11 is column 3 of row 1. Other
  // counts use a single row.
  if (n == 16) {
    column = static_cast<int16_t>(m.frame % 8);
    row = static_cast<int16_t>((m.frame % 16) / 8);
  }
  if (def->glowing_nimbus >= 0)
    draw_halo(def->glowing_nimbus, 0.2f * def->translucence / 100.0f, 31, 31, 31, m.pos.screen_box);
  float degrees = 0;
  if (def->graphic_type == 1) degrees = kFacingDegrees[m.angle & 7];
  // A spin replaces the facing's angle, while the angle of flight types 3 to 5 is added on top as
  // degrees.
  if (def->rotation_speed != 0) degrees = static_cast<float>(def->rotation_speed * m.steps);
  if (flight >= 3 && flight <= 5) degrees += m.angle;
  float alpha = def->translucence < 100 ? def->translucence / 100.0f : 1.0f;
  int16_t additive = 0;
  if (def->draw_type == 1) {
    alpha /= 2;
  } else if (def->draw_type == 2) {
    additive = 1;
  } else if (def->draw_type != 0) {
    // An unknown draw type leaves out the picture, though its shadow and nimbus are already drawn.
    return;
  }
  // Cells are separated by one-pixel lines: with a width of 32, column 3 starts at 1 + 3 * 33 =
  // 100.
  const int16_t top = static_cast<int16_t>(1 + row * (h + 1)), left = static_cast<int16_t>(1 + column * (w + 1));
  const screen_rect source = {top, left, static_cast<int16_t>(top + h), static_cast<int16_t>(left + w)};
  // Alpha and rotation are shared drawing state, so they are reset after the picture to keep them
  // off whatever is drawn next.
  set_draw_alpha(alpha);
  g_draw_rotation = degrees;
  draw_graphic(g_sheet_graphics[slot], source, m.pos.screen_box, kBlitTinted, additive, 0);
  reset_draw_state();
}

// ---- Patterns ----

void spray_missiles(int16_t who, int16_t type, int16_t count, int16_t radius, const location* aim) {
  if (!who_exists(who) || count <= 0) return;
  const world_rect box = get_who_world_rect(who);
  const int32_t mx = (box.left + box.right) / 2, my = (box.top + box.bottom) / 2;
  // Only the fields that launch_missile reads from its launcher are filled in; if it comes to read
  // more, they must be set here too.
  pos_record from{};
  const location at = get_who_fine_pos(who);
  from.x = at.x;
  from.y = at.y;
  from.box = box;
  from.screen_box = get_who_screen_rect(who);
  int32_t distance = radius * 256;
  int16_t launched = 0;
  for (int ring = 0; ring < 10 && launched < count; ++ring) {
    // Shrinking the distance matters mainly with an aim, where many tries are refused. A radius of
    // 4 gives 1024 for six rings, then 768, 576, 432 and 324. The spray may still end with fewer
    // than count missiles.
    if (ring >= 6) distance = distance * 3 / 4;
    for (int16_t t = 0; t < count && launched < count; ++t) {
      const int32_t dx = get_ran(1, 0, 100) - 50, dy = get_ran(1, 0, 100) - 50;
      const double len = std::sqrt(static_cast<double>(dx * dx + dy * dy));
      if (len == 0) continue;
      // Scaling the random vector by its length puts each target at the same distance, whatever
      // numbers were drawn.
      const int32_t tx = mx + static_cast<int32_t>(distance * dx / len);
      const int32_t ty = my + static_cast<int32_t>(distance * dy / len);
      // With an aim, only directions within an eighth of a turn of it are kept.
      if (aim != nullptr && angle_between_segments(tx, ty, mx, my, aim->x, aim->y) > g_pi / 4) continue;
      const int16_t record = first_free_missile();
      if (record < 0) return;
      launch_missile(record, type, tx, ty, &from, -1, 0, 0);
      ++launched;
    }
  }
}

void create_missile_spiral(int32_t x, int32_t y, int16_t type, int16_t source, int16_t radius,
                           int16_t direction) {
  const int16_t record = first_free_missile();
  if (record < 0 || type < 0 || type >= kNumProjectileDefs) return;
  // Snaps to the middle of the tile: 700 becomes 512 + 128 = 640.
  const int32_t cx = x / 256 * 256 + 128, cy = y / 256 * 256 + 128;
  // The target is put radius tiles from the centre only so that its distance from the start
  // becomes the radius at which fly_missile ends the spiral.
  launch_missile(record, type, cx + radius * 256, cy, nullptr, source, 0, 0);
  missile_record& m = g_missiles[record];
  if (m.type < 0) return;
  // With no launcher, launch_missile starts beside the target, so the start and position are moved
  // to the centre afterwards.
  m.start = {cx, cy};
  place_at(m, g_projectile_defs[type], cx, cy, 0);
  int16_t angle = get_ran(1, 0, 359);
  // Direction 1 turns the negative way, 2 picks a way at random, and other values turn the
  // positive way.
  if (direction == 1 || (direction == 2 && get_ran(1, 0, 1) == 0)) angle = static_cast<int16_t>(-angle);
  m.angle = angle;
}

void create_projectile_rain(int32_t x, int32_t y, int16_t count, int16_t type, int16_t source,
                            int16_t radius) {
  if (type < 0 || type >= kNumProjectileDefs) return;
  // The random bounds are 16-bit, so a radius of 128 or more is cut to 32767.
  const int16_t reach = clamp_to_short(radius * 256);
  const auto clear_at = [](int32_t px, int32_t py) {
    return box_is_clear(nullptr, 0, {py, px, py + 64, px + 64});
  };
  for (int16_t i = 0; i < count; ++i) {
    int32_t px = x + get_ran(1, static_cast<int16_t>(-reach), reach);
    int32_t py = y + get_ran(1, static_cast<int16_t>(-reach), reach);
    // Points come from a square, so its corners fall outside the circle. A bad point gets one more
    // try and is then skipped, so fewer than count may fall.
    if (euclid_dist(x, y, px, py) > reach || !clear_at(px, py)) {
      px = x + get_ran(1, static_cast<int16_t>(-reach), reach);
      py = y + get_ran(1, static_cast<int16_t>(-reach), reach);
    }
    if (euclid_dist(x, y, px, py) > reach || !clear_at(px, py)) continue;
    const int16_t record = first_free_missile();
    if (record < 0) return;
    // The random extra height and delay spread the drops out in time instead of landing them
    // together.
    launch_missile(record, type, px, py, nullptr, source, static_cast<int16_t>(270 + get_ran(1, 0, 60)),
                   get_ran(1, 0, 60));
    if (g_projectile_defs[type].rotation_speed != 0) g_missiles[record].angle = get_ran(1, 0, 359);
  }
}
