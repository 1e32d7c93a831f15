// Scans of a script's tokens shared by the interpreter's token walker and its compiler: bracket
// matching, the end of a statement or block, the owner of a "}", and the conversion of an
// expression to postfix order. They only read the tokens; the errors they find come back as the
// text the interpreter logs.
#pragma once

#include <cstdint>

#include "script/script_object.h"

// Expression work areas: the postfix output holds at most 99 entries.
inline constexpr int kExprOutput = 99;
inline constexpr int kExprStack = 100;

// What a token outside the array reads as.
inline constexpr script_token kNoToken = {kTokenUnused, -1, 0};

// A token array and its length.
struct token_list {
  const script_token* tokens;
  int32_t count;
  const script_token& at(int32_t i) const {
    return (i >= 0 && i < count) ? tokens[i] : kNoToken;
  }
  bool is(int32_t i, int16_t type) const { return at(i).type == type; }
  bool is_control(int32_t i, int16_t word) const {
    const script_token& t = at(i);
    return t.type == kTokenControl && t.value == word;
  }
};

// The matching bracket of token i: "(" and "{" scan forward, ")" and "}" backward, counting only
// their own pair. -1 when there is none.
int32_t match_bracket(const token_list& s, int32_t i);
// The end of the statement or block starting at j: the first ";" met before any "{", or the "}"
// that closes the first "{". -1 when the tokens run out first.
int32_t find_block_end(const token_list& s, int32_t j);
// The owner of the "}" at i: the control word whose block it closes (an "else", or the "if" or
// "while" before the parenthesised condition). -1 with the error's text when there is none.
int32_t close_brace_owner(const token_list& s, int32_t i, const char*& error);
// Postfix conversion of the expression at i into out (copies of its tokens, at most
// kExprOutput). On success n_out entries and next, the index of the ending token, and null; else
// the error's text and the line it is reported with.
const char* convert_to_postfix(const token_list& s, int32_t i, script_token* out, int& n_out,
                               int32_t& next, int16_t& error_line);
// How many values a postfix term takes from the stack (it gives one back); false for a term that
// cannot stand in an expression.
bool term_arity(int16_t type, int& takes);
