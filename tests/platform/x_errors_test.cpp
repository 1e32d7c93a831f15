// Under X11 the program outlives a message sent to a window that is already gone (SDL's wake-up
// message racing a window's destruction), and only that: any other X error still ends it as
// Xlib's own handler does. Run under Xvfb with SDL_VIDEODRIVER=x11 (the XErrorsUnderX11 entry);
// elsewhere there is no X server and the cases are skipped.
#include <gtest/gtest.h>

#include <SDL.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>

#include "platform/platform.h"

namespace {

class XErrors : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver == nullptr || std::strcmp(driver, "x11") != 0)
      GTEST_SKIP() << "needs an X server (run through the XErrorsUnderX11 entry)";
    ASSERT_TRUE(kit::init()) << kit::last_error();
  }
  void TearDown() override { kit::shutdown(); }
};

// A window made and destroyed on a connection of its own, so its id names nothing any more.
Window gone_window(Display* display) {
  const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 8, 8, 0, 0, 0);
  XDestroyWindow(display, window);
  XSync(display, False);
  return window;
}

// What SDL's wake-up does: a client message to the window over a second connection.
void send_to(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.format = 8;
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
}

TEST_F(XErrors, AMessageToAGoneWindowIsDropped) {
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  send_to(display, gone_window(display));  // Xlib's default handler would exit(1) here
  XCloseDisplay(display);
  SUCCEED();
}

TEST_F(XErrors, OtherErrorsStillEndTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        Display* display = XOpenDisplay(nullptr);
        if (display == nullptr) std::exit(7);
        XMapWindow(display, gone_window(display));
        XSync(display, False);
        std::exit(0);
      },
      ::testing::ExitedWithCode(1), "BadWindow");
}

}  // namespace
