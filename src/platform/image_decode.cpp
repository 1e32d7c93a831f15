// Picture files to RGBA pixels: PNG through libpng, JPEG through libjpeg, BMP through SDL.
// The kind is taken from the content. Anything missing, short or damaged is a failed decode
// that leaves nothing behind. The codecs print nothing themselves: their messages are kept as
// the reason of a failed decode, and a picture file that fails is named once on standard error.
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include <jpeglib.h>
#include <png.h>

#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace kit {

namespace {

// Larger pictures than this are refused before any pixel memory is taken.
constexpr int kMaxSide = 8192;

bool size_ok(long long w, long long h) { return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide; }

// Why the last decode failed, in the codec's words.
std::string g_decode_error;
// The first warning of a PNG decode: libpng says what exactly was wrong in a warning and then
// fails with a general error ("Invalid IHDR data").
std::string g_png_warning;

constexpr const char* kTooLarge = "larger than 8192 x 8192 pixels";

// ---- PNG ----

struct PngSource {
  const uint8_t* data;
  size_t size;
  size_t pos;
};

void png_read_memory(png_structp png, png_bytep out, png_size_t n) {
  auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
  if (n > src->size - src->pos) png_error(png, "the file is cut short");
  std::memcpy(out, src->data + src->pos, n);
  src->pos += n;
}

void png_warning_kept(png_structp, png_const_charp message) {
  if (g_png_warning.empty() && message != nullptr) g_png_warning = message;
}

[[noreturn]] void png_error_kept(png_structp png, png_const_charp message) {
  g_decode_error = std::string("PNG: ") + (message ? message : "error");
  if (!g_png_warning.empty()) g_decode_error += " (" + g_png_warning + ")";
  png_longjmp(png, 1);
}

// Kept free of objects with destructors between setjmp and the calls that may jump.
bool decode_png(const uint8_t* data, size_t size, Image& out) {
  g_png_warning.clear();
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, png_error_kept, png_warning_kept);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  PngSource src{data, size, 0};
  std::vector<png_bytep>* rows = new std::vector<png_bytep>();
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    delete rows;
    return false;
  }
  png_set_read_fn(png, &src, png_read_memory);
  png_set_user_limits(png, kMaxSide, kMaxSide);
  png_read_info(png, info);
  png_uint_32 w = png_get_image_width(png, info);
  png_uint_32 h = png_get_image_height(png, info);
  int colour = png_get_color_type(png, info);
  bool has_trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (!size_ok(w, h)) png_error(png, kTooLarge);
  out.source_has_alpha = (colour & PNG_COLOR_MASK_ALPHA) != 0 || has_trns;
  png_set_expand(png);  // palette to RGB, low grey depths to 8 bits, tRNS to alpha
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<png_size_t>(w) * 4) png_error(png, "unsupported pixel layout");
  out.rgba.resize(static_cast<size_t>(w) * h * 4);
  rows->resize(h);
  for (png_uint_32 y = 0; y < h; ++y) (*rows)[y] = out.rgba.data() + static_cast<size_t>(y) * w * 4;
  png_read_image(png, rows->data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  delete rows;
  out.w = static_cast<int>(w);
  out.h = static_cast<int>(h);
  return true;
}

// ---- JPEG ----

struct JpegError {
  jpeg_error_mgr mgr;
  jmp_buf jump;
};

[[noreturn]] void jpeg_fail(j_common_ptr cinfo) {
  char text[JMSG_LENGTH_MAX] = {};
  cinfo->err->format_message(cinfo, text);
  g_decode_error = std::string("JPEG: ") + text;
  longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}

[[noreturn]] void jpeg_refuse(j_common_ptr cinfo, const char* why) {
  g_decode_error = std::string("JPEG: ") + why;
  longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}

// A warning (a short or damaged stream that libjpeg would pad with grey) is a failure too.
void jpeg_message(j_common_ptr cinfo, int level) {
  if (level < 0) jpeg_fail(cinfo);
}

// One ink of a CMYK pixel taken off the paper's white, with black. Adobe's programs store
// every ink inverted (0 is full ink) and mark their files with their APP14 marker; a CMYK
// file without that marker stores ink amounts as they are.
uint8_t cmyk_to_channel(int ink, int black, bool inverted) {
  if (!inverted) {
    ink = 255 - ink;
    black = 255 - black;
  }
  return static_cast<uint8_t>((ink * black + 127) / 255);
}

bool decode_jpeg(const uint8_t* data, size_t size, Image& out) {
  jpeg_decompress_struct cinfo;
  JpegError err;
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpeg_fail;
  err.mgr.emit_message = jpeg_message;
  std::vector<uint8_t>* row = new std::vector<uint8_t>();
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    delete row;
    out.rgba.clear();
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&cinfo, TRUE);
  // libjpeg turns YCCK back into CMYK but makes no RGB of either: that is done here.
  const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  const bool inverted = cmyk && cinfo.saw_Adobe_marker;
  cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  const int components = cmyk ? 4 : 3;
  j_common_ptr common = reinterpret_cast<j_common_ptr>(&cinfo);
  if (!size_ok(cinfo.image_width, cinfo.image_height)) jpeg_refuse(common, kTooLarge);
  jpeg_start_decompress(&cinfo);
  const size_t w = cinfo.output_width, h = cinfo.output_height;
  if (cinfo.output_components != components) jpeg_refuse(common, "unsupported colour layout");
  if (!size_ok(w, h)) jpeg_refuse(common, kTooLarge);
  out.rgba.resize(w * h * 4);
  row->resize(w * components);
  while (cinfo.output_scanline < h) {
    JSAMPROW line = row->data();
    size_t y = cinfo.output_scanline;
    if (jpeg_read_scanlines(&cinfo, &line, 1) != 1) jpeg_refuse(common, "no scan line");
    uint8_t* dst = out.rgba.data() + y * w * 4;
    const uint8_t* src = row->data();
    for (size_t x = 0; x < w; ++x, src += components, dst += 4) {
      if (cmyk) {
        for (int c = 0; c < 3; ++c) dst[c] = cmyk_to_channel(src[c], src[3], inverted);
      } else {
        dst[0] = src[0];
        dst[1] = src[1];
        dst[2] = src[2];
      }
      dst[3] = 255;
    }
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  delete row;
  out.w = static_cast<int>(w);
  out.h = static_cast<int>(h);
  out.source_has_alpha = false;
  return true;
}

// ---- BMP ----

int32_t read_le32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

// SDL takes the pixel memory the header asks for before it reads a pixel: the header is
// checked first, and an uncompressed picture must hold all its rows.
bool bmp_header_ok(const uint8_t* data, size_t size) {
  if (size < 26) return false;
  const int32_t offset = read_le32(data + 10), header = read_le32(data + 14);
  long long w = 0, h = 0;
  int bits = 0, compression = 0;
  if (header == 12) {
    w = data[18] | data[19] << 8;
    h = data[20] | data[21] << 8;
    bits = data[24] | data[25] << 8;
  } else {
    if (header < 40 || size < 34) return false;
    w = read_le32(data + 18);
    h = read_le32(data + 22);
    bits = data[28] | data[29] << 8;
    compression = read_le32(data + 30);
    if (h < 0) h = -h;
  }
  if (!size_ok(w, h) || bits < 1 || bits > 32 || offset < 0) return false;
  const bool uncompressed = compression == 0 || compression == 3;  // plain rows, or bit fields
  const long long row = (w * bits + 31) / 32 * 4;
  return !uncompressed || static_cast<long long>(size) >= offset + row * h;
}

// BMPs are taken as opaque: their fourth byte is usually zero, not an alpha.
bool decode_bmp(const uint8_t* data, size_t size, Image& out) {
  g_decode_error = "BMP: damaged, truncated or too large";
  if (!bmp_header_ok(data, size)) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!rw) return false;
  SDL_Surface* loaded = SDL_LoadBMP_RW(rw, 1);
  if (!loaded) {
    g_decode_error = std::string("BMP: ") + SDL_GetError();
    return false;
  }
  SDL_Surface* rgba = nullptr;
  if (size_ok(loaded->w, loaded->h)) rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return false;
  out.w = rgba->w;
  out.h = rgba->h;
  out.source_has_alpha = false;
  out.rgba.resize(static_cast<size_t>(out.w) * out.h * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < out.h; ++y) {
    const uint8_t* src = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    uint8_t* dst = out.rgba.data() + static_cast<size_t>(y) * out.w * 4;
    std::memcpy(dst, src, static_cast<size_t>(out.w) * 4);
    for (int x = 0; x < out.w; ++x) dst[x * 4 + 3] = 255;
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

// Names a picture file that failed, once per file in a run: a picture asked for again and
// again (every frame, or by a retry) must not fill the terminal.
void report_failed_picture(const char* path, const std::string& why) {
  static std::set<std::string> reported;
  const std::string shown = display_path(path);
  if (!reported.insert(shown).second) return;
  report_problem("cannot load the picture \"" + shown + "\": " + why);
}

}  // namespace

bool decode_image_memory(const uint8_t* data, size_t size, Image& out) {
  out = Image{};
  g_decode_error = "not a BMP, JPEG or PNG file, or shorter than 8 bytes";
  bool ok = false;
  if (data && size >= 8 && size <= 0x7FFFFFFF) {
    if (std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0) {
      ok = decode_png(data, size, out);
    } else if (data[0] == 0xFF && data[1] == 0xD8) {
      ok = decode_jpeg(data, size, out);
    } else if (data[0] == 'B' && data[1] == 'M') {
      ok = decode_bmp(data, size, out);
    }
  }
  if (!ok) out = Image{};
  return ok;
}

bool decode_image_file(const char* path, Image& out) {
  std::vector<uint8_t> bytes;
  out = Image{};
  if (!path) return false;
  if (!read_whole_file(path, bytes)) {
    // A missing file is the caller's to judge (pictures are looked for under three names).
    if (file_exists(path)) report_failed_picture(path, "the file cannot be read");
    return false;
  }
  if (decode_image_memory(bytes.data(), bytes.size(), out)) return true;
  report_failed_picture(path, g_decode_error);
  return false;
}

}  // namespace kit
