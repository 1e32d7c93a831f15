// "Quellan 3 DirectX": the same game with the DirectX deliverable's differences.
#include "shell/startup.h"

int main(int argc, char** argv) { return run_game(kDeliverableDirectX, argc, argv); }
