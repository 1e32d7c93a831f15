// Hint callouts and area announcements.
#pragma once

// Logs "Now entering: " and the name of the town or outdoor section the party is in.
void announce_area_entered();
// Forgets the last two announced area names.
void forget_announced_areas();
// The tutorial hint callouts.
void draw_hint_callouts();
