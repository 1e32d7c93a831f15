// Text libraries: the numbered string tables the scripts, screens and encounters show. A library
// is a script-syntax file of entries N = "text"; read on first use and kept (strings only) until
// the script hosts free it. An underscore in a stored text stands for a double quote.
#pragma once

#include <cstdint>

struct script_object;

inline constexpr int kTextLibraries = 100;
inline constexpr int kLibraryStrings = 620;
inline constexpr int kTextStringBytes = 512;  // the least size of a get_text_string buffer

// Per library: null when not loaded, else an array of kLibraryStrings heap strings (null = no
// text), owned by the table.
extern char** g_text_libraries[kTextLibraries];

// Loads library 0..99 once; true when it is loaded (already or now). A failure logs why and
// keeps nothing, so the next request tries again.
bool load_text_library(int16_t library);
// Reads the entries of a loaded text-library script into strings (kLibraryStrings entries,
// null where nothing is stored yet). False, after a log line, on the first malformed entry.
bool parse_text_library(script_object& script, char** strings);
// String 0..619 of library 0..99 into out (at least kTextStringBytes bytes) with every "_"
// turned into a double quote; empty on any failure or when the string has no text.
void get_text_string(int16_t library, int16_t string, char* out);
// Copies text into out (kTextStringBytes at least; longer texts are cut) with every "_" turned
// into a double quote.
void copy_text_with_quotes(const char* text, char* out);
// Deletes the strings of one library (0..99, others ignored) or of all 100.
void free_text_library(int16_t library);
void free_text_libraries();
