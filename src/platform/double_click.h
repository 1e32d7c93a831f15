// The double-click rule of the original's window class: a press of a button within 500 ms and
// 2 pixels of that button's previous press is a double click, and only every second press can
// be one (the press after a double click starts a new pair). Plain code, testable alone.
#pragma once

#include <cstdint>
#include <cstdlib>

namespace kit::detail {

class DoubleClickRule {
 public:
  static constexpr uint32_t kMaxGapMs = 500;
  static constexpr int kMaxDistance = 2;

  // Records a press of button 1..3 at time_ms and position (x, y); true when it completes a
  // double click.
  bool press(int button, uint32_t time_ms, int x, int y) {
    if (button < 1 || button > 3) return false;
    Last& last = last_[button - 1];
    bool dbl = last.armed && time_ms - last.time_ms <= kMaxGapMs && std::abs(x - last.x) <= kMaxDistance &&
               std::abs(y - last.y) <= kMaxDistance;
    if (dbl) {
      last.armed = false;
    } else {
      last = Last{true, time_ms, x, y};
    }
    return dbl;
  }

 private:
  struct Last {
    bool armed = false;
    uint32_t time_ms = 0;
    int x = 0, y = 0;
  };
  Last last_[3];
};

}  // namespace kit::detail
