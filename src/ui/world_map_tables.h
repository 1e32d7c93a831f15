// The world map's built-in tables, parallel to the discoverable places (g_town_locations): the
// town each place is (0 for a place that is no town), and the icon cell a town is drawn with
// (cells of the interface sheet: 0 village, 1 town, 2 tower, 3 camp, 4 cave, 5 ruin, 6 castle,
// 7 farm, 8 a place that is no town, 9 mine). Data only.
#pragma once

#include <cstdint>

inline constexpr int kWorldMapPlaces = 270;
inline constexpr int kWorldMapTowns = 200;

// Only the sample world's towns are named; every other place is no town.
inline constexpr int16_t g_town_location_towns[kWorldMapPlaces] = {
    20,  // 0 Brookmere
    21,  // 1 Haven
};

inline constexpr uint8_t g_town_map_icons[kWorldMapTowns] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 0..19
    1,                                                           // 20 Brookmere, a market town
    0,                                                           // 21 Haven, a village
};
