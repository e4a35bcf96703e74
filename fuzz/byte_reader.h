// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Takes values from the front of a fuzz input, in order, so that seed files can be written by
// hand: little-endian integers, then the rest as bytes. Past the end every value is 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  size_t Remaining() const { return size_ - pos_; }

  template <typename T>
  T Take() {
    uint64_t value = 0;
    for (size_t i = 0; i < sizeof(T); ++i) {
      const uint64_t byte = pos_ < size_ ? data_[pos_++] : 0;
      value |= byte << (8 * i);
    }
    return static_cast<T>(value);
  }

  std::vector<uint8_t> TakeBytes(size_t n) {
    if (n > Remaining()) n = Remaining();
    std::vector<uint8_t> bytes(data_ + pos_, data_ + pos_ + n);
    pos_ += n;
    return bytes;
  }
  std::vector<uint8_t> TakeRest() { return TakeBytes(Remaining()); }
  std::string TakeRestAsString() {
    const std::vector<uint8_t> bytes = TakeRest();
    return std::string(bytes.begin(), bytes.end());
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

}  // namespace fuzz
