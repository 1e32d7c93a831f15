// The Diary, where the story records what the party has learned (numbered texts, each added
// once with its day), and the first sightings of the creature types.
#pragma once

#include <cstdint>

// Adds entry n with today's day unless the Diary holds it already; logs "Something was added
// to your Diary." (also when all 50 places are taken and nothing could be stored).
void add_diary_entry(int16_t entry);
// Marks creature type 0..255 as seen; the first sighting of a few kinds adds a Diary entry and
// queues a text that explains them.
void note_creature_type_seen(int16_t creature_type);
