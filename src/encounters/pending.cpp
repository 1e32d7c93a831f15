// Stand-ins for the encounter pieces not written yet. Each does the least harmless thing.
#include "encounters/encounter_helpers.h"
#include "encounters/energy_beams.h"
#include "encounters/specials.h"
#include "encounters/world_events.h"
#include "shell/settings.h"

uint8_t g_energy_beam_maps[2][64 * 64];

// Missing: the per-town special handlers.
void run_special(int16_t, int16_t) {}
// Missing: the outdoor section specials.
void run_outdoor_special(int16_t, int16_t) {}
// Missing: the wandering-group encounter events; every meeting goes ahead as usual.
bool run_encounter_special(encounter_record, int16_t, int16_t, int16_t&) { return true; }
// Missing: the numbered story events; the medal awards (numbers above 999) are complete.
void run_hardcode(int16_t event) {
  if (event > 999) award_medal(static_cast<int16_t>(event - 1000));
}

// Missing: the special-encounter window.
void show_special_text(int16_t, int16_t) {}
// Missing: the special-encounter window.
void show_special_text_pair(int16_t, int16_t, int16_t) {}
// Missing: the special-encounter window; answers as if the first button was chosen.
int16_t show_special_dialog(int16_t, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t) {
  return 1;
}
// Missing: spell study with its lore check.
void study_spell(int16_t, int16_t, int16_t, int16_t) {}
// Missing: the book texts.
void read_book(int16_t) {}
// Missing: the five documents.
void read_document(int16_t) {}
// Missing: the map item texts.
void read_north_map() {}
void read_camps_map() {}
void read_crude_map() {}
// Missing: the diary.
void add_diary_entry(int16_t) {}
// Missing: the seen-creature marks, diary entries and hints.
void note_creature_type_seen(int16_t) {}
// Missing: the species test; no species is found.
int16_t species_in_party(int16_t) { return 0; }
// Missing: breaking rock formations.
void break_formations(int16_t) {}
// Missing: cleansing dark altars.
void perform_sanctification() {}

// Missing: the per-turn world events other than the medal check.
void run_world_events() { check_medals(); }
// Missing: the daily job update.
void update_jobs_daily() {}

// Missing: the beam computation; the maps stay empty.
void update_energy_beams(int16_t, int16_t) {}
// Missing: beam damage.
void apply_beam_damage(int16_t) {}
// Missing: beam drawing.
void draw_energy_beam(int16_t, int16_t) {}
