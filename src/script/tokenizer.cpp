/*
 * Turns script files into token arrays and manages the script objects that hold them. load_script
 * empties the object, then adopts a cached program or reads the file, and tokenize_script_buffer
 * blanks comments, lowercases, sizes the array and runs a Tokenizer. The Tokenizer's readers share
 * one text position and one declaration state, so a number or string after a new variable becomes
 * its starting value. String tokens carry a slot number in the script's strings. A script with a
 * program borrows its tokens and strings, one without owns them, and clear_script depends on that
 * difference.
 */
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "script/definition_field_tables.h"
#include "script/function_tables.h"
#include "script/keyword_tables.h"
#include "script/procedure_table.h"
#include "script/script_cache.h"
#include "script/script_object.h"
#include "script/script_program.h"
#include "ui/message_log.h"
#include "world/folders.h"

// Overwrites pointers without freeing them, so it suits new memory; a used object goes through
// clear_script. owner is left unset here and new_script fills it in.
void init_script(script_object& script) {
  script.kind = kScriptNone;
  script.error = 0;
  script.name[0] = 0;
  script.tokens = nullptr;
  script.token_count = 0;
  for (char*& text : script.strings) text = nullptr;
  for (int i = 0; i < kScriptIntVars; ++i) {
    script.int_names[i][0] = 0;
    script.int_values[i] = 0;
  }
  script.loc_name[0] = 0;
  script.loc_value[0] = script.loc_value[1] = 0;
  script.string_name[0] = 0;
  script.string_value = nullptr;
  script.program = nullptr;
  script.runs = 0;
  script.dropped = false;
}

// Integer and location variables, kind and name survive; tokens, strings and the string variable
// go. A reloaded script therefore still has its old variables, which is what fresh_script tests
// for.
void clear_script(script_object& script) {
  if (script.program != nullptr) {
    // Borrowed from the program.
    for (char*& text : script.strings) text = nullptr;
    release_script_program(script.program);
    script.program = nullptr;
  } else {
    for (char*& text : script.strings) {
      delete[] text;
      text = nullptr;
    }
    delete[] script.tokens;
  }
  script.tokens = nullptr;
  script.token_count = 0;
  // Freed on both paths, so string_value has to be the script's own copy even when a program lends
  // the rest.
  delete[] script.string_value;
  script.string_value = nullptr;
  script.string_name[0] = 0;
  script.error = 0;
}

script_object* new_script() {
  script_object* script = new (std::nothrow) script_object;
  if (script) {
    init_script(*script);
    script->owner = -1;
  }
  return script;
}

void free_script(script_object* script) {
  if (!script) return;
  // A script with runs above 0 is only marked, so its tokens and strings stay valid for those
  // runs.
  if (script->runs > 0) {
    script->dropped = true;
    return;
  }
  clear_script(*script);
  delete script;
}

namespace {

// "<data folder>Scripts\<name>", or false when the name could leave the Scripts folder.
bool script_path(const char* name, std::string& path) {
  return kit::safe_join(std::string(g_data_folder) + "Scripts", name, path);
}

// A text copied to a new heap string; null when memory is short.
char* copy_text(const char* text, size_t length) {
  char* copy = new (std::nothrow) char[length + 1];
  if (copy) {
    std::memcpy(copy, text, length);
    copy[length] = 0;
  }
  return copy;
}

bool is_letter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}
bool is_identifier_char(char c) {
  return is_letter(c) || is_digit(c) || c == '_';
}
bool is_operator_char(char c) {
  return c != 0 && std::strchr("+-*/%<>=!&|", c) != nullptr;
}
bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Converts a run of digits as the C library's strtol with base 0 and a 32-bit long would: a
// leading 0 reads octal and stops at the first 8 or 9; overflow saturates.
int32_t convert_digits(std::string_view digits) {
  // "017" gives 15 and "09" gives 0, because the 9 ends the octal run; a lone "0" is read as
  // decimal.
  const int base = digits.size() > 1 && digits[0] == '0' ? 8 : 10;
  int64_t value = 0;
  for (char c : digits) {
    const int digit = c - '0';
    if (digit >= base) break;
    value = value * base + digit;
    if (value > INT32_MAX) return INT32_MAX;
  }
  return static_cast<int32_t>(value);
}

// Keeps the low 16 bits: 70000 becomes 4464 and 40000 becomes -25536.
int16_t cut16(int32_t value) {
  return static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFF));
}

// Serves one pass over one text. run picks a reader by the first character; a successful reader
// moves p_ past what it took and stores one token, apart from a string variable's starting text,
// which stores none.
class Tokenizer {
 public:
  Tokenizer(script_object& script, const char* text) : s_(script), p_(text) {}

  // Whether the run logged a message that did not stop it.
  bool noted() const { return noted_; }

  bool run() {
    for (;;) {
      while (is_blank(*p_)) {
        if (*p_ == '\r' || *p_ == '\n') line_ = static_cast<int16_t>(line_ + 1);
        ++p_;
      }
      const char c = *p_;
      if (c == 0) return true;
      bool ok;
      // The sign test comes before the operator test: "3 -2" gives the numbers 3 and -2, while "3
      // - 2" gives an operator between two numbers.
      if (is_letter(c) || c == '_')
        ok = identifier();
      else if (is_digit(c) || (c == '-' && is_digit(p_[1])))
        ok = number();
      else if (is_operator_char(c))
        ok = op();
      else if (c == '"')
        ok = string_literal();
      else
        ok = punctuation(c);
      if (!ok) return false;
    }
  }

 private:
  // The script name, the text, the line counter and ".".
  bool fail(const char* text) {
    add_log_message_num(s_.name, text, "", "", line_, ".");
    return false;
  }

  bool store(int16_t type, int16_t value) {
    // The array's size came from an estimate, so a text with more tokens fails here with a log
    // line instead of writing past the end.
    if (next_ >= s_.token_count) return fail(" internal error: Token stack overflow in ");
    s_.tokens[next_++] = {type, line_, value};
    prev_type_ = type;
    return true;
  }

  bool punctuation(char c) {
    int16_t type;
    switch (c) {
      case '(':
        type = kTokenOpenParen;
        break;
      case ')':
        type = kTokenCloseParen;
        break;
      case ',':
        type = kTokenComma;
        break;
      case ';':
        type = kTokenSemicolon;
        break;
      case '{':
        type = kTokenOpenBrace;
        break;
      case '}':
        type = kTokenCloseBrace;
        break;
      default:
        return fail(" script failure: Invalid symbol in line ");
    }
    ++p_;
    // A ";" closes the whole declaration, a "," only the current variable's starting values, so
    // another name can follow under the same type word.
    if (type == kTokenSemicolon) {
      declaring_ = false;
      init_type_ = 0;
    } else if (type == kTokenComma && declaring_) {
      init_type_ = 0;
    }
    return store(type, 0);
  }

  bool number() {
    const bool negative = *p_ == '-';
    if (negative) ++p_;
    const char* start = p_;
    while (is_digit(*p_)) ++p_;
    int16_t value = cut16(convert_digits(std::string_view(start, p_ - start)));
    if (negative) value = cut16(-static_cast<int32_t>(value));
    return number_token(value);
  }

  // Stores a number (or named constant) and gives it to the variable being declared.
  bool number_token(int16_t value) {
    if (declaring_ && init_type_ != 0) {
      if (init_type_ == kTokenIntVar) {
        s_.int_values[init_slot_] = value;
      } else if (init_type_ == kTokenLocVar) {
        // In "v = 3 4" the first number follows "=" and sets part 0; the second follows a number
        // and sets part 1. A comma between them would end the starting values instead.
        s_.loc_value[prev_type_ == kTokenNumber ? 1 : 0] = value;
      } else {
        // Reached by a number given to a string variable. The run goes on, but
        // tokenize_script_buffer asks noted() afterwards and passes the answer on to the program.
        add_log_message_num(s_.name, " internal error: Bad initialization in ", "", "", line_, ".");
        noted_ = true;
      }
    }
    return store(kTokenNumber, value);
  }

  bool op() {
    const char* start = p_;
    while (is_operator_char(*p_)) ++p_;
    // The longest run of operator characters is taken as one operator, so "=-1" begins with "=-"
    // rather than with "=" and the number -1.
    const std::string_view text(start, p_ - start);
    if (text.size() > 2) return fail(" script failure: Overlong operator in line ");
    // The index becomes the token's value, and operator_precedence looks it up in the same table.
    const int index = find_keyword(kOperators, text);
    if (index >= 0) return store(kTokenOperator, static_cast<int16_t>(index));
    if (text == "=") return store(kTokenAssign, 0);
    add_log_message_num(s_.name, " script failure: Invalid operator ", " in line ", "", line_, ".");
    return false;
  }

  bool string_literal() {
    const char* start = p_ + 1;
    const char* end = start;
    while (*end != '"' && *end != 0 && end - start <= kScriptMaxStringLength) ++end;
    // The scan stops by itself one character past the limit, so a missing quote does not run
    // through the whole file; a text of exactly kScriptMaxStringLength characters still passes.
    const size_t length = end - start;
    if (*end != '"' || length > kScriptMaxStringLength)
      return fail(" script failure: Overlong or unending string in line ");
    p_ = end + 1;
    if (declaring_ && init_type_ == kTokenStringVar) {
      // The starting text of the string variable: it takes no string slot.
      if (!s_.string_value && !(s_.string_value = copy_text(start, length))) return fail_memory();
      return true;
    }
    int slot = 0;
    while (slot < kScriptStrings && s_.strings[slot]) ++slot;
    if (slot == kScriptStrings) return fail(" script failure: Too many strings in line ");
    if (!(s_.strings[slot] = copy_text(start, length))) return fail_memory();
    return store(kTokenString, static_cast<int16_t>(slot));
  }

  bool fail_memory() {
    add_log_message("Failed to allocate script memory.", kLogOrdinary);
    return false;
  }

  bool identifier() {
    const char* start = p_;
    while (is_identifier_char(*p_)) ++p_;
    const std::string_view name(start, p_ - start);
    if (name.size() > kScriptMaxIdentifierLength)
      return fail(" script failure: Token longer than max length in line ");
    int16_t type = 0, value = 0;
    // Known names win over a declaration. After a reload an old integer variable is found here,
    // declare is skipped and init_type_ stays 0, so the variable keeps its value and the starting
    // number is merely stored as a token.
    if (!lookup(name, type, value)) {
      if (declaring_) return declare(name);
      const std::string text(name);
      add_log_message_num(s_.name, " script failure: Invalid identifier ", text.c_str(),
                          " in line ", line_, ".");
      return false;
    }
    if (type == kTokenNumber) return number_token(value);
    if (type == kTokenVarType) {
      declaring_ = true;
      declared_type_ = value;
      init_type_ = 0;
    }
    return store(type, value);
  }

  // The keyword tables in their lookup order; the first that holds the name decides.
  bool lookup(std::string_view name, int16_t& type, int16_t& value) const {
    // Data scripts get the three field tables but no procedures, functions with parameters or
    // location functions, so those names are unknown to them.
    const bool data_script = s_.kind == kScriptData;
    auto hit = [&](int index, int16_t token_type) {
      if (index < 0) return false;
      type = token_type;
      value = static_cast<int16_t>(index);
      return true;
    };
    if (hit(find_keyword(kBlockKeywords, name), kTokenBlock)) return true;
    if (data_script && (hit(find_keyword(kDataFields, name), kTokenDataField) ||
                        hit(find_keyword(kArrayFields, name), kTokenArrayField) ||
                        hit(find_keyword(kStringFields, name), kTokenStringField)))
      return true;
    if (hit(find_keyword(kVariableTypes, name), kTokenVarType)) return true;
    // Free slots hold an empty name, which an identifier, at least one character long, cannot
    // match.
    for (int i = 0; i < kScriptIntVars; ++i)
      if (name == s_.int_names[i]) return hit(i, kTokenIntVar);
    if (name == s_.loc_name) return hit(0, kTokenLocVar);
    if (name == s_.string_name) return hit(0, kTokenStringVar);
    const int constant = find_keyword(kNamedConstants, name);
    if (constant >= 0) {
      type = kTokenNumber;
      value = kNamedConstants[constant].value;
      return true;
    }
    if (!data_script && hit(find_keyword(kProcedures, name), kTokenProcedure)) return true;
    if (hit(find_keyword(kNoParamFunctions, name), kTokenNoParam)) return true;
    if (!data_script && hit(find_keyword(kUnaryFunctions, name), kTokenUnary)) return true;
    if (hit(find_keyword(kControlWords, name), kTokenControl)) return true;
    if (data_script) return false;
    return hit(find_keyword(kBinaryFunctions, name), kTokenBinary) ||
           hit(find_keyword(kTrinaryFunctions, name), kTokenTrinary) ||
           hit(find_keyword(kLocationFunctions, name), kTokenNoParam);
  }

  // A new variable of the type named by the declaration's type word.
  bool declare(std::string_view name) {
    if (name.size() > kScriptVarMaxNameLength)
      return fail(" script failure: Variable name too long in line ");
    char* slot_name = nullptr;
    int16_t type, slot = 0;
    // Type word value 2 is the string variable and 3 the location, one of each per script; other
    // values take the first free integer slot. slot_name stays null when no place is left.
    if (declared_type_ == 2) {
      type = kTokenStringVar;
      if (!s_.string_name[0]) slot_name = s_.string_name;
    } else if (declared_type_ == 3) {
      type = kTokenLocVar;
      if (!s_.loc_name[0]) slot_name = s_.loc_name;
    } else {
      type = kTokenIntVar;
      while (slot < kScriptIntVars && s_.int_names[slot][0]) ++slot;
      if (slot < kScriptIntVars) slot_name = s_.int_names[slot];
    }
    if (!slot_name) return fail(" script failure: Too many variables defined in line ");
    std::memcpy(slot_name, name.data(), name.size());
    slot_name[name.size()] = 0;
    init_type_ = type;
    init_slot_ = slot;
    return store(type, slot);
  }

  script_object& s_;
  const char* p_;
  int16_t line_ = 1;
  int32_t next_ = 0;
  int16_t prev_type_ = 0;      // type of the last stored token
  bool declaring_ = false;     // between a variable type word and ";"
  int16_t declared_type_ = 0;  // that word's value
  int16_t init_type_ = 0;      // the variable taking starting values (token type), 0 none
  int16_t init_slot_ = 0;
  bool noted_ = false;
};

}  // namespace

bool read_script_text(const char* name, char*& text, int32_t& size, bool& out_of_memory) {
  text = nullptr;
  size = 0;
  out_of_memory = false;
  std::string path;
  if (!script_path(name, path)) return false;
  FILE* file = kit::open_file(path, "rb");
  if (!file) return false;
  long length = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) length = std::ftell(file);
  if (length < 0 || length > INT32_MAX - 25 || std::fseek(file, 0, SEEK_SET) != 0) {
    std::fclose(file);
    return false;
  }
  // The 25 extra bytes are zeroed below, which closes the text and keeps a look one character
  // ahead inside the buffer. The caller owns it on success; on failure text is null.
  text = new (std::nothrow) char[length + 25];
  if (!text) {
    std::fclose(file);
    out_of_memory = true;
    return false;
  }
  const size_t got = length > 0 ? std::fread(text, 1, static_cast<size_t>(length), file) : 0;
  std::fclose(file);
  if (got != static_cast<size_t>(length)) {
    delete[] text;
    text = nullptr;
    return false;
  }
  std::memset(text + length, 0, 25);
  size = static_cast<int32_t>(length);
  return true;
}

void prepare_script_text(char* text) {
  // Comments become blanks and line breaks stay, so the line numbers counted later still fit the
  // file.
  for (char* p = text; *p; ++p) {
    if (p[0] == '/' && p[1] == '/')
      for (; *p && *p != '\r' && *p != '\n'; ++p) *p = ' ';
    // The inner loop may have stopped on the closing zero; without this test ++p would step over
    // it.
    if (!*p) break;
  }
  // Lowercasing outside quotes makes words case-insensitive, variable names included, while
  // literals keep their case.
  bool quoted = false;
  for (char* p = text; *p; ++p) {
    if (*p == '"')
      quoted = !quoted;
    else if (!quoted && *p >= 'A' && *p <= 'Z')
      *p = static_cast<char>(*p - 'A' + 'a');
  }
}

int32_t estimate_token_count(const char* text) {
  if (!*text) return 0;
  int32_t count = 0;
  int current = -1;  // none yet
  bool quoted = false;
  // "a = 10;" counts 4: the name, "=", the number and ";". The spare 20 make it 24, and
  // tokenize_script_buffer adds 2 more.
  for (const char* p = text; *p; ++p) {
    const char c = *p;
    if (c == '"') quoted = !quoted;
    int cls;
    if ((c == ' ' && !quoted) || c == '\t' || c == '\r') {
      current = 0;
      continue;
    }
    if (quoted && (c == ' ' || c == ',' || c == '.'))
      cls = 1;
    else if (is_letter(c) || c == '_')
      cls = 1;
    else if (is_digit(c))
      cls = 2;
    else
      cls = 3;
    if (cls != current || cls == 3) ++count;
    current = cls;
  }
  return count + 20;
}

// The script needs its token array, token_count and kind set beforehand, and a text already put
// through prepare_script_text; tokenize_script_buffer sees to both itself.
bool tokenize_script_text(script_object& script, const char* text) {
  return Tokenizer(script, text).run();
}

namespace {

// Whether the script has no variables of its own yet, so that tokenizing its file gives what it
// gave every other fresh script.
bool fresh_script(const script_object& script) {
  if (script.loc_name[0] != 0 || script.loc_value[0] != 0 || script.loc_value[1] != 0)
    return false;
  for (int i = 0; i < kScriptIntVars; ++i)
    if (script.int_names[i][0] != 0 || script.int_values[i] != 0) return false;
  return true;
}

}  // namespace

bool load_script(script_object& script, const char* name, int16_t kind) {
  // Done before the name check, so a refused name also leaves the script empty. kind then stays
  // kScriptNone until tokenizing starts.
  clear_script(script);
  script.kind = kScriptNone;
  const size_t length = name ? std::strlen(name) : 0;
  if (length == 0 || length > kScriptMaxNameLength) {
    add_log_message("Script name empty or too long.", kLogOrdinary);
    return false;
  }
  std::memcpy(script.name, name, length + 1);

  // Runnable scripts are loaded again and again (each creature of a town loads its script);
  // the other kinds are read once and kept while they are used.
  const bool fresh = kind != kScriptData && kind != kScriptTextLibrary &&
                     kind != kScriptDialogue && fresh_script(script);
  if (fresh) {
    script_program* program = find_cached_script_program(name, kind);
    if (program != nullptr && adopt_script_program(script, *program)) return true;
  }

  char* text = nullptr;
  int32_t size = 0;
  bool out_of_memory = false;
  if (!read_script_text(name, text, size, out_of_memory)) {
    if (out_of_memory) {
      add_log_message("Failed to allocate script memory.", kLogOrdinary);
    } else {
      char line[kLogLineBytes];
      std::snprintf(line, sizeof line, "Failed to load script text (%s).", name);
      add_log_message(line, kLogOrdinary);
    }
    return false;
  }
  const bool ok = tokenize_script_buffer(script, text, kind);
  delete[] text;
  // A load that logged a note is not cached: an adopted program skips the tokenizer, so later
  // loads would no longer show the message.
  if (ok && fresh && script.program != nullptr && script.program->quiet_load)
    cache_script_program(name, kind, *script.program);
  return ok;
}

bool tokenize_script_buffer(script_object& script, char* text, int16_t kind) {
  prepare_script_text(text);
  const int32_t count = estimate_token_count(text) + 2;
  script.tokens = new (std::nothrow) script_token[count]();
  if (!script.tokens) {
    add_log_message("Failed to allocate memory for token list.", kLogOrdinary);
    return false;
  }
  // Both are set before the run because store checks against token_count and lookup asks for the
  // kind.
  script.token_count = count;
  script.kind = kind;
  Tokenizer tokenizer(script, text);
  if (tokenizer.run()) {
    make_script_program(script, !tokenizer.noted());
    return true;
  }
  // Strings read before the failure stay in script.strings and are freed by the next clear_script.
  delete[] script.tokens;
  script.tokens = nullptr;
  script.token_count = 0;
  return false;
}

bool script_file_exists(const char* name) {
  std::string path;
  if (!name || !script_path(name, path)) return false;
  FILE* file = kit::open_file(path, "rb");
  if (!file) return false;
  std::fclose(file);
  return true;
}
