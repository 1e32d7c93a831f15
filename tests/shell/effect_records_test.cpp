// Effect animations and floating text: a damage number that rises and is gone after fifteen
// ticks, the queue of texts over one creature, the limits, the bursts of animations on a
// creature and the timed area action of a healing sparkle.
#include <gtest/gtest.h>

#include <string>

#include "shell/effect_records.h"
#include "shell/scene_fixture.h"
#include "ui/glyph_recorder.h"
#include "ui/message_log.h"
#include "world/game_state.h"
#include "world/utilities.h"

namespace {

constexpr int16_t kSparkle = 12;

class Effects : public qtest::SceneWindow {
 protected:
  void SetUp() override {
    SceneWindow::SetUp();
    init_trig_tables();
    init_message_log();
    clear_effects();
    g_now_ms = 1000;
    sfx_def& sparkle = g_sfx_defs[kSparkle];
    sparkle.graphic = graphic_ref{};
    sparkle.graphic.template_num = 147;
    g_template_defs[147].icon_width = 16;
    g_template_defs[147].icon_height = 16;
    g_template_defs[147].num_icons[0] = 6;
    sparkle.ms_per_step = 50;
    qtest::g_glyphs.clear();
    g_glyph_blit = qtest::record_glyph;
  }
  void TearDown() override {
    g_glyph_blit = blit_glyph_from_sheet;
    SceneWindow::TearDown();
  }
  // Advances every record by one 32 ms tick.
  static void tick() {
    g_now_ms += 32;
    for (int16_t e = 0; e < kEffects; ++e) step_sfx(e, g_now_ms);
  }
  static int16_t count_kind(int16_t kind) {
    int16_t n = 0;
    for (const effect_record& e : g_effects) n = static_cast<int16_t>(n + (e.kind == kind ? 1 : 0));
    return n;
  }
  // The top of the glyphs drawn for record e, -1 when nothing was drawn.
  static int drawn_top(int16_t e) {
    qtest::g_glyphs.clear();
    draw_sfx(e);
    if (qtest::g_glyphs.empty()) return -1;
    int top = qtest::g_glyphs[0].dest.top;
    for (const qtest::Glyph& g : qtest::g_glyphs) top = std::min<int>(top, g.dest.top);
    return top;
  }
};

// A damage number over a creature: lift 15, rising one pixel a tick, gone after 15 ticks.
TEST_F(Effects, FloatingTextRisesAndEnds) {
  place_creature(8, 11, 11);
  add_floating_text(8, "12", 1);
  const effect_record& e = g_effects[0];
  ASSERT_EQ(e.kind, 1002);
  EXPECT_EQ(e.owner, 8);
  EXPECT_EQ(e.lift, 15);
  EXPECT_EQ(g_chars[8].has_attached_effects, 1);
  build_instance_list();
  int previous = drawn_top(0);
  ASSERT_GE(previous, 0);
  for (int t = 1; t < 15; ++t) {
    tick();
    ASSERT_EQ(e.kind, 1002) << "tick " << t;
    const int top = drawn_top(0);
    EXPECT_EQ(top, previous - 1) << "tick " << t;
    previous = top;
  }
  tick();
  EXPECT_EQ(e.kind, -1);
  EXPECT_EQ(drawn_top(0), -1);
}

// A second text over the same creature waits 7 ticks behind the first, so it floats below it.
TEST_F(Effects, SecondTextFollowsSevenTicksLater) {
  place_creature(8, 11, 11);
  add_floating_text(8, "Critical!", 0);
  add_floating_text(8, "Critical!", 0);
  EXPECT_EQ(g_effects[0].frame, 0);
  EXPECT_EQ(g_effects[1].frame, -7);
  build_instance_list();
  EXPECT_EQ(drawn_top(1), -1);  // still waiting
  for (int t = 0; t < 7; ++t) tick();
  EXPECT_EQ(g_effects[1].frame, 0);
  EXPECT_GT(drawn_top(1), drawn_top(0));
}

TEST_F(Effects, TextLimitsAndFullTable) {
  place_creature(8, 10, 10);
  add_floating_text(8, std::string(40, 'a').c_str(), 0);
  EXPECT_EQ(first_free_effect(), 0);
  EXPECT_STREQ(g_log_lines[(g_log_next + kLogLines - 1) % kLogLines], "Floating text too long.");
  add_floating_text(8, std::string(39, 'a').c_str(), 0);
  EXPECT_EQ(g_effects[0].kind, 1001);
  // With all 500 records in use, texts are dropped without a word.
  for (effect_record& e : g_effects) e.kind = kSparkle;
  const int16_t next = g_log_next;
  add_floating_text(8, "5", 0);
  EXPECT_EQ(count_kind(1001), 0);
  EXPECT_EQ(g_log_next, next);
}

TEST_F(Effects, NoSpeechBubbleInCombat) {
  g_game_mode = kModeCombat;
  create_sfx(0, 1000, 8, 0, 0, 0, "Hello", 0, 0);
  EXPECT_EQ(g_effects[0].kind, -1);
  g_game_mode = kModeTown;
  create_sfx(0, 1000, 8, 0, 0, 0, "Hello", 0, 0);
  EXPECT_EQ(g_effects[0].kind, 1000);
  remove_text_bubble(8);
  EXPECT_EQ(g_effects[0].kind, -1);
}

// A burst of sparkles on a creature: at most 16, each one tick later than the one before;
// variant 3 leaves them unattached; each attaches the effect's particle to the creature.
TEST_F(Effects, BurstOnACreature) {
  place_creature(8, 10, 10);
  g_sfx_defs[kSparkle].particle_type = 1012;
  g_sfx_defs[kSparkle].particle_movement = 11;
  run_sfx_on_who(8, kSparkle, 20, 0, 0);
  EXPECT_EQ(count_kind(kSparkle), 16);
  for (int16_t k = 0; k < 16; ++k) {
    EXPECT_EQ(g_effects[k].frame, -k);
    EXPECT_EQ(g_effects[k].owner, 8);
  }
  int particles = 0;
  for (const particle_slot& p : g_chars[8].particles) particles += p.kind == 1012 ? 1 : 0;
  EXPECT_EQ(particles, 16);
  clear_effects();
  run_sfx_on_who(8, kSparkle, 2, 3, 1);
  EXPECT_EQ(g_effects[0].owner, -1);
  EXPECT_STREQ(g_effects[1].text, "nodelay");
  clear_effects();
  run_sfx_on_who(8, 300, 1, 0, 0);
  EXPECT_EQ(count_kind(kSparkle), 0);
  EXPECT_STREQ(g_log_lines[(g_log_next + kLogLines - 1) % kLogLines], "Error: Tried to make sfx out of range.");
}

// An animation ends when its frames run out; a healing sparkle (area action 2, amount 20) at
// its special frame heals everyone within 5 squares by 20 less about a tenth.
TEST_F(Effects, HealingSparkleHealsAroundItAtItsFrame) {
  sfx_def& sparkle = g_sfx_defs[kSparkle];
  sparkle.sfx_effect = 2;
  sparkle.amount_of_effect = 20;
  sparkle.step_special_thing_on = 3;
  char_record& near = place_creature(8, 10, 10);
  char_record& far = place_creature(9, 20, 10);
  near.health = far.health = 10;
  near.max_health = far.max_health = 100;
  create_sfx(0, kSparkle, -1, 10 * 256 + 128, 10 * 256 + 128, 0, "", 0, 0);
  EXPECT_TRUE(effect_sfx_active());
  int ticks = 0;
  while (g_effects[0].kind == kSparkle && ticks < 100) {
    g_now_ms += 50;
    step_sfx(0, g_now_ms);
    ++ticks;
    if (g_effects[0].kind == kSparkle && g_effects[0].frame < 3) {
      EXPECT_EQ(near.health, 10);
    }
  }
  EXPECT_EQ(ticks, 6);
  EXPECT_GT(near.health, 10);
  EXPECT_LE(near.health, 10 + 20);
  EXPECT_EQ(far.health, 10);
  EXPECT_FALSE(effect_sfx_active());
}

}  // namespace
