// Stand-ins for the encounter pieces not written yet, grouped by the header that declares them.
// Each does the least harmless thing; a piece that lands deletes its group here.
#include "encounters/diary.h"
#include "encounters/documents.h"
#include "encounters/energy_beams.h"
#include "encounters/party_actions.h"
#include "encounters/specials.h"
#include "encounters/spell_study.h"
#include "encounters/stone_circle.h"
#include "encounters/story_events.h"
#include "encounters/town_handlers.h"
#include "encounters/world_events.h"
#include "shell/settings.h"

// ---- encounters/specials.h ----

// Missing: the outdoor section specials.
void run_outdoor_special(int16_t, int16_t) {}
// Missing: the wandering-group encounter events; every meeting goes ahead as usual.
bool run_encounter_special(encounter_record, int16_t, int16_t, int16_t&) { return true; }

// ---- encounters/town_handlers.h ----

// Missing: the per-town special handlers; none is written.
town_handler find_town_handler(int16_t) { return nullptr; }

// ---- encounters/story_events.h ----

// Missing: the numbered story events; the medal awards (numbers above 999) are complete.
void run_hardcode(int16_t event) {
  if (event > 999) award_medal(static_cast<int16_t>(event - 1000));
}

// ---- encounters/party_actions.h ----

// Missing: the beds; the offer counts as declined.
bool offer_beds_rest(int32_t, int32_t) { return true; }
// Missing: the species test; no species is found.
bool species_in_party(int16_t) { return false; }
// Missing: paying; the party cannot pay.
bool pay_coins(int16_t) { return false; }
// Missing: harm to the whole party; nobody is hurt.
void damage_whole_party(int16_t, int16_t) {}
// Missing: the party's end; nobody is removed.
void remove_whole_party() {}
// Missing: hidden passages; none opens.
void open_concealed_passage(int32_t, int32_t) {}
// Missing: splitting the party; nobody is sent.
bool send_char_ahead(int32_t, int32_t) { return false; }
void rejoin_sent_chars(int32_t, int32_t) {}

// ---- encounters/spell_study.h ----

// Missing: the lore totals; none.
int16_t party_arcane_lore_total() { return 0; }
bool party_nature_lore_at_least(int16_t) { return false; }
// Missing: spell study; nothing is learned or shown.
int16_t study_spell(int16_t, int16_t, int16_t, int16_t) { return 1; }

// ---- encounters/diary.h ----

// Missing: the diary.
void add_diary_entry(int16_t) {}
// Missing: the seen-creature marks, diary entries and hints.
void note_creature_type_seen(int16_t) {}

// ---- encounters/documents.h ----

// Missing: the book texts.
void read_book(int16_t) {}
// Missing: the five documents.
void read_document(int16_t) {}
// Missing: the map item texts.
void read_north_map() {}
void read_camps_map() {}
void read_crude_map() {}

// ---- encounters/stone_circle.h ----

// Missing: breaking rock formations.
void break_formations(int16_t) {}
// Missing: cleansing dark altars.
void perform_sanctification() {}

// ---- encounters/world_events.h ----

// Missing: the per-turn world events other than the medal check.
void run_world_events() { check_medals(); }
// Missing: the daily job update.
void update_jobs_daily() {}

// ---- encounters/energy_beams.h ----

uint8_t g_energy_beam_maps[2][64 * 64];

// Missing: the beam computation; the maps stay empty.
void update_energy_beams(int16_t, int16_t) {}
// Missing: beam damage.
void apply_beam_damage(int16_t) {}
// Missing: beam drawing.
void draw_energy_beam(int16_t, int16_t) {}
