// Pictures by number: picture n is the file "G<n>" (.bmp, .jpg or .png, the first that exists)
// in the core graphics folder below 1000, the main one below 2500, else the PC one. A picture
// slot is a pointer to a kit picture, empty when null; its owner deletes the picture.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace kit {
class KGraphic;
}

// Pictures that could not be loaded and are still outstanding; the tenth ends the program.
extern int16_t g_pict_failures;

// The path of picture n's file, or an empty string when none of its files exists.
std::string find_pict_file(int16_t n);
// Loads picture n into an empty slot (recolour flags 0 for a plain load); true when loaded.
// A missing file or a filled slot is not an error here: false, nothing logged.
bool load_pict_file(int16_t n, kit::KGraphic*& slot, int16_t recolour);
// Loads picture n into an empty slot, logging a filled slot, retrying once after dropping the
// cached sheets, and setting g_quit_flag once ten failures are outstanding; true on success.
bool load_pict(kit::KGraphic*& slot, int16_t n);
// Starts decoding these pictures on worker threads while the caller goes on; load_pict takes
// their pixels when it loads them. A picture with no file is left for load_pict to find missing.
void decode_picts_ahead(std::span<const int16_t> numbers);
// Width and height in whole pixels; 0, 0 for an empty slot.
void get_pict_size(const kit::KGraphic* picture, int16_t& width, int16_t& height);
