// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The walker: its program-wide state and every operation of its start-up, key loop, view
// window and pictures, over the service layer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "walker/services/services.h"
#include "walker/services/tile_block.h"
#include "walker/services/tile_map.h"

namespace pc {
class Pc;
}

namespace walker {

class Walker {
 public:
  // A walker on the machine, reading the built-in data lines or the given store bytes.
  explicit Walker(pc::Pc& pc);
  Walker(pc::Pc& pc, std::vector<uint8_t> dataStore);
  Walker(const Walker&) = delete;
  Walker& operator=(const Walker&) = delete;

  // The whole program: start-up, then the key loop until the program ends.
  [[noreturn]] void Run();

  // Start-up, up to the first picture of the window.
  void StartUp();
  // One round of the key loop: poll, and act on the key if there was one.
  void KeyLoopRound();

  // The moves: the wall test, then the bound test, then the redraw.
  void MoveUp();
  void MoveDown();
  void MoveLeft();
  void MoveRight();

  // The view window.
  void InitViewCells();
  void DrawCell(int16_t mapCol, int16_t mapRow, int16_t viewCol, int16_t viewRow);
  void DrawWindow();
  void DrawPlayer();

  // The built-in map and pictures.
  void LoadMap();
  void PlotPicture();
  void BuildTilePictures();

  Services services;

  // Program-wide state.
  int16_t mapWidth = 0;
  int16_t mapHeight = 0;
  int16_t playerCol = 0;
  int16_t playerRow = 0;
  int16_t centreCol = 0;
  int16_t centreRow = 0;
  std::string keyText;
  TileMap tileMap;
  TileBlock tileBlock0{};
  TileBlock tileBlock1{};
  TileBlock tileBlock2{};
  TileBlock playerBlock{};

 private:
  bool IsWall(int col, int row);
  void Redraw();
};

}  // namespace walker
