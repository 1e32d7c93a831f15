/*
 * Loads sound files on demand, plays them at a volume set by the settings and the party's
 * distance, and chooses the background sounds. A request goes through play_sound, which loads the
 * slot if needed and hands over to start_sound; a sound with a place is first turned into a volume
 * or dropped. Delayed sounds wait in a small queue until play_due_sounds finds them due.
 * update_background_sound draws from the registered nearby sounds and then picks by the kind of
 * place. init_sounds has to run before play_sound does anything, and after shutdown_sounds nothing
 * is loaded again.
 */
#include "shell/sound.h"

#include <cstdio>

#include "platform/platform.h"
#include "shell/frame_draw.h"  // g_cutscene_mode
#include "shell/settings.h"
#include "ui/message_log.h"
#include "world/calendar.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/map_geometry.h"
#include "world/party_record.h"
#include "world/place_tables.h"
#include "world/session_state.h"
#include "world/utilities.h"

// Indexed by sound number; null means not loaded. The table owns its objects, so whoever deletes
// one must also null the slot.
kit::KSound* g_sounds[kSoundSlots] = {};
uint8_t g_sound_ready = 0;
uint8_t g_sounds_shut_down = 0;
int16_t g_title_music_started = 0;
uint8_t g_report_sound = 0;

// The queue is four parallel arrays with one index. A negative id marks a free entry, whatever the
// other three hold.
int16_t g_delayed_sound_ids[kDelayedSounds] = {-1, -1, -1, -1, -1, -1};
uint32_t g_delayed_sound_start[kDelayedSounds] = {};
int32_t g_delayed_sound_delay[kDelayedSounds] = {};
location g_delayed_sound_loc[kDelayedSounds] = {};

int16_t g_nearby_sounds[kNearbySounds] = {-1, -1, -1, -1, -1, -1, -1, -1};
int16_t g_nearby_cooldown = 0;

// While this is not 0, no new main background sound is chosen. Each choice sets it to a length
// that suits the sound picked.
int16_t g_bg_sound_countdown = 0;

namespace {

constexpr int16_t kFullVolume = 255;
// Game volume by whole squares of distance from the nearest party member; from 10 on, silent.
constexpr int16_t kDistanceVolumes[] = {255, 220, 200, 170, 140, 110, 90, 70, 60, 50};
// Must equal the length of kDistanceVolumes, which is indexed by every distance below it.
constexpr int32_t kHeardSquares = 10;
// Squares farther out than this cannot be turned into world units; they are never heard.
constexpr int32_t kFarthestSquare = 1 << 22;
// Counted in calls of play_nearby_sound, not in milliseconds.
constexpr int16_t kNearbyCooldownBlocks = 120;
constexpr int16_t kCutsceneMusic = 284;
constexpr uint32_t kShutdownFadeMs = 500;

// Background-sound types (see background_sound_type).
constexpr int16_t kBgTownChanged = 9;
constexpr int16_t kBgOutdoorDay = 10;
constexpr int16_t kBgOutdoorNight = 11;
constexpr int16_t kBgWeather = 13;
constexpr int16_t kNightDaylight = 2;  // daylight levels at or below this are night

bool valid_sound(int16_t sound) { return sound >= 0 && sound < kSoundSlots; }

// A chance of 1 in n.
bool one_in(int16_t n) { return get_ran(1, 0, static_cast<int16_t>(n - 1)) == 0; }
// A sound first..last, uniformly.
int16_t pick(int16_t first, int16_t last) {
  // Both ends can come up: pick(237, 244) adds 0..7 to 237.
  return static_cast<int16_t>(first + get_ran(1, 0, static_cast<int16_t>(last - first)));
}

void report_sound(const char* what, int16_t sound) {
  if (g_report_sound) add_log_message_num(what, "", "", "", sound, "");
}

// Overwrites the entry without a check, so the caller must first have found it free. The delay
// counts from g_now_ms at this moment.
void queue_sound(int16_t entry, int16_t sound, int32_t delay, int32_t x, int32_t y) {
  g_delayed_sound_ids[entry] = sound;
  g_delayed_sound_start[entry] = g_now_ms;
  g_delayed_sound_delay[entry] = delay;
  g_delayed_sound_loc[entry] = {x, y};
}

// Answers kDelayedSounds, one past the last index, when the queue is full; callers must test for
// it before using the result.
int16_t free_queue_entry() {
  for (int16_t e = 0; e < kDelayedSounds; ++e)
    if (g_delayed_sound_ids[e] < 0) return e;
  return kDelayedSounds;
}

// A friendly creature that was not summoned stands in the zone (the people of a town).
bool townsfolk_present() {
  for (int16_t slot = kFirstCreatureSlot; slot < kCharSlots; ++slot) {
    const char_record& ch = g_chars[slot];
    if (char_record_ok(ch) && ch.attitude < 4 && ch.summon_timer < 100) return true;
  }
  return false;
}

// The background type of the outdoor section holding square (x, y).
int16_t outdoor_background_at(int32_t x, int32_t y) {
  // Tested before dividing, because integer division rounds toward zero and would place square -1
  // in section 0.
  if (x < 0 || y < 0) return -1;
  return section_table_entry(kOutdoorBackgroundTypes, y / kSectionSize, x / kSectionSize);
}

// What the background of one call chose: main and bonus sound (-1 none); silent = nothing at
// all plays in this call.
struct bg_choice {
  int16_t main = -1;
  int16_t bonus = -1;
  bool silent = false;
};

// Types 0 and, on the ground level, 4, 6 and 8 (countdown 0 only).
void choose_quiet_town(bg_choice& c) {
  int16_t& cd = g_bg_sound_countdown;
  // Each chance is rolled only if those before it failed, so the order matters: the second group
  // comes up in 6/7 * 1/8 of the rounds, about 11 percent, not 1 in 8.
  if (one_in(7)) {
    c.main = pick(237, 244);
    cd = 3;
  } else if (one_in(8)) {
    c.main = pick(253, 256);
    cd = 7;
  } else if (one_in(8)) {
    c.main = pick(231, 235);
    cd = 4;
  } else if (!sound_is_playing(236) && one_in(12)) {
    c.main = 236;
    cd = 7;
  } else {
    // A round without a main sound still sets the countdown, unlike in choose_busy_town, where it
    // stays 0 and the next call rolls again.
    cd = 1;
  }
  if (one_in(21)) c.bonus = pick(247, 248);
  if (one_in(31)) c.bonus = 267;
}

// Types 3, 5, 7 and, on the upper level, 4, 6 and 8 (countdown 0 only).
void choose_busy_town(int16_t type, bg_choice& c) {
  int16_t& cd = g_bg_sound_countdown;
  if (one_in(8)) {
    c.main = pick(237, 244);
    cd = 4;
  } else if (one_in(11)) {
    c.main = pick(253, 256);
    cd = 7;
  } else if (one_in(9)) {
    c.main = pick(249, 252);
    cd = 7;
  } else if (one_in(9)) {
    c.main = pick(231, 235);
    cd = 3;
  }
  // Remembers that the type's own bonus came up, which rules out the general one at the end. Types
  // 5 and 6 have no bonus of their own and so always roll for the general one.
  bool first_chance = false;
  if (type == 3 || type == 4) {
    if ((first_chance = one_in(12))) {
      c.bonus = pick(258, 260);
      if (one_in(21)) c.bonus = 267;
    }
  } else if (type == 7 || type == 8) {
    if ((first_chance = one_in(8))) {
      c.bonus = 257;
      if (one_in(21)) c.bonus = 268;
    }
  }
  if (!first_chance && one_in(10)) c.bonus = pick(245, 248);
}

// The choice of one call for a background type.
bg_choice choose_background(int16_t type) {
  bg_choice c;
  int16_t& cd = g_bg_sound_countdown;
  const int16_t level = g_party.cur_level;
  // These types depend on the level: 0 sounds quiet and 1 busy. On any other level no branch
  // matches and the empty choice is returned, as for type -1.
  const bool sectioned = type == 4 || type == 6 || type == 8;
  if (type == 0 || (sectioned && level == 0)) {
    if (cd == 0) choose_quiet_town(c);
  } else if (type == 3 || type == 5 || type == 7 || (sectioned && level == 1)) {
    if (cd == 0) choose_busy_town(type, c);
  } else if (type == 1) {
    if (cd != 0 || level != 0) return c;
    c.main = pick(261, 266);
    // Leaves before the countdown is set, so the next call draws again at once.
    if (sound_is_playing(c.main)) return {-1, -1, true};
    cd = 8;
    if (one_in(12)) c.bonus = pick(236, 244);
    if (one_in(12)) c.bonus = pick(253, 256);
  } else if (type == 2) {
    if (cd != 0) return c;
    if (level == 0) {
      c.main = pick(261, 266);
      // In about 40 percent of the cases 262..264 turn into 258..260, for example 263 into 259.
      if (c.main >= 262 && c.main <= 264 && get_ran(1, 0, 100) <= 39)
        c.main = static_cast<int16_t>(c.main - 4);
      if (sound_is_playing(c.main)) return {-1, -1, true};
      cd = 7;
    } else {
      c.main = pick(231, 254);
      cd = 3;
    }
    if (one_in(13)) c.bonus = pick(245, 251);
  } else if (type == kBgTownChanged) {
    if (cd != 0) return c;
    c.main = pick(253, 256);
    // One second draw, which may hit the same sound again; then the call gives up.
    if (sound_is_playing(c.main)) {
      c.main = pick(253, 256);
      if (sound_is_playing(c.main)) return {-1, -1, true};
    }
    cd = 7;
    // Later hits overwrite earlier ones, so at most one main and one bonus sound remain.
    if (one_in(9)) c.main = 236;
    if (one_in(11)) c.bonus = pick(245, 248);
    if (one_in(11)) c.bonus = pick(231, 235);
    if (one_in(13)) c.bonus = pick(267, 268);
  } else if (type == kBgOutdoorDay) {
    // Once the whole group has fallen silent the countdown is cut short, so the gap is filled in
    // this same call. The other outdoor and weather types work alike.
    if (!any_sound_playing(269, 274)) cd = 0;
    if (cd == 0) {
      c.main = pick(269, 274);
      cd = 28;
    }
    // Rolled on every call, whatever the countdown, hence the long odds.
    if (one_in(1201)) c.bonus = 311;
  } else if (type == kBgOutdoorNight) {
    if (!any_sound_playing(227, 230)) cd = 0;
    if (cd == 0) {
      c.main = pick(227, 230);
      cd = 28;
    }
  } else if (type == 12) {
    static constexpr int16_t kCountdowns[] = {20, 36, 15, 33, 12, 12};  // for 278..283
    if (!any_sound_playing(278, 283)) cd = 0;
    if (cd == 0) {
      c.main = pick(278, 283);
      // The table follows the sound numbers: 280 has index 2 and waits 15.
      cd = kCountdowns[c.main - 278];
    }
    if (one_in(2401)) c.bonus = 310;
    if (one_in(901)) c.bonus = 311;
  } else if (type == kBgWeather) {
    if (!any_sound_playing(275, 277)) cd = 0;
    if (cd == 0) {
      c.main = pick(275, 277);
      cd = 13;
    }
    if (one_in(601)) c.bonus = 312;
  }
  return c;
}

}  // namespace

// Can be called again: loaded sounds are freed first. Sounds 0 and 1 are loaded ahead of their
// first use.
void init_sounds() {
  for (kit::KSound*& slot : g_sounds) {
    delete slot;
    slot = nullptr;
  }
  g_sound_ready = 1;
  load_sound(0);
  load_sound(1);
}

void shutdown_sounds() {
  for (kit::KSound* s : g_sounds)
    if (s != nullptr && s->is_playing()) s->stop();
  // The stopped sounds get this time before their objects are deleted. The flag is set ahead of
  // the deletion so that load_sound cannot refill a slot.
  wait_ms(kShutdownFadeMs);
  g_sounds_shut_down = 1;
  for (kit::KSound*& slot : g_sounds) {
    delete slot;
    slot = nullptr;
  }
}

void play_sound(int16_t sound, int16_t volume) {
  if (!valid_sound(sound) || !g_sound_ready || g_settings.sound_volume == 0) return;
  // Setting 1 halves the volume, 255 to 127; higher settings leave it unchanged.
  if (g_settings.sound_volume == 1) volume = static_cast<int16_t>(volume / 2);
  report_sound("Debug: Playing sound ", sound);
  if (g_sounds[sound] == nullptr) load_sound(sound);
  if (g_sounds_shut_down) return;
  start_sound(sound, volume);
}

// There is one object for each sound number, so starting a sound that still plays cuts it off and
// begins anew. While the window is in the background the request is dropped, not postponed.
void start_sound(int16_t sound, int16_t volume) {
  if (!valid_sound(sound) || !kit::window()->is_foreground()) return;
  kit::KSound* s = g_sounds[sound];
  if (s == nullptr) return;
  s->stop();
  // Turns the game's 0..255 into percent, rounded down: 170 gives 66.
  int kit_volume = volume * 100 / 255;
  // At volume 255 the first start plays at 100 percent and later ones at 25. The flag is set only
  // after the checks above, so a start that was refused does not use up the loud one.
  if (sound == kTitleMusic) {
    // The title music is loud once, at the program's first title screen.
    if (g_title_music_started)
      kit_volume = volume * 25 / 255;
    else
      g_title_music_started = 1;
  }
  s->set_volume(kit_volume);
  s->play();
}

// Does nothing for a slot already filled, so it may be called freely.
void load_sound(int16_t sound) {
  if (!valid_sound(sound) || g_sounds_shut_down || g_sounds[sound] != nullptr) return;
  char path[64];
  std::snprintf(path, sizeof path, "Quellan 3 Files\\Quellan 3 Sounds\\SND%d.ogg", sound);
  g_sounds[sound] = new kit::KSound();
  g_sounds[sound]->load(path);
  g_sounds[sound]->set_volume(100);
}

int16_t heard_sound_volume(int32_t x, int32_t y) {
  // At the limit, 2^22 * 256 + 128 still fits into 32 bits; much larger squares would overflow
  // below.
  if (x < -kFarthestSquare || x > kFarthestSquare || y < -kFarthestSquare || y > kFarthestSquare)
    return -1;
  // Measured from the middle of the square, then cut to whole squares: 700 units give 2 and so
  // volume 200.
  const int32_t d = party_dist(x * 256 + 128, y * 256 + 128) / 256;
  if (d < 0 || d >= kHeardSquares) return -1;
  return kDistanceVolumes[d];
}

void pc_heard_sound(int16_t sound, int32_t x, int32_t y) {
  const int16_t volume = heard_sound_volume(x, y);
  if (volume >= 0) play_sound(sound, volume);
}

// The place (-1, -1) marks a sound without a position, played at full volume. With delay 0 it
// starts at the next play_due_sounds; if the queue is full it is lost and kDelayedSounds returned.
int16_t play_sound_delay(int16_t sound) {
  const int16_t e = free_queue_entry();
  if (e < kDelayedSounds) queue_sound(e, sound, 0, -1, -1);
  return e;
}

int16_t pc_heard_sound_delay(int16_t sound, int32_t x, int32_t y, int32_t delay) {
  const int16_t e = free_queue_entry();
  if (e < kDelayedSounds) queue_sound(e, sound, delay, x, y);
  return e;
}

void play_due_sounds() {
  for (int16_t e = 0; e < kDelayedSounds; ++e) {
    const int16_t sound = g_delayed_sound_ids[e];
    if (sound < 0) continue;
    // The sum is unsigned, so it wraps around together with the millisecond clock.
    if (!timer_reached(g_now_ms, g_delayed_sound_start[e] + static_cast<uint32_t>(g_delayed_sound_delay[e])))
      continue;
    // Freed before playing, so a sound that turns out too far away or muted does not stay queued.
    // The distance is measured now, not when the sound was queued.
    g_delayed_sound_ids[e] = -1;
    const location at = g_delayed_sound_loc[e];
    if (at.x == -1)
      play_sound(sound, kFullVolume);
    else
      pc_heard_sound(sound, at.x, at.y);
  }
}

bool sound_is_playing(int16_t sound) {
  if (sound >= kSoundSlots) {
    add_log_message("Error: Checked sound out of range.", kLogRefusal);
    return false;
  }
  // A negative number quietly answers false, while one past the table is also logged.
  return sound >= 0 && g_sounds[sound] != nullptr && g_sounds[sound]->is_playing();
}

bool any_sound_playing(int16_t first, int16_t last) {
  if (first >= kSoundSlots || last >= kSoundSlots) {
    add_log_message("Error: Checked sound out of range.", kLogRefusal);
    return false;
  }
  // Both ends count, and a negative start is raised to 0 to keep the index valid.
  for (int16_t s = first < 0 ? 0 : first; s <= last; ++s)
    if (g_sounds[s] != nullptr && g_sounds[s]->is_playing()) return true;
  return false;
}

void stop_sound(int16_t sound) {
  if (valid_sound(sound) && g_sounds[sound] != nullptr && g_sounds[sound]->is_playing())
    g_sounds[sound]->stop();
}

void unload_idle_sounds() {
  // Sounds 0 and 1 are the most used; they stay for the whole run.
  for (int16_t s = 2; s < kSoundSlots; ++s) {
    // A sound still playing keeps its object; a freed one is loaded again by the next play_sound.
    if (g_sounds[s] == nullptr || g_sounds[s]->is_playing()) continue;
    delete g_sounds[s];
    g_sounds[s] = nullptr;
  }
}

void stop_background_sounds() {
  stop_sound(kTitleMusic);
  // Covers the cutscene music and the main background sounds; the rare bonus sounds 310 to 312 lie
  // outside and play on.
  for (int16_t s = 227; s <= 285; ++s) stop_sound(s);
}

void register_nearby_sound(int16_t sound) {
  if (g_settings.background_sounds_off > 0 || sound < 0) return;
  // A sound already listed is not entered twice, so many sources of one kind take a single entry.
  // When the table is full, the sound is dropped.
  for (int16_t s : g_nearby_sounds)
    if (s == sound) return;
  for (int16_t& s : g_nearby_sounds) {
    if (s < 0) {
      s = sound;
      return;
    }
  }
}

void play_nearby_sound() {
  if (g_nearby_cooldown > 0) {
    --g_nearby_cooldown;
  } else if (get_ran(1, 0, 100) == 1) {
    int16_t sound = -1;
    // The last draw that hits a filled entry wins. More entries make a hit likelier: with one of
    // eight filled, three draws find it about one time in three.
    for (int draw = 0; draw < 3; ++draw) {
      const int16_t s = g_nearby_sounds[kit::rand_classic() % kNearbySounds];
      if (s >= 0) sound = s;
    }
    if (sound >= 0 && !sound_is_playing(sound)) {
      g_nearby_cooldown = kNearbyCooldownBlocks;
      play_sound(sound, kFullVolume);
    }
  }
  // Emptied on every call, even during the cooldown, so a source must register again each time to
  // stay audible.
  for (int16_t& s : g_nearby_sounds) s = -1;
}

int16_t background_sound_type() {
  int16_t type = -1;
  if (g_game_mode == kModeOutdoors) {
    const int16_t pc = first_active_pc();
    if (pc >= 0) type = outdoor_background_at(g_chars[pc].pos.tile_x, g_chars[pc].pos.tile_y);
  } else if (in_battle_zone()) {
    // A battle zone takes the background of the outdoor square where the party stands.
    type = outdoor_background_at(g_party.outdoor_loc.x, g_party.outdoor_loc.y);
  } else if (g_party.cur_zone >= 0 && g_party.cur_zone < static_cast<int16_t>(kBackgroundTowns)) {
    type = g_party.town_changed[g_party.cur_zone] ? kBgTownChanged
                                                  : kTownBackgroundTypes[g_party.cur_zone];
  }
  // Types 1 and 2 need people about; without them the place sounds like type 0.
  if ((type == 1 || type == 2) && !townsfolk_present()) type = 0;
  // Weather replaces every other type, even -1, so it must be tested before the change from day to
  // night.
  if (g_party.ambient_state > 0)
    type = kBgWeather;
  else if (type == kBgOutdoorDay && get_daylight_level() <= kNightDaylight)
    type = kBgOutdoorNight;
  return type;
}

void update_background_sound() {
  if (g_settings.background_sounds_off > 0) return;
  // Comes before the returns below, so the nearby table is emptied even on picture pages or in
  // cutscenes.
  play_nearby_sound();
  if (g_ui_state == kUiPicturePages) return;
  if (g_game_mode < kModeOutdoors) {
    if (!sound_is_playing(kTitleMusic)) play_sound(kTitleMusic, kFullVolume);
    return;
  }
  if (g_cutscene_mode) {
    if (!sound_is_playing(kCutsceneMusic)) play_sound(kCutsceneMusic, kFullVolume);
    return;
  }
  // Ends music left over from a cutscene before the normal background takes over.
  stop_sound(kCutsceneMusic);
  const bg_choice c = choose_background(background_sound_type());
  if (c.silent) return;
  // Without this test play_sound would cut off the running sound and start it over.
  if (c.main >= 0 && !sound_is_playing(c.main)) {
    report_sound("Debug: Starting bg sound ", c.main);
    play_sound(c.main, kFullVolume);
  }
  if (c.bonus >= 0 && !sound_is_playing(c.bonus)) {
    report_sound("Debug: Bonus bg sound ", c.bonus);
    play_sound(c.bonus, kFullVolume);
  }
}

// The four queue arrays belong together: an id means nothing without its start, delay and place.
KEEP_SESSION_STATE(g_bg_sound_countdown, g_delayed_sound_delay, g_delayed_sound_ids,
                   g_delayed_sound_loc, g_delayed_sound_start, g_nearby_cooldown, g_nearby_sounds);
// Loud only at the program's first title screen.
KEEP_RUN_STATE(g_title_music_started);
