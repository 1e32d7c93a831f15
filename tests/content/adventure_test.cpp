// The sample adventure holds together: everything a town, section, creature, item, ability or
// shop names exists; every conversation starts at a tag its town's dialogue has; the text
// libraries hold the strings the game asks for by number.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "sample_world.h"
#include "script/keyword_tables.h"
#include "script/definition_parser.h"
#include "script/definitions.h"
#include "script/procedure_table.h"
#include "world/folders.h"

using namespace sample_world;

namespace {

bool named(const char* name) { return std::string(name) != "Unused"; }

// The towns with a source of their own: the two villages and the battle zones.
std::vector<int> built_towns() {
  std::vector<int> towns = {20, 21};
  for (int t = 180; t <= 198; ++t) towns.push_back(t);
  return towns;
}

class Adventure : public SampleDefinitions {
 protected:
  bool script_exists(const std::string& name) const {
    return fs::exists(data_dir() / "Scripts" / (name + ".txt"));
  }
};

// ---------------------------------------------------------------- references

TEST_F(Adventure, DefinitionsReferOnlyToDefinedThings) {
  EXPECT_EQ(log_lines(), "");
  auto ability_ok = [](int a) { return a >= 0 && a < kNumAbilityDefs && named(g_ability_defs[a].name); };
  for (int c = 0; c < kNumCreatureDefs; ++c) {
    const creature_def& d = g_creature_defs[c];
    if (!named(d.name)) continue;
    SCOPED_TRACE(std::string("creature ") + d.name);
    for (const creature_abil_slot& slot : d.abils) {
      if (slot.num >= 0) {
        EXPECT_TRUE(ability_ok(slot.num)) << slot.num;
      }
    }
    for (int16_t item : d.start_items) {
      if (item >= 0) {
        EXPECT_TRUE(named(g_item_defs[item].name)) << item;
      }
    }
    if (d.default_script[0]) {
      const std::string script = std::string(d.default_script) == "basicnpc" ? "mobsummoned" : d.default_script;
      EXPECT_TRUE(script_exists(script)) << script;
    }
  }
  for (int i = 0; i < kNumItemDefs; ++i) {
    const item_def& d = g_item_defs[i];
    if (named(d.name) && d.ability >= 0) {
      EXPECT_TRUE(ability_ok(d.ability)) << "item " << i;
    }
  }
  for (int o = 0; o < kNumObjectDefs; ++o) {
    const object_def& d = g_object_defs[o];
    if (named(d.name) && d.default_script[0]) {
      EXPECT_TRUE(script_exists(d.default_script)) << "object " << o;
    }
  }
  for (int a = 0; a < kNumAbilityDefs; ++a) {
    const ability_def& d = g_ability_defs[a];
    if (!named(d.name)) continue;
    for (const ability_node& n : d.nodes) {
      // Missile kinds name a projectile, summons a creature type that may be summoned.
      if (n.node_type == 6 || n.node_type == 7 || n.node_type == 70 || n.node_type == 72) {
        EXPECT_TRUE(named(g_projectile_defs[n.effect_type].name)) << "ability " << a << " missile " << n.effect_type;
      }
      if (n.node_type == 163) {
        EXPECT_EQ(g_creature_defs[n.effect_type].summon, 1) << "ability " << a;
      }
    }
  }
  // Every damage type bursts with its effect; objects break with effect 90.
  for (int sfx : {23, 17, 0, 14, 13, 12, 8, 90}) {
    EXPECT_TRUE(named(g_sfx_defs[sfx].name)) << "sfx " << sfx;
  }
}

// The abilities a party of the sample world can reach: the start kit's weapon, the spells a
// new character knows (0..3 and 25..28), the spell the lectern teaches (24), the spells
// Corwin's spell shop trains (0..11) and the twelve battle disciplines.
TEST_F(Adventure, TheAbilitiesAPartyCanReachAreDefined) {
  constexpr int kSpellAbilities[50] = {60,  185, 149, 120, 160, 118, 129, 121, 61,  150, 186, 90,  178,
                                       119, 66,  192, 151, 167, 187, 123, 127, 93,  188, 152, 91,  6,
                                       8,   62,  161, 162, 92,  189, 153, 124, 117, 9,   7,   125, 163,
                                       164, 154, 122, 65,  175, 169, 155, 166, 128, 165, 190};
  std::vector<int> spells = {24, 25, 26, 27, 28, 29, 30};
  for (int s = 0; s < 12; ++s) spells.push_back(s);
  for (int s : spells) {
    const ability_def& d = g_ability_defs[kSpellAbilities[s]];
    EXPECT_TRUE(named(d.name)) << "spell " << s;
    EXPECT_GE(d.abil_type, 0) << "spell " << s;
    EXPECT_GT(d.energy_cost, 0) << "spell " << s << " costs no energy";
    EXPECT_EQ(d.skill_ability_linked_to, s < 25 ? 18 : 19) << "spell " << s;
  }
  for (int a : {78, 50, 79, 80, 130, 147, 81, 17, 148, 51, 82, 18}) {
    EXPECT_TRUE(named(g_ability_defs[a].name)) << "discipline " << a;
    EXPECT_GE(g_ability_defs[a].nodes[0].node_type, 0) << "discipline " << a;
  }
  EXPECT_EQ(g_ability_defs[g_item_defs[31].ability].abil_type, 0);
}

// Placements stand where their map lines put them and are what the adventure takes them for: a
// map object's box (its position is the box's corner) lies on one square, so a door fills the
// opening it shuts and is used by walking into it, and holds the square's centre, where a click
// on the square looks for it; the people who talk are townsfolk, friendly but not under the
// party's orders (attitude code 2: codes 0 and 1 would take the party's orders in town).
TEST_F(Adventure, ObjectsStandOnTheirSquaresAndTalkersAreTownsfolk) {
  for (int t : built_towns()) {
    SCOPED_TRACE("town " + std::to_string(t));
    auto town = read_town(t);
    for (const preset_object_record& o : town->preset_objects) {
      if (o.object_type < 0) continue;
      const object_def& d = g_object_defs[o.object_type];
      const int32_t left = o.x & ~63, top = o.y & ~63;
      EXPECT_EQ(left / 256, (left + d.width - 1) / 256)
          << "object " << o.object_type << " at x " << o.x << " spans two squares";
      EXPECT_EQ(top / 256, (top + d.height - 1) / 256)
          << "object " << o.object_type << " at y " << o.y << " spans two squares";
      const int32_t centre_x = left / 256 * 256 + 128, centre_y = top / 256 * 256 + 128;
      EXPECT_TRUE(left <= centre_x && centre_x < left + d.width && top <= centre_y &&
                  centre_y < top + d.height)
          << "object " << o.object_type << " at (" << o.x << ", " << o.y << "), " << d.width
          << " x " << d.height << ", leaves out its square's centre";
    }
    for (const creature_spawn_record& s : town->spawns)
      if (s.creature_type > 0 && s.personality >= 0) {
        EXPECT_EQ(s.attitude_code, 2) << "id " << s.world_id;
      }
  }
}

// An item placed inside a container (item flag 2) is found by the container only when its
// 64-unit box lies wholly within the box of a map object standing on its level; otherwise the
// chest opens empty and the loot can never be taken.
TEST_F(Adventure, ContainerLootLiesInsideItsContainer) {
  for (int t : built_towns()) {
    SCOPED_TRACE("town " + std::to_string(t));
    auto town = read_town(t);
    for (const preset_item_record& it : town->preset_items) {
      if (it.item_type < 0 || (it.item_flags & 2) == 0) continue;
      const int32_t left = it.x & ~63, top = it.y & ~63;
      bool inside = false;
      for (const preset_object_record& o : town->preset_objects) {
        if (o.object_type < 0 || o.level != it.level) continue;
        const object_def& d = g_object_defs[o.object_type];
        const int32_t o_left = o.x & ~63, o_top = o.y & ~63;
        inside = inside || (left >= o_left && left + 64 <= o_left + d.width && top >= o_top &&
                            top + 64 <= o_top + d.height);
      }
      EXPECT_TRUE(inside) << "item " << it.item_type << " at (" << it.x << ", " << it.y
                          << ") lies in no container's box";
    }
  }
}

TEST_F(Adventure, PlacementsReferOnlyToDefinedThings) {
  for (int t : built_towns()) {
    SCOPED_TRACE("town " + std::to_string(t));
    auto town = read_town(t);
    if (std::string(town->script_name) != kNoZoneScript) {
      EXPECT_TRUE(script_exists(town->script_name));
    }
    for (const creature_spawn_record& s : town->spawns) {
      if (s.creature_type <= 0) continue;
      ASSERT_LT(s.creature_type, kNumCreatureDefs);
      const creature_def& d = g_creature_defs[s.creature_type];
      EXPECT_TRUE(named(d.name)) << "creature " << s.creature_type;
      const std::string script = s.script_name[0] ? s.script_name : d.default_script;
      EXPECT_TRUE(script_exists(script)) << "id " << s.world_id << " script " << script;
    }
    for (const preset_item_record& it : town->preset_items) {
      if (it.item_type >= 0) {
        EXPECT_TRUE(named(g_item_defs[it.item_type].name)) << "item " << it.item_type;
      }
    }
    for (const preset_object_record& o : town->preset_objects) {
      if (o.object_type < 0) continue;
      const object_def& d = g_object_defs[o.object_type];
      EXPECT_TRUE(named(d.name)) << "object " << o.object_type;
      const std::string script = o.script_name[0] ? o.script_name : d.default_script;
      if (!script.empty()) {
        EXPECT_TRUE(script_exists(script)) << script;
      }
    }
  }
  int placed = 0;
  for (int y = 0; y < kScenSectionsY; ++y)
    for (int x = 0; x < kScenSectionsX; ++x) {
      auto section = read_section(x, y);
      SCOPED_TRACE("section " + std::to_string(x) + "," + std::to_string(y));
      if (std::string(section->script_name) != kNoZoneScript) {
        EXPECT_TRUE(script_exists(section->script_name));
      }
      for (int k = 0; k < 16; ++k) {
        const encounter_record& e = section->encounters[k];
        if (e.main_types[0] <= 0) continue;
        for (int16_t type : e.main_types) {
          if (type > 0) {
            EXPECT_TRUE(named(g_creature_defs[type].name)) << "encounter " << k;
          }
        }
        for (int16_t type : e.extra_types) {
          if (type > 0) {
            EXPECT_TRUE(named(g_creature_defs[type].name)) << "encounter " << k;
          }
        }
        if (k >= 8) {
          // A placed group keeps to its section and stands on an open square of it.
          ++placed;
          EXPECT_GE(e.placed_group_mark, 1);
          ASSERT_TRUE(e.loc.x >= 0 && e.loc.x < kSectionSize && e.loc.y >= 0 && e.loc.y < kSectionSize);
          EXPECT_EQ(section->terrain[e.loc.x * kSectionSize + e.loc.y], 0);
        }
      }
      for (const location& spot : section->wandering_spots) {
        if (spot.x == 0 && spot.y == 0) continue;
        EXPECT_EQ(section->terrain[spot.x * kSectionSize + spot.y], 0) << "wandering spot " << spot.x << "," << spot.y;
      }
    }
  EXPECT_GE(placed, 3);
}

// ---------------------------------------------------------------- shops

// Scripts open shops through begin_shop_mode(title, description, shop, price level, 0). The
// sample world opens only shops whose rows the game fixes (0, 1, 13, 17, 35): every item of
// those rows exists, and every spell they train has its ability.
TEST_F(Adventure, ShopsTheWorldOpensSellOnlyDefinedThings) {
  int shop_proc = -1;
  for (int p = 0; p < kNumProcedures; ++p)
    if (kProcedures[p].name == "begin_shop_mode") shop_proc = p;
  ASSERT_GE(shop_proc, 0);
  std::set<int> shops;
  for (const auto& entry : fs::directory_iterator(data_dir() / "Scripts")) {
    const int16_t kind = kind_of(entry.path());
    if (kind != kScriptDialogue && kind != kScriptCreature && kind != kScriptTown && kind != kScriptObject) continue;
    script_object* script = load(entry.path().filename().string(), kind);
    ASSERT_NE(script, nullptr);
    const auto t = tokens_of(*script);
    for (size_t i = 0; i + 6 < t.size(); ++i)
      if (t[i].type == kTokenProcedure && t[i].value == shop_proc) {
        ASSERT_EQ(t[i + 6].type, kTokenNumber) << entry.path().filename() << " line " << t[i].line;
        shops.insert(t[i + 6].value);
        ASSERT_EQ(t[i + 8].type, kTokenNumber);
        EXPECT_TRUE(t[i + 8].value >= 0 && t[i + 8].value <= 6) << "price level";
      }
    free_script(script);
  }
  EXPECT_EQ(shops, (std::set<int>{0, 1, 13}));
  const std::map<int, std::vector<int>> fixed_items = {{0, {419, 259, 220, 227, 289, 118}}, {35, {259}}};
  const std::map<int, std::vector<int>> fixed_spells = {
      {13, {60, 185, 149, 120, 160, 118, 129, 121, 61, 150, 186, 90}},
      {17, {6, 8, 62, 161, 162, 92, 189, 153, 124, 117, 9, 7}}};
  for (int shop : shops) {
    ASSERT_TRUE(shop == 0 || shop == 1 || shop == 13 || shop == 17 || shop == 35) << "shop " << shop << " has no fixed row";
    if (fixed_items.count(shop))
      for (int item : fixed_items.at(shop)) {
        EXPECT_TRUE(named(g_item_defs[item].name)) << "shop " << shop << " item " << item;
      }
    if (fixed_spells.count(shop))
      for (int a : fixed_spells.at(shop)) {
        EXPECT_TRUE(named(g_ability_defs[a].name)) << "shop " << shop << " ability " << a;
      }
  }
}

// A question that opens a shop or the selling screen is reusable: any other question is used up
// once chosen, and a shopkeeper would sell (or buy) only at the first visit. And whoever sells
// items also buys: each dialogue with an item shop offers the selling screen.
TEST_F(Adventure, ShopQuestionsStayOnOfferAndShopkeepersAlsoBuy) {
  int shop_proc = -1, sell_proc = -1;
  for (int p = 0; p < kNumProcedures; ++p) {
    if (kProcedures[p].name == "begin_shop_mode") shop_proc = p;
    if (kProcedures[p].name == "begin_sell_mode") sell_proc = p;
  }
  ASSERT_GE(shop_proc, 0);
  ASSERT_GE(sell_proc, 0);
  constexpr int16_t kAction = block_keyword("action");
  constexpr int16_t kReusable = 8;
  int shop_nodes = 0;
  for (const auto& entry : fs::directory_iterator(data_dir() / "Scripts")) {
    if (kind_of(entry.path()) != kScriptDialogue) continue;
    const std::string file = entry.path().filename().string();
    script_object* script = load(file, kScriptDialogue);
    ASSERT_NE(script, nullptr);
    const auto t = tokens_of(*script);
    bool item_shop = false, sells = false;
    // Each node: whether it is reusable and the line of its shop call (0 none).
    bool reusable = false;
    int shop_line = 0;
    const auto end_node = [&] {
      if (shop_line > 0) {
        ++shop_nodes;
        EXPECT_TRUE(reusable) << file << " line " << shop_line << ": a shop question is used up";
      }
      reusable = false;
      shop_line = 0;
    };
    for (size_t i = 0; i < t.size(); ++i) {
      if (t[i].type == kTokenBlock && t[i].value == kTalkNodeKeyword) end_node();
      if (t[i].type == kTokenBlock && t[i].value == kAction && i + 2 < t.size() &&
          t[i + 2].type == kTokenNumber && t[i + 2].value == kReusable)
        reusable = true;
      if (t[i].type == kTokenProcedure && (t[i].value == shop_proc || t[i].value == sell_proc))
        shop_line = t[i].line;
      if (t[i].type == kTokenProcedure && t[i].value == sell_proc) sells = true;
      // begin_shop_mode(name, text, shop, ...): shops 0 and 35 sell items.
      if (t[i].type == kTokenProcedure && t[i].value == shop_proc && i + 6 < t.size() &&
          t[i + 6].type == kTokenNumber && (t[i + 6].value == 0 || t[i + 6].value == 35))
        item_shop = true;
    }
    end_node();
    free_script(script);
    if (item_shop) {
      EXPECT_TRUE(sells) << file << " has an item shop but nobody there buys";
    }
  }
  EXPECT_GE(shop_nodes, 2);
}

// ---------------------------------------------------------------- conversations
// The dialogue loader is not part of the game yet: these read the nodes with the tokenizer.

TEST_F(Adventure, EveryConversationStartsAtATagOfItsTown) {
  const auto aux = talk_nodes("q3auxdialogue.txt");
  for (int t : {20, 21}) {
    auto town = read_town(t);
    SCOPED_TRACE(town->name);
    const std::string file = std::string(town->script_name) + "dlg.txt";
    ASSERT_TRUE(fs::exists(data_dir() / "Scripts" / file)) << file;
    const auto nodes = talk_nodes(file);
    ASSERT_FALSE(nodes.empty());
    std::set<int> tags;
    for (const TalkNode& n : aux) tags.insert(n.tag);
    for (const TalkNode& n : nodes) {
      // A node is reached by its tag or by being offered in a state; each leads somewhere.
      EXPECT_TRUE(n.tag >= 0 || n.state > 0) << "unreachable node at line " << n.line;
      EXPECT_GE(n.next_state, 0) << "node at line " << n.line;
      if (n.tag >= 0) {
        EXPECT_TRUE(tags.insert(n.tag).second) << "tag " << n.tag << " twice (aux tags are read first)";
      }
    }
    // Talkers start at the tag in their memory cell 0; special rectangles of 400 and more
    // start at code - 400.
    for (const creature_spawn_record& s : town->spawns) {
      if (s.creature_type <= 0) continue;
      const std::string script = s.script_name[0] ? s.script_name : g_creature_defs[s.creature_type].default_script;
      if (script == "npc") {
        EXPECT_TRUE(tags.count(s.memory_cells[0])) << "id " << s.world_id << " tag " << s.memory_cells[0];
      }
    }
    for (const town_level& level : town->levels)
      for (int16_t code : level.special_codes) {
        if (code >= 400) {
          EXPECT_TRUE(tags.count(code - 400)) << "special " << code;
        }
      }
  }
}

// Everyone who takes a board quest's hand-over or a courier's delivery stands somewhere in
// the world with that personality: 160 (glowcaps), 167 (the ledger), 178 (the beacon), 250
// (Pell), and 2400 (a courier's destination).
TEST_F(Adventure, HandOverPersonalitiesLiveInTheVale) {
  std::set<int> personalities;
  for (int t : {20, 21}) {
    auto town = read_town(t);
    for (const creature_spawn_record& s : town->spawns)
      if (s.creature_type > 0) personalities.insert(s.personality);
  }
  for (int p : {160, 167, 178, 250, 2400}) {
    EXPECT_TRUE(personalities.count(p)) << p;
  }
}

// ---------------------------------------------------------------- sounds

// Every sound the game plays by number (interface, combat, deaths, equipping, the backgrounds
// of the vale's towns and sections, footsteps), and every sound a definition or a script of
// the sample world names, is there and decodes.
TEST_F(Adventure, EverySoundTheWorldCanPlayDecodes) {
  std::set<int> numbers = {0,  1,  2,  3,  4,  5,  6,  7,  8,  10, 11, 12, 14, 15, 16, 17, 20, 21,
                           23, 24, 25, 26, 27, 28, 31, 33, 34, 35, 36, 37, 38, 40, 41, 52, 63, 64,
                           65, 71, 72, 73, 74, 75, 98, 99, 106, 133, 148, 153, 165, 170, 171, 173,
                           175, 179, 182, 189, 190, 197, 198, 204, 223, 224, 284, 295, 298, 299,
                           310, 311, 312};
  for (int n = 200; n <= 220; ++n) numbers.insert(n);
  for (int n = 227; n <= 285; ++n) numbers.insert(n);
  for (int n = 320; n <= 327; ++n) numbers.insert(n);
  for (const creature_def& d : g_creature_defs) {
    if (!named(d.name)) continue;
    numbers.insert(d.sound_when_slain);
    numbers.insert(d.idle_sound);
    for (const creature_abil_slot& slot : d.abils) numbers.insert(slot.casting_sound);
  }
  for (const ability_def& d : g_ability_defs) {
    if (!named(d.name)) continue;
    numbers.insert(d.ability_sound);
    for (const ability_node& n : d.nodes) numbers.insert(n.sound);
  }
  for (const projectile_def& d : g_projectile_defs)
    if (named(d.name)) numbers.insert(d.impact_sound);
  for (const sfx_def& d : g_sfx_defs)
    if (named(d.name)) numbers.insert(d.sfx_sound);
  for (const object_def& d : g_object_defs)
    if (named(d.name)) numbers.insert(d.sound_when_slain);
  int play_proc = -1;
  for (int p = 0; p < kNumProcedures; ++p)
    if (kProcedures[p].name == "play_sound") play_proc = p;
  ASSERT_GE(play_proc, 0);
  for (const auto& entry : fs::directory_iterator(data_dir() / "Scripts")) {
    const int16_t kind = kind_of(entry.path());
    if (kind == kScriptData || kind == kScriptTextLibrary || kind == kScriptNone) continue;
    script_object* script = load(entry.path().filename().string(), kind);
    ASSERT_NE(script, nullptr);
    const auto t = tokens_of(*script);
    for (size_t i = 0; i + 2 < t.size(); ++i)
      if (t[i].type == kTokenProcedure && t[i].value == play_proc && t[i + 2].type == kTokenNumber) numbers.insert(t[i + 2].value);
    free_script(script);
  }
  numbers.erase(-1);
  for (int n : numbers) {
    ASSERT_TRUE(n >= 0 && n < 400) << n;
    kit::KSound snd;
    const std::string path = (data_dir() / "Quellan 3 Sounds" / ("SND" + std::to_string(n) + ".ogg")).string();
    EXPECT_TRUE(snd.load(path.c_str())) << "sound " << n;
  }
}

// ---------------------------------------------------------------- texts

struct Wanted {
  const char* file;
  std::vector<int> strings;
};

std::vector<int> range(int first, int last) {
  std::vector<int> v;
  for (int i = first; i <= last; ++i) v.push_back(i);
  return v;
}

TEST_F(Adventure, TextLibrariesHoldTheStringsTheGameAsksFor) {
  std::vector<int> status_names;
  for (int s : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 24, 25, 26,
                28, 29, 30, 31, 35, 36, 37, 38, 39, 40, 41, 42, 43})
    status_names.push_back(3 * s);
  std::vector<int> instructions;
  for (int t = 0; t < 31; ++t) instructions.push_back(t * 20);
  std::vector<int> instructions2;
  for (int t = 31; t < 39; ++t) instructions2.push_back((t % 31) * 20);
  std::vector<int> medals = range(0, 69);
  for (int i = 100; i <= 120; ++i) medals.push_back(i);
  std::vector<int> skills = range(0, 27);
  for (int i : range(40, 89)) skills.push_back(i);
  for (int i : range(100, 127)) skills.push_back(i);
  const Wanted wanted[] = {
      {"textdlogstrs.txt", {1, 2, 3, 4, 11, 13, 16, 17, 27, 31, 37, 38, 53, 54, 93, 97, 137}},
      {"textdialogs.txt", {1, 2, 3, 4, 5, 7, 8, 9, 104, 70, 71, 72, 73, 110}},
      {"textdialogs.txt", range(210, 229)},
      {"textskills.txt", skills},
      {"textstatus.txt", status_names},
      {"texthints.txt", range(1, 49)},
      {"textspelldescs.txt", range(1, 50)},
      {"textdisciplines.txt", range(1, 12)},
      {"textdisciplines.txt", range(41, 52)},
      {"textquests.txt", {3, 4, 5}},
      {"textspecitems.txt", {1, 101}},
      {"textjournal.txt", {1, 2, 26}},
      {"textquests2.txt", range(36, 47)},
      {"textrewards.txt", {212, 213, 214, 215}},
      {"textjobstrs.txt", range(1, 37)},
      {"textjobstrs.txt", range(40, 55)},
      {"textjobstrs.txt", range(61, 66)},
      {"textcheevos.txt", medals},
      {"textdocs.txt", instructions},
      {"textdocs2.txt", instructions2},
      {"textplot.txt", {40, 41, 42, 193, 194, 195, 250, 251, 252, 253, 254, 255, 256, 301, 302}},
      {"textts4.txt", {1}},
      {"markettxt.txt", {1}},
      {"haventxt.txt", {1}},
  };
  for (const Wanted& w : wanted) {
    const auto texts = text_library(w.file);
    ASSERT_FALSE(texts.empty()) << w.file;
    for (int n : w.strings) {
      auto it = texts.find(n);
      EXPECT_TRUE(it != texts.end() && !it->second.empty()) << w.file << " string " << n;
    }
  }
}

// Zone scripts show their place texts with ok_dlog(first, count): the zone's own library
// (its script name + "txt.txt") holds those strings.
TEST_F(Adventure, PlaceTextsOfZoneScriptsExist) {
  int ok_dlog = -1;
  for (int p = 0; p < kNumProcedures; ++p)
    if (kProcedures[p].name == "ok_dlog") ok_dlog = p;
  ASSERT_GE(ok_dlog, 0);
  int calls = 0;
  for (const auto& entry : fs::directory_iterator(data_dir() / "Scripts")) {
    if (kind_of(entry.path()) != kScriptTown) continue;
    const std::string name = entry.path().stem().string();
    script_object* script = load(name + ".txt", kScriptTown);
    ASSERT_NE(script, nullptr);
    const auto t = tokens_of(*script);
    free_script(script);
    for (size_t i = 0; i + 4 < t.size(); ++i) {
      if (t[i].type != kTokenProcedure || t[i].value != ok_dlog) continue;
      ASSERT_EQ(t[i + 2].type, kTokenNumber);
      ASSERT_EQ(t[i + 4].type, kTokenNumber);
      const auto texts = text_library(name + "txt.txt");
      for (int n = t[i + 2].value; n < t[i + 2].value + t[i + 4].value; ++n) {
        EXPECT_TRUE(texts.count(n)) << name << " line " << t[i].line << " place text " << n;
      }
      ++calls;
    }
  }
  EXPECT_GE(calls, 3);
}

// The encounter window and the conversation take lines of 1..511 characters; a longer text
// would be left out silently.
TEST_F(Adventure, EveryTextFitsADialogLine) {
  for (const auto& entry : fs::directory_iterator(data_dir() / "Scripts")) {
    const int16_t kind = kind_of(entry.path());
    if (kind != kScriptTextLibrary && kind != kScriptDialogue) continue;
    script_object* script = load(entry.path().filename().string(), kind);
    ASSERT_NE(script, nullptr);
    for (const script_token& t : tokens_of(*script))
      if (t.type == kTokenString) {
        EXPECT_LT(std::string(script->strings[t.value]).size(), 512u) << entry.path().filename() << " line " << t.line;
      }
    free_script(script);
  }
}

}  // namespace
