// The boats and ferries of the common shape (see boat_route), by the handler and special that
// offer them. The boats and ferries that go their own way are written in their towns' handlers.
#pragma once

#include "encounters/boat_network.h"

inline constexpr boat_route kBoatRoutes[] = {
    // The boats of towns 92, 95, 127, 129-132 and 135.
    {92, 2, 131, 8, 2, 26, 2, 163, 1, {{135, 0, 34, 14, 111, 321}, 800}},
    {92, 6, kAlwaysWaiting, 0, 0, 20, 54, 53, 7, {{131, 2, 31, 48, 108, 314}, 800}},
    {92, 20, 127, 9, 21, 26, 2, 163, 20, {{126, 0, 30, 14, 120, 356}, 1200}},
};
