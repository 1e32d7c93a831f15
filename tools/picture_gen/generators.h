// The picture generator's parts: each draws one family of pictures into the data folder.
#pragma once

#include <string>

namespace art {

void make_map_sheets(const std::string& dir);     // ground, floors, walls, terrain, objects
void make_figure_sheets(const std::string& dir);  // party, townsperson, monster, portraits
void make_item_and_effect_sheets(const std::string& dir);
void make_interface_pictures(const std::string& dir);  // numbered pictures below 1000

}  // namespace art
