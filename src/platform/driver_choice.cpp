#include "platform/driver_choice.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>

namespace kit::detail {

namespace {

bool named(const std::string& driver, const char* name) {
  return strcasecmp(driver.c_str(), name) == 0;
}

bool set(const MachineView& m, const char* name) {
  const char* value = m.env(name);
  return value != nullptr && *value != 0;
}

// A file in the user's runtime folder, where sound servers and compositors put their sockets.
bool in_runtime_dir(const MachineView& m, const char* name) {
  return set(m, "XDG_RUNTIME_DIR") && m.exists(std::string(m.env("XDG_RUNTIME_DIR")) + "/" + name);
}

bool video_driver_can_show(const std::string& driver, const MachineView& m) {
  if (named(driver, "offscreen") || named(driver, "dummy") || named(driver, "evdev")) return false;
  // Without DISPLAY, Xlib has no server to ask; without a socket the Wayland client library
  // only complains on standard error.
  if (named(driver, "x11")) return set(m, "DISPLAY");
  if (named(driver, "wayland")) return set(m, "WAYLAND_DISPLAY") || in_runtime_dir(m, "wayland-0");
  return true;  // the console drivers (KMSDRM and the like) show on the screen itself
}

bool audio_driver_reachable(const std::string& driver, const MachineView& m) {
  if (named(driver, "pipewire")) return set(m, "PIPEWIRE_REMOTE") || in_runtime_dir(m, "pipewire-0");
  if (named(driver, "pulseaudio"))
    return set(m, "PULSE_SERVER") || in_runtime_dir(m, "pulse/native") ||
           m.exists("/run/pulse/native") || m.exists("/var/run/pulse/native");
  if (named(driver, "alsa")) return m.sound_card();
  // Everything else (the file-writing disk driver, dummy, JACK, sndio, ...) only on request.
  return false;
}

std::string join_chosen(const std::vector<std::string>& compiled, const MachineView& m,
                        bool (*chosen)(const std::string&, const MachineView&)) {
  std::string list;
  for (const std::string& driver : compiled) {
    if (!chosen(driver, m)) continue;
    if (!list.empty()) list += ',';
    list += driver;
  }
  return list;
}

bool path_exists(const std::string& path) {
  struct stat st{};
  return stat(path.c_str(), &st) == 0;
}

// A playback device of ALSA's kernel interface (/dev/snd/pcmC0D0p and the like).
bool has_sound_card() {
  DIR* dir = opendir("/dev/snd");
  if (!dir) return false;
  bool found = false;
  while (dirent* e = readdir(dir)) {
    const size_t n = std::strlen(e->d_name);
    if (std::strncmp(e->d_name, "pcmC", 4) == 0 && n > 4 && e->d_name[n - 1] == 'p') {
      found = true;
      break;
    }
  }
  closedir(dir);
  return found;
}

const char* environment(const char* name) { return std::getenv(name); }

}  // namespace

MachineView real_machine() { return MachineView{environment, path_exists, has_sound_card}; }

std::string visible_video_drivers(const std::vector<std::string>& compiled, const MachineView& m) {
  return join_chosen(compiled, m, video_driver_can_show);
}

std::string reachable_audio_drivers(const std::vector<std::string>& compiled, const MachineView& m) {
  return join_chosen(compiled, m, audio_driver_reachable);
}

std::string no_display_reason(const MachineView& m) {
  std::string reason = "there is no display to show the window on";
  if (!set(m, "DISPLAY") && !set(m, "WAYLAND_DISPLAY")) return reason + " (DISPLAY and WAYLAND_DISPLAY are not set)";
  if (set(m, "DISPLAY")) reason += std::string(" (DISPLAY \"") + m.env("DISPLAY") + "\" cannot be opened)";
  else reason += std::string(" (WAYLAND_DISPLAY \"") + m.env("WAYLAND_DISPLAY") + "\" cannot be opened)";
  return reason;
}

}  // namespace kit::detail
