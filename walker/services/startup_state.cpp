#include "walker/services/startup_state.h"

#include "platform/machine.h"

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

StartupState StartupState::Record(pc::Machine& machine) {
  StartupState state;
  state.videoMode = machine.bios().GetMode().mode;
  state.stdinIsConsole = machine.dos().IsConsole(pc::Dos::kStdin);
  state.stdoutIsConsole = machine.dos().IsConsole(pc::Dos::kStdout);
  state.enhancedKeyboard = UsesEnhancedKeyboard(machine.keyboard());
  state.breakChecking = machine.dos().BreakChecking();
  state.vectors = machine.dos().SaveVectors(kReplacedVectors);
  return state;
}

}  // namespace walker
