/*
 * Shows the outdoor map as a modal window: page pictures with story overlays, icons of discovered
 * places, quest markers and the party's position. Opening picks the page the party stands on, lays
 * it out, ties quest marks to places and loads the page pictures; drawing then repaints the whole
 * window each frame, while clicks turn the page or close the map. The page number and
 * g_world_map_area are the shared state: squares become pixels through both, so the layout has to
 * be redone after a page change and before anything is drawn. Overlays load when first needed, and
 * closing frees them together with the pages.
 */
#include "ui/world_map.h"

#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "script/text_libraries.h"
#include "shell/drawing.h"
#include "shell/frame_draw.h"
#include "shell/frame_loop.h"
#include "shell/sound.h"
#include "shell/startup.h"
#include "ui/confirm_dialog.h"
#include "ui/cursor.h"
#include "ui/mouseover.h"
#include "ui/text_draw.h"
#include "ui/window_slots.h"
#include "ui/world_map_tables.h"
#include "world/game_state.h"
#include "world/map_geometry.h"
#include "world/party_record.h"
#include "world/pictures.h"
#include "world/session_state.h"

int16_t g_world_map_page = 0;
screen_rect g_world_map_rect = kWorldMapStartRect;
uint8_t g_world_map_small = 0;
// Where the current page lies, relative to the window's top-left corner. Its top is negative for
// the wide pages on low windows, so code using it must not assume coordinates of 0 or more.
screen_rect g_world_map_area = {0, 0, 0, 0};
screen_rect g_world_map_close_rect = {0, 0, 0, 0};
// For each quest mark of the party, the place on the same square, or -1 when the mark lies on open
// ground. Filled when the map opens, so a mark added while it is open would not be matched until
// the next opening.
int16_t g_world_map_mark_towns[kQuestMarks] = {-1, -1, -1, -1, -1, -1, -1, -1,
                                               -1, -1, -1, -1, -1, -1, -1, -1};

static_assert(kWorldMapPlaces == kDiscoverablePlaces);

namespace {

constexpr int16_t kPagePictures[3] = {206, 207, 208};
constexpr int16_t kWidePageW = 980, kWidePageH = 700;  // pages 0 and 1 (and the empty page 3)
constexpr int16_t kValePageW = 360, kValePageH = 540;  // page 2
// Page 0 and 1 cover squares x 0..335 and y 0..239 or 240..479; page 2 x 336..431, y 336..479.
constexpr int32_t kWidePageSquaresX = 336, kWidePageSquaresY = 240;
constexpr int32_t kValeFirstX = 336, kValeFirstY = 336, kValeSquaresX = 96, kValeSquaresY = 144;

// Overlays that the story opens up, drawn over their page in this order while their flag of
// row 309 is set.
struct map_overlay {
  int16_t page;
  int16_t flag;
  int16_t picture;
};
constexpr int16_t kOverlayFlagRow = 309;
constexpr map_overlay kOverlays[] = {{0, 23, 215}, {0, 22, 214}, {0, 21, 212}, {0, 20, 210},
                                     {1, 21, 213}, {1, 20, 211}, {1, 19, 209}};
// A picture over the pages' unexplored corner while its flag (page 0: 22, page 1: 21) is 0.
constexpr int16_t kCornerPicture = 217;
constexpr screen_rect kCornerSource = {0, 0, 119, 235};
constexpr int16_t kCornerFlags[2] = {22, 21};

constexpr int16_t kBackPicture = 128, kButtonsPicture = 132, kPiecesPicture = 133;
constexpr screen_rect kQuestMarkerSource = {122, 238, 150, 266};
constexpr screen_rect kPartyMarkerSource = {79, 138, 119, 178};
constexpr int16_t kPlaceIcon = 8;  // the icon of a place that is no town
constexpr int16_t kQuestUnderWay = 2;
constexpr int16_t kCloseSound = 25;
constexpr int16_t kBoxWidth = 150;

kit::KGraphic*& pict(int16_t n) { return g_picture_slots[n]; }

// The slot is set back to null because open_world_map and overlay() load a picture only when its
// slot is null; a stale pointer would be drawn after its deletion.
void free_pict(int16_t n) {
  delete pict(n);
  pict(n) = nullptr;
}

// Overlays that could not be loaded are not tried again until the window closes: the map is
// drawn every frame, and a missing picture must not count as a failure each time.
bool g_overlay_missing[kPictureSlots] = {};

// Returns null when the picture cannot be loaded. The missing flag is tested before the load, so a
// failed picture costs one attempt per opening of the map.
kit::KGraphic* overlay(int16_t n) {
  if (pict(n) == nullptr && !g_overlay_missing[n] && !load_pict_file(n, pict(n), 0))
    g_overlay_missing[n] = true;
  return pict(n);
}

int16_t rect_height(screen_rect r) { return static_cast<int16_t>(r.bottom - r.top); }
int16_t rect_width(screen_rect r) { return static_cast<int16_t>(r.right - r.left); }

bool same_place(location a, location b) { return a.x == b.x && a.y == b.y; }

location place_of(int16_t n) { return {g_town_locations[n].x, g_town_locations[n].y}; }

bool quest_under_way(int16_t q) { return g_party.quest_status[q] == kQuestUnderWay; }

// A place the map shows with its own icon (a quest there is listed in its box).
bool place_shown(int16_t n) { return n >= 0 && g_town_locations[n].x >= 1 && is_location_discovered(n); }

// Fills point even when the square is not on the page, so callers use it only on true. Both parts
// of the {-1, 0} answer are compared, since a real point may have x = -1 at another height.
bool on_page(location square, location& point) {
  point = world_to_map_point(square.x, square.y);
  return !(point.x == -1 && point.y == 0);
}

// A 28-pixel square centred on p: for p = (100, 200) it spans x 86..114 and y 186..214. Drawing
// and the hover test use the same box, which keeps the sensitive area on the visible marker.
screen_rect marker_box(location p) {
  return make_screen_rect(p.y - 14, p.x - 14, p.y + 14, p.x + 14);
}

void blit(int16_t picture, screen_rect source, screen_rect origin, screen_rect rect) {
  draw_graphic_at(pict(picture), kBlitTinted, 0, origin_of(origin), source, rect);
}

// Starts the box of a marker when the pointer rests on it.
bool hovered(screen_rect origin, screen_rect box) {
  // The pointer is tested against the box at the window's origin, as the box is window-relative.
  // Callers add their text lines only after true, because only then has a box been started to
  // receive them.
  const draw_origin o = origin_of(origin);
  if (!mouse_in_rect(o, box)) return false;
  begin_mouseover(&box, &o, kMouseoverLeft, kBoxWidth);
  return true;
}

void add_large_line(const char* text) {
  add_mouseover_line(text);
  set_mouseover_large(1);
}

void add_quest_line(int16_t q) {
  if (q < 0 || q >= kQuests) return;
  char text[kTextStringBytes];
  // Each text library serves 200 quests, with the quests' lines three strings apart. Quest 250
  // therefore reads string 150 of library 17.
  get_text_string(static_cast<int16_t>(16 + q / 200), static_cast<int16_t>((q % 200) * 3), text);
  add_mouseover_line(text);
  set_mouseover_indent(6);
}

void add_marks_at(location spot) {
  for (int16_t k = 0; k < kQuestMarks; ++k)
    if (g_party.quest_mark_locs[k].x > 0 && same_place(g_party.quest_mark_locs[k], spot))
      add_quest_line(g_party.quest_mark_quests[k]);
}

// ---- Drawing ----

void draw_page(screen_rect origin) {
  const int16_t page = g_world_map_page;
  const screen_rect source = page == 2 ? make_screen_rect(0, 0, kValePageH, kValePageW)
                                       : make_screen_rect(0, 0, kWidePageH, kWidePageW);
  blit(kPagePictures[page], source, origin, g_world_map_area);
  // kCornerFlags has entries for pages 0 and 1 only, so page 2 must leave before it is indexed
  // below.
  if (page > 1) return;
  for (const map_overlay& o : kOverlays)
    if (o.page == page && get_sdf(kOverlayFlagRow, o.flag) != 0)
      draw_graphic_at(overlay(o.picture), kBlitTinted, 0, origin_of(origin), source, g_world_map_area);
  if (get_sdf(kOverlayFlagRow, kCornerFlags[page]) == 0) {
    const screen_rect a = g_world_map_area;
    // The target is 235 wide and 119 high like the source, so the corner piece is drawn unscaled,
    // 35 pixels in from the right edge and 20 down from the top.
    draw_graphic_at(overlay(kCornerPicture), kBlitTinted, 0, origin_of(origin), kCornerSource,
                    make_screen_rect(a.top + 20, a.right - 270, a.top + 139, a.right - 35));
  }
}

void draw_places(screen_rect origin) {
  for (int16_t n = 0; n < kDiscoverablePlaces; ++n) {
    location p;
    if (!is_location_discovered(n) || !on_page(place_of(n), p)) continue;
    const int16_t town = g_town_location_towns[n];
    // The range test comes before the table lookup: a place with no town, or a town number beyond
    // the table, gets the general icon instead of an index out of bounds.
    const int16_t k = town < 1 || town >= kWorldMapTowns ? kPlaceIcon : g_town_map_icons[town];
    // Icons sit five to a row in cells 39 pixels apart. Icon 8 is row 1, column 3, so its top is
    // 591 and its left 816; the 38-pixel picture is shrunk into the 28-pixel marker box.
    const int16_t top = static_cast<int16_t>(552 + 39 * (k / 5)), left = static_cast<int16_t>(699 + 39 * (k % 5));
    const screen_rect box = marker_box(p);
    blit(kBackPicture, make_screen_rect(top, left, top + 38, left + 38), origin, box);
    if (!hovered(origin, box)) continue;
    // One byte longer than the stored name and zeroed, so the text is terminated even when the
    // name fills its whole field.
    char name[sizeof g_town_locations[n].name + 1] = {};
    std::memcpy(name, g_town_locations[n].name, sizeof g_town_locations[n].name);
    add_large_line(name);
    add_mouseover_spacer(1);
    bool listed = false;
    // Writes the heading before the first quest only, whichever of the two loops below finds it; a
    // place without quests gets no heading.
    auto list = [&listed](int16_t q) {
      if (!listed) {
        add_mouseover_spacer(4);
        add_mouseover_line("Quests:");
        listed = true;
      }
      add_quest_line(q);
    };
    for (int16_t k2 = 0; k2 < kQuestMarks; ++k2)
      if (g_world_map_mark_towns[k2] == n) list(g_party.quest_mark_quests[k2]);
    for (int16_t q = 0; q < kQuests; ++q)
      if (g_quest_towns[q] == n && quest_under_way(q)) list(q);
  }
}

// Marks of quests that are over are freed for good.
void free_finished_marks() {
  for (int16_t k = 0; k < kQuestMarks; ++k) {
    const int16_t q = g_party.quest_mark_quests[k];
    if (g_party.quest_mark_locs[k].x > 0 && q >= 0 && q < kQuests && g_party.quest_status[q] > kQuestUnderWay)
      g_party.quest_mark_locs[k].x = 0;
  }
}

void draw_quest_marker(screen_rect origin, location p) {
  blit(kPiecesPicture, kQuestMarkerSource, origin, marker_box(p));
}

void draw_mark_destinations(screen_rect origin) {
  for (int16_t k = 0; k < kQuestMarks; ++k) {
    const location spot = g_party.quest_mark_locs[k];
    location p;
    // A mark on a discovered place is skipped, since that place's own icon already lists the
    // quest. An undiscovered place does not count as shown, so its mark is still drawn here.
    if (spot.x <= 0 || place_shown(g_world_map_mark_towns[k]) || !on_page(spot, p)) continue;
    draw_quest_marker(origin, p);
    if (!hovered(origin, marker_box(p))) continue;
    add_large_line("Quest Destination:");
    add_marks_at(spot);
    // Quests bound to a place on this square may have no mark of their own, so they are gathered
    // here too. The test for a negative place must stay ahead of place_of, which indexes the
    // table.
    for (int16_t q = 0; q < kQuests; ++q)
      if (quest_under_way(q) && g_quest_towns[q] >= 0 && same_place(place_of(g_quest_towns[q]), spot))
        add_quest_line(q);
  }
}

void draw_quest_destinations(screen_rect origin) {
  for (int16_t q = 0; q < kQuests; ++q) {
    const int16_t n = g_quest_towns[q];
    location p;
    // A quest bound to an unused place has nowhere to be marked.
    if (!quest_under_way(q) || n < 0 || g_town_locations[n].x < 1 || place_shown(n)) continue;
    if (!on_page(place_of(n), p)) continue;
    draw_quest_marker(origin, p);
    if (!hovered(origin, marker_box(p))) continue;
    add_large_line("Quest Destination:");
    // Quests bound to the same place draw their markers on top of each other, so the box names all
    // of them and not just quest q.
    for (int16_t other = 0; other < kQuests; ++other)
      if (quest_under_way(other) && g_quest_towns[other] == n) add_quest_line(other);
    add_marks_at(place_of(n));
  }
}

void draw_party(screen_rect origin) {
  const location p = world_to_map_point(g_party.outdoor_loc.x, g_party.outdoor_loc.y);
  // Unlike the centred markers, this 40-pixel picture has its top-left corner on the party's
  // point, and it is pushed back inside the page when it would stick out at an edge.
  if (p.x > 0) {
    const screen_rect r =
        move_screen_rect_inside(make_screen_rect(p.y, p.x, p.y + 40, p.x + 40), g_world_map_area);
    blit(kPiecesPicture, kPartyMarkerSource, origin, r);
    // The marker glows red in time with the pulse.
    const int16_t w = static_cast<int16_t>(-(g_pulse / 2) / 8);
    set_draw_alpha(0.5f);
    set_draw_tint(0, w, w);
    draw_graphic_at(pict(kPiecesPicture), kBlitTinted, 1, origin_of(origin), kPartyMarkerSource, r);
    // Alpha and tint are shared drawing state, so they are reset before the help text and later
    // drawing.
    reset_draw_state();
  }
  if (g_world_map_small) return;
  const screen_rect a = g_world_map_area;
  const int16_t lift = rect_height(g_window_rect) <= 768 ? 20 : 0;
  draw_outlined_text_at(kTextWrapped, 14,
                        "The crossed weapons mark your group's location. Select map to switch maps.", 0,
                        origin_of(origin),
                        make_screen_rect(a.bottom + 2 - lift, a.left, a.bottom + 14 - lift, a.right));
}

void close_world_map() {
  if (g_ui_state != kUiWorldMap) return;
  reset_all_timers();
  close_window(kWinWorldMap);
  // Only the map's own pictures are freed. The background, button and frame pictures are shared
  // with other windows and stay loaded.
  for (int16_t n : kPagePictures) free_pict(n);
  for (const map_overlay& o : kOverlays) free_pict(o.picture);
  free_pict(kCornerPicture);
  std::memset(g_overlay_missing, 0, sizeof g_overlay_missing);
  g_ui_state = kUiNone;
}

}  // namespace

void reset_world_map() {
  g_world_map_page = 0;
  g_world_map_rect = kWorldMapStartRect;
  g_world_map_small = 0;
  g_world_map_area = {0, 0, 0, 0};
  g_world_map_close_rect = {0, 0, 0, 0};
  for (int16_t& n : g_world_map_mark_towns) n = -1;
  std::memset(g_overlay_missing, 0, sizeof g_overlay_missing);
}

void layout_world_map() {
  const bool vale = g_world_map_page == 2;
  const int16_t w = vale ? kValePageW : kWidePageW, h = vale ? kValePageH : kWidePageH;
  // Centres the page in the map's rectangle. The vale page is smaller than the wide ones, so the
  // area differs from page to page.
  const int16_t left = static_cast<int16_t>((rect_width(g_world_map_rect) - w) / 2);
  const int16_t top = static_cast<int16_t>((rect_height(g_world_map_rect) - h) / 2);
  g_world_map_area = make_screen_rect(top, left, top + h, left + w);
  g_world_map_small = rect_height(g_window_rect) < kWorldMapSmallBelow ? 1 : 0;
  if (!g_world_map_small) return;
  g_world_map_rect = g_window_rect;
  // Low windows lose the top of the page: the wide pages start 50 pixels above the window.
  const int16_t up = g_world_map_page <= 1 ? static_cast<int16_t>(g_world_map_area.top + 50) : 70;
  // For the wide pages the old top cancels out: a top of 10 gives a shift of 60 and ends at -50,
  // whatever the window's height. The vale page moves up by a fixed 70.
  g_world_map_area = offset_screen_rect(g_world_map_area, -up, 0);
}

// Scales a square to the current page, multiplying before dividing so that whole-number division
// loses less than a pixel. With the page 980 by 700, square (168, 120) on page 0 lies 490 right
// and 350 down from the area's corner. Squares of another page give {-1, 0}.
location world_to_map_point(int32_t x, int32_t y) {
  const screen_rect a = g_world_map_area;
  const int32_t aw = rect_width(a), ah = rect_height(a);
  switch (g_world_map_page) {
    case 0:
      if (x < kWidePageSquaresX && y < kWidePageSquaresY)
        return {a.left + aw * x / kWidePageSquaresX, a.top + ah * y / kWidePageSquaresY};
      break;
    case 1:
      if (x < kWidePageSquaresX && y >= kWidePageSquaresY)
        return {a.left + aw * x / kWidePageSquaresX, a.top + ah * (y - kWidePageSquaresY) / kWidePageSquaresY};
      break;
    case 2:
      if (x >= kValeFirstX)
        return {a.left + aw * (x - kValeFirstX) / kValeSquaresX, a.top + ah * (y - kValeFirstY) / kValeSquaresY};
      break;
    default:
      break;
  }
  return {-1, 0};
}

void open_world_map() {
  g_ui_state = kUiWorldMap;
  stop_background_sounds();
  const int16_t page = section_map_page_of_loc(g_party.outdoor_loc.x, g_party.outdoor_loc.y);
  // A position off the outdoor map is one no page shows.
  g_world_map_page = page < 0 ? kWorldMapNoPage : page;
  // Has to come before open_window and the close button below, which take their sizes from the
  // rectangle and the low-window flag set here.
  layout_world_map();
  open_window(kWinWorldMap, rect_width(g_world_map_rect), rect_height(g_world_map_rect));
  // Matches by square, whether or not the place is discovered; the drawing code checks discovery
  // itself. If several places share a square, the last one wins.
  for (int16_t k = 0; k < kQuestMarks; ++k) {
    g_world_map_mark_towns[k] = -1;
    const location spot = g_party.quest_mark_locs[k];
    if (spot.x <= 0) continue;
    for (int16_t n = 0; n < kDiscoverablePlaces; ++n)
      if (same_place(place_of(n), spot)) g_world_map_mark_towns[k] = n;
  }
  const screen_rect r = g_world_map_rect;
  g_world_map_close_rect = g_world_map_small
                               ? make_screen_rect(r.bottom - 46, r.right - 52, r.bottom, r.right - 6)
                               : make_screen_rect(r.bottom - 51, r.right - 57, r.bottom - 5, r.right - 11);
  // All three pages are loaded, even when the party stands on none of them, because clicks can
  // turn to any of them without a further load.
  for (int16_t n : kPagePictures)
    if (pict(n) == nullptr) load_pict(pict(n), n);
}

void click_world_map(int16_t key, int16_t x, int16_t y) {
  // The window table lets this screen take clicks in any UI state, so the state is checked here.
  if (g_ui_state != kUiWorldMap) return;
  if (key == kWorldMapCloseKey || (key == -1 && point_in_rect(x, y, g_world_map_close_rect))) {
    play_sound(kCloseSound, 255);
    close_world_map();
  }
  g_world_map_page = static_cast<int16_t>((g_world_map_page + 1) % 3);
  layout_world_map();
}

void draw_world_map(screen_rect origin) {
  if (g_ui_state != kUiWorldMap) return;
  fill_rect_clipped(g_window_rect, g_window_rect, 0, 0, 0, 1.0f);
  if (g_world_map_page == kWorldMapNoPage) {
    const int16_t left = static_cast<int16_t>((rect_width(g_window_rect) - 500) / 2);
    const int16_t top = static_cast<int16_t>((rect_height(g_window_rect) - 80) / 2);
    draw_outlined_text(kTextCentred, 24, "No map exists of this area.", 0,
                       make_screen_rect(top, left, top + 80, left + 500));
  } else {
    draw_page(origin);
    char day[32];
    // A day is 5000 time units and counting starts at 1: a game time of 12000 shows day 3.
    std::snprintf(day, sizeof day, "Day: %d", static_cast<int>(g_party.game_time / 5000 + 1));
    draw_outlined_text_at(kTextWrapped, 24, day, 0, origin_of(origin), offset_screen_rect(g_world_map_area, 8, 8));
    draw_places(origin);
    // Must run before the marks are drawn: draw_mark_destinations looks only at a mark's position,
    // not at the quest's status, so a finished quest would otherwise still be shown.
    free_finished_marks();
    draw_mark_destinations(origin);
    draw_quest_destinations(origin);
    draw_party(origin);
  }
  blit(kButtonsPicture, kOkButtonFace, origin, g_world_map_close_rect);
}

KEEP_SESSION_STATE(g_world_map_mark_towns, g_world_map_page, g_world_map_small);
KEEP_LOADED_STATE(g_world_map_rect, g_world_map_area, g_world_map_close_rect, g_overlay_missing);
