// The panels and modal screens that plug into the window slots, with the shared state the
// frame loop animates. Each screen has a draw operation that receives its slot rectangle and a
// click operation that receives a key code (-1 for a mouse click) and a point relative to the
// rectangle's top-left corner.
#pragma once

#include <cstdint>

#include "ui/encounter_window.h"  // kDialogLines and the shared dialog buffers
#include "ui/notebook.h"          // the notebook window
#include "ui/shop_window.h"       // the shop
#include "ui/talk_window.h"       // the conversation state
#include "world/geometry.h"       // screen_rect
