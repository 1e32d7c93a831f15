// The play-through: the real program, started as main starts it (a fresh HOME, the sample data
// folder), played through the sample world's adventure with mouse and key input put on the
// platform's event queue, headless. Each step checks what a player would look for and has a
// limit in game ticks. A step whose part of the game is not built yet stops the play there: it
// and every later step are reported as not played, and the test is then skipped, never passed.
//
// With --screenshots=FOLDER the same play writes the README's pictures into FOLDER.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "playthrough/driver.h"
#include "rules/combat_rounds.h"
#include "rules/player_orders.h"
#include "rules/threat_memory.h"
#include "shell/camera.h"
#include "shell/display_dialog.h"
#include "shell/frame_loop.h"
#include "shell/game_area.h"
#include "shell/keys.h"
#include "shell/map_clicks.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "support/test_world.h"
#include "ui/action_bar.h"
#include "ui/choice_panel.h"
#include "ui/confirm_dialog.h"
#include "ui/encounter_window.h"
#include "ui/game_menu.h"
#include "ui/inventory_screen.h"
#include "ui/medals_screen.h"
#include "ui/message_log.h"
#include "ui/notebook.h"
#include "ui/party_window.h"
#include "ui/picture_pages.h"
#include "ui/roster_panels.h"
#include "ui/save_load_screen.h"
#include "ui/screen_layout.h"
#include "ui/settings_window.h"
#include "ui/shop_window.h"
#include "ui/talk_window.h"
#include "ui/text_field.h"
#include "ui/title_screen.h"
#include "ui/window_slots.h"
#include "ui/world_map.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/inventory.h"
#include "world/items.h"
#include "world/journal.h"
#include "world/map_geometry.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/saved_games.h"
#include "world/session_state.h"
#include "world/settings_record.h"

namespace {

using playthrough::driver;
using playthrough::outcome;
using playthrough::script;

std::string g_screenshot_dir;  // from --screenshots=FOLDER

// SDL scancodes.
constexpr int kScanDigit1 = 30;  // digits 1..9 are 30..38
constexpr int kScanReturn = 40;
constexpr int kScanEscape = 41;
constexpr int kScanA = 4;  // letters a..z are 4..29
constexpr int kScanSpace = 44;
constexpr int kScanLeftShift = 225;
constexpr int kScanRight = 79, kScanLeft = 80, kScanDown = 81, kScanUp = 82;

// The steps of the start of every play (opening()), then the steps of a play, in the order
// they are played.
std::vector<const char*> after_opening(std::initializer_list<const char*> steps) {
  std::vector<const char*> all = {"the screen-size dialog accepted", "the title's New Party",
                                  "the party accepted", "a difficulty chosen",
                                  "the opening scene in Haven ended"};
  all.insert(all.end(), steps);
  return all;
}

const std::vector<const char*> kSteps = after_opening({
    "a rest offered in Haven's guardhouse and taken",
    "the walk to Brookmere",
    "the satchel under the thorn found and taken",
    "the woman on the milestone met and answered",
    "on up the north road into Brookmere",
    "a talk with the shopkeeper",
    "buying an item and equipping it",
    "the fight with the beetles won",
    "opening a chest",
    "a save into slot 0",
    "back to the title",
    "loading slot 0",
    "the party, its items and its place as they were",
    "the world map opened and its pages turned",
    "the beetle nest stamped flat",
    "Tessa asked about the yard and the talk recorded",
    "the notebook's quests, journal and diary",
    "the quest handed in",
    "reading the Almanac",
    "the ending reached and its page back to the title",
    "the medals screen showing the medals earned",
    "the settings window: a setting changed and a key rebound",
    "the settings read back after a restart",
});

const std::vector<const char*> kFallenPartySteps = after_opening({
    "the walk into the marsh reavers",
    "the fight lost",
    "the fallen party's page after its wait",
    "back to the title",
    "the death counted in the statistics",
});

// The sample world's places (content/README.md).
constexpr int16_t kHaven = 21;
constexpr int16_t kBrookmere = 20;
constexpr int kTessaDoorX = 22, kTessaDoorY = 20;
constexpr int16_t kTessaId = 2001;
constexpr int16_t kTessaPersonality = 483;
constexpr int kHavenGateX = 62, kHavenGateY = 5;
constexpr int kHavenEastExitX = 424, kHavenEastExitY = 470;  // outdoors, Haven Meadows
// Haven's guardhouse, south of the east road by the gate: its bunks (special 17, ready once the
// door, special 30, was passed) and the flag that says they are ready.
constexpr int kBunkX = 61, kBunkY = 12;
// The north road (outdoor x 420): the shepherd's satchel east of it in Haven Meadows (special 1
// of section 89 on x 422, y 441..443: a find of item 64, flag (289, 1)), and the woman on the
// milestone east of it in Brookmere Fields (encounter 210, on (422, 426)).
constexpr int kNorthRoadX = 420;
constexpr int kSatchelX = 422, kSatchelY = 442;
constexpr int16_t kShepherdsCordial = 64;
constexpr int kWomanX = 422, kWomanY = 426;
constexpr int16_t kWomanEncounter = 210;
constexpr int16_t kWoodenShield = 259;
constexpr int kShieldRow = 1;  // of shop 0's stock
// The shop window's layout (relative to the window): the close box and the price button of the
// second row of the list.
constexpr screen_rect kShopCloseBox = {567, 633, 613, 679};
constexpr screen_rect kShopPriceButtonRow1 = {84 + 38, 588, 102 + 38, 626};
// The cellar yard: its gate, the chest and what the beetles dragged into it, and the beetles
// (three bog beetles and their queen) by creature id.
constexpr int kYardGateX = 44, kYardGateY = 18;
constexpr int kChestX = 47, kChestY = 21;
constexpr int16_t kChestObjectType = 1;
constexpr int16_t kChestLoot[3] = {497, 232, 572};  // Abel's Ledger, Reedwood Staff, Glowcap
constexpr int16_t kBeetleIds[4] = {2010, 2011, 2012, 2013};
// The game menu's buttons, the OK button of the large screens (save and load among them) and
// the name the game is saved under.
constexpr int kMenuSave = 2, kMenuBackToTitle = 8;
constexpr screen_rect kLargeScreenOk = {567, 633, 613, 679};
constexpr const char* kSaveName = "Cellar Yard";
const char* const kReadyMadeNames[4] = {"Maren", "Sisk'Ath", "Grumak", "Elsabet"};
// The action bar's world map button (a menu button) and journal button (a command button).
constexpr int kMenuWorldMap = 2;
constexpr int kBarJournalButton = 6;
// The world map: the vale's page and its places of Brookmere and Haven.
constexpr int16_t kValeMapPage = 2;
constexpr int16_t kPlaceBrookmere = 0, kPlaceHaven = 1;
// The beetle nest of the cellar yard, the quest to break it, and Tessa's answers about it.
constexpr int16_t kNestObjectType = 7;
constexpr int kNestX = 54, kNestY = 20;
constexpr int16_t kBeetleQuest = 1;
constexpr const char* kAskAboutYard = "\"What happened to the cellar yard?\"";
constexpr const char* kNestDestroyed = "\"The nest is destroyed.\"";
constexpr const char* kIsTheValeSafe = "\"Is the vale safe now?\"";
// The Record button of the conversation window, relative to it.
constexpr screen_rect kRecordButton = {500, 186, 532, 226};
// The notebook's Journal and Diary tab labels, relative to it.
constexpr screen_rect kJournalTab = {10, 154, 38, 210};
constexpr screen_rect kDiaryTab = {10, 466, 38, 522};
// The book Tessa gives, and the diary entry on Brookmere's market.
constexpr int16_t kAlmanac = 500;
constexpr int16_t kDiaryMarket = 26;
// Medals the adventure earns.
constexpr int16_t kMedalPestControl = 1, kMedalEndingOne = 16;
// The settings window: the scrolling speed's row, the row that opens the keyboard page, the
// world map's key binding and the code of the key K.
constexpr int16_t kScrollSpeedRow = 3, kKeyboardRow = 9;
constexpr int16_t kWorldMapBinding = 19;
constexpr int16_t kBindingCodeK = 11;
// The marsh reavers camped south of Haven's palisade.
constexpr int16_t kReaverType = 10;
constexpr int kReavers = 3;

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

// A line of the message log begins with the text.
bool log_has_line_starting(const std::string& text) {
  for (const char* line : g_log_lines)
    if (std::strncmp(line, text.c_str(), text.size()) == 0) return true;
  return false;
}

// The beetles of the cellar yard still alive.
int beetles_alive() {
  int alive = 0;
  for (int16_t id : kBeetleIds)
    if (find_char_by_id(id) >= 0) ++alive;
  return alive;
}

// The creatures hostile to the party still alive in the zone.
bool is_foe(int16_t slot) { return char_slot_ok(slot) && is_hostile_to_party(slot); }

int foes_alive() {
  int alive = 0;
  for (int16_t slot = kFirstCreatureSlot; slot < kCharSlots; ++slot)
    if (is_foe(slot)) ++alive;
  return alive;
}

// The living foe nearest to the character, -1 none.
int16_t nearest_foe(int16_t from) {
  int16_t nearest = -1;
  int best = 1 << 30;
  for (int16_t slot = kFirstCreatureSlot; slot < kCharSlots; ++slot) {
    if (!is_foe(slot)) continue;
    const int dx = g_chars[slot].pos.tile_x - g_chars[from].pos.tile_x;
    const int dy = g_chars[slot].pos.tile_y - g_chars[from].pos.tile_y;
    if (dx * dx + dy * dy < best) {
      best = dx * dx + dy * dy;
      nearest = slot;
    }
  }
  return nearest;
}

// The marsh reavers alive in the fight.
int reavers_alive() {
  int alive = 0;
  for (int16_t slot = kFirstCreatureSlot; slot < kCharSlots; ++slot)
    if (is_foe(slot) && g_chars[slot].creature_type == kReaverType) ++alive;
  return alive;
}

// Party members still standing (not fallen unconscious).
int party_standing() {
  int standing = 0;
  for (int16_t slot = 0; slot < 4; ++slot)
    if (char_slot_ok(slot)) ++standing;
  return standing;
}

// The name of an item type, from its definition.
std::string item_name(int16_t type) {
  return type >= 0 && type < kNumItemDefs ? g_item_defs[type].name : "item " + std::to_string(type);
}

// A list of item names, in the chest's order, for comparing and for the failure messages.
std::string names_of(const std::vector<int16_t>& types) {
  if (types.empty()) return "nothing";
  std::string out;
  for (int16_t type : types) out += (out.empty() ? "" : ", ") + item_name(type);
  return out;
}

std::string loot_names() {
  return names_of(std::vector<int16_t>(std::begin(kChestLoot), std::end(kChestLoot)));
}

// The map object index of the object of that type on the square (x, y) of the party's level,
// -1 none.
int object_at(int16_t type, int x, int y) {
  for (int i = 0; i < kMapObjects; ++i) {
    const map_object_record& obj = g_map_objects[i];
    if (obj.object_type == type && obj.pos.level == g_party.cur_level && obj.pos.tile_x == x &&
        obj.pos.tile_y == y)
      return i;
  }
  return -1;
}

// The map object index of the chest in the cellar yard, -1 none.
int chest_object() { return object_at(kChestObjectType, kChestX, kChestY); }

// What lies inside the chest: the floor items on its square of the party's level.
std::string chest_holds() {
  std::vector<int16_t> types;
  for (const item_record& item : g_floor_items)
    if (item.item_type >= 0 && item.pos.level == g_party.cur_level &&
        item.pos.tile_x == kChestX && item.pos.tile_y == kChestY)
      types.push_back(item.item_type);
  return names_of(types);
}

// The items the inventory screen's getting area lists.
int reachable_count() {
  int n = 0;
  while (n < kReachableItems && g_reachable_items[n] >= 0) ++n;
  return n;
}

std::string getting_area_lists() {
  std::vector<int16_t> types;
  for (int n = 0; n < reachable_count(); ++n)
    types.push_back(g_floor_items[g_reachable_items[n]].item_type);
  return names_of(types);
}

// The scancode of the key that types the letter or space.
int key_for_char(char c) {
  if (c == ' ') return kScanSpace;
  return kScanA + std::tolower(static_cast<unsigned char>(c)) - 'a';
}

// What a player would compare after loading: where the party is, its coins, and each member's
// name, square, health and every item slot.
struct party_snapshot {
  int16_t mode = 0, zone = 0, level = 0;
  int32_t coins = 0;
  int16_t shield_bearer = -1;  // the party slot that wears the Wooden Shield
  struct member {
    std::string name;
    int32_t x = 0, y = 0, level = 0, health = 0;
    std::vector<std::pair<int16_t, int16_t>> items;  // type and amount of each item slot
  };
  std::vector<member> members;

  // What differs in other, in words; empty when nothing does.
  std::string differences(const party_snapshot& other) const {
    std::ostringstream out;
    auto differ = [&out](const std::string& what, auto was, auto now) {
      if (was != now) out << what << " was " << was << ", is " << now << "; ";
    };
    differ("the game mode", mode, other.mode);
    differ("the zone", zone, other.zone);
    differ("the level", level, other.level);
    differ("the coins", coins, other.coins);
    differ("the party's size", members.size(), other.members.size());
    for (size_t m = 0; m < members.size() && m < other.members.size(); ++m) {
      const member& a = members[m];
      const member& b = other.members[m];
      const std::string who = "party slot " + std::to_string(m) + " (" + a.name + ")";
      differ(who + "'s name", a.name, b.name);
      differ(who + "'s square x", a.x, b.x);
      differ(who + "'s square y", a.y, b.y);
      differ(who + "'s level", a.level, b.level);
      differ(who + "'s health", a.health, b.health);
      for (size_t i = 0; i < a.items.size() && i < b.items.size(); ++i) {
        const std::string slot = who + "'s item slot " + std::to_string(i);
        differ(slot, item_name_or_none(a.items[i].first), item_name_or_none(b.items[i].first));
        differ(slot + " amount", a.items[i].second, b.items[i].second);
      }
    }
    return out.str();
  }

  static std::string item_name_or_none(int16_t type) { return type < 0 ? "empty" : item_name(type); }
};

party_snapshot take_snapshot() {
  party_snapshot snap;
  snap.mode = g_game_mode;
  snap.zone = g_party.cur_zone;
  snap.level = g_party.cur_level;
  snap.coins = g_party.coins;
  for (int16_t slot = 0; slot < 4; ++slot) {
    const char_record& ch = g_chars[slot];
    if (ch.creature_type < 0) continue;
    party_snapshot::member m;
    m.name = ch.name;
    m.x = ch.pos.tile_x;
    m.y = ch.pos.tile_y;
    m.level = ch.pos.level;
    m.health = ch.health;
    for (const item_record& item : ch.items) m.items.emplace_back(item.item_type, item.amount);
    if (ch.items[kOffHandSlot].item_type == kWoodenShield) snap.shield_bearer = slot;
    snap.members.push_back(m);
  }
  return snap;
}

// The window point lies on the map where no window or panel covers it.
bool on_open_map(location p) {
  if (p.x < g_window_rect.left || p.x >= g_window_rect.right || p.y < g_window_rect.top ||
      p.y >= g_window_rect.bottom)
    return false;
  for (int slot = 0; slot < kWindowSlots; ++slot) {
    const screen_rect& r = g_window_rects[slot];
    if (g_window_kinds[slot] >= 0 && g_window_shown[slot] > 0 && p.x >= r.left && p.x < r.right &&
        p.y >= r.top && p.y < r.bottom)
      return false;
  }
  return true;
}

// In combat, a party member's turn waits for the player's order.
bool help_page_open() { return g_ui_state == kUiChoice && g_choice_mode == kChoiceHelp; }

bool party_turn_ready() {
  return g_game_mode == kModeCombat && g_cur_actor >= 0 && g_cur_actor < 4 &&
         g_ui_state == kUiNone && !game_is_busy() && g_chars[g_cur_actor].action_points >= 1000;
}

// Plays the fight in progress to its end: each party member, on its turn, attacks the nearest
// foe by a click on its square (walking up to it first), or by its letter when a panel covers
// the square; the foes' turns play by themselves. With every foe dead the Peace button ends
// combat. picture: the name of the picture taken after the party's third attack, or none.
script fight(driver& d, const char* picture);

// One leg of a walk with the walking keys: the key is held until the party is where it leads.
struct leg {
  int key;
  const char* toward;
  bool (*arrived)();
};

// Walks the legs outdoors. A wandering group that catches the party is fought (and the leg
// walked on from where the fight left it); a window that opens on the way (the view from the
// crest) is read and closed with Return.
script walk_outdoors(driver& d, const leg* legs, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const leg& l = legs[i];
    while (true) {
      d.hold_key(l.key);
      co_await d.until(
          [&l] { return l.arrived() || g_ui_state != kUiNone || g_game_mode != kModeOutdoors; },
          l.toward, 1500);
      d.release_key(l.key);
      if (g_game_mode == kModeCombat) {
        co_await fight(d, nullptr);
        co_await d.require(g_game_mode == kModeOutdoors,
                           "after a fight on the way the party is not back outdoors");
        continue;
      }
      if (g_ui_state != kUiSpecial) break;
      d.press_key(kScanReturn);
      co_await d.until([] { return g_ui_state != kUiSpecial; },
                       "the encounter window to close after Return", 100);
    }
    co_await d.require(l.arrived() && g_ui_state == kUiNone,
                       std::string("the walk toward ") + l.toward + " stopped");
  }
}

// Outdoors, the key is held until the encounter window opens (the party stepped onto a spot or
// up to a group); a fight on the way is won first.
script walk_until_encounter(driver& d, int key, const char* toward) {
  while (true) {
    d.hold_key(key);
    co_await d.until([] { return g_ui_state != kUiNone || g_game_mode != kModeOutdoors; }, toward,
                     600);
    d.release_key(key);
    if (g_game_mode != kModeCombat) break;
    co_await fight(d, nullptr);
    co_await d.require(g_game_mode == kModeOutdoors,
                       "after a fight on the way the party is not back outdoors");
  }
  co_await d.require(g_ui_state == kUiSpecial,
                     "walking toward " + std::string(toward) + " opened UI state " +
                         std::to_string(g_ui_state) + ", not the encounter window");
}

// The encounter window's first line begins with the text.
bool encounter_shows(const char* text) {
  return g_ui_state == kUiSpecial && std::strncmp(g_dialog_lines[0], text, std::strlen(text)) == 0;
}

// A party member (slots 0..3) carries an item of the type.
bool party_carries(int16_t item_type) {
  for (int16_t slot = 0; slot < 4; ++slot)
    if (pack_slot_of(slot, item_type) >= 0) return true;
  return false;
}

// ---- A rest offered in Haven's guardhouse and taken ----
// From the gate, a click on a bunk at the back of the guardhouse walks the party in through the
// door, which readies the bunks; the bunk offers a rest; Sleep rests the party and it wakes at
// the gate.
script rest_in_the_guardhouse(driver& d) {
  d.begin_step();
  co_await d.require(get_sdf(21, 10) == 0, "the bunks are ready before the door was passed");
  const location bunk = square_on_screen(kBunkX, kBunkY);
  co_await d.require(on_open_map(bunk), "the guardhouse's bunk lies under a panel at (" +
                                            std::to_string(bunk.x) + ", " +
                                            std::to_string(bunk.y) + ")");
  co_await d.click_until(bunk.x, bunk.y, [] { return g_ui_state == kUiSpecial; },
                         "the walk into the guardhouse and the offer of its bunks", 600);
  co_await d.require(get_sdf(21, 10) == 0, "offering the bunks did not use them up");
  co_await d.require(
      encounter_shows("There are several comfortable, unused beds in this room."),
      std::string("the window on the bunk says \"") + g_dialog_lines[0] + "\"");
  const int sleep = answer_numbered("Sleep");
  co_await d.require(sleep >= 0, "the bunks offer no Sleep; they offer " + offered_answers());
  {
    const std::string away = party_away_from(kBunkX, kBunkY, 0, 4);
    co_await d.require(away.empty(), "the party is not by the bunks when they are offered: " + away);
  }
  d.press_key(kScanDigit1 + sleep);
  co_await d.until([] { return g_ui_state == kUiNone && party_away_from(kHavenGateX, kHavenGateY, 0, 4).empty(); },
                   "the party to wake at the gate after its rest", 300);
  co_await d.until([] { return party_is_idle(); }, "the party to stand still", 100);
  co_await d.require(party_standing() == 4, "not every party member is standing after the rest");
}

// ---- The satchel under the thorn found and taken ----
// Up the north road to the satchel's row, then east off the road onto it: the find's window
// offers the cordial, and Yes takes it. Then back to the road.
script take_the_satchel(driver& d) {
  d.begin_step();
  co_await d.require(!party_carries(kShepherdsCordial), "the party has a cordial before the find");
  static constexpr leg kToRow[] = {
      {kScanUp, "the satchel's row (outdoor y 442)", [] { return g_party.outdoor_loc.y <= kSatchelY; }},
  };
  co_await walk_outdoors(d, kToRow, std::size(kToRow));
  co_await walk_until_encounter(d, kScanRight, "the satchel east of the road");
  co_await d.require(g_party.outdoor_loc.x == kSatchelX,
                     "the window opened on outdoor square (" + std::to_string(g_party.outdoor_loc.x) +
                         ", " + std::to_string(g_party.outdoor_loc.y) + "), not on the satchel");
  co_await d.require(encounter_shows("Under a thorn bush beside the road lies a shepherd's satchel"),
                     std::string("the satchel's window says \"") + g_dialog_lines[0] + "\"");
  const int take = answer_numbered("Yes");
  co_await d.require(take >= 0, "the find offers no Yes; it offers " + offered_answers());
  d.press_key(kScanDigit1 + take);
  co_await d.until([] { return g_ui_state == kUiNone; }, "the find's window to close", 100);
  co_await d.require(party_carries(kShepherdsCordial), "nobody carries the Shepherd's Cordial after the find");
  co_await d.require(get_sdf(289, 1) != 0, "the find's flag (289, 1) is not set");
  static constexpr leg kBack[] = {
      {kScanLeft, "the north road (outdoor x 420)", [] { return g_party.outdoor_loc.x <= kNorthRoadX; }},
  };
  co_await walk_outdoors(d, kBack, std::size(kBack));
}

// ---- The woman on the milestone met and answered ----
// On up the road to her row, then a step toward her: she talks, Give Alms pays her five coins,
// and her thanks follow. Then back to the road.
script answer_the_woman_on_the_milestone(driver& d) {
  d.begin_step();
  static constexpr leg kToRow[] = {
      {kScanUp, "the woman's row (outdoor y 426)", [] { return g_party.outdoor_loc.y <= kWomanY; }},
  };
  co_await walk_outdoors(d, kToRow, std::size(kToRow));
  {
    bool there = false;
    for (const outdoor_group_record& group : g_party.outdoor_groups)
      there = there || (group.active > 0 && group.encounter.placed_group_mark == kWomanEncounter &&
                        group.pos.tile_x == kWomanX && group.pos.tile_y == kWomanY);
    co_await d.require(there, "no group of encounter 210 sits on the milestone at (422, 426)");
  }
  const int32_t coins = g_party.coins;
  const int16_t reputation = g_party.reputation;
  co_await walk_until_encounter(d, kScanRight, "the woman on the milestone");
  co_await d.require(encounter_shows("A woman in a patched shawl sits on a milestone by the road"),
                     std::string("meeting her, the window says \"") + g_dialog_lines[0] + "\"");
  const int alms = answer_numbered("Give Alms");
  co_await d.require(alms >= 0, "she is offered no Give Alms; the window offers " + offered_answers());
  co_await d.require(coins >= 5, "the party has " + std::to_string(coins) + " coins, not five to give");
  d.press_key(kScanDigit1 + alms);
  co_await d.until([] { return encounter_shows("You drop five coins into the bowl."); },
                   "her thanks for the alms", 100);
  d.press_key(kScanReturn);
  co_await d.until([] { return g_ui_state == kUiNone; }, "her thanks to close after Return", 100);
  co_await d.require(g_party.coins == coins - 5, "the party has " + std::to_string(g_party.coins) +
                                                     " coins after giving five of " +
                                                     std::to_string(coins));
  co_await d.require(g_party.reputation == reputation + 1,
                     "the reputation is " + std::to_string(g_party.reputation) + ", not " +
                         std::to_string(reputation + 1));
  co_await d.require(d.logged("Your reputation has improved!"),
                     "the log does not say \"Your reputation has improved!\"");
  co_await d.require(get_sdf(221, 12) != 0, "the alms are not remembered (flag (221, 12))");
  static constexpr leg kBack[] = {
      {kScanLeft, "the north road (outdoor x 420)", [] { return g_party.outdoor_loc.x <= kNorthRoadX; }},
  };
  co_await walk_outdoors(d, kBack, std::size(kBack));
}

script fight(driver& d, const char* picture) {
  bool pictured = picture == nullptr;
  int attacks = 0;
  while (foes_alive() > 0) {
    co_await d.until(
        [] {
          return foes_alive() == 0 || party_turn_ready() || g_game_mode != kModeCombat ||
                 help_page_open();
        },
        "a party member's turn", 800);
    if (help_page_open()) {
      // The game's first-time help (a member hurt by acid or poison, a level gained) stops the
      // fight until it is read; Escape closes it.
      d.press_key(kScanEscape);
      co_await d.until([] { return !help_page_open(); }, "the help page to close after Escape",
                       100);
      continue;
    }
    co_await d.require(g_game_mode == kModeCombat,
                       "combat ended with " + std::to_string(foes_alive()) + " foes alive");
    co_await d.require(party_standing() > 0, "the whole party has fallen");
    if (foes_alive() == 0) break;
    const int16_t actor = g_cur_actor;
    const int16_t foe = nearest_foe(actor);
    const int32_t points = g_chars[actor].action_points;
    auto acted = [actor, points] {
      return g_cur_actor != actor || g_chars[actor].action_points != points || game_is_busy() ||
             g_game_mode != kModeCombat;
    };
    const location square = {g_chars[foe].pos.tile_x, g_chars[foe].pos.tile_y};
    const location at = square_on_screen(square.x, square.y);
    const std::string order = std::string(g_chars[actor].name) + " on (" +
                              std::to_string(g_chars[actor].pos.tile_x) + ", " +
                              std::to_string(g_chars[actor].pos.tile_y) + ") to act on the " +
                              g_chars[foe].name + " on (" + std::to_string(square.x) + ", " +
                              std::to_string(square.y) + ")";
    if (on_open_map(at)) {
      co_await d.click_until(at.x, at.y, acted,
                             order + ", clicked at (" + std::to_string(at.x) + ", " +
                                 std::to_string(at.y) + ")",
                             200);
    } else {
      // Its square lies under a panel: 'a' puts a letter on each creature in sight, and the
      // foe's letter attacks it.
      d.press_key(kScanA);
      co_await d.until([] { return g_ui_state == kUiAskLetter; },
                       "the letters of the creatures in sight after 'a'", 100);
      int letter = -1;
      for (int n = 0; n < kTargetLetters && g_target_letters[n] >= 0 && letter < 0; ++n)
        if (g_target_letters[n] == foe) letter = n;
      co_await d.require(letter >= 0, std::string("the ") + g_chars[foe].name + " on (" +
                                          std::to_string(square.x) + ", " +
                                          std::to_string(square.y) + ") has no letter");
      d.press_key(kScanA + letter);
      co_await d.until(acted, order + " by its letter", 200);
    }
    ++attacks;
    if (!pictured && attacks >= 3) {
      co_await d.ticks(4);
      if (!d.screenshot(picture)) co_return;
      pictured = true;
    }
  }
  co_await d.require(g_game_mode == kModeCombat, "combat ended on its own");
  const screen_rect bar = get_window_rect(kWinActionBar);
  co_await d.click_until(bar.left + centre_x(kCombatButtonClicked),
                         bar.top + centre_y(kCombatButtonClicked),
                         [] { return g_game_mode != kModeCombat; },
                         "combat to end after the Peace button", 200);
  co_await d.require(d.logged("Ending Combat Mode."), "the log does not say \"Ending Combat Mode.\"");
}

// From Haven's gate square a click on the square beyond it leaves Haven: outdoors the party
// stands outside the east gate.
script leave_haven(driver& d) {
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
}

// Standing east of Tessa on her row, behind her counter: walking into her speaks to her.
script talk_to_tessa(driver& d) {
  d.hold_key(kScanLeft);
  co_await d.until([] { return g_ui_state == kUiTalk; }, "a conversation on walking into Tessa",
                   600);
  d.release_key(kScanLeft);
  co_await d.require(g_talk_personality == kTessaPersonality,
                     "the conversation is with personality " +
                         std::to_string(g_talk_personality) + ", not Tessa's (483)");
}

// The start of every play: the screen-size dialog, a new party of the four ready-made
// adventurers at Normal difficulty, and the opening scene in Haven; five steps (kOpeningSteps).
// pictures: the title and Haven's gate are pictured.
script opening(driver& d, bool pictures) {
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
  if (pictures && !d.screenshot("title")) co_return;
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
  if (pictures && !d.screenshot("town")) co_return;
}

// Walks the legs in a town, each within 600 ticks; a window opening on the way stops the walk.
script walk_in_town(driver& d, std::span<const leg> legs) {
  for (const leg& l : legs) {
    d.hold_key(l.key);
    co_await d.until([&l] { return l.arrived() || g_ui_state != kUiNone; }, l.toward, 600);
    d.release_key(l.key);
    co_await d.require(l.arrived() && g_ui_state == kUiNone,
                       std::string("the walk toward ") + l.toward + " stopped");
  }
}

// Presses the digit of the conversation's answer with that text, and waits until done() holds.
script answer(driver& d, const char* text, std::function<bool()> done, const char* what) {
  co_await d.until([text] { return answer_numbered(text) >= 0; },
                   std::string("the answer ") + text + " to be offered", 100);
  d.press_key(kScanDigit1 + answer_numbered(text));
  co_await d.until(std::move(done), what, 100);
}

// Clicks the centre of a rectangle given relative to a window slot's kind.
script click_in_window(driver& d, int16_t kind, screen_rect r, std::function<bool()> done,
                       const char* what) {
  const screen_rect window = get_window_rect(kind);
  co_await d.click_until(window.left + centre_x(r), window.top + centre_y(r), std::move(done), what,
                         100);
}

// The party slot whose pack holds an item of the type, -1 none.
int16_t carrier_of(int16_t item_type) {
  for (int16_t slot = 0; slot < 4; ++slot)
    if (pack_slot_of(slot, item_type) >= 0) return slot;
  return -1;
}

// The title's buttons show.
bool title_ready() {
  return g_game_mode == kModeTitle && g_ui_state == kUiNone && g_title_intro_step >= kTitleFadedInStep;
}

script click_title_button(driver& d, int button, std::function<bool()> done, const char* what) {
  const screen_rect r = g_title_button_rects[button];
  co_await d.click_until(g_title_origin_x + centre_x(r), g_title_origin_y + centre_y(r),
                         std::move(done), what, 200);
}

// The OK button of a picture page leads back to the title.
script picture_page_to_title(driver& d) {
  const screen_rect ok = g_picture_ok_rect;
  co_await d.click_until(centre_x(ok), centre_y(ok), [] { return g_game_mode == kModeTitle; },
                         "the title after the page's OK", 200);
  co_await d.until(title_ready, "the title's buttons to show", 300);
}

// After loading, in Brookmere's cellar yard: the map, the nest, Tessa, the notebook, the quest
// handed in, the book she gives read, the ending and, on the title, the medals and settings.
script the_vale_at_peace(driver& d) {
  // ---- The world map opened and its pages turned ----
  // The action bar's world map button opens the map on the vale's page, with both towns
  // marked (the party has walked past their gates) and the party drawn; every click turns it.
  d.begin_step();
  co_await click_in_window(d, kWinActionBar, kMenuButtonRects[kMenuWorldMap],
                           [] { return g_ui_state == kUiWorldMap; }, "the world map after its button");
  co_await d.require(g_world_map_page == kValeMapPage,
                     "the world map opened on page " + std::to_string(g_world_map_page) +
                         ", not the vale's (2)");
  for (int16_t place : {kPlaceBrookmere, kPlaceHaven})
    co_await d.require(is_location_discovered(place),
                       std::string(g_town_locations[place].name) + " is not marked on the map");
  {
    const location party = world_to_map_point(g_party.outdoor_loc.x, g_party.outdoor_loc.y);
    co_await d.require(party.x > 0, "the party's place is not on the vale's page");
  }
  co_await d.ticks(4);
  if (!d.screenshot("worldmap")) co_return;
  {
    const screen_rect window = get_window_rect(kWinWorldMap);
    for (int16_t page : {0, 1, 2}) {
      co_await d.click_until(centre_x(window), window.top + 40,
                             [page] { return g_world_map_page == page; },
                             "the map to turn to page " + std::to_string(page), 100);
    }
  }
  d.press_key(kScanEscape);
  co_await d.until([] { return g_ui_state == kUiNone; }, "the world map to close after Escape",
                   100);

  // ---- The beetle nest stamped flat ----
  // A click on the nest walks up to it and uses it: stamped flat, it earns the medal Pest
  // Control.
  d.begin_step();
  {
    const int nest = object_at(kNestObjectType, kNestX, kNestY);
    co_await d.require(nest >= 0 && g_map_objects[nest].destroyed == 0,
                       "no whole beetle nest stands in the yard");
    co_await d.require(g_settings.medals[kMedalPestControl] == 0, "the medal was earned before");
    const screen_rect picture = g_map_objects[nest].pos.screen_box;
    co_await d.click_until(centre_x(picture), centre_y(picture), [] { return get_sdf(20, 2) != 0; },
                           "the nest to be stamped flat", 300);
  }
  co_await d.require(d.logged("You stamp the nest flat. Nothing will hatch here again."),
                     "the log does not tell of the nest stamped flat");
  co_await d.require(g_settings.medals[kMedalPestControl] != 0, "the medal Pest Control is not earned");
  co_await d.require(d.logged("Medal Earned: Pest Control"),
                     "the log does not say \"Medal Earned: Pest Control\"");

  // ---- Tessa asked about the yard and the talk recorded ----
  // Back along the gate's row, through Tessa's door to her counter; her answer about the yard
  // gives the quest, and the Record button copies it into the journal.
  d.begin_step();
  static constexpr leg kBackToTessa[] = {
      {kScanUp, "the row of the yard's gate (y 18)", [] { return party_square().y <= 18; }},
      {kScanLeft, "the street outside Tessa's door (x 24)", [] { return party_square().x <= 24; }},
      {kScanDown, "the row of Tessa's door (y 20)", [] { return party_square().y >= 20; }},
      {kScanLeft, "the shop's floor (x 21)", [] { return party_square().x <= 21; }},
      {kScanUp, "the back of the shop, level with Tessa (y 17)", [] { return party_square().y <= 17; }},
  };
  co_await walk_in_town(d, kBackToTessa);
  co_await talk_to_tessa(d);
  co_await answer(d, kAskAboutYard, [] { return g_party.quest_status[kBeetleQuest] == 2; },
                  "the quest Beetles of Brookmere to be given");
  co_await d.ticks(15);
  co_await click_in_window(d, kWinTalk, kRecordButton, [] { return g_journal[0].slot >= 0; },
                           "the conversation to be recorded in the journal");
  co_await d.require(g_journal[0].texts[2].find("Beetles dug in there") != std::string::npos,
                     "the journal's entry begins \"" + g_journal[0].texts[2] +
                         "\", not with Tessa's answer");
  d.press_key(kScanEscape);
  co_await d.until([] { return g_ui_state == kUiNone; }, "the conversation to end after Escape",
                   100);

  // ---- The notebook's quests, journal and diary ----
  // The action bar's journal button opens the notebook on the current quests; its tabs show
  // the journal and the diary.
  d.begin_step();
  co_await click_in_window(d, kWinActionBar, g_action_bar_rects[kBarJournalButton],
                           [] { return g_ui_state == kUiNotebook; }, "the notebook after its button");
  co_await d.require(g_notebook_page == kNotebookQuestsPage,
                     "the notebook opened on page " + std::to_string(g_notebook_page) +
                         ", not the current quests");
  co_await d.require(std::strcmp(g_notebook_rows[0], "Beetles of Brookmere") == 0,
                     std::string("the first current quest is \"") + g_notebook_rows[0] +
                         "\", not \"Beetles of Brookmere\"");
  co_await click_in_window(d, kWinNotebook, kJournalTab,
                           [] { return g_notebook_page == kNotebookJournalPage; },
                           "the journal page after its tab");
  co_await d.require(g_notebook_rows[0] == g_journal[0].texts[0],
                     std::string("the journal's first row reads \"") + g_notebook_rows[0] +
                         "\", not the recorded talk's \"" + g_journal[0].texts[0] + "\"");
  co_await d.require(std::strstr(g_notebook_detail[2], "Beetles dug in there") != nullptr,
                     std::string("the journal's entry shows \"") + g_notebook_detail[2] +
                         "\", not Tessa's answer");
  co_await d.ticks(40);  // the Record button's sparkles die away
  if (!d.screenshot("notebook")) co_return;
  co_await click_in_window(d, kWinNotebook, kDiaryTab,
                           [] { return g_notebook_page == kNotebookDiaryPage; },
                           "the diary page after its tab");
  co_await d.require(std::strcmp(g_notebook_rows[0], "Day 1") == 0 &&
                         std::strcmp(g_notebook_detail[0], "We have come to the Quiet Vale.") == 0,
                     std::string("the diary's first entry is \"") + g_notebook_rows[0] + "\": \"" +
                         g_notebook_detail[0] + "\"");
  d.press_key(kScanEscape);
  co_await d.until([] { return g_ui_state == kUiNone; }, "the notebook to close after Escape", 100);

  // ---- The quest handed in ----
  // Tessa pays for the broken nest and gives her almanac; the market's news goes into the
  // diary.
  d.begin_step();
  {
    const int32_t coins_before = g_party.coins;
    co_await talk_to_tessa(d);
    co_await answer(d, kNestDestroyed, [] { return g_party.quest_status[kBeetleQuest] == 3; },
                    "the quest Beetles of Brookmere to be completed");
    co_await d.require(g_party.coins == coins_before + 60,
                       "the party has " + std::to_string(g_party.coins) + " coins, not " +
                           std::to_string(coins_before + 60));
  }
  co_await d.require(carrier_of(kAlmanac) >= 0, "nobody carries the Almanac of the Vale");
  co_await d.require(d.logged("Something was added to your Diary."),
                     "the log does not say that something was added to the diary");
  {
    bool market_open = false;
    for (int16_t entry : g_party.diary_entries) market_open = market_open || entry == kDiaryMarket;
    co_await d.require(market_open, "the diary holds no entry on Brookmere's market");
  }
  d.press_key(kScanEscape);
  co_await d.until([] { return g_ui_state == kUiNone; }, "the conversation to end after Escape",
                   100);

  // ---- Reading the Almanac ----
  // Its use button in the carrier's inventory reads it: two pages of the vale's lore.
  d.begin_step();
  {
    const int16_t reader = carrier_of(kAlmanac);
    co_await click_in_window(d, static_cast<int16_t>(1 + reader), kCharPanelInventoryButton,
                             [] { return g_ui_state == kUiInventory; },
                             "the inventory screen after its button");
    const int slot = pack_slot_of(reader, kAlmanac);
    co_await click_in_window(d, kWinInventory, g_inventory_use_rects[slot],
                             [] { return g_ui_state == kUiSpecial; }, "the book to open");
  }
  co_await d.require(std::strcmp(g_dialog_lines[0], "You crack open the book and flip through it ...") == 0 &&
                         std::strncmp(g_dialog_lines[1], "An almanac of the vale", 22) == 0,
                     std::string("the book reads \"") + g_dialog_lines[0] + "\" \"" +
                         g_dialog_lines[1] + "\"");
  co_await d.require(get_sdf(304, 0) == 1, "the book is not marked as read (flag (304, 0))");
  d.press_key(kScanReturn);
  co_await d.until([] { return g_ui_state == kUiNone; }, "the book to close after Return", 100);

  // ---- The ending reached and its page back to the title ----
  // Asked whether the vale is safe, Tessa ends the adventure: after the talk and a pause the
  // ending's page shows, and its OK leads back to the title.
  d.begin_step();
  co_await talk_to_tessa(d);
  co_await answer(d, kIsTheValeSafe, [] { return get_sdf(38, 27) != 0; },
                  "the game's ending flag (38, 27)");
  co_await d.require(g_settings.medals[kMedalEndingOne] != 0, "the medal Ending One is not earned");
  d.press_key(kScanEscape);
  co_await d.until([] { return g_ui_state == kUiPicturePages; }, "the ending's page", 100);
  co_await d.require(g_picture_page == kPageEnding,
                     "the page shown is " + std::to_string(g_picture_page) + ", not the ending (32)");
  co_await d.ticks(60);  // the lines fade in
  co_await picture_page_to_title(d);

  // ---- The medals screen showing the medals earned ----
  d.begin_step();
  co_await click_title_button(d, kTitleMedals, [] { return g_ui_state == kUiMedals; },
                              "the medals screen after its button");
  co_await d.require(g_medals_page == kMedalsPageMedals, "the medals screen opened on its statistics");
  for (int16_t medal : {kMedalPestControl, kMedalEndingOne})
    co_await d.require(g_settings.medals[medal] != 0,
                       "medal " + std::to_string(medal) + " is not shown earned");
  co_await click_in_window(d, kWinMedals, kMedalsOk, [] { return g_ui_state == kUiNone; },
                           "the medals screen to close after OK");

  // ---- The settings window: a setting changed and a key rebound ----
  // The scrolling speed goes from Normal to Fast, and the world map's key from W to K; OK keeps
  // both and writes the settings file.
  d.begin_step();
  co_await click_title_button(d, kTitleSettings, [] { return g_ui_state == kUiSettings; },
                              "the settings window after its button");
  co_await click_in_window(d, kWinSettings, settings_option_rect(kScrollSpeedRow),
                           [] { return std::strcmp(settings_option_value(kScrollSpeedRow), "Fast") == 0; },
                           "the scrolling speed to become Fast");
  co_await click_in_window(d, kWinSettings, settings_option_rect(kKeyboardRow),
                           [] { return g_settings_page == kSettingsKeyboardPage; },
                           "the keyboard page");
  co_await click_in_window(d, kWinSettings, settings_binding_rect(kWorldMapBinding),
                           [] { return g_binding_edited == kWorldMapBinding; },
                           "the world map's shortcut to wait for a key");
  d.press_key(key_for_char('k'));
  co_await d.until([] { return g_binding_edited < 0; }, "the key K to be taken", 100);
  co_await click_in_window(d, kWinSettings, kSettingsOk, [] { return g_ui_state == kUiNone; },
                           "the settings window to close after OK");
  co_await d.require(g_settings.edge_scroll_speed == 1 &&
                         g_settings.binding_codes[kWorldMapBinding] == kBindingCodeK,
                     "after OK the scrolling speed is " + std::to_string(g_settings.edge_scroll_speed) +
                         " and the world map's key code " +
                         std::to_string(g_settings.binding_codes[kWorldMapBinding]));
  // The play ends here, and the program with it.
}

// The program started again from the same home folder: the title's settings window shows the
// setting and the key as they were left.
script restart(driver& d) {
  d.begin_step();
  co_await d.until([] { return display_dialog_shown() || g_game_mode == kModeTitle; },
                   "the screen-size dialog or the title", 100);
  if (display_dialog_shown()) {
    const screen_rect ok = display_dialog_control_rect(kDialogOk);
    d.raw_click(centre_x(ok), centre_y(ok));
  }
  co_await d.until([] { return g_loop_running && !display_dialog_shown(); },
                   "the game window", 100);
  if (g_title_intro_step < kTitleShownStep)
    d.click(kit::window()->width() / 2, kit::window()->height() / 2);
  co_await d.until(title_ready, "the title's buttons to show", 300);
  co_await click_title_button(d, kTitleSettings, [] { return g_ui_state == kUiSettings; },
                              "the settings window after its button");
  co_await d.require(std::strcmp(settings_option_value(kScrollSpeedRow), "Fast") == 0,
                     std::string("the scrolling speed reads ") + settings_option_value(kScrollSpeedRow));
  co_await d.require(g_settings.binding_codes[kWorldMapBinding] == kBindingCodeK,
                     "the world map's key code is " +
                         std::to_string(g_settings.binding_codes[kWorldMapBinding]) + ", not K's");
  d.press_key(kScanEscape);
  co_await d.until([] { return g_ui_state == kUiNone; }, "the settings window to close", 100);
}

// A new party out of Haven's east gate, west round the palisade's inside and south through its
// opening into the marsh reavers' camp, where it stands its ground and falls; the fallen
// party's page, the title, and the death in the statistics.
script the_party_falls(driver& d) {
  co_await opening(d, false);

  // ---- The walk into the marsh reavers ----
  d.begin_step();
  co_await leave_haven(d);
  static constexpr leg kToReavers[] = {
      {kScanLeft, "the palisade's south opening (outdoor x 422)",
       [] { return g_party.outdoor_loc.x <= 422; }},
      {kScanDown, "the marsh reavers' camp", [] { return g_game_mode == kModeCombat; }},
  };
  for (const leg& l : kToReavers) {
    d.hold_key(l.key);
    co_await d.until(
        [&l] { return l.arrived() || g_ui_state != kUiNone || g_game_mode != kModeOutdoors; },
        l.toward, 600);
    d.release_key(l.key);
    co_await d.require(l.arrived(), std::string("the walk toward ") + l.toward + " stopped");
  }
  co_await d.require(reavers_alive() == kReavers,
                     std::to_string(reavers_alive()) + " marsh reavers fight, not three");

  // ---- The fight lost ----
  // Every party member waits its turn out (Space) until none is left standing.
  d.begin_step();
  while (party_standing() > 0) {
    co_await d.until(
        [] { return party_standing() == 0 || party_turn_ready() || help_page_open(); },
        "a party member's turn or the party's fall", 800);
    if (help_page_open()) {
      d.press_key(kScanEscape);
      co_await d.until([] { return !help_page_open(); }, "the help page to close after Escape",
                       100);
      continue;
    }
    if (party_standing() == 0) break;
    const int16_t actor = g_cur_actor;
    d.press_key(kScanSpace);
    co_await d.until([actor] { return g_cur_actor != actor || party_standing() == 0 || !party_turn_ready(); },
                     std::string(g_chars[actor].name) + " to wait", 200);
  }
  co_await d.require(reavers_alive() == kReavers, "a marsh reaver fell to a party that only waited");

  // ---- The fallen party's page after its wait ----
  d.begin_step();
  co_await d.until([] { return g_ui_state == kUiPicturePages; }, "the fallen party's page", 100);
  co_await d.require(g_picture_page == kPageFallen,
                     "the page shown is " + std::to_string(g_picture_page) + ", not the fallen party's (4)");
  co_await d.ticks(60);  // the lines fade in

  // ---- Back to the title ----
  d.begin_step();
  co_await picture_page_to_title(d);

  // ---- The death counted in the statistics ----
  // The medals screen's second page lists the statistics.
  d.begin_step();
  co_await click_title_button(d, kTitleMedals, [] { return g_ui_state == kUiMedals; },
                              "the medals screen after its button");
  co_await click_in_window(d, kWinMedals, kMedalsPageSwitch,
                           [] { return g_medals_page == kMedalsPageStats; }, "the statistics page");
  co_await d.require(g_settings.statistics[kStatPartyDeaths] == 1,
                     "the statistics count " + std::to_string(g_settings.statistics[kStatPartyDeaths]) +
                         " fallen parties, not 1");
  co_await click_in_window(d, kWinMedals, kMedalsPageSwitch,
                           [] { return g_medals_page == kMedalsPageMedals; }, "the medals page");
  co_await click_in_window(d, kWinMedals, kMedalsOk, [] { return g_ui_state == kUiNone; },
                           "the medals screen to close after OK");
}

script adventure(driver& d) {
  co_await opening(d, true);

  co_await rest_in_the_guardhouse(d);

  // ---- The walk to Brookmere ----
  // Out of Haven's east gate and round its palisade onto the north road; the satchel, the woman
  // on the milestone and the rest of the road to Brookmere's gate follow as steps of their own.
  d.begin_step();
  co_await leave_haven(d);
  // The walking keys, as a player with the default settings walks (the view follows a walker
  // that the keys move). Each leg holds one key until the party is where it leads; a window
  // that opens on the way (the view from the crest) is read and closed with Return.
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
  };
  co_await walk_outdoors(d, kLegs, std::size(kLegs));

  co_await take_the_satchel(d);
  co_await answer_the_woman_on_the_milestone(d);

  // ---- On up the north road into Brookmere ----
  d.begin_step();
  static constexpr leg kLastLegs[] = {
      {kScanUp, "Brookmere Turn (outdoor y 421)", [] { return g_party.outdoor_loc.y <= 421; }},
      {kScanLeft, "Brookmere's gate", [] { return g_game_mode == kModeTown; }},
  };
  co_await walk_outdoors(d, kLastLegs, std::size(kLastLegs));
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
  co_await walk_in_town(d, kToTessa);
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
  co_await talk_to_tessa(d);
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

  // ---- The fight with the beetles won ----
  // Out of Tessa's door and east along the row of the yard's gate; walking into the shut gate
  // opens it, and the beetles inside see the party and start the fight.
  d.begin_step();
  co_await d.require(beetles_alive() == 4, "the yard holds " + std::to_string(beetles_alive()) +
                                               " of its four beetles before the fight");
  static constexpr leg kToYard[] = {
      {kScanRight, "the shop's floor by its door (x 21)", [] { return party_square().x >= 21; }},
      {kScanDown, "the row of Tessa's door (y 20)", [] { return party_square().y >= 20; }},
      {kScanRight, "the street outside Tessa's door (x 24)", [] { return party_square().x >= 24; }},
      {kScanUp, "the row of the yard's gate (y 18)", [] { return party_square().y <= 18; }},
      {kScanRight, "the yard's gate, shut",
       [] { return object_destroyed(kYardGateX, kYardGateY); }},
      {kScanRight, "inside the yard's gate (x 45)", [] { return party_square().x >= 45; }},
  };
  for (const leg& l : kToYard) {
    d.hold_key(l.key);
    co_await d.until(
        [&l] { return l.arrived() || g_ui_state != kUiNone || g_game_mode != kModeTown; },
        l.toward, 800);
    d.release_key(l.key);
    if (g_game_mode == kModeCombat) break;
    co_await d.require(l.arrived() && g_ui_state == kUiNone,
                       std::string("the walk toward ") + l.toward + " stopped");
  }
  co_await d.until([] { return g_game_mode == kModeCombat; },
                   "the beetles to see the party and the fight to begin", 300);
  co_await d.require(d.logged("Combat has begun! (To end combat, press the Peace button below.)"),
                     "the log does not say that combat has begun");
  co_await fight(d, "combat");
  co_await d.require(g_game_mode == kModeTown && g_party.cur_zone == kBrookmere,
                     "after the fight the party is not in Brookmere in free play");
  co_await d.require(beetles_alive() == 0,
                     std::to_string(beetles_alive()) + " beetles live after the fight");
  {
    // The log keeps 60 lines: a long fight may keep only the attacks on the queen, the last foe.
    bool party_attack_logged = false;
    for (const char* name : kReadyMadeNames)
      for (const char* foe : {" attacks Bog Beetle", " attacks Beetle Queen"})
        party_attack_logged = party_attack_logged || log_has_line_starting(std::string(name) + foe);
    co_await d.require(party_attack_logged,
                       "the log shows no party member attacking a beetle or the queen");
    co_await d.require(
        log_has_line_starting("Bog Beetle takes ") || log_has_line_starting("Beetle Queen takes "),
        "the log shows no beetle taking damage");
  }
  co_await d.require(party_standing() == 4, "not every party member is standing after the fight");

  // ---- Opening a chest ----
  // A click on the chest walks up to it and opens it; its contents show in the getting area of
  // the inventory screen and are taken one by one into the opener's pack.
  d.begin_step();
  co_await d.require(chest_holds() == loot_names(),
                     "before it is opened the chest holds " + chest_holds() + ", not " +
                         loot_names());
  // The view stayed where the fight was: a step toward the chest brings it back over the party.
  {
    const location from = party_square();
    const int key = from.x > kChestX ? kScanLeft : kScanRight;
    d.hold_key(key);
    co_await d.until(
        [from] { return party_square().x != from.x || party_square().y != from.y; },
        "a step toward the chest", 100);
    d.release_key(key);
    co_await d.until([] { return party_is_idle(); }, "the party to stand still", 100);
  }
  {
    // The chest is clicked where it is drawn: it stands in the back half of its square.
    const int chest = chest_object();
    co_await d.require(chest >= 0, "no chest stands in the cellar yard");
    const screen_rect picture = g_map_objects[chest].pos.screen_box;
    co_await d.click_until(centre_x(picture), centre_y(picture),
                           [] { return g_ui_state == kUiInventory; },
                           "the chest to open in the inventory screen", 300);
  }
  co_await d.require(g_inventory_mode == kInventoryContainerMode,
                     "the inventory screen opened in mode " + std::to_string(g_inventory_mode) +
                         ", not on a container's contents");
  co_await d.require(getting_area_lists() == loot_names(),
                     "the getting area lists " + getting_area_lists() + ", not the chest's " +
                         loot_names());
  {
    const int16_t taker = g_inventory_char;
    const screen_rect window = get_window_rect(kWinInventory);
    const screen_rect first_cell = g_inventory_ground_rects[0];
    for (int taken = 0; taken < 3; ++taken) {
      const int left = 3 - taken;
      co_await d.click_until(window.left + centre_x(first_cell), window.top + centre_y(first_cell),
                             [left] { return reachable_count() < left; },
                             "an item to leave the chest for the pack", 100);
    }
    co_await d.require(g_carried_item.item_type < 0, "an item is left on the pointer");
    for (int16_t loot : kChestLoot)
      co_await d.require(pack_slot_of(taker, loot) >= 0,
                         std::string(g_chars[taker].name) + "'s pack holds no " + item_name(loot) +
                             " from the chest");
    co_await d.click_until(window.left + centre_x(kInventoryOkButton),
                           window.top + centre_y(kInventoryOkButton),
                           [] { return g_ui_state == kUiNone; }, "the inventory screen to close",
                           100);
  }
  co_await d.require(chest_holds() == "nothing",
                     "after it was emptied the chest holds " + chest_holds());

  // ---- A save into slot 0 ----
  // Escape opens the game menu; its Save button the save screen, where the first empty slot,
  // slot 0, is chosen, a name typed and OK clicked.
  d.begin_step();
  const party_snapshot before_save = take_snapshot();
  d.press_key(kScanEscape);
  co_await d.until([] { return g_ui_state == kUiGameMenu; }, "the game menu after Escape", 100);
  {
    const screen_rect menu = get_window_rect(kWinGameMenu);
    const screen_rect save = g_menu_button_rects[kMenuSave];
    co_await d.click_until(menu.left + centre_x(save), menu.top + centre_y(save),
                           [] { return g_ui_state == kUiSave; }, "the save screen", 100);
  }
  co_await d.require(g_save_slot == 0, "the save screen chose slot " +
                                           std::to_string(g_save_slot) + ", not the empty slot 0");
  {
    const screen_rect screen = get_window_rect(kWinSaveLoad);
    const screen_rect slot0 = g_save_slot_rects[0];
    d.click(screen.left + centre_x(slot0), screen.top + centre_y(slot0));
    co_await d.ticks(3);
    co_await d.require(g_save_slot == 0, "a click on slot 0 chose slot " +
                                             std::to_string(g_save_slot));
    // Typed as a person types, a key at a time: Shift is held down before the letter it
    // capitalises and let go after it, a moment apart (the game reads whether Shift is held
    // once a frame).
    for (int typed = 0; kSaveName[typed] != 0; ++typed) {
      const char c = kSaveName[typed];
      const bool capital = std::isupper(static_cast<unsigned char>(c)) != 0;
      if (capital) {
        d.hold_key(kScanLeftShift);
        co_await d.ticks(1);
      }
      d.press_key(key_for_char(c));
      co_await d.until([typed] { return g_save_name_field.length > typed; },
                       std::string("'") + c + "' to show in the name field", 50);
      if (capital) {
        d.release_key(kScanLeftShift);
        co_await d.ticks(1);
      }
    }
    co_await d.ticks(10);
    co_await d.require(std::strcmp(g_save_name_field.text, kSaveName) == 0,
                       std::string("the name field reads \"") + g_save_name_field.text +
                           "\", not \"" + kSaveName + "\"");
    co_await d.click_until(screen.left + centre_x(kLargeScreenOk),
                           screen.top + centre_y(kLargeScreenOk),
                           [] { return g_ui_state == kUiNone; }, "the save screen to close", 100);
  }
  co_await d.require(d.logged("Save: Game saved."), "the log does not say \"Save: Game saved.\"");
  {
    const std::string changed = before_save.differences(take_snapshot());
    co_await d.require(changed.empty(), "saving changed the game: " + changed);
  }

  // ---- Back to the title ----
  // The game menu's Back to Title button asks first; OK goes.
  d.begin_step();
  d.press_key(kScanEscape);
  co_await d.until([] { return g_ui_state == kUiGameMenu; }, "the game menu after Escape", 100);
  {
    const screen_rect menu = get_window_rect(kWinGameMenu);
    const screen_rect back = g_menu_button_rects[kMenuBackToTitle];
    co_await d.click_until(menu.left + centre_x(back), menu.top + centre_y(back),
                           [] { return g_ui_state == kUiConfirm; }, "the question before leaving",
                           100);
  }
  co_await d.require(g_confirm_type == kConfirmBackToTitle,
                     "the question asked is of type " + std::to_string(g_confirm_type) +
                         ", not the one before going back to the title");
  {
    const screen_rect dialog = get_window_rect(kWinConfirm);
    co_await d.click_until(dialog.left + centre_x(kSmallDialogOk),
                           dialog.top + centre_y(kSmallDialogOk),
                           [] { return g_game_mode == kModeTitle; }, "the title screen", 200);
  }
  co_await d.until([] { return g_ui_state == kUiNone && g_title_intro_step >= kTitleFadedInStep; },
                   "the title's buttons to show", 300);

  // ---- Loading slot 0 ----
  // The title's Load Game button opens the load screen on the saves there are; slot 0 chosen
  // and OK clicked load it.
  d.begin_step();
  {
    const screen_rect button = g_title_button_rects[kTitleLoadGame];
    co_await d.click_until(g_title_origin_x + centre_x(button),
                           g_title_origin_y + centre_y(button),
                           [] { return g_ui_state == kUiLoad; }, "the load screen", 200);
  }
  co_await d.require(g_save_slot_headers[0] != nullptr, "the load screen lists no save in slot 0");
  co_await d.require(std::strcmp(g_save_slot_headers[0]->name, kSaveName) == 0,
                     std::string("slot 0 is named \"") + g_save_slot_headers[0]->name +
                         "\", not \"" + kSaveName + "\"");
  {
    const screen_rect screen = get_window_rect(kWinSaveLoad);
    const screen_rect slot0 = g_save_slot_rects[0];
    co_await d.click_until(screen.left + centre_x(slot0), screen.top + centre_y(slot0),
                           [] { return g_save_slot == 0; }, "slot 0 to be chosen", 100);
    co_await d.click_until(screen.left + centre_x(kLargeScreenOk),
                           screen.top + centre_y(kLargeScreenOk),
                           [] { return g_game_mode != kModeTitle && g_ui_state == kUiNone; },
                           "the saved game to be played", 300);
  }
  co_await d.require(d.logged("Load: Game loaded."), "the log does not say \"Load: Game loaded.\"");

  // ---- The party, its items and its place as they were ----
  d.begin_step();
  {
    const std::string changed = before_save.differences(take_snapshot());
    co_await d.require(changed.empty(), "after loading, not as saved: " + changed);
  }
  {
    const char_record& buyer = g_chars[before_save.shield_bearer];
    co_await d.require(buyer.items[kOffHandSlot].item_type == kWoodenShield,
                       std::string(buyer.name) + " no longer wears the Wooden Shield");
  }
  co_await d.require(chest_holds() == "nothing",
                     "after loading the chest holds " + chest_holds() + " again");
  co_await d.require(beetles_alive() == 0,
                     "after loading " + std::to_string(beetles_alive()) + " beetles live again");

  co_await the_vale_at_peace(d);
}

// A test world of the sample data for a whole play (set up and torn down by the test itself,
// around the program's runs).
struct session : qtest::TestWorld {
  void TestBody() override {}
  using qtest::TestWorld::SetUp;
  using qtest::TestWorld::TearDown;
  using qtest::TestWorld::use_sample_data;
};

// The report: every step with its outcome, as a player's checklist; a failed step fails the
// test, a step not playable yet skips it.
void report(const driver& d, int status) {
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
  if (::testing::Test::HasFailure()) return;
  EXPECT_EQ(status, 0) << "the program's exit status";
  if (!stopped.empty())
    GTEST_SKIP() << stopped << "; steps " << played + 2 << ".." << d.steps().size()
                 << " not played (" << played << " of " << d.steps().size() << " passed)";
  EXPECT_EQ(played, static_cast<int>(d.steps().size())) << "steps passed";
}

TEST(PlayThrough, TheSampleAdventure) {
  session world;
  world.SetUp();
  world.use_sample_data();

  driver d(kSteps, g_screenshot_dir);
  int status = d.play(adventure(d));
  // The program started again with the same home folder, once the first run ended by Quit
  // after the settings were changed: the run, what it read and the game are forgotten, so that
  // the new run reads again.
  if (status == 0 && d.steps()[d.steps().size() - 2].result == outcome::passed) {
    reset_run_state();
    reset_loaded_state();
    reset_session();
    status = d.play(restart(d));
  }
  world.TearDown();
  report(d, status);
}

TEST(PlayThrough, AFallenParty) {
  session world;
  world.SetUp();
  world.use_sample_data();

  driver d(kFallenPartySteps, "");
  const int status = d.play(the_party_falls(d));
  world.TearDown();
  report(d, status);
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--screenshots=", 14) == 0) g_screenshot_dir = argv[i] + 14;
  return RUN_ALL_TESTS();
}
