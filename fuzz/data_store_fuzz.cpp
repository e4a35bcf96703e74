// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// libFuzzer harness: any bytes as the walker's data store. The reader walks them value by value
// from every restore point without reading outside them, an error leaves the cursor where it
// was, and a walker built on the bytes starts, walks the keys at the front of the input and ends
// as a program ends (normally or through its fatal-error report), whatever the bytes hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz/byte_reader.h"
#include "fuzz/fuzz_machine.h"
#include "host/key_names.h"
#include "pc/keyboard.h"
#include "pc/startup.h"
#include "walker/services/data_store.h"
#include "walker/walker.h"

namespace {

// Reads the store to its end from the given line, checking the reader's promises.
void ReadThrough(std::span<const uint8_t> bytes, uint16_t line) {
  walker::DataReader reader(bytes);
  reader.Restore(line);
  for (int i = 0; i < 100000; ++i) {
    const std::optional<size_t> before = reader.Cursor();
    int16_t value = 12345;
    const walker::ReadStatus status = reader.Read(value);
    if (status != walker::ReadStatus::kOk) {
      if (reader.Cursor() != before || value != 12345) std::abort();
      return;
    }
    if (!reader.Cursor() || *reader.Cursor() > bytes.size() + 3) std::abort();
    if (before && *reader.Cursor() <= *before) std::abort();  // a read always moves on
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ByteReader input(data, size);
  // The first byte: how many key strokes follow it (arrow keys, letters, Escape); 15 fit.
  const size_t keyCount = input.Take<uint8_t>() % 16u;
  const std::vector<uint8_t> keys = input.TakeBytes(keyCount);
  const std::vector<uint8_t> store = input.TakeRest();

  ReadThrough(store, 0);
  ReadThrough(store, 1902);
  ReadThrough(store, 1934);
  ReadThrough(store, 65535);

  static const char* const kKeyNames[] = {"up",     "down",   "left",   "right", "char:H", "char:P",
                                          "char:K", "char:M", "char:h", "space", "esc"};
  auto machine = fuzz::MakeMachine(0);
  for (uint8_t k : keys) {
    const auto stroke = host::KeyStrokeForName(kKeyNames[k % std::size(kKeyNames)]);
    machine->keyboard().Deliver(*stroke);
  }
  walker::Walker program(*machine, store);
  try {
    program.Run();
  } catch (const pc::ProgramEnd& end) {
    if (end.code < 0 || end.code > 255) std::abort();
  }
  return 0;
}
