// Draws every picture of the sample world into the data folder's three graphics folders.
//
// Usage: picture_gen <data folder> [stamp file]
#include <cstdio>
#include <fstream>
#include <string>

#include "generators.h"
#include "sheet.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: picture_gen <data folder> [stamp file]\n");
    return 2;
  }
  const std::string dir = argv[1];
  art::make_interface_pictures(dir);
  art::make_map_sheets(dir);
  art::make_item_and_effect_sheets(dir);
  art::make_figure_sheets(dir);
  std::printf("picture_gen: %d pictures\n", art::pictures_written());
  if (argc > 2) std::ofstream(argv[2]) << art::pictures_written() << "\n";
  return 0;
}
