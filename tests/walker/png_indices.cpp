/*
 * Reads a PNG file with libpng and hands back its raw palette indices and its palette, with no
 * conversion to colours. The file closes itself on every return, but the libpng structures must be
 * destroyed by hand on each path. A late failure can leave the result partly filled, so it counts
 * only when the function returns true.
 */
#include "tests/walker/png_indices.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace walker::test {

bool ReadIndexedPng(const std::string& path, IndexedPng& out, std::string& error) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) {
    error = "cannot open " + path;
    return false;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_read_struct(&png, &info, nullptr);
    error = "no memory for the PNG reader";
    return false;
  }
  std::vector<png_bytep> rows;
  // libpng reports errors by jumping back here, where setjmp then returns nonzero. It must be set
  // before the first reading call.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    error = "unreadable PNG " + path;
    return false;
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE ||
      png_get_bit_depth(png, info) != 8) {
    png_destroy_read_struct(&png, &info, nullptr);
    error = "not an 8-bit palette PNG";
    return false;
  }
  out.width = static_cast<int>(png_get_image_width(png, info));
  out.height = static_cast<int>(png_get_image_height(png, info));
  png_colorp colours = nullptr;
  int count = 0;
  png_get_PLTE(png, info, &colours, &count);
  out.palette.clear();
  // The entries belong to libpng and go away with its structures, so they are copied.
  for (int i = 0; i < count; ++i)
    out.palette.push_back({colours[i].red, colours[i].green, colours[i].blue});
  out.indices.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
  rows.resize(static_cast<size_t>(out.height));
  // Each row pointer leads straight into the index buffer, which must not be resized before the
  // image is read.
  for (int y = 0; y < out.height; ++y)
    rows[static_cast<size_t>(y)] =
        out.indices.data() + static_cast<size_t>(y) * static_cast<size_t>(out.width);
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace walker::test
