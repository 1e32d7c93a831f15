// Large copies onto the software frame drawn in parts side by side: the calling thread and a
// few workers each take the next part not yet begun. A turned copy over the whole window costs
// milliseconds a frame on one core. Used only inside src/platform/.
#pragma once

#include <functional>

namespace kit::detail {

// Calls part(i) once for every i in 0..parts-1, on this thread and the workers, and returns
// when every call has returned. The parts must write apart from one another and read nothing
// another part writes; each thread keeps its own thread_local scratch memory.
void draw_in_parts(int parts, const std::function<void(int)>& part);

// Whether draw_in_parts shares the parts with workers (true as the program starts). Tests turn
// it off to compare a frame drawn on one thread with the same frame drawn in parts.
void use_draw_workers(bool on);

}  // namespace kit::detail
