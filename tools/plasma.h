// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The cover picture generator: a plasma of summed sines over the 320x240 screen, mapped onto
// the palette indices 32 to 255 so that every pixel cycles with the colour ramp. Shared by the
// tool that writes PLASPIC.DAT and by the tests that check the shipped file.
//
// Everything is integer arithmetic, the sine table included, so the same settings give the
// same bytes on every machine and compiler.
//
// Settings, one term per line (';' starts a comment; blank lines are ignored):
//
//   wave FX FY PHASE AMPLITUDE        a plane wave: FX and FY cycles per 320 pixels along x
//                                     and y, PHASE in degrees
//   ring CX CY CYCLES PHASE AMPLITUDE circular waves around the pixel (CX, CY), CYCLES per 320
//                                     pixels of distance
//   bands N                           the field sweeps the 224 indices N times, folding back
//                                     at either end (default 1)
//
// Numbers are decimals with at most three digits after the point.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plasma {

inline constexpr int kWidth = 320;
inline constexpr int kHeight = 240;
inline constexpr int kFileSize = kWidth * kHeight;  // 76,800
inline constexpr int kFirstIndex = 32;
inline constexpr int kLastIndex = 255;

enum class TermKind { kWave, kRing };

// Values in thousandths: 1.5 cycles is 1500.
struct Term {
  TermKind kind = TermKind::kWave;
  int64_t a = 0, b = 0;  // wave: FX, FY; ring: CX, CY
  int64_t cycles = 0;    // ring only
  int64_t phase = 0;     // thousandths of a degree
  int64_t amplitude = 0;
};

struct Settings {
  std::vector<Term> terms;
  int bands = 1;
};

struct ParseError {
  int line = 0;
  std::string message;
};

namespace detail {

// Parses a decimal with up to three fractional digits into thousandths, within +-limit.
inline std::optional<int64_t> ParseMilli(std::string_view word, int64_t limit) {
  size_t i = 0;
  bool negative = false;
  if (i < word.size() && (word[i] == '+' || word[i] == '-')) negative = word[i++] == '-';
  int64_t whole = 0;
  size_t digits = 0;
  for (; i < word.size() && word[i] >= '0' && word[i] <= '9'; ++i, ++digits) {
    whole = whole * 10 + (word[i] - '0');
    if (whole > limit) return std::nullopt;
  }
  int64_t fraction = 0;
  int fractionDigits = 0;
  if (i < word.size() && word[i] == '.') {
    for (++i; i < word.size() && word[i] >= '0' && word[i] <= '9'; ++i, ++digits) {
      if (++fractionDigits > 3) return std::nullopt;
      fraction = fraction * 10 + (word[i] - '0');
    }
  }
  if (digits == 0 || i != word.size()) return std::nullopt;
  for (; fractionDigits < 3; ++fractionDigits) fraction *= 10;
  const int64_t value = whole * 1000 + fraction;
  if (value > limit * 1000) return std::nullopt;
  return negative ? -value : value;
}

inline std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t pos = 0;
  while (pos < line.size()) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    size_t end = pos;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    if (end > pos) words.push_back(line.substr(pos, end - pos));
    pos = end;
  }
  return words;
}

// sin(2 pi i / 4096) in units of 1/16384, for i = 0 .. 4096. The first quadrant comes from the
// Taylor series in 2.30 fixed point (error below 1e-9 there), the rest by symmetry.
inline const std::array<int32_t, 4097>& SineTable() {
  static const std::array<int32_t, 4097> table = [] {
    constexpr int64_t kOne = int64_t{1} << 30;
    constexpr int64_t kPi = 3373259426;  // pi in 2.30 fixed point
    std::array<int32_t, 1025> quarter{};
    for (int64_t i = 0; i <= 1024; ++i) {
      const int64_t x = kPi * i / 2048;  // (pi / 2) * i / 1024
      const int64_t x2 = x * x >> 30;
      int64_t r = kOne;
      for (int64_t n : {110, 72, 42, 20, 6}) r = kOne - (x2 * r >> 30) / n;  // 1 - x^2/3! (...)
      const int64_t s = x * r >> 30;
      quarter[i] = static_cast<int32_t>((s * 16384 + kOne / 2) >> 30);
    }
    std::array<int32_t, 4097> full{};
    for (int i = 0; i < 4096; ++i) {
      const int q = i % 2048;  // the second half mirrors the first, negated
      const int32_t v = q <= 1024 ? quarter[q] : quarter[2048 - q];
      full[i] = i < 2048 ? v : -v;
    }
    full[4096] = 0;  // one turn, for the interpolation of the last entry
    return full;
  }();
  return table;
}

// Sine of an angle given in turns as a 0.32 fixed-point fraction, in units of 1/16384, with
// linear interpolation between the table's entries.
inline int64_t Sine(uint32_t turn) {
  const auto& table = SineTable();
  const uint32_t index = turn >> 20;
  const int64_t frac = turn & 0xFFFFF;
  const int64_t lo = table[index], hi = table[index + 1];
  return lo + (((hi - lo) * frac) >> 20);
}

inline uint32_t TurnFraction(int64_t value) {
  return static_cast<uint32_t>(static_cast<uint64_t>(value) & 0xFFFFFFFFu);
}

inline int64_t ISqrt(int64_t v) {
  int64_t r = 0;
  for (int64_t bit = int64_t{1} << 62; bit != 0; bit >>= 2) {
    if (v >= r + bit) {
      v -= r + bit;
      r = (r >> 1) + bit;
    } else {
      r >>= 1;
    }
  }
  return r;
}

// The numbers of a wave or ring line (words[0] says which) into term, or the fault's message.
inline std::optional<std::string> ParseTerm(const std::vector<std::string_view>& words,
                                            std::string_view line, Term& term) {
  const std::string_view keyword = words[0];
  const bool ring = keyword == "ring";
  const size_t expected = ring ? 6 : 5;
  if (words.size() != expected) {
    return std::string(keyword) + " takes " + std::to_string(expected - 1) + " numbers, found " +
           std::to_string(words.size() - 1);
  }
  auto number = [&words](size_t n, int64_t limit, int64_t& out) {
    const auto v = ParseMilli(words[n], limit);
    if (!v) return false;
    out = *v;
    return true;
  };
  term.kind = ring ? TermKind::kRing : TermKind::kWave;
  size_t n = 1;
  // Frequencies up to 100 cycles, centres within 2000 pixels of the screen: the fixed-point
  // products of Field() stay inside 64 bits.
  const int64_t abLimit = ring ? 2000 : 100;
  if (!number(n++, abLimit, term.a) || !number(n++, abLimit, term.b) ||
      (ring && !number(n++, 100, term.cycles)) || !number(n++, 3600, term.phase) ||
      !number(n++, 1000, term.amplitude)) {
    return "bad number in \"" + std::string(line) + "\"";
  }
  if (term.amplitude <= 0) return "amplitude must be positive";
  return std::nullopt;
}

// The count of a bands line, a whole number from 1 to 16; nothing when it is not one.
inline std::optional<int> ParseBands(const std::vector<std::string_view>& words) {
  if (words.size() != 2) return std::nullopt;
  const auto bands = ParseMilli(words[1], 16);
  if (!bands || *bands % 1000 != 0 || *bands < 1000) return std::nullopt;
  return static_cast<int>(*bands / 1000);
}

}  // namespace detail

inline std::optional<Settings> ParseSettings(std::string_view text, ParseError& error) {
  Settings settings;
  bool bandsGiven = false;
  int lineNumber = 0;
  auto fail = [&error](int line, std::string message) {
    error.line = line;
    error.message = std::move(message);
    return std::optional<Settings>{};
  };

  size_t pos = 0;
  while (pos < text.size()) {
    const size_t end = std::min(text.find('\n', pos), text.size());
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    if (const size_t comment = line.find(';'); comment != std::string_view::npos) {
      line = line.substr(0, comment);
    }
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const auto words = detail::Words(line);
    if (words.empty()) continue;

    const std::string_view keyword = words[0];
    if (keyword == "wave" || keyword == "ring") {
      Term term;
      if (auto fault = detail::ParseTerm(words, line, term)) {
        return fail(lineNumber, std::move(*fault));
      }
      settings.terms.push_back(term);
    } else if (keyword == "bands") {
      const std::optional<int> bands = detail::ParseBands(words);
      if (!bands) return fail(lineNumber, "bands takes one whole number from 1 to 16");
      if (bandsGiven) return fail(lineNumber, "bands given twice");
      bandsGiven = true;
      settings.bands = *bands;
    } else {
      return fail(lineNumber, "unknown setting \"" + std::string(keyword) + "\"");
    }
  }
  if (settings.terms.empty()) return fail(0, "no wave or ring terms");
  if (settings.terms.size() > 64) return fail(0, "more than 64 terms");
  return settings;
}

// The field's value at every pixel, column after column.
inline std::vector<int64_t> Field(const Settings& settings) {
  constexpr int64_t kTurn = int64_t{1} << 32;
  std::vector<int64_t> field(kFileSize);
  for (int x = 0; x < kWidth; ++x) {
    for (int y = 0; y < kHeight; ++y) {
      int64_t sum = 0;
      for (const Term& term : settings.terms) {
        int64_t turn = term.phase * kTurn / 360000;
        if (term.kind == TermKind::kWave) {
          turn += (term.a * x + term.b * y) * kTurn / (1000 * kWidth);
        } else {
          // Distances in 1/256 pixel.
          const int64_t dx = x * 256 - term.a * 256 / 1000, dy = y * 256 - term.b * 256 / 1000;
          const int64_t distance = detail::ISqrt(dx * dx + dy * dy);
          turn += term.cycles * distance * (kTurn >> 8) / (1000 * kWidth);
        }
        sum += term.amplitude * detail::Sine(detail::TurnFraction(turn));
      }
      field[static_cast<size_t>(x * kHeight + y)] = sum;
    }
  }
  return field;
}

// The picture as the file holds it: column after column, each from the top row down. The
// field is stretched from its lowest to its highest value over the screen, so the picture
// reaches both ends of the ramp.
inline std::vector<uint8_t> GeneratePicture(const Settings& settings) {
  const std::vector<int64_t> field = Field(settings);
  int64_t lowest = field[0], highest = field[0];
  for (int64_t v : field) {
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  const int64_t range = std::max<int64_t>(highest - lowest, 1);
  const int64_t span = kLastIndex - kFirstIndex;  // 223 steps between the ends
  const int64_t period = 2 * span;

  std::vector<uint8_t> bytes(kFileSize);
  for (size_t i = 0; i < field.size(); ++i) {
    // Position along the ramp, 0 .. bands * 223, rounded; folded back at either end.
    const int64_t position = ((field[i] - lowest) * settings.bands * span + range / 2) / range;
    const int64_t folded = position % period;
    const int64_t step = folded <= span ? folded : period - folded;
    bytes[i] = static_cast<uint8_t>(kFirstIndex + step);
  }
  return bytes;
}

}  // namespace plasma
