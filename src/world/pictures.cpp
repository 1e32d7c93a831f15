/*
 * Turns a picture number into a file path, and that file into a heap-allocated kit picture held by
 * the caller's slot. load_pict is the strict entry: it logs a filled slot, retries once after
 * flushing cached sheets and keeps the failure count, while load_pict_file underneath makes one
 * quiet attempt. decode_picts_ahead and load_pict_file take the path and key level from the same
 * helpers, so a picture decoded ahead is prepared for the same file and key. The failure count and
 * last failed number persist between calls.
 */
#include "world/pictures.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "world/fatal_error.h"
#include "world/feedback_port.h"
#include "world/game_state.h"
#include "world/log_lines.h"
#include "world/session_state.h"

int16_t g_pict_failures = 0;

namespace {

constexpr int16_t kMaxPictFailures = 10;
// The picture whose load failed last, named when the failures become fatal.
int16_t g_last_failed_pict = -1;

const char* pict_folder(int16_t n) {
  if (n < 1000) return "Quellan 3 Files/Quellan 3 Graphics Core/G";
  if (n < 2500) return "Quellan 3 Files/Quellan 3 Graphics/G";
  return "Quellan 3 Files/Quellan 3 Graphics PC/G";
}

// The glyph sheet and picture 135 are drawn on black; every other picture on white: the level
// of the key colour's red, green and blue.
uint8_t key_level(int16_t n) { return n == 135 || n == 290 ? 0 : 255; }

}  // namespace

std::string find_pict_file(int16_t n) {
  const std::string base = pict_folder(n) + std::to_string(n);
  for (const char* extension : {".bmp", ".jpg", ".png"}) {
    const std::string path = base + extension;
    if (kit::file_exists(path)) return path;
  }
  return {};
}

bool load_pict_file(int16_t n, kit::KGraphic*& slot, int16_t recolour) {
  const std::string path = find_pict_file(n);
  if (path.empty()) return false;
  // Refusing a filled slot keeps the picture it points to from being overwritten and leaked.
  if (slot != nullptr) return false;
  auto* picture = new kit::KGraphic();
  const uint8_t key = key_level(n);
  picture->set_colour_key(key, key, key);
  picture->set_filtering(true);
  bool loaded;
  if (recolour == 0 || g_deliverable == kDeliverableDirectX)
    loaded = picture->load_file(path.c_str());
  else
    loaded = g_feedback.load_recoloured_picture(*picture, path.c_str(), false, true, recolour);
  if (!loaded) {
    delete picture;
    return false;
  }
  // The slot is written only after a successful load, so on failure it is still null and the
  // caller has nothing to delete.
  slot = picture;
  return true;
}

bool load_pict(kit::KGraphic*& slot, int16_t n) {
  if (slot != nullptr) {
    add_log_message_num_kind("Error: Loading duplicate pict, graphic ", "", "", "", n, ".",
                             kLogRefusal);
    return false;
  }
  // The limit is tested on entry: the load that brings the count to ten just returns false, and
  // the next call with an empty slot reports the fatal error.
  if (g_pict_failures >= kMaxPictFailures) {
    slot = nullptr;
    const int16_t last = g_last_failed_pict >= 0 ? g_last_failed_pict : n;
    fatal_file_error(("ten pictures could not be loaded; the last was picture " +
                      std::to_string(last) + ",").c_str(),
                     std::string(pict_folder(last)) + std::to_string(last),
                     "looked for as .bmp, .jpg and .png");
    return false;
  }
  if (!load_pict_file(n, slot, 0)) {
    ++g_pict_failures;
    g_last_failed_pict = n;
    g_feedback.flush_graphic_sheets();  // free what can be freed and try once more
    if (!load_pict_file(n, slot, 0)) {
      slot = nullptr;
      return false;
    }
  }
  // A load that succeeds on the retry cancels the failure counted above; one that succeeds at once
  // works off an earlier failure, so 3 becomes 2.
  if (g_pict_failures > 0) --g_pict_failures;
  return true;
}

void decode_picts_ahead(std::span<const int16_t> numbers) {
  std::vector<kit::PictureAhead> files;
  for (const int16_t n : numbers) {
    kit::PictureAhead file;
    file.path = find_pict_file(n);
    if (file.path.empty()) continue;
    std::fill(std::begin(file.key), std::end(file.key), key_level(n));
    files.push_back(std::move(file));
  }
  kit::decode_pictures_ahead(files);
}

void get_pict_size(const kit::KGraphic* picture, int16_t& width, int16_t& height) {
  if (picture == nullptr) {
    width = 0;
    height = 0;
    return;
  }
  width = static_cast<int16_t>(picture->width());
  height = static_cast<int16_t>(picture->height());
}

KEEP_SESSION_STATE(g_last_failed_pict, g_pict_failures);
