// Fatal conditions: the first reason is kept and written once as one line, every one sets the
// quit flag, and the process status follows.
#include "world/fatal_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/platform.h"
#include "world/game_state.h"

namespace {

TEST(FatalError, FirstReasonIsKeptAndWrittenOnce) {
  clear_fatal_error();
  g_quit_flag = 0;
  EXPECT_EQ(exit_status(), 0);
  EXPECT_EQ(fatal_error_reason(), "");

  testing::internal::CaptureStderr();
  fatal_file_error("cannot open the thing", "Quellan 3 Files\\Things\\a.dat", "No such file");
  g_quit_flag = 0;
  fatal_error("a second reason");
  const std::string err = testing::internal::GetCapturedStderr();

  EXPECT_EQ(g_quit_flag, 1);  // every fatal condition ends the game
  const std::string want = "cannot open the thing \"" + kit::current_directory() +
                           "/Quellan 3 Files/Things/a.dat\": No such file";
  EXPECT_EQ(fatal_error_reason(), want);
  EXPECT_EQ(err, std::string(program_invocation_short_name) + ": " + want + "\n");
  EXPECT_EQ(exit_status(), 1);

  clear_fatal_error();
  EXPECT_EQ(exit_status(), 0);
}

}  // namespace
