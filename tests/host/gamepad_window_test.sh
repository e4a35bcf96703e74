#!/bin/bash

# SPDX-FileCopyrightText: 2026 The ZORB VELK authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The walker in a real window (SDL's dummy video, no display needed) walked by a virtual game
# controller (virtual_pad_shim.so, preloaded) plugged in after the window opened, its device
# node appearing in an input folder of the test's own that the program sees as /dev/input, so
# that the window must find it there before SDL's game controllers are started; recorded: the
# D-pad's right then A are recorded as the keys `right` and `enter`, the right stick and the
# triggers type nothing, a held direction through a wait three seconds late overshoots by no
# more than a few repeats, the shots equal a keyboard script's pixel for pixel, and the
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
# From 2300 ms down is held: it types at once, at 2800 and 2892 ms; then the window's wait is
# held up for three seconds, after which no more than four repeats are made up for before the
# release, which comes before the next repeat is due.
steps="300:shot;500:right:1;560:right:0;800:a:1;860:a:0;1100:x:32767;1400:x:0;1700:shot"
steps+=";1750:rx:32767;1800:rx:-32768;1850:rx:0;1900:ry:32767;1950:ry:-32768;2000:ry:0"
steps+=";2050:lt:32767;2100:lt:-32768;2150:rt:32767;2200:rt:-32768"
steps+=";2300:down:1;2950:stall:3000;6000:down:0;6200:shot;6400:quit"
(cd pad && SDL_VIDEODRIVER=dummy SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS=1 LD_PRELOAD=$shim \
  ZV_PAD_DEV_DIR="$work/input" ZV_PAD_STEPS="$steps" \
  timeout 60 "$roamer" --record ../pad.session) || { echo "the window run failed ($?)"; exit 1; }
ls pad
keys=$(grep -vE '^(zorbvelk |--|frames:|time:|shot:|close$|#)' pad.session | tr '\n' ' ')
[[ "$keys" =~ ^right\ enter\ right\ (down\ ){5,10}$ ]] ||
  { echo "recorded keys: '$keys'"; cat pad.session; exit 1; }

"$roamer" --headless --script "shot:keys/roamer-0001.png,right,enter,right,shot:keys/roamer-0002.png"
(cd replay && "$roamer" --headless --replay ../pad.session)
for shot in roamer-0001.png roamer-0002.png roamer-0003.png; do
  [ $shot = roamer-0003.png ] ||
    cmp pad/$shot keys/$shot || { echo "$shot: the pad's is not the keyboard's"; exit 1; }
  cmp pad/$shot replay/$shot || { echo "$shot: the replay's is not the pad run's"; exit 1; }
done
cmp -s pad/roamer-0001.png pad/roamer-0002.png && { echo "the walk did not move"; exit 1; }
echo "ok: $keys"
