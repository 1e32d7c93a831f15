// Processor time for the benchmarks. The machine is shared: the wall clock also counts the time
// the scheduler gave to other programs, so the figures compared against the frame are these.
#pragma once

#include <time.h>

// Milliseconds of processor time this thread has used.
inline double thread_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Milliseconds of processor time the whole process has used: this thread and any helper threads
// (a renderer's own, Mesa's rasterising threads with OpenGL), but not the X server's.
inline double process_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
