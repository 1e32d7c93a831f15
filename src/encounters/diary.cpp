/*
 * Records diary entries and seen creature types in g_party. A table of type ranges links the two:
 * the first sighting within a range raises its flag, may add an entry and queues one text.
 */
#include "encounters/diary.h"

#include "ui/message_log.h"
#include "world/party_record.h"
#include "world/zones.h"

namespace {


// A first sighting that explains a kind of creature: the types first..last, the flag that marks
// it done, a second flag it raises (row -1 none), the Diary entry (-1 none) and the text queued.
struct sighting_row {
  int16_t first;
  int16_t last;
  int16_t flag_row;
  int16_t flag_column;
  int16_t also_row;
  int16_t also_column;
  int16_t diary;
  int16_t library;
  int16_t string;
};

constexpr sighting_row kSightings[] = {
    {206, 209, 273, 11, 307, 1, 4, 87, 31},  {60, 63, 307, 4, -1, 0, 7, 68, 17},
    {144, 148, 307, 6, -1, 0, 9, 86, 12},    {95, 99, 307, 7, -1, 0, 10, 84, 1},
    {125, 129, 307, 9, -1, 0, 12, 61, 80},   {248, 249, 308, 1, -1, 0, 14, 61, 81},
    {100, 100, 76, 9, -1, 0, -1, 63, 41},
};

}  // namespace

void add_diary_entry(int16_t entry) {
  for (int16_t held : g_party.diary_entries)
    if (held == entry) return;
  for (int i = 0; i < kDiaryEntries; ++i) {
    // A negative value marks a free place; the first one found is used.
    if (g_party.diary_entries[i] >= 0) continue;
    g_party.diary_entries[i] = entry;
    // Whole days passed plus one, so any time before kTicksPerDay is day 1.
    g_party.diary_days[i] = static_cast<int16_t>(g_party.game_time / kTicksPerDay + 1);
    break;
  }
  add_log_message("Something was added to your Diary.", kLogDebug);
}

void note_creature_type_seen(int16_t creature_type) {
  if (creature_type < 0 || creature_type >= static_cast<int16_t>(sizeof g_party.creature_seen)) {
    add_log_message("Error: Creature type out of range.", kLogRefusal);
    return;
  }
  g_party.creature_seen[creature_type] = 1;
  for (const sighting_row& row : kSightings) {
    if (creature_type < row.first || creature_type > row.last) continue;
    // The flag covers the whole range: after type 206 has been seen, 207 adds nothing more.
    if (get_sdf(row.flag_row, row.flag_column) != 0) continue;
    store_sdf(row.flag_row, row.flag_column, 1);
    if (row.also_row >= 0) store_sdf(row.also_row, row.also_column, 1);
    if (row.diary >= 0) add_diary_entry(row.diary);
    // The ranges do not overlap, so one call queues at most one text; it replaces whatever was
    // pending.
    g_pending_text = {row.library, row.string, -1};
  }
}
