// The script language's short keyword tables. A token's value is the index of its name in its
// table, so entries never move; empty entries never match (an identifier has at least one
// character). Names are lower case: script text is lowered outside quotes before tokenizing.
// The function, procedure and definition-field tables live in their own files beside this one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

inline constexpr int kKeywordMaxLength = 29;  // a table entry is 30 bytes with its NUL

// Token type 1. The definition block kinds 1..10 follow the order of their keywords.
inline constexpr int kNumBlockKeywords = 40;
inline constexpr std::string_view kBlockKeywords[kNumBlockKeywords] = {
    "beginscenscript",        // 0
    "begindefinecreature",    // 1
    "begindefinefloor",       // 2
    "begindefineterrain",     // 3
    "begindefineitem",        // 4
    "begindefineobject",      // 5
    "begindefineability",     // 6
    "begindefinesfx",         // 7
    "begindefinetemplate",    // 8
    "begindefinescendata",    // 9
    "begindefineprojectile",  // 10
    "variables",              // 11
    "body",                   // 12
    "",                       // 13
    "begincreaturescript",    // 14
    "beginzonescript",        // 15
    "beginstate",             // 16
    "beginobjectscript",      // 17
    "break",                  // 18
    "begintextlibrary",       // 19
    "begintalkscript",        // 20
    "begintalknode",          // 21
    "personality",            // 22
    "state",                  // 23
    "nextstate",              // 24
    "condition",              // 25
    "text1",                  // 26
    "text2",                  // 27
    "text3",                  // 28
    "text4",                  // 29
    "text5",                  // 30
    "text6",                  // 31
    "text7",                  // 32
    "text8",                  // 33
    "action",                 // 34
    "question",               // 35
    "code",                   // 36
    "tag",                    // 37
    "",                       // 38
    "",                       // 39
};

// Token type 48; short and int both make 16-bit integer variables.
inline constexpr int kNumVariableTypes = 10;
inline constexpr std::string_view kVariableTypes[kNumVariableTypes] = {
    "short",     // 0
    "int",       // 1
    "string",    // 2
    "location",  // 3
};

// Token type 2.
inline constexpr int kNumControlWords = 10;
inline constexpr std::string_view kControlWords[kNumControlWords] = {
    "if",     // 0
    "while",  // 1
    "else",   // 2
};

// Token type 32. Higher precedence binds tighter; a lone "=" is the assignment token instead.
struct operator_entry {
  std::string_view text;
  int16_t precedence;
};
inline constexpr int kNumOperators = 13;
inline constexpr operator_entry kOperators[kNumOperators] = {
    {"+", 12},   // 0
    {"-", 12},   // 1
    {"*", 13},   // 2
    {"/", 13},   // 3
    {"&&", 5},   // 4
    {"||", 4},   // 5
    {"==", 9},   // 6
    {">", 10},   // 7
    {"<", 10},   // 8
    {">=", 10},  // 9
    {"<=", 10},  // 10
    {"!=", 9},   // 11
    {"%", 13},   // 12
};

// Token type 17 with the constant's value.
struct named_constant {
  std::string_view name;
  int16_t value;
};
inline constexpr int kNumNamedConstants = 40;
inline constexpr named_constant kNamedConstants[kNumNamedConstants] = {
    {"init_state", 0},           // 0
    {"dead_state", 1},           // 1
    {"start_state", 2},          // 2
    {"true", 1},                 // 3
    {"false", 0},                // 4
    {"me", -1},                  // 5
    {"exit_state", 1},           // 6
    {"use_state", 100},          // 7
    {"door_open_message", 100},  // 8
    {"talking_state", 110},      // 9
    {"dep_on_sdf", 1},           // 10
    {"set_sdf", 2},              // 11
    {"shop", 3},                 // 12
    {"set_to_1", 4},             // 13
    {"pay", 5},                  // 14
    {"end_talk", 6},             // 15
    {"intro", 7},                // 16
    {"unlock_state", 101},       // 17
    {"door_close_state", 102},   // 18
    {"tools_used_state", 103},   // 19
    {"speech_bubble", 9},        // 20
    {"base_speed", 24},          // 21
    {"mechanics", 21},           // 22
    {"leadership", 20},          // 23
    {"base_trap_xp", 20},        // 24
    {"dispel_state", 111},       // 25
    {"run_anim_state", 112},     // 26
    {"reusable", 8},             // 27
    {"med_quest_xp", 200},       // 28
    {"big_quest_xp", 600},       // 29
    {"small_quest_xp", 120},     // 30
};

// Token type 13, like the no-parameter functions; the interpreter tells them apart by position.
inline constexpr int kNumLocationFunctions = 30;
inline constexpr std::string_view kLocationFunctions[kNumLocationFunctions] = {
    "character_loc",  // 0
    "my_loc",         // 1
};

// Index of the entry whose name is exactly `name`, -1 when none is. Empty names never match.
template <typename Entry, size_t N>
constexpr int find_keyword(const Entry (&table)[N], std::string_view name) {
  if (name.empty()) return -1;
  for (size_t i = 0; i < N; ++i) {
    std::string_view entry;
    if constexpr (requires { table[i].name; })
      entry = table[i].name;
    else if constexpr (requires { table[i].text; })
      entry = table[i].text;
    else
      entry = table[i];
    if (entry == name) return static_cast<int>(i);
  }
  return -1;
}

// The token value of a block keyword, for readers that look for one; -1 for no keyword.
constexpr int16_t block_keyword(std::string_view name) {
  return static_cast<int16_t>(find_keyword(kBlockKeywords, name));
}
