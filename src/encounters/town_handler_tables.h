// Which handler serves which town. Every town from 21 to 173 that no row names has its own
// handler; towns 0..20 and 174..177 are all named here.
#pragma once

#include <cstdint>

// Towns first..last are served by the handler of town `handler`; -1: they have no specials.
struct town_handler_row {
  int16_t first;
  int16_t last;
  int16_t handler;
};

inline constexpr town_handler_row kTownHandlerRows[] = {
    {0, 3, 0},
    {4, 7, 4},
    {8, 11, 8},
    {12, 15, 12},
    {16, 19, 16},
    {20, 20, -1},
    {39, 39, -1},
    {49, 49, 49},
    {66, 68, -1},
    {83, 84, -1},
    {92, 92, 92},
    {95, 95, 92},
    {97, 97, 49},
    {98, 98, 98},
    {100, 100, -1},
    {106, 107, 106},
    {108, 108, -1},
    {112, 119, -1},
    {120, 121, 120},
    {127, 127, 92},
    {128, 128, 128},
    {129, 132, 92},
    {133, 133, 133},
    {134, 134, -1},
    {135, 135, 92},
    {136, 136, -1},
    {137, 137, 133},
    {138, 141, 138},
    {142, 145, 98},
    {147, 149, 133},
    {150, 155, 150},
    {156, 158, 128},
    {159, 162, 159},
    {163, 163, 163},
    {164, 166, 164},
    {167, 170, -1},
    {171, 171, 163},
    {172, 172, -1},
    {174, 177, 174},
};
