// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/shot.h"

#include <png.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "host/code_page_437.h"
#include "host/free_names.h"
#include "host/os/os.h"
#include "host/png_library.h"

namespace host {
namespace {

// --- PNG encoding into memory --------------------------------------------------------------
// libpng reports errors by longjmp, so everything between its setjmp and its calls is plain
// data: the rows and the palette are made ready before, and the bytes land in a vector.

struct PngImage {
  uint32_t width = 0;
  uint32_t height = 0;
  int colourType = PNG_COLOR_TYPE_RGB;
  const png_color* palette = nullptr;  // PNG_COLOR_TYPE_PALETTE: 256 entries
  png_bytepp rows = nullptr;
};

struct PngSink {
  std::vector<uint8_t>* bytes = nullptr;
  const char* error = nullptr;
};

void PngWriteBytes(png_structp png, png_bytep data, size_t length) {
  auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
  bool stored = true;
#if defined(__cpp_exceptions)
  // No exception may cross the PNG library's C frames: a failed insert becomes its error.
  try {
    sink->bytes->insert(sink->bytes->end(), data, data + length);
  } catch (...) {
    stored = false;
  }
#else
  sink->bytes->insert(sink->bytes->end(), data, data + length);
#endif
  if (!stored) png_error(png, "out of memory");
}

void PngFlush(png_structp) {}

void PngError(png_structp png, png_const_charp message) {
  auto* sink = static_cast<PngSink*>(png_get_error_ptr(png));
  sink->error = message;  // libpng's messages are string literals
  png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

bool EncodePng(const PngImage& image, PngSink& sink) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, PngError, PngWarning);
  if (png == nullptr) {
    sink.error = "out of memory";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    sink.error = "out of memory";
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &sink, PngWriteBytes, PngFlush);
  png_set_IHDR(png, info, image.width, image.height, 8, image.colourType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (image.colourType == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, image.palette, 256);
  png_set_rows(png, info, image.rows);
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// The name's extension: from its last dot, when that dot is in the last component and does not
// begin it (".png" has none, as a file of that name has no stem).
std::string_view ExtensionOf(std::string_view path) {
  const size_t slash = path.find_last_of(PathSeparators());
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || name == "..") return {};
  return name.substr(dot);
}

bool FrameIsWhole(const pc::Frame& frame) {
  return frame.width > 0 && frame.height > 0 &&
         frame.pixels.size() >=
             static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height);
}

// The frame as a PNG at path: indexed in a graphics mode, RGB in text mode.
bool WritePng(const pc::Frame& frame, const std::string& path, std::string& error) {
  if (!FrameIsWhole(frame)) {
    error = CannotWriteShot(path, "the display shows no picture");
    return false;
  }
  std::string why;
  if (!LoadPngLibrary(why)) {
    error = CannotWriteShot(path, why);
    return false;
  }
  const auto width = static_cast<size_t>(frame.width);
  const auto height = static_cast<size_t>(frame.height);
  PngImage image;
  image.width = static_cast<uint32_t>(width);
  image.height = static_cast<uint32_t>(height);

  // The frame's one palette, as every presenter has it.
  const std::array<uint32_t, 256> colours = pc::ArgbColours(frame);
  std::vector<png_color> palette(256);
  for (size_t i = 0; i < 256; ++i) {
    palette[i] =
        png_color{static_cast<png_byte>(colours[i] >> 16), static_cast<png_byte>(colours[i] >> 8),
                  static_cast<png_byte>(colours[i])};
  }
  std::vector<uint8_t> rgb;
  std::vector<png_bytep> rows(height);
  if (frame.textMode) {
    // The text mode as the monitor shows it: every pixel in its colour.
    rgb.resize(width * height * 3);
    for (size_t i = 0; i < width * height; ++i) {
      const png_color c = palette[frame.pixels[i]];
      rgb[i * 3] = c.red;
      rgb[i * 3 + 1] = c.green;
      rgb[i * 3 + 2] = c.blue;
    }
    for (size_t y = 0; y < height; ++y) rows[y] = rgb.data() + y * width * 3;
    image.colourType = PNG_COLOR_TYPE_RGB;
  } else {
    // A graphics mode: the indices as they are, the palette beside them.
    // libpng takes non-const row pointers but only reads them while writing.
    auto* pixels = const_cast<uint8_t*>(frame.pixels.data());
    for (size_t y = 0; y < height; ++y) rows[y] = pixels + y * width;
    image.colourType = PNG_COLOR_TYPE_PALETTE;
    image.palette = palette.data();
  }
  image.rows = rows.data();

  std::vector<uint8_t> bytes;
  PngSink sink{&bytes, nullptr};
  if (!EncodePng(image, sink)) {
    error = CannotWriteShot(path, sink.error ? sink.error : "PNG error");
    return false;
  }
  return StoreShotBytes(path, bytes, error);
}

}  // namespace

std::string CannotWriteShot(const std::string& path, std::string_view why) {
  return "cannot write '" + path + "': " + std::string(why);
}

std::optional<std::string> ClaimFreeShotName(const std::string& wanted, std::string& error) {
  const auto nameOf = [&wanted](int number) {
    return number == 0 ? wanted : NumberedName(wanted, number);
  };
  const FreeNumber free =
      ClaimFreeNumber(0, 999999, [&nameOf](int number) { return ClaimShotFile(nameOf(number)); });
  if (free.failure == 0) return nameOf(free.number);
  error = free.failure == EEXIST
              ? CannotWriteShot(wanted, "no free name is left beside it")
              : CannotWriteShot(nameOf(free.number), std::strerror(free.failure));
  return std::nullopt;
}

std::string TextRows(const pc::Frame& frame) {
  std::string out;
  const size_t cols = frame.textCols > 0 ? static_cast<size_t>(frame.textCols) : 0;
  const size_t rowCount = frame.textRows > 0 ? static_cast<size_t>(frame.textRows) : 0;
  if (frame.chars.size() < cols * rowCount) return out;
  for (size_t row = 0; row < rowCount; ++row) {
    std::string line;
    size_t kept = 0;  // the line's length up to its last non-blank character
    for (size_t col = 0; col < cols; ++col) {
      const uint8_t code = frame.chars[row * cols + col];
      if (code == 0 || code == ' ') {
        line += ' ';
        continue;
      }
      AppendUtf8(line, CodePage437ToUnicode(code));
      kept = line.size();
    }
    line.resize(kept);
    out += line;
    out += '\n';
  }
  return out;
}

std::string ShotRefusal(const pc::Frame& frame, const std::string& path) {
  const std::string_view extension = ExtensionOf(path);
  if (extension == ".png") return "";
  if (extension != ".txt") {
    return CannotWriteShot(path, "a shot's file name must end in .png or .txt");
  }
  if (!frame.textMode) {
    return CannotWriteShot(path, "the screen is in a graphics mode; a .txt shot needs text mode");
  }
  return "";
}

bool WriteShotFile(const pc::Frame& frame, const std::string& path, std::string& error) {
  error = ShotRefusal(frame, path);
  if (!error.empty()) return false;
  if (ExtensionOf(path) == ".png") return WritePng(frame, path, error);
  const std::string text = TextRows(frame);
  return StoreShotBytes(path, std::vector<uint8_t>(text.begin(), text.end()), error);
}

}  // namespace host
