// The energy-beam piece of a town tile, drawn over the tile's terrain: one of three cells of the
// beam template (north-south, west-east, crossing), lit like the tile and pulsing faintly.
#include "encounters/energy_beams.h"
#include "shell/drawing.h"
#include "shell/frame_draw.h"
#include "shell/frame_loop.h"
#include "shell/sprite_cache.h"
#include "shell/terrain_draw.h"
#include "shell/world_draw.h"
#include "world/definition_records.h"
#include "world/game_state.h"
#include "world/map_geometry.h"
#include "world/scenario_file.h"

namespace {

constexpr int16_t kBeamTemplate = 43;
constexpr int16_t kMirrorA = 311;
constexpr int16_t kMirrorB = 312;
constexpr int16_t kLevelRise = 31;  // pixels per height level
constexpr float kPulseAlpha = 0.1f;

// The row of the template's beam pieces: west-east on top, north-south below it, then both.
int16_t cell_row(uint8_t kind) {
  switch (kind) {
    case 1: return 1;
    case 3: return 2;
    default: return 0;
  }
}

}  // namespace

void draw_energy_beam(int16_t x, int16_t y) {
  if (g_game_mode == kModeOutdoors || x < 0 || y < 0 || x >= kTownSize || y >= kTownSize) return;
  const int i = town_square_index(x, y);
  const uint8_t kind = g_energy_beam_maps[1][i];
  if (kind == 0 || g_beam_mirrors[i] != 0) return;
  const int16_t terrain = get_terrain_at(x, y);
  if (terrain == kMirrorA || terrain == kMirrorB) return;  // the mirror's own picture shows it

  graphic_ref ref{};
  ref.template_num = kBeamTemplate;
  ref.sheet = g_town.energy_circuit == 1 ? 1 : 0;
  const int16_t slot = get_graphic_sheet(ref);
  if (slot < 0) return;
  const int16_t s = cell_row(kind);
  const screen_rect source = {static_cast<int16_t>(56 * s + 1), 236,
                              static_cast<int16_t>(56 * s + 56), 282};
  const screen_rect box = tile_screen_box(x, y);
  const int16_t drop =
      static_cast<int16_t>((get_height_at(x, y) - g_energy_beam_maps[0][i]) * kLevelRise);
  const screen_rect dest = {static_cast<int16_t>(box.top - 17 + drop),
                            static_cast<int16_t>(box.left + 9),
                            static_cast<int16_t>(box.top + 38 + drop),
                            static_cast<int16_t>(box.left + 55)};
  int16_t r, g, b;
  tile_light_tint(x, y, r, g, b);
  set_draw_tint(r, g, b);
  draw_graphic(g_sheet_graphics[slot], source, dest, kBlitTinted, 0, 0);
  set_draw_alpha(static_cast<float>(g_pulse) / 256.0f * kPulseAlpha);
  draw_graphic(g_sheet_graphics[slot], source, dest, kBlitTinted, 1, 0);
  reset_draw_state();
}
