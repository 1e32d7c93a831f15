// Tokenizing and parsing the three definition files, generated here at the size of a full game's
// (hundreds of blocks each, with comments), in a temporary data folder. A script holds at most
// 1000 string literals, so later blocks of a kind leave some names to the block copy.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "script/definition_parser.h"
#include "script/script_object.h"
#include "world/folders.h"

namespace {

namespace fs = std::filesystem;

std::string n(int value) {
  return std::to_string(value);
}

// Floors and terrains.
std::string floors_and_terrains() {
  // Each generator builds its file as one string: a comment line, the opening statement, then one
  // block per number, with \r\n at the end of each line.
  std::string s = "// Floors and terrains\r\nbeginscenscript;\r\n\r\n";
  // Every floor and terrain here is named, which makes 256 + 370 = 626 string literals, within the
  // limit of 1000.
  for (int i = 0; i < 256; ++i) {
    s += "begindefinefloor " + n(i) + ";\r\n";
    s += "\tfl_name = \"Floor " + n(i) + "\"; // ground\r\n";
    s += "\tfl_graphic_template = " + n(1 + i % 9) + ";\r\n\tfl_graphic_sheet = " + n(i) + ";\r\n";
    s += "\tfl_which_icon = " + n(i % 16) + ";\r\n\tfl_surface_type = " + n(i % 4) + ";\r\n";
    s += "\tfl_block_rect1_top = 0;\r\n\tfl_block_rect1_right = 256;\r\n\r\n";
  }
  for (int i = 0; i < 370; ++i) {
    s += "begindefineterrain " + n(i) + ";\r\n";
    s += "\ttr_name = \"Terrain " + n(i) + "\";\r\n";
    s +=
        "\ttr_graphic_template = " + n(10 + i % 20) + ";\r\n\ttr_graphic_sheet = " + n(i) + ";\r\n";
    s += "\ttr_first_icon = " + n(i % 12) + ";\r\n\ttr_second_icon = -1;\r\n";
    // With the -1 above, this gives the tokenizer negative numbers and one written with a leading
    // zero, forms the other two texts lack.
    s += "\ttr_first_icon_offset_x = -12;\r\n\ttr_first_icon_offset_y = 040;\r\n";
    s += "\ttr_blockage_type1 = " + n(i % 3) + ";\r\n\ttr_terrain_trait = 0;\r\n\r\n";
  }
  return s;
}

// Creatures and items.
std::string items_and_creatures() {
  std::string s = "// Items and creatures\r\nbeginscenscript;\r\n\r\n";
  for (int i = 0; i < 256; ++i) {
    s += "begindefinecreature " + n(i) + ";\r\n";
    s += "\tcr_name = \"Creature " + n(i) + "\";\r\n";
    // Every eighth creature names a script, which adds 32 literals to the 256 creature names.
    if (i % 8 == 0) s += "\tcr_default_script = \"basicnpc\";\r\n";
    s += "\tcr_graphic_template = " + n(100 + i % 40) + ";\r\n\tcr_max_health = " + n(10 + i) +
         ";\r\n";
    s += "\tcr_size = " + n(64 * (1 + i % 4)) + ";\r\n\tcr_base_level = " + n(1 + i % 30) + ";\r\n";
    // Indexed fields carry their index between the field name and the equals sign: creature 23
    // sets cr_statistic 0 to 5, each to 23 % 20 = 3.
    for (int k = 0; k < 6; ++k) s += "\tcr_statistic " + n(k) + " = " + n(i % 20) + ";\r\n";
    for (int k = 0; k < 4; ++k) s += "\tcr_resistances " + n(k) + " = 10;\r\n";
    s += "\tcr_abil_num 0 = " + n(i % 200) + ";\r\n\tcr_abil_level 0 = 2;\r\n";
    s += "\tcr_start_item 0 = " + n(i % 600) + ";\r\n\tcr_start_item_chance 0 = 50;\r\n\r\n";
  }
  for (int i = 0; i < 600; ++i) {
    s += "begindefineitem " + n(i) + ";\r\n";
    // Items 0, 3, 6 and so on get no it_name line. That leaves 400 item names, and with the
    // creatures' 288 literals the file holds 688.
    if (i % 3 != 0) s += "\tit_name = \"Item number " + n(i) + "\";\r\n";
    s += "\tit_graphic_template = 60;\r\n\tit_which_icon_ground = " + n(i % 50) + ";\r\n";
    s += "\tit_variety = " + n(i % 14) + ";\r\n\tit_value = " + n(i * 3) + ";\r\n";
    s += "\tit_weight = " + n(1 + i % 9) + ";\r\n\tit_stats_to_affect 0 = " + n(i % 30) + ";\r\n";
    s += "\tit_stats_addition 0 = 1;\r\n\r\n";
  }
  return s;
}

// Objects, abilities, effects, templates and missiles.
std::string objects_and_misc() {
  std::string s = "// Objects and the rest\r\nbeginscenscript;\r\n\r\n";
  for (int i = 0; i < 370; ++i) {
    s += "begindefineobject " + n(i) + ";\r\n\tob_name = \"Object " + n(i) + "\";\r\n";
    s += "\tob_object_type = " + n(i % 9) + ";\r\n\tob_graphic_sheet = " + n(i) + ";\r\n";
    s += "\tob_width = 128;\r\n\tob_height = 64;\r\n";
    if (i % 10 == 0) s += "\tob_default_script = \"door\";\r\n";
    s += "\r\n";
  }
  for (int i = 0; i < 256; ++i) {
    s += "begindefineability " + n(i) + ";\r\n\tab_name = \"Ability " + n(i) + "\";\r\n";
    s += "\tab_abil_type = " + n(i % 24) + ";\r\n\tab_range = " + n(1 + i % 10) + ";\r\n";
    // Three nodes of three indexed lines each. For ability 27, node 1 gets type 61, effect type 27
    // % 10 = 7 and base amount 27 % 25 = 2.
    for (int k = 0; k < 3; ++k) {
      s += "\tab_node_type " + n(k) + " = " + n(60 + k) + ";\r\n";
      s += "\tab_node_effect_type " + n(k) + " = " + n(i % 10) + ";\r\n";
      s += "\tab_node_base_amount " + n(k) + " = " + n(i % 25) + ";\r\n";
    }
    s += "\r\n";
  }
  for (int i = 0; i < 256; ++i) {
    s += "begindefinesfx " + n(i) + ";\r\n";
    // From here on one block in four is named. Naming them all would bring this file to 407 + 256
    // + 256 + 400 + 256 = 1575 literals, past the limit of 1000; this way it holds 891.
    if (i % 4 == 0) s += "\tsfx_name = \"Effect " + n(i) + "\";\r\n";
    s += "\tsfx_graphic_template = " + n(30 + i % 10) + ";\r\n\tsfx_ms_per_step = 60;\r\n\r\n";
  }
  for (int i = 0; i < 400; ++i) {
    s += "begindefinetemplate " + n(i) + ";\r\n";
    if (i % 4 == 0) s += "\ttmp_name = \"tmpl" + n(i) + "\";\r\n";
    s += "\ttmp_icon_width = 64;\r\n\ttmp_icon_height = 64;\r\n";
    for (int k = 0; k < 4; ++k) s += "\ttmp_num_icons " + n(k) + " = " + n(1 + k) + ";\r\n";
    s += "\r\n";
  }
  for (int i = 0; i < 256; ++i) {
    s += "begindefineprojectile " + n(i) + ";\r\n";
    if (i % 4 == 0) s += "\tproj_name = \"Missile " + n(i) + "\";\r\n";
    s += "\tproj_speed = 120;\r\n\tproj_impact_sound = 12;\r\n\r\n";
  }
  return s;
}

// The order must match that of texts in BenchData, and the benchmark argument is an index into
// this array.
const char* const kFiles[] = {"q3floorster.txt", "q3itemschars.txt", "q3objsmisc.txt"};

// The three files, written once into a temporary data folder the game is pointed at; the folder
// goes when the program ends.
struct BenchData {
  // The process id keeps two runs at the same time out of each other's folder. As a member
  // initializer it is set before the constructor body uses it.
  fs::path root = fs::temp_directory_path() / ("quellan-bench-" + n(getpid()));
  BenchData() {
    const fs::path scripts = root / "Quellan 3 Files" / "Scripts";
    fs::create_directories(scripts);
    const std::string texts[] = {floors_and_terrains(), items_and_creatures(), objects_and_misc()};
    // Binary mode keeps the \r\n pairs as generated. Each stream is a temporary, so its file is
    // flushed and closed before the next one starts.
    for (int i = 0; i < 3; ++i) std::ofstream(scripts / kFiles[i], std::ios::binary) << texts[i];
    // The benchmarks hand load_script bare file names, so this must be set before the first load.
    std::snprintf(g_data_folder, sizeof g_data_folder, "%s/", (root / "Quellan 3 Files").c_str());
  }
  ~BenchData() {
    // The error_code form reports a failed removal without throwing; an exception leaving a
    // destructor would end the program.
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

void make_data_folder() {
  // Both benchmarks call this, and the library may enter each function several times while it
  // settles the iteration count. The static is constructed on the first call alone, and the calls
  // stand before the timed loops, so writing the files is not measured.
  static BenchData data;
}

void BM_TokenizeDefinitionFile(benchmark::State& state) {
  make_data_folder();
  const char* name = kFiles[state.range(0)];
  for (auto _ : state) {
    // Each iteration starts from a new script object and frees it again, so both costs are part of
    // the measured time.
    script_object* script = new_script();
    bool ok = load_script(*script, name, kScriptData);
    benchmark::DoNotOptimize(ok);
    free_script(script);
  }
  state.SetLabel(name);
}
// DenseRange includes both ends: arguments 0, 1 and 2, one run per entry of kFiles. A file added
// there needs a wider range here and below.
BENCHMARK(BM_TokenizeDefinitionFile)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The loop differs from BM_TokenizeDefinitionFile by the parse call, so the gap between the two
// times for one file is roughly the cost of parsing.
void BM_TokenizeAndParseDefinitionFile(benchmark::State& state) {
  make_data_folder();
  const char* name = kFiles[state.range(0)];
  for (auto _ : state) {
    script_object* script = new_script();
    load_script(*script, name, kScriptData);
    if (!parse_scen_data_script(*script)) state.SkipWithError("parse failed");
    free_script(script);
  }
  state.SetLabel(name);
}
BENCHMARK(BM_TokenizeAndParseDefinitionFile)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
