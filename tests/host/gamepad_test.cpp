// SPDX-FileCopyrightText: 2026 The ZORB VELK authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The gamepad's map and its repeat, and the window's controllers on SDL's virtual joystick: no
// pad and no display are needed.
#include "host/sdl/gamepad.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/gamepad_map.h"

namespace host {
namespace {

constexpr pc::TimeNs kMs = 1'000'000;

std::vector<KeyPos> Keys(const FrontendEvents& events) {
  std::vector<KeyPos> keys;
  for (const FrontendEvent& event : events) {
    EXPECT_EQ(event.kind, FrontendEvent::Kind::kKey);
    keys.push_back(event.pos);
  }
  return keys;
}

TEST(PadKeys, APressTypesItsKeyOnceAndOnlyDirectionsRepeat) {
  const struct {
    PadControl control;
    std::vector<KeyPos> typed;  // by the press and a second's hold
  } cases[] = {
      {PadControl::kSouth, {KeyPos::kEnter}},
      {PadControl::kEast, {KeyPos::kEscape}},
      {PadControl::kStart, {KeyPos::kSpace}},
      {PadControl::kBack, {KeyPos::kEscape}},
      {PadControl::kGuide, {}},
      // 0 ms, then 500, 592, 684, 776, 868, 960.
      {PadControl::kLeft, std::vector<KeyPos>(7, KeyPos::kLeft)},
  };
  for (const auto& c : cases) {
    PadKeys keys;
    FrontendEvents typed;
    int toggles = 0;
    for (pc::TimeNs t = 0; t <= 1000 * kMs; t += 4 * kMs)
      keys.Update(PadBit(c.control), t, typed, toggles);
    EXPECT_EQ(Keys(typed), c.typed) << static_cast<int>(c.control);
    EXPECT_EQ(toggles, c.control == PadControl::kGuide ? 1 : 0);
  }
}

TEST(PadKeys, TheLastDirectionPressedRepeatsUntilItIsLetGo) {
  PadKeys keys;
  FrontendEvents typed;
  int toggles = 0;
  keys.Update(PadBit(PadControl::kUp), 0, typed, toggles);
  keys.Update(PadBit(PadControl::kUp) | PadBit(PadControl::kRight), 100 * kMs, typed, toggles);
  keys.Update(PadBit(PadControl::kUp) | PadBit(PadControl::kRight), 599 * kMs, typed, toggles);
  keys.Update(PadBit(PadControl::kUp) | PadBit(PadControl::kRight), 600 * kMs, typed, toggles);
  // The right one let go: nothing repeats, as on a keyboard.
  keys.Update(PadBit(PadControl::kUp), 650 * kMs, typed, toggles);
  keys.Update(PadBit(PadControl::kUp), 2000 * kMs, typed, toggles);
  EXPECT_EQ(Keys(typed), (std::vector<KeyPos>{KeyPos::kUp, KeyPos::kRight, KeyPos::kRight}));
}

TEST(PadKeys, AWaitFarTooLateTypesAFewRepeatsAndStartsTheRepeatOver) {
  PadKeys keys;
  FrontendEvents typed;
  int toggles = 0;
  const PadControls down = PadBit(PadControl::kDown);
  keys.Update(down, 0, typed, toggles);
  keys.Update(down, 600 * kMs, typed, toggles);  // 500 and 592 ms
  ASSERT_EQ(typed.size(), 3u);
  // Three seconds stalled: the repeats due meanwhile are not all typed at the next waits, and
  // the next one comes a repeat's time after the late wait.
  keys.Update(down, 3600 * kMs, typed, toggles);
  EXPECT_EQ(typed.size(), 7u);
  for (pc::TimeNs t = 3604 * kMs; t < 3600 * kMs + kTypematicEveryNs; t += 4 * kMs)
    keys.Update(down, t, typed, toggles);
  EXPECT_EQ(typed.size(), 7u);
  keys.Update(down, 3600 * kMs + kTypematicEveryNs, typed, toggles);
  EXPECT_EQ(Keys(typed), std::vector<KeyPos>(8, KeyPos::kDown));
}

TEST(PadKeys, StickDirectionsPastTheDeadZone) {
  const int full = 32767;
  const struct {
    int x, y;
    PadControls held;
  } cases[] = {
      {0, 0, 0},
      {8000, 0, 0},  // inside the dead zone
      {9000, 0, PadBit(PadControl::kRight)},
      {-full, 0, PadBit(PadControl::kLeft)},
      {0, full, PadBit(PadControl::kDown)},
      {3000, -full, PadBit(PadControl::kUp)},  // along the axis, a little off
      {full, full, PadBit(PadControl::kRight) | PadBit(PadControl::kDown)},
      {-20000, 12000, PadBit(PadControl::kLeft) | PadBit(PadControl::kDown)},
      {-20000, 9000, PadBit(PadControl::kLeft)},
  };
  for (const auto& c : cases) EXPECT_EQ(StickControls(c.x, c.y, full), c.held) << c.x << "," << c.y;
}

// SDL's virtual joystick with the buttons and axes of a game controller, mapped as one.
class VirtualPads : public ::testing::Test {
 protected:
  enum Button { kA, kB, kBack, kGuide, kStart, kUp, kDown, kLeft, kRight, kButtons };
  // All of a game controller's axes, as the mapping below names them.
  enum Axis { kLeftX, kLeftY, kRightX, kRightY, kLeftTrigger, kRightTrigger, kAxes };

  static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
  static void TearDownTestSuite() { SDL_Quit(); }

  void TearDown() override {
    while (!attached_.empty()) Detach(attached_.back());
  }

  // Plugs a pad in at nowNs: the window's look for one then (due at nowNs when none was open)
  // finds that one may be there; returns the joystick it is, opened for the test's hand.
  SDL_Joystick* Attach(pc::TimeNs nowNs = 0) {
    plugged_ = true;
    Drain(nowNs);
    EXPECT_NE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u) << "not started at a look that was due";
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    // Not of the game controller type, whose mapping SDL would make itself: the test's own
    // mapping is the one used, as SDL_GAMECONTROLLERCONFIG's is for a pad SDL does not know.
    desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = kAxes;
    desc.nbuttons = kButtons;
    desc.name = "Test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(index, 0) << SDL_GetError();
    char guid[64];
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
    // A mapping's GUID without the name's checksum fits the pad whatever its name.
    for (int i = 4; i < 8; ++i) guid[i] = '0';
    const std::string mapping = std::string(guid) +
                                ",Test pad,a:b0,b:b1,back:b2,guide:b3,start:b4,dpup:b5,"
                                "dpdown:b6,dpleft:b7,dpright:b8,leftx:a0,lefty:a1,"
                                "rightx:a2,righty:a3,lefttrigger:a4,righttrigger:a5,";
    EXPECT_GE(SDL_GameControllerAddMapping(mapping.c_str()), 0) << SDL_GetError();
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    EXPECT_NE(joystick, nullptr) << SDL_GetError();
    attached_.push_back(joystick);
    Drain(nowNs);
    return joystick;
  }

  // Pulls the pad out.
  void Detach(SDL_Joystick* joystick) {
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
    SDL_JoystickClose(joystick);
    attached_.erase(std::find(attached_.begin(), attached_.end(), joystick));
    Drain();
  }

  // Lets the pads' events through at nowNs, as the window's wait does.
  FrontendEvents Drain(pc::TimeNs nowNs = 0) {
    FrontendEvents typed;
    pads_.Update(nowNs);
    SDL_Event event;
    while (SDL_PollEvent(&event)) pads_.Handle(event, nowNs, typed, toggles_);
    pads_.Repeat(nowNs, typed, toggles_);
    return typed;
  }

  FrontendEvents Press(SDL_Joystick* pad, Button button, pc::TimeNs nowNs = 0) {
    SDL_JoystickSetVirtualButton(pad, button, SDL_PRESSED);
    FrontendEvents typed = Drain(nowNs);
    SDL_JoystickSetVirtualButton(pad, button, SDL_RELEASED);
    FrontendEvents after = Drain(nowNs);
    typed.insert(typed.end(), after.begin(), after.end());
    return typed;
  }

  bool plugged_ = false;  // whether a pad was plugged in: the system's devices say one may be there
  Gamepads pads_{[this] { return plugged_; }};
  int toggles_ = 0;
  std::vector<SDL_Joystick*> attached_;
};

TEST_F(VirtualPads, ButtonsTypeTheirKeysAndTheGuideTogglesFullScreen) {
  SDL_Joystick* pad = Attach();
  ASSERT_TRUE(pads_.Any());
  const struct {
    Button button;
    std::vector<KeyPos> typed;
  } cases[] = {{kRight, {KeyPos::kRight}}, {kA, {KeyPos::kEnter}},     {kB, {KeyPos::kEscape}},
               {kBack, {KeyPos::kEscape}}, {kStart, {KeyPos::kSpace}}, {kUp, {KeyPos::kUp}},
               {kDown, {KeyPos::kDown}},   {kLeft, {KeyPos::kLeft}},   {kGuide, {}}};
  for (const auto& c : cases) EXPECT_EQ(Keys(Press(pad, c.button)), c.typed) << c.button;
  EXPECT_EQ(toggles_, 1);
}

TEST_F(VirtualPads, AHeldStickRepeatsAtTheTypematicRate) {
  SDL_Joystick* pad = Attach();
  SDL_JoystickSetVirtualAxis(pad, 0, SDL_JOYSTICK_AXIS_MAX);
  std::vector<KeyPos> typed;
  std::vector<pc::TimeNs> at;
  for (pc::TimeNs t = 0; t <= 800 * kMs; t += 14 * kMs) {
    for (const FrontendEvent& e : Drain(t)) {
      typed.push_back(e.pos);
      at.push_back(t);
    }
  }
  EXPECT_EQ(typed, std::vector<KeyPos>(5, KeyPos::kRight));
  // Each at the first wait after it fell due: 0, 500, 592, 684 and 776 ms.
  EXPECT_EQ(at, (std::vector<pc::TimeNs>{0, 504 * kMs, 602 * kMs, 686 * kMs, 784 * kMs}));
  SDL_JoystickSetVirtualAxis(pad, 0, 0);
  EXPECT_TRUE(Drain(900 * kMs).empty());
  EXPECT_TRUE(Drain(2000 * kMs).empty());
}

TEST_F(VirtualPads, OnlyTheLeftStickWalks) {
  SDL_Joystick* pad = Attach();
  const struct {
    Axis axis;
    Sint16 value;
    std::vector<KeyPos> typed;
  } cases[] = {
      {kLeftX, SDL_JOYSTICK_AXIS_MAX, {KeyPos::kRight}},
      {kLeftX, SDL_JOYSTICK_AXIS_MIN, {KeyPos::kLeft}},
      {kLeftY, SDL_JOYSTICK_AXIS_MAX, {KeyPos::kDown}},
      {kLeftY, SDL_JOYSTICK_AXIS_MIN, {KeyPos::kUp}},
      {kRightX, SDL_JOYSTICK_AXIS_MAX, {}},
      {kRightX, SDL_JOYSTICK_AXIS_MIN, {}},
      {kRightY, SDL_JOYSTICK_AXIS_MAX, {}},
      {kRightY, SDL_JOYSTICK_AXIS_MIN, {}},
      // A trigger's axis from let go to pulled all the way.
      {kLeftTrigger, SDL_JOYSTICK_AXIS_MAX, {}},
      {kRightTrigger, SDL_JOYSTICK_AXIS_MAX, {}},
  };
  const Sint16 rest[kAxes] = {0, 0, 0, 0, SDL_JOYSTICK_AXIS_MIN, SDL_JOYSTICK_AXIS_MIN};
  for (int axis = 0; axis < kAxes; ++axis) SDL_JoystickSetVirtualAxis(pad, axis, rest[axis]);
  EXPECT_TRUE(Drain().empty());
  for (const auto& c : cases) {
    SDL_JoystickSetVirtualAxis(pad, c.axis, c.value);
    FrontendEvents typed = Drain();
    SDL_JoystickSetVirtualAxis(pad, c.axis, rest[c.axis]);
    const FrontendEvents after = Drain();
    typed.insert(typed.end(), after.begin(), after.end());
    EXPECT_EQ(Keys(typed), c.typed) << c.axis << " at " << c.value;
  }
}

TEST_F(VirtualPads, WithNoneOpenTheWindowWaitsLongBetweenLooksForOnePluggedIn) {
  EXPECT_FALSE(pads_.Any());
  pads_.Update(1000 * kMs);
  EXPECT_EQ(pads_.LongestWait(1000 * kMs), Gamepads::kPlugLookNs);
  EXPECT_EQ(pads_.LongestWait(1100 * kMs), Gamepads::kPlugLookNs - 100 * kMs);
  EXPECT_EQ(pads_.LongestWait(5000 * kMs), 0);
  // A wait cut short looks no sooner.
  pads_.Update(1100 * kMs);
  EXPECT_EQ(pads_.LongestWait(1100 * kMs), Gamepads::kPlugLookNs - 100 * kMs);
  Attach(1500 * kMs);
  EXPECT_EQ(pads_.LongestWait(1500 * kMs), Gamepads::kPadLookNs);
}

TEST_F(VirtualPads, SdlsControllerPartStartsAtTheFirstLookThatFindsAControllerMayBeThere) {
  pads_.Update(0);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
  EXPECT_EQ(pads_.LongestWait(0), Gamepads::kPlugLookNs);
  plugged_ = true;
  pads_.Update(400 * kMs);  // no look is due yet
  EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
  SDL_Joystick* pad = Attach(500 * kMs);
  ASSERT_TRUE(pads_.Any());
  EXPECT_EQ(Keys(Press(pad, kA, 500 * kMs)), std::vector<KeyPos>{KeyPos::kEnter});
}

TEST_F(VirtualPads, APulledControllerReleasesItsKeysAndTheOthersGoOn) {
  SDL_Joystick* first = Attach();
  SDL_Joystick* second = Attach();
  SDL_JoystickSetVirtualButton(first, kDown, SDL_PRESSED);
  SDL_JoystickSetVirtualButton(second, kLeft, SDL_PRESSED);
  // The two pads' keys in SDL's order of its joysticks.
  const auto sorted = [](std::vector<KeyPos> keys) {
    std::sort(keys.begin(), keys.end());
    return keys;
  };
  EXPECT_EQ(sorted(Keys(Drain(0))), (std::vector<KeyPos>{KeyPos::kLeft, KeyPos::kDown}));
  EXPECT_EQ(sorted(Keys(Drain(500 * kMs))), (std::vector<KeyPos>{KeyPos::kLeft, KeyPos::kDown}));
  Detach(first);
  EXPECT_EQ(Keys(Drain(592 * kMs)), std::vector<KeyPos>{KeyPos::kLeft});
  Detach(second);
  EXPECT_FALSE(pads_.Any());
  EXPECT_TRUE(Drain(2000 * kMs).empty());
  // One plugged in later is picked up.
  SDL_Joystick* third = Attach(3000 * kMs);
  EXPECT_EQ(Keys(Press(third, kA, 3000 * kMs)), std::vector<KeyPos>{KeyPos::kEnter});
}

}  // namespace
}  // namespace host
