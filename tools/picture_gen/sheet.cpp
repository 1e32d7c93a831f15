#include "sheet.h"

#include <cstdio>

namespace art {

namespace {
int g_written = 0;
}

std::string picture_path(const std::string& data_dir, int n) {
  const char* folder = n < 1000   ? "Quellan 3 Graphics Core"
                       : n < 2500 ? "Quellan 3 Graphics"
                                  : "Quellan 3 Graphics PC";
  return data_dir + "/" + folder + "/G" + std::to_string(n) + ".png";
}

bool save_picture(const Canvas& c, const std::string& data_dir, int n, bool alpha) {
  const std::string path = picture_path(data_dir, n);
  if (!c.save_png(path, alpha)) {
    std::fprintf(stderr, "picture_gen: cannot write %s\n", path.c_str());
    return false;
  }
  ++g_written;
  return true;
}

int pictures_written() { return g_written; }

}  // namespace art
