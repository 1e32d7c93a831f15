// Writers for small PNG and JPEG pictures, so tests and tools can make their own files
// without the codec headers.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

#include "platform/platform.h"

namespace kit {

namespace {

// libpng delivers the encoded file in pieces; each is appended to the vector that encode_png
// registered as the io pointer.
void png_write_memory(png_structp png, png_bytep data, png_size_t n) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}

// Passed explicitly because libpng replaces a null flush function with its own, which would treat
// the io pointer as a FILE.
void png_flush_nothing(png_structp) {}

// The sign tests come before the casts to size_t. The exact byte count keeps the encoders' row
// arithmetic in bounds: 2 x 3 pixels need 24 bytes.
bool image_ok(const Image& img) {
  return img.w > 0 && img.h > 0 && img.rgba.size() == static_cast<size_t>(img.w) * img.h * 4;
}

}  // namespace

bool encode_png(const Image& img, std::vector<uint8_t>& out) {
  out.clear();
  if (!image_ok(img)) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  std::vector<uint8_t> packed;  // RGB rows when the picture has no alpha
  // Both vectors are built before setjmp, so a jump back skips no destructor.
  std::vector<png_bytep> rows(static_cast<size_t>(img.h));
  const bool alpha = img.source_has_alpha;
  if (!alpha) {
    packed.resize(static_cast<size_t>(img.w) * img.h * 3);
    for (size_t i = 0, n = static_cast<size_t>(img.w) * img.h; i < n; ++i) {
      // Drops the fourth byte: pixel 2 moves from bytes 8-10 to bytes 6-8.
      std::memcpy(&packed[i * 3], &img.rgba[i * 4], 3);
    }
  }
  for (int y = 0; y < img.h; ++y) {
    rows[y] = alpha ? const_cast<uint8_t*>(img.rgba.data()) + static_cast<size_t>(y) * img.w * 4
                    : packed.data() + static_cast<size_t>(y) * img.w * 3;
  }
  // With no error function given, libpng's errors jump here. Output may already be partly written,
  // hence the clear.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    out.clear();
    return false;
  }
  png_set_write_fn(png, &out, png_write_memory, png_flush_nothing);
  // The pictures written here are screenshots and test patterns, flat colours over large areas:
  // unfiltered rows at the strongest level give the smallest files (a fifth smaller than the
  // defaults for a game screen).
  png_set_compression_level(png, 9);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_IHDR(png, info, img.w, img.h, 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

namespace {

struct JpegWriteError {
  // Must stay the first member: jpeg_write_fail casts the manager's address back to the whole
  // struct.
  jpeg_error_mgr mgr;
  jmp_buf jump;
};

// Replaces libjpeg's default handler, which would exit the process.
void jpeg_write_fail(j_common_ptr cinfo) { longjmp(reinterpret_cast<JpegWriteError*>(cinfo->err)->jump, 1); }

}  // namespace

bool encode_jpeg(const Image& img, int quality, std::vector<uint8_t>& out) {
  out.clear();
  if (!image_ok(img)) return false;
  std::vector<uint8_t> row(static_cast<size_t>(img.w) * 3);
  // Null with size 0 makes libjpeg allocate the output itself; it stays ours to free.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_compress_struct cinfo;
  JpegWriteError err;
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpeg_write_fail;
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&cinfo);
    free(buffer);
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(img.w);
  cinfo.image_height = static_cast<JDIMENSION>(img.h);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  // Follows jpeg_set_defaults, which would reset the quality. TRUE limits the quantisation tables
  // to baseline values.
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    // jpeg_write_scanlines advances next_scanline, so this one row buffer serves the whole
    // picture.
    const uint8_t* src = img.rgba.data() + static_cast<size_t>(cinfo.next_scanline) * img.w * 4;
    for (int x = 0; x < img.w; ++x) std::memcpy(&row[static_cast<size_t>(x) * 3], src + x * 4, 3);
    JSAMPROW line = row.data();
    jpeg_write_scanlines(&cinfo, &line, 1);
  }
  jpeg_finish_compress(&cinfo);
  // Copied only after finishing, which writes the last bytes and settles the final buffer and
  // size.
  out.assign(buffer, buffer + size);
  jpeg_destroy_compress(&cinfo);
  free(buffer);
  return true;
}

}  // namespace kit
