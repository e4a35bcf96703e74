// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/loaded_libraries.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "host/os/os.h"

namespace host {

// Stops at the first library or function that is missing and tells why in error_. functions_ only
// views the caller's array, which must outlive this object because Address reads the names again;
// libraryNames is needed only during construction.
LoadedLibraries::LoadedLibraries(std::span<const char* const> libraryNames,
                                 std::span<const LibraryFunction> functions, std::string what)
    : functions_(functions), what_(std::move(what)) {
  std::vector<void*> libraries;
  for (const char* const name : libraryNames) {
    // Kept loaded to the end of the process; their names stay their own.
    std::string why;
    libraries.push_back(OpenSharedLibrary(name, why));
    if (libraries.back() == nullptr) {
      error_ = what_ + name + " cannot be loaded: " + why;
      return;
    }
  }
  for (const LibraryFunction& function : functions_) {
    addresses_.push_back(SharedLibraryFunction(libraries.at(function.library), function.name));
    if (addresses_.back() == nullptr) {
      error_ = what_ + libraryNames[function.library] + " has no " + function.name;
      // Drops the addresses found so far, so a partly resolved set cannot be called.
      addresses_.clear();
      return;
    }
  }
}

void* LoadedLibraries::Address(const char* name) const {
  // Bounded by addresses_, not functions_: after a failed load it is empty, so any name falls
  // through to the abort.
  for (size_t i = 0; i < addresses_.size(); ++i) {
    if (std::strcmp(functions_[i].name, name) == 0) return addresses_[i];
  }
  std::fprintf(stderr, "%s%s was called before its library was loaded\n", what_.c_str(), name);
  std::abort();
}

}  // namespace host
