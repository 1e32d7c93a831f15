// Which video and audio drivers are tried on a machine described by its environment, its
// sockets and its sound card.
#include "platform/driver_choice.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <string>

namespace {

// Each test describes a machine as plain data, and three free functions answer the driver-choice
// code's questions from that data instead of from the real system. view_of publishes a Machine
// through g_machine and returns those functions as a MachineView, so every view answers for the
// Machine published last. The parameterised test sends a table of machines through the video and
// audio filters and compares the resulting lists, and the final test checks the wording used when
// no display can be opened.
struct Machine {
  std::map<std::string, std::string> env;
  std::set<std::string> paths;
  bool card = false;
};

// Points at the caller's Machine without owning it. It is null until view_of runs, and the three
// functions dereference it unchecked, so the Machine has to outlive the use of its view.
const Machine* g_machine = nullptr;

// An unset variable gives null while one set to nothing gives "", a difference
// EmptyDisplayIsNoDisplay relies on.
const char* machine_env(const char* name) {
  auto it = g_machine->env.find(name);
  return it == g_machine->env.end() ? nullptr : it->second.c_str();
}
bool machine_exists(const std::string& path) { return g_machine->paths.count(path) != 0; }
bool machine_card() { return g_machine->card; }

kit::detail::MachineView view_of(const Machine& m) {
  g_machine = &m;
  return {machine_env, machine_exists, machine_card};
}

// SDL 2.26's drivers on Debian, in its order.
const std::vector<std::string> kVideo = {"x11", "wayland", "KMSDRM", "offscreen", "dummy", "evdev"};
const std::vector<std::string> kAudio = {"pulseaudio", "alsa", "sndio", "pipewire", "dsp", "disk", "dummy"};

// The expected drivers are joined by commas in the order of kVideo or kAudio, and "" means that
// none is left.
struct Case {
  const char* name;
  Machine machine;
  const char* video;
  const char* audio;
};

// KMSDRM is expected in each row, even with no display named, while offscreen, dummy and evdev are
// dropped throughout.
const Case kCases[] = {
    {"NothingAtAll", {}, "KMSDRM", ""},
    {"EmptyDisplayIsNoDisplay", {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, {}, false}, "KMSDRM", ""},
    {"XServer", {{{"DISPLAY", ":0"}}, {}, false}, "x11,KMSDRM", ""},
    {"WaylandByName", {{{"WAYLAND_DISPLAY", "wayland-1"}}, {}, false}, "wayland,KMSDRM", ""},
    {"WaylandSocketInRuntimeDir",
     {{{"XDG_RUNTIME_DIR", "/run/user/7"}}, {"/run/user/7/wayland-0"}, false}, "wayland,KMSDRM", ""},
    {"RuntimeDirWithoutSockets", {{{"XDG_RUNTIME_DIR", "/run/user/7"}}, {}, false}, "KMSDRM", ""},
    {"SoundCardOnly", {{{"DISPLAY", ":0"}}, {}, true}, "x11,KMSDRM", "alsa"},
    {"PulseServerAndCard",
     {{{"DISPLAY", ":0"}, {"XDG_RUNTIME_DIR", "/run/user/7"}}, {"/run/user/7/pulse/native"}, true},
     "x11,KMSDRM", "pulseaudio,alsa"},
    {"PipeWireWithPulseSocket",
     {{{"XDG_RUNTIME_DIR", "/r"}}, {"/r/pulse/native", "/r/pipewire-0"}, false}, "KMSDRM",
     "pulseaudio,pipewire"},
    {"PulseServerNamed", {{{"PULSE_SERVER", "tcp:host"}}, {}, false}, "KMSDRM", "pulseaudio"},
    {"SystemWidePulse", {{}, {"/run/pulse/native"}, false}, "KMSDRM", "pulseaudio"},
    {"PipeWireNamed", {{{"PIPEWIRE_REMOTE", "pipewire-1"}}, {}, false}, "KMSDRM", "pipewire"},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class DriverChoice : public testing::TestWithParam<Case> {};

TEST_P(DriverChoice, OnlyDriversThatCanWork) {
  const Case& c = GetParam();
  const kit::detail::MachineView view = view_of(c.machine);
  EXPECT_EQ(kit::detail::visible_video_drivers(kVideo, view), c.video);
  EXPECT_EQ(kit::detail::reachable_audio_drivers(kAudio, view), c.audio);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Machines, DriverChoice, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(DriverChoice, NoDisplayReasonSaysWhatIsMissing) {
  const Machine none;
  EXPECT_EQ(kit::detail::no_display_reason(view_of(none)),
            "there is no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not set)");
  const Machine x{{{"DISPLAY", ":9"}}, {}, false};
  EXPECT_EQ(kit::detail::no_display_reason(view_of(x)),
            "there is no display to show the window on (DISPLAY \":9\" cannot be opened)");
  const Machine wayland{{{"WAYLAND_DISPLAY", "w-2"}}, {}, false};
  EXPECT_EQ(kit::detail::no_display_reason(view_of(wayland)),
            "there is no display to show the window on (WAYLAND_DISPLAY \"w-2\" cannot be opened)");
}

}  // namespace
