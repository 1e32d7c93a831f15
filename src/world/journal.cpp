// The journal store of recorded texts.
#include "world/journal.h"
#include "world/session_state.h"

// Keeps recorded texts in a fixed table where a slot of -1 marks a free entry. Adding first looks
// for a duplicate and then fills the first free slot, and clearing frees the entries one by one.
journal_table g_journal;

namespace {

// Every slot starts empty.
struct JournalInit {
  // Needed because a zeroed slot number would read as a taken entry 0. g_journal is defined above,
  // so its strings exist by the time this runs.
  JournalInit() { clear_journal_table(g_journal); }
} g_journal_init;

const char* or_empty(const char* text) { return text != nullptr ? text : ""; }

bool same_first_texts(const journal_entry& entry, const char* const texts[kJournalTexts]) {
  for (int t = 0; t < 5; ++t)
    if (entry.texts[t] != or_empty(texts[t])) return false;
  return true;
}

}  // namespace

void add_journal_entry_to(journal_table& table, const char* const texts[kJournalTexts]) {
  for (const journal_entry& entry : table)
    if (entry.slot >= 0 && same_first_texts(entry, texts)) return;
  for (int32_t i = 0; i < kJournalSlots; ++i) {
    journal_entry& entry = table[i];
    if (entry.slot >= 0) continue;
    entry.slot = i;
    for (int t = 0; t < kJournalTexts; ++t) entry.texts[t] = or_empty(texts[t]);
    return;
  }
}

void add_journal_entry(const char* const texts[kJournalTexts]) {
  add_journal_entry_to(g_journal, texts);
}

void free_journal_entry(journal_entry& entry) {
  entry.slot = -1;
  // Swapping with a temporary releases the text's memory, which clear() might keep.
  for (std::string& text : entry.texts) std::string().swap(text);
}

void clear_journal_table(journal_table& table) {
  for (journal_entry& entry : table) free_journal_entry(entry);
}

void clear_journal() { clear_journal_table(g_journal); }

KEEP_SESSION_STATE(g_journal);
