// The spell choice window: opened from an empty quick-use button, entries picked in each
// column (and refused for what the character cannot use), Cancel and OK, the quick spell the
// action bar then casts, what the list shows, and one drawn page read back pixel for pixel.
// A party of the sample world in a headless window.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_fixture.h"
#include "rules/ability_engine.h"
#include "rules/combat_rounds.h"
#include "shell/drawing.h"
#include "shell/frame_draw.h"
#include "shell/map_clicks.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "ui/action_bar.h"
#include "ui/bar_party.h"
#include "ui/choice_panel.h"
#include "ui/glyph_recorder.h"
#include "ui/message_log.h"
#include "ui/party_in_window.h"
#include "ui/screen_layout.h"
#include "ui/screen_pixels.h"
#include "ui/spell_choice.h"
#include "ui/text_draw.h"
#include "ui/training_screen.h"
#include "ui/window_slots.h"
#include "world/char_record.h"
#include "world/game_state.h"

namespace {

using qtest::make_caster;
using qtest::make_fighter;
using qtest::fnv1a;
using qtest::rgb;

// Index into a character's statuses. A value above zero there, such as the 3 in the table of
// picks, makes the window refuse a discipline that the fighter could otherwise take.
constexpr int16_t kFatigue = 27;
constexpr const char* kSetLine = "QuickSpell button set. To change it later, Right-click it.";

// The tests watch the window from outside: through the globals it sets, the character's
// quick_spells and the message log, into which sounds are reported so that clicks can be counted.
class SpellChoice : public qtest::BarParty {
 protected:
  // The base set-up comes first because it prepares the party. Fatigue is cleared after it, since
  // a value left there would have the discipline picks refused.
  void SetUp() override {
    qtest::BarParty::SetUp();
    g_chars[0].statuses[kFatigue] = 0;
    g_abil_in_use = 0;  // an ability an earlier test left waiting
    reset_abil_engine();
    init_message_log();
    g_settings.sound_volume = 2;
    init_sounds();
    // While this is on, playing a sound writes a "Debug: Playing sound" line to the log, and
    // clicks_heard depends on those lines.
    g_report_sound = 1;
  }
  void TearDown() override {
    g_report_sound = 0;
    // SpellListText swaps in a recorder. Putting the real function back here keeps later tests
    // from drawing into that recorder.
    g_glyph_blit = blit_glyph_from_sheet;
    qtest::PartyInWindow::TearDown();
  }

  static int count_lines(const std::string& text) {
    int n = 0;
    // text is a std::string, so == compares contents and not pointers, and a log line counts when
    // it matches as a whole.
    for (const char* line : g_log_lines) n += text == line;
    return n;
  }
  // A running total, so a test reads it before and after a click and compares the two.
  static int clicks_heard() { return count_lines("Debug: Playing sound 16"); }
  static void click_box(screen_rect r) {
    // -1 stands for no key, so the point decides. The entry and button boxes are relative to the
    // window, which is why the midpoint is passed without adding the window's origin.
    click_spell_choice_window(-1, static_cast<int16_t>((r.left + r.right) / 2),
                              static_cast<int16_t>((r.top + r.bottom) / 2));
  }
  static void pick(int16_t entry) { click_box(g_spell_choice_rects[entry]); }
  // The action bar's quick-use button 7..14 pressed by its key.
  static void press_quick_use(int16_t button) {
    // Refreshed before the press so that the bar shows the slot as it is now; one test presses the
    // same button before and after filling its slot.
    update_action_bar_icons();
    click_action_bar(button, 0, 0);
  }
};

TEST_F(SpellChoice, AnEmptyQuickUseButtonOpensTheWindowForItsSlot) {
  make_caster(0, true);
  // Buttons 7 to 14 stand for slots 0 to 7, so button 9 opens the window for slot 9 - 7 = 2.
  press_quick_use(9);
  EXPECT_EQ(g_ui_state, kUiSpellChoice);
  EXPECT_EQ(g_spell_choice_slot, 2);
  EXPECT_EQ(g_spell_choice_selected, -1);
  // The large screen, centred in the 1024 x 768 window.
  const screen_rect r = get_window_rect(kWinSpellChoice);
  // The window is 608 high and 697 wide: (768 - 608) / 2 = 80, and (1024 - 697) / 2 = 163 once the
  // half pixel is dropped.
  EXPECT_EQ(r.top, 80);
  EXPECT_EQ(r.left, 163);
  EXPECT_EQ(r.bottom, 688);
  EXPECT_EQ(r.right, 860);
}

// ---- Picking entries ----

struct PickCase {
  // Ends up in the test's name, where GoogleTest accepts letters, digits and underscores but no
  // spaces.
  const char* name;
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  void (*set_up)();
  int16_t entry;
  bool taken;
};

class SpellChoicePicks : public SpellChoice, public ::testing::WithParamInterface<PickCase> {};

TEST_P(SpellChoicePicks, TakesOnlyWhatTheCasterCanUse) {
  const PickCase& c = GetParam();
  c.set_up();
  open_spell_choice(0);
  // No case in the table picks entry 5, so a refused click shows as 5 left standing and an
  // accepted one as a change.
  g_spell_choice_selected = 5;  // an earlier pick
  const int heard = clicks_heard();
  pick(c.entry);
  EXPECT_EQ(g_spell_choice_selected, c.taken ? c.entry : 5);
  // An accepted pick plays the click sound once; a refused one is silent.
  EXPECT_EQ(clicks_heard(), heard + (c.taken ? 1 : 0));
  EXPECT_EQ(g_ui_state, kUiSpellChoice);
}

// Entries number the whole list, headings included. Entry 0 heads the mage spells, and entries 1
// to 25 are mage spells 0 to 24 (entry - 1). Priest spells start at entry 27, which is spell 25
// (entry - 2), and entry 51 is spell 49. Entry 52 heads the disciplines, and 53 to 64 are
// disciplines 0 to 11 (entry - 53).
const PickCase kPickCases[] = {
    {"KnownMageSpell", [] { make_caster(0, true); }, 3, true},
    {"LastMageSpell", [] { make_caster(0, true); }, 25, true},
    {"PriestSpellAMageDoesNotKnow", [] { make_caster(0, true); }, 27, false},
    {"KnownPriestSpell", [] { make_caster(0, false); }, 51, true},
    {"MageSpellAPriestDoesNotKnow", [] { make_caster(0, false); }, 1, false},
    {"DisciplineOfAFighter", [] { make_fighter(0); }, 53, true},
    {"LastDisciplineOfAFighter", [] { make_fighter(0); }, 64, true},
    {"DisciplineBeyondTheSkill", [] { g_chars[0].stats_acquired[4] = 1; }, 64, false},
    {"DisciplineWhileFatigued", [] { make_fighter(0); g_chars[0].statuses[kFatigue] = 3; }, 53, false},
    {"HeadingOfAKnownSchool", [] { make_caster(0, true); }, 0, false},
    {"HeadingOfTheDisciplines", [] { make_fighter(0); }, 52, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, SpellChoicePicks, ::testing::ValuesIn(kPickCases),
                         [](const ::testing::TestParamInfo<PickCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(SpellChoice, TheCasterInCombatIsTheCurrentActor) {
  make_caster(1, false);
  g_game_mode = kModeCombat;
  // The actor and the active character differ on purpose: if the window used the wrong one, the
  // spell would land in character 0's slots or the pick would be refused.
  g_cur_actor = 1;
  g_active_char = 0;
  open_spell_choice(4);
  pick(27);
  EXPECT_EQ(g_spell_choice_selected, 27);
  click_box(kSpellChoiceOk);
  // Entry 27 less the two headings before it gives spell 25. The -1 expected for character 0 is an
  // empty slot.
  EXPECT_EQ(g_chars[1].quick_spells[4], 25);
  EXPECT_EQ(g_chars[0].quick_spells[4], -1);
}

// ---- Closing ----

struct CloseCase {
  const char* name;
  // True sends the Cancel key, false clicks the Cancel box; the outcome must be the same.
  bool by_key;
};

class SpellChoiceCancel : public SpellChoice, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(SpellChoiceCancel, LeavesTheSlotEmpty) {
  make_caster(0, true);
  press_quick_use(8);
  // Fatal on failure, because a pick and a Cancel prove nothing if the window did not open.
  ASSERT_EQ(g_ui_state, kUiSpellChoice);
  pick(3);
  ASSERT_EQ(g_spell_choice_selected, 3);
  if (GetParam().by_key)
    click_spell_choice_window(kSpellChoiceCancelKey, 0, 0);
  else
    click_box(kSpellChoiceCancel);
  EXPECT_EQ(g_ui_state, kUiNone);
  // A window that is not open has a rectangle whose right edge is 0, which is how these tests see
  // that it has closed.
  EXPECT_EQ(get_window_rect(kWinSpellChoice).right, 0);
  EXPECT_EQ(g_chars[0].quick_spells[1], -1);
  EXPECT_EQ(count_lines(kSetLine), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpellChoiceCancel,
                         ::testing::Values(CloseCase{"Click", false}, CloseCase{"Key", true}),
                         [](const ::testing::TestParamInfo<CloseCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(SpellChoice, OkWithNothingPickedClosesSilently) {
  make_caster(0, true);
  press_quick_use(7);
  // With the report off, a click sound adds no line, so g_log_next would move only for a message
  // from the window itself.
  g_report_sound = 0;
  const int before = g_log_next;
  click_box(kSpellChoiceOk);
  EXPECT_EQ(g_ui_state, kUiNone);
  EXPECT_EQ(get_window_rect(kWinSpellChoice).right, 0);
  EXPECT_EQ(g_chars[0].quick_spells[0], -1);
  EXPECT_EQ(g_log_next, before);
}

TEST_F(SpellChoice, OkStoresTheLastPickAndTheBarThenCastsIt) {
  make_caster(0, false);
  press_quick_use(7);
  pick(27);  // priest spell 25
  pick(28);  // priest spell 26
  click_spell_choice_window(kSpellChoiceOkKey, 0, 0);
  EXPECT_EQ(g_ui_state, kUiNone);
  // The second pick replaced the first: entry 28 - 2 = spell 26, where the first would have given
  // 25.
  EXPECT_EQ(g_chars[0].quick_spells[0], 26);
  EXPECT_EQ(count_lines(kSetLine), 1);

  // The slot is filled now, so the same press casts the spell and asks for its target instead of
  // opening the window.
  press_quick_use(7);
  EXPECT_EQ(g_ui_state, kUiTargetFriend);
  EXPECT_EQ(g_abil_in_use, 1);
  EXPECT_EQ(g_abil_user, 0);
  EXPECT_EQ(ability_used, g_spell_abilities[26]);
}

TEST_F(SpellChoice, OkStoresADisciplineAsItsCode) {
  make_fighter(0);
  press_quick_use(14);
  pick(58);  // discipline 5
  click_box(kSpellChoiceOk);
  // Disciplines share quick_spells with spells and are kept apart by adding 100: entry 58 - 53 =
  // 5, stored as 105. Button 14 is slot 7.
  EXPECT_EQ(g_chars[0].quick_spells[7], 105);
}

TEST_F(SpellChoice, OkForACasterNoLongerValidStoresNothing) {
  make_caster(0, true);
  press_quick_use(7);
  pick(3);
  // Changed between the pick and OK, so the character must be checked again when OK is pressed and
  // not just when the entry is picked.
  g_chars[0].creature_type = -1;  // gone from the party meanwhile
  click_box(kSpellChoiceOk);
  EXPECT_EQ(g_ui_state, kUiNone);
  EXPECT_EQ(g_chars[0].quick_spells[0], -1);
  EXPECT_EQ(count_lines(kSetLine), 0);
}

// ---- What the list shows ----

class SpellListText : public SpellChoice {
 protected:
  void SetUp() override {
    SpellChoice::SetUp();
    qtest::g_glyphs.clear();
    // From here on text is noted in g_glyphs instead of being drawn; SpellChoice's TearDown undoes
    // this.
    g_glyph_blit = qtest::record_glyph;
  }
  // The glyphs drawn inside the window-relative box of the window at origin, by colour.
  static int glyphs_in(screen_rect origin, screen_rect box, int16_t r, int16_t g, int16_t b) {
    // The box moves down by the window's top and right by its left, because glyphs are recorded in
    // screen coordinates. Top and left edges count as inside, bottom and right do not, so boxes
    // that touch cannot both claim a glyph.
    const screen_rect abs = offset_screen_rect(box, origin.top, origin.left);
    int n = 0;
    for (const qtest::Glyph& glyph : qtest::g_glyphs)
      if (glyph.r == r && glyph.g == g && glyph.b == b && glyph.dest.top >= abs.top &&
          glyph.dest.top < abs.bottom && glyph.dest.left >= abs.left && glyph.dest.left < abs.right)
        ++n;
    return n;
  }
  static screen_rect level_box(int16_t entry) {
    // The level stands 165 pixels to the right of the name, in a box of the same size, so it can
    // be counted apart from the name.
    return offset_screen_rect(g_spell_choice_rects[entry], 0, 165);
  }
};

TEST_F(SpellListText, TheSelectionColourMarksOnlyThePickedEntry) {
  make_caster(0, true);
  open_spell_choice(0);
  pick(3);
  const screen_rect origin = get_window_rect(kWinSpellChoice);
  draw_spell_choice_window(origin);
  EXPECT_GT(glyphs_in(origin, g_spell_choice_rects[3], 30, 5, 5), 0);
  // Counted over the whole window: if this equals the count inside entry 3's box, no other entry
  // has the selection colour. The check above rules out both being zero.
  int selected_glyphs = 0;
  for (const qtest::Glyph& glyph : qtest::g_glyphs)
    selected_glyphs += glyph.r == 30 && glyph.g == 5 && glyph.b == 5;
  EXPECT_EQ(selected_glyphs, glyphs_in(origin, g_spell_choice_rects[3], 30, 5, 5));
  // A known spell in the ordinary colour, an unknown one greyed.
  EXPECT_GT(glyphs_in(origin, g_spell_choice_rects[4], 3, 2, 1), 0);
  EXPECT_GT(glyphs_in(origin, g_spell_choice_rects[27], 18, 18, 18), 0);
  EXPECT_EQ(glyphs_in(origin, g_spell_choice_rects[27], 3, 2, 1), 0);
  // A discipline out of reach in its own grey.
  EXPECT_GT(glyphs_in(origin, g_spell_choice_rects[53], 15, 15, 15), 0);
}

TEST_F(SpellListText, LevelsOnlyForSpellsTheCharacterHas) {
  make_caster(0, true);
  g_chars[0].stats_acquired[40 + 2] = 2;  // mage spell 2 at level 2
  g_chars[0].stats_acquired[40 + 7] = 0;  // mage spell 7 not had
  // The window is not opened here. Drawing and counting use the same origin, so where it lies does
  // not matter.
  const screen_rect origin = get_window_rect(kWinSpellChoice);
  draw_spell_list(0, -1, origin);
  EXPECT_GT(glyphs_in(origin, level_box(3), 3, 2, 1), 0);
  EXPECT_EQ(glyphs_in(origin, level_box(8), 3, 2, 1), 0);
}

TEST_F(SpellListText, TheTrainingSpellsPageShowsNoSelection) {
  make_caster(0, true);
  open_training_screen(kTrainingView, kUiNone, 0);
  g_training_mode = kTrainingViewSpells;
  // Opening the screen may have drawn text already, so the list is emptied to leave just the page
  // under test.
  qtest::g_glyphs.clear();
  draw_training_screen(get_window_rect(kWinTraining));
  int mage_names = 0;
  for (const qtest::Glyph& glyph : qtest::g_glyphs) {
    EXPECT_FALSE(glyph.r == 30 && glyph.g == 5 && glyph.b == 5);
    mage_names += glyph.r == 3 && glyph.g == 2 && glyph.b == 1;
  }
  // Without this the test would also pass on a page that drew no text at all.
  EXPECT_GT(mage_names, 0);
}

// ---- One page read back ----

class SpellChoicePixels : public SpellChoice {
 protected:
  void SetUp() override {
    SpellChoice::SetUp();
    // Pictures made here, so the page does not change with the sample art: every pixel its own
    // colour by position, and a striped glyph sheet of the font's size.
    qtest::install_picture(g_picture_slots[128], 1000, 950, [](int x, int y) { return rgb(x & 255, y & 255, 90); });
    qtest::install_picture(g_picture_slots[132], 720, 720,
            [](int x, int y) { return rgb((x * 3) & 255, 200, (y * 5) & 255); });
    // Pixels whose x + y divides by 3 are black, such as (1, 2), and the rest white, which gives
    // diagonal stripes.
    qtest::install_picture(g_font_sheet, 513, 480, [](int x, int y) { return (x + y) % 3 ? rgb(255, 255, 255) : rgb(0, 0, 0); });
    g_shape_graphic = new kit::KGraphic();
  }
  void TearDown() override {
    // Addresses of the globals, not copies of them, so that each pointer can be cleared after its
    // picture is deleted and nothing is left dangling.
    for (kit::KGraphic** p : {&g_picture_slots[128], &g_picture_slots[132], &g_font_sheet, &g_shape_graphic}) {
      delete *p;
      *p = nullptr;
    }
    SpellChoice::TearDown();
  }
};

TEST_F(SpellChoicePixels, APageWithAPickIsDrawnAsBefore) {
  make_caster(0, true);
  g_chars[0].stats_acquired[40 + 2] = 2;
  g_chars[0].stats_acquired[4] = 1;  // the first discipline only
  open_spell_choice(0);
  pick(3);
  kit::window()->set_view(0, 0, true);
  draw_spell_choice_window(get_window_rect(kWinSpellChoice));
  const std::vector<uint32_t> frame = qtest::presented_frame(1024, 768);
  // The hash covers the whole frame, so a change anywhere on the page shows up. On failure the new
  // value is printed in hexadecimal.
  EXPECT_EQ(fnv1a(frame), 0x617791cbd8292150ull) << std::hex << fnv1a(frame);
}

}  // namespace
