// The picture generator's parts: each hands the drawing of one family of pictures to the job
// list (add_job, sheet.h); main runs the jobs.
#pragma once

#include <string>

namespace art {

void make_map_sheets(const std::string& dir);     // ground, floors, walls, terrain, objects
void make_circuit_pictures(const std::string& dir);  // emitters, crystals, mirror, beams
void make_figure_sheets(const std::string& dir);  // party, townsfolk, beasts, portraits
void make_item_and_effect_sheets(const std::string& dir);
void make_interface_pictures(const std::string& dir);  // 128, 132, 133, 136, particles, fields
void make_screen_pictures(const std::string& dir);     // title, panels, screen overlays
void make_page_pictures(const std::string& dir);       // loading, paintings, maps, medals, docs

}  // namespace art
