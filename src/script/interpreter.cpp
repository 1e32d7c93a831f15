// The statement and expression interpreter. A loaded script's states are compiled once
// (script_compiler.h) into its shared program (script_program.h): each statement knows where the
// run goes on, expressions are in postfix order already with their operands folded into the
// operators, and the program has been checked, so the statement loop reads it without looking
// at tokens. A statement that would report an error is not compiled: the token walker runs it
// and reports exactly as it would without compiling, when it is reached. Expressions evaluate
// on a value stack on their own stack frame, since a function inside one may run another
// script's state before it ends.
#include "script/interpreter.h"

#include "script/builtins.h"
#include "script/keyword_tables.h"
#include "script/script_object.h"
#include "script/script_compiler.h"
#include "script/script_program.h"
#include "script/token_scan.h"
#include "ui/message_log.h"
#include "world/char_record.h"
#include "world/map_objects.h"
#include "world/session_state.h"

int16_t g_proc_arg_values[kProcArgSlots];
int16_t g_proc_arg_kinds[kProcArgSlots] = {-1, -1, -1, -1, -1, -1};
location g_proc_arg_locs[kProcArgSlots];
int32_t g_statement_limit = kDefaultStatementLimit;

namespace {

// Block keywords and control words the interpreter looks for.
// Token values are indexes into the keyword tables, so they are looked up there.
constexpr int16_t control_word(std::string_view name) {
  return static_cast<int16_t>(find_keyword(kControlWords, name));
}
constexpr int16_t kBlockBody = block_keyword("body");
constexpr int16_t kBlockCreatureScript = block_keyword("begincreaturescript");
constexpr int16_t kBlockZoneScript = block_keyword("beginzonescript");
constexpr int16_t kBlockBeginState = block_keyword("beginstate");
constexpr int16_t kBlockObjectScript = block_keyword("beginobjectscript");
constexpr int16_t kBlockBreak = block_keyword("break");
constexpr int16_t kControlWhile = control_word("while");
constexpr int16_t kControlElse = control_word("else");
static_assert(kBlockBody >= 0 && kBlockCreatureScript >= 0 && kBlockZoneScript >= 0 &&
              kBlockBeginState >= 0 && kBlockObjectScript >= 0 && kBlockBreak >= 0 &&
              kControlWhile >= 0 && kControlElse >= 0);

inline token_list tokens_of(const script_object& s) { return {s.tokens, s.token_count}; }
inline const script_token& tok(const script_object& s, int32_t i) { return tokens_of(s).at(i); }
inline bool is_type(const script_object& s, int32_t i, int16_t type) {
  return tok(s, i).type == type;
}

// "<script><text><line>." with the line left out when negative; kind 0 or 1.
void script_message(script_object& s, const char* text, int16_t line, int16_t kind) {
  add_log_message_num_kind(s.name, text, "", "", line, ".", kind);
}
// A run-time error: the message and the script's error flag.
void script_error(script_object& s, const char* text, int16_t line, int16_t kind = kLogOrdinary) {
  script_message(s, text, line, kind);
  s.error = 1;
}
// The semicolon check: true when token i is ";", else the logged and flagged error.
bool expect_semicolon(script_object& s, int32_t i) {
  if (is_type(s, i, kTokenSemicolon)) return true;
  script_error(s, " Error: Missing semicolon in line ", tok(s, i).line, kLogRefusal);
  return false;
}

// Token i must be of the type, else the logged and flagged error (kind 0).
bool expect_token(script_object& s, int32_t i, int16_t type, const char* text) {
  if (is_type(s, i, type)) return true;
  script_error(s, text, tok(s, i).line);
  return false;
}

// ---- The token walker: statements run straight from the tokens ----

inline int16_t operand(const script_object& s, const script_token& t) {
  if (t.type == kTokenNumber) return t.value;
  return (t.value >= 0 && t.value < kScriptIntVars) ? s.int_values[t.value] : 0;
}

// The postfix conversion with its error logged and the script flagged.
bool to_postfix(script_object& s, int32_t i, script_token* out, int& n_out, int32_t& next) {
  int16_t line = -1;
  const char* error = convert_to_postfix(tokens_of(s), i, out, n_out, next, line);
  if (error == nullptr) return true;
  script_error(s, error, line);
  return false;
}

// Evaluates a postfix list of tokens on a value stack.
bool eval_postfix(script_object& s, const script_token* out, int n_out, int16_t line, int16_t& value) {
  int16_t stack[kExprStack];
  int n = 0;
  for (int k = 0; k < n_out; ++k) {
    const script_token& t = out[k];
    switch (t.type) {
      case kTokenNumber:
        stack[n++] = t.value;
        continue;
      case kTokenIntVar:
        stack[n++] = operand(s, t);
        continue;
      case kTokenOperator:
        if (n < 2) break;
        stack[n - 2] = apply_operator(t.value, stack[n - 2], stack[n - 1]);
        --n;
        continue;
      case kTokenNoParam:
        stack[n++] = call_noparam_function(s, t.value, t.line);
        continue;
      case kTokenUnary:
        if (n < 1) break;
        stack[n - 1] = call_unary_function(s, t.value, stack[n - 1], t.line);
        continue;
      case kTokenBinary:
        if (n < 2) break;
        stack[n - 2] = call_binary_function(s, t.value, stack[n - 2], stack[n - 1], t.line);
        --n;
        continue;
      case kTokenTrinary:
        if (n < 3) break;
        stack[n - 3] =
            call_trinary_function(s, t.value, stack[n - 3], stack[n - 2], stack[n - 1], t.line);
        n -= 2;
        continue;
      default:
        script_error(s, " Error: Bad term in expression in line ", line);
        return false;
    }
    // A term that found too few values.
    script_error(s, " Error: Bad expression in line ", line);
    return false;
  }
  if (n != 1) {
    script_error(s, " Error: Bad expression in line ", line);
    return false;
  }
  value = stack[0];
  return true;
}

bool eval_tokens(script_object& s, int32_t i, int16_t& value, int32_t& next) {
  script_token out[kExprOutput];
  int n_out = 0;
  if (!to_postfix(s, i, out, n_out, next)) return false;
  return eval_postfix(s, out, n_out, tok(s, next).line, value);
}

// The owner of the "}" at i; -1 after a logged and flagged error.
int32_t match_close_brace(script_object& s, int32_t i) {
  const char* error = nullptr;
  const int32_t owner = close_brace_owner(tokens_of(s), i, error);
  if (owner < 0) script_error(s, error, tok(s, i).line, kLogRefusal);
  return owner;
}

enum class step_outcome { go_on, ended, failed };

// One turn of the statement loop at token i, straight from the tokens: i moves on, or the state
// ends (break or a procedure that ends it) or fails.
step_outcome step_tokens(script_object& s, int32_t& i) {
  const token_list list = tokens_of(s);
  const script_token& t = list.at(i);
  switch (t.type) {
    case kTokenBlock:
      if (t.value == kBlockBreak) return step_outcome::ended;
      script_error(s, " Error: State not ended properly in line ", t.line);
      return step_outcome::failed;

    case kTokenControl: {
      if (t.value == kControlElse) {
        // Reached only after the if branch ran: skip the else branch.
        int32_t end = find_block_end(list, i + 1);
        if (end < 0) {
          script_error(s, " Error: Unexpected end of file in line ", t.line);
          return step_outcome::failed;
        }
        i = end + 1;
        return step_outcome::go_on;
      }
      if (!expect_token(s, i + 1, kTokenOpenParen, " Error: Missing ( in line "))
        return step_outcome::failed;
      int16_t cond;
      int32_t close;
      if (!eval_tokens(s, i + 2, cond, close)) return step_outcome::failed;
      if (!expect_token(s, close, kTokenCloseParen, " Error: Missing ) in line "))
        return step_outcome::failed;
      int32_t branch = close + 1;
      bool braced = list.is(branch, kTokenOpenBrace);
      int32_t block_close = braced ? match_bracket(list, branch) : -1;
      if (t.value == kControlWhile) {
        if (!braced) {
          script_error(s, " Error: While loop without left bracket in line ", list.at(branch).line);
          return step_outcome::failed;
        }
        if (block_close < 0) {
          script_error(s, " Error: Unmatched left bracket in line ", list.at(branch).line);
          return step_outcome::failed;
        }
        i = cond ? branch + 1 : block_close + 1;
        return step_outcome::go_on;
      }
      if (braced && block_close < 0) {
        script_error(s, " Error: Unmatched left bracket in line ", list.at(branch).line);
        return step_outcome::failed;
      }
      if (cond) {
        i = braced ? branch + 1 : branch;
        return step_outcome::go_on;
      }
      int32_t end = braced ? block_close : find_block_end(list, branch);
      if (end < 0) {
        script_error(s, " Error: Unexpected end of file in line ", list.at(branch).line);
        return step_outcome::failed;
      }
      i = end + 1;
      if (list.is_control(i, kControlElse)) {
        ++i;
        if (list.is(i, kTokenOpenBrace)) ++i;
      }
      return step_outcome::go_on;
    }

    case kTokenCloseBrace: {
      int32_t owner = match_close_brace(s, i);
      i = (owner >= 0 && list.is_control(owner, kControlWhile)) ? owner : i + 1;
      return step_outcome::go_on;
    }

    case kTokenUnary:
    case kTokenBinary:
    case kTokenTrinary:
    case kTokenNoParam: {
      int16_t ignored;
      int32_t next;
      if (!eval_tokens(s, i, ignored, next)) return step_outcome::failed;
      if (!expect_semicolon(s, next)) return step_outcome::failed;
      i = next + 1;
      return step_outcome::go_on;
    }

    case kTokenIntVar: {
      if (!expect_token(s, i + 1, kTokenAssign, " Error: Missing = in line "))
        return step_outcome::failed;
      int16_t value;
      int32_t next;
      if (!eval_tokens(s, i + 2, value, next)) return step_outcome::failed;
      if (t.value >= 0 && t.value < kScriptIntVars) s.int_values[t.value] = value;
      if (!expect_semicolon(s, next)) return step_outcome::failed;
      i = next + 1;
      return step_outcome::go_on;
    }

    case kTokenLocVar: {
      if (!expect_token(s, i + 1, kTokenAssign, " Error: Missing = in line "))
        return step_outcome::failed;
      const script_token& fn = list.at(i + 2);
      if (fn.type != kTokenNoParam) {
        script_error(s, " Error: Wrong function type in line ", fn.line);
        return step_outcome::failed;
      }
      if (!expect_token(s, i + 3, kTokenOpenParen, " Error: Missing left parenthesis in line "))
        return step_outcome::failed;
      int16_t argument;
      int32_t next;
      if (!eval_tokens(s, i + 4, argument, next)) return step_outcome::failed;
      location loc = call_location_function(s, fn.value, argument, fn.line);
      s.loc_value[0] = loc.x;
      s.loc_value[1] = loc.y;
      // The token between the argument's end and the ";" (its ")") is not looked at.
      if (!expect_semicolon(s, next + 1)) return step_outcome::failed;
      i = next + 2;
      return step_outcome::go_on;
    }

    case kTokenProcedure: {
      if (!expect_token(s, i + 1, kTokenOpenParen, " Error: Missing ( in line "))
        return step_outcome::failed;
      for (int k = 0; k < 5; ++k) g_proc_arg_kinds[k] = kProcArgNone;
      int32_t j = i + 2;
      int n_args = 0;
      while (!list.is(j, kTokenCloseParen)) {
        if (j >= list.count) {
          int16_t last = list.count > 0 ? list.tokens[list.count - 1].line : -1;
          script_error(s, " Error: Unexpected end of file in line ", last);
          return step_outcome::failed;
        }
        // Arguments past the sixth are evaluated (their functions run) and dropped.
        int slot = n_args < kProcArgSlots ? n_args : -1;
        const script_token& a = list.tokens[j];
        int16_t kind;
        int16_t value = 0;
        if (a.type == kTokenStringVar || a.type == kTokenString || a.type == kTokenLocVar) {
          kind = a.type == kTokenStringVar ? kProcArgStringVar
                 : a.type == kTokenString  ? kProcArgLiteral
                                           : kProcArgLocVar;
          value = a.type == kTokenString ? a.value : 0;
          ++j;
        } else {
          kind = kProcArgValue;
          int32_t next;
          if (!eval_tokens(s, j, value, next)) return step_outcome::failed;
          j = next;
        }
        if (slot >= 0) {
          g_proc_arg_kinds[slot] = kind;
          if (kind == kProcArgLocVar) {
            g_proc_arg_locs[slot] = {s.loc_value[0], s.loc_value[1]};
          } else {
            g_proc_arg_values[slot] = value;
          }
        }
        ++n_args;
        if (list.is(j, kTokenComma)) ++j;
      }
      if (run_procedure(s, t.value, t.line) || s.dropped) return step_outcome::ended;
      if (!expect_semicolon(s, j + 1)) return step_outcome::failed;
      i = j + 2;
      return step_outcome::go_on;
    }

    case kTokenSemicolon:
      ++i;
      return step_outcome::go_on;

    case kTokenStringVar:  // a string variable cannot be assigned
      expect_semicolon(s, i);
      return step_outcome::failed;

    default:
      script_error(s, " Error: Improper command in line ", t.line);
      return step_outcome::failed;
  }
}

// A state that never ends (a while loop whose condition stays true) is given up here.
bool out_of_statements(script_object& s, int32_t& budget, int32_t i) {
  if (--budget >= 0) return false;
  script_error(s, " Error: State runs without end in line ", tok(s, i).line);
  return true;
}

// The statement loop straight from the tokens, with what is left of the statement budget.
bool run_tokens(script_object& s, int32_t i, int32_t budget) {
  for (;;) {
    if (out_of_statements(s, budget, i)) return false;
    const step_outcome outcome = step_tokens(s, i);
    if (outcome != step_outcome::go_on) return outcome == step_outcome::ended;
  }
}

// ---- Running a compiled program ----

// The cases of an operator whose right operand is folded into its term: out = left op operand.
#define QUELLAN_FOLDED_OPERATOR_TERMS(op, out, left)          \
  case kTermOperatorNumber + (op):                            \
    out = apply_operator(op, left, t->value);                 \
    break;                                                    \
  case kTermOperatorVar + (op):                               \
    out = apply_operator(op, left, vars[t->value]);           \
    break;
#define QUELLAN_FOLDED_OPERATORS(out, left)        \
  QUELLAN_FOLDED_OPERATOR_TERMS(0, out, left)      \
  QUELLAN_FOLDED_OPERATOR_TERMS(1, out, left)      \
  QUELLAN_FOLDED_OPERATOR_TERMS(2, out, left)      \
  QUELLAN_FOLDED_OPERATOR_TERMS(3, out, left)      \
  QUELLAN_FOLDED_OPERATOR_TERMS(4, out, left)      \
  QUELLAN_FOLDED_OPERATOR_TERMS(5, out, left)      \
  QUELLAN_FOLDED_OPERATOR_TERMS(6, out, left)      \
  QUELLAN_FOLDED_OPERATOR_TERMS(7, out, left)      \
  QUELLAN_FOLDED_OPERATOR_TERMS(8, out, left)      \
  QUELLAN_FOLDED_OPERATOR_TERMS(9, out, left)      \
  QUELLAN_FOLDED_OPERATOR_TERMS(10, out, left)     \
  QUELLAN_FOLDED_OPERATOR_TERMS(11, out, left)     \
  QUELLAN_FOLDED_OPERATOR_TERMS(12, out, left)

// Evaluates an expression of two terms (is_pair).
inline int16_t eval_pair(const script_object& s, const compiled_term* terms) {
  const int16_t* vars = s.int_values;
  const compiled_term& x = terms[0];
  const compiled_term& y = terms[1];
  const int16_t left = x.code == kTermVar ? vars[x.value] : x.value;
  const int16_t right = y.code >= kTermOperatorVar ? vars[y.value] : y.value;
  return apply_operator(static_cast<int16_t>(y.code & 15), left, right);
}

// Evaluates compiled terms: the top of the stack is kept apart.
int16_t eval_terms(script_object& s, const compiled_term* t, int count) {
  int16_t stack[kExprStack];
  int n = 0;
  const int16_t* vars = s.int_values;
  // The first term is a number, a variable or a no-parameter function (the compiler checked).
  int16_t top = t->code == kTermVar      ? vars[t->value]
                : t->code == kTermNumber ? t->value
                                         : call_noparam_function(s, t->value, t->line);
  const compiled_term* end = t + count;
  for (++t; t != end; ++t) {
    switch (t->code) {
      case kTermNumber:
        stack[n++] = top;
        top = t->value;
        break;
      case kTermVar:
        stack[n++] = top;
        top = vars[t->value];
        break;
      case kTermNoParam: {
        const int16_t value = call_noparam_function(s, t->value, t->line);
        stack[n++] = top;
        top = value;
        break;
      }
      case kTermUnary:
        top = call_unary_function(s, t->value, top, t->line);
        break;
      case kTermBinary: {
        const int16_t a = stack[--n];
        top = call_binary_function(s, t->value, a, top, t->line);
        break;
      }
      case kTermTrinary: {
        const int16_t b = stack[--n];
        const int16_t a = stack[--n];
        top = call_trinary_function(s, t->value, a, b, top, t->line);
        break;
      }
#define QUELLAN_OPERATOR_TERMS(op)             \
  case kTermOperator + (op): {                 \
    const int16_t a = stack[--n];              \
    top = apply_operator(op, a, top);          \
    break;                                     \
  }                                            \
    QUELLAN_FOLDED_OPERATOR_TERMS(op, top, top)
        QUELLAN_OPERATOR_TERMS(0)
        QUELLAN_OPERATOR_TERMS(1)
        QUELLAN_OPERATOR_TERMS(2)
        QUELLAN_OPERATOR_TERMS(3)
        QUELLAN_OPERATOR_TERMS(4)
        QUELLAN_OPERATOR_TERMS(5)
        QUELLAN_OPERATOR_TERMS(6)
        QUELLAN_OPERATOR_TERMS(7)
        QUELLAN_OPERATOR_TERMS(8)
        QUELLAN_OPERATOR_TERMS(9)
        QUELLAN_OPERATOR_TERMS(10)
        QUELLAN_OPERATOR_TERMS(11)
        QUELLAN_OPERATOR_TERMS(12)
#undef QUELLAN_OPERATOR_TERMS
      default:
        break;
    }
  }
  return top;
}
#undef QUELLAN_FOLDED_OPERATORS
#undef QUELLAN_FOLDED_OPERATOR_TERMS

inline int16_t eval_statement(script_object& s, const compiled_statement& c) {
  return eval_terms(s, static_cast<const compiled_term*>(c.data), c.count);
}

void pass_arguments(script_object& s, const compiled_statement& c) {
  for (int k = 0; k < 5; ++k) g_proc_arg_kinds[k] = kProcArgNone;
  const compiled_argument* args = static_cast<const compiled_argument*>(c.data);
  for (int k = 0; k < c.count; ++k) {
    const compiled_argument& a = args[k];
    const int16_t value =
        a.kind == kProcArgValue ? eval_terms(s, a.terms, a.count) : a.value;
    // Arguments past the sixth are evaluated (their functions run) and dropped.
    if (k >= kProcArgSlots) continue;
    g_proc_arg_kinds[k] = a.kind;
    if (a.kind == kProcArgLocVar) {
      g_proc_arg_locs[k] = {s.loc_value[0], s.loc_value[1]};
    } else {
      g_proc_arg_values[k] = value;
    }
  }
}

// The statement loop over the compiled program from token i (at most its token count).
bool run_program(script_object& s, script_program& p, int32_t i) {
  int32_t budget = g_statement_limit;
  compiled_statement* code = p.statements.data();
  for (;;) {
    if (out_of_statements(s, budget, i)) return false;
    const compiled_statement& c = code[i];
    switch (c.op) {
      case kStatementUncompiled:
        compile_statement_at(p, i);
        ++budget;  // the statement runs on the next turn
        break;
      case kStatementBreak:
        return true;
      case kStatementJump:
        i = c.next;
        break;
      case kStatementCondition:
        i = eval_statement(s, c) ? c.next : c.other;
        break;
      case kStatementConditionPair:
        i = eval_pair(s, static_cast<const compiled_term*>(c.data)) ? c.next : c.other;
        break;
      case kStatementAssign:
        s.int_values[c.number] = eval_statement(s, c);
        i = c.next;
        break;
      case kStatementAssignPair:
        s.int_values[c.number] = eval_pair(s, static_cast<const compiled_term*>(c.data));
        i = c.next;
        break;
      case kStatementDrop:
        eval_statement(s, c);
        i = c.next;
        break;
      case kStatementLocation: {
        const int16_t argument = eval_statement(s, c);
        const location loc = call_location_function(s, c.number, argument, c.line);
        s.loc_value[0] = loc.x;
        s.loc_value[1] = loc.y;
        i = c.next;
        break;
      }
      case kStatementProcedure:
        pass_arguments(s, c);
        if (run_procedure(s, c.number, c.line) || s.dropped) return true;
        i = c.next;
        break;
      default: {
        int32_t at = i;  // kept apart so that i can stay in a register
        const step_outcome outcome = step_tokens(s, at);
        if (outcome != step_outcome::go_on) return outcome == step_outcome::ended;
        if (at < 0 || at > p.token_count) return run_tokens(s, at, budget);
        i = at;
        break;
      }
    }
  }
}

// The scan of the tokens for state n, reporting what is wrong with the layout on the way.
int32_t scan_for_state(script_object& s, int16_t n) {
  int32_t i = 0;
  while (i < s.token_count &&
         !(s.tokens[i].type == kTokenBlock && s.tokens[i].value == kBlockBody)) {
    ++i;
  }
  if (i >= s.token_count) {
    script_error(s, " Error: No body declared.", -1, kLogRefusal);
    return -1;
  }
  ++i;
  if (!expect_semicolon(s, i)) return -1;
  for (++i; i < s.token_count; ++i) {
    const script_token& t = s.tokens[i];
    if (t.type != kTokenBlock || t.value != kBlockBeginState) continue;
    const script_token& number = tok(s, i + 1);
    if (number.type != kTokenNumber) {
      script_message(s, " Error: State with no number in line ", number.line, kLogRefusal);
      return -1;
    }
    ++i;
    if (number.value == n) {
      if (!expect_semicolon(s, i + 1)) return -1;
      return i + 2;
    }
  }
  return -1;
}

// Header checks shared by the runners, then the state: true when the statements ran.
struct runner_texts {
  int16_t kind_a;
  int16_t kind_b;  // a second accepted kind (zone scripts), else kind_a
  int16_t header;  // block keyword of the kind
  const char* invalid;
  const char* bad_header;
};

bool check_kind(script_object& s, const runner_texts& r) {
  if (s.error) return false;
  if ((s.kind != r.kind_a && s.kind != r.kind_b) || s.tokens == nullptr || s.token_count == 0) {
    script_error(s, r.invalid, -1, kLogRefusal);
    return false;
  }
  return true;
}

bool check_header_and_run(script_object& s, const runner_texts& r, int16_t state) {
  const script_token& head = tok(s, 0);
  if (head.type != kTokenBlock || head.value != r.header || !is_type(s, 1, kTokenSemicolon)) {
    script_error(s, r.bad_header, -1, kLogRefusal);
    return false;
  }
  int32_t start = find_script_state(s, state);
  if (start < 0) {
    add_log_message_num_kind(s.name, " Error: State not found - ", "", "", state, "", kLogRefusal);
    s.error = 1;
    return false;
  }
  run_statements(s, start);
  return true;
}

bool run_char_script_with(script_object& s, const char* bad_header) {
  const runner_texts r = {kScriptCreature, kScriptCreature, kBlockCreatureScript,
                          " Error: Tried to run invalid creature script.", bad_header};
  if (!check_kind(s, r)) return false;
  if (s.owner < 0 || s.owner >= kCharSlots || !char_record_ok(g_chars[s.owner])) return false;
  return check_header_and_run(s, r, g_chars[s.owner].script_state);
}


}  // namespace

int32_t find_script_state(script_object& s, int16_t n) {
  if (s.error) return -1;
  const script_program* p = s.program;
  if (p != nullptr && p->states_ok) {
    // The first state of the number, as a scan would meet it; a state without a number that
    // cut the list short is left for the scan to report.
    for (const program_state& state : p->states)
      if (state.number == n) return state.semicolon_ok ? state.start : scan_for_state(s, n);
    if (!p->states_cut) return -1;
  }
  return scan_for_state(s, n);
}

bool run_char_script(script_object& s) {
  return run_char_script_with(s, " Error: Creature script bad header.");
}

bool run_char_script_state_now(script_object& s) {
  return run_char_script_with(s, " Error: Creature file bad header.");
}

bool run_object_script(script_object& s) {
  const runner_texts r = {kScriptObject, kScriptObject, kBlockObjectScript,
                          " Error: Tried to run invalid object script",
                          " Error: Object file bad header."};
  if (!check_kind(s, r)) return false;
  if (s.owner < 0 || s.owner >= kMapObjects || !object_ok(g_map_objects[s.owner])) return false;
  return check_header_and_run(s, r, g_map_objects[s.owner].script_state);
}

bool run_zone_script_state(int16_t n, script_object& s) {
  const runner_texts r = {kScriptTown, kScriptSection, kBlockZoneScript,
                          " Error: Tried to run invalid zone script.",
                          " Error: Zone file bad header."};
  if (!check_kind(s, r)) return false;
  return check_header_and_run(s, r, n);
}

bool eval_expression(script_object& s, int32_t i, int16_t& value, int32_t& next) {
  return eval_tokens(s, i, value, next);
}

bool run_statements(script_object& s, int32_t i) {
  if (i < 1 || s.error) return false;
  script_program* p = s.program;
  ++s.runs;
  const bool ended = p == nullptr || i > p->token_count || !have_statements(*p)
                         ? run_tokens(s, i, g_statement_limit)
                         : run_program(s, *p, i);
  --s.runs;
  // Freed by one of its own procedures: nothing holds it any more.
  if (s.dropped && s.runs == 0) free_script(&s);
  return ended;
}

KEEP_SESSION_STATE(g_proc_arg_kinds, g_proc_arg_locs, g_proc_arg_values, g_statement_limit);
