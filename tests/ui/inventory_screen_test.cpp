// The inventory screen: opening on the right character, picking up from the ground and
// dropping back, equipping through the character picture with each refusal in the help line,
// moving items between the equipment, quick-use and pack slots, the junk bag, and closing.
// A party of the sample world in a battle-zone town (every floor item on the level is in reach)
// in a headless window.
#include <gtest/gtest.h>

#include <string>

#include "rules/combat_rounds.h"
#include "shell/keys.h"
#include "shell/map_clicks.h"
#include "ui/action_bar.h"
#include "ui/inventory_screen.h"
#include "ui/party_in_window.h"
#include "ui/roster_panels.h"
#include "ui/screen_layout.h"
#include "ui/window_slots.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/game_state.h"
#include "world/geometry.h"
#include "world/inventory.h"
#include "world/items.h"
#include "world/map_objects.h"
#include "world/party_record.h"

namespace {

// Item types are also indexes into g_item_defs, which lets a test change one property of a type,
// such as its value or weight, before using it.
constexpr int16_t kShortSword = 31, kJerkin = 61, kWoodenShield = 259, kHuntingBow = 221;
constexpr int16_t kHerbBundle = 227, kHandAxe = 118, kArrows = 222, kCopperRing = 289;
constexpr int16_t kStaff = 232;  // made two-handed by the fixture
constexpr int16_t kVkLeftControl = 162;

// Resetting first gives every field a known start, so only the type and amount differ between
// items. It stands outside the fixture because the set-up functions in the case tables cannot
// reach the fixture's protected members.
item_record make_item(int16_t type, int16_t amount = 1) {
  item_record item;
  reset_item(item);
  item.item_type = type;
  item.amount = amount;
  return item;
}
// Returns a reference, so the case tables can assign straight into the first member's slots.
item_record& ch_items(int16_t slot) { return g_chars[0].items[slot]; }

// The first member on square (10, 10) of the level and a creature in `slot` dx squares east.
char_record& put_creature(int16_t slot, int32_t dx, int16_t attitude) {
  // A square is 256 units wide, so square 10 starts at 2560 and the extra 64 gives 2624, inside
  // it. With dx = 2 the creature below gets 12 * 256 + 64 = 3136.
  init_pos_record(g_chars[0].pos, 10 * 256 + 64, 10 * 256 + 64, 128, 128, 40, 60);
  g_chars[0].pos.level = 0;
  char_record& c = g_chars[slot];
  // Clears what an earlier occupant of the slot may have left, such as a summon timer, which would
  // change who counts as an owner.
  reset_char_record(c);
  c.creature_type = 1;
  init_pos_record(c.pos, (10 + dx) * 256 + 64, 10 * 256 + 64, 128, 128, 40, 60);
  c.pos.level = 0;
  c.health = c.max_health = 100;
  c.attitude = attitude;
  // The reference lets a case adjust or remove the creature after it has been placed.
  return c;
}

class Inventory : public qtest::PartyInWindow {
 protected:
  void SetUp() override {
    // Comes first, since the lines below then empty the slots of the party it has set up.
    set_up_party({0, 6, 2, 3});
    g_party.cur_zone = 180;  // a battle zone: everything on the level is in reach
    g_party.cur_level = 0;
    // Floor, junk bag, packs and pointer all start empty, so tests can name exact places: the
    // first item picked up lands in slot 21, and the first one thrown away in bag entry 0.
    for (item_record& item : g_floor_items) reset_item(item);
    for (item_record& item : g_junk_bag) reset_item(item);
    for (int16_t slot = 0; slot < 4; ++slot)
      for (item_record& item : g_chars[slot].items) reset_item(item);
    reset_item(g_carried_item);
    // This changes the shared definition, not one item, so it holds for every staff a test makes.
    g_item_defs[kStaff].variety = 18;
    g_active_char = 0;
  }
  void TearDown() override {
    // Releases Control even when a test stops while it is held; otherwise the next test's clicks
    // would count as Control-clicks.
    key_held(false);
    PartyInWindow::TearDown();
  }
  // 0xFF00 as int16_t is -256, so the high bit is set, which is how Windows reports a key that is
  // down.
  static void key_held(bool down) { g_key_states[kVkLeftControl] = down ? static_cast<int16_t>(0xFF00) : 0; }
  static item_record make(int16_t type, int16_t amount = 1) { return make_item(type, amount); }
  // Writes directly to floor entry f and sets only the level. That is enough for the ground view,
  // because in this zone distance does not matter; the container test has to give real positions
  // afterwards.
  static void put_on_floor(int16_t f, int16_t type, int16_t amount = 1) {
    g_floor_items[f] = make(type, amount);
    g_floor_items[f].pos.level = 0;
  }
  // The character is only a request: in combat the current actor is shown instead. The point
  // searched from is the requested character's own position.
  static void open(int16_t ch = 0) {
    open_inventory_screen(0, ch, kInventoryGroundMode, g_chars[ch].pos.x, g_chars[ch].pos.y);
  }
  static void click_at(screen_rect r) {
    click_inventory_screen(-1, 0, static_cast<int16_t>((r.left + r.right) / 2),
                           static_cast<int16_t>((r.top + r.bottom) / 2));
  }
  // In these tests slot 0 is the main hand, 3 the off hand, 10 the missile weapon, 13 and 14 quick
  // use, and 21 onwards the pack.
  static void click_slot(int16_t slot) { click_at(g_inventory_item_rects[slot]); }
  // Cells follow the list of reachable items, not the floor entries: with items at floor entries 3
  // and 7, cell 1 stands for entry 7.
  static void click_cell(int16_t cell) { click_at(g_inventory_ground_rects[cell]); }
  static void click_picture() {
    // A point of the character picture outside every slot cell.
    click_inventory_screen(-1, 0, 200, 80);
  }
  // Returned as std::string so that EXPECT_EQ compares the text and not an address.
  static std::string help() { return g_inventory_help; }
  static char_record& ch() { return g_chars[0]; }
};

TEST_F(Inventory, OpensOnlyFromFreePlayAndClosesOnOk) {
  // With another screen up, the call must change nothing, so the state stays kUiTraining.
  g_ui_state = kUiTraining;
  open();
  EXPECT_EQ(g_ui_state, kUiTraining);
  g_ui_state = kUiNone;
  open(1);
  EXPECT_EQ(g_ui_state, kUiInventory);
  EXPECT_EQ(g_inventory_char, 1);
  EXPECT_EQ(help(), "Press the Sun button by an item to use it. Shift-Click a stack of items to split it up.");
  // Not while an item is carried.
  g_carried_item = make(kShortSword);
  // An item on the pointer has no slot to return to, so OK is ignored until it has been put
  // somewhere.
  click_inventory_screen(kInventoryOkKey, 1, 0, 0);
  EXPECT_EQ(g_ui_state, kUiInventory);
  reset_item(g_carried_item);
  click_at(kInventoryOkButton);
  EXPECT_EQ(g_ui_state, kUiNone);
  // A right edge of 0 is how a window that is no longer open reads back.
  EXPECT_EQ(get_window_rect(kWinInventory).right, 0);
}

// The Get Items command and a panel's inventory button open the ground view at the member.
struct OpenerCase {
  const char* name;
  int16_t member;
  // A plain function pointer; the lambdas in the table convert to it because they capture nothing.
  void (*press)();
};

class Openers : public Inventory, public ::testing::WithParamInterface<OpenerCase> {};

TEST_P(Openers, OpenTheGroundViewOfTheMember) {
  const OpenerCase& c = GetParam();
  // Starts from the other mode, so the ground view must have been chosen by the press and not left
  // over.
  g_inventory_mode = kInventoryContainerMode;
  c.press();
  EXPECT_EQ(g_ui_state, kUiInventory);
  EXPECT_EQ(g_inventory_char, c.member);
  EXPECT_EQ(g_inventory_mode, kInventoryGroundMode);
  EXPECT_EQ(g_inventory_point.x, g_chars[c.member].pos.x);
  EXPECT_EQ(g_inventory_point.y, g_chars[c.member].pos.y);
}

const OpenerCase kOpenerCases[] = {
    {"GetItemsCommand", 1,
     [] {
       // The command takes its member from g_active_char, so that is set to 1 before the icons are
       // refreshed and the button is pressed. The panel case leaves it at 0 and must get member 2
       // from the panel clicked.
       g_active_char = 1;
       init_action_bar_rects();
       update_action_bar_icons();
       click_action_bar(5, 0, 0);
     }},
    {"PanelInventoryButton", 2,
     [] {
       // The rectangle is the same for every panel, so the point is relative to the panel and the
       // first argument alone picks the member.
       const screen_rect r = kCharPanelInventoryButton;
       click_char_panel(2, -1, static_cast<int16_t>((r.left + r.right) / 2),
                        static_cast<int16_t>((r.top + r.bottom) / 2));
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, Openers, ::testing::ValuesIn(kOpenerCases),
                         [](const ::testing::TestParamInfo<OpenerCase>& info) {
                           return std::string(info.param.name);
                         });

// Asks for member 0 while member 2 has the turn; the turn wins.
TEST_F(Inventory, InCombatTheCurrentActorIsShown) {
  g_game_mode = kModeCombat;
  g_cur_actor = 2;
  g_active_char = 2;
  open(0);
  EXPECT_EQ(g_inventory_char, 2);
}

TEST_F(Inventory, PickingUpFromTheGroundAndDroppingBack) {
  put_on_floor(3, kHerbBundle);
  put_on_floor(7, kHandAxe);
  open();
  // The list is packed in floor order, so entries 3 and 7 appear as cells 0 and 1. The test stops
  // if not, since the key below would then pick another item.
  ASSERT_EQ(g_reachable_items[0], 3);
  ASSERT_EQ(g_reachable_items[1], 7);
  // The letter of the second cell picks the axe up into the pack.
  click_inventory_screen(kInventoryCellKey + 1, 0, 0, 0);
  EXPECT_EQ(g_floor_items[7].item_type, -1);
  // The list is rebuilt after the pick-up: the herbs keep cell 0 and the end mark moves up to cell
  // 1.
  EXPECT_EQ(g_reachable_items[1], -1);
  EXPECT_EQ(ch().items[21].item_type, kHandAxe);
  // Lifted out of the pack onto the pointer, then dropped onto the ground area.
  click_slot(21);
  EXPECT_EQ(g_carried_item.item_type, kHandAxe);
  EXPECT_EQ(help(),
            "Click on On Ground area to drop item. Click on character picture to equip item. Click on Pack area to put item away.");
  // Cell 5 is empty, yet the drop works: with an item on the pointer, the whole area takes it, and
  // the axe is then listed right after the herbs.
  click_cell(5);
  EXPECT_EQ(g_carried_item.item_type, -1);
  EXPECT_EQ(help(), "You put the item onto the ground.");
  // Only asks for some valid entry, because the floor entry given to a dropped item need not be
  // the old 7.
  EXPECT_EQ(g_reachable_items[1] >= 0, true);
}

TEST_F(Inventory, CoinsGoToThePurse) {
  // A coin pile: the ring turned into the coins variety.
  g_item_defs[kCopperRing].variety = kCoinsVariety;
  g_item_defs[kCopperRing].value = 25;
  put_on_floor(0, kCopperRing, 1);
  // 29990 + 25 would be 30015. The purse stops at 30000, and the pile is still used up whole, so
  // the 15 left over are lost.
  g_party.coins = 29990;
  open();
  click_cell(0);
  EXPECT_EQ(g_party.coins, 30000);  // capped
  EXPECT_EQ(g_carried_item.item_type, -1);
  // Coins skip both the pointer and the pack, where an ordinary item would have landed.
  EXPECT_EQ(ch().items[21].item_type, -1);
  EXPECT_EQ(g_floor_items[0].item_type, -1);
}

// Another owner's item is taken only when no friendly, unsummoned creature in sight watches.
struct StealCase {
  const char* name;
  void (*set_up)();
  bool taken;
};

class Stealing : public Inventory, public ::testing::WithParamInterface<StealCase> {};

TEST_P(Stealing, OnlyAnOwnerInSightStopsIt) {
  const StealCase& c = GetParam();
  c.set_up();
  put_on_floor(0, kHerbBundle);
  // The mark sits on the item itself. When the theft succeeds it is cleared, so the item in the
  // pack counts as the party's own.
  g_floor_items[0].flags = kItemFlagNotYours;
  open();
  click_cell(0);
  if (c.taken) {
    EXPECT_EQ(help(), "Get Item: You stole the item without anyone seeing you.");
    EXPECT_EQ(g_floor_items[0].item_type, -1);
    EXPECT_EQ(ch().items[21].item_type, kHerbBundle);
    EXPECT_EQ(ch().items[21].flags & kItemFlagNotYours, 0);
  } else {
    EXPECT_EQ(help(), "Get Item: You can't take this item. It isn't yours, and its owner would see you.");
    EXPECT_EQ(g_floor_items[0].item_type, kHerbBundle);
    EXPECT_EQ(ch().items[21].item_type, -1);
  }
}

// Attitude 2 stands for a friend and 10 for a foe. The first row places a creature and wipes it
// again, so the member stands on the same square in all four rows and only the watcher differs.
const StealCase kStealCases[] = {
    {"NobodyAround", [] { reset_char_record(put_creature(8, 2, 2)); }, true},
    {"FriendlyOwnerWatches", [] { put_creature(8, 2, 2); }, false},
    {"HostileCreatureIsNoOwner", [] { put_creature(8, 2, 10); }, true},
    {"SummonedFriendIsNoOwner", [] { put_creature(8, 2, 2).summon_timer = 105; }, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, Stealing, ::testing::ValuesIn(kStealCases),
                         [](const ::testing::TestParamInfo<StealCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(Inventory, AContainerListsItsContentsAndTakesItemsBack) {
  map_object_record& chest = g_map_objects[0];
  chest.object_type = 1;
  // The chest starts at 12 * 256 = 3072 and is 512 units, two squares, wide. Both items at 3136
  // and the opening point at 3172 fall inside it, so position cannot tell the two items apart;
  // only the hidden flag can.
  init_pos_record(chest.pos, 12 * 256, 12 * 256, 512, 512, 40, 40);
  put_on_floor(4, kHerbBundle);
  init_pos_record(g_floor_items[4].pos, 12 * 256 + 64, 12 * 256 + 64, 64, 64, 20, 20);
  g_floor_items[4].flags = kItemFlagHidden;  // inside the chest
  put_on_floor(5, kHandAxe);                 // on the ground: not in the chest
  init_pos_record(g_floor_items[5].pos, 12 * 256 + 64, 12 * 256 + 64, 64, 64, 20, 20);
  open_inventory_screen(0, 0, kInventoryContainerMode, 12 * 256 + 100, 12 * 256 + 100);
  // 0 is the chest's index in g_map_objects, not a sign that none was found.
  EXPECT_EQ(g_inventory_container, 0);
  EXPECT_EQ(g_reachable_items[0], 4);
  EXPECT_EQ(g_reachable_items[1], -1);
  EXPECT_EQ(help(), "Select an item in the getting area (upper right) to get it. Shift-Click a stack of items to split it up.");
  click_cell(0);
  EXPECT_EQ(ch().items[21].item_type, kHerbBundle);
  // Taking an item out clears the hidden flag, and stowing it again below sets it. A flag left on
  // would make the item count as container contents wherever it is later dropped.
  EXPECT_EQ(ch().items[21].flags & kItemFlagHidden, 0);
  click_slot(21);
  EXPECT_EQ(help(),
            "Click on Container area to drop item. Click on character picture to equip item. Click on Pack area to put item away.");
  click_cell(0);
  EXPECT_EQ(help(), "You put the item away.");
  EXPECT_EQ(g_carried_item.item_type, -1);
  // The stowed item may get another floor entry than 4, so it is looked up through the list; this
  // check keeps a -1 from being used as an index.
  ASSERT_GE(g_reachable_items[0], 0);
  const item_record& stowed = g_floor_items[g_reachable_items[0]];
  EXPECT_EQ(stowed.item_type, kHerbBundle);
  EXPECT_NE(stowed.flags & kItemFlagHidden, 0);
}

TEST_F(Inventory, WithoutActionPointsNothingIsPickedUpInCombat) {
  put_on_floor(0, kHerbBundle);
  g_game_mode = kModeCombat;
  g_cur_actor = 0;
  open();
  // A pick-up in combat costs 1000 points: with 999 it is refused and the item stays on the floor,
  // with exactly 1000 it succeeds and leaves 0.
  g_chars[0].action_points = 999;
  click_cell(0);
  EXPECT_EQ(help(), "Get Item: You don't have enough action points.");
  EXPECT_EQ(g_floor_items[0].item_type, kHerbBundle);
  g_chars[0].action_points = 1000;
  click_cell(0);
  EXPECT_EQ(g_floor_items[0].item_type, -1);
  EXPECT_EQ(ch().items[21].item_type, kHerbBundle);
  EXPECT_EQ(g_chars[0].action_points, 0);
}

struct EquipCase {
  const char* name;
  int16_t carried;
  void (*set_up)();
  bool on_off_hand;  // dropped on slot 3's cell instead of the picture
  const char* help;
};

class EquipRefusals : public Inventory, public ::testing::WithParamInterface<EquipCase> {};

// A refusal must lose nothing: the carried item stays on the pointer, and both hands keep what
// they held.
TEST_P(EquipRefusals, LeaveTheItemOnThePointerWithTheReasonInTheHelpLine) {
  const EquipCase& c = GetParam();
  open();
  // Runs with the screen already open, so each refusal has to come from the state at the moment of
  // the click and not from one noted on opening.
  c.set_up();
  g_carried_item = make(c.carried);
  // Copies, not references; a reference would follow the change and the comparison below could
  // never fail.
  const item_record before_main = ch().items[0], before_off = ch().items[3];
  if (c.on_off_hand)
    click_slot(3);
  else
    click_picture();
  EXPECT_EQ(help(), c.help);
  EXPECT_EQ(g_carried_item.item_type, c.carried);
  EXPECT_EQ(ch().items[0].item_type, before_main.item_type);
  EXPECT_EQ(ch().items[3].item_type, before_off.item_type);
}

// The first two rows are the same conflict from both sides. The rows with true go to the off hand,
// which has its own checks; the others let the picture choose the slot.
const EquipCase kEquipCases[] = {
    {"TwoHandedWithAShield", kStaff, [] { ch_items(3) = make_item(kWoodenShield); }, false,
     "You can't equip a two-handed weapon when you are using a shield."},
    {"ShieldWithATwoHandedWeapon", kWoodenShield, [] { ch_items(0) = make_item(kStaff); }, false,
     "You can't equip a shield when you are using a two-handed weapon."},
    {"InCombatWithoutActionPoints", kJerkin,
     [] {
       g_game_mode = kModeCombat;
       g_cur_actor = 0;
       // One point short of the 1000 that the action needs.
       g_chars[0].action_points = 999;
     },
     false, "You can't equip this item. Not enough action points."},
    {"SecondWeaponWithoutAFirst", kShortSword, [] {}, true, "You need to equip a weapon in your main hand first."},
    {"SecondWeaponBesideATwoHanded", kShortSword, [] { ch_items(0) = make_item(kStaff); }, true,
     "You can't Dual Wield when you have a two-handed weapon equipped."},
    {"HeavySecondWeapon", kHandAxe,
     [] {
       // The main hand has to be filled first, or the click would be refused for lack of a first
       // weapon before the weight mattered.
       ch_items(0) = make_item(kShortSword);
       g_item_defs[kHandAxe].weight = 71;  // tenths of a pound: just past 7 lbs
     },
     true, "This weapon is too heavy to be used by your off hand."},
    {"ArmorWithAFoeNearby", kJerkin, [] { put_creature(8, 3, 10); }, false,
     "You can't change armor when a foe is nearby."},
    {"ItemWithoutASlot", kHerbBundle, [] {}, false, "You can't equip this item. Put it in your pack."},
};

INSTANTIATE_TEST_SUITE_P(Cases, EquipRefusals, ::testing::ValuesIn(kEquipCases),
                         [](const ::testing::TestParamInfo<EquipCase>& info) {
                           return std::string(info.param.name);
                         });

// The displaced weapon stays on the pointer and is then used for the off hand. That second step is
// allowed only because the axe now fills the main hand.
TEST_F(Inventory, EquippingSwapsTheOldItemOntoThePointer) {
  ch().items[0] = make(kShortSword);
  open();
  g_carried_item = make(kHandAxe);
  click_picture();
  EXPECT_EQ(ch().items[0].item_type, kHandAxe);
  EXPECT_EQ(g_carried_item.item_type, kShortSword);
  // Dropped on slot 3's cell a light one-handed weapon is the second weapon.
  click_slot(3);
  EXPECT_EQ(ch().items[3].item_type, kShortSword);
  EXPECT_EQ(g_carried_item.item_type, -1);
  EXPECT_EQ(help(),
            "You equip a second weapon. (Both weapons will be less effective when you have a second blade equipped.)");
}

// One chain in which each step uses what the last left on the pointer: the bow goes from 10 to 13,
// the refused ring stays carried, the ring swaps with the herbs in 21, and the herbs end in 14.
TEST_F(Inventory, MovingBetweenEquipmentQuickUseAndPack) {
  ch().items[10] = make(kHuntingBow);
  ch().items[21] = make(kHerbBundle);
  ch().items[22] = make(kCopperRing);
  open();
  // Equipment -> quick use (a weapon may go there).
  click_slot(10);
  ASSERT_EQ(g_carried_item.item_type, kHuntingBow);
  click_slot(13);
  EXPECT_EQ(ch().items[13].item_type, kHuntingBow);
  EXPECT_EQ(ch().items[10].item_type, -1);
  // A ring has no use: refused by the quick-use slot.
  click_slot(22);
  ASSERT_EQ(g_carried_item.item_type, kCopperRing);
  click_slot(14);
  EXPECT_EQ(help(), "Only weapons or items with usable abilities can go into Quick Use slots.");
  EXPECT_EQ(g_carried_item.item_type, kCopperRing);
  // Into an occupied pack slot: the two swap.
  click_slot(21);
  EXPECT_EQ(ch().items[21].item_type, kCopperRing);
  EXPECT_EQ(g_carried_item.item_type, kHerbBundle);
  // Into the quick-use slot beside the bow.
  click_slot(14);
  EXPECT_EQ(ch().items[14].item_type, kHerbBundle);
  EXPECT_EQ(g_carried_item.item_type, -1);
}

TEST_F(Inventory, EqualStacksMergeWithinTheLimit) {
  ch().items[21] = make(kArrows, 20);
  open();
  g_carried_item = make(kArrows, 5);
  click_slot(21);
  EXPECT_EQ(ch().items[21].amount, 25);
  EXPECT_EQ(g_carried_item.item_type, -1);
  // 25 + 29990 = 30015 is over the limit, so nothing is merged, not even in part; the stacks trade
  // places and the pointer holds the old 25.
  g_carried_item = make(kArrows, 29990);
  click_slot(21);
  EXPECT_EQ(ch().items[21].amount, 29990);  // past 30000 they swap instead
  EXPECT_EQ(g_carried_item.amount, 25);
}

// No slot is named by the click: on the way out the game picks the main hand for a sword, and on
// the way back the first free pack slot, which is 21 again.
TEST_F(Inventory, RightClickMovesBetweenEquipmentAndPack) {
  ch().items[21] = make(kShortSword);
  open();
  right_click_inventory_screen(static_cast<int16_t>(g_inventory_item_rects[21].left + 20),
                               static_cast<int16_t>(g_inventory_item_rects[21].top + 10));
  EXPECT_EQ(ch().items[0].item_type, kShortSword);
  EXPECT_EQ(ch().items[21].item_type, -1);
  right_click_inventory_screen(static_cast<int16_t>(g_inventory_item_rects[0].left + 20),
                               static_cast<int16_t>(g_inventory_item_rects[0].top + 10));
  EXPECT_EQ(ch().items[0].item_type, -1);
  EXPECT_EQ(ch().items[21].item_type, kShortSword);
}

TEST_F(Inventory, TheJunkBag) {
  ch().items[21] = make(kHerbBundle);
  ch().items[22] = make(kCopperRing);
  open();
  // Control-click sends a pack item to the bag.
  key_held(true);
  click_slot(21);
  key_held(false);
  EXPECT_EQ(ch().items[21].item_type, -1);
  EXPECT_EQ(g_junk_bag[0].item_type, kHerbBundle);
  EXPECT_EQ(help(), "You put an item in your junk bag. (You can also Control-click an item put it here.)");
  // Opened, the getting area shows the bag: a carried item goes in, a click takes one out.
  click_at(kInventoryJunkButton);
  EXPECT_EQ(g_junk_bag_open, 1);
  EXPECT_EQ(help(), "Put items you don't want here. Control-click an item to move it here.");
  click_slot(22);
  // The cell clicked does not decide the place: dropped on cell 4, the ring goes to entry 1, the
  // first free one after the herbs.
  click_cell(4);
  EXPECT_EQ(g_junk_bag[1].item_type, kCopperRing);
  click_cell(0);
  // Taking from the bag puts the item on the pointer, unlike a click on the ground list, which
  // sends it straight to the pack.
  EXPECT_EQ(g_carried_item.item_type, kHerbBundle);
  EXPECT_EQ(g_junk_bag[0].item_type, kCopperRing);  // the bag closes the gap
  // An artifact never goes into the bag.
  g_carried_item = make(304);
  click_cell(3);
  EXPECT_EQ(help(), "You can't drop or stow away this vitally important artifact.");
  EXPECT_EQ(g_carried_item.item_type, 304);
  // The refused artifact is still carried, so the test removes it by hand before going on.
  reset_item(g_carried_item);
  click_at(kInventoryJunkButton);
  EXPECT_EQ(g_junk_bag_open, 0);
}

TEST_F(Inventory, TheSellingViewMarksItemsAndSellsThemOnClosing) {
  g_item_defs[kShortSword].value = 100;  // worth a price
  g_item_defs[kCopperRing].value = 5;    // below the price floor
  ch().items[0] = make(kShortSword);
  ch().items[22] = make(kCopperRing);
  ch().items[23] = make(kHandAxe);
  ch().items[23].flags = kItemFlagSell;  // a mark left from before is forgotten on opening
  g_party.coins = 0;
  // The leading 1 asks for the selling view, which also opens the junk bag by itself.
  open_inventory_screen(1, 0, kInventoryGroundMode, ch().pos.x, ch().pos.y);
  EXPECT_EQ(g_junk_bag_open, 1);
  EXPECT_EQ(ch().items[23].flags & kItemFlagSell, 0);
  EXPECT_EQ(help(), "Select an item to mark it for sale. Press the 'OK' button to sell all marked items.");
  click_slot(22);
  EXPECT_EQ(help(), "You can't sell this item.");
  // The whole cell of an equipped item marks it instead of lifting it.
  click_slot(0);
  EXPECT_EQ(g_carried_item.item_type, -1);
  EXPECT_NE(ch().items[0].flags & kItemFlagSell, 0);
  EXPECT_EQ(help(),
            "This item is marked for sale. (Press the OK button to sell marked items. Select an item again to unmark it.)");
  click_slot(0);
  EXPECT_EQ(ch().items[0].flags & kItemFlagSell, 0);
  EXPECT_EQ(help(), "This item will no longer be sold.");
  click_slot(0);
  click_at(kInventoryOkButton);
  EXPECT_EQ(g_ui_state, kUiNone);
  EXPECT_EQ(ch().items[0].item_type, -1);
  // Checks only that money came in, so the test does not depend on how the price is worked out
  // from the value.
  EXPECT_GT(g_party.coins, 0);
  EXPECT_EQ(ch().items[22].item_type, kCopperRing);
  // The axe was marked before opening; still having it shows that the old mark was truly dropped
  // and not just hidden.
  EXPECT_EQ(ch().items[23].item_type, kHandAxe);
}

TEST_F(Inventory, TutorialPagesComeFirstAndTheFirstOkOnlyRemovesThem) {
  // Value 1 asks for a page and 2 records that it has been shown. With both requests pending, the
  // screen starts at page 2 and both flags move on at once.
  store_sdf(296, 17, 1);
  store_sdf(296, 18, 1);
  put_on_floor(0, kHerbBundle);
  open();
  EXPECT_EQ(g_inventory_page, 2);
  EXPECT_EQ(get_sdf(296, 17), 2);
  EXPECT_EQ(get_sdf(296, 18), 2);
  click_inventory_screen(kInventoryCellKey, 0, 0, 0);
  EXPECT_EQ(g_floor_items[0].item_type, kHerbBundle);  // nothing reacts under a page
  click_inventory_screen(kInventoryOkKey, 1, 0, 0);
  // One OK goes from page 2 straight to 0 and leaves the inventory open; only the next one closes
  // it.
  EXPECT_EQ(g_inventory_page, 0);
  EXPECT_EQ(g_ui_state, kUiInventory);
  click_inventory_screen(kInventoryOkKey, 1, 0, 0);
  EXPECT_EQ(g_ui_state, kUiNone);
}

// The scroll arrows answer from 13 listed items on (drawn only from 16), and always in the bag.
struct ScrollCase {
  const char* name;
  int16_t on_ground;
  bool junk_bag;
  int16_t scroll_after;
};

class Scrolling : public Inventory, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(Scrolling, TheDownArrow) {
  const ScrollCase& c = GetParam();
  // Fills floor entries from 0 upwards; all of them are listed, so on_ground is also the length of
  // the list.
  for (int16_t f = 0; f < c.on_ground; ++f) put_on_floor(f, kHerbBundle);
  open();
  // Here both ground and bag are empty, so the scroll to 1 can come only from the bag being open.
  if (c.junk_bag) click_at(kInventoryJunkButton);
  click_at(kInventoryScrollDown);
  // One click moves the list by one step; 0 means the arrow did not answer.
  EXPECT_EQ(g_inventory_scroll, c.scroll_after);
}

const ScrollCase kScrollCases[] = {
    {"TwelveOnTheGround", 12, false, 0},
    {"ThirteenOnTheGround", 13, false, 1},
    {"EmptyJunkBag", 0, true, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, Scrolling, ::testing::ValuesIn(kScrollCases),
                         [](const ::testing::TestParamInfo<ScrollCase>& info) {
                           return std::string(info.param.name);
                         });

// A right click that cannot move the item leaves it in its slot with the reason.
struct RightClickCase {
  const char* name;
  void (*set_up)();
  int16_t slot;  // right-clicked; holds `item` before and after
  int16_t item;
  const char* help;
};

class RightClickRefusals : public Inventory, public ::testing::WithParamInterface<RightClickCase> {};

TEST_P(RightClickRefusals, KeepTheItemInItsSlot) {
  const RightClickCase& c = GetParam();
  // Runs before opening, unlike in the equip cases, as the items only have to be in their slots
  // when the click comes.
  c.set_up();
  open();
  const screen_rect r = g_inventory_item_rects[c.slot];
  right_click_inventory_screen(static_cast<int16_t>(r.left + 20), static_cast<int16_t>(r.top + 10));
  EXPECT_EQ(help(), c.help);
  EXPECT_EQ(ch().items[c.slot].item_type, c.item);
  // A right click never uses the pointer as a stopover, so a failed move must not leave the item
  // there either.
  EXPECT_EQ(g_carried_item.item_type, -1);
}

const RightClickCase kRightClickCases[] = {
    {"UnequipIntoAFullPack",
     [] {
       ch_items(0) = make_item(kShortSword);
       // Fills each slot from the first pack slot to the last, leaving the sword nowhere to go.
       for (int16_t slot = kFirstPackSlot; slot < kCharItemSlots; ++slot) ch_items(slot) = make_item(kCopperRing);
     },
     0, kShortSword, "You don't have room in your pack."},
    {"ItemWithoutASlot", [] { ch_items(21) = make_item(kHerbBundle); }, 21, kHerbBundle, "You can't equip this item."},
    {"TwoHandedWithAShield",
     [] {
       ch_items(3) = make_item(kWoodenShield);
       ch_items(21) = make_item(kStaff);
     },
     21, kStaff, "You can't equip a two-handed weapon when you are using a shield."},
};

INSTANTIATE_TEST_SUITE_P(Cases, RightClickRefusals, ::testing::ValuesIn(kRightClickCases),
                         [](const ::testing::TestParamInfo<RightClickCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(Inventory, TheUseButtonOfAnUnusableItemLiftsItInstead) {
  ch().items[21] = make(kCopperRing);
  open();
  const screen_rect b = g_inventory_use_rects[21];
  // The use button lies inside the item's own cell, so one point hits both. If it did not, the
  // fall-through tested here could not happen.
  ASSERT_TRUE(point_in_rect(b.left + 5, b.top + 5, g_inventory_item_rects[21]));
  // The ring has no use, so the click goes on to the cell beneath and lifts the ring as an
  // ordinary click would.
  click_inventory_screen(-1, 0, static_cast<int16_t>(b.left + 5), static_cast<int16_t>(b.top + 5));
  EXPECT_EQ(g_ui_state, kUiInventory);
  EXPECT_EQ(g_carried_item.item_type, kCopperRing);
  EXPECT_EQ(ch().items[21].item_type, -1);
}

}  // namespace
