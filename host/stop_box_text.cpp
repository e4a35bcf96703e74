// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/stop_box_text.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace host {

namespace {

constexpr std::string_view kIndent = "  ";
constexpr int kNarrowest = 20;

// line split after each ", " (the separator stays with the piece before it, its space dropped).
std::vector<std::string_view> ListPieces(std::string_view line) {
  std::vector<std::string_view> pieces;
  for (size_t comma = line.find(", "); comma != std::string_view::npos; comma = line.find(", ")) {
    pieces.push_back(line.substr(0, comma + 1));
    line.remove_prefix(comma + 2);
  }
  pieces.push_back(line);
  return pieces;
}

// piece in lines of at most width characters, each broken at the last space that fits (the
// space dropped) or after the last '/' that fits, whichever comes later, or else at width.
void AppendBroken(std::string_view piece, size_t width, bool indentFirst, std::string& out) {
  bool indent = indentFirst;
  while (true) {
    const size_t room = indent ? width - kIndent.size() : width;
    if (indent) out += kIndent;
    if (piece.size() <= room) {
      out.append(piece);
      out += '\n';
      return;
    }
    size_t end = room;   // the line's end
    size_t next = room;  // where the rest starts
    const size_t space = piece.substr(0, room + 1).find_last_of(' ');
    const size_t slash = piece.substr(0, room).find_last_of('/');
    if (space != std::string_view::npos && space > 0 &&
        (slash == std::string_view::npos || space > slash)) {
      end = space;
      next = space + 1;
    } else if (slash != std::string_view::npos) {
      end = next = slash + 1;
    }
    out.append(piece.substr(0, end));
    out += '\n';
    piece.remove_prefix(next);
    indent = true;
  }
}

}  // namespace

std::string StopBoxText(std::string_view message, int columns) {
  const auto width = static_cast<size_t>(std::max(columns, kNarrowest));
  std::string out;
  while (!message.empty()) {
    const size_t end = std::min(message.find('\n'), message.size());
    const std::string_view line = message.substr(0, end);
    message.remove_prefix(std::min(end + 1, message.size()));
    if (line.size() <= width) {
      out.append(line);
      out += '\n';
      continue;
    }
    bool first = true;
    for (const std::string_view piece : ListPieces(line)) {
      AppendBroken(piece, width, !first, out);
      first = false;
    }
  }
  return out;
}

}  // namespace host
