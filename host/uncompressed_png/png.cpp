// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "png.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <new>
#include <vector>

// Encodes an 8-bit RGB or palette picture as a PNG file behind libpng's writing calls. The setters
// only store what they are given in the two structs. png_write_png then checks it, builds the
// whole file in memory and hands it to the write function in one call. Failures go to the error
// function, which has to leave by a jump such as png_longjmp, back to a setjmp on the buffer from
// png_jmpbuf_ref.
struct png_struct_def {
  jmp_buf jump;
  png_voidp errorPtr = nullptr;
  png_error_ptr errorFn = nullptr;
  png_voidp ioPtr = nullptr;
  png_rw_ptr writeFn = nullptr;
  // The encoded file; kept here so that a jump out of the write function leaves no local
  // object behind.
  std::vector<uint8_t> file;
};

struct png_info_def {
  png_uint_32 width = 0, height = 0;
  int colourType = PNG_COLOR_TYPE_RGB;
  std::vector<png_color> palette;
  png_bytepp rows = nullptr;
};

namespace {

// The largest payload of one stored deflate block.
constexpr size_t kStoredBlockMax = 65535;

// Entry n is byte n after eight shifts, low bit first: 128 becomes 1 after seven, and the eighth
// gives 0xEDB88320.
std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

// Runs to the end of bytes, so the checksum must be taken before anything else is appended.
uint32_t Crc32(const std::vector<uint8_t>& bytes, size_t from) {
  static const std::array<uint32_t, 256> table = MakeCrcTable();
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = from; i < bytes.size(); ++i) c = table[(c ^ bytes[i]) & 0xFFu] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void PutBe32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The length counts data alone, while the CRC covers the type and the data. An empty chunk such as
// IEND still has all three fields.
void PutChunk(std::vector<uint8_t>& out, const char type[5], const std::vector<uint8_t>& data) {
  PutBe32(out, static_cast<uint32_t>(data.size()));
  const size_t crcFrom = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutBe32(out, Crc32(out, crcFrom));
}

// A zlib stream of stored blocks around raw.
std::vector<uint8_t> StoredZlib(const std::vector<uint8_t>& raw) {
  // zlib requires these two bytes, read as a big-endian number, to be a multiple of 31: 0x7801 is
  // 31 * 991.
  std::vector<uint8_t> out{0x78, 0x01};
  size_t pos = 0;
  // The body runs at least once, so empty input still gets a final block. 70000 bytes make blocks
  // of 65535 and 4465.
  do {
    const size_t n = std::min(kStoredBlockMax, raw.size() - pos);
    const bool last = pos + n == raw.size();
    // The final-block bit, with type 00 (stored) and the padding to a byte boundary above it.
    out.push_back(last ? 1 : 0);
    out.push_back(static_cast<uint8_t>(n & 0xFFu));
    out.push_back(static_cast<uint8_t>(n >> 8));
    // The length's complement must follow it: 4465 (0x1171) is written 71 11 8E EE.
    out.push_back(static_cast<uint8_t>(~n & 0xFFu));
    out.push_back(static_cast<uint8_t>((~n >> 8) & 0xFFu));
    out.insert(out.end(), raw.begin() + static_cast<ptrdiff_t>(pos),
               raw.begin() + static_cast<ptrdiff_t>(pos + n));
    pos += n;
  } while (pos < raw.size());
  // Adler-32 of the uncompressed bytes; reducing at each step keeps both sums within 16 bits.
  uint32_t a = 1, b = 0;
  for (const uint8_t byte : raw) {
    a = (a + byte) % 65521u;
    b = (b + a) % 65521u;
  }
  PutBe32(out, (b << 16) | a);
  return out;
}

void EncodeFile(const png_info_def& info, std::vector<uint8_t>& out) {
  const bool indexed = info.colourType == PNG_COLOR_TYPE_PALETTE;
  const size_t rowBytes = static_cast<size_t>(info.width) * (indexed ? 1 : 3);
  out.assign({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});
  std::vector<uint8_t> header;
  PutBe32(header, info.width);
  PutBe32(header, info.height);
  // Bit depth 8, then the colour type, then default compression, default filtering and no
  // interlacing.
  header.insert(header.end(), {8, static_cast<uint8_t>(info.colourType), 0, 0, 0});
  PutChunk(out, "IHDR", header);
  if (indexed) {
    std::vector<uint8_t> palette;
    for (const png_color& c : info.palette) palette.insert(palette.end(), {c.red, c.green, c.blue});
    PutChunk(out, "PLTE", palette);
  }
  std::vector<uint8_t> raw;
  // One byte more per row for the filter type: an RGB row 320 pixels wide takes 961.
  raw.reserve((rowBytes + 1) * info.height);
  for (png_uint_32 y = 0; y < info.height; ++y) {
    raw.push_back(0);  // filter type None
    raw.insert(raw.end(), info.rows[y], info.rows[y] + rowBytes);
  }
  PutChunk(out, "IDAT", StoredZlib(raw));
  PutChunk(out, "IEND", {});
}

}  // namespace

png_structp png_create_write_struct(png_const_charp, png_voidp errorPtr, png_error_ptr errorFn,
                                    png_error_ptr) {
  auto* png = new (std::nothrow) png_struct_def;
  if (png == nullptr) return nullptr;
  png->errorPtr = errorPtr;
  png->errorFn = errorFn;
  return png;
}

png_infop png_create_info_struct(png_structp) {
  return new (std::nothrow) png_info_def;
}

// Accepts null at either level, and clears the caller's pointers so that a repeated call does
// nothing.
void png_destroy_write_struct(png_structpp png, png_infopp info) {
  if (info != nullptr) {
    delete *info;
    *info = nullptr;
  }
  if (png != nullptr) {
    delete *png;
    *png = nullptr;
  }
}

// A reference, so that setjmp fills the buffer inside the struct, the one png_longjmp uses.
jmp_buf& png_jmpbuf_ref(png_structp png) {
  return png->jump;
}

void png_longjmp(png_structp png, int value) {
  std::longjmp(png->jump, value);
}

void png_error(png_structp png, png_const_charp message) {
  if (png->errorFn != nullptr) png->errorFn(png, message);
  // An error function must not return; libpng aborts when one does.
  std::abort();
}

void png_set_write_fn(png_structp png, png_voidp ioPtr, png_rw_ptr writeFn, png_flush_ptr) {
  png->ioPtr = ioPtr;
  png->writeFn = writeFn;
}

png_voidp png_get_io_ptr(png_structp png) {
  return png->ioPtr;
}

png_voidp png_get_error_ptr(png_structp png) {
  return png->errorPtr;
}

// The unnamed arguments are ignored: rows must hold one byte per sample, not interlaced, whatever
// depth is passed.
void png_set_IHDR(png_structp, png_infop info, png_uint_32 width, png_uint_32 height, int,
                  int colourType, int, int, int) {
  info->width = width;
  info->height = height;
  info->colourType = colourType;
}

void png_set_PLTE(png_structp, png_infop info, const png_color* palette, int count) {
  // Copies the colours; a negative count leaves the palette empty, which png_write_png rejects for
  // a palette image.
  info->palette.assign(palette, palette + (count > 0 ? count : 0));
}

// Keeps only the pointer: the table and its rows must stay valid until png_write_png has encoded
// them.
void png_set_rows(png_structp, png_infop info, png_bytepp rows) {
  info->rows = rows;
}

void png_write_png(png_structp png, png_infop info, int, png_voidp) {
  // png_error jumps out of here: no object with a destructor may live in this frame.
  if (info->width == 0 || info->height == 0 || info->rows == nullptr ||
      (info->colourType == PNG_COLOR_TYPE_PALETTE && info->palette.empty())) {
    png_error(png, "invalid image");
  }
  if (png->writeFn == nullptr) png_error(png, "no write function");
  EncodeFile(*info, png->file);
  // EncodeFile's own vectors are already destroyed here, so writeFn may jump out through
  // png_error.
  png->writeFn(png, png->file.data(), png->file.size());
}
