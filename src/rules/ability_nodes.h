// The effect steps (nodes) of a running ability.
#pragma once

// One effect step of the running ability.
void run_abil_node();
