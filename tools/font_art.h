// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The 7x7 glyph art of data/font7x7.txt and the FONT7X7.DAT layout it becomes. Shared by the
// tool that writes the file and by the tests that check the shipped file against the art.
//
// The art is a list of blocks, one per character code 33 to 126, in any order:
//
//   --- A
//   ..###..
//   .##.##.
//   ...            (seven rows of seven marks: '#' ink, '.' background)
//
// A block starts with "--- " and the character itself; anything after one more blank on the
// header line is a comment. Blank lines and lines starting with ';' between blocks are ignored.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fontart {

inline constexpr int kFirstCode = 33;
inline constexpr int kLastCode = 126;
inline constexpr int kGlyphs = kLastCode - kFirstCode + 1;  // 94
inline constexpr int kSize = 7;                             // rows and columns of a glyph
inline constexpr int kFileSize = kGlyphs * kSize;           // 658

// One glyph: a byte per pixel row, bit 7 the leftmost column, bit 0 always clear.
using Glyph = std::array<uint8_t, kSize>;

struct ParseError {
  int line = 0;  // 1-based; 0 when the fault is the art as a whole (a missing character)
  std::string message;
};

struct Font {
  std::array<Glyph, kGlyphs> glyphs{};  // index: code - 33
};

namespace detail {

inline std::string CharName(int code) {
  std::string name = "'";
  name += static_cast<char>(code);
  name += "' (";
  name += std::to_string(code);
  name += ")";
  return name;
}

inline std::string_view StripCr(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// Row rowsRead of the glyph of code: its marks as bits, or the fault's message.
inline std::optional<std::string> ParseGlyphRow(std::string_view line, int code, int rowsRead,
                                                uint8_t& bits) {
  if (line.empty() || line.substr(0, 4) == "--- ") {
    return "glyph " + CharName(code) + " has " + std::to_string(rowsRead) + " rows, expected 7";
  }
  if (line.size() != kSize) {
    return "row of glyph " + CharName(code) + " has " + std::to_string(line.size()) +
           " marks, expected 7";
  }
  bits = 0;
  for (int col = 0; col < kSize; ++col) {
    const char mark = line[col];
    if (mark == '#') {
      bits = static_cast<uint8_t>(bits | (0x80 >> col));
    } else if (mark != '.') {
      return std::string("unknown mark '") + mark + "' in glyph " + CharName(code) +
             " (use '#' or '.')";
    }
  }
  return std::nullopt;
}

// A block's header line: the character it starts, or the fault's message. definedAt holds
// the header line of each character drawn so far (0: none).
inline std::optional<std::string> ParseHeader(std::string_view line,
                                              const std::array<int, kGlyphs>& definedAt,
                                              int& code) {
  if (line.substr(0, 4) != "--- " || line.size() < 5 || (line.size() > 5 && line[5] != ' ')) {
    return "expected a glyph header \"--- C\", found \"" + std::string(line) + "\"";
  }
  code = static_cast<unsigned char>(line[4]);
  if (code < kFirstCode || code > kLastCode) {
    return "character code " + std::to_string(code) + " is outside 33 to 126";
  }
  if (const int earlier = definedAt[code - kFirstCode]) {
    return "glyph " + CharName(code) + " is drawn twice (first at line " + std::to_string(earlier) +
           ")";
  }
  return std::nullopt;
}

// The characters that have no block, as a list ("'A' (65), 'B' (66)"); empty when none.
inline std::string MissingGlyphs(const std::array<int, kGlyphs>& definedAt) {
  std::string missing;
  for (int code = kFirstCode; code <= kLastCode; ++code) {
    if (definedAt[code - kFirstCode] == 0) {
      if (!missing.empty()) missing += ", ";
      missing += CharName(code);
    }
  }
  return missing;
}

}  // namespace detail

// Parses the art; on a fault returns nothing and sets error (the first fault found).
inline std::optional<Font> ParseFontArt(std::string_view text, ParseError& error) {
  Font font;
  std::array<int, kGlyphs> definedAt{};  // line of each character's header, 0 if none yet
  int currentCode = 0;                   // the block being read, 0 between blocks
  int headerLine = 0;
  int rowsRead = 0;
  int lineNumber = 0;

  auto fail = [&error](int line, std::string message) {
    error.line = line;
    error.message = std::move(message);
    return std::optional<Font>{};
  };

  size_t pos = 0;
  while (pos <= text.size()) {
    const size_t end = std::min(text.find('\n', pos), text.size());
    const std::string_view line = detail::StripCr(text.substr(pos, end - pos));
    const bool lastLine = end == text.size();
    pos = end + 1;
    ++lineNumber;
    if (lastLine && line.empty()) break;  // the text's final line break

    if (currentCode != 0) {
      uint8_t bits = 0;
      if (auto fault = detail::ParseGlyphRow(line, currentCode, rowsRead, bits)) {
        return fail(lineNumber, std::move(*fault));
      }
      font.glyphs[currentCode - kFirstCode][rowsRead] = bits;
      if (++rowsRead == kSize) currentCode = 0;
      continue;
    }

    if (line.empty() || line.front() == ';') continue;
    int code = 0;
    if (auto fault = detail::ParseHeader(line, definedAt, code)) {
      return fail(lineNumber, std::move(*fault));
    }
    definedAt[code - kFirstCode] = lineNumber;
    currentCode = code;
    headerLine = lineNumber;
    rowsRead = 0;
  }

  if (currentCode != 0) {
    return fail(headerLine, "glyph " + detail::CharName(currentCode) + " has " +
                                std::to_string(rowsRead) +
                                " rows at the end of the art, expected 7");
  }
  if (const std::string missing = detail::MissingGlyphs(definedAt); !missing.empty()) {
    return fail(0, "no glyph for " + missing);
  }
  return font;
}

// The file: byte n is pixel row n div 94 of the character 33 + n mod 94.
inline std::vector<uint8_t> FontFileBytes(const Font& font) {
  std::vector<uint8_t> bytes(kFileSize);
  for (int row = 0; row < kSize; ++row) {
    for (int g = 0; g < kGlyphs; ++g) bytes[row * kGlyphs + g] = font.glyphs[g][row];
  }
  return bytes;
}

}  // namespace fontart
