// Text libraries: read with the script tokenizer into a temporary script object, whose string
// literals are copied out by number; the object itself is freed straight away.
#include "script/text_libraries.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "script/keyword_tables.h"
#include "script/script_object.h"
#include "ui/message_log.h"
#include "world/scenario_file.h"
#include "world/session_state.h"

// Static storage starts as nulls, so each library begins as not loaded. load_text_library fills a
// slot only after a whole file has parsed, and free_text_library sets it back to null.
char** g_text_libraries[kTextLibraries];

namespace {

struct library_file {
  int16_t library;
  const char* file;
};
// The libraries with a fixed file of their own.
constexpr library_file kLibraryFiles[] = {
    {2, "textcheevos.txt"},      {3, "textskills.txt"},       {4, "textdialogs.txt"},
    {5, "textspecitems.txt"},    {6, "textdlogstrs.txt"},     {7, "texttraits.txt"},
    {8, "textstatus.txt"},       {9, "texthints.txt"},        {10, "textdocs.txt"},
    {11, "textdocs2.txt"},       {12, "textspelldescs.txt"},  {14, "textdisciplines.txt"},
    {16, "textquests.txt"},      {17, "textquests2.txt"},     {19, "textplot.txt"},
    {21, "textrewards.txt"},     {22, "textanax.txt"},        {23, "textjournal.txt"},
    {24, "textjobstrs.txt"},     {74, "textdlgspecs.txt"},
};
// Numbered runs: library first + n is file "<prefix>n.txt".
constexpr int16_t kFirstTownSetLibrary = 52;  // textts0 .. textts21
constexpr int16_t kTownSetLibraries = 22;
constexpr int16_t kFirstOutdoorLibrary = 80;  // textout0 .. textout8
constexpr int16_t kOutdoorLibraries = 9;
// The loaded outdoor window's sections (library 90 + row x 3 + column) and the current town
// take their file from their script name.
constexpr int16_t kFirstSectionLibrary = 90;
constexpr int16_t kTownLibrary = 99;
constexpr char kZoneLibrarySuffix[] = "txt.txt";

constexpr int16_t kBlockTextLibrary = block_keyword("begintextlibrary");
// A negative value from the lookup stops the build here, since parse_text_library compares the
// header token with this number.
static_assert(kBlockTextLibrary >= 0);

enum class file_lookup { found, no_file, no_section };

// The file of library n (0..99) into name.
file_lookup library_file_name(int16_t n, char* name, size_t size) {
  for (const library_file& entry : kLibraryFiles) {
    if (entry.library == n) {
      std::snprintf(name, size, "%s", entry.file);
      return file_lookup::found;
    }
  }
  // Covers 52..73, so library 57 reads "textts5.txt"; 74 lies just past the run and comes from the
  // table above.
  if (n >= kFirstTownSetLibrary && n < kFirstTownSetLibrary + kTownSetLibraries) {
    std::snprintf(name, size, "textts%d.txt", n - kFirstTownSetLibrary);
    return file_lookup::found;
  }
  if (n >= kFirstOutdoorLibrary && n < kFirstOutdoorLibrary + kOutdoorLibraries) {
    std::snprintf(name, size, "textout%d.txt", n - kFirstOutdoorLibrary);
    return file_lookup::found;
  }
  const char* script_name = nullptr;
  size_t script_name_size = 0;
  if (n >= kFirstSectionLibrary && n < kTownLibrary) {
    // Splits the number into a grid place: library 95 gives k = 5, which is column 2, row 1.
    const int16_t k = n - kFirstSectionLibrary;
    const outdoor_section_record* section = window_section(k % 3, k / 3);
    if (section == nullptr) return file_lookup::no_section;
    script_name = section->script_name;
    script_name_size = sizeof section->script_name;
  } else if (n == kTownLibrary) {
    script_name = g_town.script_name;
    script_name_size = sizeof g_town.script_name;
  } else {
    // Numbers in no table or run end here, for example 0, 1, 13 or 89.
    return file_lookup::no_file;
  }
  // The name may fill its array with no closing zero, so its length is bounded by the array size
  // and passed as the precision.
  std::snprintf(name, size, "%.*s%s", static_cast<int>(strnlen(script_name, script_name_size)),
                script_name, kZoneLibrarySuffix);
  return file_lookup::found;
}

void delete_strings(char** strings) {
  // Slots without text are null, and delete[] accepts null, so a half-filled array can be released
  // as well. strings itself must not be null.
  for (int i = 0; i < kLibraryStrings; ++i) delete[] strings[i];
  delete[] strings;
}

// A malformed entry: "<text><line>." with kind 0, the script flagged.
bool entry_error(script_object& script, const char* text, int16_t line) {
  add_log_message_num(text, "", "", "", line, ".");
  script.error = 1;
  return false;
}

}  // namespace

bool parse_text_library(script_object& script, char** strings) {
  if (script.error) return false;
  if (script.kind != kScriptTextLibrary || script.tokens == nullptr || script.token_count < 2) {
    add_log_message_num_kind(script.name, " Error: Tried to process invalid text library script.",
                             "", "", -1, ".", kLogRefusal);
    script.error = 1;
    return false;
  }
  const script_token* t = script.tokens;
  if (t[0].type != kTokenBlock || t[0].value != kBlockTextLibrary ||
      t[1].type != kTokenSemicolon) {
    add_log_message_num_kind(script.name, " Error: Text library script bad header.", "", "", -1,
                             ".", kLogRefusal);
    script.error = 1;
    return false;
  }
  // The real tokens end at the first unused entry of the array.
  int32_t end = 2;
  while (end < script.token_count && t[end].type != kTokenUnused) ++end;
  // token_count is the array's allocated size, spare room included, so the walk is bounded by end
  // instead. An entry is four tokens: number, "=", string, ";".
  for (int32_t i = 2; i < end; ++i) {
    if (t[i].type != kTokenNumber) continue;  // anything between entries is passed over
    const int16_t line = t[i].line;
    // The last token of the entry, i + 3, must lie before end: with end = 6 an entry at 2 just
    // fits. Checking this first lets the tests below read ahead without bounds tests of their own.
    if (i + 3 >= end)
      return entry_error(script, "Text library error: Unexpected EOF in line ", line);
    const int16_t n = t[i].value;
    if (n < 0 || n >= kLibraryStrings)
      return entry_error(script, "Text library error: String # out of range in line ", line);
    if (t[i + 1].type != kTokenAssign)
      return entry_error(script, "Text library error: Missing '=' in line ", t[i + 1].line);
    if (t[i + 2].type != kTokenString)
      return entry_error(script, "Text library error: Missing string in line ", t[i + 2].line);
    if (t[i + 3].type != kTokenSemicolon)
      return entry_error(script, "Text library error: Missing semicolon in line ", t[i + 3].line);
    // The null test relies on load_text_library zeroing the array. An earlier entry with an empty
    // text left its slot null, so it does not count as a duplicate.
    if (strings[n] != nullptr)
      return entry_error(script, "Text library error: Duplicate string in line ", line);
    // A string token's value is an index into script.strings, not the text itself.
    const int16_t slot = t[i + 2].value;
    const char* text = slot >= 0 && slot < kScriptStrings ? script.strings[slot] : nullptr;
    if (text != nullptr && text[0] != 0) {
      const size_t length = std::strlen(text);
      // The copy is what outlives the script, whose own strings go when load_text_library frees
      // it.
      strings[n] = new (std::nothrow) char[length + 1];
      if (strings[n] == nullptr) {
        add_log_message("Failed to allocate script memory.", kLogOrdinary);
        script.error = 1;
        return false;
      }
      std::memcpy(strings[n], text, length + 1);
    }
    i += 3;
  }
  return true;
}

bool load_text_library(int16_t library) {
  if (library < 0 || library >= kTextLibraries) {
    add_log_message("Error: Tried to load text library out of range.", kLogRefusal);
    return false;
  }
  // A loaded library is used as it stands. For 90..99 the file name is worked out below at load
  // time, so those slots keep the earlier section's or town's text until they are freed.
  if (g_text_libraries[library] != nullptr) return true;
  char name[64];
  switch (library_file_name(library, name, sizeof name)) {
    case file_lookup::no_file:
      add_log_message("Error: Tried to load non-existant text library.", kLogRefusal);
      return false;
    case file_lookup::no_section:
      add_log_message("Error: Tried to load non-existent outdoor section library.", kLogRefusal);
      return false;
    case file_lookup::found:
      break;
  }
  char** strings = new (std::nothrow) char*[kLibraryStrings]();
  script_object* script = new_script();
  if (strings == nullptr || script == nullptr) {
    add_log_message("Failed to allocate script memory.", kLogOrdinary);
    delete[] strings;
    free_script(script);
    return false;
  }
  script->owner = library;
  // The parse is skipped when the load fails. Either way the script can be freed next, since
  // strings holds copies.
  const bool ok = load_script(*script, name, kScriptTextLibrary) &&
                  parse_text_library(*script, strings);
  free_script(script);
  if (!ok) {
    // Entries read before the failure are thrown away too, so a library is kept whole or not at
    // all.
    delete_strings(strings);
    return false;
  }
  g_text_libraries[library] = strings;
  return true;
}

void get_text_string(int16_t library, int16_t string, char* out) {
  if (out == nullptr) return;
  // Set before the checks, so the early returns below leave out as an empty string.
  out[0] = 0;
  if (string < 0 || string >= kLibraryStrings) {
    add_log_message("Error: Text string out of range.", kLogRefusal);
    return;
  }
  if (!load_text_library(library)) return;
  const char* text = g_text_libraries[library][string];
  if (text != nullptr) copy_text_with_quotes(text, out);
}

void copy_text_with_quotes(const char* text, char* out) {
  int i = 0;
  // The tokenizer ends a literal at the next double quote and knows no escape, so files write "_"
  // where a quote should show. At most 511 characters are copied, which leaves room for the
  // closing zero.
  for (; text[i] && i < kTextStringBytes - 1; ++i) out[i] = text[i] == '_' ? '"' : text[i];
  out[i] = 0;
}

void free_text_library(int16_t library) {
  if (library < 0 || library >= kTextLibraries || g_text_libraries[library] == nullptr) return;
  delete_strings(g_text_libraries[library]);
  g_text_libraries[library] = nullptr;
}

void free_text_libraries() {
  for (int16_t library = 0; library < kTextLibraries; ++library) free_text_library(library);
}

KEEP_LOADED_STATE([] { free_text_libraries(); });
