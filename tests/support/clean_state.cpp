// Every test starts from the state the program starts with, whether each test runs in a process
// of its own or a whole test program runs as one process in any order: what one game owns, what
// was read from the data and home folders and what belongs to the run are put back, and the shell's feedback port is
// installed again (a test may have put the defaults or a recording port in its place), and the
// tests' own glyph recording starts empty.
#include <gtest/gtest.h>

#include "shell/shell_feedback.h"
#include "ui/glyph_recorder.h"
#include "world/session_state.h"

namespace qtest {

// The shell's port, as the game installs it. A test program of the simulation alone defines
// its own (the harmless defaults), which the linker takes in place of this one.
__attribute__((weak)) void install_feedback_for_each_test() { install_shell_feedback(); }

}  // namespace qtest

namespace {

class CleanStateBeforeEachTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    reset_run_state();
    reset_loaded_state();
    reset_session();
    qtest::install_feedback_for_each_test();
    qtest::g_glyphs.clear();  // the glyph recorder of the text drawing tests
  }
};

struct CleanStateListener {
  CleanStateListener() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new CleanStateBeforeEachTest);
  }
};
const CleanStateListener g_clean_state_listener;

}  // namespace
