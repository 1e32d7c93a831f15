// The world map: the page opened for a party in each page's area and outside all three, page
// turning and closing, the markers of discovered and undiscovered places, open quests and quest
// marks with their boxes, the party's marker, the layout for a short game window, and one page
// read back pixel for pixel. A headless window with interface pictures made by the test.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_fixture.h"
#include "shell/drawing.h"
#include "shell/frame_draw.h"
#include "shell/frame_loop.h"
#include "shell/game_area.h"
#include "shell/startup.h"
#include "support/test_world.h"
#include "ui/mouseover.h"
#include "ui/screen_pixels.h"
#include "ui/text_draw.h"
#include "ui/window_slots.h"
#include "ui/world_map.h"
#include "world/folders.h"
#include "world/game_state.h"
#include "world/party_record.h"

namespace {

using qtest::fnv1a;
using qtest::rgb;

// Indexed by page number. Each page is one flat colour, so a single pixel tells which page was
// drawn.
const uint32_t kPageColours[3] = {rgb(200, 180, 120), rgb(120, 180, 200), rgb(180, 120, 200)};
// Each marker's source rectangle in the pictures below gets its own colour, so a pixel read back
// shows which piece was copied there.
const uint32_t kIconGreen = rgb(20, 200, 20), kQuestBlue = rgb(20, 20, 220), kPartyRed = rgb(220, 20, 20);
const uint32_t kCloseYellow = rgb(230, 230, 20), kBlack = rgb(0, 0, 0);
constexpr const char* kFirstPlaceQuest = "Errand to the First Place";
constexpr const char* kThirdPlaceQuest = "Errand to the Third Place";

// Base of all the tests here. A test places the party with open_at(), moves the mouse with
// point(), renders with draw(), and then reads pixels with at() and the hover lines with box().
// The mouse has to be moved before draw(), because the hover lines are gathered while the map is
// drawn.
class WorldMap : public qtest::TestWorld {
 protected:
  void SetUp() override { open_window_of(768); }
  // The pictures are deleted before kit::shutdown() and their pointers cleared, so the next test
  // finds no freed picture. Slots that closing the map has already emptied are null, and deleting
  // null does nothing.
  void TearDown() override {
    g_glyph_blit = blit_glyph_from_sheet;
    for (int16_t n : {128, 132, 133, 206, 207, 208}) {
      delete g_picture_slots[n];
      g_picture_slots[n] = nullptr;
    }
    for (kit::KGraphic** p : {&g_font_sheet, &g_shape_graphic}) {
      delete *p;
      *p = nullptr;
    }
    kit::shutdown();
    TestWorld::TearDown();
  }

  // A 1024 wide game window of the height, pictures made here, the party outdoors.
  void open_window_of(int height) {
    // A failed ASSERT here leaves only this helper, but since SetUp() calls it, gtest then skips
    // the test body.
    TestWorld::SetUp();
    ASSERT_TRUE(kit::init());
    ASSERT_TRUE(kit::window()->open(1024, height, true, "test", true));
    // The order is top, left, bottom, right, so the height comes before the width.
    g_window_rect = make_screen_rect(0, 0, height, 1024);
    g_game_area_rect = g_window_rect;
    init_window_slots();
    reset_world_map();
    // Zeroing the party clears its quest states and quest marks, so each test starts with nothing
    // to mark but what it sets itself.
    std::memset(&g_party, 0, sizeof g_party);
    g_game_mode = kModeOutdoors;
    g_ui_state = kUiNone;
    g_pulse = 0;
    g_shape_graphic = new kit::KGraphic();
    // The place icons are taken from the green block, 195 by 78 pixels. The rest is grey, so a
    // wrong source position shows up as a wrong colour.
    qtest::install_picture(g_picture_slots[128], 1000, 700, [](int x, int y) {
      return x >= 699 && x < 894 && y >= 552 && y < 630 ? kIconGreen : rgb(90, 90, 90);
    });
    // The yellow block is 46 by 46, the size of the close box that the tests expect on the screen.
    qtest::install_picture(g_picture_slots[132], 300, 200, [](int x, int y) {
      return x >= 48 && x < 94 && y >= 142 && y < 188 ? kCloseYellow : rgb(60, 60, 60);
    });
    // The quest marker is a 28 by 28 block and the party's marker one of 40 by 40; the party
    // marker test relies on that height of 40.
    qtest::install_picture(g_picture_slots[133], 300, 200, [](int x, int y) {
      if (x >= 238 && x < 266 && y >= 122 && y < 150) return kQuestBlue;
      if (x >= 138 && x < 178 && y >= 79 && y < 119) return kPartyRed;
      return rgb(30, 30, 30);
    });
    // Two of every three pixels along a row are white, so text drawn from any part of this sheet
    // leaves visible pixels without a real font.
    qtest::install_picture(g_font_sheet, 513, 480, [](int x, int y) { return (x + y) % 3 ? rgb(255, 255, 255) : kBlack; });
    // The names of quests 5 and 6 and of the quests bound to places 0 and 2 (quest q is string
    // (q mod 200) x 3 of the library of q div 200).
    std::string libraries[2] = {"begintextlibrary;\n", "begintextlibrary;\n"};
    // Quest 205, for example, goes to library 1 under key 5 x 3 = 15. A negative number, which
    // quest_of() gives for a place without a quest, is skipped.
    const auto name = [&libraries](int16_t q, const char* text) {
      if (q >= 0) libraries[q / 200] += std::to_string(q % 200 * 3) + " = \"" + text + "\";\n";
    };
    name(5, "Lost Lantern");
    name(6, "Reed Thief");
    name(quest_of(0), kFirstPlaceQuest);
    name(quest_of(2), kThirdPlaceQuest);
    write_data_file("Scripts/textquests.txt", libraries[0]);
    write_data_file("Scripts/textquests2.txt", libraries[1]);
    init_folders();
    // Parks the mouse in the top right corner, beyond the page area that ends at x = 1002, so no
    // marker is hovered until a test moves it.
    point(1023, 0);
  }
  // The page pictures the window loads when it opens: one colour each.
  static void install_pages() {
    // The sizes match the page areas exactly: 980 by 700 for the first two pages and 360 by 540
    // for the third.
    qtest::install_picture(g_picture_slots[206], 980, 700, [](int, int) { return kPageColours[0]; });
    qtest::install_picture(g_picture_slots[207], 980, 700, [](int, int) { return kPageColours[1]; });
    qtest::install_picture(g_picture_slots[208], 360, 540, [](int, int) { return kPageColours[2]; });
  }
  // The position must be set before opening, since it decides the page. The pictures are installed
  // anew each time because closing the map frees them.
  static void open_at(int32_t x, int32_t y) {
    g_party.outdoor_loc = {x, y};
    install_pages();
    open_world_map();
  }
  // The motion is only queued by the first call; processing the events makes it the current mouse
  // position.
  static void point(int x, int y) {
    kit::inject_motion(x, y);
    kit::window()->process_events(0);
  }
  // begin_mouseover() starts the hover lines afresh, so repeated draws in one test do not pile
  // them up. The height comes from g_window_rect, which lets the same helper serve the short
  // window.
  static std::vector<uint32_t> draw() {
    kit::window()->set_view(0, 0, true);
    begin_mouseover(nullptr, nullptr, 0, 0);
    draw_world_map(get_window_rect(kWinWorldMap));
    return qtest::presented_frame(1024, g_window_rect.bottom);
  }
  // Frames are stored row by row, 1024 pixels to a row: (512, 384) is element 384 x 1024 + 512 =
  // 393728. The point must lie inside the frame.
  static uint32_t at(const std::vector<uint32_t>& frame, location p) {
    return frame[static_cast<size_t>(p.y) * 1024 + static_cast<size_t>(p.x)];
  }
  // Discovery flags are packed 30 to a row from row 310: place 2 is (310, 2) and place 31 would be
  // (311, 1).
  static void discover(int16_t n) { store_sdf(static_cast<int16_t>(310 + n / 30), n % 30, 1); }
  static location place(int16_t n) { return {g_town_locations[n].x, g_town_locations[n].y}; }
  // The first quest bound to the place.
  static int16_t quest_of(int16_t n) {
    // Several quests may be bound to one place; the lowest number wins. -1 means none, so it must
    // be ruled out before the result is used as an index.
    for (int16_t q = 0; q < kQuests; ++q)
      if (g_quest_towns[q] == n) return q;
    return -1;
  }
  // g_mouseover_last is the index of the last line, not a count, hence the inclusive bound; a
  // negative value gives an empty list. Gaps become "-" so that a whole box can be compared at
  // once.
  static std::vector<std::string> box() {
    std::vector<std::string> lines;
    for (int i = 0; i <= g_mouseover_last; ++i)
      lines.push_back(g_mouseover_kinds[i] == kMouseoverGap ? std::string("-") : g_mouseover_lines[i]);
    return lines;
  }
};

// ---- The page of the party ----

struct PageCase {
  const char* name;
  int32_t x, y;
  // The page expected for the position, or kWorldMapNoPage where none of the three covers it.
  int16_t page;
  screen_rect area;
};

class WorldMapPages : public WorldMap, public ::testing::WithParamInterface<PageCase> {};

TEST_P(WorldMapPages, OpensOnThePageHoldingTheParty) {
  const PageCase& c = GetParam();
  open_at(c.x, c.y);
  EXPECT_EQ(g_ui_state, kUiWorldMap);
  EXPECT_EQ(g_world_map_page, c.page);
  const screen_rect w = get_window_rect(kWinWorldMap);
  EXPECT_EQ(w.top, 0);
  EXPECT_EQ(w.left, 0);
  EXPECT_EQ(w.bottom, 768);
  EXPECT_EQ(w.right, 1024);
  EXPECT_EQ(g_world_map_area.top, c.area.top);
  EXPECT_EQ(g_world_map_area.left, c.area.left);
  EXPECT_EQ(g_world_map_area.bottom, c.area.bottom);
  EXPECT_EQ(g_world_map_area.right, c.area.right);
  // The close box is the same for all pages: 46 pixels square, 5 above the window's foot and 11
  // from its right edge.
  EXPECT_EQ(g_world_map_close_rect.top, 717);
  EXPECT_EQ(g_world_map_close_rect.left, 967);
  EXPECT_EQ(g_world_map_close_rect.bottom, 763);
  EXPECT_EQ(g_world_map_close_rect.right, 1013);
}

// Both areas are centred in the 1024 by 768 window. The wide one has left (1024 - 980) / 2 = 22
// and top (768 - 700) / 2 = 34; the other has left 332 and top 114.
constexpr screen_rect kWideArea = {34, 22, 734, 1002};
constexpr screen_rect kValeArea = {114, 332, 654, 692};

// Both coordinates count: x = 400 is on page 2 at y = 420 but on no page at y = 30. Without a
// page, the layout falls back to the wide area.
const PageCase kPageCases[] = {
    {"North", 100, 100, 0, kWideArea},
    {"NorthEastCorner", 431, 230, 0, kWideArea},
    {"South", 100, 300, 1, kWideArea},
    {"SouthEast", 400, 420, 2, kValeArea},
    {"NorthEastEdgeNoPageShows", 400, 30, kWorldMapNoPage, kWideArea},
    {"EastOfTheSouthNoPageShows", 380, 300, kWorldMapNoPage, kWideArea},
    {"OffTheOutdoors", 500, 10, kWorldMapNoPage, kWideArea},
};

// The case names become part of the test names, where gtest accepts no spaces, so they are written
// as single words.
INSTANTIATE_TEST_SUITE_P(Cases, WorldMapPages, ::testing::ValuesIn(kPageCases),
                         [](const ::testing::TestParamInfo<PageCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(WorldMap, EveryClickTurnsThePage) {
  open_at(100, 100);
  const int16_t expected[4] = {1, 2, 0, 1};
  for (int16_t page : expected) {
    // -1 in place of a key makes this a mouse click, and (500, 300) is away from the close box, so
    // the click only turns the page.
    click_world_map(-1, 500, 300);
    EXPECT_EQ(g_world_map_page, page);
    const std::vector<uint32_t> frame = draw();
    // The window's centre lies inside both the wide and the narrow area, so one point serves all
    // three pages.
    EXPECT_EQ(at(frame, {512, 384}), kPageColours[page]) << page;
  }
  EXPECT_EQ(g_ui_state, kUiWorldMap);
}

TEST_F(WorldMap, APageNoMapShowsIsBlackAndTurnsToTheSouth) {
  open_at(400, 30);
  const std::vector<uint32_t> frame = draw();
  EXPECT_EQ(at(frame, {100, 100}), kBlack);
  // The close box covers x 967 to 1012 and y 717 to 762, and is drawn even when there is no page.
  EXPECT_EQ(at(frame, {990, 740}), kCloseYellow);
  click_world_map(-1, 10, 10);
  EXPECT_EQ(g_world_map_page, 1);
}

struct CloseCase {
  const char* name;
  // True closes with the key, where the point is irrelevant; false closes with a mouse click
  // inside the close box.
  bool by_key;
};

class WorldMapClose : public WorldMap, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(WorldMapClose, ClosesAndTheNextOpeningStartsOnThePartysPage) {
  open_at(100, 300);
  ASSERT_EQ(g_world_map_page, 1);
  if (GetParam().by_key)
    click_world_map(kWorldMapCloseKey, 0, 0);
  else
    click_world_map(-1, 990, 740);
  EXPECT_EQ(g_ui_state, kUiNone);
  EXPECT_EQ(get_window_rect(kWinWorldMap).right, 0);
  // Closing releases the page pictures and clears their slots.
  EXPECT_EQ(g_picture_slots[207], nullptr);
  EXPECT_EQ(g_world_map_page, 2);  // the click still turned the page
  // The left-over page is 2, so getting 1 again proves that opening works the page out from the
  // party's position.
  open_at(100, 300);
  EXPECT_EQ(g_world_map_page, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, WorldMapClose,
                         ::testing::Values(CloseCase{"CloseBox", false}, CloseCase{"Key", true}),
                         [](const ::testing::TestParamInfo<CloseCase>& info) {
                           return std::string(info.param.name);
                         });

// ---- Markers ----

class WorldMapMarkers : public WorldMap {
 protected:
  // The party in Haven Meadows: the vale's page.
  static void open_vale() {
    open_at(400, 470);
    // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well.
    ASSERT_EQ(g_world_map_page, 2);
  }
  static location on_map(location square) { return world_to_map_point(square.x, square.y); }
  // The party's marker: red, brightened by its glow.
  static bool party_red(uint32_t c) { return (c >> 16) > 200 && ((c >> 8) & 0xFF) < 60 && (c & 0xFF) < 60; }
};

TEST_F(WorldMapMarkers, ADiscoveredPlaceShowsItsIconAndListsItsQuests) {
  const int16_t q = quest_of(0);
  ASSERT_GE(q, 0);
  // Status 2 is an open quest.
  g_party.quest_status[q] = 2;
  discover(0);
  // A mark at the place, taken when the window opens.
  g_party.quest_mark_locs[3] = place(0);
  g_party.quest_mark_quests[3] = 5;
  ASSERT_NO_FATAL_FAILURE(open_vale());
  const location p = on_map(place(0));
  ASSERT_GT(p.x, 0);
  point(p.x, p.y);
  const std::vector<uint32_t> frame = draw();
  // The place's icon, and no quest destination marker over it.
  EXPECT_EQ(at(frame, p), kIconGreen);
  // The place's name, two gaps and the heading come first; the quest from the mark is listed
  // before the one bound to the place.
  const std::vector<std::string> expected = {g_town_locations[0].name, "-", "-", "Quests:", "Lost Lantern",
                                             kFirstPlaceQuest};
  EXPECT_EQ(box(), expected);
  EXPECT_EQ(g_mouseover_large[0], 1);
  EXPECT_EQ(g_mouseover_indents[4], 6);
}

TEST_F(WorldMapMarkers, AnUndiscoveredPlaceShowsOnlyAnOpenQuestBoundToIt) {
  const int16_t q = quest_of(2);
  ASSERT_GE(q, 0);
  ASSERT_NO_FATAL_FAILURE(open_vale());
  const location p = on_map(place(2));
  ASSERT_GT(p.x, 0);
  EXPECT_EQ(at(draw(), p), kPageColours[2]);  // nothing to mark yet
  g_party.quest_status[q] = 2;
  point(p.x, p.y);
  const std::vector<uint32_t> frame = draw();
  EXPECT_EQ(at(frame, p), kQuestBlue);
  // The box names the quest but not the place, which the party has yet to discover.
  const std::vector<std::string> expected = {"Quest Destination:", kThirdPlaceQuest};
  EXPECT_EQ(box(), expected);
}

TEST_F(WorldMapMarkers, MarksAtABarePositionShareTheirBoxesAndFinishedOnesGo) {
  const location spot = {350, 440};
  // Both marks lie on the same square, so their markers coincide and one hover has to list both
  // quests.
  for (int16_t k : {0, 1}) g_party.quest_mark_locs[k] = spot;
  g_party.quest_mark_quests[0] = 5;
  g_party.quest_mark_quests[1] = 6;
  g_party.quest_status[5] = g_party.quest_status[6] = 2;
  ASSERT_NO_FATAL_FAILURE(open_vale());
  const location p = on_map(spot);
  point(p.x, p.y);
  std::vector<uint32_t> frame = draw();
  EXPECT_EQ(at(frame, p), kQuestBlue);
  const std::vector<std::string> both = {"Quest Destination:", "Lost Lantern", "Reed Thief"};
  EXPECT_EQ(box(), both);
  // Quest 5 is completed: its mark is freed at the next drawing, for good.
  g_party.quest_status[5] = 3;
  draw();
  // An x of 0 means a free mark. The second mark stays at index 1; the list is not closed up.
  EXPECT_EQ(g_party.quest_mark_locs[0].x, 0);
  EXPECT_EQ(g_party.quest_mark_locs[1].x, 350);
  frame = draw();
  EXPECT_EQ(at(frame, p), kQuestBlue);
  const std::vector<std::string> one = {"Quest Destination:", "Reed Thief"};
  EXPECT_EQ(box(), one);
}

TEST_F(WorldMapMarkers, ThePartyMarkerSitsAtThePartyOnItsPageOnly) {
  ASSERT_NO_FATAL_FAILURE(open_vale());
  // (400, 470) lies near the page's foot: the marker is moved up inside the page.
  const location p = on_map(g_party.outdoor_loc);
  // Drawn from p.y, the 40 pixel marker would reach past the page's foot at 654.
  ASSERT_GT(p.y + 40, g_world_map_area.bottom);
  std::vector<uint32_t> frame = draw();
  // Moved up, the marker covers rows 614 to 653: row 634 is in its middle and row 609 is just
  // above it.
  EXPECT_TRUE(party_red(at(frame, {p.x + 20, g_world_map_area.bottom - 20})));
  EXPECT_FALSE(party_red(at(frame, {p.x + 20, g_world_map_area.bottom - 45})));
  click_world_map(-1, 500, 300);  // page 0 does not show the party
  frame = draw();
  // A step of 5 cannot step over a marker 40 pixels wide and high.
  for (int y = 0; y < 768; y += 5)
    for (int x = 0; x < 1024; x += 5) ASSERT_FALSE(party_red(at(frame, {x, y}))) << x << ", " << y;
}

// ---- A short game window ----

class WorldMapShort : public WorldMap {
 protected:
  void SetUp() override { open_window_of(690); }
};

TEST_F(WorldMapShort, TheMapFillsTheWindowWithItsTopCutOff) {
  open_at(100, 100);
  EXPECT_EQ(g_world_map_small, 1);
  const screen_rect w = get_window_rect(kWinWorldMap);
  EXPECT_EQ(w.top, 0);
  EXPECT_EQ(w.bottom, 690);
  EXPECT_EQ(w.right, 1024);
  // The page is still 700 high. It ends at 650, which leaves 40 rows below it and puts its first
  // 50 rows above the window.
  EXPECT_EQ(g_world_map_area.top, -50);
  EXPECT_EQ(g_world_map_area.bottom, 650);
  // The box keeps its size of 46 but now touches the window's foot, overlapping the last rows of
  // the page.
  EXPECT_EQ(g_world_map_close_rect.top, 644);
  EXPECT_EQ(g_world_map_close_rect.left, 972);
  EXPECT_EQ(g_world_map_close_rect.bottom, 690);
  EXPECT_EQ(g_world_map_close_rect.right, 1018);
  // No help line under the page: the window below the page stays black.
  const std::vector<uint32_t> frame = draw();
  for (int x = 22; x < 1002; ++x)
    for (int y = 652; y < 690; ++y) {
      if (x >= 972 && y >= 644) continue;  // the close box
      ASSERT_EQ(at(frame, {x, y}), kBlack) << x << ", " << y;
    }
  // The vale page moves up by 70.
  click_world_map(-1, 10, 10);
  click_world_map(-1, 10, 10);
  ASSERT_EQ(g_world_map_page, 2);
  // Centring gives 150 / 2 = 75, so the page's top ends up at 5.
  EXPECT_EQ(g_world_map_area.top, (690 - 540) / 2 - 70);
}

TEST_F(WorldMap, TheHelpLineLiesUnderTheAreaInANormalWindow) {
  open_at(100, 100);
  const std::vector<uint32_t> frame = draw();
  int lit = 0;
  for (int x = 22; x < 1002; ++x)
    for (int y = 734 - 18; y < 734 - 6; ++y) lit += at(frame, {x, y}) != kPageColours[0];
  EXPECT_GT(lit, 0);
}

// ---- One page read back ----

TEST_F(WorldMapMarkers, TheValePageIsDrawnAsBefore) {
  ASSERT_NO_FATAL_FAILURE(open_vale());
  discover(0);
  g_party.quest_status[quest_of(2)] = 2;
  g_party.game_time = 12345;
  const std::vector<uint32_t> frame = draw();
  // The hash covers the whole frame, so any changed pixel fails the test without telling where.
  // The message prints the new value in hexadecimal.
  EXPECT_EQ(fnv1a(frame), 0x92df4c56979e9352ull) << std::hex << fnv1a(frame);
}

}  // namespace
