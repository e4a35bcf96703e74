// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Writes a C++ source that holds files' bytes as host::EmbeddedFiles() (host/os/embedded_files.h),
// for a program that has no host file system to find them in: the browser's module.
//
// Usage: embed_files OUT.cpp FILE...
//
// Each file is embedded under its bare name (the last part of its path), as DOS opens it. Two
// files of one name, or a name that DOS could not open, are refused; so is a file that cannot be
// read. The output replaces OUT.cpp only once it is whole.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data_file_io.h"

namespace {

// A name that DOS's open takes: not empty, no directory part, no NUL.
bool IsBareName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// name as a C++ string literal: printable ASCII as it is, everything else as an octal escape.
std::string Literal(std::string_view name) {
  std::string out = "\"";
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\' && c != '?') {
      out += c;
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\%03o", byte);
      out += escape;
    }
  }
  return out + "\"";
}

void AppendBytes(std::string& out, const std::string& bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    char number[8];
    std::snprintf(number, sizeof number, "%u,",
                  static_cast<unsigned>(static_cast<uint8_t>(bytes[i])));
    out += (i % 16 == 0) ? "\n    " : " ";
    out += number;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: embed_files OUT.cpp FILE...\n");
    return 2;
  }
  std::vector<std::string> names;
  std::string arrays;
  std::string table;
  for (int i = 2; i < argc; ++i) {
    const std::string path = argv[i];
    const std::string name = BaseName(path);
    if (!IsBareName(name)) {
      std::fprintf(stderr, "embed_files: %s: not a name that DOS opens\n", path.c_str());
      return 1;
    }
    for (const std::string& other : names) {
      if (other.size() == name.size() &&
          std::equal(other.begin(), other.end(), name.begin(), [](char a, char b) {
            return std::toupper(static_cast<unsigned char>(a)) ==
                   std::toupper(static_cast<unsigned char>(b));
          })) {
        std::fprintf(stderr, "embed_files: %s: a second file called %s\n", path.c_str(),
                     name.c_str());
        return 1;
      }
    }
    const std::optional<std::string> bytes = datatools::ReadTextFile(path);
    if (!bytes) {
      std::fprintf(stderr, "embed_files: cannot read %s\n", path.c_str());
      return 1;
    }
    const std::string array = "kFile" + std::to_string(names.size());
    // A file of no bytes still needs an array of one element; its span is empty.
    arrays += "constexpr uint8_t " + array + "[] = {";
    AppendBytes(arrays, bytes->empty() ? std::string(1, '\0') : *bytes);
    arrays += "\n};\n";
    table += "    {" + Literal(name) + ", std::span<const uint8_t>(" + array + ", " +
             std::to_string(bytes->size()) + ")},\n";
    names.push_back(name);
  }
  std::string out =
      "// Written by embed_files: the files built into this program.\n"
      "#include \"host/os/embedded_files.h\"\n\n"
      "namespace host {\n\nnamespace {\n\n";
  out += arrays;
  out += "\nconstexpr EmbeddedFile kFiles[] = {\n";
  out += names.empty() ? "    {\"\", {}},\n" : table;
  out += "};\n\n}  // namespace\n\nstd::span<const EmbeddedFile> EmbeddedFiles() {\n";
  out += names.empty() ? "  return {};\n" : "  return kFiles;\n";
  out += "}\n\n}  // namespace host\n";
  if (!datatools::WriteFileAtomically(argv[1], std::vector<uint8_t>(out.begin(), out.end()))) {
    std::fprintf(stderr, "embed_files: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
