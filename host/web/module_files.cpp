// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// What the page asks of the module besides its program's run: the issue's programs' names, an
// embedded data file hidden before the programs start (the page's nodata=FILE), and the bytes of
// a script's shot (read through Module.zvShot, issue_module.cpp). Part of the module's executable
// itself, so that the linker keeps these exports.
#include <emscripten.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/os/embedded_files.h"
#include "host/shot.h"
#include "launcher/running_order.h"
#include "pc/program_spec.h"

// The name of the issue's program of that number in its running order (0 the cover, 1 the walker,
// as zorbvelk::IssueProgram numbers them), or null past the last: the page knows the programs by
// these.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zv_program_name(int program) {
  if (program < 0 || program >= zorbvelk::kProgramCount) return nullptr;
  return zorbvelk::ProgramSpecOf(static_cast<zorbvelk::IssueProgram>(program)).name.c_str();
}

// Hides the embedded file called name, whatever its case: DOS then finds no such file. 1 when
// there was one, 0 when not.
extern "C" EMSCRIPTEN_KEEPALIVE int zv_hide_data_file(const char* name) {
  return name != nullptr && host::HideEmbeddedFile(name) ? 1 : 0;
}

// Where the bytes of the shot called name are in the module's memory, or 0 when no shot has that
// name; zv_shot_size gives their number. Valid until the next shot of that name.
extern "C" EMSCRIPTEN_KEEPALIVE const uint8_t* zv_shot(const char* name) {
  const std::vector<uint8_t>* shot = name != nullptr ? host::StoredShot(name) : nullptr;
  return shot != nullptr ? shot->data() : nullptr;
}

extern "C" EMSCRIPTEN_KEEPALIVE int zv_shot_size(const char* name) {
  const std::vector<uint8_t>* shot = name != nullptr ? host::StoredShot(name) : nullptr;
  return shot != nullptr ? static_cast<int>(shot->size()) : 0;
}
