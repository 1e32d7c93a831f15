// Large copies onto the software frame drawn in parts side by side: the calling thread and a
// few workers each take the next part not yet begun. A turned copy over the whole window costs
// milliseconds a frame on one core. Used only inside src/platform/.
#pragma once

#include <functional>

namespace kit::detail {

// Calls part(i) once for every i in 0..parts-1, on this thread and up to three workers, and
// returns when every call has returned. The parts must write apart from one another and read
// nothing another part writes; thread_local scratch memory must be declared in the code the
// parts run (declared in the function that calls this, each worker would see it unmade). A part
// that throws (out of memory) ends the work, no part being begun after it, and the exception
// comes out here. Called from one thread only (the game's); called from within a part, it does
// the parts there.
void draw_in_parts(int parts, const std::function<void(int)>& part);

// Whether draw_in_parts shares the parts with workers (true as the program starts). Tests turn
// it off to compare a frame drawn on one thread with the same frame drawn in parts.
void use_draw_workers(bool on);

}  // namespace kit::detail
