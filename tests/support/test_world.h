// The test-world fixture: each test gets a temporary HOME, a temporary working folder holding
// its own "Quellan 3 Files" data folder, and a seeded generator, so a test states only what it
// is about and nothing leaks into the next. ctest runs each test in its own process, so the
// game's static tables start clean; tests that need a table in a known state reset it here.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace qtest {

class TestWorld : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The temporary folder that is the current directory during the test.
  const std::filesystem::path& run_dir() const { return run_dir_; }
  // The temporary HOME.
  const std::filesystem::path& home_dir() const { return home_dir_; }
  // run_dir()/"Quellan 3 Files": empty (with a "Scripts" folder) unless use_sample_data().
  std::filesystem::path data_dir() const;

  // Replaces the empty data folder by the sample world's generated one (read-only use).
  void use_sample_data();
  // Writes a file below the data folder (making its folders), e.g. "Scripts/q3floorster.txt".
  void write_data_file(const std::string& relative, const std::string& bytes);

  // Seeds the game's generator (SetUp seeds it with 1).
  void seed(unsigned value);

 private:
  std::filesystem::path root_, run_dir_, home_dir_, old_cwd_;
  std::string old_home_;
  bool had_home_ = false;
};

// Every line in the message log, oldest first (at most its 60).
std::vector<std::string> log_lines();
// Whether one of those lines is exactly the text.
bool logged(const std::string& text);
// The text lines of the dialog window (encounters and conversations) that are not empty, top
// first.
std::vector<std::string> dialog_lines();

// The sample world's data folder made by the build.
std::filesystem::path sample_data_dir();
// The project's source folder (for fixtures kept beside the tests).
std::filesystem::path source_dir();

}  // namespace qtest
