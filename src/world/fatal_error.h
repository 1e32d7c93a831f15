// Fatal conditions: the game cannot go on (no display, no data folder, an unreadable scenario
// file or saved game, a settings file that cannot be written, pictures that cannot be loaded,
// no display mode). The game shows nothing in its window for them; the first reason is kept,
// written once as one line on standard error, and the quit flag is set, so the program ends
// with status 1 where a player's own quit ends it with 0.
#pragma once

#include <string>

// Keeps what went wrong (a line naming the file or the cause; the first one recorded wins),
// writes it on standard error unless a reason was already recorded, and sets g_quit_flag.
void fatal_error(const std::string& what);
// The same for a file: what, then the file's full path in quotes (game paths may be relative
// and use "\"), then the detail when there is one: cannot open the scenario file "/x/y.dat".
void fatal_file_error(const char* what, const std::string& path, const std::string& detail = "");
// The reason kept; empty while the game is fine.
const std::string& fatal_error_reason();
// The process status for the end of the program: 1 after a fatal condition, else 0.
int exit_status();
// Forgets the reason (a test's fresh start).
void clear_fatal_error();
