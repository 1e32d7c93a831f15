// The software frame's inner loops for wider registers: built for the processors that have
// them (AVX2) beside the SSE2 ones every x86-64 processor has, and chosen as the program runs,
// so that the program itself still runs anywhere. Both sets draw the same pixels.
// Used only inside src/platform/.
#pragma once

#if defined(__SSE2__) && defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define KIT_WIDE_LOOPS 1
#include <immintrin.h>
// A function of AVX2 loops, called only when wide_loops() says so.
#define KIT_AVX2 __attribute__((target("avx2")))
// Helpers taking and giving whole registers, always inlined into their AVX2 callers.
#define KIT_AVX2_INLINE __attribute__((target("avx2"), always_inline)) inline
#endif

namespace kit::detail {

// Which loops the copies run: the widest the processor offers (the default), or the SSE2 ones.
// The choice is there so that tests can hold each against SDL.
enum class CopyLoops { widest, baseline };
void use_copy_loops(CopyLoops loops);
// True when `widest` runs loops of its own (the processor has AVX2 and the build can use it).
bool has_wide_copy_loops();
// True when the wide loops are to run now.
bool wide_loops();

}  // namespace kit::detail
