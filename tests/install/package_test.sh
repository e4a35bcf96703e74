#!/usr/bin/env bash
# The Debian package as a reader gets it: built by dpkg-buildpackage from a clean export of the
# sources (what git tracks, or the tree without build/), clean under lintian (the binary and the
# source package), and its programs run unpacked, from another directory, where they find their
# data files around themselves.
#
#   package_test.sh SOURCE_DIR WORK_DIR PROJECT_VERSION
#
# Everything it makes stays in WORK_DIR (in the build tree), kept until the next run.
set -euo pipefail

src=$1
work=$2
version=$3

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

for tool in dpkg-buildpackage dpkg-checkbuilddeps dpkg-parsechangelog dpkg-deb lintian; do
  command -v "$tool" >/dev/null 2>&1 ||
    fail "$tool is not installed (./quickstart test installs what the tests use)"
done

# PNG width x height, read from the IHDR chunk.
png_size() {
  od -An -tu1 -j16 -N8 "$1" |
    awk '{ printf "%dx%d", $1 * 16777216 + $2 * 65536 + $3 * 256 + $4,
                           $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }'
}

rm -rf "$work"
tree=$work/export/zorbvelk-$version
mkdir -p "$tree"

echo "== the sources, exported to $tree"
if git -C "$src" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  # Tracked and new files as they are in the work tree (changes included, deleted files not),
  # nothing that git ignores.
  (cd "$src" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do
      if [ -e "$file" ] || [ -L "$file" ]; then printf '%s\0' "$file"; fi
    done | tar --null --no-recursion -T - -cf -) | tar -C "$tree" -xf -
else
  tar -C "$src" --exclude=./build --exclude='./build-*' --exclude=./.git -cf - . |
    tar -C "$tree" -xf -
fi
[ -f "$tree/debian/control" ] || fail "the export has no debian/control"

changelog_version=$(dpkg-parsechangelog -l "$tree/debian/changelog" -S Version)
[ "$changelog_version" = "$version" ] ||
  fail "debian/changelog is at $changelog_version, the project at $version"

echo "== dpkg-checkbuilddeps"
(cd "$tree" && dpkg-checkbuilddeps) || fail "build dependencies missing (apt-get build-dep ./)"

# The source package too (-us -uc without -b), so that lintian reads debian/ as well.
echo "== dpkg-buildpackage -us -uc (the tests are this suite's: nocheck)"
jobs=$(nproc 2>/dev/null || echo 2)
if ! (cd "$tree" && env -u MAKEFLAGS -u MFLAGS -u DESTDIR \
  DEB_BUILD_OPTIONS="nocheck parallel=$jobs" dpkg-buildpackage -us -uc) \
  >"$work/build.log" 2>&1; then
  tail -n 60 "$work/build.log"
  fail "dpkg-buildpackage failed; the whole log is $work/build.log"
fi
arch=$(dpkg --print-architecture)
deb=$work/export/zorbvelk_${version}_$arch.deb
changes=$work/export/zorbvelk_${version}_$arch.changes
[ -f "$deb" ] && [ -f "$changes" ] || fail "no $deb or $changes: $(ls "$work/export")"

echo "== lintian (errors and warnings fail; pedantic and info tags are shown)"
lintian_status=0
lintian --fail-on error,warning --pedantic --info --tag-display-limit 0 "$changes" \
  >"$work/lintian.txt" 2>&1 || lintian_status=$?
grep -v '^running with root privileges is not recommended!$' "$work/lintian.txt" || true
[ "$lintian_status" -eq 0 ] || fail "lintian exited with $lintian_status"

echo "== the package's fields and files"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "Section is not games"
depends=$(dpkg-deb -f "$deb" Depends)
# The package links the C++ runtime shared (debian/rules), as Debian does.
for library in libc6 libpng16-16 libsdl2-2.0-0 libstdc++6; do
  [[ ", $depends" == *", $library "* ]] || fail "Depends lacks $library: $depends"
done
contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
for path in \
  ./usr/games/zorbvelk ./usr/games/roamer ./usr/games/zvkcover \
  ./usr/share/games/zorbvelk/FONT7X7.DAT ./usr/share/games/zorbvelk/PLASPIC.DAT \
  ./usr/share/man/man6/zorbvelk.6.gz ./usr/share/man/man6/roamer.6.gz \
  ./usr/share/man/man6/zvkcover.6.gz \
  ./usr/share/applications/zorbvelk.desktop ./usr/share/applications/roamer.desktop \
  ./usr/share/applications/zvkcover.desktop \
  ./usr/share/icons/hicolor/64x64/apps/zorbvelk.png \
  ./usr/share/metainfo/invalid.zorbvelk.zorbvelk.metainfo.xml \
  ./usr/share/doc/zorbvelk/copyright ./usr/share/doc/zorbvelk/changelog.gz; do
  grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done
if grep -E '^\./usr/(bin|local)/' <<<"$contents"; then fail "files outside the games layout"; fi

echo "== the unpacked programs, run from another directory"
root=$work/unpacked
elsewhere=$work/elsewhere
mkdir -p "$root" "$elsewhere"
dpkg-deb -x "$deb" "$root"
cd "$elsewhere"

"$root/usr/games/zvkcover" --headless --script shot:cover.png,space,shot:credits.txt,space \
  -- 5 MAY || fail "zvkcover exited with $?"
[ "$(png_size cover.png)" = 320x240 ] || fail "cover.png is $(png_size cover.png)"
grep -qF "Hit any key to read ZORB VELK Issue # 1 ..." credits.txt ||
  fail "the credits screen is not in credits.txt"

"$root/usr/games/roamer" --headless --script up,shot:walker.png,esc ||
  fail "roamer exited with $?"
[ "$(png_size walker.png)" = 320x200 ] || fail "walker.png is $(png_size walker.png)"

# The launcher finds the cover and the walker beside itself, not on PATH.
PATH=/nonexistent "$root/usr/games/zorbvelk" --headless --cover-script shot:issue.png,esc,esc \
  --walker-script up,shot:issue-walker.png,esc || fail "zorbvelk exited with $?"
[ "$(png_size issue-walker.png)" = 320x200 ] || fail "issue-walker.png is missing"

# The picture came from the unpacked tree: without it there is none, unless the package is
# also installed on this machine, where the installed one would be found.
if [ -e /usr/share/games/zorbvelk/PLASPIC.DAT ]; then
  echo "note: the package is installed here too; the unpacked data are not told apart"
else
  mv "$root/usr/share/games/zorbvelk/PLASPIC.DAT" "$work/PLASPIC.DAT"
  status=0
  "$root/usr/games/zvkcover" --headless --script enter,enter 2>"$work/no-picture.err" ||
    status=$?
  [ "$status" -eq 2 ] || fail "without the picture zvkcover exited with $status"
  grep -qF PLASPIC.DAT "$work/no-picture.err" || fail "no word of PLASPIC.DAT: $(cat "$work/no-picture.err")"
fi

echo "PASS: $(basename "$deb") builds, is lintian clean, and runs unpacked"
