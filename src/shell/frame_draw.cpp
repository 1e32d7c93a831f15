/*
 * Puts together each frame and owns the interface pictures it draws from. draw_frame paints from
 * back to front: the title or the world first, then windows, markers, labels, sparkles and the
 * cursor, and presents the window last. The world pass draws terrain and instances, then the
 * hovered character or object once more. Pictures live in g_picture_slots, indexed by picture
 * number; load_interface_picts must fill the slots before drawing code can use them.
 */
#include "shell/frame_draw.h"

#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"
#include "shell/ambient_effects.h"
#include "shell/creature_draw.h"
#include "shell/drawing.h"
#include "shell/frame_loop.h"
#include "shell/game_area.h"
#include "shell/instance_list.h"
#include "shell/keys.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "shell/terrain_draw.h"
#include "shell/world_draw.h"
#include "ui/action_bar.h"
#include "ui/cursor.h"
#include "ui/hint_callouts.h"
#include "ui/mouseover.h"
#include "ui/screen_layout.h"
#include "ui/screen_overlays.h"
#include "ui/screens.h"
#include "ui/title_screen.h"
#include "ui/text_draw.h"
#include "ui/window_frames_draw.h"
#include "ui/window_slots.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/map_geometry.h"
#include "world/map_objects.h"
#include "world/pictures.h"
#include "world/session_state.h"
#include "world/sight.h"
#include "world/utilities.h"

uint8_t g_cutscene_skip = 0;
// The slots own their graphics: whoever empties or refills one has to delete the old picture
// first.
kit::KGraphic* g_picture_slots[kPictureSlots] = {};

namespace {

// The off-screen marker pointing at a box outside the game area: its cell index and its
// rectangle, moved inside the area.
void offscreen_marker(screen_rect box, int16_t& index, screen_rect& rect) {
  const screen_rect& area = g_game_area_rect;
  const int32_t m = (box.left + box.right) / 2, o = (box.top + box.bottom) / 2;
  // Rectangles relative to the area's top-left corner.
  const int32_t bottom = area.bottom - area.top, right = area.right - area.left;
  const int32_t rm = m - area.left, ro = o - area.top;
  int32_t r[4];
  const auto set = [&r](int32_t t, int32_t l, int32_t b, int32_t rt) {
    r[0] = t;
    r[1] = l;
    r[2] = b;
    r[3] = rt;
  };
  // The corners have to be tested before the sides, since the side tests below look at fewer
  // limits and would catch them too.
  if (m < area.left && o < area.top) {
    index = 1, set(0, 0, 32, 42);
  } else if (m < area.left && o > area.bottom) {
    index = 3, set(bottom - 32, 0, bottom, 42);
  } else if (m > area.right && o > area.bottom) {
    index = 5, set(bottom - 32, right - 42, bottom, right);
  } else if (m > area.right && o < area.top) {
    index = 7, set(0, right - 42, 32, right);
  } else if (o < area.top) {
    index = 0, set(0, rm - 21, 32, rm + 21);
  } else if (m >= area.left && o <= area.bottom) {
    // Centres above the area are already handled, so this means the right side. It would also
    // accept a centre inside the area, so the caller must pass only boxes that lie outside.
    index = 6, set(ro - 16, right - 42, ro + 16, right);
  } else if (m >= area.left) {
    index = 4, set(bottom - 32, rm - 21, bottom, rm + 21);
  } else {
    index = 2, set(ro - 16, 0, ro + 16, 42);
  }
  rect = {static_cast<int16_t>(r[0] + area.top), static_cast<int16_t>(r[1] + area.left),
          static_cast<int16_t>(r[2] + area.top), static_cast<int16_t>(r[3] + area.left)};
  // Near a corner a side marker can stick out: a centre 5 pixels from the left edge would start at
  // -16. This pushes it back in.
  rect = move_screen_rect_inside(rect, area);
}

// The visibility test is about sight and not the screen, so a marker only gives away characters
// the party can already see.
bool hostile_marker_wanted(const char_record& ch) {
  return char_record_present(ch) && ch.attitude > 9 && box_is_visible(0, ch.pos.box);
}

}  // namespace

// ---- The frame ----

void draw_frame() {
  const screen_rect& w = g_window_rect;
  g_view_center = {(w.left + w.right) / 2, (w.top + w.bottom) / 2};
  kit::KWindow* window = kit::window();
  // The other branch sets a zero offset explicitly, so no shake remains in the view after the
  // graphics level changes.
  if (g_settings.graphics_level == 0)
    window->set_view(static_cast<float>(g_shake_offset.x), static_cast<float>(g_shake_offset.y), true);
  else
    window->set_view(0, 0, true);
  layout_game_panels();
  // Starts the frame with an empty mouseover; draw_mouseover comes after the windows so that it
  // lies above them.
  begin_mouseover(nullptr, nullptr, 0, 0);
  if (g_game_mode == kModeTitle) {
    draw_title_screen();
  } else if (in_game_mode()) {
    update_action_bar_icons();
    draw_world();
  }
  if (g_game_mode >= kModeOutdoors && g_game_mode <= kModeLastPlay) {
    const screen_rect& area = g_game_area_rect;
    draw_screen_border(0.5f, area,
                       {0, 0, static_cast<int16_t>(area.bottom - area.top),
                        static_cast<int16_t>(area.right - area.left)});
  }
  draw_windows();
  draw_offscreen_markers();
  // Either the name labels or the hint callouts are shown, never both in one frame.
  if (g_show_names)
    draw_tab_labels();
  else
    draw_hint_callouts();
  draw_screen_sparkles();
  draw_mouseover();
  draw_cursor();
  if (g_show_fps) {
    char text[32];
    std::snprintf(text, sizeof text, "FPS: %d", g_fps);
    const screen_rect& area = g_game_area_rect;
    draw_text_in_rect(kTextOneLine, text, 12, 31, 31, 31,
                      {static_cast<int16_t>(area.top + 5), static_cast<int16_t>(area.left + 5),
                       static_cast<int16_t>(area.top + 20), static_cast<int16_t>(area.left + 200)});
  }
  window->present();
}

void draw_world() {
  draw_terrain();
  draw_instances();
  const int16_t who = g_hover_who;
  if (who >= 0 && who < kCharSlots) {
    // The hovered one is drawn again after all instances, brightened, so it stays visible when
    // something stands in front of it.
    g_draw_tint = {2.0f, 2.0f, 2.0f};
    draw_char(who, 1);
  } else if (who >= 1000 && who < 1000 + kMapObjects) {
    set_draw_tint(31, 31, 31);
    draw_object(g_map_objects[who - 1000], 1);
  }
}

void draw_offscreen_markers() {
  // Markers belong to town and combat play only and are left out while a modal screen is up.
  if ((g_game_mode != kModeTown && !is_combat()) || g_ui_state >= kUiFirstModal) return;
  const screen_rect& area = g_game_area_rect;
  for (int16_t ch = 0; ch < kCharSlots; ++ch) {
    const char_record& rec = g_chars[ch];
    if (!hostile_marker_wanted(rec)) continue;
    const screen_rect box = rec.pos.screen_box;
    // The comparisons are strict, so a box that merely touches the edge of the area counts as
    // outside and gets a marker.
    if (box.left < area.right && area.left < box.right && area.top < box.bottom &&
        box.top < area.bottom)
      continue;
    int16_t index = 0;
    screen_rect rect{};
    offscreen_marker(box, index, rect);
    // The eight markers lie in two rows of four, in cells of 42 by 32 with a one-pixel gap: index
    // 6 starts at top 573, left 87.
    const int16_t top = static_cast<int16_t>(540 + (index / 4) * 33);
    const int16_t left = static_cast<int16_t>(1 + (index % 4) * 43);
    draw_graphic(g_picture_slots[133],
                 {top, left, static_cast<int16_t>(top + 32), static_cast<int16_t>(left + 42)},
                 rect, kBlitTinted, 0, 0);
  }
  // With g_show_names on, draw_frame calls draw_tab_labels instead, so the hovered character's
  // label is drawn here only when it is off.
  if (!g_show_names && g_hover_who >= 0 && g_hover_who < kCharSlots) {
    const char_record& rec = g_chars[g_hover_who];
    if (char_record_present(rec) && box_is_visible(0, rec.pos.box)) draw_char_labels(g_hover_who);
  }
}

screen_rect tile_screen_box(int32_t x, int32_t y) {
  const location p = world_to_screen(x * 256 + 256, y * 256 + 256, x, y);
  // The box is 64 wide and 44 high, the size of an overlay field cell. A ground point at (100,
  // 200) gives left 69, right 133, top 157 and bottom 201. draw_spreading_field adds the 43 back,
  // so the two must change together.
  return {static_cast<int16_t>(p.y - 43), static_cast<int16_t>(p.x - 31),
          static_cast<int16_t>(p.y + 1), static_cast<int16_t>(p.x + 33)};
}

// ---- Interface pictures ----

namespace {

// How start-up loads an interface picture: into its slot as it is (a filled slot is an error),
// after freeing what the slot holds, or only into an empty slot.
enum class interface_load { plain, replace, if_empty };
struct interface_pict {
  int16_t n;
  interface_load how;
  bool essential;  // the game cannot start without it
};
constexpr interface_pict kInterfacePicts[] = {
    {128, interface_load::plain, true},     {132, interface_load::replace, true},
    {136, interface_load::replace, true},   {133, interface_load::replace, true},
    {137, interface_load::if_empty, false}, {147, interface_load::plain, true},
    {146, interface_load::plain, true},     {135, interface_load::if_empty, false},
    {148, interface_load::plain, false},    {149, interface_load::plain, false},
    {162, interface_load::if_empty, false}, {163, interface_load::if_empty, false}};

}  // namespace

bool load_interface_picts() {
  for (const interface_pict& pict : kInterfacePicts) {
    kit::KGraphic*& slot = g_picture_slots[pict.n];
    if (pict.how == interface_load::replace) {
      delete slot;
      // Cleared after the delete so that the load finds an empty slot and no stale pointer is left
      // if it fails.
      slot = nullptr;
    }
    if (pict.how == interface_load::if_empty && slot != nullptr) continue;
    // The first essential picture that fails ends the loading, with the earlier ones left in their
    // slots. Failure of any other picture is passed over.
    if (!load_pict(slot, pict.n) && pict.essential) return false;
  }
  return true;
}

// Built from the same table as the loader, so the list also holds the pictures that are not
// essential.
std::vector<int16_t> interface_pict_numbers() {
  std::vector<int16_t> numbers;
  for (const interface_pict& pict : kInterfacePicts) numbers.push_back(pict.n);
  return numbers;
}

KEEP_SESSION_STATE(g_cutscene_skip);
// Frees all pictures and nulls their slots, so that none is deleted twice and a later plain load
// finds its slot empty.
KEEP_LOADED_STATE([] {
  for (kit::KGraphic*& picture : g_picture_slots) {
    delete picture;
    picture = nullptr;
  }
});
