// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tests/support/png_reader.h"

#include <png.h>

#include <cstdio>

namespace test {
namespace {

// libpng does not allow its error handler to return. This one leaves the message in the caller's
// variable, handed over as the error pointer, and jumps back to the setjmp in ReadRaw.
void OnPngError(png_structp png, png_const_charp message) {
  *static_cast<const char**>(png_get_error_ptr(png)) = message;
  png_longjmp(png, 1);
}

// Replaces libpng's default handler, which would print the warning to standard error.
void OnPngWarning(png_structp, png_const_charp) {}

// Everything libpng may jump over is plain data; the results are copied out after the read.
bool ReadRaw(std::FILE* file, PngContents& out, const char*& message) {
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, &message, OnPngError, OnPngWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  // Passed with 0 at first; an error in a later libpng call comes back here with 1, and the
  // structures are freed on that path too.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, file);
  // With no transformation the rows keep the file's own packing: 320 pixels at 4 bits are 160
  // bytes a row, not 320.
  png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  out.width = png_get_image_width(png, info);
  out.height = png_get_image_height(png, info);
  out.bitDepth = png_get_bit_depth(png, info);
  out.colourType = png_get_color_type(png, info);
  out.rowBytes = png_get_rowbytes(png, info);
  png_colorp palette = nullptr;
  int paletteSize = 0;
  // Gives 0 when the file has no palette, and the list then stays empty.
  if (png_get_PLTE(png, info, &palette, &paletteSize) != 0) {
    for (int i = 0; i < paletteSize; ++i) {
      out.palette.push_back({palette[i].red, palette[i].green, palette[i].blue});
    }
  }
  // The rows belong to libpng and go with the structures below, so they are copied out first.
  png_bytepp rows = png_get_rows(png, info);
  for (uint32_t y = 0; y < out.height; ++y) {
    out.pixels.insert(out.pixels.end(), rows[y], rows[y] + out.rowBytes);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

bool ReadPng(const std::filesystem::path& path, PngContents& out, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    error = "cannot open " + path.string();
    return false;
  }
  const char* message = nullptr;
  // Starts from empty contents, since ReadRaw appends to the palette and pixels.
  out = PngContents{};
  const bool ok = ReadRaw(file, out, message);
  std::fclose(file);
  // The message is still null when libpng could not set up its structures, so a general text
  // stands in.
  if (!ok) error = message ? message : "not a PNG";
  return ok;
}

bool ReadIndexedPng(const std::filesystem::path& path, PngContents& out, std::string& error) {
  if (!ReadPng(path, out, error)) return false;
  // At 8 bits with a palette, each byte of pixels is one palette index.
  if (out.colourType != PNG_COLOR_TYPE_PALETTE || out.bitDepth != 8) {
    error = "not an 8-bit palette PNG: " + path.string();
    return false;
  }
  return true;
}

std::optional<std::pair<uint32_t, uint32_t>> PngSize(const std::filesystem::path& path) {
  PngContents png;
  std::string error;
  // Decodes the whole picture, so a file damaged after its header gives no size either.
  if (!ReadPng(path, png, error)) return std::nullopt;
  return std::make_pair(png.width, png.height);
}

}  // namespace test
