/*
 * Checks how numbered pictures are found on disk, loaded into a slot, drawn with a key colour and
 * refused. Most tests write small one-colour BMP files into the data folder and load them through
 * a pointer that must be null beforehand. Failed loads add to g_pict_failures and a success takes
 * one off; once ten are outstanding, the next load sets the quit flag.
 */
#include "world/pictures.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "support/test_world.h"
#include "ui/message_log.h"
#include "world/fatal_error.h"
#include "world/game_state.h"

namespace {

// A w x h 24-bit BMP of one colour.
std::string bmp(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  // BMP rows are padded to a multiple of four bytes: 3 pixels take 9 bytes, stored as 12.
  const int row = (w * 3 + 3) & ~3;
  // The pixels follow a 14-byte file header and a 40-byte info header, hence 54.
  const int size = 54 + row * h;
  std::string out(size, '\0');
  // Writes the four bytes lowest first, as BMP headers need whatever the host's byte order.
  auto put32 = [&](int at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  out[0] = 'B';
  out[1] = 'M';
  put32(2, size);
  put32(10, 54);
  put32(14, 40);
  put32(18, w);
  put32(22, h);
  // One plane and 24 bits per pixel. Both are two-byte fields whose high bytes stay zero from the
  // string's fill.
  out[26] = 1;
  out[28] = 24;
  put32(34, row * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int at = 54 + y * row + x * 3;
      // BMP stores a pixel as blue, green, red.
      out[at] = static_cast<char>(b);
      out[at + 1] = static_cast<char>(g);
      out[at + 2] = static_cast<char>(r);
    }
  return out;
}

class Pictures : public qtest::TestWorld {
 protected:
  // The loaded picture is freed before the base class takes the world down. Deleting null is
  // harmless, so tests may leave the slot empty.
  void TearDown() override {
    delete slot_;
    slot_ = nullptr;
    qtest::TestWorld::TearDown();
  }
  // g_log_next is the slot to be written next. Adding kLogLines before the modulo keeps the index
  // from going negative when it is 0.
  std::string newest_log() const { return g_log_lines[(g_log_next + kLogLines - 1) % kLogLines]; }
  kit::KGraphic* slot_ = nullptr;
};

TEST_F(Pictures, FolderByNumberAndFirstExtension) {
  write_data_file("Quellan 3 Graphics Core/G999.png", bmp(1, 1, 1, 2, 3));
  write_data_file("Quellan 3 Graphics/G1000.jpg", bmp(1, 1, 1, 2, 3));
  write_data_file("Quellan 3 Graphics/G2499.png", bmp(1, 1, 1, 2, 3));
  write_data_file("Quellan 3 Graphics PC/G2500.bmp", bmp(1, 1, 1, 2, 3));
  write_data_file("Quellan 3 Graphics Core/G500.png", bmp(1, 1, 1, 2, 3));
  write_data_file("Quellan 3 Graphics Core/G500.bmp", bmp(1, 1, 1, 2, 3));
  // Numbers below 1000 come from the Core folder, 1000 to 2499 from the plain one and 2500 from
  // the PC one. Picture 500 exists twice, and .bmp wins over .png.
  EXPECT_EQ(find_pict_file(999), "Quellan 3 Files/Quellan 3 Graphics Core/G999.png");
  EXPECT_EQ(find_pict_file(1000), "Quellan 3 Files/Quellan 3 Graphics/G1000.jpg");
  EXPECT_EQ(find_pict_file(2499), "Quellan 3 Files/Quellan 3 Graphics/G2499.png");
  EXPECT_EQ(find_pict_file(2500), "Quellan 3 Files/Quellan 3 Graphics PC/G2500.bmp");
  EXPECT_EQ(find_pict_file(500), "Quellan 3 Files/Quellan 3 Graphics Core/G500.bmp");
  EXPECT_EQ(find_pict_file(1999), "");
}

TEST_F(Pictures, LoadsIntoAnEmptySlotWithItsSize) {
  write_data_file("Quellan 3 Graphics Core/G500.bmp", bmp(3, 2, 10, 20, 30));
  ASSERT_TRUE(load_pict(slot_, 500));
  ASSERT_NE(slot_, nullptr);
  // Starting at -1 shows that both values are really written, also in the null case, which must
  // give 0 by 0.
  int16_t w = -1, h = -1;
  get_pict_size(slot_, w, h);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  get_pict_size(nullptr, w, h);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
}

TEST_F(Pictures, DuplicateLoadIsLoggedAndKeepsTheOldPicture) {
  write_data_file("Quellan 3 Graphics Core/G500.bmp", bmp(3, 2, 10, 20, 30));
  ASSERT_TRUE(load_pict(slot_, 500));
  kit::KGraphic* first = slot_;
  EXPECT_FALSE(load_pict(slot_, 500));
  EXPECT_EQ(slot_, first);
  EXPECT_EQ(newest_log(), "Error: Loading duplicate pict, graphic 500.");
  EXPECT_EQ(g_log_kinds[(g_log_next + kLogLines - 1) % kLogLines], kLogRefusal);
  // A negative number is left out of the message, so the text ends in a space and a full stop.
  EXPECT_FALSE(load_pict(slot_, -1));
  EXPECT_EQ(newest_log(), "Error: Loading duplicate pict, graphic .");
  // Refusing an occupied slot does not count towards the ten failures.
  EXPECT_EQ(g_pict_failures, 0);
}

TEST_F(Pictures, KeyColourByNumber) {
  // A white picture 136 is keyed away on white; the same file as picture 135 is keyed on black.
  write_data_file("Quellan 3 Graphics Core/G136.bmp", bmp(2, 2, 255, 255, 255));
  write_data_file("Quellan 3 Graphics Core/G135.bmp", bmp(2, 2, 255, 255, 255));
  ASSERT_TRUE(kit::init());
  ASSERT_TRUE(kit::window()->open(64, 64, true, "test", true));
  kit::KGraphic* keyed_white = nullptr;
  ASSERT_TRUE(load_pict(keyed_white, 136));
  ASSERT_TRUE(load_pict(slot_, 135));
  std::vector<uint32_t> frame;
  kit::window()->set_view(0, 0, true);
  keyed_white->blit(0, 0, 2, 2, 0, 0, false, false);
  slot_->blit(0, 0, 2, 2, 10, 10, false, false);
  kit::window()->present();
  ASSERT_TRUE(kit::window()->read_frame(frame));
  // The keyed picture leaves the black background showing. The mask drops the top byte, so only
  // the colour is compared.
  EXPECT_EQ(frame[0] & 0xFFFFFF, 0u) << "picture 136 keys white away";
  // The frame is stored row by row, 64 pixels wide, so (10, 10) is at 10 * 64 + 10.
  EXPECT_EQ(frame[10 * 64 + 10] & 0xFFFFFF, 0xFFFFFFu) << "picture 135 keeps white";
  delete keyed_white;
}

TEST_F(Pictures, TenOutstandingFailuresEndTheProgram) {
  for (int i = 1; i <= 10; ++i) {
    EXPECT_FALSE(load_pict(slot_, 700));
    EXPECT_EQ(g_pict_failures, i);
    // The tenth failure itself does not end the program; only a further load attempt does.
    EXPECT_EQ(g_quit_flag, 0) << i;
  }
  // A success pays one failure back.
  write_data_file("Quellan 3 Graphics Core/G501.bmp", bmp(1, 1, 5, 5, 5));
  g_pict_failures = 9;
  ASSERT_TRUE(load_pict(slot_, 501));
  EXPECT_EQ(g_pict_failures, 8);
  // The slot must be empty again, or the next load would be refused as a duplicate instead of for
  // the failure count.
  delete slot_;
  slot_ = nullptr;
  g_pict_failures = 10;
  EXPECT_FALSE(load_pict(slot_, 501));  // even an existing picture is refused now
  EXPECT_EQ(slot_, nullptr);
  EXPECT_EQ(g_quit_flag, 1);
  // The reason names the picture that failed last.
  EXPECT_EQ(fatal_error_reason(), "ten pictures could not be loaded; the last was picture 700, \"" +
                                      (data_dir() / "Quellan 3 Graphics Core" / "G700").string() +
                                      "\": looked for as .bmp, .jpg and .png");
  EXPECT_EQ(exit_status(), 1);
}

TEST_F(Pictures, CorruptFileCountsAsAFailure) {
  write_data_file("Quellan 3 Graphics Core/G502.png", "not a picture");
  // The file is found but cannot be decoded; that counts like a missing one and leaves the slot
  // null.
  EXPECT_FALSE(load_pict(slot_, 502));
  EXPECT_EQ(slot_, nullptr);
  EXPECT_EQ(g_pict_failures, 1);
}

}  // namespace
