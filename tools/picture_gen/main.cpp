// Draws every picture of the sample world into the data folder's three graphics folders.
//
// Usage: picture_gen <data folder> [stamp file]
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "generators.h"
#include "sheet.h"
#include "text.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: picture_gen <data folder> [stamp file]\n");
    return 2;
  }
  const std::string dir = argv[1];
  // The folders exist before the drawing jobs start writing into them side by side.
  for (int n : {0, 1000, 2500}) art::make_parent_dirs(art::picture_path(dir, n));
  art::text_init();
  art::make_interface_pictures(dir);
  art::make_screen_pictures(dir);
  art::make_page_pictures(dir);
  art::make_map_sheets(dir);
  art::make_circuit_pictures(dir);
  art::make_item_and_effect_sheets(dir);
  art::make_figure_sheets(dir);
  art::run_jobs(static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u)));
  art::text_done();
  std::printf("picture_gen: %d pictures\n", art::pictures_written());
  if (argc > 2) std::ofstream(argv[2]) << art::pictures_written() << "\n";
  return 0;
}
