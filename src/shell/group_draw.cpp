// Drawing of the outdoor wandering groups: a cluster of up to twenty figures on the group's
// square, walking with the party's step or breathing with the pulse.
#include "rules/movement_tick.h"
#include "shell/camera.h"
#include "shell/creature_draw.h"
#include "shell/drawing.h"
#include "shell/frame_loop.h"
#include "shell/settings.h"
#include "shell/sprite_cache.h"
#include "shell/startup.h"
#include "shell/world_draw.h"
#include "world/char_actions.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/map_geometry.h"
#include "world/outdoor_groups.h"
#include "world/party_record.h"
#include "world/sight.h"

namespace {

constexpr int kMaxFigures = 20;
// Offsets inside the group's 256-unit square, paired by index with kFigureY; place 10 is the
// middle, (128, 128).
constexpr int16_t kFigureX[20] = {30,  30,  45,  55,  60,  128, 64,  64,  120, 96,
                                  128, 158, 135, 148, 192, 128, 200, 206, 226, 226};
constexpr int16_t kFigureY[20] = {30,  45,  45,  30,  128, 64,  64,  192, 60,  140,
                                  128, 128, 192, 108, 64,  192, 128, 226, 206, 226};
constexpr int16_t kTerrainCliff = 58;
constexpr int16_t kTerrainCliff2 = 60;
constexpr int16_t kPoseStand = 0;
constexpr int16_t kPoseWalk = 1;
constexpr int16_t kBreathingFrames = 6;

// The figure stand-in the sprite-cell rules read (type, facing, animation frame).
char_record g_figure;

// Positions are world units, 256 to a tile. The creature's graphic gives the template, and
// char_sprite_cell then picks the sheet, cell and mirroring for the pose.
void draw_group_figure(int16_t type, int16_t facing, bool walking, int32_t wx, int32_t wy,
                       int16_t light) {
  if (type <= 0 || type >= kNumCreatureDefs) return;
  const int32_t tx = wx >> 8, ty = wy >> 8;
  const int16_t terrain = get_terrain_at(tx, ty);
  // Tested on the figure's own tile, not the group's, so a cluster reaching over such terrain
  // loses just the figures that stand there.
  if (terrain == kTerrainCliff || terrain == kTerrainCliff2) return;
  const creature_def& def = g_creature_defs[type];
  const int16_t t = def.graphic.template_num;
  if (t < 0 || t >= kNumTemplateDefs) return;
  g_figure.creature_type = type;
  g_figure.facing = facing;
  g_figure.anim.type = kAnimIdle;
  g_figure.anim.hold = 0;
  g_figure.anim.frame = 0;
  // A stand pose of exactly six icons breathes: pulse 100 gives frame 2, and from 210 on the frame
  // is held at 5.
  if (!walking && g_template_defs[t].num_icons[kPoseStand] == kBreathingFrames)
    g_figure.anim.frame = static_cast<int16_t>(g_pulse / 42 < 5 ? g_pulse / 42 : 5);
  const sprite_cell cell = char_sprite_cell(g_figure, t, walking ? kPoseWalk : kPoseStand, walking);
  graphic_ref ref = def.graphic;
  ref.sheet = cell.sheet;
  const int16_t slot = get_graphic_sheet(ref);
  if (slot < 0) return;
  const int16_t w = g_sheet_cell_w[slot], h = g_sheet_cell_h[slot];
  // One pixel parts the cells and one more precedes the first: with h = 55, row 1 starts at 1 + 56
  // = 57.
  const int16_t top = static_cast<int16_t>(1 + cell.row * (h + 1));
  const int16_t left = static_cast<int16_t>(1 + cell.column * (w + 1));
  const screen_rect source = {top, left, static_cast<int16_t>(top + h), static_cast<int16_t>(left + w)};
  const screen_rect dest = screen_rect_of_world_box(w, h, wx, wy, wx, wy);
  set_draw_tint(light, light, light);
  draw_graphic_fx(g_sheet_graphics[slot], ref.appearadj, cell.mirror ? kTransformMirrorX : 0, 0,
                  source, dest, g_window_rect);
  reset_draw_state();
}

}  // namespace

void draw_outdoor_group(int16_t group) {
  if (group < 0 || group >= kOutdoorGroups) return;
  outdoor_group_record& g = g_party.outdoor_groups[group];
  if (g.active <= 0) return;
  const encounter_record& e = g.encounter;
  int16_t types[kMaxFigures];
  int n = 0, total = 0;
  // The total includes figures that the filling loops leave out, and the spacing of the places
  // rests on it.
  for (int k = 0; k < 4; ++k)
    if (e.main_types[k] > 0 && e.main_counts[k] > 0) total += e.main_counts[k];
  // Takes one of each kind per round, so counts 3 and 1 give A, B, A, A, and a small kind is not
  // crowded out by a large one.
  for (int j = 1; j <= 10; ++j)
    for (int k = 0; k < 4 && n < kMaxFigures; ++k)
      if (e.main_types[k] > 0 && e.main_counts[k] >= j) types[n++] = e.main_types[k];

  const bool animated = g_settings.walk_animation == 0 || g_cutscene_mode;
  const bool walking = animated && g_walk_in_progress && g.destination.x > 0;
  int32_t step_x = 0, step_y = 0;
  if (walking) {
    const location next = next_group_step(group);
    if (next.x >= 0) {
      g.pos.direction = facing_of_direction(get_direction_index(
          g.pos.tile_x * 256 + 128, g.pos.tile_y * 256 + 128, next.x * 256 + 128, next.y * 256 + 128));
      // One tile to the right at substep 5 gives 256 * 5 / 10 = 128 units, half the way.
      step_x = (next.x - g.pos.tile_x) * 256 * g_move_substep / 10;
      step_y = (next.y - g.pos.tile_y) * 256 * g_move_substep / 10;
    }
  }
  const int16_t light = static_cast<int16_t>(get_tile_light(g.pos.tile_x, g.pos.tile_y) * 2);
  for (int i = 0; i < n; ++i) {
    // Spreads the figures over the places: three of them get 21/4, 42/4 and 63/4, so 5, 10 and 15.
    // With a total of 20 the last one gives 20, past the tables, hence the next test.
    const int p = (21 * i + 21) / (total + 1);
    if (p > 19) continue;
    draw_group_figure(types[i], g.pos.direction, walking, g.pos.x + kFigureX[p] - 63 + step_x,
                      g.pos.y + kFigureY[p] - 63 + step_y, light);
  }
}
