/*
 * Draws texts straight over the game view and keeps the state that lets them fade. The setters
 * store text, state and fade; step_cutscene_text_fades moves the cutscene fades on, while the
 * terrain string's fade advances inside its own drawing and so counts draws, not game steps.
 * draw_world_overlays goes from the cutscene lines to the skip hint, the caption and the letters,
 * and stops early when a modal screen or a cutscene rules out the rest. draw_tab_labels runs on
 * its own and picks its characters through labelled.
 */
#include "ui/screen_overlays.h"

#include <cstdio>
#include <cstring>

#include "rules/threat_memory.h"
#include "shell/ambient_effects.h"
#include "shell/drawing.h"
#include "shell/frame_draw.h"  // g_cutscene_mode, g_cutscene_skip
#include "shell/game_area.h"
#include "shell/map_clicks.h"  // g_target_letters
#include "shell/startup.h"     // g_window_rect
#include "ui/same_string.h"
#include "ui/text_draw.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/map_geometry.h"
#include "world/map_objects.h"
#include "world/session_state.h"
#include "world/utilities.h"
#include "world/who.h"

char g_cutscene_lines[kCutsceneLines][kCutsceneLineBytes];
// State decides whether a line is drawn, the fade alone how strongly, so a line in the shown state
// with fade 0 is still fully transparent.
int16_t g_cutscene_line_states[kCutsceneLines] = {0, 0, 0};
int16_t g_cutscene_line_fades[kCutsceneLines] = {0, 0, 0};
char g_terrain_string[kTerrainStringBytes];
location g_terrain_string_loc = {0, 0};
int16_t g_terrain_string_radius = 0;
int16_t g_terrain_string_shown = 0;

namespace {

constexpr int16_t kFadeStep = 2;
constexpr float kCaptionAlpha = 0.75f;
constexpr int16_t kLabelMargin = 15;   // names closer to the window's edge are not shown
constexpr int32_t kLabelRange = 2560;  // 10 squares
constexpr int16_t kLabelSize = 10;     // the label size (15 with the large-text setting)

bool line_in_range(int16_t line) { return line >= 0 && line < kCutsceneLines; }

void draw_cutscene_lines(const screen_rect& bar) {
  const screen_rect& area = g_game_area_rect;
  for (int i = 0; i < kCutsceneLines; ++i) {
    if (g_cutscene_line_states[i] <= 0 || g_cutscene_lines[i][0] == '\0') continue;
    set_draw_alpha(static_cast<float>(g_cutscene_line_fades[i]) / kCutsceneFadeFull);
    draw_outlined_text(kTextCentred, 24, g_cutscene_lines[i], 0,
                       make_screen_rect(area.top + 25 + 30 * i, bar.left + 200, area.top + 225 + 30 * i,
                            bar.right - 200));
  }
  // The draw alpha stays set between calls, so it goes back to 1 here or whatever is drawn next
  // would be faded too.
  set_draw_alpha(1.0f);
}

void draw_terrain_string(const screen_rect& bar) {
  // A square is 256 units wide and 128 is its middle; a radius of 3 squares hides the caption from
  // a distance of 768 units on.
  const int32_t cx = g_terrain_string_loc.x * 256 + 128, cy = g_terrain_string_loc.y * 256 + 128;
  if (party_dist(cx, cy) >= g_terrain_string_radius * 256) {
    g_terrain_string[0] = '\0';  // left behind: it never shows again until set anew
    return;
  }
  // Estimates the extra lines at 50 characters each, to start the text higher: 120 characters give
  // 2, so the top lies 35 + 30 = 65 pixels above the bar.
  const int lines = static_cast<int>(strnlen(g_terrain_string, kTerrainStringBytes)) / 50;
  const screen_rect text = make_screen_rect(bar.top - 35 - 15 * lines, bar.left + 200, bar.top - 10, bar.right - 200);
  // This pass at alpha 0 shows nothing; it is there to get g_text_height for this text, which the
  // frame needs before the visible text is drawn over it.
  set_draw_alpha(0.0f);
  draw_text_in_rect(kTextWrapped, g_terrain_string, 15, 31, 31, 31, text);
  set_draw_alpha(1.0f);
  const screen_rect frame = make_screen_rect(text.top - 4, text.left - 4, text.top + g_text_height + 12, bar.right - 196);
  fill_rect(frame, 0, 0, 0, kCaptionAlpha);
  frame_rect(frame, 31, 31, 31, kCaptionAlpha);
  // Only the text fades in; the frame has its full strength from the first draw. The text goes
  // from 0 to 100 in steps of 10, one per draw.
  set_draw_alpha(g_terrain_string_shown / 100.0f);
  draw_text_in_rect(kTextWrapped, g_terrain_string, 15, 31, 31, 31, text);
  set_draw_alpha(1.0f);
  // True for the first draw of a text only, since the counter leaves 0 just below; the sparkles
  // thus start once per caption.
  if (g_terrain_string_shown == 0) {
    const screen_rect raised = make_screen_rect(text.top - 14, text.left, text.bottom - 14, text.right);
    add_screen_sparkles(30, 15, 10, 10, 40, 6, 9, raised);
    add_screen_sparkles(30, 15, -10, 10, 40, 6, 9, raised);
  }
  if (g_terrain_string_shown < 100) g_terrain_string_shown = static_cast<int16_t>(g_terrain_string_shown + 10);
}

// The letter with its top 10 pixels above the middle of the screen box.
void draw_letter(int i, const screen_rect& box) {
  const char letter[2] = {static_cast<char>('a' + i), '\0'};
  const int middle = (box.top + box.bottom) / 2;
  // For a box from 100 to 140 the middle is 120 and the offset is 100 - 110 = -10.
  draw_text_bubble(letter, static_cast<int16_t>(box.top - (middle - 10)), 0, kLabelSize, box);
}

void draw_target_letters() {
  const int16_t state = g_ui_state;
  // In these states the letters stand for character slots; in kUiUseLetter they stand for map
  // objects.
  const bool characters =
      state == kUiTargetCreature || state == kUiTargetSpaceLetters || state == kUiAskLetter;
  if (!characters && state != kUiUseLetter) return;
  for (int i = 0; i < kTargetLetters; ++i) {
    const int16_t target = g_target_letters[i];
    if (characters) {
      if (char_slot_ok(target)) draw_letter(i, g_chars[target].pos.screen_box);
    } else if (target >= kWhoObjectBase && target < kWhoObjectBase + kMapObjects) {
      // Object targets are stored as kWhoObjectBase plus the index; the range test above keeps the
      // index within g_map_objects.
      const map_object_record& obj = g_map_objects[target - kWhoObjectBase];
      if (object_ok(obj)) draw_letter(i, obj.pos.screen_box);
    }
  }
}

bool labelled(int16_t slot) {
  const char_record& ch = g_chars[slot];
  if (ch.creature_type < 0) return false;
  // Health 0 still gets a label; only a party member below 0 loses it.
  if (slot < kPartySlots && ch.health < 0) return false;
  if (g_game_mode == kModeOutdoors && slot >= kPartySlots) return false;
  const screen_rect& box = ch.pos.screen_box;
  const screen_rect& w = g_window_rect;
  // The whole box must lie inside the margin, so a figure partly off the window gets no name.
  if (box.left < w.left + kLabelMargin || box.top < w.top + kLabelMargin ||
      box.right > w.right - kLabelMargin || box.bottom > w.bottom - kLabelMargin)
    return false;
  return party_can_see_char(slot) && party_dist_to_rect(ch.pos.box) <= kLabelRange;
}

}  // namespace

void set_cutscene_text(const char* text, int16_t line) {
  if (!line_in_range(line)) return;
  // A null text counts as empty and hides the line; a longer one is cut to kCutsceneLineBytes - 1
  // characters.
  std::snprintf(g_cutscene_lines[line], kCutsceneLineBytes, "%s", text == nullptr ? "" : text);
  g_cutscene_line_states[line] = g_cutscene_lines[line][0] != '\0' ? kCutsceneShown : kCutsceneHidden;
}

// Fading out leaves the fade as it is, so a line caught halfway through fading in goes down from
// there without a jump.
void set_cutscene_text_vis(int16_t line, int16_t state) {
  if (!line_in_range(line)) return;
  g_cutscene_line_states[line] = state;
  if (state == kCutsceneShown) g_cutscene_line_fades[line] = kCutsceneFadeFull;
  if (state == kCutsceneFadingIn) g_cutscene_line_fades[line] = 0;
}

void step_cutscene_text_fades() {
  for (int i = 0; i < kCutsceneLines; ++i) {
    int16_t& fade = g_cutscene_line_fades[i];
    int16_t& state = g_cutscene_line_states[i];
    if (state == kCutsceneFadingOut) {
      const int16_t before = fade;
      fade = static_cast<int16_t>(fade > kFadeStep ? fade - kFadeStep : 0);
      // Tests the value before the step: going from 2 to 0 hides the line in that same step, not
      // one later.
      if (before < 3) state = kCutsceneHidden;
    } else if (state == kCutsceneFadingIn) {
      fade = static_cast<int16_t>(fade + kFadeStep < kCutsceneFadeFull ? fade + kFadeStep : kCutsceneFadeFull);
      if (fade == kCutsceneFadeFull) state = kCutsceneShown;
    }
  }
}

void set_terrain_string(int16_t radius, const char* text, int32_t x, int32_t y) {
  g_terrain_string_radius = radius;
  g_terrain_string_loc = {x, y};
  // Radius and square are already updated, so repeating the same text can move the caption without
  // restarting its fade. Once the party has left, the stored text is empty, and the same text
  // counts as new.
  if (same_string(text, g_terrain_string)) return;
  std::snprintf(g_terrain_string, kTerrainStringBytes, "%s", text == nullptr ? "" : text);
  g_terrain_string_shown = 0;
}

void draw_world_overlays(screen_rect bar) {
  if (is_modal_screen_open()) return;
  draw_cutscene_lines(bar);
  if (g_cutscene_skip) {
    const screen_rect& area = g_game_area_rect;
    draw_outlined_text(kTextOneLine, 16, "   Press Escape to skip scene.", 0,
                       make_screen_rect(area.bottom - 36, area.left, area.bottom, area.right));
  }
  // During a cutscene the caption is neither drawn nor checked for distance, so its text and fade
  // wait unchanged.
  if (g_cutscene_mode) return;
  if (g_terrain_string[0] != '\0') draw_terrain_string(bar);
  draw_target_letters();
}

void draw_tab_labels() {
  for (int16_t slot = 0; slot < kCharSlots; ++slot) {
    if (!labelled(slot)) continue;
    const char_record& ch = g_chars[slot];
    char name[sizeof ch.name + 1];
    // The name field may be full without a terminating zero, so the length is bounded by the field
    // and the buffer has one byte more.
    std::snprintf(name, sizeof name, "%.*s", static_cast<int>(strnlen(ch.name, sizeof ch.name)), ch.name);
    // Party members use scheme 0; others use 2 from attitude 10 up and 3 at 9 or below.
    const int16_t scheme = slot < kPartySlots ? 0 : (ch.attitude > 9 ? 2 : 3);
    draw_text_bubble(name, -15, scheme, kLabelSize, ch.pos.screen_box);
  }
  const screen_rect& a = g_game_area_rect;
  struct compass_word {
    const char* text;
    screen_rect where;
  };
  // The words stand in the corners because the map's directions run diagonally on the screen:
  // north is towards the top right.
  const compass_word words[] = {
      {"West", make_screen_rect(a.top + 12, a.left + 12, a.top + 32, a.left + 72)},
      {"North", make_screen_rect(a.top + 12, a.right - 72, a.top + 32, a.right - 12)},
      {"East", make_screen_rect(a.bottom - 32, a.right - 72, a.bottom - 12, a.right - 12)},
      {"South", make_screen_rect(a.bottom - 32, a.left + 12, a.bottom - 12, a.left + 72)},
  };
  for (const compass_word& w : words) draw_text_in_rect(kTextWrapped, w.text, 18, 31, 31, 31, w.where);
}

KEEP_SESSION_STATE(g_cutscene_line_fades, g_cutscene_line_states, g_cutscene_lines,
                   g_terrain_string, g_terrain_string_loc, g_terrain_string_radius,
                   g_terrain_string_shown);
