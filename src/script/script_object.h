// Script files: reading a script from the Scripts folder, cleaning its text and turning it into
// the token array every reader of scripts walks (interpreter, dialogue, text libraries and the
// definition parser). Variable declarations are settled here, while tokenizing.
#pragma once

#include <cstdint>

struct script_program;

// One token. The array is sized by an estimate; entries past the last real token have type 0.
struct script_token {
  int16_t type;   // kToken* below; 0 unused
  int16_t line;   // the line counter when the token was stored
  int16_t value;  // by type: a table index, a number, a variable or string slot
};
static_assert(sizeof(script_token) == 6);

enum script_token_type : int16_t {
  kTokenUnused = 0,
  kTokenBlock = 1,     // index in kBlockKeywords
  kTokenControl = 2,   // 0 if, 1 while, 2 else
  kTokenUnary = 10,    // index in kUnaryFunctions
  kTokenBinary = 11,   // index in kBinaryFunctions
  kTokenTrinary = 12,  // index in kTrinaryFunctions
  kTokenNoParam = 13,  // index in kNoParamFunctions, or in kLocationFunctions
  kTokenNumber = 17,   // the value (named constants included)
  kTokenOpenParen = 18,
  kTokenCloseParen = 19,
  kTokenComma = 20,
  kTokenIntVar = 22,     // slot 0..9
  kTokenLocVar = 23,     // slot 0
  kTokenStringVar = 24,  // slot 0
  kTokenProcedure = 30,  // index in kProcedures
  kTokenOperator = 32,   // index in kOperators
  kTokenAssign = 40,
  kTokenSemicolon = 41,
  kTokenOpenBrace = 42,
  kTokenCloseBrace = 43,
  kTokenDataField = 44,    // index in kDataFields (definition scripts only)
  kTokenArrayField = 45,   // index in kArrayFields
  kTokenStringField = 46,  // index in kStringFields
  kTokenString = 47,       // string slot 0..999
  kTokenVarType = 48,      // 0 short, 1 int, 2 string, 3 location
};

enum script_kind : int16_t {
  kScriptNone = -1,
  kScriptData = 0,  // the definition scripts
  kScriptDialogue = 1,
  kScriptCreature = 2,
  kScriptObject = 3,
  kScriptTown = 4,
  kScriptTextLibrary = 5,
  kScriptSection = 6,
};

inline constexpr int kScriptNameBytes = 26;
inline constexpr int kScriptMaxNameLength = 24;  // ".txt" included
inline constexpr int kScriptIntVars = 10;
inline constexpr int kScriptVarNameBytes = 15;
inline constexpr int kScriptVarMaxNameLength = 13;
inline constexpr int kScriptStrings = 1000;
inline constexpr int kScriptMaxStringLength = 510;
inline constexpr int kScriptMaxIdentifierLength = 29;

// One loaded script. Created by the script hosts, one owner each; it owns its string variable's
// text, and its token array and string literals either itself or, once loaded, through the
// program it shares with every script of the same file (free_script releases them).
struct script_object {
  char name[kScriptNameBytes];  // the file name, ".txt" included
  int16_t kind;                 // script_kind
  script_token* tokens;         // owned; null when not loaded
  int32_t token_count;          // entries in tokens (the estimate + 2, not the real tokens)
  int16_t error;                // set by a run-time error: never run again until reloaded
  int16_t owner;                // slot, town, section y * 9 + x, library number; -1 dialogue
  char int_names[kScriptIntVars][kScriptVarNameBytes];  // empty = free
  int16_t int_values[kScriptIntVars];
  char loc_name[kScriptVarNameBytes];
  int32_t loc_value[2];  // x, y
  char string_name[kScriptVarNameBytes];
  char* string_value;             // owned, null when none
  char* strings[kScriptStrings];  // string literals by slot, null = free
  script_program* program;        // the shared tokens and strings; null when the object owns them
  // A procedure can free every script while one of them runs it (back to the title, a town
  // entered): a script let go during its own run is only marked, its state ends after that
  // procedure, and the outermost run deletes it.
  int16_t runs;  // runs of its code under way (nested runs count each)
  bool dropped;  // let go during a run
};

// Kind -1, no tokens, no strings, variables empty; the owner is left for the host.
void init_script(script_object& script);
// Frees the strings, the tokens and the string variable (its name emptied), or lets go of the
// program that holds them; clears the error. The integer and location variables stay.
void clear_script(script_object& script);
// A new object, init_script'ed; null when memory is short.
script_object* new_script();
// clear_script, then deletes the object; while the script's code runs, only marks it dropped
// (its run ends and deletes it). Null is allowed.
void free_script(script_object* script);

// Reads "Scripts\<name>" of the data folder into a new NUL-terminated buffer of its size + 25
// bytes (owned by the caller, delete[]). The name must stay inside the Scripts folder. False
// when the file cannot be opened or read, or memory is short (`out_of_memory` set then).
bool read_script_text(const char* name, char*& text, int32_t& size, bool& out_of_memory);
// Blanks "//" comments up to the line end (quotes are not looked at) and lowers letters outside
// double quotes, in place.
void prepare_script_text(char* text);
// The upper bound on the number of tokens used to size the token array (0 for an empty text).
int32_t estimate_token_count(const char* text);
// Tokenizes an already prepared text into the script (its kind, strings and variables are used
// and filled); the token array must be allocated. Logs and returns false on the first failure.
bool tokenize_script_text(script_object& script, const char* text);
// The back half of load_script for a text already in memory: prepares it (in place), sizes the
// token array and tokenizes. The object must hold no token array; on failure it gets none.
bool tokenize_script_buffer(script_object& script, char* text, int16_t kind);
// Clears the script and loads the named file as the given kind. On failure one message is logged
// and false returned; the object keeps its name and strings but no token array. A fresh script
// (no variables declared yet) shares the program of an earlier load of the same file.
bool load_script(script_object& script, const char* name, int16_t kind);
// Whether "Scripts\<name>" exists in the data folder.
bool script_file_exists(const char* name);
