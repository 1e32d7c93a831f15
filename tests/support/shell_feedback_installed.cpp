// Every test program starts with the shell's feedback port installed, as the game does, so a
// test sees the sounds, effects and captions the rules ask for. A test of the rules alone that
// wants the harmless defaults or a recording port sets g_feedback itself and resets it after.
#include "shell/shell_feedback.h"

namespace {

struct ShellFeedbackInstalled {
  ShellFeedbackInstalled() { install_shell_feedback(); }
};
const ShellFeedbackInstalled g_shell_feedback_installed;

}  // namespace
