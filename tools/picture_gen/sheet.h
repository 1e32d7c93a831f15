// A sprite sheet under construction: a grid of equal cells with 1-pixel gutters on a white
// (transparent) ground, and the numbering rules of the picture folders.
#pragma once

#include <functional>
#include <string>

#include "canvas.h"
#include "sheets.h"

namespace art {

class Sheet {
 public:
  Sheet(CellSize cell, int cols, int rows) : cell_(cell), canvas_(1 + cols * (cell.w + 1), 1 + rows * (cell.h + 1), kWhite) {}
  Canvas& canvas() { return canvas_; }
  CellSize cell() const { return cell_; }
  int x0(int col) const { return 1 + col * (cell_.w + 1); }
  int y0(int row) const { return 1 + row * (cell_.h + 1); }
  // Clips drawing to one cell so nothing spills into the gutters.
  void focus(int row, int col) { canvas_.set_clip(Clip{x0(col), y0(row), x0(col) + cell_.w, y0(row) + cell_.h}); }
  void unfocus() { canvas_.clear_clip(); }

 private:
  CellSize cell_;
  Canvas canvas_;
};

// File of picture n below the data folder: core folder below 1000, the main graphics folder
// below 2500, the PC folder above.
std::string picture_path(const std::string& data_dir, int n);
inline int sheet_picture(int tmpl, int sheet) { return tmpl * 10 + sheet + 1000; }

// Writes the picture and counts it; false (with a message) when it cannot be written.
bool save_picture(const Canvas& c, const std::string& data_dir, int n, bool alpha = false);
int pictures_written();

// The generators hand their pictures in as independent jobs; run_jobs draws them on a few
// threads (each job draws and writes its own pictures, nothing is shared but the counter).
void add_job(std::function<void()> job);
void run_jobs(int threads);

}  // namespace art
