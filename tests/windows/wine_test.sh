#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The ZORB VELK authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The Windows build under Wine against the Linux build: each program headless with the scripts
# that the Linux tests use, in a scratch directory of its own on each side; every file that a run
# writes (PNG and text shots, recordings, .mkv videos), its standard output and standard error
# and its exit code must be byte for byte the same. The data files are found beside the
# executable and in the current directory; a missing one gives the same screen, message and code.
#
#   tests/windows/wine_test.sh LINUX_DIR WINDOWS_DIR [WINE]
#
# LINUX_DIR holds roamer, zvkcover and zorbvelk with the data files beside them; WINDOWS_DIR the
# same as .exe files. WINE is the 64-bit Wine loader (default: wine64, else /usr/lib/wine/wine64).
set -euo pipefail

linux=$(cd "$1" && pwd)
windows=$(cd "$2" && pwd)
wine=${3:-$(command -v wine64 || echo /usr/lib/wine/wine64)}
[ -x "$wine" ] || { echo "wine_test: no Wine loader at '$wine' (apt-get install wine64)" >&2; exit 1; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/zv-wine-test.XXXXXX")
[ -n "${ZV_KEEP_SCRATCH:-}" ] || trap 'rm -rf "$scratch"' EXIT
# A Wine configuration of the test's own, made on first use; Wine's own notes stay out of the
# programs' standard error.
export WINEPREFIX=${ZV_WINEPREFIX:-$scratch/wineprefix} WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine makes its configuration on first use and says so on standard error: before the cases.
"$wine" "$windows/zvkcover.exe" --version >/dev/null 2>&1 </dev/null ||
  { echo "wine_test: zvkcover.exe --version does not run under $wine" >&2; exit 1; }
failures=0
cases=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# run SIDE DIR INPUT PROGRAM ARG...: runs PROGRAM (a path, .exe for the Windows side) in DIR
# with INPUT (a file) as standard input; its output, errors and code go to DIR/../SIDE.*.
run() {
  local side=$1 dir=$2 input=$3 program=$4
  shift 4
  local code=0
  if [ "$side" = windows ]; then
    (cd "$dir" && "$wine" "$program" "$@" <"$input" >"../$side.out" 2>"../$side.err") || code=$?
  else
    (cd "$dir" && "$program" "$@" <"$input" >"../$side.out" 2>"../$side.err") || code=$?
  fi
  echo "$code" >"$dir/../$side.code"
}

# compare NAME: the two sides of case NAME agree in code, output, errors and every file written.
compare() {
  local name=$1 what
  local c=$scratch/$name
  # The directories that a program says it looked in are each host's own paths: the line is
  # compared up to them.
  local side
  for side in linux windows; do
    sed -i 's/^\([a-z]*: looked for [^ ]* (in any letter case) in \).*/\1(the directories)/' "$c/$side.err"
  done
  for what in code out err; do
    cmp -s "$c/linux.$what" "$c/windows.$what" ||
      fail "$name: standard ${what/code/exit code} differs: Linux $(head -c 300 "$c/linux.$what" | tr '\n' '|'); Windows $(head -c 300 "$c/windows.$what" | tr '\n' '|')"
  done
  local linux_files windows_files file
  linux_files=$(cd "$c/linux" && find . -type f ! -name '*.DAT' ! -name roamer ! -name zvkcover | sort)
  windows_files=$(cd "$c/windows" && find . -type f ! -name '*.DAT' ! -name '*.exe' | sort)
  [ "$linux_files" = "$windows_files" ] ||
    fail "$name: the files written differ: Linux [$linux_files]; Windows [$windows_files]"
  for file in $linux_files; do
    [ -f "$c/windows/$file" ] && ! cmp -s "$c/linux/$file" "$c/windows/$file" &&
      fail "$name: $file differs"
  done
  cases=$((cases + 1))
  return 0
}

# same NAME [--input FILE] PROGRAM ARG...: PROGRAM of both builds, run from an empty directory,
# the data files beside the executables.
same() {
  local name=$1 input=/dev/null
  shift
  if [ "$1" = --input ]; then input=$2; shift 2; fi
  local program=$1
  shift
  mkdir -p "$scratch/$name/linux" "$scratch/$name/windows"
  run linux "$scratch/$name/linux" "$input" "$linux/$program" "$@"
  run windows "$scratch/$name/windows" "$input" "$windows/$program.exe" "$@"
  compare "$name"
}

# alone NAME DATA PROGRAM ARG...: PROGRAM copied into a directory of its own, without its data
# files, and run from a current directory that holds the data files named in DATA (a
# space-separated list, perhaps empty; NAME:COPY puts the file NAME there as COPY).
alone() {
  local name=$1 data=$2 program=$3 side file
  shift 3
  for side in linux windows; do
    mkdir -p "$scratch/$name/bin-$side" "$scratch/$name/$side"
    local source=$linux exe=$program
    [ "$side" = windows ] && source=$windows exe=$program.exe
    cp "$source/$exe" "$scratch/$name/bin-$side/"
    for file in $data; do cp "$source/${file%%:*}" "$scratch/$name/$side/${file#*:}"; done
    run "$side" "$scratch/$name/$side" /dev/null "$scratch/$name/bin-$side/$exe" "$@"
  done
  compare "$name"
}

# beside NAME DIR PROGRAM ARG...: PROGRAM and its data files in a directory called DIR-SIDE (a
# name that is not ASCII finds its way through every conversion of a path), run from an empty
# directory.
beside() {
  local name=$1 dir=$2 program=$3 side file
  shift 3
  for side in linux windows; do
    mkdir -p "$scratch/$name/$dir-$side" "$scratch/$name/$side"
    local source=$linux exe=$program
    [ "$side" = windows ] && source=$windows exe=$program.exe
    for file in "$exe" FONT7X7.DAT PLASPIC.DAT; do cp "$source/$file" "$scratch/$name/$dir-$side/"; done
    run "$side" "$scratch/$name/$side" /dev/null "$scratch/$name/$dir-$side/$exe" "$@"
  done
  compare "$name"
}

printf 'HHHK\033' >"$scratch/keys"

# The cover: its first frame, the countdown, the credits as a picture and as text, other rates.
same cover-first-frame zvkcover --headless --script shot:first.png,esc,esc -- 0
same cover-screens zvkcover --headless \
  --script wait:2,shot:cover.png,space,shot:credits.png,shot:credits.txt,esc -- 15 DECEMBER
same cover-fps zvkcover --headless --fps 100 \
  --script space,shot:credits-a.png,wait:0.08,shot:credits-b.png 0
same cover-clock zvkcover --headless --clock 23:59:59 --script wait:3,shot:c.png,char:x 5
same cover-times-out zvkcover --headless --script wait:9 -- 1

# The walker: its moves, redirected input as its keys.
same walker-moves roamer --headless --script up,up,up,left,left,shot:walker.png,esc
same walker-start roamer --headless --script shot:walker-start.png,right,shot:walker-right.png
same walker-input --input "$scratch/keys" roamer --headless

# The launcher: the whole issue, cover then walker.
same issue zorbvelk --headless --cover-script wait:1,shot:cover.png,space,shot:credits.png,esc \
  --walker-script up,shot:walker.png,esc

# Recorded sessions: the same file written, and replayed to the same shots.
same record-cover zvkcover --headless --record c.rec --script wait:1,shot:c.png,space,char:x 5
same record-issue zorbvelk --headless --record i.rec --cover-script space,esc \
  --walker-script up,left,esc

# Videos: the same .mkv files, byte for byte, the next file's line the same.
same video-walker roamer --headless --script up,left,wait:0.5,esc --video v.mkv
same video-issue zorbvelk --headless --cover-script wait:1,space,wait:0.5,space \
  --walker-script up,wait:0.2,esc --video i.mkv -- 5

# The texts and the faults of the command line.
same version zvkcover --version
same help roamer --help
same launcher-help zorbvelk --help
same bad-option roamer --bogus
same bad-script zvkcover --headless --script up,nosuchkey
same shot-nowhere roamer --headless --script shot:no-such-dir/x.png,esc
same replay-missing zvkcover --headless --replay no-such.rec

# Where the data files are: beside the executable (above), in the current directory, nowhere.
alone data-in-current-dir "FONT7X7.DAT PLASPIC.DAT" zvkcover --headless \
  --script shot:first.png,esc,esc -- 0
alone data-in-lower-case "FONT7X7.DAT:font7x7.dat PLASPIC.DAT:Plaspic.Dat" zvkcover --headless \
  --script shot:first.png,esc,esc -- 0
alone picture-missing "FONT7X7.DAT" zvkcover --headless --script shot:halt.txt,enter
alone font-missing "" zvkcover --headless --script shot:font.txt
# Names that are not ASCII: the data files beside such a directory's executable, and a shot's.
beside data-beside-non-ascii "Zeitschrift-Ausgabe-äöü" zvkcover --headless \
  --script shot:first.png,esc,esc -- 0
same shot-non-ascii roamer --headless --script "shot:Straße-été.png,esc"

# A replay's shot named as one of Windows' devices: refused before the run on both systems alike,
# where Windows would write to the device (or fail halfway) and Linux to a file of that name.
for shot in CON.png NUL.txt prn.txt LPT1.txt aux.png COM1.png conout\$.png "Nul .png"; do
  name=replay-device-$(printf '%s' "$shot" | tr -c 'A-Za-z0-9.' '_')
  mkdir -p "$scratch/$name"
  printf 'zorbvelk session 1 roamer 1.0.0\n--\nup\nshot:%s\nesc\n' "$shot" >"$scratch/$name/s.rec"
  same "$name" roamer --headless --replay ../s.rec
  [ "$(cat "$scratch/$name/windows.code")" = 2 ] ||
    fail "$name: the replay was not refused (exit code $(cat "$scratch/$name/windows.code"))"
done

# In a console (Wine's, on a terminal of its own, wide enough for a line; the terminal's cursor
# moves read back as the blanks they draw): the messages' letters beyond ASCII read as they are,
# in the console's code page given back afterwards, and a program started with 'start /wait'
# writes its messages to the console it was started from.
console=$scratch/console/Spiele-Zörb
mkdir -p "$console"
cp "$windows/zvkcover.exe" "$windows/roamer.exe" "$windows/zorbvelk.exe" "$windows/FONT7X7.DAT" \
  "$console/"
in_console() {
  (cd "$console" && timeout 60 script -qec "stty cols 250; $wine cmd /c '$1'" /dev/null \
    </dev/null | perl -pe 's/\e\[(\d*)C/" " x ($1 || 1)/ge; s/\e\[[0-9;?]*[A-Za-z]//g; s/\r//g')
}
text=$(in_console "zvkcover.exe --headless --script enter & chcp") || true
wanted="looked for PLASPIC.DAT (in any letter case) in $("$wine" winepath -w "$console" 2>/dev/null | tr -d '\r')"
if [[ "$text" != *"$wanted (the current directory)"* ]]; then
  fail "console: the 'looked for' line does not name '$wanted' as it is: $(printf '%s' "$text" | grep -a "looked for")"
elif [[ "$text" != *"Active code page: 437"* ]]; then
  fail "console: the console's code page was not given back: $(printf '%s' "$text" | tail -n 2)"
fi
for program in roamer zorbvelk; do
  text=$(in_console "start /wait $program.exe --bogus & echo exit code %ERRORLEVEL%") || true
  if [[ "$text" != *"$program: unknown option '--bogus' (try '$program --help')"* ]] ||
    [[ "$text" != *"exit code 2"* ]]; then
    fail "console: 'start /wait $program.exe --bogus' showed: $text"
  fi
done
cases=$((cases + 3))

echo "wine_test: $cases cases, $failures failed"
[ "$failures" -eq 0 ]
