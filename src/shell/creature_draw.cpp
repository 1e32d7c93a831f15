/*
 * Turns a character record into pixels in two steps. char_sprite_now picks the cached sheet, the
 * source cell and the screen place, with char_sprite_cell doing the arithmetic of pose, facing and
 * animation frame; draw_char then blits that cell between its rear and front effects. Steps
 * between tiles are paced by the shared g_move_substep, and placement in town starts from
 * pos.screen_box, which has to be current before the call. Tint and alpha are shared drawing
 * state, so draw_char resets them after its blits.
 */
#include "shell/creature_draw.h"

#include <algorithm>

#include "rules/combat_rounds.h"
#include "rules/movement_tick.h"
#include "script/text_libraries.h"
#include "shell/drawing.h"
#include "shell/effect_records.h"
#include "shell/frame_draw.h"
#include "shell/frame_loop.h"
#include "shell/keys.h"
#include "shell/particles.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "shell/sprite_cache.h"
#include "shell/startup.h"
#include "shell/terrain_draw.h"
#include "ui/screen_layout.h"
#include "ui/text_draw.h"
#include "ui/window_frames_draw.h"
#include "world/char_actions.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/game_state.h"
#include "world/map_geometry.h"
#include "world/party_record.h"
#include "world/scenario_file.h"
#include "world/sight.h"
#include "world/utilities.h"

namespace {

// Recolour flags of the party's colour variants 0..9.
constexpr int16_t kVariantRecolour[10] = {0, 1, 2, 4, 16, 17, 18, 20, 18, 18};
// Rows of the eight facings on a template drawn mirrored for facings 4..7.
constexpr int16_t kInvertibleRow[8] = {0, 0, 1, 1, 1, 1, 0, 0};
// Outdoors the party's figures stand around the party's point.
constexpr int32_t kOutdoorSpread[4][2] = {{-64, -64}, {-64, 64}, {64, -64}, {64, 64}};

// A colour shift that applies when either status is above zero; an entry for a single status names
// it twice.
struct status_tint {
  int16_t status_a, status_b;
  int16_t r, g, b;
};
// The first status that applies colours the figure.
constexpr status_tint kStatusTints[] = {
    {26, 26, -12, -9, -9}, {35, 35, 0, -9, -9}, {36, 36, -12, 0, 0},
    {37, 8, -9, -9, 0},    {6, 7, -5, 0, -5},
};

constexpr int16_t kPoseHit = 6;
constexpr int16_t kStatusNameLibrary = 8;

bool outdoors() { return g_game_mode == kModeOutdoors; }

// The range checks here protect the later lookups by creature type. A party member at health 0 is
// still drawn, one below 0 is not, and a boat in use hides the whole party. Other creatures never
// appear outdoors.
bool drawn_at_all(int16_t slot) {
  if (slot < 0 || slot >= kCharSlots) return false;
  const char_record& ch = g_chars[slot];
  if (ch.creature_type < 0 || ch.creature_type >= kNumCreatureDefs) return false;
  if (slot < kPartySlots) return ch.health >= 0 && g_party.boat_in_use <= 0;
  return !outdoors();
}

const template_def* template_of(int16_t t) {
  return t >= 0 && t < kNumTemplateDefs ? &g_template_defs[t] : nullptr;
}

// The next square of the character's path; false when it walks nowhere.
bool next_path_tile(const char_record& ch, location& out) {
  if (ch.path_index < 0 || ch.path_index >= kCharPathPoints) return false;
  out = ch.path[ch.path_index];
  return out.x >= 0 && out.y >= 0;
}

bool walking_now(const char_record& ch) {
  // A walk_animation of 0 means the animation is on; a cutscene shows it whatever the setting.
  if (!((g_settings.walk_animation == 0 || g_cutscene_mode) && g_walk_in_progress)) return false;
  if (outdoors()) return ch.slot < kPartySlots && party_is_moving();
  if (char_is_moving(ch)) return true;
  // Outside combat a party member who is not moving still counts as walking while the first active
  // member moves.
  if (ch.slot >= kPartySlots || is_combat()) return false;
  const int16_t leader = first_active_pc();
  return leader >= 0 && char_is_moving(g_chars[leader]);
}

// The part of a 256-unit tile step covered so far, signed by direction: at substep 5 it is 5 * 256
// / 10 = 128, half a tile.
int32_t step_toward(int32_t from, int32_t to) {
  if (to == from) return 0;
  return (to > from ? 1 : -1) * g_move_substep * 256 / 10;
}

screen_rect inset(screen_rect r, int16_t by) {
  return {static_cast<int16_t>(r.top + by), static_cast<int16_t>(r.left + by),
          static_cast<int16_t>(r.bottom - by), static_cast<int16_t>(r.right - by)};
}

// Outdoors the party is drawn small around its point; false where it is hidden (under a
// bridge or in a pit).
bool outdoor_dest(const char_record& ch, int16_t w, int16_t h, screen_rect& source, screen_rect& dest) {
  const int16_t leader = first_active_pc();
  // All party figures outdoors are placed from the leader's position and path, not their own; with
  // no active member the character's own record stands in.
  const char_record& lead = g_chars[leader >= 0 ? leader : ch.slot];
  int32_t wx = lead.pos.x, wy = lead.pos.y;
  location next;
  if (walking_now(ch) && next_path_tile(lead, next)) {
    wx += step_toward(lead.pos.tile_x, next.x);
    wy += step_toward(lead.pos.tile_y, next.y);
  }
  wx += kOutdoorSpread[ch.slot % 4][0];
  wy += kOutdoorSpread[ch.slot % 4][1];
  // Tested at this member's own spread point, so while the party crosses a tile edge one figure
  // can be hidden before another.
  const int16_t t = get_terrain_at(wx >> 8, wy >> 8);
  if (t == 58 || t == 60 || get_floor_at(wx >> 8, wy >> 8) == 141) return false;
  // The cell loses one pixel on each side, which matches the w - 2 by h - 2 box asked for on
  // screen.
  source = inset(source, 1);
  dest = screen_rect_of_world_box(static_cast<int16_t>(w - 2), static_cast<int16_t>(h - 2), wx, wy, wx, wy);
  dest = scale_screen_rect(0.6, 0.6, 3, dest);
  // The first part is the gap between the tile's level height and the ground height at the exact
  // point; where the two agree, the constant -50 is all that remains.
  const int32_t lower = (get_height_at(wx >> 8, wy >> 8) * kPixelsPerLevel - ground_height_at_pos(wx, wy)) - 50;
  dest = offset_screen_rect(dest, lower, -36);
  return true;
}

void town_dest(const char_record& ch, bool walking, screen_rect& source, screen_rect& dest) {
  location next;
  if (walking && next_path_tile(ch, next))
    interp_walk_offset(dest, ch.pos.tile_x, ch.pos.tile_y, next.x, next.y);
  const creature_def& def = g_creature_defs[ch.creature_type];
  double s = def.scaling;
  // The two percentages multiply: a definition's 120 with a scale_pct of 50 gives 60. A scale_pct
  // of 0 means no scaling of the character's own, not size zero.
  if (ch.scale_pct != 0) s = s * ch.scale_pct / 100.0;
  // At exactly 100 the cell is copied whole, without the one-pixel trim that scaled drawing
  // applies to source and destination alike.
  if (s == 100.0) return;
  source = inset(source, 1);
  dest = scale_screen_rect(s / 100.0, s / 100.0, 3, inset(dest, 1));
}

// A kind of -1 marks an empty slot. draw_char runs pass 1 before the sprite and pass 0 after it,
// so the pass decides whether a particle lies behind or in front.
void draw_particles(char_record& ch, int16_t pass) {
  for (particle_slot& p : ch.particles)
    if (p.kind != -1) draw_particle(p, pass, ch.pos.box, ch.pos.screen_box);
}

void sprite_tint(const char_record& ch, int16_t& r, int16_t& g, int16_t& b) {
  tile_light_tint(ch.pos.tile_x, ch.pos.tile_y, r, g, b);
  // Table order is the priority. The loop returns at the first match, so with statuses 26 and 35
  // both active the shift of 26 alone is added to the light tint.
  for (const status_tint& st : kStatusTints) {
    if (ch.statuses[st.status_a] <= 0 && ch.statuses[st.status_b] <= 0) continue;
    r = static_cast<int16_t>(r + st.r);
    g = static_cast<int16_t>(g + st.g);
    b = static_cast<int16_t>(b + st.b);
    return;
  }
}

void draw_health_bar(const char_record& ch, const char_sprite& sprite) {
  if (!is_combat() || !screen_rect_inside(sprite.dest, g_window_rect)) return;
  // Attitudes above 9 take a second set of bar art, 10 pixels lower on the picture.
  const int16_t lower = ch.attitude > 9 ? int16_t{10} : int16_t{0};
  const screen_rect frame_src = {static_cast<int16_t>(1 + lower), 124, static_cast<int16_t>(5 + lower), 153};
  const int16_t w = 29, h = 4;
  const int16_t cx = static_cast<int16_t>((sprite.dest.left + sprite.dest.right) / 2);
  const int16_t cy = static_cast<int16_t>((sprite.dest.top + sprite.dest.bottom) / 2);
  int16_t left = static_cast<int16_t>(cx - w / 2);
  const int16_t top = static_cast<int16_t>(cy - h / 2 + 17);
  const template_def* tmp = template_of(get_char_graphic(ch));
  const int16_t offset = tmp != nullptr ? tmp->horiz_offset : int16_t{0};
  // The template's horizontal offset is added for facings 0..3 and subtracted for the others, as
  // the figure sits off the cell's centre on opposite sides.
  if (offset > 0) left = static_cast<int16_t>(left + (ch.facing >= 0 && ch.facing <= 3 ? offset : -offset));
  const screen_rect bar = {top, left, static_cast<int16_t>(top + h), static_cast<int16_t>(left + w)};
  draw_graphic_clipped(g_picture_slots[133], kBlitPlain, 0, 0, frame_src, bar, g_window_rect);
  const int32_t max = ch.max_health;
  // Health above the maximum shows as a full bar and negative health as an empty one; a negative
  // maximum is raised to 0 so that the clamp's bounds stay in order.
  const int32_t health = std::clamp<int32_t>(ch.health, 0, std::max<int32_t>(max, 0));
  // With 20 of 40 health this is 27 * 20 / 40 + 1 = 14 pixels; a full bar gives 28 of the 29.
  int32_t fill = (max > 0 ? (w - 2) * health / max : 0) + 1;
  // Someone barely alive must look different from someone at zero: 1 of 100 works out at 1 pixel,
  // the same as empty, and is raised to 2.
  if (ch.health > 0 && fill < 2) fill = 2;
  const screen_rect fill_src = {static_cast<int16_t>(frame_src.top + 5), 124,
                                static_cast<int16_t>(frame_src.bottom + 5), static_cast<int16_t>(124 + fill)};
  const screen_rect fill_dest = {bar.top, bar.left, bar.bottom, static_cast<int16_t>(bar.left + fill)};
  draw_graphic_clipped(g_picture_slots[133], kBlitPlain, 0, 0, fill_src, fill_dest, g_window_rect);
}

}  // namespace

sprite_cell char_sprite_cell(const char_record& ch, int16_t template_num, int16_t pose, bool walking) {
  sprite_cell cell{pose, 0, 0, 0};
  const template_def* tmp = template_of(template_num);
  if (tmp == nullptr || pose < 0 || pose > 9) return cell;
  const bool multi = g_creature_defs[ch.creature_type].multiple_facings != 0;
  const bool invertible = tmp->invertible_lr != 0;
  // The mask keeps the facing within 0..7 for the row table.
  const int16_t facing = static_cast<int16_t>(ch.facing & 7);
  if (multi) {
    cell.row = invertible ? kInvertibleRow[facing] : facing;
    cell.mirror = invertible && facing >= 4 ? 1 : 0;
  }
  const bool two_rows = multi && (pose == 1 || pose == 3 || pose == 7);
  if (two_rows) {
    // Facings 4..7 of a template that is not mirrored continue on the next sheet.
    const bool next_sheet = !invertible && facing >= 4;
    // Each facing takes two rows on these sheets. Unmirrored facing 5 at pose 1 becomes 2 * 5 - 8
    // = row 2 of sheet 2; an invertible template uses 2 * 1 = row 2 of sheet 1, mirrored.
    cell.row = static_cast<int16_t>(2 * cell.row - (next_sheet ? 8 : 0));
    if (next_sheet) cell.sheet = static_cast<int16_t>(pose + 1);
  }
  // An icon count of 0 becomes 1, which keeps the remainders below from dividing by zero.
  const int32_t frames = tmp->num_icons[pose] > 0 ? tmp->num_icons[pose] : 1;
  const anim_state& a = ch.anim;
  int32_t column = 0;
  if (a.type == kAnimAppear) {
    column = 0;
  } else if (walking) {
    column = g_move_substep;
  } else if (a.type > 0) {
    const int32_t k = a.count > 0 ? a.count : 1;
    const int32_t f = a.frame < 0 ? 0 : a.frame;
    // A forward-and-back animation turns round once it has played its count: with a count of 4,
    // frames 0 to 7 give 0 1 2 3 3 2 1 0. A backward one starts at column 3.
    const bool back = (a.direction == kAnimForwardBack && f >= k) || a.direction == kAnimBackward;
    column = (back ? k - f % k - 1 : f % k) % frames;
  } else if ((ch.statuses[kStatusDazed] > 0 || ch.statuses[kStatusStunned] > 0) && a.hold <= 0 &&
             tmp->num_icons[kPoseHit] > 1) {
    column = 2;
  } else {
    const int32_t f = a.frame < 0 ? 0 : a.frame;
    // Idle frames swing to and fro: with 4 frames, frame 5 gives 4 - 5 % 4 - 1 = column 2.
    column = f % (2 * frames) < frames ? f % frames : frames - f % frames - 1;
  }
  // The second half of the frames lies on the facing's second row: of 8 frames, column 6 becomes
  // column 2 one row down.
  if (two_rows && frames / 2 > 0 && column >= frames / 2) {
    cell.row = static_cast<int16_t>(cell.row + 1);
    column -= frames / 2;
  }
  cell.column = static_cast<int16_t>(column);
  return cell;
}

bool char_sprite_now(char_record& ch, char_sprite& out) {
  // The slot comes from the address, so ch must be an element of g_chars and never a copy.
  const int16_t slot = static_cast<int16_t>(&ch - g_chars);
  if (!drawn_at_all(slot)) return false;
  const bool walking = walking_now(ch);
  if (walking) {
    location next;
    // Turning toward the centre of the next tile comes before the cell is picked, because the row
    // depends on the facing.
    if (next_path_tile(ch, next)) face_char_toward(ch, next.x * 256 + 128, next.y * 256 + 128);
  }
  const int16_t t = get_char_graphic(ch);
  if (template_of(t) == nullptr) return false;
  const int16_t pose = walking ? int16_t{1} : ch.anim.pose;
  if (pose < 0 || pose > 9) return false;
  const sprite_cell cell = char_sprite_cell(ch, t, pose, walking);
  // Working on a copy keeps the template, sheet and recolour chosen for this drawing out of the
  // character's record.
  graphic_ref ref = ch.graphic;
  ref.template_num = t;
  ref.sheet = cell.sheet;
  if (ch.colour_variant >= 0 && ch.colour_variant < 10) ref.coloradj = kVariantRecolour[ch.colour_variant];
  const int16_t slot_in_cache = get_graphic_sheet(ref);
  if (slot_in_cache < 0) return false;
  const creature_def& def = g_creature_defs[ch.creature_type];
  // Asking for the sprite also registers the idle sound of a character with attitude above 9, so
  // this function is more than a query.
  if (ch.attitude > 9 && def.idle_sound >= 0) register_nearby_sound(def.idle_sound);

  const int16_t w = g_sheet_cell_w[slot_in_cache], h = g_sheet_cell_h[slot_in_cache];
  // Cells are separated by one-pixel lines, with one before the first: row 2 of cells 55 high
  // starts at 1 + 2 * 56 = 113.
  const int16_t top = static_cast<int16_t>(1 + cell.row * (h + 1));
  const int16_t left = static_cast<int16_t>(1 + cell.column * (w + 1));
  out.sheet_slot = slot_in_cache;
  out.source = {top, left, static_cast<int16_t>(top + h), static_cast<int16_t>(left + w)};
  out.transform = cell.mirror ? kTransformMirrorX : int16_t{0};
  out.look = ref.appearadj;
  out.pose = pose;
  out.row = cell.row;
  out.column = cell.column;
  const screen_rect& box = ch.pos.screen_box;
  // The cell is centred on the character's screen box; one larger than the box overhangs it on
  // both sides.
  const int16_t dl = static_cast<int16_t>(box.left + (box.right - box.left - w) / 2);
  const int16_t dt = static_cast<int16_t>(box.top + (box.bottom - box.top - h) / 2);
  out.dest = {dt, dl, static_cast<int16_t>(dt + h), static_cast<int16_t>(dl + w)};
  // This can still return false after out has been filled, so callers must go by the result.
  if (outdoors()) return outdoor_dest(ch, w, h, out.source, out.dest);
  town_dest(ch, walking, out.source, out.dest);
  return true;
}

void draw_char(int16_t slot, int16_t kind) {
  if (!drawn_at_all(slot)) return;
  char_record& ch = g_chars[slot];
  const bool full = kind == kCharDrawFull;
  int16_t attached = 0;
  const bool effects_here = full && ch.has_attached_effects == 1;
  // Rear effects go first. The count returned here is added to that of the front pass below to
  // decide whether the flag stays set.
  if (effects_here) attached = draw_attached_sfx(slot, ch.pos.box, 0);
  char_sprite sprite{};
  if (!char_sprite_now(ch, sprite)) return;
  kit::KGraphic* picture = g_sheet_graphics[sprite.sheet_slot];
  const anim_state& a = ch.anim;
  const bool appearing = a.type == kAnimAppear, vanishing = a.type == kAnimVanish;

  if (full) {
    draw_particles(ch, 1);
    int16_t r, g, b;
    sprite_tint(ch, r, g, b);
    set_draw_tint(r, g, b);
    bool shown = true;
    // Fades in over 16 frames: frame 4 draws at 0.25, and from frame 16 on the sprite is opaque.
    if (appearing && a.frame < 16) set_draw_alpha(static_cast<float>(a.frame) / 16.0f);
    if (vanishing) {
      // The fade-out is the reverse, 0.75 at frame 4; from frame 16 the sprite is skipped, as the
      // alpha would be zero or negative.
      if (a.frame >= 16) shown = false;
      set_draw_alpha(static_cast<float>(16 - a.frame) / 16.0f);
    }
    if (shown) {
      draw_graphic_fx(picture, sprite.look, sprite.transform, 0, sprite.source, sprite.dest, g_window_rect);
      if (is_combat() && slot == g_cur_actor) {
        // In combat the acting character gets a second, tinted copy whose strength follows
        // g_pulse.
        set_draw_alpha(static_cast<float>(g_pulse) / 256.0f);
        draw_graphic_clipped(picture, kBlitTinted, 1, sprite.transform, sprite.source, sprite.dest,
                             g_window_rect);
      }
    }
    reset_draw_state();
  } else if (kind == kCharDrawHighlight && !appearing && !vanishing) {
    set_draw_alpha(0.7f);
    draw_graphic_clipped(picture, kBlitTinted, 1, sprite.transform, sprite.source, sprite.dest,
                         g_window_rect);
    reset_draw_state();
  }
  if (kind == kCharDrawHighlight || kind == kCharDrawHealthBar) draw_health_bar(ch, sprite);
  if (effects_here) {
    attached = static_cast<int16_t>(attached + draw_attached_sfx(slot, ch.pos.box, 1));
    // When both passes return 0 the flag is dropped, and later frames skip the effect calls.
    if (attached == 0) ch.has_attached_effects = 0;
  }
  // The highlight covers the sprite again, so the front particles are repeated on top of it.
  if (full || kind == kCharDrawHighlight) draw_particles(ch, 0);
}

void draw_char_figure(int16_t slot, screen_rect origin) {
  if (!drawn_at_all(slot)) return;
  const char_record& ch = g_chars[slot];
  const template_def* tmp = template_of(ch.graphic.template_num);
  if (tmp == nullptr) return;
  graphic_ref ref = ch.graphic;
  ref.sheet = 0;  // the idle pose
  if (ch.colour_variant >= 0 && ch.colour_variant < 10) ref.coloradj = kVariantRecolour[ch.colour_variant];
  const int16_t sheet = get_graphic_sheet(ref);
  if (sheet < 0) return;
  const int16_t w = g_sheet_cell_w[sheet], h = g_sheet_cell_h[sheet];
  // Facing the viewer: row 3 of a template with facings. The template's horizontal offset is
  // cut off the cell's left.
  const int16_t row = g_creature_defs[ch.creature_type].multiple_facings != 0 ? int16_t{3} : int16_t{0};
  const int16_t top = static_cast<int16_t>(1 + row * (h + 1));
  // With an offset of 10 the source starts at x = 11 and still ends at the cell's right edge, so
  // the figure is centred without its empty margin.
  const screen_rect source = {top, static_cast<int16_t>(std::max<int16_t>(tmp->horiz_offset, 0) + 1),
                              static_cast<int16_t>(top + h), static_cast<int16_t>(w + 1)};
  // An offset as wide as the cell leaves nothing to draw.
  if (source.right <= source.left) return;
  const screen_rect cell = {0, 0, static_cast<int16_t>(source.bottom - source.top),
                            static_cast<int16_t>(source.right - source.left)};
  const screen_rect dest = center_screen_rect_in(cell, kCharFigureBox);
  const screen_rect& box = kCharFigureBox;
  const screen_rect frame = {static_cast<int16_t>(box.top - 4), box.left, static_cast<int16_t>(box.bottom + 10),
                             static_cast<int16_t>(box.right + 10)};
  draw_frame_box(0, 1.0f, origin, frame);
  draw_frame_box(0, 1.0f, origin, frame);
  draw_graphic_at(g_sheet_graphics[sheet], kBlitTinted, 0, {origin.top, origin.left}, source, dest);
}

void draw_char_labels(int16_t slot) {
  if (slot < 0 || slot >= kCharSlots) return;
  const char_record& ch = g_chars[slot];
  const screen_rect& box = ch.pos.screen_box;
  const int16_t size = label_text_size();
  // Attitude 10 and up uses scheme 2, 4 to 9 scheme 4, and below 4 scheme 3.
  const int16_t scheme = ch.attitude >= 10 ? int16_t{2} : (ch.attitude >= 4 ? int16_t{4} : int16_t{3});
  draw_outlined_text(kTextCentred, size, ch.name, scheme,
                     {box.bottom, box.left, static_cast<int16_t>(box.bottom + 16), box.right});
  // With names shown for everyone, the list of statuses is left out.
  if (g_show_names) return;
  int16_t top = static_cast<int16_t>(box.bottom + 18);
  for (int16_t s = 0; s < kCharStatuses; ++s) {
    if (ch.statuses[s] <= 0 || (s == kStatusFatigued && slot >= kPartySlots)) continue;
    char name[512];
    // A status name is every third string of the library: status 5 reads string 15.
    get_text_string(kStatusNameLibrary, static_cast<int16_t>(3 * s), name);
    draw_outlined_text(kTextCentred, size, name, 0,
                       {top, box.left, static_cast<int16_t>(top + 16), box.right});
    top = static_cast<int16_t>(top + 15);
  }
}
