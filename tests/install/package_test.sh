#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The ZORB VELK authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The Debian package as a reader gets it: built by dpkg-buildpackage from a clean export of the
# sources (what git tracks, or the tree without build/), with the package's own tests on and as
# a fresh Debian builds it (below), clean under lintian (the binary and the source package), and
# its programs run unpacked, from another directory, where they find their data files around
# themselves.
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

# fresh_path DIR: fills DIR with links to the commands that a fresh Debian has once
# `apt-get build-dep` has run: those of the essential packages, build-essential and the build
# dependencies of debian/control, with every package they depend on. A build under PATH=DIR
# finds no other command, so that a test of the package's own that needs a tool missing from
# Build-Depends fails here as it does on a fresh machine. (Libraries, headers and the programs
# that CMake finds by their full path are not covered: CMake looks in /usr/bin whatever PATH is.)
fresh_path() {
  local dir=$1
  mkdir -p "$dir"
  local packages
  packages=$(perl -MDpkg::Control::Info -MDpkg::Deps -e '
    my %status;     # installed package => its Depends and Pre-Depends
    my %provider;   # virtual name => installed packages that provide it
    my @roots = ("build-essential");
    open(my $q, "-|", "dpkg-query", "-W", "-f",
         "\${Package}\t\${db:Status-Abbrev}\t\${Essential}\t\${Provides}\t\${Pre-Depends}, \${Depends}\n")
      or die;
    while (<$q>) {
      chomp;
      my ($name, $abbrev, $essential, $provides, $depends) = split /\t/;
      next unless $abbrev =~ /^.i/;
      $status{$name} = $depends;
      push @roots, $name if $essential eq "yes";
      for my $p (split /,/, $provides) {
        $p =~ s/^\s+|\s*(\(.*)?$//g;
        push @{$provider{$p}}, $name if $p ne "";
      }
    }
    my $control = Dpkg::Control::Info->new($ARGV[0])->get_source();
    my $build = deps_parse($control->{"Build-Depends"}, build_dep => 1, reduce_profiles => 1,
                           build_profiles => [], reduce_arch => 1);
    deps_iterate($build, sub { push @roots, $_[0]->{package}; 1 });
    my %seen;
    my @queue = @roots;
    while (defined(my $name = shift @queue)) {
      $name =~ s/:.*//;
      my @found = exists $status{$name} ? ($name) : @{$provider{$name} // []};
      for my $p (@found) {
        next if $seen{$p}++;
        my $deps = deps_parse($status{$p}, reduce_arch => 1) or next;
        deps_iterate($deps, sub { push @queue, $_[0]->{package}; 1 });
      }
    }
    print "$_\n" for sort keys %seen;
  ' "$tree/debian/control")
  local path
  # The commands those packages hold, and the alternatives (awk, c++, ...) that lead to them.
  declare -A owned=()
  while IFS= read -r path; do
    case "$path" in
      /bin/* | /sbin/* | /usr/bin/* | /usr/sbin/*)
        if [ -f "$path" ] && [ -x "$path" ]; then
          owned[$(realpath "$path")]=1
          ln -sf "$path" "$dir/$(basename "$path")"
        fi
        ;;
    esac
  done < <(xargs dpkg-query -L <<<"$packages" 2>/dev/null)
  for path in /usr/bin/* /usr/sbin/*; do
    if [ -L "$path" ] && [[ $(readlink "$path") == /etc/alternatives/* ]] &&
      [ -n "${owned[$(realpath "$path")]:-}" ]; then
      ln -sf "$path" "$dir/$(basename "$path")"
    fi
  done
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

# The source package too (-us -uc without -b), so that lintian reads debian/ as well. The
# package's own tests run, as on a fresh Debian 12: with the commands of the build dependencies
# alone, and no display.
echo "== dpkg-buildpackage -us -uc, its tests on, with the commands of a fresh Debian"
fresh_path "$work/fresh-path"
jobs=$(nproc 2>/dev/null || echo 2)
if ! (cd "$tree" && env -u MAKEFLAGS -u MFLAGS -u DESTDIR -u DISPLAY -u WAYLAND_DISPLAY \
  -u XAUTHORITY PATH="$work/fresh-path" DEB_BUILD_OPTIONS="parallel=$jobs" \
  dpkg-buildpackage -us -uc) >"$work/build.log" 2>&1; then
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
# The package links the C++ runtime shared (debian/rules), as Debian does; FFmpeg's libraries,
# which --video loads, are named by hand.
for library in libc6 libpng16-16 libsdl2-2.0-0 libstdc++6 libavcodec59 libavformat59 libavutil57 \
  libswscale6; do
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
