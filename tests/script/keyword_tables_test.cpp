// Keyword lookups at the ends of every table, the gaps inside them, and the lookup order.
#include "script/keyword_tables.h"

#include <algorithm>
#include <string>

#include "script/definition_field_tables.h"
#include "script/function_tables.h"
#include "script/procedure_table.h"
#include "script_test_support.h"

namespace {

// One word, the kind of script it is read in and the token expected. The value after the colon is
// the word's index in its table.
struct WordCase {
  const char* word;
  int16_t kind;       // script kind the word is read in
  const char* token;  // "type:value"
};

// The rows take mostly the first and last words of a table, where an index off by one would show,
// and some around gaps in the numbering. The words of the field tables are read with kind 0, while
// difficulty gives the same token under kinds 0 and 2.
const WordCase kWords[] = {
    {"beginscenscript", 2, "1:0"},
    {"begindefineprojectile", 2, "1:10"},
    {"variables", 2, "1:11"},
    {"begincreaturescript", 2, "1:14"},
    {"tag", 2, "1:37"},
    {"import", 0, "44:0"},
    {"cr_graphic_template", 0, "44:1"},
    {"tmp_all_in_one_sheet", 0, "44:174"},
    {"cr_statistic", 0, "45:0"},
    {"ab_node_sound", 0, "45:30"},
    {"cr_name", 0, "46:0"},
    {"proj_name", 0, "46:10"},
    {"short", 2, "48:0"},
    {"location", 2, "48:3"},
    {"init_state", 2, "17:0"},
    {"small_quest_xp", 2, "17:120"},
    {"print_num", 2, "30:0"},
    {"player_see_text", 2, "30:147"},
    {"assert_hint", 2, "30:149"},
    {"wreck_block", 2, "30:177"},
    {"difficulty", 2, "13:0"},
    {"is_out", 2, "13:17"},
    {"target_ok", 2, "13:20"},
    {"get_friend_target", 2, "13:27"},
    {"party_take_food", 2, "13:40"},
    {"char_ok", 2, "10:0"},
    {"random_group_member", 2, "10:51"},
    {"if", 2, "2:0"},
    {"else", 2, "2:2"},
    {"get_sdf", 2, "11:0"},
    {"run_bless_on_space", 2, "11:15"},
    {"get_ran", 2, "12:0"},
    {"get_friendly_target", 2, "12:18"},
    {"character_loc", 2, "13:0"},  // a location function shares the no-parameter type
    {"my_loc", 2, "13:1"},
    {"difficulty", 0, "13:0"},
    {"while", 0, "2:1"},
};

class KeywordWords : public qtest::ScriptWorld, public ::testing::WithParamInterface<WordCase> {};

// The whole rendered token list is compared, so the word must become exactly one token and leave
// nothing behind it.
TEST_P(KeywordWords, ReadsAsItsTableEntry) {
  const WordCase& c = GetParam();
  script_object script;
  init_script(script);
  ASSERT_TRUE(qtest::tokenize_text(script, c.word, c.kind)) << c.word;
  EXPECT_EQ(qtest::render_tokens(script), c.token) << c.word;
  clear_script(script);
}

// The word itself and the script kind it is read in: "difficulty_kind2".
INSTANTIATE_TEST_SUITE_P(Table, KeywordWords, ::testing::ValuesIn(kWords), [](const auto& info) {
  // The kind is part of the name because difficulty appears twice in the table, and test names
  // must not repeat.
  return std::string(info.param.word) + "_kind" + std::to_string(info.param.kind);
});

// Gives the keyword of entry i for three shapes of table: entries with a name member, entries with
// a text member, and plain strings.
template <typename Entry, size_t N>
std::string_view name_of(const Entry (&table)[N], size_t i) {
  // The test is made at compile time, and the branches not taken are discarded for that entry
  // type. With an ordinary if, access to a member the type lacks would not compile.
  if constexpr (requires { table[i].name; })
    return table[i].name;
  else if constexpr (requires { table[i].text; })
    return table[i].text;
  else
    return table[i];
}

// Every name fits its 30-byte entry and no name stands twice in its table (a second one could
// never be found).
template <typename Entry, size_t N>
void expect_well_formed(const Entry (&table)[N], const char* label) {
  for (size_t i = 0; i < N; ++i) {
    const std::string_view name = name_of(table, i);
    EXPECT_LE(name.size(), size_t{kKeywordMaxLength}) << label << " " << i;
    if (!name.empty()) {
      // The lookup must lead back to the same index. If a name stood at both 5 and 9, the check
      // for one of the two would fail.
      EXPECT_EQ(find_keyword(table, name), static_cast<int>(i)) << label << " " << name;
    }
  }
  // Tables may contain empty entries, but an empty word must not match them.
  EXPECT_EQ(find_keyword(table, ""), -1) << label;
}

TEST(KeywordTables, SizesAndEntries) {
  expect_well_formed(kBlockKeywords, "block");
  expect_well_formed(kDataFields, "data");
  expect_well_formed(kArrayFields, "array");
  expect_well_formed(kStringFields, "string");
  expect_well_formed(kVariableTypes, "types");
  expect_well_formed(kNamedConstants, "constants");
  expect_well_formed(kProcedures, "procedures");
  expect_well_formed(kNoParamFunctions, "noparam");
  expect_well_formed(kUnaryFunctions, "unary");
  expect_well_formed(kControlWords, "control");
  expect_well_formed(kBinaryFunctions, "binary");
  expect_well_formed(kTrinaryFunctions, "trinary");
  expect_well_formed(kLocationFunctions, "location");
  // These unused numbers stay in the table as empty entries so that the words after them keep
  // their indexes.
  EXPECT_TRUE(kBlockKeywords[13].empty() && kBlockKeywords[38].empty() &&
              kBlockKeywords[39].empty());
  EXPECT_TRUE(kProcedures[148].name.empty());
  EXPECT_TRUE(kProcedures[178].name.empty());
  // The assignment sign is not an operator of expressions. The index of an operator is also its
  // code: % stands at 12, the number under which apply_operator takes the remainder.
  EXPECT_EQ(find_keyword(kOperators, "="), -1);
  EXPECT_EQ(find_keyword(kOperators, "%"), 12);
}

// Argument kinds fill the array from the front. Once kArgNone appears, the rest must be kArgNone
// too, so a reader can stop at the first one; a list such as value, none, value would fail.
TEST(KeywordTables, SignaturesAreRunsOfKindsThenNone) {
  for (int p = 0; p < kNumProcedures; ++p) {
    bool ended = false;
    for (int8_t kind : kProcedures[p].args) {
      if (kind == kArgNone) ended = true;
      EXPECT_TRUE(kind >= kArgNone && kind <= kArgText) << p;
      if (ended) {
        EXPECT_EQ(kind, kArgNone) << p;
      }
    }
    // Entries past the last procedure only pad the table and must not ask for arguments.
    if (p > kLastProcedure) {
      EXPECT_EQ(kProcedures[p].args[0], kArgNone) << p;
    }
  }
  const int8_t shop[5] = {kArgText, kArgText, kArgValue, kArgValue, kArgValue};
  EXPECT_TRUE(std::equal(shop, shop + 5, kProcedures[109].args));  // begin_shop_mode
  EXPECT_EQ(kProcedures[4].args[0], kArgLoc);                      // print_loc
  // Entry 148 has no name, yet its signature is kept, with two arguments.
  EXPECT_EQ(kProcedures[148].args[1], kArgValue);
  EXPECT_EQ(kProcedures[148].args[2], kArgNone);
}

}  // namespace
