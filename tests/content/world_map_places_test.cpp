// The places of the sample world on its world map: every discovery rectangle of the sections
// holds the place it names, every place that is a town stands at that town's entrance, and the
// vale's places all lie on the south-east page, where its map picture draws them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "sample_world.h"
#include "ui/world_map_tables.h"
#include "world/map_geometry.h"
#include "world/party_record.h"
#include "world/scenario_records.h"

namespace {

using sample_world::read_section;

bool inside(const world_rect& r, int32_t x, int32_t y) {
  return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

TEST(WorldMapPlaces, DiscoveryRectanglesHoldTheirPlaces) {
  std::set<int16_t> found;
  for (int sx = 0; sx < 9; ++sx)
    for (int sy = 0; sy < 10; ++sy) {
      auto s = read_section(sx, sy);
      for (int i = 0; i < 4; ++i) {
        const int16_t n = s->discovery_places[i];
        if (n < 0) continue;
        SCOPED_TRACE("section " + std::to_string(sx) + "," + std::to_string(sy) + " place " + std::to_string(n));
        ASSERT_LT(n, kDiscoverablePlaces);
        const discoverable_place& p = g_town_locations[n];
        ASSERT_GT(p.x, 0) << "an unused place";
        // Discovery rectangles are section-relative.
        EXPECT_TRUE(inside(s->discovery_rects[i], p.x - sx * kSectionSize, p.y - sy * kSectionSize));
        found.insert(n);
      }
    }
  // Every place of the sample can be discovered by walking to it.
  for (int16_t n = 0; n < kDiscoverablePlaces; ++n) {
    if (g_town_locations[n].x > 0) {
      EXPECT_EQ(found.count(n), 1u) << g_town_locations[n].name;
    }
  }
}

TEST(WorldMapPlaces, TownsStandAtTheirEntrancesOnTheValePage) {
  int towns = 0;
  for (int16_t n = 0; n < kDiscoverablePlaces; ++n) {
    const discoverable_place& p = g_town_locations[n];
    if (p.x <= 0) continue;
    SCOPED_TRACE(p.name);
    EXPECT_EQ(section_map_page_of_loc(p.x, p.y), 2);
    const int16_t town = g_town_location_towns[n];
    if (town < 1) continue;
    ++towns;
    auto s = read_section(p.x / kSectionSize, p.y / kSectionSize);
    bool beside = false;
    for (int k = 0; k < 8; ++k) {
      const world_rect& r = s->town_entrance_rects[k];  // absolute squares
      if (s->town_entrance_towns[k] == town)
        beside = beside || inside({r.top - 1, r.left - 1, r.bottom + 1, r.right + 1}, p.x, p.y);
    }
    EXPECT_TRUE(beside) << "town " << town;
  }
  EXPECT_EQ(towns, 2);  // Brookmere and Haven
}

}  // namespace
