// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "cover/credits.h"

#include "pc/text_console.h"

namespace cover {

namespace {
// Black and green serve as backgrounds, and both lie in 0 to 7, the values that fit the three
// background bits of a text attribute.
constexpr uint8_t kBlack = 0;
constexpr uint8_t kGreen = 2;
constexpr uint8_t kMagenta = 5;
constexpr uint8_t kWhite = 15;
}  // namespace

// The heading takes row 1, so these 16 entries fill rows 2 to 17. An empty text still uses up its
// row.
const std::array<CreditsRow, 16> kCreditsRows = {{
    {kWhite, ""},
    {kWhite, "ZORB VELK Issue # 1: animated cover art by Tamsin Quarrell"},
    {kWhite, ""},
    {kWhite, "The 640x480 plasma picture was created with Swirlwright, read with Orin"},
    {kWhite, "Danvell's Glintread library and converted by Tamsin to 320x240."},
    {kWhite, ""},
    {kWhite, "Glintread and Swirlwright can both be downloaded at no charge from Marrowline,"},
    {kWhite, "the online service: type GO PIXELGUILD for its graphics forum, or GO CODEHALL"},
    {kWhite, "for its programmers' forum, then look in the forum libraries for either file."},
    {kWhite, "The Mode X drawing routines are based on the fine series of magazine articles"},
    {kWhite, "by Hollis Vantreight in Bitplane Monthly, and Tamsin Quarrell adapted them"},
    {kWhite, "for this program's own needs."},
    {kWhite, ""},
    {kWhite, "Source code for this cover is included in this issue."},
    {kWhite, ""},
    {kMagenta, "Hit any key to read ZORB VELK Issue # 1 ..."},
}};

void WriteCredits(pc::TextConsole& console) {
  console.SetBackground(kBlack);
  console.ClearScreen();

  // The heading's own padding spaces paint the green bar, 79 cells wide.
  console.SetBackground(kGreen);
  console.SetTextColour(kWhite);
  console.WriteLine(kCreditsHeading);

  console.SetTextColour(kWhite);
  // Black must be back before the loop, which sets only the text colour; otherwise the credits
  // would go on in green.
  console.SetBackground(kBlack);
  for (const CreditsRow& row : kCreditsRows) {
    // Set for each row because the last one, the key prompt, changes to magenta.
    console.SetTextColour(row.colour);
    console.WriteLine(row.text);
  }
}

}  // namespace cover
