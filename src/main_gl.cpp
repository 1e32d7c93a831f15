// "Quellan 3": the OpenGL deliverable, with the screen-size dialog.
#include "shell/startup.h"

int main(int argc, char** argv) { return run_game(kDeliverableGL, argc, argv); }
