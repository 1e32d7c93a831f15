// The shell's side of the feedback port: the table that routes what the simulation tells the
// presentation to the sound layer, the effect records, particles, missiles, camera and captions.
#pragma once

// Installs the shell's table in g_feedback (start-up; a test or benchmark that watches what
// the game shows installs it in its set-up).
void install_shell_feedback();
