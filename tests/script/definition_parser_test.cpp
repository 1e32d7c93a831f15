// The definition parser on small definition files: block copying, imports, rounding and cutting,
// refused keywords, every error message (naming its file), and an error that ends only its own
// file.
#include "script/definition_parser.h"

#include <cstring>
#include <string>
#include <vector>

#include "script/definitions.h"
#include "script_test_support.h"

namespace {

// Feeds definition text to the parser and reads the outcome from the global definition tables and
// the message log. parse() handles one file with a valid header, while the tests of headers and of
// load_scen_data write their own files. Tables and log carry over between parse() calls within one
// test, so loops either define the same record again or clear the log.
class DefinitionParser : public qtest::ScriptWorld {
 protected:
  // Writes "q3floorster.txt" with the header and the body, loads and parses it.
  bool parse(const std::string& body) {
    write_data_file("Scripts/q3floorster.txt", "beginscenscript;\n" + body);
    script_object* script = new_script();
    // The result of loading is not looked at: a script that failed to load is refused by the
    // parser with its own message, so parse() gives false in that case too.
    load_script(*script, "q3floorster.txt", kScriptData);
    const bool ok = parse_scen_data_script(*script);
    // The script can go as soon as parsing ends, whether it worked or not, because the checks read
    // the definition tables.
    free_script(script);
    return ok;
  }
};

TEST_F(DefinitionParser, ASecondBlockStartsAsACopyOfTheFirst) {
  // Creature 11 takes the name and statistic 5 from creature 10 and replaces only its health. The
  // copy goes one way, so 10 keeps its 12, and creature 12, which has no block, keeps the default
  // name.
  ASSERT_TRUE(
      parse("begindefinecreature 10; cr_name = \"Rat\"; cr_max_health = 12; cr_statistic 5 = 3;\n"
            "begindefinecreature 11; cr_max_health = 20;\n"));
  EXPECT_STREQ(g_creature_defs[11].name, "Rat");
  EXPECT_EQ(g_creature_defs[11].max_health, 20);
  EXPECT_EQ(g_creature_defs[11].statistics[5], 3);
  EXPECT_EQ(g_creature_defs[10].max_health, 12);
  EXPECT_STREQ(g_creature_defs[12].name, "Unused");
}

TEST_F(DefinitionParser, AnAbilityCopyStartsWithEmptyNodes) {
  // Name and range are copied to ability 3, but its nodes start from their defaults: type -1,
  // amount 0, probability 100. Nodes 0 and 11 are filled in ability 2 so that the first and last
  // node would both give a copy away.
  ASSERT_TRUE(
      parse("begindefineability 2; ab_name = \"Bite\"; ab_range = 1; ab_node_type 0 = 0;"
            " ab_node_base_amount 11 = 4;\n"
            "begindefineability 3;\n"));
  EXPECT_EQ(g_ability_defs[2].nodes[0].node_type, 0);
  EXPECT_EQ(g_ability_defs[2].nodes[11].base_amount, 4);
  EXPECT_STREQ(g_ability_defs[3].name, "Bite");
  EXPECT_EQ(g_ability_defs[3].range, 1);
  for (const ability_node& node : g_ability_defs[3].nodes) {
    EXPECT_EQ(node.node_type, -1);
    EXPECT_EQ(node.base_amount, 0);
    EXPECT_EQ(node.probability, 100);
  }
}

TEST_F(DefinitionParser, TemplatesAreNotCopied) {
  // Template 71 sets only its width, so its name and icon counts show the defaults and nothing of
  // template 70.
  ASSERT_TRUE(
      parse("begindefinetemplate 70; tmp_name = \"rat\"; tmp_num_icons 3 = 4;\n"
            "begindefinetemplate 71; tmp_icon_width = 48;\n"));
  EXPECT_EQ(g_template_defs[70].num_icons[3], 4);
  EXPECT_STREQ(g_template_defs[71].name, "Unused");
  EXPECT_EQ(g_template_defs[71].num_icons[3], 0);
  EXPECT_EQ(g_template_defs[71].icon_width, 48);
}

TEST_F(DefinitionParser, ImportCopiesARecordWholeThenAssignmentsOverride) {
  // Floor 20 stands in between on purpose: floor 30 would begin as its copy, with surface type 3.
  // The import then replaces the whole record with floor 7, including the -1 that floor 7 left
  // unset, and the icon 2 written after it overrides the imported 9. An import placed after
  // assignments would overwrite them.
  ASSERT_TRUE(parse(
      "begindefinefloor 7; fl_name = \"Moss\"; fl_which_icon = 9; fl_block_rect1_right = 256;\n"
      "begindefineterrain 1; tr_name = \"Wall\";\n"
      "begindefinefloor 20; fl_name = \"Sand\"; fl_surface_type = 3;\n"
      "begindefinefloor 30; import = 7; fl_which_icon = 2;\n"
      "begindefineability 5; ab_node_type 4 = 60;\n"
      "begindefineability 6; import = 5;\n"));
  EXPECT_STREQ(g_floor_defs[30].name, "Moss");
  EXPECT_EQ(g_floor_defs[30].which_icon, 2);
  EXPECT_EQ(g_floor_defs[30].block_rect1.right, 256);
  EXPECT_EQ(g_floor_defs[30].surface_type, -1);         // floor 7's, not floor 20's
  EXPECT_EQ(g_ability_defs[6].nodes[4].node_type, 60);  // an import brings the nodes along
}

TEST_F(DefinitionParser, AnImportOutsideItsTableEndsTheFile) {
  EXPECT_FALSE(parse("begindefinefloor 3;\nimport = 256; fl_which_icon = 5;\n"));
  EXPECT_EQ(log_lines(),
            std::vector<std::string>{"Scenario script error: Value out of range in line 3 of q3floorster.txt."});
  EXPECT_EQ(g_floor_defs[3].which_icon, 0);
  // 255 is the last record that can be imported, so this pins the limit from the valid side.
  EXPECT_TRUE(parse("begindefinefloor 3; import = 255; fl_which_icon = 5;\n"));
}

// A size as written in the file and the size expected in the record. Sizes are rounded down to a
// multiple of 64 and kept between 64 and 256.
struct SizeCase {
  int16_t given;
  int16_t stored;
};

TEST_F(DefinitionParser, SizesRoundToQuarterSteps) {
  // The pairs sit around each step: 191 / 64 gives 2 whole steps, so 128, and 192 gives 3, so 192.
  // 320 would be 5 steps and is held at 256, while 0, -5 and 63 are raised to 64.
  const SizeCase cases[] = {{0, 64},    {-5, 64},   {63, 64},   {64, 64},    {100, 64},
                            {128, 128}, {191, 128}, {192, 192}, {255, 192},  {256, 256},
                            {300, 256}, {319, 256}, {320, 256}, {32000, 256}};
  for (const SizeCase& c : cases) {
    const std::string v = std::to_string(c.given);
    // One cr_size sets both width and height of a creature, while an object has a keyword for
    // each, so the same value is checked in four fields.
    ASSERT_TRUE(parse("begindefinecreature 1; cr_size = " + v +
                      ";\nbegindefineobject 2; ob_width = " + v + "; ob_height = " + v + ";\n"));
    EXPECT_EQ(g_creature_defs[1].width, c.stored) << c.given;
    EXPECT_EQ(g_creature_defs[1].height, c.stored) << c.given;
    EXPECT_EQ(g_object_defs[2].width, c.stored) << c.given;
    EXPECT_EQ(g_object_defs[2].height, c.stored) << c.given;
  }
}

// One text field: the block that opens its record, its keyword, a function that finds the stored
// text, and the number of characters kept, without the closing zero.
struct CutCase {
  const char* block;
  const char* field;
  char* (*name)();
  size_t cut;
};

TEST_F(DefinitionParser, TextsAreCutToTheirFieldLength) {
  const CutCase cases[] = {
      {"begindefinecreature 1", "cr_name", [] { return g_creature_defs[1].name; }, 19},
      {"begindefinecreature 1", "cr_default_script",
       [] { return g_creature_defs[1].default_script; }, 19},
      {"begindefinefloor 1", "fl_name", [] { return g_floor_defs[1].name; }, 25},
      {"begindefineterrain 1", "tr_name", [] { return g_terrain_defs[1].name; }, 25},
      {"begindefineitem 1", "it_name", [] { return g_item_defs[1].name; }, 25},
      {"begindefineobject 1", "ob_name", [] { return g_object_defs[1].name; }, 25},
      {"begindefineobject 1", "ob_default_script", [] { return g_object_defs[1].default_script; },
       12},
      {"begindefineability 1", "ab_name", [] { return g_ability_defs[1].name; }, 23},
      {"begindefinesfx 1", "sfx_name", [] { return g_sfx_defs[1].name; }, 15},
      {"begindefineprojectile 1", "proj_name", [] { return g_projectile_defs[1].name; }, 15},
      {"begindefinetemplate 1", "tmp_name", [] { return g_template_defs[1].name; }, 11},
  };
  // 36 characters, more than the largest limit of 25, so each field in the table has to cut it.
  const std::string longest = "Abcdefghijklmnopqrstuvwxyz0123456789";
  for (const CutCase& c : cases) {
    ASSERT_TRUE(parse(std::string(c.block) + "; " + c.field + " = \"" + longest + "\";\n"));
    EXPECT_EQ(std::string(c.name()), longest.substr(0, c.cut)) << c.field;
    // Writing a short text over the long one shows that it is ended properly and that no tail of
    // the old text remains.
    ASSERT_TRUE(parse(std::string(c.block) + "; " + c.field + " = \"Ab\";\n"));
    EXPECT_STREQ(c.name(), "Ab") << c.field;
  }
}

// An index out of range is moved to the nearest end here, 9 to 5 and -3 to 0, in contrast to
// cr_statistic, where an index of 100 is an error that ends the file.
TEST_F(DefinitionParser, StartItemIndexesAreClamped) {
  ASSERT_TRUE(
      parse("begindefinecreature 4; cr_start_item 9 = 31; cr_start_item_chance -3 = 40;"
            " cr_start_item 2 = 7;\n"));
  EXPECT_EQ(g_creature_defs[4].start_items[5], 31);
  EXPECT_EQ(g_creature_defs[4].start_item_chances[0], 40);
  EXPECT_EQ(g_creature_defs[4].start_items[2], 7);
}

TEST_F(DefinitionParser, WideFieldsAndByteFields) {
  // The record numbers are the last ones of their tables; terrain 370, creature 256 and item 600
  // are refused in the error table. The -300 would not fit in a signed byte, so this edge needs a
  // wider field, while small values such as -7 keep their sign.
  ASSERT_TRUE(
      parse("begindefineterrain 369; tr_block_rect2_bottom = -300;\n"
            "begindefineobject 369; ob_in_space_offset_y = -7; ob_part_of_terrain = 1;\n"
            "begindefinecreature 255; cr_summon = 2; cr_abil_level 19 = 6;\n"
            "begindefineitem 599; it_stats_addition 3 = 2;\n"));
  EXPECT_EQ(g_terrain_defs[369].block_rect2.bottom, -300);
  EXPECT_EQ(g_object_defs[369].in_space_offset_y, -7);
  EXPECT_EQ(g_object_defs[369].part_of_terrain, 1);
  EXPECT_EQ(g_creature_defs[255].summon, 2);
  EXPECT_EQ(g_creature_defs[255].abils[19].level, 6);
  EXPECT_EQ(g_item_defs[599].stats_addition[3], 2);
}

// A body that must fail, paired with the message it must leave in the log.
struct ErrorCase {
  const char* body;
  const char* line;  // the one logged line
};

TEST_F(DefinitionParser, EveryErrorIsLoggedAndEndsTheFile) {
  const ErrorCase cases[] = {
      {"beginscenscript;", "Scenario script error: Extra beginscenscript in line 2 of q3floorster.txt."},
      {"begintalknode;", "Scenario script error: Improper block definer in line 2 of q3floorster.txt."},
      {"begindefinefloor;", "Scenario script error: Missing number in line 2 of q3floorster.txt."},
      {"begindefinefloor 256;", "Scenario script error: Floor type out of range in line 2 of q3floorster.txt."},
      {"begindefineterrain 370;", "Scenario script error: Ter type out of range in line 2 of q3floorster.txt."},
      {"begindefineitem 600;", "Scenario script error: Value out of range in line 2 of q3floorster.txt."},
      {"begindefineobject -1;", "Scenario script error: Value out of range in line 2 of q3floorster.txt."},
      {"begindefinetemplate 400;", "Scenario script error: Value out of range in line 2 of q3floorster.txt."},
      {"begindefineability 256;", "Scenario script error: Abil type out of range in line 2 of q3floorster.txt."},
      {"begindefinecreature 256;", "Scenario script error: Value out of range in line 2 of q3floorster.txt."},
      {"begindefinesfx 256;", "Scenario script error: Value out of range in line 2 of q3floorster.txt."},
      {"begindefineprojectile 256;", "Scenario script error: Value out of range in line 2 of q3floorster.txt."},
      {"begindefinefloor 1\nfl_name = \"x\";",
       "Scenario script error: Missing semicolon in line 3 of q3floorster.txt."},
      {"fl_which_icon = 1;", "Scenario script error: Unexpected variable definer in line 2 of q3floorster.txt."},
      {"cr_statistic 1 = 1;", "Scenario script error: Unexpected array definer in line 2 of q3floorster.txt."},
      {"cr_name = \"x\";", "Scenario script error: Unexpected string definer in line 2 of q3floorster.txt."},
      {"begindefinefloor 1; fl_which_icon 3;", "Scenario script error: Missing = in line 2 of q3floorster.txt."},
      {"begindefinefloor 1; fl_which_icon = ;", "Scenario script error: Missing value in line 2 of q3floorster.txt."},
      {"begindefinefloor 1; fl_which_icon = 1 fl_editor_icon = 2;",
       "Scenario script error: Missing semicolon in line 2 of q3floorster.txt."},
      {"begindefinefloor 1; fl_which_icon = 1",
       "Scenario script error: Missing semicolon in line 3 of q3floorster.txt."},
      {"begindefinetemplate 1; import = 2;",
       "Scenario script error: Out of place import command in line 2 of q3floorster.txt."},
      {"begindefinescendata; import = 2;",
       "Scenario script error: Out of place import command in line 2 of q3floorster.txt."},
      {"begindefinescendata; fl_which_icon = 2;",
       "Scenario script error: Out of place variable definer in line 2 of q3floorster.txt."},
      {"begindefinefloor 1; cr_max_health = 2;",
       "Scenario script error: Assignment error in line 2 of q3floorster.txt."},
      {"begindefinecreature 1; cr_walk_speed = 2;",
       "Scenario script error: Assignment error in line 2 of q3floorster.txt."},
      {"begindefinecreature 1; cr_max_essence = 2;",
       "Scenario script error: Assignment error in line 2 of q3floorster.txt."},
      {"begindefineobject 1; ob_can_target = 1;",
       "Scenario script error: Assignment error in line 2 of q3floorster.txt."},
      {"begindefineability 1; ab_graphic_type = 1;",
       "Scenario script error: Assignment error in line 2 of q3floorster.txt."},
      {"begindefineitem 1; it_abil_work_in_pack = 1;",
       "Scenario script error: Assignment error in line 2 of q3floorster.txt."},
      {"begindefinefloor 1; cr_statistic 1 = 2;",
       "Scenario script error: Out of place array definer in line 2 of q3floorster.txt."},
      {"begindefinecreature 1; cr_statistic = 2;",
       "Scenario script error: Missing array member in line 2 of q3floorster.txt."},
      {"begindefinecreature 1; cr_statistic 2 3;", "Scenario script error: Missing = in line 2 of q3floorster.txt."},
      {"begindefinecreature 1; cr_statistic 2 = ;",
       "Scenario script error: Missing value in line 2 of q3floorster.txt."},
      {"begindefinecreature 1; cr_abil_start_level 0 = 1;",
       "Scenario script error: Array assignment error in line 2 of q3floorster.txt."},
      {"begindefineitem 1; it_pet_stats_addition 0 = 1;",
       "Scenario script error: Array assignment error in line 2 of q3floorster.txt."},
      {"begindefinecreature 1; it_stats_addition 1 = 3;",
       "Scenario script error: Array assignment error in line 2 of q3floorster.txt."},
      {"begindefinecreature 1; cr_statistic 100 = 3;",
       "Scenario script error: Array assignment error in line 2 of q3floorster.txt."},
      {"begindefineability 1; ab_node_type 12 = 3;",
       "Scenario script error: Array assignment error in line 2 of q3floorster.txt."},
      {"begindefinefloor 1; fl_name \"x\";", "Scenario script error: Missing = in line 2 of q3floorster.txt."},
      {"begindefinefloor 1; fl_name = 5;", "Scenario script error: Missing string in line 2 of q3floorster.txt."},
      {"begindefinescendata; fl_name = \"x\";",
       "Scenario script error: Out of place string in line 2 of q3floorster.txt."},
      {"begindefinefloor 1; cr_name = \"x\";",
       "Scenario script error: String assignment error in line 2 of q3floorster.txt."},
      {"begindefinefloor 1; 5;", "Scenario script error: Improper command in line 2 of q3floorster.txt."},
      {"begindefinefloor 1; (", "Scenario script error: Improper command in line 2 of q3floorster.txt."},
  };
  for (const ErrorCase& c : cases) {
    // Cleared for each case, because the check compares the whole log with one line, and messages
    // from the case before would break it.
    init_message_log();
    // The added block is valid in itself, so floor 200 would get icon 77 if parsing went on after
    // the error. No case writes to floor 200, so its 0 holds from one case to the next.
    EXPECT_FALSE(parse(std::string(c.body) + "\nbegindefinefloor 200; fl_which_icon = 77;\n"))
        << c.body;
    EXPECT_EQ(log_lines(), std::vector<std::string>{c.line}) << c.body;
    EXPECT_EQ(g_floor_defs[200].which_icon, 0) << c.body;  // the rest of the file is not read
  }
}

TEST_F(DefinitionParser, HeaderChecks) {
  // Written directly, because parse() would put the header in front that this test needs to be
  // missing.
  write_data_file("Scripts/q3floorster.txt", "begindefinefloor 1;");
  script_object* script = new_script();
  // Loading succeeds, so the refusal that follows comes from the parser's own look at the first
  // token.
  ASSERT_TRUE(load_script(*script, "q3floorster.txt", kScriptData));
  EXPECT_FALSE(parse_scen_data_script(*script));
  // The same loaded text under another kind is refused with a different message: the kind is
  // wrong, whatever the header says.
  script->kind = kScriptCreature;
  EXPECT_FALSE(parse_scen_data_script(*script));
  free_script(script);
  EXPECT_EQ(log_lines(),
            (std::vector<std::string>{"Error: Scenario data file bad header.",
                                      "Error: Tried to parse invalid scenario data file."}));
  init_message_log();
  EXPECT_TRUE(parse(""));  // the smallest valid file
  // The semicolon that ends the block may stand on a later line, and the extra ones after it count
  // as empty commands, not errors.
  EXPECT_TRUE(parse("begindefinescendata\n;;;"));
  EXPECT_TRUE(log_lines().empty());
  // At the end of the file the line is the last token's.
  EXPECT_FALSE(parse("begindefinefloor 1;\nfl_which_icon = 1"));
  EXPECT_EQ(log_lines(),
            std::vector<std::string>{"Scenario script error: Missing semicolon in line 3 of q3floorster.txt."});
}

TEST_F(DefinitionParser, BracketsAreNotTheArraySyntax) {
  // The bracket already fails when the text is loaded, which gives the first message; the parser
  // then refuses the unloaded script, which gives the second. An array index is written after the
  // keyword with a space, as in cr_statistic 5 = 3.
  EXPECT_FALSE(parse("begindefinecreature 3; cr_statistic[5] = 3;"));
  EXPECT_EQ(log_lines(),
            (std::vector<std::string>{"q3floorster.txt script failure: Invalid symbol in line 2.",
                                      "Error: Tried to parse invalid scenario data file."}));
}

TEST_F(DefinitionParser, AnErrorEndsOnlyItsOwnFile) {
  // The first of the three files that load_scen_data reads. The apostrophe in the knife's name
  // must not end the string early, or the value 3 after it would be lost.
  write_data_file("Scripts/q3floorster.txt",
                  "beginscenscript;\nbegindefinefloor 4; fl_name = \"Grass\";\n"
                  "begindefineitem 8; it_name = \"Floor's knife\"; it_value = 3;\n");
  write_data_file("Scripts/q3itemschars.txt",
                  "BeginScenScript;\n"
                  "begindefineitem 1; it_name = \"Sword\"; it_value = 40;\n"
                  "begindefineitem 2; it_name = \"Axe\";\n"
                  "begindefineitem 3; it_name = \"Mace\"; it_abil_work_in_pack = 1;\n"
                  "begindefineitem 4; it_name = \"Bow\";\n"
                  "begindefineitem 8; it_value = 9;\n");
  // Comes after the file with the error and must still be read. The width of 130 is stored as 128,
  // by the rounding tested above.
  write_data_file("Scripts/q3objsmisc.txt",
                  "beginscenscript;\nbegindefineobject 5; ob_name = \"Chest\"; ob_width = 130;\n");
  load_scen_data();
  EXPECT_EQ(g_scen_data_loaded, 1);
  EXPECT_STREQ(g_floor_defs[4].name, "Grass");
  EXPECT_STREQ(g_item_defs[1].name, "Sword");
  EXPECT_STREQ(g_item_defs[2].name, "Axe");
  EXPECT_EQ(g_item_defs[2].value, 40);        // copied from item 1
  EXPECT_STREQ(g_item_defs[3].name, "Mace");  // assigned before the error
  // Item 3 sets no value before its error, so the 40 shows that the copy is made when the block
  // opens.
  EXPECT_EQ(g_item_defs[3].value, 40);
  EXPECT_STREQ(g_item_defs[4].name, "Unused");
  EXPECT_EQ(g_item_defs[8].value, 3);  // what the first file set
  EXPECT_STREQ(g_object_defs[5].name, "Chest");
  EXPECT_EQ(g_object_defs[5].width, 128);
  EXPECT_EQ(log_lines(),
            std::vector<std::string>{"Scenario script error: Assignment error in line 4 of q3itemschars.txt."});
  // Once per run.
  write_data_file("Scripts/q3objsmisc.txt",
                  "beginscenscript;\nbegindefineobject 5; ob_name = \"Barrel\";\n");
  // The loaded flag is already 1, so this call must leave the tables alone, and the chest keeps
  // its name although the file now says Barrel.
  load_scen_data();
  EXPECT_STREQ(g_object_defs[5].name, "Chest");
}

TEST_F(DefinitionParser, MissingFilesAreReportedAndSkipped) {
  // Only the last of the three files is written. Each missing one leaves two messages, one from
  // loading and one from the parser refusing the empty script, and the projectile is still
  // defined.
  write_data_file("Scripts/q3objsmisc.txt",
                  "beginscenscript;\nbegindefineprojectile 3; proj_speed = 7;\n");
  load_scen_data();
  EXPECT_EQ(g_projectile_defs[3].speed, 7);
  EXPECT_EQ(
      log_lines(),
      (std::vector<std::string>{
          "Failed to load script text (q3floorster.txt).",
          "Error: Tried to parse invalid scenario data file.",
          "Failed to load script text (q3itemschars.txt).",
          "Error: Tried to parse invalid scenario data file."}));
  // The flag is set even though two files were missing, so adding them later in the same run has
  // no effect.
  EXPECT_EQ(g_scen_data_loaded, 1);
}

}  // namespace
