// The compiler of script states: each statement as the statement loop would run it, checked
// once, with its expression in postfix order and where the run goes on after it. A statement
// that would report an error is left to the token walker, which reports it when it is reached.
#include "script/script_compiler.h"

#include <vector>

#include "script/interpreter.h"
#include "script/keyword_tables.h"
#include "script/script_program.h"
#include "script/token_scan.h"

namespace {

// All three keyword numbers are looked up at build time. A word missing from its table shows up as
// a negative number, which the static_assert turns into a build failure.
constexpr int16_t kBlockBreak = block_keyword("break");
constexpr int16_t kControlWhile = static_cast<int16_t>(find_keyword(kControlWords, "while"));
constexpr int16_t kControlElse = static_cast<int16_t>(find_keyword(kControlWords, "else"));
static_assert(kBlockBreak >= 0 && kControlWhile >= 0 && kControlElse >= 0);

// A view of terms that live in the program's arena, so copying it copies a pointer and not the
// terms. It is meaningful only after compile_expression has answered true.
struct compiled_expression {
  const compiled_term* terms = nullptr;
  uint16_t count = 0;
  int32_t next = 0;  // the token that ended it
};

// The commonest expression, "x op y" over numbers and variables: two terms, the first a number
// or variable, the second its operator with y folded in.
inline bool is_pair(const compiled_expression& e) {
  // Counts on the folded operator codes lying above every other term code: "x 3 +" is stored as x
  // and then "+ with 3" and passes, while x followed by a unary function also has two terms but
  // fails on the second code.
  return e.count == 2 && (e.terms[0].code == kTermNumber || e.terms[0].code == kTermVar) &&
         e.terms[1].code >= kTermOperatorNumber;
}

// Compiles the expression at i; false when it would report an error (or memory is short).
bool compile_expression(script_program& p, int32_t i, compiled_expression& e) {
  const token_list list{p.tokens, p.token_count};
  script_token out[kExprOutput];
  int n_out = 0;
  int16_t line = 0;
  if (convert_to_postfix(list, i, out, n_out, e.next, line) != nullptr) return false;
  // The values each term finds must be there, and one must be left.
  int depth = 0;
  // A dry run of the value stack: "2 3 +" goes through depths 1, 2, 1, while "2 +" is refused
  // because the operator finds one value where it takes two. The evaluator can then rely on its
  // operands being there.
  for (int k = 0; k < n_out; ++k) {
    int takes = 0;
    if (!term_arity(out[k].type, takes) || depth < takes) return false;
    // The operator number is later added to a base code and narrowed to a byte, so one outside the
    // table would turn into some other term.
    if (out[k].type == kTokenOperator && (out[k].value < 0 || out[k].value >= kNumOperators))
      return false;
    depth = depth - takes + 1;
  }
  // An empty expression ends at depth 0 and two values with no operator between them end at 2;
  // both are refused.
  if (depth != 1) return false;
  // One term for each postfix token is the upper limit, since folding only makes the list shorter.
  compiled_term* terms = p.arena.make<compiled_term>(static_cast<size_t>(n_out));
  if (terms == nullptr) return false;
  int count = 0;
  for (int k = 0; k < n_out; ++k) {
    const script_token& t = out[k];
    const bool number = t.type == kTokenNumber;
    const bool var = t.type == kTokenIntVar && t.value >= 0 && t.value < kScriptIntVars;
    // A variable outside the table reads 0.
    const int16_t value = number || var ? t.value : 0;
    const bool operand = number || t.type == kTokenIntVar;
    // An operand directly before an operator is that operator's right-hand side, so the two become
    // one term and the left side is whatever is already on the stack. For example 5 x 3 * +
    // becomes 5, x, "* with 3", +: four terms from five tokens. The extra step of k skips the
    // operator just used.
    if (operand && k + 1 < n_out && out[k + 1].type == kTokenOperator && k > 0) {
      const uint8_t base = var ? kTermOperatorVar : kTermOperatorNumber;
      terms[count++] = {static_cast<uint8_t>(base + out[k + 1].value), value, t.line};
      ++k;
      continue;
    }
    uint8_t code;
    switch (t.type) {
      case kTokenNumber: code = kTermNumber; break;
      case kTokenIntVar: code = var ? kTermVar : kTermNumber; break;
      case kTokenNoParam: code = kTermNoParam; break;
      case kTokenUnary: code = kTermUnary; break;
      case kTokenBinary: code = kTermBinary; break;
      case kTokenTrinary: code = kTermTrinary; break;
      // What is left here is an operator whose right-hand side was itself computed, so both its
      // values come from the stack.
      default: code = static_cast<uint8_t>(kTermOperator + t.value); break;
    }
    terms[count++] = {code, operand ? value : t.value, t.line};
  }
  e.terms = terms;
  e.count = static_cast<uint16_t>(count);
  return true;
}

// The data field holds terms here but arguments in a procedure call; the statement's op tells a
// reader which of the two it points to.
void set_expression(compiled_statement& c, const compiled_expression& e) {
  c.data = e.terms;
  c.count = e.count;
}

// The procedure call at i; false when it would report an error.
bool compile_procedure(script_program& p, int32_t i, compiled_statement& c) {
  // Only the syntax is checked here. Whether the number and kinds of the arguments suit the
  // procedure is decided by run_procedure against the signature when the call runs.
  const token_list list{p.tokens, p.token_count};
  if (!list.is(i + 1, kTokenOpenParen)) return false;
  std::vector<compiled_argument> args;
  int32_t j = i + 2;
  while (!list.is(j, kTokenCloseParen)) {
    // A call with no closing parenthesis runs off the end of the list; this has to come before the
    // direct index into tokens below.
    if (j >= list.count) return false;
    const script_token& a = list.tokens[j];
    compiled_argument arg{};
    if (a.type == kTokenStringVar || a.type == kTokenString || a.type == kTokenLocVar) {
      arg.kind = a.type == kTokenStringVar ? kProcArgStringVar
                 : a.type == kTokenString  ? kProcArgLiteral
                                           : kProcArgLocVar;
      // Only a literal carries a value, the slot of its string, which procedure_text later looks
      // up in the script.
      arg.value = a.type == kTokenString ? a.value : 0;
      ++j;
    } else {
      compiled_expression e;
      // An empty expression is refused, so every round that continues has moved j forward and the
      // loop ends.
      if (!compile_expression(p, j, e)) return false;
      arg.kind = kProcArgValue;
      arg.terms = e.terms;
      arg.count = e.count;
      j = e.next;
    }
    args.push_back(arg);
    // The statement stores the count in 16 bits, and a larger one would wrap.
    if (args.size() > UINT16_MAX) return false;
    if (list.is(j, kTokenComma)) ++j;
  }
  // The loop stops on the closing parenthesis. With the name at token 10 and one number as
  // argument, that is token 13, the semicolon is 14 and the run goes on at 15.
  if (!list.is(j + 1, kTokenSemicolon)) return false;
  compiled_argument* kept = p.arena.make<compiled_argument>(args.size());
  if (kept == nullptr) return false;
  for (size_t k = 0; k < args.size(); ++k) kept[k] = args[k];
  c.op = kStatementProcedure;
  c.number = list.at(i).value;
  c.line = list.at(i).line;
  c.data = kept;
  c.count = static_cast<uint16_t>(args.size());
  c.next = j + 2;
  return true;
}

// The if or while at i.
bool compile_condition(script_program& p, int32_t i, compiled_statement& c) {
  const token_list list{p.tokens, p.token_count};
  if (!list.is(i + 1, kTokenOpenParen)) return false;
  compiled_expression e;
  if (!compile_expression(p, i + 2, e) || !list.is(e.next, kTokenCloseParen)) return false;
  // Here next is where a true condition goes and other where a false one goes. For "if (x) { y =
  // 1; } else { z = 2; }" with the if at token 0, next is 5 (y) and other is 12 (z), past both the
  // else and its brace.
  const int32_t branch = e.next + 1;
  const bool braced = list.is(branch, kTokenOpenBrace);
  const int32_t block_close = braced ? match_bracket(list, branch) : -1;
  if (braced && block_close < 0) return false;
  if (list.at(i).value == kControlWhile) {
    // The body's closing brace is what sends the run back to the while, so a body without braces
    // is left to the token walker.
    if (!braced) return false;
    c.next = branch + 1;
    c.other = block_close + 1;
  } else {
    const int32_t end = braced ? block_close : find_block_end(list, branch);
    if (end < 0) return false;
    c.next = braced ? branch + 1 : branch;
    int32_t after = end + 1;
    if (list.is_control(after, kControlElse)) {
      ++after;
      if (list.is(after, kTokenOpenBrace)) ++after;
    }
    c.other = after;
  }
  c.op = is_pair(e) ? kStatementConditionPair : kStatementCondition;
  set_expression(c, e);
  return true;
}

// The statement at i as the loop would run it; kStatementByTokens for one that reports an error.
compiled_statement compile_statement(script_program& p, int32_t i) {
  const token_list list{p.tokens, p.token_count};
  compiled_statement c{};
  // Each case replaces this op only once all its checks have passed, so any failure falls back to
  // the token walker.
  c.op = kStatementByTokens;
  const script_token& t = list.at(i);
  compiled_expression e;
  switch (t.type) {
    case kTokenBlock:
      if (t.value == kBlockBreak) c.op = kStatementBreak;
      break;
    case kTokenControl:
      // A false condition lands past the else word, so the run meets an else only after the taken
      // branch and has to jump over the block that follows.
      if (t.value == kControlElse) {
        const int32_t end = find_block_end(list, i + 1);
        if (end >= 0) {
          c.op = kStatementJump;
          c.next = end + 1;
        }
      } else if (!compile_condition(p, i, c)) {
        c.op = kStatementByTokens;
      }
      break;
    case kTokenCloseBrace: {
      const char* error = nullptr;
      const int32_t owner = close_brace_owner(list, i, error);
      if (owner >= 0) {
        c.op = kStatementJump;
        // The end of a while body returns to the while itself, which tests its condition again;
        // any other block simply goes on after the brace.
        c.next = list.is_control(owner, kControlWhile) ? owner : i + 1;
      }
      break;
    }
    case kTokenUnary:
    case kTokenBinary:
    case kTokenTrinary:
    case kTokenNoParam:
      if (compile_expression(p, i, e) && list.is(e.next, kTokenSemicolon)) {
        c.op = kStatementDrop;
        set_expression(c, e);
        c.next = e.next + 1;
      }
      break;
    case kTokenIntVar:
      if (list.is(i + 1, kTokenAssign) && compile_expression(p, i + 2, e) &&
          list.is(e.next, kTokenSemicolon)) {
        // A variable outside the table takes nothing.
        const bool stored = t.value >= 0 && t.value < kScriptIntVars;
        // The expression is still evaluated when its result has nowhere to go, so functions called
        // in it still run.
        c.op = !stored ? kStatementDrop : is_pair(e) ? kStatementAssignPair : kStatementAssign;
        c.number = t.value;
        set_expression(c, e);
        c.next = e.next + 1;
      }
      break;
    case kTokenLocVar: {
      const script_token& fn = list.at(i + 2);
      if (list.is(i + 1, kTokenAssign) && fn.type == kTokenNoParam &&
          list.is(i + 3, kTokenOpenParen) && compile_expression(p, i + 4, e) &&
          list.is(e.next + 1, kTokenSemicolon)) {
        c.op = kStatementLocation;
        // The function's number is kept, not the variable's: the statement does not record which
        // location variable was named.
        c.number = fn.value;
        c.line = fn.line;
        set_expression(c, e);
        c.next = e.next + 2;
      }
      break;
    }
    case kTokenProcedure:
      if (!compile_procedure(p, i, c)) c.op = kStatementByTokens;
      break;
    case kTokenSemicolon:
      c.op = kStatementJump;
      c.next = i + 1;
      break;
    default:
      break;
  }
  return c;
}

}  // namespace

bool have_statements(script_program& p) {
  // The extra entry is for the position just past the last token, where next lands when the final
  // token ends a statement. A table already made is left alone, so its compiled entries survive.
  if (p.statements.empty()) p.statements.resize(static_cast<size_t>(p.token_count) + 1);
  return !p.statements.empty();
}

// The table must exist already, so have_statements comes first. An entry that is already compiled
// is replaced.
void compile_statement_at(script_program& p, int32_t i) {
  p.statements[static_cast<size_t>(i)] = compile_statement(p, i);
}

void compile_script_states(script_program& p) {
  switch (p.kind) {
    case kScriptCreature:
    case kScriptObject:
    case kScriptTown:
    case kScriptSection:
      break;
    default:
      return;  // dialogue code is compiled when it first runs; other kinds never run
  }
  if (!have_statements(p)) return;
  std::vector<int32_t> work;
  for (const program_state& state : p.states)
    if (state.semicolon_ok && state.start <= p.token_count) work.push_back(state.start);
  while (!work.empty()) {
    const int32_t i = work.back();
    work.pop_back();
    compiled_statement& c = p.statements[static_cast<size_t>(i)];
    // Skipping what is already compiled ends the walk on loops, where a while body leads back to
    // its while, and where two branches meet again.
    if (c.op != kStatementUncompiled) continue;
    c = compile_statement(p, i);
    switch (c.op) {
      case kStatementCondition:
      case kStatementConditionPair:
        if (c.other <= p.token_count) work.push_back(c.other);
        [[fallthrough]];
      case kStatementJump:
      case kStatementAssign:
      case kStatementAssignPair:
      case kStatementDrop:
      case kStatementLocation:
      case kStatementProcedure:
        if (c.next <= p.token_count) work.push_back(c.next);
        break;
      // A break or a statement left to the token walker has no known successor, so the walk stops
      // there; code reached only through it stays uncompiled for now.
      default:
        break;
    }
  }
}
