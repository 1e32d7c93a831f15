// The party record: the whole-game state that no character, item or map object holds. One
// instance, g_party, saved raw as one block, so the layout is a file format.
#pragma once

#include <cstddef>
#include <cstdint>

#include "world/geometry.h"
#include "world/outdoor_groups.h"

inline constexpr int kPartyTowns = 200;
inline constexpr int kSdfRows = 320;
inline constexpr int kSdfCols = 30;
inline constexpr int kShops = 140;
inline constexpr int kShopEntries = 25;
inline constexpr int kSpecItems = 100;
inline constexpr int kKilledIds = 18000;
inline constexpr int kTownObjectBits = 400;
inline constexpr int kQuests = 300;
inline constexpr int kCreatureGroups = 60;
inline constexpr int kGroupMembers = 20;
inline constexpr int kQuestMarks = 16;
inline constexpr int kPrismSlots = 8;
inline constexpr int kDiaryEntries = 50;
inline constexpr int kJobBoards = 6;
inline constexpr int kJobsHeld = 4;
inline constexpr int kStoryEvents = 10;
inline constexpr int kDiscoverablePlaces = 270;
inline constexpr int32_t kCoinsMax = 30000;
inline constexpr uint32_t kTicksPerDay = 5000;
inline constexpr int kFirstBattleZone = 180;

// One job: held by the party or offered on a job board.
struct job_record {
  int16_t kind;  // 0 none, -1 lapsed, 1..6 the job kinds
  int16_t unused;
  int16_t target;  // item, creature type or amount, by kind
  int16_t days_left;
  int16_t destination;  // 0..39
  int16_t dispatcher;   // 0..5
};
static_assert(sizeof(job_record) == 12);

struct party_record {
  int16_t town_visited[kPartyTowns];
  int32_t coins;
  uint8_t sdf[kSdfRows][kSdfCols];
  int16_t reserved_10004;
  int16_t cur_zone;
  int16_t cur_level;
  uint8_t pad_10010[2];
  location outdoor_origin;
  int16_t town_script_state;
  int16_t section_script_state[9];  // column x 3 + row
  uint8_t talk_bits[600];
  int16_t shop_stock[kShops][kShopEntries];
  int16_t spec_items[kSpecItems];
  int16_t step_count;
  uint8_t pad_17842[2];
  uint32_t game_time;
  uint8_t killed_bits[200][17];
  uint8_t object_bits[kPartyTowns][50];
  uint8_t quest_status[kQuests];  // 0 unknown, 1 known, 2 received, 3 completed, 4 failed
  uint8_t town_crime[kPartyTowns];
  uint8_t town_visible[kPartyTowns];
  uint8_t town_changed[kPartyTowns];
  int16_t groups[kCreatureGroups][kGroupMembers];
  int16_t difficulty;
  int16_t roster_shown;
  int16_t roster_x;
  int16_t roster_y;
  int16_t map_shown;
  int16_t map_x;
  int16_t map_y;
  uint8_t pad_34562[2];
  location quest_mark_locs[kQuestMarks];  // x <= 0: free slot
  int16_t quest_mark_kinds[kQuestMarks];
  int16_t quest_mark_quests[kQuestMarks];
  int16_t boat_in_use;  // map object 1..19; 0 none
  int16_t prism[kPrismSlots];
  uint8_t pad_34774[2];
  outdoor_group_record outdoor_groups[kOutdoorGroups];
  location outdoor_loc;
  int16_t outdoor_facing;
  uint8_t special_once[22][100];
  uint8_t outdoor_once[900];
  int16_t diary_entries[kDiaryEntries];
  int16_t diary_days[kDiaryEntries];
  job_record jobs[kJobsHeld];
  job_record job_offers[kJobBoards][kJobsHeld];
  uint8_t creature_seen[256];
  int16_t event_day_override[kStoryEvents];
  int16_t first_aid_pool;
  int16_t encounter_repeat_countdown;  // turns until the last wandering encounter may come again
  int16_t row_target_x;  // below 1: none
  int16_t row_target_y;
  int16_t cloak_kind;
  int16_t cloak_strength;
  int16_t ward_kind;
  int16_t ward_strength;
  int16_t reputation;
  int16_t story_countdown_text;
  int16_t story_countdown_turns;
  int16_t saved_in_combat;
  int16_t last_special_rect;
  int16_t pending_reward_1;
  int16_t medal_counter;
  int16_t pending_rewards_23[2];
  int16_t calendar_offset;
  int16_t ambient_state;
  int16_t last_encounter_number;  // the wandering encounter met last; -1 or 0 none
  uint8_t reserved_50618[2];
};
static_assert(sizeof(party_record) == 50620);
static_assert(offsetof(party_record, town_visited) == 0);
static_assert(offsetof(party_record, coins) == 400);
static_assert(offsetof(party_record, sdf) == 404);
static_assert(offsetof(party_record, reserved_10004) == 10004);
static_assert(offsetof(party_record, cur_zone) == 10006);
static_assert(offsetof(party_record, cur_level) == 10008);
static_assert(offsetof(party_record, outdoor_origin) == 10012);
static_assert(offsetof(party_record, town_script_state) == 10020);
static_assert(offsetof(party_record, section_script_state) == 10022);
static_assert(offsetof(party_record, talk_bits) == 10040);
static_assert(offsetof(party_record, shop_stock) == 10640);
static_assert(offsetof(party_record, spec_items) == 17640);
static_assert(offsetof(party_record, step_count) == 17840);
static_assert(offsetof(party_record, game_time) == 17844);
static_assert(offsetof(party_record, killed_bits) == 17848);
static_assert(offsetof(party_record, object_bits) == 21248);
static_assert(offsetof(party_record, quest_status) == 31248);
static_assert(offsetof(party_record, town_crime) == 31548);
static_assert(offsetof(party_record, town_visible) == 31748);
static_assert(offsetof(party_record, town_changed) == 31948);
static_assert(offsetof(party_record, groups) == 32148);
static_assert(offsetof(party_record, difficulty) == 34548);
static_assert(offsetof(party_record, roster_shown) == 34550);
static_assert(offsetof(party_record, map_shown) == 34556);
static_assert(offsetof(party_record, quest_mark_locs) == 34564);
static_assert(offsetof(party_record, quest_mark_kinds) == 34692);
static_assert(offsetof(party_record, quest_mark_quests) == 34724);
static_assert(offsetof(party_record, boat_in_use) == 34756);
static_assert(offsetof(party_record, prism) == 34758);
static_assert(offsetof(party_record, outdoor_groups) == 34776);
static_assert(offsetof(party_record, outdoor_loc) == 46656);
static_assert(offsetof(party_record, outdoor_facing) == 46664);
static_assert(offsetof(party_record, special_once) == 46666);
static_assert(offsetof(party_record, outdoor_once) == 48866);
static_assert(offsetof(party_record, diary_entries) == 49766);
static_assert(offsetof(party_record, diary_days) == 49866);
static_assert(offsetof(party_record, jobs) == 49966);
static_assert(offsetof(party_record, job_offers) == 50014);
static_assert(offsetof(party_record, creature_seen) == 50302);
static_assert(offsetof(party_record, event_day_override) == 50558);
static_assert(offsetof(party_record, first_aid_pool) == 50578);
static_assert(offsetof(party_record, encounter_repeat_countdown) == 50580);
static_assert(offsetof(party_record, row_target_x) == 50582);
static_assert(offsetof(party_record, cloak_kind) == 50586);
static_assert(offsetof(party_record, ward_kind) == 50590);
static_assert(offsetof(party_record, reputation) == 50594);
static_assert(offsetof(party_record, story_countdown_text) == 50596);
static_assert(offsetof(party_record, saved_in_combat) == 50600);
static_assert(offsetof(party_record, last_special_rect) == 50602);
static_assert(offsetof(party_record, pending_reward_1) == 50604);
static_assert(offsetof(party_record, medal_counter) == 50606);
static_assert(offsetof(party_record, pending_rewards_23) == 50608);
static_assert(offsetof(party_record, calendar_offset) == 50612);
static_assert(offsetof(party_record, ambient_state) == 50614);
static_assert(offsetof(party_record, last_encounter_number) == 50616);

extern party_record g_party;

// A place the party can discover on the outdoor map; x not above 0 = unused entry.
struct discoverable_place {
  int16_t x;
  int16_t y;
  char name[30];
};
static_assert(sizeof(discoverable_place) == 34);
extern const discoverable_place g_town_locations[kDiscoverablePlaces];
// For each quest the discoverable place it leads to, -1 none.
extern const int16_t g_quest_towns[kQuests];

// --- Construction ----------------------------------------------------------------------------

// Start-up: clears the outdoor origin, quest-mark places, outdoor groups and outdoor square,
// then resets the rest.
void init_party_record();
// New-game values for every field but the outdoor groups and the outdoor square.
void reset_party_record();

// --- Stuff-done flags ------------------------------------------------------------------------

bool is_sdf_in_range(int16_t row, int16_t col);
// The flag byte; out of range: "Error: Accessed out of range Stuff Done Flag." and 0.
uint8_t get_sdf(int16_t row, int16_t col);
// Out of range: "Error: Attempted to change out of range Stuff Done Flag.", nothing stored.
void store_sdf(int16_t row, int16_t col, uint8_t value);
// Adds amount, clamped to 0..255; the same range message as store_sdf.
void inc_flag(int16_t row, int16_t col, int16_t amount);

// --- Per-town creature and object memory (never inside a battle zone) ------------------------

// Sets (clear 0) or clears the killed bit of world id 0..17999.
void set_creature_killed_flag(int16_t world_id, int16_t clear);
bool get_creature_killed_flag(int16_t world_id);
// Bit n 0..399 of the current town's used-up preset objects.
void set_town_object_flag(int16_t n);
bool get_town_object_flag(int16_t n);

// --- Items, time, crime, quests, coins -------------------------------------------------------

// Special item 1..99 gained (amount > 0) or lost (amount < 0, floored at 0), with its message.
void change_spec_item(int16_t item, int16_t amount);
// Adds ticks and a step; 10 ticks keep time on whole tens; a new day is announced once.
void advance_time(int16_t ticks);
// Town 0: nothing; negative: the current town. The level never goes below 0.
void change_crime_level(int16_t town, int16_t amount);
// Marks an outdoor square for a quest on the world map (once; at most 16 marks).
void mark_quest_location(int32_t x, int32_t y, int16_t kind, int16_t quest);
// how 1 receive, 2 receive unless received, 3 (or 10) complete, 4 fail.
void toggle_quest(int16_t quest, int16_t how);
// Adds amount within 0..30000; with announce logs the amount asked for. Returns the new coins.
int32_t change_coins(int32_t amount, int16_t announce);
void change_reputation(int16_t amount);

// --- Boats -----------------------------------------------------------------------------------

bool board_boat(int16_t boat);
bool leave_boat();
// One step of the boat in use towards its target (or down rapids); true when it moved.
bool step_boat();
// Sets the boat's target square when it may be rowed to.
bool row_boat(int32_t x, int32_t y);

// --- Cloak and ward --------------------------------------------------------------------------

// Rest: both end, each with its message.
void fade_cloak_and_ward();
// Cloak kinds 29, 15, 16, 10; ward kinds 9, 14, 13; any other kind does nothing.
void apply_cloak_or_ward(int16_t kind, int16_t strength);

// --- Discovered places -----------------------------------------------------------------------

bool is_location_discovered(int16_t n);
void discover_location(int16_t n);
