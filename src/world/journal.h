// The journal: up to 200 texts the player recorded from conversations and special-encounter
// dialogs. The notebook lists and deletes them; they are saved with the game.
#pragma once

#include <cstdint>
#include <string>

inline constexpr int kJournalSlots = 200;
inline constexpr int kJournalTexts = 10;

// One recorded entry: [0] the title, [1] the place line, [2..9] the dialog's eight lines. A
// text is never empty: an empty string is an absent text.
struct journal_entry {
  int32_t slot;  // its own index 0..199; -1 = the slot is empty
  std::string texts[kJournalTexts];
};

using journal_table = journal_entry[kJournalSlots];
extern journal_table g_journal;

// Adds the ten texts (nullptr or "" = absent) as a new entry unless an entry with the same
// texts 0..4 exists already or all 200 slots are taken.
void add_journal_entry(const char* const texts[kJournalTexts]);
// The same on another table (a saved game's journal being read).
void add_journal_entry_to(journal_table& table, const char* const texts[kJournalTexts]);
// Frees the entry's texts and empties its slot.
void free_journal_entry(journal_entry& entry);
// Empties all 200 slots (a new game, before a load).
void clear_journal();
void clear_journal_table(journal_table& table);
