// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "walker/services/startup_state.h"

#include "pc/pc.h"

namespace walker {
namespace {

// The BIOS has the enhanced keyboard functions when it reports a 101/102-key keyboard, on
// AT-class and later machines (model bytes FCh and below) and on the XT (FEh).
bool UsesEnhancedKeyboard(pc::Keyboard& keyboard) {
  const bool keyboard101 = (keyboard.KeyboardFlags96() & 0x10) != 0;
  const uint8_t model = keyboard.ModelByte();
  return keyboard101 && (model <= 0xFC || model == 0xFE);
}

}  // namespace

StartupState StartupState::Record(pc::Pc& pc) {
  StartupState state;
  state.videoMode = pc.bios().GetMode().mode;
  state.stdinIsConsole = pc.dos().IsConsole(pc::Dos::kStdin);
  state.stdoutIsConsole = pc.dos().IsConsole(pc::Dos::kStdout);
  state.enhancedKeyboard = UsesEnhancedKeyboard(pc.keyboard());
  state.breakChecking = pc.dos().BreakChecking();
  state.vectors = pc.dos().SaveVectors(kReplacedVectors);
  return state;
}

}  // namespace walker
