// The journal: up to 200 texts the player recorded from conversations and special-encounter
// dialogs.
#pragma once

#include <cstdint>

inline constexpr int kJournalSlots = 200;
inline constexpr int kJournalTexts = 10;

// Adds the ten texts ([0] the title, [1] the place line, [2..9] the dialog's eight lines;
// nullptr or "" = absent) as a new entry unless an entry with the same texts 0..4 exists
// already or all 200 slots are taken.
void add_journal_entry(const char* const texts[kJournalTexts]);
