// The map and map-object procedures run from small scripts: their effect on the object records,
// the object reference of the first argument, the procedures only object scripts may call and
// the ones that end the state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "procedure_test_support.h"
#include "ui/choice_panel.h"

namespace {

// The tests look at one object record, which the scripts call 77 or, from its own script, -1. A
// run gives 1 when the state goes through to its end and 0 when it stops early, with or without an
// error.
class MapProcedures : public qtest::ProcedureWorld {
 protected:
  map_object_record& object() { return g_map_objects[kObject]; }
};

TEST_F(MapProcedures, ObjectsNamedByTheirId) {
  EXPECT_EQ(run("give_object_message(77, 5); set_object_icon(77, 9);"
                "set_object_destroyed_icon(77, 11); set_obj_tool_difficulty(77, 4);"
                "set_obj_act_at_dist(77, 1);",
                kScriptTown),
            1);
  EXPECT_EQ(object().message, 5);
  EXPECT_EQ(object().icon, 9);
  EXPECT_EQ(object().destroyed_icon, 11);
  EXPECT_EQ(object().tool_difficulty, 4);
  EXPECT_EQ(object().act_at_distance, 1);
  EXPECT_TRUE(log_lines().empty());
}

// set_walk_damage names no object at all and acts on the owner of the script.
TEST_F(MapProcedures, MinusOneIsTheCallingObject) {
  run("give_object_message(-1, 6); set_walk_damage(3);", kScriptObject);
  EXPECT_EQ(object().message, 6);
  EXPECT_EQ(object().walk_damage, 3);
}

// These three procedures skip an unknown id in silence and the state goes on. Others treat the
// same id 99 as an error, as the refusal table below shows.
TEST_F(MapProcedures, AnObjectThatIsNotThereIsLeftAlone) {
  EXPECT_EQ(run("kill_object(99, 1); give_object_message(99, 5); set_object_icon(99, 2);",
                kScriptTown),
            1);
  EXPECT_EQ(script_.error, 0);
  EXPECT_TRUE(log_lines().empty());
}

// Each shift is added to the current icon: 3 + 2 + 2 = 7, and 1 - 1 = 0 for the destroyed look.
TEST_F(MapProcedures, ShiftGraphicAddsUp) {
  object().icon = 3;
  object().destroyed_icon = 1;
  run("shift_graphic(2); shift_graphic(2); shift_destroyed_graphic(-1);", kScriptObject);
  EXPECT_EQ(object().icon, 7);
  EXPECT_EQ(object().destroyed_icon, 0);
}

// Opening raises the icon by one and ends the state, hence the 0 without an error flag. Closing
// takes the icon back from 5 to 4 and lets the state run on.
TEST_F(MapProcedures, ContainerOpensAndClosesBackToItsLook) {
  object().icon = 4;
  EXPECT_EQ(run("open_container();", kScriptObject), 0);
  EXPECT_EQ(object().icon, 5);
  EXPECT_EQ(run("close_container();", kScriptObject), 1);
  EXPECT_EQ(object().icon, 4);
  EXPECT_EQ(script_.error, 0);
}

// Showing the window also ends the state without an error. The panel is closed at the end so that
// it does not stay open for the next test.
TEST_F(MapProcedures, DisarmWindowKeepsItsText) {
  EXPECT_EQ(run("show_object_disarm_window(77, \"Wires everywhere.\");", kScriptTown), 0);
  EXPECT_STREQ(g_disarm_text, "Wires everywhere.");
  EXPECT_EQ(script_.error, 0);
  close_choice_panel();
}

// A statement that must be refused in a script of the given kind.
struct refusal_case {
  const char* name;
  int16_t kind;
  const char* statement;
};

class MapRefusals : public MapProcedures, public ::testing::WithParamInterface<refusal_case> {};

TEST_P(MapRefusals, AreProcedureCallErrors) {
  const refusal_case& c = GetParam();
  // Remembered before the run, since a refused call must leave the object as it was.
  const int16_t icon = object().icon;
  EXPECT_EQ(run(c.statement, c.kind), 0);
  EXPECT_EQ(log_lines(),
            std::vector<std::string>{"t.txt Error: Procedure call error in line 2."});
  EXPECT_EQ(script_.error, 1);
  EXPECT_EQ(object().icon, icon);
}

// The first four rows fail because of the kind of script that makes the call, the last three
// because no object has the id 99.
const refusal_case kRefusals[] = {
    {"ShiftGraphicInCreatureScript", kScriptCreature, "shift_graphic(1);"},
    {"OpenContainerInTownScript", kScriptTown, "open_container();"},
    {"LightInDialogue", kScriptDialogue, "set_light_level(3);"},
    {"AnimationInSectionScript", kScriptSection, "run_object_animation(1, 0, 100);"},
    {"ActAtDistanceOfNoObject", kScriptTown, "set_obj_act_at_dist(99, 1);"},
    {"ToolDifficultyOfNoObject", kScriptTown, "set_obj_tool_difficulty(99, 1);"},
    {"DisarmWindowOfNoObject", kScriptTown, "show_object_disarm_window(99, \"x\");"},
};

INSTANTIATE_TEST_SUITE_P(Table, MapRefusals, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
