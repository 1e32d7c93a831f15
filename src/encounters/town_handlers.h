// The special encounters of the towns: one handler serves one town or a group of towns and
// switches on the special number (below 100); a number it has no case for does nothing.
#pragma once

#include <cstdint>

// A town's handler: the special number in, a truth value out (true on nearly every path).
using town_handler = bool (*)(int16_t special);

inline constexpr int16_t kHandledTowns = 178;  // towns 0..177 may have a handler

// The town whose handler serves town 0..177 (the lowest town that handler serves), -1 when the
// town has no special encounters; -1 for any other number.
int16_t town_handler_town(int16_t town);
// The handler written for a handler town; nullptr while its encounters are not in the game.
town_handler find_town_handler(int16_t handler_town);
