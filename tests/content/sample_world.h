// Shared helpers of the sample-world tests: the compiled scenario file's records read back
// as the game reads them, the message log as text, and the scripts of the data folder loaded
// as the game loads them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "rules/movement_tick.h"
#include "script/definition_parser.h"
#include "script/script_hosts.h"
#include "script/script_object.h"
#include "support/test_world.h"
#include "ui/message_log.h"
#include "world/char_record.h"
#include "world/folders.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/scenario_records.h"
#include "world/utilities.h"

namespace sample_world {

namespace fs = std::filesystem;

// The file of picture n in the sample data folder, and the picture decoded.
inline std::string picture_file(int n) {
  const char* folder = n < 1000   ? "Quellan 3 Graphics Core"
                       : n < 2500 ? "Quellan 3 Graphics"
                                  : "Quellan 3 Graphics PC";
  return (qtest::sample_data_dir() / folder / ("G" + std::to_string(n) + ".png")).string();
}
inline bool load_picture(int n, kit::Image& img) { return kit::decode_image_file(picture_file(n).c_str(), img); }

// A test world whose data folder is the sample world's, with the message log ready; the
// definitions variant has also parsed the three definition files.
class SampleWorld : public qtest::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    use_sample_data();
    init_folders();
    init_message_log();
  }
};
class SampleDefinitions : public SampleWorld {
 protected:
  void SetUp() override {
    SampleWorld::SetUp();
    load_scen_data();
  }
};

// The sample world with a new party of four (plain creature-type-0 members, 20 health) that has
// not yet been placed anywhere, and empty character and object tables.
class SampleParty : public SampleDefinitions {
 protected:
  static constexpr int16_t kPartySize = 4;

  void SetUp() override {
    SampleDefinitions::SetUp();
    init_trig_tables();
    init_party_record();
    reset_party_record();
    g_party.last_special_rect = -1;
    for (char_record& ch : g_chars) init_char_record(ch);
    for (map_object_record& obj : g_map_objects) init_map_object(obj);
    for (int16_t slot = 0; slot < kPartySize; ++slot) {
      char_record& ch = g_chars[slot];
      ch.creature_type = 0;
      ch.health = ch.max_health = 20;
      ch.walk_speed = 4;
      ch.attitude = 1;
      ch.path_index = -1;
    }
    g_walk_in_progress = 0;
    g_move_substep = 0;
  }
  void TearDown() override {
    free_all_scripts();
    SampleDefinitions::TearDown();
  }
};

// The special codes below 300 that the vale's zones use to reach the game's own encounter rows
// (content/README.md lists each); every other code starts a script state or a conversation.
inline std::set<int16_t> game_rows_of_section(int x, int y) {
  if (x == 8 && y == 9) return {1, 3};  // Haven Meadows: the satchel, the cairn
  if (x == 7 && y == 8) return {3, 11};  // the Old Wood: the bandits' cache, the blazed trail
  return {};
}
inline std::set<int16_t> game_rows_of_town(int town) {
  if (town == 21) return {17, 20, 30};  // Haven: the guardhouse bunks and door, the milestone
  if (town == 20) return {101, 240};    // Brookmere: the reading room, the mill yard
  return {};
}

inline fs::path scen_file() { return qtest::sample_data_dir() / "Q3ScenData.dat"; }

// Reads one record whole from the compiled file, as the game's reader does.
template <typename Record>
inline std::unique_ptr<Record> read_record(int64_t offset) {
  auto record = std::make_unique<Record>();
  std::ifstream in(scen_file(), std::ios::binary);
  in.seekg(offset);
  in.read(reinterpret_cast<char*>(record.get()), sizeof(Record));
  EXPECT_TRUE(in.good()) << "short read at " << offset;
  return record;
}

inline std::unique_ptr<town_record> read_town(int town) {
  return read_record<town_record>(scen_town_offset(town));
}

inline std::unique_ptr<outdoor_section_record> read_section(int x, int y) {
  return read_record<outdoor_section_record>(scen_section_offset(x, y));
}

inline int16_t town_terrain(const town_record& t, int level, int x, int y) {
  return t.levels[level].terrain[x * kTownSize + y];
}

// Every message line the log holds, for failure output.
inline std::string log_lines() {
  std::string all;
  for (int i = 0; i < kLogLines; ++i) {
    if (g_log_lines[i][0]) all += std::string(g_log_lines[i]) + " (kind " + std::to_string(g_log_kinds[i]) + ")\n";
  }
  return all;
}

// The kind a script is loaded as, read from its header keyword.
inline int16_t kind_of(const fs::path& path) {
  std::ifstream in(path);
  std::string word;
  while (in >> word) {
    if (word.rfind("//", 0) == 0) {
      std::getline(in, word);
      continue;
    }
    if (word.rfind("beginscenscript", 0) == 0) return kScriptData;
    if (word.rfind("begintalkscript", 0) == 0) return kScriptDialogue;
    if (word.rfind("begincreaturescript", 0) == 0) return kScriptCreature;
    if (word.rfind("beginobjectscript", 0) == 0) return kScriptObject;
    if (word.rfind("beginzonescript", 0) == 0) return kScriptTown;
    if (word.rfind("begintextlibrary", 0) == 0) return kScriptTextLibrary;
    break;
  }
  return kScriptNone;
}

// Loads a script of the data folder; the caller frees it.
inline script_object* load(const std::string& name, int16_t kind) {
  script_object* script = new_script();
  if (script && !load_script(*script, name.c_str(), kind)) {
    free_script(script);
    return nullptr;
  }
  return script;
}

// The tokens of a loaded script up to its end.
inline std::vector<script_token> tokens_of(const script_object& script) {
  std::vector<script_token> out;
  for (int32_t i = 0; i < script.token_count && script.tokens[i].type != kTokenUnused; ++i) out.push_back(script.tokens[i]);
  return out;
}

// A text library of the data folder as number -> text (empty when it does not load).
inline std::map<int, std::string> text_library(const std::string& name) {
  std::map<int, std::string> texts;
  script_object* script = load(name, kScriptTextLibrary);
  if (!script) return texts;
  const auto t = tokens_of(*script);
  for (size_t i = 2; i + 2 < t.size(); i += 4)
    if (t[i].type == kTokenNumber && t[i + 2].type == kTokenString) texts[t[i].value] = script->strings[t[i + 2].value];
  free_script(script);
  return texts;
}

constexpr int16_t kTalkNodeKeyword = 21;  // block keywords of dialogue scripts
constexpr int16_t kStateKeyword = 23;
constexpr int16_t kNextStateKeyword = 24;
constexpr int16_t kTagKeyword = 37;

// One talk node as the tokens give it: its number fields (-1 when absent).
struct TalkNode {
  int tag = -1, state = -1, next_state = -1, line = 0;
};

// The talk nodes of a dialogue script of the data folder.
inline std::vector<TalkNode> talk_nodes(const std::string& name) {
  std::vector<TalkNode> nodes;
  script_object* script = load(name, kScriptDialogue);
  if (!script) return nodes;
  const auto t = tokens_of(*script);
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i].type != kTokenBlock) continue;
    if (t[i].value == kTalkNodeKeyword) {
      nodes.push_back(TalkNode{});
      nodes.back().line = t[i].line;
    } else if (!nodes.empty() && i + 2 < t.size() && t[i + 1].type == kTokenAssign && t[i + 2].type == kTokenNumber) {
      if (t[i].value == kTagKeyword) nodes.back().tag = t[i + 2].value;
      if (t[i].value == kStateKeyword) nodes.back().state = t[i + 2].value;
      if (t[i].value == kNextStateKeyword) nodes.back().next_state = t[i + 2].value;
    }
  }
  free_script(script);
  return nodes;
}

}  // namespace sample_world
