// Scans of a script's tokens (see token_scan.h).
#include "script/token_scan.h"

#include "script/keyword_tables.h"

namespace {

// Rests on the numeric order of the token types: a new type placed between kTokenUnary and
// kTokenNoParam would be treated as a function.
bool is_function(int16_t type) { return type >= kTokenUnary && type <= kTokenNoParam; }

int16_t operator_precedence(int16_t op) {
  return (op >= 0 && op < kNumOperators) ? kOperators[op].precedence : 0;
}

}  // namespace

int32_t match_bracket(const token_list& s, int32_t i) {
  // at() turns an index outside the list into kNoToken, which falls to the default case and gives
  // -1.
  int16_t open = s.at(i).type;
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
  // Starts on token i itself, so depth becomes 1 at once. In "( a ( b ) )" from index 0 it runs 1,
  // 2, 1, 0 and index 5 is returned.
  for (int32_t j = i; j >= 0 && j < s.count; j += step) {
    int16_t type = s.tokens[j].type;
    if (type == open) {
      ++depth;
    } else if (type == close) {
      if (--depth == 0) return j;
    }
  }
  return -1;
}

int32_t find_block_end(const token_list& s, int32_t j) {
  int32_t depth = 0;
  for (; j >= 0 && j < s.count; ++j) {
    int16_t type = s.tokens[j].type;
    // A semicolon inside braces is passed over, and a "}" met at depth 0 is ignored rather than
    // ending the scan.
    if (type == kTokenSemicolon && depth == 0) return j;
    if (type == kTokenOpenBrace) {
      ++depth;
    } else if (type == kTokenCloseBrace && depth > 0) {
      if (--depth == 0) return j;
    }
  }
  return -1;
}

int32_t close_brace_owner(const token_list& s, int32_t i, const char*& error) {
  if (!s.is(i, kTokenCloseBrace)) {
    error = " Error: Internal error 1 in line ";
    return -1;
  }
  int32_t open = match_bracket(s, i);
  if (open < 0) {
    error = " Error: Unmatched right bracket in line ";
    return -1;
  }
  int32_t before = open - 1;
  if (s.is(before, kTokenControl)) return before;
  if (s.is(before, kTokenCloseParen)) {
    // For "if ( x ) {" at 0..4, before is 3, its match is 1 and the owner is 0.
    int32_t paren = match_bracket(s, before);
    if (paren < 0 || !s.is(paren - 1, kTokenControl)) {
      error = " Error: Right bracket without matching conditional in line ";
      return -1;
    }
    return paren - 1;
  }
  error = " Error: Internal error 2 in line ";
  return -1;
}

const char* convert_to_postfix(const token_list& s, int32_t i, script_token* out, int& n_out,
                               int32_t& next, int16_t& error_line) {
  constexpr const char* kTooLong = " Major Error: Expression TOO LONG in line ";
  // Holds indices of operators, functions and "(" still waiting; operands go straight to out. "2 +
  // 3 * 4 ;" comes out as 2 3 4 * + when "*" has the higher precedence value.
  int32_t ops[kExprStack];
  int n_ops = 0;
  n_out = 0;
  const script_token* tokens = s.tokens;
  for (;;) {
    if (i >= s.count) {
      error_line = s.count > 0 ? tokens[s.count - 1].line : -1;
      return " Error: Unexpected end of file in line ";
    }
    const script_token& t = tokens[i];
    error_line = t.line;
    if (t.type == kTokenNumber || t.type == kTokenIntVar) {
      if (n_out >= kExprOutput) return kTooLong;
      out[n_out++] = t;
      ++i;
      continue;
    }
    if (t.type == kTokenSemicolon) break;
    bool closing = t.type == kTokenCloseParen || t.type == kTokenComma;
    while (n_ops > 0) {
      const script_token& top = tokens[ops[n_ops - 1]];
      bool goes;
      // A function waits below its "(" and goes out once its arguments are done, so "f ( a ) + b"
      // gives a f b +.
      if (is_function(top.type)) {
        goes = closing || t.type == kTokenOperator;
      } else if (top.type == kTokenOperator) {
        goes = closing || (t.type == kTokenOperator &&
                           operator_precedence(t.value) < operator_precedence(top.value));
      } else {
        // A "(" shields what lies under it until its ")" removes it.
        goes = false;
      }
      if (!goes) break;
      if (n_out >= kExprOutput) return kTooLong;
      out[n_out++] = tokens[ops[--n_ops]];
    }
    if (closing) {
      // With nothing waiting, this ")" or "," belongs to the code around the expression, such as
      // an enclosing call, so the expression ends here and next points at it.
      if (n_ops == 0) break;
      if (t.type == kTokenCloseParen) --n_ops;  // the matching "(" (or whatever stands there)
    } else {
      if (n_ops >= kExprStack) return kTooLong;
      ops[n_ops++] = i;
    }
    ++i;
  }
  next = i;
  error_line = tokens[i].line;
  while (n_ops > 0) {
    int32_t top = ops[--n_ops];
    if (tokens[top].type == kTokenOpenParen) return " Error: Unmatched left parenthesis in line ";
    if (n_out >= kExprOutput) return kTooLong;
    out[n_out++] = tokens[top];
  }
  if (n_out == 0) return " Error: Empty expression in line ";
  return nullptr;
}

// convert_to_postfix stacks tokens other than operands without judging them, so a control word or
// a string can reach its output; a false result here is how a caller tells.
bool term_arity(int16_t type, int& takes) {
  switch (type) {
    case kTokenNumber:
    case kTokenIntVar:
    case kTokenNoParam:
      takes = 0;
      return true;
    case kTokenUnary:
      takes = 1;
      return true;
    case kTokenBinary:
    case kTokenOperator:
      takes = 2;
      return true;
    case kTokenTrinary:
      takes = 3;
      return true;
    default:
      return false;
  }
}
