// Sound objects: a whole Ogg Vorbis file decoded at load, one voice per object, silence
// without a device, and broken files as silent objects.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "ogg_encode.h"
#include "platform/platform.h"
#include "support/test_world.h"

namespace {

class SoundTest : public qtest::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // Never a real sound card in tests (the test environment asks for this too).
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    tone_ = qtest::encode_tone_ogg(300);
    ASSERT_GT(tone_.size(), 100u);
    write_data_file("Quellan 3 Sounds/SND5.ogg", std::string(tone_.begin(), tone_.end()));
  }
  std::vector<uint8_t> tone_;
};

TEST_F(SoundTest, LoadsAndPlaysOneVoiceThatRestarts) {
  ASSERT_TRUE(kit::init());
  {
    kit::KSound sound;
    ASSERT_TRUE(sound.load("Quellan 3 Files\\Quellan 3 Sounds\\SND5.ogg"));
    EXPECT_TRUE(sound.is_loaded());
    EXPECT_NEAR(static_cast<double>(sound.length_ms()), 300.0, 30.0);
    EXPECT_FALSE(sound.is_playing());
    sound.set_volume(40);
    sound.play();
    EXPECT_TRUE(sound.is_playing());  // at once, before the device has mixed anything
    sound.play();
    EXPECT_TRUE(sound.is_playing());
    sound.stop();
    EXPECT_FALSE(sound.is_playing());
    kit::KSound other;
    ASSERT_TRUE(other.load_memory(tone_.data(), tone_.size()));
    sound.play();
    other.play();
    EXPECT_TRUE(sound.is_playing());
    EXPECT_TRUE(other.is_playing());
  }
  kit::shutdown();
}

TEST_F(SoundTest, ManySoundsPlayAtOnce) {
  ASSERT_TRUE(kit::init());
  {
    std::vector<kit::KSound> sounds(100);
    for (auto& s : sounds) ASSERT_TRUE(s.load_memory(tone_.data(), tone_.size()));
    for (auto& s : sounds) s.play();
    for (auto& s : sounds) EXPECT_TRUE(s.is_playing());
  }
  kit::shutdown();
}

TEST_F(SoundTest, WithoutADeviceSoundsLoadButStaySilent) {
  kit::KSound sound;  // kit::init() not called: no audio device
  ASSERT_TRUE(sound.load("Quellan 3 Files/Quellan 3 Sounds/snd5.OGG"));
  EXPECT_TRUE(sound.is_loaded());
  sound.set_volume(100);
  sound.play();
  EXPECT_FALSE(sound.is_playing());
  sound.stop();
}

TEST_F(SoundTest, BrokenFilesLeaveASilentObject) {
  auto cut = [](std::vector<uint8_t> v, size_t keep) { v.resize(keep); return v; };
  // Cut just before the last page of a longer sound: every page left is whole and holds
  // sound, but the stream never ends.
  const std::vector<uint8_t> long_tone = qtest::encode_tone_ogg(3000);
  size_t last_page = 0, pages = 0;
  for (size_t i = 0; i + 4 <= long_tone.size(); ++i) {
    if (std::memcmp(&long_tone[i], "OggS", 4) == 0) {
      last_page = i;
      ++pages;
    }
  }
  ASSERT_GT(pages, 4u);
  std::vector<uint8_t> corrupt = tone_;
  corrupt[corrupt.size() * 2 / 3] ^= 0xFF;
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"truncated in the middle", cut(tone_, tone_.size() / 2)},
      {"last page cut short", cut(tone_, tone_.size() - 3)},
      {"last page missing", cut(long_tone, last_page)},
      {"corrupt byte", corrupt},
      {"headers only", cut(tone_, 200)},
      {"not ogg", std::vector<uint8_t>(400, 'x')},
      {"empty", {}},
  };
  ASSERT_TRUE(kit::init());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    kit::KSound sound;
    ASSERT_TRUE(sound.load_memory(tone_.data(), tone_.size()));
    EXPECT_FALSE(sound.load_memory(c.bytes.data(), c.bytes.size()));
    EXPECT_FALSE(sound.is_loaded());
    EXPECT_EQ(sound.length_ms(), 0u);
    sound.play();
    EXPECT_FALSE(sound.is_playing());
  }
  kit::KSound missing;
  EXPECT_FALSE(missing.load("Quellan 3 Files/Quellan 3 Sounds/SND6.ogg"));
  missing.play();
  EXPECT_FALSE(missing.is_playing());
  kit::shutdown();
}

}  // namespace
