// The hard-coded behaviour of the wandering groups: the repeat guard, the battle zones of
// particular encounters, the defeat flag, and the meeting and after-battle cases by encounter
// number.
#include "encounters/case_tables.h"
#include "encounters/encounter_terms.h"
#include "encounters/specials.h"
#include "world/char_queries.h"
#include "world/party_record.h"

namespace {

constexpr int16_t kRepeatTurns = 10;
constexpr int16_t kFledEncounter = 1550;

struct zone_pair {
  int16_t encounter;
  int16_t zone_offset;  // the battle is fought in town 180 + offset
};

// In the order they are looked through; the last match wins (1860 stands twice, both times 11).
constexpr zone_pair kBattleZones[60] = {
    {1721, 9},  {1006, 10}, {1680, 9},  {1681, 9},  {1860, 11}, {2000, 9},  {2001, 12},
    {363, 9},   {1401, 11}, {1400, 13}, {490, 10},  {491, 10},  {1410, 14}, {1500, 14},
    {1501, 14}, {281, 15},  {2005, 9},  {1232, 10}, {2006, 9},  {2007, 9},  {2010, 9},
    {2012, 10}, {1000, 16}, {1004, 14}, {1710, 14}, {1740, 11}, {1750, 16}, {823, 18},
    {1830, 13}, {750, 18},  {1840, 18}, {640, 11},  {2020, 10}, {1663, 14}, {1550, 11},
    {450, 16},  {464, 18},  {1850, 15}, {1851, 15}, {1852, 11}, {1860, 11}, {1009, 10},
    {2030, 16}, {2031, 10}, {2032, 11}, {1008, 10}, {2033, 10}, {2037, 18}, {2040, 10},
    {2044, 16}, {2009, 18}, {2011, 16}, {2048, 16}, {2049, 16}, {1170, 8},  {894, 5},
    {-1, -1},   {-1, -1},   {-1, -1},   {-1, -1},
};

// The meeting cases by range of encounter numbers; a number in no range fights.
struct meeting_range {
  int16_t first;
  int16_t last;
  bool (*cases)(int16_t encounter);
};
constexpr meeting_range kMeetings[] = {
    {1, 399, group_meetings_1},
    {400, 1005, group_meetings_400},
};

// The encounter number a group record carries (-1 or 0: none).
int16_t encounter_number(const encounter_record& encounter) { return encounter.placed_group_mark; }

bool meet(int16_t e) {
  for (const meeting_range& range : kMeetings)
    if (e >= range.first && e <= range.last) return range.cases(e);
  return terms::fight;
}

}  // namespace

bool run_encounter_special(int16_t group, int16_t* battle_zone, encounter_record encounter,
                           int16_t mode) {
  if (no_active_pc()) return false;
  const int16_t e = encounter_number(encounter);
  if (mode == 0 && e > 0 && e == g_party.last_encounter_number &&
      g_party.encounter_repeat_countdown > 0)
    return false;
  if (e > 0) {
    g_party.last_encounter_number = e;
    g_party.encounter_repeat_countdown = kRepeatTurns;
  }
  if (battle_zone != nullptr) {
    for (const zone_pair& pair : kBattleZones)
      if (pair.encounter == e) *battle_zone = pair.zone_offset;
  }
  const terms::case_scope running({.code = e, .flag_row = -1, .library = -1, .group = group});
  switch (mode) {
    case 0:
      return meet(e);
    case 1: {
      // Compared as unsigned, so the "none" value -1 is out of range.
      const auto row = static_cast<uint16_t>(encounter.sdf_guard[0]);
      const auto column = static_cast<uint16_t>(encounter.sdf_guard[1]);
      if (row < kSdfRows && column < kSdfCols && e > 0)
        store_sdf(encounter.sdf_guard[0], encounter.sdf_guard[1], 1);
      group_after_battle(e);
      return true;
    }
    case 2:
      if (e == kFledEncounter) store_sdf(255, 9, 3);
      return true;
    default:
      return true;
  }
}
