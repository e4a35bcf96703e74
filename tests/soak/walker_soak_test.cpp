// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The walker driven by a million keys from a seeded generator: after every key the player
// stands inside the room on a cell that does not block, where a model of the moves says it
// stands, and the screen is exactly the window drawn afresh at that cell.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "host/key_names.h"
#include "host/machine.h"
#include "pc/keyboard.h"
#include "pc/startup.h"
#include "tests/soak/resident_memory.h"
#include "tests/support/test_machine.h"
#include "tests/walker/expected_screen.h"
#include "walker/walker.h"

namespace {

// A million keys take the walker's own drawing (122 blocks per move) about a minute in an
// optimised build; unoptimised or under AddressSanitizer every byte written costs several times
// that, so those builds walk a fifth of the way.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZV_SOAK_SLOW_BUILD 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || !defined(__OPTIMIZE__)
#define ZV_SOAK_SLOW_BUILD 1
#endif
#ifdef ZV_SOAK_SLOW_BUILD
constexpr int kKeys = 200'000;
#else
constexpr int kKeys = 1'000'000;
#endif
constexpr uint32_t kSeed = 1994;

struct Key {
  const char* name;
  int dCol, dRow;  // the move it asks for; 0, 0 for a key the walker ignores
};

// The moving keys three times as likely as the ignored ones.
const Key kKeysToPress[] = {
    {"up", 0, -1},     {"down", 0, 1},   {"left", -1, 0},   {"right", 1, 0},
    {"up", 0, -1},     {"down", 0, 1},   {"left", -1, 0},   {"right", 1, 0},
    {"char:H", 0, -1}, {"char:P", 0, 1}, {"char:K", -1, 0}, {"char:M", 1, 0},
    {"char:h", 0, 0},  {"space", 0, 0},  {"ctrl-up", 0, 0}, {"f1", 0, 0},
};

TEST(WalkerSoak, SeededKeysKeepThePlayerInTheRoomAndTheScreenExact) {
  host::RunDescription config = test::ConsoleConfig("roamer");
  config.script = host::Script{};  // an empty poll would end the run; none happens here
  host::Machine machine(std::move(config));
  walker::Walker program(machine);
  program.StartUp();

  std::vector<pc::KeyStroke> strokes;
  for (const Key& key : kKeysToPress) strokes.push_back(host::KeyStrokeForName(key.name).value());

  // The screens drawn afresh, one per cell the player reaches.
  std::map<std::pair<int, int>, walker::test::Screen> screens;
  auto expectedScreen = [&](int col, int row) -> const walker::test::Screen& {
    auto [it, added] = screens.try_emplace({col, row});
    if (added) it->second = walker::test::ExpectedScreen(col, row);
    return it->second;
  };

  std::mt19937 generator(kSeed);
  std::uniform_int_distribution<size_t> pick(0, std::size(kKeysToPress) - 1);
  int col = 15, row = 15;
  long moves = 0, blocked = 0;
  const int64_t residentBefore = soak::ResidentBytes();
  const auto started = std::chrono::steady_clock::now();

  for (int i = 0; i < kKeys; ++i) {
    const size_t k = pick(generator);
    const Key& key = kKeysToPress[k];
    machine.keyboard().Deliver(strokes[k]);
    program.KeyLoopRound();

    // The model: a wall stops the move; the bound test keeps the window on the map.
    if (key.dCol != 0 || key.dRow != 0) {
      const int c = col + key.dCol, r = row + key.dRow;
      if (walker::test::ExpectedTile(c, r) == 2) {
        ++blocked;
      } else if (c >= 6 && c <= 24 && r >= 6 && r <= 24) {
        col = c;
        row = r;
        ++moves;
      }
    }
    ASSERT_EQ(program.playerCol, col) << "key " << i << " (" << key.name << ")";
    ASSERT_EQ(program.playerRow, row) << "key " << i << " (" << key.name << ")";
    // Inside the room's walls (columns and rows 5 and 25), never on a tree or wall.
    ASSERT_GE(col, 6);
    ASSERT_LE(col, 24);
    ASSERT_GE(row, 6);
    ASSERT_LE(row, 24);
    ASSERT_NE(walker::test::ExpectedTile(col, row), 2) << "key " << i;
    ASSERT_EQ(machine.keyboard().Count(), 0);
    ASSERT_TRUE(machine.CurrentFrame().pixels == expectedScreen(col, row))
        << "key " << i << " (" << key.name << ") at " << col << ", " << row;
  }

  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const int64_t residentAfter = soak::ResidentBytes();
  std::printf(
      "%d keys in %.1f s: %ld moves, %ld blocked by a wall, %zu cells visited; "
      "resident memory %lld KiB before, %lld KiB after\n",
      kKeys, seconds, moves, blocked, screens.size(), static_cast<long long>(residentBefore / 1024),
      static_cast<long long>(residentAfter / 1024));
  // A fair walk: most of the room was reached and the walls were met often.
  EXPECT_GT(screens.size(), 200u);
  EXPECT_GT(blocked, 1000);
}

}  // namespace
