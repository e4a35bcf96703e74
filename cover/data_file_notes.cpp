// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "cover/data_file_notes.h"

#include "pc/dos.h"

namespace cover {
namespace {

// 76800 as "76,800", as a reader writes a count of bytes.
std::string Thousands(uint32_t value) {
  std::string digits = std::to_string(value);
  // Going from the right keeps the positions still to come unshifted: 1234567 becomes 1234,567 at
  // i = 7, then 1,234,567 at i = 4, and i = 1 ends the loop. Three digits or fewer get no comma.
  for (size_t i = digits.size(); i > 3; i -= 3) digits.insert(i - 3, 1, ',');
  return digits;
}

}  // namespace

std::string ShortFileNote(std::string_view file, uint32_t bytesHeld, std::string_view whole,
                          uint32_t wholeBytes) {
  return std::string(file) + " holds " + Thousands(bytesHeld) +
         (bytesHeld == 1 ? " byte" : " bytes") + "; " + std::string(whole) + " is " +
         Thousands(wholeBytes);
}

// Only an error other than file-not-found consults the refusal text, and when that is empty no
// note is left at all.
void LeaveOpenFailureNote(pc::Pc& pc, std::string_view file, uint16_t error) {
  if (error == pc::doserr::kFileNotFound) {
    pc.LeaveHostNote("looked for " + std::string(file) + " (in any letter case) in " +
                     pc.dos().LookupPlaces());
  } else if (!pc.dos().LastOpenRefusal().empty()) {
    pc.LeaveHostNote("cannot use " + pc.dos().LastOpenRefusal());
  }
}

}  // namespace cover
