// The tokenizer: numbers, operators, strings, identifiers, comments, line counting, variable
// declarations with their starting values, and every failure message.
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "script/script_object.h"
#include "script_test_support.h"

namespace {

using qtest::render_tokens;
using qtest::tokenize_text;

// One row of the tokenizer table: the text is tokenized as a script called t.txt, and the outcome,
// tokens and log are compared. Tokens are written as type:value pairs, so 17:5 is the number 5,
// 22:0 refers to integer variable 0, and 47:0 is the literal in string slot 0.
struct TokenCase {
  const char* label;
  std::string text;
  // The kind decides which words are known. Kind 0 is used here for definition scripts, which know
  // their own fields but not procedures such as print_num; kind 2 is the reverse.
  int16_t kind;
  bool ok;
  std::string tokens;            // expected when ok
  // Checked for successful rows too, because a bad starting value is logged without failing the
  // script.
  std::vector<std::string> log;  // expected log lines
};

// 26 letters and three more, the longest identifier allowed. It has to stand above kCases, since
// globals of one file are built in order and the table copies it.
const std::string k29 = "abcdefghijklmnopqrstuvwxyzabc";

const TokenCase kCases[] = {
    {"octal, cuts and saturation",
     "08 010 -010 70000 -32768 99999999999",
     2,
     true,
     "17:0 17:8 17:-8 17:4464 17:-32768 17:-1",
     {}},
    {"a minus before a digit is a number", "5-3 5 - 3", 2, true, "17:5 17:-3 17:5 32:1 17:3", {}},
    {"two-character operators",
     "1>=2<=3!=4==5&&6||7%8",
     2,
     true,
     "17:1 32:9 17:2 32:10 17:3 32:11 17:4 32:6 17:5 32:4 17:6 32:5 17:7 32:12 17:8",
     {}},
    {"overlong operator",
     "1 <== 2",
     2,
     false,
     "",
     {"t.txt script failure: Overlong operator in line 1."}},
    {"unknown operator (two blanks)",
     "1 ! 2",
     2,
     false,
     "",
     {"t.txt script failure: Invalid operator  in line 1."}},
    {"=- is one operator",
     "int x;\nx =-1;",
     2,
     false,
     "",
     {"t.txt script failure: Invalid operator  in line 2."}},
    {"= then a negative number",
     "int x; x = -1;",
     2,
     true,
     "48:1 22:0 41:0 22:0 40:0 17:-1 41:0",
     {}},
    {"a comment mark inside quotes runs the string on",
     "print_str(\"a//b\");\nprint_str(\"c\");",
     2,
     false,
     "",
     {"t.txt script failure: Invalid identifier c in line 1."}},
    {"a comment blanks the rest of its line", "1 // 2 [ \"\n3", 2, true, "17:1 17:3", {}},
    {"a 29-character identifier is read whole",
     k29,
     2,
     false,
     "",
     {"t.txt script failure: Invalid identifier " + k29 + " in line 1."}},
    {"a 30-character identifier fails",
     k29 + "d",
     2,
     false,
     "",
     {"t.txt script failure: Token longer than max length in line 1."}},
    {"an unknown character",
     "1 [ 2",
     2,
     false,
     "",
     {"t.txt script failure: Invalid symbol in line 1."}},
    {"CR LF counts two lines",
     "1\r\n2\r\n[",
     2,
     false,
     "",
     {"t.txt script failure: Invalid symbol in line 5."}},
    {"LF counts one line",
     "1\n2\n[",
     2,
     false,
     "",
     {"t.txt script failure: Invalid symbol in line 3."}},
    {"CR counts one line",
     "1\r2\r[",
     2,
     false,
     "",
     {"t.txt script failure: Invalid symbol in line 3."}},
    {"a 510-character string", "\"" + std::string(510, 'a') + "\"", 2, true, "47:0", {}},
    {"a 511-character string",
     "\"" + std::string(511, 'a') + "\"",
     2,
     false,
     "",
     {"t.txt script failure: Overlong or unending string in line 1."}},
    {"an unending string",
     "1 \"abc",
     2,
     false,
     "",
     {"t.txt script failure: Overlong or unending string in line 1."}},
    {"a 13-character variable name", "int abcdefghijklm;", 2, true, "48:1 22:0 41:0", {}},
    {"a 14-character variable name",
     "int abcdefghijklmn;",
     2,
     false,
     "",
     {"t.txt script failure: Variable name too long in line 1."}},
    {"eleven integers",
     "int a,b,c,d,e,f,g,h,j,k,\nl;",
     2,
     false,
     "",
     {"t.txt script failure: Too many variables defined in line 2."}},
    {"a second location",
     "location p; location q;",
     2,
     false,
     "",
     {"t.txt script failure: Too many variables defined in line 1."}},
    {"keywords are case-blind",
     "BeginCreatureScript; Print_Str(\"MiXeD\");",
     2,
     true,
     "1:14 41:0 30:2 18:0 47:0 19:0 41:0",
     {}},
    {"a declared name is only a reference",
     "int a; int a = 4;",
     2,
     true,
     "48:1 22:0 41:0 48:1 22:0 40:0 17:4 41:0",
     {}},
    {"a keyword as a variable name declares nothing", "int body;", 2, true, "48:1 1:12 41:0", {}},
    {"named constants are numbers", "me true use_state", 2, true, "17:-1 17:1 17:100", {}},
    {"procedures are unknown in definition scripts",
     "print_num",
     0,
     false,
     "",
     {"t.txt script failure: Invalid identifier print_num in line 1."}},
    {"unary functions are unknown in definition scripts",
     "char_ok",
     0,
     false,
     "",
     {"t.txt script failure: Invalid identifier char_ok in line 1."}},
    {"definition fields are unknown elsewhere",
     "cr_name",
     2,
     false,
     "",
     {"t.txt script failure: Invalid identifier cr_name in line 1."}},
    {"what every kind finds", "difficulty if", 0, true, "13:0 2:0", {}},
    {"a number for the string variable",
     "string s = 5;",
     2,
     true,
     "48:2 24:0 40:0 17:5 41:0",
     {"t.txt internal error: Bad initialization in 1."}},
};

class TokenizerCases : public qtest::ScriptWorld,
                       public ::testing::WithParamInterface<TokenCase> {};

TEST_P(TokenizerCases, TokensAndLog) {
  const TokenCase& c = GetParam();
  script_object script;
  // A script_object must go through init_script before its first use, as the tokenizer looks for
  // free string and variable slots in it. clear_script is called at the end even after a failure,
  // since strings read before the error are still held.
  init_script(script);
  EXPECT_EQ(tokenize_text(script, c.text, c.kind), c.ok);
  if (c.ok) {
    EXPECT_EQ(render_tokens(script), c.tokens);
  }
  EXPECT_EQ(log_lines(), c.log);
  clear_script(script);
}

// The description in camel case: "octal, cuts and saturation" -> "OctalCutsAndSaturation".
std::string camel_case(const std::string& description) {
  std::string name;
  bool word_start = true;
  for (const char c : description) {
    // Anything that is not a letter or digit is dropped and makes the next character upper case,
    // because Google Test accepts no blanks or punctuation in test names. The cast matters:
    // passing a negative char to isalnum is undefined.
    if (!std::isalnum(static_cast<unsigned char>(c))) {
      word_start = true;
      continue;
    }
    name += word_start ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    word_start = false;
  }
  return name;
}

// Labels must stay distinct after this conversion, as two tests of one suite may not share a name.
INSTANTIATE_TEST_SUITE_P(Table, TokenizerCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return camel_case(info.param.label); });

class Tokenizer : public qtest::ScriptWorld {};

TEST_F(Tokenizer, DeclarationsTakeTheirStartingValues) {
  script_object script;
  init_script(script);
  // Starting values are stored while the text is tokenized; no script is run here. Each number
  // after the = goes to the variable just declared and overwrites the one before, so "5 + 3"
  // stores 5 and then 3, with no sum worked out.
  ASSERT_TRUE(tokenize_text(script,
                            "int a = 5 + 3, b = true; location spot = 10 20; string s = \"Hi\";"
                            " short c = me;",
                            2));
  EXPECT_STREQ(script.int_names[0], "a");
  EXPECT_EQ(script.int_values[0], 3);  // the last number wins
  EXPECT_STREQ(script.int_names[1], "b");
  EXPECT_EQ(script.int_values[1], 1);
  // short shares the integer slots with int, so c becomes the third integer.
  EXPECT_STREQ(script.int_names[2], "c");
  EXPECT_EQ(script.int_values[2], -1);
  EXPECT_STREQ(script.loc_name, "spot");
  // A location takes two numbers, the first into element 0 and the second into element 1.
  EXPECT_EQ(script.loc_value[0], 10);
  EXPECT_EQ(script.loc_value[1], 20);
  EXPECT_STREQ(script.string_name, "s");
  ASSERT_NE(script.string_value, nullptr);
  EXPECT_STREQ(script.string_value, "Hi");
  EXPECT_EQ(script.strings[0], nullptr);  // the starting text takes no string slot
  EXPECT_TRUE(log_lines().empty());
  clear_script(script);
}

TEST_F(Tokenizer, StringLiteralsKeepTheirCaseAndTakeFreeSlots) {
  script_object script;
  init_script(script);
  ASSERT_TRUE(tokenize_text(script, "\"MiXeD\" \"Two Words\"", 2));
  // The value of a string token is its slot number, and slots are given out from 0 upwards.
  EXPECT_EQ(render_tokens(script), "47:0 47:1");
  EXPECT_STREQ(script.strings[0], "MiXeD");
  EXPECT_STREQ(script.strings[1], "Two Words");
  clear_script(script);
}

TEST_F(Tokenizer, TheThousandAndFirstStringFails) {
  std::string text;
  // The 1000 slots, 0 to 999, fill up and the last literal finds none free.
  for (int i = 0; i < 1001; ++i) text += "\"s\" ";
  script_object script;
  init_script(script);
  EXPECT_FALSE(tokenize_text(script, text, 2));
  EXPECT_EQ(log_lines(),
            std::vector<std::string>{"t.txt script failure: Too many strings in line 1."});
  // Strings stored before the failure stay in place, so a failed script still needs clearing.
  EXPECT_STREQ(script.strings[999], "s");
  clear_script(script);
}

TEST_F(Tokenizer, MoreTokensThanTheArrayHoldsOverflow) {
  // The fields are filled by hand to get around the size estimate made on loading. token_count is
  // the room in the array at this point, so three numbers fit and the fourth is refused instead of
  // being written past the end.
  char text[] = "1 2 3 4";
  script_object script;
  init_script(script);
  std::strcpy(script.name, "t.txt");
  script.kind = 2;
  script.token_count = 3;
  // The array must come from new[], as it belongs to the script from here on.
  script.tokens = new script_token[3]();
  EXPECT_FALSE(tokenize_script_text(script, text));
  EXPECT_EQ(log_lines(),
            std::vector<std::string>{"t.txt internal error: Token stack overflow in 1."});
  clear_script(script);
}

TEST_F(Tokenizer, EstimateCountsClassChanges) {
  // The results fit 20 spare tokens plus one for each run of like characters, with blanks only
  // separating runs: "ab 12" has two runs and gives 22. Empty text gets no spare tokens.
  // Semicolons count singly, because ";;" is two tokens and one run would be too low an estimate.
  EXPECT_EQ(estimate_token_count(""), 0);
  EXPECT_EQ(estimate_token_count("ab 12"), 22);
  EXPECT_EQ(estimate_token_count("\"a b, c\""), 23);  // quote, the words as one run, quote
  EXPECT_EQ(estimate_token_count("x1;;"), 24);        // letter, digit, and each ";"
}

TEST_F(Tokenizer, PreparingBlanksCommentsAndLowersOutsideQuotes) {
  // A writable array, since the text is changed in place.
  char text[] = "ABC \"DeF\" // Gone\r\nXyZ";
  prepare_script_text(text);
  // The comment turns into blanks of the same length and the CR LF stays, so positions and line
  // numbers are the same as before.
  EXPECT_STREQ(text, "abc \"DeF\"        \r\nxyz");
}

TEST_F(Tokenizer, LoadsAFileFromTheScriptsFolder) {
  write_data_file("Scripts/guard.txt", "begincreaturescript;\r\nbody;\r\n");
  script_object script;
  init_script(script);
  ASSERT_TRUE(load_script(script, "guard.txt", kScriptCreature));
  EXPECT_STREQ(script.name, "guard.txt");
  EXPECT_EQ(script.kind, kScriptCreature);
  EXPECT_EQ(render_tokens(script), "1:14 41:0 1:12 41:0");
  EXPECT_EQ(script.tokens[0].line, 1);
  // body stands on the second line of the file but is numbered 3, because the CR and the LF are
  // counted separately.
  EXPECT_EQ(script.tokens[2].line, 3);
  EXPECT_TRUE(script_file_exists("guard.txt"));
  EXPECT_FALSE(script_file_exists("nobody.txt"));
  clear_script(script);
}

TEST_F(Tokenizer, AnEmptyFileHasAnEmptyTokenList) {
  write_data_file("Scripts/empty.txt", "");
  script_object script;
  init_script(script);
  ASSERT_TRUE(load_script(script, "empty.txt", kScriptTown));
  // Even an empty script gets a small array, and a first token of type 0 marks the end. Code that
  // walks the tokens can rely on that end mark instead of testing for null.
  EXPECT_EQ(script.token_count, 2);
  ASSERT_NE(script.tokens, nullptr);
  EXPECT_EQ(script.tokens[0].type, 0);
  clear_script(script);
}

TEST_F(Tokenizer, NameLimits) {
  // 20 letters and ".txt" make 24 characters, the longest name accepted; the "x" put in front
  // below makes 25.
  const std::string name24 = std::string(20, 'n') + ".txt";
  write_data_file("Scripts/" + name24, "1");
  script_object script;
  init_script(script);
  EXPECT_TRUE(load_script(script, name24.c_str(), kScriptCreature));
  EXPECT_FALSE(load_script(script, ("x" + name24).c_str(), kScriptCreature));
  EXPECT_FALSE(load_script(script, "", kScriptCreature));
  EXPECT_EQ(log_lines(), (std::vector<std::string>{"Script name empty or too long.",
                                                   "Script name empty or too long."}));
  // The earlier successful load does not survive: a refused name leaves the script without tokens
  // or kind, not with those of the last good file.
  EXPECT_EQ(script.tokens, nullptr);
  EXPECT_EQ(script.kind, kScriptNone);
  clear_script(script);
}

TEST_F(Tokenizer, MissingFilesAndNamesLeavingTheFolderAreNotRead) {
  // This file does exist, one folder above Scripts, so the refusals below come from the name and
  // not from a missing file. Both slash directions are tried, and the log message is the same as
  // for a file that is not there.
  write_data_file("secret.txt", "1");
  script_object script;
  init_script(script);
  EXPECT_FALSE(load_script(script, "missing.txt", kScriptCreature));
  EXPECT_FALSE(load_script(script, "../secret.txt", kScriptCreature));
  EXPECT_FALSE(load_script(script, "..\\secret.txt", kScriptCreature));
  EXPECT_FALSE(script_file_exists("../secret.txt"));
  EXPECT_EQ(log_lines(),
            (std::vector<std::string>{"Failed to load script text (missing.txt).",
                                      "Failed to load script text (../secret.txt).",
                                      "Failed to load script text (..\\secret.txt)."}));
  // The name is stored before the file is read and the kind only afterwards, so a failed read
  // leaves the name last tried beside kScriptNone.
  EXPECT_STREQ(script.name, "..\\secret.txt");
  EXPECT_EQ(script.kind, kScriptNone);
  clear_script(script);
}

TEST_F(Tokenizer, AFailedTokenizingKeepsKindAndStringsButNoTokens) {
  write_data_file("Scripts/broken.txt", "\"kept\" [");
  script_object script;
  init_script(script);
  EXPECT_FALSE(load_script(script, "broken.txt", kScriptObject));
  // Here the text was read, so the kind is already set when the tokenizer fails. Only the tokens
  // are dropped, which makes a null token array, not the kind, the sign of an unusable script.
  EXPECT_EQ(script.kind, kScriptObject);
  EXPECT_EQ(script.tokens, nullptr);
  EXPECT_STREQ(script.strings[0], "kept");
  EXPECT_EQ(log_lines(),
            std::vector<std::string>{"broken.txt script failure: Invalid symbol in line 1."});
  clear_script(script);
}

TEST_F(Tokenizer, ClearKeepsIntegerAndLocationVariables) {
  script_object script;
  init_script(script);
  ASSERT_TRUE(tokenize_text(script, "int a = 7; location p = 1 2; string s = \"x\";", 2));
  clear_script(script);
  // Clearing drops the string variable with its text but leaves integers and the location alone,
  // so their values outlast the tokens.
  EXPECT_STREQ(script.int_names[0], "a");
  EXPECT_EQ(script.int_values[0], 7);
  EXPECT_STREQ(script.loc_name, "p");
  EXPECT_EQ(script.string_name[0], 0);
  EXPECT_EQ(script.string_value, nullptr);
}

}  // namespace
