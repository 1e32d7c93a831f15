// Every test program starts with the shell's feedback port installed, as the game does, so a
// test sees the sounds, effects and captions the rules ask for. Before each test the port is
// installed again (clean_state.cpp): the programs of the simulation alone (rules, world) take
// the harmless defaults instead, and a test of theirs that looks at what the presentation makes
// of a rule installs the shell's port itself.
#include "shell/shell_feedback.h"

namespace {

struct ShellFeedbackInstalled {
  ShellFeedbackInstalled() { install_shell_feedback(); }
};
const ShellFeedbackInstalled g_shell_feedback_installed;

}  // namespace
