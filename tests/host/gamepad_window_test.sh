#!/bin/bash

# SPDX-FileCopyrightText: 2026 The ZORB VELK authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The walker in a real window (SDL's dummy video, no display needed) walked by a virtual game
# controller (virtual_pad_shim.so, preloaded), recorded: the D-pad's right then A are recorded
# as the keys `right` and `enter`, the shots equal a keyboard script's pixel for pixel, and the
# recording replays headless, with no pad, to the same shots.
# usage: gamepad_window_test.sh ROAMER SHIM
set -eu
roamer=$1
shim=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir pad keys replay

# The dummy window never has the input focus, without which SDL holds back a pad's events. Under
# AddressSanitizer the preloaded shim comes before the sanitizer's runtime, which it would
# otherwise refuse; the shim itself is not instrumented and allocates nothing of the program's.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
(cd pad && SDL_VIDEODRIVER=dummy SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS=1 LD_PRELOAD=$shim \
  ZV_PAD_STEPS="300:shot;500:right:1;560:right:0;800:a:1;860:a:0;1100:x:32767;1400:x:0;1700:shot;1900:quit" \
  "$roamer" --record ../pad.session) || { echo "the window run failed ($?)"; exit 1; }
ls pad
keys=$(grep -vE '^(zorbvelk |--|frames:|time:|shot:|close$|#)' pad.session | tr '\n' ' ')
[ "$keys" = "right enter right " ] || { echo "recorded keys: '$keys'"; cat pad.session; exit 1; }

"$roamer" --headless --script "shot:keys/roamer-0001.png,right,enter,right,shot:keys/roamer-0002.png"
(cd replay && "$roamer" --headless --replay ../pad.session)
for shot in roamer-0001.png roamer-0002.png; do
  cmp pad/$shot keys/$shot || { echo "$shot: the pad's is not the keyboard's"; exit 1; }
  cmp pad/$shot replay/$shot || { echo "$shot: the replay's is not the pad run's"; exit 1; }
done
cmp -s pad/roamer-0001.png pad/roamer-0002.png && { echo "the walk did not move"; exit 1; }
echo ok
