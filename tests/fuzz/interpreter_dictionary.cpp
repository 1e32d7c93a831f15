// Writes the interpreter fuzz target's dictionary (libFuzzer's format, one quoted entry a line)
// from the script language's own tables: every keyword, variable type, control word, operator,
// named constant, built-in function and procedure, and the punctuation between them. Made at
// build time, so a function added to a table is in the dictionary the next time it is built.
//
// Each function and procedure also appears as a whole statement, with as many arguments as it
// takes (numbers, the location variable l, a string), assigned to the variable a where it has a
// value: the target declares a and l in the script it wraps around its input, so that one
// insertion makes a call the interpreter runs rather than a name the tokenizer refuses.
#include <cstdio>
#include <set>
#include <string>
#include <string_view>

#include "script/function_tables.h"
#include "script/keyword_tables.h"
#include "script/procedure_table.h"

namespace {

std::set<std::string> g_written;

// libFuzzer takes dictionary entries of up to 64 bytes.
constexpr size_t kLongestEntry = 64;

// One entry, with the characters libFuzzer's format cannot hold as they are escaped.
void entry(std::string_view text) {
  if (text.empty() || text.size() > kLongestEntry || !g_written.insert(std::string(text)).second)
    return;
  std::string line = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      line += '\\';
      line += c;
    } else if (c < 0x20 || c > 0x7E) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
      line += hex;
    } else {
      line += c;
    }
  }
  line += "\"\n";
  std::fputs(line.c_str(), stdout);
}

template <typename Entry, size_t N, typename Name>
void entries(const Entry (&table)[N], Name name, std::string_view suffix = {}) {
  for (const Entry& e : table) {
    const std::string_view text = name(e);
    if (text.empty()) continue;
    entry(text);
    if (!suffix.empty()) entry(std::string(text) + std::string(suffix));
  }
}

// "a = name(1, 2);" for a function of that many arguments ("a = name;" for none).
template <size_t N>
void function_calls(const std::string_view (&table)[N], int arguments, const char* target = "a") {
  for (const std::string_view name : table) {
    if (name.empty()) continue;
    std::string call = std::string(target) + " = " + std::string(name);
    for (int i = 0; i < arguments; ++i) call += (i == 0 ? "(" : ", ") + std::to_string(i + 1);
    if (arguments > 0) call += ")";
    entry(call + ";\n");
  }
}

void procedure_calls() {
  for (const procedure_entry& e : kProcedures) {
    if (e.name.empty()) continue;
    std::string call = std::string(e.name) + "(";
    for (int i = 0; i < 5 && e.args[i] != kArgNone; ++i) {
      if (i > 0) call += ", ";
      call += e.args[i] == kArgLoc ? "l" : e.args[i] == kArgText ? "\"t\"" : std::to_string(i + 1);
    }
    entry(call + ");\n");
  }
}

}  // namespace

int main() {
  const auto plain = [](std::string_view s) { return s; };
  entries(kBlockKeywords, plain, ";");
  entries(kVariableTypes, plain, " ");
  entries(kControlWords, plain, " (");
  entries(kOperators, [](const operator_entry& e) { return e.text; });
  entries(kNamedConstants, [](const named_constant& e) { return e.name; });
  entries(kLocationFunctions, plain);
  entries(kNoParamFunctions, plain);
  entries(kUnaryFunctions, plain, "(");
  entries(kBinaryFunctions, plain, "(");
  entries(kTrinaryFunctions, plain, "(");
  entries(kProcedures, [](const procedure_entry& e) { return e.name; }, "(");
  function_calls(kNoParamFunctions, 0);
  function_calls(kUnaryFunctions, 1);
  function_calls(kBinaryFunctions, 2);
  function_calls(kTrinaryFunctions, 3);
  function_calls(kLocationFunctions, 0, "l");
  function_calls(kLocationFunctions, 1, "l");
  procedure_calls();
  for (const char* punctuation :
       {"(", ")", ",", ";", "{", "}", "=", "\"", " = ", ");\n", "\n", "a = ", "if (a) {\n", "}\n"})
    entry(punctuation);
  return 0;
}
