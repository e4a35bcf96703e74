// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The names Windows keeps for its devices, refused as a recorded session's shots on every
// system.
#include "host/device_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "host/session_file.h"

namespace host {
namespace {

TEST(DeviceNames, WindowsDevicesInAnyCaseWithAnyExtension) {
  struct Case {
    const char* name;
    bool device;
  };
  const Case cases[] = {
      {"CON.png", true},
      {"con.txt", true},
      {"Con", true},
      {"PRN.png", true},
      {"prn.txt", true},
      {"AUX.png", true},
      {"aux.png", true},
      {"NUL.txt", true},
      {"nUl.png", true},
      {"COM1.png", true},
      {"com9.txt", true},
      {"LPT1.txt", true},
      {"lpt5.png", true},
      {"CONIN$.png", true},
      {"conout$.txt", true},
      // Everything from the first dot on is the extension; spaces before it do not count.
      {"NUL.tar.png", true},
      {"con .png", true},
      {"CON   .txt", true},
      {"con..png", true},
      {"CON. .png", true},
      // The superscript port numbers, in UTF-8.
      {"COM\xC2\xB9.png", true},
      {"lpt\xC2\xB3.txt", true},
      // Names that only look like them are files.
      {"CONS.png", false},
      {"ICON.png", false},
      {"NULL.txt", false},
      {"AUX1.png", false},
      {"COM.png", false},
      {"COM0.png", false},
      {"LPT10.png", false},
      {"COM1a.png", false},
      {"COM\xC2\xB4.png", false},
      {" CON.png", false},
      {"CON_.png", false},
      {"CONIN.png", false},
      {"shot-con.png", false},
      {"x.CON", false},
      {".png", false},
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsDeviceName(c.name), c.device) << c.name;
  }
}

// A device's name as a replay's shot: refused at the check, before the program starts, with the
// file's name and line, as every other malformed line is.
TEST(DeviceNames, AreRefusedAsARecordedSessionsShots) {
  const std::string head = "zorbvelk session 1 demo 9.9\n--fps 70\n";
  for (const char* shot : {"CON.png", "NUL.txt", "prn.txt", "LPT1.txt", "aux.png", "COM1.png",
                           "conout$.png", "Nul .png", "com2.backup.txt"}) {
    std::string error;
    EXPECT_FALSE(ParseSession(head + "esc\nshot:" + shot + "\n", "r.rec", error)) << shot;
    EXPECT_EQ(error, "r.rec:4: bad step 'shot:" + std::string(shot) +
                         "': " + std::string(kDeviceShotFault));
  }
  // Their neighbours are ordinary shots.
  for (const char* shot : {"console.png", "null.txt", "com10.png", "lpt.txt", "icon.png"}) {
    std::string error;
    EXPECT_TRUE(ParseSession(head + "esc\nshot:" + shot + "\n", "r.rec", error))
        << shot << ": " << error;
  }
}

}  // namespace
}  // namespace host
