// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "host/sdl/gamepad.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace host {

namespace {

// The controller's button as one of the map's controls; false when the map has none for it.
bool ControlOf(Uint8 button, PadControl& control) {
  // A button without a case, such as X or a shoulder button, leaves control as it was; Handle then
  // takes its event and types nothing.
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      control = PadControl::kUp;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      control = PadControl::kDown;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      control = PadControl::kLeft;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      control = PadControl::kRight;
      return true;
    case SDL_CONTROLLER_BUTTON_A:
      control = PadControl::kSouth;
      return true;
    case SDL_CONTROLLER_BUTTON_B:
      control = PadControl::kEast;
      return true;
    case SDL_CONTROLLER_BUTTON_START:
      control = PadControl::kStart;
      return true;
    case SDL_CONTROLLER_BUTTON_BACK:
      control = PadControl::kBack;
      return true;
    case SDL_CONTROLLER_BUTTON_GUIDE:
      control = PadControl::kGuide;
      return true;
    default:
      return false;
  }
}

}  // namespace

PadControls Gamepads::Held(const Pad& pad) {
  // The D-pad and the stick are joined bit by bit, so a direction held on both counts once and
  // stays held until both let it go.
  return pad.buttons | StickControls(pad.stickX, pad.stickY, SDL_JOYSTICK_AXIS_MAX);
}

Gamepads::Gamepads(std::function<bool()> mayBeThere) : mayBeThere_(std::move(mayBeThere)) {
  // From here on the controllers are read when Update asks SDL for it; a window that stops calling
  // Update hears no more of their buttons.
  SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
  if (!mayBeThere_) {
    devices_ = std::make_unique<GamepadDevices>();
    // The lambda keeps a plain pointer to what devices_ owns, so devices_ must not be replaced
    // while mayBeThere_ is in use.
    mayBeThere_ = [devices = devices_.get()] { return devices->MayBeThere(); };
  }
  if (mayBeThere_()) Start();
}

void Gamepads::Start() {
  // Set whatever the outcome, so that a failed start is not tried again at every look.
  tried_ = true;
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!started_) return;
  // The controllers already there; their added events, which follow, find them open.
  for (int i = 0; i < SDL_NumJoysticks(); ++i) Open(i);
}

Gamepads::~Gamepads() {
  // The controllers are closed while SDL's part still runs; quitting it comes after.
  for (Pad& pad : pads_) SDL_GameControllerClose(pad.controller);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::Open(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  // One controller can come here several times: from Start, and from both its joystick and its
  // controller added events. A second Pad for it would type its keys twice.
  if (Find(SDL_JoystickGetDeviceInstanceID(deviceIndex)) != nullptr) return;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (controller == nullptr) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  pads_.push_back(Pad{controller, id, 0, 0, 0, {}});
}

// The pointer holds until pads_ next grows or shrinks.
Gamepads::Pad* Gamepads::Find(SDL_JoystickID id) {
  for (Pad& pad : pads_) {
    if (pad.id == id) return &pad;
  }
  return nullptr;
}

void Gamepads::Update(pc::TimeNs nowNs) {
  // With no controller open, a look at 2.0 s puts the next at 2.5 s, and a call at 2.1 s returns
  // here. The first call looks at once, as nextPlugLookNs_ starts at 0.
  if (pads_.empty() && nowNs < nextPlugLookNs_) return;
  nextPlugLookNs_ = nowNs + kPlugLookNs;
  if (!tried_ && mayBeThere_()) Start();
  if (started_) SDL_GameControllerUpdate();
}

pc::TimeNs Gamepads::LongestWait(pc::TimeNs nowNs) const {
  // SDL's part failed to start, so there is nothing to wait for. Adding this value to a time would
  // overflow.
  if (tried_ && !started_) return INT64_MAX;
  if (!pads_.empty()) return kPadLookNs;
  // A look that is overdue gives 0, not a negative wait.
  return std::max<pc::TimeNs>(nextPlugLookNs_ - nowNs, 0);
}

bool Gamepads::Handle(const SDL_Event& event, pc::TimeNs nowNs, FrontendEvents& typed,
                      int& toggles) {
  switch (event.type) {
    // In the added events, which is a device index, as Open takes; in the removed, button and axis
    // events it is an instance ID, as Find compares.
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_JOYDEVICEADDED:
      // A joystick whose mapping came after it (SDL_GameControllerAddMapping) is one too.
      Open(event.type == SDL_JOYDEVICEADDED ? event.jdevice.which : event.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED: {
      // A controller pulled out holds nothing any more: no direction of its goes on repeating.
      const auto gone = std::find_if(pads_.begin(), pads_.end(),
                                     [&](const Pad& pad) { return pad.id == event.cdevice.which; });
      if (gone != pads_.end()) {
        gone->keys.Release();
        SDL_GameControllerClose(gone->controller);
        pads_.erase(gone);
      }
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      Pad* pad = Find(event.cbutton.which);
      PadControl control{};
      if (pad == nullptr || !ControlOf(event.cbutton.button, control)) return true;
      if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        pad->buttons |= PadBit(control);
      } else {
        pad->buttons &= static_cast<PadControls>(~PadBit(control));
      }
      // The keys get the whole set of held controls, not the one button that changed, just as they
      // do from the stick and from Repeat.
      pad->keys.Update(Held(*pad), nowNs, typed, toggles);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      Pad* pad = Find(event.caxis.which);
      if (pad == nullptr) return true;
      // An event carries one axis, so the other keeps its last value in the Pad for Held to
      // combine. The right stick and the triggers are left out.
      if (event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX &&
          event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) {
        return true;
      }
      (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? pad->stickX : pad->stickY) =
          event.caxis.value;
      pad->keys.Update(Held(*pad), nowNs, typed, toggles);
      return true;
    }
    // SDL reports a controller's presses as raw joystick events too. These are taken without
    // typing, since the controller events above have done so.
    case SDL_CONTROLLERDEVICEREMAPPED:
    case SDL_JOYDEVICEREMOVED:
    case SDL_JOYAXISMOTION:
    case SDL_JOYBALLMOTION:
    case SDL_JOYHATMOTION:
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
    case SDL_JOYBATTERYUPDATED:
    case SDL_CONTROLLERTOUCHPADDOWN:
    case SDL_CONTROLLERTOUCHPADMOTION:
    case SDL_CONTROLLERTOUCHPADUP:
    case SDL_CONTROLLERSENSORUPDATE:
      return true;
    default:
      return false;
  }
}

void Gamepads::Repeat(pc::TimeNs nowNs, FrontendEvents& typed, int& toggles) {
  // SDL sends no event while a direction is simply held, so the same controls are passed again
  // with the new time.
  for (Pad& pad : pads_) pad.keys.Update(Held(pad), nowNs, typed, toggles);
}

}  // namespace host
