// The statement and expression interpreter. Scripts run straight from their token arrays: the
// statement loop walks tokens, an expression is turned into postfix order with an operator stack
// and then evaluated on a value stack. Each evaluation keeps its work areas on its own stack
// frame, since a function inside an expression may run another script's state before it ends.
#include "script/interpreter.h"

#include "script/builtins.h"
#include "script/keyword_tables.h"
#include "script/script_object.h"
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

// Expression work areas: the postfix output holds at most 99 entries.
constexpr int kExprOutput = 99;
constexpr int kExprStack = 100;

const script_token kNoToken = {kTokenUnused, -1, 0};

inline const script_token& tok(const script_object& s, int32_t i) {
  return (i >= 0 && i < s.token_count) ? s.tokens[i] : kNoToken;
}
inline bool is_type(const script_object& s, int32_t i, int16_t type) {
  return tok(s, i).type == type;
}
inline bool is_control(const script_object& s, int32_t i, int16_t word) {
  const script_token& t = tok(s, i);
  return t.type == kTokenControl && t.value == word;
}
inline bool is_function(int16_t type) {
  return type >= kTokenUnary && type <= kTokenNoParam;
}

int16_t operator_precedence(int16_t op) {
  return (op >= 0 && op < kNumOperators) ? kOperators[op].precedence : 0;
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

// The matching bracket of token i: "(" and "{" scan forward, ")" and "}" backward, counting only
// their own pair. -1 when there is none.
int32_t match_bracket(const script_object& s, int32_t i) {
  int16_t open = tok(s, i).type;
  int16_t close;
  int32_t step;
  switch (open) {
    case kTokenOpenParen:
      close = kTokenCloseParen;
      step = 1;
      break;
    case kTokenOpenBrace:
      close = kTokenCloseBrace;
      step = 1;
      break;
    case kTokenCloseParen:
      close = kTokenOpenParen;
      step = -1;
      break;
    case kTokenCloseBrace:
      close = kTokenOpenBrace;
      step = -1;
      break;
    default:
      return -1;
  }
  int32_t depth = 0;
  for (int32_t j = i; j >= 0 && j < s.token_count; j += step) {
    int16_t type = s.tokens[j].type;
    if (type == open) {
      ++depth;
    } else if (type == close) {
      if (--depth == 0) return j;
    }
  }
  return -1;
}

// The end of the statement or block starting at j: the first ";" met before any "{", or the "}"
// that closes the first "{". -1 when the tokens run out first.
int32_t find_block_end(const script_object& s, int32_t j) {
  int32_t depth = 0;
  for (; j >= 0 && j < s.token_count; ++j) {
    int16_t type = s.tokens[j].type;
    if (type == kTokenSemicolon && depth == 0) return j;
    if (type == kTokenOpenBrace) {
      ++depth;
    } else if (type == kTokenCloseBrace && depth > 0) {
      if (--depth == 0) return j;
    }
  }
  return -1;
}

// The owner of the "}" at i: the control word whose block it closes (an "else", or the "if" or
// "while" before the parenthesised condition). -1 after a logged and flagged error.
int32_t match_close_brace(script_object& s, int32_t i) {
  int16_t line = tok(s, i).line;
  if (!is_type(s, i, kTokenCloseBrace)) {
    script_error(s, " Error: Internal error 1 in line ", line, kLogRefusal);
    return -1;
  }
  int32_t open = match_bracket(s, i);
  if (open < 0) {
    script_error(s, " Error: Unmatched right bracket in line ", line, kLogRefusal);
    return -1;
  }
  int32_t before = open - 1;
  if (is_type(s, before, kTokenControl)) return before;
  if (is_type(s, before, kTokenCloseParen)) {
    int32_t paren = match_bracket(s, before);
    if (paren < 0 || !is_type(s, paren - 1, kTokenControl)) {
      script_error(s, " Error: Right bracket without matching conditional in line ", line,
                   kLogRefusal);
      return -1;
    }
    return paren - 1;
  }
  script_error(s, " Error: Internal error 2 in line ", line, kLogRefusal);
  return -1;
}

// Postfix conversion of the expression at i into out (copies of its tokens). On success n_out entries
// and next, the index of the ending token.
bool to_postfix(script_object& s, int32_t i, script_token* out, int& n_out, int32_t& next) {
  int32_t ops[kExprStack];
  int n_ops = 0;
  n_out = 0;
  const script_token* tokens = s.tokens;
  for (;;) {
    if (i >= s.token_count) {
      int16_t last = s.token_count > 0 ? tokens[s.token_count - 1].line : -1;
      script_error(s, " Error: Unexpected end of file in line ", last);
      return false;
    }
    const script_token& t = tokens[i];
    if (t.type == kTokenNumber || t.type == kTokenIntVar) {
      if (n_out >= kExprOutput) {
        script_error(s, " Major Error: Expression TOO LONG in line ", t.line);
        return false;
      }
      out[n_out++] = t;
      ++i;
      continue;
    }
    if (t.type == kTokenSemicolon) break;
    bool closing = t.type == kTokenCloseParen || t.type == kTokenComma;
    while (n_ops > 0) {
      const script_token& top = tokens[ops[n_ops - 1]];
      bool goes;
      if (is_function(top.type)) {
        goes = closing || t.type == kTokenOperator;
      } else if (top.type == kTokenOperator) {
        goes = closing || (t.type == kTokenOperator &&
                           operator_precedence(t.value) < operator_precedence(top.value));
      } else {
        goes = false;
      }
      if (!goes) break;
      if (n_out >= kExprOutput) {
        script_error(s, " Major Error: Expression TOO LONG in line ", t.line);
        return false;
      }
      out[n_out++] = tokens[ops[--n_ops]];
    }
    if (closing) {
      if (n_ops == 0) break;
      if (t.type == kTokenCloseParen) --n_ops;  // the matching "(" (or whatever stands there)
    } else {
      if (n_ops >= kExprStack) {
        script_error(s, " Major Error: Expression TOO LONG in line ", t.line);
        return false;
      }
      ops[n_ops++] = i;
    }
    ++i;
  }
  next = i;
  int16_t line = tokens[i].line;
  while (n_ops > 0) {
    int32_t top = ops[--n_ops];
    if (tokens[top].type == kTokenOpenParen) {
      script_error(s, " Error: Unmatched left parenthesis in line ", line);
      return false;
    }
    if (n_out >= kExprOutput) {
      script_error(s, " Major Error: Expression TOO LONG in line ", line);
      return false;
    }
    out[n_out++] = tokens[top];
  }
  if (n_out == 0) {
    script_error(s, " Error: Empty expression in line ", line);
    return false;
  }
  return true;
}

// What one run of a state has learnt about its tokens, which do not change while it runs: the
// owners of closing braces, the partners of opening braces and the postfix order of expressions.
// Loops run the same tokens over and over; only successful results are kept, so every error is
// still found and reported where it occurs.
struct run_memo {
  static constexpr int kSlots = 16;
  static constexpr int kPostfixMax = 48;
  struct pair {
    int32_t key = -1;
    int32_t value = -1;
  };
  struct postfix {
    int32_t start = -1;
    int32_t next = 0;
    int32_t count = 0;
    script_token out[kPostfixMax];
  };
  pair owners[kSlots];
  pair closes[kSlots];
  postfix exprs[kSlots];
};

int32_t memo_match_brace(const script_object& s, int32_t open, run_memo& memo) {
  run_memo::pair& p = memo.closes[open & (run_memo::kSlots - 1)];
  if (p.key == open) return p.value;
  int32_t close = match_bracket(s, open);
  if (close >= 0) p = {open, close};
  return close;
}

int32_t memo_close_brace_owner(script_object& s, int32_t close, run_memo& memo) {
  run_memo::pair& p = memo.owners[close & (run_memo::kSlots - 1)];
  if (p.key == close) return p.value;
  int32_t owner = match_close_brace(s, close);
  if (owner >= 0) p = {close, owner};
  return owner;
}

inline bool is_operand(const script_token& t) {
  return t.type == kTokenNumber || t.type == kTokenIntVar;
}
inline int16_t operand(const script_object& s, const script_token& t) {
  if (t.type == kTokenNumber) return t.value;
  return (t.value >= 0 && t.value < kScriptIntVars) ? s.int_values[t.value] : 0;
}

// The commonest shapes, a lone term and "a op b" over numbers and variables, need no stack.
inline bool eval_simple(const script_object& s, const script_token* out, int n_out,
                        int16_t& value) {
  if (n_out == 1 && is_operand(out[0])) {
    value = operand(s, out[0]);
    return true;
  }
  if (n_out == 3 && out[2].type == kTokenOperator && is_operand(out[0]) && is_operand(out[1])) {
    value = apply_operator(out[2].value, operand(s, out[0]), operand(s, out[1]));
    return true;
  }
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

bool eval_memo(script_object& s, int32_t i, int16_t& value, int32_t& next, run_memo* memo) {
  run_memo::postfix* cached = memo ? &memo->exprs[i & (run_memo::kSlots - 1)] : nullptr;
  if (cached && cached->start == i) {
    next = cached->next;
    if (eval_simple(s, cached->out, cached->count, value)) return true;
    return eval_postfix(s, cached->out, cached->count, tok(s, next).line, value);
  }
  script_token out[kExprOutput];
  int n_out = 0;
  if (!to_postfix(s, i, out, n_out, next)) return false;
  if (cached && n_out <= run_memo::kPostfixMax) {
    cached->start = i;
    cached->next = next;
    cached->count = n_out;
    for (int k = 0; k < n_out; ++k) cached->out[k] = out[k];
  }
  if (eval_simple(s, out, n_out, value)) return true;
  return eval_postfix(s, out, n_out, tok(s, next).line, value);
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
  return eval_memo(s, i, value, next, nullptr);
}

bool run_statements(script_object& s, int32_t i) {
  if (i < 1 || s.error) return false;
  int32_t budget = g_statement_limit;
  run_memo memo;
  for (;;) {
    if (--budget < 0) {
      script_error(s, " Error: State runs without end in line ", tok(s, i).line);
      return false;
    }
    const script_token& t = tok(s, i);
    switch (t.type) {
      case kTokenBlock:
        if (t.value == kBlockBreak) return true;
        script_error(s, " Error: State not ended properly in line ", t.line);
        return false;

      case kTokenControl: {
        if (t.value == kControlElse) {
          // Reached only after the if branch ran: skip the else branch.
          int32_t end = find_block_end(s, i + 1);
          if (end < 0) {
            script_error(s, " Error: Unexpected end of file in line ", t.line);
            return false;
          }
          i = end + 1;
          break;
        }
        if (!expect_token(s, i + 1, kTokenOpenParen, " Error: Missing ( in line ")) return false;
        int16_t cond;
        int32_t close;
        if (!eval_memo(s, i + 2, cond, close, &memo)) return false;
        if (!expect_token(s, close, kTokenCloseParen, " Error: Missing ) in line ")) return false;
        int32_t branch = close + 1;
        bool braced = is_type(s, branch, kTokenOpenBrace);
        int32_t block_close = braced ? memo_match_brace(s, branch, memo) : -1;
        if (t.value == kControlWhile) {
          if (!braced) {
            script_error(s, " Error: While loop without left bracket in line ",
                         tok(s, branch).line);
            return false;
          }
          if (block_close < 0) {
            script_error(s, " Error: Unmatched left bracket in line ", tok(s, branch).line);
            return false;
          }
          i = cond ? branch + 1 : block_close + 1;
          break;
        }
        if (braced && block_close < 0) {
          script_error(s, " Error: Unmatched left bracket in line ", tok(s, branch).line);
          return false;
        }
        if (cond) {
          i = braced ? branch + 1 : branch;
          break;
        }
        int32_t end = braced ? block_close : find_block_end(s, branch);
        if (end < 0) {
          script_error(s, " Error: Unexpected end of file in line ", tok(s, branch).line);
          return false;
        }
        i = end + 1;
        if (is_control(s, i, kControlElse)) {
          ++i;
          if (is_type(s, i, kTokenOpenBrace)) ++i;
        }
        break;
      }

      case kTokenCloseBrace: {
        int32_t owner = memo_close_brace_owner(s, i, memo);
        i = (owner >= 0 && is_control(s, owner, kControlWhile)) ? owner : i + 1;
        break;
      }

      case kTokenUnary:
      case kTokenBinary:
      case kTokenTrinary:
      case kTokenNoParam: {
        int16_t ignored;
        int32_t next;
        if (!eval_memo(s, i, ignored, next, &memo)) return false;
        if (!expect_semicolon(s, next)) return false;
        i = next + 1;
        break;
      }

      case kTokenIntVar: {
        if (!expect_token(s, i + 1, kTokenAssign, " Error: Missing = in line ")) return false;
        int16_t value;
        int32_t next;
        if (!eval_memo(s, i + 2, value, next, &memo)) return false;
        if (t.value >= 0 && t.value < kScriptIntVars) s.int_values[t.value] = value;
        if (!expect_semicolon(s, next)) return false;
        i = next + 1;
        break;
      }

      case kTokenLocVar: {
        if (!expect_token(s, i + 1, kTokenAssign, " Error: Missing = in line ")) return false;
        const script_token& fn = tok(s, i + 2);
        if (fn.type != kTokenNoParam) {
          script_error(s, " Error: Wrong function type in line ", fn.line);
          return false;
        }
        if (!expect_token(s, i + 3, kTokenOpenParen, " Error: Missing left parenthesis in line "))
          return false;
        int16_t argument;
        int32_t next;
        if (!eval_memo(s, i + 4, argument, next, &memo)) return false;
        location loc = call_location_function(s, fn.value, argument, fn.line);
        s.loc_value[0] = loc.x;
        s.loc_value[1] = loc.y;
        // The token between the argument's end and the ";" (its ")") is not looked at.
        if (!expect_semicolon(s, next + 1)) return false;
        i = next + 2;
        break;
      }

      case kTokenProcedure: {
        if (!expect_token(s, i + 1, kTokenOpenParen, " Error: Missing ( in line ")) return false;
        for (int k = 0; k < 5; ++k) g_proc_arg_kinds[k] = kProcArgNone;
        int32_t j = i + 2;
        int n_args = 0;
        while (!is_type(s, j, kTokenCloseParen)) {
          if (j >= s.token_count) {
            int16_t last = s.token_count > 0 ? s.tokens[s.token_count - 1].line : -1;
            script_error(s, " Error: Unexpected end of file in line ", last);
            return false;
          }
          // Arguments past the sixth are evaluated (their functions run) and dropped.
          int slot = n_args < kProcArgSlots ? n_args : -1;
          const script_token& a = s.tokens[j];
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
            if (!eval_memo(s, j, value, next, &memo)) return false;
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
          if (is_type(s, j, kTokenComma)) ++j;
        }
        if (run_procedure(s, t.value, t.line)) return true;
        if (!expect_semicolon(s, j + 1)) return false;
        i = j + 2;
        break;
      }

      case kTokenSemicolon:
        ++i;
        break;

      case kTokenStringVar:  // a string variable cannot be assigned
        expect_semicolon(s, i);
        return false;

      default:
        script_error(s, " Error: Improper command in line ", t.line);
        return false;
    }
  }
}

KEEP_SESSION_STATE(g_proc_arg_kinds, g_proc_arg_locs, g_proc_arg_values, g_statement_limit);
