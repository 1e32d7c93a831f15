// Stand-ins for the encounter pieces not written yet, grouped by the header that declares them.
// Each does the least harmless thing; a piece that lands deletes its group here.
#include "encounters/story_events.h"

// Missing: the story report of town 21; the spot shows nothing.
void show_town_21_story_updates() {}
