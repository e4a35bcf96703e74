// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "walker/walker.h"

#include <utility>

#include "walker/embedded_data.h"

namespace walker {
namespace {

constexpr int16_t kWallTile = 2;
constexpr int16_t kCentre = 6;

// The codes of the keys the loop acts on.
constexpr int16_t kEscapeCode = 27;
constexpr int16_t kUpCode = 72;
constexpr int16_t kDownCode = 80;
constexpr int16_t kLeftCode = 75;
constexpr int16_t kRightCode = 77;

}  // namespace

Walker::Walker(pc::Pc& pc) : Walker(pc, WalkerDataStore()) {}

Walker::Walker(pc::Pc& pc, std::vector<uint8_t> dataStore)
    : services(pc, std::move(dataStore)), tileMap(services.programEnd) {}

void Walker::Run() {
  StartUp();
  for (;;) KeyLoopRound();
}

void Walker::StartUp() {
  services.display.EnterGraphicsMode();
  services.display.ClearScreen();

  services.data.RestoreData(kMapSizeLine);
  services.data.ReadDataInt(mapWidth);
  services.data.ReadDataInt(mapHeight);

  tileMap.Create(mapWidth, mapHeight);

  // Line 1902 is used up: the start cell follows on line 1903.
  services.data.ReadDataInt(playerCol);
  services.data.ReadDataInt(playerRow);

  centreCol = kCentre;
  centreRow = kCentre;

  InitViewCells();
  LoadMap();  // the map rows follow the start cell
  BuildTilePictures();

  DrawWindow();
  DrawPlayer();
}

void Walker::KeyLoopRound() {
  keyText = services.keyboard.PollKey();
  if (keyText.empty()) return;
  TextHelpers& text = services.text;
  keyText = text.Right(keyText, 1);

  if (TextHelpers::Same(keyText, text.Chr(kEscapeCode))) {
    services.programEnd.EndProgram();
  } else if (TextHelpers::Same(keyText, text.Chr(kUpCode))) {
    MoveUp();
  } else if (TextHelpers::Same(keyText, text.Chr(kDownCode))) {
    MoveDown();
  } else if (TextHelpers::Same(keyText, text.Chr(kLeftCode))) {
    MoveLeft();
  } else if (TextHelpers::Same(keyText, text.Chr(kRightCode))) {
    MoveRight();
  }
}

bool Walker::IsWall(int col, int row) {
  return tileMap.At(col, row).tile == kWallTile;
}

void Walker::Redraw() {
  DrawWindow();
  DrawPlayer();
}

// A move onto a wall ends before anything is drawn; a move the bound test refuses still
// redraws the unchanged window.
void Walker::MoveUp() {
  if (IsWall(playerCol, playerRow - 1)) return;
  if (playerRow - 1 > 5) playerRow = static_cast<int16_t>(playerRow - 1);
  Redraw();
}

void Walker::MoveDown() {
  if (IsWall(playerCol, playerRow + 1)) return;
  if (playerRow + 1 < mapHeight - 5) playerRow = static_cast<int16_t>(playerRow + 1);
  Redraw();
}

void Walker::MoveLeft() {
  if (IsWall(playerCol - 1, playerRow)) return;
  if (playerCol - 1 > 5) playerCol = static_cast<int16_t>(playerCol - 1);
  Redraw();
}

void Walker::MoveRight() {
  if (IsWall(playerCol + 1, playerRow)) return;
  if (playerCol < mapWidth - 6) playerCol = static_cast<int16_t>(playerCol + 1);
  Redraw();
}

}  // namespace walker
