// The shared form of one loaded script file: its tokens and string literals as the tokenizer
// made them, the variables as its declarations start them, where each state begins, and its
// statements compiled for the interpreter. Every script object loaded from the same file (each
// creature that runs it) points to one program and keeps only its own variables and error
// flag; the program lives while an object or the script cache (script_cache.h) holds it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "script/script_object.h"

// ---- The compiled statements (built by script_compiler.h, run by the interpreter) ----

// Term codes of compiled expressions; an operator's code is its base + its number.
enum term_code : uint8_t {
  kTermNumber,
  kTermVar,
  kTermNoParam,
  kTermUnary,
  kTermBinary,
  kTermTrinary,
  kTermOperator = 16,        // the two top values
  kTermOperatorNumber = 32,  // the top value and the term's number
  kTermOperatorVar = 48,     // the top value and a variable
};
static_assert(kTermOperatorNumber - kTermOperator >= 13, "room for the 13 operators");

// Statement codes of compiled statements.
enum statement_code : uint8_t {
  kStatementUncompiled = 0,
  kStatementByTokens,  // one that reports an error: the token walker runs it
  kStatementBreak,
  kStatementJump,       // on to next
  kStatementCondition,  // next when the expression holds, else other
  kStatementConditionPair,  // the same with an expression of two terms (is_pair)
  kStatementAssign,     // variable `number` = the expression
  kStatementAssignPair,  // the same with an expression of two terms (is_pair)
  kStatementDrop,       // the expression for its functions
  kStatementLocation,   // the location variable = location function `number` (the expression)
  kStatementProcedure,  // procedure `number` with its arguments
};


// One term of a compiled expression, in postfix order; a number or variable followed by an
// operator is folded into that operator's term.
struct compiled_term {
  uint8_t code;   // term_code
  int16_t value;  // a number, a variable slot or a function number
  int16_t line;   // of a function's token, for its messages
};

// One argument of a compiled procedure call.
struct compiled_argument {
  int16_t kind;   // proc_arg_record_kind
  int16_t value;  // a literal's string slot
  uint16_t count;  // terms of an expression argument
  const compiled_term* terms;
};

// One turn of the statement loop at a token index.
struct compiled_statement {
  uint8_t op;      // statement_code
  uint16_t count;  // terms of the expression, or arguments of the procedure
  int16_t number;  // variable slot, procedure or location function number
  int16_t line;    // the procedure's or location function's line
  int32_t next;    // where the run goes on (a condition: when it holds)
  int32_t other;   // a condition: where the run goes on when it does not hold
  const void* data;  // the expression's terms or the procedure's arguments
};

// Memory for terms and arguments that never moves once given out: a state may be compiled
// while another run of the same program is inside one of its expressions.
class program_arena {
 public:
  // n zeroed objects of a trivial type; null when memory is short.
  template <class T>
  T* make(size_t n) {
    return static_cast<T*>(take(n * sizeof(T)));
  }

 private:
  void* take(size_t bytes);
  std::vector<std::unique_ptr<std::max_align_t[]>> blocks_;
  size_t used_ = 0;      // bytes used of the last block
  size_t capacity_ = 0;  // its size
};

// ---- The program ----

// Where a state's statements start, as the body's beginstate lines give it.
struct program_state {
  int16_t number;
  bool semicolon_ok;  // the number is followed by ";"
  int32_t start;      // the token after that ";"
};

struct script_program {
  int32_t refs = 1;
  int16_t kind = kScriptNone;
  script_token* tokens = nullptr;  // owned
  int32_t token_count = 0;
  char* strings[kScriptStrings] = {};  // owned string literals by slot
  // The variables as the declarations start them.
  char int_names[kScriptIntVars][kScriptVarNameBytes] = {};
  int16_t int_values[kScriptIntVars] = {};
  char loc_name[kScriptVarNameBytes] = {};
  int32_t loc_value[2] = {};
  char string_name[kScriptVarNameBytes] = {};
  char* string_value = nullptr;  // owned
  // Whether loading it logged nothing, so that a later load may take this one unseen.
  bool quiet_load = true;

  // The states in the order of the body; the list stops at a beginstate without a number
  // (states_cut). Without a well-formed "body ;" (states_ok false) the list is empty.
  bool states_ok = false;
  bool states_cut = false;
  std::vector<program_state> states;

  // The statement at each token index (token_count + 1 entries; empty until first compiled).
  std::vector<compiled_statement> statements;
  program_arena arena;
};

// Moves the script's tokens, string literals and starting variables into a new program that the
// script then shares (the script's pointers stay, now borrowed). Nothing changes when memory is
// short (the script keeps owning what it has).
void make_script_program(script_object& script, bool quiet_load);
// Makes the fresh script another user of the program: its tokens, strings, kind and starting
// variables. False when memory is short (nothing changed).
bool adopt_script_program(script_object& script, script_program& program);
// One more holder; the last release deletes the program.
void retain_script_program(script_program& program);
void release_script_program(script_program* program);
