/*
 * Moves each test into a fresh temporary tree and back out again. SetUp makes the tree, points
 * HOME into it, enters its run folder and seeds the generator; TearDown restores the old folder
 * and HOME before it deletes the tree. The free functions copy the game's log and dialog tables
 * into strings that tests can compare.
 */
#include "support/test_world.h"

#include <cstdlib>
#include <fstream>

#include "platform/platform.h"
#include "ui/encounter_window.h"
#include "ui/message_log.h"

namespace fs = std::filesystem;

namespace qtest {

fs::path sample_data_dir() { return fs::path(QUELLAN_SAMPLE_DATA_DIR); }
fs::path source_dir() { return fs::path(QUELLAN_SOURCE_DIR); }

void TestWorld::SetUp() {
  // mkdtemp writes the final name over the X's, so it needs this writable string, not a temporary.
  std::string pattern = (fs::temp_directory_path() / "quellan-test-XXXXXX").string();
  char* made = mkdtemp(pattern.data());
  ASSERT_NE(made, nullptr);
  root_ = made;
  run_dir_ = root_ / "run";
  home_dir_ = root_ / "home";
  fs::create_directories(run_dir_ / "Quellan 3 Files" / "Scripts");
  fs::create_directories(home_dir_);

  // Copied before setenv below, which may invalidate the pointer. had_home_ keeps an unset HOME
  // apart from an empty one.
  if (const char* home = std::getenv("HOME")) {
    had_home_ = true;
    old_home_ = home;
  }
  setenv("HOME", home_dir_.c_str(), 1);
  unsetenv("XDG_DATA_HOME");
  unsetenv("XDG_CONFIG_HOME");
  unsetenv("XDG_DOCUMENTS_DIR");

  old_cwd_ = fs::current_path();
  fs::current_path(run_dir_);
  seed(1);
}

static void restore_process_state(const fs::path& old_cwd, bool had_home, const std::string& old_home) {
  std::error_code ec;
  fs::current_path(old_cwd, ec);
  if (had_home) {
    setenv("HOME", old_home.c_str(), 1);
  } else {
    unsetenv("HOME");
  }
}

void TestWorld::TearDown() {
  restore_process_state(old_cwd_, had_home_, old_home_);
  std::error_code ec;
  // The sample data folder is linked, never copied: remove the link, not what it points to.
  fs::remove_all(root_, ec);
}

fs::path TestWorld::data_dir() const { return run_dir_ / "Quellan 3 Files"; }

void TestWorld::use_sample_data() {
  // The folder made by SetUp must go first, since a link cannot be created over an existing name.
  fs::remove_all(data_dir());
  ASSERT_TRUE(fs::is_directory(sample_data_dir())) << "sample data folder not built";
  fs::create_directory_symlink(sample_data_dir(), data_dir());
}

void TestWorld::write_data_file(const std::string& relative, const std::string& bytes) {
  fs::path target = data_dir() / relative;
  fs::create_directories(target.parent_path());
  std::ofstream out(target, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << "cannot write " << target;
}

void TestWorld::seed(unsigned value) { kit::srand_classic(value); }

std::vector<std::string> log_lines() {
  std::vector<std::string> lines;
  for (int i = 0; i < kLogLines; ++i) {
    // The log is a ring whose next slot to write holds the oldest line: with g_log_next at 5 the
    // order is 5 to 59, then 0 to 4.
    const char* line = g_log_lines[(g_log_next + i) % kLogLines];
    if (line[0]) lines.emplace_back(line);
  }
  return lines;
}

bool logged(const std::string& text) {
  for (const std::string& line : log_lines())
    if (line == text) return true;
  return false;
}

std::vector<std::string> dialog_lines() {
  std::vector<std::string> lines;
  for (const auto& line : g_dialog_lines)
    if (line[0]) lines.emplace_back(line);
  return lines;
}

}  // namespace qtest
