// The sound layer: distance falloff, the delayed-sound queue, the background type of each kind
// of place and the choices made from it, idle creature sounds and the sound table's lifetime.
// Tests see what plays through the debug switch that logs every sound played.
#include "shell/sound.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "shell/frame_draw.h"
#include "shell/settings.h"
#include "support/test_world.h"
#include "ui/message_log.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/party_record.h"

namespace {

// Puts the sound globals into a known state before each test: daylight, town mode, no interface
// page, no cutscene, clock at 1000 ms. A test then changes the few globals it is about, calls the
// sound layer and reads the outcome from the message log or from the sound tables.
class SoundLayer : public qtest::TestWorld {
 protected:
  void SetUp() override {
    qtest::TestWorld::SetUp();
    ASSERT_TRUE(kit::init());
    init_message_log();
    std::memset(&g_settings, 0, sizeof g_settings);
    g_settings.sound_volume = 2;
    // Every creature slot is emptied, so nobody can hear a placed sound until a test calls
    // party_at.
    for (char_record& ch : g_chars) reset_char_record(ch);
    std::memset(&g_party, 0, sizeof g_party);
    g_party.game_time = 1400;  // full daylight: the day sounds
    g_game_mode = kModeTown;
    g_ui_state = kUiNone;
    g_cutscene_mode = 0;
    g_bg_sound_countdown = 0;
    g_now_ms = 1000;
    init_sounds();
    // Without this switch played() would find no lines, and the checks for silence would pass
    // without proving anything.
    g_report_sound = 1;
  }
  void TearDown() override {
    kit::shutdown();
    qtest::TestWorld::TearDown();
  }
  // Party member 0 standing on square (x, y).
  static void party_at(int32_t x, int32_t y) {
    char_record& ch = g_chars[0];
    ch.creature_type = 1;
    ch.health = 10;
    // A square is 256 units wide and the added 128 puts the member at its centre, so square 20
    // becomes 20 * 256 + 128 = 5248.
    init_pos_record(ch.pos, x * 256 + 128, y * 256 + 128, 64, 64, 40, 70);
  }
  // The log lines that begin with prefix, oldest first, without the prefix.
  static std::vector<std::string> logged(const char* prefix) {
    std::vector<std::string> out;
    for (int i = 0; i < kLogLines; ++i) {
      // The log is a ring: g_log_next is the slot written next and so holds the oldest line.
      // Starting there and wrapping round gives the lines by age. Only kLogLines lines are kept,
      // so a test that counts plays must stay below that.
      const char* line = g_log_lines[(g_log_next + i) % kLogLines];
      if (std::strncmp(line, prefix, std::strlen(prefix)) == 0) out.emplace_back(line + std::strlen(prefix));
    }
    return out;
  }
  static std::vector<std::string> played() { return logged("Debug: Playing sound "); }
};

// Distance is the larger of the two axis offsets, not their sum or the straight line: (17, 23) is
// 3 off on both axes and gets the volume for 3 squares, 170, and (29, 11) is 9 off on both and is
// still heard at 50. From 10 squares on the result is -1. The case at 2000000 would overflow 32
// bits if the offset were squared.
TEST_F(SoundLayer, VolumeFallsWithDistanceAndStopsAtTenSquares) {
  party_at(20, 20);
  struct Case {
    int32_t x, y;
    int16_t volume;
  } cases[] = {{20, 20, 255}, {21, 20, 220}, {20, 18, 200}, {17, 23, 170}, {24, 20, 140},
               {20, 25, 110}, {14, 20, 90},  {27, 27, 70},  {12, 20, 60},  {29, 11, 50},
               {30, 20, -1},  {20, 10, -1},  {2000000, 20, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(heard_sound_volume(c.x, c.y), c.volume) << c.x << "," << c.y;

  pc_heard_sound(40, 29, 20);  // 9 squares: heard
  pc_heard_sound(41, 30, 20);  // 10 squares: not played at all
  EXPECT_EQ(played(), std::vector<std::string>{"40"});

  // Member 0 is the only listener the test placed, so clearing that record leaves none, and even a
  // sound on the same square gives -1.
  reset_char_record(g_chars[0]);  // nobody to hear it
  EXPECT_EQ(heard_sound_volume(20, 20), -1);
}

// Each refused call must leave no line: a number past either end of the table, then a valid number
// with the volume setting at 0. Sound 8, played at setting 1, is therefore alone in the log.
TEST_F(SoundLayer, NothingPlaysWhenSilentOrOutOfRange) {
  play_sound(400, 255);
  play_sound(-1, 255);
  g_settings.sound_volume = 0;
  play_sound(7, 255);
  g_settings.sound_volume = 1;
  play_sound(8, 255);
  EXPECT_EQ(played(), std::vector<std::string>{"8"});

  // The ready flag is checked apart from the volume setting, which is still 1 here and let sound 8
  // through.
  g_sound_ready = 0;
  play_sound(9, 255);
  EXPECT_EQ(played().size(), 1u);
}

// Each queueing call returns the entry it took. With the clock at 1000, sound 50 is due at 1300
// and sound 52 at 1100, while the plain ones are due at once. Sound 53 takes entry 3 although
// nobody is near enough to hear it, which is why sound 54 lands in entry 4.
TEST_F(SoundLayer, DelayedSoundsPlayWhenDueInQueueOrder) {
  party_at(20, 20);
  EXPECT_EQ(pc_heard_sound_delay(50, 22, 20, 300), 0);
  EXPECT_EQ(play_sound_delay(51), 1);
  EXPECT_EQ(pc_heard_sound_delay(52, 20, 21, 100), 2);
  EXPECT_EQ(pc_heard_sound_delay(53, 40, 20, 100), 3);  // too far to be heard
  EXPECT_EQ(play_sound_delay(54), 4);

  play_due_sounds();  // at once: the plain ones, in entry order
  EXPECT_EQ(played(), (std::vector<std::string>{"51", "54"}));
  EXPECT_EQ(g_delayed_sound_ids[1], -1);
  EXPECT_EQ(g_delayed_sound_ids[0], 50);

  // A freed entry is the first taken again.
  EXPECT_EQ(play_sound_delay(55), 1);

  // One millisecond before sound 52 is due only the waiting plain sound 55 may play; at exactly
  // 1100 the due time counts as reached.
  g_now_ms = 1099;
  play_due_sounds();
  EXPECT_EQ(played(), (std::vector<std::string>{"51", "54", "55"}));
  g_now_ms = 1100;
  play_due_sounds();
  EXPECT_EQ(played(), (std::vector<std::string>{"51", "54", "55", "52"}));
  EXPECT_EQ(g_delayed_sound_ids[3], -1);  // the unheard one is gone too
  g_now_ms = 1300;
  play_due_sounds();
  EXPECT_EQ(played(), (std::vector<std::string>{"51", "54", "55", "52", "50"}));
  for (int16_t id : g_delayed_sound_ids) EXPECT_EQ(id, -1);
}

// A full queue is reported by returning kDelayedSounds, one past the last valid entry, and the
// queued sounds are left alone. No party member is placed here, so the test also shows that plain
// delayed sounds need no listener.
TEST_F(SoundLayer, SeventhDelayedSoundIsLost) {
  for (int16_t i = 0; i < kDelayedSounds; ++i) EXPECT_EQ(play_sound_delay(static_cast<int16_t>(60 + i)), i);
  EXPECT_EQ(play_sound_delay(66), kDelayedSounds);
  EXPECT_EQ(pc_heard_sound_delay(67, 0, 0, 0), kDelayedSounds);
  play_due_sounds();
  EXPECT_EQ(played(), (std::vector<std::string>{"60", "61", "62", "63", "64", "65"}));
}

// Outdoors the type comes from the section, 48 squares on a side: x = 7 * 48 + 3 = 339 and y = 3 *
// 48 + 40 = 184 give section 7,3. Zones 185 and 199 look up the party's outdoor square in the same
// way, so (96, 53) is section 2,1. Bad weather gives 13 in town and outdoors alike, and a changed
// town gives 9 in place of its own type.
TEST_F(SoundLayer, BackgroundTypeByPlace) {
  struct Case {
    const char* name;
    int16_t mode;
    int16_t zone;
    int32_t pc_x, pc_y;      // the leader's square outdoors
    int32_t out_x, out_y;    // the party's outdoor square (battle zones)
    uint8_t changed;         // the town's changed flag
    int16_t friend_summon;   // -1 no friendly creature, else its summon timer
    int16_t weather;
    int16_t type;
  } cases[] = {
      {"outdoors, section 0,0", kModeOutdoors, 0, 10, 10, 0, 0, 0, -1, 0, 10},
      {"outdoors, section 1,0", kModeOutdoors, 0, 50, 10, 0, 0, 0, -1, 0, 12},
      {"outdoors, section 7,3", kModeOutdoors, 0, 7 * 48 + 3, 3 * 48 + 40, 0, 0, 0, -1, 0, 0},
      {"outdoors, past the world's edge", kModeOutdoors, 0, 9 * 48, 10, 0, 0, 0, -1, 0, -1},
      {"outdoors in bad weather", kModeOutdoors, 0, 10, 10, 0, 0, 0, -1, 1, 13},
      {"battle zone takes its outdoor square", kModeTown, 185, 0, 0, 2 * 48, 48 + 5, 0, -1, 0, 12},
      {"battle zone in combat", kModeCombat, 199, 0, 0, 8 * 48, 9 * 48, 0, -1, 0, 0},
      {"town of type 12", kModeTown, 65, 0, 0, 0, 0, 0, -1, 0, 12},
      {"town without background", kModeTown, 48, 0, 0, 0, 0, 0, -1, 0, -1},
      {"town 23 of type 3", kModeCombat, 23, 0, 0, 0, 0, 0, -1, 0, 3},
      {"changed town", kModeTown, 23, 0, 0, 0, 0, 1, -1, 0, 9},
      {"busy town with its people", kModeTown, 24, 0, 0, 0, 0, 0, 0, 0, 2},
      {"busy town, nobody there", kModeTown, 24, 0, 0, 0, 0, 0, -1, 0, 0},
      {"busy town, only a summoned friend", kModeTown, 24, 0, 0, 0, 0, 0, 150, 0, 0},
      {"town of type 1 with its people", kModeTown, 5, 0, 0, 0, 0, 0, 99, 0, 1},
      {"town 178 (not a battle zone)", kModeTown, 178, 0, 0, 0, 0, 0, -1, 0, 0},
      {"town in bad weather", kModeTown, 65, 0, 0, 0, 0, 0, -1, 1, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The friend in slot 40 and the changed flag would otherwise carry over from one case into the
    // next.
    for (char_record& ch : g_chars) reset_char_record(ch);
    g_game_mode = c.mode;
    g_party.cur_zone = c.zone;
    g_party.outdoor_loc = {c.out_x, c.out_y};
    std::memset(g_party.town_changed, 0, sizeof g_party.town_changed);
    g_party.town_changed[c.zone] = c.changed;
    g_party.ambient_state = c.weather;
    party_at(c.pc_x, c.pc_y);
    // A friend counts as one of the town's people with a summon timer of 0 or 99 but not with 150,
    // so a summoned ally does not make an empty town sound busy.
    if (c.friend_summon >= 0) {
      g_chars[40].creature_type = 3;
      g_chars[40].attitude = 2;
      g_chars[40].summon_timer = c.friend_summon;
    }
    EXPECT_EQ(background_sound_type(), c.type);
  }
}

// The sound is picked at random, so only its range can be checked. Comparing the last play with
// the announced number shows that the sound announced is the one that played.
TEST_F(SoundLayer, OutdoorBackgroundStartsAndWaits) {
  g_game_mode = kModeOutdoors;
  party_at(10, 10);  // section 0,0: type 10
  update_background_sound();
  const std::vector<std::string> started = logged("Debug: Starting bg sound ");
  ASSERT_EQ(started.size(), 1u);
  const int main = std::stoi(started[0]);
  EXPECT_GE(main, 269);
  EXPECT_LE(main, 274);
  EXPECT_EQ(g_bg_sound_countdown, 28);
  EXPECT_EQ(played().back(), started[0]);
}

TEST_F(SoundLayer, TownBackgroundWaitsForItsCountdown) {
  g_party.cur_zone = 20;  // type 0
  g_bg_sound_countdown = 3;
  // Fifty calls leave the countdown at 3, so update_background_sound only reads a running
  // countdown; lowering it is not its job.
  for (int i = 0; i < 50; ++i) update_background_sound();
  EXPECT_TRUE(logged("Debug: Starting bg sound ").empty());
  EXPECT_TRUE(logged("Debug: Bonus bg sound ").empty());
  EXPECT_EQ(g_bg_sound_countdown, 3);

  // With the countdown run out the town chooses again; whatever it chose sets a new countdown.
  g_bg_sound_countdown = 0;
  update_background_sound();
  EXPECT_GE(g_bg_sound_countdown, 1);
  // The town may also choose to start nothing, in which case this loop has no lines to check and
  // only the new countdown shows that a choice was made.
  for (const std::string& s : logged("Debug: Starting bg sound ")) {
    const int n = std::stoi(s);
    EXPECT_TRUE((n >= 231 && n <= 244) || (n >= 253 && n <= 256)) << n;
  }
}

TEST_F(SoundLayer, TitleCutsceneAndSwitches) {
  g_game_mode = kModeTitle;
  update_background_sound();
  EXPECT_EQ(played(), std::vector<std::string>{"2"});

  g_game_mode = kModeTown;
  g_cutscene_mode = 1;
  update_background_sound();
  EXPECT_EQ(played().back(), "284");

  // Emptying the log drops the two plays above, so the final check covers just the two silent
  // calls. Cutscene mode stays on, which played sound 284 a moment ago.
  init_message_log();
  g_ui_state = kUiPicturePages;
  update_background_sound();
  g_ui_state = kUiNone;
  g_settings.background_sounds_off = 1;
  update_background_sound();
  EXPECT_TRUE(played().empty());
}

// Ten offers hold nine different sounds. The second 70 is ignored and 70 to 77 fill the eight
// slots, so 78 is dropped. The list is cleared even when the cool-down keeps anything from
// playing, so sounds must be offered anew before each call.
TEST_F(SoundLayer, NearbyIdleSoundsAreOfferedOnceAndForgotten) {
  for (int16_t s : {70, 71, 70, 72, 73, 74, 75, 76, 77, 78}) register_nearby_sound(s);
  EXPECT_EQ(std::vector<int16_t>(g_nearby_sounds, g_nearby_sounds + kNearbySounds),
            (std::vector<int16_t>{70, 71, 72, 73, 74, 75, 76, 77}));
  g_nearby_cooldown = 5;
  play_nearby_sound();
  EXPECT_EQ(g_nearby_cooldown, 4);
  for (int16_t s : g_nearby_sounds) EXPECT_EQ(s, -1);
  EXPECT_TRUE(played().empty());

  g_settings.background_sounds_off = 1;
  register_nearby_sound(70);
  EXPECT_EQ(g_nearby_sounds[0], -1);
}

TEST_F(SoundLayer, NearbySoundPlaysRarelyThenCoolsDown) {
  int plays = 0;
  for (int block = 0; block < 5000; ++block) {
    register_nearby_sound(90);
    const int16_t before = g_nearby_cooldown;
    play_nearby_sound();
    // A play sets the cool-down to 120 and each later call lowers it by one, so 120 is seen only
    // straight after a play.
    if (g_nearby_cooldown == 120) {
      ++plays;
      EXPECT_EQ(before, 0);
    }
  }
  const std::vector<std::string> p = played();
  EXPECT_EQ(static_cast<int>(p.size()), plays);
  EXPECT_GT(plays, 0);
  // After a play, 120 calls bring the cool-down to 0 and the next one may play, so plays are at
  // least 121 calls apart: 5000 / 121 = 41, plus one for the first.
  EXPECT_LE(plays, 5000 / 121 + 1);  // never twice within the cool-down
  for (const std::string& s : p) EXPECT_EQ(s, "90");
}

// A range is checked as a whole, so 0 to 400 logs one error rather than one per number. The valid
// range 3 to 5 logs none, which leaves two lines in total.
TEST_F(SoundLayer, PlayingTestsReportNumbersOutOfRange) {
  EXPECT_FALSE(sound_is_playing(400));
  EXPECT_FALSE(any_sound_playing(0, 400));
  EXPECT_FALSE(any_sound_playing(3, 5));
  EXPECT_EQ(logged("Error: Checked sound out of range.").size(), 2u);
}

TEST_F(SoundLayer, SoundsLoadOnFirstUseAndIdleOnesAreFreed) {
  EXPECT_NE(g_sounds[0], nullptr);
  EXPECT_NE(g_sounds[1], nullptr);
  EXPECT_EQ(g_sounds[12], nullptr);
  play_sound(12, 255);  // no such file: a silent object stays in the slot
  // The slot must be filled before is_loaded is called through it. A null slot means not tried
  // yet, while an unloaded object means tried without a file.
  ASSERT_NE(g_sounds[12], nullptr);
  EXPECT_FALSE(g_sounds[12]->is_loaded());
  unload_idle_sounds();
  EXPECT_EQ(g_sounds[12], nullptr);
  EXPECT_NE(g_sounds[0], nullptr);
  EXPECT_NE(g_sounds[1], nullptr);

  shutdown_sounds();
  for (kit::KSound* s : g_sounds) EXPECT_EQ(s, nullptr);
  play_sound(12, 255);
  EXPECT_EQ(g_sounds[12], nullptr);  // nothing loads after shutdown
}

}  // namespace
