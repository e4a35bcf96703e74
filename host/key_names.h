// The script's key names, which scripts and recorded sessions write keys with.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pc/keyboard.h"

namespace pc {

// The script's key names (`up`, `shift-tab`, `ctrl-break`, `char:H`...) as the US keyboard
// delivers them, and `key:SSCC` for the word SSCC itself (four hex digits: scan code, character
// code; not 0000); nothing for an unknown name.
std::optional<KeyStroke> KeyStrokeForName(std::string_view name);
// The name of a stroke, for a recorded session: a key name alone (`up`, `esc`, `space`), else
// `char:X`, else a key name with its prefixes (`shift-tab`, `ctrl-up`), else `key:SSCC`. It
// gives the stroke back through KeyStrokeForName. Empty for a stroke that types nothing.
std::string KeyStepName(const KeyStroke& stroke);

}  // namespace pc
