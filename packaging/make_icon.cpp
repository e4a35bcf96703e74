// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// make_icon IN.png OUT.png LEFT TOP SIDE SIZE: cuts the square of SIDE pixels at (LEFT, TOP)
// out of a shot and writes it as a SIZE x SIZE RGB icon, each icon pixel the area-weighted
// mean of the shot's pixels under it (so a SIZE above SIDE enlarges: the page's icons).

#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Image {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  std::vector<png_byte> rgb;  // three bytes a pixel, rows top to bottom
};

bool ReadRgb(const char* path, Image& image) {
  png_image reader{};
  reader.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&reader, path) == 0) {
    std::fprintf(stderr, "make_icon: %s: %s\n", path, reader.message);
    return false;
  }
  reader.format = PNG_FORMAT_RGB;
  image.width = reader.width;
  image.height = reader.height;
  image.rgb.resize(PNG_IMAGE_SIZE(reader));
  if (png_image_finish_read(&reader, nullptr, image.rgb.data(), 0, nullptr) == 0) {
    std::fprintf(stderr, "make_icon: %s: %s\n", path, reader.message);
    return false;
  }
  return true;
}

bool WriteRgb(const char* path, const Image& image) {
  png_image writer{};
  writer.version = PNG_IMAGE_VERSION;
  writer.width = image.width;
  writer.height = image.height;
  writer.format = PNG_FORMAT_RGB;
  if (png_image_write_to_file(&writer, path, 0, image.rgb.data(), 0, nullptr) == 0) {
    std::fprintf(stderr, "make_icon: %s: %s\n", path, writer.message);
    return false;
  }
  return true;
}

// The overlap of [a, a + 1) with [b, c), in the same unit.
double Overlap(double a, double b, double c) {
  const double low = a > b ? a : b;
  const double high = a + 1 < c ? a + 1 : c;
  return high > low ? high - low : 0;
}

Image Shrink(const Image& shot, unsigned left, unsigned top, unsigned side, unsigned size) {
  Image icon;
  icon.width = size;
  icon.height = size;
  icon.rgb.resize(size * size * 3);
  const double step = static_cast<double>(side) / size;
  for (unsigned y = 0; y < size; ++y) {
    for (unsigned x = 0; x < size; ++x) {
      const double x0 = left + x * step, y0 = top + y * step;
      double sum[3] = {0, 0, 0};
      double weight = 0;
      for (unsigned sy = static_cast<unsigned>(y0); sy < y0 + step && sy < top + side; ++sy) {
        const double wy = Overlap(sy, y0, y0 + step);
        for (unsigned sx = static_cast<unsigned>(x0); sx < x0 + step && sx < left + side; ++sx) {
          const double w = wy * Overlap(sx, x0, x0 + step);
          const png_byte* pixel = &shot.rgb[(sy * shot.width + sx) * 3];
          for (int c = 0; c < 3; ++c) sum[c] += w * pixel[c];
          weight += w;
        }
      }
      for (int c = 0; c < 3; ++c) {
        icon.rgb[(y * size + x) * 3 + static_cast<unsigned>(c)] =
            static_cast<png_byte>(std::lround(sum[c] / weight));
      }
    }
  }
  return icon;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) {
    std::fprintf(stderr, "usage: make_icon IN.png OUT.png LEFT TOP SIDE SIZE\n");
    return 2;
  }
  const unsigned left = static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10));
  const unsigned top = static_cast<unsigned>(std::strtoul(argv[4], nullptr, 10));
  const unsigned side = static_cast<unsigned>(std::strtoul(argv[5], nullptr, 10));
  const unsigned size = static_cast<unsigned>(std::strtoul(argv[6], nullptr, 10));
  Image shot;
  if (!ReadRgb(argv[1], shot)) return 1;
  if (side == 0 || size == 0 || left + side > shot.width || top + side > shot.height) {
    std::fprintf(stderr, "make_icon: the square does not fit the %ux%u shot\n",
                 static_cast<unsigned>(shot.width), static_cast<unsigned>(shot.height));
    return 2;
  }
  return WriteRgb(argv[2], Shrink(shot, left, top, side, size)) ? 0 : 1;
}
