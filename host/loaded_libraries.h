// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Shared libraries of the system's that a run loads only when it first needs them (FFmpeg's for
// a video, libpng for a shot), so that a run without them maps none of their code. The code that
// calls them defines each of their functions under its own name and passes the call on to the
// library's, which it finds here.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace host {

struct LibraryFunction {
  size_t library;    // its library's place in the list of names
  const char* name;  // as the library exports it
};

class LoadedLibraries {
 public:
  // Loads the libraries in their order (each after the ones it uses) and finds every function;
  // what: how the messages name the libraries' maker ("FFmpeg's "), or nothing.
  LoadedLibraries(std::span<const char* const> libraryNames,
                  std::span<const LibraryFunction> functions, std::string what);

  // Empty when every library and every function was found; otherwise why not, in one line.
  const std::string& error() const { return error_; }

  // The function name, of type F. The code calls its libraries' functions only after the load
  // succeeded; a call before that is a fault of the program, which ends it.
  template <typename F>
  F* Function(const char* name) const {
    // The loader gives a function's address as a data pointer.
    return reinterpret_cast<F*>(Address(name));
  }

 private:
  void* Address(const char* name) const;

  std::span<const LibraryFunction> functions_;
  std::string what_;
  std::string error_;
  std::vector<void*> addresses_;  // in the order of functions_
};

}  // namespace host
