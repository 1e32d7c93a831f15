// Which of SDL's video and audio drivers are worth trying on this machine. A video driver must
// be able to show the window to a person (never SDL's invisible offscreen or dummy drivers,
// which would leave the program waiting in a window nobody sees). An audio driver is tried only
// when what it talks to is there: a sound server's socket or a sound card. That keeps a machine
// without sound silent and quiet: no client library loaded for nothing, no error chatter, no
// sound server started, no files written into the user's folders. Plain code, testable alone.
#pragma once

#include <string>
#include <vector>

namespace kit::detail {

// What the choice looks at, given as functions so tests can describe any machine.
struct MachineView {
  const char* (*env)(const char* name);      // the environment variable, or nullptr
  bool (*exists)(const std::string& path);   // something is at the path (a socket, a device)
  bool (*sound_card)();                      // the system has a sound card to play on
};
// The real machine: getenv, stat and /dev/snd.
MachineView real_machine();

// The drivers to try, in SDL's order, separated by commas; empty when none can work. compiled
// lists the drivers SDL was built with, in its order of preference.
std::string visible_video_drivers(const std::vector<std::string>& compiled, const MachineView& m);
std::string reachable_audio_drivers(const std::vector<std::string>& compiled, const MachineView& m);

// Why no video driver could be tried or started, for the one line the program prints.
std::string no_display_reason(const MachineView& m);

}  // namespace kit::detail
