// The numbered story events: handing in quests, paying rewards, changing reputation, opening
// chapters. Scripts reach them through the run_hardcode procedure, nearly always from a
// conversation node's code; an event then also chooses the lines the node shows.
#pragma once

#include <cstdint>

// Story event 1..184 (no effect for a number without an event); 1000 and above award medal
// n - 1000 instead and leave the conversation's lines alone. Otherwise the conversation's
// lines are all hidden first and the event's texts (if any) become lines 1 and 2: strings of the
// town's own library for events below 100, of the special dialogue library from 100 up.
void run_hardcode(int16_t event);

// Town 21's report of the story: every story state reached since the last visit is briefed
// once, moved on, and its quests completed or started. Shows nothing when nothing changed.
void show_town_21_story_updates();
