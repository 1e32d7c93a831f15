// X errors the program should outlive. SDL wakes its waiting event loop by sending the window a
// message over a second X connection; when the window is destroyed before the server takes that
// message (a close arriving while the loop waits), the server answers BadWindow, and Xlib's
// default handler ends the program with status 1 when that connection is next synced, at SDL's
// shutdown. A message to a window that is gone is simply dropped, so that one error is ignored;
// every other error keeps Xlib's own handling.
#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <cstring>

#include "platform/platform_internal.h"

namespace kit::detail {

namespace {

XErrorHandler g_xlib_handler = nullptr;

int drop_sends_to_gone_windows(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return g_xlib_handler != nullptr ? g_xlib_handler(display, error) : 0;
}

}  // namespace

void outlive_sends_to_gone_windows() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
  const XErrorHandler previous = XSetErrorHandler(drop_sends_to_gone_windows);
  if (previous != drop_sends_to_gone_windows) g_xlib_handler = previous;
}

}  // namespace kit::detail
