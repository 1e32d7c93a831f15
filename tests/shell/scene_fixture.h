// A small town scene for the drawing of what stands on the map: creatures of one type drawn
// from a solid blue sprite sheet, a tree (a blocking map object) from a solid green one, floor
// items and missiles, placed on tiles around (10, 10) with the view looking at that tile.
#pragma once

#include <gtest/gtest.h>

#include "script/definitions.h"
#include "shell/draw_fixture.h"
#include "shell/instance_list.h"
#include "shell/missiles.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/items.h"
#include "world/map_objects.h"
#include "world/visual_records.h"

namespace qtest {

inline constexpr int16_t kSceneCreatureType = 1;
inline constexpr int16_t kSceneCreatureTemplate = 140;  // pictures 2400..2409
inline constexpr int16_t kSceneTreeTemplate = 145;      // picture 2450
inline constexpr int16_t kSceneTree = 60;
inline constexpr int16_t kSceneTreeSlot = 30;
inline const uint32_t kSceneBlue = rgb(0, 0, 200), kSceneGreen = rgb(0, 160, 0);

class SceneWindow : public TownWindow {
 protected:
  void SetUp() override {
    TownWindow::SetUp();
    reset_defs_objects_to_projectiles();
    for (map_object_record& obj : g_map_objects) init_map_object(obj);
    for (char_record& ch : g_chars) init_char_record(ch);
    for (item_record& item : g_floor_items) reset_item(item);
    for (missile_record& m : g_missiles) reset_missile_record(m);
    template_def& creature = g_template_defs[kSceneCreatureTemplate];
    creature.icon_width = 20;
    creature.icon_height = 60;
    for (int16_t& n : creature.num_icons) n = 4;
    g_template_defs[kSceneTreeTemplate].icon_width = 30;
    g_template_defs[kSceneTreeTemplate].icon_height = 50;
    for (int sheet = 0; sheet < 10; ++sheet)
      write_sheet(2400 + sheet, [](int x, int y) { return solid_cells(x, y, 20, 60, kSceneBlue); });
    write_sheet(2450, [](int x, int y) { return solid_cells(x, y, 30, 50, kSceneGreen); });
    object_def& tree = g_object_defs[kSceneTree];
    tree.graphic = graphic_ref{};
    tree.graphic.template_num = kSceneTreeTemplate;
    tree.base_icon_num = 0;
    look_at(10, 10);
  }

  // Cells of w x h of one colour between white (transparent) gutters.
  static uint32_t solid_cells(int x, int y, int w, int h, uint32_t colour) {
    return x % (w + 1) == 0 || y % (h + 1) == 0 ? kWhite : colour;
  }

  // A hostile creature of the scene's type in slot 8.. standing on the middle of tile (x, y).
  static char_record& place_creature(int16_t slot, int32_t x, int32_t y) {
    char_record& ch = g_chars[slot];
    ch.creature_type = kSceneCreatureType;
    ch.health = ch.max_health = 10;
    ch.attitude = 10;
    ch.graphic = graphic_ref{};
    ch.graphic.template_num = kSceneCreatureTemplate;
    ch.pos.level = 0;
    init_pos_record(ch.pos, x * 256 + 64, y * 256 + 64, 128, 128, 20, 60);
    return ch;
  }
  static map_object_record& place_tree(int32_t x, int32_t y) {
    map_object_record& obj = g_map_objects[kSceneTreeSlot];
    EXPECT_TRUE(create_object(obj, 0, "", 0, kSceneTree, 1, nullptr, x * 256 + 64, y * 256 + 64));
    obj.blocks = 1;
    obj.seen = 1;
    return obj;
  }
  static item_record& place_item(int16_t slot, int32_t x, int32_t y) {
    item_record& item = g_floor_items[slot];
    item.item_type = 1;
    item.pos.level = 0;
    init_pos_record(item.pos, x * 256 + 64, y * 256 + 64, 64, 64, 36, 36);
    return item;
  }
  static missile_record& place_missile(int16_t slot, int32_t x, int32_t y) {
    missile_record& m = g_missiles[slot];
    m.type = 0;
    m.pos.level = 0;
    init_pos_record(m.pos, x * 256 + 192, y * 256 + 192, 64, 64, 16, 16);
    return m;
  }
  // The codes of the built list, in drawing order.
  static std::vector<int32_t> order() {
    std::vector<int32_t> codes;
    for (int16_t i = 0; i < g_instance_count; ++i) codes.push_back(g_instances[i].code);
    return codes;
  }
};

}  // namespace qtest
