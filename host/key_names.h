// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The script's key names, which scripts and recorded sessions write keys with.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pc/keyboard.h"

namespace host {

// Reads one of the script's key names (`up`, `shift-tab`, `ctrl-break`, `char:H`...) and returns
// the stroke the US keyboard delivers for it; `key:SSCC` is the word SSCC itself (four hex
// digits: scan code, character code; not 0000). Nothing for an unknown name.
std::optional<pc::KeyStroke> KeyStrokeForName(std::string_view name);
// Names a stroke for a recorded session: a key name alone (`up`, `esc`, `space`), else
// `char:X`, else a key name with its prefixes (`shift-tab`, `ctrl-up`), else `key:SSCC`. It
// gives the stroke back through KeyStrokeForName. Empty for a stroke that types nothing.
std::string KeyStepName(const pc::KeyStroke& stroke);

}  // namespace host
