// Dialogue scripts: the conversation nodes of the shared and the current town's dialogue.
#pragma once

// Loads the shared and the current town's dialogue scripts.
void load_zone_dialogue();
