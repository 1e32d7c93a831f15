// Paths: "\" as "/", the case-insensitive fallback, safe names from data, and the folders.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <utility>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/platform.h"
#include "support/test_world.h"

namespace fs = std::filesystem;

namespace {

class FilesTest : public qtest::TestWorld {};

std::string read_all(FILE* f) {
  std::string text;
  char block[256];
  size_t n;
  while ((n = std::fread(block, 1, sizeof block, f)) > 0) text.append(block, n);
  std::fclose(f);
  return text;
}

TEST_F(FilesTest, ReadingFindsANameIgnoringCase) {
  write_data_file("Scripts/MyTown.TXT", "town");
  const char* spellings[] = {"Quellan 3 Files\\Scripts\\MyTown.TXT", "quellan 3 files\\scripts\\mytown.txt",
                             "QUELLAN 3 FILES/SCRIPTS/MYTOWN.txt"};
  for (const char* path : spellings) {
    SCOPED_TRACE(path);
    EXPECT_TRUE(kit::file_exists(path));
    FILE* f = kit::open_file(path, "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(read_all(f), "town");
  }
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(kit::read_whole_file((run_dir() / "quellan 3 files/scripts/mytown.txt").string(), bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "town");
}

TEST_F(FilesTest, MissingNamesStayMissing) {
  write_data_file("Scripts/a.txt", "a");
  EXPECT_FALSE(kit::file_exists("Quellan 3 Files\\Scripts\\b.txt"));
  EXPECT_EQ(kit::open_file("Quellan 3 Files\\Nowhere\\a.txt", "rb"), nullptr);
  EXPECT_FALSE(kit::file_exists("Quellan 3 Files\\Scripts"));  // a folder is not a file
  std::vector<uint8_t> bytes{1, 2};
  EXPECT_FALSE(kit::read_whole_file("Quellan 3 Files/none", bytes));
  EXPECT_TRUE(bytes.empty());
}

TEST_F(FilesTest, WritingFindsTheFolderIgnoringCaseAndKeepsTheFileName) {
  FILE* f = kit::open_file("quellan 3 files\\SCRIPTS\\New.dat", "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("x", f);
  std::fclose(f);
  EXPECT_TRUE(fs::exists(data_dir() / "Scripts" / "New.dat"));
  EXPECT_EQ(kit::remove_file("Quellan 3 Files\\Scripts\\new.DAT"), 0);
  EXPECT_FALSE(fs::exists(data_dir() / "Scripts" / "New.dat"));
  EXPECT_NE(kit::remove_file("Quellan 3 Files\\Scripts\\new.DAT"), 0);
}

// Reading a file from data reads only what is asked for and only a regular file: a pipe in its
// place must not wait for a writer, a folder is no file.
TEST_F(FilesTest, ReadingTakesOnlyRegularFilesAndStopsAtItsLimit) {
  write_data_file("Saves/long", std::string(100000, 'x'));
  const std::string folder = (data_dir() / "Saves").string();
  std::vector<uint8_t> bytes;
  uint64_t size = 0;
  ASSERT_TRUE(kit::read_file_start(folder + "/long", 1000, bytes, size));
  EXPECT_EQ(bytes.size(), 1000u);
  EXPECT_EQ(size, 100000u);
  ASSERT_TRUE(kit::read_file_start(folder + "/LONG", 200000, bytes, size));
  EXPECT_EQ(bytes.size(), 100000u);

  ASSERT_EQ(mkfifo((folder + "/pipe").c_str(), 0600), 0);
  fs::create_directory(folder + "/folder");
  const std::pair<const char*, int> refused[] = {
      {"/pipe", EINVAL}, {"/folder", EISDIR}, {"/missing", ENOENT}};
  for (const auto& [name, reason] : refused) {
    SCOPED_TRACE(name);
    EXPECT_EQ(kit::open_regular_file(folder + name), nullptr);
    EXPECT_FALSE(kit::read_whole_file(folder + name, bytes));
    EXPECT_TRUE(bytes.empty());
    kit::ReadOnlyFile file;
    errno = 0;
    EXPECT_FALSE(file.open(folder + name));
    EXPECT_EQ(errno, reason);
    EXPECT_FALSE(file.is_open());
  }
}

// A file read into several pieces fills them in order, whatever their sizes and wherever they
// lie, and stops where the file ends: the count says how far it got, and the pieces after it
// keep what they held. More pieces than the system takes in one call are read on.
TEST_F(FilesTest, ReadingIntoPiecesFillsThemInOrderUpToTheFilesEnd) {
  std::string text;
  for (int i = 0; i < 3000; ++i) text += static_cast<char>('a' + i % 26);
  write_data_file("Saves/pieces", text);
  const std::vector<size_t> layouts[] = {
      {7, 0, 2000, 1500}, std::vector<size_t>(100, 30), std::vector<size_t>(150, 30), {3000}, {}};
  for (const std::vector<size_t>& sizes : layouts) {
    SCOPED_TRACE(sizes.size());
    kit::ReadOnlyFile file;
    ASSERT_TRUE(file.open((data_dir() / "SAVES" / "Pieces").string()));
    EXPECT_EQ(file.size(), 3000u);
    // The pieces lie back to front in one buffer, so reading in memory order would show.
    size_t total = 0;
    for (size_t size : sizes) total += size;
    std::string buffer(total, '.');
    std::vector<kit::ReadPiece> pieces;
    size_t end = total;
    for (size_t size : sizes) {
      end -= size;
      pieces.push_back({buffer.data() + end, size});
    }
    const size_t read = file.read(pieces.data(), pieces.size());
    EXPECT_EQ(read, std::min<size_t>(total, 3000));
    std::string in_order;
    for (const kit::ReadPiece& piece : pieces)
      in_order.append(static_cast<char*>(piece.data), piece.size);
    EXPECT_EQ(in_order.substr(0, read), text.substr(0, read));
    EXPECT_EQ(in_order.substr(read), std::string(total - read, '.'));
    EXPECT_FALSE(file.failed());
  }
}

// A folder is listed by its entries' own names (files and folders alike, never "." or ".."),
// found ignoring case as files are; a missing folder lists nothing.
TEST_F(FilesTest, ListingAFolderGivesItsNames) {
  write_data_file("Saves/One.dat", "1");
  write_data_file("Saves/two", "2");
  fs::create_directory(data_dir() / "Saves" / "Inner");
  std::vector<std::string> names;
  ASSERT_TRUE(kit::list_folder("quellan 3 files\\SAVES", names));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Inner", "One.dat", "two"}));
  names = {"left"};
  EXPECT_FALSE(kit::list_folder("Quellan 3 Files\\Nowhere", names));
  EXPECT_TRUE(names.empty());
}

// A folder opened once lists the same names each time it is asked, and opens its files by name
// (ignoring case when the name is missing as spelt) as a whole path would; a folder or a
// missing name opens nothing, with the same reason.
TEST_F(FilesTest, AnOpenFolderListsAndOpensItsFiles) {
  write_data_file("Saves/One.dat", "one");
  write_data_file("Saves/two", "2");
  fs::create_directory(data_dir() / "Saves" / "Inner");
  kit::OpenFolder folder;
  ASSERT_TRUE(folder.open("quellan 3 files\\SAVES"));
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<std::string> names;
    ASSERT_TRUE(folder.list(names));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Inner", "One.dat", "two"}));
  }
  const std::pair<const char*, int> files[] = {
      {"One.dat", 0}, {"ONE.DAT", 0}, {"Inner", EISDIR}, {"three", ENOENT}};
  for (const auto& [name, reason] : files) {
    SCOPED_TRACE(name);
    kit::ReadOnlyFile file;
    errno = 0;
    EXPECT_EQ(folder.open_file(name, file), reason == 0);
    if (reason != 0) {
      EXPECT_EQ(errno, reason);
      continue;
    }
    std::string text(3, '.');
    EXPECT_EQ(file.read(text.data(), text.size()), 3u);
    EXPECT_EQ(text, "one");
  }
  kit::OpenFolder missing;
  EXPECT_FALSE(missing.open("Quellan 3 Files\\Nowhere"));
  kit::ReadOnlyFile file;
  EXPECT_FALSE(missing.open_file("One.dat", file));
}

TEST(SafeJoin, RefusesNamesThatCouldLeaveTheFolder) {
  struct Case {
    std::string name;
    bool ok;
  };
  const Case cases[] = {
      {"town1", true}, {"town1.txt", true}, {"", false}, {"a/b", false}, {"a\\b", false},
      {"c:x", false},  {"..", false},       {"a..b", false}, {"/etc", false}, {std::string("a\0b", 3), false},
  };
  for (const auto& c : cases) {
    std::string out = "stale";
    EXPECT_EQ(kit::safe_join("Quellan 3 Files\\Scripts", c.name, out), c.ok) << c.name;
    if (!c.ok) {
      EXPECT_TRUE(out.empty()) << c.name;
    }
  }
  std::string out;
  ASSERT_TRUE(kit::safe_join("data", "x.txt", out));
  EXPECT_EQ(out, "data/x.txt");
  ASSERT_TRUE(kit::safe_join("data\\", "x.txt", out));
  EXPECT_EQ(out, "data\\x.txt");
}

TEST_F(FilesTest, MakeDirectoryAcceptsFoldersOnly) {
  EXPECT_TRUE(kit::make_directory("Tallowick Software"));
  EXPECT_TRUE(kit::make_directory("Tallowick Software\\Saves"));
  EXPECT_TRUE(fs::is_directory(run_dir() / "Tallowick Software" / "Saves"));
  EXPECT_TRUE(kit::make_directory("Tallowick Software"));  // already there
  std::ofstream("plain").put('x');
  EXPECT_FALSE(kit::make_directory("plain"));
  fs::create_directory_symlink(run_dir() / "Tallowick Software", run_dir() / "linked");
  EXPECT_FALSE(kit::make_directory("linked"));
  EXPECT_FALSE(kit::make_directory("no parent\\child"));
}

TEST_F(FilesTest, DocumentsFolderFollowsTheUserDirsFile) {
  std::string out;
  EXPECT_FALSE(kit::documents_folder(out));
  fs::create_directories(home_dir() / "Documents");
  ASSERT_TRUE(kit::documents_folder(out));
  EXPECT_EQ(out, (home_dir() / "Documents").string());
  fs::create_directories(home_dir() / ".config");
  fs::create_directories(home_dir() / "Papers");
  std::ofstream(home_dir() / ".config" / "user-dirs.dirs") << "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n";
  ASSERT_TRUE(kit::documents_folder(out));
  EXPECT_EQ(out, (home_dir() / "Papers").string());
}

// The desktop writes a documents folder it does not use as HOME itself ("$HOME/"); however it
// is written, that is no documents folder, and the saved games go to ~/Documents instead.
TEST_F(FilesTest, DocumentsFolderThatIsHomeIsNotSet) {
  fs::create_directories(home_dir() / ".config");
  fs::create_directories(home_dir() / "Documents");
  fs::create_directory_symlink(home_dir(), home_dir() / "Home link");
  for (const char* value : {"$HOME", "$HOME/", "$HOME/.", "$HOME/Documents/..", "$HOME/Home link"}) {
    std::ofstream(home_dir() / ".config" / "user-dirs.dirs")
        << "XDG_DOCUMENTS_DIR=\"" << value << "\"\n";
    std::string out;
    ASSERT_TRUE(kit::documents_folder(out)) << value;
    EXPECT_EQ(out, (home_dir() / "Documents").string()) << value;
  }
}

TEST_F(FilesTest, AppDataFolderIsTheXdgDataHome) {
  std::string out;
  ASSERT_TRUE(kit::appdata_folder(out));
  EXPECT_EQ(out, (home_dir() / ".local" / "share").string());
  EXPECT_TRUE(fs::is_directory(out));
  setenv("XDG_DATA_HOME", (home_dir() / "data").c_str(), 1);
  ASSERT_TRUE(kit::appdata_folder(out));
  EXPECT_EQ(out, (home_dir() / "data").string());
  unsetenv("XDG_DATA_HOME");
}

TEST_F(FilesTest, CurrentDirectoryIsTheRunFolder) {
  EXPECT_EQ(fs::path(kit::current_directory()), fs::canonical(run_dir()));
}

}  // namespace
