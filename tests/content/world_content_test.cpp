// The sample world as the build makes it: the compiled scenario file read back at its offsets,
// and every script of the data folder loaded the way the game loads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "rules/threat_memory.h"
#include "script/definition_parser.h"
#include "script/definitions.h"
#include "script/script_object.h"
#include "support/test_world.h"
#include "ui/message_log.h"
#include "world/char_record.h"
#include "world/folders.h"
#include "world/placement.h"
#include "world/scenario_records.h"
#include "sample_world.h"

namespace fs = std::filesystem;
using namespace sample_world;

namespace {

TEST(ScenarioFile, HasTheFullSizeAndTheDefaultHeader) {
  ASSERT_EQ(fs::file_size(scen_file()), static_cast<uintmax_t>(kScenFileSize));
  ASSERT_EQ(kScenFileSize, 172 + 90 * 26328 + 200 * 129180);
  auto header = read_record<scen_data>(0);
  EXPECT_STREQ(header->format_tag, "mac1");
  EXPECT_EQ(header->word_106, 1);
  EXPECT_EQ(header->word_108, 0);
  EXPECT_EQ(header->long_112, 0);
}

TEST(ScenarioFile, EverySectionKnowsItsPlaceAndIsUsable) {
  for (int y = 0; y < kScenSectionsY; ++y) {
    for (int x = 0; x < kScenSectionsX; ++x) {
      auto s = read_section(x, y);
      SCOPED_TRACE("section " + std::to_string(x) + "," + std::to_string(y));
      EXPECT_EQ(s->section_x, x);
      EXPECT_EQ(s->section_y, y);
      EXPECT_GT(s->ground_style, 0) << "the ground would not be drawn";
      EXPECT_NE(s->name[0], 0);
      EXPECT_EQ(s->name[sizeof s->name - 1], 0);
      EXPECT_EQ(s->script_name[sizeof s->script_name - 1], 0);
      for (int16_t code : s->special_codes) {
        // Codes below 300 start the hard-wired outdoor specials: only the rows the vale means.
        EXPECT_TRUE(code == -1 || (code >= 300 && code < 400) || game_rows_of_section(x, y).count(code)) << code;
      }
    }
  }
}

TEST(ScenarioFile, UnusedTownSlotsAreEmpty) {
  for (int t : {0, 1, 19, 22, 100, 179, 199}) {
    auto town = read_town(t);
    SCOPED_TRACE("town " + std::to_string(t));
    EXPECT_STREQ(town->name, kEmptyZoneName);
    EXPECT_STREQ(town->script_name, kNoZoneScript);
    EXPECT_EQ(town->town_number, -1);
    EXPECT_EQ(town->spawns[0].creature_type, -1);
    EXPECT_EQ(town->preset_items[0].item_type, -1);
    EXPECT_EQ(town->preset_objects[0].object_type, -1);
    EXPECT_EQ(town->preset_objects[0].zone_tag, kOrdinaryObjectTag);
    EXPECT_EQ(town->levels[0].light_value, 4);
    EXPECT_EQ(town->levels[1].light_value, 0);
    EXPECT_EQ(town->usable_rect.top, 4);
    EXPECT_EQ(town->usable_rect.right, 40);
  }
}

bool square_is_open(const town_record& t, int level, int x, int y) {
  return town_terrain(t, level, x, y) == 0;
}

// The start of a new game: the party arrives on level 1 at (22,36) facing north, is moved to
// (62,5) on level 0 when the opening scene ends, and lands on (22,36) again on every later
// entry. Each arrival needs its column of four squares clear, inside the usable rectangle.
TEST(ScenarioFile, HavenHasRoomWhereTheGamePutsTheParty) {
  auto haven = read_town(21);
  EXPECT_EQ(haven->town_number, 21);
  EXPECT_STREQ(haven->name, "Haven");
  EXPECT_STREQ(haven->script_name, "haven");
  for (int level : {0, 1}) {
    for (int y = 33; y <= 36; ++y) EXPECT_TRUE(square_is_open(*haven, level, 22, y)) << level << " y " << y;
    EXPECT_GT(haven->levels[level].light_value, 0) << "level " << level << " would be dark";
    EXPECT_GT(haven->levels[level].ground_style, 0);
  }
  for (int y = 2; y <= 5; ++y) EXPECT_TRUE(square_is_open(*haven, 0, 62, y)) << y;
  const world_rect& u = haven->usable_rect;
  EXPECT_TRUE(u.left <= 62 && 62 <= u.right && u.top <= 5 && 5 <= u.bottom);
  EXPECT_TRUE(u.left <= 22 && 22 <= u.right && u.top <= 36 && 36 <= u.bottom);
  for (int16_t code : haven->levels[0].special_codes) {
    // Town 21 has hard-wired specials below 300: only the rows the village means.
    EXPECT_TRUE(code == -1 || code >= 300 || game_rows_of_town(21).count(code)) << code;
  }
}

// The opening scene looks at square (8,51) of Haven's level 1, whatever the party's square:
// there stands the watchtower's upper room, and around it nothing is drawn. Every square that
// is not the void (floor 255) belongs to the room or the stair landing where the party stands,
// and the void holds no terrain (a field of pillars drew around the room before).
TEST(ScenarioFile, TheOpeningSceneLooksIntoTheWatchtowerRoom) {
  constexpr int kSceneX = 8, kSceneY = 51;
  constexpr int kVoidFloor = 255;
  auto haven = read_town(21);
  const town_level& upper = haven->levels[1];
  auto floor_at = [&upper](int x, int y) { return static_cast<int>(upper.floor[x * kTownSize + y]); };
  EXPECT_NE(floor_at(kSceneX, kSceneY), kVoidFloor) << "the scene looks into the void";
  EXPECT_TRUE(square_is_open(*haven, 1, kSceneX, kSceneY));
  struct Room {
    int left, top, right, bottom;  // walls included
  };
  const Room rooms[] = {{2, 45, 14, 57}, {19, 31, 25, 39}};  // the upper room, the stair landing
  int void_terrains = 0, drawn_outside = 0;
  for (int x = 0; x < kTownSize; ++x) {
    for (int y = 0; y < kTownSize; ++y) {
      bool in_room = false;
      for (const Room& r : rooms) in_room = in_room || (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom);
      if (floor_at(x, y) == kVoidFloor) {
        void_terrains += town_terrain(*haven, 1, x, y) != 0;
      } else {
        drawn_outside += !in_room;
      }
    }
  }
  EXPECT_EQ(void_terrains, 0) << "terrain stands in the void around the room";
  EXPECT_EQ(drawn_outside, 0) << "squares outside the room are drawn";
}

// Leaving a town puts the party on its exit squares outdoors; they must lie in the window
// loaded around the new-game square (420,471), outside the rectangle that leads back in.
TEST(ScenarioFile, TownExitsLieBesideTheirEntrancesInTheStartWindow) {
  struct Case {
    int town, sx, sy;
  };
  for (Case c : {Case{21, 8, 9}, Case{20, 8, 8}}) {
    SCOPED_TRACE("town " + std::to_string(c.town));
    auto town = read_town(c.town);
    auto section = read_section(c.sx, c.sy);
    int slot = -1;
    for (int k = 0; k < 8; ++k)
      if (section->town_entrance_towns[k] == c.town) slot = k;
    ASSERT_GE(slot, 0) << "no entrance rectangle for the town";
    // Entrance rectangles hold absolute outdoor squares inside their own section.
    const world_rect a = section->town_entrance_rects[slot];
    EXPECT_GE(a.left, c.sx * kSectionSize);
    EXPECT_LT(a.right, (c.sx + 1) * kSectionSize);
    EXPECT_GE(a.top, c.sy * kSectionSize);
    EXPECT_LT(a.bottom, (c.sy + 1) * kSectionSize);
    for (int k = 0; k < 8; ++k) {
      if (k != slot) {
        EXPECT_NE(section->town_entrance_towns[k], c.town) << "entrance written twice";
      }
    }
    for (const location& exit : town->exits) {
      EXPECT_GE(exit.x, 7 * kSectionSize);  // window origin (7,8): x 336..479, y 384..527
      EXPECT_GE(exit.y, 8 * kSectionSize);
      const bool inside = exit.x >= a.left && exit.x <= a.right && exit.y >= a.top && exit.y <= a.bottom;
      EXPECT_FALSE(inside) << exit.x << "," << exit.y;
      const int lx = exit.x - c.sx * kSectionSize, ly = exit.y - c.sy * kSectionSize;
      ASSERT_TRUE(lx >= 0 && lx < kSectionSize && ly >= 0 && ly < kSectionSize);
      EXPECT_EQ(section->terrain[lx * kSectionSize + ly], 0) << "exit square blocked";
    }
    for (const location& e : town->entrances) {
      EXPECT_TRUE(square_is_open(*town, 0, e.x, e.y));
      const world_rect& u = town->usable_rect;
      EXPECT_TRUE(u.left <= e.x && e.x <= u.right && u.top <= e.y && e.y <= u.bottom);
    }
  }
}

// Signs are stored once, as absolute outdoor squares; the other slots stay empty.
TEST(ScenarioFile, SectionSignsHoldAbsoluteSquares) {
  auto meadows = read_section(8, 9);
  EXPECT_EQ(meadows->sign_locs[0].x, 8 * kSectionSize + 34);
  EXPECT_EQ(meadows->sign_locs[0].y, 9 * kSectionSize + 33);
  EXPECT_EQ(std::strncmp(meadows->sign_texts[0], "Haven, the last village", 23), 0);
  for (int k = 1; k < 8; ++k) {
    EXPECT_LE(meadows->sign_locs[k].x, 0) << k;
    EXPECT_EQ(meadows->sign_texts[k][0], 0) << k;
  }
}

// The beetle nest of Brookmere's cellar yard: three beetles and their queen, hostile, inside
// the fence, with the nest object and the chest whose loot lies inside it.
TEST(ScenarioFile, BrookmereYardHoldsTheNest) {
  auto town = read_town(20);
  EXPECT_STREQ(town->name, "Brookmere");
  EXPECT_STREQ(town->script_name, "market");
  EXPECT_EQ(town->intro_text[0], 99);
  int beetles = 0, queens = 0;
  for (const auto& s : town->spawns) {
    if (s.creature_type <= 0) continue;
    const int x = s.x / 256, y = s.y / 256;
    const bool in_yard = x > 44 && x < 56 && y > 14 && y < 22;
    if (s.creature_type == 2 || s.creature_type == 6) {
      EXPECT_TRUE(in_yard) << x << "," << y;
      EXPECT_GE(s.attitude_code, 4) << "monsters of the yard are hostile";
      (s.creature_type == 2 ? beetles : queens) += 1;
    }
  }
  EXPECT_EQ(beetles, 3);
  EXPECT_EQ(queens, 1);
  bool nest = false, chest = false;
  for (const auto& o : town->preset_objects) {
    if (o.object_type == 7) nest = true;
    if (o.object_type == 1 && o.x / 256 == 47 && o.y / 256 == 21) chest = true;
  }
  EXPECT_TRUE(nest);
  ASSERT_TRUE(chest);
  int loot = 0;
  for (const auto& it : town->preset_items)
    if (it.item_type >= 0 && it.x / 256 == 47 && it.y / 256 == 21) {
      EXPECT_EQ(it.item_flags & 2, 2) << "loot lies inside the chest";
      ++loot;
    }
  EXPECT_GE(loot, 2);
}

// The creatures a town sets against the party are one team: hostile creatures of different
// attitudes fight each other, so a nest of beetles and a queen of another hostile attitude
// would wear each other down while the party is far away.
TEST_F(SampleWorld, NoTownPlacesHostileCreaturesThatFightEachOther) {
  for (int t = 0; t < kScenTownCount; ++t) {
    auto town = read_town(t);
    std::vector<const creature_spawn_record*> foes;
    for (const auto& s : town->spawns)
      if (s.creature_type > 0 && placement_attitude(s.attitude_code) >= 10) foes.push_back(&s);
    for (size_t i = 0; i < foes.size(); ++i)
      for (size_t j = i + 1; j < foes.size(); ++j) {
        g_chars[8].attitude = placement_attitude(foes[i]->attitude_code);
        g_chars[9].attitude = placement_attitude(foes[j]->attitude_code);
        EXPECT_FALSE(chars_are_enemies(8, 9))
            << "town " << t << ": ids " << foes[i]->world_id << " and " << foes[j]->world_id;
      }
  }
}

// A rectangle that starts a conversation fires again each time a party member steps into it,
// so none may lie where a walk passes by: each of its squares is a dead end, whose open
// neighbours all touch one another (a path through it is never the shortest way between them).
TEST(ScenarioFile, ConversationSquaresInTownsAreDeadEnds) {
  int checked = 0;
  for (int t = 0; t < kScenTownCount; ++t) {
    auto town = read_town(t);
    for (int level = 0; level < 2; ++level) {
      const town_level& l = town->levels[level];
      for (int i = 0; i < kZoneSpecialRects; ++i) {
        if (l.special_codes[i] < 400) continue;
        const auto& r = l.special_rects[i];
        for (int y = r.top; y <= r.bottom; ++y)
          for (int x = r.left; x <= r.right; ++x) {
            ++checked;
            std::vector<std::pair<int, int>> open;
            for (int dy = -1; dy <= 1; ++dy)
              for (int dx = -1; dx <= 1; ++dx)
                if ((dx || dy) && square_is_open(*town, level, x + dx, y + dy))
                  open.push_back({x + dx, y + dy});
            for (const auto& a : open)
              for (const auto& b : open)
                EXPECT_LE(std::max(std::abs(a.first - b.first), std::abs(a.second - b.second)), 1)
                    << "town " << t << " level " << level << ": a walk from (" << a.first << ","
                    << a.second << ") to (" << b.first << "," << b.second << ") crosses ("
                    << x << "," << y << "), code " << l.special_codes[i];
          }
      }
    }
  }
  EXPECT_GE(checked, 2);
}

// Battle zones: every town the outdoor battles can use has a name (an empty "New Zone" gets no
// creatures) and open squares where the party arrives and the foes are put.
TEST(ScenarioFile, BattleZonesHaveRoomForBothSides) {
  for (int t = 180; t <= 198; ++t) {
    SCOPED_TRACE("town " + std::to_string(t));
    auto town = read_town(t);
    EXPECT_STRNE(town->name, kEmptyZoneName);
    EXPECT_GT(town->levels[0].light_value, 0);
    EXPECT_GT(town->levels[0].ground_style, 0);
    const world_rect& u = town->usable_rect;
    for (int x = 28; x <= 36; ++x)
      for (int y = 29; y <= 41; ++y) {
        EXPECT_TRUE(square_is_open(*town, 0, x, y)) << x << "," << y;
        EXPECT_TRUE(u.left <= x && x <= u.right && u.top <= y && y <= u.bottom);
      }
  }
}

TEST(ScenarioFile, CreatureIdsAreUniqueAcrossTowns) {
  std::vector<int> ids;
  for (int t = 0; t < kScenTownCount; ++t) {
    auto town = read_town(t);
    for (const auto& s : town->spawns) {
      if (s.creature_type <= 0) continue;
      ids.push_back(s.world_id);
      EXPECT_TRUE(square_is_open(*town, s.level, s.x / 256, s.y / 256)) << "town " << t << " id " << s.world_id;
    }
  }
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
  EXPECT_GE(ids.size(), 15u);
}

// ---------------------------------------------------------------- scripts

using SampleScripts = SampleWorld;

TEST_F(SampleScripts, EveryScriptTokenizesCleanly) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(data_dir() / "Scripts")) {
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    const int16_t kind = kind_of(entry.path());
    ASSERT_NE(kind, kScriptNone) << "no header keyword";
    EXPECT_LE(name.size(), static_cast<size_t>(kScriptMaxNameLength));
    script_object* script = new_script();
    ASSERT_NE(script, nullptr);
    EXPECT_TRUE(load_script(*script, name.c_str(), kind));
    EXPECT_EQ(log_lines(), "");
    init_message_log();
    free_script(script);
    ++count;
  }
  EXPECT_GT(count, 50);
}

constexpr int16_t kBeginState = 16;  // block keyword values
constexpr int16_t kBreak = 18;

// Runnable scripts need states 0 and 2 (the owner runs state 0 on loading, then keeps 2), and
// every state must end with a break before the next one starts.
TEST_F(SampleScripts, RunnableScriptsHaveTheirStartStates) {
  for (const auto& entry : fs::directory_iterator(data_dir() / "Scripts")) {
    const int16_t kind = kind_of(entry.path());
    if (kind < kScriptCreature || kind == kScriptTextLibrary) continue;
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    script_object* script = load(name, kind);
    ASSERT_NE(script, nullptr);
    bool has0 = false, has2 = false, open = false;
    for (int32_t i = 0; i + 1 < script->token_count && script->tokens[i].type != kTokenUnused; ++i) {
      const script_token& t = script->tokens[i];
      if (t.type == kTokenBlock && t.value == kBeginState) {
        EXPECT_FALSE(open) << "state not ended before line " << t.line;
        open = true;
        ASSERT_EQ(script->tokens[i + 1].type, kTokenNumber);
        has0 |= script->tokens[i + 1].value == 0;
        has2 |= script->tokens[i + 1].value == 2;
      } else if (t.type == kTokenBlock && t.value == kBreak) {
        open = false;
      }
    }
    EXPECT_TRUE(has0 && has2);
    EXPECT_FALSE(open);
    free_script(script);
  }
}

// Text libraries: after the header only entries "N = "text";" with N 0..619, each once.
TEST_F(SampleScripts, TextLibrariesHoldWellFormedEntries) {
  int libraries = 0;
  for (const auto& entry : fs::directory_iterator(data_dir() / "Scripts")) {
    if (kind_of(entry.path()) != kScriptTextLibrary) continue;
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    script_object* script = load(name, kScriptTextLibrary);
    ASSERT_NE(script, nullptr);
    std::vector<bool> used(620, false);
    int32_t i = 2;
    for (; i < script->token_count && script->tokens[i].type != kTokenUnused; i += 4) {
      const script_token* t = &script->tokens[i];
      ASSERT_EQ(t[0].type, kTokenNumber) << "line " << t[0].line;
      ASSERT_TRUE(t[0].value >= 0 && t[0].value < 620) << "line " << t[0].line;
      EXPECT_FALSE(used[t[0].value]) << "duplicate string " << t[0].value;
      used[t[0].value] = true;
      EXPECT_EQ(t[1].type, kTokenAssign);
      EXPECT_EQ(t[2].type, kTokenString);
      EXPECT_EQ(t[3].type, kTokenSemicolon);
    }
    free_script(script);
    ++libraries;
  }
  EXPECT_GE(libraries, 19 + 22 + 1 + 9);
}

// Every encounter dialog needs button label 1; the party window draws type names every frame.
TEST_F(SampleScripts, TheStringsTheEngineAlwaysAsksForExist) {
  script_object* labels = load("textdlogstrs.txt", kScriptTextLibrary);
  ASSERT_NE(labels, nullptr);
  ASSERT_EQ(labels->tokens[2].value, 1);
  EXPECT_STREQ(labels->strings[labels->tokens[4].value], "OK");
  free_script(labels);
  script_object* dialogs = load("textdialogs.txt", kScriptTextLibrary);
  ASSERT_NE(dialogs, nullptr);
  int type_names = 0;
  for (int32_t i = 2; dialogs->tokens[i].type == kTokenNumber; i += 4) {
    if (dialogs->tokens[i].value >= 210 && dialogs->tokens[i].value <= 229) ++type_names;
  }
  EXPECT_EQ(type_names, 20);
  free_script(dialogs);
}

TEST_F(SampleScripts, DefinitionFilesParseCompletely) {
  load_scen_data();
  EXPECT_EQ(log_lines(), "");
  // The party's start kit and the creatures the towns place.
  const item_def& sword = g_item_defs[31];
  EXPECT_EQ(sword.variety, 3);
  ASSERT_GE(sword.ability, 1);
  EXPECT_EQ(g_ability_defs[sword.ability].abil_type, 0);
  EXPECT_EQ(g_ability_defs[sword.ability].uses_weapon, 1);
  EXPECT_EQ(g_ability_defs[sword.ability].nodes[0].node_type, 0);
  EXPECT_EQ(g_item_defs[61].variety, 2);
  EXPECT_STREQ(g_item_defs[220].name, "Travel Bread");
  EXPECT_EQ(g_creature_defs[0].graphic.template_num, 150);
  const creature_def& beetle = g_creature_defs[2];
  EXPECT_STREQ(beetle.default_script, "monster");
  ASSERT_GE(beetle.abils[0].num, 1);
  EXPECT_EQ(g_ability_defs[beetle.abils[0].num].abil_type, 0);
  EXPECT_STREQ(g_creature_defs[1].default_script, "npc");
  // The last block of a file is read too (an error would have stopped before it).
  EXPECT_EQ(g_template_defs[256].icon_width, 48);
  EXPECT_EQ(g_terrain_defs[115].blockage_type1, 2);
  EXPECT_EQ(g_terrain_defs[38].blockage_type1, 3);
}

}  // namespace
