/*
 * Keeps the first fatal reason in one string whose emptiness doubles as the "no failure" test
 * behind the exit status.
 */
#include "world/fatal_error.h"

#include "platform/platform.h"
#include "world/game_state.h"  // g_quit_flag
#include "world/session_state.h"

namespace {

std::string g_fatal_reason;

}  // namespace

void fatal_error(const std::string& what) {
  if (g_fatal_reason.empty()) {
    // An empty text is replaced, since an empty reason would leave exit_status at 0 and let a
    // later call overwrite it.
    g_fatal_reason = what.empty() ? std::string("fatal error") : what;
    kit::report_problem(g_fatal_reason);
  }
  g_quit_flag = 1;
}

void fatal_file_error(const char* what, const std::string& path, const std::string& detail) {
  std::string line = std::string(what) + " \"" + kit::display_path(path) + "\"";
  if (!detail.empty()) line += ": " + detail;
  fatal_error(line);
}

const std::string& fatal_error_reason() { return g_fatal_reason; }

int exit_status() { return g_fatal_reason.empty() ? 0 : 1; }

void clear_fatal_error() { g_fatal_reason.clear(); }

KEEP_SESSION_STATE(g_fatal_reason);
