// Settings every test process needs before SDL or the sanitizers start: the real platform runs
// headless (no display, no sound card, the software renderer), and leaks inside the system's
// graphics and sound drivers, which the game cannot free, are not reported. They are set here,
// in the process, so they hold however the test is started.
#include <cstdlib>

namespace {

struct HeadlessDefaults {
  HeadlessDefaults() {
    // An explicit setting from outside wins (a developer may run a test against a display).
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
  }
};
const HeadlessDefaults g_headless_defaults;

}  // namespace

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libX11\n"
         "leak:libxcb\n"
         "leak:libSDL2\n"
         "leak:libdbus\n"
         "leak:libGLX\n"
         "leak:libGL\n"
         "leak:libEGL\n"
         "leak:dri\n"
         "leak:libasound\n"
         "leak:libpulse\n"
         "leak:libfontconfig\n";
}

extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
