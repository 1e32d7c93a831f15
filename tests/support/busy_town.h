// The busiest town scene, shared by the frame benchmark and the frame's pixel test: a 64 x 64
// town with every square covered (the ground mosaic, a floor picture, wall layers in varied
// shapes and tall wall floors) at 1280 x 800, and on it 40 creatures, 20 map objects, 30 floor
// items, 10 missiles and 50 effects around the camera's square (32, 32).
//
// The caller opens the window and makes `root` the current directory; the sheets are written
// to root/"Quellan 3 Files"/"Quellan 3 Graphics". Header-only, so the benchmarks (which link
// no test support) can use it too.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/platform.h"
#include "script/definitions.h"
#include "shell/camera.h"
#include "shell/effect_records.h"
#include "shell/frame_loop.h"
#include "shell/game_area.h"
#include "shell/game_ticks.h"
#include "shell/instance_list.h"
#include "shell/missiles.h"
#include "shell/settings.h"
#include "shell/sprite_cache.h"
#include "shell/startup.h"
#include "ui/window_slots.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/game_state.h"
#include "world/items.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/scenario_file.h"
#include "world/sight.h"
#include "world/utilities.h"
#include "world/visual_records.h"

namespace busy_town {

inline constexpr int kFrameW = 1280, kFrameH = 800;

inline std::filesystem::path graphics_folder(const std::filesystem::path& root) {
  return root / "Quellan 3 Files" / "Quellan 3 Graphics";
}

// A picture of cells w x h with 1-pixel gutters: a shaded diamond (ground) or a block (tall)
// on white. soft: the cells' outer rim is half see-through (an alpha channel instead of the
// white key alone).
inline void write_sheet(const std::filesystem::path& folder, int number, int cell_w, int cell_h,
                        bool tall, bool soft = false) {
  kit::Image img;
  img.w = (cell_w + 1) * 9 + 1;
  img.h = (cell_h + 1) * 4 + 1;
  img.source_has_alpha = soft;
  img.rgba.assign(static_cast<size_t>(img.w) * img.h * 4, 255);
  for (int y = 0; y < img.h; ++y) {
    for (int x = 0; x < img.w; ++x) {
      const double dx = (x % (cell_w + 1) - 1) - (cell_w - 1) / 2.0;
      const double dy = (y % (cell_h + 1) - 1) - (cell_h - 1) / 2.0;
      const bool inside = tall ? std::fabs(dx) < cell_w / 2.0 - 1
                               : std::fabs(dx) / (cell_w / 2.0) + std::fabs(dy) / (cell_h / 2.0) <= 1;
      if (!inside) continue;
      uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.w + x) * 4];
      p[0] = static_cast<uint8_t>(40 + (number * 7 + x) % 150);
      p[1] = static_cast<uint8_t>(60 + (y * 3) % 120);
      p[2] = static_cast<uint8_t>(30 + number % 90);
      if (soft && std::fabs(dx) > cell_w / 2.0 - 5) p[3] = static_cast<uint8_t>(60 + (x * 37) % 150);
    }
  }
  std::vector<uint8_t> png;
  kit::encode_png(img, png);
  char name[32];
  std::snprintf(name, sizeof name, "G%d.png", number);
  const std::filesystem::path path = folder / name;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f) {
    std::fwrite(png.data(), 1, png.size(), f);
    std::fclose(f);
  }
}

inline void set_template(int t, int w, int h, int all_in_one) {
  g_template_defs[t].icon_width = static_cast<int16_t>(w);
  g_template_defs[t].icon_height = static_cast<int16_t>(h);
  g_template_defs[t].all_in_one_sheet = static_cast<int16_t>(all_in_one);
}

// The town: floor 1 (ground) on most squares, floor 2 (a tall wall floor) on every fifth,
// wall layers 0 and 1 in overlapping blocks so that every shape class occurs.
inline void build_town() {
  init_town_record(g_town);
  town_level& level = g_town.levels[0];
  for (int x = 0; x < kTownSize; ++x) {
    for (int y = 0; y < kTownSize; ++y) {
      const int i = town_square_index(x, y);
      level.floor[i] = (x * 7 + y * 3) % 5 == 0 ? 2 : 1;
      level.height[i] = 0;
      level.terrain[i] = 0;
      uint8_t bits = 0;
      if ((x / 3 + y / 4) % 2 == 0) bits |= 1;
      if ((x / 5 + y / 2) % 3 == 0) bits |= 2;
      level.wall_bits[i] = bits;
    }
  }
  level.ground_style = 1;  // template 120
  level.wall_styles[0] = 3;  // template 127
  level.wall_styles[1] = 2;  // template 121
  g_town.usable_rect = {0, 0, 63, 63};
  g_floor_defs[1].graphic = graphic_ref{};
  g_floor_defs[1].graphic.template_num = 80;
  g_floor_defs[1].which_icon = 0;
  g_floor_defs[1].surface_type = -1;
  g_floor_defs[2].graphic = graphic_ref{};
  g_floor_defs[2].graphic.template_num = 90;
  g_floor_defs[2].which_icon = 1;
  g_floor_defs[2].surface_type = 0;
}

// The town alone, the camera on its middle, in the open window of kFrameW x kFrameH.
inline void set_up_town(const std::filesystem::path& root) {
  const std::filesystem::path graphics = graphics_folder(root);
  std::filesystem::create_directories(graphics);
  write_sheet(graphics, 1800, 64, 44, false);  // floors
  write_sheet(graphics, 1900, 64, 96, true);   // tall wall floors
  for (int n : {2200, 2210, 2270}) write_sheet(graphics, n, 64, 44, false);  // styles
  set_template(80, 64, 44, 0);
  set_template(90, 64, 96, 0);
  for (int t : {120, 121, 127}) set_template(t, 64, 44, 1);
  build_town();
  // The party has seen the whole town and sees all of it now (an unseen square stays black).
  std::memset(g_town_seen, 1, sizeof g_town_seen);
  std::memset(g_visibility, 2, sizeof g_visibility);

  g_window_rect = {0, 0, kFrameH, kFrameW};
  g_game_area_rect = g_window_rect;
  static std::vector<uint8_t> pick(static_cast<size_t>(kFrameH / 2 + 1) * (kFrameW / 2 + 1) * 8 + 10);
  g_pick_buffer = pick.data();
  if (g_shape_graphic == nullptr) g_shape_graphic = new kit::KGraphic();
  init_window_slots();
  g_game_mode = kModeTown;
  g_ui_state = 0;
  g_party.cur_level = 0;
  g_settings.graphics_level = 0;
  clear_graphic_sheet_cache();
  flush_graphic_sheets();
  g_view_center = {kFrameW / 2, kFrameH / 2};
  center_view_on(32 * 256 + 128, 32 * 256 + 128);
}

// Releases what set_up_town made.
inline void tear_down_town() {
  clear_graphic_sheet_cache();
  delete g_shape_graphic;
  g_shape_graphic = nullptr;
  g_pick_buffer = nullptr;
}

inline constexpr int16_t kCreatureTemplate = 140;  // sheets 2400..2409
inline constexpr int16_t kObjectTemplate = 145;    // 2450
inline constexpr int16_t kItemTemplate = 146;      // 2460
inline constexpr int16_t kMissileTemplate = 147;   // 2470
inline constexpr int16_t kEffectTemplate = 148;    // 2480
inline constexpr int16_t kObjectType = 60;
inline constexpr int16_t kSparkle = 12;

// Everything stands on the squares 27..36 x 28..34 around the camera's square (32, 32).
// lit: the town's light is tinted, the map objects glow (an additive pass and a red glow on top
// of each) and the effects have soft, half see-through rims, so that the frame also has tinted,
// additive and partly transparent copies.
inline void populate(const std::filesystem::path& root, bool lit = false) {
  const std::filesystem::path graphics = graphics_folder(root);
  for (int sheet = 0; sheet < 10; ++sheet) write_sheet(graphics, 2400 + sheet, 40, 60, true);
  write_sheet(graphics, 2450, 40, 70, true);
  write_sheet(graphics, 2460, 36, 36, true);
  write_sheet(graphics, 2470, 16, 16, true);
  write_sheet(graphics, 2480, 32, 32, true, lit);
  set_template(kCreatureTemplate, 40, 60, 0);
  for (int16_t& n : g_template_defs[kCreatureTemplate].num_icons) n = 4;
  set_template(kObjectTemplate, 40, 70, 0);
  set_template(kItemTemplate, 36, 36, 0);
  set_template(kMissileTemplate, 16, 16, 0);
  g_template_defs[kMissileTemplate].num_icons[0] = 4;
  set_template(kEffectTemplate, 32, 32, 0);
  g_template_defs[kEffectTemplate].num_icons[0] = 6;
  init_trig_tables();
  if (lit) {
    int16_t* tint = g_town.levels[0].light_tint;
    tint[0] = -9;
    tint[1] = -4;
    tint[2] = 6;
  }

  for (int i = 0; i < 40; ++i) {
    char_record& ch = g_chars[8 + i];
    init_char_record(ch);
    ch.creature_type = 1;
    ch.health = ch.max_health = 20;
    ch.attitude = i % 2 == 0 ? 10 : 2;
    ch.facing = static_cast<int16_t>(i % 8);
    ch.graphic = graphic_ref{};
    ch.graphic.template_num = kCreatureTemplate;
    ch.pos.level = 0;
    init_pos_record(ch.pos, (27 + i % 10) * 256 + 64, (29 + i / 10) * 256 + 64, 128, 128, 40, 60);
    ch.anim.frame = static_cast<int16_t>(i);
  }
  object_def& def = g_object_defs[kObjectType];
  def.graphic = graphic_ref{};
  def.graphic.template_num = kObjectTemplate;
  if (lit) def.graphic.appearadj = 0x10 | 0x01;
  for (int i = 0; i < 20; ++i) {
    map_object_record& obj = g_map_objects[20 + i];
    create_object(obj, 0, "", 0, kObjectType, static_cast<uint16_t>(100 + i), nullptr,
                  (27 + i % 10) * 256, (28 + (i / 10) * 5) * 256);
    obj.blocks = 1;
    obj.seen = 1;
  }
  g_item_defs[1].graphic = graphic_ref{};
  g_item_defs[1].graphic.template_num = kItemTemplate;
  for (int i = 0; i < 30; ++i) {
    item_record& item = g_floor_items[i];
    reset_item(item);
    item.item_type = 1;
    item.pos.level = 0;
    init_pos_record(item.pos, (27 + i % 10) * 256 + 128, (30 + i / 10) * 256 + 128, 64, 64, 36, 36);
  }
  projectile_def& bolt = g_projectile_defs[0];
  bolt.graphic = graphic_ref{};
  bolt.graphic.template_num = kMissileTemplate;
  bolt.glowing_nimbus = -1;
  pos_record from{};
  init_pos_record(from, 27 * 256, 33 * 256, 128, 128, 40, 60);
  for (int16_t m = 0; m < 10; ++m) {
    launch_missile(m, 0, (36 - m) * 256, 28 * 256, &from, -1, 20, 0);
    for (int step = 0; step < m; ++step) fly_missile(m);
  }
  sfx_def& sparkle = g_sfx_defs[kSparkle];
  sparkle.graphic = graphic_ref{};
  sparkle.graphic.template_num = kEffectTemplate;
  for (int16_t e = 0; e < 40; ++e)
    create_sfx(e, kSparkle, -1, (27 + e % 10) * 256 + 200, (29 + e / 10) * 256 + 200,
               static_cast<int16_t>(e % 6), "", static_cast<int16_t>(e % 30), 0);
  for (int16_t e = 0; e < 10; ++e)
    create_sfx(static_cast<int16_t>(40 + e), 1001, static_cast<int16_t>(8 + e), g_chars[8 + e].pos.x,
               g_chars[8 + e].pos.y, 0, "25", 15, 1);
  build_instance_list();
}

}  // namespace busy_town
