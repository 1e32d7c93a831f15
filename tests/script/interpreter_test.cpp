// The statement and expression interpreter, driven by small zone scripts held in memory.
#include "script/interpreter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/builtins.h"
#include "script/script_object.h"
#include "script_test_support.h"
#include "world/char_record.h"
#include "world/map_objects.h"
#include "world/party_record.h"

namespace {

// Line 1 of every test script; the state's statements start on line 2.
const char kPrefix[] =
    "beginzonescript; variables; int a, b, c; string s; location l; body; beginstate 0;\n";

// Fixture for the tests below: load turns text into tokens in script_, run executes state 0, and
// var reads back the integer variables. A fresh fixture is built for each test, while a second
// load inside one test replaces the script and empties the log.
class Interpreter : public qtest::ScriptWorld {
 protected:
  // The script is cleared before the base fixture tears down its world, the reverse of the order
  // of setup.
  void TearDown() override {
    clear_script(script_);
    qtest::ScriptWorld::TearDown();
  }
  // Loads prefix + body + "\nbreak;" as a town script (log lines of loading are dropped).
  void load(const std::string& body, const char* suffix = "\nbreak;\n") {
    // Clearing first lets one test load several scripts in turn. On the first call it meets the
    // value-initialized script_.
    clear_script(script_);
    init_script(script_);
    // The suffix starts with a line break, so the closing break never shares a line with the body
    // and the line numbers in messages stay predictable. A failed ASSERT leaves only load, not the
    // test that called it.
    ASSERT_TRUE(qtest::tokenize_text(script_, kPrefix + body + suffix, kScriptTown));
    init_message_log();
  }
  // Runs state 0 from its first statement; the run_statements result.
  bool run(const std::string& body) {
    // Variables and log start anew with each run, so results of an earlier run in the same test
    // must be checked before the next one.
    load(body);
    // The result is the position at which run_statements begins, or -1 when the state is not
    // found, hence the check for a value above 0.
    int32_t start = find_script_state(script_, 0);
    EXPECT_GT(start, 0);
    return run_statements(script_, start);
  }
  // The index follows the order of declaration in kPrefix: 0 is a, 1 is b and 2 is c.
  int16_t var(int n) const { return script_.int_values[n]; }
  script_object script_{};
};

// A body that must run without complaint, with the values a and b hold afterwards. The variable c
// serves as scratch space and is not compared.
struct value_case {
  const char* name;
  const char* body;
  int16_t a, b;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the script text for a
// failing case instead of the raw bytes of the struct.
void PrintTo(const value_case& c, std::ostream* os) {
  *os << c.body;
}

class InterpreterValues : public Interpreter, public ::testing::WithParamInterface<value_case> {};

// Besides the values, the log must stay empty and the error flag clear, so a case such as division
// by zero has to give its 0 silently.
TEST_P(InterpreterValues, SetsVariables) {
  const value_case& c = GetParam();
  ASSERT_TRUE(run(c.body)) << c.body;
  EXPECT_EQ(var(0), c.a) << c.body;
  EXPECT_EQ(var(1), c.b) << c.body;
  EXPECT_TRUE(log_lines().empty());
  EXPECT_EQ(script_.error, 0);
}

// Operators of equal precedence group to the right, unlike in C++: 10 - 4 - 3 is 10 - (4 - 3) = 9,
// 10 - 4 + 3 is 10 - 7 = 3, and 100 / 10 / 5 is 100 / 2 = 50. Arithmetic wraps at 16 bits: 200 *
// 200 = 40000 becomes 40000 - 65536 = -25536. Comparison with < binds tighter than ==, so 1 < 2 ==
// 1 is (1 < 2) == 1 and gives 1. The range 3 to 3 makes get_ran predictable.
const value_case kValueCases[] = {
    {"MultiplicationBindsTighter", "a = 2 + 3 * 4; b = (2 + 3) * 4;", 14, 20},
    {"EqualPrecedenceGroupsRight", "a = 10 - 4 - 3; b = 10 - 4 + 3;", 9, 3},
    {"ParenthesesGroupLeft", "a = (10 - 4) - 3; b = 100 / 10 / 5;", 3, 50},
    {"WrapsAt16Bits", "a = 200 * 200; b = 32767 + 1;", -25536, -32768},
    {"DivisionTruncatesTowardZero", "c = 0 - 7; a = c / 2; b = c % 2;", -3, -1},
    {"DivisionByZeroGivesZero", "a = 7 / 0; b = 7 % 0;", 0, 0},
    {"Comparisons", "a = (3 > 2) + (2 >= 2) * 10 + (1 < 1) * 100; b = 1 < 2 == 1;", 11, 1},
    {"LogicBelowComparison", "a = 2 != 2 || 3 <= 4; b = 1 && 0 || 1 && 2;", 1, 1},
    {"VariablesInExpressions", "a = 6; b = a * a - a;", 6, 30},
    {"IfWithoutBracesTrue", "a = 1; if (a) b = 1; else b = 2;", 1, 1},
    {"IfWithoutBracesFalse", "a = 0; if (a) b = 1; else b = 2;", 0, 2},
    {"NestedIfElse", "a = 5; if (a > 3) { if (a > 10) b = 1; else b = 2; } else b = 3;", 5, 2},
    {"NestedIfElseOuterFalse",
     "a = 1; if (a > 3) { if (a > 10) b = 1; else b = 2; } else { b = 3; }", 1, 3},
    {"ElseIfChainMiddle", "a = 2; if (a == 1) b = 10; else if (a == 2) b = 20; else b = 30;", 2,
     20},
    {"ElseIfChainLast", "a = 3; if (a == 1) b = 10; else if (a == 2) b = 20; else b = 30;", 3, 30},
    {"ElseIfChainFirst",
     "a = 1; if (a == 1) { b = 10; } else if (a == 2) { b = 20; } else { b = 30; }", 1, 10},
    {"IfWithoutElseSkipsBlock", "a = 0; b = 7; if (a) { b = 1; b = 2; } a = 4;", 4, 7},
    {"WhileLoop", "a = 0; b = 0; while (a < 10) { a = a + 1; b = b + a; }", 10, 55},
    {"WhileNeverEntered", "a = 5; b = 1; while (a < 5) { b = 2; }", 5, 1},
    {"NestedWhile",
     "a = 0; b = 0; while (a < 4) { a = a + 1; c = 0; while (c < 3) { c = c + 1; b = b + 1; } }", 4,
     12},
    {"WhileWithIfInside",
     "a = 0; b = 0; while (a < 6) { a = a + 1; if (a % 2 == 0) { b = b + 1; } }", 6, 3},
    {"EmptyStatements", ";; a = 1;; b = 2;", 1, 2},
    {"FunctionsInExpressions", "a = get_ran(1, 3, 3) + 4; b = trap_lev_to_xp_lev(5) * 2;", 7,
     20},
    {"FunctionStatement", "a = 1; get_ran(1, 2, 3); b = 2;", 1, 2},
    {"ProcedureCallGoesOn", "a = 1; set_crime_tolerance(a + 1); b = 2;", 1, 2},
};
// The row's name becomes part of the test name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, InterpreterValues, ::testing::ValuesIn(kValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct error_case {
  const char* name;
  const char* body;
  const char* message;  // the one expected log line
  // Compared with the kind stored for the newest log entry; in the table below the missing
  // semicolons expect 1 and the other errors 0.
  int16_t kind;
};

void PrintTo(const error_case& c, std::ostream* os) {
  *os << c.body;
}

class InterpreterErrors : public Interpreter, public ::testing::WithParamInterface<error_case> {};

TEST_P(InterpreterErrors, LogsFlagsAndStops) {
  const error_case& c = GetParam();
  EXPECT_FALSE(run(std::string("a = 1;\n") + c.body + "\nb = 9;")) << c.body;
  EXPECT_EQ(var(1), 0) << "the state must stop at the error";
  EXPECT_EQ(script_.error, 1);
  ASSERT_EQ(log_lines(), std::vector<std::string>{c.message});
  // g_log_next is the slot to be written next in a ring of kLogLines entries. Adding kLogLines - 1
  // before the modulo steps back one slot without going negative: from slot 0 it reaches slot
  // kLogLines - 1.
  EXPECT_EQ(g_log_kinds[(g_log_next + kLogLines - 1) % kLogLines], c.kind);
}

// In "5 -1" the minus sticks to the digit, so two values stand side by side with no operator
// between them. An assignment to the string variable s is reported as a missing semicolon, not as
// a type error. A location function needs its parentheses even without arguments, as my_loc shows.
// An unclosed while brace is reported at the line of the loop, not at the end of the text.
const error_case kErrorCases[] = {
    {"TwoValuesLeft", "a = 5 -1;", "t.txt Error: Bad expression in line 3.", 0},
    {"MissingAssign", "a 5;", "t.txt Error: Missing = in line 3.", 0},
    {"MissingSemicolon", "a = 5 )", "t.txt Error: Missing semicolon in line 3.", 1},
    {"EmptyExpression", "a = ;", "t.txt Error: Empty expression in line 3.", 0},
    {"UnmatchedLeftParen", "a = (1 + 2;", "t.txt Error: Unmatched left parenthesis in line 3.", 0},
    {"ImproperCommand", "5;", "t.txt Error: Improper command in line 3.", 0},
    {"BinaryWithOneArgument", "a = get_sdf(1);", "t.txt Error: Bad expression in line 3.", 0},
    {"TrinaryWithTwoArguments", "a = get_ran(1, 2);", "t.txt Error: Bad expression in line 3.", 0},
    {"UnaryWithTwoArguments", "a = char_ok(1, 2);", "t.txt Error: Bad expression in line 3.", 0},
    {"OperatorWithoutOperand", "a = * 2;", "t.txt Error: Bad expression in line 3.", 0},
    {"BadTerm", "a = 1 + \"text\";", "t.txt Error: Bad term in expression in line 3.", 0},
    {"IfWithoutParen", "if a) b = 1;", "t.txt Error: Missing ( in line 3.", 0},
    {"ConditionNotClosed", "if (a; b = 1;", "t.txt Error: Missing ) in line 3.", 0},
    {"WhileWithoutBraces", "while (a < 1) a = a + 1;",
     "t.txt Error: While loop without left bracket in line 3.", 0},
    {"WhileBraceNotClosed", "while (a < 1) { a = a + 1;",
     "t.txt Error: Unmatched left bracket in line 3.", 0},
    {"StringVariableCannotBeAssigned", "s = 1;", "t.txt Error: Missing semicolon in line 3.", 1},
    {"LocationFromNonFunction", "l = 5;", "t.txt Error: Wrong function type in line 3.", 0},
    {"LocationWithoutParen", "l = my_loc;", "t.txt Error: Missing left parenthesis in line 3.", 0},
    {"ProcedureWithoutParen", "print_num 1;", "t.txt Error: Missing ( in line 3.", 0},
    {"ProcedureArgumentBroken", "print_num(1 +);", "t.txt Error: Bad expression in line 3.", 0},
    {"ProcedureWithoutSemicolon", "set_crime_tolerance(1) a = 2;",
     "t.txt Error: Missing semicolon in line 3.", 1},
};
INSTANTIATE_TEST_SUITE_P(Table, InterpreterErrors, ::testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The result of a run and the error flag are separate: here the run ends normally although the
// script is flagged.
TEST_F(Interpreter, LocationFunctionsAreErrorsThatKeepGoing) {
  // The location-function error flags the script, but the statement itself completes.
  EXPECT_TRUE(run("l = character_loc(3); a = 2;"));
  // The failed call still stores its result, so l holds -1, -1 instead of keeping its former
  // place.
  EXPECT_EQ(script_.loc_value[0], -1);
  EXPECT_EQ(script_.loc_value[1], -1);
  EXPECT_EQ(var(0), 2);
  EXPECT_EQ(script_.error, 1);
  EXPECT_EQ(log_lines(),
            std::vector<std::string>{"t.txt Error: Location-returning function error in line 2."});
}

// Each number and each operator takes one output entry. The limit must therefore lie somewhere
// from 99 entries, which pass, to below the 121 that are refused.
TEST_F(Interpreter, ExpressionTooLongIsCaughtBeforeTheWorkAreasOverflow) {
  std::string body = "a = 1";
  // Sixty additions give 61 values and 60 operators, 121 entries in all.
  for (int i = 0; i < 60; ++i) body += " + 1";
  EXPECT_FALSE(run(body + ";"));
  ASSERT_EQ(log_lines().size(), 1u);
  EXPECT_EQ(log_lines()[0], "t.txt Major Error: Expression TOO LONG in line 2.");

  // 49 additions (99 output entries) still fit.
  body = "a = 1";
  for (int i = 0; i < 49; ++i) body += " + 1";
  EXPECT_TRUE(run(body + ";"));
  EXPECT_EQ(var(0), 50);
}

// The parentheses enclose one single value, so a count of output entries alone would not stop this
// expression; the depth of waiting parentheses has to be limited as well.
TEST_F(Interpreter, DeepParenthesesAreTooLongNotAnOverflow) {
  EXPECT_FALSE(run("a = " + std::string(150, '(') + "1" + std::string(150, ')') + ";"));
  ASSERT_EQ(log_lines().size(), 1u);
  EXPECT_EQ(log_lines()[0], "t.txt Major Error: Expression TOO LONG in line 2.");
}

TEST_F(Interpreter, StateRunningIntoTheNextReportsIt) {
  load("a = 1;\nbeginstate 1;\nb = 2;");
  EXPECT_FALSE(run_statements(script_, find_script_state(script_, 0)));
  EXPECT_EQ(var(0), 1);
  EXPECT_EQ(var(1), 0);
  EXPECT_EQ(log_lines(),
            std::vector<std::string>{"t.txt Error: State not ended properly in line 3."});
}

// States are looked up by their number, not by their place in the text: 7 stands before 2 here,
// and 0 before both.
TEST_F(Interpreter, FindsStatesByNumber) {
  load("a = 1;\nbreak;\nbeginstate 7;\na = 7;\nbreak;\nbeginstate 2;\na = 2;");
  EXPECT_TRUE(run_zone_script_state(7, script_));
  EXPECT_EQ(var(0), 7);
  EXPECT_TRUE(run_zone_script_state(2, script_));
  EXPECT_EQ(var(0), 2);
  // A plain lookup of a state that does not exist returns -1 and logs nothing; the "State not
  // found" line comes only when such a state is run.
  EXPECT_EQ(find_script_state(script_, 5), -1);
  EXPECT_TRUE(log_lines().empty());
}

TEST_F(Interpreter, MissingStateStopsTheScriptForGood) {
  load("a = 1;");
  EXPECT_FALSE(run_zone_script_state(4, script_));
  EXPECT_EQ(log_lines(), std::vector<std::string>{"t.txt Error: State not found - 4"});
  EXPECT_EQ(script_.error, 1);
  // A flagged script is refused silently, even for a state that exists.
  EXPECT_FALSE(run_zone_script_state(0, script_));
  // State 0 would have set a to 1, so the 0 shows that nothing of it was executed.
  EXPECT_EQ(var(0), 0);
  EXPECT_EQ(log_lines().size(), 1u);
}

// These scripts are tokenized directly because the prefix used by load already supplies a valid
// body line.
TEST_F(Interpreter, LayoutErrors) {
  init_script(script_);
  ASSERT_TRUE(qtest::tokenize_text(script_, "beginzonescript; beginstate 0; break;", kScriptTown));
  init_message_log();
  EXPECT_EQ(find_script_state(script_, 0), -1);
  EXPECT_EQ(log_lines(), std::vector<std::string>{"t.txt Error: No body declared.."});
  // A missing body flags the script as broken, unlike the state without a number further down.
  EXPECT_EQ(script_.error, 1);
  clear_script(script_);

  init_script(script_);
  ASSERT_TRUE(
      qtest::tokenize_text(script_, "beginzonescript; body;\nbeginstate ; break;", kScriptTown));
  init_message_log();
  EXPECT_EQ(find_script_state(script_, 0), -1);
  EXPECT_EQ(log_lines(), std::vector<std::string>{"t.txt Error: State with no number in line 2."});
  EXPECT_EQ(script_.error, 0);  // this one does not flag
}

// Each part changes the kind or owner after loading, so the text itself is sound and only the
// checks made by the runner can refuse it.
TEST_F(Interpreter, RunnerRefusals) {
  load("a = 1;");
  script_.kind = kScriptCreature;
  EXPECT_FALSE(run_zone_script_state(0, script_));
  EXPECT_EQ(log_lines(),
            std::vector<std::string>{"t.txt Error: Tried to run invalid zone script.."});
  EXPECT_EQ(script_.error, 1);
  clear_script(script_);

  // A creature script with a zone header, owned by a character in use.
  load("a = 1;");
  script_.kind = kScriptCreature;
  script_.owner = 8;
  init_char_record(g_chars[8]);
  // The record must count as a character in use, or the runner would give up before it looks at
  // the header.
  g_chars[8].creature_type = 3;
  EXPECT_FALSE(run_char_script(script_));
  EXPECT_EQ(log_lines(), std::vector<std::string>{"t.txt Error: Creature script bad header.."});
  clear_script(script_);

  // No owner in use: refused without a word.
  load("a = 1;");
  script_.kind = kScriptObject;
  script_.owner = 40;
  // An object_type of -1 marks the record as unused, so the script has no owner to act for.
  g_map_objects[40].object_type = -1;
  EXPECT_FALSE(run_object_script(script_));
  EXPECT_TRUE(log_lines().empty());
  EXPECT_EQ(script_.error, 0);
}

// The state to run comes from the script_state of the owning character: with 2 the script takes
// its second state and sets a to 12, not 10.
TEST_F(Interpreter, CreatureScriptRunsItsOwnersState) {
  init_script(script_);
  ASSERT_TRUE(qtest::tokenize_text(script_,
                                   "begincreaturescript; variables; int a; body;\n"
                                   "beginstate 0; a = 10; break;\n"
                                   "beginstate 2; a = 12; break;",
                                   kScriptCreature));
  script_.owner = 9;
  init_char_record(g_chars[9]);
  g_chars[9].creature_type = 1;
  g_chars[9].script_state = 2;
  EXPECT_TRUE(run_char_script_state_now(script_));
  EXPECT_EQ(var(0), 12);
  g_chars[9].script_state = 5;
  EXPECT_FALSE(run_char_script(script_));
  // The log is not emptied after loading in this test, so only its newest line is compared.
  EXPECT_EQ(log_lines().back(), "t.txt Error: State not found - 5");
}

// A procedure call leaves its evaluated arguments in global arrays, one slot for each argument.
// Every further call writes over them, so only the last call of a script can be examined
// afterwards.
TEST_F(Interpreter, ProcedureArgumentsFillTheRecord) {
  load("a = 4; print_nums(1 + 2, a, 3 * a);");
  g_proc_arg_kinds[5] = 77;  // slot 5 is left alone
  ASSERT_TRUE(run_statements(script_, find_script_state(script_, 0)));
  EXPECT_EQ(g_proc_arg_values[0], 3);
  EXPECT_EQ(g_proc_arg_values[1], 4);
  EXPECT_EQ(g_proc_arg_values[2], 12);
  // Three values of kind 0, then -1 in the two unused slots 3 and 4. The 77 in slot 5 shows that a
  // call resets five slots and no more.
  const int16_t kinds[6] = {0, 0, 0, -1, -1, 77};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(g_proc_arg_kinds[k], kinds[k]) << k;

  clear_script(script_);
  load("print_str_color(\"hello\", 2); print_loc(l); print_str(s);");
  script_.loc_value[0] = 33;
  script_.loc_value[1] = 44;
  // A value no call here produces, so that the 0 expected below must have been written by
  // print_str.
  g_proc_arg_values[0] = 123;
  int32_t start = find_script_state(script_, 0);
  ASSERT_TRUE(run_statements(script_, start));
  // The last call (print_str of the string variable) leaves kind 3, slot 0.
  EXPECT_EQ(g_proc_arg_kinds[0], kProcArgStringVar);
  EXPECT_EQ(g_proc_arg_values[0], 0);
  EXPECT_EQ(g_proc_arg_kinds[1], kProcArgNone);

  // The call stands alone this time so that its record is still there after the run.
  clear_script(script_);
  load("print_str_color(\"hello\", 2);");
  ASSERT_TRUE(run_statements(script_, find_script_state(script_, 0)));
  EXPECT_EQ(g_proc_arg_kinds[0], kProcArgLiteral);
  // For a literal the slot holds an index into the strings of the script, not the text itself.
  ASSERT_NE(script_.strings[g_proc_arg_values[0]], nullptr);
  EXPECT_STREQ(script_.strings[g_proc_arg_values[0]], "hello");
  EXPECT_EQ(g_proc_arg_kinds[1], kProcArgValue);
  EXPECT_EQ(g_proc_arg_values[1], 2);

  clear_script(script_);
  load("print_loc(l);");
  script_.loc_value[0] = 33;
  script_.loc_value[1] = 44;
  ASSERT_TRUE(run_statements(script_, find_script_state(script_, 0)));
  EXPECT_EQ(g_proc_arg_kinds[0], kProcArgLocVar);
  // A location variable is passed by its contents: x comes from loc_value[0] and y from
  // loc_value[1], the pair that belongs to l.
  EXPECT_EQ(g_proc_arg_locs[0].x, 33);
  EXPECT_EQ(g_proc_arg_locs[0].y, 44);
}

// A stray closing bracket sets the error flag but does not stop the state, so b = 2 is still
// carried out and the run counts as successful.
TEST_F(Interpreter, UnmatchedRightBracketIsReportedAndTheStateGoesOn) {
  EXPECT_TRUE(run("a = 1; } b = 2;"));
  EXPECT_EQ(var(1), 2);
  EXPECT_EQ(script_.error, 1);
  EXPECT_EQ(log_lines(),
            std::vector<std::string>{"t.txt Error: Unmatched right bracket in line 2."});
  EXPECT_EQ(g_log_kinds[(g_log_next + kLogLines - 1) % kLogLines], kLogRefusal);
}

// The limit is lowered to keep the test short and put back before the checks, so that a failing
// ASSERT cannot leave the low value to later tests.
TEST_F(Interpreter, EndlessLoopIsCutOff) {
  g_statement_limit = 5000;
  EXPECT_FALSE(run("a = 0; while (1) { a = a + 1; }"));
  g_statement_limit = kDefaultStatementLimit;
  EXPECT_EQ(script_.error, 1);
  // A turn costs three statements: the while, the assignment and the closing bracket. With 5000
  // allowed, a ends near 1666, so 1000 leaves ample room.
  EXPECT_GT(var(0), 1000);
  ASSERT_EQ(log_lines().size(), 1u);
  EXPECT_NE(log_lines()[0].find("runs without end"), std::string::npos);
}

// ---- Scripts are compiled once: the compiled form must run as the tokens read ----

TEST_F(Interpreter, LoopBodyOfMoreThanSixteenExpressions) {
  std::string body = "a = 0; b = 0; c = 0;\nwhile (a < 3) {\na = a + 1;\n";
  for (int k = 0; k < 18; ++k) body += "b = b + 1;\n";
  body += "c = c + a;\n}";
  ASSERT_TRUE(run(body));
  EXPECT_EQ(var(0), 3);
  EXPECT_EQ(var(1), 54);
  EXPECT_EQ(var(2), 6);
  EXPECT_TRUE(log_lines().empty());
}

// Without braces an if's branch ends at its first ";", so an else after a nested if belongs to
// the inner if when the outer holds and to the outer one when it does not.
TEST_F(Interpreter, NestedIfsWithoutBraces) {
  // The values of a and b are set before the statement and c is the result expected. In the third
  // row a is 0, so the outer branch is skipped up to the first semicolon and the else runs for the
  // outer if, giving 2. In the last row a passes through 1 to 4, and c counts the even values 2
  // and 4.
  struct {
    const char* body;
    int16_t a, b, c;
  } const cases[] = {
      {"if (a) if (b) c = 1; else c = 2;", 1, 1, 1},
      {"if (a) if (b) c = 1; else c = 2;", 1, 0, 2},
      {"if (a) if (b) c = 1; else c = 2;", 0, 1, 2},
      {"if (a) if (b) c = 1; else c = 2; else c = 3;", 1, 1, 1},
      {"if (a) if (b) c = 1; else c = 2; else c = 3;", 1, 0, 2},
      {"if (a) if (b) c = 1; else c = 2; else c = 3;", 0, 0, 2},
      {"while (a < 4) { a = a + 1; if (a % 2) b = b + 1; else c = c + 1; }", 0, 0, 2},
  };
  for (const auto& t : cases) {
    // The starting values are assigned by the script itself because each run loads it again.
    const std::string start = "a = " + std::to_string(t.a) + "; b = " + std::to_string(t.b) +
                              "; c = 0;\n";
    ASSERT_TRUE(run(start + t.body)) << t.body;
    EXPECT_EQ(var(2), t.c) << t.body << " a=" << t.a << " b=" << t.b;
    EXPECT_TRUE(log_lines().empty()) << t.body;
  }
}

// The names stand for numbers: use_state is 100 and talking_state 110. Calling set_state only
// records the next state in the party record; it does not jump there.
TEST_F(Interpreter, StatesNamedByConstantsAndSetByName) {
  init_script(script_);
  ASSERT_TRUE(qtest::tokenize_text(script_,
                                   "beginzonescript; variables; int a; body;\n"
                                   "beginstate init_state; a = 1; set_state(use_state); break;\n"
                                   "beginstate use_state; a = a + 100; break;\n"
                                   "beginstate talking_state; a = a + 10; break;\n"
                                   "beginstate use_state; a = 0; break;\n"
                                   "beginstate 5 a = 5; break;\n",
                                   kScriptTown));
  init_message_log();
  g_party.town_script_state = 0;
  EXPECT_TRUE(run_zone_script_state(g_party.town_script_state, script_));
  EXPECT_EQ(g_party.town_script_state, 100);
  // The first state of a number is the one that runs.
  EXPECT_TRUE(run_zone_script_state(g_party.town_script_state, script_));
  // Variables keep their values between runs of a loaded script: 1 from the first state plus 100
  // gives 101. Had the second use_state been taken, a would be 0.
  EXPECT_EQ(var(0), 101);
  EXPECT_TRUE(run_zone_script_state(110, script_));
  EXPECT_EQ(var(0), 111);
  EXPECT_TRUE(log_lines().empty());
  // A state whose number lacks its ";" is reported only when it is asked for.
  EXPECT_FALSE(run_zone_script_state(5, script_));
  EXPECT_EQ(log_lines(), (std::vector<std::string>{"t.txt Error: Missing semicolon in line 6.",
                                                   "t.txt Error: State not found - 5"}));
  EXPECT_EQ(script_.error, 1);
}

// The search goes through the states in order and gives up at the one without a number. State 3
// lies before it and is found without a message, while 4, which exists, and 9, which does not,
// both end in the same error.
TEST_F(Interpreter, StateWithoutNumberHidesOnlyTheStatesAfterIt) {
  init_script(script_);
  ASSERT_TRUE(qtest::tokenize_text(script_,
                                   "beginzonescript; body;\nbeginstate 3; break;\n"
                                   "beginstate ; break;\nbeginstate 4; break;",
                                   kScriptTown));
  init_message_log();
  EXPECT_GT(find_script_state(script_, 3), 0);
  EXPECT_TRUE(log_lines().empty());
  for (int16_t n : {4, 9}) {
    // The log is emptied for each number, which shows that the error is reported again on every
    // search and not just on the first.
    init_message_log();
    EXPECT_EQ(find_script_state(script_, n), -1);
    EXPECT_EQ(log_lines(),
              std::vector<std::string>{"t.txt Error: State with no number in line 3."});
  }
}

// Run from a state, and from a talk node's code (a dialogue script's statements are compiled
// when they first run): the cap counts every statement the same way.
TEST_F(Interpreter, StatementCapStrikesInsideACompiledLoop) {
  // Both kinds get the same text, so the count and the reported line must agree whichever way the
  // statements came to be compiled.
  for (int16_t kind : {kScriptTown, kScriptDialogue}) {
    clear_script(script_);
    init_script(script_);
    ASSERT_TRUE(qtest::tokenize_text(
        script_, std::string(kPrefix) + "a = 0;\nwhile (1) {\na = a + 1;\n}\nbreak;", kind));
    init_message_log();
    g_statement_limit = 50;
    const bool ended = run_statements(script_, find_script_state(script_, 0));
    g_statement_limit = kDefaultStatementLimit;
    EXPECT_FALSE(ended) << kind;
    // a = 0, then 49 statements of while, a = a + 1 and "}": 16 turns, the cap striking at
    // the 17th a = a + 1.
    EXPECT_EQ(var(0), 16) << kind;
    EXPECT_EQ(log_lines(),
              std::vector<std::string>{"t.txt Error: State runs without end in line 4."});
    EXPECT_EQ(script_.error, 1);
  }
}

TEST_F(Interpreter, ExpressionErrorsAreReportedWhenReached) {
  const std::string broken_later =
      "a = 0;\nwhile (a < 5) {\na = a + 1;\nif (a == 4) b = 5 -1;\nc = a;\n}";
  EXPECT_FALSE(run(broken_later));
  EXPECT_EQ(var(0), 4);
  EXPECT_EQ(var(2), 3);
  EXPECT_EQ(log_lines(), std::vector<std::string>{"t.txt Error: Bad expression in line 5."});
  EXPECT_EQ(script_.error, 1);

  // Never reached: never reported.
  std::string too_long = "b = 1";
  for (int i = 0; i < 60; ++i) too_long += " + 1";
  // Neither a > 9 nor a < 0 ever holds while a goes from 1 to 5, so both broken branches are
  // skipped and the loop ends normally.
  ASSERT_TRUE(run("a = 0;\nwhile (a < 5) {\na = a + 1;\nif (a > 9) b = 5 -1;\nif (a < 0) " +
                  too_long + ";\n}"));
  EXPECT_EQ(var(0), 5);
  EXPECT_TRUE(log_lines().empty());
  EXPECT_EQ(script_.error, 0);
}

// Covers the limits of 16-bit arithmetic. Code 3 divides: -32768 / -1 would be 32768 and wraps
// back to -32768, and a divisor of 0 gives 0, as it does for the remainder under code 12. Code 4
// yields 1 for 2 and 3, a truth value and not their common bits.
TEST(Operators, Table) {
  struct {
    int16_t op, left, right, result;
  } const cases[] = {
      {0, 32767, 1, -32768}, {1, -32768, 1, 32767}, {2, 200, 200, -25536},
      {3, -7, 2, -3},        {3, 7, 0, 0},          {3, -32768, -1, -32768},
      {12, -7, 2, -1},       {12, 7, 0, 0},         {4, 2, 3, 1},
      {4, 2, 0, 0},          {5, 0, -1, 1},         {5, 0, 0, 0},
      {6, 3, 3, 1},          {11, 3, 3, 0},         {7, -1, -2, 1},
      {8, -1, -2, 0},        {9, 4, 4, 1},          {10, 5, 4, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(apply_operator(c.op, c.left, c.right), c.result) << c.op << " " << c.left;
}

}  // namespace
