// The notebook's control panels (pages 7..13): one drawing and one click routine over the panel
// tables. A press takes effect at once on the stuff-done flags and the town's terrain; the town
// handlers read them when the party acts elsewhere in the town.
#include <cstdio>

#include "encounters/encounter_helpers.h"
#include "encounters/specials.h"
#include "platform/platform.h"
#include "shell/frame_draw.h"
#include "shell/sound.h"
#include "ui/notebook.h"
#include "ui/notebook_panel_tables.h"
#include "ui/notebook_pages.h"
#include "ui/text_draw.h"
#include "world/map_geometry.h"
#include "world/party_record.h"
#include "world/pictures.h"
#include "world/placement.h"
#include "world/session_state.h"
#include "world/town_setup.h"

char g_control_panel_status[kPanelStatusBytes] = "";

namespace {

using namespace panel_table;

constexpr int16_t kBackgroundPicture = 134;
constexpr int16_t kFacePicture = 133;
constexpr int16_t kTextSize = 16;
constexpr int16_t kBlock = 186;  // the sliding blocks' terrain
constexpr int16_t kFirstBlockRow = 14, kLastBlockRow = 18;

// Owned here: draw_control_panel_background loads it on the first draw and
// free_control_panel_background deletes it, so it stays null until a panel is drawn.
kit::KGraphic* g_background = nullptr;
bool g_background_failed = false;  // not tried again until the window closes

// Turns a page number into an index in kPanels, so the table's order must follow the page order:
// the third panel page gives index 2, the sliding blocks. A page outside the panels gives nullptr,
// which the callers take as nothing to do.
const panel* panel_of(int16_t page) {
  const int index = page - kNotebookFirstPanelPage;
  if (index < 0 || index >= kControlPanels) return nullptr;
  return &kPanels[index];
}

bool holds(const condition& c) {
  const int v = get_sdf(c.row, c.col);
  switch (c.kind) {
    case test::kAlways: return true;
    case test::kFlagIs: return v == c.value;
    case test::kFlagIsNot: return v != c.value;
    case test::kFlagAbove: return v > c.value;
    case test::kFlagsAllSet:
      // Here value is the last column, included in the check: all_set(55, 23, 29) looks at seven
      // flags and fails at the first zero.
      for (int16_t col = c.col; col <= c.value; ++col)
        if (get_sdf(c.row, col) == 0) return false;
      return true;
  }
  return false;
}

// The block of two squares cycles through rows 14..18 of the column, one row down a press (the
// row after 18 is 14); a column without the block's top in rows 14..17 stays as it is.
void slide_block(int16_t x) {
  auto next = [](int16_t y) { return y == kLastBlockRow ? kFirstBlockRow : static_cast<int16_t>(y + 1); };
  // The wrapped block has to be ruled out first. The loop below takes the first block square from
  // the top as the block's upper half, so with squares at 18 and 14 it would clear 14, fill 15 and
  // 16 and leave 18 standing, making three squares.
  if (get_terrain_at(x, kFirstBlockRow) == kBlock && get_terrain_at(x, kFirstBlockRow + 1) == 0) {
    // The block stands at rows 18 and 14.
    set_terrain(0, x, kLastBlockRow, 0);
    set_terrain(0, x, kFirstBlockRow, kBlock);
    set_terrain(0, x, kFirstBlockRow + 1, kBlock);
    return;
  }
  // With the top at 17, row 17 is cleared, 18 is set again and next(18) gives 14, which is the
  // wrapped position handled above.
  for (int16_t y = kFirstBlockRow; y < kLastBlockRow; ++y) {
    if (get_terrain_at(x, y) != kBlock) continue;
    set_terrain(0, x, y, 0);
    set_terrain(0, x, next(y), kBlock);
    set_terrain(0, x, next(next(y)), kBlock);
    return;
  }
}

int16_t town_library() { return town_text_library(g_party.cur_zone); }

// The meaning of a, b, c and d depends on the op, as listed at panel_table::op. Message and status
// steps need a text, and a cycle step needs a non-zero c because it divides by it.
void carry_out(const step& s) {
  switch (s.what) {
    case op::kNone: return;
    case op::kSound: play_sound(s.a, 255); return;
    case op::kMessage:
      std::snprintf(g_notebook_message, sizeof g_notebook_message, "%s", s.text);
      return;
    case op::kStatus:
      std::snprintf(g_control_panel_status, sizeof g_control_panel_status, "%s", s.text);
      return;
    case op::kSetFlag: store_sdf(s.a, s.b, static_cast<uint8_t>(s.c)); return;
    case op::kSetFlags:
      for (int16_t col = s.b; col <= s.c; ++col) store_sdf(s.a, col, static_cast<uint8_t>(s.d));
      return;
    // Works on flags that hold 0 or 1; a 2 would be stored as 255.
    case op::kFlipFlag: store_sdf(s.a, s.b, static_cast<uint8_t>(1 - get_sdf(s.a, s.b))); return;
    case op::kCycleFlag:
      store_sdf(s.a, s.b, static_cast<uint8_t>((get_sdf(s.a, s.b) + 1) % s.c));
      return;
    case op::kTerrain: set_terrain(0, s.a, s.b, s.c); return;
    case op::kSlideBlock: slide_block(s.a); return;
    case op::kShowText: show_special_text(town_library(), s.a); return;
    case op::kShowTextPair: show_special_text_pair(town_library(), s.a, town_library(), s.b); return;
    case op::kHiddenGroup: activate_hidden_group(s.a); return;
    // Closing does not end the press: run_steps goes on with the remaining steps, and the alarm on
    // page 12 relies on this to show its dialog afterwards.
    case op::kClose: close_notebook(); return;
    case op::kPlaceDialog: show_special_dialog(nullptr, s.a, 1, 1, 0, 0, 0); return;
  }
}

// Conditions are read when each step is reached, so a step sees what earlier ones changed. That is
// why tables put the flag change last: on page 13 with flag (38, 8) at 0, loading shows text 59
// and only then sets the flag to 1.
void run_steps(std::span<const step> steps) {
  for (const step& s : steps) {
    // A button's steps fill a fixed array of kMaxSteps, and the unused rest are kNone.
    if (s.what == op::kNone) return;
    if (holds(s.when) && holds(s.also)) carry_out(s);
  }
}

const char* label_text(const label& l) {
  switch (l.kind) {
    case shows::kFixed: return l.texts[0];
    case shows::kBySet: return l.texts[get_sdf(l.row, l.col) != 0 ? 1 : 0];
    case shows::kByValue: {
      const int v = get_sdf(l.row, l.col);
      // Values past the given texts hit null entries, which draw_control_panel skips.
      return v < 4 ? l.texts[v] : nullptr;
    }
    case shows::kStatusLine: return g_control_panel_status;
  }
  return nullptr;
}

}  // namespace

void open_control_panel(int16_t page) {
  const panel* p = panel_of(page);
  if (p == nullptr) return;
  // The item index is checked before the party's count is read.
  const bool informed = p->opening_informed != nullptr && p->informed_item >= 0 &&
                        p->informed_item < kSpecItems &&
                        g_party.spec_items[p->informed_item] >= p->informed_count;
  std::snprintf(g_notebook_message, sizeof g_notebook_message, "%s",
                informed ? p->opening_informed : p->opening);
  // Written even for a panel without a status line, so that no text lingers from the panel opened
  // before.
  std::snprintf(g_control_panel_status, sizeof g_control_panel_status, "%s",
                p->status != nullptr ? p->status : "");
}

void draw_control_panel_background(draw_origin origin) {
  if (g_background == nullptr) {
    if (g_background_failed) return;
    g_background_failed = !load_pict(g_background, kBackgroundPicture);
    if (g_background_failed) return;
  }
  int16_t width = 0, height = 0;
  get_pict_size(g_background, width, height);
  draw_graphic_at(g_background, kBlitPlain, 0, origin, make_screen_rect(0, 0, height, width),
                  make_screen_rect(0, 0, 608, 697));
}

void draw_control_panel(int16_t page, draw_origin origin) {
  const panel* p = panel_of(page);
  if (p == nullptr) return;
  for (const button& b : p->buttons)
    draw_graphic_at(g_picture_slots[kFacePicture], kBlitPlain, 0, origin, p->face, b.rect);
  for (const label& l : p->labels) {
    const char* text = label_text(l);
    if (text == nullptr || text[0] == '\0') continue;
    draw_text_in_rect_at(text, l.mode, kTextSize, l.r, l.g, l.b, origin, l.rect);
  }
}

void click_control_panel(int16_t page, int16_t x, int16_t y) {
  const panel* p = panel_of(page);
  if (p == nullptr) return;
  for (const button& b : p->buttons) {
    // The first button under the point takes the click; a click beside the buttons runs no steps,
    // not even the shared ones.
    if (!point_in_rect(x, y, b.rect)) continue;
    run_steps(p->before);
    run_steps(b.steps);
    // These see the flags as the press left them: on page 10 the rune flips come first, so the
    // all-lit test counts the runes just lit.
    run_steps(p->after);
    return;
  }
}

void free_control_panel_background() {
  delete g_background;
  g_background = nullptr;
  g_background_failed = false;
}

KEEP_SESSION_STATE(g_control_panel_status);
KEEP_LOADED_OWNED(g_background);
KEEP_LOADED_STATE(g_background_failed);
