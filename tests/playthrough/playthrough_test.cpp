// The play-through: the real program, started as main starts it (a fresh HOME, the sample data
// folder), played through the sample world's adventure with mouse and key input put on the
// platform's event queue, headless. Each step checks what a player would look for and has a
// limit in game ticks. A step whose part of the game is not built yet stops the play there: it
// and every later step are reported as not played, and the test is then skipped, never passed.
//
// With --screenshots=FOLDER the same play writes the README's pictures into FOLDER.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "playthrough/driver.h"
#include "shell/camera.h"
#include "shell/display_dialog.h"
#include "shell/frame_loop.h"
#include "shell/game_area.h"
#include "shell/map_clicks.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "support/test_world.h"
#include "ui/choice_panel.h"
#include "ui/encounter_window.h"
#include "ui/inventory_screen.h"
#include "ui/party_window.h"
#include "ui/roster_panels.h"
#include "ui/screen_layout.h"
#include "ui/shop_window.h"
#include "ui/talk_window.h"
#include "ui/title_screen.h"
#include "ui/window_slots.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/inventory.h"
#include "world/items.h"
#include "world/map_geometry.h"
#include "world/map_objects.h"
#include "world/party_record.h"

namespace {

using playthrough::driver;
using playthrough::outcome;
using playthrough::script;

std::string g_screenshot_dir;  // from --screenshots=FOLDER

// SDL scancodes.
constexpr int kScanDigit1 = 30;  // digits 1..9 are 30..38
constexpr int kScanReturn = 40;
constexpr int kScanEscape = 41;
constexpr int kScanLeft = 80, kScanUp = 82;

// The steps, in the order they are played.
const std::vector<const char*> kSteps = {
    "the screen-size dialog accepted",
    "the title's New Party",
    "the party accepted",
    "a difficulty chosen",
    "the opening scene in Haven ended",
    "the walk to Brookmere",
    "a talk with the shopkeeper",
    "buying an item and equipping it",
    "opening a chest",
    "the fight with the beetles won",
    "a save into slot 0",
    "back to the title",
    "loading slot 0",
    "the party, its items and its place as they were",
};

// The sample world's places (content/README.md).
constexpr int16_t kHaven = 21;
constexpr int16_t kBrookmere = 20;
constexpr int kTessaDoorX = 22, kTessaDoorY = 20;
constexpr int16_t kTessaId = 2001;
constexpr int16_t kTessaPersonality = 483;
constexpr int kHavenGateX = 62, kHavenGateY = 5;
constexpr int kHavenEastExitX = 424, kHavenEastExitY = 470;  // outdoors, Haven Meadows
constexpr int16_t kWoodenShield = 259;
constexpr int kShieldRow = 1;  // of shop 0's stock
// The shop window's layout (relative to the window): the close box and the price button of the
// second row of the list.
constexpr screen_rect kShopCloseBox = {567, 633, 613, 679};
constexpr screen_rect kShopPriceButtonRow1 = {84 + 38, 588, 102 + 38, 626};
const char* const kReadyMadeNames[4] = {"Maren", "Sisk'Ath", "Grumak", "Elsabet"};

int centre_x(screen_rect r) { return (r.left + r.right) / 2; }
int centre_y(screen_rect r) { return (r.top + r.bottom) / 2; }

bool display_dialog_shown() {
  return kit::window()->width() == kDialogWidth && kit::window()->height() == kDialogHeight;
}

// Every present party member stands on the square (x, y) of the level, or within reach of it.
std::string party_away_from(int x, int y, int level, int reach) {
  std::ostringstream out;
  for (int16_t slot = 0; slot < 4; ++slot) {
    const char_record& ch = g_chars[slot];
    if (ch.creature_type < 0) continue;
    const pos_record& p = ch.pos;
    if (std::abs(p.tile_x - x) > reach || std::abs(p.tile_y - y) > reach || p.level != level)
      out << ch.name << " stands on (" << p.tile_x << ", " << p.tile_y << ") level " << p.level
          << "; ";
  }
  return out.str();
}

// The square the party's active character stands on (in a town).
location party_square() {
  if (g_active_char < 0 || g_active_char >= kCharSlots) return {-1, -1};
  return {g_chars[g_active_char].pos.tile_x, g_chars[g_active_char].pos.tile_y};
}

// The answer of the conversation whose text is that, -1 when none is offered.
int answer_numbered(const char* text) {
  for (int i = 0; i < kDialogLines; ++i)
    if (std::strcmp(g_dialog_buttons[i], text) == 0) return i;
  return -1;
}

// The map object standing on the square (x, y) of the party's level has been destroyed (a door:
// opened); false when none stands there.
bool object_destroyed(int x, int y) {
  for (const map_object_record& obj : g_map_objects)
    if (obj.object_type >= 0 && obj.pos.level == g_party.cur_level && obj.pos.tile_x == x &&
        obj.pos.tile_y == y)
      return obj.destroyed != 0;
  return false;
}

// The pack slot of the character's first item of that type, -1 none.
int pack_slot_of(int16_t slot, int16_t item_type) {
  if (slot < 0 || slot >= kCharSlots) return -1;
  for (int i = kFirstPackSlot; i < kCharItemSlots; ++i)
    if (g_chars[slot].items[i].item_type == item_type) return i;
  return -1;
}

// The conversation's answers, quoted, for the failure messages.
std::string offered_answers() {
  std::string out;
  for (int i = 0; i < kDialogLines; ++i)
    if (g_dialog_buttons[i][0] != 0) out += std::string(out.empty() ? "" : ", ") + "[" + g_dialog_buttons[i] + "]";
  return out.empty() ? "no answer" : out;
}

// The window point of the centre of a square on the map.
location square_on_screen(int x, int y) {
  return world_to_screen(x * 256 + 128, y * 256 + 128, x, y);
}

script adventure(driver& d) {
  // ---- The screen-size dialog accepted ----
  d.begin_step();
  co_await d.until(display_dialog_shown, "the screen-size dialog", 100);
  co_await d.require(g_display_mode_count > 0, "the dialog lists no display mode");
  const kit::DisplayMode chosen = g_display_modes[0];  // the line selected as it opens
  const screen_rect ok = display_dialog_control_rect(kDialogOk);
  d.raw_click(centre_x(ok), centre_y(ok));
  co_await d.until([] { return g_loop_running && !display_dialog_shown(); },
                   "the game window after OK", 100);
  {
    kit::KWindow* window = kit::window();
    const window_size expected =
        game_window_size(kDeliverableGL, chosen.width, chosen.height, true,
                         window->desktop_width(), window->desktop_height());
    co_await d.require(g_settings.screen_width == chosen.width &&
                           g_settings.screen_height == chosen.height && g_settings.windowed == 1,
                       "the settings do not hold the chosen size " +
                           std::to_string(chosen.width) + " x " + std::to_string(chosen.height) +
                           " in a window");
    co_await d.require(window->width() == expected.width && window->height() == expected.height,
                       "the game window is " + std::to_string(window->width()) + " x " +
                           std::to_string(window->height()) + ", not " +
                           std::to_string(expected.width) + " x " +
                           std::to_string(expected.height));
    co_await d.require(g_game_mode == kModeTitle, "the game did not start on the title screen");
  }

  // ---- The title's New Party ----
  d.begin_step();
  // A click during the intro only ends it.
  if (g_title_intro_step < kTitleShownStep)
    d.click(kit::window()->width() / 2, kit::window()->height() / 2);
  co_await d.until([] { return g_title_intro_step >= kTitleFadedInStep; },
                   "the title's buttons to show", 300);
  co_await d.ticks(3);
  if (!d.screenshot("title")) co_return;
  {
    const screen_rect button = g_title_button_rects[kTitleNewParty];
    co_await d.click_until(g_title_origin_x + centre_x(button),
                           g_title_origin_y + centre_y(button),
                           [] { return g_ui_state == kUiPartyEdit; }, "the party window", 200);
  }
  for (int slot = 0; slot < 4; ++slot)
    co_await d.require(std::strcmp(g_chars[slot].name, kReadyMadeNames[slot]) == 0,
                       "party slot " + std::to_string(slot) + " holds \"" + g_chars[slot].name +
                           "\", not the ready-made " + kReadyMadeNames[slot]);

  // ---- The party accepted ----
  d.begin_step();
  {
    const screen_rect window = get_window_rect(kWinPartyEdit);
    co_await d.click_until(
        window.left + centre_x(kPartyOk), window.top + centre_y(kPartyOk),
        [] { return g_ui_state == kUiChoice && g_choice_mode == kChoiceDifficulty; },
        "the difficulty page of the choice panel", 200);
  }

  // ---- A difficulty chosen: Normal, the second row ----
  d.begin_step();
  {
    const screen_rect panel = get_window_rect(kWinChoicePanel);
    const screen_rect row = g_choice_row_rects[3];
    co_await d.click_until(panel.left + centre_x(row), panel.top + centre_y(row),
                           [] { return g_game_mode == kModeTown; },
                           "the game to start in a town", 200);
  }
  co_await d.require(g_party.difficulty == 1,
                     "the difficulty is " + std::to_string(g_party.difficulty) + ", not Normal (1)");
  co_await d.require(g_party.cur_zone == kHaven,
                     "the game started in zone " + std::to_string(g_party.cur_zone) +
                         ", not Haven (21)");
  co_await d.require(g_cutscene_mode != 0, "the opening scene is not running");

  // ---- The opening scene in Haven ended ----
  d.begin_step();
  co_await d.until([] { return get_sdf(21, 9) >= 2; }, "the scene's first line", 200);
  d.press_key(kScanEscape);
  co_await d.until([] { return g_cutscene_mode == 0; }, "the scene to end after Escape", 200);
  co_await d.ticks(5);
  co_await d.require(g_game_mode == kModeTown && g_party.cur_zone == kHaven,
                     "the party is not in Haven after the scene");
  co_await d.require(g_ui_state == kUiNone, "a screen is open after the scene");
  {
    const std::string away = party_away_from(kHavenGateX, kHavenGateY, 0, 4);
    co_await d.require(away.empty(), "the party is not at Haven's east gate (62, 5): " + away);
  }
  if (!d.screenshot("town")) co_return;

  // ---- The walk to Brookmere ----
  // Out of Haven's east gate, then up the north road to Brookmere's gate.
  d.begin_step();
  {
    const location gate = square_on_screen(kHavenGateX + 1, kHavenGateY);
    co_await d.click_until(gate.x, gate.y, [] { return g_game_mode == kModeOutdoors; },
                           "the party to leave Haven by its east gate", 300);
  }
  co_await d.require(g_party.outdoor_loc.x == kHavenEastExitX &&
                         g_party.outdoor_loc.y == kHavenEastExitY,
                     "outside Haven's east gate the party is on outdoor square (" +
                         std::to_string(g_party.outdoor_loc.x) + ", " +
                         std::to_string(g_party.outdoor_loc.y) + "), not (424, 470)");
  if (!party_away_from(g_party.outdoor_loc.x, g_party.outdoor_loc.y, 0, 4).empty())
    co_await d.not_playable(
        "outdoors the party's figures are not placed on the party's square (placing the party "
        "outdoors is not built yet), so there is nobody to walk with");
  // The walking keys, as a player with the default settings walks (the view follows a walker
  // that the keys move). Each leg holds one key until the party is where it leads; a window
  // that opens on the way (the view from the crest) is read and closed with Return.
  struct leg {
    int key;
    const char* toward;
    bool (*arrived)();
  };
  // Outside the gate the party stands in the east half of Haven's palisade, whose opening is
  // north; Haven's own entrance lies west, in the middle.
  static constexpr leg kLegs[] = {
      {kScanUp, "the palisade's north side (outdoor y 467)",
       [] { return g_party.outdoor_loc.y <= 467; }},
      {kScanLeft, "the palisade's opening (outdoor x 422)",
       [] { return g_party.outdoor_loc.x <= 422; }},
      {kScanUp, "the meadow beyond the palisade (outdoor y 464)",
       [] { return g_party.outdoor_loc.y <= 464; }},
      {kScanLeft, "the north road (outdoor x 420)", [] { return g_party.outdoor_loc.x <= 420; }},
      {kScanUp, "Brookmere Turn (outdoor y 421)", [] { return g_party.outdoor_loc.y <= 421; }},
      {kScanLeft, "Brookmere's gate", [] { return g_game_mode == kModeTown; }},
  };
  for (const leg& l : kLegs) {
    while (true) {
      d.hold_key(l.key);
      co_await d.until(
          [&l] { return l.arrived() || g_ui_state != kUiNone || g_game_mode != kModeOutdoors; },
          l.toward, 1500);
      d.release_key(l.key);
      if (g_ui_state != kUiSpecial) break;
      d.press_key(kScanReturn);
      co_await d.until([] { return g_ui_state != kUiSpecial; },
                       "the encounter window to close after Return", 100);
    }
    co_await d.require(l.arrived() && g_ui_state == kUiNone,
                       std::string("the walk toward ") + l.toward + " stopped");
  }
  co_await d.require(g_party.cur_zone == kBrookmere,
                     "the party entered zone " + std::to_string(g_party.cur_zone) +
                         ", not Brookmere (20)");
  // Brookmere's intro text on the first visit.
  co_await d.until([] { return g_ui_state == kUiSpecial; }, "Brookmere's intro text", 100);
  d.press_key(kScanReturn);
  co_await d.until([] { return g_ui_state == kUiNone; }, "the intro text to close", 100);
  co_await d.require(d.logged("Now entering: Brookmere"),
                     "the log does not say \"Now entering: Brookmere\"");

  // ---- A talk with the shopkeeper ----
  // Along the road to the market square, north to the lane by Tessa's shop, in through her door
  // (east wall, (22, 20)), round the end of the counter and up to Tessa behind it.
  d.begin_step();
  static constexpr leg kToTessa[] = {
      {kScanLeft, "the lane east of Tessa's shop (x 24)", [] { return party_square().x <= 24; }},
      {kScanUp, "the street before Tessa's door (y 20)", [] { return party_square().y <= 20; }},
      // Walking into the shut door opens it; the party stops there.
      {kScanLeft, "Tessa's door, shut", [] { return object_destroyed(kTessaDoorX, kTessaDoorY); }},
      {kScanLeft, "the shop's floor (x 21)", [] { return party_square().x <= 21; }},
      {kScanUp, "the back of the shop, level with Tessa behind her counter (y 17)",
       [] { return party_square().y <= 17; }},
  };
  for (const leg& l : kToTessa) {
    d.hold_key(l.key);
    co_await d.until([&l] { return l.arrived() || g_ui_state != kUiNone; }, l.toward, 600);
    d.release_key(l.key);
    co_await d.require(l.arrived() && g_ui_state == kUiNone,
                       std::string("the walk toward ") + l.toward + " stopped");
  }
  co_await d.require(d.logged("The door creaks open."),
                     "the log does not say \"The door creaks open.\"");
  {
    const int16_t tessa = find_char_by_id(kTessaId);
    co_await d.require(tessa >= 0, "Tessa (creature 2001) is not in Brookmere");
    const pos_record& at = g_chars[tessa].pos;
    co_await d.require(at.tile_y == party_square().y && at.tile_x < party_square().x,
                       "Tessa stands on (" + std::to_string(at.tile_x) + ", " +
                           std::to_string(at.tile_y) + "), not west of the party on its row");
  }
  // Walking into her speaks to her.
  d.hold_key(kScanLeft);
  co_await d.until([] { return g_ui_state == kUiTalk; }, "a conversation on walking into Tessa",
                   600);
  d.release_key(kScanLeft);
  co_await d.require(g_talk_personality == kTessaPersonality,
                     "the conversation is with personality " +
                         std::to_string(g_talk_personality) + ", not Tessa's (483)");
  co_await d.ticks(15);  // the node fades in
  if (!d.screenshot("conversation")) co_return;

  // ---- Buying an item and equipping it ----
  d.begin_step();
  {
    const int answer = answer_numbered("\"Show me your wares.\"");
    co_await d.require(answer >= 0, "Tessa does not offer \"Show me your wares.\"; she offers " +
                                        offered_answers());
    d.press_key(kScanDigit1 + answer);
  }
  co_await d.until([] { return g_ui_state == kUiShop; }, "Tessa's shop", 100);
  co_await d.require(g_shop_number == 0,
                     "the shop is number " + std::to_string(g_shop_number) + ", not Tessa's (0)");
  // The Wooden Shield, the second row of her stock: its price button.
  {
    const int32_t coins_before = g_party.coins;
    const int16_t code = g_party.shop_stock[0][kShieldRow];
    co_await d.require(code % 1000 == kWoodenShield,
                       "the second row of Tessa's stock sells item " + std::to_string(code % 1000) +
                           ", not the Wooden Shield (259)");
    const int32_t price = shop_entry_price(code);
    co_await d.require(price > 0 && price <= coins_before,
                       "the Wooden Shield costs " + std::to_string(price) + " and the party has " +
                           std::to_string(coins_before) + " coins");
    const screen_rect window = get_window_rect(kWinShop);
    co_await d.click_until(window.left + centre_x(kShopPriceButtonRow1),
                           window.top + centre_y(kShopPriceButtonRow1),
                           [] { return g_shop_message[0] != 0; }, "the shop's answer to the purchase",
                           100);
    co_await d.require(std::strcmp(g_shop_message, "You buy an item.") == 0,
                       std::string("the shop says \"") + g_shop_message + "\", not \"You buy an item.\"");
    co_await d.require(g_party.coins == coins_before - price,
                       "the party has " + std::to_string(g_party.coins) + " coins after paying " +
                           std::to_string(price) + " of " + std::to_string(coins_before));
    co_await d.require(pack_slot_of(g_shop_char, kWoodenShield) >= 0,
                       std::string(g_chars[g_shop_char].name) + "'s pack holds no Wooden Shield");
  }
  // Closed with its close box, back to the conversation.
  {
    const screen_rect window = get_window_rect(kWinShop);
    co_await d.click_until(window.left + centre_x(kShopCloseBox), window.top + centre_y(kShopCloseBox),
                           [] { return g_ui_state != kUiShop; }, "the shop to close", 100);
  }
  // The conversation ended with Escape; then the shopper's inventory from the bag button of her
  // panel, the shield picked up from her pack and put on by a click on her picture.
  d.press_key(kScanEscape);
  co_await d.until([] { return g_ui_state == kUiNone; }, "the conversation to end after Escape",
                   100);
  {
    const int16_t buyer = g_shop_char;
    const screen_rect panel = get_window_rect(static_cast<int16_t>(1 + buyer));
    co_await d.click_until(panel.left + centre_x(kCharPanelInventoryButton),
                           panel.top + centre_y(kCharPanelInventoryButton),
                           [] { return g_ui_state == kUiInventory; },
                           "the inventory screen after its button", 100);
    co_await d.require(g_inventory_char == buyer,
                       "the inventory screen shows party slot " +
                           std::to_string(g_inventory_char) + ", not the buyer's " +
                           std::to_string(buyer));
    const int slot = pack_slot_of(buyer, kWoodenShield);
    co_await d.require(slot >= 0, "the Wooden Shield has left the pack");
    const screen_rect window = get_window_rect(kWinInventory);
    const screen_rect cell = g_inventory_item_rects[slot];
    co_await d.click_until(window.left + centre_x(cell), window.top + centre_y(cell),
                           [] { return g_carried_item.item_type == kWoodenShield; },
                           "the shield to be picked up from the pack", 100);
    co_await d.click_until(window.left + centre_x(kInventoryCharPicture),
                           window.top + centre_y(kInventoryCharPicture),
                           [] { return g_carried_item.item_type < 0; },
                           "the shield to leave the pointer for the character's picture", 100);
    const char_record& ch = g_chars[buyer];
    co_await d.require(ch.items[kOffHandSlot].item_type == kWoodenShield,
                       std::string(ch.name) + " does not carry the shield on her arm; the screen says \"" +
                           g_inventory_help + "\"");
    co_await d.require(pack_slot_of(buyer, kWoodenShield) < 0,
                       "a Wooden Shield is still in the pack as well");
    co_await d.click_until(window.left + centre_x(kInventoryOkButton),
                           window.top + centre_y(kInventoryOkButton),
                           [] { return g_ui_state == kUiNone; }, "the inventory screen to close",
                           100);
  }

  // ---- Opening a chest ----
  d.begin_step();
  co_await d.not_playable(
      "opening the chest in the cellar yard is not written into this play-through yet");
}

TEST(PlayThrough, TheSampleAdventure) {
  struct session : qtest::TestWorld {
    void TestBody() override {}
    using qtest::TestWorld::SetUp;
    using qtest::TestWorld::TearDown;
    using qtest::TestWorld::use_sample_data;
  } world;
  world.SetUp();
  world.use_sample_data();

  driver d(kSteps, g_screenshot_dir);
  const int status = d.play(adventure(d));
  world.TearDown();

  // The report: every step with its outcome, as a player's checklist.
  std::string stopped;
  int played = 0;
  for (size_t i = 0; i < d.steps().size(); ++i) {
    const playthrough::step_record& step = d.steps()[i];
    const char* label = "not played";
    switch (step.result) {
      case outcome::passed: label = "passed"; ++played; break;
      case outcome::failed: label = "FAILED"; break;
      case outcome::not_playable: label = "not playable yet"; break;
      case outcome::not_reached: label = "not played"; break;
    }
    std::printf("[ step %2zu ] %-16s %s", i + 1, label, step.name);
    if (step.result == outcome::passed) std::printf(" (%d ticks)", step.ticks);
    if (!step.message.empty()) std::printf(": %s", step.message.c_str());
    std::printf("\n");
    if (step.result == outcome::failed)
      ADD_FAILURE() << "step " << i + 1 << ", " << step.name << ": " << step.message;
    if (step.result == outcome::not_playable)
      stopped = "stopped at step " + std::to_string(i + 1) + ", " + step.name + ": " + step.message;
  }
  std::fflush(stdout);
  if (HasFailure()) return;
  EXPECT_EQ(status, 0) << "the program's exit status";
  if (!stopped.empty())
    GTEST_SKIP() << stopped << "; steps " << played + 2 << ".." << d.steps().size()
                 << " not played (" << played << " of " << d.steps().size() << " passed)";
  EXPECT_EQ(played, static_cast<int>(d.steps().size())) << "steps passed";
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--screenshots=", 14) == 0) g_screenshot_dir = argv[i] + 14;
  return RUN_ALL_TESTS();
}
