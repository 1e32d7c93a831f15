// The boats and ferries of the common shape (see boat_route), by the handler and special that
// offer them. The boats and ferries that go their own way are written in their towns' handlers.
#pragma once

#include "encounters/boat_network.h"

inline constexpr boat_route kBoatRoutes[] = {
    // The boats of towns 92, 95, 127, 129-132 and 135.
    {92, 2, 131, 8, 2, 26, 2, 163, 1, {{135, 0, 34, 14, 111, 321}, 800}},
    {92, 6, kAlwaysWaiting, 0, 0, 20, 54, 53, 7, {{131, 2, 31, 48, 108, 314}, 800}},
    {92, 20, 127, 9, 21, 26, 2, 163, 20, {{126, 0, 30, 14, 120, 356}, 1200}},
    // The ferries of towns 138-141 (once it is still in operation) and of towns 98 and 142-145.
    {138, 9, 141, 1, 3, 20, 2, 163, 2, {{142, 0, 33, 15, 272, 436}, 400}},
    {98, 1, kAlwaysWaiting, 0, 0, 20, 2, 163, 16, {{141, 2, 32, 48, 269, 427}, 400}},
    {98, 4, 143, 9, 8, 20, 2, 163, 7, {{145, 0, 30, 15, 302, 437}, 400}},
    {98, 5, kAlwaysWaiting, 0, 0, 20, 2, 163, 10, {{143, 2, 31, 48, 321, 416}, 400}},
};
