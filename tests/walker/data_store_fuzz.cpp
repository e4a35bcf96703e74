// libFuzzer harness: any bytes as a data store. The first two bytes pick the line to restore
// to; then values are read until the reader stops, and the cursor must stay within the bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "walker/services/data_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  walker::DataReader reader(bytes);
  if (size >= 2) reader.Restore(static_cast<uint16_t>(data[0] | (data[1] << 8)));
  int16_t value = 0;
  for (size_t i = 0; i <= size; ++i) {
    if (reader.Read(value) != walker::ReadStatus::kOk) return 0;
    if (*reader.Cursor() > size) std::abort();
  }
  return 0;
}
