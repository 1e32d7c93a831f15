// The frame of the script procedures: the signature check with its message, the end of the state
// and the flag it leaves, undefined numbers, and the references the procedures share.
#include "script/procedures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "procedure_test_support.h"
#include "world/char_queries.h"

namespace {

// Checks how a procedure call is accepted or refused. The table tests run one statement inside a
// creature script and judge it by the value of a, the error flag and the log. The later tests fill
// the argument globals by hand and then call run_procedure or make_procedure_call directly, so the
// globals must be set before the call. Those tests still call run first, because it leaves script_
// loaded and owned by slot 10.
class Procedures : public qtest::ProcedureWorld {};

struct signature_case {
  const char* name;
  const char* statement;
  bool fits;
};

class Signatures : public Procedures, public ::testing::WithParamInterface<signature_case> {};

TEST_P(Signatures, CheckTheKindOfEveryPosition) {
  const signature_case& c = GetParam();
  const int16_t a = run(c.statement);
  // A fitting call may log text of its own, as print_loc does, so only the word Error is ruled
  // out, not a filled log.
  if (c.fits) {
    EXPECT_EQ(a, 1) << c.statement;
    EXPECT_EQ(script_.error, 0);
    for (const std::string& line : log_lines()) EXPECT_EQ(line.find("Error"), std::string::npos);
    return;
  }
  EXPECT_EQ(a, 0) << c.statement;
  EXPECT_EQ(script_.error, 1);
  EXPECT_EQ(log_lines(), std::vector<std::string>{
                             "t.txt Error: Wrong number/type of procedure parameters in line 2."});
  // A flagged script does not run again.
  init_message_log();
  EXPECT_FALSE(run_statements(script_, find_script_state(script_, 0)));
  EXPECT_EQ(script_.int_values[0], 0);
}

// The last row lets a sixth argument through, while a third one for set_memory_cell is refused.
const signature_case kSignatureCases[] = {
    {"Value", "set_crime_tolerance(7);", true},
    {"ValueExpression", "set_crime_tolerance(3 * a + 1);", true},
    {"TextLiteral", "set_terrain_string(\"Moss grows here.\");", true},
    {"TextVariable", "set_terrain_string(s);", true},
    {"Location", "print_loc(l);", true},
    {"NoArguments", "clear_group();", true},
    {"FiveArguments", "set_rect_height(1, 2, 3, 4, 5);", true},
    {"TextWhereValue", "print_num(\"x\");", false},
    {"StringVariableWhereValue", "print_num(s);", false},
    {"LocationWhereValue", "print_num(l);", false},
    {"ValueWhereLocation", "print_loc(3);", false},
    {"ValueWhereText", "print_str(3);", false},
    {"LocationWhereText", "print_str(l);", false},
    {"ArgumentWhereNone", "end_combat_turn(5);", false},
    {"TooFew", "print_nums(1, 2);", false},
    {"NoneWhereText", "print_big_str(\"a\", 2);", false},
    {"TooMany", "set_memory_cell(1, 2, 3);", false},
    {"SixthArgument", "set_rect_height(1, 2, 3, 4, 5, 6);", true},
};

INSTANTIATE_TEST_SUITE_P(Table, Signatures, ::testing::ValuesIn(kSignatureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Procedures, UndefinedNumbersEndTheStateWithoutFlaggingIt) {
  run("a = 2;");
  for (int k = 0; k < kProcArgSlots; ++k) g_proc_arg_kinds[k] = kProcArgNone;
  init_message_log();
  // True means the state ends here. Four numbers give four messages, and the flag stays 0.
  EXPECT_TRUE(run_procedure(script_, 178, 4));
  EXPECT_TRUE(run_procedure(script_, 199, 4));
  EXPECT_TRUE(run_procedure(script_, 200, 4));
  EXPECT_TRUE(run_procedure(script_, -3, 4));
  EXPECT_EQ(log_lines(), std::vector<std::string>(4, "Peculiar error. Undefined function called."));
  EXPECT_EQ(script_.error, 0);
}

TEST_F(Procedures, AnUnknownLineIsLeftOut) {
  run("a = 2;");
  for (int k = 0; k < kProcArgSlots; ++k) g_proc_arg_kinds[k] = kProcArgNone;
  init_message_log();
  // With empty slots procedure 0 fails its signature check, which brings the message out; line -1
  // leaves the number blank.
  EXPECT_TRUE(run_procedure(script_, 0, -1));
  EXPECT_EQ(log_lines(), std::vector<std::string>{
                             "t.txt Error: Wrong number/type of procedure parameters in line ."});
}

// The characters a procedure's first argument names, run through the shared rule.
class References : public Procedures {
 protected:
  void SetUp() override {
    Procedures::SetUp();
    for (int16_t slot : {11, 12}) {
      g_chars[slot].creature_type = 3;
      g_chars[slot].world_id = static_cast<int16_t>(500 + slot);
    }
    for (int16_t& id : g_party.groups[7]) id = -1;
    // The ids stand with gaps and in the order 512, 511, so group order can be told from slot
    // order.
    g_party.groups[7][2] = 512;
    g_party.groups[7][5] = 999;  // names nobody
    g_party.groups[7][9] = 511;
    run("a = 2;");
  }
  std::vector<int16_t> named(int16_t a0) {
    g_proc_arg_values[0] = a0;
    const proc_call call = make_procedure_call(script_, 30, 1);
    std::vector<int16_t> slots;
    for_each_named_char(call, [&slots](int16_t slot) { slots.push_back(slot); });
    return slots;
  }
};

TEST_F(References, ObjectsByIdOrOwner) {
  // The first of two objects with the id.
  g_map_objects[41].object_type = 5;
  g_map_objects[41].id = 77;
  g_proc_arg_values[0] = 77;
  EXPECT_EQ(make_procedure_call(script_, 65, 1).object, 40);
  g_proc_arg_values[0] = 78;
  EXPECT_EQ(make_procedure_call(script_, 65, 1).object, -1);
  g_proc_arg_values[0] = -1;
  // With -1 the call takes the script's owner, here creature slot 10, so this field can hold a
  // slot that is not an object's.
  EXPECT_EQ(make_procedure_call(script_, 65, 1).object, 10);
}

TEST_F(References, CharactersAndGroups) {
  EXPECT_EQ(named(511), std::vector<int16_t>{11});
  EXPECT_EQ(named(-1), std::vector<int16_t>{10});
  EXPECT_TRUE(named(400).empty());
  // 30000 plus a number names a group: 30007 walks groups[7], passes over -1 and 999, and gives
  // slots 12 and 11.
  EXPECT_EQ(named(30007), (std::vector<int16_t>{12, 11}));
  EXPECT_TRUE(named(30060).empty());
  EXPECT_TRUE(named(30059).empty());
  // Emptying the slot drops it from both ways of naming, though the group still lists 511.
  g_chars[11].creature_type = -1;
  EXPECT_TRUE(named(511).empty());
  EXPECT_EQ(named(30007), std::vector<int16_t>{12});
}

}  // namespace
