// Text libraries read from files in the test world's Scripts folder: loading on first use, the
// library and string ranges, malformed entries, the zone libraries and freeing.
#include "script/text_libraries.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "script_test_support.h"
#include "world/scenario_file.h"

namespace {

// Each request runs from text() through get_text_string, which loads a library into the global
// g_text_libraries on first use and answers from there afterwards. The fixture writes its script
// files first, asks for strings, then checks the answers, the log and the table. TearDown frees
// the libraries before the base world goes, because the table is shared and one test's strings
// would otherwise answer the next test's requests.
class TextLibraries : public qtest::ScriptWorld {
 protected:
  void TearDown() override {
    free_text_libraries();
    qtest::ScriptWorld::TearDown();
  }
  void write_script(const std::string& name, const std::string& text) {
    write_data_file("Scripts/" + name, text);
  }
  std::string text(int16_t library, int16_t string) {
    char out[kTextStringBytes];
    // The buffer starts full of 'x' so that a call which wrote nothing could not pass for an empty
    // answer. The getter has to end the string itself on every path, failures included, or
    // building the result would read past the array.
    std::memset(out, 'x', sizeof out);
    get_text_string(library, string, out);
    return out;
  }
};

TEST_F(TextLibraries, ReadsNumberedStringsAndLeavesGapsEmpty) {
  write_script("textskills.txt",
               "// skills\nbegintextlibrary;\n0 = \"Strength\";\n2 = \"Say _hello_ to him\";\n"
               "619 = \"Last\";\n7 = \"\";\n");
  EXPECT_EQ(text(3, 0), "Strength");
  EXPECT_EQ(text(3, 1), "");  // a number the file never gives
  // Underscores in the file come back as double quotes, which is how a text can hold a quote
  // without ending its own literal.
  EXPECT_EQ(text(3, 2), "Say \"hello\" to him");
  EXPECT_EQ(text(3, 7), "");  // an empty text stores nothing
  EXPECT_EQ(text(3, 619), "Last");
  EXPECT_TRUE(log_lines().empty());
  ASSERT_NE(g_text_libraries[3], nullptr);
  // A skipped number and an empty text both leave a null entry in a library that is loaded, so
  // code reading the table directly must test for null.
  EXPECT_EQ(g_text_libraries[3][1], nullptr);
  EXPECT_EQ(g_text_libraries[3][7], nullptr);
}

TEST_F(TextLibraries, LoadsOnceAndReadsAgainAfterFreeing) {
  write_script("textskills.txt", "begintextlibrary; 0 = \"old\";");
  EXPECT_EQ(text(3, 0), "old");
  write_script("textskills.txt", "begintextlibrary; 0 = \"new\";");
  // The changed file goes unnoticed because library 3 is still in memory.
  EXPECT_EQ(text(3, 0), "old");
  // Freeing also sets the table entry back to null, and that null makes the next request read the
  // file again.
  free_text_library(3);
  EXPECT_EQ(g_text_libraries[3], nullptr);
  EXPECT_EQ(text(3, 0), "new");
  free_text_libraries();
  for (char** library : g_text_libraries) EXPECT_EQ(library, nullptr);
}

TEST_F(TextLibraries, StringNumberOutOfRangeLoadsNothing) {
  write_script("textskills.txt", "begintextlibrary; 0 = \"a\";");
  // The string number is checked before any file is read. 619 is the highest number, so 620 and -1
  // are refused, and the table entry stays null although the file is good.
  EXPECT_EQ(text(3, 620), "");
  EXPECT_EQ(text(3, -1), "");
  EXPECT_EQ(log_lines(), std::vector<std::string>(2, "Error: Text string out of range."));
  EXPECT_EQ(g_text_libraries[3], nullptr);
}

TEST_F(TextLibraries, LibraryNumbersWithoutAFileAnswerEmptyEveryTime) {
  // 13 lies inside the library range but has no file name, while 100 and -1 lie outside it, hence
  // the two messages. The failure is not remembered, so asking twice logs twice.
  EXPECT_EQ(text(13, 0), "");
  EXPECT_EQ(text(13, 0), "");
  EXPECT_EQ(text(100, 0), "");
  EXPECT_EQ(text(-1, 0), "");
  EXPECT_EQ(log_lines(), (std::vector<std::string>{
                             "Error: Tried to load non-existant text library.",
                             "Error: Tried to load non-existant text library.",
                             "Error: Tried to load text library out of range.",
                             "Error: Tried to load text library out of range.",
                         }));
}

TEST_F(TextLibraries, MissingFileIsLoggedOnEveryRequest) {
  EXPECT_EQ(text(16, 0), "");
  // Another string of the same library tries the file again, since a failed load leaves no mark.
  EXPECT_EQ(text(16, 1), "");
  EXPECT_EQ(log_lines(), std::vector<std::string>(2, "Failed to load script text (textquests.txt)."));
}

TEST_F(TextLibraries, TooLongStringFailsTheWholeLibrary) {
  write_script("textdocs.txt",
               "begintextlibrary;\n0 = \"fine\";\n1 = \"" + std::string(511, 'a') + "\";\n");
  EXPECT_EQ(text(10, 0), "");
  EXPECT_EQ(log_lines(),
            std::vector<std::string>{
                "textdocs.txt script failure: Overlong or unending string in line 3."});
  EXPECT_EQ(g_text_libraries[10], nullptr);
}

TEST_F(TextLibraries, LongestStringComesBackWhole) {
  // 510 characters plus the ending zero must fit in kTextStringBytes, the size of the buffer that
  // text() hands over.
  const std::string longest(510, 'b');
  write_script("textdocs.txt", "begintextlibrary; 4 = \"" + longest + "\";");
  EXPECT_EQ(text(10, 4), longest);
}

// Library files that fail while being read: the message, and nothing kept.
struct broken_case {
  const char* name;
  const char* text;
  const char* message;
};

class BrokenLibrary : public TextLibraries, public ::testing::WithParamInterface<broken_case> {};

// Library 9 is the one read from texthints.txt, so every case goes through that file. Comparing
// the whole log shows that reading stops at the first failure.
TEST_P(BrokenLibrary, LogsOnceAndKeepsNothing) {
  write_script("texthints.txt", GetParam().text);
  EXPECT_EQ(text(9, 0), "");
  EXPECT_EQ(log_lines(), std::vector<std::string>{GetParam().message});
  EXPECT_EQ(g_text_libraries[9], nullptr);
}

const broken_case kBrokenCases[] = {
    {"NumberOutOfRange", "begintextlibrary;\n0 = \"a\";\n620 = \"b\";",
     "Text library error: String # out of range in line 3."},
    {"Duplicate", "begintextlibrary;\n5 = \"a\";\n5 = \"b\";",
     "Text library error: Duplicate string in line 3."},
    {"MissingAssign", "begintextlibrary;\n5 \"a\" ; ;",
     "Text library error: Missing '=' in line 2."},
    {"MissingString", "begintextlibrary;\n5 = 6 ;",
     "Text library error: Missing string in line 2."},
    {"MissingSemicolon", "begintextlibrary;\n5 = \"a\"\n6 = \"b\";",
     "Text library error: Missing semicolon in line 3."},
    {"UnexpectedEnd", "begintextlibrary;\n5 = \"a\";\n6 = \"b\"",
     "Text library error: Unexpected EOF in line 3."},
    {"BadHeader", "beginzonescript;\n0 = \"a\";",
     "texthints.txt Error: Text library script bad header.."},
    {"EmptyFile", "", "texthints.txt Error: Text library script bad header.."},
    {"TokenizerFailure", "begintextlibrary; 0 = \"a\" $;",
     "texthints.txt script failure: Invalid symbol in line 1."},
};

INSTANTIATE_TEST_SUITE_P(Files, BrokenLibrary, ::testing::ValuesIn(kBrokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An entry begins at a number, and other tokens are skipped until one turns up. They must still be
// valid tokens, or the tokenizer would refuse the file first.
TEST_F(TextLibraries, OtherTokensBetweenEntriesArePassedOver) {
  write_script("textquests.txt",
               "begintextlibrary; tag ; \"loose\" ; 3 = \"three\"; ( ) 4 = \"four\";");
  EXPECT_EQ(text(16, 3), "three");
  EXPECT_EQ(text(16, 4), "four");
  EXPECT_TRUE(log_lines().empty());
}

TEST_F(TextLibraries, NumberedRunsAndZoneLibrariesFindTheirFiles) {
  write_script("textts5.txt", "begintextlibrary; 0 = \"town set 5\";");
  write_script("textout8.txt", "begintextlibrary; 0 = \"outdoor 8\";");
  write_script("textdlgspecs.txt", "begintextlibrary; 0 = \"specs\";");
  write_script("fentxt.txt", "begintextlibrary; 0 = \"the fen\";");
  write_script("haventxt.txt", "begintextlibrary; 0 = \"Haven\";");
  // Window slot (column 2, row 1) is library 90 + 1 x 3 + 2.
  outdoor_section_record& slot = g_outdoor_sections[2 * 3 + 1];
  // The array runs column by column, so column 2, row 1 is index 7, while library numbers run row
  // by row and give 95. Mixing up the two orders would pick another section's file.
  reset_outdoor_section(slot);
  slot.section_x = 4;
  slot.section_y = 4;
  std::strcpy(slot.script_name, "fen");
  // Library 99 belongs to the current town: "haven" plus "txt.txt" gives haventxt.txt, the same
  // pattern that turns "fen" into fentxt.txt.
  std::strcpy(g_town.script_name, "haven");
  EXPECT_EQ(text(57, 0), "town set 5");
  EXPECT_EQ(text(88, 0), "outdoor 8");
  EXPECT_EQ(text(74, 0), "specs");
  EXPECT_EQ(text(95, 0), "the fen");
  EXPECT_EQ(text(99, 0), "Haven");
  EXPECT_TRUE(log_lines().empty());
}

TEST_F(TextLibraries, EmptyWindowSlotHasNoLibrary) {
  for (outdoor_section_record& slot : g_outdoor_sections) reset_outdoor_section(slot);
  // 90 and 98 are the first and last of the nine window slots.
  EXPECT_EQ(text(90, 0), "");
  EXPECT_EQ(text(98, 0), "");
  EXPECT_EQ(log_lines(), std::vector<std::string>(
                             2, "Error: Tried to load non-existent outdoor section library."));
}

TEST_F(TextLibraries, SampleWorldLibrariesAllRead) {
  use_sample_data();
  for (int16_t library : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 17, 19, 21, 22, 23, 24, 52,
                          73, 74, 80, 88}) {
    EXPECT_TRUE(load_text_library(library)) << library;
  }
  // The message after << is evaluated only when the check fails, so front() is never called on an
  // empty log.
  EXPECT_TRUE(log_lines().empty()) << log_lines().front();
}

}  // namespace
