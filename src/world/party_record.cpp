/*
 * Holds the single g_party record and the functions that change it: new-game setup, story flags,
 * per-town bits, items, time, crime, quests, coins, enchantments and discovered places. Indexed
 * setters test their range before touching a table, since the record is one raw block and a stray
 * index would land in a neighbouring field. Sums are worked out in a wider type, then clamped and
 * narrowed to the field. Discovered places are kept in the same flag table as the story flags,
 * through get_sdf and store_sdf. Settings and window size must be ready before the record is
 * reset, because some starting values come from them.
 */
#include "world/party_record.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "script/text_libraries.h"
#include "world/calendar.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/feedback_port.h"
#include "world/log_lines.h"
#include "world/scenario_file.h"
#include "world/session_state.h"
#include "world/settings_record.h"
#include "world/utilities.h"
#include "world/view_state.h"

party_record g_party;

namespace {

constexpr int16_t kHiddenTowns[] = {22, 26, 32, 54, 70, 71, 74, 75, 76, 77, 78, 79, 86, 87, 92};
constexpr int16_t kPrismStart = 83;
// First flag row used for discovered places. The 270 places at 30 to a row fill rows 310..318, so
// place 269 is row 318, column 29, still inside the 320 rows. Other flags must keep out of these
// rows.
constexpr int kPlaceFlagRow = 310;

void log_line(const char* text, int16_t kind) { add_log_message(text, kind); }

// "prefix" + text + "suffix" as one line (the log cuts it at 89 characters).
void log_joined(const char* prefix, const char* text, const char* suffix, int16_t kind) {
  // Large enough for a 511-character name from the callers' 512-byte buffers plus the short texts
  // around it; snprintf would cut anything longer.
  char line[600];
  std::snprintf(line, sizeof line, "%s%s%s", prefix, text, suffix);
  add_log_message(line, kind);
}

// Days count from 1: ticks 0..4999 are day 1 and tick 5000 begins day 2.
int16_t day_of(uint32_t ticks) { return static_cast<int16_t>(ticks / kTicksPerDay + 1); }

// T is deduced from both arguments, so the value must have exactly the element type. That is why
// callers write int16_t{-1}; a plain -1 would not compile for an int16_t table.
template <typename T, size_t N>
void fill_all(T (&table)[N], T value) {
  std::fill(table, table + N, value);
}

}  // namespace

// --- Construction ----------------------------------------------------------------------------

void init_party_record() {
  // The groups and the outdoor square are cleared here because reset_party_record leaves them
  // alone; calling only the reset keeps whatever they held.
  g_party.outdoor_origin = {0, 0};
  fill_all(g_party.quest_mark_locs, location{0, 0});
  for (outdoor_group_record& group : g_party.outdoor_groups) {
    std::memset(&group, 0, sizeof group);
    reset_encounter_record(group.encounter);
  }
  g_party.outdoor_loc = {0, 0};
  g_party.outdoor_facing = 0;
  reset_party_record();
}

void reset_party_record() {
  // Everything but the outdoor groups, the outdoor square and the unused tail bytes starts at 0.
  party_record& p = g_party;
  // The two clears depend on field order: bytes 0..34775 and 46666..50617 are zeroed, and the gap
  // holds the groups, outdoor_loc and outdoor_facing. A field added inside that gap would not be
  // reset.
  const size_t groups_from = offsetof(party_record, outdoor_groups);
  const size_t groups_to = offsetof(party_record, special_once);
  auto* bytes = reinterpret_cast<uint8_t*>(&p);
  std::memset(bytes, 0, groups_from);
  std::memset(bytes + groups_to, 0, offsetof(party_record, reserved_50618) - groups_to);

  p.coins = 80;
  for (auto& shop : p.shop_stock) fill_all(shop, int16_t{-1});
  // Quest 1 starts as known, so toggle_quest can complete it directly, or receive it with how 2,
  // but how 1 does nothing because it needs status 0.
  p.quest_status[1] = 1;
  fill_all(p.town_visible, uint8_t{1});
  for (int16_t town : kHiddenTowns) p.town_visible[town] = 0;
  for (auto& group : p.groups) fill_all(group, int16_t{-1});
  p.difficulty = g_settings.difficulty;
  p.roster_shown = 1;
  p.roster_x = 20;
  p.roster_y = 20;
  p.map_shown = 1;
  // Placed relative to the right edge of the window at the moment of the reset: a right edge of
  // 1024 gives 722.
  p.map_x = static_cast<int16_t>(g_window_rect.right - 302);
  p.map_y = 20;
  // 0 is a valid quest number, so an empty mark needs -1; otherwise finishing quest 0 would match
  // the unused slots.
  fill_all(p.quest_mark_quests, int16_t{-1});
  fill_all(p.prism, int16_t{-1});
  p.prism[0] = kPrismStart;
  fill_all(p.diary_entries, int16_t{-1});
  fill_all(p.diary_days, int16_t{-1});
  p.diary_entries[0] = 1;
  p.diary_days[0] = 1;
  fill_all(p.event_day_override, int16_t{-1});
  p.calendar_offset = static_cast<int16_t>(kit::rand_classic() % 280);
}

// --- Stuff-done flags ------------------------------------------------------------------------

bool is_sdf_in_range(int16_t row, int16_t col) {
  return row >= 0 && row < kSdfRows && col >= 0 && col < kSdfCols;
}

// A refused access also returns 0, so the caller cannot tell it from a flag that is unset; only
// the log line shows the difference.
uint8_t get_sdf(int16_t row, int16_t col) {
  if (!is_sdf_in_range(row, col)) {
    log_line("Error: Accessed out of range Stuff Done Flag.", kLogRefusal);
    return 0;
  }
  return g_party.sdf[row][col];
}

void store_sdf(int16_t row, int16_t col, uint8_t value) {
  if (!is_sdf_in_range(row, col)) {
    log_line("Error: Attempted to change out of range Stuff Done Flag.", kLogRefusal);
    return;
  }
  g_party.sdf[row][col] = value;
}

void inc_flag(int16_t row, int16_t col, int16_t amount) {
  if (!is_sdf_in_range(row, col)) {
    log_line("Error: Attempted to change out of range Stuff Done Flag.", kLogRefusal);
    return;
  }
  // The sum is an int, so it is clamped before it is narrowed: 250 + 10 gives 255 instead of
  // wrapping to 4, and 5 - 10 gives 0.
  g_party.sdf[row][col] = static_cast<uint8_t>(std::clamp(g_party.sdf[row][col] + amount, 0, 255));
}

// --- Per-town creature and object memory -----------------------------------------------------

void set_creature_killed_flag(int16_t world_id, int16_t clear) {
  if (world_id < 0 || world_id >= kKilledIds || in_battle_zone()) return;
  // Each hundred ids share a row, and the remainder picks the bit. Id 1234 is row 12, remainder
  // 34, so byte 4, bit 2. get_creature_killed_flag must use the same split.
  uint8_t& byte = g_party.killed_bits[world_id / 100][world_id % 100 / 8];
  const uint8_t bit = static_cast<uint8_t>(1 << (world_id % 100 % 8));
  byte = clear == 0 ? static_cast<uint8_t>(byte | bit) : static_cast<uint8_t>(byte & ~bit);
}

bool get_creature_killed_flag(int16_t world_id) {
  // Ids outside the range, and any id inside a battle zone, read as not killed.
  if (world_id < 0 || world_id >= kKilledIds || in_battle_zone()) return false;
  return (g_party.killed_bits[world_id / 100][world_id % 100 / 8] >> (world_id % 100 % 8)) & 1;
}

namespace {
// The current town's object memory; null outside a town number the record can hold.
uint8_t* town_object_bits() {
  const int16_t town = g_party.cur_zone;
  // The zone is checked here because it indexes the table directly; both callers must test for
  // null before using the row.
  return town >= 0 && town < kPartyTowns ? g_party.object_bits[town] : nullptr;
}
}  // namespace

void set_town_object_flag(int16_t n) {
  uint8_t* bits = town_object_bits();
  if (n < 0 || n >= kTownObjectBits || in_battle_zone() || !bits) return;
  // Eight objects to a byte: object 399, the highest allowed, is bit 7 of byte 49, the last byte
  // of the town's row.
  bits[n / 8] = static_cast<uint8_t>(bits[n / 8] | (1 << (n % 8)));
}

bool get_town_object_flag(int16_t n) {
  const uint8_t* bits = town_object_bits();
  if (n < 0 || n >= kTownObjectBits || in_battle_zone() || !bits) return false;
  return (bits[n / 8] >> (n % 8)) & 1;
}

// --- Items, time, crime, quests, coins -------------------------------------------------------

void change_spec_item(int16_t item, int16_t amount) {
  // Item 0 is refused although the table has a slot for it.
  if (item < 1 || item >= kSpecItems) {
    log_line("Error: Special item out of range.", kLogRefusal);
    return;
  }
  if (amount == 0) return;
  char name[512];
  get_text_string(5, item, name);
  int16_t& count = g_party.spec_items[item];
  if (amount >= 1) {
    // Added as int and capped at 32767 before narrowing, so a large gain cannot turn the count
    // negative.
    count = static_cast<int16_t>(std::min(count + amount, 32767));
    log_joined("You gain an item: ", name, ".", kLogOrdinary);
  } else {
    log_joined("You lose an item: ", name, ".", kLogOrdinary);
    count = static_cast<int16_t>(std::max(count + amount, 0));
  }
}

void advance_time(int16_t ticks) {
  // Taken before the clock moves, for the comparison at the end. Rounding comes before that
  // comparison: from 4998, 10 ticks give 5008, rounded up to 5010, and the day changes from 1 to
  // 2. Negative ticks are widened with their sign, so the unsigned addition subtracts them.
  const int16_t old_day = day_of(g_party.game_time);
  g_party.step_count = static_cast<int16_t>((g_party.step_count + 1) % 10000);
  // Time never runs backwards past the start of the game.
  if (ticks < 0 && static_cast<uint32_t>(-ticks) > g_party.game_time)
    g_party.game_time = 0;
  else
    g_party.game_time += static_cast<uint32_t>(static_cast<int32_t>(ticks));
  // Outdoor turns keep time on whole tens.
  if (ticks == 10 && g_party.game_time % 10 != 0)
    g_party.game_time += 10 - g_party.game_time % 10;
  if (day_of(g_party.game_time) != old_day) {
    announce_new_day();
    g_feedback.update_jobs_daily();
  }
}

void change_crime_level(int16_t town, int16_t amount) {
  if (town == 0) return;
  if (town < 0) town = g_party.cur_zone;
  // Checked after the current zone has been filled in, because that zone may itself lie outside
  // the table.
  if (town < 0 || town >= kPartyTowns) return;
  // The level is a byte: kept within 0..255.
  g_party.town_crime[town] =
      static_cast<uint8_t>(std::clamp(g_party.town_crime[town] + amount, 0, 255));
}

void mark_quest_location(int32_t x, int32_t y, int16_t kind, int16_t quest) {
  // The whole table is searched for the same mark before a slot is taken, since a freed slot can
  // come before an existing mark. Square, kind and quest must all agree, so two quests may mark
  // one square.
  for (int i = 0; i < kQuestMarks; ++i)
    if (g_party.quest_mark_locs[i].x == x && g_party.quest_mark_locs[i].y == y &&
        g_party.quest_mark_kinds[i] == kind && g_party.quest_mark_quests[i] == quest)
      return;
  for (int i = 0; i < kQuestMarks; ++i) {
    // A slot is free when its x is not above 0, which is how toggle_quest releases one. With all
    // 16 taken the loop ends with nothing stored or logged.
    if (g_party.quest_mark_locs[i].x > 0) continue;
    g_party.quest_mark_locs[i] = {x, y};
    g_party.quest_mark_kinds[i] = kind;
    g_party.quest_mark_quests[i] = quest;
    log_line("A quest location has been marked on your world map.", kLogNotice);
    return;
  }
}

void toggle_quest(int16_t quest, int16_t how) {
  if (how == 10) how = 3;
  if (quest < 0 || quest >= kQuests) {
    log_line("Error: Quest out of range.", kLogRefusal);
    return;
  }
  char name[512];
  // Names are spread over text groups of 200 quests, starting at group 16, with three strings per
  // quest: quest 205 is group 17, string 15.
  get_text_string(static_cast<int16_t>(16 + quest / 200), static_cast<int16_t>(quest % 200 * 3),
                  name);
  uint8_t& status = g_party.quest_status[quest];
  // how 1 works only from unknown, while how 2 also accepts a quest already known. Neither reopens
  // a completed or failed quest.
  const bool receive = (how == 1 && status == 0) || (how == 2 && status <= 1);
  if (receive) {
    log_joined("Quest Received: ", name, "", kLogDebug);
    log_line("  (To see your quest list, press the Journal button.)", kLogDebug);
    status = 2;
  } else if (how == 3 && (status == 1 || status == 2)) {
    // Completion needs status 1 or 2, so repeating the call does not count the quest twice in the
    // statistics.
    log_joined("Quest Completed: ", name, "", kLogDebug);
    add_stat(kStatQuestsCompleted, 1);
    status = 3;
  } else if (how == 4 && status < 3) {
    status = 4;
  }
  // Marks are dropped even when the status did not change, as when an already completed quest is
  // completed again.
  if (how >= 3) {
    for (int i = 0; i < kQuestMarks; ++i) {
      if (g_party.quest_mark_quests[i] != quest) continue;
      g_party.quest_mark_locs[i] = {0, 0};
      g_party.quest_mark_quests[i] = -1;
    }
  }
}

int32_t change_coins(int32_t amount, int16_t announce) {
  // Added in 64 bits so that an extreme amount cannot overflow before the clamp. With 29990 coins,
  // adding 50 leaves 30000, while the message still says 50.
  const int64_t coins = static_cast<int64_t>(g_party.coins) + amount;
  g_party.coins = static_cast<int32_t>(std::clamp<int64_t>(coins, 0, kCoinsMax));
  if (announce && amount != 0) {
    // The amount asked for, even when the cap or the floor cut it.
    char line[64];
    if (amount > 0)
      std::snprintf(line, sizeof line, "You get %d coins.", static_cast<int>(amount));
    else
      std::snprintf(line, sizeof line, "You lose %lld coins.", -static_cast<long long>(amount));
    log_line(line, kLogOrdinary);
  }
  return g_party.coins;
}

void change_reputation(int16_t amount) {
  log_line(amount > 0 ? "Your reputation has improved!" : "You have a worse reputation now!",
           kLogNotice);
  g_party.reputation = static_cast<int16_t>(g_party.reputation + amount);
}

// --- Cloak and ward --------------------------------------------------------------------------

namespace {

// One cloak or ward: the kind number stored in the party record, its two log texts and the
// particle shown on the characters.
struct enchantment {
  int16_t kind;
  const char* faded;
  const char* surrounded;
  int16_t particle;
};

constexpr enchantment kCloaks[] = {
    {29, "Your Cloak of Curses fades away.", "You are surrounded by a Cloak of Curses.", 3001},
    {15, "Your Cloak of Blades fades away.", "You are surrounded by a Cloak of Blades.", 3002},
    {16, "Your Cloak of the Arcane fades away.", "You are surrounded by a Cloak of the Arcane.",
     2004},
    {10, "Your Cloak of Bolts fades away.", "You are surrounded by a Cloak of Bolts.", 2000},
};
// Kept apart from the cloaks because the party may hold one of each; a new ward must search and
// replace only wards.
constexpr enchantment kWards[] = {
    {9, "Your Ward of Thoughts fades away.", "You are surrounded by a Ward of Thoughts.", 2003},
    {14, "Your Ward of Steel fades away.", "You are surrounded by a Ward of Steel.", 2005},
    {13, "Your Ward of Elements fades away.", "You are surrounded by a Ward of Elements.", 2002},
};

template <size_t N>
const enchantment* find_enchantment(const enchantment (&table)[N], int16_t kind) {
  for (const enchantment& e : table)
    if (e.kind == kind) return &e;
  // Null means the kind is not in this table; apply_cloak_or_ward uses that to tell cloak, ward
  // and neither apart.
  return nullptr;
}

// Replaces the party's one cloak (or ward) by the new kind, with the messages in order.
template <size_t N>
void replace_enchantment(const enchantment (&table)[N], const enchantment& added,
                         int16_t strength, int16_t& held_kind, int16_t& held_strength) {
  for (const enchantment& e : table) {
    // The kind being added is skipped, so renewing it gives no fading message and keeps its
    // strength for the maximum below.
    if (e.kind == added.kind || held_kind != e.kind || held_strength <= 0) continue;
    log_line(e.faded, kLogOrdinary);
    held_kind = 0;
    held_strength = 0;
  }
  log_line(added.surrounded, kLogNotice);
  log_line("  (You can only have one Cloak and one Ward around your group at one time.)",
           kLogNotice);
  held_kind = added.kind;
  // A renewed enchantment keeps the stronger value, up to 3: held at 3 and recast at 1, it stays
  // 3. After a different kind has faded the held strength is 0, so the new one starts from its own
  // strength.
  held_strength = static_cast<int16_t>(std::min<int>(3, std::max(held_strength, strength)));
}

void attach_particle(int16_t slot, int16_t vertical_velocity, int16_t height, int16_t kind,
                     int16_t age) {
  const int16_t particle = g_feedback.add_char_particle(slot, vertical_velocity, height, kind, age);
  // The look is set only for a particle index of 0 or more; a negative result is dropped.
  if (particle >= 0) g_feedback.set_char_particle_look(slot, particle, 16);
}

}  // namespace

void fade_cloak_and_ward() {
  if (g_party.cloak_kind > 0) {
    log_line("Your enchanted cloak fades away while you rest.", kLogOrdinary);
    g_party.cloak_kind = 0;
  }
  // Cleared outside the test, so no strength is left behind for replace_enchantment to carry into
  // the next cloak.
  g_party.cloak_strength = 0;
  if (g_party.ward_kind > 0) {
    log_line("Your enchanted ward fades away while you rest.", kLogOrdinary);
    g_party.ward_kind = 0;
  }
  g_party.ward_strength = 0;
}

void apply_cloak_or_ward(int16_t kind, int16_t strength) {
  const enchantment* cloak = find_enchantment(kCloaks, kind);
  const enchantment* ward = find_enchantment(kWards, kind);
  if (cloak)
    replace_enchantment(kCloaks, *cloak, strength, g_party.cloak_kind, g_party.cloak_strength);
  else if (ward)
    replace_enchantment(kWards, *ward, strength, g_party.ward_kind, g_party.ward_strength);
  else
    return;
  // Exactly one of the two pointers is set here, since unknown kinds have returned and no kind
  // appears in both tables.
  const int16_t particle = cloak ? cloak->particle : ward->particle;
  for (int16_t slot = 0; slot < 8; ++slot) {
    if (!char_record_present(g_chars[slot])) continue;
    // A cloak's three particles differ only in age, 0, -15 and -30. A ward gets two with opposite
    // velocities, the second at height 60.
    if (cloak) {
      attach_particle(slot, 2, 0, particle, 0);
      attach_particle(slot, 2, 0, particle, -15);
      attach_particle(slot, 2, 0, particle, -30);
    } else {
      attach_particle(slot, 2, 0, particle, 0);
      attach_particle(slot, -2, 60, particle, 0);
    }
  }
}

// --- Discovered places -----------------------------------------------------------------------

bool is_location_discovered(int16_t n) {
  if (n < 0 || n >= kDiscoverablePlaces) {
    log_line("Error: Accessed out of range Stuff Done Flag.", kLogRefusal);
    return false;
  }
  // An entry with x not above 0 counts as undiscovered whatever its flag says. Place 65 is read
  // from row 312, column 5.
  return g_town_locations[n].x > 0 && get_sdf(kPlaceFlagRow + n / 30, n % 30) > 0;
}

void discover_location(int16_t n) {
  // The range test must stay first: it guards the table lookup, and it keeps a bad number silent
  // here, where is_location_discovered would log an error.
  if (n < 0 || n >= kDiscoverablePlaces || g_town_locations[n].x <= 0 ||
      is_location_discovered(n))
    return;
  // The stored name may fill its 30 bytes without a terminator, so the copy has one extra zeroed
  // byte to end it.
  char name[sizeof g_town_locations[n].name + 1] = {};
  std::memcpy(name, g_town_locations[n].name, sizeof g_town_locations[n].name);
  log_joined("You have discovered: ", name, ".", kLogNotice);
  // Once this flag is set, later calls return early, so the message and the experience are given
  // once per place.
  store_sdf(kPlaceFlagRow + n / 30, n % 30, 1);
  award_party_xp(10, mean_party_level(), 1);
  log_line("  (You can see all discovered locations on the World Map.)", kLogNotice);
}

KEEP_SESSION_STATE(g_party);
