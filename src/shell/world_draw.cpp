// Drawing of map objects: the sprite cell by state and animation, the pieces that take the
// zone's wall style, the energy crystals, the shade of the square, and the effects attached to
// the object drawn behind and in front of it.
#include "shell/world_draw.h"

#include "shell/drawing.h"
#include "shell/effect_records.h"
#include "shell/frame_draw.h"
#include "shell/frame_loop.h"
#include "shell/sprite_cache.h"
#include "shell/startup.h"
#include "shell/terrain_draw.h"
#include "shell/terrain_tables.h"
#include "world/definition_records.h"
#include "world/game_state.h"
#include "world/map_geometry.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/scenario_file.h"
#include "world/sight.h"
#include "world/who.h"

namespace {

constexpr int16_t kOpeningTown = 21;   // its upper level shows objects only late in its scene
constexpr int16_t kOpeningSceneFlagRow = 21;
constexpr int16_t kOpeningSceneFlagCol = 9;
constexpr int16_t kOpeningSceneObjectsStep = 18;
constexpr int16_t kDarknessFlagRow = 190;
constexpr int16_t kDarknessFlagCol = 4;
constexpr int16_t kEmitterCrystal = 163;
constexpr int16_t kReceiverCrystal = 164;
constexpr int16_t kCrystalSheet = 3;
constexpr int16_t kUnseenShade = 6;

// A charged crystal shows where its beams run: sheet 3, the cell by the sides they leave from.
void crystal_look(const map_object_record& obj, graphic_ref& ref, int16_t& cell) {
  const int32_t x = obj.pos.tile_x, y = obj.pos.tile_y;
  if (g_game_mode == kModeOutdoors || g_town.energy_circuit <= 0 || beam_byte_at(x, y) == 0) return;
  if (g_town.energy_circuit == 1) ref.coloradj = 1;
  if (obj.object_type != kEmitterCrystal && obj.object_type != kReceiverCrystal) return;
  // beam_piece_cell answers through cell and its return value: the sheet changes only when it
  // reports a piece, and otherwise the crystal keeps its ordinary sheet.
  if (beam_piece_cell(x, y, obj.object_type == kReceiverCrystal, cell)) ref.sheet = kCrystalSheet;
}

// The column shown now: the running animation's frame, else the idle cycle of the type.
int16_t current_cell(const map_object_record& obj, const object_def& def, int16_t cell,
                     int16_t frames_in_sheet) {
  const anim_state& a = obj.anim;
  // A running animation ignores the base cell and returns its own column. The count n and sheet
  // width m fall back to 1, so no remainder divides by zero, and the double remainder keeps the
  // result in 0..m-1 even for a negative frame. Forward-then-back with n = 4 plays frames 0 to 3
  // as they are, then 4, 5, 6, 7 as 3, 2, 1, 0.
  if (a.type > 0) {
    const int32_t m = frames_in_sheet > 0 ? frames_in_sheet : 1;
    const int32_t n = a.count > 0 ? a.count : 1;
    const int32_t i = a.frame;
    const bool backward = a.direction == kAnimBackward || (a.direction == kAnimForwardBack && i >= n);
    const int32_t frame = backward ? ((n - i % n - 1) % m + m) % m : ((i % n) % m + m) % m;
    return static_cast<int16_t>(frame);
  }
  const int32_t s = obj.destroyed ? def.num_anim_steps_destroyed : def.num_anim_steps;
  if (s <= 1) return cell;
  const int32_t t = g_slow_phase / 16;  // one step every 256 ms
  if (def.anim_in_reverse <= 0) return static_cast<int16_t>(cell + t % s);
  // The idle cycle runs up and then back down, with both end cells held for two steps: for s = 3
  // the offsets are 0, 1, 2, 2, 1, 0, then again.
  if (t % (2 * s) < s) return static_cast<int16_t>(cell + t % s);
  return static_cast<int16_t>(cell + s - t % s - 1);
}

}  // namespace

void draw_object(map_object_record& obj, int16_t highlight) {
  if (!object_ok(obj) || obj.object_type >= kNumObjectDefs) return;
  const object_def& def = g_object_defs[obj.object_type];
  const bool in_town = g_game_mode != kModeOutdoors;
  if (in_town && g_party.cur_zone == kOpeningTown && g_party.cur_level == 1 &&
      get_sdf(kOpeningSceneFlagRow, kOpeningSceneFlagCol) < kOpeningSceneObjectsStep)
    return;
  // The id comes from the object's position in g_map_objects, so obj must be a reference into that
  // array and not to a copy.
  const int16_t who = static_cast<int16_t>(kWhoObjectBase + (&obj - g_map_objects));
  int16_t attached_drawn = 0;
  const bool effects_here = !highlight && in_town && obj.has_attached_effects == 1;
  if (effects_here) attached_drawn = draw_attached_sfx(who, obj.pos.box, 0);

  int16_t cell = obj.destroyed ? obj.destroyed_icon : obj.icon;
  // A negative icon means no sprite, yet the attached effects and the seen mark below still run.
  if (cell >= 0) {
    graphic_ref ref = def.graphic;
    if (obj.anim.type > 0) ref.sheet = obj.anim.pose;
    const int16_t* styles = nullptr;
    const int16_t* colours = nullptr;
    if (!zone_wall_terrain_styles(obj.pos.tile_x, obj.pos.tile_y, styles, colours)) return;
    const int16_t t = obj.object_type;
    // These type numbers borrow the zone's look: one group swaps the whole template for the
    // style's wall template, the other keeps its template and changes only the sheet. The colour
    // comes from the same index of the pair as the style.
    if (t == 120 || t == 121) {
      ref.template_num = wall_terrain_template(styles[0]);
      ref.coloradj = colours[0];
    } else if (t == 124 || t == 125) {
      ref.template_num = wall_terrain_template(styles[1]);
      ref.coloradj = colours[1];
    } else if (t >= 244 && t <= 247) {
      ref.sheet = styles[1];
      ref.coloradj = colours[1];
    } else if (t >= 248 && t <= 251) {
      ref.sheet = styles[0] != 0 ? 1 : 0;
      ref.coloradj = colours[0];
    }
    crystal_look(obj, ref, cell);

    const bool template_ok = ref.template_num >= 0 && ref.template_num < kNumTemplateDefs;
    const template_def* tmp = template_ok ? &g_template_defs[ref.template_num] : nullptr;
    // When a template keeps its poses in one sheet, the pose number becomes a row and sheet 0 is
    // loaded instead. The frame count must be read before ref.sheet is zeroed, since num_icons is
    // indexed by the pose.
    const int16_t row = tmp != nullptr && tmp->all_in_one_sheet ? ref.sheet : int16_t{0};
    const int16_t frames =
        tmp != nullptr && ref.sheet >= 0 && ref.sheet < 10 ? tmp->num_icons[ref.sheet] : int16_t{0};
    if (row != 0) ref.sheet = 0;
    const int16_t slot = get_graphic_sheet(ref);
    if (slot < 0) return;
    cell = current_cell(obj, def, cell, frames);

    if (!highlight) {
      int16_t r, g, b;
      tile_light_tint(obj.pos.tile_x, obj.pos.tile_y, r, g, b);
      // A square seen earlier but out of sight now is drawn darker by taking the same amount from
      // all three channels.
      if (get_tile_seen(obj.pos.tile_x, obj.pos.tile_y) > 0 &&
          get_tile_visibility(obj.pos.tile_x, obj.pos.tile_y) == 0) {
        r = static_cast<int16_t>(r - kUnseenShade);
        g = static_cast<int16_t>(g - kUnseenShade);
        b = static_cast<int16_t>(b - kUnseenShade);
      }
      set_draw_tint(r, g, b);
    }
    const int32_t w = g_sheet_cell_w[slot], h = g_sheet_cell_h[slot];
    // Cells are parted by a one-pixel line, which also runs along the top and left edge: with w =
    // 46, cell 2 starts at 1 + 2 * 47 = 95.
    const int32_t top = 1 + row * (h + 1), left = 1 + cell * (w + 1);
    const screen_rect source = {static_cast<int16_t>(top), static_cast<int16_t>(left),
                                static_cast<int16_t>(top + h), static_cast<int16_t>(left + w)};
    draw_graphic_fx(g_sheet_graphics[slot], ref.appearadj, 0, 0, source,
                    obj.pos.screen_box, g_window_rect);
    reset_draw_state();
  }

  if (effects_here) {
    attached_drawn = static_cast<int16_t>(attached_drawn + draw_attached_sfx(who, obj.pos.box, 1));
    // When neither the pass behind nor the pass in front drew anything, the flag is dropped and
    // later frames skip both calls. A highlighted draw never gets here, so it can't clear the
    // flag.
    if (attached_drawn == 0) obj.has_attached_effects = 0;
  }
  // Drawing is also what marks an object as seen. The mark is only ever set here, and not during a
  // cutscene or while the darkness flag is nonzero.
  if (obj.seen == 0 && obj.pos.level == g_party.cur_level && box_is_visible(0, obj.pos.box) &&
      get_sdf(kDarknessFlagRow, kDarknessFlagCol) == 0 && !g_cutscene_mode)
    obj.seen = 1;
}
