/*
 * Moves and draws the particles attached to characters, and keeps a shared pool of markers and
 * stains lying on map squares. A particle lives in a fixed slot of its character's record, where
 * kind -1 means free; spawning fills a slot, step_particle advances it by the clock g_now_ms, and
 * draw_particle shows it in a pass behind or in front of the owner. Spot effects sit in
 * g_spot_effects, tagged with the owning character, and count down separately through
 * age_spot_effects. Slots are reused in place, so nothing is allocated here.
 */
#include "shell/particles.h"

#include <algorithm>
#include <cstring>

#include "shell/drawing.h"
#include "shell/frame_draw.h"
#include "shell/sprite_cache.h"
#include "shell/startup.h"
#include "ui/message_log.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/game_state.h"
#include "world/map_geometry.h"
#include "world/party_record.h"
#include "world/utilities.h"
#include "world/visual_records.h"

namespace {

constexpr int16_t kFree = -1;
constexpr uint32_t kStepMs = 32;
// Ages of particles that never expire restart at 0 here, well before an int16_t would overflow.
constexpr int16_t kAgeWrap = 30000;
constexpr int16_t kDefaultLife = 35;
constexpr int16_t kFullTurn = 3600;  // tenths of a degree
constexpr int16_t kSpotMarker = 2;
constexpr int16_t kFirstStain = 10;
constexpr int16_t kLastStain = 16;
constexpr int16_t kStainTemplate = 34;

bool outdoors() { return g_game_mode == kModeOutdoors; }

int16_t rnd(int16_t low, int16_t high) { return get_ran(1, low, high); }

int16_t first_free_particle(const char_record& ch) {
  for (int16_t p = 0; p < kCharParticles; ++p)
    if (ch.particles[p].kind == kFree) return p;
  return -1;
}

void free_particle(particle_slot& p) {
  std::memset(&p, 0, sizeof p);
  // Zero is not the free marker, so clearing alone would leave the slot counting as used.
  p.kind = kFree;
}

// A fresh particle of the kind at a random angle, first shown after the delay.
void start_particle(particle_slot& p, int16_t kind) {
  // Clearing first gives mode 0 and no motion, which set_pattern relies on because it writes just
  // the fields its pattern needs.
  std::memset(&p, 0, sizeof p);
  p.kind = kind;
  p.angle = static_cast<int16_t>(rnd(0, 359) * 10);
  p.start = g_now_ms;
  p.next = g_now_ms + kStepMs;
}

int16_t either_way(int16_t speed) { return rnd(0, 1) == 0 ? speed : static_cast<int16_t>(-speed); }

// The motion of a particle by its pattern 0..13; H is the owner's picture height in pixels.
void set_pattern(particle_slot& p, int16_t pattern, int16_t h) {
  // Heights and speeds are in tenths of a pixel or degree per step. A negative age is a delay:
  // step_particle counts it up without moving the particle, and draw_particle skips it. An unknown
  // pattern keeps lifetime 0, so the first step frees the particle.
  switch (pattern) {
    case 0:  // orbit
      p.height = static_cast<int16_t>(rnd(0, h) * 10);
      p.angular_vel = static_cast<int16_t>(either_way(8) * 10);
      p.lifetime = 30;
      break;
    case 1:  // rising
      p.vertical_vel = 20;
      p.lifetime = static_cast<int16_t>(20 + rnd(0, 15));
      p.age = static_cast<int16_t>(-rnd(0, 25));
      break;
    case 2:  // falling
      p.height = static_cast<int16_t>((h + rnd(0, 10)) * 10);
      p.vertical_vel = -20;
      p.lifetime = static_cast<int16_t>(30 + rnd(0, 15));
      p.age = static_cast<int16_t>(-rnd(0, 15));
      break;
    case 3:  // falling from high
      // Starts about two picture heights up and drops 3 pixels a step. Once its height is below
      // zero it is no longer drawn, though it holds its slot until its lifetime ends.
      p.height = static_cast<int16_t>((2 * h + rnd(0, 10)) * 10);
      p.vertical_vel = -30;
      p.lifetime = static_cast<int16_t>(30 + rnd(0, 15));
      p.age = static_cast<int16_t>(-rnd(0, 25));
      break;
    case 4:  // rising spiral
    case 5:  // the same three times
      p.angular_vel = static_cast<int16_t>(either_way(6) * 10);
      p.vertical_vel = 10;
      p.lifetime = 50;
      p.age = static_cast<int16_t>(-rnd(0, 40));
      // Repeats counts the runs after the first one, so 2 gives three in all.
      p.repeats = pattern == 5 ? 2 : 0;
      break;
    case 6:  // falling spiral
    case 7:  // the same three times
      p.height = static_cast<int16_t>(h * 10);
      p.angular_vel = static_cast<int16_t>((rnd(0, 24) - 12) * 10);
      p.vertical_vel = -10;
      p.lifetime = 50;
      p.age = static_cast<int16_t>(-rnd(0, 40));
      p.repeats = pattern == 7 ? 2 : 0;
      break;
    case 8:  // hovering
      // Mode 1 is never ended by its lifetime, which stays 0. It is also the mark by which
      // remove_char_particles and char_has_particle recognise hovering particles.
      p.mode = 1;
      p.height = static_cast<int16_t>(rnd(0, h) * 10);
      p.angular_vel = static_cast<int16_t>((rnd(0, 4) - 2) * 10);
      p.vertical_vel = static_cast<int16_t>((rnd(0, 2) - 1) * 10);
      // Waits 64 steps, about two seconds, before it moves or shows.
      p.age = -64;
      p.angular_accel = static_cast<int16_t>(rnd(0, 4) - 2);
      p.vertical_accel = static_cast<int16_t>(rnd(0, 4) - 2);
      break;
    case 9:  // fountain
      p.lifetime = 70;
      p.age = static_cast<int16_t>(-rnd(0, 8));
      p.vertical_accel = rnd(2, 3);
      break;
    case 10:  // whirl
      p.height = static_cast<int16_t>(rnd(0, h) * 10);
      p.lifetime = 100;
      // Added on every fourth step, so the turn speeds up: after 100 steps it has grown 25 times,
      // to 175 tenths or 17.5 degrees a step.
      p.angular_accel = 7;
      break;
    case 11:  // sparkle
      p.height = static_cast<int16_t>(rnd(0, h) * 10);
      p.lifetime = 18;
      p.age = static_cast<int16_t>(-rnd(0, 15));
      break;
    case 12:  // endless orbit
    case 13:  // the other way
      // Mode 2 has neither an expiry nor the hovering corrections, and remove_char_particles
      // passes it over, so it circles until its slot is freed or reused in some other way. At 8
      // degrees a step a full turn takes 45 steps.
      p.mode = 2;
      p.height = static_cast<int16_t>(rnd(0, h) * 10);
      p.angular_vel = pattern == 12 ? 80 : -80;
      break;
    default:
      break;
  }
}

// Small particle indexes drawn additively (kind mod 1000); 70 and up are not.
bool small_additive(int16_t index) {
  return (index >= 12 && index <= 15) || (index >= 26 && index <= 29) || (index >= 60 && index <= 69);
}

// The fades of flags 8 (out over the last 20 steps) and 0x10 (in over the first 20).
void apply_fades(const particle_slot& p) {
  // With lifetime 50 the value stays 1 up to age 30, is 0.5 at age 40 and reaches 0 at age 50.
  if (p.look_flags & 8) set_draw_alpha(std::min(1.0f, static_cast<float>(p.lifetime - p.age) / 20.0f));
  if (p.look_flags & 0x10) set_draw_alpha(std::min(1.0f, static_cast<float>(p.age) / 20.0f));
}

void draw_small_particle(const particle_slot& p, int16_t pass, const world_rect& box) {
  // The half circle from 180 degrees up lies behind the owner. Each angle therefore belongs to
  // exactly one of the two passes, and the particle is never drawn twice.
  const bool behind = p.angle >= 1800;
  if ((pass == 1) != behind) return;
  // The orbit clears the owner's box by 32 world units: a box 128 wide gives a radius of 64 + 32 =
  // 96.
  const int32_t r = (box.right - box.left) / 2 + 32;
  const int16_t degrees = static_cast<int16_t>((p.angle / 10) % 360);
  const int32_t wx = (box.left + box.right) / 2 + static_cast<int32_t>(r * g_cos360[degrees]);
  const int32_t wy = (box.top + box.bottom) / 2 + static_cast<int32_t>(r * g_sin360[degrees]);
  screen_rect dest = screen_rect_of_world_box(40, 40, wx, wy, wx, wy);
  // Greater heights move the picture up the screen: height 0 puts it 22 pixels down, height 300
  // (30 pixels) puts it 8 pixels up.
  const int16_t down = static_cast<int16_t>(22 - p.height / 10);
  dest = offset_screen_rect(dest, down, 0);
  // Cells are 40 pixels with a one pixel gap, ten to a row. Kind 1059 has index 59, so row 5 and
  // column 9, with its top at 1 + 41 * 5 = 206 and its left at 370.
  const int16_t index = static_cast<int16_t>(p.kind % 1000);
  const int16_t column = static_cast<int16_t>(p.kind % 10), row = static_cast<int16_t>(index / 10);
  screen_rect source = {static_cast<int16_t>(1 + 41 * row), static_cast<int16_t>(1 + 41 * column),
                        static_cast<int16_t>(41 + 41 * row), static_cast<int16_t>(41 + 41 * column)};
  if (p.look_flags & 1) {
    source = {static_cast<int16_t>(source.top + 2), static_cast<int16_t>(source.left + 2),
              static_cast<int16_t>(source.bottom - 2), static_cast<int16_t>(source.right - 2)};
    dest = {static_cast<int16_t>(dest.top + 2), static_cast<int16_t>(dest.left + 2),
            static_cast<int16_t>(dest.bottom - 2), static_cast<int16_t>(dest.right - 2)};
    g_draw_rotation = static_cast<float>((p.age * 4) % 360);
  }
  // Hovering and endless particles have lifetime 0, so 1 stands in to avoid dividing by zero.
  const double life = p.lifetime > 0 ? p.lifetime : 1;
  // Flag 2 grows the picture from nothing to full size over its life and flag 4 shrinks it; at age
  // 9 of 18 both use a factor of 0.5.
  if (p.look_flags & 2) dest = scale_screen_rect(p.age / life, p.age / life, 0, dest);
  if (p.look_flags & 4) dest = scale_screen_rect(1 - p.age / life, 1 - p.age / life, 0, dest);
  apply_fades(p);
  draw_graphic(g_picture_slots[147], source, dest, kBlitTinted, small_additive(index) ? 1 : 0, 0);
}

// The 100 by 100 picture is cut into two halves of 50 rows that meet at the line top, one for each
// pass, so the owner appears to stand inside it.
void draw_large_particle(const particle_slot& p, int16_t pass, screen_rect owner) {
  const int16_t index = static_cast<int16_t>(p.kind % 1000);
  const int16_t left = static_cast<int16_t>((owner.left + owner.right) / 2 - 50);
  const int16_t top = static_cast<int16_t>(owner.bottom - 22 - p.height / 10);
  screen_rect dest = {top, left, static_cast<int16_t>(top + 50), static_cast<int16_t>(left + 100)};
  int16_t src_left, src_top;
  if (p.kind / 1000 == 2) {
    src_left = static_cast<int16_t>(1 + 101 * index);
    src_top = 1;
  } else {
    // Kinds from 3000 play eight frames of four steps each, one row per index. Kind 3002 at age 9
    // shows frame 2, with its left at 203 and its row starting at 354.
    src_left = static_cast<int16_t>(1 + 101 * ((p.age / 4) % 8));
    src_top = static_cast<int16_t>(152 + 101 * index);
  }
  // The front pass is the lower half; the upper half stands behind the owner.
  if (pass == 0) src_top = static_cast<int16_t>(src_top + 50);
  if (pass == 1) dest = {static_cast<int16_t>(top - 50), left, top, static_cast<int16_t>(left + 100)};
  const screen_rect source = {src_top, src_left, static_cast<int16_t>(src_top + 50),
                              static_cast<int16_t>(src_left + 100)};
  apply_fades(p);
  draw_graphic(g_picture_slots[146], source, dest, kBlitTinted, 0, 0);
}

// The range tests come first so that char_slot_ok is not asked about an index outside the slots.
bool char_in_use(int16_t ch) { return ch >= 0 && ch < kCharSlots && char_slot_ok(ch); }

// The hovering status particles: kind, and the statuses that call for it.
struct status_particle {
  int16_t kind;
  int16_t statuses[3];
};
// Any one listed status above zero is enough to call for the kind; -1 fills unused places and is
// skipped.
constexpr status_particle kStatusParticles[] = {
    {1059, {36, -1, -1}}, {1058, {37, -1, -1}}, {1057, {35, -1, -1}},
    {1051, {2, 0, 4}},    {1052, {3, 1, 5}},
};

}  // namespace

// ---- Attached particles ----

int16_t add_char_particle(int16_t ch, int16_t vertical_velocity, int16_t height, int16_t kind,
                          int16_t age) {
  if (!char_in_use(ch)) return -1;
  char_record& rec = g_chars[ch];
  const int16_t slot = first_free_particle(rec);
  if (slot < 0) return -1;
  particle_slot& p = rec.particles[slot];
  std::memset(&p, 0, sizeof p);
  p.kind = kind;
  // Callers pass whole pixels, stored here as tenths. The angle stays 0, so a small particle is
  // drawn in the front pass.
  p.height = static_cast<int16_t>(height * 10);
  p.vertical_vel = static_cast<int16_t>(vertical_velocity * 10);
  p.lifetime = kDefaultLife;
  p.age = age;
  p.start = g_now_ms;
  p.next = g_now_ms + kStepMs;
  return slot;
}

void set_char_particle_look(int16_t ch, int16_t particle, int16_t flags) {
  if (ch < 0 || ch >= kCharSlots || particle < 0 || particle >= kCharParticles) return;
  // Call this after the slot is filled, since filling clears the flags.
  g_chars[ch].particles[particle].look_flags = flags;
}

void spawn_char_particles(int16_t count, int16_t ch, int16_t kind, int16_t pattern,
                          int16_t replace, int16_t look_flags) {
  if (count <= 0 || !char_in_use(ch)) return;
  char_record& rec = g_chars[ch];
  const int16_t h = static_cast<int16_t>(rec.pos.screen_box.bottom - rec.pos.screen_box.top);
  for (int16_t i = 0; i < count; ++i) {
    int16_t slot = first_free_particle(rec);
    // The random pick may overwrite a particle of any kind, even one added earlier in this same
    // call.
    if (slot < 0 && replace) slot = rnd(0, kCharParticles - 1);
    if (slot < 0) continue;
    particle_slot& p = rec.particles[slot];
    start_particle(p, kind);
    set_pattern(p, pattern, h);
    p.look_flags = look_flags;
  }
}

void remove_char_particles(int16_t ch, int16_t kind) {
  if (ch < 0 || ch >= kCharSlots) return;
  for (particle_slot& p : g_chars[ch].particles)
    if (p.kind == kind && p.mode == 1) free_particle(p);
}

bool char_has_particle(int16_t kind, int16_t ch) {
  if (ch < 0 || ch >= kCharSlots) return false;
  for (const particle_slot& p : g_chars[ch].particles)
    if (p.kind == kind && p.mode == 1) return true;
  return false;
}

void update_status_particles(int16_t ch) {
  if (!char_in_use(ch)) return;
  const int16_t* statuses = g_chars[ch].statuses;
  for (const status_particle& sp : kStatusParticles) {
    bool wanted = false;
    for (int16_t s : sp.statuses)
      if (s >= 0 && statuses[s] > 0) wanted = true;
    if (!wanted) {
      remove_char_particles(ch, sp.kind);
    } else if (!char_has_particle(sp.kind, ch)) {
      // Spawned only when none of the kind is left, so repeated calls do not pile up more.
      // Replacement lets a status show even when the slots are full.
      spawn_char_particles(3, ch, sp.kind, 8, 1, 0);
    }
  }
}

void step_particle(particle_slot& p) {
  if (p.kind == kFree) return;
  if (p.mode < 0 || p.mode > 255) {
    free_particle(p);
    return;
  }
  if (!timer_reached(g_now_ms, p.next)) return;
  p.age = static_cast<int16_t>(p.age >= kAgeWrap ? 0 : p.age + 1);
  // Counts from the previous due time, not from now, so a late particle catches up by one step per
  // call and keeps its average pace.
  p.next += kStepMs;
  // Only mode 0 runs out; the other modes ignore lifetime.
  if (p.mode == 0 && p.age > p.lifetime) {
    if (p.repeats <= 0) {
      free_particle(p);
      return;
    }
    p.age = 0;
    // Takes back the climb or fall of the finished run: 50 steps at 10 tenths is 500, or 50
    // pixels. This holds because the repeating patterns have no vertical acceleration.
    p.height = static_cast<int16_t>(p.height - p.lifetime * p.vertical_vel);
    --p.repeats;
  }
  if (p.age < 0) return;
  if (p.mode == 1) {
    // Hovering: kept between 20 and 400 tenths of a pixel, swinging to and fro.
    if (p.height < 200) p.vertical_accel = rnd(1, 2);
    else if (p.height > 250) p.vertical_accel = static_cast<int16_t>(-rnd(1, 2));
    else if (p.vertical_accel == 0) p.vertical_accel = 2;
    // Far from the middle band the speed is damped by a quarter each step, and past the outer
    // limits its sign is forced back inward.
    if (p.height < 75 || p.height > 350) p.vertical_vel = static_cast<int16_t>(p.vertical_vel * 3 / 4);
    if (p.height < 20) p.vertical_vel = static_cast<int16_t>(std::abs(p.vertical_vel));
    if (p.height > 400) p.vertical_vel = static_cast<int16_t>(-std::abs(p.vertical_vel));
    // Beyond 5 degrees a step the acceleration turns against the motion, which makes the particle
    // sway instead of spinning ever faster.
    if (p.angular_vel > 50) p.angular_accel = static_cast<int16_t>(-rnd(1, 2));
    else if (p.angular_vel < -50) p.angular_accel = rnd(1, 2);
    else if (p.angular_accel == 0) p.angular_accel = 2;
  }
  if (p.age % 4 == 0) {
    p.vertical_vel = static_cast<int16_t>(p.vertical_vel + p.vertical_accel);
    p.angular_vel = static_cast<int16_t>(p.angular_vel + p.angular_accel);
  }
  p.height = static_cast<int16_t>(p.height + p.vertical_vel);
  // The remainder of a negative number is negative in C++, so a turn is added before the second
  // remainder: 30 - 80 = -50 becomes 3550. Drawing uses the angle as a table index and needs it in
  // 0..3599.
  p.angle = static_cast<int16_t>(((p.angle + p.angular_vel) % kFullTurn + kFullTurn) % kFullTurn);
}

void draw_particle(particle_slot& p, int16_t pass, const world_rect& box, screen_rect screen_box) {
  if (p.kind == kFree) return;
  if (outdoors()) {
    // Particles are dropped on the first draw outdoors, which is why the slot is not const here.
    free_particle(p);
    return;
  }
  if (p.age < 0 || p.height < 0) return;
  // The thousands of the kind choose the picture set: 1 is small, 2 a still large one, 3 an
  // animated large one.
  switch (p.kind / 1000) {
    case 0:
      add_log_message_num_kind("Error: Used small particle ", "", "", "", p.kind, "", kLogRefusal);
      return;
    case 1:
      draw_small_particle(p, pass, box);
      break;
    case 2:
    case 3:
      draw_large_particle(p, pass, screen_box);
      break;
    default:
      return;
  }
  // Fades and rotation are set as shared drawing state, so it is reset before anything else is
  // drawn.
  reset_draw_state();
}

// ---- Spot effects ----

void clear_spot_effects() {
  for (spot_effect_record& s : g_spot_effects) reset_spot_effect_record(s);
}

void free_char_spot_effects(int16_t ch) {
  for (spot_effect_record& s : g_spot_effects)
    if (s.kind != kFree && s.owner == ch) reset_spot_effect_record(s);
}

void set_char_spot_effect(int16_t ch, int16_t kind, int16_t counter, int32_t x, int32_t y) {
  if (!char_in_use(ch)) return;
  // Freeing first keeps one effect per character and makes its old slot available to the search
  // below. If the pool is still full, nothing is placed.
  free_char_spot_effects(ch);
  for (spot_effect_record& s : g_spot_effects) {
    if (s.kind != kFree) continue;
    s.kind = kind;
    s.owner = ch;
    s.counter = counter;
    int16_t w = 64, h = 44;
    if (kind != kSpotMarker) {
      w = g_template_defs[kStainTemplate].icon_width;
      h = g_template_defs[kStainTemplate].icon_height;
    }
    s.pos.level = g_party.cur_level;
    s.pos.direction = 0;
    // Snaps to the 256 unit square and centres a 128 unit box in it: x = 1000 lies in the square
    // from 768, so the box starts at 832.
    init_pos_record(s.pos, x / 256 * 256 + 64, y / 256 * 256 + 64, 128, 128, w, h);
    return;
  }
}

void age_spot_effects() {
  for (spot_effect_record& s : g_spot_effects) {
    if (s.kind == kFree) continue;
    if (s.counter > 0) --s.counter;
    // Only markers vanish at zero; a stain stays at counter 0 until it is freed or replaced.
    if (s.kind == kSpotMarker && s.counter <= 0) reset_spot_effect_record(s);
  }
}

void draw_spot_effect(int16_t e) {
  if (e < 0 || e >= kSpotEffects) return;
  const spot_effect_record& s = g_spot_effects[e];
  if (s.kind == kSpotMarker) {
    // Four frames of four ticks each, played backwards because the counter falls: counter 9 shows
    // frame 2, at left 203.
    const int16_t left = static_cast<int16_t>(1 + 101 * ((s.counter / 4) % 4));
    const screen_rect source = {102, left, 202, static_cast<int16_t>(left + 100)};
    const screen_rect dest =
        offset_screen_rect(center_screen_rect_in({0, 0, 100, 100}, s.pos.screen_box), 10, 0);
    // Fades out over the last 16 ticks; counter 8 gives 0.4.
    set_draw_alpha(s.counter < 16 ? s.counter * 0.8f / 16.0f : 0.8f);
    draw_graphic(g_picture_slots[146], source, dest, kBlitTinted, 0, 0);
    reset_draw_state();
    return;
  }
  if (s.kind < kFirstStain || s.kind > kLastStain) return;
  graphic_ref ref{};
  ref.template_num = kStainTemplate;
  // The parity of the tile coordinates picks one of two sheets, so squares sharing an edge get
  // different stain pictures.
  ref.sheet = static_cast<int16_t>((s.pos.tile_x + s.pos.tile_y) % 2);
  const int16_t slot = get_graphic_sheet(ref);
  if (slot < 0) return;
  const int16_t w = g_sheet_cell_w[slot], h = g_sheet_cell_h[slot];
  const int16_t left = static_cast<int16_t>(1 + (s.kind - kFirstStain) * (w + 1));
  const screen_rect source = {1, left, static_cast<int16_t>(1 + h), static_cast<int16_t>(left + w)};
  const screen_rect dest = offset_screen_rect(s.pos.screen_box, 8, 0);
  // A fresh stain brightens in additively before it settles at half strength.
  const bool fresh = s.counter > 0;
  // Counter 8 starts at 0 and counter 1 reaches 7/16, just under the settled 0.5. The counter
  // should start at 8 or less, as a higher one makes the value negative.
  set_draw_alpha(fresh ? static_cast<float>(8 - s.counter) / 16.0f : 0.5f);
  draw_graphic_clipped(g_sheet_graphics[slot], kBlitTinted, fresh ? 1 : 0, 0, source, dest,
                       g_window_rect);
  reset_draw_state();
}
