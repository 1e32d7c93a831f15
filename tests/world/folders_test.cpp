/*
 * Checks where the game puts its files: a data folder below the current directory and a save tree
 * with one folder for each slot. Each test arranges real directories first and then calls
 * init_folders, which leaves its result in g_data_folder, g_save_root and g_save_root_ok. The path
 * functions build their names from that state, so they are called only afterwards. When the tree
 * cannot be completed the flag is 0, and saves and settings become plain files in the data folder.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "support/test_world.h"
#include "world/folders.h"

namespace fs = std::filesystem;

namespace {

// The game's paths use backslashes, which std::filesystem treats as ordinary name characters on
// POSIX systems, so a path must be converted before it is looked up on disk.
std::string native(std::string path) {
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

// A sorted set of relative names makes two snapshots comparable whatever order the directory is
// read in. File contents are not compared.
std::set<std::string> tree_of(const fs::path& root) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    names.insert(fs::relative(entry.path(), root).string());
  return names;
}

class FoldersTest : public qtest::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // The save root is the documents folder only if it exists, so it is made before any test calls
    // init_folders.
    documents_ = home_dir() / "Documents";
    fs::create_directories(documents_);
  }
  fs::path games() const { return documents_ / "Tallowick Software" / "Quellan 3 Saved Games"; }
  fs::path documents_;
};

TEST_F(FoldersTest, DataFolderIsTheCurrentDirectoryWithTrailingSeparator) {
  init_folders();
  EXPECT_EQ(std::string(g_data_folder), run_dir().string() + "\\Quellan 3 Files\\");
  EXPECT_TRUE(fs::is_directory(native(g_data_folder)));
}

TEST_F(FoldersTest, MakesTheWholeTreeAndNamesSlotFilesInsideIt) {
  init_folders();
  // Stops here on failure, since the names checked below apply only when the save tree is in use.
  ASSERT_EQ(g_save_root_ok, 1);
  EXPECT_EQ(std::string(g_save_root), documents_.string());
  for (int slot = 0; slot < kSaveSlots; ++slot)
    EXPECT_TRUE(fs::is_directory(games() / ("Save" + std::to_string(slot)))) << slot;
  EXPECT_EQ(save_file_path(3, "header"),
            documents_.string() + "\\Tallowick Software\\Quellan 3 Saved Games\\Save3\\header");
  EXPECT_EQ(fs::path(native(save_file_path(19, "journal"))), games() / "Save19" / "journal");
  EXPECT_EQ(fs::path(native(settings_file_path())), games() / "Quellan3Settings.dat");
}

TEST_F(FoldersTest, AllPresentCreatesNothing) {
  init_folders();
  std::ofstream(games() / "Save2" / "header") << "x";
  const auto before = tree_of(documents_);
  g_save_root_ok = 1;
  init_folders();
  EXPECT_EQ(g_save_root_ok, 1);
  EXPECT_EQ(tree_of(documents_), before);
}

TEST_F(FoldersTest, SlotFolderThatCannotBeMadeFallsBackToTheDataFolder) {
  fs::create_directories(games());
  // A plain file with the folder's name makes creating Save7 fail. Slots are made in order and the
  // work stops there, so 0 to 6 remain and 8 onward are never made.
  std::ofstream(games() / "Save7") << "a file where the folder should be";
  init_folders();
  EXPECT_EQ(g_save_root_ok, 0);
  for (int slot = 0; slot < 7; ++slot)
    EXPECT_TRUE(fs::is_directory(games() / ("Save" + std::to_string(slot)))) << slot;
  for (int slot = 8; slot < kSaveSlots; ++slot)
    EXPECT_FALSE(fs::exists(games() / ("Save" + std::to_string(slot)))) << slot;
  const std::string data = g_data_folder;
  EXPECT_EQ(save_file_path(3, "header"), data + "Save3header");
  EXPECT_EQ(save_file_path(3, "data"), data + "Save3data");
  EXPECT_EQ(save_file_path(18, "items"), data + "Save18items");
  EXPECT_EQ(settings_file_path(), data + "Quellan3Settings.dat");
}

TEST_F(FoldersTest, NoDocumentsFolderUsesTheApplicationDataFolder) {
  fs::remove_all(documents_);
  fs::create_directories(home_dir() / ".local" / "share");
  init_folders();
  EXPECT_EQ(g_save_root_ok, 1);
  EXPECT_TRUE(fs::is_directory(home_dir() / ".local" / "share" / "Tallowick Software" /
                               "Quellan 3 Saved Games" / "Save0"));
}

// A link planted anywhere in the tree is refused: nothing is made through it, and saves go to
// the data folder instead.
struct PlantedLink {
  const char* relative;  // below the documents folder
};
// GoogleTest finds this by argument-dependent lookup and prints the path in failure messages
// instead of the struct's raw bytes.
void PrintTo(const PlantedLink& link, std::ostream* out) { *out << link.relative; }

class FoldersLinkTest : public FoldersTest, public ::testing::WithParamInterface<PlantedLink> {};

TEST_P(FoldersLinkTest, RefusedAndNothingCreatedThroughIt) {
  const fs::path outside = run_dir() / "outside";
  fs::create_directories(outside);
  const fs::path link = documents_ / GetParam().relative;
  // The parents are real folders, so the link is the only obstacle. It leads to an existing
  // directory, where creating folders would otherwise succeed.
  fs::create_directories(link.parent_path());
  fs::create_directory_symlink(outside, link);

  init_folders();
  EXPECT_EQ(g_save_root_ok, 0);
  EXPECT_TRUE(fs::is_empty(outside));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(save_file_path(0, "header"), std::string(g_data_folder) + "Save0header");
}

INSTANTIATE_TEST_SUITE_P(
    Places, FoldersLinkTest,
    ::testing::Values(PlantedLink{"Tallowick Software"},
                      PlantedLink{"Tallowick Software/Quellan 3 Saved Games"},
                      PlantedLink{"Tallowick Software/Quellan 3 Saved Games/Save0"},
                      PlantedLink{"Tallowick Software/Quellan 3 Saved Games/Save12"}),
    // The last folder of the path, letters and digits only: "Quellan3SavedGames".
    [](const ::testing::TestParamInfo<PlantedLink>& info) {
      const std::string path = info.param.relative;
      std::string name;
      // For a path without a slash, rfind gives npos, and adding 1 wraps to 0, so the whole string
      // is used. Characters such as spaces are dropped because GoogleTest does not accept them in
      // test names.
      for (const char c : path.substr(path.rfind('/') + 1))
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
      return name;
    });

}  // namespace
